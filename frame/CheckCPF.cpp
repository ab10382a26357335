// CPF check: weights 1 to 9 for the first check digit, 0 to 9 (over the first check digit too)
// for the second.
#include "frame/CheckCPF.h"

#include "platform/base/Text.h"

namespace vorna {

bool TCheckCPF::IsValid(std::string_view texto) const {
    for (char c : texto)
        if (!((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '.')) return false;
    std::string digits = OnlyDigits(texto);
    if (digits.empty()) return true;
    static const std::vector<int> kPeso1 = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const std::vector<int> kPeso2 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return ConfereDigitosVerificadores(digits, kPeso1, kPeso2);
}

}  // namespace vorna
