// CNPJ check: weights 6 to 9 then 2 to 9 for the first check digit, 5 to 9 then 2 to 9 for the
// second.
#include "frame/CheckCGC.h"

#include "platform/base/Text.h"

namespace vorna {

bool TCheckCGC::IsValid(std::string_view texto) const {
    for (char c : texto)
        if (!(c == ' ' || (c >= '-' && c <= '9'))) return false;
    std::string digits = OnlyDigits(texto);
    if (digits.empty()) return true;
    static const std::vector<int> kPeso1 = {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static const std::vector<int> kPeso2 = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    return ConfereDigitosVerificadores(digits, kPeso1, kPeso2);
}

}  // namespace vorna
