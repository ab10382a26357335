/*
 * Sets up a detail window with a button bar and two popup menus, and leaves the saving to the
 * descendant. The menu items for new and save click the matching button, so a handler bound to the
 * button serves both.
 */
#include "frame/forms/C_DetailGrid7.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

TCF_DetailGrid7::TCF_DetailGrid7(TComponent* owner) : TCF_Global_Form7(owner) {
    SetName("CF_DetailGrid7");
    B_Novo = CriaBotao(this, ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro",
                       [this](TObject* s) { B_NovoClick(s); });
    B_Grava = CriaBotao(this, ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a janela", [this](TObject* s) { B_SairClick(s); });
    Detail_PopupMenu = CreateComponent<TPopupMenu>(this, "Detail_PopupMenu");
    Novo1 = CriaItemMenu(this, Detail_PopupMenu, "Novo1", "&Novo", "Ins", [this](TObject* s) { B_Novo2Click(s); });
    Grava1 = CriaItemMenu(this, Detail_PopupMenu, "Grava1", "&Grava", "Ctrl+S", [this](TObject* s) { B_Grava2Click(s); });
    N1 = CriaItemMenu(this, Detail_PopupMenu, "N1", "-", "");
    Sair1 = CriaItemMenu(this, Detail_PopupMenu, "Sair1", "&Sair", "Ctrl+F4");
    // Only this menu is attached to the form; Child_PopupMenu is created but not given to a
    // control here.
    PopupMenu = Detail_PopupMenu;
    Child_PopupMenu = CreateComponent<TPopupMenu>(this, "Child_PopupMenu");
    Adiciona1 = CriaItemMenu(this, Child_PopupMenu, "Adiciona1", "&Adiciona", "Ctrl+Ins");
    Modifica1 = CriaItemMenu(this, Child_PopupMenu, "Modifica1", "&Modifica", "Ctrl+Enter");
    Exclui1 = CriaItemMenu(this, Child_PopupMenu, "Exclui1", "&Exclui", "Ctrl+Del");
}

void TCF_DetailGrid7::B_NovoClick(TObject*) {
    // No row is saved or inserted here, so the show handler has to do that work; without a handler
    // the click does nothing.
    if (OnShow) OnShow(this);
}

void TCF_DetailGrid7::B_SairClick(TObject*) { Close(); }

void TCF_DetailGrid7::B_Novo2Click(TObject*) { B_Novo->Click(); }

void TCF_DetailGrid7::B_Grava2Click(TObject*) { B_Grava->Click(); }

}  // namespace vorna
