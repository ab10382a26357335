/*
 * Lays out reports over the rows of a TITULO table and checks what reaches the page: paging, empty
 * data, masks, groups, blob pictures and SUM totals. The fixture creates the table before each
 * test; a test adds its rows, takes the query from Titles() and hangs bands and printables on a
 * report. It then reads PreparedPages after Prepare, or exports a PDF and searches its text. The
 * report and its data texts hold plain pointers to the same query, so the query is declared before
 * the report and outlives it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/base/DateTime.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "report_test_util.h"

using namespace vorna;

namespace {

class ReportData : public test::DbTest {
protected:
    void SetUp() override {
        // The base set-up comes first because Exec needs the database it prepares.
        DbTest::SetUp();
        Exec("CREATE TABLE VORNA_FIN.TITULO (NUMERO VARCHAR2(20), GRUPO VARCHAR2(5), VALOR NUMBER(15,2), "
             "VENCIMENTO DATE, LOGO BLOB)");
    }
    // Row i gets the value i * 10.5 and the date i days after 1 March 2024; the first n / 2 rows
    // are group A, the others B. With n = 4 that is 10.5 and 21 in A, 31.5 and 42 in B, dated 2 to
    // 5 March. The number is padded with zeros so that sorting it as text keeps the order of
    // insertion. LOGO stays null.
    void AddRows(int n) {
        auto q = Query("INSERT INTO VORNA_FIN.TITULO (NUMERO, GRUPO, VALOR, VENCIMENTO) "
                       "VALUES (:NUMERO, :GRUPO, :VALOR, :VENCIMENTO)");
        for (int i = 1; i <= n; ++i) {
            char num[32];
            std::snprintf(num, sizeof num, "Linha %03d", i);
            q->ParamByName("NUMERO").SetAsString(num);
            q->ParamByName("GRUPO").SetAsString(i <= n / 2 ? "A" : "B");
            q->ParamByName("VALOR").SetAsFloat(i * 10.5);
            q->ParamByName("VENCIMENTO").SetAsDateTime(EncodeDate(2024, 3, 1) + i);
            q->ExecSQL();
        }
    }
    // The sort also keeps the rows of a group together, which the group tests rely on. The name
    // matters too: expressions qualify fields with it, as in Q_Titulo.NUMERO, and the missing
    // field test looks for it in the error message.
    std::unique_ptr<TQuery> Titles() {
        auto q = Query("SELECT * FROM VORNA_FIN.TITULO ORDER BY NUMERO");
        q->SetName("Q_Titulo");
        return q;
    }
    TempDir dir;
};

// Returns the new text so that the caller can go on to set its mask or name. At 2 px from the top
// and 16 px high it fits a 20 px band.
TQRDBText* AddDBText(TQRBand* band, TDataSet* ds, const std::string& field, double left) {
    auto* t = new TQRDBText(band);
    t->DataSet = ds;
    t->DataField = field;
    t->SetBounds(left, 2, 150, 16);
    return t;
}

// pdftotext ends a page with a form feed, so the pieces match the pages. Whatever follows the last
// form feed is dropped: "a\fb\f" gives a and b, while "a\fb" gives a alone.
std::vector<std::string> SplitPages(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0, ff;
    while ((ff = text.find('\f', start)) != std::string::npos) {
        out.push_back(text.substr(start, ff - start));
        start = ff + 1;
    }
    return out;
}

}  // namespace

TEST_F(ReportData, ThreeBandReportOverAHundredRows) {
    AddRows(100);
    auto q = Titles();
    TQuickRep rep;
    rep.DataSet = q.get();
    auto* title = new TQRBand(&rep, TQRBandType::rbTitle);
    title->Height = 40;
    auto* caption = new TQRLabel(title);
    caption->Caption = "Relatório de Títulos";
    caption->Font.Size = 14;
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    detail->Height = 20;
    AddDBText(detail, q.get(), "NUMERO", 0);
    auto* footer = new TQRBand(&rep, TQRBandType::rbPageFooter);
    footer->Height = 30;
    auto* pages = new TQRSysData(footer);
    pages->Data = TQRSysDataType::qrsPageNumberOfCount;
    pages->Text = "Página ";
    pages->SetBounds(550, 5, 150, 20);

    // The page count the heights imply: rows fit between the margins above the footer.
    const double room = rep.PageHeight() - MmToPx(rep.Page.TopMargin) - MmToPx(rep.Page.BottomMargin) - 30;
    // The title takes 40 px from the first page only, and rows are 20 px high. With a room of 1000
    // px, 48 rows fit on the first page and 50 on another, so 100 rows need 1 + ceil(52 / 50) = 3
    // pages. Casting down matters, as a row that fits in part moves to the next page.
    const int first = static_cast<int>((room - 40) / 20), other = static_cast<int>(room / 20);
    const int expectedPages = 1 + static_cast<int>(std::ceil((100.0 - first) / other));

    const std::string pdf = dir.Path("titulos.pdf");
    ASSERT_TRUE(rep.ExportToPDF(pdf));
    const std::string info = RunCapture("pdfinfo " + pdf);
    EXPECT_NE(info.find("595 x 842 pts (A4)"), std::string::npos);
    // The blanks are pdfinfo's own column padding, and the line break keeps a count of 3 from
    // matching 30.
    EXPECT_NE(info.find("Pages:           " + std::to_string(expectedPages) + "\n"), std::string::npos) << info;
    const std::vector<std::string> texts = SplitPages(RunCapture("pdftotext -layout " + pdf + " -"));
    ASSERT_EQ(static_cast<int>(texts.size()), expectedPages);
    int row = 1;
    for (int p = 0; p < expectedPages; ++p) {
        const std::string& t = texts[p];
        size_t at = 0;
        if (p == 0) {
            at = t.find("Relatório de Títulos");
            ASSERT_NE(at, std::string::npos);
        }
        // The last page holds what is left: if row stands at 99, min(other, 2) leaves two rows to
        // look for.
        const int rowsHere = p == 0 ? first : std::min(other, 100 - row + 1);
        for (int i = 0; i < rowsHere; ++i, ++row) {
            char num[32];
            std::snprintf(num, sizeof num, "Linha %03d", row);
            // Searching from the previous match makes the order on the page count, not just the
            // presence of the row.
            const size_t next = t.find(num, at);
            ASSERT_NE(next, std::string::npos) << num << " on page " << p + 1;
            at = next;
        }
        const std::string foot = "Página " + std::to_string(p + 1) + " de " + std::to_string(expectedPages);
        EXPECT_GT(t.find(foot, at), at) << foot;
    }
    // One past the last row: the pages together held the whole hundred.
    EXPECT_EQ(row, 101);
}

TEST_F(ReportData, EmptyDataSetPrintsTitleAndSummaryOrNothing) {
    auto q = Titles();
    TQuickRep rep;
    rep.DataSet = q.get();
    auto* title = new TQRBand(&rep, TQRBandType::rbTitle);
    (new TQRLabel(title))->Caption = "Sem titulos";
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    AddDBText(detail, q.get(), "NUMERO", 0);
    auto* summary = new TQRBand(&rep, TQRBandType::rbSummary);
    auto* count = new TQRSysData(summary);
    count->Data = TQRSysDataType::qrsDetailCount;
    // The text is a prefix to the value, so a count of no rows reads "Total: 0".
    count->Text = "Total: ";
    const std::string pdf = dir.Path("vazio.pdf");
    ASSERT_TRUE(rep.ExportToPDF(pdf));
    const std::string text = RunCapture("pdftotext " + pdf + " -");
    EXPECT_NE(text.find("Sem titulos"), std::string::npos);
    EXPECT_NE(text.find("Total: 0"), std::string::npos);

    // With this off, an empty data set gives no pages at all, and the export reports false instead
    // of writing an empty PDF.
    rep.PrintIfEmpty = false;
    rep.Prepare();
    EXPECT_EQ(rep.PageCount(), 0);
    EXPECT_FALSE(rep.ExportToPDF(dir.Path("nada.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("nada.pdf")));
}

TEST_F(ReportData, MissingFieldNamesItAndLeavesNoFile) {
    AddRows(3);
    auto q = Titles();
    TQuickRep rep;
    rep.DataSet = q.get();
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    AddDBText(detail, q.get(), "NUMERO", 0);
    AddDBText(detail, q.get(), "NAO_EXISTE", 200)->SetName("QRDBText2");
    const std::string pdf = dir.Path("falha.pdf");
    // Caught by hand rather than with EXPECT_THROW because the message must name the printable,
    // the field and the data set.
    try {
        rep.ExportToPDF(pdf);
        FAIL();
    } catch (const EReportError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("QRDBText2"), std::string::npos) << m;
        EXPECT_NE(m.find("NAO_EXISTE"), std::string::npos) << m;
        EXPECT_NE(m.find("Q_Titulo"), std::string::npos) << m;
    }
    // The folder must be empty, which also rules out a partial file under another name.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
    EXPECT_EQ(rep.PageCount(), 0);
}

TEST_F(ReportData, MasksGroupsAndExpressionsOverFields) {
    AddRows(4);
    auto q = Titles();
    TQuickRep rep;
    rep.DataSet = q.get();
    auto* group = new TQRGroup(&rep);
    // A new group starts where the value of this expression changes from one row to the next, here
    // between rows 2 and 3.
    group->Expression = "GRUPO";
    group->Height = 20;
    auto* gexpr = new TQRExpr(group);
    gexpr->Expression = "'Grupo ' + GRUPO";
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    // The mask's comma and point stand for the separators in use, so 10.5 prints as 10,50.
    AddDBText(detail, q.get(), "VALOR", 0)->Mask = "#,##0.00";
    AddDBText(detail, q.get(), "VENCIMENTO", 200)->Mask = "dd/mm/yy";
    auto* gfooter = new TQRBand(&rep, TQRBandType::rbGroupFooter);
    gfooter->Height = 20;
    group->FooterBand = gfooter;
    auto* fexpr = new TQRExpr(gfooter);
    // The footer closes a group with the values of that group's last row: it must say "Fim A em
    // Linha 002" although row 3 is what ended the group.
    fexpr->Expression = "'Fim ' + GRUPO + ' em ' + Q_Titulo.NUMERO";
    rep.Prepare();
    std::vector<std::string> lines;
    // Texts are compared in the order they were laid out, by their first line; a text without
    // lines counts as empty.
    for (const TPageText& t : rep.PreparedPages()[0].texts) lines.push_back(t.lines.empty() ? "" : t.lines[0]);
    const std::vector<std::string> want = {"Grupo A", "10,50",  "02/03/24",           "21,00", "03/03/24",
                                           "Fim A em Linha 002", "Grupo B", "31,50", "04/03/24", "42,00",
                                           "05/03/24",           "Fim B em Linha 004"};
    EXPECT_EQ(lines, want);
}

TEST_F(ReportData, PictureFromABlobField) {
    TBitmap logo(12, 6);
    // The left half is blue and the right half keeps the bitmap's initial colour, so the side
    // sampled below matters.
    logo.FillRect(0, 0, 6, 6, kBlue);
    auto ins = Query("INSERT INTO VORNA_FIN.TITULO (NUMERO, LOGO) VALUES ('1', :LOGO)");
    ins->ParamByName("LOGO").SetAsBlob(logo.SaveToBytes(TImageFormat::ifJPEG));
    ins->ExecSQL();
    Exec("INSERT INTO VORNA_FIN.TITULO (NUMERO) VALUES ('2')");
    auto q = Titles();
    TQuickRep rep;
    rep.DataSet = q.get();
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    auto* img = new TQRDBImage(detail);
    img->DataSet = q.get();
    img->DataField = "LOGO";
    img->Stretch = true;
    // Stretching 12 x 6 to 120 x 60 enlarges the logo tenfold, so its blue half covers the first
    // 60 px of the box.
    img->SetBounds(0, 0, 120, 60);
    rep.Prepare();
    const TReportPage& p = rep.PreparedPages()[0];
    ASSERT_EQ(p.images.size(), 1u);   // the row without a logo prints none
    // The picture keeps its own size; the stretched size is in the box alone.
    EXPECT_EQ(p.images[0].picture->Width(), 12);
    EXPECT_NEAR(p.images[0].box.width, 120, 1e-9);
    TBitmap page;
    page.LoadFromBytes(rep.PageToPNG(1));
    // The point lies 20 px into the box and 30 px down, well inside the blue half; the 10 mm
    // stands for the top margin. JPEG does not keep colours exactly, hence limits instead of
    // equality.
    const TColor left = page.Pixel(static_cast<int>(rep.BandLeft()) + 20, static_cast<int>(MmToPx(10)) + 30);
    EXPECT_GT(GetBValue(left), 200);
    EXPECT_LT(GetRValue(left), 60);
}

TEST_F(ReportData, PipelineReportWalksItsDataSet) {
    AddRows(2);
    auto q = Titles();
    TppDBPipeline pipe;
    pipe.DataSet = q.get();
    TppReport rep;
    // The report gets no DataSet of its own: its rows come through the pipeline, which must
    // outlive it.
    rep.DataPipeline = &pipe;
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    AddDBText(detail, q.get(), "NUMERO", 0);
    rep.DeviceType = "PDFFile";
    rep.TextFileName = dir.Path("pipe.pdf");
    rep.Print();
    const std::string text = RunCapture("pdftotext " + rep.TextFileName + " -");
    EXPECT_NE(text.find("Linha 001"), std::string::npos);
    EXPECT_NE(text.find("Linha 002"), std::string::npos);
}

namespace {

// A report over the titles grouped by GRUPO: a detail with NUMERO, a group footer and a summary
// each holding one expression.
struct SumCase {
    const char* name;
    const char* footer;    // the group footer's expression; empty: no group
    const char* summary;
    int hiddenRow;         // a detail row its band's BeforePrint switches off (0: none); the
                           // null VALOR of row 5 may only meet a plain SUM
    std::vector<std::string> want;   // in the order they print
};

}  // namespace

TEST_F(ReportData, SumGathersTheDetailRowsSinceItsBandLastPrinted) {
    AddRows(4);   // A: 10,50 21,00; B: 31,50 42,00
    Exec("INSERT INTO VORNA_FIN.TITULO (NUMERO, GRUPO) VALUES ('Linha 005', 'B')");   // VALOR null
    // Group A sums to 10.50 + 21.00 = 31.50 and B to 31.50 + 42.00 = 73.50, the null adding
    // nothing, so the summary is 105.00. In the second case the doubled values give 63.0 and
    // 147.0, and the summary 105 - 52.5 + 1 = 53.50. Hiding row 1 in the third leaves 21.00 for A
    // and 94.50 in total.
    const SumCase cases[] = {
        {"group footers and the summary", "SUM(VALOR)", "SUM(Q_Titulo.VALOR)", 0,
         {"Linha 002", "31,50", "Linha 005", "73,50", "105,00"}},
        {"expressions inside and around", "'Total ' + FORMATNUMBER('0.0', SUM(VALOR * 2))",
         "SUM(VALOR) - SUM(VALOR / 2) + 1", 5, {"Total 63,0", "Total 147,0", "53,50"}},
        {"a row not printed is not summed", "SUM(VALOR)", "SUM(VALOR)", 1, {"21,00", "73,50", "94,50"}},
        {"no group: the summary alone", "", "SUM(VALOR)", 0, {"Linha 005", "105,00"}},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto q = Titles();
        TQuickRep rep;
        rep.DataSet = q.get();
        TQRGroup* group = nullptr;
        if (*c.footer) {
            group = new TQRGroup(&rep);
            group->Expression = "GRUPO";
            group->Height = 20;
        }
        auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
        detail->Height = 20;
        AddDBText(detail, q.get(), "NUMERO", 0);
        int row = 0;
        // The counter is raised before the comparison, so rows count from 1 and a hiddenRow of 0
        // hides none. It lives outside the report and a new layout would not reset it, which is
        // why it is declared afresh for each case.
        detail->BeforePrint = [&](TQRBand*, bool& print) { print = ++row != c.hiddenRow; };
        auto addExpr = [](TQRBand* band, const char* expr) {
            auto* e = new TQRExpr(band);
            e->Expression = expr;
            // The mask applies to numeric results; a text result such as "Total 63,0" is expected
            // to come out unchanged.
            e->Mask = "###,###,##0.00";
            e->SetBounds(300, 2, 150, 16);
        };
        if (group) {
            auto* footer = new TQRBand(&rep, TQRBandType::rbGroupFooter);
            footer->Height = 20;
            group->FooterBand = footer;
            addExpr(footer, c.footer);
        }
        addExpr(new TQRBand(&rep, TQRBandType::rbSummary), c.summary);
        const std::string pdf = dir.Path("soma.pdf");
        ASSERT_TRUE(rep.ExportToPDF(pdf));
        const std::string text = RunCapture("pdftotext -layout " + pdf + " -");
        size_t at = 0;
        for (const std::string& w : c.want) {
            const size_t next = text.find(w, at);
            ASSERT_NE(next, std::string::npos) << w << " after " << at << " in\n" << text;
            // Moving past the match keeps one printed number from serving two expected ones, and
            // proves that footers come before the summary.
            at = next + w.size();
        }
    }
}

TEST_F(ReportData, SumStartsAgainOnEveryLayoutAndOnAnEmptyDataSet) {
    AddRows(2);
    auto q = Titles();
    TQuickRep rep;
    rep.DataSet = q.get();
    // The detail band has no printables, yet its rows still feed the sum.
    new TQRBand(&rep, TQRBandType::rbDetail);
    auto* total = new TQRExpr(new TQRBand(&rep, TQRBandType::rbSummary));
    total->Expression = "SUM(VALOR)";
    total->Mask = "#,##0.00";
    // Lays the report out anew on each call. The total is the report's one text, so the last text
    // of the last page is the sum.
    auto printed = [&] {
        rep.Prepare();
        std::string last;
        for (const TPageText& t : rep.PreparedPages().back().texts) last = t.lines.empty() ? "" : t.lines[0];
        return last;
    };
    EXPECT_EQ(printed(), "31,50");
    EXPECT_EQ(printed(), "31,50");   // a second layout does not carry the first one's rows
    Exec("DELETE FROM VORNA_FIN.TITULO");
    // The query is closed and opened again so that it reads the table after the DELETE.
    q->Close();
    q->Open();
    EXPECT_EQ(printed(), "0,00");
}

TEST_F(ReportData, SumOutsideAPrintableOrNestedIsAnErrorNamingIt) {
    AddRows(2);
    auto q = Titles();
    struct Case {
        const char *groupExpr, *expr, *who;
    };
    // The first case nests one SUM in another, and the error names the expression's printable. The
    // second puts SUM in a group's expression, which is no printable; there the summary holds a
    // plain 1, so the error can come from the group alone.
    const Case cases[] = {{"GRUPO", "SUM(SUM(VALOR))", "QRExprTotal"}, {"SUM(VALOR)", "1", "QRGroup1"}};
    for (const auto& [groupExpr, expr, who] : cases) {
        SCOPED_TRACE(expr);
        TQuickRep rep;
        rep.DataSet = q.get();
        auto* group = new TQRGroup(&rep);
        group->Expression = groupExpr;
        group->SetName("QRGroup1");
        new TQRBand(&rep, TQRBandType::rbDetail);
        auto* e = new TQRExpr(new TQRBand(&rep, TQRBandType::rbSummary));
        e->Expression = expr;
        e->SetName("QRExprTotal");
        try {
            rep.Prepare();
            FAIL();
        } catch (const EReportError& err) {
            const std::string m = err.what();
            EXPECT_NE(m.find(who), std::string::npos) << m;
            EXPECT_NE(m.find("SUM"), std::string::npos) << m;
        }
    }
}
