/*
 * Shows one remark in a read-only memo that fills a modal window; the call returns when the user
 * closes it.
 */
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"

#include <memory>

#include "frame/forms/FormKit.h"
#include "platform/ui/Edits.h"

namespace vorna {

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_Titulo_Pagar_Ocorrencia");
    SetCaption("Observação");
    Memo1 = CriaControle<TMemo>(this, "Memo1", this);
    Memo1->Align = TAlign::alClient;
    Memo1->SetReadOnly(true);
    Memo1->ScrollBars = TScrollStyle::ssVertical;
    Memo1->SetText("");
}

void MostraObservacaoOcorrencia(const std::string& observacao) {
    // Made without an owner, so the unique_ptr alone frees the form, after ShowModal has returned.
    auto visor = std::make_unique<TF_Titulo_Pagar_Ocorrencia>(nullptr);
    visor->Memo1->AddLine(observacao);
    visor->ShowModal();
}

}  // namespace vorna
