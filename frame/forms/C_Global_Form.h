// The tool-bar frame of the library's first series of screens; its exit handler closes the form.
#pragma once
#include "frame/forms/FormKit.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TF_Global_Form : public TForm {
    VORNA_CLASS(TF_Global_Form, TForm)
public:
    explicit TF_Global_Form(TComponent* owner = nullptr);

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;

    virtual void B_SairClick(TObject* sender);
};

}  // namespace vorna
