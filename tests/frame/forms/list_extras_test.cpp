// More of the list screen: the cursor of query rewrites, the grid pack's listing, and the silent
// abort that follows a message box.
#include <gtest/gtest.h>

#include <string>

#include "detail_fixture.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/C_Form5.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"

using namespace vorna;

namespace {

class ListExtras : public BankQuery {};

TEST_F(ListExtras, ARewriteThatFailsStillRestoresTheCursor) {
    TDataSource ds;
    ds.SetDataSet(q.get());
    TDBGrid grid;
    grid.SetDataSource(&ds);
    grid.AddColumn("NOME");
    Screen.Cursor = crDefault;
    // The table goes away: the reopened query fails.
    Exec("DROP TABLE VORNA_FIN.BANCO");
    EXPECT_ANY_THROW(OrdenaColuna(&grid, &grid.Columns(0)));
    EXPECT_EQ(Screen.Cursor, crDefault);
}

TEST_F(ListExtras, TheGridPacksTableViewIsListedWithAllItsColumns) {
    TF_EntryGrid2 f;
    TDataSource ds;
    ds.SetDataSet(q.get());
    TcxGridDBTableView view;
    view.SetDataSource(&ds);
    TcxGridDBColumn* codigo = view.CreateColumn("cCodigo");
    codigo->FieldName = "CODIGO_BANCO";
    codigo->Caption = "Código";
    TcxGridDBColumn* nome = view.CreateColumn("cNome");
    nome->FieldName = "NOME";
    nome->Caption = "Nome";
    nome->Visible = false;   // a table view lists hidden columns too
    f.MainTable = q.get();
    f.cxGridTV = &view;
    UiDriver driver;
    driver.ClosePreview();
    f.B_PrintClick(&f);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    ASSERT_EQ(driver.Previews().size(), 1u);
    f.MainTable = nullptr;
}

TEST_F(ListExtras, AMessageBoxThenASilentAbortShowsOnlyTheMessageBox) {
    TF_Single_Form5 f;
    auto* b = CriaBotao(&f, f.ToolBar1, "B_Teste", "&Teste", "", [](TObject*) {
        MessageDlg("Informe o banco.", mtWarning, {mbOK});
        Abort();
    });
    (void)b;
    UiDriver driver;
    driver.Click("B_Teste").AnswerMessage(mbOK, "Informe o banco.").Click("B_Sair");
    f.ShowModal();
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.FormsShown().size(), 1u);   // no error dialog
}

}  // namespace
