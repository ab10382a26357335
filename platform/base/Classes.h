// The object model every layer stands on: TObject with its class name and class chain (routines
// branch on exact classes and on descendants), TPersistent with Assign and the class registry by
// name, and TComponent: a named object owned by another, which frees it with itself.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace vorna {

struct TClassInfo {
    const char* name;
    const TClassInfo* parent;
};

// The one description of a class in the process, whatever library asks for it: classes compare by
// the address of their description, and a library that keeps its symbols to itself (the plug-in)
// holds its own copy of every StaticClass() below, which must still give the platform's address.
// Found by the C++ type, so a class of an anonymous namespace keeps a description of its own.
const TClassInfo* ClassInfoOf(const std::type_info& type, const char* name, const TClassInfo* parent);

// Declares a class's place in the chain: VORNA_CLASS(TDBEdit, TCustomEdit) inside the class body.
#define VORNA_CLASS(Name, Parent)                                                                   \
public:                                                                                             \
    static const ::vorna::TClassInfo* StaticClass() {                                               \
        static const ::vorna::TClassInfo* const info =                                              \
            ::vorna::ClassInfoOf(typeid(Name), #Name, Parent::StaticClass());                       \
        return info;                                                                                \
    }                                                                                               \
    const ::vorna::TClassInfo* ClassType() const override { return StaticClass(); }                 \
                                                                                                    \
private:

class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo* StaticClass() {
        static const TClassInfo* const info = ClassInfoOf(typeid(TObject), "TObject", nullptr);
        return info;
    }
    virtual const TClassInfo* ClassType() const { return StaticClass(); }
    const char* ClassName() const { return ClassType()->name; }
    // True for the class itself and every descendant of the named class.
    bool InheritsFrom(std::string_view className) const;
    bool InheritsFrom(const TClassInfo* cls) const;
    // Exact class, descendants excluded.
    bool IsClass(std::string_view className) const;
    template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }
    template <class T> bool IsExactly() const { return ClassType() == T::StaticClass(); }
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TPersistent : public TObject {
    VORNA_CLASS(TPersistent, TObject)
public:
    // Copies what the class defines; the default raises "Cannot assign a X to a Y".
    virtual void Assign(const TPersistent& source);
protected:
    virtual void AssignTo(TPersistent& dest) const;
};

class TComponent;

// The class registry by name: a factory per class name, found without regard to case.
using TComponentFactory = std::function<std::unique_ptr<TPersistent>()>;
void RegisterClass(const std::string& name, TComponentFactory factory);
void UnRegisterClass(const std::string& name);
bool IsClassRegistered(std::string_view name);
// Creates an instance of a registered class, or nullptr when none is registered under the name.
std::unique_ptr<TPersistent> CreateRegistered(std::string_view name);
std::vector<std::string> RegisteredClassNames();   // in registration order

enum class TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    VORNA_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const std::string& Name() const { return name_; }
    // Raises when the owner already has a component of that name (case-blind).
    virtual void SetName(const std::string& name);
    TComponent* Owner() const { return owner_; }
    long long Tag = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(i); }
    int ComponentIndex() const;
    TComponent* FindComponent(std::string_view name) const;
    // Owned components of a class (or its descendants), in creation order.
    template <class T> std::vector<T*> ComponentsOf() const {
        std::vector<T*> out;
        for (TComponent* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }

    // Takes ownership of a component (removing it from its old owner).
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    // Frees the owned components, the last created first.
    void DestroyComponents();

    // Notification when a component this one asked about goes away.
    void FreeNotification(TComponent* c);
    void RemoveFreeNotification(TComponent* c);
    virtual void Notification(TComponent* c, TOperation op) {}

    bool Destroying() const { return destroying_; }
    virtual void Loaded() {}

private:
    std::string name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    bool destroying_ = false;
};



}  // namespace vorna
