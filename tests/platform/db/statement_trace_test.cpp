// The statement trace of the tests (tests/support/statement_trace.h) is SQLite's own trace hook:
// these cases are the embedded driver's alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/statement_trace.h"

namespace vorna::test {

// Checks what a StatementTrace on the test connection records. SetUp builds a one-row conta table
// whose update trigger writes to conta_log, all before a trace exists, so none of it is listed.
// Each case then opens a trace, runs statements, and searches the listing by a piece of text with
// Count or Ran.
class StatementTraceTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Exec("create table vorna_fin.conta (seq number(5) primary key, numero varchar2(10))");
        Exec("create table vorna_fin.conta_log (seq number(5))");
        // The trigger spells its tables with two underscores where other statements write a dot;
        // both reach the same tables.
        Exec("create trigger trg_conta after update on vorna_fin__conta begin "
             "insert into vorna_fin__conta_log values (new.seq); end");
        Exec("insert into vorna_fin.conta values (1, '4567-8')");
    }
};

TEST_F(StatementTraceTest, ListsEachRunOfAStatementAndFindsItByItsOracleNames) {
    auto q = Query("select numero from vorna_fin.conta where seq = :seq");
    // The query object is older than the trace, yet its two Opens count as 2: runs are counted,
    // not statement objects.
    StatementTrace trace(*conn);
    for (int run = 0; run < 2; ++run) {
        q->ParamByName("seq").SetAsInteger(1);
        q->Open();
        q->Close();
    }
    Exec("update vorna_fin.conta set numero = '1' where seq = 1");
    EXPECT_EQ(trace.Count("FROM vorna_fin.conta WHERE"), 2) << trace.Listing();
    // The search ignores letter case and runs of blanks.
    EXPECT_EQ(trace.Count("update   VORNA_FIN.CONTA set"), 1) << trace.Listing();
    // The trigger's insert ran, but as the trigger's: only what the program sent is listed.
    EXPECT_FALSE(trace.Ran("conta_log")) << trace.Listing();
    EXPECT_EQ(Value("select count(*) from vorna_fin.conta_log"), "1");
    trace.Clear();
    EXPECT_TRUE(trace.Statements().empty());
    EXPECT_FALSE(trace.Ran("vorna_fin.conta"));
}

TEST_F(StatementTraceTest, SeesTheStatementsOfAppliedCachedUpdatesAndStopsWithItsEnd) {
    TUpdateSQL upd;
    upd.ModifySQL.Add("update vorna_fin.conta set numero = :numero where seq = :old_seq");
    auto q = Query("select * from vorna_fin.conta");
    // Post only keeps the edit; ApplyUpdates sends ModifySQL, with :old_seq taken from the row as
    // read.
    q->SetCachedUpdates(true);
    q->SetUpdateObject(&upd);
    q->Open();
    {
        StatementTrace trace(*conn);
        q->Edit();
        q->FieldByName("NUMERO")->SetAsString("9");
        q->Post();
        EXPECT_FALSE(trace.Ran("update vorna_fin.conta")) << "cached, not yet applied";
        q->ApplyUpdates();
        q->CommitUpdates();
        EXPECT_EQ(trace.Count("update vorna_fin.conta"), 1) << trace.Listing();
    }
    StatementTrace later(*conn);
    EXPECT_TRUE(later.Statements().empty());
    Exec("delete vorna_fin.conta_log");
    // The text was sent without FROM, as Oracle allows, and is found with it.
    EXPECT_EQ(later.Count("delete from vorna_fin.conta_log"), 1) << later.Listing();
}

}  // namespace vorna::test
