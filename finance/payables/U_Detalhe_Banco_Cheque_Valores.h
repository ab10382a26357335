// Where a bank's cheque form prints the amount in figures: its line and its column on the first cheque.
#pragma once
#include "finance/payables/CadastroBancoKit.h"

namespace vorna {

class TF_Detalhe_Banco_Cheque_Valores : public TDetalheBancoCheque {
    VORNA_CLASS(TF_Detalhe_Banco_Cheque_Valores, TDetalheBancoCheque)
public:
    TF_Detalhe_Banco_Cheque_Valores(TComponent* owner, TDataSource* dsBanco);
};

}  // namespace vorna
