// The list of issued cheques: for a set of cheque bank movements, one line per payable title each
// cheque pays (a cheque that pays none gives one line of its own, under party code 0), grouped
// by the paid party with its total, and the total of the list.
#pragma once
#include <vector>

#include "frame/forms/U_Relatorio_Default.h"

namespace vorna {

class TQuery;

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
    VORNA_CLASS(TF_Rel_Cheque_Emitido, TF_Relatorio_Default)
public:
    explicit TF_Rel_Cheque_Emitido(TComponent* owner = nullptr);

    TQuery* Q_Relatorio;
    TQRLabel* QRLabel2;          // "Banco: " + the bank on the cheque screen
    TQRGroup* QRGroup1;          // by the paid party's code
    TQRLabel* QRLabel10;         // "Fornecedor"
    TQRDBText* QRDBText8;        // RAZAO_SOCIAL_FORNECEDOR
    TQRBand* DetailBand1;
    TQRBand* GroupFooterBand1;
    TQRExpr* QRExpr1;            // the party's total
    TQRBand* SummaryBand1;
    TQRExpr* QRExpr2;            // the list's total

    // Replaces the statement by the one of these movements and opens it; the keys are numbers,
    // written into the statement's IN lists. Needs at least one key.
    void Abre(const std::vector<int>& movimentos);

private:
    void QRBand2BeforePrint(TQRBand* sender, bool& printBand);
};

}  // namespace vorna
