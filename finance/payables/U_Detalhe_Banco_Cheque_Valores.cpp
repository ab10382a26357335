/*
 * Binds the shared cheque position dialog to LINHA_VALOR and COLUNA_VALOR, adding no control of
 * its own.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Valores.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Valores::TF_Detalhe_Banco_Cheque_Valores(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR", "COLUNA_VALOR") {
    DoCreate();
}

}  // namespace vorna
