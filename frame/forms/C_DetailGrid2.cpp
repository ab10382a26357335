/*
 * Runs a modal dialog over one row of a query that the caller passes in, using the insert, save
 * and delete steps of TDetailGridBase. The buttons go through the virtual Novo and Grava, so
 * overriding those changes the buttons too.
 */
#include "frame/forms/C_DetailGrid2.h"

#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_DetailGrid2::TF_DetailGrid2(TComponent* owner)
    : TDetailGridBase(owner, {"F_DetailGrid2", "siLang_F_DetailGrid2", "Grava e insere um novo registro",
                              "Grava e fecha a tela", "Fechar a tela", "Alt+Enter", false}) {
    siLang_F_DetailGrid2 = Tradutor();
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

void TF_DetailGrid2::ConsultaRegistro(TQuery& MTable) {
    MainTable = &MTable;
    // Buttons and menu items are disabled together, so neither way can save or insert while
    // viewing. All four are enabled after the dialog closes, whatever their state was before.
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->Enabled = false;
    Novo1->Enabled = false;
    ShowModal();
    B_Grava->SetEnabled(true);
    B_Novo->SetEnabled(true);
    Grava1->Enabled = true;
    Novo1->Enabled = true;
}

void TF_DetailGrid2::ExcluiRegistro(TQuery& MTable) {
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    ExcluiLinha(MTable);
}

void TF_DetailGrid2::Novo() { InsereLinha(); }

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    GravaLinha();
}

void TF_DetailGrid2::ExecutaOnExit() {
    auto* edit = dynamic_cast<TDBEdit*>(ActiveControl());
    if (!edit) return;
    // With the handler detached, the focus change below cannot run it, and the direct call at the
    // end stays the only one.
    TNotifyEvent handler = std::move(edit->OnExit);
    edit->OnExit = nullptr;
    // The destructor puts the handler back and returns the focus even when the handler throws. The
    // exception then goes on to Grava, which never reaches GravaLinha.
    struct Reata {
        TDBEdit* edit;
        TNotifyEvent& handler;
        ~Reata() {
            edit->OnExit = std::move(handler);
            if (edit->CanFocus()) edit->ParentForm()->SetActiveControl(edit);
        }
    } reata{edit, handler};
    SetActiveControl(nullptr);
    if (handler) handler(edit);
}

void TF_DetailGrid2::B_NovoClick(TObject* sender) {
    Grava();
    Novo();
    if (OnShow) OnShow(sender);
}

void TF_DetailGrid2::B_GravaClick(TObject*) {
    Grava();
    Close();
}

void TF_DetailGrid2::FormShow(TObject*) {
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (const Exception&) {
        // a control that cannot take the focus now just does not get it
    }
}

}  // namespace vorna
