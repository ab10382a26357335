/*
 * Collects a path and a format, then hands the work to a print form. The constructor adapts the
 * inherited consult form, turning its search button into the save button, and creates the print
 * form that the destructor removes. Whoever opens the dialog supplies Q_Registro for a spreadsheet
 * or ppRelatorio for a PDF, since both start out null.
 */
#include "frame/forms/U_RelatorioExportar.h"

#include "frame/forms/C_Print_Form5.h"
#include "platform/base/Text.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

TF_RelatorioExportar* F_RelatorioExportar = nullptr;

TF_RelatorioExportar::TF_RelatorioExportar(TComponent* owner) : TF_Consult_Form5(owner) {
    SetName("F_RelatorioExportar");
    SetCaption("Exportar");
    Label1 = CreateComponent<TLabel>(this, "Label1", this);
    Label1->SetCaption("Caminho");
    caminho = CreateComponent<TEdit>(this, "caminho", this);
    b_arquivo = CreateComponent<TSpeedButton>(this, "b_arquivo", this);
    b_arquivo->OnClick = [this](TObject* s) { b_arquivoClick(s); };
    Label2 = CreateComponent<TLabel>(this, "Label2", this);
    Label2->SetCaption("Formato");
    cxComboFormaExportar = CreateComponent<TcxComboBox>(this, "cxComboFormaExportar", this);
    cxComboFormaExportar->Items.Add("Excel");
    cxComboFormaExportar->Items.Add("PDF");
    SaveDialog1 = CreateComponent<TSaveDialog>(this, "SaveDialog1");
    SaveDialog1->DefaultExt = "xlsx";
    B_Localiza->SetCaption("&Salvar");
    B_Localiza->Hint = "Salvar";
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    OnShow = [this](TObject* s) { FormShow(s); };

    F_Print_Form5 = new TF_Print_Form5(&Application);
    F_Print_Form5->DoCreate();
    DoCreate();
}

// The global pointer is cleared before the delete, so code that runs during the destruction finds
// null instead of a form being torn down.
TF_RelatorioExportar::~TF_RelatorioExportar() {
    TF_Print_Form5* f = F_Print_Form5;
    F_Print_Form5 = nullptr;
    delete f;
}

void TF_RelatorioExportar::FormShow(TObject*) { cxComboFormaExportar->SetItemIndex(0); }

// Cancelling the dialog leaves the path already typed as it was.
void TF_RelatorioExportar::b_arquivoClick(TObject*) {
    if (SaveDialog1->Execute()) caminho->SetText(SaveDialog1->FileName);
}

// The inherited handler runs first, even when the path turns out to be blank. A path of spaces
// alone counts as blank: the user gets a message, focus goes to the field and nothing is exported.
void TF_RelatorioExportar::B_LocalizaClick(TObject* sender) {
    TF_Consult_Form5::B_LocalizaClick(sender);
    if (Trim(caminho->Text()).empty()) {
        MessageDlg("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!", mtInformation, {mbOK});
        caminho->SetFocus();
        return;
    }
    // Only the exact text "PDF" selects the report; any other text, an empty one included, leads
    // to the spreadsheet. The extension is added here for PDF, while the spreadsheet path is
    // passed on as typed.
    if (cxComboFormaExportar->Text() == "PDF")
        F_Print_Form5->exportar_pdf(ppRelatorio, caminho->Text() + ".pdf");
    else
        F_Print_Form5->exportar_excel2(Q_Registro, caminho->Text());
}

}  // namespace vorna
