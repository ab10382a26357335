// The payable title list, as far as the payment modality editor reads it: the flag of a title
// created by the returns-of-goods assistant and the title query positioned on the title whose
// modality rows are edited, with its supplier and the separate payee's name, document and account
// (the payee is a supplier too: its FORNECEDOR row by CODIGO_FAVORECIDO).
#pragma once
#include "frame/forms/C_EntryGrid2.h"

namespace vorna {

class TDataSource;
class TQuery;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar, TF_EntryGrid2)
public:
    explicit TF_Titulo_Pagar(TComponent* owner = nullptr);
    ~TF_Titulo_Pagar() override;

    TQuery* Q_TituloPagar;
    TDataSource* DS_TituloPagar;
    bool utiliza_devolucao = false;

    // Opens the title query on one title.
    void AbreTitulo(double sequencialTituloPagar);
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

}  // namespace vorna
