// The 5-series read-only consult screen: a search button that first ends the pending edit, details,
// print and chart buttons, a print dialog, and title-click ordering of a grid's query.
#pragma once
#include "frame/forms/C_Form5.h"

namespace vorna {

class TColumn;
class TPrintDialog;

class TF_Consult_Form5 : public TF_Single_Form5 {
    VORNA_CLASS(TF_Consult_Form5, TF_Single_Form5)
public:
    explicit TF_Consult_Form5(TComponent* owner = nullptr);

    TSpeedButton* B_Localiza;
    TSpeedButton* b_detalhe;
    TSpeedButton* b_imprime;
    TSpeedButton* b_grafico;
    TPrintDialog* PrintDialog1;

    // Clears the active control, so that its exit handler runs; descendants then search.
    virtual void B_LocalizaClick(TObject* sender);
    void CliqueTitulo(TColumn* Column);
};

}  // namespace vorna
