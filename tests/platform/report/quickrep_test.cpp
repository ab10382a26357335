/*
 * Checks the report engine by building small reports in code and reading back the result. Prepare
 * turns bands and their controls into pages, which the tests inspect as placed texts and shapes.
 * The exported PDF goes through the poppler tools and the PNG is decoded into a bitmap, so both
 * outputs are judged by what a reader would see. Layout distances are in pixels at 96 per inch and
 * margins in millimetres. FourSections supplies a shared two-page report, and its tests change it
 * before Prepare, ExportToPDF or Preview lays it out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/UiDriver.h"
#include "report_test_util.h"

using namespace vorna;

namespace {

// The box is fixed at 300 by 20 px. The label is returned so that a test can change its width,
// font or alignment before the report is prepared.
TQRLabel* AddLabel(TQRBand* band, const std::string& caption, double left, double top, double size = 10) {
    auto* l = new TQRLabel(band);
    l->Caption = caption;
    l->SetBounds(left, top, 300, 20);
    l->Font.Size = size;
    return l;
}

// The four sections of the standard boleto page: a title band and two sub-details linked to it,
// then the summary; A4, top margin 5 mm (19 px), bottom margin 0.
struct FourSections {
    // The heights force one page break: 19 + 187 + 367 + 339 = 912 px fits the 1123 px of an A4
    // page, but adding the summary's 378 gives 1290. Changing a height can move the break and
    // upset the tests that count pages.
    TQuickRep rep;
    TQRBand* s1;
    TQRSubDetail* s2;
    TQRSubDetail* s3;
    TQRBand* s4;
    FourSections() {
        rep.Page.TopMargin = 5;
        rep.Page.BottomMargin = 0;
        s1 = new TQRBand(&rep, TQRBandType::rbTitle);
        s1->Height = 187;
        s2 = new TQRSubDetail(&rep);
        // Linking to the title band makes the section depend on it: the first test switches the
        // master off and expects its sub-details to vanish too.
        s2->Master = s1;
        s2->Height = 367;
        s3 = new TQRSubDetail(&rep);
        s3->Master = s1;
        s3->Height = 339;
        s4 = new TQRBand(&rep, TQRBandType::rbSummary);
        s4->Height = 378;
        AddLabel(s1, "Comprovante de Entrega", 226, 15);
        AddLabel(s2, "Recibo do Pagador", 225, 12);
        AddLabel(s3, "Ficha de Registro", 224, 13);
        AddLabel(s4, "Ficha de Compensacao", 225, 16);
    }
};

// Where each page's texts start, as the layout placed them.
std::vector<std::pair<std::string, double>> TextsOf(const TReportPage& p) {
    std::vector<std::pair<std::string, double>> out;
    // A text may have been laid out with no lines at all, so the first line is read only when
    // there is one.
    for (const TPageText& t : p.texts) out.push_back({t.lines.empty() ? "" : t.lines[0], t.box.top});
    return out;
}

// Error output is merged in, so when the tool fails its message ends up in the returned text and
// can be shown by a failing assertion.
std::string PdfInfo(const std::string& path) { return RunCapture("pdfinfo " + path + " 2>&1"); }

// Returns -1 when the output has no page count, a value no expected count can equal. The offset 6
// is the length of "Pages:"; stoi skips the blanks after it and stops at the line's end.
int PdfPages(const std::string& path) {
    const std::string info = PdfInfo(path);
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// A grey-scale page rendered by poppler, as rows of bytes.
struct Gray {
    int w = 0, h = 0;
    std::string px;
    // Pixels are stored row by row, so (x, y) is at y * w + x. The cast matters where char is
    // signed: white, 255, would otherwise read as -1 and count as dark.
    unsigned char at(int x, int y) const { return static_cast<unsigned char>(px[static_cast<size_t>(y) * w + x]); }
};

// Reads the binary PGM form: a text header with magic, width, height and maximum value, then one
// byte per pixel. The magic and the maximum are read merely to step past them.
Gray ReadPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxv = 0;
    Gray g;
    in >> magic >> g.w >> g.h >> maxv;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // become the first pixel and shift the whole image by one column.
    in.get();
    g.px.resize(static_cast<size_t>(g.w) * g.h);
    // The buffer already has its full size, so a file cut short leaves zero bytes, which is black,
    // at the end.
    in.read(g.px.data(), static_cast<std::streamsize>(g.px.size()));
    return g;
}

}  // namespace

TEST(QuickRep, SectionThatDoesNotFitStartsTheNextPage) {
    FourSections f;
    f.rep.Prepare();
    ASSERT_EQ(f.rep.PageCount(), 2);
    const auto p1 = TextsOf(f.rep.PreparedPages()[0]);
    const auto p2 = TextsOf(f.rep.PreparedPages()[1]);
    ASSERT_EQ(p1.size(), 3u);
    ASSERT_EQ(p2.size(), 1u);
    // Sections follow each other from the top margin: 19, 206, 573; the fourth tops page 2.
    const double top = MmToPx(5);
    EXPECT_NEAR(p1[0].second, top + 15, 0.01);
    EXPECT_NEAR(p1[1].second, top + 187 + 12, 0.01);
    EXPECT_NEAR(p1[2].second, top + 187 + 367 + 13, 0.01);
    EXPECT_EQ(p2[0].first, "Ficha de Compensacao");
    EXPECT_NEAR(p2[0].second, top + 16, 0.01);

    // Switched-off sections take no room: everything fits on one page.
    FourSections g;
    // Without the second section and the summary, 187 + 339 px remain, which is one page with the
    // two labels of the first and third sections.
    g.s2->Enabled = false;
    // The handler vetoes the band through its reference parameter at print time; the effect on the
    // layout must be the same as Enabled = false.
    g.s4->BeforePrint = [](TQRBand*, bool& print) { print = false; };
    g.rep.Prepare();
    EXPECT_EQ(g.rep.PageCount(), 1);
    EXPECT_EQ(TextsOf(g.rep.PreparedPages()[0]).size(), 2u);
    FourSections h;
    h.s1->Enabled = false;   // the sub-details go with their master
    h.s3->Enabled = false;
    h.rep.Prepare();
    EXPECT_EQ(h.rep.PageCount(), 1);
}

TEST(QuickRep, PdfPagesAreA4AndCarryTheText) {
    TempDir dir;
    FourSections f;
    const std::string pdf = dir.Path("boleto.pdf");
    // No Prepare comes before this call, so the export has to lay the pages out by itself.
    ASSERT_TRUE(f.rep.ExportToPDF(pdf));
    const std::string info = PdfInfo(pdf);
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos) << info;
    EXPECT_EQ(PdfPages(pdf), 2);
    // pdftotext ends each page with a form feed, so the first one found marks the end of page 1.
    // Whatever stands before it was printed on that page.
    const std::string text = RunCapture("pdftotext -layout " + pdf + " -");
    const size_t a = text.find("Comprovante de Entrega"), b = text.find("Recibo do Pagador"),
                 c = text.find("Ficha de Registro"), d = text.find("Ficha de Compensacao"), ff = text.find('\f');
    // Finding the last text is enough to validate the chain below: a search that fails gives npos,
    // the largest size_t, which cannot be less than a later position.
    ASSERT_NE(d, std::string::npos) << text;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, ff);
    EXPECT_LT(ff, d);
    // Landscape swaps the sides.
    f.rep.Page.Orientation = TPrinterOrientation::poLandscape;
    // The pages prepared for portrait are laid out again for the new orientation before the export
    // writes over the earlier file.
    f.rep.Prepare();
    ASSERT_TRUE(f.rep.ExportToPDF(pdf));
    EXPECT_NE(PdfInfo(pdf).find("842 x 595 pts"), std::string::npos);
}

TEST(QuickRep, PageHeaderAndFooterRepeatWithPageNofM) {
    TQuickRep rep;
    rep.ReportTitle = "Listagem";
    auto* header = new TQRBand(&rep, TQRBandType::rbPageHeader);
    header->Height = 30;
    auto* title = new TQRSysData(header);
    title->Data = TQRSysDataType::qrsReportTitle;
    title->SetBounds(0, 0, 200, 20);
    auto* footer = new TQRBand(&rep, TQRBandType::rbPageFooter);
    footer->Height = 30;
    auto* pages = new TQRSysData(footer);
    // The total has to be known before the first page's footer can be written: page 1 must already
    // say "de 3". The Text set below goes in front of the numbers.
    pages->Data = TQRSysDataType::qrsPageNumberOfCount;
    pages->Text = "Página ";
    pages->SetBounds(500, 5, 150, 20);
    // A third block would bring the page to 1200 px, above the 1123 px of the sheet even before
    // header, footer and margins. Five blocks therefore split 2 + 2 + 1.
    for (int i = 1; i <= 5; ++i) {   // five 400-px blocks: two a page
        auto* b = new TQRBand(&rep, TQRBandType::rbTitle);
        b->Height = 400;
        AddLabel(b, "bloco " + std::to_string(i), 0, 0);
    }
    TempDir dir;
    const std::string pdf = dir.Path("n-de-m.pdf");
    ASSERT_TRUE(rep.ExportToPDF(pdf));
    EXPECT_EQ(PdfPages(pdf), 3);
    const std::string text = RunCapture("pdftotext -layout " + pdf + " -");
    // The search for each text starts after the previous hit, so the list checks order as well as
    // presence. "Listagem" appears three times in it and needs three separate occurrences, one per
    // page header.
    size_t at = 0;
    for (const char* want : {"Listagem", "bloco 1", "bloco 2", "Página 1 de 3", "Listagem", "bloco 3", "bloco 4",
                             "Página 2 de 3", "Listagem", "bloco 5", "Página 3 de 3"}) {
        const size_t next = text.find(want, at);
        ASSERT_NE(next, std::string::npos) << want << " after " << at << "\n" << text;
        // Moving one past the hit stops a repeated text from matching the same place again.
        at = next + 1;
    }
}

TEST(QuickRep, MemoPrintsOnlyTheLinesThatFitTheBand) {
    TQuickRep rep;
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    auto* memo = new TQRMemo(band);
    memo->Font.Size = 7;
    // Heights are derived from the measured line height rather than from a fixed number, so the
    // nine and a half lines hold whatever the font's metrics are.
    TTextMeasurer m;
    const double lh = m.LineHeight(memo->Font);
    band->Height = 9 * lh + lh / 2;   // room for nine lines and a half
    // The memo's own box has room for all twelve lines, so it is the band's lower edge that cuts
    // the text. The tenth line would fit by half and must be left out whole.
    memo->SetBounds(8, 0, 502, 12 * lh);
    for (int i = 1; i <= 12; ++i) memo->Lines.Add("Instrucao numero " + std::to_string(i));
    rep.Prepare();
    const TPageText& t = rep.PreparedPages()[0].texts[0];
    ASSERT_EQ(t.lines.size(), 9u);
    EXPECT_EQ(t.lines[8], "Instrucao numero 9");
    TempDir dir;
    ASSERT_TRUE(rep.ExportToPDF(dir.Path("memo.pdf")));
    const std::string text = RunCapture("pdftotext " + dir.Path("memo.pdf") + " -");
    EXPECT_NE(text.find("Instrucao numero 9"), std::string::npos);
    // Ten is the number to look for, since "numero 1" would already match the first line.
    EXPECT_EQ(text.find("Instrucao numero 10"), std::string::npos);
}

TEST(QuickRep, FullyJustifiedMemoSpreadsWrappedLinesButNotAParagraphsLast) {
    TQuickRep rep;
    // With both margins at zero, the memo's box starts at the page's corner and image columns can
    // be compared directly with the 300 px width.
    rep.Page.LeftMargin = 0;
    rep.Page.TopMargin = 0;
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    band->Height = 200;
    auto* memo = new TQRMemo(band);
    memo->Font.Size = 10;
    memo->FullJustify = true;
    memo->SetBounds(0, 0, 300, 200);
    memo->Lines.Add("um dois tres quatro cinco seis sete oito nove dez onze doze treze quatorze quinze");
    memo->Lines.Add("curta");
    rep.Prepare();
    const TPageText& t = rep.PreparedPages()[0].texts[0];
    // At least three lines are needed: one wrapped and spread, the last of the long paragraph, and
    // "curta".
    ASSERT_GE(t.lines.size(), 3u);
    TBitmap page;
    // PageToPNG counts pages from 1, while PreparedPages is indexed from 0.
    page.LoadFromBytes(rep.PageToPNG(1));
    TTextMeasurer m;
    const int lh = static_cast<int>(m.LineHeight(memo->Font));
    // The rightmost dark column of a line's row.
    auto right = [&](size_t line) {
        int last = -1;
        for (int y = static_cast<int>(line) * lh + 2; y < static_cast<int>(line + 1) * lh - 2; ++y)
            for (int x = 0; x < 320; ++x) {
                unsigned char rgb[3];
                page.GetRGB(x, y, rgb);
                if (rgb[0] < 128) last = std::max(last, x);
            }
        return last;
    };
    EXPECT_GE(right(0), 296);                          // spread to the box's edge
    // The last entry is "curta", so the one before it is the end of the long paragraph. With four
    // lines, 0 and 1 are spread, 2 ends the paragraph and 3 is "curta".
    EXPECT_LT(right(t.lines.size() - 2), 296);         // the paragraph's last line is not
    EXPECT_LT(right(t.lines.size() - 1), 60);          // nor is a one-line paragraph
}

TEST(QuickRep, WordWrapAndAlignment) {
    TQuickRep rep;
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    auto* l = AddLabel(band, "um dois tres quatro cinco seis sete oito nove dez", 0, 0);
    l->WordWrap = true;
    // Narrower than the whole caption, so the words have to break over several lines; each must
    // then fit 80 px, with half a pixel allowed for rounding.
    l->Width = 80;
    auto* r = AddLabel(band, "direita", 0, 100);
    r->Alignment = TTextAlign::Right;
    // The box is then taken from the band instead of SetBounds: its left edge and width replace
    // the 0 and 300 given by AddLabel.
    r->AlignToBand = true;
    rep.Prepare();
    const TReportPage& p = rep.PreparedPages()[0];
    EXPECT_GT(p.texts[0].lines.size(), 2u);
    TTextMeasurer m;
    for (const std::string& line : p.texts[0].lines) EXPECT_LE(m.TextWidth(line, l->Font), 80.5) << line;
    EXPECT_NEAR(p.texts[1].box.width, rep.BandWidth(), 0.01);
    EXPECT_NEAR(p.texts[1].box.left, rep.BandLeft(), 0.01);
}

TEST(QuickRep, OneBitPictureKeepsItsColumnsWhenStretched) {
    // Columns black 1, white 3, black 3, white 1, repeated: 40 px wide, 8 high.
    const int widths[] = {1, 3, 3, 1};
    // One cycle is 1 + 3 + 3 + 1 = 8 columns, so 40 columns hold five cycles and 20 runs of
    // alternating colour.
    TBitmap bars(40, 8, TPixelFormat::pf1bit);
    // The step uses the width at i before i advances, so x always lands on the start of the next
    // run: 0, 1, 4, 7, 8. Even runs are painted black and odd ones keep the bitmap's background.
    for (int x = 0, i = 0; x < 40; x += widths[i % 4], ++i)
        if (i % 2 == 0) bars.FillRect(x, 0, widths[i % 4], 8, kBlack);
    TQuickRep rep;
    // Without margins, 96 px on the band is exactly one inch on the sheet, or 300 pixels in the
    // 300 dpi rendering.
    rep.Page.LeftMargin = 0;
    rep.Page.TopMargin = 0;
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    band->Height = 300;
    auto* img = new TQRImage(band);
    img->Picture.SetBitmap(bars);
    img->Stretch = true;
    img->SetBounds(96, 96, MmToPx(100), 60);   // 10 cm wide, from 1 inch in
    TempDir dir;
    const std::string pdf = dir.Path("bars.pdf");
    ASSERT_TRUE(rep.ExportToPDF(pdf));
    RunCapture("pdftoppm -r 300 -gray -f 1 -l 1 " + pdf + " " + dir.Path("bars"));
    std::string pgm;
    // pdftoppm adds a page number to the name it is given, with a padding that depends on the page
    // count, so the file is found by its extension.
    for (auto& e : std::filesystem::directory_iterator(dir.path))
        if (e.path().extension() == ".pgm") pgm = e.path().string();
    ASSERT_FALSE(pgm.empty());
    const Gray g = ReadPgm(pgm);
    // One row through the middle of the picture: 300 + 0.5 inch * 300 / 2 ... y = 1 inch + 30 px.
    const int y = 300 + static_cast<int>(30 * 300 / 96);
    // 100 mm at 300 dpi is 1181 pixels, so the picture spans columns 300 to 1481. The scan stays
    // two pixels inside both ends, where rounding of the box's edges could show.
    const int x0 = 300, x1 = 300 + static_cast<int>(100 / 25.4 * 300);
    std::vector<int> runs;
    unsigned char last = g.at(x0 + 2, y);
    int len = 0;
    for (int x = x0 + 2; x < x1 - 2; ++x) {
        const unsigned char v = g.at(x, y);
        // A smoothing enlargement would blend black and white at the column borders; any such grey
        // fails here.
        ASSERT_TRUE(v < 16 || v > 239) << "grey " << int(v) << " at column " << x;
        const bool dark = v < 128;
        if (dark == (last < 128)) {
            ++len;
        } else {
            // A run is stored when the next colour begins, so the final one is never stored: 20
            // runs in the picture give 19 entries.
            runs.push_back(len);
            len = 1;
        }
        last = v;
    }
    // 20 runs; the first is cut by the start offset. A narrow column is 100 mm / 40 at 300 dpi,
    // 29.5 device pixels, a wide one 88.6: each whole run is one or the other, in pattern order.
    ASSERT_EQ(runs.size(), 19u);
    const double narrow = 100 / 25.4 * 300 / 40;
    // Run 0 lost two pixels to the start offset and is skipped. Run 1 is white with width 3, so
    // about 88.6 pixels are expected; the tolerance allows for edges falling between device
    // pixels.
    for (size_t i = 1; i < runs.size(); ++i) {
        const double want = widths[i % 4] * narrow;
        EXPECT_NEAR(runs[i], want, 1.5) << "run " << i;
    }
    // The same page as PNG keeps pure black and white too.
    TBitmap png;
    png.LoadFromBytes(rep.PageToPNG(1, 96));
    // A4 is 210 mm wide, which is 793.7 pixels at 96 dpi, and the fraction is dropped.
    EXPECT_EQ(png.Width(), 793);
    // The picture is 377.9 px wide from column 96, so 370 columns stay inside it, and row 120 lies
    // between its top at 96 and its bottom at 156.
    for (int x = 96; x < 96 + 370; ++x) {
        const TColor c = png.Pixel(x, 120);
        EXPECT_TRUE(c == kBlack || c == kWhite) << x;
    }
}

TEST(QuickRep, PreviewHandsThePagesToTheDriver) {
    FourSections f;
    UiDriver driver;
    driver.ClosePreview();
    f.rep.ReportTitle = "Boleto";
    f.rep.Preview();
    // One preview holds the whole report: both pages arrive in a single record under the report's
    // title, each as PNG bytes with its size.
    ASSERT_EQ(driver.Previews().size(), 1u);
    const PreviewRecord& rec = driver.Previews()[0];
    EXPECT_EQ(rec.caption, "Boleto");
    ASSERT_EQ(rec.pages.size(), 2u);
    TBitmap page;
    page.LoadFromBytes(std::string(rec.pages[1].png.begin(), rec.pages[1].png.end()));
    EXPECT_EQ(page.Width(), rec.pages[1].width);
    // 297 mm at 96 dpi is 1122.5 pixels, which the page rounds up.
    EXPECT_EQ(page.Height(), 1123);
}

TEST(QuickRep, BadFontOrExpressionIsAnErrorAndNoFile) {
    TempDir dir;
    const std::string pdf = dir.Path("out.pdf");
    {
        TQuickRep rep;
        auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
        AddLabel(band, "x", 0, 0)->Font.Name = "Comic Sans";
        try {
            rep.ExportToPDF(pdf);
            // Reached only when no exception came. It ends the test by returning, not by throwing,
            // so the handler below cannot swallow it.
            FAIL();
        } catch (const EReportError& e) {
            EXPECT_NE(std::string(e.what()).find("Comic Sans"), std::string::npos);
        }
    }
    {
        TQuickRep rep;
        auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
        auto* e = new TQRExpr(band);
        e->SetName("QRExpr1");
        e->Expression = "'a' + NOSUCH";
        try {
            rep.Prepare();
            FAIL();
        } catch (const EReportError& err) {
            // The message must name both the control and the unknown name, so that the failing
            // expression can be found in a report with many of them.
            EXPECT_NE(std::string(err.what()).find("QRExpr1"), std::string::npos);
            EXPECT_NE(std::string(err.what()).find("NOSUCH"), std::string::npos);
        }
    }
    // An empty folder rules out a partly written or temporary file as well as the PDF itself.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    // Not printed at all: nothing produced.
    TQuickRep rep;
    new TQRBand(&rep, TQRBandType::rbTitle);
    rep.BeforePrint = [](TQuickRep*, bool& print) { print = false; };
    // A report vetoed by its own handler is reported through the return value, unlike a bad font,
    // which raises an error.
    EXPECT_FALSE(rep.ExportToPDF(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(QuickRep, ExpressionsAndShapes) {
    TQuickRep rep;
    rep.ReportTitle = "Titulo";
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    // The table covers Delphi-like rules: COPY counts from 1, so position 2 and length 3 of
    // 'abcdef' give "bcd", and a doubled quote stands for one. The mask is written with a comma
    // for thousands and a point for decimals, but the result uses the Brazilian signs: 2469
    // becomes "2.469,00".
    struct Case { const char* expr; const char* mask; const char* want; };
    const Case cases[] = {
        {"'Pag. ' + STR(PAGENUMBER)", "", "Pag. 1"},
        {"UPPER(REPORTTITLE)", "", "TITULO"},
        {"1234.5 * 2", "#,##0.00", "2.469,00"},
        {"IF(2 > 1, 'sim', 'nao')", "", "sim"},
        {"COPY('abcdef', 2, 3)", "", "bcd"},
        {"'it''s'", "", "it's"},
    };
    double y = 0;
    for (const Case& c : cases) {
        auto* e = new TQRExpr(band);
        e->Expression = c.expr;
        e->Mask = c.mask;
        e->SetBounds(0, y, 200, 15);
        y += 15;
    }
    auto* shape = new TQRShape(band);
    shape->Shape = TQRShapeType::qrsTopAndBottom;
    shape->SetBounds(0, 200, 300, 20);
    rep.Prepare();
    const TReportPage& p = rep.PreparedPages()[0];
    // Texts come out in the order the controls were added to the band, which is what lets one
    // index serve both lists.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(p.texts[i].lines[0], cases[i].want) << cases[i].expr;
    // One shape control of this kind becomes two separate lines on the page, the top and the
    // bottom edge.
    ASSERT_EQ(p.shapes.size(), 2u);
    EXPECT_EQ(p.shapes[0].kind, TPageShapeKind::HorzLine);
}
