// Where a server's own semantics part from Oracle's, each driver must give Oracle's: a failed
// statement undoes itself alone, '' is NULL, numbers and texts and dates meet as Oracle lets them,
// parameters take the type the statement needs, the session's identity and clock are the clerk's,
// a sequence is not rolled back, a locked row is refused at once with NOWAIT, and a table's row is
// found again after each write. Every case runs on both drivers.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Table.h"
#include "platform/db/Value.h"
#include "tests/support/processo.h"

namespace vorna::test {

class DriverTrapsTest : public DbTest {
protected:
    // The message a statement fails with ("" when it runs).
    std::string ErrorOf(const std::string& sql) {
        try {
            Exec(sql);
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return "";
    }
    // The first column of every row, joined by " ".
    std::string Column(TQuery& q) {
        std::string s;
        for (q.Open(); !q.Eof(); q.Next()) s += (s.empty() ? "" : " ") + q.Fields()[0]->AsString();
        q.Close();
        return s;
    }
    static std::string Read(TDbConnection& c, const std::string& sql) {
        auto st = c.Prepare(sql);
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v.IsNull() ? "(null)" : v.AsText();
    }
};

VORNA_DOIS_DRIVERS(DriverTrapsTest);

// A statement that fails inside a transaction is undone alone: the transaction and the rows
// written before it stay, and the statements after it run.
TEST_P(DriverTrapsTest, AFailedStatementLeavesTheTransactionAndItsEarlierRows) {
    Exec("create table vorna_fin.lote (id number(5) primary key, nome varchar2(5) not null)");
    db->StartTransaction();
    Exec("insert into vorna_fin.lote values (1, 'um')");
    EXPECT_EQ(ErrorOf("insert into vorna_fin.lote values (1, 'outro')").substr(0, 9), "ORA-00001");
    EXPECT_EQ(ErrorOf("insert into vorna_fin.lote values (2, null)").substr(0, 9), "ORA-01400");
    EXPECT_EQ(ErrorOf("insert into vorna_fin.nada values (3)").substr(0, 9), "ORA-00942");
    EXPECT_TRUE(db->InTransaction());
    Exec("insert into vorna_fin.lote values (2, 'dois')");
    EXPECT_EQ(Value("select count(*) from vorna_fin.lote"), "2");
    db->Commit();
    auto q = Query("select id || '=' || nome from vorna_fin.lote order by id");
    EXPECT_EQ(Column(*q), "1=um 2=dois");
}

// '' is NULL in literals, in what functions give, in concatenation and in bound values.
TEST_P(DriverTrapsTest, AnEmptyTextIsNullEverywhere) {
    struct Case { const char* expr; const char* want; };
    const Case cases[] = {
        {"replace('abc', 'abc')", "(null)"},
        {"replace('abc', 'b', '')", "ac"},
        {"replace('', 'a', 'b')", "(null)"},
        {"'a' || ''", "a"},
        {"'' || null || 'b'", "b"},
        {"'' || ''", "(null)"},
        {"nvl('', 'vazio')", "vazio"},
        {"nvl(substr('abc', 5), 'fora')", "fora"},
        {"case when '' is null then 'nulo' else 'texto' end", "nulo"},
        {"case when '' = '' then 'igual' else 'nada' end", "nada"},
        {"length('')", "(null)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(*conn, std::string("select ") + c.expr + " from dual"), c.want) << c.expr;

    Exec("create table vorna_fin.obs (id number(5), texto varchar2(10))");
    auto ins = Query("insert into vorna_fin.obs values (1, :t)");
    ins->ParamByName("t").SetAsString("");
    ins->ExecSQL();
    EXPECT_EQ(Value("select count(*) from vorna_fin.obs where texto is null"), "1");
    auto bound = Query("select nvl(:t, 'vazio') || '/' || ('a' || :t) || '/' || "
                       "case when :t is null then 'nulo' end from dual");
    bound->ParamByName("t").SetAsString("");
    EXPECT_EQ(Column(*bound), "vazio/a/nulo");
}

// Views keep Oracle's meaning of what they select: date - date in days (and date + n), and a
// NUMBER column joined to a VARCHAR2 one by the number the text reads as.
TEST_P(DriverTrapsTest, ViewsOverDateArithmeticAndANumberJoinedToAText) {
    Exec("create table vorna_fin.prazo (id number(5), inicio date, fim date)");
    Exec("insert into vorna_fin.prazo values (1, to_date('01/03/2024 06:00', 'dd/mm/yyyy hh24:mi'), "
         "to_date('03/03/2024 18:00', 'dd/mm/yyyy hh24:mi'))");
    Exec("create view vorna_fin.v_prazo as select id, fim - inicio dias, fim + 1.5 depois from vorna_fin.prazo");
    auto q = Query("select dias, to_char(depois, 'dd/mm/yyyy hh24:mi') depois from vorna_fin.v_prazo");
    q->Open();
    EXPECT_EQ(q->FieldByName("DIAS")->AsString(), "2,5");
    EXPECT_STREQ(q->FieldByName("DIAS")->ClassName(), "TFloatField");
    EXPECT_EQ(q->FieldByName("DEPOIS")->AsString(), "05/03/2024 06:00");
    q->Close();

    Exec("create table vorna_fin.nota (numero varchar2(10), serie varchar2(3))");
    Exec("create table vorna_fin.titulo (chave number(5), numero_nota number(10))");
    Exec("insert into vorna_fin.nota values ('0012', 'A')");
    Exec("insert into vorna_fin.nota values ('7', 'B')");
    Exec("insert into vorna_fin.titulo values (1, 12)");
    Exec("insert into vorna_fin.titulo values (2, 8)");
    Exec("create view vorna_fin.v_titulo_nota as select t.chave, n.numero, n.serie from vorna_fin.titulo t "
         "join vorna_fin.nota n on n.numero = t.numero_nota");
    auto j = Query("select chave || ':' || numero || serie from vorna_fin.v_titulo_nota order by chave");
    EXPECT_EQ(Column(*j), "1:0012A");
}

// The parameter shapes the product's SQL uses: a number that may be 0 for "any", a number
// against a VARCHAR2 column, a number bound as text, and a null that means "any".
TEST_P(DriverTrapsTest, ParametersTakeTheTypeTheirPlaceNeeds) {
    Exec("create table vorna_fin.item (id number(5), codigo varchar2(10), qtd number(10,2))");
    Exec("insert into vorna_fin.item values (1, '12', 5)");
    Exec("insert into vorna_fin.item values (2, '13', 0)");
    Exec("insert into vorna_fin.item values (3, '7', 12.5)");
    struct Case { const char* where; DbValue p; const char* ids; };
    const Case cases[] = {
        {"(:p = 0 or id = :p)", DbValue::FromInt(0), "1 2 3"},
        {"(:p = 0 or id = :p)", DbValue::FromInt(2), "2"},
        {"codigo = :p", DbValue::FromInt(12), "1"},
        {"qtd = :p", DbValue::FromText("5"), "1"},
        {"qtd + :p = 6", DbValue::FromText("1"), "1"},
        {"id = :p", DbValue::FromText("2"), "2"},
        {"(:p is null or id = :p)", DbValue{}, "1 2 3"},
        {"(:p is null or id = :p)", DbValue::FromInt(3), "3"},
        {"(:p is null or codigo = :p)", DbValue::FromText("7"), "3"},
    };
    for (const Case& c : cases) {
        auto st = conn->Prepare(std::string("select id from vorna_fin.item where ") + c.where + " order by id");
        for (int i = 1; i <= st->ParamCount(); ++i) st->Bind(i, c.p);
        std::string ids;
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            ids += (ids.empty() ? "" : " ") + v.AsText();
        }
        EXPECT_EQ(ids, c.ids) << c.where << " with " << (c.p.IsNull() ? std::string("null") : c.p.AsText());
    }
}

// USER and UID are the clerk's the host set, each session its own; SYSDATE is whole seconds of
// the session's clock, in the session's time zone on the server.
TEST_P(DriverTrapsTest, UserUidAndSysdateAreTheSessionsOwn) {
    auto outra = Abre("Outra");
    conn->SetUserName("ANA", 7);
    outra->SetUserName("BETO", 12);
    EXPECT_EQ(Read(*conn, "select user || '/' || uid from dual"), "ANA/7");
    EXPECT_EQ(Read(*outra, "select user || '/' || uid from dual"), "BETO/12");
    if (NoPostgres()) {
        // Thirteen hours east of the first session.
        PQclear(PQexec(static_cast<PGconn*>(conn->NativeHandle()), "SET TIME ZONE 'UTC'"));
        PQclear(PQexec(static_cast<PGconn*>(outra->NativeHandle()), "SET TIME ZONE 'Etc/GMT-13'"));
    }
    auto sysdate = [](TDbConnection& c) {
        auto st = c.Prepare("select sysdate from dual");
        DbValue v;
        EXPECT_TRUE(st->Step());
        st->ReadColumn(0, v);
        EXPECT_TRUE(st->ColumnIsDate(0));
        return v.AsDouble();
    };
    const double a = sysdate(*conn), b = sysdate(*outra);
    // Whole seconds, as Oracle's DATE holds them (the embedded driver keeps the milliseconds).
    if (NoPostgres()) {
        for (double d : {a, b}) EXPECT_NEAR(std::round(d * 86400), d * 86400, 1e-3) << "fractions of a second";
    }
    const double hours = (b - a) * 24;
    EXPECT_NEAR(hours, NoPostgres() ? 13 : 0, 2.0 / 3600) << hours;
    // A clock the program fixed is every session's.
    SetServerClock(EncodeDateTime(2025, 2, 28, 23, 59, 58));
    EXPECT_EQ(Read(*outra, "select to_char(sysdate, 'dd/mm/yyyy hh24:mi:ss') from dual"), "28/02/2025 23:59:58");
    ResetServerClock();
}

// A value drawn from a sequence is gone, whatever becomes of the transaction that drew it.
TEST_P(DriverTrapsTest, ASequenceDrawnInATransactionThatRollsBackDoesNotGoBack) {
    Exec("create sequence vorna_fin.sq_lote start with 1 increment by 1");
    Exec("create table vorna_fin.lote (id number(5))");
    db->StartTransaction();
    EXPECT_EQ(Value("select vorna_fin.sq_lote.nextval from dual"), "1");
    Exec("insert into vorna_fin.lote values (vorna_fin.sq_lote.currval)");
    db->Rollback();
    EXPECT_EQ(Value("select count(*) from vorna_fin.lote"), "0");
    EXPECT_EQ(Value("select vorna_fin.sq_lote.nextval from dual"), "2");
    EXPECT_EQ(Value("select vorna_fin.sq_lote.currval from dual"), "2");
}

// A row another session holds FOR UPDATE is refused at once with NOWAIT, read meanwhile, and the
// other's once the holder commits.
TEST_P(DriverTrapsTest, ForUpdateNowaitAgainstASecondSessionIsRefusedAtOnce) {
    TempDir dir;
    CompartilhaArquivo(dir.Path("lote.db"));
    auto dono = Abre("Dono");
    auto outro = Abre("Outro");
    dono->Execute("create table vorna_fin.lote (id number(5), situacao varchar2(1))");
    dono->Execute("insert into vorna_fin.lote values (1, 'A')");
    EXPECT_EQ(Read(*dono, "select id from vorna_fin.lote where id = 1 for update"), "1");
    EXPECT_TRUE(dono->InTransaction());
    std::string error;
    try {
        Read(*outro, "select id from vorna_fin.lote where id = 1 for update nowait");
    } catch (const EDatabaseError& e) {
        error = e.Message();
    }
    EXPECT_EQ(error.substr(0, error.find(" (")), "ORA-00054: resource busy and acquire with NOWAIT specified");
    EXPECT_EQ(Read(*outro, "select situacao from vorna_fin.lote where id = 1"), "A");
    dono->Commit();
    EXPECT_EQ(Read(*outro, "select id from vorna_fin.lote where id = 1 for update nowait"), "1");
    outro->Execute("update vorna_fin.lote set situacao = 'E' where id = 1");
    outro->Commit();
    EXPECT_EQ(Read(*dono, "select situacao from vorna_fin.lote where id = 1"), "E");
}

// A table's row edited twice, and a new row edited after its insert, each time the one row it was
// read from, beside a twin that stays as it was.
TEST_P(DriverTrapsTest, ATableRowWrittenTwiceIsTheSameRowEachTime) {
    Exec("create table work_gemeas (nome varchar2(10), valor number(5))");
    Exec("insert into work_gemeas values ('x', 1)");
    Exec("insert into work_gemeas values ('x', 1)");
    TTable t;
    t.SetDatabaseName("Data_Base");
    t.SetTableName("work_gemeas");
    t.Open();
    for (int valor : {2, 3}) {
        t.First();
        t.Edit();
        t.FieldByName("VALOR")->SetAsInteger(valor);
        t.Post();
    }
    t.Append();
    t.FieldByName("NOME")->SetAsString("y");
    t.FieldByName("VALOR")->SetAsInteger(4);
    t.Post();
    for (const char* nome : {"z", "w"}) {
        t.Edit();
        t.FieldByName("NOME")->SetAsString(nome);
        t.Post();
    }
    auto q = Query("select nome || valor from work_gemeas order by valor");
    EXPECT_EQ(Column(*q), "x1 x3 w4");
    t.First();
    t.Delete();
    EXPECT_EQ(Column(*q), "x1 w4");
}

}  // namespace vorna::test
