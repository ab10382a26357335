// The export dialog of the library's reports: a path and a format, then the query goes to a
// spreadsheet file or the report to a PDF file through a print form made for the dialog's life.
#pragma once
#include "frame/forms/C_Consult_Form5.h"

namespace vorna {

class TcxComboBox;
class TEdit;
class TLabel;
class TppReport;
class TQuery;
class TSaveDialog;
class TSpeedButton;

class TF_RelatorioExportar : public TF_Consult_Form5 {
    VORNA_CLASS(TF_RelatorioExportar, TF_Consult_Form5)
public:
    explicit TF_RelatorioExportar(TComponent* owner = nullptr);
    ~TF_RelatorioExportar() override;

    TLabel* Label1;
    TEdit* caminho;
    TSpeedButton* b_arquivo;
    TLabel* Label2;
    TcxComboBox* cxComboFormaExportar;
    TSaveDialog* SaveDialog1;

    TQuery* Q_Registro = nullptr;
    TppReport* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    void FormShow(TObject* sender);
    void b_arquivoClick(TObject* sender);
    void B_LocalizaClick(TObject* sender) override;
};

extern TF_RelatorioExportar* F_RelatorioExportar;

}  // namespace vorna
