/*
 * Shows one row of a query in a modal dialog whose questions come from a three-language string
 * table. The button handlers keep a fixed order: end the pending edit, save, then insert or close.
 * Grava alone does not end the edit, so another caller has to run ExecutaOnExit first.
 */
#include "frame/forms/C_DetailGrid5.h"

#include "frame/forms/FormKit.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translator.h"

namespace vorna {

TF_DetailGrid5::TF_DetailGrid5(TComponent* owner)
    : TDetailGridBase(owner, {"F_DetailGrid5", "siLang_F_DetailGrid5", "Gravar e inserir um registro",
                              "Gravar e fechar a tela", "Fechar a janela", "Enter", true}) {
    siLang_F_DetailGrid5 = Tradutor();
    siLang_F_DetailGrid5->AddString(
        "IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    siLang_F_DetailGrid5->AddString("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                              "Desea gravar el registro?", "Do you save record?"});
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // This is null when no control is active yet, and FormShow then leaves the focus alone.
    FirstTabField = dynamic_cast<TWinControl*>(ActiveControl());
}

void TF_DetailGrid5::ConsultaRegistro(TQuery& MTable) {
    MainTable = &MTable;
    // The states are kept so that a button that was already disabled stays disabled after the
    // viewing.
    const bool grava = B_Grava->Enabled(), novo = B_Novo->Enabled();
    const bool grava1 = Grava1->Enabled, novo1 = Novo1->Enabled;
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->Enabled = false;
    Novo1->Enabled = false;
    ShowModal();
    B_Grava->SetEnabled(grava);
    B_Novo->SetEnabled(novo);
    Grava1->Enabled = grava1;
    Novo1->Enabled = novo1;
}

void TF_DetailGrid5::ExcluiRegistro(TQuery& MTable, bool Pergunta, int Retorno) {
    // With Pergunta false and Retorno 6 the row is deleted without a question; any other Retorno
    // keeps it.
    const int resposta =
        Pergunta ? MessageDlg(siLang_F_DetailGrid5->GetText("IDS_0"), mtConfirmation, {mbYes, mbNo}) : Retorno;
    if (resposta != mrYes) return;
    ExcluiLinha(MTable);
}

void TF_DetailGrid5::Novo() { InsereLinha(); }

void TF_DetailGrid5::Grava() { GravaLinha(); }

void TF_DetailGrid5::ExecutaOnExit() {
    // The control is read before the focus is cleared, and CanFocus is tested afterwards because
    // the exit handler may have disabled or hidden it.
    TControl* ativo = ActiveControl();
    SetActiveControl(nullptr);
    if (ativo && ativo->CanFocus()) SetActiveControl(ativo);
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    auto* consulta = dynamic_cast<TQuery*>(Column->Grid()->DataSource()->DataSet());
    if (consulta) OrdenaPorLinhas(*consulta, Column->FieldName);
}

void TF_DetailGrid5::B_NovoClick(TObject* sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    // Going through OnShow and not FormShow lets a handler that a descendant put there prepare the
    // new row.
    if (OnShow) OnShow(sender);
}

void TF_DetailGrid5::B_GravaClick(TObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::FormShow(TObject*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::AntesDaPerguntaAoFechar() {
    // In any other state no row change is pending, so the focus is left where it is.
    if (MainTable->State() == dsEdit || MainTable->State() == dsInsert) ExecutaOnExit();
}

std::string TF_DetailGrid5::PerguntaAoFechar() const { return siLang_F_DetailGrid5->GetText("IDS_1"); }

}  // namespace vorna
