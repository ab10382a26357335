/*
 * Inserts, alters or shows one record in a modal dialog. Mostra stores the operation and the data
 * set, the first activation puts the data set in the matching state, and OK posts the record.
 * press_ok tells FormClose whether a pending change has to be cancelled. The data set is not freed
 * here and must outlive the showing.
 */
#include "frame/forms/C_Detail_Grid.h"

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

namespace {

// Reads the rows again from the database, staying on the same record number.
void AtualizaDados(TDataSet& tabela) {
    auto* consulta = dynamic_cast<TQuery*>(&tabela);
    if (!consulta) return;
    const int registro = consulta->RecNo();
    consulta->Close();
    consulta->Open();
    // The number is a position, not a key. If row 5 was current and the fresh result has 4 rows,
    // the cursor stays where Open left it.
    if (registro > 0 && registro <= consulta->RecordCount()) consulta->SetRecNo(registro);
}

}  // namespace

TF_Detail_Grid::TF_Detail_Grid(TComponent* owner) : TForm(owner) {
    SetName("F_Detail_Grid");
    const TBarraFerramentas b = CriaBarraFerramentas(this, 70, 26, false);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
    SetCaption("Inserir o nome");
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    KeyPreview = true;
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
}

TF_Detail_Grid::~TF_Detail_Grid() {
    // The handlers capture this, so they are detached before the base destructor can raise an
    // event on a partly destroyed object.
    OnActivate = nullptr;
    OnClose = nullptr;
}

void TF_Detail_Grid::Mostra(char op, TDataSet* tabela) {
    operation = op;
    MainTable = tabela;
    // Cleared before ShowModal, because the activation that tests it happens inside that call.
    preparado_ = false;
    ShowModal();
}

void TF_Detail_Grid::NovoRegistro(TDataSet* CurrentTable) { Mostra('N', CurrentTable); }
void TF_Detail_Grid::AlteraRegistro(TDataSet* CurrentTable) { Mostra('A', CurrentTable); }
void TF_Detail_Grid::ConsultaRegistro(TDataSet* CurrentTable) { Mostra('C', CurrentTable); }

void TF_Detail_Grid::Foca() {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_Detail_Grid::FormActivate(TObject*) {
    if (preparado_) return;
    preparado_ = true;
    press_ok = false;
    if (!MainTable) {
        // Inside a plug-in the host's application must not be terminated: the dialog just ends.
        MessageDlg("Procedimento inválido de ativação do formulário.", mtError, {mbOK});
        ModalResult = mrCancel;
        return;
    }
    switch (operation) {
        case 'A':
            MainTable->Edit();
            Foca();
            break;
        case 'N':
            MainTable->Insert();
            Foca();
            break;
        case 'C':
            for (TControl* c : TabOrderList(false)) {
                ObjectField = dynamic_cast<TWinControl*>(c);
                ObjectFieldClass = c->ClassName();
                c->SetEnabled(false);
            }
            // The loop may have disabled OK as well, and it is needed to leave the dialog.
            B_OK->SetEnabled(true);
            break;
        default: break;
    }
}

void TF_Detail_Grid::B_OKClick(TObject*) {
    press_ok = true;
    switch (operation) {
        case 'A':
            MainTable->Post();
            AtualizaDados(*MainTable);
            Close();
            break;
        case 'C': Close(); break;
        case 'N':
            MainTable->Post();
            // The reload has to come before the Insert, since closing the query afterwards would
            // drop the new empty row.
            AtualizaDados(*MainTable);
            MainTable->Insert();
            // The new row is not confirmed yet: closing without OK cancels it.
            press_ok = false;
            Foca();
            break;
        default: break;
    }
}

void TF_Detail_Grid::B_CancelaClick(TObject*) {
    // FormClose skips its cancel once press_ok is set, so the button cancels by itself.
    if (MainTable) MainTable->Cancel();
    Close();
}

void TF_Detail_Grid::FormClose(TObject*, TCloseAction&) {
    // This covers closing by the window frame, and also the empty row that waits for input after
    // OK on a new record.
    if (!press_ok && MainTable) MainTable->Cancel();
}

void TF_Detail_Grid::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key, EhMemo); }

}  // namespace vorna
