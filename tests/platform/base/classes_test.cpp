/*
 * Exercises the component base: class names and ancestry, ownership, notice of a freed component
 * and creation by registered name. Small classes derived from TComponent stand in for real
 * components. The destructor of TCustomThing writes to a shared log, which is connected only while
 * the ownership test runs, so the other tests can free the same classes without leaving a trace.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/SysUtils.h"

using namespace vorna;

namespace {

std::vector<std::string>* g_log = nullptr;

class TCustomThing : public TComponent {
    VORNA_CLASS(TCustomThing, TComponent)
public:
    using TComponent::TComponent;
    // Name() can still be read here, because the TComponent part is destroyed after this body.
    // TThing inherits the logging.
    ~TCustomThing() override { if (g_log) g_log->push_back("free " + Name()); }
};

class TThing : public TCustomThing {
    VORNA_CLASS(TThing, TCustomThing)
public:
    using TCustomThing::TCustomThing;
};

class TWatcher : public TComponent {
    VORNA_CLASS(TWatcher, TComponent)
public:
    using TComponent::TComponent;
    TComponent* watched = nullptr;
    void Notification(TComponent* c, TOperation op) override {
        // Only the address is compared. Clearing it here keeps watched from pointing at a freed
        // component.
        if (op == TOperation::opRemove && c == watched) watched = nullptr;
    }
};

}  // namespace

TEST(Classes, ClassNamesAndDescendants) {
    TThing t;
    EXPECT_STREQ(t.ClassName(), "TThing");
    EXPECT_TRUE(t.InheritsFrom("TCustomThing"));
    EXPECT_TRUE(t.InheritsFrom("tcomponent"));
    // IsClass matches the object's own class alone, while InheritsFrom also accepts its ancestors,
    // in any case.
    EXPECT_FALSE(t.IsClass("TCustomThing"));
    EXPECT_TRUE(t.Is<TCustomThing>());
    EXPECT_FALSE(t.IsExactly<TCustomThing>());
    TCustomThing c;
    EXPECT_FALSE(c.Is<TThing>());
}

TEST(Classes, OwnerFreesItsComponentsLastFirst) {
    std::vector<std::string> log;
    g_log = &log;
    {
        auto owner = std::make_unique<TCustomThing>();
        owner->SetName("Owner");
        auto* a = new TThing(owner.get());
        a->SetName("A");
        auto* b = new TThing(owner.get());
        b->SetName("B");
        EXPECT_EQ(owner->FindComponent("a"), a);
        EXPECT_EQ(owner->ComponentCount(), 2);
        EXPECT_EQ(b->ComponentIndex(), 1);
        // The refused rename leaves the old name in place: the log below still ends with "free B".
        EXPECT_THROW(b->SetName("A"), Exception);
        delete a;   // an owned component freed early leaves its owner's list
        EXPECT_EQ(owner->ComponentCount(), 1);
    }
    // The log is a local vector, so the pointer must be cleared before it goes out of scope.
    g_log = nullptr;
    // The owner's own destructor body runs before the base frees what it owns.
    EXPECT_EQ(log, (std::vector<std::string>{"free A", "free Owner", "free B"}));
}

TEST(Classes, FreeNotificationClearsReferences) {
    TWatcher w;
    auto t = std::make_unique<TThing>();
    w.watched = t.get();
    w.FreeNotification(t.get());
    // Freeing the thing is what calls w.Notification with opRemove.
    t.reset();
    EXPECT_EQ(w.watched, nullptr);
}

TEST(Classes, RegistryByName) {
    RegisterClass("TThing", [] { return std::make_unique<TThing>(); });
    EXPECT_TRUE(IsClassRegistered("tthing"));
    auto p = CreateRegistered("TThing");
    ASSERT_TRUE(p);
    EXPECT_STREQ(p->ClassName(), "TThing");
    EXPECT_EQ(CreateRegistered("TNone"), nullptr);
    UnRegisterClass("TThing");
    EXPECT_FALSE(IsClassRegistered("TThing"));
    TThing a, b;
    EXPECT_THROW(a.Assign(b), EConvertError);
}
