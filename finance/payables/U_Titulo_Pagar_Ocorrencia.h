// The remark viewer of a payable title's occurrence: a small window with the remark in a read-only
// memo, made for one showing from the occurrence grid and released after it.
#pragma once
#include <string>

#include "frame/forms/C_Form.h"

namespace vorna {

class TMemo;

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form {
    VORNA_CLASS(TF_Titulo_Pagar_Ocorrencia, TF_Single_Form)
public:
    explicit TF_Titulo_Pagar_Ocorrencia(TComponent* owner = nullptr);

    TMemo* Memo1;
};

// Shows the remark (one line) in a viewer made for the occasion and released after it.
void MostraObservacaoOcorrencia(const std::string& observacao);

}  // namespace vorna
