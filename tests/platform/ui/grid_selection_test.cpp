// The grids' editing and selection gestures: check-box cells, button cells chosen per record,
// link cells, column moving, editor double clicks, the
// multi-selection and its drawing (the grid pack's view and the data grid), the sorting event, grid
// mode over a real query, and the toggle switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/db/DbFixture.h"
#include "platform/db/Routines.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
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
    // The base set-up goes first, as the lines after it already use conn. The function is
    // registered before any query that names it runs.
    void SetUp() override {
        DbTest::SetUp();
        // Hands its argument back unchanged, so ID keeps its value while each call adds one to the
        // counter. GridModeReadsOnlyTheRowsShownAndCountsThose measures with it how many rows were
        // really read.
        conn->Routines().AddFunction("VORNA.CONTA", {"X"}, [this](TRoutineCall& k) {
            ++produzidas;
            return k.Arg(0);
        });
        Exec("CREATE TABLE T (ID INTEGER, NOME VARCHAR(10), MARCA INTEGER)");
        // The tests count on rows coming back in this order: view row 0 is A and row 4 is E. C, at
        // row 2, is the one record marked 1.
        Exec("INSERT INTO T VALUES (1, 'A', 0), (2, 'B', 0), (3, 'C', 1), (4, 'D', 0), (5, 'E', 0)");
        // The query is not opened here, so each test can set cached updates, grid mode or buffer
        // size before its own Open.
        q = Query("SELECT VORNA.CONTA(ID) ID, NOME, MARCA FROM T");
        ds.SetDataSet(q.get());
        view = CreateComponent<TcxGridDBTableView>(&form, "View");
        view->SetDataSource(&ds);
        view->MultiSelect = true;
        nome = view->CreateColumn("ColNome");
        nome->FieldName = "NOME";
        // Makes NOME the read-only column: a click on it moves the selection but opens no editor.
        // Column 0 in the scripts is this one, column 1 is MARCA.
        nome->Editing = false;
        marca = view->CreateColumn("ColMarca");
        marca->FieldName = "MARCA";
        // The grid reaches the view through a level: the view is set on the level and the level is
        // added to the grid.
        auto* level = CreateComponent<TcxGridLevel>(&form, "Level1");
        level->SetGridView(view);
        grid = CreateComponent<TcxGrid>(&form, "Grid", &form);
        grid->AddLevel(level);
    }
    // Turns view rows into names in the order given, without sorting, so a comparison also proves
    // the order of a selection.
    std::vector<std::string> Nomes(const std::vector<int>& rows) {
        std::vector<std::string> out;
        for (int r : rows) out.push_back(view->DisplayText(r, *nome));
        return out;
    }
    int produzidas = 0;
    // Declared before form and ds, so it is destroyed after them; ds holds a bare pointer to this
    // query.
    std::unique_ptr<TQuery> q;
    TForm form{nullptr};
    TDataSource ds;
    TcxGridDBTableView* view;
    TcxGridDBColumn *nome, *marca;
    TcxGrid* grid;
};

// The order under test for one click is OnChange, then the write to the field, then
// OnEditValueChanged, then the post if ImmediatePost is on.
TEST_F(GridGestures, ACheckBoxCellTogglesWritesTheFieldAndPostsWhenAskedInThatOrder) {
    // The test edits and posts records of a plain SELECT, so cached updates are switched on before
    // Open. The other tests that change records do the same.
    q->SetCachedUpdates(true);
    q->Open();
    std::vector<std::string> log;
    TcxCheckBoxProperties& p = marca->UseCheckBox();
    p.ValueChecked = Variant(1);
    p.ValueUnchecked = Variant(0);
    // Reads the field while it still holds the old value: checking B logs "change 0", and the next
    // handler then logs "changed 1".
    p.OnChange = [&](TObject* s) { log.push_back("change " + q->FieldByName("MARCA")->AsString()); };
    p.OnEditValueChanged = [&](TObject* s) { log.push_back("changed " + q->FieldByName("MARCA")->AsString()); };
    q->BeforePost = [&](TDataSet*) { log.push_back("post"); };

    // The driver only collects steps here; they run while ShowModal has the form on screen. The
    // checks on the log therefore come after ShowModal, and checks on a state in between go into
    // Do.
    UiDriver driver;
    // Row 1 is B with MARCA 0, so this click checks it and leaves the data set in dsEdit.
    driver.ClickCell("Grid", 1, 1)
        .Do("stays in edit without ImmediatePost", [&](TCustomForm&) { EXPECT_EQ(q->State(), dsEdit); })
        .Do("post", [&](TCustomForm&) {
            // Closes the edit the first click left open, which gives the first "post" in the log.
            // ImmediatePost is set only afterwards, so the second "post" can come only from the
            // click on row 2.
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
    // The last click, on row 0, made the first record current. Record numbers start at 1, view
    // rows at 0.
    EXPECT_EQ(q->RecNo(), 1);
}

// A record's own properties win over the column's: the handler may replace what a cell uses, and
// clicks, editors and toggles then follow the replacement.
TEST_F(GridGestures, ARecordsOwnPropertiesGiveItsCellAButtonThatTheUsersClickPresses) {
    q->Open();
    auto* repositorio = CreateComponent<TcxEditRepository>(&form, "cxEditRepository1");
    auto* botao = CreateComponent<TcxEditRepositoryButtonItem>(repositorio, "cxEditRepository1ButtonItem1");
    botao->Properties.ReadOnly = true;
    botao->Properties.Buttons[0].Hint = "Visualizar as inconsistências";
    std::vector<std::string> log;
    // The sender is the column clicked, not the repository item that owns the handler, hence
    // "ColNome" in the log. The clicked record is already current when the handler reads NOME.
    botao->Properties.OnButtonClick = [&](TObject* s, int i) {
        log.push_back(static_cast<TComponent*>(s)->Name() + " " + q->FieldByName("NOME")->AsString() + " " + std::to_string(i));
    };
    // Marked records get the button in both columns; the mark column stays a check box elsewhere.
    marca->UseCheckBox().ValueChecked = Variant(1);
    marca->CheckBox()->ValueUnchecked = Variant(0);
    for (TcxGridColumn* c : {nome, marca})
        c->OnGetProperties = [&](TcxGridColumn*, int row, TcxCustomEditProperties*& p) {
            // Only the pointer is replaced, so a later change to the item's buttons reaches the
            // cells too. For unmarked records p is left alone and keeps the column's own
            // properties.
            if (view->Value(row, *marca).AsInteger() == 1) p = &botao->Properties;
        };
    // Row 2 is C, the marked record. Row 1 falls back to the column: null for NOME, which has no
    // properties of its own, and the check box for MARCA.
    EXPECT_EQ(view->CellProperties(2, *nome), &botao->Properties);
    EXPECT_EQ(view->CellProperties(1, *nome), nullptr);
    EXPECT_EQ(view->CellProperties(1, *marca), marca->CheckBox());

    UiDriver driver;
    driver.ClickCell("Grid", 2, 0)   // a read-only column: the button still answers
        .ClickCell("Grid", 1, 0)     // no button: only selects
        .ClickCell("Grid", 2, 1)     // the item is read-only: no editor, no toggle
        .Do("no editor", [&](TCustomForm&) { EXPECT_FALSE(view->EditorOpen()); })
        .Do("first button hidden", [&](TCustomForm&) {
            // Hiding the first button must not shift the numbering: the next click presses the
            // second button and reports index 1, its place in the whole list.
            botao->Properties.Buttons[0].Visible = false;
            botao->Properties.Buttons.push_back({"...", "outro"});
        })
        .ClickCell("Grid", 2, 0)
        .Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"ColNome C 0", "ColMarca C 0", "ColNome C 1"}));
    // C is still the current record and still marked, so the click on its MARCA cell pressed the
    // button without toggling the value.
    EXPECT_EQ(q->FieldByName("MARCA")->AsInteger(), 1);
    EXPECT_EQ(repositorio->Count(), 1);
    EXPECT_STREQ(repositorio->Items(0)->ClassName(), "TcxEditRepositoryButtonItem");
    EXPECT_TRUE(repositorio->Items(0)->InheritsFrom("TcxEditRepositoryItem"));
}

TEST_F(GridGestures, ALinkCellStartsOnTheUsersClickOnTheRecordClicked) {
    q->Open();
    std::vector<std::string> log;
    // Logs the current record's name, which proves that the click moved to the record before the
    // link started.
    nome->UseHyperLink().OnStartClick = [&](TObject* s) {
        log.push_back(static_cast<TComponent*>(s)->Name() + " " + q->FieldByName("NOME")->AsString());
    };
    // The marked record shows a plain text instead.
    nome->OnGetProperties = [&](TcxGridColumn*, int row, TcxCustomEditProperties*& p) {
        // p arrives holding the column's link properties; setting it to null leaves the cell
        // without any, so clicking C starts nothing.
        if (view->Value(row, *marca).AsInteger() == 1) p = nullptr;
    };
    UiDriver driver;
    // Four clicks, two starts: row 3 is D, row 2 is the marked C shown as plain text, row 1 is hit
    // in the MARCA column, and row 0 is A.
    driver.ClickCell("Grid", 3, 0).ClickCell("Grid", 2, 0).ClickCell("Grid", 1, 1).ClickCell("Grid", 0, 0).Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"ColNome D", "ColNome A"}));
    EXPECT_EQ(view->DisplayText(0, *nome), "A");
}

TEST_F(GridGestures, TheUserMovesColumnsAmongTheVisibleOnesUnlessTheViewForbidsIt) {
    q->Open();
    auto* id = view->CreateColumn("ColId");
    id->FieldName = "ID";
    auto* oculta = view->CreateColumn("ColOculta");
    oculta->Visible = false;
    // Adding a column the view already has moves it to the end instead of listing it twice; the
    // column count of 4 checked below depends on that.
    view->AddColumn(marca);   // order: ColNome, ColId, ColOculta, ColMarca
    auto visiveis = [&] {
        std::string out;
        for (TcxGridColumn* c : view->VisibleColumns()) out += c->Name() + " ";
        return out;
    };
    struct Caso {
        // Both are places among the visible columns, so the hidden ColOculta is not counted. With
        // Nome, Id, Marca showing, 0 to 2 takes Nome to the end.
        int de, para;
        std::string depois;
    } casos[] = {
        {0, 2, "ColId ColMarca ColNome "},
        {2, 0, "ColMarca ColNome ColId "},
        {1, 1, "ColNome ColId ColMarca "},
        {0, 1, "ColId ColNome ColMarca "},
    };
    for (const Caso& c : casos) {
        // Adding all four again in this sequence restores the starting order, so no case depends
        // on the one before it.
        for (TcxGridColumn* col : {nome, id, oculta, marca}) view->AddColumn(col);
        UiDriver driver;
        driver.MoveColumn("Grid", c.de, c.para).Close(mrOk);
        form.ShowModal();
        EXPECT_EQ(visiveis(), c.depois) << c.de << " -> " << c.para;
        EXPECT_EQ(view->ColumnCount(), 4);
    }
    // The cells follow the new order.
    EXPECT_EQ(view->DisplayText(0, *view->VisibleColumns()[0]), "1");
    // Three columns are visible, so the valid places are 0 to 2.
    EXPECT_FALSE(grid->UserMoveColumn(0, 3));   // no such place

    view->ColumnMoving = false;
    // Clears earlier beeps so that the count of 1 below belongs to the refused move alone. The
    // order left by the last case, Id, Nome, Marca, must also stand.
    ResetBeepCount();
    UiDriver driver;
    driver.MoveColumn("Grid", 0, 2).Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(visiveis(), "ColId ColNome ColMarca ");
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(GridGestures, ADoubleClickInAnOpenEditorIsTheEditorsAndElsewhereTheCells) {
    q->Open();
    std::vector<std::string> log;
    view->OnCellDblClick = [&](TcxGridDBTableView*, int row, TcxGridColumn*, bool&) { log.push_back("cell " + std::to_string(row)); };
    view->OnEditDblClick = [&](TcxGridDBTableView*, TcxGridColumn* c) { log.push_back("edit " + c->Name()); };
    UiDriver driver;
    // Clicking MARCA in row 3 opens an editor, so the double click is the editor's. Selecting row
    // 2 leaves no editor open, and NOME in row 4 is read-only, so those two double clicks go to
    // the cell.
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
    // Runs when a cell's style is asked for, so the handler collects just the rows that the
    // CellStyle loop below finds selected.
    view->OnCustomDrawCell = [&](TcxGridDBTableView*, int row, TcxGridColumn*, const TGridDrawState& st, TCellStyle&,
                                 bool&) {
        if (st.selected) desenhadas.push_back(row);
    };
    UiDriver driver;
    // Ctrl adds to the selection: rows 3, 0 and 2 give D, A, C, not the order on screen.
    driver.SelectRow("Grid", 3).SelectRow("Grid", 0, ssCtrl).SelectRow("Grid", 2, ssCtrl)
        .Do("three, in the order chosen", [&](TCustomForm&) {
            EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"D", "A", "C"}));
            // Index 1 is the second row chosen, A, whose record number is 1.
            EXPECT_EQ(view->SelectedRecNo(1), 1);
        })
        .SelectRow("Grid", 0, ssCtrl)   // chosen already: leaves the selection
        .Do("two", [&](TCustomForm&) { EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"D", "C"})); })
        .SelectRow("Grid", 4)           // a plain choice replaces it
        .Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"E"}));
    // Only row 4 may carry the Selection style; the others keep the default window colours. The
    // loop asks for each row once, so the drawing log ends as exactly {4}.
    for (int r = 0; r < 5; ++r) {
        TCellStyle st = view->CellStyle(r, *nome);
        EXPECT_EQ(st.Color, r == 4 ? clNavy : clWindow) << r;
        EXPECT_EQ(st.FontColor, r == 4 ? clWhite : clWindowText) << r;
    }
    EXPECT_EQ(desenhadas, std::vector<int>{4});
    view->SelectAll();
    EXPECT_EQ(view->SelectedRecordCount(), 5);
    // SelectAll lists the rows from top to bottom, whatever was chosen before.
    EXPECT_EQ(Nomes(view->SelectedRows()), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    view->ClearSelection();
    EXPECT_EQ(view->SelectedRecordCount(), 0);
    // Selects one row first, so that the reload has a selection to lose.
    view->SelectRow(1);
    q->Close();   // a reload forgets the selection
    q->Open();
    EXPECT_EQ(view->SelectedRecordCount(), 0);
}

TEST_F(GridGestures, SortingChangesReportTheColumnsInSortOrderAndGridModeLeavesTheOrderToTheDataSet) {
    q->Open();
    view->DataController.GridMode = true;
    std::vector<std::string> ordens;
    // Writes down the whole sort on each event, in the order of precedence. The number of entries
    // thus also shows how often the event fired.
    view->DataController.OnSortingChanged = [&](TObject*) {
        std::string o;
        for (TcxGridColumn* c : view->SortedColumns())
            o += c->FieldName + (c->SortOrder == TcxDataSortOrder::soDescending ? " DESC;" : " ASC;");
        ordens.push_back(o);
    };
    // A plain click sorts ascending, a second on the same column turns it to descending, and Shift
    // adds a column behind the ones already sorted.
    view->HeaderClick(*marca);
    view->HeaderClick(*marca);
    view->HeaderClick(*nome, ssShift);
    nome->Sorting = false;
    view->HeaderClick(*nome);   // not sortable: nothing changes
    EXPECT_EQ(ordens, (std::vector<std::string>{"MARCA ASC;", "MARCA DESC;", "MARCA DESC;NOME ASC;"}));
    // Grid mode keeps the data set's order; without it the view sorts in memory.
    EXPECT_EQ(view->DisplayText(0, *nome), "A");
    // The sort chosen in grid mode was kept, and now takes effect: MARCA descending puts C, the
    // only marked record, first.
    view->DataController.GridMode = false;
    EXPECT_EQ(view->DisplayText(0, *nome), "C");
    // MARCA goes from descending to ascending, and NOME drops out of the sort because Shift is not
    // held.
    view->HeaderClick(*marca);   // a plain click sorts by that column alone
    EXPECT_EQ(ordens.back(), "MARCA ASC;");
}

TEST_F(GridGestures, GridModeReadsOnlyTheRowsShownAndCountsThose) {
    // Adds IDs 6 to 500, that is 495 rows, for 500 in all. The recursion ends because the row with
    // 500 no longer meets I < 500.
    Exec("WITH RECURSIVE N(I) AS (SELECT 6 UNION ALL SELECT I + 1 FROM N WHERE I < 500) "
         "INSERT INTO T SELECT I, 'X' || I, 0 FROM N");
    marca->FooterKind = TcxSummaryKind::skCount;
    view->DataController.GridMode = true;
    view->DataController.GridModeBufferCount = 10;
    q->Open();
    EXPECT_EQ(view->RowCount(), 10);
    // The footer counts the rows read so far, not the 500 in the table.
    EXPECT_EQ(view->FooterSummaryValue(*marca).AsInteger(), 10);
    EXPECT_EQ(view->DisplayText(9, *nome), "X10");
    // Ten rows are needed; the bound leaves room for two read ahead, yet fails if the whole table
    // is fetched.
    EXPECT_LE(produzidas, 12);
    // Moving the focus down reads on.
    EXPECT_TRUE(view->FocusRow(14));
    // Row 14 is the fifteenth, so the view reads just far enough to hold it, and the record with
    // ID 15 becomes current.
    EXPECT_EQ(view->RowCount(), 15);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "X15");
    EXPECT_LE(produzidas, 17);
    // Without grid mode the view holds all the data, so the remaining rows are read at once.
    view->DataController.GridMode = false;
    EXPECT_EQ(view->RowCount(), 500);
}

TEST_F(GridGestures, TheDataGridMarksRowsOnlyWhileMultiSelectIsOnAndListsThemInTheDataSetsOrder) {
    q->SetCachedUpdates(true);
    q->Open();
    auto* dbgrid = CreateComponent<TDBGrid>(&form, "DBGrid1", &form);
    dbgrid->SetDataSource(&ds);
    // Reading a marked record means moving to it, so the current record is saved first and
    // restored at the end. The checks on RecNo and CurrentRowSelected rely on that.
    auto marcados = [&] {
        std::vector<std::string> out;
        TBookmark atual = q->GetBookmark();
        for (int i = 0; i < dbgrid->SelectedRows().Count(); ++i) {
            q->GotoBookmark(dbgrid->SelectedRows().Items(i));
            out.push_back(q->FieldByName("NOME")->AsString());
        }
        q->GotoBookmark(atual);
        return out;
    };
    std::vector<int> desenhadas;
    dbgrid->OnDrawColumnCell = [&](TObject*, int recNo, TColumn*, const TGridDrawState& st, TCellStyle&) {
        if (st.selected) desenhadas.push_back(recNo);
    };
    UiDriver driver;
    // For the data grid the number is a record number from 1, unlike the view's rows from 0: 4, 3
    // and 1 below are D, C and A.
    driver.SelectRow("DBGrid1", 2, ssCtrl)
        .Do("single selection: nothing marked", [&](TCustomForm&) {
            EXPECT_EQ(dbgrid->SelectedRows().Count(), 0);
            EXPECT_FALSE(dbgrid->SelectedRows().CurrentRowSelected());
            dbgrid->SelectedRows().SetCurrentRowSelected(true);   // no multi-selection to mark in
            EXPECT_EQ(dbgrid->SelectedRows().Count(), 0);
            dbgrid->DBOptions |= dgMultiSelect;
        })
        .SelectRow("DBGrid1", 4).SelectRow("DBGrid1", 3, ssCtrl).SelectRow("DBGrid1", 1, ssCtrl)
        .SelectRow("DBGrid1", 4, ssCtrl)   // marked already: unmarks it
        .Do("two marked, in the data set's order", [&](TCustomForm&) {
            EXPECT_EQ(marcados(), (std::vector<std::string>{"A", "C"}));
            // Unmarking D still leaves it current, so the current row and the marked rows are
            // separate things.
            EXPECT_EQ(q->RecNo(), 4);
            EXPECT_FALSE(dbgrid->SelectedRows().CurrentRowSelected());
            q->SetRecNo(3);
            EXPECT_TRUE(dbgrid->SelectedRows().CurrentRowSelected());
            // CellStyle runs OnDrawColumnCell, which logs the marked records, 1 and 3.
            for (int rec = 1; rec <= 5; ++rec) dbgrid->CellStyle(rec, 1);   // not the selected column
            EXPECT_EQ(desenhadas, (std::vector<int>{1, 3}));
        })
        .SelectRow("DBGrid1", 2)   // a plain choice leaves that row alone marked
        .Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(marcados(), std::vector<std::string>{"B"});
    q->SetRecNo(5);
    dbgrid->SelectedRows().SetCurrentRowSelected(true);
    EXPECT_EQ(marcados(), (std::vector<std::string>{"B", "E"}));
    // E is current here, because marcados() went back to it, so E is the record deleted and only B
    // stays marked.
    q->Delete();   // a record that leaves the data set leaves the list
    EXPECT_EQ(marcados(), std::vector<std::string>{"B"});
    // One mark is left, at index 0, so index 1 is past the end and raises.
    EXPECT_THROW(dbgrid->SelectedRows().Items(1), EListError);
    dbgrid->SelectedRows().Clear();
    EXPECT_EQ(dbgrid->SelectedRows().Count(), 0);
    // Switching multi-selection off drops the marks; so does a reload.
    for (bool reload : {false, true}) {
        q->SetRecNo(1);
        dbgrid->SelectedRows().SetCurrentRowSelected(true);
        ASSERT_EQ(dbgrid->SelectedRows().Count(), 1);
        if (reload) {
            q->Close();
            q->Open();
        } else {
            dbgrid->DBOptions &= ~dgMultiSelect;
            EXPECT_EQ(dbgrid->SelectedRows().Count(), 0);
            // Switched on again before the last check, which proves that the old marks do not come
            // back and lets the next pass mark a row.
            dbgrid->DBOptions |= dgMultiSelect;
        }
        EXPECT_EQ(dbgrid->SelectedRows().Count(), 0) << reload;
    }
}

// The event follows real changes only, whether they come from the user or from code.
TEST(ToggleSwitch, ItsChangeEventRunsOnEveryChangeOfState) {
    TForm form(nullptr);
    auto* toggle = CreateComponent<TdxToggleSwitch>(&form, "Toggle", &form);
    std::vector<bool> log;
    toggle->Properties.OnChange = [&](TObject*) { log.push_back(toggle->Checked()); };
    toggle->SetChecked(false);   // no change
    UiDriver driver;
    // Check turns it on and Click turns it off. The last step asks for the state it already has,
    // so it logs nothing.
    driver.Check("Toggle").Click("Toggle").Check("Toggle", false).Close(mrOk);
    form.ShowModal();
    toggle->SetChecked(true);
    EXPECT_EQ(log, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(toggle->DumpValue(), "on");
}

}  // namespace

namespace {

// The steps that find a row by what a column shows, and what the user read off the screen.
TEST_F(GridGestures, ARowIsFoundByTheTextOfAColumnAndWhatTheUserReadIsKept) {
    q->SetCachedUpdates(true);
    q->Open();
    auto* dbgrid = CreateComponent<TDBGrid>(&form, "DBGrid1", &form);
    dbgrid->SetDataSource(&ds);
    // The first column has its own caption; the second is given none and shows its field name.
    dbgrid->AddColumn("NOME", "Nome");
    dbgrid->AddColumn("MARCA");
    auto* rotulo = CreateComponent<TLabel>(&form, "Total", &form);
    rotulo->SetCaption("5 títulos");
    marca->UseCheckBox().ValueChecked = Variant(1);
    marca->CheckBox()->ValueUnchecked = Variant(0);
    UiDriver driver;
    // The row is searched for by the text shown, so the script need not know its number.
    driver.SelectRowWith("DBGrid1", "Nome", "D")   // by the column's caption
        .Do("on D", [&](TCustomForm&) { EXPECT_EQ(q->FieldByName("NOME")->AsString(), "D"); })
        .SelectRowWith("Grid", "NOME", "B")         // by the field's name, in the grid pack's view
        .Do("on B", [&](TCustomForm&) { EXPECT_EQ(q->FieldByName("NOME")->AsString(), "B"); })
        .ClickCellWith("Grid", "NOME", "E", "MARCA")
        .Look("DBGrid1")
        .Look("Total")
        .Close(mrOk);
    form.ShowModal();
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    // What Look recorded stays with the driver after the form has closed, under the control's
    // name.
    const SeenRecord& grade = driver.Seen("DBGrid1");
    EXPECT_EQ(grade.captions, (std::vector<std::string>{"Nome", "MARCA"}));
    ASSERT_EQ(grade.rows.size(), 5u);
    EXPECT_EQ(grade.Cell(4, "NOME"), "E");
    EXPECT_EQ(grade.Cell(4, "MARCA"), "1");   // the click checked it
    // A row past the end gives an empty text and an unknown column gives -1; only a control that
    // was never looked at raises.
    EXPECT_EQ(grade.Cell(9, "NOME"), "");
    EXPECT_EQ(grade.Column("nada"), -1);
    EXPECT_EQ(driver.Seen("Total").text, "5 títulos");
    EXPECT_THROW(driver.Seen("Ninguem"), EUiScriptFailure);

    // A text no row shows, or a column the grid lacks, fails the step with the trail (the failure
    // leaves the form on the screen: hidden before the next case shows it again).
    const struct {
        const char* coluna;
        const char* texto;
        const char* erro;
    } falhas[] = {{"NOME", "Z", "Nenhuma linha da grade DBGrid1 mostra \"Z\" na coluna NOME"},
                  {"OUTRA", "A", "A grade DBGrid1 não tem a coluna OUTRA"}};
    for (const auto& f : falhas) {
        UiDriver falha;
        // The first step already fails, so Close is not reached and ShowModal leaves by the
        // exception.
        falha.SelectRowWith("DBGrid1", f.coluna, f.texto).Close(mrOk);
        EXPECT_THROW(form.ShowModal(), EUiScriptFailure) << f.coluna;
        form.Hide();
        // Failure() also holds the trail of steps, so the message is searched for inside it rather
        // than compared whole.
        EXPECT_NE(falha.Failure().find(f.erro), std::string::npos) << falha.Failure();
    }
}

}  // namespace
