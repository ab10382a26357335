/*
 * Adds an exit button and pop-up menu to the 5-series tool bar and binds both to one closing path.
 */
#include "frame/forms/C_Form5.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Single_Form5::TF_Single_Form5(TComponent* owner) : TF_Global_Form5(owner) {
    SetName("F_Single_Form5");
    KeyPreview = true;
    // The virtual handler is looked up at click time, so a descendant's override also serves the
    // menu item, which clicks this button.
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela", [this](TObject* s) { B_SairClick(s); });
    B_Sair->Layout = TButtonLayout::blGlyphTop;
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Sair1 = CriaItemMenu(this, PopupMenu1, "Sair1", "&Sair", "Esc", [this](TObject* s) { Sair1Click(s); });
    PopupMenu = PopupMenu1;
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
    // Runs after the controls are built, since it lets waiting messages be handled.
    FormCreate(this);
}

void TF_Single_Form5::B_SairClick(TObject*) { Close(); }

void TF_Single_Form5::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(TObject*) { Application.ProcessMessages(); }

void TF_Single_Form5::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key, EhMemoOuGradeCx); }

}  // namespace vorna
