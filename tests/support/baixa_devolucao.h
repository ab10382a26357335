// The returns assistant's settlement step, as the tests play it until the assistant is built: the
// settlement form created with the assistant as owner, prepared for the return's client (returns
// mode, every local and company, today's base date, criterion "Cliente" with the client's code and
// name, the boxes of the criterion locked), shown modally and released. The host's returns screen
// (F_DevolucaoMercadoria) must exist: the form lists the titles with that screen's query text.
#pragma once
#include <memory>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna::test {

// tipoOperacao 0..8 and parcialIntegral 0/1 as on the returns screen.
inline void BaixaTituloDevolucao(TF_DevolucaoMercadoriaAssistente& assistente, int tipoOperacao,
                                 int parcialIntegral, double cliente) {
    F_Recebimento_Titulo = new TF_Recebimento_Titulo(&assistente);
    std::unique_ptr<TF_Recebimento_Titulo> form(F_Recebimento_Titulo);
    form->devolucao = true;
    form->devolucao_integral = (tipoOperacao == 0 || tipoOperacao == 1) && parcialIntegral == 1;
    form->Q_Local->Close();
    form->Q_Local->SQL.SetText(form->Q_Empresa->SQL.Text());
    form->Q_Local->Open();
    form->DBLookupComboBox1->SetKeyValue(Variant(0));
    form->DBLookupComboBox3->SetKeyValue(Variant(0));
    form->DataBase->SetDate(static_cast<double>(static_cast<long long>(Date())));
    form->ComboBox1->SetItemIndex(2);
    form->ComboBox1Change(form->ComboBox1);
    form->Edit2->SetText(std::to_string(static_cast<long long>(cliente)));
    const Variant nome = RetornaValorCampo("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", Variant(cliente));
    form->Label2->SetCaption(nome.IsNull() ? "" : nome.AsString());
    for (TControl* c : {static_cast<TControl*>(form->DBLookupComboBox1), static_cast<TControl*>(form->DBLookupComboBox3),
                        static_cast<TControl*>(form->DataBase), static_cast<TControl*>(form->ComboBox1),
                        static_cast<TControl*>(form->Edit2), static_cast<TControl*>(form->Edit_Mes),
                        static_cast<TControl*>(form->b_cliente)})
        c->SetEnabled(false);
    form->ShowModal();
    form.reset();
    F_Recebimento_Titulo = nullptr;
}

}  // namespace vorna::test
