/*
 * Registers two order-return routines that run against the caller's own connection. Each one first
 * logs its call and may fail there on request, before any SQL is run; otherwise it binds its
 * arguments to a prepared statement and executes it. Both closures share one state object with
 * whoever registered them, so failures can be set and calls read at any time afterwards.
 */
#include "host/DevolucaoRoutines.h"

#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

namespace vorna::host {

namespace {

using State = std::shared_ptr<TDevolucaoState>;

// Records the call with its IN arguments, then raises the error a test set for it.
void Record(TDevolucaoState& s, const std::string& rotina, const TRoutineCall& k, size_t argumentos,
            const std::string& falha) {
    std::string texto;
    for (size_t i = 0; i < argumentos; ++i) texto += (i ? "|" : "") + k.Arg(i).AsText();
    s.calls.push_back(rotina + "(" + texto + ")");
    // The match is on the whole key: updating product 102 looks up "ATUALIZA_PEDIDO 102", so a
    // bare "ATUALIZA_PEDIDO" entry does not stop it.
    auto f = s.failOn.find(falha);
    if (f != s.failOn.end()) throw EDatabaseError(f->second);
}

DbValue IncluiDevolucao(TDevolucaoState& s, TRoutineCall& k) {
    // Five leaves out the sixth argument, which is the output key.
    Record(s, "INCLUI_DEVOLUCAO", k, 5, "INCLUI_DEVOLUCAO");
    auto seq = k.connection.Prepare("select vorna_ven.sq_devolucao_pedido.nextval from dual");
    DbValue chave;
    if (seq->Step()) seq->ReadColumn(0, chave);
    auto st = k.connection.Prepare(
        "insert into vorna_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, "
        "codigo_motivo_devolucao, tipo_devolucao, sequencial_pedido_abatimento) values (:1, :2, :3, :4, :5, :6)");
    st->Bind(1, chave);
    // Parameter 1 is the new key, so argument 0 goes to parameter 2 and argument 4 to parameter 6.
    for (size_t i = 0; i < 5; ++i) st->Bind(static_cast<int>(i) + 2, k.Arg(i));
    st->Step();
    k.Out(5) = chave;
    return DbValue{};
}

DbValue AtualizaPedido(TDevolucaoState& s, TRoutineCall& k) {
    Record(s, "ATUALIZA_PEDIDO", k, 8, "ATUALIZA_PEDIDO " + k.Arg(3).AsText());
    auto st = k.connection.Prepare(
        "update vorna_ven.item_pedido set quantidade_devolvida = :QUANTIDADE, desconto = :DESCONTO, "
        "codigo_motivo_devolucao = :MOTIVO, tipo_devolucao = :TIPO "
        "where sequencial_pedido = :PEDIDO and sequencial_produto = :PRODUTO");
    // Parameters follow their order in the SQL, not the argument order. Arguments 0 and 7 are
    // logged but not stored.
    st->Bind(1, k.Arg(6));
    st->Bind(2, k.Arg(5));
    st->Bind(3, k.Arg(2));
    st->Bind(4, k.Arg(4));
    st->Bind(5, k.Arg(1));
    st->Bind(6, k.Arg(3));
    st->Step();
    return DbValue{};
}

}  // namespace

std::shared_ptr<TDevolucaoState> RegisterDevolucaoRoutines(TRoutineRegistry& r) {
    auto state = std::make_shared<TDevolucaoState>();
    // The order of these names fixes the indexes the body uses: the output is k.Out(5).
    r.Add(TRoutine{"VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
                   false,
                   {{"P_SEQUENCIAL_PEDIDO"},
                    {"P_SEQUENCIAL_NOTA_SAIDA"},
                    {"P_CODIGO_MOTIVO_DEVOLUCAO"},
                    {"P_TIPO_DEVOLUCAO"},
                    {"P_SEQUENCIAL_PEDIDO_ABATIMENTO"},
                    {"P_ID_DEVOLUCAO_PEDIDO", TArgMode::Out}},
                   [state](TRoutineCall& k) { return IncluiDevolucao(*state, k); }});
    r.AddProcedure("VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
                   {"P_ID_DEVOLUCAO_PEDIDO", "P_SEQUENCIAL_PEDIDO", "P_CODIGO_MOTIVO_DEVOLUCAO", "P_SEQUENCIAL_PRODUTO",
                    "P_TIPO_DEVOLUCAO", "P_DESCONTO", "P_QUANTIDADE_DEVOLVIDA", "P_SEQUENCIAL_PEDIDO_ABATIMENTO"},
                   [state](TRoutineCall& k) { return AtualizaPedido(*state, k); });
    return state;
}

}  // namespace vorna::host
