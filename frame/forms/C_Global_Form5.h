// The tool-bar frame of the 5-series of screens, with its white separator line; no code.
#pragma once
#include "frame/forms/FormKit.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TF_Global_Form5 : public TForm {
    VORNA_CLASS(TF_Global_Form5, TForm)
public:
    explicit TF_Global_Form5(TComponent* owner = nullptr);

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    TPanel* Panel_Separator_1;
};

}  // namespace vorna
