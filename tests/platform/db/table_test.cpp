// The table data set over a work table made at run time (no key, an index, rows alike) and over a
// schema table: order, filter, Locate, edits written through to the one row they came from, and
// Refresh.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Table.h"

namespace vorna::test {

class TableTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec("create table work_cheque (documento varchar2(10) not null, nominal varchar2(40), valor number(12,2) not null,"
             " imprime number(1), sequencial_movimento_bancario number not null, sequencial_conta_corrente number not null,"
             " data date)");
        Exec("create index ak_work_cheque_documento on work_cheque (documento)");
        const char* rows[] = {
            "'998', 'ALFA', 10, 1, 501, 77", "'1000', 'BETA', 20, 1, 502, 77", "'-', 'GAMA', 30, 1, 503, 77",
            "'-', 'GAMA', 30, 1, 503, 77",   // the same row twice
            "'999', 'DELTA', 40, 0, 504, 77", "'1001', 'EPSILON', 50, 1, 505, 88",
        };
        for (const char* r : rows)
            Exec(std::string("insert into work_cheque (documento, nominal, valor, imprime, sequencial_movimento_bancario,"
                             " sequencial_conta_corrente) values (") + r + ")");
        t = std::make_unique<TTable>();
        t->SetDatabaseName("Data_Base");
        t->SetTableName("work_cheque");
        t->SetIndexFieldNames("DOCUMENTO");
    }
    void TearDown() override {
        t.reset();
        DbTest::TearDown();
    }
    // The visible rows as "documento/nominal" from the first, the cursor left where it was.
    std::string Rows() {
        std::string s;
        TBookmark here = t->GetBookmark();
        for (t->First(); !t->Eof(); t->Next()) s += t->FieldByName("documento")->AsString() + "/" + t->FieldByName("NOMINAL")->AsString() + " ";
        if (here && t->BookmarkValid(here)) t->GotoBookmark(here);
        return s;
    }
    std::string Stored() {
        auto q = Query("select documento || '/' || nominal || '/' || valor from work_cheque order by sequencial_movimento_bancario, documento, nominal");
        q->Open();
        std::string s;
        for (; !q->Eof(); q->Next()) s += q->Fields()[0]->AsString() + " ";
        return s;
    }
    std::unique_ptr<TTable> t;
};

VORNA_DOIS_DRIVERS(TableTest);

TEST_P(TableTest, ReadsTheTableInTheOrderOfItsIndexFieldsWithItsColumnsOnly) {
    t->Open();
    EXPECT_EQ(t->FieldCount(), 7);   // the row's key has no field
    EXPECT_EQ(t->Fields()[0]->FieldName(), "DOCUMENTO");
    EXPECT_EQ(Rows(), "-/GAMA -/GAMA 1000/BETA 1001/EPSILON 998/ALFA 999/DELTA ");
    t->Locate("NOMINAL", Variant("BETA"));
    t->SetIndexFieldNames("SEQUENCIAL_CONTA_CORRENTE;NOMINAL");   // read again, staying on the row
    EXPECT_EQ(t->FieldByName("NOMINAL")->AsString(), "BETA");
    EXPECT_EQ(Rows(), "998/ALFA 1000/BETA 999/DELTA -/GAMA -/GAMA 1001/EPSILON ");
    EXPECT_EQ(t->FieldByName("VALOR")->AsFloat(), 20);

    // A schema table by its qualified name.
    Exec("create table vorna_fin.banco (codigo_banco number(5) primary key, nome varchar2(40))");
    Exec("insert into vorna_fin.banco values (341, 'BANCO ITAU S.A.')");
    TTable banco;
    banco.SetDatabaseName("Data_Base");
    banco.SetTableName("VORNA_FIN.BANCO");
    banco.Open();
    ASSERT_TRUE(banco.Locate("CODIGO_BANCO", Variant(341)));
    EXPECT_EQ(banco.FieldByName("NOME")->AsString(), "BANCO ITAU S.A.");
}

TEST_P(TableTest, TheFilterTextAndLocateSeeOnlyTheAccountsListedRows) {
    t->SetFilter("(imprime = 1) and (sequencial_conta_corrente = 77)");
    t->SetFiltered(true);
    t->Open();
    EXPECT_EQ(Rows(), "-/GAMA -/GAMA 1000/BETA 998/ALFA ");
    EXPECT_TRUE(t->Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", Variant(501)));
    EXPECT_EQ(t->FieldByName("DOCUMENTO")->AsString(), "998");
    EXPECT_FALSE(t->Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", Variant(504)));   // IMPRIME 0
    EXPECT_FALSE(t->Locate("SEQUENCIAL_MOVIMENTO_BANCARIO", Variant(505)));   // another account
    t->SetFilter("(imprime = 1) and (sequencial_conta_corrente = 88)");
    EXPECT_EQ(Rows(), "1001/EPSILON ");
}

// A table with no key and two rows alike: each edit reaches the one row it was read from.
TEST_P(TableTest, EditsAreWrittenThroughToTheirOwnRow) {
    t->Open();
    ASSERT_TRUE(t->Locate("NOMINAL", Variant("GAMA")));
    t->Edit();
    t->FieldByName("DOCUMENTO")->SetAsString("1002");
    t->FieldByName("VALOR")->SetAsFloat(30.125);
    t->Post();
    EXPECT_EQ(Stored(), "998/ALFA/10 1000/BETA/20 -/GAMA/30 1002/GAMA/30,13 999/DELTA/40 1001/EPSILON/50 ");
    t->Delete();   // the edited one
    EXPECT_EQ(Stored(), "998/ALFA/10 1000/BETA/20 -/GAMA/30 999/DELTA/40 1001/EPSILON/50 ");

    // An inserted row is found again by the key the insert gave it.
    t->Append();
    t->FieldByName("DOCUMENTO")->SetAsString("-");
    t->FieldByName("NOMINAL")->SetAsString("GAMA");
    t->FieldByName("VALOR")->SetAsFloat(30);
    t->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->SetAsInteger(503);
    t->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsInteger(77);
    t->Post();
    t->Edit();
    t->FieldByName("NOMINAL")->SetAsString("GAMA NOVO");
    t->Post();
    EXPECT_EQ(Stored(), "998/ALFA/10 1000/BETA/20 -/GAMA/30 -/GAMA NOVO/30 999/DELTA/40 1001/EPSILON/50 ");

    // A row gone meanwhile: the write changes nothing and fails.
    ASSERT_TRUE(t->Locate("NOMINAL", Variant("BETA")));
    Exec("delete from work_cheque where nominal = 'BETA'");
    t->Edit();
    t->FieldByName("NOMINAL")->SetAsString("BETA 2");
    EXPECT_THROW(t->Post(), EDatabaseError);
    t->Cancel();
    EXPECT_THROW(t->Delete(), EDatabaseError);
    EXPECT_EQ(Stored(), "998/ALFA/10 -/GAMA/30 -/GAMA NOVO/30 999/DELTA/40 1001/EPSILON/50 ");
}

TEST_P(TableTest, RefreshReadsTheRowsAgainAndStaysOnTheCurrentOne) {
    t->SetFilter("imprime = 1");
    t->SetFiltered(true);
    t->Open();
    ASSERT_TRUE(t->Locate("NOMINAL", Variant("BETA")));
    Exec("update work_cheque set documento = '0999', nominal = 'BETA S.A.' where sequencial_movimento_bancario = 502");
    Exec("update work_cheque set imprime = 0 where sequencial_movimento_bancario = 501");
    Exec("insert into work_cheque (documento, nominal, valor, imprime, sequencial_movimento_bancario,"
         " sequencial_conta_corrente) values ('0001', 'ZETA', 5, 1, 506, 77)");
    t->Refresh();
    // The same row, changed. On the server another statement's update gives the row another
    // ctid, which the table cannot know: it keeps its place instead.
    if (NoPostgres()) {
        ASSERT_TRUE(t->Locate("NOMINAL", Variant("BETA S.A.")));
    }
    EXPECT_EQ(t->FieldByName("NOMINAL")->AsString(), "BETA S.A.");
    EXPECT_EQ(Rows(), "-/GAMA -/GAMA 0001/ZETA 0999/BETA S.A. 1001/EPSILON ");
    // The current row gone: the same position.
    Exec("delete from work_cheque where sequencial_movimento_bancario = 502");
    t->Refresh();
    EXPECT_EQ(t->RecNo(), 4);
    EXPECT_EQ(t->FieldByName("NOMINAL")->AsString(), "EPSILON");
    // A pending edit is posted first.
    t->Edit();
    t->FieldByName("NOMINAL")->SetAsString("EPSILON LTDA");
    t->Refresh();
    EXPECT_EQ(t->FieldByName("NOMINAL")->AsString(), "EPSILON LTDA");
    EXPECT_EQ(t->State(), dsBrowse);
}

TEST_P(TableTest, NamesThatAreNotPlainNamesAreRefused) {
    struct Case {
        const char* table;
        const char* index;
    };
    const Case cases[] = {
        {"", ""},
        {"work_cheque; drop table work_cheque", ""},
        {"work_cheque", "documento desc"},
        {"work_cheque", "t.documento"},
        {"work_sem_tabela", ""},
    };
    for (const Case& k : cases) {
        TTable bad;
        bad.SetDatabaseName("Data_Base");
        bad.SetTableName(k.table);
        bad.SetIndexFieldNames(k.index);
        EXPECT_THROW(bad.Open(), EDatabaseError) << k.table << " " << k.index;
        EXPECT_FALSE(bad.Active());
    }
    EXPECT_EQ(Value("select count(*) from work_cheque"), "6");
}

}  // namespace vorna::test
