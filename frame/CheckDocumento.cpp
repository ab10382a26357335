// Stored number, validity and the shared check-digit rule of the CPF and CNPJ components.
#include "frame/CheckDocumento.h"

#include "platform/base/SysUtils.h"
#include "platform/ui/Edits.h"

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

// The edit may outlive the component: it must not keep a handler that points here.
TCheckDocumento::~TCheckDocumento() { Detach(); }

void TCheckDocumento::Detach() {
    if (!edit_) return;
    edit_->OnExit = std::move(savedExit_);
    savedExit_ = nullptr;
    edit_->RemoveFreeNotification(this);
    edit_ = nullptr;
}

void TCheckDocumento::SetFocusControl(TCustomEdit* edit) {
    if (edit == edit_) return;
    Detach();
    edit_ = edit;
    if (!edit_) return;
    savedExit_ = std::move(edit_->OnExit);
    edit_->OnExit = [this](TObject* sender) { EditExit(sender); };
    edit_->FreeNotification(this);
}

void TCheckDocumento::Notification(TComponent* c, TOperation op) {
    TComponent::Notification(c, op);
    if (op == TOperation::opRemove && c == edit_ && c) {
        edit_ = nullptr;
        savedExit_ = nullptr;
    }
}

void TCheckDocumento::EditExit(TObject* sender) {
    if (IsValid(edit_->Text())) {
        if (savedExit_) savedExit_(sender);
        return;
    }
    if (OnError)
        OnError(edit_);
    else
        Beep();
    edit_->SelectAll();
    Abort();   // the platform keeps the focus in the edit when its exit raises the silent abort
}

void TCheckDocumento::SetNumero(std::string_view numero) {
    if (numero == numero_) return;
    numero_ = std::string(numero);
    valid_ = IsValid(numero_);
}

}  // namespace vorna
