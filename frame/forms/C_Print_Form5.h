// The 5-series print-parameter screen: the guarded preview and print buttons of the print form,
// plus the export services of the library's reports (a query to a spreadsheet file, a report to a
// PDF file, the export dialog, a modal preview) and the opening of a saved spreadsheet.
#pragma once
#include <string>

#include "platform/base/Variant.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TPrintDialog;
class TppReport;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TXLSReadWriteII;
class TsiLang;

class TF_Print_Form5 : public TForm {
    VORNA_CLASS(TF_Print_Form5, TForm)
public:
    explicit TF_Print_Form5(TComponent* owner = nullptr);

    TToolBar* ToolBar1;
    TSpeedButton* B_Visualiza;
    TSpeedButton* B_Imprime;
    TSpeedButton* B_Exportar;
    TSpeedButton* B_Envia;
    TSpeedButton* B_Sair;
    TToolButton* ToolButton6;
    TPrintDialog* PrintDialog1;
    TsiLang* siLang_F_Print_Form5;
    TXLSReadWriteII* XLS;

    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho, EventoImprimeFilho;
    TQuery* MainTable = nullptr;
    TppReport* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    std::string caminho;
    // The spreadsheet programs' automation objects; there is no automation server here, so they
    // stay unassigned and the spreadsheet opens with the desktop's program instead.
    Variant ExcelApp, OpenOffice, OpenDesktop, DocOpenOffice;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender) {}
    void FormKeyPress(TObject* sender, char& key);
    void B_ConfiguraClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void ToolButton6Click(TObject* sender);
    void B_VisualizaClick(TObject* sender) {}
    void B_ImprimeClick(TObject* sender) {}
    void ChamaEventoVisualiza(TObject* sender);
    void ChamaEventoImprime(TObject* sender);

    // A modal preview of the report in the library's preview form.
    void Preview(TObject* Sender, TppReport* Report);
    // The query's rows as a spreadsheet, header in the first row, column widths grown to the texts.
    void exportar_excel(TQuery* Q_Registro, const std::string& caminho, int NumeroTotalColunas);
    // The query's rows as a spreadsheet by field type, then the offer to open it.
    void exportar_excel2(TQuery* Q_Registro, const std::string& caminho);
    void exportar_pdf(TppReport* ppRelatorio, const std::string& caminho);
    void exportar_relatorio(TQuery* Q_Registro, TppReport* ppRelatorio, int NumeroTotalColunas);
    void AbrePlanilha(const std::string& arquivo, const std::string& naoUsado = "");
    bool AbrePlanilhaExcel(const std::string& arquivo);
    bool AbrePlanilhaOpenOffice(const std::string& arquivo);

private:
    void CriaTradutor();
};

// The cell a text of the spreadsheet export becomes: a number only when no digit would be lost (no
// leading zero, at most 15 significant digits), else a date when it reads as one, else the text.
struct TCelulaExportada {
    enum Tipo { Texto, Numero, Data } tipo = Texto;
    double numero = 0;
};
TCelulaExportada ClassificaTextoExportado(const std::string& texto);

extern TF_Print_Form5* F_Print_Form5;

}  // namespace vorna
