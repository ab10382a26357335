// TCheckCGC checks the 14-digit CNPJ (formerly CGC) of a company, with or without separators.
#pragma once
#include "frame/CheckDocumento.h"

namespace vorna {

class TCheckCGC : public TCheckDocumento {
    VORNA_CLASS(TCheckCGC, TCheckDocumento)
public:
    explicit TCheckCGC(TComponent* owner = nullptr) : TCheckDocumento(owner) {}

    const std::string& CGC() const { return Numero(); }
    void SetCGC(std::string_view cgc) { SetNumero(cgc); }

    // Blanks and the characters "-" to "9" ("-", ".", "/", digits) only; no digit at all is
    // valid; else 14 digits that check.
    bool IsValid(std::string_view texto) const override;
};

}  // namespace vorna
