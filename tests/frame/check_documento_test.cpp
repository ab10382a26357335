/*
 * Checks two components that judge CPF and CNPJ numbers, first as plain tests of a text and then
 * attached to an edit. The edit cases use a small form whose edits record their exits, so a case
 * can tell whether the form's own handler was reached. Where a dialog is needed, a UiDriver script
 * is queued first and plays while ShowModal runs; most assertions follow once the form has closed.
 * Attaching takes over the edit's exit event, and detaching, by call or by deletion, has to give
 * it back.
 */
#include <gtest/gtest.h>

#include "frame/CheckCGC.h"
#include "frame/CheckCPF.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

TEST(CheckDocumento, CpfAndCnpjNumbers) {
    struct Case { const char* text; bool cpf; bool cnpj; };
    // Both classes judge the same texts, and no text with digits passes both. For 111.444.777-35
    // the weights 10 down to 2 give 162, remainder 8 by 11, so the first check digit is 11 - 8 =
    // 3; the weights 11 down to 2, with that 3 included, give 204, remainder 6, so the second is
    // 5.
    const Case cases[] = {
        {"111.444.777-35", true, false},      // 11 digits: no CNPJ
        {"11144477735", true, false},
        {" 111 444 777 35 ", true, false},
        {"111.444.777-36", false, false},
        {"111.444.777-45", false, false},     // first check digit wrong
        {"111,444,777-35", false, false},     // the comma is refused by both
        {"11.222.333/0001-81", false, true},  // the "/" is refused by the CPF check
        {"11222333000181", false, true},
        {"11.222.333/0001-82", false, false},
        {"11.222.333/0001-91", false, false},
        {"", true, true},
        {"-", true, true},
        {" . ", true, true},
        {"1114447773", false, false},         // ten digits
        {"111444777350", false, false},
        {"111.444.777-3a", false, false},
        {"111.444.777-3ç", false, false},
        {"00000000000", true, false},         // repeated digits are not refused as such
        {"11111111111", true, false},
        {"00000000000000", false, true},
        {"11.222.333:0001-81", false, false}, // ":" comes just after "9"
    };
    TCheckCPF cpf;
    TCheckCGC cgc;
    for (const Case& c : cases) {
        EXPECT_EQ(cpf.IsValid(c.text), c.cpf) << "CPF " << c.text;
        EXPECT_EQ(cgc.IsValid(c.text), c.cnpj) << "CNPJ " << c.text;
    }
}

TEST(CheckDocumento, ValidFollowsTheStoredNumberFromCreationOn) {
    TCheckCPF cpf;
    // Nothing has been stored yet, and that counts as valid just as an empty text does in the
    // table above.
    EXPECT_TRUE(cpf.Valid());
    cpf.SetCPF("111.444.777-36");
    EXPECT_FALSE(cpf.Valid());
    cpf.SetValid(true);   // only recomputes
    EXPECT_FALSE(cpf.Valid());
    cpf.SetCPF("111.444.777-35");
    EXPECT_TRUE(cpf.Valid());
    // The text comes back with its punctuation: checking does not normalise what is stored.
    EXPECT_EQ(cpf.CPF(), "111.444.777-35");

    TCheckCGC cgc;
    EXPECT_TRUE(cgc.Valid());
    cgc.SetCGC("11.222.333/0001-82");
    EXPECT_FALSE(cgc.Valid());
    cgc.SetCGC("");
    EXPECT_TRUE(cgc.Valid());
    EXPECT_STREQ(cgc.ClassName(), "TCheckCGC");
    EXPECT_TRUE(cgc.InheritsFrom("TComponent"));
}

namespace {

class TCheckForm : public TForm {
    VORNA_CLASS(TCheckForm, TForm)
public:
    TCheckForm() : TForm(nullptr) {
        SetName("F_Check");
        Edit1 = CreateComponent<TEdit>(this, "Edit1", this);
        Edit2 = CreateComponent<TEdit>(this, "Edit2", this);
        Edit3 = CreateComponent<TEdit>(this, "Edit3", this);
        for (TEdit* e : {Edit1, Edit2, Edit3}) {
            e->TabStop = true;
            // Set before a check is attached, so this is the handler the check must call for a
            // good number and put back on detaching.
            e->OnExit = [this](TObject* s) { exits.push_back(static_cast<TComponent*>(s)->Name()); };
        }
        CheckCPF1 = CreateComponent<TCheckCPF>(this, "CheckCPF1");
    }
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TCheckCPF* CheckCPF1;
    std::vector<std::string> exits;
};

}  // namespace

TEST(CheckDocumento, LeavingAnInvalidNumberBeepsSelectsAllAndKeepsTheFocus) {
    UiDriver driver;
    auto f = std::make_unique<TCheckForm>();
    f->CheckCPF1->SetFocusControl(f->Edit1);
    // The beep counter outlives a single case, so beeps from earlier ones have to be cleared
    // before counting.
    ResetBeepCount();
    TControl* focusAfter = nullptr;
    int selLength = -1;
    driver.SetText("Edit1", "111.444.777-36")
        .Focus("Edit2")
        .Do("read", [&](TCustomForm& form) {
            // Read while the form is still open, because the later steps change both the text and
            // the focus.
            focusAfter = form.ActiveControl();
            selLength = f->Edit1->SelLength();
        })
        .SetText("Edit1", "111.444.777-35")
        .Focus("Edit2")
        .Close(mrOk);
    f->ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(focusAfter, f->Edit1);
    // 14 is the whole of 111.444.777-36: eleven digits, two dots and a dash.
    EXPECT_EQ(selLength, 14);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
    // The edit's own exit handler ran once: for the valid number only.
    EXPECT_EQ(f->exits, std::vector<std::string>{"Edit1"});
}

TEST(CheckDocumento, OnErrorReplacesTheBeepAndGetsTheEdit) {
    UiDriver driver;
    auto f = std::make_unique<TCheckForm>();
    auto cgc = CreateComponent<TCheckCGC>(f.get(), "CheckCGC1");
    cgc->SetFocusControl(f->Edit2);
    TObject* errorSender = nullptr;
    cgc->OnError = [&](TObject* s) { errorSender = s; };
    ResetBeepCount();
    // The right check digits would be 81, so the move to Edit3 is refused and the form closes with
    // Edit2 still active.
    driver.SetText("Edit2", "11.222.333/0001-80").Focus("Edit3").Close(mrOk);
    f->ShowModal();
    EXPECT_EQ(errorSender, f->Edit2);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
}

TEST(CheckDocumento, AttachingAnotherEditGivesTheFirstItsHandlerBack) {
    auto f = std::make_unique<TCheckForm>();
    TCheckCPF& check = *f->CheckCPF1;
    check.SetFocusControl(f->Edit1);
    f->Edit1->SetText("bad");
    check.SetFocusControl(f->Edit2);
    EXPECT_EQ(check.FocusControl(), f->Edit2);
    f->Edit1->DoExit();   // the form's own handler again: no check, no abort
    EXPECT_EQ(f->exits, std::vector<std::string>{"Edit1"});
    check.SetFocusControl(nullptr);
    // With nothing attached, even a bad text lets the exit through to the form's handler.
    f->Edit2->SetText("bad");
    f->Edit2->DoExit();
    EXPECT_EQ(f->exits, (std::vector<std::string>{"Edit1", "Edit2"}));
}

TEST(CheckDocumento, AFreedEditDetachesAndAFreedCheckRestoresTheEdit) {
    auto f = std::make_unique<TCheckForm>();
    f->CheckCPF1->SetFocusControl(f->Edit3);
    // The form owns this edit, so deleting it early also has to take it off the form's list. The
    // pointer in f dangles from here on.
    delete f->Edit3;
    EXPECT_EQ(f->CheckCPF1->FocusControl(), nullptr);

    f->CheckCPF1->SetFocusControl(f->Edit1);
    // If the check left its handler behind in Edit1, the DoExit below would call into a deleted
    // object.
    delete f->CheckCPF1;
    f->Edit1->SetText("bad");
    f->Edit1->DoExit();
    EXPECT_EQ(f->exits, std::vector<std::string>{"Edit1"});
}
