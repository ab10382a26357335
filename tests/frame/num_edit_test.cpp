/*
 * Drives a TNumEdit on a small modal form through a scripted UiDriver and checks its value, text,
 * caret, focus and display rules. A test first sets the control up, then queues user steps on the
 * driver, and Run adds the closing step and shows the form, which plays the script. Results seen
 * halfway are copied into locals by queued Do steps, while final state is read after Run, since
 * the fixture keeps the form alive. The beep count lives outside the form, so it is reset before
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "frame/NumEdit.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

class TNumForm : public TForm {
    VORNA_CLASS(TNumForm, TForm)
public:
    TNumForm() : TForm(nullptr) {
        SetName("F_Num");
        NumEdit1 = CreateComponent<TNumEdit>(this, "NumEdit1", this);
        Edit2 = CreateComponent<TEdit>(this, "Edit2", this);
        Edit2->TabStop = true;
        Edit2->SetTabOrder(1);
    }
    TNumEdit* NumEdit1;
    TEdit* Edit2;
};

// The member order matters: e is bound to a control inside *f, so f has to be declared, and
// therefore built, before it.
struct NumEditTest : ::testing::Test {
    void SetUp() override { ResetBeepCount(); }
    UiDriver driver;
    std::unique_ptr<TNumForm> f = std::make_unique<TNumForm>();
    TNumEdit& e = *f->NumEdit1;
    // Called once the script is complete, because the closing step is queued behind whatever the
    // test has added. The ASSERT returns from Run only, so the checks after it in the test still
    // execute when a step failed.
    void Run() {
        driver.Close(mrOk);
        f->ShowModal();
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
    }
    // Builds a step that captures pos by value and moves the caret when the driver reaches it, not
    // when the script is written.
    UiDriver::FormAction Caret(int pos) {
        return [this, pos](TCustomForm&) { e.SetSelStart(pos); };
    }
};

TEST_F(NumEditTest, ValueReadsDigitsAndTheFirstSeparator) {
    struct Case { const char* text; long double want; };
    // Dots are skipped and the first comma starts the decimals; later commas are dropped while
    // their digits still count, so "1,2,3" reads 1.23. A minus counts in front ("-5") but not
    // behind ("5-"). The control's own name reads as 0 despite its digit.
    const Case cases[] = {
        {"1.234,56", 1234.56L}, {"5-", 5}, {"-5", -5}, {"-", 0}, {"", 0}, {"1,2,3", 1.23L},
        {"-0,00", 0}, {"R$ 7,5", 7.5L}, {"NumEdit1", 0},
    };
    for (const Case& c : cases) {
        e.SetText(c.text);
        EXPECT_NEAR(static_cast<double>(e.Value()), static_cast<double>(c.want), 1e-9) << c.text;
    }
    e.SetValue(-3.456L);
    EXPECT_EQ(e.Text(), "-3,46");
    e.SetDecimals(0);
    EXPECT_EQ(e.Text(), "-3");
}

TEST_F(NumEditTest, TextSetByTheUserReadsAsANumber) {
    long double a = 0, b = 0;
    driver.SetText("NumEdit1", "1.234,56")
        .Do("read", [&](TCustomForm&) { a = e.Value(); })
        .SetText("NumEdit1", "5-")
        .Do("read", [&](TCustomForm&) { b = e.Value(); });
    Run();
    EXPECT_NEAR(static_cast<double>(a), 1234.56, 1e-9);
    EXPECT_EQ(b, 5);
}

TEST_F(NumEditTest, TypingAMinusFirstGivesANegativeNumber) {
    driver.TypeText("NumEdit1", "-5");
    Run();
    EXPECT_EQ(e.Text(), "-5");
    EXPECT_EQ(e.Value(), -5);
    EXPECT_EQ(BeepCount(), 0);
}

// In "12,50" the caret after the 2 is position 2. The added sign pushes it to 3, and removing the
// sign brings it back to 2, so it stays beside the same digit.
TEST_F(NumEditTest, MinusTogglesTheSignAndKeepsTheCaretByTheDigits) {
    e.SetValue(12.5L);
    std::string afterFirst;
    int caretAfterFirst = -1;
    driver.Focus("NumEdit1")
        .Do("caret after the 2", Caret(2))
        .TypeText("NumEdit1", "-")
        .Do("read", [&](TCustomForm&) { afterFirst = e.Text(); caretAfterFirst = e.SelStart(); })
        .TypeText("NumEdit1", "-");
    Run();
    EXPECT_EQ(afterFirst, "-12,50");
    EXPECT_EQ(caretAfterFirst, 3);
    EXPECT_EQ(e.Text(), "12,50");
    EXPECT_EQ(e.SelStart(), 2);
}

TEST_F(NumEditTest, DecimalsAreLimited) {
    e.SetValue(3.45L);
    std::string atEnd;
    // At the end of "3,45" both decimals are taken, so the 6 is refused with the single beep. With
    // the caret at 3 the 9 overwrites the 5 instead, giving "3,49" without a beep.
    driver.Focus("NumEdit1")
        .Do("caret at the end", Caret(4))
        .TypeText("NumEdit1", "6")
        .Do("read", [&](TCustomForm&) { atEnd = e.Text(); })
        .Do("caret between 4 and 5", Caret(3))
        .TypeText("NumEdit1", "9");
    Run();
    EXPECT_EQ(atEnd, "3,45");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(e.Text(), "3,49");
}

TEST_F(NumEditTest, RefusedKeysBeepAndLeaveTheText) {
    // The text is "-2,00". At caret 0 both "1" and "a" are refused, one beep each; at caret 5
    // Backspace removes the last zero.
    e.SetValue(-2);
    driver.Focus("NumEdit1")
        .Do("caret before the sign", Caret(0))
        .TypeText("NumEdit1", "1a")   // nothing may be typed before "-", and letters never
        .Do("caret at the end", Caret(5))
        .PressKey(VK_BACK);           // Backspace is never limited
    Run();
    EXPECT_EQ(BeepCount(), 2);
    EXPECT_EQ(e.Text(), "-2,0");
}

TEST_F(NumEditTest, SeparatorKeyJumpsToTheDecimalsOrCutsThem) {
    std::string jumped, cut;
    int caret = -1;
    e.SetValue(12.5L);
    driver.Focus("NumEdit1")
        .Do("caret after the 1", Caret(1))
        .TypeText("NumEdit1", ".")   // "." is the decimal separator too
        .Do("read", [&](TCustomForm&) { jumped = e.Text(); caret = e.SelStart(); })
        .SetText("NumEdit1", "12345")
        .Do("caret after the 1", Caret(1))
        .TypeText("NumEdit1", ",")
        .Do("read", [&](TCustomForm&) { cut = e.Text(); });
    Run();
    EXPECT_EQ(jumped, "12,50");
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(cut, "1,23");

    auto g = std::make_unique<TNumForm>();
    // With no decimals the separator itself is refused, which accounts for the one beep. The count
    // is reset so that the first half of the test cannot add to it.
    g->NumEdit1->SetDecimals(0);
    UiDriver d2;
    ResetBeepCount();
    d2.TypeText("NumEdit1", "7,").Close(mrOk);
    g->ShowModal();
    EXPECT_EQ(g->NumEdit1->Text(), "7");
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(NumEditTest, OnKeyPressSeesEachKeyOnce) {
    int keys = 0;
    e.OnKeyPress = [&](TObject*, char&) { ++keys; };
    driver.TypeText("NumEdit1", "12");
    Run();
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(e.Text(), "12");
}

// The untouched field is outside 1 to 10, so the first move to Edit2 is refused: the handler runs,
// the focus stays and OnExit does not fire. After "5" the move succeeds, which gives the one exit.
// Having a handler also replaces the beep.
TEST_F(NumEditTest, LeavingOutOfRangeKeepsTheFocus) {
    e.MinValue = 1;
    e.MaxValue = 10;
    int outOfRange = 0, exits = 0;
    e.OnOutOfRange = [&](TObject* s) { ++outOfRange; EXPECT_EQ(s, &e); };
    e.OnExit = [&](TObject*) { ++exits; };
    TControl* focusAfter = nullptr;
    driver.Focus("NumEdit1")
        .Focus("Edit2")
        .Do("read", [&](TCustomForm& form) { focusAfter = form.ActiveControl(); })
        .SetText("NumEdit1", "5")
        .Focus("Edit2");
    Run();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(focusAfter, &e);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(NumEditTest, LeavingOutOfRangeWithoutAHandlerBeepsAndSelectsAll) {
    e.MinValue = 1;
    e.MaxValue = 10;
    driver.Focus("NumEdit1").Focus("Edit2");
    Run();
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(f->ActiveControl(), &e);
    EXPECT_EQ(e.SelStart(), 0);
    EXPECT_EQ(e.SelLength(), 4);
}

TEST_F(NumEditTest, ShownWithoutFocusFormattedRightAlignedAndGreyWhenDisabled) {
    EXPECT_STREQ(e.ClassName(), "TNumEdit");
    EXPECT_TRUE(e.InheritsFrom("TCustomEdit"));
    EXPECT_EQ(e.Alignment, TAlignment::taRightJustify);
    e.SetValue(1234.56L);
    EXPECT_EQ(e.DisplayText(), "1.234,56");
    e.SetValue(-1234567.8L);
    EXPECT_EQ(e.DisplayText(), "-1.234.567,80");
    e.ShowSeparator = false;
    EXPECT_EQ(e.DisplayText(), "-1234567,80");
    e.ShowSeparator = true;
    e.SetValue(999);
    EXPECT_EQ(e.DisplayText(), "999,00");
    std::string whileFocused;
    e.SetValue(1234.56L);
    driver.Focus("NumEdit1").Do("read", [&](TCustomForm&) { whileFocused = e.DisplayText(); });
    Run();
    // Thousands dots belong to the unfocused display only; with the focus the same value shows
    // without them.
    EXPECT_EQ(whileFocused, "1234,56");
    EXPECT_EQ(e.DisplayColor(), e.Font.Color);
    e.SetEnabled(false);
    EXPECT_EQ(e.DisplayColor(), clGrayText);
}

}  // namespace
