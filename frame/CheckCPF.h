// TCheckCPF checks the 11-digit CPF of a person, given as text with or without separators.
#pragma once
#include "frame/CheckDocumento.h"

namespace vorna {

class TCheckCPF : public TCheckDocumento {
    VORNA_CLASS(TCheckCPF, TCheckDocumento)
public:
    explicit TCheckCPF(TComponent* owner = nullptr) : TCheckDocumento(owner) {}

    const std::string& CPF() const { return Numero(); }
    void SetCPF(std::string_view cpf) { SetNumero(cpf); }

    // Digits, blanks, "-" and "." only; no digit at all is valid; else 11 digits that check.
    bool IsValid(std::string_view texto) const override;
};

}  // namespace vorna
