// Every binding unit of the library together: the order in which the load starts them, the totals
// they leave in the two registries, a second start-up and the finalizations, and the library's load
// routine filling the process-wide registries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "frame/U_Library.h"
#include "frame/U_Library_Units.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/Totals.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "services/other/ApisulLog.h"
#include "services/other/InvoiceCareServices1.h"
#include "services/other/U_AverbacaoSeguroATM.h"
#include "services/other/U_RoterizacaoVisilogWS.h"
#include "services/other/WSCTe.h"
#include "services/other/WSIntegracaoRavex.h"
#include "services/other/WSIntegracaoSafeTrace.h"
#include "services/other/WSMDFe.h"
#include "services/other/WSNFe.h"
#include "services/other/WS_CEP.h"
#include "services/other/WS_MDE.h"
#include "services/other/WS_PamCard.h"
#include "vorna/vorna.h"
#include "tests/support/paths.h"

using namespace vorna::soap;

namespace {

struct BindingUnit {
    const char* name;
    void (*startup)(TRemotableTypeRegistry&, TInvokableClassRegistry&);
    void (*finalize)();
};

#define UNIT(N) {#N, &N::Startup, &N::Finalize}
// The binding units in the order the library starts them.
const BindingUnit kUnits[] = {
    UNIT(WS_CEP),     UNIT(WSIntegracaoRavex),    UNIT(WSIntegracaoSafeTrace), UNIT(WSCargas),
    UNIT(WSNFe),      UNIT(WSCTe),                UNIT(WSMDFe),                UNIT(InvoiceCareServices1),
    UNIT(WS_MDE),     UNIT(U_RoterizacaoVisilogWS), UNIT(ApisulLog),           UNIT(WS_PamCard),
    UNIT(U_AverbacaoSeguroATM),
};
#undef UNIT

// What the units register together: port types, classes, type infos, item pairs, method infos,
// parameter infos and registration calls.
struct Expected {
    size_t portTypes, classes, typeInfos, itemPairs, methodInfos, paramInfos, calls;
};
const Expected kTotals{15, 1101, 460, 259, 201, 432, 2493};

std::string ExpectedTotalsLine() {
    TRegistrationTotals t;
    t.portTypes = kTotals.portTypes;
    t.classes = kTotals.classes;
    t.typeInfos = kTotals.typeInfos;
    t.itemPairs = kTotals.itemPairs;
    t.methodInfos = kTotals.methodInfos;
    t.paramInfos = kTotals.paramInfos;
    t.calls = kTotals.calls;
    return "Totals: " + DescribeTotals(t);
}

// Brings every unit's counter back to 0 and starts them all, in order, into these registries. The
// library's load has already started them on the process-wide ones.
struct AllStarted {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    AllStarted() {
        for (const BindingUnit& u : kUnits) {
            u.finalize();
            u.startup(types, inv);
        }
    }
};

// One line per unit, shown when a total is off, to find the unit that differs.
std::string PerUnit(const TRemotableTypeRegistry& types, const TInvokableClassRegistry& inv) {
    std::string out;
    for (const BindingUnit& u : kUnits) out += DescribeUnit(u.name, types, inv) + "\n";
    return out;
}

void ExpectTotals(const TRemotableTypeRegistry& types, const TInvokableClassRegistry& inv) {
    SCOPED_TRACE(PerUnit(types, inv));
    const TRegistrationTotals t = CountRegistrations(types, inv);
    EXPECT_EQ(t.portTypes, kTotals.portTypes);
    EXPECT_EQ(t.classes, kTotals.classes);
    EXPECT_EQ(t.typeInfos, kTotals.typeInfos);
    EXPECT_EQ(t.itemPairs, kTotals.itemPairs);
    EXPECT_EQ(t.methodInfos, kTotals.methodInfos);
    EXPECT_EQ(t.paramInfos, kTotals.paramInfos);
    EXPECT_EQ(t.dropped, 0u);
    EXPECT_EQ(t.calls, kTotals.calls);
    EXPECT_EQ(t.Parts(), t.calls);   // every call made its entry: nothing repeated, nothing lost
}

struct Snapshot {
    std::vector<std::string> types, ports;
    size_t calls;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TRemotableTypeRegistry& types, const TInvokableClassRegistry& inv) {
    Snapshot s{{}, {}, CountRegistrations(types, inv).calls};
    for (const TRemRegEntry& e : types.Entries()) s.types.push_back(e.uri + " " + e.name + " " + std::to_string(e.propNames.size()));
    for (const TIntfEntry& e : inv.Entries()) s.ports.push_back(e.unit + "." + e.name + " " + std::to_string(e.methods.size()));
    return s;
}

std::vector<std::string> UnitNames() {
    std::vector<std::string> out;
    for (const BindingUnit& u : kUnits) out.push_back(u.name);
    return out;
}

// The units of the port types in registration order, each unit once.
std::vector<std::string> PortUnits(const TInvokableClassRegistry& inv) {
    std::vector<std::string> out;
    for (const TIntfEntry& e : inv.Entries())
        if (out.empty() || out.back() != e.unit) out.push_back(e.unit);
    return out;
}

}  // namespace

TEST(AllBindingUnits, TheStartUpTableRunsThemInOrderAfterTheRunTime) {
    std::vector<std::string> order;
    int runtime = -1, first = -1, index = 0;
    for (const vorna::TUnitStartup& u : vorna::LibraryUnits()) {
        if (std::string(u.name) == "InvokeRegistry") runtime = index;
        for (const BindingUnit& b : kUnits)
            if (std::string(u.name) == b.name) {
                if (first < 0) first = index;
                order.push_back(u.name);
                EXPECT_NE(u.finalization, nullptr) << u.name;
            }
        ++index;
    }
    EXPECT_EQ(order, UnitNames());
    ASSERT_GE(runtime, 0);
    EXPECT_LT(runtime, first);
}

TEST(AllBindingUnits, TotalsOnFreshRegistries) {
    AllStarted all;
    ExpectTotals(all.types, all.inv);
    EXPECT_EQ(PortUnits(all.inv), UnitNames());
}

TEST(AllBindingUnits, ASecondRunChangesNothingAndTheFinalizationsKeepEveryEntry) {
    AllStarted all;
    const Snapshot loaded = Take(all.types, all.inv);
    for (const BindingUnit& u : kUnits) u.startup(all.types, all.inv);   // counted, nothing done
    EXPECT_EQ(Take(all.types, all.inv), loaded);
    for (const BindingUnit& u : kUnits) u.finalize();   // counts the second run back
    for (auto u = std::rbegin(kUnits); u != std::rend(kUnits); ++u) u->finalize();
    EXPECT_EQ(Take(all.types, all.inv), loaded);
    // The counters are back at 0: one start-up each, into registries of their own, registers the
    // same again and leaves the counters as the library's load did.
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    for (const BindingUnit& u : kUnits) u.startup(types, inv);
    EXPECT_EQ(Take(types, inv), loaded);
}

TEST(AllBindingUnits, TheLibraryLoadFillsTheProcessRegistries) {
    ASSERT_TRUE(vorna::LibraryLoadError().empty()) << vorna::LibraryLoadError();
    ::LibExit();
    vorna::LibraryUnload();   // finalizes every unit, then the run time frees its registries
    vorna::LibraryLoad();
    ASSERT_TRUE(vorna::LibraryLoadError().empty()) << vorna::LibraryLoadError();
    ExpectTotals(RemClassRegistry(), InvRegistry());
    EXPECT_EQ(PortUnits(InvRegistry()), UnitNames());
}

TEST(AllBindingUnits, TheDemoListsEveryUnitInStartUpOrderWithTheTotals) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vorna-bindings-" + std::to_string(getpid()));
    // Run into the host demo's folder, it names its file in the demo's index, once, among the
    // files and ahead of the notes.
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "INDEX.txt") << "vorna.ini: configurações da demonstração\n\nNotas da demonstração (não são arquivos):\n"
                                        "sessão: empresa 1, usuário VORNA\n";
    const std::string command = std::string(vorna::test::kBinDir) + "/vorna-bindings --out " + dir.string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream indice(dir / "INDEX.txt");
    std::stringstream texto;
    texto << indice.rdbuf();
    EXPECT_EQ(texto.str(), "vorna.ini: configurações da demonstração\n"
                           "bindings.txt: as ligações dos serviços externos registradas ao carregar a biblioteca\n"
                           "\nNotas da demonstração (não são arquivos):\nsessão: empresa 1, usuário VORNA\n");
    std::ifstream in(dir / "bindings.txt");
    std::vector<std::string> units, lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        units.push_back(line.substr(0, line.find(':')));
    }
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), ExpectedTotalsLine());
    units.pop_back();
    EXPECT_EQ(units, UnitNames());
}
