/*
 * Puts OK and Cancela on a shared tool bar and binds them, with the form's key presses, to the
 * handlers below.
 */
#include "frame/forms/C_Filter.h"

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

TFilter::TFilter(TComponent* owner) : TForm(owner) {
    SetName("Filter");
    const TBarraFerramentas b = CriaBarraFerramentas(this, 67, 25, false);
    Panel_ToolBar = b.Panel_ToolBar;
    Panel_TopToolBar = b.Panel_TopToolBar;
    ToolBar1 = b.ToolBar1;
    Bevel_Panel = b.Bevel_Panel;
    SetCaption("Filter");
    // The lambda calls the virtual handler at click time, so a descendant's override runs without
    // rebinding the button.
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    KeyPreview = true;
    OnKeyPress = [this](TObject* s, char& key) { FormKeyPress(s, key); };
}

void TFilter::B_OKClick(TObject*) { Close(); }

void TFilter::B_CancelaClick(TObject*) { Close(); }

void TFilter::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key, EhMemo); }

}  // namespace vorna
