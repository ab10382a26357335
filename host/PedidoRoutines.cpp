/*
 * Answers database routines with amounts and prices the host program sets beforehand, rather than
 * working them out from orders or cheques. The pending-order and open-cheque amounts go through a
 * temp table: the setters write a row, and the registered functions read it back on the connection
 * of the call. The price-table routines read maps in a state object shared with the caller, and
 * log the arguments of each call there. RegisterPedidoRoutines must run on a connection before the
 * setters, because it creates the table they write to.
 */
#include "host/PedidoRoutines.h"

#include <string>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

// The amounts are session state, as package state lives per session.
constexpr const char* kTabela = "VORNA$VALOR_PEDIDO";

DbValue Valor(TDbConnection& c, const char* rotina, const DbValue& chave) {
    auto st = c.Prepare(std::string("SELECT VALOR FROM ") + kTabela + " WHERE ROTINA = :ROTINA AND CHAVE = :CHAVE");
    st->Bind(1, DbValue::FromText(rotina));
    st->Bind(2, DbValue::FromFloat(chave.AsDouble()));
    // Starting from 0 means a key with no row yields 0, not null.
    DbValue v = DbValue::FromFloat(0);
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

void Define(TDbConnection& c, const char* rotina, double chave, double valor) {
    // The primary key makes a second call overwrite the first: client 7 set to 100 and then to 250
    // keeps one row, with 250.
    auto st = c.Prepare(std::string("INSERT OR REPLACE INTO ") + kTabela + " (ROTINA, CHAVE, VALOR) VALUES (:R, :C, :V)");
    st->Bind(1, DbValue::FromText(rotina));
    st->Bind(2, DbValue::FromFloat(chave));
    st->Bind(3, DbValue::FromFloat(valor));
    st->Step();
}

// Setter and reader share these ROTINA values, which keep client 5 and cheque 5 in separate rows.
constexpr const char* kPendentes = "PEDIDOS_PENDENTES";
constexpr const char* kCheque = "VALOR_ABERTO_CHEQUE";

}  // namespace

void RegisterPedidoRoutines(TDbConnection& c) {
    c.Execute(std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kTabela +
              " (ROTINA VARCHAR2(30), CHAVE NUMBER, VALOR NUMBER, PRIMARY KEY (ROTINA, CHAVE))");
    TRoutineRegistry& r = c.Routines();
    // The client alone selects the amount; company and order do not change the answer.
    r.AddFunction("VORNA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", {"P_CODIGO_CLIENTE", "P_CODIGO_EMPRESA", "P_SEQUENCIAL_PEDIDO"},
                  [](TRoutineCall& k) { return Valor(k.connection, kPendentes, k.Arg(0)); });
    r.AddFunction("VORNA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", {"P_SEQUENCIAL_CHEQUE_PRE", "P_DATA"},
                  [](TRoutineCall& k) { return Valor(k.connection, kCheque, k.Arg(0)); });
}

void SetPedidosPendentes(TDbConnection& c, double cliente, double valor) { Define(c, kPendentes, cliente, valor); }

void SetValorAbertoCheque(TDbConnection& c, double cheque, double valor) { Define(c, kCheque, cheque, valor); }

namespace {

std::string Argumentos(const TRoutineCall& k) {
    std::string texto;
    // The separator goes before each argument but the first, so A, B, C gives "A|B|C".
    for (size_t i = 0; i < k.args.size(); ++i) texto += (i ? "|" : "") + k.args[i].AsText();
    return texto;
}

// An unset optional becomes a null column, distinct from a stored 0.
DbValue Opcional(const std::optional<double>& v) { return v ? DbValue::FromFloat(*v) : DbValue{}; }

// The order here must match the column names given to AddTableFunction.
std::vector<DbValue> LinhaPreco(const TPrecoTabela& p) {
    return {DbValue::FromFloat(p.precoMinimo),   DbValue::FromFloat(p.tabelaPrecoBase), Opcional(p.produtoBase),
            Opcional(p.numeroTabelaBase),        DbValue::FromFloat(p.precoBase),       DbValue::FromFloat(p.precoLiberado),
            DbValue::FromFloat(p.precoPromocao), DbValue::FromFloat(p.pesoMinimoNegociado),
            DbValue::FromFloat(p.precoTabela)};
}

// Both price routines take the price table first and the product second, so one key serves both
// maps.
TTabelaPrecoState::Chave ChaveDe(const TRoutineCall& k) { return {k.Arg(0).AsDouble(), k.Arg(1).AsDouble()}; }

}  // namespace

std::shared_ptr<TTabelaPrecoState> RegisterTabelaPrecoRoutines(TRoutineRegistry& r) {
    // Each lambda holds its own reference, so the state outlives the caller's pointer.
    auto state = std::make_shared<TTabelaPrecoState>();
    r.AddTableFunction("VORNA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO",
                       {"SEQ_TABELA_PRECO", "SEQ_PRODUTO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQ_CONDICAO_PAGAMENTO",
                        "DATA", "SEQUENCIAL_LINHA", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE",
                        "SEQ_ESPECIE_COBRANCA", "ID_SECAO_COMERCIAL", "PESO"},
                       {"PRECO_MINIMO", "TABELA_PRECO_BASE", "SEQUENCIAL_PRODUTO_BASE", "NUMERO_TABELA_BASE", "PRECO_BASE",
                        "PRECO_LIBERADO", "PRECO_PROMOCAO", "PESO_MINIMO_NEGOCIADO", "PRECO_TABELA"},
                       [state](TRoutineCall& k) {
                           // Logged before the lookup, so calls for unknown prices are recorded
                           // too.
                           state->chamadasPpl.push_back(Argumentos(k));
                           auto p = state->precos.find(ChaveDe(k));
                           // An unknown pair still returns one row, built from a default
                           // TPrecoTabela.
                           return TRoutineRows{LinhaPreco(p == state->precos.end() ? TPrecoTabela{} : p->second)};
                       });
    r.AddFunction("VORNA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA",
                  {"P_SEQUENCIAL_TABELA_PRECO", "P_SEQUENCIAL_PRODUTO", "P_SEQUENCIAL_LINHA",
                   "P_SEQUENCIAL_CONDICAO_PAGAMENTO", "P_CODIGO_CLIENTE", "P_SEQUENCIAL_REGIAO_VENDA"},
                  [state](TRoutineCall& k) {
                      state->chamadasValorTabela.push_back(Argumentos(k));
                      auto v = state->valoresTabela.find(ChaveDe(k));
                      return DbValue::FromFloat(v == state->valoresTabela.end() ? 0 : v->second);
                  });
    return state;
}

}  // namespace vorna::host
