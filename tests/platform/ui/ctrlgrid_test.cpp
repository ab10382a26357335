/*
 * Plays keys, clicks and checks on a modal form whose control grid shows an in-memory data set of
 * seven records, to see that record, top row and panel stay in step. Steps are queued on a
 * UiDriver and run inside ShowModal, so a check queued between two keys sees the state between
 * them. The fixture's data set outlives the form and logs its scrolls, which shows how often it
 * really moved.
 */
#include <gtest/gtest.h>

#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBCGrids.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

namespace {

// Seven field rows in a five-row control grid: the caption as text, the value in an edit.
class TFieldGridForm : public TForm {
    VORNA_CLASS(TFieldGridForm, TForm)
public:
    // DS_Grid keeps pointing at ds, so ds must outlive the form. Descricao and Valor have Grid as
    // parent and are shown on its panels; Outra sits on the form itself.
    explicit TFieldGridForm(TDataSet& ds) : TForm(nullptr) {
        SetName("F_Campos");
        DS_Grid = CreateComponent<TDataSource>(this, "DS_Grid");
        DS_Grid->SetDataSet(&ds);
        Grid = CreateComponent<TDBCtrlGrid>(this, "DBCtrlGrid1", this);
        Grid->SetRowCount(5);
        Grid->SetDataSource(DS_Grid);
        Descricao = CreateComponent<TDBText>(this, "DBText1", Grid);
        Descricao->SetDataSource(DS_Grid);
        Descricao->SetDataField("DESCRICAO_CAMPO");
        Valor = CreateComponent<TDBEdit>(this, "dbeCampo", Grid);
        Valor->SetDataSource(DS_Grid);
        Valor->SetDataField("VALOR_CAMPO");
        Outra = CreateComponent<TEdit>(this, "Edit1", this);
    }
    TDataSource* DS_Grid;
    TDBCtrlGrid* Grid;
    TDBText* Descricao;
    TDBEdit* Valor;
    TEdit* Outra;
};

class CtrlGrid : public ::testing::Test {
protected:
    void SetUp() override {
        cds.FieldDefs.Add("DESCRICAO_CAMPO", ftString, 30);
        cds.FieldDefs.Add("VALOR_CAMPO", ftString, 30);
        cds.CreateDataSet();
        for (int i = 1; i <= 7; ++i)
            cds.AppendRecord({Variant("Campo " + std::to_string(i)), Variant(std::to_string(i * 11))});
        cds.First();
        // Set after the fill and First, so the log starts empty. BeforeScroll sees the record
        // being left, AfterScroll the one reached.
        cds.BeforeScroll = [this](TDataSet*) { log.push_back("before " + std::to_string(cds.RecNo())); };
        cds.AfterScroll = [this](TDataSet*) { log.push_back("after " + std::to_string(cds.RecNo())); };
    }
    TClientDataSet cds;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(CtrlGrid, RowsScrollTheDataSetAndThePanelsFollowIt) {
    UiDriver driver;
    TFieldGridForm f(cds);
    // Copies its numbers, since the step runs after this call has returned. Records count from 1
    // and panels from 0, so rec = top + panel, as in 7 = 3 + 4.
    auto at = [&](int rec, int top, int panel) {
        return [=, this, &f](TCustomForm&) {
            EXPECT_EQ(cds.RecNo(), rec);
            EXPECT_EQ(f.Grid->TopRecord(), top);
            EXPECT_EQ(f.Grid->PanelIndex(), panel);
        };
    };
    // A page is five records and the top shifts no further than needed. Page Down goes from 2 to
    // 7, making 3 the top; Page Up returns to 2, which lies above 3 and becomes the top. Row 6
    // then closes the visible range 2 to 6, so the top stays.
    driver.Do("first five shown", [&](TCustomForm& form) {
              at(1, 1, 0)(form);
              EXPECT_EQ(f.Grid->PanelTexts(4), (std::vector<std::string>{"Campo 5", "55"}));
              EXPECT_TRUE(f.Grid->PanelTexts(5).empty());
          })
        .Focus("dbeCampo").PressKey(VK_DOWN).Do("the edit's Down moves the data set", at(2, 1, 1))
        .PressKey(VK_NEXT).Do("a page down", at(7, 3, 4))
        .PressKey(VK_PRIOR).Do("a page up", at(2, 2, 0))
        .SelectRow("DBCtrlGrid1", 6).Do("a row chosen", at(6, 2, 4))
        .Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(log, (std::vector<std::string>{"before 1", "after 2", "before 2", "after 7", "before 7", "after 2",
                                             "before 2", "after 6"}));
}

TEST_F(CtrlGrid, AnEditOnTheCurrentPanelWritesItsRecordAndTheDumpListsTheVisibleRows) {
    UiDriver driver;
    TFieldGridForm f(cds);
    driver.Focus("dbeCampo").SetText("dbeCampo", "D'ÁGUA")
        .Do("shown on its panel while edited", [&](TCustomForm&) {
            EXPECT_EQ(cds.State(), dsEdit);
            EXPECT_EQ(f.Grid->PanelTexts(0), (std::vector<std::string>{"Campo 1", "D'ÁGUA"}));
        })
        .PressKey(VK_DOWN)
        .Do("posted by the move", [&](TCustomForm& form) {
            EXPECT_EQ(cds.State(), dsBrowse);
            EXPECT_EQ(f.Grid->PanelTexts(0), (std::vector<std::string>{"Campo 1", "D'ÁGUA"}));
            EXPECT_EQ(cds.RecNo(), 2);   // showing another panel moved nothing
            const std::string dump = Dump(form);
            EXPECT_NE(dump.find("DBCtrlGrid1: TDBCtrlGrid = record 2 of 7; Campo 1 | D'ÁGUA; >Campo 2 | 22; "
                                "Campo 3 | 33; Campo 4 | 44; Campo 5 | 55\n"),
                      std::string::npos)
                << dump;
        })
        .Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(log.size(), 2u);   // the one move; the panels were read without scrolling
}

TEST_F(CtrlGrid, NewRowsGoThroughTheDataSetWhoseBeforeInsertMayRefuseThem) {
    {
        // Up drops the untouched new row, so the second part starts again with seven records.
        UiDriver driver;
        TFieldGridForm f(cds);
        cds.Last();
        driver.Focus("dbeCampo").PressKey(VK_DOWN)
            .Do("Down on the last row appends", [&](TCustomForm&) { EXPECT_EQ(cds.State(), dsInsert); })
            .PressKey(VK_UP).Close(mrOk);
        f.ShowModal();
        EXPECT_EQ(cds.State(), dsBrowse);
        EXPECT_EQ(cds.RecordCount(), 7);
    }
    UiDriver driver;
    TFieldGridForm f(cds);
    int refused = 0;
    // Abort raises the silent exception, which stops the insert while the data set is still in
    // browse state.
    cds.BeforeInsert = [&](TDataSet*) {
        ++refused;
        Abort();
    };
    cds.Last();
    // Three requests are refused: Down on the last record, Insert in the edit and Insert on the
    // grid itself. Without the call to Last, Down would just move.
    driver.Focus("dbeCampo").PressKey(VK_DOWN).PressKey(VK_INSERT).Focus("DBCtrlGrid1").PressKey(VK_INSERT).Close(mrOk);
    f.ShowModal();
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(cds.RecordCount(), 7);
    EXPECT_TRUE(driver.Messages().empty());   // refused silently
}
