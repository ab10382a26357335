/*
 * Drives TQuery data sets through their whole cycle: parse the SQL, bind named parameters, open or
 * execute, walk the rows and read typed fields. The same fixture also checks how the database
 * object's transactions and savepoints affect what stays stored. Exec runs a statement for its
 * effect, Value reads a single result as text, and Query hands back a data set that the test steps
 * through itself. The tests are parameterized, and where drivers differ in what they can know, the
 * expectation branches on NoPostgres().
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"

namespace vorna::test {

// Gives each test two new tables on top of what DbTest prepares. BANCO has one column for each
// field class the tests expect, so a change to a column type here changes the expected class names
// and sizes below.
class QueryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised inside the base SetUp only returns from that function, so control comes
        // back here. Without this check the CREATE statements would still run in a test already
        // marked as skipped.
        if (IsSkipped()) return;
        // The tests below use this table only as the target of an unrelated write while a read of
        // BANCO is open.
        Exec("CREATE TABLE VORNA.VORNA_SESSION (NAME VARCHAR2(60), C_VALUE VARCHAR2(255), N_VALUE NUMBER)");
        Exec("CREATE TABLE VORNA_FIN.BANCO (COD_BANCO NUMBER(5) NOT NULL, NOME VARCHAR2(40), TAXA NUMBER(15,2), "
             "DATA_CADASTRO DATE, LOGO BLOB, OBS CLOB)");
    }
};

VORNA_DOIS_DRIVERS(QueryTest);

// The rows go in as 341 then 237, so reading 237 first shows that ORDER BY was applied. The second
// insert leaves out the date to give a null cell.
TEST_P(QueryTest, OpensRowsWithFieldsFoundCaseBlindAndTypedByDeclaredColumn) {
    Exec("INSERT INTO VORNA_FIN.BANCO (COD_BANCO, NOME, TAXA, DATA_CADASTRO) VALUES (341, 'Itaú', 1.5, TO_DATE('15/03/2024','DD/MM/YYYY'))");
    Exec("INSERT INTO vorna_fin.banco (cod_banco, nome) VALUES (237, 'Bradesco')");
    auto q = Query("select * from vorna_fin.banco order by cod_banco");
    q->Open();
    ASSERT_EQ(q->FieldCount(), 6);
    // The declared precision and scale choose the class: NUMBER(5) has no decimals and gives an
    // integer field, while NUMBER(15,2) gives a float field.
    EXPECT_STREQ(q->FieldByName("cod_banco")->ClassName(), "TIntegerField");
    EXPECT_STREQ(q->FieldByName("NOME")->ClassName(), "TStringField");
    EXPECT_EQ(q->FieldByName("NOME")->Size, 40);
    EXPECT_STREQ(q->FieldByName("TAXA")->ClassName(), "TFloatField");
    EXPECT_STREQ(q->FieldByName("DATA_CADASTRO")->ClassName(), "TDateTimeField");
    EXPECT_STREQ(q->FieldByName("LOGO")->ClassName(), "TBlobField");
    EXPECT_STREQ(q->FieldByName("OBS")->ClassName(), "TMemoField");
    EXPECT_EQ(q->Fields()[0]->FieldName(), "COD_BANCO");
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->FieldByName("COD_BANCO")->AsInteger(), 237);
    EXPECT_TRUE(q->FieldByName("DATA_CADASTRO")->IsNull());
    q->Next();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Itaú");
    EXPECT_DOUBLE_EQ(q->FieldByName("TAXA")->AsFloat(), 1.5);
    // A date at midnight is shown without a time part; one with a time, such as 10:30, is shown as
    // "31/01/2024 10:30:00".
    EXPECT_EQ(q->FieldByName("DATA_CADASTRO")->AsString(), "15/03/2024");
    EXPECT_EQ(q->FieldByName("DATA_CADASTRO")->AsDateTime(), EncodeDate(2024, 3, 15));
    // Standing on the last row is not yet the end. Eof turns true only when a further Next finds
    // no row, and the cursor then stays on the last record, so 341 can still be read.
    EXPECT_FALSE(q->Eof());
    q->Next();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->FieldByName("COD_BANCO")->AsInteger(), 341);
    EXPECT_EQ(q->RecordCount(), 2);
    // FindField answers an unknown name with null, while FieldByName raises, so only callers of
    // FindField have to test the pointer.
    EXPECT_EQ(q->FindField("NO_SUCH"), nullptr);
    EXPECT_THROW(q->FieldByName("NO_SUCH"), EDatabaseError);
}

TEST_P(QueryTest, EmptyResultIsBofAndEof) {
    auto q = Query("select * from vorna_fin.banco");
    q->Open();
    EXPECT_TRUE(q->Bof());
    EXPECT_TRUE(q->Eof());
    EXPECT_TRUE(q->IsEmpty());
    EXPECT_EQ(q->RecordCount(), 0);
}

TEST_P(QueryTest, NamedParametersBindByNameCaseBlindEveryOccurrence) {
    auto ins = Query("insert into vorna_fin.banco (cod_banco, nome, taxa, data_cadastro, logo)\n"
                     "values (:COD, :nome, :Taxa, :DATA, :LOGO)");
    ASSERT_EQ(ins->ParamCount(), 5);
    ins->ParamByName("cod").SetAsInteger(1);
    ins->ParamByName("NOME").SetAsString("Banco do Brasil");
    ins->ParamByName("taxa").SetAsFloat(2.25);
    ins->ParamByName("data").SetAsDateTime(EncodeDateTime(2024, 1, 31, 10, 30, 0));
    // The explicit length of 6 is needed because the bytes include a zero: built from the bare
    // literal, the string would stop after 4 bytes and the test would no longer cover embedded
    // zeros.
    ins->ParamByName("logo").SetAsBlob(std::string("\x89PNG\0\x01", 6));
    ins->ExecSQL();
    EXPECT_EQ(ins->RowsAffected(), 1);

    // The name :c stands twice but counts as one parameter, so the single value 1 must reach both
    // places for the row to be found.
    auto q = Query("select nome, data_cadastro, logo from vorna_fin.banco where cod_banco = :c and :c = 1");
    EXPECT_EQ(q->ParamCount(), 1);
    q->ParamByName("C").SetAsInteger(1);
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Banco do Brasil");
    EXPECT_EQ(q->FieldByName("DATA_CADASTRO")->AsString(), "31/01/2024 10:30:00");
    EXPECT_EQ(q->FieldByName("LOGO")->AsString(), std::string("\x89PNG\0\x01", 6));
}

TEST_P(QueryTest, ParametersInsideStringsAndCommentsAreNotParameters) {
    // Of the four colon names only :z is a parameter: :x is inside a string, :y in a block comment
    // and :w in a line comment. The newline ends that line comment, so the FROM clause is still
    // part of the statement.
    auto q = Query("select ':x' a, /* :y */ :z b -- :w\nfrom dual where 1 = 1");
    ASSERT_EQ(q->ParamCount(), 1);
    EXPECT_EQ(q->Params()[0].Name(), "z");
    q->ParamByName("z").SetAsString("ok");
    q->Open();
    EXPECT_EQ(q->FieldByName("A")->AsString(), ":x");
    EXPECT_EQ(q->FieldByName("B")->AsString(), "ok");
}

TEST_P(QueryTest, DoubleColonIsALiteralColon) {
    EXPECT_EQ(Value("select 'a' || '::' x from dual"), "a::");
    // This statement is only parsed, never opened; the check is that the name after a double colon
    // is not taken as a parameter.
    auto q = Query("select 10 ::hora from dual");
    EXPECT_EQ(q->ParamCount(), 0);
}

TEST_P(QueryTest, UnboundParameterIsRefused) {
    auto q = Query("select * from vorna_fin.banco where cod_banco = :cod");
    // The refused Open must leave the query usable, since the same object is bound and opened
    // next. The comparison with null then matches no row, so the result is empty rather than an
    // error.
    EXPECT_THROW(q->Open(), EDatabaseError);
    q->ParamByName("cod").Clear();   // an explicit null is a value
    q->Open();
    EXPECT_TRUE(q->IsEmpty());
}

TEST_P(QueryTest, ChangingTheTextKeepsValuesOfParametersThatStay) {
    auto q = Query("select :a x from dual");
    q->ParamByName("a").SetAsInteger(5);
    // Setting the text makes a new parameter list. A name found in both texts keeps its value, so
    // :a is still 5 and only the new :b has to be bound before Open.
    q->SQL.SetText("select :a x, :b y from dual");
    q->ParamByName("b").SetAsString("b");
    q->Open();
    EXPECT_EQ(q->FieldByName("X")->AsInteger(), 5);
    EXPECT_EQ(q->FieldByName("Y")->AsString(), "b");
}

TEST_P(QueryTest, BadSqlRaisesWithTheStatementInTheDetail) {
    // A try block replaces EXPECT_THROW because both texts of the exception are inspected: the ORA
    // code belongs in the message, the statement in the detail. FAIL ends the test if nothing is
    // raised.
    try {
        Exec("select * from vorna_fin.nao_existe");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-00942"), std::string::npos) << e.Message();
        EXPECT_NE(e.Detail().find("vorna_fin.nao_existe"), std::string::npos);
    }
}

TEST_P(QueryTest, SetRoleIsAcceptedAndItsPasswordNeverShown) {
    Exec("SET ROLE VORNA_USER IDENTIFIED BY S3GREDO123");
    // Running the statement is not enough to see this, so it is also prepared directly on the
    // connection to look at the text it reports about itself.
    auto st = conn->Prepare("SET ROLE VORNA_USER IDENTIFIED BY S3GREDO123");
    EXPECT_EQ(st->Text().find("S3GREDO123"), std::string::npos);
}

TEST_P(QueryTest, OutsideATransactionEveryStatementCommits) {
    Exec("insert into vorna_fin.banco (cod_banco) values (1)");
    EXPECT_FALSE(db->InTransaction());
    db->StartTransaction();
    EXPECT_TRUE(db->InTransaction());
    // Transactions do not nest. The refused second start leaves the first one open, and the
    // Rollback below ends it.
    EXPECT_THROW(db->StartTransaction(), EDatabaseError);
    Exec("insert into vorna_fin.banco (cod_banco) values (2)");
    // COD_BANCO is declared NOT NULL, which makes this insert fail.
    EXPECT_THROW(Exec("insert into vorna_fin.banco (cod_banco) values (null)"), EDatabaseError);
    EXPECT_TRUE(db->InTransaction());   // a failed statement leaves the transaction open
    db->Rollback();
    // Row 1 was committed by its own statement before the transaction began; row 2 was undone by
    // the Rollback, which leaves one row.
    EXPECT_EQ(Value("select count(*) from vorna_fin.banco"), "1");
}

TEST_P(QueryTest, SavepointUndoesOnlyItsOwnWork) {
    db->StartTransaction();
    Exec("insert into vorna_fin.banco (cod_banco) values (1)");
    db->Savepoint("antes");
    Exec("insert into vorna_fin.banco (cod_banco) values (2)");
    db->RollbackToSavepoint("antes");
    // Rolling back to a savepoint undoes row 2 but keeps the savepoint itself, so it can still be
    // released. Row 1 came before it and is stored by the Commit.
    db->ReleaseSavepoint("antes");
    EXPECT_TRUE(db->InTransaction());
    db->Commit();
    EXPECT_EQ(Value("select count(*) from vorna_fin.banco"), "1");
}

TEST_P(QueryTest, CommitAndRollbackStatementsEndTheOpenTransactionAndAreHarmlessWithoutOne) {
    // Outside a transaction: nothing to end, no error (SQLite alone refuses COMMIT here).
    for (const char* sql : {"commit", "COMMIT WORK", "rollback", "Rollback Work;"}) {
        // The variants cover letter case, the optional WORK and a trailing semicolon.
        EXPECT_NO_THROW(Exec(sql)) << sql;
        EXPECT_FALSE(db->InTransaction()) << sql;
    }
    struct Case { const char* sql; const char* rows; };
    const Case cases[] = {{"commit", "1"}, {"ROLLBACK", "0"}};
    for (const Case& c : cases) {
        // Runs before StartTransaction, so it commits by itself and clears the row the previous
        // case left; otherwise the count after ROLLBACK would be 1 instead of 0.
        Exec("delete vorna_fin.banco");
        db->StartTransaction();
        // The statement and the end of the transaction run through the same query, one after the other.
        auto q = Query("insert into vorna_fin.banco (cod_banco) values (1)");
        q->ExecSQL();
        q->SQL.SetText(c.sql);
        q->ExecSQL();
        EXPECT_FALSE(db->InTransaction()) << c.sql;
        EXPECT_EQ(Value("select count(*) from vorna_fin.banco"), c.rows) << c.sql;
    }
    // Only the bare statements: a savepoint rollback still goes to SQLite as it is.
    db->StartTransaction();
    db->Savepoint("antes");
    Exec("insert into vorna_fin.banco (cod_banco) values (3)");
    Exec("rollback to savepoint antes");
    EXPECT_TRUE(db->InTransaction());
    db->Rollback();
}

TEST_P(QueryTest, ExpressionColumnsOfDatesReadBackAsDates) {
    // Fixing the clock gives SYSDATE a known value, so the results can be compared exactly: adding
    // 1 moves it one day, from 10 May 14:00 to 11 May 14:00.
    SetServerClock(EncodeDateTime(2024, 5, 10, 14, 0, 0));
    auto q = Query("select SYSDATE \"Data\", trunc(sysdate) d, sysdate + 1 amanha, 7 n from dual");
    q->Open();
    EXPECT_STREQ(q->FieldByName("Data")->ClassName(), "TDateTimeField");
    EXPECT_EQ(q->FieldByName("Data")->AsString(), "10/05/2024 14:00:00");
    EXPECT_EQ(q->FieldByName("D")->AsString(), "10/05/2024");
    EXPECT_DOUBLE_EQ(q->FieldByName("AMANHA")->AsFloat(), EncodeDateTime(2024, 5, 11, 14, 0, 0));
    // A bare 7 has no declared column to give it a scale, so it becomes a float field even though
    // its value is whole.
    EXPECT_STREQ(q->FieldByName("N")->ClassName(), "TFloatField");
    ResetServerClock();
}

// An expression column takes its type from its first value that is not null, the rows before it
// still handed over in order, with every text they hold: a null first value used to make a text
// field that showed "5.5".
TEST_P(QueryTest, ExpressionColumnsWhoseFirstRowsAreNullAreTypedByTheirFirstValue) {
    Exec("INSERT INTO VORNA_FIN.BANCO (COD_BANCO, NOME, TAXA) VALUES (1, 'A', NULL)");
    Exec("INSERT INTO VORNA_FIN.BANCO (COD_BANCO, NOME, TAXA) VALUES (2, 'Banco de nome mais longo que um curto', NULL)");
    Exec("INSERT INTO VORNA_FIN.BANCO (COD_BANCO, NOME, TAXA) VALUES (3, 'C', 5.5)");
    auto q = Query("select cod_banco, taxa * 1 valor, "
                   "to_date(case when cod_banco = 3 then '15/03/2024' end, 'DD/MM/YYYY') quando, "
                   "case when cod_banco = 3 then nome end nome, cast(null as number) nada, nome || '!' todos "
                   "from vorna_fin.banco");
    q->Open();
    EXPECT_STREQ(q->FieldByName("VALOR")->ClassName(), "TFloatField");
    EXPECT_STREQ(q->FieldByName("QUANDO")->ClassName(), "TDateTimeField");
    EXPECT_STREQ(q->FieldByName("NOME")->ClassName(), "TStringField");
    std::vector<std::string> seen;
    for (; !q->Eof(); q->Next())
        seen.push_back(q->FieldByName("COD_BANCO")->AsString() + " " + q->FieldByName("VALOR")->AsString() + " " +
                       q->FieldByName("QUANDO")->AsString() + " " + q->FieldByName("NOME")->AsString() + " " +
                       q->FieldByName("TODOS")->AsString());
    // Null cells add nothing between the separators, so row 1 shows four spaces between "1" and
    // "A!". The decimal mark in field text is a comma.
    EXPECT_EQ(seen, (std::vector<std::string>{"1    A!", "2    Banco de nome mais longo que um curto!",
                                              "3 5,5 15/03/2024 C C!"}));
    EXPECT_EQ(q->RecordCount(), 3);

    // The same once the statement is read again, and with no row at all.
    q->Close();
    q->Open();
    EXPECT_STREQ(q->FieldByName("VALOR")->ClassName(), "TFloatField");
    q->Last();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "5,5");
    auto none = Query("select taxa * 1 valor from vorna_fin.banco where cod_banco = 9");
    none->Open();
    EXPECT_TRUE(none->Eof());
    // With no row to read, the embedded driver cannot tell; the server types the column itself.
    EXPECT_STREQ(none->FieldByName("VALOR")->ClassName(), NoPostgres() ? "TFloatField" : "TStringField");
}

// Every kind of cell comes back as stored, however the rows reach the data set: read straight
// from the statement, from the rows a write on the connection made it keep, from a record read
// again after others, and after the cursor opens afresh over changed rows.
TEST_P(QueryTest, CellsReadBackAsStoredFromTheStatementTheKeptRowsAndAReopenedCursor) {
    const std::string logo("\x89PNG\0\x01", 6);
    auto ins = Query("INSERT INTO VORNA_FIN.BANCO (COD_BANCO, NOME, TAXA, DATA_CADASTRO, LOGO, OBS) "
                     "VALUES (:C, :N, :T, :D, :L, :O)");
    // One expected row. A zero in taxa or data and an empty nome, logo or obs stand for null, so
    // row 2 is null in every column but its key.
    struct Linha {
        int cod;
        const char* nome;
        double taxa;
        TDateTime data;
        std::string logo;
        const char* obs;
    };
    const std::vector<Linha> linhas = {
        {1, "Banco do Brasil S.A. (nome longo)", 1.25, EncodeDate(2024, 3, 15), logo, "curta"},
        {2, "", 0, 0, "", ""},
        {3, "Itaú", -7.5, EncodeDateTime(2023, 12, 31, 23, 59, 0), std::string(300, 'x'), "outra observação"},
        {4, "Caixa", 3, EncodeDate(2025, 1, 2), "z", "última"},
    };
    for (const Linha& l : linhas) {
        ins->ParamByName("C").SetAsInteger(l.cod);
        ins->ParamByName("N").SetAsString(l.nome);
        // The same insert is run for each row, so every parameter is set each time, with Clear for
        // null, and no value can carry over from the row before.
        if (l.taxa != 0) ins->ParamByName("T").SetAsFloat(l.taxa);
        else ins->ParamByName("T").Clear();
        if (l.data != 0) ins->ParamByName("D").SetAsDateTime(l.data);
        else ins->ParamByName("D").Clear();
        ins->ParamByName("L").SetAsBlob(l.logo);
        ins->ParamByName("O").SetAsMemo(l.obs);
        ins->ExecSQL();
    }
    auto q = Query("select cod_banco, nome, taxa, data_cadastro, logo, obs, nome || '!' expr, "
                   "data_cadastro + 1 depois from vorna_fin.banco order by cod_banco");
    // Compares the record q stands on now with one expected row; it never moves the cursor, so the
    // caller positions it first. Nulls read as 0 or empty text, which is why IsNull is checked as
    // well.
    auto confere = [&](const Linha& l) {
        SCOPED_TRACE(l.cod);
        EXPECT_EQ(q->FieldByName("COD_BANCO")->AsInteger(), l.cod);
        EXPECT_EQ(q->FieldByName("NOME")->IsNull(), *l.nome == 0);
        EXPECT_EQ(q->FieldByName("NOME")->AsString(), l.nome);
        EXPECT_EQ(q->FieldByName("TAXA")->IsNull(), l.taxa == 0);
        EXPECT_DOUBLE_EQ(q->FieldByName("TAXA")->AsFloat(), l.taxa);
        EXPECT_DOUBLE_EQ(q->FieldByName("DATA_CADASTRO")->AsDateTime(), l.data);
        // The date mark is what tells a date cell from a plain number, so it must be set exactly
        // when there is a date.
        EXPECT_EQ(q->FieldByName("DATA_CADASTRO")->Data().isDate, l.data != 0);
        EXPECT_EQ(q->FieldByName("LOGO")->Data().s, l.logo);
        EXPECT_EQ(q->FieldByName("LOGO")->Data().kind, l.logo.empty() ? DbValue::Null : DbValue::Blob);
        EXPECT_EQ(q->FieldByName("OBS")->AsString(), l.obs);
        // Null joined to text gives just the text, so row 2 expects "!", while null plus 1 in
        // DEPOIS stays null.
        EXPECT_EQ(q->FieldByName("EXPR")->AsString(), std::string(l.nome) + "!");
        EXPECT_EQ(q->FieldByName("DEPOIS")->IsNull(), l.data == 0);
        if (l.data != 0) {
            EXPECT_DOUBLE_EQ(q->FieldByName("DEPOIS")->AsDateTime(), l.data + 1);
        }
    };
    q->Open();
    confere(linhas[0]);
    q->Next();
    confere(linhas[1]);
    // A write outside a transaction makes the open read keep the rest of its rows.
    Exec("INSERT INTO VORNA.VORNA_SESSION (NAME) VALUES ('X')");
    q->Next();
    confere(linhas[2]);
    q->Next();
    confere(linhas[3]);
    // Goes back to records read before the write, which must still be intact beside those kept
    // because of it.
    q->First();
    confere(linhas[0]);
    q->Next();
    confere(linhas[1]);

    Exec("UPDATE VORNA_FIN.BANCO SET NOME = 'Outro nome', TAXA = 2 WHERE COD_BANCO = 1");
    q->Close();
    q->Open();
    // Only the two updated cells differ from the first expected row, so the check also shows that
    // the others kept their values.
    Linha mudada = linhas[0];
    mudada.nome = "Outro nome";
    mudada.taxa = 2;
    confere(mudada);
}

TEST_P(QueryTest, OpenRunsOnADatabaseFoundByNameWithoutRegardToCase) {
    auto q = std::make_unique<TQuery>();
    // This query is tied to its database by name alone. The name is looked up at Open: setting an
    // unknown one below is accepted, and only the Open that follows raises.
    q->SetDatabaseName("DATA_BASE");
    q->SQL.Add("select 1 x from dual");
    q->Open();
    EXPECT_EQ(q->FieldByName("x")->AsInteger(), 1);
    EXPECT_EQ(db->DataSetCount(), 1);
    // Closing from the database side must reach the query too, which the database counted as its
    // one open data set.
    db->CloseDataSets();
    EXPECT_FALSE(q->Active());
    q->SetDatabaseName("outro");
    EXPECT_THROW(q->Open(), EDatabaseError);
}

}  // namespace vorna::test
