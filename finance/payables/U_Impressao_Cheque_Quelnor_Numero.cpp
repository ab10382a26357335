/*
 * Builds a small dialog around one number, preset to 1, and ends it with mrOk or mrCancel. It
 * checks and stores nothing itself: the caller reads SpinEdit1 after mrOk, while the dialog still
 * exists.
 */
#include "finance/payables/U_Impressao_Cheque_Quelnor_Numero.h"

#include "frame/forms/FormKit.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace vorna {

TF_Impressao_Cheque_Quelnor_Numero::TF_Impressao_Cheque_Quelnor_Numero(TComponent* owner) : TFilter(owner) {
    SetName("F_Impressao_Cheque_Quelnor_Numero");
    SetCaption("Informe o número da cópia cheque...");
    CriaControle<TLabel>(this, "lblCopia", this, "Cópia");
    SpinEdit1 = CriaControle<TSpinEdit>(this, "SpinEdit1", this);
    SpinEdit1->SetValue(1);
}

void TF_Impressao_Cheque_Quelnor_Numero::B_OKClick(TObject*) { ModalResult = mrOk; }

void TF_Impressao_Cheque_Quelnor_Numero::B_CancelaClick(TObject*) { ModalResult = mrCancel; }

}  // namespace vorna
