// The standard boleto form, on which every bank prints but Caixa, BANESTES and HSBC without registered collection.
#pragma once
#include "boleto/engine/kvBoletoForm.h"

namespace vorna {

class TBoleto : public TkvFormularioBoleto {
    VORNA_CLASS(TBoleto, TkvFormularioBoleto)
public:
    TBoleto();
};

}  // namespace vorna
