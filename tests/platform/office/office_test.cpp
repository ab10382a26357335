/*
 * Runs the PDF merge and the xlsx writer on files in a temporary folder and inspects the results
 * with outside tools: pdftotext and pdfinfo for merged documents, unzip for workbooks. The input
 * PDFs are drawn with cairo, their text naming the source and page, so page order can be read back
 * from the output. For both parts the failure tests also look at the folder, since a failed or
 * abandoned operation must leave no file behind.
 */
#include <gtest/gtest.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/base/DateTime.h"
#include "platform/office/PdfMerge.h"
#include "platform/office/Spreadsheet.h"
#include "tests/support/processo.h"

using namespace vorna;
using vorna::test::RunCapture;
using vorna::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A PDF with one line of text a page: "<tag> page <n>".
void MakePdf(const std::string& path, const std::string& tag, int pages) {
    // 595 by 842 points is an A4 page.
    cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), 595, 842);
    cairo_t* cr = cairo_create(s);
    for (int i = 1; i <= pages; ++i) {
        cairo_move_to(cr, 72, 72);
        cairo_set_font_size(cr, 12);
        cairo_show_text(cr, (tag + " page " + std::to_string(i)).c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Drops the last reference, which makes cairo finish the document; before this the file may be
    // incomplete, so it must come before anyone reads the path.
    cairo_surface_destroy(s);
}

}  // namespace

TEST(PdfMerge, PagesOfAllInputsInListOrder) {
    TempDir s("vorna-office");
    MakePdf(s.Path("a.pdf"), "alpha", 2);
    MakePdf(s.Path("b.pdf"), "beta", 3);
    const std::string out = s.Path("Merge.pdf");
    // b comes before a, against both the alphabet and the order of creation, so only the list
    // itself can explain the page order.
    MergePdfFiles({s.Path("b.pdf"), s.Path("a.pdf")}, out);
    EXPECT_EQ(PdfPageCount(out), 5);
    const std::string text = RunCapture("pdftotext -layout " + out + " -");
    const size_t b3 = text.find("beta page 3"), a1 = text.find("alpha page 1");
    // Both finds must succeed before the comparison: npos is the largest size_t, so a missing
    // "alpha page 1" would let the less-than check pass.
    ASSERT_NE(b3, std::string::npos);
    ASSERT_NE(a1, std::string::npos);
    EXPECT_LT(b3, a1);
    EXPECT_EQ(RunCapture("pdfinfo " + out).find("Title:"), std::string::npos);
    // A list of one file is a copy of its pages; a title given names the merged document.
    MergePdfFiles({s.Path("a.pdf")}, out, "Boletos gerados");
    EXPECT_EQ(PdfPageCount(out), 2);
    EXPECT_NE(RunCapture("pdfinfo " + out).find("Title:           Boletos gerados\n"), std::string::npos);
}

TEST(PdfMerge, BadInputGivesAnErrorAndNoOutput) {
    TempDir s("vorna-office");
    MakePdf(s.Path("a.pdf"), "alpha", 1);
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the merge reads it. The valid first line lets the file pass for a PDF until it is parsed.
    std::ofstream(s.Path("bad.pdf")) << "%PDF-1.4\nthis is no pdf\n";
    struct Case { std::vector<std::string> in; std::string names; };
    // Each row pairs an input list with the file name the error must mention. A bad file is tried
    // in first and in last place; an empty list has no input to blame, so the output is named.
    const Case cases[] = {
        {{s.Path("a.pdf"), s.Path("missing.pdf")}, "missing.pdf"},
        {{s.Path("bad.pdf"), s.Path("a.pdf")}, "bad.pdf"},
        {{}, "out.pdf"},
    };
    for (const Case& c : cases) {
        const std::string out = s.Path("out.pdf");
        try {
            MergePdfFiles(c.in, out);
            ADD_FAILURE() << c.names;
        } catch (const EPdfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(out));
    }
    // An existing output stays as it was.
    std::ofstream(s.Path("keep.pdf")) << "old";
    EXPECT_THROW(MergePdfFiles({s.Path("missing.pdf")}, s.Path("keep.pdf")), EPdfError);
    std::ifstream in(s.Path("keep.pdf"));
    std::string old;
    in >> old;
    EXPECT_EQ(old, "old");
    // The three are a.pdf, bad.pdf and keep.pdf.
    EXPECT_EQ(std::distance(fs::directory_iterator(s.path), fs::directory_iterator()), 3);  // no temp left
}

TEST(Spreadsheet, CellsKeepTheirTypes) {
    TempDir s("vorna-office");
    const std::string path = s.Path("export.xlsx");
    {
        // Rows and columns count from zero, so (1, 1) is cell B2. The block ends the writer's life
        // before the file is inspected.
        TXlsxWriter x(path);
        x.AddSheet("Relatório");
        x.WriteText(0, 0, "CNPJ", true);
        x.WriteText(0, 1, "VALOR", true);
        x.WriteText(0, 2, "VENCIMENTO", true);
        x.WriteText(1, 0, "00123456000199");
        x.WriteNumber(1, 1, 1234.5, "#,##0.00");
        x.WriteDateTime(1, 2, EncodeDate(2024, 3, 15));
        // Far more digits than a spreadsheet number can hold exactly; stored as a number it would
        // lose its leading zero and its final digits.
        x.WriteText(2, 0, "03399000000000000000000000000000000000000001");
        x.SetColumnWidth(0, 20);
        EXPECT_FALSE(fs::exists(path));  // nothing at the target before Save
        x.Save();
    }
    const std::string sheet = RunCapture("unzip -p " + path + " xl/worksheets/sheet1.xml");
    const std::string strings = RunCapture("unzip -p " + path + " xl/sharedStrings.xml");
    const std::string book = RunCapture("unzip -p " + path + " xl/workbook.xml");
    EXPECT_NE(book.find("name=\"Relatório\""), std::string::npos);
    // Text cells are shared strings (t="s"), the zeros kept; numbers and dates are plain values.
    EXPECT_NE(strings.find("<t>00123456000199</t>"), std::string::npos);
    EXPECT_NE(strings.find("<t>03399000000000000000000000000000000000000001</t>"), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A2\" t=\"s\""), std::string::npos);
    EXPECT_NE(sheet.find("<c r=\"A3\" t=\"s\""), std::string::npos);
    EXPECT_NE(sheet.find("<v>1234.5</v>"), std::string::npos);
    EXPECT_NE(sheet.find("<v>45366</v>"), std::string::npos);  // 15/03/2024 as Excel's day number
    EXPECT_EQ(sheet.find("<c r=\"B2\" t="), std::string::npos);
}

TEST(Spreadsheet, ErrorsLeaveNoFile) {
    TempDir s("vorna-office");
    const std::string path = s.Path("x.xlsx");
    {
        TXlsxWriter x(path);
        // A colon is among the characters Excel forbids in sheet names.
        EXPECT_THROW(x.AddSheet("bad:name"), ESpreadsheetError);
        // Sheet names may have at most 31 characters, so 32 is the first length refused.
        EXPECT_THROW(x.AddSheet(std::string(32, 'a')), ESpreadsheetError);
        // Text is accepted though no AddSheet succeeded; leaving the block without Save must then
        // discard it.
        x.WriteText(0, 0, "never saved");
    }
    EXPECT_TRUE(fs::is_empty(s.path));
    // The missing folder goes unnoticed here and in WriteText; the error is raised only by Save.
    TXlsxWriter y(s.Path("no/such/folder/y.xlsx"));
    y.WriteText(0, 0, "x");
    EXPECT_THROW(y.Save(), ESpreadsheetError);
}
