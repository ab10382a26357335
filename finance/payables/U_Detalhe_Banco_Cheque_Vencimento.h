// Where a bank's cheque form prints the due date of a post-dated cheque, and the text printed
// before it ("BOM PARA " for a new bank).
#pragma once
#include "finance/payables/CadastroBancoKit.h"

namespace vorna {

class TDBEdit;

class TF_Detalhe_Banco_Cheque_Vencimento : public TDetalheBancoCheque {
    VORNA_CLASS(TF_Detalhe_Banco_Cheque_Vencimento, TDetalheBancoCheque)
public:
    TF_Detalhe_Banco_Cheque_Vencimento(TComponent* owner, TDataSource* dsBanco);

    TDBEdit* DBE_Descricao;
};

}  // namespace vorna
