// DDL at run time as on Oracle: a work table with an unqualified name is the session's own, its
// NUMBER(p,s) columns round and refuse overflow, and DDL run while a transaction is open commits
// that transaction first. Every case runs on both drivers.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "tests/support/dois_drivers.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

std::string ValueOf(TDbConnection& c, const std::string& sql) {
    auto st = c.Prepare(sql);
    if (!st->Step()) return "(no row)";
    DbValue v;
    st->ReadColumn(0, v);
    return v.IsNull() ? "(null)" : v.AsText();
}

std::string ErrorOf(TDbConnection& c, const std::string& sql) {
    try {
        c.Execute(sql);
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "";
}

// The settlement screen's work table, made as the screen makes it.
const char* const kWorkTable =
    "CREATE table work_recebimento (sequencial_movimento_bancario NUMBER, sequencial_titulo_receber NUMBER,"
    " codigo_tipo_baixa NUMBER(3), valor_bruto NUMBER(12,2), acrescimo1 NUMBER(8,2), data DATE,"
    " observacao VARCHAR2(512))";

// Whether the statement reads: "1", or "0" when it fails (a table that is not there).
std::string Reads(TDbConnection& c, const std::string& sql) { return ErrorOf(c, sql).empty() ? "1" : "0"; }

// The first value of an SQL text the server runs as it is (its catalogue).
std::string OnTheServer(TDbConnection& c, const std::string& sql) {
    PGresult* r = PQexec(static_cast<PGconn*>(c.NativeHandle()), sql.c_str());
    const std::string v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) ? PQgetvalue(r, 0, 0) : "(erro)";
    PQclear(r);
    return v;
}

void MakeWorkTable(TDbConnection& c) {
    try {
        c.Execute("DROP table work_recebimento");
    } catch (const EDatabaseError&) {
    }
    c.Execute(kWorkTable);
}

class WorkTable : public DoisDriversTest {};
class DdlInATransaction : public DoisDriversTest {};

}  // namespace

VORNA_DOIS_DRIVERS(WorkTable);
VORNA_DOIS_DRIVERS(DdlInATransaction);

// A table of no schema is the session's own (each user's on Oracle): two clerks' screens on one
// file each have theirs, neither sees nor drops the other's rows, and it goes with the session.
TEST_P(WorkTable, AnUnqualifiedTableIsTheSessionsOwnMadeAgainEachTime) {
    TempDir dir;
    CompartilhaArquivo(dir.Path("trabalho.db"));
    auto a = Abre();
    auto b = Abre();
    EXPECT_NE(ErrorOf(*a, "DROP table work_recebimento"), "");   // not there yet: the caller ignores it
    MakeWorkTable(*a);
    a->Execute("insert into work_recebimento (sequencial_titulo_receber) values (1001)");
    MakeWorkTable(*b);   // the other clerk's screen opens: its own table, a's rows stay
    b->Execute("insert into work_recebimento (sequencial_titulo_receber) values (2002)");
    EXPECT_EQ(ValueOf(*a, "select sequencial_titulo_receber from work_recebimento"), "1001");
    EXPECT_EQ(ValueOf(*b, "select sequencial_titulo_receber from work_recebimento"), "2002");
    // DDL still commits as Oracle's does: the open transaction is committed before the table is made.
    a->StartTransaction();
    a->Execute("create table vorna_fin.log (n number)");
    a->Execute("insert into vorna_fin.log values (1)");
    MakeWorkTable(*a);
    EXPECT_EQ(ValueOf(*b, "select count(*) from vorna_fin.log"), "1");
    a->Rollback();
    a.reset();
    b.reset();
    auto c = Abre();
    EXPECT_NE(ErrorOf(*c, "select count(*) from WORK_RECEBIMENTO"), "") << "the sessions' tables went with them";
    MakeWorkTable(*c);   // made again: empty, its checks made again too
    EXPECT_EQ(ValueOf(*c, "select count(*) from work_recebimento"), "0");
    EXPECT_NE(ErrorOf(*c, "insert into work_recebimento (acrescimo1) values (1000000)"), "");
}

// A global temporary table (the key lists of IN clauses): the file keeps its definition, every
// session its own rows, and a session opened later starts with none.
TEST_P(WorkTable, AGlobalTemporaryTableKeepsEachSessionsRowsApart) {
    TempDir dir;
    CompartilhaArquivo(dir.Path("lista.db"));
    auto a = Abre();
    auto b = Abre();   // open before the table is made
    a->Execute("CREATE GLOBAL TEMPORARY TABLE VORNA.CLAUSULA_IN (\n  CHAVE NUMBER(10) NOT NULL,\n  NUMERO NUMBER\n)"
               " ON COMMIT PRESERVE ROWS");
    a->Execute("CREATE INDEX VORNA.IX_CLAUSULA_IN_CHAVE ON VORNA.CLAUSULA_IN (CHAVE)");
    a->Execute("insert into vorna.clausula_in values (10, 5001)");
    auto c = Abre();
    c->Execute("insert into vorna.clausula_in values (10, 5002)");
    EXPECT_EQ(ValueOf(*a, "select sum(numero) from vorna.clausula_in where chave = 10"), "5001");
    EXPECT_EQ(ValueOf(*c, "select sum(numero) from vorna.clausula_in where chave = 10"), "5002");
    EXPECT_EQ(NoPostgres() ? OnTheServer(*c, "SELECT count(*) FROM pg_catalog.pg_indexes WHERE schemaname = "
                                             "pg_catalog.pg_my_temp_schema()::regnamespace::text")
                           : ValueOf(*c, "select count(*) from temp.sqlite_master where type = 'index'"),
              "1") << "its index too";
    a->StartTransaction();
    a->Execute("delete from vorna.clausula_in where chave = 10");
    a->Commit();
    EXPECT_EQ(ValueOf(*c, "select count(*) from vorna.clausula_in"), "1");
    EXPECT_EQ(ValueOf(*a, "select count(*) from vorna.clausula_in"), "0");
    EXPECT_EQ(ValueOf(*b, "select count(*) from vorna.clausula_in"), "0") << "the file's own table stays empty";
    c.reset();
    auto d = Abre();
    EXPECT_EQ(ValueOf(*d, "select count(*) from vorna.clausula_in"), "0") << "a closed session's rows went with it";
    EXPECT_NE(ErrorOf(*d, "CREATE GLOBAL TEMPORARY TABLE VORNA.OUTRA (X NUMBER)").find("ORA-14450"), std::string::npos)
        << "rows that go at each commit are not offered";
}

TEST_P(WorkTable, NumberColumnsOfATableMadeAtRunTimeRoundAndRefuseOverflow) {
    struct Case {
        const char* column;
        const char* value;
        const char* stored;   // "" when refused
    };
    const Case cases[] = {
        {"acrescimo1", "0.125", ",13"},   // Oracle writes no 0 before the comma
        {"acrescimo1", "999999.99", "999999,99"},
        {"acrescimo1", "999999.995", ""},   // rounds to 1.000.000,00: too large
        {"acrescimo1", "1000000", ""},
        {"acrescimo1", "-1000000", ""},
        {"valor_bruto", "9999999999.99", "9999999999,99"},
        {"valor_bruto", "10000000000", ""},
        {"codigo_tipo_baixa", "2.5", "3"},
        {"codigo_tipo_baixa", "1000", ""},
        {"sequencial_titulo_receber", "123456789.125", "123456789,125"},   // NUMBER: no limit
    };
    auto c = Abre();
    for (int pass = 0; pass < 2; ++pass) {   // made, then dropped and made again
        MakeWorkTable(*c);
        for (const Case& k : cases) {
            c->Execute("delete from work_recebimento");
            const std::string error =
                ErrorOf(*c, std::string("insert into work_recebimento (") + k.column + ") values (" + k.value + ")");
            if (*k.stored == 0) {
                EXPECT_NE(error.find("ORA-01438"), std::string::npos) << k.column << " " << k.value;
                EXPECT_EQ(ValueOf(*c, "select count(*) from work_recebimento"), "0");
                continue;
            }
            EXPECT_EQ(error, "") << k.column << " " << k.value;
            EXPECT_EQ(ValueOf(*c, std::string("select ") + k.column + " || '' from work_recebimento"),
                      std::string(k.stored)) << k.column << " " << k.value;
        }
    }
}

// Each statement runs between an insert and a rollback: the insert before it was committed, the
// DDL stays, and the transaction goes on, so a row inserted after it is rolled back.
TEST_P(DdlInATransaction, CommitsTheTransactionFirstAndTheTransactionGoesOn) {
    struct Case {
        const char* ddl;
        const char* check;      // after the rollback
        const char* expected;
    };
    const char* index = NoPostgres() ? "select count(*) from pg_catalog.pg_indexes where indexname = 'ak_log'"
                                     : "select count(*) from sqlite_master where name = 'AK_LOG'";
    const Case cases[] = {
        {kWorkTable, "select count(*) from work_recebimento", "0"},
        {"drop table sobra", "", "0"},
        {"DROP table work_recebimento", "", "0"},  // fails
        {"create index ak_log on vorna_fin.log (n)", index, "1"},
        {"alter table vorna_fin.log add obs varchar2(10)", "select count(obs) from vorna_fin.log", "0"},
        {"create sequence vorna_fin.sq_nova", "select vorna_fin.sq_nova.nextval from dual", "1"},
        {"create table vorna_fin.log (n number)", "select count(*) from vorna_fin.log", "1"},   // fails: exists
    };
    for (const Case& k : cases) {
        auto c = Abre();
        c->Execute("create table vorna_fin.log (n number)");
        c->Execute("create table sobra (x number)");
        c->StartTransaction();
        c->Execute("insert into vorna_fin.log (n) values (1)");
        try {
            c->Execute(k.ddl);
        } catch (const EDatabaseError&) {
        }
        EXPECT_TRUE(c->InTransaction()) << k.ddl;
        c->Execute("insert into vorna_fin.log (n) values (2)");
        c->Rollback();
        EXPECT_EQ(ValueOf(*c, "select count(*) || '/' || sum(n) from vorna_fin.log"), "1/1") << k.ddl;
        // No check: the table the statement dropped (or did not find) is not there.
        const std::string dropped = std::string(k.ddl).substr(std::string(k.ddl).rfind(' ') + 1);
        EXPECT_EQ(*k.check ? ValueOf(*c, k.check) : Reads(*c, "select count(*) from " + dropped), k.expected) << k.ddl;
        c->Execute("drop table vorna_fin.log");
        if (std::string(k.ddl).find("sq_nova") != std::string::npos) c->Execute("drop sequence vorna_fin.sq_nova");
    }
}

// The session's own SQLite objects (the host's package state) join the transaction, so a routine
// can make them while the statement that called it is still running.
TEST_P(DdlInATransaction, TheSessionsTemporaryObjectsJoinIt) {
    if (NoPostgres()) GTEST_SKIP() << "the host's package state is SQLite's own (CREATE TEMP TABLE)";
    auto c = Abre();
    c->Execute("create table vorna_fin.log (n number)");
    c->StartTransaction();
    c->Execute("insert into vorna_fin.log values (1)");
    auto reading = c->Prepare("select n from vorna_fin.log");
    ASSERT_TRUE(reading->Step());
    c->Execute("CREATE TEMP TABLE IF NOT EXISTS estado (v number)");
    reading.reset();
    c->Rollback();
    EXPECT_EQ(ValueOf(*c, "select count(*) from vorna_fin.log"), "0");
}

TEST_P(DdlInATransaction, ALoaderThatOptsOutKeepsItsDdlInsideItsTransaction) {
    auto c = Abre();
    {
        TDdlInTransaction joined(*c);
        EXPECT_FALSE(c->DdlCommits());
        c->StartTransaction();
        c->Execute("create table vorna_fin.carga (v number(5,2))");
        c->Execute("insert into vorna_fin.carga values (1.005)");
        EXPECT_EQ(ValueOf(*c, "select v || '' from vorna_fin.carga"), "1,01");   // its checks are made inside too
        c->Rollback();
        EXPECT_NE(ErrorOf(*c, "select v from vorna_fin.carga"), "");
    }
    EXPECT_TRUE(c->DdlCommits());
    c->StartTransaction();
    c->Execute("create table vorna_fin.carga (v number(5,2))");
    c->Rollback();
    EXPECT_EQ(ValueOf(*c, "select count(*) from vorna_fin.carga"), "0");
}

// A block that runs DDL ends its transaction with it: the block neither fails on its own
// savepoint nor leaves a transaction open; work after the DDL is its own again.
TEST_P(DdlInATransaction, ABlockThatRunsDdlEndsWell) {
    for (bool inTransaction : {false, true}) {
        auto c = Abre();
        c->Execute("create table vorna_fin.log (n number)");
        if (inTransaction) c->StartTransaction();
        c->Execute("BEGIN INSERT INTO vorna_fin.log VALUES (1); EXECUTE IMMEDIATE 'create table work_x (n number)';"
                   " INSERT INTO work_x VALUES (2); END;");
        EXPECT_EQ(c->InTransaction(), inTransaction);
        EXPECT_NE(ErrorOf(*c, "BEGIN EXECUTE IMMEDIATE 'drop table work_x'; INSERT INTO vorna_fin.falta VALUES (3); END;"), "");
        if (inTransaction) c->Rollback();
        EXPECT_EQ(ValueOf(*c, "select count(*) from vorna_fin.log"), "1") << inTransaction;
        EXPECT_EQ(Reads(*c, "select count(*) from work_x"), "0") << inTransaction;
        c->Execute("drop table vorna_fin.log");
    }
}

// The sequence made again inside a transaction that is then rolled back stays made: its DDL
// committed, and its fresh start is what the next value follows.
TEST_P(DdlInATransaction, ASequenceMadeAgainSurvivesTheRollbackAndStartsAfresh) {
    auto c = Abre();
    c->Execute("create sequence vorna_fin.sq_log start with 10");
    EXPECT_EQ(ValueOf(*c, "select vorna_fin.sq_log.nextval from dual"), "10");
    c->StartTransaction();
    EXPECT_EQ(ValueOf(*c, "select vorna_fin.sq_log.nextval from dual"), "11");
    c->Execute("create table vorna_fin.outra (n number)");   // commits: 11 stays used
    EXPECT_EQ(ValueOf(*c, "select vorna_fin.sq_log.nextval from dual"), "12");
    c->Rollback();
    EXPECT_EQ(ValueOf(*c, "select vorna_fin.sq_log.nextval from dual"), "13");
    c->StartTransaction();
    c->Execute("drop sequence vorna_fin.sq_log");
    c->Execute("create sequence vorna_fin.sq_log start with 1");
    c->Rollback();
    EXPECT_EQ(ValueOf(*c, "select vorna_fin.sq_log.nextval from dual"), "1");
}

}  // namespace vorna::test
