/*
 * Keeps a list of port types in registration order and answers lookups about their operations and
 * parameters. A port type must be registered first: the later registration calls find its entry by
 * descriptor address and are counted as dropped when there is none. Public methods take the one
 * lock and then call private helpers, which take none themselves because the mutex is not
 * recursive. Lookups hand back copies, so callers hold nothing that points into the list, and name
 * lookups fall back to the caller's own name when nothing matches.
 */
#include "platform/soap/InvokeRegistry.h"

#include "platform/base/Text.h"
#include "platform/soap/TypeInfo.h"

namespace vorna::soap {
namespace {

// Folds a to z onto A to Z by subtracting 32 ('a' 97 becomes 'A' 65) and compares every other byte
// exactly. No locale takes part.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Searches by descriptor address, not by name. The caller must hold lock_, and the pointer is good
// only until entries_ grows, since push_back may move the entries.
TIntfEntry* TInvokableClassRegistry::FindLocked(const TPortTypeDesc* info) {
    for (TIntfEntry& e : entries_)
        if (e.info == info) return &e;
    return nullptr;
}

// The cast only reaches the non-const overload, which reads entries_ and changes nothing.
const TIntfEntry* TInvokableClassRegistry::FindLocked(const TPortTypeDesc* info) const {
    return const_cast<TInvokableClassRegistry*>(this)->FindLocked(info);
}

// Finds the operation or adds an empty record for it, so parameter information may arrive before
// the method's own. The reference lasts until the next push_back on e.methods.
TMethodInfoEntry& TInvokableClassRegistry::MethodOf(TIntfEntry& e, const std::string& name) {
    for (TMethodInfoEntry& m : e.methods)
        if (SameName(m.name, name)) return m;
    e.methods.push_back(TMethodInfoEntry{name, "", "", 0, {}});
    return e.methods.back();
}

void TInvokableClassRegistry::RegisterInterface(const TPortTypeDesc* info, const std::string& ns,
                                                const std::string& wsdlEncoding, const std::string& doc,
                                                const std::string& extName) {
    std::lock_guard guard(lock_);
    ++calls_;
    // A null descriptor counts as a call but not as a dropped one. It never becomes an entry, so
    // later lookups with null find nothing.
    if (!info) return;
    // A repeat leaves the first registration untouched, with the methods and options added since.
    if (FindLocked(info)) return;
    TIntfEntry e;
    e.info = info;
    e.name = info->name;
    e.unit = info->unit;
    e.guid = info->guid;
    e.ns = ns;
    e.encoding = wsdlEncoding;
    e.doc = doc;
    e.extName = extName;
    if (!ns.empty()) e.options |= ioHasNamespace;
    entries_.push_back(std::move(e));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TPortTypeDesc* info, const std::string& action) {
    std::lock_guard guard(lock_);
    ++calls_;
    TIntfEntry* e = FindLocked(info);
    if (!e) {
        Drop(info);
        return;
    }
    e->defaultAction = action;
    e->options |= ioHasDefaultSOAPAction;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TPortTypeDesc* info, TIntfInvokeOption option) {
    std::lock_guard guard(lock_);
    ++calls_;
    TIntfEntry* e = FindLocked(info);
    if (!e) {
        Drop(info);
        return;
    }
    // Options add up over calls; ioDefault is 0 and changes nothing.
    e->options |= option;
}

void TInvokableClassRegistry::RegisterMethodInfo(const TPortTypeDesc* info, const std::string& internalName,
                                                 const std::string& externalName, const std::string& returnName,
                                                 uint8_t xmlOptions) {
    std::lock_guard guard(lock_);
    ++calls_;
    TIntfEntry* e = FindLocked(info);
    if (!e) {
        Drop(info);
        return;
    }
    // A repeat under the same name replaces these three values but keeps the parameters already
    // gathered.
    TMethodInfoEntry& m = MethodOf(*e, internalName);
    m.externalName = externalName;
    m.returnName = returnName;
    m.flags = xmlOptions;
}

void TInvokableClassRegistry::RegisterParamInfo(const TPortTypeDesc* info, const std::string& methodName,
                                                const std::string& internalParamName,
                                                const std::string& externalParamName, const std::string& ns,
                                                uint8_t xmlOptions) {
    std::lock_guard guard(lock_);
    ++calls_;
    TIntfEntry* e = FindLocked(info);
    if (!e) {
        Drop(info);
        return;
    }
    TMethodInfoEntry& m = MethodOf(*e, methodName);
    TParamInfoEntry* p = nullptr;
    for (TParamInfoEntry& q : m.params)
        if (SameName(q.name, internalParamName)) p = &q;
    if (!p) {
        m.params.push_back(TParamInfoEntry{internalParamName, "", "", 0});
        // Taken after push_back, which may move the vector's storage.
        p = &m.params.back();
    }
    p->externalName = externalParamName;
    p->namespaceText = ns;
    // Parameter flags add up over repeats, while a method's flags are replaced: 1 and then 4 gives
    // 5 here.
    p->flags = static_cast<uint8_t>(p->flags | xmlOptions);
}

bool TInvokableClassRegistry::HasRegisteredInterface(const TPortTypeDesc* info) const {
    std::lock_guard guard(lock_);
    return FindLocked(info) != nullptr;
}

// The copy is made before the guard releases the lock, so later registrations do not show in it.
std::optional<TIntfEntry> TInvokableClassRegistry::GetInterfaceEntry(const TPortTypeDesc* info) const {
    std::lock_guard guard(lock_);
    const TIntfEntry* e = FindLocked(info);
    if (!e) return std::nullopt;
    return *e;
}

// An empty external name gives the internal one, spelled as registered and not as the caller wrote
// it.
TElementInfo TInvokableClassRegistry::GetMethodInfo(const TPortTypeDesc* info, std::string_view operation) const {
    std::lock_guard guard(lock_);
    if (const TIntfEntry* e = FindLocked(info))
        for (const TMethodInfoEntry& m : e->methods)
            if (SameName(m.name, operation))
                return {m.externalName.empty() ? m.name : m.externalName, m.returnName, m.flags};
    return {std::string(operation), "", 0};
}

TElementInfo TInvokableClassRegistry::GetParamInfo(const TPortTypeDesc* info, std::string_view operation,
                                                   std::string_view param) const {
    std::lock_guard guard(lock_);
    if (const TIntfEntry* e = FindLocked(info))
        for (const TMethodInfoEntry& m : e->methods) {
            if (!SameName(m.name, operation)) continue;
            for (const TParamInfoEntry& p : m.params)
                if (SameName(p.name, param))
                    return {p.externalName.empty() ? p.name : p.externalName, p.namespaceText, p.flags};
        }
    return {std::string(param), "", 0};
}

std::string TInvokableClassRegistry::GetActionURIOfInfo(const TPortTypeDesc* info, std::string_view operation) const {
    std::lock_guard guard(lock_);
    const TIntfEntry* e = FindLocked(info);
    if (!e) return "";
    // A default action "urn:Cargo/%operationName%" with operation "List" gives "urn:Cargo/List".
    // The caller's spelling goes in, not the registered external name.
    return StringReplace(e->defaultAction, "%operationName%", operation);
}

std::vector<TIntfEntry> TInvokableClassRegistry::Entries() const {
    std::lock_guard guard(lock_);
    return entries_;
}

size_t TInvokableClassRegistry::Count() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

size_t TInvokableClassRegistry::Calls() const {
    std::lock_guard guard(lock_);
    return calls_;
}

int TInvokableClassRegistry::DroppedCalls() const {
    std::lock_guard guard(lock_);
    return dropped_;
}

// Needs lock_ held. Adds one unit text per count, so dropped_ equals the size of droppedUnits_; a
// null descriptor goes under the empty unit.
void TInvokableClassRegistry::Drop(const TPortTypeDesc* info) {
    ++dropped_;
    droppedUnits_.push_back(info ? info->unit : "");
}

int TInvokableClassRegistry::DroppedCalls(std::string_view unit) const {
    std::lock_guard guard(lock_);
    int n = 0;
    // Each match adds 1. Case matters here, unlike for operation names.
    for (const std::string& u : droppedUnits_) n += u == unit;
    return n;
}

}  // namespace vorna::soap
