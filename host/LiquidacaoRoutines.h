// The host database's routines around the settlement of receivable titles: the removal of a
// pre-dated cheque with the receipts it paid, and a representative's name.
#pragma once

namespace vorna {

class TRoutineRegistry;

namespace host {

// VORNA_FIN.PKG_CHEQUE_PRE.EXCLUIR and VORNA_FIN.DESCRICAO_REPRESENTANTE.
void RegisterLiquidacaoRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
