// The first series' read-only consult screen: legend, chart, details and print buttons on the
// single form's tool bar, and a print dialog.
#pragma once
#include "frame/forms/C_Form.h"

namespace vorna {

class TPrintDialog;

class TF_Consult_Form : public TF_Single_Form {
    VORNA_CLASS(TF_Consult_Form, TF_Single_Form)
public:
    explicit TF_Consult_Form(TComponent* owner = nullptr);

    TSpeedButton* b_legenda;
    TSpeedButton* b_grafico;
    TSpeedButton* b_detalhe;
    TSpeedButton* b_imprime;
    TPrintDialog* PrintDialog1;
};

}  // namespace vorna
