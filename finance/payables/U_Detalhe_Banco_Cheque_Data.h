// Where a bank's cheque form prints the city, day and month: its line and its column on the first cheque.
#pragma once
#include "finance/payables/CadastroBancoKit.h"

namespace vorna {

class TF_Detalhe_Banco_Cheque_Data : public TDetalheBancoCheque {
    VORNA_CLASS(TF_Detalhe_Banco_Cheque_Data, TDetalheBancoCheque)
public:
    TF_Detalhe_Banco_Cheque_Data(TComponent* owner, TDataSource* dsBanco);
};

}  // namespace vorna
