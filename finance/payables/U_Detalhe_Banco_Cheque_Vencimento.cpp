/*
 * Extends the cheque position dialog with an edit for DESCRICAO_VENCIMENTO, next to the due date's
 * line and column.
 */
#include "finance/payables/U_Detalhe_Banco_Cheque_Vencimento.h"

#include "platform/ui/DBCtrls.h"

namespace vorna {

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(TComponent* owner, TDataSource* dsBanco)
    : TDetalheBancoCheque(owner, dsBanco, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento",
                          "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO") {
    DBE_Descricao = CriaCampo<TDBEdit>(this, this, "DBE_Descricao", "Descrição", DS_Banco, "DESCRICAO_VENCIMENTO", 16, 96);
    DBE_Descricao->SetTabOrder(2);
    // Comes after the extra edit is created, so that creation ends with it in place.
    DoCreate();
}

}  // namespace vorna
