/*
 * Creates the approval form with its timer disabled and publishes the newest instance in a global,
 * which the destructor clears only while it still names that instance.
 */
#include "host/api/HostAprovacao.h"

#include "platform/ui/ExtCtrls.h"

namespace vorna {

TF_AprovacaoTituloPagar* F_AprovacaoTituloPagar = nullptr;

TF_AprovacaoTituloPagar::TF_AprovacaoTituloPagar(TComponent* owner) : TForm(owner) {
    SetName("F_AprovacaoTituloPagar");
    SetCaption("Aprovação de Títulos");
    Timer1 = CreateComponent<TTimer>(this, "Timer1");
    Timer1->Enabled = false;
    F_AprovacaoTituloPagar = this;
}

TF_AprovacaoTituloPagar::~TF_AprovacaoTituloPagar() {
    if (F_AprovacaoTituloPagar == this) F_AprovacaoTituloPagar = nullptr;
}

}  // namespace vorna
