/*
 * Builds column listings from in-memory bank rows and checks them in two ways: by the objects
 * placed in the header and detail bands, and by the PDF read back through command line tools.
 * Banks supplies the rows, and CriaRelatorio turns a column list, a grid or a table view into a
 * header label and a detail text for each column it takes. ExportToPDF or Preview then prints, so
 * the columns have to be built first. TF_Listagem and TF_Listagem5 both get grids with a hidden
 * column, because they differ in which columns they take and how they align them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/forms/U_Listagem.h"
#include "frame/forms/U_Listagem5.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"
#include "tests/support/boleto_pdf.h"

using namespace vorna;

namespace {

// Runs the command through the shell, which is why callers put quotes around the path, and
// collects its standard output. A failed start gives an empty string and the exit status is not
// looked at, so a tool that fails shows up as text lacking the expected words.
std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Rows are numbered from 1 and named after their number, so the last name printed tells whether
// the listing reached the end. The fields must be defined before CreateDataSet, which builds the
// dataset from them.
struct Banks {
    explicit Banks(int rows) {
        data.FieldDefs.Add("CODIGO", ftInteger);
        data.FieldDefs.Add("NOME", ftString, 40);
        data.CreateDataSet();
        for (int i = 1; i <= rows; ++i)
            data.AppendRecord({Variant(i), Variant("Banco " + std::to_string(i))});
    }
    TClientDataSet data;
};

// The process id keeps test processes running at the same time from writing to one file; within a
// process the stem tells the files apart.
std::string PdfPath(const std::string& stem) {
    return (std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(getpid()) + ".pdf")).string();
}

}  // namespace

TEST(Listagem, EveryPageCarriesTheFrameAndTheColumns) {
    Banks banks(120);   // three pages
    TF_Listagem5 l;
    l.QRLabel1->Caption = "Listagem Bancos";
    l.CriaRelatorio(&banks.data, {{"Código", 60, "CODIGO", TTextAlign::Right, TTextAlign::Right},
                                  {"Nome", 300, "NOME"}});
    const std::string pdf = PdfPath("listagem-frame");
    ASSERT_TRUE(l.ExportToPDF(pdf));
    EXPECT_EQ(l.PageCount(), 3);
    // Each phrase below must occur as often as there are pages, which shows that the frame and the
    // column labels are repeated. The final dash sends the text to standard output, where Output
    // reads it.
    std::string text = Output("pdftotext -layout '" + pdf + "' -");
    EXPECT_EQ(Count(text, "VORNA - Sistemas Corporativos"), 3);
    EXPECT_EQ(Count(text, "Emissão:"), 3);
    EXPECT_EQ(Count(text, "Página:"), 3);
    EXPECT_EQ(Count(text, "Listagem Bancos"), 3);
    EXPECT_EQ(Count(text, "Código"), 3);
    EXPECT_NE(text.find("Banco 120"), std::string::npos);
    EXPECT_EQ(l.QRImage1->Tag, 1);            // the logo was looked up once
    EXPECT_TRUE(l.QRImage1->Picture.Empty());  // no company logo: an empty area
    std::filesystem::remove(pdf);
}

// The PDF's title and the preview's caption name the document as its heading does, unless the
// report has a title of its own; a report whose heading does not print has none to give.
TEST(Listagem, TheDocumentIsNamedByItsHeadingUnlessItHasATitleOfItsOwn) {
    const struct {
        const char* reportTitle;
        bool headingPrints;
        const char* pdfTitle;
        const char* previewCaption;
    } casos[] = {{"", true, "Listagem Motivo Devolução", "Listagem Motivo Devolução"},
                 {"Motivos de Devolução", true, "Motivos de Devolução", "Motivos de Devolução"},
                 {"", false, "", "F_Listagem"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.reportTitle);
        Banks banks(3);
        TF_Listagem l;
        l.ReportTitle = c.reportTitle;
        l.QRLabel1->Caption = "Listagem Motivo Devolução";
        // A disabled heading does not print and so gives no name. In the third case, with no
        // report title either, the PDF title is empty and the preview falls back to F_Listagem.
        l.QRLabel1->Enabled = c.headingPrints;
        l.CriaRelatorio(&banks.data, {{"Código", 60, "CODIGO"}});
        const std::string pdf = PdfPath("listagem-titulo");
        ASSERT_TRUE(l.ExportToPDF(pdf));
        EXPECT_EQ(teste::TituloPdf(pdf), c.pdfTitle);
        std::filesystem::remove(pdf);
        UiDriver driver;
        // Queued before Preview is called, so that the step is already waiting when the preview
        // opens.
        driver.ClosePreview();
        l.Preview();
        ASSERT_EQ(driver.Previews().size(), 1u);
        EXPECT_EQ(driver.Previews()[0].caption, c.previewCaption);
    }
}

TEST(Listagem, ColumnsFollowEachOtherWithAGap) {
    Banks banks(1);
    TF_Listagem l;
    l.CriaRelatorio(&banks.data, {{"A", 100, "CODIGO"}, {"B", 50, "NOME"}});
    auto labels = l.ColumnHeaderBand1->Printables();
    auto texts = l.DetailBand1->Printables();
    ASSERT_EQ(labels.size(), 2u);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(labels[0]->Left, 0);
    // The second column starts where the first ends plus the gap, so with a width of 100 it stands
    // at 100 + ColunaEspaco.
    EXPECT_EQ(labels[1]->Left, 100 + TColunasListagem::ColunaEspaco);
    // Each detail text takes the position and width of its label, or the values would not stand
    // under their headings. AutoSize stays off because a label fitted to its caption would lose
    // the width asked for.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(texts[i]->Left, labels[i]->Left);
        EXPECT_EQ(texts[i]->Width, labels[i]->Width);
        EXPECT_FALSE(labels[i]->AutoSize);
        EXPECT_TRUE(labels[i]->Font.Style & rfsBold);
    }
    EXPECT_EQ(l.Page.Orientation, TPrinterOrientation::poPortrait);
    EXPECT_FALSE(l.QRShape1->Enabled);
    EXPECT_FALSE(l.QRShape2->Enabled);
    EXPECT_TRUE(l.QRBand4->Frame.DrawTop);
    EXPECT_FALSE(l.QRSysData2->AlignToBand);
}

TEST(Listagem, TooWideForPortraitTurnsLandscapeOnceAndLeavesOutWhatStillDoesNotFit) {
    Banks banks(2);
    TF_Listagem5 l;
    // Recorded before the build, because turning the page moves these items in place. Four of them
    // go 328 to the right with the wider page, while QRLabel4 keeps its position.
    const double label5 = l.QRLabel5->Left, sys1 = l.QRSysData1->Left, label6 = l.QRLabel6->Left,
                 sys2 = l.QRSysData2->Left, label4 = l.QRLabel4->Left;
    std::vector<TColunaListagem> cols;
    for (int i = 0; i < 6; ++i) cols.push_back({"Coluna " + std::to_string(i), 200, "NOME"});
    l.CriaRelatorio(&banks.data, cols);
    EXPECT_EQ(l.Page.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(l.QRLabel5->Left, label5 + 328);
    EXPECT_EQ(l.QRSysData1->Left, sys1 + 328);
    EXPECT_EQ(l.QRLabel6->Left, label6 + 328);
    EXPECT_EQ(l.QRSysData2->Left, sys2 + 328);
    EXPECT_EQ(l.QRLabel4->Left, label4);
    // 1047 pixels of band: five columns of 200 and their gaps fit, the sixth does not.
    EXPECT_EQ(l.ColumnHeaderBand1->Printables().size(), 5u);
    EXPECT_EQ(l.DetailBand1->Printables().size(), 5u);
    // A column that does not fit is reported by false and not added. The page is already
    // landscape, so there is no further turn to make room.
    EXPECT_FALSE(l.AdicionaColunaListagem({"Mais", 200, "NOME"}));
    EXPECT_EQ(l.QRLabel5->Left, label5 + 328);   // turned only once

    const std::string pdf = PdfPath("listagem-landscape");
    ASSERT_TRUE(l.ExportToPDF(pdf));
    std::string info = Output("pdfinfo '" + pdf + "'");
    // A4 measured in points is 595 by 842, so the larger number coming first shows that the file
    // itself is landscape, not just the report's setting.
    EXPECT_NE(info.find("842 x 595"), std::string::npos) << info;
    std::string text = Output("pdftotext '" + pdf + "' -");
    // Names count from 0, so "Coluna 4" is the fifth and last column that fits. Finding it also
    // shows that text was read at all, which gives the absence of "Coluna 5" its meaning.
    EXPECT_NE(text.find("Coluna 4"), std::string::npos);
    EXPECT_EQ(text.find("Coluna 5"), std::string::npos);
    std::filesystem::remove(pdf);
}

TEST(Listagem, WithoutADataSetNothingIsBuilt) {
    TF_Listagem l;
    // A null dataset ends the build before any column is added, even though a column list is
    // given.
    l.CriaRelatorio(nullptr, {{"A", 100, "CODIGO"}});
    EXPECT_TRUE(l.ColumnHeaderBand1->Printables().empty());
}

TEST(RelatorioDefault, TheTwoFramesDifferInTheirDetails) {
    TF_Relatorio_Default d;
    TF_Relatorio_Default5 d5;
    EXPECT_EQ(d.QRLabel1->Caption, "Título do Relatório");
    EXPECT_EQ(d.QRLabel4->Caption, "VORNA - Sistemas Corporativos");
    EXPECT_EQ(d5.QRLabel4->Caption, " VORNA - Sistemas Corporativos");
    EXPECT_FALSE(d.PrintIfEmpty);
    EXPECT_TRUE(d5.PrintIfEmpty);
    EXPECT_EQ(d.QRSysData1->Data, TQRSysDataType::qrsDateTime);
    EXPECT_EQ(d.QRSysData2->Data, TQRSysDataType::qrsPageNumber);
    EXPECT_TRUE(d.QRSysData2->AlignToBand);
    EXPECT_TRUE(d5.ShapeRodape->Enabled);
    EXPECT_TRUE(d.InheritsFrom("TQuickRep"));
    // Printed when empty: the 5-series frame makes a page, the other none.
    Banks none(0);
    d.DataSet = &none.data;
    d5.DataSet = &none.data;
    // PrintIfEmpty decides the result here: with no rows the 5-series frame still makes its page
    // and the export succeeds, while the other has nothing to print and returns false.
    EXPECT_TRUE(d5.ExportToPDF(PdfPath("vazio5")));
    EXPECT_FALSE(d.ExportToPDF(PdfPath("vazio")));
    std::filesystem::remove(PdfPath("vazio5"));
}

TEST(Listagem, GridListingSkipsHiddenColumnsAndTakesTheGridsAlignments) {
    Banks banks(3);
    TDataSource source;
    source.SetDataSet(&banks.data);
    TDBGrid grid;
    grid.SetDataSource(&source);
    TColumn& codigo = grid.AddColumn("CODIGO", "Código");
    // The two alignments are set apart on purpose: the title's goes to the header label and the
    // column's to the detail text, so a mix-up of the two would show.
    codigo.Alignment = TAlignment::taRightJustify;
    codigo.Title.Alignment = TAlignment::taCenter;
    grid.AddColumn("NOME", "Nome").Visible = false;
    TF_Listagem l;
    l.CriaRelatorio(&grid);
    // The report takes its dataset from the grid by way of the grid's data source, so no dataset
    // is passed in.
    EXPECT_EQ(l.DataSet, &banks.data);
    auto labels = l.ColumnHeaderBand1->Printables();
    auto texts = l.DetailBand1->Printables();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(static_cast<TQRLabel*>(labels[0])->Caption, "Código");
    EXPECT_EQ(labels[0]->Alignment, TTextAlign::Center);
    EXPECT_EQ(texts[0]->Alignment, TTextAlign::Right);
    EXPECT_EQ(static_cast<TQRDBText*>(texts[0])->DataField, "CODIGO");
}

TEST(Listagem, Listing5PrintsEveryColumnAndAlignsByFieldType) {
    Banks banks(3);
    TDataSource source;
    source.SetDataSet(&banks.data);
    TDBGrid grid;
    grid.SetDataSource(&source);
    grid.AddColumn("CODIGO", "Código");
    grid.AddColumn("NOME", "Nome").Visible = false;
    TF_Listagem5 fromGrid;
    // Unlike the TF_Listagem case above, the hidden NOME column is listed too, and the alignments
    // come from the field types, since none is set on the columns.
    fromGrid.CriaRelatorio(&grid);
    auto g = fromGrid.DetailBand1->Printables();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0]->Alignment, TTextAlign::Right);   // integer
    EXPECT_EQ(g[1]->Alignment, TTextAlign::Left);    // text, in a grid

    TcxGridDBTableView view;
    view.SetDataSource(&source);
    auto* c1 = view.CreateColumn("cxCodigo");
    c1->FieldName = "CODIGO";
    c1->Caption = "Código";
    auto* c2 = view.CreateColumn("cxNome");
    c2->FieldName = "NOME";
    c2->Caption = "Nome";
    c2->Visible = false;
    TF_Listagem5 fromView;
    fromView.CriaRelatorio(&view);
    auto v = fromView.DetailBand1->Printables();
    ASSERT_EQ(v.size(), 2u);                           // hidden columns too
    EXPECT_EQ(v[1]->Alignment, TTextAlign::Right);     // text, in a view

    // A banded view follows a different rule from the plain table view: its hidden column is left
    // out, so one of the two is printed.
    TcxGridDBBandedTableView banded;
    banded.SetDataSource(&source);
    auto* b1 = banded.CreateColumn("bCodigo");
    b1->FieldName = "CODIGO";
    auto* b2 = banded.CreateColumn("bNome");
    b2->FieldName = "NOME";
    b2->Visible = false;
    TF_Listagem5 fromBanded;
    fromBanded.CriaRelatorio(&banded);
    EXPECT_EQ(fromBanded.DetailBand1->Printables().size(), 1u);   // visible columns only

    TF_Listagem5 none;
    TcxGridDBTableView unbound;
    // A view without a data source leads to no dataset, so the call must leave the report unbound
    // and its bands empty.
    none.CriaRelatorio(&unbound);
    EXPECT_EQ(none.DataSet, nullptr);
    EXPECT_TRUE(none.DetailBand1->Printables().empty());
}
