// The print-parameter forms and the report exports: the click guard, the PDF export with its
// overwrite question, both spreadsheet exports read back with the standard library's zip and XML readers, opening the spreadsheet,
// and the export dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "detail_fixture.h"
#include "frame/forms/C_Print_Form.h"
#include "frame/forms/C_Print_Form5.h"
#include "frame/forms/U_RelatorioExportar.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/office/XLSReadWrite.h"
#include "platform/ui/Translator.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/ppReport.h"
#include "platform/report/report_test_util.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// A descendant as the print screens write them: its own handler on "Visualiza", then DoCreate.
template <class Base> struct PrintScreen : Base {
    // Counts entries into the handler rather than clicks, so a click the guard swallows leaves it
    // unchanged.
    int runs = 0;
    // Makes the first run, and no later one, raise; a following click then shows whether the guard
    // was released.
    bool failFirst = false;
    PrintScreen() {
        // The handler captures this and counts in this very object, so the screen has to stay
        // where it was built.
        this->B_Visualiza->OnClick = [this](TObject*) {
            ++runs;
            // The guard has to stop this click: let through, each run would click again before
            // reaching the Abort below and the recursion would not end.
            this->B_Visualiza->Click();   // a second click while the first still runs
            if (failFirst && runs == 1) Abort();
        };
        this->DoCreate();
    }
};

// Traced: the first click sets runs to 1, its nested click is ignored, then it aborts, and
// BotaoClicado must be false again. The second click sets runs to 2, ignores its nested click and
// ends normally. Click also has to absorb the abort, since an exception leaving it would fail the
// test.
template <class Base> void GuardRunsTheHandlerOncePerClick() {
    PrintScreen<Base> f;
    f.failFirst = true;
    f.B_Visualiza->Click();
    EXPECT_EQ(f.runs, 1);
    EXPECT_FALSE(f.BotaoClicado);
    f.B_Visualiza->Click();   // the failure of the first does not block the next
    EXPECT_EQ(f.runs, 2);
}

TEST(PrintForms, TheClickGuardIgnoresASecondClickAndRecoversFromAFailure) {
    GuardRunsTheHandlerOncePerClick<TF_Print_Form>();
    GuardRunsTheHandlerOncePerClick<TF_Print_Form5>();
}

TEST(PrintForms, TextsBecomeNumbersOnlyWhenNoDigitIsLost) {
    // A leading zero forces text only where a number would drop it: "00123" would come back as
    // 123, while "0" and "0,5" lose nothing. Length is the other limit, because a spreadsheet
    // number keeps 15 significant digits: the 15-digit case is a number and the 16-digit one is
    // text. The comma is the decimal sign, and an empty text stays text.
    struct Case {
        const char* text;
        TCelulaExportada::Tipo tipo;
    } cases[] = {
        {"123", TCelulaExportada::Numero},
        {"12,5", TCelulaExportada::Numero},
        {"0,5", TCelulaExportada::Numero},
        {"0", TCelulaExportada::Numero},
        {"00123", TCelulaExportada::Texto},
        {"01234567000189", TCelulaExportada::Texto},
        {"123456789012345", TCelulaExportada::Numero},
        {"1234567890123456", TCelulaExportada::Texto},
        {"23793381286000782713695000063305975520000370000", TCelulaExportada::Texto},
        {"15/03/2024", TCelulaExportada::Data},
        {"Itau", TCelulaExportada::Texto},
        {"", TCelulaExportada::Texto},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassificaTextoExportado(c.text).tipo, c.tipo) << c.text;
}

// Gives each export test an open two-row query, a created form, an empty report and a temporary
// folder. With the header in row 1, the descending VALOR order puts Alfa (12.5) in sheet row 2 and
// Beta (3.25) in row 3, and the cell addresses in the tests rely on that.
class Exports : public BankQuery {
protected:
    void SetUp() override {
        BankQuery::SetUp();
        // CEP and CODIGO are both text columns holding digits. CODIGO tells the two exports apart:
        // '123' stays text in exportar_excel2 ("C2 s 123") and becomes a number in exportar_excel
        // ("C2 n 123"), while '00123' in CEP must stay text in both.
        Exec("CREATE TABLE VORNA_FIN.EXPORTA_TESTE (RAZAO_SOCIAL VARCHAR2(40), CEP VARCHAR2(8), CODIGO VARCHAR2(5), "
             "VALOR NUMBER(12,2), QTD NUMBER(5), EMISSAO DATE)");
        Exec("INSERT INTO VORNA_FIN.EXPORTA_TESTE VALUES ('Comercial Alfa Ltda.', '00123', '123', 12.5, 7, "
             "TO_DATE('15/03/2024','DD/MM/YYYY'))");
        Exec("INSERT INTO VORNA_FIN.EXPORTA_TESTE VALUES ('Beta', '04567', '9', 3.25, 2, NULL)");
        data = std::make_unique<TQuery>();
        data->SetDatabaseName("Data_Base");
        data->SQL.SetText("select RAZAO_SOCIAL, CEP, CODIGO, VALOR, QTD, EMISSAO from VORNA_FIN.EXPORTA_TESTE "
                          "order by VALOR desc");
        data->Open();
        f = std::make_unique<TF_Print_Form5>();
        f->DoCreate();
        // ShellPrograms() hands out one table shared by the whole process. Tests overwrite its
        // open entry, so TearDown puts this copy back for the tests that follow.
        saved = ShellPrograms();
    }
    // The form and the query are destroyed before the base class takes down what it set up, and
    // the query before the database work it depends on ends.
    void TearDown() override {
        ShellPrograms() = saved;
        f.reset();
        data.reset();
        BankQuery::TearDown();
    }
    // Every sheet name, then per cell "A1 n 12.5" (s text, n number, d date) and per column "width A 30".
    std::string ReadBack(const std::string& path) {
        // Reads the workbook without the library that wrote it. A cell without a value prints
        // nothing, so an empty cell shows as a missing address. Dates are told by their style,
        // either a built-in format from 14 to 22 or a custom one containing "yy", and print with
        // the letter n: 45366 days after 30/12/1899 gives "F2 n 15/03/2024". Whole numbers lose
        // their ".0", hence "E2 n 7". The column letter comes from 64 plus the column number,
        // which holds up to Z.
        const std::string script =
            "import sys, zipfile, re, datetime\n"
            "import xml.etree.ElementTree as ET\n"
            "ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "book = ET.fromstring(z.read('xl/workbook.xml'))\n"
            "print('sheets ' + ','.join(s.get('name') for s in book.iter('{%s}sheet' % ns['m'])))\n"
            "names = z.namelist()\n"
            "strings = []\n"
            "if 'xl/sharedStrings.xml' in names:\n"
            "  for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):\n"
            "    strings.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))\n"
            "st = ET.fromstring(z.read('xl/styles.xml'))\n"
            "fmts = {f.get('numFmtId'): f.get('formatCode') for f in st.iter('{%s}numFmt' % ns['m'])}\n"
            "xfs = st.find('m:cellXfs', ns).findall('m:xf', ns)\n"
            "def isdate(s):\n"
            "  i = xfs[int(s)].get('numFmtId')\n"
            "  return 14 <= int(i) <= 22 or 'yy' in fmts.get(i, '')\n"
            "ws = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))\n"
            "for c in ws.iter('{%s}c' % ns['m']):\n"
            "  v = c.find('m:v', ns)\n"
            "  if v is None: continue\n"
            "  if c.get('t') == 's': print(c.get('r'), 's', strings[int(v.text)]); continue\n"
            "  if c.get('s') and isdate(c.get('s')):\n"
            "    d = datetime.date(1899, 12, 30) + datetime.timedelta(days=float(v.text))\n"
            "    print(c.get('r'), 'n', d.strftime('%d/%m/%Y')); continue\n"
            "  n = float(v.text)\n"
            "  print(c.get('r'), 'n', int(n) if n == int(n) else n)\n"
            "for col in ws.iter('{%s}col' % ns['m']):\n"
            "  print('width', chr(64 + int(col.get('min'))), round(float(col.get('width')), 2))\n";
        // The script is written into the test's own folder, so a test that counts the files there
        // must do so before calling ReadBack.
        const std::string py = dir.Path("read.py");
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before python3 starts.
        std::ofstream(py) << script;
        // Error output is merged in, so a Python traceback shows up in the text that a failed
        // check prints.
        return RunCapture("python3 '" + py + "' '" + path + "' 2>&1");
    }
    // The added line break ties the match to the end of the line: "C2 s 123" does not accept a
    // cell holding 1234.
    void Has(const std::string& text, const std::string& line) {
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
    }
    // Each call adds one more title band to the same report member, so call it once per test.
    TppReport& Report() {
        auto* band = new TQRBand(&report, TQRBandType::rbTitle);
        auto* l = new TQRLabel(band);
        l->Caption = "LISTAGEM DE BANCOS";
        return report;
    }

    TempDir dir;
    std::unique_ptr<TQuery> data;
    std::unique_ptr<TF_Print_Form5> f;
    TShellPrograms saved;
    TppReport report;
};

TEST_F(Exports, PdfOverAnExistingFileAnsweredNoLeavesIt) {
    const std::string path = dir.Path("rel.pdf");
    std::ofstream(path) << "old bytes";
    // Answers are queued before the export starts, because its message boxes open and close inside
    // the call.
    UiDriver driver;
    driver.AnswerMessage(mbNo, "O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    f->exportar_pdf(&Report(), path);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(ReadWholeFile(path), "old bytes");
    // A single message means that the refusal ended the export without a success notice.
    EXPECT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtWarning);
}

TEST_F(Exports, PdfAnsweredYesIsWrittenAndReported) {
    const std::string path = dir.Path("rel.pdf");
    std::ofstream(path) << "old bytes";
    UiDriver driver;
    // Answers are used in the order of the boxes: the overwrite question first, then the success
    // notice, which is the message at index 1 below.
    driver.AnswerMessage(mbYes).AnswerMessage(mbOK, "Relatório exportado com sucesso");
    f->exportar_pdf(&Report(), path);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_NE(RunCapture("pdftotext '" + path + "' -").find("LISTAGEM DE BANCOS"), std::string::npos);
    EXPECT_EQ(driver.Messages().at(1).icon, mtInformation);
}

TEST_F(Exports, TheFileExportWritesCellsByFieldTypeAndOffersToOpen) {
    const std::string path = dir.Path("bancos.xlsx");
    const std::string opened = dir.Path("opened");
    // With sh -c, the first argument after the script becomes $0. The exported path is added
    // there, so the command writes that path into the "opened" file.
    ShellPrograms().open = {"/bin/sh", "-c", "printf %s \"$0\" > '" + opened + "'"};
    UiDriver driver;
    driver.AnswerMessage(mbYes, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    f->exportar_excel2(data.get(), path);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(driver.Messages()[0].icon, mtConfirmation);
    const std::string cells = ReadBack(path);
    EXPECT_EQ(cells.substr(0, cells.find('\n')), "sheets Relatório,Sheet2") << cells;
    EXPECT_EQ(f->XLS->Filename, path);
    for (const char* line : {"A1 s RAZAO_SOCIAL", "B1 s CEP", "F1 s EMISSAO", "A2 s Comercial Alfa Ltda.",
                             "B2 s 00123", "C2 s 123", "D2 n 12.5", "E2 n 7", "F2 n 15/03/2024", "D3 n 3.25"})
        Has(cells, line);
    // The opener runs as a separate process, so its file may appear after the export returns; wait
    // at most 50 times 20 ms, one second.
    for (int i = 0; i < 50 && !fs::exists(opened); ++i) usleep(20000);
    EXPECT_EQ(ReadWholeFile(opened), path);
}

TEST_F(Exports, TheFormsTextsFollowTheLibrarysLanguage) {
    ASSERT_NE(DataModule_Library, nullptr);
    TsiLangDispatcher& idioma = *DataModule_Library->siLangDispatcher_Main;
    // The form must hang on the library's own dispatcher, or the language changes below would not
    // reach it.
    ASSERT_EQ(f->siLang_F_Print_Form5->Dispatcher(), &idioma);
    idioma.SetActiveLanguage(3);
    EXPECT_EQ(f->B_Sair->Caption(), "E&xit");
    EXPECT_EQ(f->B_Visualiza->Hint, "Show the report on screen");
    EXPECT_EQ(f->Caption(), "Report");
    idioma.SetActiveLanguage(1);
    EXPECT_EQ(f->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(f->Caption(), "Relatorio");
    EXPECT_TRUE(f->ExcelApp.IsEmpty() && f->OpenOffice.IsEmpty() && f->OpenDesktop.IsEmpty() && f->DocOpenOffice.IsEmpty());
}

TEST_F(Exports, OpeningWithoutASpreadsheetProgramWarns) {
    // No such program exists, so the Yes to the first question leads to the warning as a second
    // box. The exported file must remain all the same.
    ShellPrograms().open = {"/nonexistent/vorna-opener"};
    UiDriver driver;
    driver.AnswerMessage(mbYes).AnswerMessage(mbOK, "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                                    "Verifique se algum destes softwares estão instalado!");
    f->exportar_excel2(data.get(), dir.Path("b.xlsx"));
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(driver.Messages().at(1).caption, ".:: Advertência ::.");
    EXPECT_EQ(driver.Messages().at(1).icon, mtWarning);
    EXPECT_TRUE(fs::exists(dir.Path("b.xlsx")));
}

TEST_F(Exports, TheCellExportKeepsDigitsAndGrowsWidths) {
    const std::string path = dir.Path("cells.xlsx");
    UiDriver driver;
    driver.AnswerMessage(mbOK, "Relatório exportado com sucesso");
    f->exportar_excel(data.get(), path, 0);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // Counted before ReadBack, which adds read.py to this folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);   // no temporary left
    // The stored 30.71 is a shown width of 30 plus 0.71, and 20.71 is 20 plus 0.71. Column B has
    // 9.14, which is Excel's standard 8.43 plus 0.71.
    const std::string cells = ReadBack(path);
    // Widths as stored: the file keeps Excel's 0.71 of cell padding on top of the width shown.
    for (const char* line : {"A1 s RAZAO_SOCIAL", "B2 s 00123", "C2 n 123", "D2 n 12.5", "F2 n 15/03/2024",
                             "width A 30.71", "width B 9.14", "width F 20.71"})
        Has(cells, line);
}

TEST_F(Exports, TheCellExportOfAnEmptyQueryHasNoHeader) {
    data->Close();
    data->SQL.SetText("select RAZAO_SOCIAL from VORNA_FIN.EXPORTA_TESTE where 1 = 0");
    data->Open();
    UiDriver driver;
    driver.AnswerMessage(mbOK);
    f->exportar_excel(data.get(), dir.Path("e.xlsx"), 0);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    const std::string cells = ReadBack(dir.Path("e.xlsx"));
    EXPECT_EQ(cells.find("A1 "), std::string::npos) << cells;
    // "sheets Plan1" and its line break make 13 characters, so the comparison also proves that
    // there is no second sheet.
    EXPECT_EQ(cells.substr(0, 13), "sheets Plan1\n");
}

TEST_F(Exports, TheExportDialogAsksForAPathAndWritesTheChosenFormat) {
    TF_RelatorioExportar dialog;
    dialog.Q_Registro = data.get();
    dialog.ppRelatorio = &Report();
    // One path serves both formats: the PDF is written with ".pdf" added, as x.xlsx.pdf, and the
    // spreadsheet under the path itself.
    const std::string xlsx = dir.Path("x.xlsx");
    bool pathFocused = false;
    UiDriver driver;
    // The whole session is queued before ShowModal, which returns only once B_Sair closes the
    // dialog. The first export click comes before a path is chosen, so it must warn and put the
    // focus on the path field.
    driver.Click("B_Localiza")
        .AnswerMessage(mbOK, "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")
        .Do("focus", [&](TCustomForm& form) { pathFocused = form.ActiveControl() == dialog.caminho; })
        .Click("b_arquivo")
        .AnswerFileDialog(xlsx)
        .SelectItem("cxComboFormaExportar", "PDF")
        .Click("B_Localiza")
        .AnswerMessage(mbOK, "Relatório exportado com sucesso")
        .SelectItem("cxComboFormaExportar", "Excel")
        .Click("B_Localiza")
        .AnswerMessage(mbNo, "Exportação concluída! \r\nDeseja visualizar a planilha?")
        .Click("B_Sair");
    dialog.ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(pathFocused);
    EXPECT_NE(RunCapture("pdftotext '" + xlsx + ".pdf' -").find("LISTAGEM DE BANCOS"), std::string::npos);
    EXPECT_NE(ReadBack(xlsx).find("A2 s Comercial Alfa Ltda."), std::string::npos);
}

}  // namespace
