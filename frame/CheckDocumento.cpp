// Stored number, validity and the shared check-digit rule of the CPF and CNPJ components.
#include "frame/CheckDocumento.h"

namespace vorna {

bool ConfereDigitosVerificadores(std::string_view digitos, const std::vector<int>& peso1,
                                 const std::vector<int>& peso2) {
    const size_t n = peso1.size();
    if (digitos.size() != n + 2 || peso2.size() != n + 1) return false;
    auto checkDigit = [&](const std::vector<int>& pesos) {
        int sum = 0;
        for (size_t i = 0; i < pesos.size(); ++i) sum += pesos[i] * (digitos[i] - '0');
        return sum % 11 % 10;
    };
    // The second sum weighs the stored first check digit, which equals the computed one here.
    return digitos[n] - '0' == checkDigit(peso1) && digitos[n + 1] - '0' == checkDigit(peso2);
}

TCheckDocumento::TCheckDocumento(TComponent* owner) : TComponent(owner) {}

void TCheckDocumento::SetNumero(std::string_view numero) {
    if (numero == numero_) return;
    numero_ = std::string(numero);
    valid_ = IsValid(numero_);
}

}  // namespace vorna
