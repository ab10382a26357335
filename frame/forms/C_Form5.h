// The 5-series single form: exit button and Esc as in the first series; Enter stays in memos and
// in the grid pack's grids (a memo breaks the line) and moves on everywhere else.
#pragma once
#include "frame/forms/C_Global_Form5.h"

namespace vorna {

class TF_Single_Form5 : public TF_Global_Form5 {
    VORNA_CLASS(TF_Single_Form5, TF_Global_Form5)
public:
    explicit TF_Single_Form5(TComponent* owner = nullptr);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;

    virtual void B_SairClick(TObject* sender);
    void Sair1Click(TObject* sender);
    void FormCreate(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
};

}  // namespace vorna
