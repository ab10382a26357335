// Keyboard conventions of the single-form bases: Enter moves on (with each base's exceptions),
// Esc goes through the exit button, and the 7-series' field flags for generated updates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/forms/C_Filter.h"
#include "frame/forms/C_Form.h"
#include "frame/forms/C_Form5.h"
#include "frame/forms/C_Global_Form7.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// A screen of either series: two edits around a memo, a data grid, and an exit handler of its own
// that asks before closing.
template <class Base>
struct TTela : Base {
    // Tab orders 0 to 3 place the memo between the edits, so Enter in Edit1 leads to Memo1 and
    // leaving the memo leads on to Edit2. The data set has three columns and two records, enough
    // to tell a move to another column from a move to another row.
    explicit TTela(TComponent* owner = nullptr) : Base(owner) {
        this->SetName("F_Tela");
        Edit1 = CreateComponent<TEdit>(this, "Edit1", this);
        Memo1 = CreateComponent<TMemo>(this, "Memo1", this);
        Edit2 = CreateComponent<TEdit>(this, "Edit2", this);
        Grid = CreateComponent<TDBGrid>(this, "Grid", this);
        Edit1->SetTabOrder(0);
        Memo1->SetTabOrder(1);
        Edit2->SetTabOrder(2);
        Grid->SetTabOrder(3);
        dados.FieldDefs.Add("CODIGO", ftInteger);
        dados.FieldDefs.Add("NOME", ftString, 20);
        dados.FieldDefs.Add("CIDADE", ftString, 20);
        dados.CreateDataSet();
        dados.AppendRecord({Variant(1), Variant("Ana"), Variant("Recife")});
        dados.AppendRecord({Variant(2), Variant("Bia"), Variant("Natal")});
        fonte.SetDataSet(&dados);
        Grid->SetDataSource(&fonte);
    }
    // The question is counted before it is answered, so refusals count too. Only Yes reaches the
    // base handler; after No the form stays open.
    void B_SairClick(TObject* sender) override {
        ++perguntas;
        if (MessageDlg("Deseja sair?", mtConfirmation, {mbYes, mbNo}) == mrYes) Base::B_SairClick(sender);
    }
    TEdit* Edit1;
    TMemo* Memo1;
    TEdit* Edit2;
    TDBGrid* Grid;
    // Declared before fonte, which points to it, so that fonte is destroyed first.
    TClientDataSet dados;
    TDataSource fonte;
    int perguntas = 0;
};

template <class Form>
std::string ActiveName(Form& f) {
    return f.ActiveControl() ? f.ActiveControl()->Name() : "<none>";
}

template <class Base>
void EnterInAMemo(bool memoKeepsEnter) {
    // The memo text tells the two behaviours apart: "linha" if Enter moved on, "linha\r\n" if it
    // broke the line. Typing into Edit1 and pressing Enter afterwards must end in the memo for
    // both bases.
    TTela<Base> f;
    UiDriver driver;
    driver.TypeText("Memo1", "linha")
        .PressKey(VK_RETURN)
        .TypeText("Edit1", "x")
        .PressKey(VK_RETURN)
        .Do("check", [&](TCustomForm&) {
            EXPECT_EQ(ActiveName(f), "Memo1");
            // Setting the result ends the modal loop; without it ShowModal would not return.
            f.ModalResult = mrOk;
        });
    // Enter in Edit1 always moves on (to the memo); in the memo it depends on the base.
    f.ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(f.Memo1->Text(), memoKeepsEnter ? "linha\r\n" : "linha");
}

TEST(EnterKey, AMemoOfTheFirstSeriesMovesOnAndOneOfTheFifthBreaksTheLine) {
    EnterInAMemo<TF_Single_Form>(false);
    EnterInAMemo<TF_Single_Form5>(true);
}

template <class Base>
void EnterInTheGridsLastColumn() {
    // Traced on the second record: from column 2, the last, Enter goes to column 0 with the record
    // number still 2 and the focus still in the grid. A second Enter goes to column 1, so the wrap
    // leaves normal movement working.
    TTela<Base> f;
    UiDriver driver;
    driver.SelectRow("Grid", 2)
        .Do("to the last column", [&](TCustomForm&) { f.Grid->SetSelectedIndex(2); })
        .PressKey(VK_RETURN)
        .Do("check wrap", [&](TCustomForm&) {
            EXPECT_EQ(f.Grid->SelectedIndex(), 0);
            EXPECT_EQ(f.dados.RecNo(), 2);
            EXPECT_EQ(ActiveName(f), "Grid");
        })
        .PressKey(VK_RETURN)
        .Do("check next", [&](TCustomForm&) { EXPECT_EQ(f.Grid->SelectedIndex(), 1); })
        .Close(mrOk);
    f.ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
}

TEST(EnterKey, InADataGridMovesToTheNextColumnWrappingOnTheSameRow) {
    EnterInTheGridsLastColumn<TF_Single_Form>();
    EnterInTheGridsLastColumn<TF_Single_Form5>();
}

template <class Base>
void EscAsksThroughTheDescendantsExitHandler() {
    // The first Esc is answered No and the form must stay open for the second, answered Yes, which
    // closes it with mrCancel. Two counted questions prove that Esc ran the overriding handler
    // both times and did not close the form directly.
    TTela<Base> f;
    UiDriver driver;
    driver.PressKey(VK_ESCAPE)
        .AnswerMessage(mbNo, "Deseja sair?")
        .PressKey(VK_ESCAPE)
        .AnswerMessage(mbYes, "Deseja sair?");
    EXPECT_EQ(f.ShowModal(), mrCancel);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(f.perguntas, 2);
    // Had the first Esc closed the form, the second key press and its answer would still be
    // waiting here.
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST(EscKey, RunsTheReplacedExitHandlerOfEitherSeries) {
    EscAsksThroughTheDescendantsExitHandler<TF_Single_Form>();
    EscAsksThroughTheDescendantsExitHandler<TF_Single_Form5>();
}

TEST(SingleForms, ExitButtonsAndMenus) {
    // The two series differ in their texts, Spanish in the first and Portuguese in the fifth, and
    // only the fifth has Panel_Separator_1.
    TF_Single_Form a;
    TF_Single_Form5 b;
    EXPECT_EQ(a.B_Sair->Hint, "Cerra la pantalla");
    EXPECT_EQ(a.Sair1->Caption, "&Salir");
    EXPECT_EQ(b.B_Sair->Hint, "Fechar a tela");
    EXPECT_EQ(b.Sair1->Caption, "&Sair");
    EXPECT_EQ(a.Caption(), "<Inserir um Título>");
    EXPECT_TRUE(a.KeyPreview);
    EXPECT_NE(b.FindComponent("Panel_Separator_1"), nullptr);
    EXPECT_EQ(a.FindComponent("Panel_Separator_1"), nullptr);
}

// Both buttons give the same modal result, so a caller cannot learn from ShowModal which one was
// pressed. Each button gets a fresh dialog.
TEST(FilterDialog, OkAndCancelBothEndWithTheCancelResult) {
    for (const char* button : {"B_OK", "B_Cancela"}) {
        TFilter f;
        UiDriver driver;
        driver.Click(button);
        EXPECT_EQ(f.ShowModal(), mrCancel) << button;
        EXPECT_FALSE(driver.Failed()) << driver.Failure();
    }
}

// The fields live in a client data set built in memory, so the flags can be checked without a
// database.
struct Form7Flags : ::testing::Test {
    Form7Flags() {
        dados.FieldDefs.Add("EMPRESA", ftInteger);
        dados.FieldDefs.Add("NUMERO", ftString, 10);
        dados.FieldDefs.Add("VALOR", ftFloat);
        dados.CreateDataSet();
    }
    TCF_Global_Form7 f;
    TClientDataSet dados;
};

TEST_F(Form7Flags, SetFlagKeyMarksTheKeyAndTakesInWhereFromTheRest) {
    // VALOR starts with one flag that must go, pfInWhere, and one that must survive, pfHidden. The
    // lower-case "numero" below shows that field names match whatever their case.
    dados.FieldByName("VALOR")->ProviderFlags = pfInUpdate | pfInWhere | pfHidden;
    f.SetFlagKey(dados, {"EMPRESA", "numero"});
    EXPECT_EQ(dados.FieldByName("EMPRESA")->ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(dados.FieldByName("NUMERO")->ProviderFlags, pfInUpdate | pfInWhere | pfInKey);
    EXPECT_EQ(dados.FieldByName("VALOR")->ProviderFlags, pfInUpdate | pfHidden);
}

TEST_F(Form7Flags, SetFlagFieldSetsTheFlagsAndDropsRequired) {
    dados.FieldByName("VALOR")->Required = true;
    // The given flags replace the old set instead of being added to it, so VALOR ends with
    // pfHidden alone. An unknown field name raises EDatabaseError.
    f.SetFlagField(dados, {"VALOR"}, pfHidden);
    EXPECT_EQ(dados.FieldByName("VALOR")->ProviderFlags, pfHidden);
    EXPECT_FALSE(dados.FieldByName("VALOR")->Required);
    EXPECT_THROW(f.SetFlagField(dados, {"NADA"}, pfInUpdate), EDatabaseError);
}

}  // namespace
