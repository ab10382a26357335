/*
 * Binds the shared cheque position dialog to LINHA_EXTENSO2 and COLUNA_EXTENSO2, the pair for the
 * second line in words.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Extenso2.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Extenso2::TF_Detalhe_Banco_Cheque_Extenso2(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2", "COLUNA_EXTENSO2") {
    DoCreate();
}

}  // namespace vorna
