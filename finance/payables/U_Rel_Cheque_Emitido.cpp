// The issued-cheque list on Letter paper: the page header carries the bank and the column titles,
// a group per paid party ends with the party's total, the summary with the list's. Positions are
// report pixels on the 740-pixel Letter band.
#include "finance/payables/U_Rel_Cheque_Emitido.h"

#include <string>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Query.h"
#include "platform/ui/Edits.h"

namespace vorna {

namespace {

// One mask serves the detail's value and both totals, so the amounts of the column are written
// alike. It asks for at least one digit before the decimal sign and two after it, which makes a
// zero print as 0.00 and not as a blank.
constexpr const char* kMascaraValor = "###,###,##0.00";

// The titles each cheque pays, then the cheques that pay none; K stands for the key list.
constexpr const char* kRelatorio =
    "SELECT movimento.documento \r\n"
    "     , DECODE(Titulo.codigo_cliente,null, \r\n"
    "              Fornecedor.Codigo_Conta_Contabil,\r\n"
    "              Cliente.Codigo_conta_contabil) Codigo_conta_contabil \r\n"
    "     , DECODE(Titulo.Codigo_Fornecedor, NULL, \r\n"
    "              Cliente.razao_social, \r\n"
    "              Fornecedor.Razao_Social) RAZAO_SOCIAL_FORNECEDOR \r\n"
    "     , DECODE(Titulo.Codigo_Fornecedor, NULL, \r\n"
    "              Titulo.codigo_cliente, \r\n"
    "              Titulo.Codigo_Fornecedor) Codigo_Fornecedor \r\n"
    "     , movimento.nominal \r\n"
    "     , Pagamento.Valor_Liquido valor \r\n"
    "     , Titulo.Sequencial_Titulo_Pagar \r\n"
    "     , Titulo.Numero_Titulo \r\n"
    "     , Titulo.Numero_Titulo_Banco \r\n"
    "     , Titulo.Data_Vencimento \r\n"
    "     , Movimento.Data \r\n"
    "  FROM VORNA_FIN.Movimento_Bancario Movimento \r\n"
    "  JOIN VORNA_FIN.Pagamento_Titulo Pagamento \r\n"
    "    ON Movimento.Sequencial_Movimento_Bancario = Pagamento.Sequencial_Movimento_Bancario \r\n"
    "  JOIN VORNA_FIN.Titulo_Pagar Titulo \r\n"
    "    ON Pagamento.Sequencial_Titulo_Pagar = Titulo.Sequencial_Titulo_Pagar \r\n"
    "  LEFT JOIN VORNA_MAT.Fornecedor Fornecedor \r\n"
    "    ON Titulo.Codigo_Fornecedor = Fornecedor.Codigo_Fornecedor \r\n"
    "  LEFT JOIN VORNA_FIN.cliente \r\n"
    "    ON Titulo.Codigo_Cliente = Cliente.Codigo_Cliente \r\n"
    "WHERE MOVIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO IN (K) \r\n"
    "UNION ALL \r\n"
    "SELECT movimento.documento \r\n"
    "     , 0 Codigo_Conta_Contabil \r\n"
    "     , Movimento.Nominal RAZAO_SOCIAL_FORNECEDOR \r\n"
    "     , 0 Codigo_Fornecedor \r\n"
    "     , movimento.nominal \r\n"
    "     , movimento.Valor valor \r\n"
    "     , 0 Sequencial_Titulo_Pagar \r\n"
    "     , TO_CHAR(NULL) Numero_Titulo \r\n"
    "     , TO_CHAR(NULL) Numero_Titulo_Banco \r\n"
    "     , TO_DATE(NULL) Data_Vencimento \r\n"
    "     , Movimento.Data \r\n"
    "  FROM VORNA_FIN.Movimento_Bancario Movimento \r\n"
    " WHERE NOT EXISTS (SELECT P.Valor_Liquido FROM VORNA_FIN.Pagamento_Titulo P \r\n"
    "                    WHERE P.Sequencial_Movimento_Bancario = Movimento.Sequencial_Movimento_Bancario \r\n"
    "                      AND P.Sequencial_Titulo_Pagar > 0 \r\n"
    "                   ) \r\n"
    "   AND MOVIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO IN (K) \r\n"
    "ORDER BY Data, Codigo_Fornecedor, Documento ";

// One entry drives both the title in the page header and the text in the detail, so heading and
// data share their left edge and width. The entries leave 4 pixels between columns: the first ends
// at 70 and the second starts at 74. The last, 648 + 92, ends exactly at 740.
struct TColuna {
    const char* titulo;
    const char* campo;
    double esquerda, largura;
    // True for money: title and text are right-aligned, and the text takes the value mask.
    bool valor;
};

// The detail's columns under the page header's titles.
constexpr TColuna kColunas[] = {
    {"Cta. Contabil", "CODIGO_CONTA_CONTABIL", 0, 70, false},
    {"No. Título", "NUMERO_TITULO", 74, 90, false},
    {"No. Tit. Banco", "NUMERO_TITULO_BANCO", 168, 90, false},
    {"Data", "DATA", 262, 64, false},
    {"Cheque", "DOCUMENTO", 330, 60, false},
    {"Favorecido", "NOMINAL", 394, 250, false},
    {"Valor", "VALOR", 648, 92, true},
};

TQRLabel* Rotulo(TQRBand* band, const std::string& nome, const char* texto, double left, double top, double width) {
    auto* l = CriaImpresso<TQRLabel>(band, nome.c_str());
    l->Caption = texto;
    // AutoSize goes off before the bounds are set, so the label keeps its column's width whatever
    // its caption is; right alignment needs that fixed edge.
    l->AutoSize = false;
    l->SetBounds(left, top, width, 14);
    return l;
}

// Binds a text to one field at 1 pixel from the band's top, which is the detail's position. A
// caller that uses it on another band moves it afterwards, as the group header does.
TQRDBText* Campo(TQRBand* band, TDataSet* ds, const std::string& nome, const char* campo, double left, double width) {
    auto* t = CriaImpresso<TQRDBText>(band, nome.c_str());
    t->DataSet = ds;
    t->DataField = campo;
    t->AutoSize = false;
    t->SetBounds(left, 1, width, 14);
    return t;
}

// Both totals use this same expression; nothing but the band handed in tells the party's total
// from the list's.
TQRExpr* Total(TQRBand* band, const char* nome) {
    auto* e = CriaImpresso<TQRExpr>(band, nome);
    e->Expression = "SUM(Q_Relatorio.Valor)";
    e->Mask = kMascaraValor;
    e->Alignment = TTextAlign::Right;
    e->AutoSize = false;
    e->Font.Style = rfsBold;
    // Index 6 is the value column, so a total stands right under its amounts. A column inserted
    // before it shifts the index, and this line must then follow.
    e->SetBounds(kColunas[6].esquerda, 3, kColunas[6].largura, 14);
    return e;
}

}  // namespace

// Builds the layout once and leaves the query without a statement, so Abre must run before the
// report is printed. The query is created ahead of the bands because the field texts are given
// their data set as they are made.
TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(TComponent* owner) : TF_Relatorio_Default(owner) {
    SetName("F_Rel_Cheque_Emitido");
    Page.PaperWidth = 215.9;   // Letter
    Page.PaperHeight = 279.4;
    // Asked for only after the paper size is set, because the width available to a band follows
    // from the paper.
    QRShape1->Width = QRShape2->Width = BandWidth();
    ReportTitle = "Relação Cheques Emitidos";
    QRLabel1->Caption = ReportTitle;
    // Every text of the list that follows the report's font prints at 8 points.
    Font.Size = 8;

    Q_Relatorio = new TQuery(this);
    Q_Relatorio->SetName("Q_Relatorio");
    Q_Relatorio->SetDatabaseName("Data_Base");
    DataSet = Q_Relatorio;

    // The height has to hold both rows of labels: the bank at 62 and the column titles at 82,
    // which end at 82 + 14 = 96.
    QRBand2->Height = 100;
    QRBand2->BeforePrint = [this](TQRBand* b, bool& print) { QRBand2BeforePrint(b, print); };
    QRLabel2 = Rotulo(QRBand2, "QRLabel2", "Banco: ", 0, 62, 500);
    QRLabel2->Font.Size = 10;
    QRLabel2->Font.Style = rfsBold;
    // The seven column titles become QRLabel3 to QRLabel9, between the bank's QRLabel2 and the
    // group's QRLabel10. An eighth column would repeat the name QRLabel10, so the group's label
    // would need another one.
    int n = 3;
    for (const TColuna& c : kColunas) {
        TQRLabel* l = Rotulo(QRBand2, "QRLabel" + std::to_string(n++), c.titulo, c.esquerda, 82, c.largura);
        l->Font.Style = rfsBold;
        if (c.valor) l->Alignment = TTextAlign::Right;
    }

    QRGroup1 = new TQRGroup(this);
    QRGroup1->SetName("QRGroup1");
    QRGroup1->Expression = "Q_Relatorio.Codigo_Fornecedor";
    QRGroup1->Height = 20;
    QRLabel10 = Rotulo(QRGroup1, "QRLabel10", "Fornecedor", 0, 4, 70);
    QRLabel10->Font.Style = rfsBold;
    QRDBText8 = Campo(QRGroup1, Q_Relatorio, "QRDBText8", "RAZAO_SOCIAL_FORNECEDOR", 74, 570);
    // Campo placed the text at 1; it moves to 4 to stand level with the "Fornecedor" label beside
    // it.
    QRDBText8->Top = 4;
    QRDBText8->Font.Style = rfsBold;

    DetailBand1 = new TQRBand(this, TQRBandType::rbDetail);
    DetailBand1->SetName("DetailBand1");
    DetailBand1->Height = 16;
    // The detail's texts become QRDBText1 to QRDBText7; QRDBText8 is already taken by the party's
    // name in the group header.
    n = 1;
    for (const TColuna& c : kColunas) {
        TQRDBText* t = Campo(DetailBand1, Q_Relatorio, "QRDBText" + std::to_string(n++), c.campo, c.esquerda, c.largura);
        if (!c.valor) continue;
        t->Mask = kMascaraValor;
        t->Alignment = TTextAlign::Right;
    }

    GroupFooterBand1 = new TQRBand(this, TQRBandType::rbGroupFooter);
    GroupFooterBand1->SetName("GroupFooterBand1");
    GroupFooterBand1->Height = 22;
    // Ties the footer to the group, so that it prints when the party's code changes and not as an
    // unrelated band.
    QRGroup1->FooterBand = GroupFooterBand1;
    QRExpr1 = Total(GroupFooterBand1, "QRExpr1");

    SummaryBand1 = new TQRBand(this, TQRBandType::rbSummary);
    SummaryBand1->SetName("SummaryBand1");
    SummaryBand1->Height = 22;
    SummaryBand1->Frame.DrawTop = true;
    QRExpr2 = Total(SummaryBand1, "QRExpr2");
}

void TF_Rel_Cheque_Emitido::Abre(const std::vector<int>& movimentos) {
    Q_Relatorio->Close();
    // The statement is built from the constant template at each call, so the report can be opened
    // again for other movements. Both halves of the union carry the marker, because a cheque's key
    // must reach the half with titles as well as the half without.
    Q_Relatorio->SQL.SetText(SubstituiTexto(kRelatorio, "IN (K)", "IN (" + ListaChaves(movimentos) + ")"));
    Q_Relatorio->Open();
}

void TF_Rel_Cheque_Emitido::QRBand2BeforePrint(TQRBand*, bool&) {
    // Read when the page header is about to print, so it shows the bank the cheque screen has at
    // that moment. Without that screen the label is just "Banco: "; the band prints either way, as
    // the flag is left alone.
    const std::string banco = F_Impressao_Cheque_Quelnor ? F_Impressao_Cheque_Quelnor->Label_NomeBanco->Caption() : "";
    QRLabel2->Caption = "Banco: " + banco;
}

}  // namespace vorna
