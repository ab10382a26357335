/*
 * Drives the print preview window over a small generated report and checks what a user would see:
 * captions, page navigation, zoom and printing. A test first queues keys, clicks and checks on the
 * driver, and nothing happens until Run adds the click that closes the window and calls Execute.
 * The queued steps then play in order while the preview is open, so each check sees the state left
 * by the steps before it. The page, scroll position and zoom come from the viewer inside the form,
 * and the report outlives the form that shows it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/NumEdit.h"
#include "frame/forms/U_Preview.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// Three pages: six records, two tall detail bands to a page.
struct ThreePageReport {
    // The report reads the data set through a plain pointer. As data is declared before report, it
    // is destroyed after it, and the pointer stays valid throughout. The band and the text are
    // handed to their parents on construction and are not deleted here.
    ThreePageReport() {
        data.FieldDefs.Add("N", ftInteger);
        data.CreateDataSet();
        for (int i = 1; i <= 6; ++i) data.AppendRecord({Variant(i)});
        report.DataSet = &data;
        auto* detail = new TQRBand(&report, TQRBandType::rbDetail);
        detail->Height = 480;
        auto* text = new TQRDBText(detail);
        text->DataSet = &data;
        text->DataField = "N";
    }
    TClientDataSet data;
    TQuickRep report;
};

// The order of the members matters: the report is built before the form and destroyed after it,
// and v refers to an object inside the form, so f must be declared first.
struct PreviewTest : ::testing::Test {
    ThreePageReport r;
    std::unique_ptr<TF_Preview> f = std::make_unique<TF_Preview>();
    TppViewer& v = *f->ppViewer1;
    UiDriver driver;

    // The body is stored and runs later, during Run. Whatever it captures by reference must still
    // exist then, and values read outside it would be those from before the preview opened.
    void Check(const std::string& what, std::function<void()> body) {
        driver.Do(what, [body](TCustomForm&) { body(); });
    }
    // This must be the last call of a test, because it queues the closing click after all other
    // steps. Zero steps left proves that the checks were really reached and that the window did
    // not close early.
    void Run() {
        driver.Click("B_Sair");
        f->Execute(&r.report);
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.StepsLeft(), 0);
    }
};

// Execute is not called here, so these are the values of a newly built form before any report is
// loaded, including the "..." in the status.
TEST_F(PreviewTest, FrameAsTheScreenShowsIt) {
    EXPECT_EQ(f->Caption(), "Visualização");
    EXPECT_EQ(f->B_Sair->Caption(), "&Sair");
    EXPECT_EQ(f->B_Sair->Hint, "Fechar a janela");
    EXPECT_EQ(f->B_Imprime->Hint, "Imprimir o relatório");
    EXPECT_EQ(f->SpeedButton3->Hint, "Primeira página");
    EXPECT_EQ(f->SpeedButton6->Hint, "Última página");
    EXPECT_EQ(f->NumEdit1->Hint, "Ir para a página ...");
    EXPECT_EQ(f->L_Status->Caption(), "...");
    EXPECT_EQ(f->ComboBox1->Items.Count(), 9);
    EXPECT_EQ(f->ComboBox1->Items[0], "Largura da Página");
    EXPECT_EQ(f->ComboBox1->Items[8], "150%");
    EXPECT_EQ(f->Irparapgina1->ShortCut, TextToShortCut("Ctrl+G"));
    EXPECT_EQ(f->Sair1->ShortCut, TextToShortCut("Esc"));
    EXPECT_EQ(v.ZoomSetting(), TppZoomSettingType::zsPageWidth);
    EXPECT_EQ(v.ZoomPercentage(), 100);
}

TEST_F(PreviewTest, PageFieldAndButtonsNavigate) {
    Check("first page shown, the page field focused and the report generated", [&] {
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
        EXPECT_TRUE(f->Executed);
        EXPECT_EQ(f->ComboBox1->ItemIndex(), 0);
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_EQ(v.PageCount(), 3);
        EXPECT_EQ(f->L_Status->Caption(), "Página 1 de 3");
    });
    driver.TypeText("NumEdit1", "3").PressKey(VK_RETURN);
    Check("page 3", [&] {
        EXPECT_EQ(v.AbsolutePageNo(), 3);
        EXPECT_EQ(f->L_Status->Caption(), "Página 3 de 3");
    });
    // Each press of the arrow scrolls by one ScrollStep, starting from the top of page 3.
    driver.PressKey(VK_DOWN).PressKey(VK_DOWN);
    Check("scrolled", [&] { EXPECT_EQ(v.VertScrollPos(), 2 * TppViewer::ScrollStep); });
    driver.PressKey(VK_HOME);
    Check("Home only scrolls", [&] {
        EXPECT_EQ(v.AbsolutePageNo(), 3);
        EXPECT_EQ(v.VertScrollPos(), 0);
    });
    driver.PressKey(VK_HOME, ssCtrl);
    Check("Ctrl+Home: first page", [&] {
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_EQ(f->NumEdit1->Value(), 1);
    });
    // With Ctrl and Shift together the key must not leave page 1, which the next check confirms
    // along with the scroll.
    driver.PressKey(VK_HOME, ssCtrl | ssShift);
    driver.PressKey(VK_END);
    Check("End scrolls to the bottom", [&] {
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.AtBottom());
        EXPECT_GT(v.VertScrollPos(), 0);
    });
    // The view is already at the bottom, so there is nothing left to scroll: the key moves on to
    // page 2 and starts at its top.
    driver.PressKey(VK_NEXT);
    Check("Page Down at the bottom turns the page", [&] {
        EXPECT_EQ(v.AbsolutePageNo(), 2);
        EXPECT_TRUE(v.AtTop());
    });
    driver.PressKey(VK_NEXT);
    Check("Page Down scrolls ten steps", [&] {
        // Ten steps may be more than the page has left to scroll, so the expected position is
        // capped at the maximum.
        EXPECT_EQ(v.VertScrollPos(), std::min(10 * TppViewer::ScrollStep, v.VertScrollMax()));
    });
    // The first press only undoes the scroll and returns to the top of page 2; the second, made at
    // the top, turns back to page 1.
    driver.PressKey(VK_PRIOR).PressKey(VK_PRIOR);
    Check("Page Up at the top goes to the previous page's bottom", [&] {
        EXPECT_EQ(v.AbsolutePageNo(), 1);
        EXPECT_TRUE(v.AtBottom());
    });
    driver.PressKey(VK_END, ssCtrl);
    Check("Ctrl+End: last page", [&] { EXPECT_EQ(v.AbsolutePageNo(), 3); });
    driver.Click("SpeedButton4");
    Check("previous", [&] { EXPECT_EQ(v.AbsolutePageNo(), 2); });
    driver.Click("SpeedButton3");
    Check("first", [&] { EXPECT_EQ(v.AbsolutePageNo(), 1); });
    driver.Click("SpeedButton4");
    Check("no page before the first", [&] { EXPECT_EQ(v.AbsolutePageNo(), 1); });
    driver.Click("SpeedButton6").Click("SpeedButton5");
    Check("no page after the last", [&] { EXPECT_EQ(v.AbsolutePageNo(), 3); });
    Run();
}

TEST_F(PreviewTest, ZoomListSetsTheViewerAndFocusesThePageField) {
    driver.SelectItem("ComboBox1", "50%");
    Check("50%", [&] {
        EXPECT_EQ(v.ZoomSetting(), TppZoomSettingType::zsPercentage);
        EXPECT_EQ(v.ZoomPercentage(), 50);
        // The scale is the percentage divided by 100. Choosing a zoom also returns the focus to
        // the page field, so a page number can be typed right away.
        EXPECT_DOUBLE_EQ(v.Scale(), 0.5);
        EXPECT_EQ(f->ActiveControl(), f->NumEdit1);
    });
    driver.SelectItem("ComboBox1", "Página Inteira");
    Check("whole page", [&] {
        EXPECT_EQ(v.ZoomSetting(), TppZoomSettingType::zsWholePage);
        // A page that fits the window whole leaves no scroll range.
        EXPECT_EQ(v.VertScrollMax(), 0);
    });
    driver.SelectItem("ComboBox1", "Tamanho Normal");
    Check("100 percent", [&] { EXPECT_DOUBLE_EQ(v.Scale(), 1.0); });
    driver.ClickMenu("Zoom1");
    Check("Zoom menu focuses the list", [&] { EXPECT_EQ(f->ActiveControl(), f->ComboBox1); });
    driver.ClickMenu("Irparapgina1");
    Check("Ir para página focuses the page field", [&] { EXPECT_EQ(f->ActiveControl(), f->NumEdit1); });
    Run();
}

TEST_F(PreviewTest, PrintSendsThePagesToThePrinter) {
    // The process number in the folder name keeps test runs at the same time from counting each
    // other's files.
    const auto spool = std::filesystem::temp_directory_path() /
                       ("preview-spool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(spool);
    Printer().SetSpoolFolder(spool.string() + "/");
    driver.Click("B_Imprime");
    // A failed assertion inside Run leaves only Run, not the test, so the cleanup below still
    // takes place.
    Run();
    int jobs = 0;
    // Each comparison adds 1 for a PDF and 0 for anything else. The three pages must arrive as a
    // single job.
    for (const auto& e : std::filesystem::directory_iterator(spool)) jobs += e.path().extension() == ".pdf";
    EXPECT_EQ(jobs, 1);
    // The spool folder set above stays with the printer after the form is closed, so it is reset
    // before the folder is deleted and later tests do not print into a missing one.
    Printer().Reset();
    std::filesystem::remove_all(spool);
}

}  // namespace
