// Host routines called from SQL, row after row: each call must see exactly the arguments of its
// own row (kinds, values, date marks, defaults for the missing ones), the read stamp of the moment,
// and hand back its result as it returned it, however the call's buffers are kept between rows
// and whatever another call, nested in it, does meanwhile. The embedded driver's alone: the server
// driver refuses a routine inside row SQL (db_link_test and table_function_test show it).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"

namespace vorna::test {
namespace {

// An argument as text that tells its kind, date mark and exact value.
std::string ArgumentShown(const DbValue& v) {
    static const char kinds[] = "NIFTB";
    std::string s(1, kinds[v.kind]);
    if (v.isDate) s += 'd';
    char n[40];
    switch (v.kind) {
        case DbValue::Int: s += std::to_string(v.i); break;
        case DbValue::Float:
            std::snprintf(n, sizeof n, "%.17g", v.d);
            s += n;
            break;
        case DbValue::Text:
        case DbValue::Blob: s += v.s.size() > 20 ? v.s.substr(0, 3) + "#" + std::to_string(v.s.size()) : v.s; break;
        default: break;
    }
    return s;
}

class RoutineCallsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Exec("create table vorna_fin.linha (n number(5), s varchar2(6000), v number(15,2), d date)");
        Exec("insert into vorna_fin.linha values (1, 'um', 7.5, to_date('15/03/2024','dd/mm/yyyy'))");
        Exec("insert into vorna_fin.linha values (2, rpad('x', 5000, 'x'), null, null)");
        Exec("insert into vorna_fin.linha values (3, null, 2, to_date('01/01/2025','dd/mm/yyyy'))");
        Exec("insert into vorna_fin.linha values (4, '12', -0.25, null)");
        // ECO(A, B, C, D => 99): its arguments as it sees them, and the read stamp of the call.
        TRoutine eco{"VORNA.PKG_T.ECO", true, {{"A"}, {"B"}, {"C"}, {"D"}}, [this](TRoutineCall& k) {
                         std::string s;
                         for (const DbValue& a : k.args) s += ArgumentShown(a) + "|";
                         stamps.push_back(k.readStamp);
                         return DbValue::FromText(s);
                     }};
        eco.params[3].hasDefault = true;
        eco.params[3].defaultValue = DbValue::FromInt(99);
        conn->Routines().Add(std::move(eco));
        // RES(K): a result of each kind.
        conn->Routines().AddFunction("VORNA.PKG_T.RES", {"K"}, [](TRoutineCall& k) {
            switch (k.Arg(0).AsInt64()) {
                case 1: return DbValue::FromInt(-42);
                case 2: return DbValue::FromFloat(0.1);
                case 3: return DbValue::FromText("texto");
                case 4: return DbValue::FromDate(45366.5);
                case 5: return DbValue::FromText(std::string(6000, 'r'));
                default: return DbValue{};
            }
        });
        // PROFUNDO(N): N * 10 plus what it gives for N - 1, asked through SQL of its own; its
        // argument is read again after the nested call.
        conn->Routines().AddFunction("VORNA.PKG_T.PROFUNDO", {"N"}, [](TRoutineCall& k) {
            const long long n = k.Arg(0).AsInt64();
            long long below = 0;
            if (n > 0) {
                auto st = k.connection.Prepare("select vorna.pkg_t.profundo(:n), vorna.pkg_t.res(1) from dual");
                st->Bind(1, DbValue::FromInt(n - 1));
                if (st->Step()) {
                    DbValue v;
                    st->ReadColumn(0, v);
                    below = v.AsInt64();
                }
            }
            return DbValue::FromInt(k.Arg(0).AsInt64() * 10 + below);
        });
    }
    std::vector<std::string> Results(const std::string& sql, int column = 0) {
        auto st = conn->Prepare(sql);
        std::vector<std::string> out;
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(column, v);
            out.push_back(v.kind == DbValue::Text ? v.s : ArgumentShown(v));
        }
        return out;
    }
    std::vector<unsigned long long> stamps;
};

TEST_F(RoutineCallsTest, EachRowsCallSeesItsOwnArgumentsAndTheDefaults) {
    const std::string sql =
        "select vorna.pkg_t.eco(l.n, l.s, l.v, l.d) full_call, vorna.pkg_t.eco(l.s, to_date('12/03/2024','dd/mm/yyyy')) two, "
        "vorna.pkg_t.eco(l.v) one from vorna_fin.linha l order by l.n";
    // A stored date is its day count; a date worked out in the statement carries its mark.
    const std::string d = "Fd" + std::to_string(static_cast<long long>(EncodeDate(2024, 3, 12)));
    const std::string x = "xxx#5000";
    EXPECT_EQ(Results(sql, 0), (std::vector<std::string>{
                                   "I1|Tum|F7.5|I" + std::to_string(static_cast<long long>(EncodeDate(2024, 3, 15))) + "|",
                                   "I2|T" + x + "|N|N|",
                                   "I3|N|I2|I" + std::to_string(static_cast<long long>(EncodeDate(2025, 1, 1))) + "|",
                                   "I4|T12|F-0.25|N|",
                               }));
    EXPECT_EQ(Results(sql, 1), (std::vector<std::string>{"Tum|" + d + "|N|I99|", "T" + x + "|" + d + "|N|I99|",
                                                        "N|" + d + "|N|I99|", "T12|" + d + "|N|I99|"}));
    EXPECT_EQ(Results(sql, 2), (std::vector<std::string>{"F7.5|N|N|I99|", "N|N|N|I99|", "I2|N|N|I99|", "F-0.25|N|N|I99|"}));
}

TEST_F(RoutineCallsTest, CallsOfOneReadSeeOneStampAndANewOneAfterAChange) {
    const std::string sql = "select vorna.pkg_t.eco(l.n) from vorna_fin.linha l order by l.n";
    Results(sql);
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_NE(stamps[0], 0u);
    for (unsigned long long s : stamps) EXPECT_EQ(s, stamps[0]);
    const unsigned long long first = stamps[0];
    stamps.clear();
    Exec("update vorna_fin.linha set v = 1 where n = 1");
    Results(sql);
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_NE(stamps[0], first);
    EXPECT_NE(stamps[3], first);
    // A change between two rows of one read: the rows after it see another stamp.
    stamps.clear();
    conn->StartTransaction();
    auto st = conn->Prepare("select vorna.pkg_t.eco(l.n) from vorna_fin.linha l");   // each row's call at its step
    ASSERT_TRUE(st->Step());
    conn->Execute("update vorna_fin.linha set v = 2 where n = 1");
    ASSERT_TRUE(st->Step());
    st.reset();
    conn->Rollback();
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_NE(stamps[1], stamps[0]);
}

// A routine keeps its answers by connection and stamp; a connection opened after another was
// closed (often at the same address) must not give a stamp the other gave, or the routine would
// answer it from what it read on the other.
TEST(ReadStamps, AConnectionOpenedAfterAnotherGivesNoStampTheOtherGave) {
    std::vector<unsigned long long> stamps;
    auto Stamps = [&stamps] {
        auto c = OpenSqliteConnection(":memory:");
        c->Routines().AddFunction("VORNA.PKG_T.CARIMBO", {"N"}, [&stamps](TRoutineCall& k) {
            stamps.push_back(k.readStamp);
            return DbValue::FromInt(1);
        });
        for (int i = 0; i < 3; ++i) {
            auto st = c->Prepare("select vorna.pkg_t.carimbo(1) from dual");
            while (st->Step()) {
            }
        }
    };
    Stamps();
    const std::vector<unsigned long long> first = stamps;
    stamps.clear();
    Stamps();
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(stamps.size(), 3u);
    for (unsigned long long s : stamps) {
        EXPECT_NE(s, 0u);
        for (unsigned long long f : first) EXPECT_NE(s, f);
    }
}

TEST_F(RoutineCallsTest, ResultsComeBackAsTheRoutineReturnedThem) {
    // Each kind after each other kind, so that a result left from the last row would show.
    const std::vector<std::string> kinds = {"I-42", "F0.10000000000000001", "texto", "Fd45366.5", std::string(6000, 'r'), "N"};
    std::string sql = "select vorna.pkg_t.res(k) from (";
    std::vector<std::string> expected;
    int row = 0;
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b) {
            for (int k : {a, b}) {
                sql += std::string(row ? " union all " : "") + "select " + std::to_string(k) + " k from dual";
                expected.push_back(kinds[static_cast<size_t>(k - 1)]);
                ++row;
            }
        }
    sql += ")";   // no sort, which would drop the date mark
    EXPECT_EQ(Results(sql), expected);
}

TEST_F(RoutineCallsTest, ANestedCallLeavesTheOuterCallsArgumentsAlone) {
    EXPECT_EQ(Results("select vorna.pkg_t.profundo(l.n) from vorna_fin.linha l order by l.n"),
              (std::vector<std::string>{"I10", "I30", "I60", "I100"}));
    EXPECT_EQ(Results("select vorna.pkg_t.profundo(3), vorna.pkg_t.eco(l.n) from vorna_fin.linha l where l.n = 2", 1),
              (std::vector<std::string>{"I2|N|N|I99|"}));
    EXPECT_EQ(Results("select vorna.pkg_t.profundo(3), vorna.pkg_t.eco(l.n) from vorna_fin.linha l where l.n = 2"),
              (std::vector<std::string>{"I60"}));
}

}  // namespace
}  // namespace vorna::test
