// Settling 1,000 receivable titles on a database file with the statements a settlement writes for
// each title (the receipt's key from its sequence, the title read FOR UPDATE, the receipt inserted,
// the title's received amount and settlement date updated) through TQuery: all titles in one
// transaction and each title in a transaction of its own, against the same statements prepared
// once with bare SQLite in one transaction; all titles in one transaction within 3 times that floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

using vorna::TDbConnection;

// Times one settlement written three ways on the same database file. Shared builds the file and
// its titles at the first call, Baixa holds the three TQuery statements, and the two TQuery
// benchmarks differ only in where they commit. BareSqlite repeats the steps on the raw handle of
// the same connection. Nothing is undone between rounds: the titles are overwritten with the same
// amounts while the receipt tables keep growing, so receipt keys have to go on rising.
constexpr int kTitles = 1000;

vorna::bench::BancoArquivo& Shared() {
    static vorna::bench::BancoArquivo a("baixa");
    // A function-local static runs this lambda once per process, so later rounds reuse the tables
    // instead of creating them again. It can use a without a capture because a is static too, and
    // a has to be declared first.
    static const bool feita = [] {
        TDbConnection& c = *a.conn;
        c.Execute("create sequence vorna_fin.sq_recebimento");
        c.Execute("create table vorna_fin.titulo (sequencial number(10) primary key, valor number(15,2),"
                  " valor_recebido number(15,2), data_baixa date)");
        c.Execute("create table vorna_fin.recebimento (sequencial number(10) primary key, titulo number(10),"
                  " valor number(15,2), juros number(15,2), data date)");
        c.StartTransaction();
        for (int t = 1; t <= kTitles; ++t) c.Execute("insert into vorna_fin.titulo values (" + std::to_string(t) + ", 1234.56, 0, null)");
        c.Commit();
        return true;
    }();
    (void)feita;
    return a;
}

// The SQL is set once in the constructor and only parameters change per title, so building a Baixa
// before the timed loop keeps that setup out of the figures.
struct Baixa {
    vorna::TQuery titulo, recebimento, atualiza;
    Baixa() {
        for (vorna::TQuery* q : {&titulo, &recebimento, &atualiza}) q->SetDatabaseName("Data_Base");
        titulo.SQL.Add("select valor, valor_recebido from vorna_fin.titulo where sequencial = :t for update");
        recebimento.SQL.Add("insert into vorna_fin.recebimento values (vorna_fin.sq_recebimento.nextval, :t, :valor,"
                            " :juros, sysdate)");
        atualiza.SQL.Add("update vorna_fin.titulo set valor_recebido = :valor, data_baixa = sysdate where sequencial = :t");
    }
    void Um(int t) {
        titulo.Close();
        titulo.ParamByName("t").SetAsInteger(t);
        titulo.Open();
        // The settlement leaves valor alone, so each pass computes 1234.56 + 0.0123 = 1234.5723
        // again, two decimals more than number(15,2) declares.
        const double valor = titulo.Fields()[0]->AsFloat() + 0.0123;   // the interest's odd cents round away
        recebimento.ParamByName("t").SetAsInteger(t);
        recebimento.ParamByName("valor").SetAsFloat(valor);
        recebimento.ParamByName("juros").SetAsFloat(0.0123);
        recebimento.ExecSQL();
        // The amount replaces valor_recebido rather than adding to it, so settling the same title
        // in the next iteration stores the same figure.
        atualiza.ParamByName("valor").SetAsFloat(valor);
        atualiza.ParamByName("t").SetAsInteger(t);
        atualiza.ExecSQL();
        titulo.Close();
    }
};

void OneTransaction(benchmark::State& state) {
    vorna::bench::BancoArquivo& a = Shared();
    Baixa b;
    for (auto _ : state) {
        a.db.StartTransaction();
        for (int t = 1; t <= kTitles; ++t) b.Um(t);
        a.db.Commit();
    }
    state.SetItemsProcessed(state.iterations() * kTitles);
}

// An iteration commits 1,000 times here against once in OneTransaction, so the gap between the two
// is the price of the extra transactions. No goal is tied to it.
void TransactionPerTitle(benchmark::State& state) {
    vorna::bench::BancoArquivo& a = Shared();
    Baixa b;
    for (auto _ : state) {
        for (int t = 1; t <= kTitles; ++t) {
            a.db.StartTransaction();
            b.Um(t);
            a.db.Commit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kTitles);
}

void BareSqlite(benchmark::State& state) {
    auto* h = static_cast<sqlite3*>(Shared().conn->NativeHandle());
    vorna::bench::ContadorNu contador(h);
    // A table of its own keeps these receipts out of recebimento, where keys from this separate
    // counter could collide with those of sq_recebimento.
    sqlite3_exec(h, "CREATE TABLE IF NOT EXISTS BENCH_REC (S INTEGER, T INTEGER, V REAL, J REAL, D REAL)", nullptr, nullptr, nullptr);
    const char* sql[] = {"SELECT VALOR, VALOR_RECEBIDO FROM VORNA_FIN__TITULO WHERE SEQUENCIAL = ?1",
                         "INSERT INTO BENCH_REC VALUES (?1, ?2, ?3, ?4, julianday('now'))",
                         "UPDATE VORNA_FIN__TITULO SET VALOR_RECEBIDO = ?1, DATA_BAIXA = julianday('now') WHERE SEQUENCIAL = ?2"};
    sqlite3_stmt* st[3];
    for (int i = 0; i < 3; ++i) sqlite3_prepare_v2(h, sql[i], -1, &st[i], nullptr);
    // SQLite refuses new bindings on a statement that was stepped and not reset, so the reset
    // prepares the next title. An insert or update finishes in a single step.
    auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (int t = 1; t <= kTitles; ++t) {
            // Drawn after BEGIN, so the counter's update joins the one transaction instead of
            // committing by itself.
            const long long k = contador.Proximo();
            sqlite3_bind_int(st[0], 1, t);
            sqlite3_step(st[0]);
            // The column has to be read before the reset below, which ends the row. Here 1234.56 +
            // 0.01 gives 1234.57.
            const double valor = sqlite3_column_double(st[0], 0) + 0.01;
            sqlite3_reset(st[0]);
            sqlite3_bind_int64(st[1], 1, k);
            sqlite3_bind_int(st[1], 2, t);
            sqlite3_bind_double(st[1], 3, valor);
            sqlite3_bind_double(st[1], 4, 0.01);
            run(st[1]);
            sqlite3_bind_double(st[2], 1, valor);
            sqlite3_bind_int(st[2], 2, t);
            run(st[2]);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
    state.SetItemsProcessed(state.iterations() * kTitles);
}

}  // namespace

// The fixed count becomes part of the reported name, "OneTransaction/iterations:5". The goal in
// main looks up that exact text, so changing the count only here leaves the goal not measured.
BENCHMARK(OneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TransactionPerTitle)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(argc, argv, {Meta::RazaoCpu("1,000 settlements through TQuery in one transaction / bare SQLite", "OneTransaction/iterations:5",
                                        "BareSqlite/iterations:5", 3.0)});
}
