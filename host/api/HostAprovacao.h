// The host's approval screen of the titles of a return of goods, as the library's read-only title
// view receives it: the current row of its company data set gives CODIGO_EMPRESA, the current row
// of its title data set gives SEQUENCIAL_TITULO_RECEBER, and its timer, stopped while the view is
// open, is enabled again when the view ends. While a screen exists, F_AprovacaoTituloPagar names
// it: the return approval detail takes its title from there.
#pragma once
#include "platform/ui/Forms.h"

namespace vorna {

class TDataSet;
class TTimer;

class TF_AprovacaoTituloPagar : public TForm {
    VORNA_CLASS(TF_AprovacaoTituloPagar, TForm)
public:
    explicit TF_AprovacaoTituloPagar(TComponent* owner = nullptr);
    ~TF_AprovacaoTituloPagar() override;

    // The host's data sets; the host (or a test) sets them, the screen does not own them.
    TDataSet* Q_Empresa = nullptr;
    TDataSet* Q_TituloReceber = nullptr;
    TTimer* Timer1;
};

// The host's approval screen: named from its creation to its destruction (the last one created).
extern TF_AprovacaoTituloPagar* F_AprovacaoTituloPagar;

}  // namespace vorna
