// The filter builder on a real bank table: building the statement, the check with "1 = 0", the
// operator buttons with their input boxes, value formatting by field class, and refusals.
#include <gtest/gtest.h>

#include <string>

#include "detail_fixture.h"
#include "frame/forms/C_FiltroGlobal.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

const std::string kBaseFiltro = "select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n";
const std::string kHead = "SELECT * FROM ( select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n) X";
// Only the start of the message: the tests match it as a prefix, and one also requires more text
// after it.
const char* const kFilterError = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

class FilterBuilder : public BankQuery {
protected:
    void SetUp() override {
        BankQuery::SetUp();
        Use(kBaseFiltro);
    }
    // Each call makes a new form, so no criterion or chosen order carries over from an earlier
    // case. SQL_MAINTABLE is read back from the query, so the form gets the text just as the query
    // holds it.
    void Use(const std::string& sql) {
        q->Close();
        q->SQL.SetText(sql);
        q->Open();
        f = std::make_unique<TF_FiltroGlobal>();
        f->SQL_MAINTABLE = q->SQL.Text();
    }
    std::unique_ptr<TF_FiltroGlobal> f;
};

TEST_F(FilterBuilder, LikeAndDescendingOrderBuildTheStatementAndItsCheck) {
    UiDriver driver;
    driver.SelectItem("ListFieldWhere", "NOME")
        .Click("SpeedButton7")
        .AnswerInput("B")
        .SelectItem("PageControl1", "Classificação")
        .SelectItem("ListFieldOrder", "NOME")
        .Check("ckDesc")
        .Click("B_adiciona")
        .Click("B_OK");
    // With false, Filtro shows the dialog and the queued steps run in it; with true, it builds the
    // statement at once from what the form already holds.
    const std::string result = f->Filtro(*q, false);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    const std::string expected = kHead + " where ( \"NOME\" like 'B%')/* Clausula ORDER BY */ order by \"NOME\" desc";
    EXPECT_EQ(result, expected);
    // Query1 holds the statement used for the check. The added 1 = 0 makes the database read the
    // full statement but return no row, and the parentheses keep a criterion containing OR under
    // that condition as a whole.
    EXPECT_EQ(f->Query1->SQL.Text(),
              kHead + " where ( \"NOME\" like 'B%') and 1 = 0/* Clausula ORDER BY */ order by \"NOME\" desc\r\n");
    EXPECT_EQ(driver.Dialogs().at(0).caption, "Iniciado por");
    // One entry holds both name and direction, and CommaText quotes it because of its space. The
    // statement needs the quotes around the name alone, or the database would take "NOME desc" for
    // a single column name.
    EXPECT_EQ(f->ListFieldOrderSelect->Items.CommaText(), "\"NOME desc\"");
}

TEST_F(FilterBuilder, TheWhereClauseComesFromTheCriterionAndTheExtraCondition) {
    struct Case {
        const char* criterion;
        const char* extra;
        std::string expected;
    };
    // Blank text counts as no criterion, so two spaces add nothing. Each part that is present gets
    // its own parentheses, AND joins them, and with neither part there is no where at all.
    const Case cases[] = {
        {"", "", kHead},
        {"  ", "CODIGO_BANCO > 1", kHead + " where (CODIGO_BANCO > 1)"},
        {"NOME is not null", "", kHead + " where (NOME is not null)"},
        {"NOME is not null", "CODIGO_BANCO > 1", kHead + " where (NOME is not null) AND (CODIGO_BANCO > 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion + std::string(" / ") + c.extra);
        Use(kBaseFiltro);
        f->MemoWhere->SetText(c.criterion);
        f->CONDICAO_EXTRA = c.extra;
        EXPECT_EQ(f->Filtro(*q, true), c.expected);
    }
}

TEST_F(FilterBuilder, ComparisonsQuoteTextAndDoubleItsQuotes) {
    UiDriver driver;
    driver.SelectItem("ListFieldWhere", "NOME")
        .Click("SpeedButton3")
        .AnswerInput("O'Brien")
        .Click("SpeedButton9")
        .SelectItem("ListFieldWhere", "CODIGO_BANCO")
        .Click("SpeedButton15")
        .AnswerInput("100")
        .Click("B_OK");
    const std::string result = f->Filtro(*q, false);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // NOME is text, so O'Brien is quoted and its apostrophe doubled; CODIGO_BANCO is a number, so
    // 100 stays bare. Each comparison starts with a space, which gives the two spaces after AND.
    EXPECT_EQ(f->MemoWhere->Text(), " \"NOME\" = 'O''Brien' AND  \"CODIGO_BANCO\" >= 100");
    EXPECT_EQ(result, kHead + " where ( \"NOME\" = 'O''Brien' AND  \"CODIGO_BANCO\" >= 100)");
    EXPECT_EQ(driver.Dialogs().at(0).caption, "Valor igual a");
    EXPECT_EQ(driver.Dialogs().at(1).caption, "Maior ou igual a");

    f->MemoWhere->SetText("");
    UiDriver like;
    // The input is trimmed, its apostrophe doubled and the result put between percent signs, so "
    // d'A " becomes '%d''A%'.
    like.SelectItem("ListFieldWhere", "NOME").Click("SpeedButton11").AnswerInput(" d'A ").Click("B_OK");
    EXPECT_EQ(f->Filtro(*q, false), kHead + " where ( \"NOME\" like '%d''A%')");
    EXPECT_FALSE(like.Failed()) << like.Failure();
}

TEST_F(FilterBuilder, DatesGoThroughToDateAndABadDateIsRefused) {
    Use("select CODIGO_EMPRESA, DATA from VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO\r\n");
    // The value's format follows the field's class, so the TO_DATE calls expected below depend on
    // this column being opened as a date field.
    EXPECT_STREQ(q->FieldByName("DATA")->ClassName(), "TDateTimeField");
    // February has no day 31, so the first input is refused and the memo must stay empty.
    // SpeedButton12 asks for two dates in separate input boxes, the lower bound first.
    UiDriver driver;
    driver.SelectItem("ListFieldWhere", "DATA")
        .Click("SpeedButton3")
        .AnswerInput("31/02/2025")
        .AnswerMessage(mbOK, "Data Inválida!\n\rEstilo válido : DD/MM/AAAA")
        .Do("memo unchanged", [&](TCustomForm&) { EXPECT_EQ(f->MemoWhere->Text(), ""); })
        .Click("SpeedButton3")
        .AnswerInput("10/03/2025")
        .Click("SpeedButton9")
        .Click("SpeedButton12")
        .AnswerInput("01/03/2025")
        .AnswerInput("31/03/2025")
        .Click("B_OK");
    f->Filtro(*q, false);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(f->MemoWhere->Text(),
              " \"DATA\" = TO_DATE('10/03/2025', 'DD-MM-YYYY') AND  \"DATA\" BETWEEN TO_DATE('01/03/2025', "
              "'DD-MM-YYYY') AND TO_DATE('31/03/2025', 'DD-MM-YYYY')");
    EXPECT_EQ(driver.Messages().size(), 1u);
}

TEST_F(FilterBuilder, ACriterionTheDatabaseRejectsKeepsTheDialogOpen) {
    UiDriver driver;
    driver.SetText("MemoWhere", "NOME = = 1")
        .Click("B_OK")
        .AnswerMessage(mbOK)
        .Do("still open", [&](TCustomForm& form) { EXPECT_TRUE(form.Visible()); })
        .Click("B_Cancela");
    // A cancelled dialog returns the query's current statement, even after an attempt with OK that
    // was rejected.
    EXPECT_EQ(f->Filtro(*q, false), q->SQL.Text());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text.rfind(kFilterError, 0), 0u) << driver.Messages()[0].text;
    EXPECT_GT(driver.Messages()[0].text.size(), std::string(kFilterError).size());
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
}

TEST_F(FilterBuilder, AnotherStatementAfterTheCriterionIsRefused) {
    // The criterion closes the where parenthesis itself and adds a second statement. As no dialog
    // is shown, the refusal reaches the caller as EAbort after the message, and the count of three
    // banks shows that the DELETE did not run.
    f->MemoWhere->SetText("1=1) ; DELETE FROM VORNA_FIN.BANCO; --");
    UiDriver driver;
    driver.AnswerMessage(mbOK);
    EXPECT_THROW(f->Filtro(*q, true), EAbort);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text.rfind(kFilterError, 0), 0u);
    EXPECT_EQ(Banks(), 3);
}

TEST_F(FilterBuilder, WithoutASelectedFieldTheButtonsSaySo) {
    UiDriver driver;
    // The refusal takes three forms: SpeedButton3 asks for its value first and then shows the
    // message, SpeedButton12 shows it without asking, and SpeedButton7 raises an error that
    // appears in F_Erro.
    driver.Click("SpeedButton3")
        .AnswerInput("x")
        .AnswerMessage(mbOK, "Selecione um campo disponível!")
        .Click("SpeedButton12")
        .AnswerMessage(mbOK, "Selecione um campo disponível!")
        .Click("SpeedButton7")
        .ExpectForm("F_Erro")
        .Do("raised", [](TCustomForm& form) {
            EXPECT_EQ(static_cast<TMemo*>(form.FindComponent("Memo1"))->Text(), "Nenhum campo foi selecionado !");
        })
        .Click("SpeedButton1")
        .Click("B_Cancela");
    f->Filtro(*q, false);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(f->MemoWhere->Text(), "");
}

TEST_F(FilterBuilder, TheOrderListOffersOnlyTheFieldsNotChosenAndRemovesDesc) {
    // An entry with a direction still counts as NOME being chosen, so only CODIGO_BANCO is
    // offered. Removing it gives back the plain name.
    f->ListFieldOrderSelect->Items.SetCommaText("\"NOME desc\"");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Classificação")
        .Do("offered", [&](TCustomForm&) {
            EXPECT_EQ(f->ListFieldOrder->Items.CommaText(), "CODIGO_BANCO");
        })
        .SelectItem("ListFieldOrderSelect", 0)
        .Click("B_Remove")
        .Do("back", [&](TCustomForm&) {
            EXPECT_EQ(f->ListFieldOrder->Items.CommaText(), "CODIGO_BANCO,NOME");
            EXPECT_EQ(f->ListFieldOrderSelect->Items.Count(), 0);
        })
        .Click("B_Cancela");
    f->Filtro(*q, false);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
}

TEST(FilterOrder, DescendingEntriesLeaveTheirQuotesAroundTheNameOnly) {
    TF_FiltroGlobal f;
    EXPECT_EQ(f.AjustaOrdenacao("\"DATA_VENCIMENTO desc\""), "\"DATA_VENCIMENTO\" desc");
    EXPECT_EQ(f.AjustaOrdenacao("NOME"), "NOME");
    // The direction keeps its letter case, and an entry without quotes passes through unchanged.
    EXPECT_EQ(f.AjustaOrdenacao("NOME,\"VALOR DESC\",\"DATA desc\""), "NOME,\"VALOR\" DESC,\"DATA\" desc");
}

}  // namespace
