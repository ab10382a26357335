// The single form: the first series' frame with the exit button B_Sair, its pop-up menu (Esc runs
// Sair1, which clicks B_Sair, so a descendant's own exit handler also runs for Esc) and the Enter
// key moving to the next control, memos included.
#pragma once
#include "frame/forms/C_Global_Form.h"

namespace vorna {

class TF_Single_Form : public TF_Global_Form {
    VORNA_CLASS(TF_Single_Form, TF_Global_Form)
public:
    explicit TF_Single_Form(TComponent* owner = nullptr);

    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;

    // The inherited close, then a second close (which changes nothing on a closing form).
    void B_SairClick(TObject* sender) override;
    void Sair1Click(TObject* sender);
    void FormCreate(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
};

}  // namespace vorna
