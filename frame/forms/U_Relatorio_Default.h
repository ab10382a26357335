// The page frame every QuickReport report of the library shares: the company logo and a title at
// the top; a line, the system's name, the date and time of issue and the page number at the
// bottom. TF_Relatorio_Default and TF_Relatorio_Default5 differ only in small details.
#pragma once
#include <string>

#include "platform/report/QuickRep.h"

namespace vorna {
class TDataSource;
class TppReport;
}  // namespace vorna

namespace vorna {

class TF_Relatorio_Base : public TQuickRep {
    VORNA_CLASS(TF_Relatorio_Base, TQuickRep)
public:
    // Puts the company logo into QRImage1, once per report (its tag then holds 1). A missing
    // logo, or any error while reading it, leaves the logo area empty.
    void CarregaLogotipo();
    // Without a ReportTitle the document is named by the title its heading prints.
    std::string DocumentTitle() const override;

    TQRBand* QRBand2;        // page header
    TQRImage* QRImage1;
    TQRLabel* QRLabel1;      // the title
    TQRShape* QRShape1;
    TQRBand* QRBand4;        // page footer
    TQRShape* QRShape2;
    TQRLabel* QRLabel4;
    TQRLabel* QRLabel5;      // "Emissão:"
    TQRSysData* QRSysData1;  // date and time of printing
    TQRLabel* QRLabel6;      // "Página:"
    TQRSysData* QRSysData2;  // page number

protected:
    TF_Relatorio_Base(TComponent* owner, const char* name, const char* systemName);
};

class TF_Relatorio_Default : public TF_Relatorio_Base {
    VORNA_CLASS(TF_Relatorio_Default, TF_Relatorio_Base)
public:
    explicit TF_Relatorio_Default(TComponent* owner = nullptr);
};

// A page frame helper shared by the report units: a printable of class T on a band, named.
template <class T>
T* CriaImpresso(TQRBand* band, const char* name) {
    T* p = new T(band);
    p->SetName(name);
    return p;
}

// A named band of the report, and a label, a data text or a total placed on a band at fixed size
// (14 pixels high, no auto-size); money columns pass their mask and are right-aligned.
TQRBand* CriaBanda(TQuickRep* report, TQRBandType type, const char* name, double height);
TQRLabel* CriaRotulo(TQRBand* band, const std::string& name, const std::string& caption, double left, double top,
                     double width);
TQRDBText* CriaTexto(TQRBand* band, const std::string& name, TDataSet* dataSet, const std::string& field, double left,
                     double top, double width, const std::string& mask = "");
// A column of a listing: caption, field, left and width in pixels, whether an amount (printed with
// the listing's mask, right-aligned).
struct TColunaRelatorio {
    const char* caption;
    const char* campo;
    double esquerda, largura;
    bool valor;
};

// A page report on A4 with 6,35 mm margins and a 7-point font that walks `dados`, through a data
// pipeline named `pipeline` over `fonte`.
TppReport* CriaRelatorioA4(TComponent* owner, const char* nome, const char* pipeline, TDataSource* fonte, TDataSet* dados,
                           const std::string& titulo);
// The company logo's place at the top left of a header band (120 x 40, the picture stretched), and
// a report's title on it: 12-point bold, centred.
TQRImage* CriaLogotipo(TQRBand* band, const char* name);
TQRLabel* CriaTituloRelatorio(TQRBand* band, const std::string& name, const std::string& caption, double left, double width);
// A bold, right-aligned total of an expression ("SUM(...)") formatted by the mask.
TQRExpr* CriaTotal(TQRBand* band, const std::string& name, const std::string& expression, double left, double top,
                   double width, const std::string& mask);

}  // namespace vorna
