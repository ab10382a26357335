// The totals over both registries: entries counted by kind beside the registration calls received,
// so a repeated or lost call shows as parts that no longer add up to the calls.
#include <gtest/gtest.h>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Totals.h"
#include "platform/soap/TypeRegistry.h"
#include "tests/platform/soap/FixtureTypes.h"

using namespace vorna::soap;

TEST(RegistrationTotals, EveryCallCountedAndEachEntryByKind) {
    const TPortTypeDesc* port = &Fixture::ti::IFixture;
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    inv.RegisterMethodInfo(port, "averbaCTe", "", "[ReturnName=\"R\"]", 5);   // before its port type: dropped
    inv.RegisterInterface(port, "urn:a", "utf-8", "", "");
    inv.RegisterDefaultSOAPAction(port, "urn:a#%operationName%");
    inv.RegisterInvokeOptions(port, ioDocument);
    inv.RegisterMethodInfo(port, "averbaCTe", "", "[ReturnName=\"R\"]", 5);
    inv.RegisterParamInfo(port, "averbaCTe", "usuario", "", "", 8);
    inv.RegisterParamInfo(port, "averbaCTe", "senha", "", "", 8);
    types.RegisterXSClass(Fixture::Holder2::Info(), "urn:a", "Holder2", "Holder");
    types.RegisterExternalPropName(Fixture::Holder2::Info(), "Folhas", "[ArrayItemName=\"Leaf\"]");
    types.RegisterXSClass(Fixture::Holder::Info(), "urn:a", "Holder", "");

    TRegistrationTotals t = CountRegistrations(types, inv);
    EXPECT_EQ(t.portTypes, 1u);
    EXPECT_EQ(t.actions, 1u);
    EXPECT_EQ(t.invokeOptions, 1u);
    EXPECT_EQ(t.methodInfos, 1u);
    EXPECT_EQ(t.paramInfos, 2u);
    EXPECT_EQ(t.classes, 2u);
    EXPECT_EQ(t.typeInfos, 0u);
    EXPECT_EQ(t.itemPairs, 1u);
    EXPECT_EQ(t.dropped, 1u);
    EXPECT_EQ(t.calls, 10u);
    EXPECT_EQ(t.Parts(), t.calls);
    EXPECT_EQ(DescribeTotals(t),
              "1 port types; 2 type entries (2 classes + 0 type infos); 1 item pairs; 1 method infos; "
              "2 parameter infos; 1 dropped calls; 10 registration calls");

    // Repeats are calls that make no entry: the parts fall behind the calls.
    inv.RegisterInterface(port, "urn:b", "", "", "");
    types.RegisterXSClass(Fixture::Holder::Info(), "urn:a", "Holder", "");
    t = CountRegistrations(types, inv);
    EXPECT_EQ(t.calls, 12u);
    EXPECT_EQ(t.Parts(), 10u);
}
