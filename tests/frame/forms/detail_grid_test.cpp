// The detail dialogs on a real bank table: rights, the read-only showing, saving and deleting in
// a transaction, the question on closing, and the 5-series' differences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detail_fixture.h"
#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/C_DetailGrid5.h"
#include "frame/forms/C_DetailGrid7.h"
#include "frame/forms/C_Detail_Grid.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translator.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// A bank dialog of either series: code and name edits and a grid.
template <class Base>
struct TBancoDetalhe : Base {
    TBancoDetalhe() : Base(nullptr) {
        this->SetName("F_BancoDetalhe");
        DS = CreateComponent<TDataSource>(this, "DS_Banco");
        E_Codigo = Edit("E_Codigo", "CODIGO_BANCO", 0);
        E_Nome = Edit("E_Nome", "NOME", 1);
        Grade = CreateComponent<TDBGrid>(this, "Grade", this);
        Grade->SetDataSource(DS);
        Grade->SetTabOrder(2);
        this->FirstTabField = E_Codigo;
        // Assigning OnShow replaces the dialog's own handler, so FormShow is called from here;
        // without that call the dialog would skip its set-up for a showing.
        this->OnShow = [this](TObject* s) {
            ++showings;
            this->FormShow(s);
        };
        // The flag is true after a deletion and false after a save, so commits is a log of what
        // was written and in which order.
        this->OnCommit = [this](bool deleted) { commits.push_back(deleted); };
    }
    // The form is both owner and parent, so the edit is freed with the dialog. The data source
    // must already exist, which is why DS is created first.
    TDBEdit* Edit(const char* name, const char* field, int order) {
        auto* e = CreateComponent<TDBEdit>(this, name, this);
        e->SetDataSource(DS);
        e->SetDataField(field);
        e->SetTabOrder(order);
        return e;
    }
    TDataSource* DS;
    TDBEdit* E_Codigo;
    TDBEdit* E_Nome;
    TDBGrid* Grade;
    int showings = 0;
    std::vector<bool> commits;
};

using TBanco2 = TBancoDetalhe<TF_DetailGrid2>;
using TBanco5 = TBancoDetalhe<TF_DetailGrid5>;

class DetailGrid : public BankQuery {
protected:
    // A template because the dialogs of the two series share no type that has DS.
    template <class F> void Bind(F& f) { f.DS->SetDataSet(q.get()); }
    std::vector<std::string> Questions(const UiDriver& d) {
        std::vector<std::string> out;
        for (const MessageRecord& m : d.Messages()) out.push_back(m.text);
        return out;
    }
};

// Two showings of one dialog. The first, without the right to update, switches off the buttons,
// menu items and grid and remembers their state. The second, for a new row with all rights back,
// has to restore them.
TEST_F(DetailGrid, WithoutTheUpdateRightTheRowIsShownReadOnlyUntilTheNextNewRow) {
    TBanco2 f;
    Bind(f);
    Rights(false, true, false);
    q->Locate("CODIGO_BANCO", Variant(237));
    UiDriver driver;
    driver.Do("read-only", [&](TCustomForm&) {
              for (TSpeedButton* b : f.ComponentsOf<TSpeedButton>())
                  EXPECT_EQ(b->Enabled(), b == f.B_Sair) << b->Name();
              for (TMenuItem* m : f.ComponentsOf<TMenuItem>()) EXPECT_EQ(m->Enabled, m == f.Sair1) << m->Name();
              EXPECT_TRUE(f.Grade->ReadOnly());
              // The edit itself still takes typing. The protection lies in the dataset, which
              // stays in dsBrowse, so the typed name reaches neither the row nor the table.
              EXPECT_FALSE(f.E_Nome->ReadOnly());
              // The show handler is parked while the row is shown read-only.
              EXPECT_EQ(f.OnShow, nullptr);
          })
        .SetText("E_Nome", "Outro nome")
        .Focus("E_Codigo")
        .PressKey(VK_ESCAPE);   // no question: nothing can be saved
    f.AlteraRegistro(*q);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bradesco");
    EXPECT_EQ(Nome(237), "Bradesco");
    // The remembered states outlive the closed dialog; the next new row uses them and brings the
    // count back to 0.
    EXPECT_EQ(f.SavedObjectsCount, static_cast<int>(f.SavedObjects.size()));

    Rights(false, false, false);
    UiDriver again;
    again.Do("restored", [&](TCustomForm&) {
             for (TSpeedButton* b : f.ComponentsOf<TSpeedButton>()) EXPECT_TRUE(b->Enabled()) << b->Name();
             for (TMenuItem* m : f.ComponentsOf<TMenuItem>()) EXPECT_TRUE(m->Enabled) << m->Name();
             EXPECT_FALSE(f.Grade->ReadOnly());
             EXPECT_EQ(q->State(), dsInsert);
         })
        .Click("B_Sair");
    f.NovoRegistro(*q);
    ASSERT_FALSE(again.Failed()) << again.Failure();
    EXPECT_EQ(f.showings, 2);   // the parked show handler is back
    EXPECT_EQ(f.SavedObjectsCount, 0);
    EXPECT_EQ(Banks(), 3);
}

// Saves a duplicate code, then asks for a new row, which has to save first and fails in the same
// way. Leaving with No finally throws the row away.
TEST_F(DetailGrid, ASaveThatBreaksTheTableRollsBackAndStaysInEditState) {
    TBanco2 f;
    Bind(f);
    UiDriver driver;
    // A second bank 341 breaks the primary key: the save fails, the error dialog shows.
    driver.SetText("E_Codigo", "341")
        .SetText("E_Nome", "Duplicado")
        .Click("B_Grava")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("still open, editing", [&](TCustomForm& form) {
            EXPECT_EQ(&form, &f);
            // dsEdit and not dsInsert, although the row was new: the user goes on correcting the
            // same row.
            EXPECT_EQ(q->State(), dsEdit);
            // The failed save must not leave its transaction open, or the next attempt would start
            // inside it.
            EXPECT_FALSE(q->Database().InTransaction());
            EXPECT_EQ(f.E_Nome->Text(), "Duplicado");
        })
        .Click("B_Novo")
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("nothing inserted", [&](TCustomForm&) { EXPECT_EQ(q->State(), dsEdit); })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    f.NovoRegistro(*q);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Banks(), 3);
    EXPECT_EQ(Nome(341), "Itau");
    // OnCommit reports successful saves only, and neither attempt got that far.
    EXPECT_TRUE(f.commits.empty());
    // Answering No also empties the cache; a row left there would be applied with the next save.
    EXPECT_FALSE(q->UpdatesPending());
}

TEST_F(DetailGrid, ClosingWithChangesAsksCancelKeepsNoDiscardsYesSaves) {
    struct Case {
        TMsgDlgBtn answer;
        std::string saved;
    };
    // The order matters: No leaves the old name in the table, which the second case starts from.
    // Cancel comes first in both and must keep the dialog open, so Escape asks again.
    for (const Case& c : {Case{mbNo, "Bradesco"}, Case{mbYes, "Bradesco S.A."}}) {
        SCOPED_TRACE(c.saved);
        TBanco2 f;
        Bind(f);
        q->Locate("CODIGO_BANCO", Variant(237));
        UiDriver driver;
        driver.SetText("E_Nome", "Bradesco S.A.")
            .Focus("E_Codigo")
            .Click("B_Sair")
            .AnswerMessage(mbCancel, "Dados alterados. Deseja gravar o registro?")
            .Do("kept open", [&](TCustomForm& form) { EXPECT_TRUE(form.Visible()); })
            .PressKey(VK_ESCAPE)
            .AnswerMessage(c.answer);
        f.AlteraRegistro(*q);
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(Nome(237), c.saved);
        // Dataset and table must agree after either answer: the old name after No, the new one
        // after Yes.
        EXPECT_EQ(q->FieldByName("NOME")->AsString(), c.saved);
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_EQ(f.commits, c.answer == mbYes ? std::vector<bool>{false} : std::vector<bool>{});
    }
}

// Code 1 is taken, so answering Yes fails and the closing is called off. The same row then gets
// the free code 104 and is saved.
TEST_F(DetailGrid, AFailedSaveOnCloseKeepsTheDialogOpen) {
    TBanco2 f;
    Bind(f);
    UiDriver driver;
    driver.SetText("E_Codigo", "1")
        .SetText("E_Nome", "Outro Brasil")
        .Focus("E_Codigo")
        .Click("B_Sair")
        .AnswerMessage(mbYes)
        .ExpectForm("F_Erro")
        .Click("SpeedButton1")
        .Do("still open", [&](TCustomForm& form) { EXPECT_EQ(&form, &f); })
        .SetText("E_Codigo", "104")
        .Focus("E_Nome")
        .Click("B_Grava");
    f.NovoRegistro(*q);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Nome(104), "Outro Brasil");
    // The failed attempt must not have touched the bank whose code it tried to use.
    EXPECT_EQ(Nome(1), "Banco do Brasil");
}

TEST_F(DetailGrid, NewRowSavesTheCurrentOneAndCommitsInsideTheTransaction) {
    TBanco2 f;
    Bind(f);
    bool inTransaction = false;
    // Replaces the handler from the constructor, so it has to keep the log itself. It reads the
    // transaction state inside the call, because afterwards the transaction is over.
    f.OnCommit = [&](bool deleted) {
        f.commits.push_back(deleted);
        inTransaction = q->Database().InTransaction();
    };
    UiDriver driver;
    driver.SetText("E_Codigo", "104")
        .SetText("E_Nome", "Caixa")   // still focused: the save takes it from the edit
        .Click("B_Novo")
        .Do("a new row", [&](TCustomForm&) {
            EXPECT_EQ(q->State(), dsInsert);
            EXPECT_EQ(f.showings, 2);
        })
        .Click("B_Sair");
    f.NovoRegistro(*q);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Nome(104), "Caixa");
    // One save only: the blank row that B_Novo opened was left untouched, so closing neither asks
    // nor writes.
    EXPECT_EQ(f.commits, std::vector<bool>{false});
    EXPECT_TRUE(inTransaction);
    EXPECT_EQ(Banks(), 4);

    UiDriver ask;
    ask.AnswerMessage(mbYes, "Deseja excluir registro?");
    q->Locate("CODIGO_BANCO", Variant(237));
    f.ExcluiRegistro(*q);
    EXPECT_EQ(f.commits, (std::vector<bool>{false, true}));
    EXPECT_TRUE(inTransaction);
    // The deletion is reported with true and from inside the transaction, as the save was.
    EXPECT_EQ(Nome(237), "<none>");

    UiDriver no;
    no.AnswerMessage(mbNo);
    f.ExcluiRegistro(*q);
    // Three again: three at the start, plus 104, minus 237. The refused deletion changes nothing.
    EXPECT_EQ(Banks(), 3);
}

// Consulting disables the means of saving for one showing, and they must be back once the call
// returns, so that the same dialog can edit afterwards.
TEST_F(DetailGrid, ConsultingSwitchesSavingOffForTheShowingOnly) {
    TBanco2 f;
    Bind(f);
    UiDriver driver;
    driver.Do("off", [&](TCustomForm&) {
              EXPECT_FALSE(f.B_Grava->Enabled());
              EXPECT_FALSE(f.Novo1->Enabled);
              EXPECT_EQ(q->State(), dsBrowse);
          })
        .Click("B_Sair");
    f.ConsultaRegistro(*q);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(f.B_Grava->Enabled());
    EXPECT_TRUE(f.Novo1->Enabled);
}

TEST_F(DetailGrid, TheFifthSeriesAsksInTheActiveLanguageAndMayDeleteWithoutAsking) {
    TBanco5 f;
    Bind(f);
    // Languages count from 1 here, and the third of Portuguese, Spanish and English is English,
    // hence the English questions below.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
    q->Locate("CODIGO_BANCO", Variant(341));
    UiDriver driver;
    driver.AnswerMessage(mbNo, "Do you delete record?");
    f.ExcluiRegistro(*q, true, 0);
    EXPECT_EQ(Banks(), 3);
    // Without a question the last argument stands in for the answer: mrNo keeps the row and the 6
    // below deletes it.
    f.ExcluiRegistro(*q, false, mrNo);
    EXPECT_EQ(Banks(), 3);
    f.ExcluiRegistro(*q, false, 6);
    EXPECT_EQ(Nome(341), "<none>");
    EXPECT_EQ(f.commits, std::vector<bool>{true});

    q->Locate("CODIGO_BANCO", Variant(237));
    UiDriver close;
    close.SetText("E_Nome", "Bradesco S.A.")   // still in the edit: the close ends it first
        .Click("B_Sair")
        .AnswerMessage(mbYes, "Do you save record?");
    f.AlteraRegistro(*q);
    // The dispatcher belongs to the global data module, so the language is set back before the
    // fatal assertion, which could otherwise leave later tests in English.
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(1);
    ASSERT_FALSE(close.Failed()) << close.Failure();
    EXPECT_EQ(Nome(237), "Bradesco S.A.");
}

TEST_F(DetailGrid, TitleClickRewritesOnlyTheLastTwoLines) {
    TBanco5 f;
    Bind(f);
    // The click handler takes its field from the column, so the grid needs its columns before
    // Columns(1) can be passed.
    f.Grade->AddColumn("CODIGO_BANCO");
    f.Grade->AddColumn("NOME");
    q->Close();
    q->SQL.SetText("select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n");
    q->Open();
    f.CliqueTitulo(&f.Grade->Columns(1));
    // A statement without the marker comments gets them added, followed by the order; the select
    // line stays as it was.
    EXPECT_EQ(q->SQL.Text(), "select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n/* Clausula WHERE */\r\n"
                             "/* Clausula ORDER BY */\r\nORDER BY \"NOME\"\r\n");
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Banco do Brasil");
    f.CliqueTitulo(&f.Grade->Columns(0));
    // The second click replaces the ORDER BY line and does not add another set of markers.
    EXPECT_EQ(q->SQL.Text(), "select CODIGO_BANCO, NOME from VORNA_FIN.BANCO\r\n/* Clausula WHERE */\r\n"
                             "/* Clausula ORDER BY */\r\nORDER BY \"CODIGO_BANCO\"\r\n");
}

TEST_F(DetailGrid, TheSeventhSeriesNewRowRunsTheShowHandlerAgain) {
    TCF_DetailGrid7 f;
    int shows = 0;
    // Replaces the dialog's own show handler. No dataset is attached, so the count of 2 comes from
    // the key alone: one call for the showing and one for Insert.
    f.OnShow = [&](TObject*) { ++shows; };
    UiDriver driver;
    driver.PressKey(VK_INSERT).Do("again", [&](TCustomForm&) { EXPECT_EQ(shows, 2); }).Click("B_Sair");
    f.ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
}

// The record dialog on the bank query without cached updates: each post writes at once.
class RecordDialog : public BankQuery {
protected:
    void SetUp() override {
        BankQuery::SetUp();
        // The query is closed while its way of updating changes and reopened afterwards.
        q->Close();
        q->SetCachedUpdates(false);
        q->SetUpdateObject(nullptr);
        // With no update object, the query has to ask for an editable result itself.
        q->RequestLive = true;
        q->Open();
        ds.SetDataSet(q.get());
        // The form owns both edits; the fixture's pointers only refer to them.
        codigo = CreateComponent<TDBEdit>(&f, "E_Codigo", &f);
        codigo->SetDataSource(&ds);
        codigo->SetDataField("CODIGO_BANCO");
        nome = CreateComponent<TDBEdit>(&f, "E_Nome", &f);
        nome->SetDataSource(&ds);
        nome->SetDataField("NOME");
        nome->SetTabOrder(1);
        f.FirstTabField = codigo;
    }
    TF_Detail_Grid f;
    TDataSource ds;
    TDBEdit* codigo;
    TDBEdit* nome;
};

// Activation starts the insert, and a form is activated again whenever a message box closes. The
// second FormActivate must not begin another row, or the values typed so far would be lost.
TEST_F(RecordDialog, NewModeInsertsOncePerShowingAndStaysOpenAfterOk) {
    UiDriver driver;
    driver.SetText("E_Codigo", "104")
        .SetText("E_Nome", "Caixa")
        .Focus("E_Codigo")
        .Do("coming back from a message box", [&](TCustomForm&) { f.FormActivate(&f); })
        .Click("B_OK")
        .Do("ready for the next", [&](TCustomForm&) {
            EXPECT_EQ(q->State(), dsInsert);
            // The flag has to be cleared after OK, so that the next row is treated as not yet
            // confirmed.
            EXPECT_FALSE(f.press_ok);
            EXPECT_TRUE(f.Visible());
        })
        .Close(mrCancel);
    f.NovoRegistro(q.get());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Nome(104), "Caixa");
    EXPECT_EQ(Banks(), 4);   // the empty next row was cancelled
    EXPECT_EQ(q->State(), dsBrowse);
}

// The missing dataset is noticed when the dialog is shown: one error message, then it closes
// itself with mrCancel, and the application goes on running.
TEST_F(RecordDialog, WithoutADataSetItSaysSoAndCloses) {
    UiDriver driver;
    driver.AnswerMessage(mbOK, "Procedimento inválido de ativação do formulário.");
    f.NovoRegistro(nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(f.ModalResult, mrCancel);
    EXPECT_FALSE(Application.Terminated());
    // Fatal, because the next line reads the first message.
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
}

TEST_F(RecordDialog, ConsultModeDisablesEveryControlButOk) {
    UiDriver driver;
    driver.Do("disabled", [&](TCustomForm&) {
              EXPECT_FALSE(codigo->Enabled());
              EXPECT_FALSE(nome->Enabled());
              // The form's fields still refer to the second edit and its class name while the
              // dialog is open.
              EXPECT_EQ(f.ObjectField, nome);
              EXPECT_EQ(f.ObjectFieldClass, "TDBEdit");
          })
        .Click("B_OK");
    f.ConsultaRegistro(q.get());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // Consulting must not put the row into edit state, and OK has nothing to post.
    EXPECT_EQ(q->State(), dsBrowse);
}

}  // namespace
