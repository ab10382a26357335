// The dialog that corrects the payee of a cheque on the cheque screen's work list; the number and
// amount are shown, not edited. The next print run prints the new payee and writes it to the
// bank movement.
#pragma once
#include "frame/forms/C_Detail_Grid.h"

namespace vorna {

class TDBEdit;

class TF_Impressao_Cheque_Modifica_Quelnor : public TF_Detail_Grid {
    VORNA_CLASS(TF_Impressao_Cheque_Modifica_Quelnor, TF_Detail_Grid)
public:
    // Owned by the cheque screen, bound to its work list.
    explicit TF_Impressao_Cheque_Modifica_Quelnor(TComponent* owner);
    ~TF_Impressao_Cheque_Modifica_Quelnor() override;

    TDBEdit* DBEdit_Documento;   // "Nº"
    TDBEdit* DBEdit_Valor;       // "Valor"
    TDBEdit* DBEdit_Nominal;     // "Nominal"
};

extern TF_Impressao_Cheque_Modifica_Quelnor* F_Impressao_Cheque_Modifica_Quelnor;

}  // namespace vorna
