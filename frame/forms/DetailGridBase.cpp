/*
 * Edits one row of a caller's query in a modal form and writes it to the database through cached
 * updates. AlteraRegistro and NovoRegistro keep the query in MainTable, read the user's rights,
 * prepare the row and show the form; GravaLinha posts, applies and commits. Without the update
 * right an existing row is shown locked: SaveObjectsNow makes the next activation call
 * SalvaObjetos, and RestauraObjetos undoes the lock before a new record. MainTable has to be set
 * before the methods that write or cancel the row.
 */
#include "frame/forms/DetailGridBase.h"

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Translator.h"

namespace vorna {

TDetailGridBase::TDetailGridBase(TComponent* owner, const TTextos& t) : TForm(owner) {
    SetName(t.nome);
    const TBarraFerramentas b = CriaBarraFerramentas(this, 70, 26, false);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
    B_Novo = CriaBotao(this, ToolBar1, "B_Novo", "&Novo", t.hintNovo);
    B_Grava = CriaBotao(this, ToolBar1, "B_Grava", "&Grava", t.hintGrava);
    if (t.separadores) {
        for (const char* nome : {"Template_Separator1", "Template_Separator2"}) {
            auto* s = CreateComponent<TToolButton>(this, nome, ToolBar1);
            s->Style = TToolButtonStyle::tbsSeparator;
        }
    }
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", t.hintSair, [this](TObject* s) { B_SairClick(s); });

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    // The menu goes through the button's Click, so a handler bound to the button later serves the
    // menu too.
    Novo1 = CriaItemMenu(this, PopupMenu1, "Novo1", "&Novo", "Ins", [this](TObject*) { B_Novo->Click(); });
    Grava1 = CriaItemMenu(this, PopupMenu1, "Grava1", "&Grava", "Ctrl+S", [this](TObject*) { B_Grava->Click(); });
    N1 = CriaItemMenu(this, PopupMenu1, "N1", "-", "");
    Sair1 = CriaItemMenu(this, PopupMenu1, "Sair1", "&Sair", "Esc", [this](TObject*) { B_Sair->Click(); });
    PopupMenu = PopupMenu1;
    PopupMenu2 = CreateComponent<TPopupMenu>(this, "PopupMenu2");
    Adiciona1 = CriaItemMenu(this, PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
    Modifica1 = CriaItemMenu(this, PopupMenu2, "Modifica1", "&Modifica", t.atalhoModifica);
    Exclui1 = CriaItemMenu(this, PopupMenu2, "Exclui1", "&Exclui", "Ctrl+Del");

    tradutor_ = CreateComponent<TsiLang>(this, t.tradutor);
    if (DataModule_Library) tradutor_->SetDispatcher(DataModule_Library->siLangDispatcher_Main);

    KeyPreview = true;
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
    OnCommit = [](bool) {};
}

TDetailGridBase::~TDetailGridBase() {
    // Handlers bound to this object must not run while the components go.
    OnActivate = nullptr;
    OnClose = nullptr;
    OnShow = nullptr;
}

void TDetailGridBase::LeDireitosDaTela() {
    const TDireitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TDetailGridBase::RestauraObjetos() {
    for (size_t i = 0; i < SavedObjects.size(); ++i) {
        TSavedObject& s = SavedObjects[i];
        // Entry 0 holds no control, only the OnShow handler parked by SalvaObjetos; the control
        // states start at entry 1.
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (s.SavedClass == "TSpeedButton") static_cast<TControl*>(s.SavedObject)->SetEnabled(s.Enabled);
        else if (s.SavedClass == "TMenuItem") static_cast<TMenuItem*>(s.SavedObject)->Enabled = s.Enabled;
        else if (s.SavedClass == "TDBGrid") static_cast<TControl*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
}

void TDetailGridBase::SalvaObjetos() {
    SetVisible(true);
    SavedObjects.clear();
    TSavedObject parked;
    parked.OnShow = OnShow;
    SavedObjects.push_back(std::move(parked));
    OnShow = nullptr;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        const std::string cls = c->ClassName();
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = cls;
        // The exit button and its menu item stay enabled so that the user can still leave by them.
        // Class names are compared exactly, which is what makes the casts here and in
        // RestauraObjetos valid; a derived button class is left as it is.
        if (cls == "TSpeedButton" && c != B_Sair) {
            auto* b = static_cast<TControl*>(c);
            s.Enabled = b->Enabled();
            b->SetEnabled(false);
        } else if (cls == "TMenuItem" && c != Sair1) {
            auto* m = static_cast<TMenuItem*>(c);
            s.Enabled = m->Enabled;
            m->Enabled = false;
        } else if (cls == "TDBGrid") {
            auto* g = static_cast<TControl*>(c);
            s.ReadOnly = g->ReadOnly();
            g->SetReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(std::move(s));
    }
    SavedObjectsCount = static_cast<int>(SavedObjects.size());
    // Later activations must not repeat the pass: it would record the disabled state as the one to
    // restore.
    SaveObjectsNow = false;
}

void TDetailGridBase::CancelaPendente() {
    if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert)) MainTable->Cancel();
}

void TDetailGridBase::MostraModal() {
    ShowModal();
    // A row still in edit or insert once the form has closed would leave the caller's query in
    // that state, so the edit is dropped here.
    CancelaPendente();
}

void TDetailGridBase::NovoRegistro(TQuery& MTable) {
    LeDireitosDaTela();
    RestauraObjetos();
    MainTable = &MTable;
    SaveObjectsNow = false;
    NovaLinhaDoRegistro();
    MostraModal();
}

void TDetailGridBase::AlteraRegistro(TQuery& MTable) {
    MainTable = &MTable;
    LeDireitosDaTela();
    // A locked session leaves OnShow empty and its handler parked in entry 0. It is put back here
    // so that this showing runs it again.
    if (!OnShow && !SavedObjects.empty()) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    MostraModal();
}

void TDetailGridBase::InsereLinha() { MainTable->Insert(); }

void TDetailGridBase::Altera() { MainTable->Edit(); }

void TDetailGridBase::Cancela() { MainTable->CancelUpdates(); }

void TDetailGridBase::GravaLinha() {
    // An open transaction is joined rather than nested, and is ended here either way, by commit or
    // rollback. OnCommit(false) runs inside it, so an exception from that hook undoes the row's
    // changes as well.
    TDatabase& db = MainTable->Database();
    if (!db.InTransaction()) db.StartTransaction();
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
        OnCommit(false);
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        if (db.InTransaction()) db.Rollback();
        Altera();
        throw;
    }
    // The cache is cleared only after the commit; done earlier, a failed commit would leave no
    // pending changes to apply again.
    MainTable->CommitUpdates();
}

// Neither starts nor ends a transaction, so both are up to the caller; CommitUpdates only clears
// the update cache and is no database commit.
void TDetailGridBase::GravaLinhaSemCommit() {
    try {
        MainTable->Post();
        MainTable->ApplyUpdates();
    } catch (...) {
        MainTable->Edit();
        throw;
    }
    MainTable->CommitUpdates();
}

void TDetailGridBase::ExcluiLinha(TQuery& MTable) {
    MainTable = &MTable;
    TDatabase& db = MainTable->Database();
    if (!db.InTransaction()) db.StartTransaction();
    try {
        MainTable->Delete();
        MainTable->ApplyUpdates();
        OnCommit(true);
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        if (db.InTransaction()) db.Rollback();
        // Discards the cached delete so that the row is back in the query after the rollback.
        // GravaLinha reopens the row for editing at this point instead.
        Cancela();
        throw;
    }
    MainTable->CommitUpdates();
}

void TDetailGridBase::B_SairClick(TObject*) { Close(); }

void TDetailGridBase::FormActivate(TObject*) {
    if (SaveObjectsNow) SalvaObjetos();
}

void TDetailGridBase::FormClose(TObject*, TCloseAction& action) {
    if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
    AntesDaPerguntaAoFechar();
    if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
    // Yes and No leave the close action as it is; Cancel or a dismissed box sets caNone, and the
    // form stays open with the edits untouched.
    switch (MessageDlg(PerguntaAoFechar(), mtConfirmation, {mbYes, mbNo, mbCancel})) {
        case mrYes: GravaAoFechar(); break;
        case mrNo: Cancela(); break;
        default: action = TCloseAction::caNone; break;
    }
}

void TDetailGridBase::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key, EhMemo); }

}  // namespace vorna
