// The two registries as the bindings rely on them: repeats, lookups in registration order, item
// names up the class chain, case-blind operations, parameter flags added as a set, and calls that
// name an unregistered type or port type.
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/SysUtils.h"
#include "platform/soap/Attributes.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Providers.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "tests/platform/soap/FixtureTypes.h"

using namespace vorna::soap;

namespace {

// The registry is keyed by these descriptor pointers. They are fetched inside functions, so
// nothing here needs another file's statics to be initialised first.
const TTypeInfo* Leaf2() { return Fixture::Leaf2::Info(); }
const TTypeInfo* Leaf() { return Fixture::Leaf::Info(); }
const TTypeInfo* Leaf3() { return Fixture::Leaf3::Info(); }
const TTypeInfo* Holder2() { return Fixture::Holder2::Info(); }
const TTypeInfo* Holder() { return Fixture::Holder::Info(); }
const std::string kNs = "urn:test";

// Each case gets an empty registry. The loop runs calls, compares Count with entries and
// DroppedCalls with dropped, and then runs check if there is one.
struct TypeCase {
    const char* name;
    std::function<void(TRemotableTypeRegistry&)> calls;
    size_t entries;
    // Calls that found no entry to attach to and were therefore lost.
    int dropped;
    // May be nullptr where the two counts say enough; the loop tests it before calling.
    std::function<void(TRemotableTypeRegistry&)> check;
};

}  // namespace

TEST(TypeRegistry, EdgeCases) {
    const TypeCase cases[] = {
        {"a repeat with the same Name keeps one entry",
         [](auto& r) { r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Leaf"); r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Other"); },
         1, 0, [](auto& r) { EXPECT_EQ(r.Entries()[0].extName, "Leaf"); }},
        {"the same class under another Name is a second entry",
         [](auto& r) { r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Leaf"); r.RegisterXSClass(Leaf2(), kNs, "LeafB", ""); },
         2, 0, nullptr},
        {"an element class under its type class's XML name adds an entry; reading finds the type class",
         [](auto& r) { r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Leaf"); r.RegisterXSClass(Leaf(), kNs, "Leaf", ""); },
         2, 0, [](auto& r) { EXPECT_EQ(r.URIToClass(kNs, "Leaf"), Leaf2()); }},
        {"reading takes the first match in registration order",
         [](auto& r) { r.RegisterXSClass(Leaf3(), kNs, "Leaf3", "Leaf"); r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Leaf"); },
         2, 0, [](auto& r) { EXPECT_EQ(r.URIToClass(kNs, "Leaf"), Leaf3()); }},
        {"reading matches namespace and XML name exactly",
         [](auto& r) { r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Leaf"); },
         1, 0, [](auto& r) {
             // The three misses differ from the registered key in one part each: the case of the
             // XML name, the namespace, and the Name in place of the XML name. A miss gives
             // nullptr and does not throw.
             EXPECT_EQ(r.URIToClass(kNs, "leaf"), nullptr);
             EXPECT_EQ(r.URIToClass("urn:other", "Leaf"), nullptr);
             EXPECT_EQ(r.URIToClass(kNs, "Leaf2"), nullptr);   // the Name is not the XML name here
         }},
        {"an item name before its class is dropped",
         [](auto& r) { r.RegisterExternalPropName(Holder2(), "Folhas", "[ArrayItemName=\"Leaf\"]");
                       // The class comes too late here: the earlier item name was not kept for it,
                       // so the lookup falls back to the field's own name.
                       r.RegisterXSClass(Holder2(), kNs, "Holder2", "Holder"); },
         1, 1, [](auto& r) { EXPECT_EQ(r.GetExternalPropName(Holder2(), "Folhas"), "Folhas"); }},
        {"an element class finds its type class's item names, and without a pair the field's name is used",
         [](auto& r) { r.RegisterXSClass(Holder2(), kNs, "Holder2", "Holder");
                       // The pair is stored in Holder2's entry, so it has to follow that class's
                       // registration; Holder's own entry gets none.
                       r.RegisterExternalPropName(Holder2(), "Folhas", "[ArrayItemName=\"Leaf\"]");
                       r.RegisterXSClass(Holder(), kNs, "Holder", ""); },
         2, 0, [](auto& r) {
             // Holder's entry has no pair for this field, so the search goes on to Holder2's entry
             // and finds "Leaf" there.
             EXPECT_EQ(r.GetExternalPropName(Holder(), "Folhas"), "Leaf");
             EXPECT_EQ(r.GetExternalPropName(Holder(), "Mais"), "Mais");
             // Field names are compared with case. The lower-case spelling misses the pair and
             // comes back as it was asked, not as "Folhas".
             EXPECT_EQ(r.GetExternalPropName(Holder(), "folhas"), "folhas");
         }},
        {"a derived contract finds its base's item names",
         [](auto& r) { r.RegisterXSClass(Leaf2(), kNs, "Leaf2", "Leaf");
                       // Leaf3 is not registered in this case at all; the lookup still reaches the
                       // pair through Leaf2's entry.
                       r.RegisterExternalPropName(Leaf2(), "Nome", "[ArrayItemName=\"N\"]"); },
         1, 0, [](auto& r) { EXPECT_EQ(r.GetExternalPropName(Leaf3(), "Nome"), "N"); }},
        {"the first pair of a field wins",
         [](auto& r) { r.RegisterXSClass(Holder2(), kNs, "Holder2", "Holder");
                       r.RegisterExternalPropName(Holder2(), "Folhas", "[ArrayItemName=\"A\"]");
                       // A second pair for the same field is appended, not merged, which is why
                       // propNames holds 2 while the lookup still answers "A". The unit start-up
                       // test below meets the same growth.
                       r.RegisterExternalPropName(Holder2(), "Folhas", "[ArrayItemName=\"B\"]"); },
         1, 0, [](auto& r) {
             EXPECT_EQ(r.GetExternalPropName(Holder2(), "Folhas"), "A");
             EXPECT_EQ(r.Entries()[0].propNames.size(), 2u);
         }},
        {"a missing namespace and Name come from the unit and the type",
         [](auto& r) { r.RegisterXSInfo(&Fixture::ti::ArrayOfLeaf, "", "", ""); },
         1, 0, [](auto& r) {
             std::string uri, name;
             // ASSERT_TRUE returns from this lambda only. A failed lookup skips the two
             // comparisons, and the loop still goes on to the next case.
             ASSERT_TRUE(r.InfoToURI(&Fixture::ti::ArrayOfLeaf, uri, name));
             EXPECT_EQ(uri, "urn:Fixture");
             EXPECT_EQ(name, "ArrayOfLeaf");
         }},
        {"writing a class no call registered registers it in its unit's namespace",
         [](auto& r) { std::string u, n; r.ClassToURI(Leaf3(), u, n); EXPECT_EQ(u, "urn:Fixture"); EXPECT_EQ(n, "Leaf3"); },
         1, 0, nullptr},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A registry of its own for each case, since the checks rely on exact counts and on
        // Entries()[0] being the case's first registration.
        TRemotableTypeRegistry r;
        c.calls(r);
        // Compared before check runs, because a lookup can itself add an entry, as ClassToURI does
        // in the last case.
        EXPECT_EQ(r.Count(), c.entries);
        EXPECT_EQ(r.DroppedCalls(), c.dropped);
        if (c.check) c.check(r);
    }
}

// Three independent blocks, each with a new registry. The address of the same port type descriptor
// is the key in all of them.
TEST(InvokableRegistry, EdgeCases) {
    const TPortTypeDesc* port = &Fixture::ti::IFixture;
    {
        SCOPED_TRACE("calls before the port type is registered are lost and counted");
        TInvokableClassRegistry r;
        // Neither this call nor the next has an interface entry to attach to. Both are lost for
        // good: the registration that follows does not bring them back.
        r.RegisterMethodInfo(port, "averbaCTe", "", "[ReturnName=\"R\"]", 5);
        r.RegisterDefaultSOAPAction(port, "x");
        r.RegisterInterface(port, "urn:a", "utf-8", "", "");
        EXPECT_EQ(r.DroppedCalls(), 2);
        // The same two calls, counted for the unit they came from.
        EXPECT_EQ(r.DroppedCalls("Fixture"), 2);
        // An operation without method info gives an empty text, not an error. The entry can be
        // dereferenced below because the port type is registered by now.
        EXPECT_EQ(r.GetMethodInfo(port, "averbaCTe").text, "");
        EXPECT_EQ(r.GetInterfaceEntry(port)->defaultAction, "");
    }
    {
        SCOPED_TRACE("the first interface registration stands");
        TInvokableClassRegistry r;
        r.RegisterInterface(port, "urn:a", "utf-8", "", "");
        // A second registration with another namespace and encoding changes nothing: the count
        // stays 1 and the values checked below are those of the first call.
        r.RegisterInterface(port, "urn:b", "ISO-8859-1", "", "");
        // Stops the test here if the entry is missing, since the next line dereferences it.
        ASSERT_EQ(r.Count(), 1u);
        const TIntfEntry e = *r.GetInterfaceEntry(port);
        EXPECT_EQ(e.ns, "urn:a");
        EXPECT_EQ(e.encoding, "utf-8");
        // No call above passes this name or the GUID below; both are taken from the port type
        // descriptor.
        EXPECT_EQ(e.name, "IFixture");
        EXPECT_EQ(e.guid, "{11111111-2222-3333-4444-555555555555}");
        // Equality, not a bit test: registering an interface with a namespace sets this one option
        // and no other.
        EXPECT_EQ(e.options, static_cast<uint32_t>(ioHasNamespace));
    }
    {
        SCOPED_TRACE("operations and parameters are found case-blind; flags add up; method info is replaced");
        TInvokableClassRegistry r;
        r.RegisterInterface(port, "", "", "", "");
        r.RegisterMethodInfo(port, "averbaCTe", "", "[ReturnName=\"A\"]", 1);
        // Finds the operation registered above despite the case. The text and flags are replaced,
        // so the flags end as 4 and not as 1 | 4 = 5, while the first spelling of the name is
        // kept.
        r.RegisterMethodInfo(port, "AVERBACTE", "", "[ReturnName=\"B\"]", 4);
        r.RegisterParamInfo(port, "averbacte", "numero", "", "", 4);
        // The same parameter in another case. The text is replaced by the namespace attribute, and
        // the flags are joined as a set: 4 | 4 = 4, where a sum would give 8.
        r.RegisterParamInfo(port, "averbaCTe", "NUMERO", "", "[Namespace=\"urn:n\"]", 4);
        r.RegisterParamInfo(port, "averbaCTe", "nome", "", "", 4);
        // Different flags for one parameter are both kept: 4 | 1 = 5. This is where parameters
        // differ from method info, whose flags are replaced.
        r.RegisterParamInfo(port, "averbaCTe", "nome", "", "", 1);
        const TElementInfo m = r.GetMethodInfo(port, "AverbaCte");
        EXPECT_EQ(m.externalName, "averbaCTe");
        EXPECT_EQ(m.text, "[ReturnName=\"B\"]");
        EXPECT_EQ(m.flags, 4);
        EXPECT_EQ(r.GetParamInfo(port, "averbaCTe", "numero").flags, 4);   // nil twice stays nil
        EXPECT_EQ(r.GetParamInfo(port, "averbaCTe", "numero").text, "[Namespace=\"urn:n\"]");
        EXPECT_EQ(r.GetParamInfo(port, "averbaCTe", "nome").flags, 5);
        // An unregistered parameter comes back as a usable default: the name that was asked for,
        // no text and no flags.
        const TElementInfo none = r.GetParamInfo(port, "averbaCTe", "lista");
        EXPECT_EQ(none.externalName, "lista");
        EXPECT_EQ(none.text, "");
        EXPECT_EQ(none.flags, 0);
        EXPECT_EQ(r.GetMethodInfo(port, "Nada").text, "");
        // Neither the repeat in capitals nor the lookup of the unknown "Nada" has added an
        // operation.
        EXPECT_EQ(r.GetInterfaceEntry(port)->methods.size(), 1u);
        EXPECT_EQ(r.GetInterfaceEntry(port)->options & ioDocument, 0u);   // rpc unless asked
    }
}

// Each text is parsed, compared field by field and formatted again. The values are listed in the
// order ReturnName, Namespace, ArrayItemName.
TEST(AttributeText, ReadsAndWritesTheFourForms) {
    const struct {
        const char* text;
        TAttributeText value;
    } cases[] = {
        {"[ReturnName=\"X\"]", {"X", "", ""}},
        {"[Namespace=\"N\"]", {"", "N", ""}},
        {"[Namespace=\"N\", ArrayItemName=\"X\"]", {"", "N", "X"}},
        {"[ArrayItemName=\"X\"]", {"", "", "X"}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TAttributeText a = ParseAttributeText(c.text);
        EXPECT_EQ(a.ReturnName, c.value.ReturnName);
        EXPECT_EQ(a.Namespace, c.value.Namespace);
        EXPECT_EQ(a.ArrayItemName, c.value.ArrayItemName);
        // The text must come back character for character, so an empty field is left out with its
        // separator, Namespace stands before ArrayItemName, and no fields at all give an empty
        // text without brackets.
        EXPECT_EQ(FormatAttributeText(a), c.text);
    }
}

TEST(Namespaces, NotationResolvesOnTheRootTable) {
    // A plain dotted name, with neither "@" nor a scheme, is put under the data contract root.
    EXPECT_EQ(ResolveNamespace("ZAZ.WebService"), NamespaceURI(TNamespaceRoot::DataContract) + "ZAZ.WebService");
    EXPECT_EQ(ResolveNamespace("@service"), NamespaceURI(TNamespaceRoot::DefaultService));
    // What follows "+" is appended to the root as it stands; the %operationName% placeholder is
    // not expanded here.
    EXPECT_EQ(ResolveNamespace("@service+ICargas/%operationName%"),
              NamespaceURI(TNamespaceRoot::DefaultService) + "ICargas/%operationName%");
    EXPECT_EQ(ResolveNamespace("@arrays"), NamespaceURI(TNamespaceRoot::SerializationArrays));
    EXPECT_EQ(ResolveNamespace("@stream"), NamespaceURI(TNamespaceRoot::StreamMessage));
    // A text that is already a URI is returned unchanged.
    EXPECT_EQ(ResolveNamespace("urn:ATMWebSvr"), "urn:ATMWebSvr");
    // Only the endings are compared. The final "/" matters because names are appended directly to
    // the data contract and service roots.
    EXPECT_TRUE(NamespaceURI(TNamespaceRoot::DataContract).ends_with("/2004/07/"));
    EXPECT_TRUE(NamespaceURI(TNamespaceRoot::SerializationArrays).ends_with("/2003/10/Serialization/Arrays"));
    EXPECT_TRUE(NamespaceURI(TNamespaceRoot::StreamMessage).ends_with("/Message"));
    EXPECT_TRUE(NamespaceURI(TNamespaceRoot::DefaultService).ends_with("/"));
    // An unknown "@" name is an error and is not passed on as if it were a namespace.
    EXPECT_THROW(ResolveNamespace("@nowhere"), vorna::EArgumentError);
}

// The splitter and both predicates have to give the same verdict on every row, so that a notation
// one of them accepts is not refused by another.
TEST(Namespaces, ProviderNotationNamesAKeyAndAnOptionalPath) {
    const struct {
        const char* notation;
        bool valid;
        const char* key;
        const char* path;
    } cases[] = {
        {"@provider:ravex", true, "ravex", ""},
        {"@provider:ravex+/sivirafull/Service.asmx", true, "ravex", "/sivirafull/Service.asmx"},
        {"@provider:ravex+/s/%operationName%", true, "ravex", "/s/%operationName%"},
        {"@provider:", false, "", ""},
        {"@provider:ravex+", false, "", ""},         // a "+" with no path
        {"@provider:+/s", false, "", ""},            // no key
        {"@provider:ra-vex", false, "", ""},
        {"@provider:ravex+/a b", false, "", ""},     // no spaces in a path
        {"@provider:ravex+/<a>", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notation);
        std::string_view key, path;
        EXPECT_EQ(SplitProviderNotation(c.notation, key, path), c.valid);
        EXPECT_EQ(IsProviderNotation(c.notation), c.valid);
        EXPECT_EQ(IsValidNamespaceNotation(c.notation), c.valid);
        // For a refused notation the test asks nothing of key and path, so callers should not read
        // them after a false result.
        if (c.valid) {
            EXPECT_EQ(key, c.key);
            EXPECT_EQ(path, c.path);
        }
    }
    // The placeholder address ends in "/": joined with a path that starts with one, it counts once.
    EXPECT_EQ(ProviderNamespace("ravex", "/sivirafull/Service.asmx"), "http://ravex.invalid/sivirafull/Service.asmx");
    EXPECT_EQ(ProviderNamespace("pamcard", "/x"), "http://pamcard.invalid/x");
    // An empty path gives the same namespace as the call without one.
    EXPECT_EQ(ProviderNamespace("ravex", ""), ProviderNamespace("ravex"));
}

namespace {

// A unit start-up as the bindings write it.
TUnitCounter gFixtureCounter;
// The counter is a global, while the registries belong to the caller. A new pair of registries
// therefore stays empty if the unit is already started.
void FixtureStartup(TRemotableTypeRegistry& t, TInvokableClassRegistry& i) {
    if (!gFixtureCounter.BeginStartup()) return;
    Fixture::RegisterAll(t, i);
}

}  // namespace

// Starts the unit, starts it again without effect, finalizes, and starts it a third time on the
// same registries, which still hold what the first start put in.
TEST(UnitStartup, RegistersOnceAndAgainOnlyAfterFinalization) {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    FixtureStartup(types, inv);
    const size_t entries = types.Count();
    EXPECT_EQ(entries, 11u);
    EXPECT_EQ(types.DroppedCalls(), 0);
    EXPECT_EQ(inv.GetActionURIOfInfo(&Fixture::ti::IFixture, "averbaCTe"), "urn:ATMWebSvr#averbaCTe");
    EXPECT_EQ(inv.GetParamInfo(&Fixture::ti::IFixture, "averbaCTe", "lista").text,
              "[Namespace=\"" + NamespaceURI(TNamespaceRoot::SerializationArrays) + "\", ArrayItemName=\"string\"]");
    EXPECT_EQ(inv.GetMethodInfo(&Fixture::ti::IFixture, "averbaCTe").text, "[ReturnName=\"averbaCTeResult\"]");
    EXPECT_NE(inv.GetInterfaceEntry(&Fixture::ti::IFixture)->options & ioDocument, 0u);

    FixtureStartup(types, inv);   // the counter is below 0: nothing happens
    // Entry 3 is Holder2, as checked by name further down. It still has the 3 pairs of the first
    // start, so the second start did not reach RegisterAll.
    EXPECT_EQ(types.Entries()[3].propNames.size(), 3u);

    // One call for each start-up so far, the ignored one included. The counter has to be back at
    // its starting value before a start-up registers again.
    gFixtureCounter.Finalize();
    gFixtureCounter.Finalize();
    FixtureStartup(types, inv);
    // Finalizing clears no registry. The repeated class registrations find their entries, so the
    // count stays at 11.
    EXPECT_EQ(types.Count(), entries);
    EXPECT_EQ(types.Entries()[3].name, "Holder2");
    // Unlike the entries, pairs are appended without a check for repeats: 3 + 3 = 6.
    EXPECT_EQ(types.Entries()[3].propNames.size(), 6u);   // the item pairs come again
    // The doubled pairs do not change the answer, because the first pair of a field is the one
    // used.
    EXPECT_EQ(types.GetExternalPropName(Holder2(), "Mais"), "Folha");
    EXPECT_EQ(inv.Count(), 1u);
    // Flags registered twice are joined, not added, so they are still 4.
    EXPECT_EQ(inv.GetParamInfo(&Fixture::ti::IFixture, "averbaCTe", "numero").flags, 4);
    // The 6 item names are the 3 pairs counted twice; the other figures are the same as after a
    // single start.
    EXPECT_EQ(DescribeUnit("Fixture", types, inv),
              "Fixture: IFixture; 2 operations; 11 type entries; 6 item names; 0 dropped calls");
    // Balances the third start-up, so the test also passes when it is repeated in the same
    // process.
    gFixtureCounter.Finalize();
}
