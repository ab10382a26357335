// The detail of a return reason: the reason list's current row (its controls edit the list's
// data set) with its text, its flags and the sector that answers for it. A saved weight-break
// reason keeps its mark; once the detail closes the list shows the chosen radio item again.
#pragma once
#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSource;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBText;
class TF_MotivoDevolucao;
class TLabel;
class TQuery;

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_MotivoDevolucaoDetalhe, TF_DetailGrid2)
public:
    // Created by the reason list, which owns it.
    explicit TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao& lista);
    ~TF_MotivoDevolucaoDetalhe() override;

    TLabel* Label_Codigo;
    TDBText* DBText_Codigo;
    TLabel* Label_Descricao;
    TDBEdit* DBEdit1;
    TDBCheckBox* ckbQuebraPeso;
    TDBCheckBox* ckbConfirmar;
    TDBCheckBox* ckbAtivo;
    TLabel* Label_Setor;
    TDBLookupComboBox* cmbSetorOcorrenciaDevolucao;
    // The sectors by description.
    TQuery* Q_SetorOcorrenciaDevolucao;
    TDataSource* DS_SetorOcorrenciaDevolucao;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);

private:
    TF_MotivoDevolucao& lista_;
};

// The reason list's detail while the list lives.
extern TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe;

}  // namespace vorna
