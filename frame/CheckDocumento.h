// The common part of the CPF and CNPJ check components: the stored number and its validity, and
// the hook on an attached edit that keeps the focus there while the edit holds an invalid number.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"

namespace vorna {

// True when the text's digits end in the two check digits of the weights: each check digit is
// (sum of weight x digit mod 11) mod 10, the second weighing the first check digit too.
// `peso2` has one weight more than `peso1`; the text must hold exactly size(peso1) + 2 digits.
bool ConfereDigitosVerificadores(std::string_view digitos, const std::vector<int>& peso1,
                                 const std::vector<int>& peso2);

class TCheckDocumento : public TComponent {
    VORNA_CLASS(TCheckDocumento, TComponent)
public:
    explicit TCheckDocumento(TComponent* owner = nullptr);

    virtual bool IsValid(std::string_view texto) const = 0;

    bool Valid() const { return valid_; }
    // Any value only recomputes the validity of the stored number.
    void SetValid(bool) { valid_ = IsValid(numero_); }

protected:
    const std::string& Numero() const { return numero_; }
    void SetNumero(std::string_view numero);

private:
    std::string numero_;
    bool valid_ = true;   // the empty number is valid
};

}  // namespace vorna
