/*
 * Checks how bound controls and grids pass values to and from a data set: when a choice or typed
 * text reaches the field, how controls follow scrolling, and which events run. One fixture opens a
 * three-row query for a form with edits, a button and a grid; the other feeds a grid view from
 * memory, where sorting, grouping and sums can be set up by hand. User actions are queued on a
 * UiDriver and run when ShowModal is called, so expectations inside a Do step see the state at
 * that point, and those after ShowModal see the final one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Currency.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbFixture.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/RxCtrls.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"

using namespace vorna;

namespace {

// A screen with an edit, a data-aware edit on a query field, a button and a grid; KeyPreview
// with the Enter rule and Esc clicking the exit button.
class TCustomerForm : public TForm {
    VORNA_CLASS(TCustomerForm, TForm)
public:
    // Creation order matters for the Enter rule: SelectNext goes from DBEdit1 to B_Sair, created
    // right after it. The data set is borrowed and must outlive the form.
    explicit TCustomerForm(TDataSet& ds) : TForm(nullptr) {
        SetName("F_Cliente");
        KeyPreview = true;
        DS = CreateComponent<TDataSource>(this, "DS_Cliente");
        DS->SetDataSet(&ds);
        Edit1 = CreateComponent<TEdit>(this, "Edit1", this);
        DBEdit1 = CreateComponent<TDBEdit>(this, "DBEdit1", this);
        DBEdit1->SetDataSource(DS);
        DBEdit1->SetDataField("NOME");
        B_Sair = CreateComponent<TButton>(this, "B_Sair", this);
        // Clicking the button ends ShowModal with mrAbort, which is how Esc closes the form.
        B_Sair->ModalResult = mrAbort;
        Grid = CreateComponent<TDBGrid>(this, "DBGrid1", this);
        Grid->SetDataSource(DS);
        // Records the key before changing it, so seen keeps Enter and Esc too. Setting key to 0
        // uses the key up: the focused control does not get it, and after Enter the test for 27
        // cannot match.
        OnKeyPress = [this](TObject*, char& key) {
            seen.push_back(key);
            if (key == 13) { key = 0; SelectNext(ActiveControl()); }
            if (key == 27) { key = 0; B_Sair->Click(); }
        };
    }
    TDataSource* DS;
    TEdit* Edit1;
    TDBEdit* DBEdit1;
    TButton* B_Sair;
    TDBGrid* Grid;
    std::string seen;
};

// A radio group "Codigo" on CODIGO: items "um", "dois", "três" for 1, 2, 3.
TDBRadioGroup* RadioCodigo(TCustomerForm& f) {
    // Items and Values run in parallel: the field's value picks the button and the chosen button's
    // value is written. CODIGO 1 matches Values[0] and shows "um"; choosing index 2 writes 3.
    auto* radio = CreateComponent<TDBRadioGroup>(&f, "Codigo", &f);
    radio->Items = {"um", "dois", "três"};
    radio->Values = {"1", "2", "3"};
    radio->SetDataSource(f.DS);
    radio->SetDataField("CODIGO");
    return radio;
}

class DataAware : public vorna::test::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Exec("CREATE TABLE CLIENTE (CODIGO INTEGER, NOME VARCHAR(30), VALOR NUMERIC(15,2))");
        Exec("INSERT INTO CLIENTE VALUES (1, 'Ana', 10.5), (2, 'Bruno', 20.25), (3, 'Carla', 7)");
        // With this order record n holds CODIGO n, which the tests rely on when they compare
        // record numbers with values.
        q = Query("SELECT CODIGO, NOME, VALOR FROM CLIENTE ORDER BY CODIGO");
        // Cached updates keep posted edits, inserts and deletes in the query's own cache rather
        // than sending them to the table at once.
        q->SetCachedUpdates(true);
        q->Open();
    }
    std::unique_ptr<TQuery> q;
};

TEST_F(DataAware, TypingIntoTheBoundEditEditsTheRecordAndEnterAndEscFollowTheFormsRules) {
    UiDriver driver;
    TCustomerForm f(*q);
    // The typed text replaces "Ana" and puts the query in edit state, but the field gets it when
    // Enter moves the focus away. Esc then closes the form through B_Sair.
    driver.TypeText("DBEdit1", "ABC")
        .Do("edit state", [&](TCustomForm&) {
            EXPECT_EQ(q->State(), dsEdit);
            EXPECT_EQ(f.DBEdit1->Text(), "ABC");
        })
        .PressKey(VK_RETURN)
        .Do("moved on and wrote the field", [&](TCustomForm& form) {
            EXPECT_EQ(form.ActiveControl(), f.B_Sair);
            EXPECT_EQ(q->FieldByName("NOME")->AsString(), "ABC");
        })
        .PressKey(VK_ESCAPE);
    EXPECT_EQ(f.ShowModal(), mrAbort);
    EXPECT_EQ(f.seen, "ABC\r\x1b");   // the form saw every key first
    EXPECT_EQ(driver.StepsLeft(), 0);
}

// Needs no ShowModal: binding alone loads the edit, and the keys go in through the form's
// TypeChar. A read-only field makes its edit read-only, so the typed x gives one beep and the
// query stays in browse state.
TEST_F(DataAware, BoundEditFollowsScrollingAndRefusesWhatTheFieldCannotTake) {
    TCustomerForm f(*q);
    EXPECT_EQ(f.DBEdit1->Text(), "Ana");
    q->Next();
    EXPECT_EQ(f.DBEdit1->Text(), "Bruno");
    q->FieldByName("NOME")->ReadOnly = true;
    ResetBeepCount();
    f.DBEdit1->SetFocus();
    f.TypeChar('x');
    EXPECT_EQ(f.DBEdit1->Text(), "Bruno");
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_TRUE(f.DBEdit1->ReadOnly());
}

TEST_F(DataAware, AnInvalidNumberRaisesOnExitAndKeepsTheFocus) {
    TCustomerForm f(*q);
    f.DBEdit1->SetDataField("VALOR");
    f.DBEdit1->SetFocus();
    ResetBeepCount();
    for (char c : std::string("1a2")) f.TypeChar(c);   // letters are refused by a number field
    EXPECT_EQ(f.DBEdit1->Text(), "12");
    EXPECT_EQ(BeepCount(), 1);
    // SetText skips the check made on typed characters, so a text that cannot be converted gets
    // in: the comma is the decimal sign here, and two of them make no number.
    f.DBEdit1->SetText("1,2,3");
    // Leaving the edit is what converts its text. The exception stops the move, so the user stays
    // on the text to be corrected.
    EXPECT_THROW(f.Edit1->SetFocus(), EConvertError);
    EXPECT_EQ(f.ActiveControl(), f.DBEdit1);
    char esc = 27;   // Esc reaching the edit gives the field's value back
    // Called on the control itself, not typed through the form, whose OnKeyPress would take Esc
    // and click B_Sair. With the field's own text back, the next focus change succeeds.
    f.DBEdit1->KeyPress(esc);
    EXPECT_EQ(f.DBEdit1->Text(), q->FieldByName("VALOR")->Text());
    EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 10.5);
    f.Edit1->SetFocus();
    EXPECT_EQ(f.ActiveControl(), f.Edit1);
}

TEST_F(DataAware, PostWritesThePendingTextOfTheFocusedEdit) {
    TCustomerForm f(*q);
    f.DBEdit1->SetFocus();
    f.DBEdit1->SetText("Ana Maria");
    // The focus is still in the edit, so no exit has carried the text to the field. Post has to
    // collect it from the control first, or "Ana" would be kept.
    q->Post();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Ana Maria");
    EXPECT_EQ(q->State(), dsBrowse);
}

// Data-aware controls share the TCustom ancestors with the plain ones but do not descend from the
// plain classes. Code that asks for "TEdit" or "TCheckBox" by name therefore misses them, while
// "TCustomEdit" and "TCustomCheckBox" find them.
TEST(DataAwareClasses, DescendantsAndExactClassesAsTheHelpersTestThem) {
    TForm form(nullptr);
    TDBEdit dbEdit(&form);
    TcxDBDateEdit cxDate(&form);
    TcxDBSpinEdit cxSpin(&form);
    TDBCheckBox dbCheck(&form);
    TDBDateEdit rxDate(&form);
    TRxDBCalcEdit rxCalc(&form);
    TcxGrid grid(&form);
    EXPECT_TRUE(dbEdit.InheritsFrom("TCustomEdit"));
    EXPECT_FALSE(dbEdit.InheritsFrom("TEdit"));
    EXPECT_STREQ(cxDate.ClassName(), "TcxDBDateEdit");
    EXPECT_TRUE(cxDate.InheritsFrom("TcxCustomDateEdit"));
    EXPECT_FALSE(cxDate.InheritsFrom("TCustomEdit"));   // the grid pack's editors are a family apart
    EXPECT_TRUE(cxSpin.InheritsFrom("TcxCustomEdit"));
    EXPECT_TRUE(dbCheck.InheritsFrom("TCustomCheckBox"));
    EXPECT_FALSE(dbCheck.InheritsFrom("TCheckBox"));
    EXPECT_TRUE(rxDate.InheritsFrom("TCustomEdit"));
    EXPECT_TRUE(rxCalc.InheritsFrom("TCustomNumEdit"));
    EXPECT_TRUE(grid.InheritsFrom("TWinControl"));
}

TEST_F(DataAware, ChoicesAreWrittenAtOnceAndLookupsListKeyAndDisplay) {
    UiDriver driver;
    // K is the key that gets stored and D the text that is listed. The record's "Ana" matches
    // neither key, so the lookup's value comes from the choice made below.
    auto kinds = Query("SELECT 'F' AS K, 'Física' AS D UNION ALL SELECT 'J', 'Jurídica'");
    kinds->Open();
    TCustomerForm f(*q);
    auto* listSource = CreateComponent<TDataSource>(&f, "DS_Tipo");
    listSource->SetDataSet(kinds.get());
    auto* lookup = CreateComponent<TDBLookupComboBox>(&f, "Tipo", &f);
    lookup->SetDataSource(f.DS);
    lookup->SetDataField("NOME");
    lookup->SetListSource(listSource);
    lookup->SetKeyField("K");
    lookup->SetListField("D");
    TDBRadioGroup* radio = RadioCodigo(f);
    EXPECT_EQ(radio->ItemIndex(), 0);
    ASSERT_EQ(lookup->Items().size(), 2u);
    EXPECT_EQ(lookup->Items()[1].display, "Jurídica");
    // The lookup is chosen by its text and the radio group by index, counted from 0: "Jurídica"
    // writes its key J to NOME, and index 2 writes 3 to CODIGO.
    driver.SelectItem("Tipo", "Jurídica").SelectItem("Codigo", 2).Close(mrOk);
    f.ShowModal();
    // Both values are in the record, yet nothing has posted it.
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "J");
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 3);
    EXPECT_EQ(lookup->Text(), "Jurídica");
    EXPECT_EQ(kinds->FieldByName("K")->AsString(), "J");   // the list follows the choice
}

// A choice in a bound combo is written at once and reported by OnChange after it, with the item
// chosen; choosing the item it already shows reports no change.
TEST_F(DataAware, ABoundComboReportsTheUsersChoiceAfterWritingIt) {
    UiDriver driver;
    TCustomerForm f(*q);
    auto* combo = CreateComponent<TDBComboBox>(&f, "Nome", &f);
    combo->Items = {"Ana", "Bruno", "Carla"};
    combo->SetDataSource(f.DS);
    combo->SetDataField("NOME");
    std::vector<std::string> vistos;
    combo->OnChange = [&](TObject*) {
        // Reads the field inside the event: were OnChange run before the write, the first entry
        // would be "2 Ana" instead of "2 Carla".
        vistos.push_back(std::to_string(combo->ItemIndex()) + " " + q->FieldByName("NOME")->AsString());
    };
    // Three choices give two reports, because the second one picks the item already shown. Index 2
    // is "Carla", and "Bruno" is index 1.
    driver.SelectItem("Nome", 2).SelectItem("Nome", 2).SelectItem("Nome", "Bruno").Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(vistos, (std::vector<std::string>{"2 Carla", "1 Bruno"}));
}

TEST_F(DataAware, ALookupWithSeveralListFieldsListsThemAllAndShowsTheFirst) {
    auto kinds = Query("SELECT 0 AS K, '<Todos>' AS D UNION ALL SELECT 2, 'BANCO'");
    kinds->Open();
    TCustomerForm f(*q);
    auto* listSource = CreateComponent<TDataSource>(&f, "DS_Tipo");
    listSource->SetDataSet(kinds.get());
    auto* lookup = CreateComponent<TDBLookupComboBox>(&f, "Tipo", &f);
    lookup->SetListSource(listSource);
    lookup->SetKeyField("K");
    // The list is split at the semicolon and the blank after it is ignored. Each item gets one
    // column per field, numbers as text, so the second is "BANCO" and "2" with "BANCO" as its
    // display.
    lookup->SetListField("D; K");
    const std::vector<TLookupItem> items = lookup->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].columns, (std::vector<std::string>{"BANCO", "2"}));
    EXPECT_EQ(items[1].display, "BANCO");
    UiDriver driver;
    driver.SelectItem("Tipo", "BANCO").Close(mrOk);
    f.ShowModal();
    // No data source or field was set on this lookup, so the chosen key is held by the control
    // itself.
    EXPECT_EQ(lookup->KeyValue().AsInteger(), 2);
    EXPECT_EQ(lookup->Text(), "BANCO");
}

TEST_F(DataAware, ADisabledItemOfABoundRadioGroupLeavesTheRecordAlone) {
    UiDriver driver;
    TCustomerForm f(*q);
    TDBRadioGroup* radio = RadioCodigo(f);
    // Button 1 is "dois". A choice of it must not even start an edit, so the step below expects
    // browse state as well as the old index.
    radio->Buttons(1)->SetEnabled(false);
    driver.SelectItem("Codigo", "dois")
        .Do("nothing written", [&](TCustomForm&) {
            EXPECT_EQ(q->State(), dsBrowse);
            EXPECT_EQ(radio->ItemIndex(), 0);
        })
        .SelectItem("Codigo", "três").Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 3);
}

// A bound radio group reports a change of its field's value, whoever made it: the user's choice,
// a move to a record of another value, a program writing the field; the same value again is no
// change.
TEST_F(DataAware, ABoundRadioGroupReportsEachChangeOfItsFieldsValue) {
    UiDriver driver;
    TCustomerForm f(*q);
    TDBRadioGroup* radio = RadioCodigo(f);
    std::vector<std::string> vistos;
    // Joins the group's value with the field's, so each entry also shows that the two agree when
    // the event runs.
    radio->OnChange = [&](TObject*) { vistos.push_back(radio->Value() + "/" + q->FieldByName("CODIGO")->AsString()); };
    driver.SelectItem("Codigo", "três").SelectItem("Codigo", "três").Close(mrOk);
    f.ShowModal();
    // Cancel takes CODIGO from 3 back to 1, which is reported as "1/1" although the form is
    // already closed: the binding lasts as long as the controls do.
    q->Cancel();
    EXPECT_EQ(vistos, (std::vector<std::string>{"3/3", "1/1"}));
    // Moving to record 2 reports "2/2", writing 2 again reports nothing, and writing 1 reports
    // "1/1".
    q->Next();
    q->Edit();
    q->FieldByName("CODIGO")->SetAsInteger(2);   // record 2 already holds 2
    q->FieldByName("CODIGO")->SetAsInteger(1);
    EXPECT_EQ(vistos, (std::vector<std::string>{"3/3", "1/1", "2/2", "1/1"}));
}

// Its click comes both from a user's choice and from the field moving it; a handler meant for the
// user's choices tells them apart, and a choice made by code stays a choice.
TEST_F(DataAware, ABoundRadioGroupTellsAUsersChoiceFromItsFieldMovingIt) {
    UiDriver driver;
    TCustomerForm f(*q);
    TDBRadioGroup* radio = RadioCodigo(f);
    std::vector<std::string> cliques;
    // FollowingField is true while the field is moving the group, so the handler has to ask during
    // the click; after the last one it is false again.
    radio->OnClick = [&](TObject*) { cliques.push_back(radio->Value() + (radio->FollowingField() ? " campo" : " escolha")); };
    driver.SelectItem("Codigo", "três").Close(mrOk);
    f.ShowModal();
    q->Cancel();   // the record goes back to 1
    q->Next();     // record 2
    q->Edit();
    q->FieldByName("CODIGO")->SetAsInteger(3);
    // Goes through the group and not the field, so it counts as a choice and gives "1 escolha",
    // while the SetAsInteger before it gives "3 campo".
    radio->SetItemIndex(0);
    EXPECT_EQ(cliques, (std::vector<std::string>{"3 escolha", "1 campo", "2 campo", "3 campo", "1 escolha"}));
    EXPECT_FALSE(radio->FollowingField());
}

TEST_F(DataAware, ABoundRichEditKeepsTheWholePlainTextWithItsLineBreaks) {
    Exec("CREATE TABLE COMENTARIO (ID INTEGER, TEXTO VARCHAR(4000))");
    std::string longText(499, 'x');
    Exec("INSERT INTO COMENTARIO VALUES (1, '" + longText + "')");
    auto c = Query("SELECT ID, TEXTO FROM COMENTARIO");
    c->SetCachedUpdates(true);
    c->Open();
    UiDriver driver;
    // A bare TForm, because the OnKeyPress of TCustomerForm would take Enter as a move to the next
    // control and no line break would reach the text.
    TForm form(nullptr);
    auto* ds = CreateComponent<TDataSource>(&form, "Ds_Comentario");
    ds->SetDataSet(c.get());
    auto* rich = CreateComponent<TDBRichEdit>(&form, "DBRichEdit1", &form);
    rich->SetDataSource(ds);
    rich->SetDataField("TEXTO");
    CreateComponent<TEdit>(&form, "Edit1", &form);
    EXPECT_EQ(rich->Text(), longText);
    // The caret goes to 499, the end of the text, with nothing selected, so y is added and
    // replaces nothing. Moving to Edit1 before closing makes the control write its text to the
    // field.
    driver.Focus("DBRichEdit1")
        .Do("caret at the end", [&](TCustomForm&) { rich->SetSelStart(499); rich->SetSelLength(0); })
        .TypeText("DBRichEdit1", "y").PressKey(VK_RETURN).TypeText("DBRichEdit1", "z")
        .Focus("Edit1").Close(mrOk);
    form.ShowModal();
    // Enter is stored as the two characters CR and LF, so the field ends up with 499 + 1 + 2 + 1 =
    // 503 characters.
    EXPECT_EQ(c->FieldByName("TEXTO")->AsString(), longText + "y\r\nz");
    EXPECT_TRUE(rich->InheritsFrom("TCustomRichEdit"));
    EXPECT_TRUE(rich->InheritsFrom("TCustomMemo"));
    EXPECT_STREQ(rich->ClassName(), "TDBRichEdit");
}

TEST_F(DataAware, ABoundEditTakesItsTextFieldsSizeAsItsLimitWhileABoundMemoKeepsTheScreensLimit) {
    TCustomerForm f(*q);
    auto* memo = CreateComponent<TDBMemo>(&f, "DBMemo1", &f);
    // Set before binding, to show that neither the binding nor a later load replaces it with the
    // field's size of 30.
    memo->MaxLength = 5;
    memo->SetDataSource(f.DS);
    memo->SetDataField("NOME");
    q->Next();   // every load of the record
    EXPECT_EQ(f.DBEdit1->MaxLength, 30);
    EXPECT_EQ(memo->MaxLength, 5);
    f.DBEdit1->MaxLength = 6;   // a program's limit survives the loads
    q->Next();
    EXPECT_EQ(f.DBEdit1->MaxLength, 6);
    memo->SetFocus();
    // The query is on record 3 and "Carla" already fills the limit of 5, so it has to be selected
    // for typing to replace it. The letters a to e then fit, and f and g are refused.
    memo->SelectAll();
    for (char c : std::string("abcdefg")) f.TypeChar(c);
    EXPECT_EQ(memo->Text(), "abcde");
}

// No columns are created here, so the grid shows the query's three fields. Rows count from 1 and
// columns from 0: CellText(2, 1) is the NOME of record 2, read while the query stays on record 3.
TEST_F(DataAware, DBGridTitleClickDoubleClickRowsAndColumns) {
    UiDriver driver;
    TCustomerForm f(*q);
    std::vector<std::string> log;
    f.Grid->OnTitleClick = [&](TColumn* c) { log.push_back("title " + c->FieldName); };
    f.Grid->OnDblClick = [&](TObject*) { log.push_back("dbl " + q->FieldByName("NOME")->AsString()); };
    driver.ClickTitle("DBGrid1", 1).SelectRow("DBGrid1", 3).DblClick("DBGrid1")
        .Do("columns", [&](TCustomForm&) {
            EXPECT_EQ(f.Grid->VisibleColumns().size(), 3u);
            EXPECT_EQ(f.Grid->CellText(2, 1), "Bruno");
            EXPECT_EQ(q->RecNo(), 3);
        })
        .PressKey(VK_RIGHT).PressKey(VK_UP).Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"title NOME", "dbl Carla"}));
    // A title click does not select its column: the selection is still on column 0, so one Right
    // reaches NOME. Up then goes from record 3 to 2.
    EXPECT_EQ(f.Grid->SelectedField()->FieldName(), "NOME");
    EXPECT_EQ(q->RecNo(), 2);
}

// A currency column in memory, for exact sums.
class GridPack : public ::testing::Test {
protected:
    void SetUp() override {
        cds.FieldDefs.Add("TITULO", ftString, 10);
        cds.FieldDefs.Add("VALOR", ftCurrency);
        cds.CreateDataSet();
        // The titles are out of order on purpose of the sort tests: records 1 to 3 are A, C, B, so
        // a sorted view differs from the record order. The comma is the decimal sign.
        for (auto [t, v] : {std::pair{"A", "0,10"}, {"C", "0,20"}, {"B", "1234,05"}})
            cds.AppendRecord({Variant(t), Variant(Currency::FromString(v))});
        cds.First();
        ds.SetDataSet(&cds);
        view = CreateComponent<TcxGridDBTableView>(&form, "View");
        view->SetDataSource(&ds);
        titulo = view->CreateColumn("ColTitulo");
        titulo->FieldName = "TITULO";
        valor = view->CreateColumn("ColValor");
        valor->FieldName = "VALOR";
        valor->FooterKind = TcxSummaryKind::skSum;
        auto* level = CreateComponent<TcxGridLevel>(&form, "Level1");
        // The view reaches the grid through a level: the level names the view and the grid lists
        // the level.
        level->SetGridView(view);
        grid = CreateComponent<TcxGrid>(&form, "Grid", &form);
        grid->AddLevel(level);
    }
    TForm form{nullptr};
    TClientDataSet cds;
    TDataSource ds;
    // The form owns the components behind these pointers, so the fixture does not delete them.
    TcxGridDBTableView* view;
    TcxGridDBColumn *titulo, *valor;
    TcxGrid* grid;
};

TEST_F(GridPack, FooterSumOfACurrencyColumnEqualsTheDataSetsSum) {
    // Adds in Currency because decimal amounts such as 0,10 and 0,20 are exact there, unlike in
    // binary floating point. The three values give 1234,35, and the footer must match to the last
    // digit.
    Currency sum;
    for (cds.First(); !cds.Eof(); cds.Next()) sum = sum + cds.FieldByName("VALOR")->AsCurrency();
    Variant footer = view->FooterSummaryValue(*valor);
    EXPECT_EQ(footer.AsCurrency(), sum);
    EXPECT_EQ(footer.AsCurrency(), Currency::FromString("1234,35"));
    EXPECT_EQ(view->FooterSummaryText(*valor), "1.234,35");
    // The kind is read again on each request: as a count the same footer gives 3, a number of
    // records and not an amount.
    valor->FooterKind = TcxSummaryKind::skCount;
    EXPECT_EQ(view->FooterSummaryValue(*valor).AsInteger(), 3);
}

TEST_F(GridPack, HeaderClickSortsAndRunsTheHandlerAndDoubleClickSeesTheFocusedRow) {
    UiDriver driver;
    std::vector<std::string> log;
    view->OnColumnHeaderClick = [&](TcxGridDBTableView*, TcxGridColumn* c) { log.push_back("header " + c->Name()); };
    view->OnCellDblClick = [&](TcxGridDBTableView* v, int row, TcxGridColumn*, bool&) {
        // The row is a position in the view's order, not a record number, so the text has to be
        // asked of the view.
        log.push_back("dbl " + v->DisplayText(row, *titulo));
    };
    // The first click sorts A, B, C and the second turns it round. Row 0, counted from 0 in this
    // view, is therefore C when it is double-clicked.
    driver.ClickTitle("Grid", 0)
        .Do("ascending", [&](TCustomForm&) {
            EXPECT_EQ(view->DisplayText(0, *titulo), "A");
            EXPECT_EQ(view->DisplayText(2, *titulo), "C");
        })
        .ClickTitle("Grid", 0)
        .SelectRow("Grid", 0)
        .DblClick("Grid")
        .Close(mrOk);
    form.ShowModal();
    EXPECT_EQ(titulo->SortOrder, TcxDataSortOrder::soDescending);
    EXPECT_EQ(log, (std::vector<std::string>{"header ColTitulo", "header ColTitulo", "dbl C"}));
    EXPECT_EQ(cds.FieldByName("TITULO")->AsString(), "C");   // the data set follows the focused row
}

// A sorted view keeps its order while the records and the sorted values stay, and follows a
// posted change of a sorted value, an insert and a delete; a change of another column leaves the
// rows where they are. Reading the cells of a kept order neither moves the data set nor reaches
// its controls.
TEST_F(GridPack, ASortedViewFollowsChangesOfItsKeyAndReadsCellsWithoutMoving) {
    titulo->SortOrder = TcxDataSortOrder::soAscending;
    auto linhas = [&] {
        std::string out;
        for (int r = 0; r < view->RowCount(); ++r) out += view->DisplayText(r, *titulo);
        return out;
    };
    // A second source on the same data set gets the notices that bound controls would get, so its
    // count shows whether reading cells moved the data set.
    int avisos = 0;
    TDataSource outra;
    outra.SetDataSet(&cds);
    outra.OnDataChange = [&](TObject*, TField*) { ++avisos; };
    EXPECT_EQ(linhas(), "ABC");
    // The first read may have to build the order by going through the records, so counting starts
    // after it.
    avisos = 0;
    EXPECT_EQ(linhas(), "ABC");
    EXPECT_EQ(avisos, 0) << "the kept order is read without moving";
    EXPECT_EQ(cds.FieldByName("TITULO")->AsString(), "A") << "the data set stays on its record";
    cds.Locate("TITULO", Variant("A"));
    cds.Edit();
    cds.FieldByName("VALOR")->SetAsCurrency(Currency::FromString("9,99"));
    cds.Post();
    EXPECT_EQ(linhas(), "ABC");
    EXPECT_EQ(view->FocusedRowIndex(), 0);
    // Changing A to D moves the record from the first row to the last, and the focus goes with it
    // to row 2.
    cds.Edit();
    cds.FieldByName("TITULO")->SetAsString("D");
    cds.Post();
    EXPECT_EQ(linhas(), "BCD");
    EXPECT_EQ(view->FocusedRowIndex(), 2);
    // The texts are joined without a gap: "AABCD" stands for the rows AA, B, C and D. Row 2 is
    // therefore C, and deleting it leaves AA, B, D, which reads "DBAA" when turned round.
    cds.AppendRecord({Variant("AA"), Variant(Currency::FromString("1,00"))});
    EXPECT_EQ(linhas(), "AABCD");
    view->FocusRow(2);
    EXPECT_EQ(cds.FieldByName("TITULO")->AsString(), "C");
    cds.Delete();
    EXPECT_EQ(linhas(), "AABD");
    titulo->SortOrder = TcxDataSortOrder::soDescending;
    EXPECT_EQ(linhas(), "DBAA");
}

TEST_F(GridPack, CustomDrawCellSetsColoursPerRecord) {
    view->OnCustomDrawCell = [&](TcxGridDBTableView* v, int row, TcxGridColumn* c, const TGridDrawState&,
                                 TCellStyle& style, bool&) {
        // Tests VALOR whichever column is being drawn, so the title cell of row 2 (1234,05) turns
        // red too, while row 0 (0,10) keeps the default colour.
        if (v->Value(row, *valor).AsCurrency() > Currency(1000)) style.FontColor = clRed;
    };
    EXPECT_EQ(view->CellStyle(2, *titulo).FontColor, clRed);
    EXPECT_EQ(view->CellStyle(0, *titulo).FontColor, clWindowText);
}

TEST_F(GridPack, AGroupedHiddenColumnGroupsTheRecordsCollapsedUntilExpanded) {
    TClientDataSet campos;
    campos.FieldDefs.Add("ORDEM", ftInteger);
    campos.FieldDefs.Add("TIPO", ftString, 20);
    campos.CreateDataSet();
    // Records 2, 4 and 5 are "Barra" and records 1 and 3 are "Linha", mixed so that the grouping
    // has to bring them together.
    for (auto [ordem, tipo] : {std::pair{2, "Linha"}, {1, "Barra"}, {1, "Linha"}, {2, "Barra"}, {3, "Barra"}})
        campos.AppendRecord({Variant(ordem), Variant(tipo)});
    TDataSource fonte;
    fonte.SetDataSet(&campos);
    view->SetDataSource(&fonte);
    titulo->FieldName = "TIPO";
    titulo->Visible = false;
    titulo->GroupIndex = 0;
    valor->FieldName = "ORDEM";
    valor->FooterKind = TcxSummaryKind::skNone;
    valor->SortOrder = TcxDataSortOrder::soAscending;
    using R = TcxGridViewRow;
    // Writes a group row as its text and record count in brackets, and a record row as its record
    // number, so one string shows order and expansion at once.
    auto texto = [](const std::vector<R>& rows) {
        std::string out;
        for (const R& r : rows) out += r.IsGroup ? "[" + r.Text + " " + std::to_string(r.RecordCount) + "]" : std::to_string(r.RecNo) + " ";
        return out;
    };
    EXPECT_EQ(texto(view->ViewRows()), "[Barra 3][Linha 2]");
    EXPECT_EQ(grid->DumpValue(), "row 2 of 5; groups \"Barra\" (3, collapsed), \"Linha\" (2, collapsed)");
    view->DataController.Groups.FullExpand();
    // Records follow their group, then the sorted column: Barra 1, 2, 3 (records 2, 4, 5).
    EXPECT_EQ(texto(view->ViewRows()), "[Barra 3]2 4 5 [Linha 2]3 1 ");
    // Group rows are not counted in this index: rows 0 to 2 are the "Barra" records, so row 3 is
    // the first "Linha" record, whose ORDEM is 1.
    EXPECT_EQ(view->DisplayText(3, *valor), "1");
    EXPECT_NE(grid->DumpValue().find("\"Linha\" (2, expanded)"), std::string::npos);
    campos.Close();
    campos.Open();
    EXPECT_FALSE(view->DataController.Groups.FullExpanded());   // a reload collapses the groups
    // The view belongs to the fixture, while fonte and campos end with this test, so it is pointed
    // back at the fixture's source before they go.
    view->SetDataSource(&ds);
}

TEST_F(DataAware, DBGridDrawsAnyRecordWithTheDataSetOnIt) {
    TCustomerForm f(*q);
    // With row selection the whole current row is drawn as selected, whichever column is asked
    // for.
    f.Grid->DBOptions |= dgRowSelect;
    f.Grid->OnDrawColumnCell = [&](TObject*, int recNo, TColumn* c, const TGridDrawState& st, TCellStyle& style) {
        // The handler reads the fields directly, so the grid has to put the query on the record
        // being drawn and move it back afterwards. Record 2 holds 20.25 and passes 15; record 1
        // holds 10.5 and keeps the default colour.
        EXPECT_EQ(q->RecNo(), recNo);
        if (q->FieldByName("VALOR")->AsFloat() > 15) style.FontColor = st.selected ? clWhite : clBlue;
    };
    q->SetRecNo(2);
    EXPECT_EQ(f.Grid->CellStyle(1, 0).FontColor, clWindowText);
    EXPECT_EQ(f.Grid->CellStyle(2, 1).FontColor, clWhite);   // the current row is selected
    q->SetRecNo(1);
    EXPECT_EQ(f.Grid->CellStyle(2, 1).FontColor, clBlue);
    EXPECT_EQ(q->RecNo(), 1);
}

TEST_F(GridPack, BandedViewsListTheirColumnsByPosition) {
    auto* banded = CreateComponent<TcxGridDBBandedTableView>(&form, "Banded");
    banded->Bands = {{"Título", true, 100}, {"Valores", true, 100}};
    auto* a = CreateComponent<TcxGridDBBandedColumn>(&form, "A");
    auto* b = CreateComponent<TcxGridDBBandedColumn>(&form, "B");
    a->BandIndex = 1;
    a->ColIndex = 1;
    // ColIndex stays at its default, which puts b before a (ColIndex 1) although a is added first.
    b->BandIndex = 1;
    banded->AddColumn(a);
    banded->AddColumn(b);
    EXPECT_EQ(banded->BandColumns(1), (std::vector<TcxGridDBBandedColumn*>{b, a}));
    delete b;   // a column freed by its owner leaves its view
    EXPECT_EQ(banded->ColumnCount(), 1);
}

}  // namespace

TEST_F(DataAware, DBGridAddsRowsOnInsertAndDownAndDropsANewRowLeftUntouched) {
    UiDriver driver;
    TCustomerForm f(*q);
    // Builds a check for a later step, so state and count are copied. A new row is not in
    // RecordCount until it is posted, which is why the count stays 3 in insert state.
    auto rows = [&](const char* what, TDataSetState state, int count) {
        return [=, this](TCustomForm&) {
            SCOPED_TRACE(what);
            EXPECT_EQ(q->State(), state);
            EXPECT_EQ(q->RecordCount(), count);
        };
    };
    // An untouched new row is dropped by leaving the grid, by Up, and by Down when it was inserted
    // among the records. At the end of the data Down has nowhere to go, so the row stays and no
    // second one is added.
    driver.Focus("DBGrid1").PressKey(VK_DOWN).PressKey(VK_DOWN)
        .Do("on the last row", rows("last", dsBrowse, 3))
        .PressKey(VK_DOWN).Do("Down on the last row appends", rows("appended", dsInsert, 3))
        .PressKey(VK_DOWN).Do("and once only", [&](TCustomForm& form) {
            rows("once", dsInsert, 3)(form);
            EXPECT_TRUE(q->Eof());
        })
        .Focus("Edit1").Do("leaving drops it", rows("left", dsBrowse, 3))
        .Focus("DBGrid1").PressKey(VK_INSERT).Do("Insert inserts", rows("inserted", dsInsert, 3))
        .PressKey(VK_UP).Do("Up from it drops it", rows("up", dsBrowse, 3))
        .PressKey(VK_INSERT).PressKey(VK_DOWN).Do("so does Down inside", rows("down", dsBrowse, 3))
        .PressKey(VK_INSERT).SetText("DBGrid1", "9").Focus("Edit1")
        .Do("a row typed into stays", [&](TCustomForm& form) {
            // The typed 9 makes the row a changed one, so leaving the grid keeps it in insert
            // state. The explicit Post is what raises the count to 4.
            rows("typed", dsInsert, 3)(form);
            q->Post();
            EXPECT_EQ(q->RecordCount(), 4);
            EXPECT_EQ(q->FieldByName("CODIGO")->AsInteger(), 9);
        })
        .Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST_F(DataAware, DBGridCtrlDeleteAsksThePlatformsQuestionFirst) {
    UiDriver driver;
    TCustomerForm f(*q);
    // The answer is queued after the key that opens the question, since the key's step does not
    // finish until the question is closed. Cancel keeps the three records; OK removes "Ana" and
    // leaves the query on "Bruno".
    driver.Focus("DBGrid1").PressKey(VK_DELETE, ssCtrl).AnswerMessage(mbCancel, "Delete record?")
        .Do("kept", [&](TCustomForm&) { EXPECT_EQ(q->RecordCount(), 3); })
        .PressKey(VK_DELETE, ssCtrl).AnswerMessage(mbOK, "Delete record?")
        .Do("deleted", [&](TCustomForm&) {
            EXPECT_EQ(q->RecordCount(), 2);
            EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Bruno");
        })
        .Do("without dgConfirmDelete", [&](TCustomForm&) { f.Grid->DBOptions &= ~dgConfirmDelete; })
        .PressKey(VK_DELETE, ssCtrl)
        .Do("no question", [&](TCustomForm&) { EXPECT_EQ(q->RecordCount(), 1); })
        .PressKey(VK_DELETE).Close(mrOk);   // Delete alone deletes nothing
    f.ShowModal();
    // Two questions for three deletions asked for with Ctrl: the third came after dgConfirmDelete
    // was taken away.
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].icon, mtConfirmation);
    EXPECT_EQ(driver.Messages()[0].buttons, (TMsgDlgButtons{mbOK, mbCancel}));
    EXPECT_EQ(q->RecordCount(), 1);
}

TEST_F(DataAware, DBGridWithoutEditingOrReadOnlyNeitherAddsNorDeletes) {
    struct Case {
        const char* name;
        // Run on the new form before any key, so both cases share the same steps and differ in
        // this one setting.
        std::function<void(TCustomerForm&)> setUp;
    };
    const Case cases[] = {
        {"no dgEditing", [](TCustomerForm& f) { f.Grid->DBOptions &= ~dgEditing; }},
        {"read-only grid", [](TCustomerForm& f) { f.Grid->SetReadOnly(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiDriver driver;
        TCustomerForm f(*q);
        c.setUp(f);
        // On the last record Down would add a row if the grid allowed it; anywhere else it would
        // just move and prove nothing.
        q->Last();
        driver.Focus("DBGrid1").PressKey(VK_INSERT).PressKey(VK_DOWN).PressKey(VK_DELETE, ssCtrl).Close(mrOk);
        f.ShowModal();
        EXPECT_EQ(q->State(), dsBrowse);
        EXPECT_EQ(q->RecordCount(), 3);
        // The deletion is refused before the question is put, so there is no message to answer.
        EXPECT_TRUE(driver.Messages().empty());
    }
}

TEST_F(DataAware, DBGridWithoutCancelOnExitKeepsTheNewRowWhenLeft) {
    UiDriver driver;
    TCustomerForm f(*q);
    // This option is what drops an untouched new row when the focus leaves the grid; without it
    // the query is still in insert state after the form has closed.
    f.Grid->DBOptions &= ~dgCancelOnExit;
    driver.Focus("DBGrid1").PressKey(VK_INSERT).Focus("Edit1").Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(q->State(), dsInsert);
}
