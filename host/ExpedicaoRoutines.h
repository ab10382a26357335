// The host database's routines around shipped boxes, as the stand-in host defines them: an order
// item's shipped quantity and weight brought up to date from its boxes, the reception-consistency
// upkeep of a moved box, the replication-mode switches and the virtual-composition check of a
// material. Each is registered twice: here and as its twin through the link MASTER
// ("NAME@MASTER"), which acts on the master set. What they keep lives in memory, per connection:
// like package state on Oracle it outlives a rollback, so a test reads what was called even after
// the transaction that called it was undone.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vorna {

class TRoutineRegistry;

namespace host {

struct TExpedicaoState {
    enum Side { Local = 0, Master = 1 };
    // Every call, in order: the routine's name ("...@MASTER" for a twin), then the argument in
    // brackets for the routines that take one: "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7101)".
    std::vector<std::string> calls;
    // VORNA.PKG_RPL: on between ENABLE_REPLICATION_MODE and DISABLE_REPLICATION_MODE, per side.
    bool replication[2] = {false, false};
    // VORNA_MAT.COMPOSICAO_VIRTUAL gives 1 for these materials (CODIGO_MATERIAL), per side, else 0.
    std::set<long long> virtualMaterials[2];
    // A stand-in called with this argument (its text: "7101") raises this error text, after the
    // call is recorded.
    std::map<std::string, std::string> failOn;
};

// VORNA_VEN.PKG_ITEM_PEDIDO_LOTE (ATUALIZA_ITEM_PEDIDO, ATUALIZA_CONSIST_ITEM_RECEPCAO),
// VORNA.PKG_RPL (ENABLE_REPLICATION_MODE, DISABLE_REPLICATION_MODE) and VORNA_MAT.COMPOSICAO_VIRTUAL,
// each with its @MASTER twin; the state they share.
std::shared_ptr<TExpedicaoState> RegisterExpedicaoRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
