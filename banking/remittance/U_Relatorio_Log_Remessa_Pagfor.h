// The fault report of a remittance job: every row of the fault log with its title's number and
// the title's supplier, under the batch's company, number and payment date. The job's fault gate
// shows it before it refuses to send the file.
#pragma once
#include "frame/forms/U_Relatorio_Default.h"

namespace vorna {

class TQuery;
class TF_Enviar_Pagamento_Banco;

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
    VORNA_CLASS(TF_Relatorio_Log_Remessa_Pagfor, TF_Relatorio_Default)
public:
    explicit TF_Relatorio_Log_Remessa_Pagfor(TComponent* owner = nullptr);

    TQuery* Q_Relatorio;
    TQRBand* ColumnHeaderBand1;
    TQRLabel* QRLabel2;    // "Empresa: ..."
    TQRLabel* QRLabel11;   // "Número Pagamento: ..."
    TQRLabel* QRLabel3;    // "Data Pagamento: ..."
    TQRLabel* QRLabel7;    // column headers
    TQRLabel* QRLabel8;
    TQRLabel* QRLabel9;
    TQRLabel* QRLabel10;
    TQRBand* DetailBand1;
    TQRDBText* QRDBText1;  // SEQUENCIAL_TITULO_PAGAR
    TQRDBText* QRDBText2;  // NUMERO_TITULO
    TQRDBText* QRDBText3;  // CODIGO_FORNECEDOR
    TQRDBText* QRDBText4;  // RAZAO_SOCIAL
    TQRDBText* QRDBText5;  // OBSERVACAO
};

// The report's form variable while the gate shows it.
extern TF_Relatorio_Log_Remessa_Pagfor* F_Relatorio_Log_Remessa_Pagfor;

// What the gate runs: the report, owned by the payment form, with the batch's captions, previewed
// and freed (also when the preview fails; the error then passes on).
void MostraRelatorioLogRemessa(TF_Enviar_Pagamento_Banco& pagamento);

}  // namespace vorna
