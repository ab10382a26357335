// The nosso-número range check: after a boleto took its number, the account's range is compared
// with the last number used, and the user is told in a dialog of its own when the range is about
// to run out or has run out. The check never stops its caller.
#pragma once
#include "frame/forms/C_Form5.h"
#include "platform/base/Variant.h"

namespace vorna {

class TLabel;

// The dialog of the range check: the message in bold red, and how to switch the warning off.
class TF_MensagemNossoNumero : public TF_Single_Form5 {
    VORNA_CLASS(TF_MensagemNossoNumero, TF_Single_Form5)
public:
    explicit TF_MensagemNossoNumero(TComponent* owner = nullptr);

    TLabel* lblMensagem;
    TLabel* lblObservacao;
};

// True only when the next number of the bank's or account's series lies beyond the end of the
// account's range. Shows the dialog when the range ends with the next number or beyond, or (when
// the account asks for it) when it ends within the account's warning distance. Raises nothing:
// an error ends the check with what it had decided by then.
bool VerificaFaixaNossoNumero(const Variant& CodigoBanco, const Variant& SeqConta);

}  // namespace vorna
