#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

#include <algorithm>
#include <vector>

namespace vorna {

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

// Every living assistant, oldest first.
std::vector<TF_DevolucaoMercadoriaAssistente*>& Vivos() {
    static std::vector<TF_DevolucaoMercadoriaAssistente*> vivos;
    return vivos;
}

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(TComponent* owner) : TForm(owner) {
    SetName("F_DevolucaoMercadoriaAssistente");
    SetCaption("Assistente - Devolução Mercadoria");
    CriaDados();
    Vivos().push_back(this);
    FormCreate(this);
    if (!F_DevolucaoMercadoriaAssistente || !F_DevolucaoMercadoriaAssistente->Visible())
        F_DevolucaoMercadoriaAssistente = this;
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    auto& vivos = Vivos();
    vivos.erase(std::remove(vivos.begin(), vivos.end(), this), vivos.end());
    if (F_DevolucaoMercadoriaAssistente == this)
        F_DevolucaoMercadoriaAssistente = vivos.empty() ? nullptr : vivos.back();
}

void TF_DevolucaoMercadoriaAssistente::FormCreate(TObject*) { SetVisible(false); }

}  // namespace vorna
