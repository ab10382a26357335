/*
 * Binds the shared cheque position dialog to LINHA_EXTENSO1 and COLUNA_EXTENSO1, adding no control
 * or rule of its own.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Extenso.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Extenso::TF_Detalhe_Banco_Cheque_Extenso(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1", "COLUNA_EXTENSO1") {
    DoCreate();
}

}  // namespace vorna
