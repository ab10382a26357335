// The report parameter pick list on a small client table: the active filter and its boxes, the
// multiple selection whose marks stay in the update cache, the returned texts, the cell colours,
// and the failures that reach the error dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "detail_fixture.h"
#include "frame/forms/C_PesquisaGlobal5Report.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"

using namespace vorna;

namespace {

// Each test gets its own table of four clients and its own form. Bruno is the only inactive row
// and SEL starts at 0 in every row, so a filtered list, an inverted mark or a mark written to the
// table all show up as changed numbers.
class ReportSearch : public BankQuery {
protected:
    void SetUp() override {
        BankQuery::SetUp();
        Exec("CREATE TABLE VORNA_FIN.PESQ_CLIENTE (SEL NUMBER(1), ID NUMBER(5), NOME VARCHAR2(30), "
             "ATIVO NUMBER(1), INATIVO_DESDE DATE)");
        Exec("INSERT INTO VORNA_FIN.PESQ_CLIENTE VALUES (0, 1, 'Ana', 1, NULL)");
        Exec("INSERT INTO VORNA_FIN.PESQ_CLIENTE VALUES (0, 2, 'Bruno', 0, NULL)");
        Exec("INSERT INTO VORNA_FIN.PESQ_CLIENTE VALUES (0, 3, 'Carla', 1, NULL)");
        Exec("INSERT INTO VORNA_FIN.PESQ_CLIENTE VALUES (0, 4, 'Davi', 1, NULL)");
        f = std::make_unique<TF_PesquisaGlobal5Report>();
    }
    void TearDown() override {
        // The form goes before the base fixture tears down, so its query is never left without the
        // database setup it was built on.
        f.reset();
        BankQuery::TearDown();
    }
    // ResultField counts the selected columns from 0 here: 0 is SEL, 1 is ID, 2 is NOME. So 1
    // returns "3" for Carla and 2 returns her name.
    void Multipla(int resultField) {
        f->parametrosPesquisa.Sql = "select SEL, ID, NOME from VORNA_FIN.PESQ_CLIENTE order by ID";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        f->parametrosPesquisa.ResultField = resultField;
    }
    // A null list becomes "<nil>", which keeps a cancelled or failed Open apart from an accepted
    // one that returns an empty list, whose text is "".
    std::string Texts(const TStringList* l) { return l ? l->CommaText() : "<nil>"; }
    std::unique_ptr<TF_PesquisaGlobal5Report> f;
};

TEST_F(ReportSearch, AnAtivoColumnListsActiveRowsFirstAndTheBoxesSwitchTheFilter) {
    f->parametrosPesquisa.Sql = "select ID, NOME, ATIVO from VORNA_FIN.PESQ_CLIENTE order by ID";
    int first = 0, both = 0;
    std::string lastLine;
    UiDriver driver;
    // The driver's steps are only queued here; they run while Open shows the form. That is why the
    // values are captured by reference and compared after Open returns.
    driver.Do("first", [&](TCustomForm&) {
              first = f->Query->RecordCount();
              lastLine = f->Query->SQL[f->Query->SQL.Count() - 1];
          })
        .Check("chkInativos")
        .Do("both", [&](TCustomForm&) { both = f->Query->RecordCount(); })
        .Check("chkAtivos", false);   // the one inactive row is chosen at once
    // No step clicks B_OK. With both boxes checked four rows are listed; unchecking chkAtivos
    // leaves only Bruno, and a list that shrinks to one row closes itself with that row.
    std::unique_ptr<TStringList> r = f->Open();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(first, 3);
    EXPECT_EQ(lastLine, " AND ATIVO = 1 ");
    EXPECT_EQ(both, 4);
    EXPECT_EQ(Texts(r.get()), "2,Bruno,0");
}

TEST_F(ReportSearch, NoBoxCheckedAsksForOneAndKeepsTheList) {
    f->parametrosPesquisa.Sql = "select ID, NOME, ATIVO from VORNA_FIN.PESQ_CLIENTE order by ID";
    int rows = 0;
    UiDriver driver;
    // chkAtivos starts out as the only checked box, so unchecking it leaves no situation to filter
    // by. The three active rows must still be there after the message.
    driver.Check("chkAtivos", false)
        .AnswerMessage(mbOK, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !")
        .Do("rows", [&](TCustomForm&) { rows = f->Query->RecordCount(); })
        .Click("B_Cancela");
    EXPECT_EQ(f->Open(), nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtInformation);
}

TEST_F(ReportSearch, CellColoursMarkTheSelectedRowAndInactiveRows) {
    f->parametrosPesquisa.Sql = "select ID, NOME, ATIVO from VORNA_FIN.PESQ_CLIENTE order by ID";
    TCellStyle selected, inactive, active;
    UiDriver driver;
    // Checking chkInativos as well brings Bruno into the list, so by ID row 0 is Ana, row 1 is
    // Bruno and row 2 is Carla. Without it there would be no inactive row to colour.
    driver.Check("chkInativos")
        .Do("colours", [&](TCustomForm&) {
            TcxGridDBTableView& v = *f->cxGrid1DBTableView1;
            // Focus is put on row 0, so rows 1 and 2 show their own colours and not those of the
            // selection.
            v.FocusRow(0);
            selected = v.CellStyle(0, *f->Colunas[2]);
            inactive = v.CellStyle(1, *f->Colunas[2]);
            active = v.CellStyle(2, *f->Colunas[2]);
        })
        .Click("B_Cancela");
    EXPECT_EQ(f->Open(), nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(selected.Color, 6956042);
    EXPECT_EQ(selected.FontColor, clWhite);
    EXPECT_EQ(inactive.FontColor, clRed);
    EXPECT_EQ(active.FontColor, clBlack);
}

TEST_F(ReportSearch, MultipleSelectionReturnsTheMarkedRowsInListOrder) {
    // The expected text is built from NOME, as ResultField is 2. The "none" and "inverted twice"
    // cases expect "" and not "<nil>": pressing B_OK with nothing marked still returns a list,
    // just an empty one. Inverting twice takes SEL from 0 to 1 and back to 0.
    struct Case {
        const char* name;
        std::vector<const char*> buttons;
        const char* expected;
    } cases[] = {
        {"all", {"b_SelecionarTodos"}, "Ana,Bruno,Carla,Davi"},
        {"none", {"b_SelecionarTodos", "b_DesmarcarTodos"}, ""},
        {"inverted twice", {"b_InverterSelecao", "b_InverterSelecao"}, ""},
        {"inverted", {"b_InverterSelecao"}, "Ana,Bruno,Carla,Davi"},
    };
    for (const Case& c : cases) {
        // The form is reused for all cases, and Open can leave its parameters reset, as the cancel
        // test shows, so they are filled in again before each one.
        Multipla(2);
        UiDriver driver;
        for (const char* b : c.buttons) driver.Click(b);
        driver.Click("B_OK");
        std::unique_ptr<TStringList> r = f->Open();
        ASSERT_FALSE(driver.Failed()) << c.name << driver.Failure();
        EXPECT_EQ(Texts(r.get()), c.expected) << c.name;
    }
    EXPECT_EQ(Scalar("SELECT SUM(SEL) FROM VORNA_FIN.PESQ_CLIENTE"), "0");   // marks never written
}

TEST_F(ReportSearch, ADoubleClickMarksItsRowAndChooses) {
    Multipla(1);
    UiDriver driver;
    // Rows count from 0, so row 2 is Carla with ID 3. The double click both marks the row and
    // closes the form, so B_OK is not needed.
    driver.SelectRow("cxGrid1", 2).DblClick("cxGrid1");
    std::unique_ptr<TStringList> r = f->Open();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Texts(r.get()), "3");
    EXPECT_EQ(Scalar("SELECT SUM(SEL) FROM VORNA_FIN.PESQ_CLIENTE"), "0");
}

TEST_F(ReportSearch, ASingleRowReturnsAllItsFieldsMarkedOrNot) {
    Multipla(2);
    UiDriver driver;
    // The search leaves one row, which is accepted at once. The result then ignores ResultField 2
    // and holds every field of the row, with SEL still 0 because nothing marked it. The lower-case
    // word also finds "Carla".
    driver.SetText("Word_Search", "carla").Click("B_Localiza");
    std::unique_ptr<TStringList> r = f->Open();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Texts(r.get()), "0,3,Carla");
}

TEST_F(ReportSearch, CancelGivesNilAndResetsTheParameters) {
    Multipla(2);
    // This operator, like the ResultField of 2 and the multiple selection set by Multipla, differs
    // from the value expected after Open, so the checks below see a real reset.
    f->parametrosPesquisa.DefaultOperator = 1;
    UiDriver driver;
    driver.Click("B_Cancela");
    EXPECT_EQ(f->Open(), nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(f->parametrosPesquisa.Sql.empty());
    EXPECT_EQ(f->parametrosPesquisa.ResultField, 1);
    EXPECT_EQ(f->parametrosPesquisa.DefaultField, 2);
    EXPECT_EQ(f->parametrosPesquisa.DefaultOperator, 3);
    EXPECT_FALSE(f->parametrosPesquisa.utilizaMultiplasSelecao);
    EXPECT_FALSE(f->Query->Active());
}

TEST_F(ReportSearch, AtivoInsideAnotherWordTurnsNoFilterOn) {
    // INATIVO_DESDE contains the letters ATIVO but is another column. If a mere substring switched
    // the filter on, the panel would show and the list would not hold all four rows.
    f->parametrosPesquisa.Sql = "select ID, NOME, INATIVO_DESDE from VORNA_FIN.PESQ_CLIENTE order by ID";
    int rows = 0;
    bool panel = true;
    UiDriver driver;
    driver.Do("look", [&](TCustomForm&) {
        rows = f->Query->RecordCount();
        panel = f->pnlAtivo->Visible();
    }).Click("B_OK");
    std::unique_ptr<TStringList> r = f->Open();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(rows, 4);
    EXPECT_FALSE(panel);
    // With no multiple selection, B_OK returns the fields of the current row, here the first. The
    // text ends in a comma because the null date adds an empty last entry.
    EXPECT_EQ(Texts(r.get()), "1,Ana,");
}

TEST_F(ReportSearch, FailuresReachTheErrorDialogAndGiveNil) {
    // The two statements fail for different reasons: the first is valid SQL but has ten fields,
    // the second names a column the table does not have. Both must end in the same dialog and the
    // same null result.
    const char* statements[] = {
        "select 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J from dual",   // more fields than columns
        "select NAO_EXISTE from VORNA_FIN.PESQ_CLIENTE",
    };
    for (const char* sql : statements) {
        f->parametrosPesquisa.Sql = sql;
        UiDriver driver;
        // Closing the error dialog is the last step; the list needs no click of its own because
        // Open ends by itself after the failure.
        driver.ExpectForm("F_Erro").Click("SpeedButton1");
        EXPECT_EQ(f->Open(), nullptr) << sql;
        ASSERT_FALSE(driver.Failed()) << sql << driver.Failure();
        EXPECT_TRUE(f->parametrosPesquisa.Sql.empty());
    }
}

}  // namespace
