#include "host/api/HostAprovacao.h"

#include "platform/ui/ExtCtrls.h"

namespace vorna {

TF_AprovacaoTituloPagar::TF_AprovacaoTituloPagar(TComponent* owner) : TForm(owner) {
    SetName("F_AprovacaoTituloPagar");
    SetCaption("Aprovação de Títulos");
    Timer1 = CreateComponent<TTimer>(this, "Timer1");
    Timer1->Enabled = false;
}

}  // namespace vorna
