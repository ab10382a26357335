// The driver keeps finished statements, and the rewrite of each text, for the next statement of
// the same text: a kept statement must behave as a freshly prepared one, whatever happened to the
// schema, the connection or its routines since.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace vorna::test {
namespace {

class StatementCacheTest : public DbTest {
protected:
    std::string Read(TDbStatement& st, int column = 0) {
        DbValue v;
        st.ReadColumn(column, v);
        return v.IsNull() ? "null" : v.AsText();
    }
};

VORNA_DOIS_DRIVERS(StatementCacheTest);

TEST_P(StatementCacheTest, TwoStatementsOfOneTextOpenAtOnceKeepTheirOwnRowsAndBindings) {
    Exec("create table vorna_fin.caixa (id number(10), peso number(15,3))");
    for (int i = 1; i <= 3; ++i) Exec("insert into vorna_fin.caixa values (" + std::to_string(i) + ", " + std::to_string(i * 10) + ")");
    const char* sql = "select peso from vorna_fin.caixa where id >= :id order by id";
    for (int round = 0; round < 2; ++round) {   // the second round runs on kept statements
        auto a = conn->Prepare(sql);
        auto b = conn->Prepare(sql);
        a->Bind(1, DbValue::FromInt(1));
        b->Bind(1, DbValue::FromInt(3));
        ASSERT_TRUE(a->Step());
        ASSERT_TRUE(b->Step());
        EXPECT_EQ(Read(*a), "10");
        EXPECT_EQ(Read(*b), "30");
        EXPECT_FALSE(b->Step());
        ASSERT_TRUE(a->Step());
        EXPECT_EQ(Read(*a), "20");
    }
    // A kept statement carries no binding of its last use.
    auto unbound = conn->Prepare("select :x from dual");
    unbound->Bind(1, DbValue::FromInt(7));
    ASSERT_TRUE(unbound->Step());
    unbound.reset();
    auto again = conn->Prepare("select :x from dual");
    ASSERT_TRUE(again->Step());
    EXPECT_EQ(Read(*again), "null");
}

TEST_P(StatementCacheTest, AStatementAfterTheTableIsMadeAgainSeesTheNewColumns) {
    Exec("create table work_caixa (a number(10))");
    Exec("insert into work_caixa values (1)");
    const char* sql = "select * from work_caixa";
    EXPECT_EQ(conn->Prepare(sql)->ColumnCount(), 1);
    Exec("drop table work_caixa");
    Exec("create table work_caixa (a number(10), b varchar2(10))");
    Exec("insert into work_caixa values (2, 'dois')");
    auto st = conn->Prepare(sql);
    EXPECT_EQ(st->ColumnCount(), 2);
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Read(*st, 1), "dois");
}

TEST_P(StatementCacheTest, ACopiedDatabaseReplacesWhatKeptStatementsWereMadeFor) {
    Exec("create table vorna_fin.lote (a number(10))");
    const char* sql = "select * from vorna_fin.lote";
    EXPECT_EQ(conn->Prepare(sql)->ColumnCount(), 1);
    auto source = OpenSqliteConnection(":memory:");
    source->Prepare("create table vorna_fin.lote (a number(10), b number(10), c number(10))")->Step();
    source->Prepare("insert into vorna_fin.lote values (1, 2, 3)")->Step();
    if (NoPostgres()) {   // the copy is the embedded driver's: a server database is refused, not overwritten
        EXPECT_THROW(CopySqliteDatabase(*source, *conn), EDatabaseError);
        return;
    }
    CopySqliteDatabase(*source, *conn);
    auto st = conn->Prepare(sql);
    EXPECT_EQ(st->ColumnCount(), 3);
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Read(*st, 2), "3");
}

TEST_P(StatementCacheTest, AStatementMayOutliveItsConnection) {
    Exec("create table vorna_fin.resto (a number(10))");
    Exec("insert into vorna_fin.resto values (5)");
    auto kept = conn->Prepare("select a from vorna_fin.resto");   // prepared, then finished once
    kept.reset();
    auto live = conn->Prepare("select a from vorna_fin.resto");
    ASSERT_TRUE(live->Step());
    EXPECT_EQ(Read(*live), "5");
    db.reset();
    conn.reset();   // the kept statement goes with the connection; the live one finalizes itself
    live.reset();
}

// A package function named without parentheses is a call only once the routine exists: the same
// text prepared before and after the routine is registered (or replaced) reads what it is then.
TEST_P(StatementCacheTest, ATextPreparedAgainFollowsTheRoutinesRegisteredSince) {
    Exec("create table vorna_pkg_teste (valor number)");
    Exec("insert into vorna_pkg_teste values (5)");
    const char* sql = "select nvl(vorna.pkg_teste.valor, 0) from dual";
    EXPECT_ANY_THROW(conn->Prepare(sql)->Step());   // no such routine, no such column
    conn->Routines().AddFunction("VORNA.PKG_TESTE.VALOR", {}, [](TRoutineCall&) { return DbValue::FromInt(7); });
    auto st = conn->Prepare(sql);
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Read(*st), "7");
    st.reset();
    conn->Routines().AddFunction("VORNA.PKG_TESTE.VALOR", {}, [](TRoutineCall&) { return DbValue::FromInt(8); });
    st = conn->Prepare(sql);
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Read(*st), "8");
}

// The routine a statement calls is kept with it only while the registry stays as it was: a routine
// replaced between two rows of one run (others added, so that the registry's storage moves)
// answers the next row, and a routine that runs SQL calling another routine gets that one's value.
TEST_P(StatementCacheTest, ARoutineReplacedWhileAStatementRunsAnswersItsNextRows) {
    if (NoPostgres()) GTEST_SKIP() << "a host routine inside row SQL runs on the embedded driver alone";
    Exec("create table vorna_pkg_linhas (n number)");
    for (int i = 1; i <= 3; ++i) Exec("insert into vorna_pkg_linhas values (" + std::to_string(i) + ")");
    auto vezes = [](long long fator) {
        return [fator](TRoutineCall& k) { return DbValue::FromInt(k.Arg(0).AsInt64() * fator); };
    };
    TRoutineRegistry& r = conn->Routines();
    r.AddFunction("VORNA.PKG_TESTE.VEZES", {"P_N"}, vezes(2));
    r.AddFunction("VORNA.PKG_TESTE.MAIS_UM", {"P_N"}, [](TRoutineCall& k) {
        auto st = k.connection.Prepare("select nvl(vorna.pkg_teste.vezes(:n), 0) + 1 from dual");
        st->Bind(1, k.Arg(0));
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v;
    });
    // No ORDER BY: a sort would work every row out before the first comes back.
    auto st = conn->Prepare("select vorna.pkg_teste.vezes(n), vorna.pkg_teste.mais_um(n) from vorna_pkg_linhas");
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Read(*st, 0), "2");
    EXPECT_EQ(Read(*st, 1), "3");
    r.AddFunction("VORNA.PKG_TESTE.VEZES", {"P_N"}, vezes(3));
    for (int i = 0; i < 64; ++i) r.AddFunction("VORNA.PKG_TESTE.OUTRA" + std::to_string(i), {}, vezes(0));
    ASSERT_TRUE(st->Step());
    EXPECT_EQ(Read(*st, 0), "6");
    EXPECT_EQ(Read(*st, 1), "7");
}

// What tells a statement's kind is read past comments and blanks, whatever follows.
TEST_P(StatementCacheTest, TheLeadingWordsOfAStatementSkipCommentsAndStopAtTheFirstOtherToken) {
    struct Caso {
        const char* texto;
        std::vector<std::string> palavras;
    } casos[] = {
        {"  /* PRG */ insert into t values (1)", {"INSERT", "INTO", "T"}},
        {"-- nota\r\n create temp table x (a)", {"CREATE", "TEMP", "TABLE"}},
        {"select\t*from dual", {"SELECT"}},
        {"\"select\" x", {}},
        {"/* sem fim", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(sqlite::LeadingWords(c.texto, 3), c.palavras) << c.texto;
}

}  // namespace
}  // namespace vorna::test
