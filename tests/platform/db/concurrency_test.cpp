// Sessions of several processes on one database file: a sequence hands each value out once, a
// row read FOR UPDATE is the reader's until it commits, NOWAIT refuses a locked row at once, and a
// session that cannot get the write lock waits as long as the settings say and then says why.
// The embedded driver's file locking alone: the server's races across processes are tested apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DB.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/db/Value.h"
#include "tests/support/concorrencia.h"
#include "tests/support/erro.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

constexpr int kProcessos = 4;

long long Numero(TDbConnection& c, const std::string& sql) {
    auto st = c.Prepare(sql);
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v.IsNull() ? -1 : static_cast<long long>(v.AsDouble());
}

// Every child draws from the sequence, one statement at a time outside any transaction and in
// transactions of ten draws with an insert: no value comes out twice, none is skipped.
TEST(Concorrencia, SequenceValuesAreDrawnOnceAcrossProcesses) {
    TempDir dir;
    const std::string file = dir.Path("seq.db");
    OpenSqliteConnection(file)->Execute("create sequence vorna_fin.seq_corrida");
    OpenSqliteConnection(file)->Execute("create table vorna_fin.chave (id number(10))");
    constexpr int kSoltos = 150, kLotes = 15;
    auto textos = EmProcessos(kProcessos, [&](int) {
        auto c = OpenSqliteConnection(file);
        std::string out;
        for (int i = 0; i < kSoltos; ++i) out += std::to_string(Numero(*c, "select vorna_fin.seq_corrida.nextval from dual")) + " ";
        for (int l = 0; l < kLotes; ++l) {
            c->StartTransaction();
            for (int i = 0; i < 10; ++i) {
                out += std::to_string(Numero(*c, "select vorna_fin.seq_corrida.nextval from dual")) + " ";
                c->Execute("insert into vorna_fin.chave values (vorna_fin.seq_corrida.currval)");
            }
            c->Commit();
        }
        return out;
    });
    std::set<long long> vistos;
    size_t tirados = 0;
    for (const std::string& t : textos) {
        ASSERT_EQ(t.find("ERRO"), std::string::npos) << t;
        std::istringstream in(t);
        for (long long v; in >> v; ++tirados) vistos.insert(v);
    }
    const size_t total = kProcessos * (kSoltos + kLotes * 10);
    EXPECT_EQ(tirados, total);
    EXPECT_EQ(vistos.size(), total);   // no value twice
    EXPECT_EQ(*vistos.begin(), 1);
    EXPECT_EQ(*vistos.rbegin(), static_cast<long long>(total));   // none lost
    auto c = OpenSqliteConnection(file);
    EXPECT_EQ(Numero(*c, "select count(distinct id) from vorna_fin.chave"), kProcessos * kLotes * 10);
}

// A counter read FOR UPDATE and written back from what was read: every increment of every child
// lands, for the second reader waits for the first one's commit.
TEST(Concorrencia, ARowReadForUpdateIsTheReadersUntilItCommits) {
    TempDir dir;
    const std::string file = dir.Path("contador.db");
    {
        auto c = OpenSqliteConnection(file);
        c->Execute("create table vorna_fin.contador (id number(10), valor number(10))");
        c->Execute("insert into vorna_fin.contador values (1, 0)");
    }
    constexpr int kVezes = 100;
    auto textos = EmProcessos(kProcessos, [&](int) {
        auto c = OpenSqliteConnection(file);
        for (int i = 0; i < kVezes; ++i) {
            const long long v = Numero(*c, "select valor from vorna_fin.contador where id = 1 for update");
            auto up = c->Prepare("update vorna_fin.contador set valor = :v where id = 1");
            up->Bind(1, DbValue::FromInt(v + 1));
            up->Step();
            c->Commit();
        }
        return std::string("ok");
    });
    for (const std::string& t : textos) EXPECT_EQ(t, "ok");
    auto c = OpenSqliteConnection(file);
    EXPECT_EQ(Numero(*c, "select valor from vorna_fin.contador where id = 1"), kProcessos * kVezes);
}

struct Ajustes {
    TempDir dir;
    explicit Ajustes(const std::string& texto) {
        std::ofstream(dir.Path("vorna.ini")) << texto;
        setenv("VORNA_SETTINGS", dir.Path("vorna.ini").c_str(), 1);
    }
    ~Ajustes() { unsetenv("VORNA_SETTINGS"); }
};

// While one session holds a row FOR UPDATE, NOWAIT is refused at once, a writer gives up after
// the settings' wait with a message the user can act on, a reader still reads, and once the
// holder commits the others go on.
TEST(Concorrencia, ALockedDatabaseRefusesNowaitAndWaitsAsTheSettingsSay) {
    TempDir dir;
    const std::string file = dir.Path("espera.db");
    Ajustes ini("[database]\nBUSY TIMEOUT=50\n");
    auto dono = OpenSqliteConnection(file);
    dono->Execute("create table vorna_fin.lote (id number(10), situacao varchar2(1))");
    dono->Execute("insert into vorna_fin.lote values (1, 'A')");
    auto outro = OpenSqliteConnection(file);
    EXPECT_EQ(Numero(*dono, "select id from vorna_fin.lote where id = 1 for update"), 1);
    EXPECT_EQ(ErroDe([&] { Numero(*outro, "select id from vorna_fin.lote where id = 1 for update nowait"); }),
              "ORA-00054: resource busy and acquire with NOWAIT specified");
    const std::string ocupado = ErroDe([&] { outro->Execute("update vorna_fin.lote set situacao = 'E'"); });
    EXPECT_EQ(ocupado.rfind("O banco de dados \"" + file + "\" está em uso por outra sessão: tente novamente em instantes", 0), 0u)
        << ocupado;
    EXPECT_EQ(Numero(*outro, "select count(*) from vorna_fin.lote where situacao = 'A'"), 1);   // readers read
    dono->Commit();
    EXPECT_EQ(Numero(*outro, "select id from vorna_fin.lote where id = 1 for update nowait"), 1);
    outro->Execute("update vorna_fin.lote set situacao = 'E'");
    outro->Commit();
    EXPECT_EQ(Numero(*dono, "select count(*) from vorna_fin.lote where situacao = 'E'"), 1);
}


// Two sessions read the same title; one saves a new fine, then the other saves its own: the second
// is refused and the first one's value stays, through a live query and through a table alike.
// A column neither changed stays out of the way: saving another column still works.
TEST(Concorrencia, ASaveOverAnotherSessionsChangeIsRefused) {
    TempDir dir;
    const std::string file = dir.Path("titulo.db");
    auto conn = OpenSqliteConnection(file);
    conn->Execute("create table vorna_fin.titulo (id number(10) primary key, multa number(15,2), obs varchar2(40))");
    conn->Execute("insert into vorna_fin.titulo values (1, 10, 'a')");
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.SetHandle(conn.get());
    auto outro = OpenSqliteConnection(file);
    auto gravado = [&] {
        auto st = outro->Prepare("select multa || '/' || obs from vorna_fin.titulo where id = 1");
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v.AsText();
    };
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("select id, multa, obs from vorna_fin.titulo where id = 1");
    q.RequestLive = true;
    q.Open();
    q.FieldByName("ID")->ProviderFlags = pfInUpdate | pfInWhere | pfInKey;
    TTable t;
    t.SetDatabaseName("Data_Base");
    t.SetTableName("vorna_fin.titulo");
    t.Open();
    outro->Execute("update vorna_fin.titulo set multa = 20 where id = 1");
    q.Edit();
    q.FieldByName("MULTA")->SetAsFloat(30);
    EXPECT_EQ(ErroDe([&] { q.Post(); }), kRecordChanged);
    q.Cancel();
    t.Edit();
    t.FieldByName("MULTA")->SetAsFloat(40);
    EXPECT_EQ(ErroDe([&] { t.Post(); }), kRecordChanged);
    t.Cancel();
    EXPECT_EQ(gravado(), "20/a");
    q.Edit();
    q.FieldByName("OBS")->SetAsString("b");
    q.Post();
    EXPECT_EQ(gravado(), "20/b");
}

}  // namespace
}  // namespace vorna::test
