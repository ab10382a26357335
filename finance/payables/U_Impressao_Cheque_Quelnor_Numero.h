// The dialog that asks the number of the first cheque copy.
#pragma once
#include "frame/forms/C_Filter.h"

namespace vorna {

class TSpinEdit;

class TF_Impressao_Cheque_Quelnor_Numero : public TFilter {
    VORNA_CLASS(TF_Impressao_Cheque_Quelnor_Numero, TFilter)
public:
    explicit TF_Impressao_Cheque_Quelnor_Numero(TComponent* owner = nullptr);

    TSpinEdit* SpinEdit1;   // "Cópia"

    void B_OKClick(TObject* sender) override;
    void B_CancelaClick(TObject* sender) override;
};

}  // namespace vorna
