/*
 * Binds the shared cheque position dialog to LINHA_DATA and COLUNA_DATA; line and column handling
 * stay in TDetalheBancoCheque.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Data.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Data::TF_Detalhe_Banco_Cheque_Data(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA", "COLUNA_DATA") {
    DoCreate();
}

}  // namespace vorna
