/*
 * Builds the tool bar with its separator and keeps the parts in members for descendants, which add
 * their own buttons and key handling.
 */
#include "frame/forms/C_Global_Form5.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

TF_Global_Form5::TF_Global_Form5(TComponent* owner) : TForm(owner) {
    SetName("F_Global_Form5");
    const TBarraFerramentas b = CriaBarraFerramentas(this, 70, 26, true);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
    Panel_Separator_1 = b.Panel_Separator_1;
}

}  // namespace vorna
