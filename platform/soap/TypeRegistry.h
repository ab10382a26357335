// The type registry: remotable classes, list types and enumerations with their namespaces and XML
// names, and the item names of list fields. One process-wide instance (RemClassRegistry); tests
// make their own. Every operation holds the registry's lock.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorna::soap {

struct TTypeInfo;

enum class TObjMultiOptions { ocDefault, ocMultiRef, ocNoMultiRef };

struct TRemRegEntry {
    const TTypeInfo* info = nullptr;
    bool isClass = false;
    std::string uri;
    std::string name;
    std::string extName;
    bool isScalar = false;
    TObjMultiOptions multiRef = TObjMultiOptions::ocDefault;
    std::vector<std::pair<std::string, std::string>> propNames;   // field name, item text

    // ExtName when given, else Name.
    const std::string& XmlName() const { return extName.empty() ? name : extName; }
};

class TRemotableTypeRegistry {
public:
    TRemotableTypeRegistry();
    ~TRemotableTypeRegistry();
    TRemotableTypeRegistry(const TRemotableTypeRegistry&) = delete;
    TRemotableTypeRegistry& operator=(const TRemotableTypeRegistry&) = delete;

    // A repeat (same type information, same Name) changes nothing; another class under the same
    // namespace and XML name adds an entry.
    void RegisterXSClass(const TTypeInfo* cls, const std::string& uri, const std::string& name,
                         const std::string& extName, bool isScalar = false,
                         TObjMultiOptions multiRef = TObjMultiOptions::ocDefault);
    void RegisterXSInfo(const TTypeInfo* info, const std::string& uri, const std::string& name,
                        const std::string& extName);
    // Appends (field, item text) to the first entry of `info`; does nothing when it has none.
    void RegisterExternalPropName(const TTypeInfo* info, const std::string& internalName,
                                  const std::string& externalName);

    // Namespace and XML name of a class; a class no call registered is registered here, in
    // "urn:" + its unit under its own name.
    void ClassToURI(const TTypeInfo* cls, std::string& uri, std::string& name);
    // The class of the first class entry with that namespace and XML name, or null.
    const TTypeInfo* URIToClass(std::string_view uri, std::string_view name) const;
    // Namespace and XML name of any registered type; false when none.
    bool InfoToURI(const TTypeInfo* info, std::string& uri, std::string& name) const;
    // The item name of a list field, searched up the class's base chain; the field's own name
    // when no pair is registered.
    std::string GetExternalPropName(const TTypeInfo* cls, std::string_view propName) const;

    std::vector<TRemRegEntry> Entries() const;
    size_t Count() const;
    // Registration calls received, repeats and dropped calls included.
    size_t Calls() const;
    // Calls that named a type with no entry (and so did nothing).
    int DroppedCalls() const;
    int DroppedCalls(std::string_view unit) const;

private:
    void Register(const TTypeInfo* info, bool isClass, const std::string& uri, const std::string& name,
                  const std::string& extName, bool isScalar, TObjMultiOptions multiRef);
    const TRemRegEntry* FindLocked(const TTypeInfo* info) const;

    void Drop(const TTypeInfo* info);

    mutable std::mutex lock_;
    std::vector<TRemRegEntry> entries_;
    size_t calls_ = 0;
    int dropped_ = 0;
    std::vector<std::string> droppedUnits_;   // the unit of each dropped call
};

// The process-wide registry, created by the run time's start-up or on first use.
TRemotableTypeRegistry& RemClassRegistry();
inline TRemotableTypeRegistry& RemTypeRegistry() { return RemClassRegistry(); }

}  // namespace vorna::soap
