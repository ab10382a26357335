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
    DbValue v = DbValue::FromFloat(0);
    if (st->Step()) st->ReadColumn(0, v);
    return v;
}

void Define(TDbConnection& c, const char* rotina, double chave, double valor) {
    auto st = c.Prepare(std::string("INSERT OR REPLACE INTO ") + kTabela + " (ROTINA, CHAVE, VALOR) VALUES (:R, :C, :V)");
    st->Bind(1, DbValue::FromText(rotina));
    st->Bind(2, DbValue::FromFloat(chave));
    st->Bind(3, DbValue::FromFloat(valor));
    st->Step();
}

constexpr const char* kPendentes = "PEDIDOS_PENDENTES";
constexpr const char* kCheque = "VALOR_ABERTO_CHEQUE";

}  // namespace

void RegisterPedidoRoutines(TDbConnection& c) {
    c.Execute(std::string("CREATE TEMP TABLE IF NOT EXISTS ") + kTabela +
              " (ROTINA VARCHAR2(30), CHAVE NUMBER, VALOR NUMBER, PRIMARY KEY (ROTINA, CHAVE))");
    TRoutineRegistry& r = c.Routines();
    r.AddFunction("VORNA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", {"P_CODIGO_CLIENTE", "P_CODIGO_EMPRESA", "P_SEQUENCIAL_PEDIDO"},
                  [](TRoutineCall& k) { return Valor(k.connection, kPendentes, k.Arg(0)); });
    r.AddFunction("VORNA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", {"P_SEQUENCIAL_CHEQUE_PRE", "P_DATA"},
                  [](TRoutineCall& k) { return Valor(k.connection, kCheque, k.Arg(0)); });
}

void SetPedidosPendentes(TDbConnection& c, double cliente, double valor) { Define(c, kPendentes, cliente, valor); }

void SetValorAbertoCheque(TDbConnection& c, double cheque, double valor) { Define(c, kCheque, cheque, valor); }

}  // namespace vorna::host
