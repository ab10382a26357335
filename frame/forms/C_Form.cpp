/*
 * Adds an exit button and pop-up menu to the inherited tool bar and hands key presses to the
 * shared Enter rule.
 */
#include "frame/forms/C_Form.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Single_Form::TF_Single_Form(TComponent* owner) : TF_Global_Form(owner) {
    SetName("F_Single_Form");
    KeyPreview = true;
    B_Sair = CriaBotao(this, ToolBar1, "B_Sair", "&Sair", "Cerra la pantalla",
                       [this](TObject* s) { B_SairClick(s); });
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Sair1 = CriaItemMenu(this, PopupMenu1, "Sair1", "&Salir", "Esc", [this](TObject* s) { Sair1Click(s); });
    PopupMenu = PopupMenu1;
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
    // Called last, when all the controls exist, because it processes pending messages and handlers
    // may run during the call.
    FormCreate(this);
}

void TF_Single_Form::B_SairClick(TObject* sender) {
    TF_Global_Form::B_SairClick(sender);
    Close();
}

// Goes through the button's click instead of closing directly, so both exits share one path.
void TF_Single_Form::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_Single_Form::FormCreate(TObject*) { Application.ProcessMessages(); }

void TF_Single_Form::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key); }

}  // namespace vorna
