#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/Printers.h"
#include "platform/report/ppReport.h"
#include "platform/ui/UiDriver.h"
#include "report_test_util.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

struct OneLabelReport {
    TppReport rep;
    OneLabelReport() {
        rep.ReportTitle = "Recibo";
        auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
        auto* l = new TQRLabel(band);
        l->Caption = "R E C I B O";
    }
};

size_t FilesIn(const std::string& dir) {
    if (!fs::exists(dir)) return 0;
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(ppReport, DeviceTypeChoosesTheOutput) {
    TempDir dir;
    Printer().Reset();
    Printer().SetSpoolFolder(dir.Path("spool"));
    UiDriver driver;
    driver.AnswerPrintDialog(false).AnswerPrintDialog(true).ClosePreview();
    OneLabelReport r;

    r.rep.DeviceType = "PDFFile";
    r.rep.TextFileName = dir.Path("recibo.xlsx.pdf");
    r.rep.Print();
    const std::string text = RunCapture("pdftotext " + r.rep.TextFileName + " - 2>&1");
    EXPECT_NE(text.find("RECIBO"), std::string::npos) << text;

    r.rep.DeviceType = "printer";   // any case
    r.rep.Print();                  // the dialog is cancelled: nothing printed
    EXPECT_EQ(FilesIn(dir.Path("spool")), 0u);
    r.rep.Print();
    EXPECT_EQ(FilesIn(dir.Path("spool")), 1u);
    r.rep.ShowPrintDialog = false;
    r.rep.Print();
    EXPECT_EQ(FilesIn(dir.Path("spool")), 2u);
    EXPECT_EQ(driver.Dialogs().size(), 2u);

    r.rep.DeviceType = "Screen";
    r.rep.Print();
    ASSERT_EQ(driver.Previews().size(), 1u);
    EXPECT_EQ(driver.Previews()[0].caption, "Recibo");

    r.rep.DeviceType = "Fax";
    EXPECT_THROW(r.rep.Print(), EReportError);
    r.rep.DeviceType = "PDFFile";
    r.rep.TextFileName = " ";
    EXPECT_THROW(r.rep.Print(), EReportError);
    Printer().Reset();
}

TEST(ppReport, LetterPaper) {
    OneLabelReport r;
    r.rep.SetPaperName("Carta");
    TempDir dir;
    ASSERT_TRUE(r.rep.ExportToPDF(dir.Path("carta.pdf")));
    EXPECT_NE(RunCapture("pdfinfo " + dir.Path("carta.pdf")).find("612 x 792 pts (letter)"), std::string::npos);
    EXPECT_THROW(r.rep.SetPaperName("Ofício 9"), EReportError);
}
