// The database object over a connection, the connection name's choice of driver, and the SQLite
// file's faults, copy and sequences across files: the embedded driver's cases, but for the one
// that opens the server (a sequence's rollback on both is in driver_traps_test).
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/dois_drivers.h"
#include "tests/support/processo.h"

namespace vorna::test {

static std::string One(const char* sql) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.Add(sql);
    q.Open();
    return q.Fields()[0]->AsString();
}

TEST(DatabaseHandle, AdoptedTwiceDetachedAndClosedTheHostConnectionStaysOpen) {
    auto host = OpenSqliteConnection(":memory:");
    host->Execute("create table vorna.vorna_session (name varchar2(60), c_value varchar2(200), n_value number)");
    host->Execute("insert into vorna.vorna_session values ('*BDE*LANGUAGE', '3', 1)");
    {
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        int connects = 0;
        db.AfterConnect = [&](TObject*) { ++connects; };
        db.SetHandle(host.get());
        EXPECT_TRUE(db.Connected());
        EXPECT_TRUE(db.HandleBorrowed());
        EXPECT_EQ(One("select c_value from vorna.vorna_session"), "3");
        db.SetHandle(nullptr);
        EXPECT_FALSE(db.Connected());
        db.SetHandle(host.get());
        EXPECT_EQ(One("select count(*) from vorna.vorna_session"), "1");
        db.Close();
        EXPECT_EQ(connects, 0);   // adopting is not connecting
    }
    // The host's connection outlived the database object and still works.
    auto st = host->Prepare("select count(*) from vorna.vorna_session");
    ASSERT_TRUE(st->Step());
    DbValue v;
    st->ReadColumn(0, v);
    EXPECT_EQ(v.i, 1);
}

TEST(DatabaseHandle, AHandleOfAnotherSessionIsRefusedAndTheDatabaseStaysClosed) {
    auto other = OpenSqliteConnection(":memory:", "Outra");
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    try {
        db.SetHandle(other.get());
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Database handle owned by a different session");
    }
    EXPECT_FALSE(db.Connected());
}

TEST(DatabaseHandle, WithoutAHandleTheDatabaseConnectsWithItsParametersAndRunsAfterConnect) {
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.Params.Add("SERVER NAME=:memory:");
    db.Params.Add("USER NAME=vorna_app");
    std::string seen;
    db.AfterConnect = [&](TObject*) { seen = One("select user from dual"); };
    EXPECT_EQ(One("select 2 from dual"), "2");
    EXPECT_EQ(seen, "VORNA_APP");
    EXPECT_FALSE(db.HandleBorrowed());
}

// The form of the name chooses the driver: a PostgreSQL URI or libpq's keyword=value pairs naming
// a host or a database are the server's; any other name is a SQLite file.
TEST(ConnectionName, TheServersFormsAreToldFromFileNames) {
    struct Case { const char* name; bool server; };
    const Case cases[] = {
        {"postgresql://vorna@db.empresa/vorna", true},
        {"postgres://db.empresa:5433/vorna", true},
        {"  POSTGRESQL://db/vorna", true},
        {"host=/tmp/pg dbname=vorna", true},
        {"dbname=vorna", true},
        {"user=clerk host=db.empresa", true},
        {"service=vorna", true},
        {"/var/lib/vorna/vorna.db", false},
        {"C:\\dados\\vorna.db", false},
        {"vorna.db", false},
        {":memory:", false},
        {"", false},
        {"relatorio=2024.db", false},
        {"ghost=1", false},
        {"/dados/host=1/vorna.db", false},
        {"postgresql.db", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsServerConnectionName(c.name), c.server) << c.name;
}

// A SERVER NAME of the server's form opens the server driver, with the user name given.
TEST(DatabaseHandle, AServerNameOfThePostgresFormConnectsToTheServer) {
    if (ServidorDeTeste().empty()) GTEST_SKIP() << kSemServidor;
    BancoNoServidor banco;
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.Params.Add("SERVER NAME=" + banco.Nome());
    db.Params.Add("USER NAME=vorna_app");
    EXPECT_EQ(One("select user from dual"), "VORNA_APP");
    ASSERT_NE(db.Handle(), nullptr);
    auto* pg = static_cast<PGconn*>(db.Handle()->NativeHandle());
    EXPECT_EQ(std::string(PQdb(pg)).rfind("vorna_caso_", 0), 0u) << PQdb(pg);
}

TEST(DatabaseHandle, ClosingTheDatabaseClosesItsDataSets) {
    auto host = OpenSqliteConnection(":memory:");
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.SetHandle(host.get());
    TQuery q;
    q.SetDatabaseName("data_base");
    q.SQL.Add("select 1 x from dual");
    q.Open();
    db.SetHandle(nullptr);
    EXPECT_FALSE(q.Active());
    db.SetHandle(host.get());
    q.Open();
    EXPECT_EQ(q.FieldByName("X")->AsInteger(), 1);
}

// The faults of the database file itself say what is wrong with which file, in Portuguese. A file
// that is no database fails at the first read and closes its handle (the leak checker of the
// sanitizer build would report it otherwise).
TEST(SqliteFile, FaultsOfTheFileNameItAndSayWhatIsWrong) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vorna_db_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string texto = (dir / "texto.db").string(), banco = (dir / "banco.db").string();
    std::ofstream(texto) << "isto não é um banco de dados\n";
    OpenSqliteConnection(banco)->Execute("create table vorna_fin.t (x number)");
    struct Caso {
        const char* nome;
        std::string caminho;
        std::string comando;   // run once open; "" for none
        std::string mensagem;
    };
    const Caso casos[] = {
        {"a text file", texto, "", "O arquivo \"" + texto + "\" não é um banco de dados SQLite (SQLite: o arquivo não é um banco de dados)"},
        {"a folder that does not exist", (dir / "nao" / "x.db").string(), "",
         "Não foi possível abrir o banco de dados \"" + (dir / "nao" / "x.db").string() + "\": arquivo ou pasta não encontrado (SQLite: não foi possível abrir o arquivo do banco de dados)"},
        {"a database opened read-only", "file:" + banco + "?mode=ro", "insert into vorna_fin.t values (1)",
         "Não é possível gravar no banco de dados \"" + banco +
             "\": o arquivo é somente para leitura (SQLite: tentativa de gravar num banco de dados somente para leitura)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            auto conn = OpenSqliteConnection(c.caminho);
            if (!c.comando.empty()) conn->Execute(c.comando);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    std::string conteudo;
    std::getline(std::ifstream(texto), conteudo);
    EXPECT_EQ(conteudo, "isto não é um banco de dados");   // left as it was
    std::filesystem::remove_all(dir);
}

// A copy holds the source's tables, rows, sequences and NUMBER checks, replaces what the target
// held, and the two go their own ways afterwards.
TEST(DatabaseCopy, TheTargetGetsTheSourcesTablesRowsAndSequencesAndStaysApart) {
    auto source = OpenSqliteConnection(":memory:");
    source->Execute("create table vorna_fin.conta (id number(4) primary key, saldo number(10,2), aberta date)");
    source->Execute("insert into vorna_fin.conta values (1, 10.5, to_date('02/01/2025', 'dd/mm/yyyy'))");
    source->Execute("create sequence vorna_fin.sq_conta start with 41");
    auto target = OpenSqliteConnection(":memory:");
    target->Execute("create table vorna_fin.sobra (x number)");

    CopySqliteDatabase(*source, *target);
    TDatabase db;
    db.SetDatabaseName("Data_Base");
    db.SetHandle(target.get());
    EXPECT_EQ(One("select saldo || '/' || to_char(aberta, 'dd/mm/yyyy') from vorna_fin.conta"), "10,5/02/01/2025");
    EXPECT_EQ(One("select vorna_fin.sq_conta.nextval from dual"), "41");
    EXPECT_THROW(target->Execute("insert into vorna_fin.conta values (2, 123456789.1, null)"), EDatabaseError);
    EXPECT_THROW(target->Execute("select x from vorna_fin.sobra"), EDatabaseError);

    target->Execute("insert into vorna_fin.conta values (3, 1, null)");
    auto st = source->Prepare("select count(*) from vorna_fin.conta");
    ASSERT_TRUE(st->Step());
    DbValue n;
    st->ReadColumn(0, n);
    EXPECT_EQ(n.AsText(), "1");
}

namespace {

long long NextOf(TDbConnection& c, const std::string& sequence) {
    auto st = c.Prepare("select " + sequence + ".nextval from dual");
    EXPECT_TRUE(st->Step());
    DbValue v;
    st->ReadColumn(0, v);
    return v.AsInt64();
}

}  // namespace

// As on Oracle, a value handed out stays used whatever becomes of the transaction that took it,
// on every connection to the database and after it is opened again.
TEST(Sequences, AValueHandedOutIsNeverHandedOutAgainAfterARollback) {
    TempDir dir;
    const std::string file = dir.Path("sequencias.db");
    for (const std::string& path : {std::string(":memory:"), file}) {
        auto a = OpenSqliteConnection(path);
        a->Execute("create sequence vorna_fin.sq_movimento_bancario start with 5001");
        a->StartTransaction();
        EXPECT_EQ(NextOf(*a, "vorna_fin.sq_movimento_bancario"), 5001) << path;
        a->Rollback();
        EXPECT_EQ(NextOf(*a, "vorna_fin.sq_movimento_bancario"), 5002) << path;
    }
    auto a = OpenSqliteConnection(file);
    auto b = OpenSqliteConnection(file);
    a->Execute("create sequence vorna.sq_desce start with 10 increment by -1");
    a->Execute("create table vorna_fin.movimento (n number not null)");

    a->StartTransaction();
    EXPECT_EQ(NextOf(*a, "vorna_fin.sq_movimento_bancario"), 5003);
    a->Rollback();
    EXPECT_EQ(NextOf(*b, "vorna_fin.sq_movimento_bancario"), 5004);   // the other connection

    // A block undone by its error, inside a transaction that commits.
    a->StartTransaction();
    EXPECT_THROW(a->Execute("BEGIN INSERT INTO vorna_fin.movimento VALUES (vorna_fin.sq_movimento_bancario.NEXTVAL);"
                            " RAISE_APPLICATION_ERROR(-20001, 'recusado'); END;"),
                 EDatabaseError);
    a->Commit();
    // A statement of its own that fails.
    EXPECT_THROW(a->Execute("insert into vorna_fin.movimento values (nullif(vorna_fin.sq_movimento_bancario.nextval, 0) * null)"),
                 EDatabaseError);
    EXPECT_EQ(NextOf(*b, "vorna_fin.sq_movimento_bancario"), 5007);

    b->StartTransaction();
    EXPECT_EQ(NextOf(*b, "sq_desce"), 10);   // a VORNA sequence, named without its schema
    b->Rollback();
    EXPECT_EQ(NextOf(*a, "vorna.sq_desce"), 9);
    a->StartTransaction();
    EXPECT_EQ(NextOf(*a, "vorna.sq_desce"), 8);
    a.reset();   // closed with its transaction open
    b.reset();

    auto c = OpenSqliteConnection(file);
    EXPECT_EQ(NextOf(*c, "vorna_fin.sq_movimento_bancario"), 5008);
    EXPECT_EQ(NextOf(*c, "vorna.sq_desce"), 7);
    c->StartTransaction();
    EXPECT_EQ(NextOf(*c, "vorna_fin.sq_movimento_bancario"), 5009);
    c->Rollback();
    // Made again, a sequence starts afresh.
    c->Execute("drop sequence vorna_fin.sq_movimento_bancario");
    c->Execute("create sequence vorna_fin.sq_movimento_bancario start with 1");
    EXPECT_EQ(NextOf(*c, "vorna_fin.sq_movimento_bancario"), 1);
}

}  // namespace vorna::test
