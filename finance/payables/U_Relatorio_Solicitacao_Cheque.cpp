/*
 * Lays out the cheque-request report and fills its supplier column; one column table gives the
 * page titles, the detail texts and the summary totals. The constructor leaves the query without a
 * statement: the caller sets one that returns the table's fields and CODIGO_FORNECEDOR, opens it
 * and prints. The supplier's text is looked up just before each line prints.
 */
#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"

#include <string>

#include "frame/U_Funcoes.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"

namespace vorna {

TF_Relatorio_Solicitacao_Cheque* F_Relatorio_Solicitacao_Cheque = nullptr;

namespace {

constexpr const char* kMascaraValor = "##,##0.00";

// The columns of a line: caption, field (empty for the supplier's label), left and width.
struct TColuna {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    bool valor;
};
constexpr TColuna kColunas[] = {
    {"Número", "NUMERO_TITULO", 0, 96, false},         {"Fornecedor", "", 100, 290, false},
    {"Vencimento", "DATA_VENCIMENTO", 394, 66, false}, {"Valor", "VALOR", 464, 84, true},
    {"Mora", "VALOR_MORA", 552, 80, true},             {"Desconto", "VALOR_DESCONTO", 636, 82, true},
};

}  // namespace

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque(TComponent* owner) : TF_Relatorio_Default(owner) {
    SetName("F_Relatorio_Solicitacao_Cheque");
    ReportTitle = "Solicitação de Cheque";
    QRLabel1->Caption = ReportTitle;
    Font.Size = 8;
    Q_Relatorio = new TQuery(this);
    Q_Relatorio->SetName("Q_Relatorio");
    Q_Relatorio->SetDatabaseName("Data_Base");
    DataSet = Q_Relatorio;

    QRBand2->Height = 80;
    // The six titles take QRLabel2 to QRLabel7, and the counter runs on, so the summary's "Total"
    // becomes QRLabel8.
    int n = 2;
    for (const TColuna& c : kColunas) {
        TQRLabel* l = CriaRotulo(QRBand2, "QRLabel" + std::to_string(n++), c.titulo, c.esquerda, 62, c.largura);
        l->Font.Style = rfsBold;
        if (c.valor) l->Alignment = TTextAlign::Right;
    }
    DetailBand1 = CriaBanda(this, TQRBandType::rbDetail, "DetailBand1", 16);
    DetailBand1->BeforePrint = [this](TQRBand* b, bool& print) { DetailBand1BeforePrint(b, print); };
    SummaryBand1 = CriaBanda(this, TQRBandType::rbSummary, "SummaryBand1", 22);
    SummaryBand1->Frame.DrawTop = true;
    CriaRotulo(SummaryBand1, "QRLabel" + std::to_string(n++), "Total", 0, 4, 100)->Font.Style = rfsBold;
    n = 1;
    for (const TColuna& c : kColunas) {
        // The column without a field is the supplier: it gets a plain label that the before-print
        // handler fills, and it uses up no QRDBText number.
        if (!*c.campo) {
            QRLabelFornecedor = CriaRotulo(DetailBand1, "QRLabelFornecedor", "", c.esquerda, 1, c.largura);
            continue;
        }
        CriaTexto(DetailBand1, "QRDBText" + std::to_string(n++), Q_Relatorio, c.campo, c.esquerda, 1, c.largura,
                  c.valor ? kMascaraValor : "");
        if (!c.valor) continue;
        // Each money column gets a sum at its own left and width, so a new money column in the
        // table brings its total along.
        CriaTotal(SummaryBand1, std::string("QRExpr") + c.campo, std::string("SUM(Q_Relatorio.") + c.campo + ")", c.esquerda,
                  4, c.largura, kMascaraValor);
    }
}

TF_Relatorio_Solicitacao_Cheque::~TF_Relatorio_Solicitacao_Cheque() {
    // The caller sets the global; it is cleared only when it still points here, so another
    // report's pointer survives.
    if (F_Relatorio_Solicitacao_Cheque == this) F_Relatorio_Solicitacao_Cheque = nullptr;
}

// Writes code and name, such as "12 - Name", with one database lookup per line. A code without a
// name found leaves "12 - ", and a title without a supplier gets an empty text, so the previous
// line's supplier is not repeated.
void TF_Relatorio_Solicitacao_Cheque::DetailBand1BeforePrint(TQRBand*, bool&) {
    const Variant codigo = Q_Relatorio->FieldByName("CODIGO_FORNECEDOR")->AsVariant();
    const Variant nome = codigo.IsNull() ? Variant::Null()
                                         : RetornaValorCampo("VORNA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", codigo);
    QRLabelFornecedor->Caption = codigo.IsNull() ? "" : codigo.AsString() + " - " + (nome.IsNull() ? "" : nome.AsString());
}

}  // namespace vorna
