// Where a bank's cheque form prints the first line of the amount in words: its line and its column on the first cheque.
#pragma once
#include "finance/payables/CadastroBancoKit.h"

namespace vorna {

class TF_Detalhe_Banco_Cheque_Extenso : public TDetalheBancoCheque {
    VORNA_CLASS(TF_Detalhe_Banco_Cheque_Extenso, TDetalheBancoCheque)
public:
    TF_Detalhe_Banco_Cheque_Extenso(TComponent* owner, TDataSource* dsBanco);
};

}  // namespace vorna
