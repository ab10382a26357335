/*
 * Runs the parameter screen of a report and turns queries and reports into files. A click on
 * preview or print passes through the guard that FormCreate installs over the handlers bound
 * earlier, while the export methods take the query or report directly. exportar_excel writes cell
 * by cell and lets ClassificaTextoExportado choose the type of each; exportar_excel2 hands the
 * whole query to the XLS component and can go on to AbrePlanilha. The preview and export dialogs
 * live for one call, behind a global pointer that is reset afterwards.
 */
#include "frame/forms/C_Print_Form5.h"

#include <filesystem>
#include <vector>

#include "frame/U_Datamodule_Library.h"
#include "frame/forms/FormKit.h"
#include "frame/forms/PrintKit.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_RelatorioExportar.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/office/Spreadsheet.h"
#include "platform/office/XLSReadWrite.h"
#include "platform/report/ppReport.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Translator.h"

namespace vorna {

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

constexpr const char* kSobrescrever = "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?";
constexpr const char* kExportado = "Relatório exportado com sucesso";
constexpr double kLarguraPadrao = 8.43;   // a new sheet's column width

// True when the target may be written: at once if nothing exists there, otherwise only after a
// Yes. The error_code overload keeps a failed lookup from throwing; it then reads as a file that
// does not exist.
bool PodeGravar(const std::string& caminho) {
    std::error_code ec;
    if (!std::filesystem::exists(caminho, ec)) return true;
    return MessageDlg(kSobrescrever, mtWarning, {mbYes, mbNo}) == mrYes;
}

// Digits a number cell would drop: a zero in front of another digit, or more than a double holds.
bool PerderiaDigitos(const std::string& texto) {
    size_t i = 0;
    while (i < texto.size() && (texto[i] == '-' || texto[i] == '+' || texto[i] == ' ')) ++i;
    // A code such as "007" would come back as 7, and "-012" as -12. "0" alone and "0,5" pass,
    // because no digit directly follows the zero.
    if (i + 1 < texto.size() && texto[i] == '0' && texto[i + 1] >= '0' && texto[i + 1] <= '9') return true;
    // Leading zeros carry no precision and are left out, so "0,00123" counts 3 digits, while later
    // zeros do count: "1200" gives 4. From 16 digits on the text is kept, since a double holds
    // only 15 decimal digits reliably.
    int significativos = 0;
    bool inicio = true;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c < '0' || c > '9') continue;
        if (inicio && c == '0') continue;
        inicio = false;
        ++significativos;
    }
    return significativos > 15;
}

}  // namespace

TCelulaExportada ClassificaTextoExportado(const std::string& texto) {
    TCelulaExportada c;
    double numero = 0;
    if (TryStrToFloat(texto, numero)) {
        // Returns as text at once, without the date test below, so a long or zero-padded number is
        // not taken for a date.
        if (PerderiaDigitos(texto)) return c;
        c.tipo = TCelulaExportada::Numero;
        c.numero = numero;
        return c;
    }
    TDateTime data = 0;
    if (TryStrToDateTime(texto, data)) {
        c.tipo = TCelulaExportada::Data;
        c.numero = data;
    }
    return c;
}

TF_Print_Form5::TF_Print_Form5(TComponent* owner) : TForm(owner) {
    SetName("F_Print_Form5");
    SetCaption("Relatorio");
    BorderStyle = TBorderStyle::bsSingle;
    Position = TPosition::poScreenCenter;
    KeyPreview = true;

    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1", this);
    ToolBar1->Align = TAlign::alTop;
    B_Visualiza = CriaBotao(this, ToolBar1, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Imprime = CriaBotao(this, ToolBar1, "B_Imprime", "&Imprime", "Imprimir o relatório");
    B_Exportar = CriaBotao(this, ToolBar1, "B_Exportar", "E&xportar", "Exportar");
    // Export and e-mail start hidden and get no handler here; a screen that offers them has to
    // show the button and bind its click. FormCreate wraps only preview and print, so these clicks
    // do not pass through the guard.
    B_Exportar->SetVisible(false);
    B_Envia = CriaBotao(this, ToolBar1, "B_Envia", "&Envia", "Enviar E-mail");
    B_Envia->SetVisible(false);
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela", [this](TObject* s) { B_SairClick(s); });
    ToolButton6 = CreateComponent<TToolButton>(this, "ToolButton6", ToolBar1);
    ToolButton6->Style = TToolButtonStyle::tbsDivider;
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
    XLS = CreateComponent<TXLSReadWriteII>(this, "XLS");
    CriaTradutor();

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
}

// The screen's texts in Portuguese, Spanish and English, switched with every open screen.
void TF_Print_Form5::CriaTradutor() {
    siLang_F_Print_Form5 = CreateComponent<TsiLang>(this, "siLang_F_Print_Form5");
    TsiLang& t = *siLang_F_Print_Form5;
    t.AddTranslation("", "Caption", {"Relatorio", "Informe", "Report"});
    t.AddTranslation("B_Visualiza", "Caption", {"&Visualiza", "&Visualiza", "&Preview"});
    t.AddTranslation("B_Visualiza", "Hint", {"Exibir o relatório em vídeo", "Mostrar el informe en pantalla", "Show the report on screen"});
    t.AddTranslation("B_Imprime", "Caption", {"&Imprime", "&Imprime", "&Print"});
    t.AddTranslation("B_Imprime", "Hint", {"Imprimir o relatório", "Imprimir el informe", "Print the report"});
    t.AddTranslation("B_Exportar", "Caption", {"E&xportar", "E&xportar", "E&xport"});
    t.AddTranslation("B_Exportar", "Hint", {"Exportar", "Exportar", "Export"});
    t.AddTranslation("B_Envia", "Caption", {"&Envia", "&Envía", "&Send"});
    t.AddTranslation("B_Envia", "Hint", {"Enviar E-mail", "Enviar correo electrónico", "Send e-mail"});
    t.AddTranslation("B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"});
    t.AddTranslation("B_Sair", "Hint", {"Fechar a janela", "Cerrar la ventana", "Close the window"});
    if (DataModule_Library) t.SetDispatcher(DataModule_Library->siLangDispatcher_Main);
}

void TF_Print_Form5::FormCreate(TObject*) {
    Application.ProcessMessages();
    // The handler is moved out before the button gets its new one; in the other order the guard
    // would be stored in place of the handler bound by the descendant.
    EventoVisualizaFilho = std::move(B_Visualiza->OnClick);
    EventoImprimeFilho = std::move(B_Imprime->OnClick);
    B_Visualiza->OnClick = [this](TObject* s) { ChamaEventoVisualiza(s); };
    B_Imprime->OnClick = [this](TObject* s) { ChamaEventoImprime(s); };
    BotaoClicado = false;
}

void TF_Print_Form5::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key, EhMemo); }
void TF_Print_Form5::B_ConfiguraClick(TObject*) { PrintDialog1->Execute(); }
void TF_Print_Form5::B_SairClick(TObject*) { Close(); }
void TF_Print_Form5::ToolButton6Click(TObject*) { Close(); }

void TF_Print_Form5::ChamaEventoVisualiza(TObject* sender) {
    ChamaEventoGuardado(*this, BotaoClicado, EventoVisualizaFilho, sender);
}

void TF_Print_Form5::ChamaEventoImprime(TObject* sender) {
    ChamaEventoGuardado(*this, BotaoClicado, EventoImprimeFilho, sender);
}

void TF_Print_Form5::Preview(TObject*, TppReport* Report) {
    F_Preview = new TF_Preview(&Application);
    struct Libera {
        // The destructor runs on every way out, also when Execute throws. The global is cleared
        // before the delete so that code running during destruction does not find a pointer to a
        // half-destroyed form.
        ~Libera() {
            TF_Preview* p = F_Preview;
            F_Preview = nullptr;
            delete p;
        }
    } libera;
    F_Preview->Execute(Report);
}

void TF_Print_Form5::exportar_pdf(TppReport* relatorio, const std::string& destino) {
    if (!PodeGravar(destino)) return;
    // Device, file name and the suppressed dialog have to be set before Print, which works from
    // them.
    relatorio->DeviceType = dtPDFFile;
    relatorio->TextFileName = destino;
    relatorio->ShowPrintDialog = false;
    relatorio->Print();
    MessageDlg(kExportado, mtInformation, {mbOK});
}

void TF_Print_Form5::exportar_excel(TQuery* Q_Registro, const std::string& destino, int NumeroTotalColunas) {
    if (!PodeGravar(destino)) return;
    TXlsxWriter planilha(destino);
    planilha.AddSheet("Plan1");
    const int campos = Q_Registro->FieldCount();
    // Zero asks for all fields, and a number above the field count is cut down to it: with 8
    // fields, 0 and 12 both give 8 columns, while 5 gives the first 5.
    const int colunas = NumeroTotalColunas == 0 || NumeroTotalColunas > campos ? campos : NumeroTotalColunas;
    std::vector<double> larguras(colunas, kLarguraPadrao);
    {
        TCursorGuard cursor(crHourGlass);
        // Data starts at row 1 because row 0 belongs to the header. The header is written during
        // the pass over the first record, so a query with no rows gives a sheet without one.
        int linha = 1;
        for (Q_Registro->First(); !Q_Registro->Eof(); Q_Registro->Next(), ++linha)
            for (int c = 0; c < colunas; ++c) {
                const TField& f = *Q_Registro->Fields().Fields(c);
                if (linha == 1) {
                    const std::string nome = f.DisplayLabel();
                    if (larguras[c] < Length(nome)) larguras[c] = Length(nome) + 3;
                    planilha.WriteText(0, c, nome);
                }
                // A null leaves its cell unwritten. The test comes after the header step, so a
                // null in the first record does not cost the column its title.
                if (f.IsNull()) continue;
                const std::string texto = f.AsString();
                // Widths only grow, and with slack: a 12-character label exceeds 8.43 and gives
                // 15, a 20-character text then gives 30, and a later one of 25 changes nothing.
                if (larguras[c] < Length(texto)) larguras[c] = Length(texto) + 10;
                const TCelulaExportada celula = ClassificaTextoExportado(texto);
                switch (celula.tipo) {
                    case TCelulaExportada::Numero: planilha.WriteNumber(linha, c, celula.numero); break;
                    case TCelulaExportada::Data: planilha.WriteDateTime(linha, c, celula.numero); break;
                    case TCelulaExportada::Texto: planilha.WriteText(linha, c, texto); break;
                }
            }
        for (int c = 0; c < colunas; ++c) planilha.SetColumnWidth(c, larguras[c]);
    }
    planilha.Save();
    MessageDlg(kExportado, mtInformation, {mbOK});
}

void TF_Print_Form5::exportar_excel2(TQuery* Q_Registro, const std::string& destino) {
    try {
        // The same component serves each call on this form, so the content of an earlier export is
        // cleared first.
        XLS->Clear();
        XLS->Filename = destino;
        XLS->AddSheet();
        XLS->SetSheetName(0, "Relatório");
        XLS->WriteDataSet(*Q_Registro);
    } catch (const Exception&) {
        MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                   mtInformation, {mbOK});
        // Leaves before the question below, which would otherwise offer to open a file whose
        // export failed.
        return;
    }
    if (Application.MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?", ".:: Processo Concluído ::.",
                               MB_YESNO | MB_ICONQUESTION) == IDYES)
        AbrePlanilha(destino);
}

void TF_Print_Form5::exportar_relatorio(TQuery* Q_Registro, TppReport* relatorio, int NumeroTotalColunas) {
    F_RelatorioExportar = new TF_RelatorioExportar(&Application);
    struct Libera {
        ~Libera() {
            TF_RelatorioExportar* f = F_RelatorioExportar;
            F_RelatorioExportar = nullptr;
            delete f;
        }
    } libera;
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = relatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

bool TF_Print_Form5::AbrePlanilhaExcel(const std::string& arquivo) { return ShellOpenDocument(arquivo); }

// The desktop has one opener for every spreadsheet program: when it failed there is no second way.
bool TF_Print_Form5::AbrePlanilhaOpenOffice(const std::string&) { return false; }

void TF_Print_Form5::AbrePlanilha(const std::string& arquivo, const std::string&) {
    // The second opener is tried only when the first fails; the warning appears when neither took
    // the file.
    if (AbrePlanilhaExcel(arquivo) || AbrePlanilhaOpenOffice(arquivo)) return;
    Application.MessageBox(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão "
        "instalado!",
        ".:: Advertência ::.", MB_ICONWARNING);
}

}  // namespace vorna
