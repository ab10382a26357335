// The promissory note of receivable titles: one note a page for each title of key list 0, with
// the due date's day and year and the amount written in words and filled out with asterisks, the
// company as payee, the client as issuer, the place and date of issue, and the list of the
// receipts the host linked to the note.
#pragma once
#include <vector>

#include "frame/forms/U_Relatorio_Default.h"

namespace vorna {

class TExtenso;
class TQuery;

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
    VORNA_CLASS(TF_RRelatorioNotaPromissoria, TF_Relatorio_Default)
public:
    explicit TF_RRelatorioNotaPromissoria(TComponent* owner = nullptr);

    TQuery* Q_Relatorio;   // the notes: the titles of key list 0
    TQuery* Q_Recebimentos;      // the receipts of the current note
    TExtenso* Extenso_Valor;     // reais and centavos
    TExtenso* Extenso_Data;      // blank unit words, for the day and the year

    TQRBand* QRBand_Nota;
    TQRShape* QRShape_Nota;
    TQRLabel* QRLabel_Data1;     // the due date in words, first and second line
    TQRLabel* QRLabel_Data2;
    TQRLabel* QRLabel_Valor1;    // the amount in words, first and second line
    TQRLabel* QRLabel_Valor2;
    TQRSubDetail* QRSubDetail_Recebimentos;
    TQRBand* QRBand_Cabecalho;
    TQRBand* QRBand_Rodape;
    TQRLabel* QRLabel_Referente;   // "Nota Promissória referente ao(s) Título(s) :", first row only

    void QRBand_NotaBeforePrint(TQRBand* sender, bool& printBand);
    void QRBand_CabecalhoBeforePrint(TQRBand* sender, bool& printBand);
    void QRSubDetail_RecebimentosAfterPrint(TQRBand* sender, bool printed);

private:
    void CriaNota();
    void CriaLista();
};

// The notes of the titles: key list 0 filled with them, the report created, its notes read and
// previewed, the report freed.
void MostraNotaPromissoria(const std::vector<double>& titulos);

}  // namespace vorna
