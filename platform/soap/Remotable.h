// The remotable base class of every data contract, and the small member templates its fields are
// made of. A field is a value with a Specified flag; an owned object or list of objects is held by a
// unique owner, so one object can never sit in two fields. Setting an owned field hands the
// previous object back to the caller.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/Variant.h"
#include "platform/soap/TypeInfo.h"

namespace vorna::soap {

class IXMLDocument;
using IXMLDocumentPtr = std::shared_ptr<IXMLDocument>;
class TRemotableTypeRegistry;

class TRemotable : public TPersistent {
    VORNA_CLASS(TRemotable, TPersistent)
public:
    TRemotable() = default;
    ~TRemotable() override = default;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    // The class's descriptor; null for the run time's own simple types.
    virtual const TTypeInfo* RemotableInfo() const { return nullptr; }

    // The object graph as one XML element (the document's root) and back.
    IXMLDocumentPtr ObjectToSOAP(TRemotableTypeRegistry& registry) const;
    void SOAPToObject(const IXMLDocument& doc, TRemotableTypeRegistry& registry);
};

using TObjVector = std::vector<std::unique_ptr<TRemotable>>;

// A field as stored; the object XML reaches it through its descriptor row.
template <class T> struct TProp {
    T value{};
    bool specified = false;

    const T& Get() const { return value; }
    T& Ref() { return value; }
    void Set(T v) {
        value = std::move(v);
        specified = true;
    }
    bool Specified() const { return specified; }
};

// An owned object (a data contract, TXSDateTime or TXSDecimal).
template <class X> struct TOwned : TProp<std::unique_ptr<TRemotable>> {
    X* Get() const { return static_cast<X*>(value.get()); }
    // Stores the object and returns the one held before, which is the caller's again.
    [[nodiscard]] std::unique_ptr<X> Set(std::unique_ptr<X> x) {
        std::unique_ptr<TRemotable> old = std::move(value);
        value = std::move(x);
        specified = true;
        return std::unique_ptr<X>(static_cast<X*>(old.release()));
    }
};

// A list value of owned objects; a slot may be empty (it is skipped when written).
template <class X> struct TObjList {
    TObjVector items;

    size_t Length() const { return items.size(); }
    X* operator[](size_t i) const { return static_cast<X*>(items.at(i).get()); }
    X* Add(std::unique_ptr<X> x) {
        X* raw = x.get();
        items.push_back(std::move(x));
        return raw;
    }
};

// A list field of owned objects.
template <class X> struct TOwnedList : TProp<TObjVector> {
    size_t Length() const { return value.size(); }
    X* operator[](size_t i) const { return static_cast<X*>(value.at(i).get()); }
    X* Add(std::unique_ptr<X> x) {
        X* raw = x.get();
        value.push_back(std::move(x));
        specified = true;
        return raw;
    }
    // Moves the list in and returns the list held before.
    [[nodiscard]] TObjList<X> Set(TObjList<X> list) {
        TObjList<X> old;
        old.items = std::move(value);
        value = std::move(list.items);
        specified = true;
        return old;
    }
};

// A list field of simple values.
template <class T> struct TValueList : TProp<std::vector<T>> {
    [[nodiscard]] std::vector<T> Set(std::vector<T> list) {
        std::vector<T> old = std::move(this->value);
        this->value = std::move(list);
        this->specified = true;
        return old;
    }
};

// An enumeration field, stored as its ordinal.
template <class E> struct TEnumProp : TProp<int32_t> {
    E Get() const { return static_cast<E>(value); }
    void Set(E e) {
        value = static_cast<int32_t>(e);
        specified = true;
    }
};

// A list field of enumeration values.
template <class E> struct TEnumList : TProp<std::vector<int32_t>> {
    std::vector<E> Get() const {
        std::vector<E> out;
        for (int32_t v : value) out.push_back(static_cast<E>(v));
        return out;
    }
    [[nodiscard]] std::vector<E> Set(std::vector<E> list) {
        std::vector<E> old = Get();
        value.clear();
        for (E e : list) value.push_back(static_cast<int32_t>(e));
        specified = true;
        return old;
    }
};

// The field a descriptor row names, as stored: T is the storage type of the row's kind (std::string,
// int32_t for enumerations, std::unique_ptr<TRemotable> for owned objects, TObjVector for lists of
// objects, std::vector<...> for lists of values).
template <class T> TProp<T>& PropAt(TRemotable& object, const TFieldInfo& field) {
    return *reinterpret_cast<TProp<T>*>(reinterpret_cast<char*>(&object) + field.offset);
}
template <class T> const TProp<T>& PropAt(const TRemotable& object, const TFieldInfo& field) {
    return *reinterpret_cast<const TProp<T>*>(reinterpret_cast<const char*>(&object) + field.offset);
}

// Frees the owned fields a class declares itself, in the order the wire model fixes: each list of
// objects (its items first to last, then the list), then each owned object, in field order.
void ReleaseOwned(TRemotable& object, const TTypeInfo& cls);

// A plain new keeps unique_ptr<X> from being instantiated for each of the many classes.
template <class X> std::unique_ptr<TRemotable> CreateRemotable() { return std::unique_ptr<TRemotable>(new X()); }

}  // namespace vorna::soap

// Declares a data-contract class: its place in the class chain and its descriptor.
#define VORNA_REMOTABLE(Name, Parent)                                                     \
    VORNA_CLASS(Name, Parent)                                                            \
public:                                                                                  \
    static const ::vorna::soap::TTypeInfo* Info();                                       \
    const ::vorna::soap::TTypeInfo* RemotableInfo() const override { return Info(); }    \
                                                                                         \
private:
