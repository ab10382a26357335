// Page frame of the library's reports. Positions are in the report's pixels (96 per inch); the
// band is 718 wide on A4 portrait with 10 mm margins, 1047 on landscape.
#include "frame/forms/U_Relatorio_Default.h"

#include "frame/U_Funcoes.h"
#include "platform/report/Graphics.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Controls.h"

namespace vorna {

namespace {

void Line(TQRShape* s, double top, double width) {
    s->Shape = TQRShapeType::qrsHorLine;
    s->SetBounds(0, top, width, 3);
}

// Sets only the position; width and height are left to the label itself, unlike CriaRotulo, which
// fixes them.
TQRLabel* Label(TQRBand* band, const char* name, const char* caption, double left, double top) {
    auto* l = CriaImpresso<TQRLabel>(band, name);
    l->Caption = caption;
    l->Left = left;
    l->Top = top;
    return l;
}

}  // namespace

// Builds the header and footer shared by the reports; systemName is the text at the left of the
// footer.
TF_Relatorio_Base::TF_Relatorio_Base(TComponent* owner, const char* name, const char* systemName)
    : TQuickRep(owner) {
    SetName(name);
    Page.Orientation = TPrinterOrientation::poPortrait;
    Page.PaperWidth = 210;
    Page.PaperHeight = 297;
    // Read after the orientation and paper size are set, because the width follows from them: 210
    // mm less two margins of 10 mm is 190 mm, or about 718 pixels at 96 per inch. The rules in
    // both bands use this value and do not follow a later change of orientation by themselves.
    const double width = BandWidth();

    QRBand2 = new TQRBand(this, TQRBandType::rbPageHeader);
    QRBand2->SetName("QRBand2");
    QRBand2->Height = 62;
    QRImage1 = CriaImpresso<TQRImage>(QRBand2, "QRImage1");
    QRImage1->SetBounds(0, 2, 150, 50);
    QRImage1->Stretch = true;
    QRLabel1 = Label(QRBand2, "QRLabel1", "Título do Relatório", 0, 18);
    QRLabel1->Alignment = TTextAlign::Right;
    QRLabel1->AlignToBand = true;
    QRLabel1->Font.Size = 14;
    QRLabel1->Font.Style = rfsBold;
    QRShape1 = CriaImpresso<TQRShape>(QRBand2, "QRShape1");
    Line(QRShape1, 56, width);

    QRBand4 = new TQRBand(this, TQRBandType::rbPageFooter);
    QRBand4->SetName("QRBand4");
    QRBand4->Height = 24;
    QRShape2 = CriaImpresso<TQRShape>(QRBand4, "QRShape2");
    Line(QRShape2, 0, width);
    QRLabel4 = Label(QRBand4, "QRLabel4", systemName, 0, 6);
    QRLabel4->Font.Size = 8;
    QRLabel5 = Label(QRBand4, "QRLabel5", "Emissão:", 430, 6);
    QRLabel5->Font.Size = 8;
    QRSysData1 = CriaImpresso<TQRSysData>(QRBand4, "QRSysData1");
    QRSysData1->Data = TQRSysDataType::qrsDateTime;
    QRSysData1->SetBounds(478, 6, 110, 17);
    QRSysData1->Font.Size = 8;
    QRLabel6 = Label(QRBand4, "QRLabel6", "Página:", 620, 6);
    QRLabel6->Font.Size = 8;
    QRSysData2 = CriaImpresso<TQRSysData>(QRBand4, "QRSysData2");
    QRSysData2->Data = TQRSysDataType::qrsPageNumber;
    // 668 + 50 = 718 ends the page number at the right edge of the portrait band. The listings'
    // landscape shift of 328 brings that to 1046, just inside the 1047 of the wider band.
    QRSysData2->SetBounds(668, 6, 50, 17);
    QRSysData2->Alignment = TTextAlign::Right;
    QRSysData2->AlignToBand = true;
    QRSysData2->Font.Size = 8;
}

// Tag serves as the "already tried" mark. It is set before loading, so a failed or missing logo is
// not looked up again at the next print. A disabled image returns without being marked, so
// enabling it later still loads the logo.
void TF_Relatorio_Base::CarregaLogotipo() {
    if (!QRImage1->Enabled || QRImage1->Tag != 0) return;
    QRImage1->Tag = 1;
    try {
        if (auto logo = RetornaLogotipoEmpresa()) QRImage1->Picture.SetBitmap(*logo);
    } catch (...) {
        // no logo: the report prints with an empty logo area
    }
}

// An explicit ReportTitle wins. Otherwise the caption of the title label is used, and if that
// label is missing or disabled the result is the empty ReportTitle.
std::string TF_Relatorio_Base::DocumentTitle() const {
    if (!ReportTitle.empty() || !QRLabel1 || !QRLabel1->Enabled) return ReportTitle;
    return QRLabel1->Caption;
}

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* owner)
    : TF_Relatorio_Base(owner, "F_Relatorio_Default", "VORNA - Sistemas Corporativos") {
    PrintIfEmpty = false;
    // Loading waits until printing starts, so a caller can still disable the logo after
    // construction and spare the lookup. A report that replaces BeforePrint has to call
    // CarregaLogotipo itself.
    BeforePrint = [this](TQuickRep*, bool&) { CarregaLogotipo(); };
}

TQRBand* CriaBanda(TQuickRep* report, TQRBandType type, const char* name, double height) {
    auto* b = new TQRBand(report, type);
    b->SetName(name);
    b->Height = height;
    return b;
}

// The data source goes to the pipeline and the data set directly to the report, so the caller
// should pass a matching pair. Pipeline and report are both created under the given owner.
TppReport* CriaRelatorioA4(TComponent* owner, const char* nome, const char* pipeline, TDataSource* fonte, TDataSet* dados,
                           const std::string& titulo) {
    auto* dadosRelatorio = CreateComponent<TppDBPipeline>(owner, pipeline);
    dadosRelatorio->DataSource = fonte;
    auto* r = CreateComponent<TppReport>(owner, nome);
    r->DataPipeline = dadosRelatorio;
    r->DataSet = dados;
    r->ReportTitle = titulo;
    r->SetPaperName("A4");
    // 6.35 mm is a quarter of an inch, 24 pixels at 96 per inch. It leaves 210 - 12.7 = 197.3 mm
    // across, wider than the page frame above with its 10 mm margins.
    r->Page.TopMargin = r->Page.BottomMargin = r->Page.LeftMargin = r->Page.RightMargin = 6.35;
    r->Font.Size = 7;
    return r;
}

// Reserves the area only; the picture has to be set by the caller, as CarregaLogotipo fills
// QRImage1 alone.
TQRImage* CriaLogotipo(TQRBand* band, const char* name) {
    auto* logo = CriaImpresso<TQRImage>(band, name);
    logo->SetBounds(0, 2, 120, 40);
    logo->Stretch = true;
    return logo;
}

TQRLabel* CriaTituloRelatorio(TQRBand* band, const std::string& name, const std::string& caption, double left, double width) {
    TQRLabel* l = CriaRotulo(band, name, caption, left, 8, width);
    l->Font.Size = 12;
    l->Font.Style = rfsBold;
    // Replaces the height of 14 that CriaRotulo has just set, to make room for the 12-point text,
    // so it must come after that call.
    l->Height = 22;
    l->Alignment = TTextAlign::Center;
    return l;
}

TQRLabel* CriaRotulo(TQRBand* band, const std::string& name, const std::string& caption, double left, double top,
                     double width) {
    auto* l = CriaImpresso<TQRLabel>(band, name.c_str());
    l->Caption = caption;
    // With automatic sizing off, the column keeps the given width whatever the length of its
    // caption.
    l->AutoSize = false;
    l->SetBounds(left, top, width, 14);
    return l;
}

TQRDBText* CriaTexto(TQRBand* band, const std::string& name, TDataSet* dataSet, const std::string& field, double left,
                     double top, double width, const std::string& mask) {
    auto* t = CriaImpresso<TQRDBText>(band, name.c_str());
    t->DataSet = dataSet;
    t->DataField = field;
    t->Mask = mask;
    t->AutoSize = false;
    t->SetBounds(left, top, width, 14);
    // A mask is taken as the sign of a numeric column, which is aligned right; without one the
    // text keeps its default alignment.
    if (!mask.empty()) t->Alignment = TTextAlign::Right;
    return t;
}

// Totals are aligned right with or without a mask. Given the same left and width as a masked
// CriaTexto column, the total lines up under its figures.
TQRExpr* CriaTotal(TQRBand* band, const std::string& name, const std::string& expression, double left, double top,
                   double width, const std::string& mask) {
    auto* e = CriaImpresso<TQRExpr>(band, name.c_str());
    e->Expression = expression;
    e->Mask = mask;
    e->Alignment = TTextAlign::Right;
    e->AutoSize = false;
    e->Font.Style = rfsBold;
    e->SetBounds(left, top, width, 14);
    return e;
}

}  // namespace vorna
