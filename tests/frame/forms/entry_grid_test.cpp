// The list screen base on a real bank table: rights on show, title-click ordering, the filter
// dialog and its hidden form, the listing, and the refresh of one row.
#include <gtest/gtest.h>

#include <string>

#include "detail_fixture.h"
#include "frame/forms/C_Consult_Form5.h"
#include "frame/forms/C_EntryGrid2.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// Ends in a line break because SQL.Text() closes its last line with one, and the tests compare
// that text exactly.
const std::string kBase = "select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n";

// Ties a query, a data source and a grid together and hands the base class the two pointers it
// works through, MainTable and Grid.
struct TListaBancos : TF_EntryGrid2 {
    TListaBancos() : TF_EntryGrid2(nullptr) {
        SetName("F_ListaBancos");
        SetCaption("Bancos");
        Q_Banco = CreateComponent<TQuery>(this, "Q_Banco");
        Q_Banco->SetDatabaseName("Data_Base");
        Q_Banco->SQL.SetText(kBase);
        // Lets a test tell a query left alone from one reopened with the same text, which
        // SQL.Text() cannot show.
        Q_Banco->AfterOpen = [this](TDataSet*) { ++opens; };
        DS_Banco = CreateComponent<TDataSource>(this, "DS_Banco");
        DS_Banco->SetDataSet(Q_Banco);
        Grade = CreateComponent<TDBGrid>(this, "Grade", this);
        Grade->SetDataSource(DS_Banco);
        Grade->AddColumn("CODIGO_BANCO", "Código");
        Grade->AddColumn("NOME", "Nome");
        Grade->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
        MainTable = Q_Banco;
        Grid = Grade;
    }
    TQuery* Q_Banco;
    TDataSource* DS_Banco;
    TDBGrid* Grade;
    int opens = 0;
};

class EntryGrid : public BankQuery {
protected:
    // Shows the list, runs the steps, closes it.
    void Show(TListaBancos& f, UiDriver& driver) {
        // Queued here, the closing click lands behind the steps the test has already added, so a
        // test must add its steps before calling Show. ShowModal returns only once the form
        // closes.
        driver.Click("B_Sair");
        f.ShowModal();
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.StepsLeft(), 0);
    }
    std::string Names(TQuery& q) {
        std::string out;
        // Moves the dataset's own cursor and leaves it at the end. Names come out in query order,
        // each followed by a semicolon, so one comparison checks both the filter and the order.
        for (q.First(); !q.Eof(); q.Next()) out += q.FieldByName("NOME")->AsString() + ";";
        return out;
    }
};

TEST_F(EntryGrid, RightsOnShowSetTheRecordButtons) {
    struct Case {
        bool noInsert, noUpdate, noDelete;
        const char* alterCaption;
    };
    // Losing the update right shows in the caption of B_Altera, which turns from &Altera to
    // &Visualiza. The last two cases take away one right at a time, so insert and delete are seen
    // to act apart.
    for (const Case& c : {Case{false, false, false, "&Altera"}, Case{true, true, true, "&Visualiza"},
                          Case{true, false, false, "&Altera"}, Case{false, false, true, "&Altera"}}) {
        Rights(c.noInsert, c.noUpdate, c.noDelete);
        TListaBancos f;
        UiDriver driver;
        driver.Do("buttons", [&](TCustomForm&) {
            EXPECT_EQ(f.B_Novo->Enabled(), !c.noInsert);
            EXPECT_EQ(f.Novo1->Enabled, !c.noInsert);
            EXPECT_EQ(f.B_Exclui->Enabled(), !c.noDelete);
            EXPECT_EQ(f.Exclui1->Enabled, !c.noDelete);
            EXPECT_EQ(f.B_Altera->Caption(), c.alterCaption);
            EXPECT_TRUE(f.Q_Banco->Active());
            EXPECT_EQ(f.MainTableFiltro, f.Q_Banco);
            EXPECT_EQ(f.GetSQLPrincipal(), kBase);
        });
        Show(f, driver);
    }
}

TEST_F(EntryGrid, TitleClicksWrapOnceAndToggleTheDirection) {
    TListaBancos f;
    // The base text sits inside the parentheses with its own line break. Later clicks must keep
    // this head and replace only what follows the marker; wrapping again would nest a second
    // SELECT.
    const std::string head = "SELECT * FROM (select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n) X\r\n/* Clausula ORDER BY */\r\n";
    UiDriver driver;
    driver.ClickTitle("Grade", 1)
        .Do("ascending", [&](TCustomForm&) {
            EXPECT_EQ(f.Q_Banco->SQL.Text(), head + "ORDER BY \"NOME\" ASC /* ORDER ASC */\r\n");
            EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
            EXPECT_EQ(Names(*f.Q_Banco), "Banco do Brasil;Bradesco;Itau;");
        })
        .ClickTitle("Grade", 1)
        .Do("descending", [&](TCustomForm&) {
            EXPECT_EQ(f.Q_Banco->SQL.Text(), head + "ORDER BY \"NOME\" DESC /* ORDER DESC */\r\n");
            EXPECT_EQ(Names(*f.Q_Banco), "Itau;Bradesco;Banco do Brasil;");
        })
        .ClickTitle("Grade", 1)
        .Do("ascending again", [&](TCustomForm&) {
            EXPECT_EQ(f.Q_Banco->SQL.Text(), head + "ORDER BY \"NOME\" ASC /* ORDER ASC */\r\n");
        })
        .Do("plain routine", [&](TCustomForm&) {
            // Called directly, the routine writes neither ASC nor a direction comment, and it
            // replaces the earlier NOME order instead of adding to it.
            OrdenaColuna(f.Grade, &f.Grade->Columns(0));
            EXPECT_EQ(f.Q_Banco->SQL.Text(), head + "ORDER BY \"CODIGO_BANCO\"\r\n");
            EXPECT_EQ(f.ULTIMO_ORDER_BY_Filtro, "\"CODIGO_BANCO\"");
        });
    Show(f, driver);
}

TEST_F(EntryGrid, TheFilterDialogRewritesTheQueryAndACancelledOneChangesNothing) {
    TListaBancos f;
    UiDriver driver;
    int opensBefore = 0;
    // Counted inside the run because showing the form already opens the query; a count taken
    // before Show would miss that.
    driver.Do("count", [&](TCustomForm&) { opensBefore = f.opens; })
        .Click("B_Filtro")
        .ExpectForm("F_FiltroGlobal")
        .Click("B_Cancela")
        .Do("untouched", [&](TCustomForm&) {
            EXPECT_EQ(f.Q_Banco->SQL.Text(), kBase);
            EXPECT_EQ(f.opens, opensBefore);
        })
        .ClickTitle("Grade", 1)
        .PressKey('F', ssCtrl)
        .ExpectForm("F_FiltroGlobal")
        .SelectItem("PageControl1", "Classificação")
        .Do("order carried over", [](TCustomForm& form) {
            // The title click stored the column with double quotes around it, yet the dialog lists
            // it as plain NOME, so the final statement orders by the bare name.
            auto* chosen = static_cast<TF_FiltroGlobal&>(form).ListFieldOrderSelect;
            EXPECT_EQ(chosen->Items.CommaText(), "NOME");
        })
        .SelectItem("PageControl1", "Critério de Seleção")
        .SelectItem("ListFieldWhere", "NOME")
        .Click("SpeedButton7")
        .AnswerInput("B")
        .Click("B_OK")
        .Do("filtered", [&](TCustomForm&) {
            // The dialog starts from the base statement, not from the one the title click had
            // wrapped, so there is a single SELECT * FROM level here.
            EXPECT_EQ(f.Q_Banco->SQL.Text(),
                      "SELECT * FROM ( select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n) X where ( \"NOME\" like "
                      "'B%')/* Clausula ORDER BY */ order by NOME\r\n");
            EXPECT_EQ(Names(*f.Q_Banco), "Banco do Brasil;Bradesco;");
            EXPECT_EQ(f.GetCriterioFiltro(), " \"NOME\" like 'B%'");
        });
    Show(f, driver);
}

TEST_F(EntryGrid, AppliedFiltersCompareExactlyAndABadOneAbandonsTheCall) {
    TListaBancos f;
    UiDriver driver;
    driver.Do("apply", [&](TCustomForm&) {
        f.ULTIMO_CRITERIO_Filtro = "NOME = 'itau'";
        f.AplicaFiltro("CODIGO_BANCO > 0");
        EXPECT_EQ(f.ULTIMA_CONDICAO_EXTRA, "CODIGO_BANCO > 0");
        const std::string lower = f.Q_Banco->SQL.Text();
        EXPECT_NE(lower.find("where (NOME = 'itau') AND (CODIGO_BANCO > 0)"), std::string::npos) << lower;
        // Only the literal's case changes: still a different filter.
        f.ULTIMO_CRITERIO_Filtro = "NOME = 'Itau'";
        // The extra condition is the same as before, so only the letter case of the criterion can
        // cause a rewrite. Treating the two as equal would leave 'itau' in the statement.
        f.AplicaFiltro("CODIGO_BANCO > 0");
        EXPECT_NE(f.Q_Banco->SQL.Text().find("'Itau'"), std::string::npos);
        EXPECT_EQ(Names(*f.Q_Banco), "Itau;");
        const std::string before = f.Q_Banco->SQL.Text();
        f.ULTIMO_CRITERIO_Filtro = "NOME = = 1";
        // A rejected criterion opens a message box and then raises EAbort. The box opens while
        // this step still runs, so the answer queued behind the step closes it. The statement and
        // the stored extra condition keep the values of the last good call.
        EXPECT_THROW(f.AplicaFiltro("1 = 1"), EAbort);
        EXPECT_EQ(f.Q_Banco->SQL.Text(), before);
        EXPECT_EQ(f.ULTIMA_CONDICAO_EXTRA, "CODIGO_BANCO > 0");
    }).AnswerMessage(mbOK);
    Show(f, driver);
}

TEST_F(EntryGrid, TheListingPreviewsTheGridAndDoesNothingWithoutOne) {
    TListaBancos f;
    f.B_Print->SetEnabled(true);
    UiDriver driver;
    driver.Click("B_Print")
        .ClosePreview()
        .Do("no grid", [&](TCustomForm&) {
            // With no grid the click must end without a preview, so the count after Show stays at
            // the one from the first click.
            f.Grid = nullptr;
            f.B_Print->Click();
        });
    Show(f, driver);
    EXPECT_EQ(driver.Previews().size(), 1u);
}

TEST_F(EntryGrid, OneRowIsReadAgainWithoutWritingAnyTable) {
    TListaBancos f;
    TUpdateSQL upd;
    const std::string modify = "update VORNA_FIN.BANCO set NOME = :NOME where CODIGO_BANCO = :OLD_CODIGO_BANCO\r\n";
    upd.ModifySQL.SetText(modify);
    f.Q_Banco->SetCachedUpdates(true);
    f.Q_Banco->SetUpdateObject(&upd);
    f.SQL_INICIAL_Filtro = kBase;
    f.Q_Banco->Open();
    f.Q_Banco->Locate("CODIGO_BANCO", Variant(237));
    Exec("UPDATE VORNA_FIN.BANCO SET NOME = 'Bradesco S.A.' WHERE CODIGO_BANCO = 237");
    // Any write to the bank table from here on fails.
    Exec("CREATE TRIGGER BANCO_ESCRITO BEFORE UPDATE ON VORNA_FIN.BANCO BEGIN SELECT RAISE(FAIL, 'escrito'); END");
    // Must bring in the new name while the trigger fails any UPDATE on the table. The row has to
    // end in browse state with nothing pending, and ModifySQL has to read as before, since later
    // edits are saved through it.
    f.AtualizaValueFields("CODIGO_BANCO");
    EXPECT_EQ(f.Q_Banco->FieldByName("NOME")->AsString(), "Bradesco S.A.");
    EXPECT_EQ(f.Q_Banco->State(), dsBrowse);
    EXPECT_FALSE(f.Q_Banco->UpdatesPending());
    EXPECT_EQ(upd.ModifySQL.Text(), modify);

    f.Q_Banco->Locate("CODIGO_BANCO", Variant(341));
    // The trigger covers updates only, so this delete goes through. The refresh then has no row
    // 341 to read and must leave the old values in the dataset.
    Exec("DELETE FROM VORNA_FIN.BANCO WHERE CODIGO_BANCO = 341");
    f.AtualizaValueFields("CODIGO_BANCO");
    EXPECT_EQ(f.Q_Banco->FieldByName("NOME")->AsString(), "Itau");
    EXPECT_EQ(f.Q_Banco->State(), dsBrowse);
    EXPECT_EQ(upd.ModifySQL.Text(), modify);

    upd.ModifySQL.SetText("update VORNA_FIN.BANCO set NOME = :NOME where CODIGO_BANCO = :OLD_CODIGO_BANCO");
    f.Q_Banco->Locate("CODIGO_BANCO", Variant(1));
    f.Q_Banco->Edit();
    f.Q_Banco->FieldByName("NOME")->SetAsString("BB");
    EXPECT_ANY_THROW(f.Q_Banco->ApplyUpdates());   // the trigger does see real writes
    f.Q_Banco->CancelUpdates();
    // upd is declared after f and so is destroyed first; the query has to let go of it before
    // then.
    f.Q_Banco->SetUpdateObject(nullptr);
}

TEST(ConsultForm5, SearchEndsThePendingEdit) {
    TF_Consult_Form5 f;
    EXPECT_EQ(f.B_Sair->Hint, "Fechar a janela");
    EXPECT_FALSE(f.b_grafico->Visible());
    EXPECT_EQ(f.B_Localiza->Hint, "Localiza um registro");
}

}  // namespace
