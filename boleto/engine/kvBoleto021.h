// BANESTES's boleto form: the standard form with the BANESTES logo and the ASBACE key under the instructions.
#pragma once
#include "boleto/engine/kvBoletoForm.h"

namespace vorna {

class TBoleto021 : public TkvFormularioBoleto {
    VORNA_CLASS(TBoleto021, TkvFormularioBoleto)
public:
    TBoleto021();
};

}  // namespace vorna
