// The ASBACE check digits of BANESTES's free field.
#pragma once
#include <string>
#include <string_view>

namespace vorna {

// From the right, weights 2, 1, 2, 1 ...; a product above 9 counts as the product minus 9.
int CalcularModulo10ASBACE(std::string_view Texto);
// Modulo 11 (weights 2 to 7) over Texto followed by Digito1; a remainder of 1 moves Digito1 on
// (9 wraps to 0) and starts again, so the caller sees the changed Digito1.
int CalcularModulo11ASBACE(std::string_view Texto, int& Digito1);
// The two digits that close the key.
std::string CalcularDuploDigitoASBACE(std::string_view Texto);

}  // namespace vorna
