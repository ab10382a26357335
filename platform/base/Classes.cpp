/*
 * Keeps one class description per C++ type, a name-to-factory registry, and the ownership tree of
 * components. Class tests walk the parent links from an object's own description upwards. The
 * descriptions and the registry are process-wide, each behind its own mutex, while the component
 * lists have no lock. A component is tied to others in two ways: its owner, which deletes it, and
 * mutual free-notification links, which only report a death. The destructor undoes both, so it
 * depends on each list being kept in step with its counterpart.
 */
#include "platform/base/Classes.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <typeindex>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

const TClassInfo* ClassInfoOf(const std::type_info& type, const char* name, const TClassInfo* parent) {
    // Never destroyed: a library's statics may ask for a class while the process exits.
    static std::mutex* const mutex = new std::mutex;
    static std::map<std::type_index, TClassInfo>* const known = new std::map<std::type_index, TClassInfo>;
    std::lock_guard<std::mutex> lock(*mutex);
    // The first caller's name and parent stay; later calls for the type get the same entry. Map
    // nodes don't move on insertion, so the returned pointer remains valid after the lock is
    // released.
    return &known->try_emplace(std::type_index(type), TClassInfo{name, parent}).first->second;
}

bool TObject::InheritsFrom(const TClassInfo* cls) const {
    for (const TClassInfo* c = ClassType(); c; c = c->parent)
        if (c == cls) return true;
    return false;
}

bool TObject::InheritsFrom(std::string_view className) const {
    for (const TClassInfo* c = ClassType(); c; c = c->parent)
        if (SameText(c->name, className)) return true;
    return false;
}

bool TObject::IsClass(std::string_view className) const { return SameText(ClassName(), className); }

// The source does the copying, so a class can support a pair by overriding either Assign on the
// target or AssignTo on the source. With neither, the base AssignTo raises.
void TPersistent::Assign(const TPersistent& source) { source.AssignTo(*this); }

void TPersistent::AssignTo(TPersistent& dest) const {
    throw EConvertError(std::string("Cannot assign a ") + ClassName() + " to a " + dest.ClassName());
}

// ---------------------------------------------------------------- class registry

namespace {
struct Registry {
    std::mutex mutex;
    // A vector rather than a map, because RegisteredClassNames reports registration order.
    std::vector<std::pair<std::string, TComponentFactory>> entries;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void RegisterClass(const std::string& name, TComponentFactory factory) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Replacing a factory keeps the entry's position and its first spelling.
    for (auto& e : r.entries)
        if (SameText(e.first, name)) { e.second = std::move(factory); return; }
    r.entries.emplace_back(name, std::move(factory));
}

void UnRegisterClass(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.entries.erase(std::remove_if(r.entries.begin(), r.entries.end(),
                                   [&](const auto& e) { return SameText(e.first, name); }),
                    r.entries.end());
}

bool IsClassRegistered(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (auto& e : r.entries)
        if (SameText(e.first, name)) return true;
    return false;
}

std::unique_ptr<TPersistent> CreateRegistered(std::string_view name) {
    TComponentFactory f;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        // Names are unique without regard to case, so an exact match is the match; the case-blind
        // scan serves the other spellings.
        const TComponentFactory* found = nullptr;
        for (auto& e : r.entries)
            if (e.first == name) { found = &e.second; break; }
        if (!found)
            for (auto& e : r.entries)
                if (SameText(e.first, name)) { found = &e.second; break; }
        // The factory is copied out and run after the lock is released: the mutex is not
        // recursive, so a factory that used the registry under it would deadlock.
        if (found) f = *found;
    }
    return f ? f() : nullptr;
}

std::vector<std::string> RegisteredClassNames() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::string> out;
    for (auto& e : r.entries) out.push_back(e.first);
    return out;
}

// ---------------------------------------------------------------- TComponent

TComponent::TComponent(TComponent* owner) {
    // The name is still empty here, so the duplicate check in InsertComponent cannot raise.
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    // Walks a copy, since a Notification may call RemoveFreeNotification and change the list.
    // Derived parts of this object are already destroyed, so listeners can use its address but not
    // its derived members.
    for (TComponent* c : std::vector<TComponent*>(freeNotifies_)) {
        c->Notification(this, TOperation::opRemove);
        auto& back = c->freeNotifies_;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
    }
    freeNotifies_.clear();
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        // Finding itself is allowed, so "Edit1" can be renamed "EDIT1".
        if (other && other != this)
            throw Exception("A component named " + name + " already exists");
    }
    name_ = name;
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    auto& v = owner_->components_;
    auto it = std::find(v.begin(), v.end(), this);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    // Unnamed components never match, so an owner can hold several. Only direct children are
    // searched.
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
    if (c->owner_ == this) return;
    if (c->owner_) c->owner_->RemoveComponent(c);
    if (!c->name_.empty() && FindComponent(c->name_))
        throw Exception("A component named " + c->name_ + " already exists");
    components_.push_back(c);
    c->owner_ = this;
    Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end()) return;
    // The owner is told while the component is still listed and owned. Nothing is deleted; the
    // caller is left with the object.
    Notification(c, TOperation::opRemove);
    components_.erase(it);
    c->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        components_.pop_back();
        // Unlinked before the delete, so the child's destructor skips RemoveComponent. Rereading
        // the back each turn copes with a child that deletes siblings: A, B, C go as C, B, A.
        c->owner_ = nullptr;
        delete c;
    }
}

void TComponent::FreeNotification(TComponent* c) {
    if (!c || c == this) return;
    // Recorded on both sides, once each, so whichever dies first notifies the other and removes
    // itself from its list.
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), c) == freeNotifies_.end()) freeNotifies_.push_back(c);
    if (std::find(c->freeNotifies_.begin(), c->freeNotifies_.end(), this) == c->freeNotifies_.end())
        c->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* c) {
    if (!c) return;
    freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), c), freeNotifies_.end());
    c->freeNotifies_.erase(std::remove(c->freeNotifies_.begin(), c->freeNotifies_.end(), this), c->freeNotifies_.end());
}

}  // namespace vorna
