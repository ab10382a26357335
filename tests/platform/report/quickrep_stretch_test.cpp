// Data texts that stretch: they wrap to their width, their band grows with the tallest of them, a
// grown band that does not fit moves to the next page, and one taller than a page is cut there.
// Also the date and time of system data in a format of the report's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/QuickRep.h"
#include "platform/report/Render.h"
#include "report_test_util.h"

using namespace vorna;

namespace {

// One detail band of 20 px over a data set of (CAMPO, VALOR) rows: CAMPO a plain text, VALOR
// stretching in a 200 px wide box.
struct StretchReport {
    TClientDataSet data;
    TQuickRep rep;
    TQRBand* detail;
    TQRDBText* campo;
    TQRDBText* valor;
    explicit StretchReport(const std::vector<std::pair<std::string, std::string>>& rows) {
        data.FieldDefs.Add("CAMPO", ftString, 40);
        data.FieldDefs.Add("VALOR", ftString, 4000);
        data.CreateDataSet();
        for (const auto& [c, v] : rows) data.AppendRecord({Variant(c), Variant(v)});
        rep.DataSet = &data;
        rep.Page.TopMargin = rep.Page.BottomMargin = 10;
        detail = new TQRBand(&rep, TQRBandType::rbDetail);
        detail->Height = 20;
        campo = Text("CAMPO", 0, 150);
        valor = Text("VALOR", 160, 200);
        valor->AutoStretch = true;
    }
    TQRDBText* Text(const char* field, double left, double width) {
        auto* t = new TQRDBText(detail);
        t->DataSet = &data;
        t->DataField = field;
        t->SetBounds(left, 2, width, 16);
        t->AutoSize = false;
        return t;
    }
    double LineHeight() {
        TTextMeasurer m;
        return m.LineHeight(valor->Font);
    }
    // The texts of a field on each page, in order, with where they start.
    struct Placed {
        size_t page;
        double top;
        std::vector<std::string> lines;
        double height;
    };
    std::vector<Placed> Of(double left) {
        std::vector<Placed> out;
        const auto& pages = rep.PreparedPages();
        for (size_t p = 0; p < pages.size(); ++p)
            for (const TPageText& t : pages[p].texts)
                if (std::abs(t.box.left - (rep.BandLeft() + left)) < 0.01) out.push_back({p, t.box.top, t.lines, t.box.height});
        return out;
    }
};

std::string Words(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += (i > 1 ? " " : "") + std::string("palavra") + std::to_string(i);
    return s;
}

}  // namespace

TEST(QuickRepStretch, StretchedTextGrowsItsBandAndTheNextRecordFollowsIt) {
    StretchReport r({{"curto", "um valor"}, {"longo", Words(60)}, {"depois", "fim"}});
    r.rep.Prepare();
    ASSERT_EQ(r.rep.PageCount(), 1);
    const auto valores = r.Of(160);
    const auto campos = r.Of(0);
    ASSERT_EQ(valores.size(), 3u);
    ASSERT_EQ(campos.size(), 3u);
    const double lh = r.LineHeight();
    // A short text keeps the band's own height.
    EXPECT_EQ(valores[0].lines, std::vector<std::string>{"um valor"});
    EXPECT_NEAR(campos[1].top - campos[0].top, 20, 0.01);
    // The long one wraps to its width, every word kept, and the band grows to hold it.
    const size_t n = valores[1].lines.size();
    ASSERT_GT(n, 5u);
    std::string joined;
    for (const std::string& l : valores[1].lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, Words(60));
    EXPECT_NEAR(valores[1].height, n * lh, 0.01);
    EXPECT_NEAR(campos[2].top - campos[1].top, 2 + n * lh, 0.01);
    // The plain text of the grown band is not stretched.
    EXPECT_EQ(campos[1].lines, std::vector<std::string>{"longo"});
    EXPECT_NEAR(campos[1].height, 16, 0.01);

    // Read back from the PDF: the whole text is there.
    TempDir dir;
    ASSERT_TRUE(r.rep.ExportToPDF(dir.Path("stretch.pdf")));
    const std::string text = RunCapture("pdftotext " + dir.Path("stretch.pdf") + " -");
    EXPECT_NE(text.find("palavra1"), std::string::npos) << text;
    EXPECT_NE(text.find("palavra60"), std::string::npos) << text;
}

TEST(QuickRepStretch, AGrownBandThatDoesNotFitStartsTheNextPage) {
    // Short rows fill the page up to a little room; the long row then moves whole to page 2.
    std::vector<std::pair<std::string, std::string>> rows;
    StretchReport probe({});
    const double room = probe.rep.PageHeight() - 2 * MmToPx(10);
    const int shortRows = static_cast<int>(room / 20) - 1;
    for (int i = 0; i < shortRows; ++i) rows.push_back({"c" + std::to_string(i), "v"});
    rows.push_back({"longo", Words(60)});
    StretchReport r(rows);
    r.rep.Prepare();
    ASSERT_EQ(r.rep.PageCount(), 2);
    const auto valores = r.Of(160);
    ASSERT_EQ(valores.size(), rows.size());
    EXPECT_EQ(valores.back().page, 1u);
    EXPECT_NEAR(valores.back().top, MmToPx(10) + 2, 0.01);
    EXPECT_EQ(valores.back().lines.size(), static_cast<size_t>(valores.back().height / r.LineHeight() + 0.5));
}

TEST(QuickRepStretch, ATextTallerThanAPageIsCutAtThePagesBottom) {
    StretchReport r({{"enorme", Words(2000)}, {"seguinte", "fim"}});
    r.rep.Prepare();
    const auto valores = r.Of(160);
    ASSERT_EQ(valores.size(), 2u);
    const double lh = r.LineHeight();
    const double bottom = r.rep.PageHeight() - MmToPx(10);
    const size_t fit = static_cast<size_t>((bottom - valores[0].top) / lh + 1e-6);
    EXPECT_EQ(valores[0].lines.size(), fit);
    EXPECT_LE(valores[0].top + valores[0].height, bottom + 0.01);
    // The next record starts the next page.
    EXPECT_EQ(valores[1].page, 1u);
}

TEST(QuickRepStretch, SystemDataDateAndTimeInTheReportsFormat) {
    SetWorkstationClock(EncodeDateTime(2025, 3, 10, 9, 5, 0));
    TQuickRep rep;
    auto* band = new TQRBand(&rep, TQRBandType::rbTitle);
    auto* emissao = new TQRSysData(band);
    emissao->Data = TQRSysDataType::qrsDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy h:nn";
    auto* data = new TQRSysData(band);
    data->Data = TQRSysDataType::qrsDate;
    data->Text = "Data: ";
    data->SetBounds(0, 20, 200, 17);
    rep.Prepare();
    ResetWorkstationClock();
    const auto& texts = rep.PreparedPages()[0].texts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].lines, std::vector<std::string>{"10/03/2025 9:05"});
    EXPECT_EQ(texts[1].lines, std::vector<std::string>{"Data: 10/03/2025"});   // no format: the library's
}
