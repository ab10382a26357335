/*
 * Edits a collection follow-up: a comment and an optional next date, both bound to the data source
 * the caller passes in. The check box is not bound; it is set from the date at each showing and
 * afterwards only opens or closes the date editor.
 */
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"

#include <string>

#include "frame/forms/FormKit.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"

namespace vorna {

TF_Acompanhamento_Titulo_Receber* F_Acompanhamento_Titulo_Receber = nullptr;

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(TComponent* owner, TDataSource* Ds_Comentario)
    : TF_DetailGrid5(owner) {
    // The detail keeps every editor it created until it goes: a later one takes the next free name.
    std::string nome = "F_Acompanhamento_Titulo_Receber";
    // If the plain name is taken, i = 1 tries the suffix "_1", then "_2", until one is free.
    // Without an owner there is nothing to search and the plain name stays.
    for (int i = 1; owner && owner->FindComponent(nome); ++i) nome = "F_Acompanhamento_Titulo_Receber_" + std::to_string(i);
    SetName(nome);
    SetCaption("Acompanhamento de Cobrança");
    lblComentarios = CriaControle<TLabel>(this, "lblComentarios", this, "Comentários");
    DBRichEdit1 = CriaControle<TDBRichEdit>(this, "DBRichEdit1", this);
    DBRichEdit1->SetDataSource(Ds_Comentario);
    DBRichEdit1->SetDataField("COMENTARIO");
    cbProxAcompanhamento = CriaControle<TCheckBox>(this, "cbProxAcompanhamento", this, "Próximo Acompanhamento em");
    cbProxAcompanhamento->OnClick = [this](TObject* s) { cbProxAcompanhamentoClick(s); };
    DBEDATA_PROX_OCORRENCIA = CriaControle<TDBEdit>(this, "DBEDATA_PROX_OCORRENCIA", this);
    DBEDATA_PROX_OCORRENCIA->SetDataSource(Ds_Comentario);
    DBEDATA_PROX_OCORRENCIA->SetDataField("DATA_PROX_OCORRENCIA");
    // The 1 keeps the slashes as part of the edited text, and the underscore marks the places
    // still to be filled.
    DBEDATA_PROX_OCORRENCIA->EditMask = "!99/99/0000;1;_";
    FirstTabField = DBRichEdit1;
    OnShow = [this](TObject* s) { FormShow(s); };
}

TF_Acompanhamento_Titulo_Receber::~TF_Acompanhamento_Titulo_Receber() {
    // The handler captures this, so it is detached before the form's parts go.
    OnShow = nullptr;
    // The global is cleared only if it points to this form, so destroying an older editor leaves a
    // newer one's pointer alone.
    if (F_Acompanhamento_Titulo_Receber == this) F_Acompanhamento_Titulo_Receber = nullptr;
}

void TF_Acompanhamento_Titulo_Receber::HabilitaData(bool habilita) {
    DBEDATA_PROX_OCORRENCIA->SetEnabled(habilita);
    DBEDATA_PROX_OCORRENCIA->Color = habilita ? clWindow : clBtnFace;
}

void TF_Acompanhamento_Titulo_Receber::FormShow(TObject* sender) {
    TF_DetailGrid5::FormShow(sender);
    // The editor may have no field, for instance when its source has no data set; that counts as
    // having no date.
    TField* data = DBEDATA_PROX_OCORRENCIA->Field();
    const bool temData = data && !data->IsNull();
    // Setting the box runs its click handler, which gives the editor the same state.
    cbProxAcompanhamento->SetChecked(temData);
    // The click handler runs only when the box changes, so a box already in the right state would
    // leave the editor unset without this call.
    HabilitaData(temData);
}

// Unchecking keeps a date already entered: only the editor is closed.
void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick(TObject*) {
    HabilitaData(cbProxAcompanhamento->Checked());
}

}  // namespace vorna
