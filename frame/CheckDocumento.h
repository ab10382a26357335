// The common part of the CPF and CNPJ check components: the stored number and its validity, and
// the hook on an attached edit that keeps the focus there while the edit holds an invalid number.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"

namespace vorna {

class TCustomEdit;

// True when the text's digits end in the two check digits of the weights: each check digit is
// (sum of weight x digit mod 11) mod 10, the second weighing the first check digit too.
// `peso2` has one weight more than `peso1`; the text must hold exactly size(peso1) + 2 digits.
bool ConfereDigitosVerificadores(std::string_view digitos, const std::vector<int>& peso1,
                                 const std::vector<int>& peso2);

class TCheckDocumento : public TComponent {
    VORNA_CLASS(TCheckDocumento, TComponent)
public:
    explicit TCheckDocumento(TComponent* owner = nullptr);
    ~TCheckDocumento() override;

    virtual bool IsValid(std::string_view texto) const = 0;

    bool Valid() const { return valid_; }
    // Any value only recomputes the validity of the stored number.
    void SetValid(bool) { valid_ = IsValid(numero_); }

    // The edit whose exit is checked. Attaching saves the edit's own exit handler and puts the
    // check in its place; attaching another edit (or none) gives the handler back. An edit that
    // is freed detaches itself.
    TCustomEdit* FocusControl() const { return edit_; }
    void SetFocusControl(TCustomEdit* edit);

    // Called with the edit as sender when it is left with an invalid number; when unassigned
    // the platform beeps. Either way the text is selected and the focus stays in the edit.
    TNotifyEvent OnError;

protected:
    const std::string& Numero() const { return numero_; }
    void SetNumero(std::string_view numero);
    void Notification(TComponent* c, TOperation op) override;

private:
    void EditExit(TObject* sender);
    void Detach();

    std::string numero_;
    bool valid_ = true;   // the empty number is valid
    TCustomEdit* edit_ = nullptr;
    TNotifyEvent savedExit_;
};

}  // namespace vorna
