/*
 * Builds the shared tool bar and keeps its parts in members, so that descendants can place their
 * own buttons on ToolBar1.
 */
#include "frame/forms/C_Global_Form.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

TF_Global_Form::TF_Global_Form(TComponent* owner) : TForm(owner) {
    SetName("F_Global_Form");
    const TBarraFerramentas b = CriaBarraFerramentas(this, 70, 26, false);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
}

void TF_Global_Form::B_SairClick(TObject*) { Close(); }

}  // namespace vorna
