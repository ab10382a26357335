// The shipped-box transfer's ">>" of 2,000 boxes between two orders of this database, through the
// form, against the same updates and routine calls as plain prepared statements in one
// transaction: what the form, its queries and its blocks add (the ratio's target is at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_metas.h"
#include "bench_sqlite.h"
#include "frame/NumEdit.h"
#include "host/HostDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"

namespace {

// Moves the same boxes from order 5001 to order 5002 in two ways and puts them back after each
// pass. Dados builds the shared database once; PeloFormulario fills in the form and clicks its
// button, while PorComandos runs prepared statements on the same connection. Both call Volta with
// the timing paused, so every pass, and the benchmark that runs next, finds the boxes on item
// 7001. That restoring step must stay at the end of each loop, or later passes would have another
// starting point.
constexpr int kCaixas = 2000;

struct Caixas : vorna::bench::BancoBench {
    Caixas() {
        using namespace vorna;
        conn = OpenHostDatabase(":memory:").connection;
        conn->SetUserName("BENCH", 1);
        for (const char* sql : {
                 "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (10, 'FRIGORIFICO ALFA LTDA')",
                 "insert into vorna_ven.pedido (sequencial_pedido, codigo_cliente, situacao) values (5001, 10, 'A')",
                 "insert into vorna_ven.pedido (sequencial_pedido, codigo_cliente, situacao) values (5002, 10, 'A')",
                 "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (101, 123, 'PICANHA')",
                 "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7001, 5001, 101)",
                 "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7101, 5002, 101)",
             })
            conn->Execute(sql);
        Carrega("INSERT INTO VORNA_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
                "SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) VALUES (?1, 7001, ?2, 101, 20.5, 1)",
                kCaixas, [](sqlite3_stmt* st, int r) {
                    // Keys run from 10000 to 11999 and box numbers from 100000 to 101999, so the
                    // two cannot be mistaken for each other.
                    sqlite3_bind_int(st, 1, 10000 + r);
                    sqlite3_bind_int(st, 2, 100000 + r);
                });
        Abre();
    }
    // Every box back on the origin's item, no log and no key lists.
    void Volta() {
        conn->Execute("update vorna_ven.item_pedido_lote set sequencial_item_pedido = 7001");
        // PorComandos looks up this log by box number, so rows left here would be found by the
        // next pass, and the table would grow by 2,000 rows each time.
        conn->Execute("delete from vorna_ven.controle_etiqueta");
        conn->Execute("delete from vorna.clausula_in");
    }
};

Caixas& Dados() {
    static Caixas* d = new Caixas;   // kept until the program ends
    return *d;
}

void PeloFormulario(benchmark::State& state) {
    using namespace vorna;
    Caixas& d = Dados();
    UiDriver ui;
    ui.AnswerRemaining(mbYes);
    TF_ExportacaoProdutosExpedidos form;
    form.nedtPedOrigem->SetValue(5001);
    // Assigning a value is not the same as leaving the field, so the exit handlers are called by
    // hand, the orders before the items.
    form.nedtPedOrigemExit(nullptr);
    form.nedtPedDestino->SetValue(5002);
    form.nedtPedDestinoExit(nullptr);
    form.Edt_ItemOrigemExit(nullptr);
    form.Edt_ItemDestinoExit(nullptr);
    for (auto _ : state) {
        form.btnOrigemDestinoTodosClick(nullptr);
        state.PauseTiming();
        d.Volta();
        // Volta changes the rows directly on the connection, behind the form's queries; both are
        // reopened so that the next click works from the restored boxes.
        for (TQuery* q : {form.Q_Origem, form.Q_Destino}) {
            q->Close();
            q->Open();
        }
        state.ResumeTiming();
    }
}

void PorComandos(benchmark::State& state) {
    using namespace vorna;
    Caixas& d = Dados();
    TDbConnection& c = *d.conn;
    std::vector<int> caixas;
    {
        // The keys are read once, untimed, and stay valid for all passes because moves and Volta
        // change only a box's item. The block ends this statement before any transaction starts.
        auto st = c.Prepare("select id_item_pedido_lote from vorna_ven.item_pedido_lote order by 1");
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            caixas.push_back(static_cast<int>(v.AsInt64()));
        }
    }
    for (auto _ : state) {
        c.StartTransaction();
        // Preparing is part of the timed work: each pass prepares these seven statements once and
        // reuses them for all 2,000 boxes.
        auto item = c.Prepare("select sequencial_item_pedido from vorna_ven.item_pedido where sequencial_pedido = ? "
                              "and sequencial_produto = ?");
        auto caixa = c.Prepare("select numero_caixa, sequencial_item_pedido from vorna_ven.item_pedido_lote "
                               "where id_item_pedido_lote = ?");
        // :ID appears twice but is one parameter, so the call below binds just two values, the
        // target item and then the box key.
        auto move = c.Prepare("BEGIN UPDATE VORNA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :S "
                              "WHERE ID_ITEM_PEDIDO_LOTE = :ID; "
                              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(:ID); END;");
        auto lista = c.Prepare("insert into vorna.clausula_in (chave, numero) values (?, ?)");
        auto log = c.Prepare("select id_controle_etiqueta from vorna_ven.controle_etiqueta where numero_caixa = ?");
        auto seq = c.Prepare("select vorna_ven.sq_controle_etiqueta.nextval from dual");
        auto grava = c.Prepare("insert into vorna_ven.controle_etiqueta (id_controle_etiqueta, numero_caixa, "
                               "sequencial_pedido_origem, sequencial_pedido_destino, data_transferencia, "
                               "usuario_transferencia) values (?, ?, 5001, 5002, sysdate, user)");
        // Binds the arguments from position 1 and returns the first column of the first row, or a
        // default DbValue when the statement gives no row.
        auto run = [](TDbStatement& st, std::vector<DbValue> args) {
            st.Reset();
            for (size_t i = 0; i < args.size(); ++i) st.Bind(static_cast<int>(i) + 1, args[i]);
            DbValue v;
            if (st.Step() && st.ColumnCount() > 0) st.ReadColumn(0, v);
            while (st.Step()) {
            }
            return v;
        };
        for (int id : caixas) {
            DbValue numero, origem;
            // Stepped by hand because run returns a single column and both the number and the item
            // are needed. The key came from this table, so a row is there.
            caixa->Reset();
            caixa->Bind(1, DbValue::FromInt(id));
            caixa->Step();
            caixa->ReadColumn(0, numero);
            caixa->ReadColumn(1, origem);
            while (caixa->Step()) {
            }
            const DbValue alvo = run(*item, {DbValue::FromInt(5002), DbValue::FromInt(101)});
            // The origin was read before this update; read afterwards, it would be 7101, the
            // target, instead of 7001.
            run(*move, {alvo, DbValue::FromInt(id)});
            run(*lista, {DbValue::FromInt(1), origem});
            run(*lista, {DbValue::FromInt(2), alvo});
            // The result is dropped: only the cost of the lookup counts. The number is bound as
            // text, 100000 becoming '100000', as it is for the insert below.
            run(*log, {DbValue::FromText(numero.AsText())});
            const DbValue chave = run(*seq, {});
            run(*grava, {chave, DbValue::FromText(numero.AsText())});
        }
        // Runs once per pass, after the last box has moved and before the commit, so both items
        // are brought up to date in the same transaction as the moves.
        c.Execute("BEGIN VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7001); "
                  "UPDATE VORNA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 7101; "
                  "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7101); END;");
        c.Commit();
        state.PauseTiming();
        d.Volta();
        state.ResumeTiming();
    }
}

BENCHMARK(PorComandos)->Unit(benchmark::kMillisecond);
BENCHMARK(PeloFormulario)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    using vorna::bench::Meta;
    return vorna::bench::RodaComMetas(
        argc, argv, {Meta::Razao("\">>\" of 2,000 boxes, form / plain statements", "PeloFormulario", "PorComandos", 3.0)});
}
