// The returns-of-goods assistant as the receivable screens see it: a hidden form whose public flag
// says that a title is being created for a return of goods. The global names the assistant that
// holds the flag: a new one takes it unless a shown one holds it; when the named one goes, the
// newest other living one takes it, else nobody.
#pragma once
#include "platform/ui/Forms.h"

namespace vorna {

class TF_DevolucaoMercadoriaAssistente : public TForm {
    VORNA_CLASS(TF_DevolucaoMercadoriaAssistente, TForm)
public:
    explicit TF_DevolucaoMercadoriaAssistente(TComponent* owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    // True while a title is being created for a return of goods.
    bool titulo_devolucao = false;

    void FormCreate(TObject* sender);
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;

}  // namespace vorna
