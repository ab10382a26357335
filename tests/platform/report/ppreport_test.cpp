/*
 * Prints small reports built in memory and reads the results back: text with pdftotext, paper size
 * with pdfinfo, drawn pixels from a page PNG. The device test drives one report through the PDF,
 * printer and screen routes by changing DeviceType between Print calls, with UiDriver answering
 * the dialogs and the preview. Printer() is shared state, so that test resets it at both ends and
 * points its spool into a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// A folder that does not exist counts as 0, since directory_iterator would throw on it; subfolders
// are not entered.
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
    // The answers are scripted in the order the prints below use them: the first dialog is
    // cancelled, the second accepted, then the preview is closed.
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
    // Without the dialog the job goes straight to the spool: the files rise to 2 while the dialog
    // count stays at 2.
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
    // A blank file name is refused with the same exception type as an unknown device.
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

TEST(ppReport, CheckBoxesPrintABoxTickedWhenCheckedAndTheCaptionBesideIt) {
    TppReport rep;
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    struct Case { const char* caption; bool checked; double left; };
    const Case cases[] = {{"Abertos", true, 0}, {"Liquidados", false, 150}, {"Cancelados", true, 300}};
    for (const Case& c : cases) {
        auto* box = new TQRCheckBox(band);
        box->Caption = c.caption;
        box->Checked = c.checked;
        box->SetBounds(c.left, 10, 120, 17);
    }
    TempDir dir;
    ASSERT_TRUE(rep.ExportToPDF(dir.Path("marcas.pdf")));
    const std::vector<PdfWord> words = WordsOf(dir.Path("marcas.pdf"));
    TBitmap png;
    png.LoadFromBytes(rep.PageToPNG(1, 96));
    // The square is as high as the font, in whole pixels: a 10 pt font gives 13.33, rounded to 13.
    const double side = std::round(rep.Font.Size * kPxPerPt);   // px
    const double bandTop = MmToPx(rep.Page.TopMargin);
    for (const Case& c : cases) {
        const double left = rep.BandLeft() + c.left;
        int ticks = 0;
        bool captionBeside = false;
        for (const PdfWord& w : words) {
            // Word positions are in points and the layout in 96 dpi pixels, hence the 0.75: an
            // offset of 150 px is 112.5 pt.
            if (w.text == "X" && w.xMin >= left * 0.75 && w.xMax <= (left + side) * 0.75) ++ticks;
            if (w.text == c.caption) captionBeside = w.xMin >= (left + side) * 0.75 && w.xMin < (left + side + 10) * 0.75;
        }
        EXPECT_EQ(ticks, c.checked ? 1 : 0) << c.caption;
        EXPECT_TRUE(captionBeside) << c.caption;
        // The square's left side is drawn; inside, an unchecked box stays white.
        int inked = 0;
        // Three neighbouring columns are tried and the best one kept, because rounding may shift
        // the edge by a pixel.
        for (int x = static_cast<int>(left) - 1; x <= static_cast<int>(left) + 1; ++x) {
            int column = 0;
            for (int y = static_cast<int>(bandTop + 10); y < static_cast<int>(bandTop + 27); ++y)
                if (png.Pixel(x, y) != kWhite) ++column;
            inked = std::max(inked, column);
        }
        EXPECT_GE(inked, side - 2) << c.caption;
        if (!c.checked) {
            // The 3 px inset keeps the scan off the border.
            for (int x = static_cast<int>(left + 3); x < static_cast<int>(left + side - 3); ++x)
                EXPECT_EQ(png.Pixel(x, static_cast<int>(bandTop + 10 + 8)), kWhite) << c.caption << " " << x;
        }
    }
}
