// The host database's package of returns of goods as the stand-in host defines it: recording a
// return and updating the returned order's items. Each call is recorded, and a test (or the demo)
// can make a call fail. What they keep lives in memory, per connection: like package state it
// outlives a rollback, so a test reads what was called even after the transaction was undone.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vorna {

class TRoutineRegistry;

namespace host {

struct TDevolucaoState {
    // Every call, in order: the routine's short name and its arguments as the database's texts,
    // "|" between them (null empty): "INCLUI_DEVOLUCAO(5001|8001|3|D|)".
    std::vector<std::string> calls;
    // A call fails with this error text, after it is recorded: "INCLUI_DEVOLUCAO" for every call
    // of it, "ATUALIZA_PEDIDO 102" for the update of product 102's item.
    std::map<std::string, std::string> failOn;
};

// VORNA_VEN.PKG_DEVOLUCAO_PEDIDO: INCLUI_DEVOLUCAO(P_SEQUENCIAL_PEDIDO, P_SEQUENCIAL_NOTA_SAIDA,
// P_CODIGO_MOTIVO_DEVOLUCAO, P_TIPO_DEVOLUCAO, P_SEQUENCIAL_PEDIDO_ABATIMENTO, P_ID_DEVOLUCAO_PEDIDO
// out) writes a VORNA_VEN.DEVOLUCAO_PEDIDO row keyed by VORNA_VEN.SQ_DEVOLUCAO_PEDIDO and gives
// the key out; ATUALIZA_PEDIDO(P_ID_DEVOLUCAO_PEDIDO, P_SEQUENCIAL_PEDIDO, P_CODIGO_MOTIVO_DEVOLUCAO,
// P_SEQUENCIAL_PRODUTO, P_TIPO_DEVOLUCAO, P_DESCONTO, P_QUANTIDADE_DEVOLVIDA,
// P_SEQUENCIAL_PEDIDO_ABATIMENTO) sets the returned quantity, the discount, the reason and the kind
// on the order's item of the product.
std::shared_ptr<TDevolucaoState> RegisterDevolucaoRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
