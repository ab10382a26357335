// The receipt dialog of the cheque screen: previews or prints the receipts of the cheques
// selected in the screen's work list.
#pragma once
#include "frame/forms/C_Print_Form.h"

namespace vorna {

class TF_Relatorio_Recibo : public TF_Print_Form {
    VORNA_CLASS(TF_Relatorio_Recibo, TF_Print_Form)
public:
    explicit TF_Relatorio_Recibo(TComponent* owner = nullptr);

    void FormShow(TObject* sender);
    // Both "Visualiza" and "Imprime": the sender says which.
    void B_ImprimeClick(TObject* sender);
};

}  // namespace vorna
