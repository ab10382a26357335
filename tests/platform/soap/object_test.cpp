// Data-contract objects: class names and chain, Specified flags, ownership of fields, and the
// order in which an object frees what it owns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XMLDoc.h"
#include "tests/platform/soap/fixture_graph.h"

using namespace vorna::soap;

namespace {

// Gives a test its own registries, filled with the fixture's types, so nothing registered
// elsewhere affects it. Both members exist before the constructor body hands them to RegisterAll.
struct RegistriesObjeto {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry invokables;
    RegistriesObjeto() { Fixture::RegisterAll(types, invokables); }
};

// Shared by all probes and kept between tests, so a test must clear it before creating objects
// whose destruction it wants to follow.
std::vector<std::string> gFreed;

// A leaf that notes when its destructor starts.
class Probe : public Fixture::Leaf2 {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    ~Probe() override { gFreed.push_back(tag_); }

private:
    std::string tag_;
};

}  // namespace

TEST(Remotable, ClassNamesChainAndFactories) {
    Fixture::Leaf element;
    EXPECT_STREQ(element.ClassName(), "Leaf");
    EXPECT_TRUE(element.InheritsFrom("Leaf2"));
    EXPECT_TRUE(element.InheritsFrom("TRemotable"));
    EXPECT_FALSE(Fixture::Leaf2().InheritsFrom("Leaf"));
    // For each type description, the factory must make an object that reports that very
    // description, compared by pointer and not just by name.
    for (const TTypeInfo* info : {Fixture::Leaf2::Info(), Fixture::Leaf::Info(), Fixture::Leaf3::Info(),
                                  Fixture::Holder2::Info(), Fixture::Holder::Info()}) {
        SCOPED_TRACE(info->name);
        std::unique_ptr<TRemotable> made = info->create();
        EXPECT_STREQ(made->ClassName(), info->name);
        EXPECT_EQ(made->RemotableInfo(), info);
        // The dynamic_cast to void* yields the start of the complete object, so equality shows
        // that the TRemotable part begins there.
        EXPECT_EQ(static_cast<void*>(made.get()), dynamic_cast<void*>(made.get()));   // base at offset 0
    }
}

TEST(Remotable, OnlyFieldsSetThroughTheirSetterAreWritten) {
    RegistriesObjeto r;
    Fixture::Leaf2 leaf;
    leaf.Nome.value = "never set";   // stored directly: not Specified, so not written
    // Zero is the usual default, yet it must be written: the setter call decides, not the value.
    leaf.Codigo.Set(0);
    EXPECT_EQ(ObjectToXML(leaf, r.types).find("Nome"), std::string::npos);
    EXPECT_NE(ObjectToXML(leaf, r.types).find("<ns1:Codigo>0</ns1:Codigo>"), std::string::npos);

    Fixture::Holder2 h;
    // The empty string and false below follow the same rule; the empty text comes out as a
    // self-closing element.
    h.Texto.Set("");
    h.Flag.Set(false);
    const std::string xml = ObjectToXML(h, r.types);
    EXPECT_NE(xml.find("<ns1:Texto/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<ns1:Flag>false</ns1:Flag>"), std::string::npos);
    EXPECT_NE(xml.find("<ns1:Obrigatorio/>"), std::string::npos);   // no opt: always written
    EXPECT_EQ(xml.find("Numero"), std::string::npos);
}

TEST(Remotable, TypeClassAndElementClassWriteTheSame) {
    RegistriesObjeto r;
    Fixture::Holder2 type;
    Fixture::Holder element;
    // Both objects are filled through the base pointer, so they differ in class alone and any
    // difference in the XML would come from that.
    for (Fixture::Holder2* h : {&type, static_cast<Fixture::Holder2*>(&element)}) {
        h->Numero.Set(5);
        h->Folhas.Add(fixture::NewLeaf("x", 1));
    }
    EXPECT_EQ(ObjectToXML(type, r.types), ObjectToXML(element, r.types));
    EXPECT_NE(ObjectToXML(element, r.types).find("<ns2:Leaf>"), std::string::npos);   // the type class's item name
}

TEST(Remotable, ReplacingAnOwnedFieldHandsTheOldObjectBack) {
    Fixture::Holder2 h;
    // The field was empty, so there is no earlier object to hand back.
    EXPECT_EQ(h.Folha.Set(fixture::NewLeaf("first", 1)), nullptr);
    // Ownership of the first leaf passes to the caller, which can still read it after the
    // replacement.
    std::unique_ptr<Fixture::Leaf2> old = h.Folha.Set(fixture::NewLeaf("second", 2));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->Nome.Get(), "first");
    EXPECT_EQ(h.Folha.Get()->Nome.Get(), "second");

    h.Folhas.Add(fixture::NewLeaf("a", 1));
    vorna::soap::TObjList<Fixture::Leaf2> fresh;
    fresh.Add(fixture::NewLeaf("b", 2));
    fresh.Add(nullptr);   // an empty slot is allowed and skipped
    vorna::soap::TObjList<Fixture::Leaf2> previous = h.Folhas.Set(std::move(fresh));
    ASSERT_EQ(previous.Length(), 1u);
    EXPECT_EQ(previous[0]->Nome.Get(), "a");
    // The empty slot counts towards the length: one leaf plus one null gives 2.
    EXPECT_EQ(h.Folhas.Length(), 2u);

    EXPECT_EQ(h.Quando.Set(nullptr), nullptr);
    EXPECT_TRUE(h.Quando.Specified());   // setting an absent object still marks the field
}

// Probes record their tags as they are destroyed. The inner block ends the holder's life before
// the comparison; the strings in Nomes are plain values and leave no entry.
TEST(Remotable, DestructorFreesListItemsThenOwnedObjectsInFieldOrder) {
    gFreed.clear();
    {
        Fixture::Holder2 h;
        h.Folhas.Add(std::make_unique<Probe>("a1"));
        h.Folhas.Add(std::make_unique<Probe>("a2"));
        h.Mais.Add(std::make_unique<Probe>("b1"));
        (void)h.Folha.Set(std::make_unique<Probe>("c"));
        (void)h.Outra.Set(std::make_unique<Probe>("d"));
        (void)h.Nomes.Set({"not", "owned"});
    }
    EXPECT_EQ(gFreed, (std::vector<std::string>{"a1", "a2", "b1", "c", "d"}));
}

TEST(Remotable, ReleasingOwnedFieldsLeavesValueListsAlone) {
    Fixture::Holder2 h;
    (void)h.Nomes.Set({"um", "dois"});
    h.Folhas.Add(fixture::NewLeaf("a", 1));
    // Releases through the type description while the holder lives on, so its fields can still be
    // inspected: the owned leaf is gone and the two strings remain.
    ReleaseOwned(h, *Fixture::Holder2::Info());
    EXPECT_EQ(h.Nomes.Get().size(), 2u);
    EXPECT_EQ(h.Folhas.Length(), 0u);
}

TEST(Remotable, XmlDocumentOutlivesItsHolderWhileAnotherHandleKeepsIt) {
    IXMLDocumentPtr kept;
    {
        auto h = std::make_unique<Fixture::Holder2>();
        h->Doc.Set(IXMLDocument::Parse("<schema><x/></schema>"));
        kept = h->Doc.Get();
        // One handle sits in the holder's field and one in kept. Destroying the holder drops the
        // count to 1, and the document must stay readable.
        EXPECT_EQ(kept.use_count(), 2);
    }
    EXPECT_EQ(kept.use_count(), 1);
    EXPECT_EQ(kept->RootName(), "schema");
}
