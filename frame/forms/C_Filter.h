// The plain OK/Cancel dialog. Both buttons only close it, so a modal showing ends with the cancel
// result; a descendant that must know which was pressed sets the modal result itself.
#pragma once
#include "frame/forms/FormKit.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TFilter : public TForm {
    VORNA_CLASS(TFilter, TForm)
public:
    explicit TFilter(TComponent* owner = nullptr);

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;

    virtual void B_OKClick(TObject* sender);
    virtual void B_CancelaClick(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
};

}  // namespace vorna
