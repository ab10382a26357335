// The cheque request of payable titles: one line per title with its number, supplier, due date,
// value, the late interest up to the server's date and the discount, and their totals. The
// browser gives its query the statement of the titles chosen and prints it.
#pragma once
#include "frame/forms/U_Relatorio_Default.h"

namespace vorna {

class TQuery;

class TF_Relatorio_Solicitacao_Cheque : public TF_Relatorio_Default {
    VORNA_CLASS(TF_Relatorio_Solicitacao_Cheque, TF_Relatorio_Default)
public:
    explicit TF_Relatorio_Solicitacao_Cheque(TComponent* owner = nullptr);
    ~TF_Relatorio_Solicitacao_Cheque() override;

    TQuery* Q_Relatorio;
    TQRBand* DetailBand1;
    TQRLabel* QRLabelFornecedor;   // the supplier's code and name, filled per line
    TQRBand* SummaryBand1;

private:
    void DetailBand1BeforePrint(TQRBand* sender, bool& printBand);
};

extern TF_Relatorio_Solicitacao_Cheque* F_Relatorio_Solicitacao_Cheque;

}  // namespace vorna
