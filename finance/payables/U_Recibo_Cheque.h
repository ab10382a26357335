// The cheque receipt: for each selected cheque and each party it pays, a receipt of the payment's
// amounts, the cheque's total in words, the titles it pays and a line for the payee to sign; two
// receipts on an A4 page.
#pragma once
#include <string>
#include <vector>

#include "platform/report/QuickRep.h"

namespace vorna {

class TQuery;

class TF_Recibo_Cheque : public TQuickRep {
    VORNA_CLASS(TF_Recibo_Cheque, TQuickRep)
public:
    explicit TF_Recibo_Cheque(TComponent* owner = nullptr);

    TQuery* Q_Recibo;
    TQRBand* DetailBand1;
    TQRLabel* QRLabel_Empresa;   // "Recebemos de " + the company
    TQRMemo* QRMemo_Extenso;     // the cheque's total in words
    TQRLabel* QRLabel_Data;      // place and date

    // Replaces the statement by the one of these cheque movements of the account (the keys are
    // numbers, written into its IN lists) and opens it. Needs at least one key.
    void Abre(const std::vector<int>& movimentos, int sequencialContaCorrente);
    // The receipts, when there is one: previewed, or printed on the chosen printer.
    void Visualiza();
    void Imprime();

private:
    void DetailBand1BeforePrint(TQRBand* sender, bool& printBand);
};

namespace recibo_cheque {

// The month's name in upper case ("MARÇO"); another number gives an empty text.
std::string MesExtenso(int mes);

}  // namespace recibo_cheque

}  // namespace vorna
