// The boleto form of HSBC's unregistered collection: the standard form in the older terms (cedente, sacado) with an instalment box.
#pragma once
#include "boleto/engine/kvBoletoForm.h"

namespace vorna {

class TBoletoSemRegistro : public TkvFormularioBoleto {
    VORNA_CLASS(TBoletoSemRegistro, TkvFormularioBoleto)
public:
    TBoletoSemRegistro();
};

}  // namespace vorna
