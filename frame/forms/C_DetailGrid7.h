// The 7-series detail frame: new, save and exit on the 7-series tool bar; a new row runs the
// form's show handler again (the descendant's initialisation of the row).
#pragma once
#include "frame/forms/C_Global_Form7.h"

namespace vorna {

class TMenuItem;
class TPopupMenu;
class TSpeedButton;

class TCF_DetailGrid7 : public TCF_Global_Form7 {
    VORNA_CLASS(TCF_DetailGrid7, TCF_Global_Form7)
public:
    explicit TCF_DetailGrid7(TComponent* owner = nullptr);

    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;   // descendants bind its handler
    TSpeedButton* B_Sair;
    TPopupMenu* Detail_PopupMenu;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* N1;
    TMenuItem* Sair1;
    TPopupMenu* Child_PopupMenu;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;

    void B_NovoClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void B_Novo2Click(TObject* sender);
    void B_Grava2Click(TObject* sender);
};

}  // namespace vorna
