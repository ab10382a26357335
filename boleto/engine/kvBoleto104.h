// Caixa's boleto form: the standard form with the Caixa logo, no CIP column and the bank's service lines.
#pragma once
#include "boleto/engine/kvBoletoForm.h"

namespace vorna {

class TBoleto104 : public TkvFormularioBoleto {
    VORNA_CLASS(TBoleto104, TkvFormularioBoleto)
public:
    TBoleto104();
};

}  // namespace vorna
