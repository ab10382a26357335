// A sub-detail's header and footer bands around its rows, once per master row; labels that do
// not size themselves putting on the page only the characters that fit their box, read back from
// the PDF; and dotted lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/db/DbFixture.h"
#include "platform/db/Params.h"
#include "platform/report/Graphics.h"
#include "platform/report/QuickRep.h"
#include "report_test_util.h"

using namespace vorna;

namespace {

// Notes, each with a list of titles: note 1 has two, note 2 none.
class SubDetailReport : public test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Exec("CREATE TABLE VORNA_FIN.NOTA (CHAVE NUMBER(10), NUMERO VARCHAR2(20))");
        Exec("CREATE TABLE VORNA_FIN.ITEM_NOTA (CHAVE NUMBER(10), TITULO VARCHAR2(20))");
        Exec("INSERT INTO VORNA_FIN.NOTA VALUES (1, 'NotaUm')");
        Exec("INSERT INTO VORNA_FIN.NOTA VALUES (2, 'NotaDois')");
        Exec("INSERT INTO VORNA_FIN.ITEM_NOTA VALUES (1, 'T-11')");
        Exec("INSERT INTO VORNA_FIN.ITEM_NOTA VALUES (1, 'T-12')");
        notes = Query("SELECT CHAVE, NUMERO FROM VORNA_FIN.NOTA ORDER BY CHAVE");
        items = Query("SELECT TITULO FROM VORNA_FIN.ITEM_NOTA WHERE CHAVE = :CHAVE ORDER BY TITULO");
        Build();
    }

    TQRLabel* Label(TQRBand* band, const std::string& caption, double left) {
        auto* l = new TQRLabel(band);
        l->Caption = caption;
        l->SetBounds(left, 2, 200, 17);
        return l;
    }

    // The note's band reopens the list for its row; the list's header switches the row caption
    // on, each row switches it off once printed, so only a list's first row shows it.
    void Build() {
        rep.DataSet = notes.get();
        auto* note = new TQRBand(&rep, TQRBandType::rbDetail);
        note->Height = 30;
        auto* number = new TQRDBText(note);
        number->DataSet = notes.get();
        number->DataField = "NUMERO";
        number->SetBounds(0, 5, 200, 17);
        note->BeforePrint = [this](TQRBand*, bool&) {
            items->Close();
            items->ParamByName("CHAVE").SetAsInteger(notes->FieldByName("CHAVE")->AsInteger());
            items->Open();
        };
        list = new TQRSubDetail(&rep);
        list->DataSet = items.get();
        list->Height = 20;
        caption = Label(list, "Referente:", 0);
        auto* title = new TQRDBText(list);
        title->DataSet = items.get();
        title->DataField = "TITULO";
        title->SetBounds(300, 2, 100, 17);
        list->AfterPrint = [this](TQRBand*, bool) { caption->Enabled = false; };
        header = new TQRBand(&rep, TQRBandType::rbGroupHeader);
        header->Height = 20;
        Label(header, "Cabecalho", 0);
        header->BeforePrint = [this](TQRBand*, bool&) { caption->Enabled = true; };
        footer = new TQRBand(&rep, TQRBandType::rbGroupFooter);
        footer->Height = 20;
        Label(footer, "Rodape", 0);
        list->HeaderBand = header;
        list->FooterBand = footer;
    }

    // The words of the page from top to bottom, left to right.
    std::vector<std::string> Printed() {
        const std::string pdf = dir.Path("notas.pdf");
        EXPECT_TRUE(rep.ExportToPDF(pdf));
        std::vector<PdfWord> words = WordsOf(pdf);
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            return a.yMin + 1 < b.yMin || (std::abs(a.yMin - b.yMin) <= 1 && a.xMin < b.xMin);
        });
        std::vector<std::string> out;
        for (const PdfWord& w : words) out.push_back(w.text);
        return out;
    }

    std::unique_ptr<TQuery> notes, items;
    TQuickRep rep;
    TQRSubDetail* list = nullptr;
    TQRBand* header = nullptr;
    TQRBand* footer = nullptr;
    TQRLabel* caption = nullptr;
    test::TempDir dir;
};

}  // namespace

TEST_F(SubDetailReport, HeaderAndFooterFrameTheRowsOfEachMasterRow) {
    struct Case {
        bool printIfEmpty;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {true,
         {"NotaUm", "Cabecalho", "Referente:", "T-11", "T-12", "Rodape", "NotaDois", "Cabecalho", "Referente:", "Rodape"}},
        {false, {"NotaUm", "Cabecalho", "Referente:", "T-11", "T-12", "Rodape", "NotaDois"}},
    };
    for (const Case& c : cases) {
        list->PrintIfEmpty = c.printIfEmpty;
        rep.Prepare();
        EXPECT_EQ(Printed(), c.words) << "PrintIfEmpty " << c.printIfEmpty;
    }
}

TEST_F(SubDetailReport, HeaderOrFooterOfAnotherBandTypeIsRefused) {
    auto* detail = new TQRBand(&rep, TQRBandType::rbDetail);
    detail->SetName("DetailBand2");
    for (TQRBand** slot : {&list->HeaderBand, &list->FooterBand}) {
        TQRBand* kept = *slot;
        *slot = detail;
        EXPECT_THROW(rep.Prepare(), EReportError);
        EXPECT_EQ(rep.PageCount(), 0);
        *slot = kept;
    }
    // A group header of its own (with its expression) is no sub-detail's header either.
    auto* group = new TQRGroup(&rep);
    group->Expression = "NUMERO";
    list->HeaderBand = group;
    EXPECT_THROW(rep.Prepare(), EReportError);
}

namespace {

// A report of one band; where a printable lies on the page, and the words of the PDF on its line.
struct OneBandReport : ::testing::Test {
    TQuickRep rep;
    TQRBand* band = new TQRBand(&rep, TQRBandType::rbTitle);
    test::TempDir dir;

    struct Placed {
        double left, top, width, height;   // points
    };
    Placed Place(const TQRPrintable& p) const {
        const double x = rep.BandLeft() + p.Left, y = MmToPx(rep.Page.TopMargin) + p.Top;
        return {x * 0.75, y * 0.75, p.Width * 0.75, p.Height * 0.75};
    }
    // The words whose middle lies between the box's top and bottom (a line of its own).
    static std::vector<PdfWord> On(const std::vector<PdfWord>& words, const Placed& box, double height) {
        std::vector<PdfWord> out;
        for (const PdfWord& w : words) {
            const double mid = (w.yMin + w.yMax) / 2;
            if (mid >= box.top && mid <= box.top + height) out.push_back(w);
        }
        return out;
    }
    static std::string Joined(const std::vector<PdfWord>& words) {
        std::string s;
        for (const PdfWord& w : words) s += (s.empty() ? "" : " ") + w.text;
        return s;
    }
};

std::string Stars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += " *";
    return s;
}

}  // namespace

TEST_F(OneBandReport, ALabelThatDoesNotSizeItselfKeepsOnlyWhatFitsItsBox) {
    const std::string words = "um  dia(s) do mês de Março do ano de dois mil e vinte e cinco";
    struct Case {
        const char* what;
        std::string text;
        TTextAlign align;
        bool autoSize;
        double width;
        std::string first, last;   // the first and last word read on the label's line
        bool inside;               // every word within the box
    };
    const Case cases[] = {
        {"left, with the star pattern", words + Stars(80), TTextAlign::Left, false, 649, "um", "*", true},
        {"right keeps the end", "primeiro segundo terceiro quarto quinto sexto", TTextAlign::Right, false, 200, "", "sexto",
         true},
        {"centre keeps the middle", "primeiro segundo terceiro quarto quinto sexto", TTextAlign::Center, false, 200, "", "",
         true},
        {"a text that fits is whole", "cabe inteiro", TTextAlign::Right, false, 200, "cabe", "inteiro", true},
        {"a label that sizes itself prints everything", words + Stars(80), TTextAlign::Left, true, 649, "um", "*", false},
    };
    std::vector<TQRLabel*> labels;
    double top = 0;
    for (const Case& c : cases) {
        auto* l = new TQRLabel(band);
        l->Caption = c.text;
        l->Alignment = c.align;
        l->AutoSize = c.autoSize;
        l->SetBounds(40, top, c.width, 17);
        labels.push_back(l);
        top += 30;
    }
    band->Height = top;
    ASSERT_TRUE(rep.ExportToPDF(dir.Path("rotulos.pdf")));
    const std::vector<PdfWord> all = WordsOf(dir.Path("rotulos.pdf"));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const Placed box = Place(*labels[i]);
        const std::vector<PdfWord> line = On(all, box, box.height);
        ASSERT_FALSE(line.empty()) << c.what;
        if (!c.first.empty()) {
            EXPECT_EQ(line.front().text, c.first) << c.what;
        }
        if (!c.last.empty()) {
            EXPECT_EQ(line.back().text, c.last) << c.what;
        }
        bool inside = true;
        for (const PdfWord& w : line)
            inside = inside && w.xMin >= box.left - 0.5 && w.xMax <= box.left + box.width + 0.5;
        EXPECT_EQ(inside, c.inside) << c.what << ": " << Joined(line);
    }
    // What was cut: the ends of the right and centre labels, the start of the centre one.
    const std::string right = Joined(On(all, Place(*labels[1]), Place(*labels[1]).height));
    EXPECT_EQ(right.find("primeiro"), std::string::npos) << right;
    const std::string centre = Joined(On(all, Place(*labels[2]), Place(*labels[2]).height));
    EXPECT_EQ(centre.find("primeiro"), std::string::npos) << centre;
    EXPECT_EQ(centre.find("sexto"), std::string::npos) << centre;
    EXPECT_NE(centre.find("terceiro"), std::string::npos) << centre;
    // The first label keeps the words in order, its blanks and the start of the stars.
    const std::string kept = labels[0]->Caption.substr(0, words.size());
    ASSERT_EQ(rep.PreparedPages().size(), 1u);
    const TPageText& first = rep.PreparedPages()[0].texts[0];
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_EQ(first.lines[0].substr(0, kept.size()), kept);
    EXPECT_LT(first.lines[0].size(), labels[0]->Caption.size());
    EXPECT_EQ(first.lines[0].find(" *"), kept.size());
}

TEST_F(OneBandReport, WrappedLinesBelowTheBoxAndPageNumbersAreCutToo) {
    auto* wrapped = new TQRLabel(band);
    wrapped->Caption = "linha primeira que quebra na largura da caixa e continua abaixo dela";
    wrapped->WordWrap = true;
    wrapped->AutoSize = false;
    wrapped->SetBounds(0, 0, 150, 17);   // room for one line
    auto* page = new TQRSysData(band);
    page->Data = TQRSysDataType::qrsPageNumberOfCount;
    page->Text = "Página ";
    page->AutoSize = false;
    page->SetBounds(0, 40, 44, 17);   // "Página" and no more
    band->Height = 70;
    ASSERT_TRUE(rep.ExportToPDF(dir.Path("quebra.pdf")));
    const std::vector<PdfWord> all = WordsOf(dir.Path("quebra.pdf"));
    std::vector<std::string> texts;
    for (const PdfWord& w : all) texts.push_back(w.text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "linha");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "dela"), 0) << Joined(all);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Página"), 1) << Joined(all);
    EXPECT_EQ(texts.back(), "Página") << Joined(all);
}

// The lines a form draws under its handwritten fields: a dotted pen leaves a gap after each dot,
// a solid one none (read on the page picture: light pixels along the line are the gaps).
TEST_F(OneBandReport, ADottedLineLeavesAGapAfterEachDot) {
    band->Height = 60;
    struct Case {
        TPenStyle style;
        double top;
        bool gaps;
    };
    const Case cases[] = {{TPenStyle::psDot, 10, true}, {TPenStyle::psSolid, 40, false}};
    for (const Case& c : cases) {
        auto* line = new TQRShape(band);
        line->Shape = TQRShapeType::qrsHorLine;
        line->Pen.Style = c.style;
        line->SetBounds(56, c.top, 200, 1);
    }
    TBitmap page;
    page.LoadFromBytes(rep.PageToPNG(1, 96));
    for (const Case& c : cases) {
        const int y = static_cast<int>(MmToPx(rep.Page.TopMargin) + c.top + 0.5);   // the line's middle
        const int from = static_cast<int>(rep.BandLeft() + 56) + 2, to = from + 190;
        int inked = 0, light = 0;
        for (int x = from; x < to; ++x) (GetRValue(page.Pixel(x, y)) > 128 ? light : inked) += 1;
        EXPECT_GT(inked, 60) << (c.gaps ? "dotted" : "solid");
        if (c.gaps) {
            EXPECT_GT(light, 60) << "dotted";
        } else {
            EXPECT_EQ(light, 0) << "solid";
        }
    }
}
