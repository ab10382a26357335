// The grid pack's editing and selection gestures: check-box cells, editor double clicks, the
// multi-selection and its drawing, the sorting event, grid mode over a real query, and the toggle
// switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Routines.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

using namespace vorna;

namespace {

// Five titles with a mark column, on a form with a multi-select view; VORNA.CONTA() counts the rows the
// database has produced.
class GridGestures : public vorna::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        conn->Routines().AddFunction("VORNA.CONTA", {"X"}, [this](TRoutineCall& k) {
            ++produzidas;
            return k.Arg(0);
        });
        Exec("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10), MARCA INTEGER)");
        Exec("INSERT INTO T VALUES (1, 'A', 0), (2, 'B', 0), (3, 'C', 1), (4, 'D', 0), (5, 'E', 0)");
        q = Query("SELECT VORNA.CONTA(ID) ID, NOME, MARCA FROM T");
        ds.SetDataSet(q.get());
        view = CreateComponent<TcxGridDBTableView>(&form, "View");
        view->SetDataSource(&ds);
        view->MultiSelect = true;
        nome = view->CreateColumn("ColNome");
        nome->FieldName = "NOME";
        nome->Editing = false;
        marca = view->CreateColumn("ColMarca");
        marca->FieldName = "MARCA";
        auto* level = CreateComponent<TcxGridLevel>(&form, "Level1");
        level->SetGridView(view);
        grid = CreateComponent<TcxGrid>(&form, "Grid", &form);
        grid->AddLevel(level);
    }
    std::vector<std::string> Nomes(const std::vector<int>& rows) {
        std::vector<std::string> out;
        for (int r : rows) out.push_back(view->DisplayText(r, *nome));
        return out;
    }
    int produzidas = 0;
    std::unique_ptr<TQuery> q;
    TForm form{nullptr};
    TDataSource ds;
    TcxGridDBTableView* view;
    TcxGridDBColumn *nome, *marca;
    TcxGrid* grid;
};

TEST_F(GridGestures, ACheckBoxCellTogglesWritesTheFieldAndPostsWhenAskedInThatOrder) {
    q->SetCachedUpdates(true);
    q->Open();
    std::vector<std::string> log;
    TcxCheckBoxProperties& p = marca->UseCheckBox();
    p.ValueChecked = Variant(1);
    p.ValueUnchecked = Variant(0);
    p.OnChange = [&](TObject* s) { log.push_back("change " + q->FieldByName("MARCA")->AsString()); };
    p.OnEditValueChanged = [&](TObject* s) { log.push_back("changed " + q->FieldByName("MARCA")->AsString()); };
    q->BeforePost = [&](TDataSet*) { log.push_back("post"); };

    UiDriver driver;
    driver.ClickCell("Grid", 1, 1)
        .Do("stays in edit without ImmediatePost", [&](TCustomForm&) { EXPECT_EQ(q->State(), dsEdit); })
        .Do("post", [&](TCustomForm&) {
            q->Post();
            p.ImmediatePost = true;
        })
        .ClickCell("Grid", 2, 1)   // checked: unchecks
        .ClickCell("Grid", 0, 0)   // a read-only column only selects
        .Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"change 0", "changed 1", "post", "change 1", "changed 0", "post"}));
    EXPECT_EQ(q->State(), dsBrowse);
    std::vector<std::string> marcas;
    for (int r = 0; r < view->RowCount(); ++r) marcas.push_back(view->DisplayText(r, *marca));
    EXPECT_EQ(marcas, (std::vector<std::string>{"0", "1", "0", "0", "0"}));
    EXPECT_EQ(q->RecNo(), 1);
}

TEST_F(GridGestures, ADoubleClickInAnOpenEditorIsTheEditorsAndElsewhereTheCells) {
    q->Open();
    std::vector<std::string> log;
    view->OnCellDblClick = [&](TcxGridDBTableView*, int row, TcxGridColumn*, bool&) { log.push_back("cell " + std::to_string(row)); };
    view->OnEditDblClick = [&](TcxGridDBTableView*, TcxGridColumn* c) { log.push_back("edit " + c->Name()); };
    UiDriver driver;
    driver.ClickCell("Grid", 3, 1).DblClick("Grid").SelectRow("Grid", 2).DblClick("Grid")
        .ClickCell("Grid", 4, 0).DblClick("Grid").Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"edit ColMarca", "cell 2", "cell 4"}));
}

TEST_F(GridGestures, TheSelectionKeepsTheOrderChosenAndReachesTheDrawing) {
    q->Open();
    auto* selecao = CreateComponent<TcxStyle>(&form, "Selecao");
    selecao->Color = clNavy;
    selecao->TextColor = clWhite;
    view->Styles.Selection = selecao;
    std::vector<int> desenhadas;
    view->OnCustomDrawCell = [&](TcxGridDBTableView*, int row, TcxGridColumn*, const TGridDrawState& st, TCellStyle&,
                                 bool&) {
        if (st.selected) desenhadas.push_back(row);
    };
    UiDriver driver;
    driver.SelectRow("Grid", 3).SelectRow("Grid", 0, ssCtrl).SelectRow("Grid", 2, ssCtrl)
        .Do("three, in the order chosen", [&](TCustomForm&) {
            EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"D", "A", "C"}));
            EXPECT_EQ(view->SelectedRecNo(1), 1);
        })
        .SelectRow("Grid", 0, ssCtrl)   // chosen already: leaves the selection
        .Do("two", [&](TCustomForm&) { EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"D", "C"})); })
        .SelectRow("Grid", 4)           // a plain choice replaces it
        .Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"E"}));
    for (int r = 0; r < 5; ++r) {
        TCellStyle st = view->CellStyle(r, *nome);
        EXPECT_EQ(st.Color, r == 4 ? clNavy : clWindow) << r;
        EXPECT_EQ(st.FontColor, r == 4 ? clWhite : clWindowText) << r;
    }
    EXPECT_EQ(desenhadas, std::vector<int>{4});
    view->SelectAll();
    EXPECT_EQ(view->SelectedRecordCount(), 5);
    EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    view->ClearSelection();
    EXPECT_EQ(view->SelectedRecordCount(), 0);
    view->SelectRow(1);
    q->Close();   // a reload forgets the selection
    q->Open();
    EXPECT_EQ(view->SelectedRecordCount(), 0);
}

TEST_F(GridGestures, SortingChangesReportTheColumnsInSortOrderAndGridModeLeavesTheOrderToTheDataSet) {
    q->Open();
    view->DataController.GridMode = true;
    std::vector<std::string> ordens;
    view->DataController.OnSortingChanged = [&](TObject*) {
        std::string o;
        for (TcxGridColumn* c : view->SortedColumns())
            o += c->FieldName + (c->SortOrder == TcxDataSortOrder::soDescending ? " DESC;" : " ASC;");
        ordens.push_back(o);
    };
    view->HeaderClick(*marca);
    view->HeaderClick(*marca);
    view->HeaderClick(*nome, ssShift);
    nome->Sorting = false;
    view->HeaderClick(*nome);   // not sortable: nothing changes
    EXPECT_EQ(ordens, (std::vector<std::string>{"MARCA ASC;", "MARCA DESC;", "MARCA DESC;NOME ASC;"}));
    // Grid mode keeps the data set's order; without it the view sorts in memory.
    EXPECT_EQ(view->DisplayText(0, *nome), "A");
    view->DataController.GridMode = false;
    EXPECT_EQ(view->DisplayText(0, *nome), "C");
    view->HeaderClick(*marca);   // a plain click sorts by that column alone
    EXPECT_EQ(ordens.back(), "MARCA ASC;");
}

TEST_F(GridGestures, GridModeReadsOnlyTheRowsShownAndCountsThose) {
    Exec("WITH RECURSIVE N(I) AS (SELECT 6 UNION ALL SELECT I + 1 FROM N WHERE I < 500) "
         "INSERT INTO T SELECT I, 'X' || I, 0 FROM N");
    marca->FooterKind = TcxSummaryKind::skCount;
    view->DataController.GridMode = true;
    view->DataController.GridModeBufferCount = 10;
    q->Open();
    EXPECT_EQ(view->RowCount(), 10);
    EXPECT_EQ(view->FooterSummaryValue(*marca).AsInteger(), 10);
    EXPECT_EQ(view->DisplayText(9, *nome), "X10");
    EXPECT_LE(produzidas, 12);
    // Moving the focus down reads on.
    EXPECT_TRUE(view->FocusRow(14));
    EXPECT_EQ(view->RowCount(), 15);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "X15");
    EXPECT_LE(produzidas, 17);
    view->DataController.GridMode = false;
    EXPECT_EQ(view->RowCount(), 500);
}

TEST(ToggleSwitch, ItsChangeEventRunsOnEveryChangeOfState) {
    TForm form(nullptr);
    auto* toggle = CreateComponent<TdxToggleSwitch>(&form, "Toggle", &form);
    std::vector<bool> log;
    toggle->Properties.OnChange = [&](TObject*) { log.push_back(toggle->Checked()); };
    toggle->SetChecked(false);   // no change
    UiDriver driver;
    driver.Check("Toggle").Click("Toggle").Check("Toggle", false).Close(mrOk);
    form.ShowModal();
    toggle->SetChecked(true);
    EXPECT_EQ(log, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(toggle->DumpValue(), "on");
}

}  // namespace
