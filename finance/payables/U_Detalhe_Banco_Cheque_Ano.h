// Where a bank's cheque form prints the year, and with how many digits ("4 - AAAA" or "2 - AA"),
// chosen from a fixed list that the dialog reopens each time it is shown.
#pragma once
#include "finance/payables/CadastroBancoKit.h"

namespace vorna {

class TDBLookupComboBox;
class TQuery;

class TF_Detalhe_Banco_Cheque_Ano : public TDetalheBancoCheque {
    VORNA_CLASS(TF_Detalhe_Banco_Cheque_Ano, TDetalheBancoCheque)
public:
    TF_Detalhe_Banco_Cheque_Ano(TComponent* owner, TDataSource* dsBanco);

    TQuery* Q_Casas;
    TDataSource* DS_Casas;
    TDBLookupComboBox* DBLCB_Casas;

    void FormShow(TObject* sender);
};

}  // namespace vorna
