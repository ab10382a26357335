#include <gtest/gtest.h>

#include "platform/base/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RxCtrls.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxEdits.h"

using namespace vorna;

namespace {

// One record in memory with a date, a flag, a state code and a name.
class Editors : public ::testing::Test {
protected:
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
    d->SetFocus();
    d->SetText("15/02/2026");
    other->SetFocus();
    EXPECT_EQ(cds.FieldByName("VENCIMENTO")->AsDateTime(), EncodeDate(2026, 2, 15));
    EXPECT_EQ(d->Date(), EncodeDate(2026, 2, 15));
}

TEST_F(Editors, CheckBoxTextAndImageComboShowAndWriteTheirValues) {
    UiDriver driver;
    auto* check = CreateComponent<TcxDBCheckBox>(&form, "Ativo", &form);
    check->ValueChecked = "S";
    check->ValueUnchecked = "N";
    check->SetDataSource(&ds);
    check->SetDataField("ATIVO");
    auto* text = CreateComponent<TDBText>(&form, "Nome", &form);
    text->SetDataSource(&ds);
    text->SetDataField("NOME");
    auto* combo = CreateComponent<TcxDBImageComboBox>(&form, "Situacao", &form);
    combo->SetImageItems({{"A", "Aberto", 0}, {"B", "Baixado", 1}});
    combo->SetDataSource(&ds);
    combo->SetDataField("SITUACAO");
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(text->Caption(), "Ana");
    EXPECT_EQ(combo->Text(), "Aberto");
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
    nav->BtnClick(TNavigateBtn::nbFirst);
    EXPECT_EQ(cds.RecNo(), 1);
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
    e->SelectAll();
    ResetBeepCount();
    for (char c : std::string("12a,5")) form.TypeChar(c);
    EXPECT_EQ(e->Text(), "12,5");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_FALSE(e->InheritsFrom("TEdit"));
    EXPECT_TRUE(e->InheritsFrom("TCustomMaskEdit"));
}

}  // namespace
