// The host's incoming-invoice entry screens, as a new payable title reads them: the host has an
// older screen (F_NotaEntrada) and a newer one (F_NotaEntradaNova); while one of them enters an
// invoice, a title inserted in the payables browser takes the invoice from the screen's main data
// set (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, VALOR_TOTAL,
// NOTA_ENTRADA, SEQUENCIAL_CATEGORIA_ENTRADA, ESPECIE). The library only reads the two references:
// the host (or a test) sets them and clears them, and one left null is no screen.
#pragma once
#include "platform/ui/Forms.h"

namespace vorna {

class TDataSet;

class TF_NotaEntradaHost : public TForm {
    VORNA_CLASS(TF_NotaEntradaHost, TForm)
public:
    explicit TF_NotaEntradaHost(TComponent* owner = nullptr) : TForm(owner) {}

    // The invoice being entered; the host's, not owned by the screen.
    TDataSet* MainTable = nullptr;
};

extern TF_NotaEntradaHost* F_NotaEntrada;       // the older entry screen
extern TF_NotaEntradaHost* F_NotaEntradaNova;   // the newer one: read after the older, its values kept

}  // namespace vorna
