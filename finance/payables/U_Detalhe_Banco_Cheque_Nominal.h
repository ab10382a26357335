// Where a bank's cheque form prints the payee's name: its line and its column on the first cheque.
#pragma once
#include "finance/payables/CadastroBancoKit.h"

namespace vorna {

class TF_Detalhe_Banco_Cheque_Nominal : public TDetalheBancoCheque {
    VORNA_CLASS(TF_Detalhe_Banco_Cheque_Nominal, TDetalheBancoCheque)
public:
    TF_Detalhe_Banco_Cheque_Nominal(TComponent* owner, TDataSource* dsBanco);
};

}  // namespace vorna
