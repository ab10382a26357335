// What the detail-grid dialogs of both series share: the tool bar with new, save and exit, their
// menus and translator, the user's rights on the screen, the read-only showing for a user without
// the update right (speed buttons, menu items and data grids switched off, their states saved in
// a list and restored by the next new-row showing), the save and delete inside one transaction
// with the query's cached updates, and the question on closing with unsaved changes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Forms.h"

namespace vorna {

class TBevel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TsiLang;

struct TSavedObject {
    TComponent* SavedObject = nullptr;
    std::string SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow, OnEnter, OnExit;
    TKeyEvent OnKeyDown;
};

class TDetailGridBase : public TForm {
    VORNA_CLASS(TDetailGridBase, TForm)
public:
    ~TDetailGridBase() override;

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* N1;
    TMenuItem* Sair1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;

    // Entry 0 parks the form's OnShow handler; the others hold one control each. The list grows
    // with the form: there is no limit on the controls a read-only showing saves.
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;

    TQuery* MainTable = nullptr;   // the caller's; never freed here
    TWinControl* FirstTabField = nullptr;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // Inside the transaction, after the cached updates were applied: true after a delete.
    std::function<void(bool deleted)> OnCommit;

    // Shows the dialog for a new row; for the current row (read-only without the update right).
    void NovoRegistro(TQuery& MTable);
    void AlteraRegistro(TQuery& MTable);
    void Altera();
    void Cancela();

    void B_SairClick(TObject* sender);
    void FormActivate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormKeyPress(TObject* sender, char& key);

protected:
    struct TTextos {
        const char* nome;
        const char* tradutor;
        const char* hintNovo;
        const char* hintGrava;
        const char* hintSair;
        const char* atalhoModifica;
        bool separadores;
    };
    TDetailGridBase(TComponent* owner, const TTextos& textos);

    TsiLang* Tradutor() const { return tradutor_; }
    void LeDireitosDaTela();
    // MainTable.Insert.
    void InsereLinha();
    // Post, apply, OnCommit(false) and commit in a transaction; on failure roll back, edit again
    // and raise.
    void GravaLinha();
    // Delete, apply, OnCommit(true) and commit in a transaction; on failure roll back, cancel the
    // cached updates and raise.
    void ExcluiLinha(TQuery& MTable);
    // Post and apply inside the caller's transaction, committing nothing; on failure edit again and
    // raise. The applied row leaves the cache, so that closing neither asks about it nor writes it
    // twice.
    void GravaLinhaSemCommit();
    void MostraModal();

    // What the series do differently.
    virtual void NovaLinhaDoRegistro() = 0;
    virtual void GravaAoFechar() = 0;
    virtual void AntesDaPerguntaAoFechar() {}
    virtual std::string PerguntaAoFechar() const = 0;

private:
    void RestauraObjetos();
    void SalvaObjetos();
    void CancelaPendente();
    TsiLang* tradutor_;
};

}  // namespace vorna
