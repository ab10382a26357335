/*
 * Binds the shared cheque position dialog to LINHA_NOMINAL and COLUNA_NOMINAL, adding no control
 * or rule of its own.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Nominal.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Nominal::TF_Detalhe_Banco_Cheque_Nominal(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL", "COLUNA_NOMINAL") {
    DoCreate();
}

}  // namespace vorna
