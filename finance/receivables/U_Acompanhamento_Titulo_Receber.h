// The collection follow-up form: the editor of one collection comment of a receivable title, the
// comment text and, behind a check box, the date of the next follow-up. The title detail creates
// one at each show, bound to its comment data source, and opens it for new, changed and deleted
// comments through the base operations.
#pragma once
#include "frame/forms/C_DetailGrid5.h"

namespace vorna {

class TCheckBox;
class TDataSource;
class TDBEdit;
class TDBRichEdit;
class TLabel;

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    VORNA_CLASS(TF_Acompanhamento_Titulo_Receber, TF_DetailGrid5)
public:
    // Bound to the comment data source (one row of VORNA_FIN.COMENTARIO_TITULO_RECEBER).
    TF_Acompanhamento_Titulo_Receber(TComponent* owner, TDataSource* Ds_Comentario);
    ~TF_Acompanhamento_Titulo_Receber() override;

    TLabel* lblComentarios;
    TDBRichEdit* DBRichEdit1;
    TCheckBox* cbProxAcompanhamento;
    TDBEdit* DBEDATA_PROX_OCORRENCIA;

    void FormShow(TObject* sender);
    void cbProxAcompanhamentoClick(TObject* sender);

private:
    void HabilitaData(bool habilita);
};

extern TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber;

}  // namespace vorna
