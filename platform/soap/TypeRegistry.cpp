/*
 * Keeps the registered type descriptors in one vector in registration order and answers lookups by
 * linear scans in which the first match wins. Register appends entries, and
 * RegisterExternalPropName attaches item names to an entry that must already exist, so types have
 * to be registered before their item names. The mutex is not recursive: public methods take it
 * themselves, while FindLocked and Drop expect the caller to hold it.
 */
#include "platform/soap/TypeRegistry.h"

#include "platform/soap/Attributes.h"
#include "platform/soap/TypeInfo.h"

namespace vorna::soap {

TRemotableTypeRegistry::TRemotableTypeRegistry() = default;
TRemotableTypeRegistry::~TRemotableTypeRegistry() = default;

void TRemotableTypeRegistry::Register(const TTypeInfo* info, bool isClass, const std::string& uri,
                                      const std::string& name, const std::string& extName, bool isScalar,
                                      TObjMultiOptions multiRef) {
    std::lock_guard guard(lock_);
    ++calls_;
    // A null descriptor counts as a received call but makes no entry and is not counted as
    // dropped.
    if (!info) return;
    // An empty name matches whichever entry the type already has; a new non-empty name adds
    // another. With a type registered as "A", a call with "" or "A" changes nothing, while "B"
    // appends a second entry that URIToClass can find but FindLocked, stopping at "A", does not
    // return.
    for (const TRemRegEntry& e : entries_)
        if (e.info == info && (name.empty() || e.name == name)) return;
    TRemRegEntry e;
    e.info = info;
    e.isClass = isClass;
    e.uri = uri.empty() ? "urn:" + std::string(info->unit) : uri;
    e.name = name.empty() ? std::string(info->name) : name;
    e.extName = extName;
    e.isScalar = isScalar;
    e.multiRef = multiRef;
    entries_.push_back(std::move(e));
}

void TRemotableTypeRegistry::RegisterXSClass(const TTypeInfo* cls, const std::string& uri, const std::string& name,
                                             const std::string& extName, bool isScalar,
                                             TObjMultiOptions multiRef) {
    Register(cls, true, uri, name, extName, isScalar, multiRef);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTypeInfo* info, const std::string& uri, const std::string& name,
                                            const std::string& extName) {
    Register(info, false, uri, name, extName, false, TObjMultiOptions::ocDefault);
}

// The pointer leads into entries_, and a later push_back may move the elements, so use it before
// releasing the lock.
const TRemRegEntry* TRemotableTypeRegistry::FindLocked(const TTypeInfo* info) const {
    for (const TRemRegEntry& e : entries_)
        if (e.info == info) return &e;
    return nullptr;
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TTypeInfo* info, const std::string& internalName,
                                                      const std::string& externalName) {
    std::lock_guard guard(lock_);
    ++calls_;
    auto* e = const_cast<TRemRegEntry*>(FindLocked(info));
    if (!e) {
        Drop(info);
        return;
    }
    // Pairs are not checked for repeats; GetExternalPropName takes the first one for a field, so
    // the earliest registration wins.
    e->propNames.emplace_back(internalName, externalName);
}

void TRemotableTypeRegistry::ClassToURI(const TTypeInfo* cls, std::string& uri, std::string& name) {
    {
        // This scope ends before RegisterXSClass, which locks the same mutex and would otherwise
        // deadlock. If another thread registers the class in the gap, the empty name makes the
        // call below a repeat, and the second lookup finds that thread's entry.
        std::lock_guard guard(lock_);
        if (const TRemRegEntry* e = FindLocked(cls)) {
            uri = e->uri;
            name = e->XmlName();
            return;
        }
    }
    RegisterXSClass(cls, "", "", "");
    std::lock_guard guard(lock_);
    const TRemRegEntry* e = FindLocked(cls);
    uri = e->uri;
    name = e->XmlName();
}

const TTypeInfo* TRemotableTypeRegistry::URIToClass(std::string_view uri, std::string_view name) const {
    std::lock_guard guard(lock_);
    for (const TRemRegEntry& e : entries_)
        if (e.isClass && e.uri == uri && e.XmlName() == name) return e.info;
    return nullptr;
}

bool TRemotableTypeRegistry::InfoToURI(const TTypeInfo* info, std::string& uri, std::string& name) const {
    std::lock_guard guard(lock_);
    const TRemRegEntry* e = FindLocked(info);
    if (!e) return false;
    uri = e->uri;
    name = e->XmlName();
    return true;
}

std::string TRemotableTypeRegistry::GetExternalPropName(const TTypeInfo* cls, std::string_view propName) const {
    std::lock_guard guard(lock_);
    // Walks from the class itself towards its bases, so a pair on a derived class hides one for
    // the same field on a base. A class without an entry is skipped and the search goes on with
    // its base.
    for (const TTypeInfo* c = cls; c; c = c->base) {
        const TRemRegEntry* e = FindLocked(c);
        if (!e) continue;
        for (const auto& [field, text] : e->propNames) {
            if (field != propName) continue;
            const TAttributeText a = ParseAttributeText(text);
            return a.ArrayItemName.empty() ? text : a.ArrayItemName;
        }
    }
    return std::string(propName);
}

std::vector<TRemRegEntry> TRemotableTypeRegistry::Entries() const {
    // Returns a copy, so callers can iterate without holding the lock.
    std::lock_guard guard(lock_);
    return entries_;
}

size_t TRemotableTypeRegistry::Count() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

size_t TRemotableTypeRegistry::Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

int TRemotableTypeRegistry::DroppedCalls() const {
    std::lock_guard guard(lock_);
    return dropped_;
}

bool InheritsFromInfo(const TTypeInfo* cls, const TTypeInfo* base) {
    // A class counts as inheriting from itself, and a null cls gives false.
    for (; cls; cls = cls->base)
        if (cls == base) return true;
    return false;
}

void TRemotableTypeRegistry::Drop(const TTypeInfo* info) {
    // Adds one unit string per drop, even for a null info, which keeps droppedUnits_ as long as
    // dropped_.
    ++dropped_;
    droppedUnits_.push_back(info ? info->unit : "");
}

int TRemotableTypeRegistry::DroppedCalls(std::string_view unit) const {
    std::lock_guard guard(lock_);
    int n = 0;
    for (const std::string& u : droppedUnits_) n += u == unit;
    return n;
}

}  // namespace vorna::soap
