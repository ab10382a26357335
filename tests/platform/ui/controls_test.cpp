/*
 * Exercises edits, buttons, lists, page containers, timers, grids and the notebook on forms built
 * inside each test. Some tests call the controls directly. The others queue user actions on a
 * UiDriver first, and ShowModal then plays them, with Do steps checking the state between two
 * actions. The beep counter and the Application error handler are global, so the tests that use
 * them reset them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// Typing into a focused edit, key by key, as the form delivers the keys.
struct EditCase {
    const char* name;
    std::string start;
    // Counted in characters, not bytes: in "ção", start 1 and length 1 select the "ã".
    int selStart, selLength;
    // 0 means no limit.
    int maxLength;
    TEditCharCase charCase;
    bool readOnly;
    std::string typed;   // characters, 8 for Backspace
    std::string expected;
    // One beep for each refused character. With "abc" and a limit of 4, typing "de" takes the "d"
    // and beeps for the "e".
    int beeps;
};

TEST(Edits, TypingFollowsCaretSelectionCaseLengthAndReadOnly) {
    const EditCase cases[] = {
        {"append", "ab", 2, 0, 0, TEditCharCase::ecNormal, false, "cd", "abcd", 0},
        {"insert at caret", "ad", 1, 0, 0, TEditCharCase::ecNormal, false, "bc", "abcd", 0},
        {"replace selection", "xxyy", 0, 2, 0, TEditCharCase::ecNormal, false, "a", "ayy", 0},
        {"backspace", "abc", 3, 0, 0, TEditCharCase::ecNormal, false, "\b\b", "a", 0},
        {"backspace on selection", "abcd", 1, 2, 0, TEditCharCase::ecNormal, false, "\b", "ad", 0},
        {"max length refuses", "abc", 3, 0, 4, TEditCharCase::ecNormal, false, "de", "abcd", 1},
        {"upper case", "", 0, 0, 0, TEditCharCase::ecUpperCase, false, "ação", "AÇÃO", 0},
        {"read only beeps", "abc", 3, 0, 0, TEditCharCase::ecNormal, true, "d", "abc", 1},
        {"characters count, not bytes", "ção", 1, 1, 0, TEditCharCase::ecNormal, false, "a", "çao", 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        auto* e = CreateComponent<TEdit>(&form, "Edit1", &form);
        // The text goes in first, because the caret and selection set below are positions within
        // it.
        e->SetText(c.start);
        e->MaxLength = c.maxLength;
        e->CharCase = c.charCase;
        e->SetReadOnly(c.readOnly);
        // Must come before the selection is set: an edit selects its whole text on entry, which
        // would replace the case's caret and selection.
        e->SetFocus();
        e->SetSelStart(c.selStart);
        e->SetSelLength(c.selLength);
        // The counter is shared by the whole program, so beeps of earlier cases have to be
        // cleared.
        ResetBeepCount();
        // Multi-byte characters go in whole, as a keyboard would give them.
        std::u32string chars = Utf8Decode(c.typed);
        for (char32_t ch : chars) {
            // TypeChar carries a single byte, enough for ASCII only. Other characters replace the
            // selection as text, and the upper-case row shows that CharCase applies on this way
            // too.
            if (ch < 128) form.TypeChar(static_cast<char>(ch));
            else e->SetSelText(Utf8Encode(std::u32string(1, ch)));
        }
        EXPECT_EQ(e->Text(), c.expected);
        EXPECT_EQ(BeepCount(), c.beeps);
    }
}

TEST(Edits, ChangeEventSelectAllOnEnterAndTheClipboard) {
    TForm form(nullptr);
    auto* a = CreateComponent<TEdit>(&form, "A", &form);
    auto* b = CreateComponent<TEdit>(&form, "B", &form);
    int changes = 0;
    b->OnChange = [&](TObject*) { ++changes; };
    b->SetText("12345");
    // The same text again is no change, so OnChange fires once for the two calls.
    b->SetText("12345");
    EXPECT_EQ(changes, 1);
    // The focus goes elsewhere first, so that the next line is a real entry into B.
    a->SetFocus();
    b->SetFocus();   // AutoSelect selects all on entry
    EXPECT_EQ(b->SelLength(), 5);
    b->SetSelStart(1);
    b->SetSelLength(2);
    // Control characters as a keyboard sends them: X is the 24th letter and V the 22nd.
    char ctrlX = 24, ctrlV = 22;
    // Cuts characters 1 and 2 of "12345": "23" goes to the clipboard and "145" stays.
    form.TypeChar(ctrlX);
    EXPECT_EQ(Clipboard().AsText(), "23");
    EXPECT_EQ(b->Text(), "145");
    // Position 3 is the end of "145", so the paste gives "14523".
    b->SetSelStart(3);
    form.TypeChar(ctrlV);
    EXPECT_EQ(b->Text(), "14523");
    unsigned short del = VK_DELETE;
    b->SetSelStart(0);
    // Delete is not a character, so it arrives as a key. With the caret at 0 it removes the "1"
    // after it.
    b->KeyDown(del, ssNone);
    EXPECT_EQ(b->Text(), "4523");
}

TEST(Edits, MemoKeepsEnterAsALineBreakWhenItWantsReturns) {
    UiDriver driver;
    TForm form(nullptr);
    auto* m = CreateComponent<TMemo>(&form, "Memo1", &form);
    // Gives Enter somewhere to go, so the check on the active control below can show that the
    // focus did not move.
    auto* e = CreateComponent<TEdit>(&form, "Edit1", &form);
    // The first Enter makes a line break between "a" and "b". The second comes after WantReturns
    // is off and must leave the text as it is.
    driver.TypeText("Memo1", "a").PressKey(VK_RETURN).TypeText("Memo1", "b")
        .Do("no returns", [&](TCustomForm&) { m->WantReturns = false; })
        .PressKey(VK_RETURN).Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(m->Text(), "a\r\nb");
    EXPECT_EQ(m->Lines().Count(), 2);
    EXPECT_EQ(form.ActiveControl(), m);   // without a form rule Enter stays in the memo, with a beep
    (void)e;
}

TEST(Classes, ClassNamesAndDescendantsAsTheScreensTestThem) {
    TForm form(nullptr);
    // These objects are declared after their owner, so they are destroyed before the form is.
    TEdit edit(&form);
    TMaskEdit mask(&form);
    TMemo memo(&form);
    TSpinEdit spin(&form);
    TSpeedButton speed(&form);
    TBitBtn bit(&form);
    TCheckBox check(&form);
    TRadioGroup radio(&form);
    EXPECT_TRUE(mask.InheritsFrom("TCustomEdit"));
    // A mask edit and a TEdit share the base TCustomEdit, but neither descends from the other;
    // code that looks for TEdit does not find mask edits.
    EXPECT_FALSE(mask.InheritsFrom("TEdit"));
    EXPECT_TRUE(memo.InheritsFrom("TCustomEdit"));
    EXPECT_TRUE(spin.InheritsFrom("TCustomEdit"));
    EXPECT_TRUE(edit.IsClass("TEdit"));
    EXPECT_TRUE(bit.InheritsFrom("TButton"));
    // IsClass wants the exact class, while InheritsFrom goes up the chain, so a TBitBtn is a
    // button by descent but not by class.
    EXPECT_FALSE(bit.IsClass("TButton"));
    EXPECT_FALSE(speed.InheritsFrom("TWinControl"));
    EXPECT_TRUE(check.InheritsFrom("TCustomCheckBox"));
    EXPECT_TRUE(radio.InheritsFrom("TCustomRadioGroup"));
    EXPECT_TRUE(form.InheritsFrom("TWinControl"));
    EXPECT_STREQ(radio.ClassName(), "TRadioGroup");
}

TEST(Buttons, CheckBoxesRadioButtonsAndGroupsFireOnClickWhenTheirStateChanges) {
    UiDriver driver;
    TForm form(nullptr);
    auto* cb = CreateComponent<TCheckBox>(&form, "CheckBox1", &form);
    auto* r1 = CreateComponent<TRadioButton>(&form, "R1", &form);
    auto* r2 = CreateComponent<TRadioButton>(&form, "R2", &form);
    auto* rg = CreateComponent<TRadioGroup>(&form, "RadioGroup1", &form);
    rg->Items = {"Todos", "Abertos", "Baixados"};
    int clicks = 0;
    // One counter for both controls; the two radio buttons have no handler and add nothing to it.
    cb->OnClick = rg->OnClick = [&](TObject*) { ++clicks; };
    // The click already checks the box, so the Check after it changes nothing. "Baixados" is item
    // 2, so choosing index 2 next changes nothing either.
    driver.Click("CheckBox1").Check("CheckBox1", true).Click("R1").Click("R2")
        .SelectItem("RadioGroup1", "Baixados").SelectItem("RadioGroup1", 2).Close(mrOk);
    form.ShowModal();
    EXPECT_TRUE(cb->Checked());
    // R1 was clicked first; clicking R2 on the same parent cleared it.
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
    EXPECT_EQ(rg->ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);   // the check box once (second check changes nothing), the group once
}

TEST(Lists, ADisabledRadioItemRefusesTheUsersClickButNotTheProgramsChoice) {
    UiDriver driver;
    TForm form(nullptr);
    auto* rg = CreateComponent<TRadioGroup>(&form, "RG_Origem", &form);
    rg->Items = {"Diversos", "Previsões", "Faturamento"};
    int clicks = 0;
    rg->OnClick = [&](TObject*) { ++clicks; };
    // The enabled state belongs to the single button, so the other items can still be chosen.
    rg->Buttons(2)->SetEnabled(false);
    ResetBeepCount();
    driver.SelectItem("RG_Origem", "Faturamento")
        .Do("refused", [&](TCustomForm&) {
            EXPECT_EQ(rg->ItemIndex(), -1);
            EXPECT_EQ(clicks, 0);
            EXPECT_EQ(BeepCount(), 1);
            EXPECT_NE(Dump(form).find("disabled items 2"), std::string::npos) << Dump(form);
        })
        .SelectItem("RG_Origem", 1).Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(rg->ItemIndex(), 1);
    EXPECT_FALSE(rg->ItemEnabled(2));
    EXPECT_TRUE(rg->ItemEnabled(1));
    rg->SetItemIndex(2);   // a program may check a disabled item
    EXPECT_EQ(rg->ItemIndex(), 2);
    // One click from the user's choice of item 1 and one from the program's choice of item 2;
    // setting the index in code fires OnClick as well.
    EXPECT_EQ(clicks, 2);
    // An index past the last item is an error here, while ItemEnabled on the next line just
    // answers false.
    EXPECT_THROW(rg->Buttons(3), EListError);
    EXPECT_FALSE(rg->ItemEnabled(3));
}

TEST(Lists, NewRadioItemsComeWithEnabledButtons) {
    TForm form(nullptr);
    auto* rg = CreateComponent<TRadioGroup>(&form, "RG_Origem", &form);
    rg->Items = {"Diversos", "Previsões"};
    rg->Buttons(0)->SetEnabled(false);
    rg->Buttons(1)->SetEnabled(false);
    // The disabled state must not pass to the new items by position, even though there are again
    // two of them.
    rg->Items = {"Mensalidades", "Conversão"};   // the same count, other items
    EXPECT_TRUE(rg->ItemEnabled(0));
    EXPECT_TRUE(rg->Buttons(1)->Enabled());
    rg->Buttons(1)->SetEnabled(false);
    // Adding one item also renews the existing buttons, so item 1 is enabled again. Items
    // therefore have to be disabled after the list is filled.
    rg->Items.Add("Diversos");
    EXPECT_TRUE(rg->ItemEnabled(1));
    EXPECT_TRUE(rg->UserSelect(2));
    EXPECT_EQ(rg->ItemIndex(), 2);
}

TEST(Lists, ComboBoxChoicesFireOnChangeAndADropDownListRefusesOtherText) {
    UiDriver driver;
    TForm form(nullptr);
    auto* c = CreateComponent<TComboBox>(&form, "ComboBox1", &form);
    c->Items = {"Real", "Dólar"};
    c->Style = TComboBoxStyle::csDropDownList;
    std::vector<std::string> seen;
    c->OnChange = [&](TObject*) { seen.push_back(c->Text()); };
    // "Dólar" is item 1 and fires. "Euro" is not in the list and is refused without an event. Up
    // then moves to item 0, "Real", and fires.
    driver.SelectItem("ComboBox1", "Dólar").SetText("ComboBox1", "Euro").PressKey(VK_UP).Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(seen, (std::vector<std::string>{"Dólar", "Real"}));
    EXPECT_EQ(c->ItemIndex(), 0);
    // With this style free text is accepted; it matches no item, so the index becomes -1.
    c->Style = TComboBoxStyle::csDropDown;
    c->SetText("Euro");
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(c->Text(), "Euro");
}

TEST(Containers, PagesShowOnlyTheActiveSheetAndOnChangingCanRefuse) {
    UiDriver driver;
    TForm form(nullptr);
    auto* pc = CreateComponent<TPageControl>(&form, "PageControl1", &form);
    auto* t1 = CreateComponent<TTabSheet>(&form, "TabSheet1");
    auto* t2 = CreateComponent<TTabSheet>(&form, "TabSheet2");
    t1->SetPageControl(pc);
    t2->SetPageControl(pc);
    t1->SetCaption("Geral");
    t2->SetCaption("Boleto");
    auto* e1 = CreateComponent<TEdit>(&form, "E1", t1);
    auto* e2 = CreateComponent<TEdit>(&form, "E2", t2);
    // Done before the handlers are assigned, so this choice does not count in changes.
    pc->SetActivePage(t1);
    bool allow = false;
    int changes = 0;
    // The answer goes back through the reference parameter; false keeps the current page.
    pc->OnChanging = [&](TObject*, bool& a) { a = allow; };
    pc->OnChange = [&](TObject*) { ++changes; };
    // Controls on the hidden sheet are left out of the tab order.
    EXPECT_EQ(form.TabOrderList(), (std::vector<TControl*>{e1}));
    // The same choice twice: the first is refused while allow is false and fires no OnChange, the
    // second goes through, hence one change.
    driver.SelectItem("PageControl1", "Boleto")
        .Do("allow", [&](TCustomForm&) { allow = true; })
        .SelectItem("PageControl1", "Boleto").Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(pc->ActivePage(), t2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.TabOrderList(), (std::vector<TControl*>{e2}));
}

TEST(Containers, ASheetRunsItsOnShowWhenItBecomesTheActivePageByUserOrProgram) {
    UiDriver driver;
    TForm form(nullptr);
    auto* pc = CreateComponent<TPageControl>(&form, "PageControl1", &form);
    std::vector<std::string> mostradas;
    TTabSheet* folhas[2];
    for (int i = 0; i < 2; ++i) {
        folhas[i] = CreateComponent<TTabSheet>(&form, "Folha" + std::to_string(i + 1));
        folhas[i]->SetPageControl(pc);
        // Assigned after the sheet has joined the page control, so the first sheet becoming active
        // on joining is not recorded.
        folhas[i]->OnShow = [&mostradas](TObject* s) { mostradas.push_back(static_cast<TTabSheet*>(s)->Name()); };
    }
    folhas[1]->SetCaption("Boleto");
    // Steps 0, 1, 1, 0 change the page only twice, to Folha2 and back to Folha1. The user's choice
    // of "Boleto" below adds the second Folha2.
    for (int i : {0, 1, 1, 0}) pc->SetActivePage(folhas[i]);   // the first is the active page already
    driver.SelectItem("PageControl1", "Boleto").Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(mostradas, (std::vector<std::string>{"Folha2", "Folha1", "Folha2"}));
}

TEST(Controls, SpinEditsDatePickersAndProgressBars) {
    TForm form(nullptr);
    auto* s = CreateComponent<TSpinEdit>(&form, "Spin", &form);
    s->MinValue = 1;
    s->MaxValue = 12;
    s->SetValue(12);
    unsigned short up = VK_UP;
    // Already at MaxValue, so the Up key leaves 12.
    s->KeyDown(up, ssNone);
    EXPECT_EQ(s->Value(), 12);
    s->SetText("x");
    // Text that is not a number reads as MinValue, here 1.
    EXPECT_EQ(s->Value(), 1);

    auto* d = CreateComponent<TDateTimePicker>(&form, "Data", &form);
    d->SetText("25/12/2026");
    EXPECT_EQ(d->Date(), EncodeDate(2026, 12, 25));
    EXPECT_EQ(d->Text(), "25/12/2026");
    // A day that does not exist is refused and not carried over into March.
    EXPECT_THROW(d->SetText("31/02/2026"), EConvertError);

    TProgressBar p(&form);
    p.Max = 3;
    // The step is cut off at Max: 0 + 10 ends at 3.
    p.StepBy(10);
    EXPECT_EQ(p.Position(), 3);
}

TEST(Controls, ATimerFiresOnlyWhenTickedWhileEnabledAndItsErrorsGoToTheHandler) {
    TForm form(nullptr);
    auto* timer = CreateComponent<TTimer>(&form, "Timer1");
    int ticks = 0;
    timer->OnTimer = [&](TObject* sender) { EXPECT_EQ(sender, timer); ++ticks; };
    // The test calls Tick itself, so no real time has to pass; the result tells whether OnTimer
    // ran.
    EXPECT_TRUE(timer->Tick());
    timer->Enabled = false;
    EXPECT_FALSE(timer->Tick());
    timer->Enabled = true;
    // An interval of 0 stops the timer even while Enabled is true.
    timer->Interval = 0;
    EXPECT_FALSE(timer->Tick());
    EXPECT_EQ(ticks, 1);
    // Without an interval the Tick below would not fire and the error path would not be reached.
    timer->Interval = 500;
    std::string shown;
    Application.OnException = [&](TObject*, const Exception& e) { shown = e.Message(); };
    timer->OnTimer = [](TObject*) { throw Exception("falhou"); };
    EXPECT_NO_THROW(timer->Tick());
    // The handler refers to a local of this test, while Application lives on, so it must be
    // removed before the test ends.
    Application.OnException = nullptr;
    EXPECT_EQ(shown, "falhou");
    EXPECT_EQ(form.FindComponent("Timer1"), timer);
}

TEST(Grids, StringGridCellsArrowsAndTheDrawCellColours) {
    TForm form(nullptr);
    auto* g = CreateComponent<TStringGrid>(&form, "Grid", &form);
    g->SetColCount(3);
    g->SetRowCount(3);
    g->SetCells(1, 1, "a");
    g->SetCells(2, 2, "b");
    // Writing outside the 3 by 3 grid does nothing, and reading there gives an empty text.
    g->SetCells(5, 5, "ignored");
    EXPECT_EQ(g->Cells(2, 2), "b");
    EXPECT_EQ(g->Cells(5, 5), "");
    g->SetFocus();
    // From the starting cell, column 1 and row 1, two steps down and one to the right lead to
    // column 2, row 2.
    for (unsigned short k : {VK_DOWN, VK_RIGHT, VK_DOWN}) {
        unsigned short key = k;
        g->KeyDown(key, ssNone);
    }
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Text(), "b");
    g->OnSelectCell = [](TObject*, int, int row, bool& can) { can = row != 1; };
    // The handler refuses row 1, so the selection stays in row 2, as the red cell below confirms.
    EXPECT_FALSE(g->UserSelect(1));
    g->OnDrawCell = [](TObject*, int col, int row, const TGridDrawState& st, TCellStyle& style) {
        if (st.selected) style.Color = clRed;
    };
    EXPECT_EQ(g->CellStyle(2, 2).Color, clRed);
    EXPECT_EQ(g->CellStyle(1, 2).Color, clWindow);
    // Column 0 is a fixed column and has the button colour, even in the selected row.
    EXPECT_EQ(g->CellStyle(0, 2).Color, clBtnFace);
}

}  // namespace

TEST(Notebook, OnlyTheShownPagesControlsAreThereForTheUser) {
    UiDriver driver;
    TForm form(nullptr);
    form.SetName("F_Assistente");
    auto* nb = CreateComponent<TNotebook>(&form, "Notebook1", &form);
    // The returned page is used as the parent of its controls, which ties their visibility to that
    // page.
    TPage* inicio = nb->AddPage("Inicio");
    TPage* motivo = nb->AddPage("Motivo");
    nb->AddPage("Fim");
    auto* avancar = CreateComponent<TButton>(&form, "B_Avancar", inicio);
    auto* edit = CreateComponent<TEdit>(&form, "Edit_Motivo", motivo);
    std::vector<int> changes;
    // Records the index after the change, so refused or ignored page numbers leave no trace.
    nb->OnPageChanged = [&](TObject*) { changes.push_back(nb->PageIndex()); };
    avancar->OnClick = [&](TObject*) { nb->SetPageIndex(1); };
    bool exited = false;
    edit->OnExit = [&](TObject*) { exited = true; };
    driver.Do("page 0 shown", [&](TCustomForm& f) {
              EXPECT_EQ(nb->PageIndex(), 0);
              EXPECT_EQ(motivo->PageIndex(), 1);
              EXPECT_TRUE(avancar->Showing());
              EXPECT_FALSE(edit->Showing());
              EXPECT_NE(Dump(f).find("Notebook1: TNotebook = page 0 \"Inicio\"\n"), std::string::npos) << Dump(f);
          })
        .Click("B_Avancar").TypeText("Edit_Motivo", "3")
        .Do("page 1 shown", [&](TCustomForm& f) {
            EXPECT_FALSE(avancar->Showing());
            EXPECT_EQ(edit->Text(), "3");
            // Ignored without an event; only the change by name that follows is recorded, as index
            // 2.
            nb->SetPageIndex(7);   // no such page
            nb->SetActivePage("Fim");
            EXPECT_EQ(nb->ActivePage(), "Fim");
            EXPECT_TRUE(exited);   // the focus left the page that went
            // The page "Fim" has no control that could take the focus, so the form is left with
            // none.
            EXPECT_EQ(f.ActiveControl(), nullptr);
        })
        .Click("Edit_Motivo").Close(mrOk);
    // The last click aims at an edit on a hidden page. The script fails there, ShowModal itself
    // raises the error, and the driver keeps the reason.
    EXPECT_THROW(form.ShowModal(), EUiScriptFailure);
    EXPECT_NE(driver.Failure().find("Edit_Motivo está desabilitado ou oculto"), std::string::npos) << driver.Failure();
    // The button's change to page 1 and the change to "Fim"; page 0, shown at the start, is not
    // reported.
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
}
