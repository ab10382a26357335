// The pick lists on the real bank table: the search line each word search writes, its case modes,
// single-match choice, hidden ROWID, the title-click orderings and their failures, and Cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "detail_fixture.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// Field numbers passed to Open count from 1 in these forms: 1 is CODIGO_BANCO and 2 is NOME. The
// statement has no WHERE or ORDER BY, so any such clause found in a test was added by the form.
const std::string kBancos = "select CODIGO_BANCO, NOME from VORNA_FIN.BANCO";

// The search resumes one character after each hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class SearchForms : public BankQuery {
protected:
    // Text() ends each line with CR LF, the last one included, which is why the expected
    // statements below end in "\r\n".
    std::string Sql(TQuery& q) { return q.SQL.Text(); }
};

// Both forms must build the same predicate. The word is trimmed, its quotes are doubled so they
// cannot end the literal, and the wildcard goes where the operator wants it: " d'x " with Contendo
// becomes LIKE '%d''x%'. An empty word still gives a complete literal, and the trailing blank is
// part of the result.
TEST_F(SearchForms, PredicadoQuotesTheTrimmedWordForEachOperator) {
    struct Case {
        const char* op;
        const char* word;
        const char* expected;
    } cases[] = {
        {"Contendo", " d'x ", "LIKE '%d''x%' "},
        {"Iniciado", "ab", "LIKE 'ab%' "},
        {"Finalizado", "ab", "LIKE '%ab' "},
        {"=", " 12 ", "= '12' "},
        {"<>", "o'", "<> 'o''' "},
        {">=", "", ">= '' "},
    };
    TF_PesquisaGlobal2 f2;
    TF_PesquisaGlobal5 f5;
    for (const Case& c : cases) {
        EXPECT_EQ(f2.Predicado(c.op, c.word), c.expected) << c.op;
        EXPECT_EQ(f5.Predicado(c.op, c.word), c.expected) << c.op;
    }
}

TEST_F(SearchForms, Form2WritesOneSearchLineBetweenTheMarkers) {
    TF_PesquisaGlobal2 f;
    std::string first, second;
    UiDriver driver;
    // Three searches run on one open form, to show that each replaces the line of the one before.
    // The last goes back to "bra" so that B_OK has a row to return.
    driver.SetText("Word_Search", "bra")
        .Click("B_Pesquisa")
        .Do("first", [&](TCustomForm&) { first = Sql(*f.Query); })
        .SetText("Word_Search", "silva")
        .Click("B_Pesquisa")
        .Do("second", [&](TCustomForm&) { second = Sql(*f.Query); })
        .SetText("Word_Search", "bra")
        .Click("B_Pesquisa")
        .Click("B_OK");
    const Variant r = f.Open(kBancos, 1, 2, 2, pgWordSearch);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(r.AsInteger(), 237);
    // The caller's statement is wrapped as a subselect, so the search condition can stand outside
    // it whatever the statement itself contains. The comment markers tell the form where its own
    // lines go; the ORDER BY marker stays in place with nothing after it.
    EXPECT_EQ(first, "SELECT * FROM (\r\n" + kBancos +
                         "\r\n)\r\n/* Clausula WHERE */\r\nWHERE Upper(\"NOME\") LIKE 'BRA%' \r\n/* Clausula ORDER BY */\r\n");
    EXPECT_NE(second.find("WHERE Upper(\"NOME\") LIKE 'SILVA%' "), std::string::npos) << second;
    // The leading newline in the pattern counts only a line that starts with WHERE; the word
    // inside the marker comment follows a blank and is not counted.
    EXPECT_EQ(Occurrences(second, "\nWHERE "), 1) << second;
    EXPECT_EQ(Occurrences(second, "/* Clausula WHERE */"), 1) << second;
    EXPECT_FALSE(f.Query->Active());
}

TEST_F(SearchForms, TheCaseButtonsChooseTheColumnFunctionAndTheWordsCase) {
    // The name has an accented letter so that the case change is tested beyond plain ASCII: a
    // conversion that left "ã" alone would find nothing for "joão" in upper case.
    Exec("INSERT INTO VORNA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (999, 'JOÃO')");
    struct Case {
        const char* radio;
        const char* word;
        const char* line;
        int found;
    } cases[] = {
        {"RadioMaiuscula", "joão", "WHERE Upper(\"NOME\") LIKE 'JOÃO%' ", 999},
        {"RadioMinuscula", "JOÃO", "WHERE Lower(\"NOME\") LIKE 'joão%' ", 999},
        {"RadioIdentico", "JOÃO", "WHERE \"NOME\" LIKE 'JOÃO%' ", 999},
    };
    // Column and word are always changed together. The stored name is in upper case, so the
    // lower-case mode finds it only because Lower() is applied to the column as well. The exact
    // mode touches neither side.
    for (const Case& c : cases) {
        TF_PesquisaGlobal2 f;
        std::string sql;
        UiDriver driver;
        driver.Check(c.radio)
            .SetText("Word_Search", c.word)
            .Click("B_Pesquisa")
            .Do("sql", [&](TCustomForm&) { sql = Sql(*f.Query); })
            .Click("B_OK");
        const Variant r = f.Open(kBancos, 1, 2, 2, pgWordSearch);
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_NE(sql.find(c.line), std::string::npos) << c.radio << "\n" << sql;
        EXPECT_EQ(r.AsInteger(), c.found) << c.radio;
    }
}

// Each form lives in its own block with its own driver, so no form or queued step carries over to
// the next. The second is left with Escape instead of the button, which must give the same null
// result.
TEST_F(SearchForms, CancelReturnsNullFromEveryForm) {
    {
        TF_PesquisaGlobal f;
        f.Query->SQL.SetText(kBancos);
        UiDriver driver;
        driver.Click("B_Cancela");
        EXPECT_TRUE(f.Open().IsNull());
        EXPECT_FALSE(f.Query->Active());
    }
    {
        TF_PesquisaGlobal2 f;
        UiDriver driver;
        driver.PressKey(VK_ESCAPE);
        EXPECT_TRUE(f.Open(kBancos, 1, 1, 1, pgSingle).IsNull());
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
    }
    {
        TF_PesquisaGlobal5 f;
        UiDriver driver;
        driver.Click("B_Cancela");
        EXPECT_TRUE(f.Open(kBancos, 1, 1, 1, pgWordSearch, "").IsNull());
        EXPECT_FALSE(f.Query->Active());
    }
}

TEST_F(SearchForms, Form1FillsTheWordParameterAndKeepsTheChosenRow) {
    TF_PesquisaGlobal f;
    // This form does not write a WHERE line of its own: the statement has to carry the :WordSearch
    // parameter, and the form only fills in its value. The Upper() on the column is therefore the
    // caller's, and must suit the case chosen in the form.
    f.Query->SQL.SetText(kBancos + " where Upper(NOME) like :WordSearch order by CODIGO_BANCO");
    f.WordSearch = true;
    f.ResultField = 2;
    std::string pattern;
    UiDriver driver;
    driver.Check("RadioButton2")
        .SetText("Word_Search", " ita ")
        .Click("B_Pesquisa")
        .Do("param", [&](TCustomForm&) { pattern = f.Query->ParamByName("WordSearch").AsString(); })
        .Click("B_OK");
    const Variant r = f.Open();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // The word " ita " is trimmed, put in upper case and given a closing wildcard, so it matches
    // names that begin with ITA.
    EXPECT_EQ(pattern, "ITA%");
    EXPECT_EQ(r.AsString(), "Itau");
    // The chosen row can still be read after Open has returned, field by field and counting from
    // 1, whatever ResultField was.
    EXPECT_EQ(f.GetResults(1).AsInteger(), 341);
    EXPECT_EQ(f.GetResults(2).AsString(), "Itau");
}

TEST_F(SearchForms, Form5ChoosesASingleMatchAtOnceAndStaysOnTwo) {
    {
        TF_PesquisaGlobal5 f;
        UiDriver driver;
        // There is no click on B_OK: a search that leaves a single row accepts it and closes the
        // form.
        driver.SetText("Word_Search", "itau").Click("B_Localiza");
        const Variant r = f.Open(kBancos, 1, 2, 1, pgWordSearch, "");
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(r.AsInteger(), 341);
    }
    {
        TF_PesquisaGlobal5 f;
        int recNo = 0;
        bool open = false;
        UiDriver driver;
        driver.SelectItem("ComboBox2", "Contendo")
            .SetText("Word_Search", "b")
            .Click("B_Localiza")
            .Do("still open", [&](TCustomForm& form) {
                // ModalResult is still mrNone, so the form has not begun to close after a search
                // with more than one match. The cursor is on the first record, and the order by
                // CODIGO_BANCO makes that the bank with code 1.
                open = form.ModalResult == mrNone;
                recNo = f.Query->RecNo();
            })
            .Click("B_OK");
        const Variant r = f.Open(kBancos, 1, 2, 1, pgWordSearch, "CODIGO_BANCO");
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_TRUE(open);
        EXPECT_EQ(recNo, 1);
        EXPECT_EQ(r.AsInteger(), 1);
    }
}

TEST_F(SearchForms, Form5HidesRowidAndAddsTheOrderField) {
    TF_PesquisaGlobal5 f;
    std::string fields, columns, sql;
    UiDriver driver;
    driver.Do("look", [&](TCustomForm&) {
        fields = f.ComboBox1->Items.CommaText();
        for (TColumn* c : f.DBGrid1->VisibleColumns()) columns += c->FieldName + ",";
        sql = Sql(*f.Query);
    }).Click("B_OK");
    // ROWID is hidden from the field list and the grid but still counts in the field numbers: 2
    // returns CODIGO_BANCO and 3 preselects NOME.
    const Variant r = f.Open("select ROWID, CODIGO_BANCO, NOME from VORNA_FIN.BANCO", 2, 3, 1, pgWordSearch, " NOME ");
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(fields, "CODIGO_BANCO,NOME");
    EXPECT_EQ(f.ComboBox1->Text(), "NOME");
    EXPECT_EQ(columns, "CODIGO_BANCO,NOME,");
    // The order field is trimmed before it is quoted. Inside double quotes the blanks of " NOME "
    // would belong to the name, and no such column exists.
    EXPECT_NE(sql.find("/* Clausula ORDER BY */\r\nORDER BY \"NOME\"\r\n"), std::string::npos) << sql;
    EXPECT_EQ(r.AsInteger(), 1);   // Banco do Brasil comes first by name
}

TEST_F(SearchForms, TitleClickOfForms2And5OrdersAscending) {
    TF_PesquisaGlobal2 f;
    std::string sql;
    UiDriver driver;
    // Title columns count from 0, so 1 is NOME. The second click on the same title must replace
    // the order line and not add another.
    driver.ClickTitle("DBGrid1", 1)
        .ClickTitle("DBGrid1", 1)
        .Do("sql", [&](TCustomForm&) { sql = Sql(*f.Query); })
        .Click("B_OK");
    const Variant r = f.Open(kBancos, 1, 1, 1, pgSingle);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Occurrences(sql, "ORDER BY \"NOME\""), 1) << sql;
    EXPECT_EQ(r.AsInteger(), 1);
}

TEST_F(SearchForms, ARejectedSearchReachesTheErrorHandler) {
    TF_PesquisaGlobal2 f;
    UiDriver driver;
    // An operator is added to the list by hand, because the form puts the chosen text into the
    // statement as it is. This gives a failure from the database itself and not from a check in
    // the form.
    driver.Do("an operator the database does not know", [&](TCustomForm&) {
              f.ComboBox2->Items.Add("=>");
              f.ComboBox2->SetItemIndex(f.ComboBox2->Items.Count() - 1);
          })
        .SetText("Word_Search", "a")
        .Click("B_Pesquisa")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Click("B_Cancela");
    EXPECT_TRUE(f.Open(kBancos, 1, 1, 1, pgWordSearch).IsNull());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
}

// A search text longer than its field can match nothing, and a huge one is more than the database's
// pattern matcher takes; a NUL byte would cut the statement's text: each is refused with a box
// before the statement is touched, and the list stays as it was. A text as long as the field
// still searches.
TEST_F(SearchForms, ASearchTextLongerThanItsFieldIsRefusedAndTheListStays) {
    // The limit counts characters after trimming. The last case has 30 plain and 30 accented
    // letters between blanks: exactly 60, though counting the four blanks would give 64 and
    // counting UTF-8 bytes 90. The NUL case passes its length of 5 explicitly, since a plain C
    // string would end after "It".
    struct Case {
        const char* name;
        std::string word;
        const char* box;  // "" when the search runs
    } cases[] = {
        {"one past the field's 60", std::string(61, 'A'), "O texto da pesquisa tem 61 caracteres; o campo NOME aceita no máximo 60."},
        {"100,000 letters", std::string(100000, '%'), "O texto da pesquisa tem 100000 caracteres; o campo NOME aceita no máximo 60."},
        {"a NUL byte, which would end the statement's text", std::string("It\0au", 5),
         "O texto da pesquisa tem um caractere nulo, que nenhum campo guarda: apague-o e pesquise de novo."},
        {"60 letters, half of them accented, blanks around", "  " + std::string(30, 'a') + StringOfChar("ã", 30) + "  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TF_PesquisaGlobal2 f;
        std::string before, after;
        UiDriver driver;
        driver.Do("before", [&](TCustomForm&) { before = Sql(*f.Query); }).SetText("Word_Search", c.word).Click("B_Pesquisa");
        // The answer to a box is queued only for the refused texts; the accepted one must show no
        // message at all, which is checked after Open.
        if (*c.box) driver.AnswerMessage(mbOK, c.box);
        driver.Do("after", [&](TCustomForm&) {
                  after = Sql(*f.Query);
                  EXPECT_TRUE(f.Query->Active());
              })
            .Click("B_Cancela");
        f.Open(kBancos, 1, 2, 1, pgWordSearch);
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        if (*c.box) {
            // Comparing the whole statement shows that the text is tested before any line is
            // rewritten, so a refusal needs nothing undone.
            EXPECT_EQ(after, before);
            ASSERT_EQ(driver.Messages().size(), 1u);
            EXPECT_EQ(driver.Messages()[0].icon, mtError);
        } else {
            // Operator 1 is Contendo, so this wildcard appears only once the search line has been
            // written. No row has to match.
            EXPECT_NE(after.find("LIKE '%"), std::string::npos) << after;
            EXPECT_TRUE(driver.Messages().empty());
        }
    }
    // A search of no named field is bounded by the longest text a column holds.
    TF_PesquisaGlobal f;
    f.Query->SQL.SetText(kBancos + " where Upper(NOME) like :WordSearch");
    f.WordSearch = true;
    UiDriver driver;
    driver.SetText("Word_Search", std::string(100000, 'x'))
        .Click("B_Pesquisa")
        .AnswerMessage(mbOK, "O texto da pesquisa tem 100000 caracteres; a pesquisa aceita no máximo 4000.")
        .Click("B_Cancela");
    EXPECT_TRUE(f.Open().IsNull());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
}

TEST_F(SearchForms, AlternaOrdemColunaTogglesAndRemovesTheOrder) {
    TF_PesquisaGlobal f;
    f.Query->SQL.SetText(kBancos);
    std::string asc, desc;
    std::string rows;
    UiDriver driver;
    // A first click on a title appends an ascending order and a second turns it into a descending
    // one. The old clause is taken out before the new one is added, so the statement never holds
    // two.
    driver.ClickTitle("DBGrid1", 1)
        .Do("asc", [&](TCustomForm&) { asc = Sql(*f.Query); })
        .ClickTitle("DBGrid1", 1)
        .Do("desc", [&](TCustomForm&) {
            desc = Sql(*f.Query);
            rows = f.DBGrid1->CellText(1, 1);
        })
        .Click("B_OK");
    f.Open();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(asc, kBancos + "\r\n order by \"NOME\" ASC /* ORDER ASC */\r\n");
    EXPECT_EQ(desc, kBancos + "\r\n  order by \"NOME\" DESC /* ORDER DESC */\r\n");
    // Of the three banks, two begin with B, as the count further down shows, so a descending order
    // puts Itau first.
    EXPECT_EQ(rows, "Itau");

    // Ordered by exactly the clicked column without a direction: the click removes the order;
    // the criterion and the parameters stay.
    TDBGrid* grid = f.DBGrid1;
    f.Query->SQL.SetText(kBancos + " WHERE NOME like :P order by \"NOME\"");
    f.Query->ParamByName("P").SetAsString("B%");
    f.Query->Open();
    // The function is called directly, without showing the form. It writes the statement again,
    // which is why the condition comes back with a lower-case "where", and it must carry the value
    // of P over: with "B%" two rows are left, and a lost value would change that count.
    AlternaOrdemColuna(grid, f.DBGrid1->VisibleColumns().at(1));
    EXPECT_EQ(Sql(*f.Query), kBancos + "  where NOME like :P\r\n");
    EXPECT_EQ(f.Query->RecordCount(), 2);
}

TEST_F(SearchForms, AlternaOrdemColunaRestoresTheStatementTheDatabaseRejects) {
    TF_PesquisaGlobal f;
    // The words "order by" stand inside the quoted literal, which makes the reworked statement one
    // the database rejects. The text ends in CR LF so that it can be compared exactly with what
    // Text() returns.
    const std::string old = kBancos + " where NOME <> 'x order by y'\r\n";
    f.Query->SQL.SetText(old);
    f.Query->Open();
    TDBGrid* grid = f.DBGrid1;
    UiDriver driver;
    driver.AnswerMessage(mbOK, "Erro no filtro!");
    // After the message the function raises EAbort, the exception that ends an action without a
    // further error box, so a caller does not go on as if the order had changed.
    EXPECT_THROW(AlternaOrdemColuna(grid, f.DBGrid1->VisibleColumns().at(1)), EAbort);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
    EXPECT_EQ(Sql(*f.Query), old);
    // The old text alone is not enough: the query must also be open again, with its three rows, so
    // that the grid is not left empty.
    EXPECT_TRUE(f.Query->Active());
    EXPECT_EQ(f.Query->RecordCount(), 3);
}

}  // namespace
