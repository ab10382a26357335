// The ordered unit start-ups: run in order, finalised in reverse, and only what started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/U_Library_Units.h"
#include "platform/base/SysUtils.h"

using namespace vorna;

namespace {
// Shared by the functions below and by both tests, so each test clears it first.
std::vector<std::string> g_log;
void InitA() { g_log.push_back("+A"); }
void FinA() { g_log.push_back("-A"); }
void InitB() { g_log.push_back("+B"); }
void InitC() { g_log.push_back("+C"); }
void FinC() { g_log.push_back("-C"); }
// Logs before throwing, so the attempt itself is visible.
void InitFails() { g_log.push_back("+X"); throw Exception("falhou"); }
}  // namespace

TEST(UnitSequence, StartsInOrderAndFinalisesInReverseOnce) {
    g_log.clear();
    const std::vector<TUnitStartup> units{{"A", InitA, FinA}, {"B", InitB, nullptr}, {"C", InitC, FinC}};
    {
        // The inner block destroys the sequence before the log is read, so a destructor that
        // finalised again would show up. B has no finaliser, yet it counts as started.
        TUnitSequence seq(units);
        seq.Initialize();
        EXPECT_EQ(seq.Started(), 3);
        seq.Finalize();
        seq.Finalize();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"+A", "+B", "+C", "-C", "-A"}));
}

TEST(UnitSequence, AFailingStartUpFinalisesOnlyTheUnitsBeforeIt) {
    g_log.clear();
    // X carries FinC, so wrongly finalising the failed unit would leave -C in the log.
    const std::vector<TUnitStartup> units{{"A", InitA, FinA}, {"X", InitFails, FinC}, {"C", InitC, FinC}};
    TUnitSequence seq(units);
    EXPECT_THROW(seq.Initialize(), Exception);
    EXPECT_EQ(g_log, (std::vector<std::string>{"+A", "+X", "-A"}));
    EXPECT_EQ(seq.Started(), 0);
}
