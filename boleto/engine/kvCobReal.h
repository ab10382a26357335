// The digit that Banco Real (275) and Banco Real ABN AMRO (356) share.
#pragma once
#include <string>

#include "boleto/engine/kvCobBanco.h"

namespace vorna::kvcob {

// The modulo 10 of the nosso número at 15 digits, the agency and the account at 7.
inline std::string DigitoReal(const TkvTitulo& t) {
    return CalcularModulo10(Nosso(t, 15) + Ag4(t) + Z(Conta(t).NumeroConta, 7));
}

}  // namespace vorna::kvcob
