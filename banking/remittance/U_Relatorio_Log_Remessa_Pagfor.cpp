// The fault report: a column header band with the batch's three captions over the column titles,
// and one detail line per log row. Positions are report pixels on the 718-pixel A4 band.
#include "banking/remittance/U_Relatorio_Log_Remessa_Pagfor.h"

#include <memory>

#include "banking/remittance/U_JobRemessa.h"
#include "host/api/HostPagamento.h"
#include "platform/db/Query.h"

namespace vorna {

// Points at the report only while MostraRelatorioLogRemessa runs, and is null otherwise. It owns
// nothing: the unique_ptr in that function frees the report.
TF_Relatorio_Log_Remessa_Pagfor* F_Relatorio_Log_Remessa_Pagfor = nullptr;

namespace {

// The report the gate shows, once the library is loaded.
const bool kRegistrado = [] {
    // The registration is a side effect of initializing the constant, so it runs with the
    // library's static initializers; the value true is there only to give the constant an
    // initializer.
    RegistraRelatorioLog(&MostraRelatorioLogRemessa);
    return true;
}();

TQRLabel* Rotulo(TQRBand* band, const char* nome, const char* texto, double left, double top, double width) {
    auto* l = CriaImpresso<TQRLabel>(band, nome);
    l->Caption = texto;
    l->SetBounds(left, top, width, 17);
    return l;
}

// Ties one field to a column of fixed width. Top 1 and height 15 end at pixel 16, inside the
// 17-pixel detail band.
TQRDBText* Coluna(TQRBand* band, TDataSet* ds, const char* nome, const char* campo, double left, double width) {
    auto* t = CriaImpresso<TQRDBText>(band, nome);
    t->DataSet = ds;
    t->DataField = campo;
    t->AutoSize = false;
    t->SetBounds(left, 1, width, 15);
    return t;
}

}  // namespace

// Builds the whole layout in code and gives the query its text, but does not open it;
// MostraRelatorioLogRemessa does that once the captions are set.
TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(TComponent* owner) : TF_Relatorio_Default(owner) {
    SetName("F_Relatorio_Log_Remessa_Pagfor");
    Page.Orientation = TPrinterOrientation::poPortrait;
    Page.PaperWidth = 210;
    Page.PaperHeight = 297;
    Page.TopMargin = Page.BottomMargin = Page.LeftMargin = Page.RightMargin = 10;
    ReportTitle = "Inconsistências Arquivo Remessa Pag-For";
    QRLabel1->Caption = ReportTitle;

    Q_Relatorio = new TQuery(this);
    Q_Relatorio->SetName("Q_Relatorio");
    Q_Relatorio->SetDatabaseName("Data_Base");
    // The left joins keep a log row whose title or supplier is not found. The code printed comes
    // from the log and the name is reached through the title, so such a row can show a code
    // without a name. With no ORDER BY, the row order is up to the database.
    Q_Relatorio->SQL.SetText(
        "SELECT L.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, L.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, L.OBSERVACAO\n"
        "  FROM VORNA_FIN.LOG_REMESSA_PAGFOR L\n"
        "  LEFT JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR");
    DataSet = Q_Relatorio;

    ColumnHeaderBand1 = new TQRBand(this, TQRBandType::rbColumnHeader);
    ColumnHeaderBand1->SetName("ColumnHeaderBand1");
    ColumnHeaderBand1->Height = 84;
    QRLabel2 = Rotulo(ColumnHeaderBand1, "QRLabel2", "Empresa:", 0, 2, 500);
    QRLabel11 = Rotulo(ColumnHeaderBand1, "QRLabel11", "Número Pagamento:", 0, 20, 300);
    QRLabel3 = Rotulo(ColumnHeaderBand1, "QRLabel3", "Data Pagamento:", 0, 38, 300);
    // The four titles share left edges with the detail columns and leave 6 pixels between them:
    // 0+60, 66+110, 182+236 and 424+294, which ends at 718. Move a title and its column together.
    QRLabel7 = Rotulo(ColumnHeaderBand1, "QRLabel7", "Chave", 0, 64, 60);
    QRLabel8 = Rotulo(ColumnHeaderBand1, "QRLabel8", "Título", 66, 64, 110);
    QRLabel9 = Rotulo(ColumnHeaderBand1, "QRLabel9", "Fornecedor", 182, 64, 236);
    QRLabel10 = Rotulo(ColumnHeaderBand1, "QRLabel10", "Observação", 424, 64, 294);
    for (TQRLabel* l : {QRLabel7, QRLabel8, QRLabel9, QRLabel10}) l->Font.Style = rfsBold;
    ColumnHeaderBand1->Frame.DrawBottom = true;

    DetailBand1 = new TQRBand(this, TQRBandType::rbDetail);
    DetailBand1->SetName("DetailBand1");
    DetailBand1->Height = 17;
    QRDBText1 = Coluna(DetailBand1, Q_Relatorio, "QRDBText1", "SEQUENCIAL_TITULO_PAGAR", 0, 60);
    QRDBText2 = Coluna(DetailBand1, Q_Relatorio, "QRDBText2", "NUMERO_TITULO", 66, 110);
    // Code and name share the "Fornecedor" title: 182+50 ends at 232, the name starts at 238 and
    // ends at 418, as the title does.
    QRDBText3 = Coluna(DetailBand1, Q_Relatorio, "QRDBText3", "CODIGO_FORNECEDOR", 182, 50);
    QRDBText3->Alignment = TTextAlign::Right;
    QRDBText4 = Coluna(DetailBand1, Q_Relatorio, "QRDBText4", "RAZAO_SOCIAL", 238, 180);
    // The message is the one column that takes the room its text needs.
    QRDBText5 = Coluna(DetailBand1, Q_Relatorio, "QRDBText5", "OBSERVACAO", 424, 294);
    QRDBText5->AutoSize = true;
}

void MostraRelatorioLogRemessa(TF_Enviar_Pagamento_Banco& pagamento) {
    // Declared before the report, so destroyed after it: the variable returns to null on a normal
    // exit and on an exception alike.
    struct Variavel {
        ~Variavel() { F_Relatorio_Log_Remessa_Pagfor = nullptr; }
    } variavel;
    auto relatorio = std::make_unique<TF_Relatorio_Log_Remessa_Pagfor>(&pagamento);
    F_Relatorio_Log_Remessa_Pagfor = relatorio.get();
    TDataSet& lote = *pagamento.Q_Pagamento;
    relatorio->QRLabel2->Caption = "Empresa: " + lote.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
    relatorio->QRLabel3->Caption = "Data Pagamento: " + lote.FieldByName("DATA_PAGAMENTO")->AsString();
    relatorio->QRLabel11->Caption = "Número Pagamento: " + lote.FieldByName("SEQUENCIAL_PAGAMENTO")->AsString();
    relatorio->Q_Relatorio->Close();
    // Runs the query before the preview, since the detail columns read their text from it.
    relatorio->Q_Relatorio->Open();
    relatorio->Preview();
}

}  // namespace vorna
