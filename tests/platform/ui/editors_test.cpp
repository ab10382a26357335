/*
 * Checks that edits bound to a data set show its current record and write back what the user
 * enters, and that masked and numeric edits filter keys. The bound controls reach the record
 * through a data source. In the date and time tests a typed text stays in the edit until the focus
 * moves to another control, and that move parses and stores it or raises an error. The mask and
 * currency tests need no data: they type characters through the form and compare the resulting
 * text and the count of beeps. That count is global, so it is reset before the keys are typed.
 */
#include <gtest/gtest.h>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RxCtrls.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxEdits.h"

using namespace vorna;

namespace {

// One record in memory with a date, a flag, a state code and a name.
class Editors : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so changes to the record do not carry over. The
    // appended record stays current, and the edits show it as soon as they are bound.
    void SetUp() override {
        cds.FieldDefs.Add("VENCIMENTO", ftDate);
        cds.FieldDefs.Add("ATIVO", ftString, 1);
        cds.FieldDefs.Add("SITUACAO", ftString, 1);
        cds.FieldDefs.Add("NOME", ftString, 20);
        cds.CreateDataSet();
        cds.AppendRecord({Variant(EncodeDate(2026, 1, 31)), Variant("S"), Variant("A"), Variant("Ana")});
        ds.SetDataSet(&cds);
    }
    TForm form{nullptr};
    TClientDataSet cds;
    TDataSource ds;
};

TEST_F(Editors, GridPackDateEditWritesTheDateOnExit) {
    auto* d = CreateComponent<TcxDBDateEdit>(&form, "Vencimento", &form);
    auto* other = CreateComponent<TcxTextEdit>(&form, "Outro", &form);
    d->SetDataSource(&ds);
    d->SetDataField("VENCIMENTO");
    EXPECT_EQ(d->Text(), "31/01/2026");
    // The edit must hold the focus before the text changes, because leaving it is what stores the
    // date.
    d->SetFocus();
    d->SetText("15/02/2026");
    other->SetFocus();
    EXPECT_EQ(cds.FieldByName("VENCIMENTO")->AsDateTime(), EncodeDate(2026, 2, 15));
    EXPECT_EQ(d->Date(), EncodeDate(2026, 2, 15));
}

// A date-time field whose time of day a time edit shows and writes.
class TimeEdits : public ::testing::Test {
protected:
    void SetUp() override {
        cds.FieldDefs.Add("HORA", ftDateTime);
        cds.CreateDataSet();
        cds.AppendRecord({Variant(EncodeDateTime(2025, 4, 2, 14, 30, 45))});
        ds.SetDataSet(&cds);
        edit = CreateComponent<TcxDBTimeEdit>(&form, "Hora", &form);
        other = CreateComponent<TcxTextEdit>(&form, "Outro", &form);
        edit->SetDataSource(&ds);
        edit->SetDataField("HORA");
    }
    // Types the text into the time edit and leaves it.
    void Enter(const std::string& text) {
        // Focus comes first, since only a focused edit has an exit to run.
        edit->SetFocus();
        edit->SetText(text);
        // The text is parsed and written during this call, so a bad time would raise its error
        // here.
        other->SetFocus();
    }
    TDateTime Stored() { return cds.FieldByName("HORA")->AsDateTime(); }
    TForm form{nullptr};
    TClientDataSet cds;
    TDataSource ds;
    TcxDBTimeEdit* edit = nullptr;
    TcxTextEdit* other = nullptr;
};

TEST_F(TimeEdits, ShowsHoursAndMinutesAndWritesTheTimeKeepingTheFieldsDate) {
    EXPECT_EQ(edit->Text(), "14:30");
    Enter("9:05");
    // The date, 2 April 2025, is kept, but the 45 seconds are not: entering 9:05 stores 09:05:00.
    EXPECT_EQ(Stored(), EncodeDateTime(2025, 4, 2, 9, 5, 0));
    EXPECT_EQ(edit->Text(), "09:05");
    EXPECT_EQ(edit->Time(), EncodeTime(9, 5, 0));
    Enter("");
    // Empty text is a valid entry and clears the field, date included, which sets up the next
    // case.
    EXPECT_TRUE(cds.FieldByName("HORA")->IsNull());
    Enter("23:59");   // no date to keep: the time of day alone
    EXPECT_EQ(Stored(), EncodeTime(23, 59, 0));
    EXPECT_TRUE(edit->InheritsFrom("TcxCustomMaskEdit"));
    EXPECT_STREQ(edit->ClassName(), "TcxDBTimeEdit");
}

TEST_F(TimeEdits, ABadTimeIsRefusedAndKeepsTextFocusAndField) {
    // In turn: an hour past 23, a minute past 59, no minutes, seconds the edit does not take,
    // letters, and a digit followed by a letter.
    for (const char* bad : {"24:00", "12:60", "12", "12:30:15", "ab:cd", "12:3x"}) {
        SCOPED_TRACE(bad);
        edit->SetFocus();
        edit->SetText(bad);
        // The error is raised by the exit, before the other edit gets the focus, so the user stays
        // on the text to correct it.
        EXPECT_THROW(other->SetFocus(), EConvertError);
        EXPECT_EQ(form.ActiveControl(), edit);
        EXPECT_EQ(edit->Text(), bad);
        EXPECT_EQ(Stored(), EncodeDateTime(2025, 4, 2, 14, 30, 45));
        EXPECT_THROW(cds.Post(), EConvertError);   // nor does the record take it
        // Drops the pending edit so that the next bad text starts from the same stored record.
        cds.Cancel();
    }
    TcxTimeEdit plain(&form);
    plain.SetTime(EncodeDateTime(2025, 4, 2, 7, 5, 59));
    // The 59 seconds are cut off, not rounded up to 07:06.
    EXPECT_EQ(plain.Text(), "07:05");
    plain.SetText("7h05");
    // SetText accepts what it is given; the parse happens when Time() is read.
    EXPECT_THROW(plain.Time(), EConvertError);
}

TEST_F(Editors, CheckBoxTextAndImageComboShowAndWriteTheirValues) {
    UiDriver driver;
    auto* check = CreateComponent<TcxDBCheckBox>(&form, "Ativo", &form);
    // The field holds "S", which equals ValueChecked, so the box starts checked and one click
    // writes "N".
    check->ValueChecked = "S";
    check->ValueUnchecked = "N";
    check->SetDataSource(&ds);
    check->SetDataField("ATIVO");
    auto* text = CreateComponent<TDBText>(&form, "Nome", &form);
    text->SetDataSource(&ds);
    text->SetDataField("NOME");
    auto* combo = CreateComponent<TcxDBImageComboBox>(&form, "Situacao", &form);
    // The first member of an item is the value stored in the field and the second is the text
    // shown, so "A" displays as "Aberto".
    combo->SetImageItems({{"A", "Aberto", 0}, {"B", "Baixado", 1}});
    combo->SetDataSource(&ds);
    combo->SetDataField("SITUACAO");
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(text->Caption(), "Ana");
    EXPECT_EQ(combo->Text(), "Aberto");
    // The item is chosen by its shown text, and the field ends up with the matching value, "B".
    driver.Click("Ativo").SelectItem("Situacao", "Baixado").Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(cds.FieldByName("ATIVO")->AsString(), "N");
    EXPECT_EQ(cds.FieldByName("SITUACAO")->AsString(), "B");
    EXPECT_EQ(combo->Text(), "Baixado");
}

TEST_F(Editors, NavigatorAsksBeforeDeletingAndMoves) {
    UiDriver driver;
    cds.AppendRecord({Variant(EncodeDate(2026, 3, 1)), Variant("N"), Variant("B"), Variant("Bia")});
    auto* nav = CreateComponent<TDBNavigator>(&form, "Nav", &form);
    nav->SetDataSource(&ds);
    // The append left the cursor on Bia; moving to the first record makes Ana the one the deletes
    // apply to.
    nav->BtnClick(TNavigateBtn::nbFirst);
    EXPECT_EQ(cds.RecNo(), 1);
    // The first delete is cancelled and keeps both records. The second is confirmed, removes Ana
    // and leaves Bia current.
    driver.AnswerMessage(mbCancel).AnswerMessage(mbOK);
    nav->BtnClick(TNavigateBtn::nbDelete);
    EXPECT_EQ(cds.RecordCount(), 2);
    nav->BtnClick(TNavigateBtn::nbDelete);
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("NOME")->AsString(), "Bia");
    EXPECT_EQ(driver.Messages()[0].icon, mtConfirmation);
}

TEST(NumberEdits, CurrencyEditShowsItsFormatAndTakesOnlyNumberKeys) {
    TForm form(nullptr);
    auto* e = CreateComponent<TCurrencyEdit>(&form, "Valor", &form);
    EXPECT_EQ(e->Text(), "0,00");
    e->SetValue(1234.5);
    EXPECT_EQ(e->Text(), "1.234,50");
    EXPECT_DOUBLE_EQ(e->Value(), 1234.5);
    e->SetFocus();
    // With everything selected, the first key replaces "1.234,50" instead of adding to it.
    e->SelectAll();
    ResetBeepCount();
    // The letter is refused with one beep and the other four characters go in. The edit still has
    // the focus when read, so the text is "12,5" and not "12,50".
    for (char c : std::string("12a,5")) form.TypeChar(c);
    EXPECT_EQ(e->Text(), "12,5");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_FALSE(e->InheritsFrom("TEdit"));
    EXPECT_TRUE(e->InheritsFrom("TCustomMaskEdit"));
}

TEST(MaskEdits, TypingTakesOnlyWhatTheMasksPositionsAccept) {
    struct Case {
        const char* mask;
        const char* typed;
        const char* text;   // the edit's text afterwards
        int beeps;          // one per refused character
    };
    // The middle part of a mask tells whether the text includes the literals: 0 leaves them out, 1
    // keeps them. In the ">LL-000" row, "ab" becomes "AB", the "1" brings the dash in before it,
    // "c" is refused where a digit goes, and "23" completes "AB-123" with one beep.
    const Case cases[] = {
        {"!99/99/0000;0;", "15a04/2025", "15042025", 2},   // a value without its literals
        {"!99/99/0000;0;", "150420259", "15042025", 1},    // nothing past the mask's end
        {"00/00/0000;1;_", "15042025", "15/04/2025", 0},   // literals written for the user
        {"00/00/0000;1;_", "15/04/2025", "15/04/2025", 0},  // or typed by him
        {"00/00/0000;1;_", "1x5-", "15", 2},               // a refused key writes no literal
        {">LL-000;1;_", "ab1c23", "AB-123", 1},            // letters, digits and the case rule
        {"#9;0;", "-5+", "-5", 1},
        {"CCC;0;", "a-1x", "a-1", 1},
        {"", "a-1/x", "a-1/x", 0},                        // no mask, no rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        TForm form(nullptr);
        auto* e = CreateComponent<TMaskEdit>(&form, "MaskEdit1", &form);
        e->EditMask = c.mask;
        e->SetFocus();
        ResetBeepCount();
        // Characters go through the form to its focused control, as typed keys do, so the mask
        // checks them. SetText would bypass it.
        for (const char* k = c.typed; *k; ++k) form.TypeChar(*k);
        EXPECT_EQ(e->Text(), c.text);
        EXPECT_EQ(BeepCount(), c.beeps);
    }
}

TEST(MaskEdits, AnInsertionInsideTheTextIsCheckedWhereItLandsAndASetTextIsKept) {
    TForm form(nullptr);
    auto* e = CreateComponent<TMaskEdit>(&form, "MaskEdit1", &form);
    e->EditMask = "LL00;0;";
    e->SetText("ab12");
    e->SetFocus();
    // Selects the "1" of "ab12", at position 2, where the mask wants a digit. The refused "x" must
    // leave the selection in place, so that "7" then replaces that character.
    e->SetSelStart(2);
    e->SetSelLength(1);
    ResetBeepCount();
    form.TypeChar('x');   // a letter where a digit goes
    form.TypeChar('7');
    EXPECT_EQ(e->Text(), "ab72");
    EXPECT_EQ(BeepCount(), 1);
    e->SetText("not a match");   // set, not typed
    EXPECT_EQ(e->Text(), "not a match");
}

}  // namespace
