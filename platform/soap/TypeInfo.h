// Type information of the web-service run time: constant descriptors of remotable classes (their
// fields as table rows), list types, enumerations and port types. The generated bindings are
// mostly these tables; the registries and the object XML read them and nothing else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vorna {
struct TClassInfo;
}

namespace vorna::soap {

class TRemotable;

// Flag bits of a field, a parameter or a result element.
enum : uint8_t {
    xoOpt = 1,     // optional element, written only when set (Specified flag)
    xoUnb = 2,     // the element repeats (list without wrapper)
    xoNil = 4,     // an absent value travels as an element marked nil
    xoUnq = 8,     // unqualified element
    xoRef = 128,   // refers to a global element of the same name
};

enum class TTypeKind : uint8_t { Class, List, Enum, Simple };

// What a field or a list item holds in memory; decides how it is written and read.
enum class TValueKind : uint8_t {
    String, Int, Short, UnsignedByte, Long, Double, Boolean, AnyType, StreamBody, XmlDocument,
    DateTime, Decimal, Object, Enum, List,
};

struct TTypeInfo;

struct TFieldInfo {
    const char* name;         // property name = XML element name
    TValueKind kind;
    uint8_t flags;
    uint32_t offset;          // of the field member inside its declaring class
    const TTypeInfo* type;    // class, enumeration or list type; null for simple kinds
};

using TRemotableFactory = std::unique_ptr<TRemotable> (*)();

struct TTypeInfo {
    const char* name;         // the type's own name in its unit
    const char* unit;
    TTypeKind kind;
    // Classes: the class chain, the base data-contract class (null: TRemotable), own fields, factory.
    const ::vorna::TClassInfo* (*classInfo)() = nullptr;
    const TTypeInfo* base = nullptr;
    const TFieldInfo* fields = nullptr;
    uint32_t fieldCount = 0;
    TRemotableFactory create = nullptr;
    // Lists: what one item holds; its class or enumeration.
    TValueKind itemKind = TValueKind::String;
    const TTypeInfo* itemType = nullptr;
    // Enumerations: the value names as they travel (UTF-8), in ordinal order.
    const char* const* values = nullptr;
    uint32_t valueCount = 0;
};

// True when `cls` is `base` or derives from it through data-contract classes.
bool InheritsFromInfo(const TTypeInfo* cls, const TTypeInfo* base);

// Port types: an interface with its operations in slot order.
enum class TParamKind : uint8_t { In, InOut, Out };

struct TParamDesc {
    const char* name;
    TParamKind kind;
    const char* type;         // a type word or a type name of the unit
};

struct TOperationDesc {
    const char* name;
    const TParamDesc* params;
    uint32_t paramCount;
    const char* resultType;   // null when the operation returns nothing
};

struct TPortTypeDesc {
    const char* name;
    const char* unit;
    const char* guid;
    const TOperationDesc* operations;
    uint32_t operationCount;
};

}  // namespace vorna::soap
