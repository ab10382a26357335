// The boleto bar-code boxes of the modality editor: Enter hands the box to the parser; leaving it
// checks the bar code or typed line when the row's modality settles boletos (its length first,
// then its check digits), writes Santander's bar code into the row and parses a typed line.
#include <string>
#include <string_view>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_ModalidadeKit.h"
#include "frame/U_FuncoesTexto.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

namespace vorna {

using modalidade::ControlesBoleto;
using modalidade::TControlesBoleto;

namespace {

// A boleto's bar code has 44 digits and its typed line 47.
constexpr int kDigitosCodigo = 44;
constexpr int kDigitosLinha = 47;

const TControlesBoleto* BoletoDaCaixa(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    if (!c) return nullptr;
    for (const TControlesBoleto& b : ControlesBoleto())
        if (c->Name() == b.caixa) return &b;
    return nullptr;
}

// The modalities of a tab whose box is checked: whole codes of its list, so "1" is not one of
// "30, 31".
bool Validada(const TControlesBoleto& c, const std::string& modalidade) {
    std::string_view itens = c.validados;
    for (;;) {
        const size_t p = itens.find(c.virgulas ? ',' : '|');
        if (Trim(std::string(itens.substr(0, p))) == modalidade) return true;
        if (p == std::string_view::npos) return false;
        itens.remove_prefix(p + 1);
    }
}

[[noreturn]] void Recusa(TControl* caixa, const std::string& texto) {
    MessageDlg(texto, mtError, {mbOK});
    if (caixa->CanFocus()) caixa->SetFocus();
    Abort();
}

// A line or code of another length is refused before its digits are read.
void ConfereCaixa(TControl* caixa, const std::string& texto, bool linha) {
    if (linha) {
        if (Length(texto) != kDigitosLinha) Recusa(caixa, "Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
        if (!ValidaLinhaDigitavel(texto))
            Recusa(caixa, "Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
        return;
    }
    if (Length(texto) != kDigitosCodigo) Recusa(caixa, "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    if (!ValidaCodigoBarras(texto))
        Recusa(caixa, "Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaEntrada() {
    for (const TControlesBoleto& c : ControlesBoleto()) {
        auto* caixa = Controle<TEdit>(c.caixa);
        caixa->MaxLength = kDigitosLinha;
        caixa->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { CodBarKeyDown(s, k, sh); };
        caixa->OnExit = [this](TObject* s) { CodBarExit(s); };
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarKeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key != VK_RETURN) return;
    const TControlesBoleto* c = BoletoDaCaixa(sender);
    if (!c) return;
    const std::string caixa = Controle<TEdit>(c->caixa)->Text();
    const std::string texto = c->apara ? Trim(caixa) : caixa;
    if (!texto.empty() && texto != "!") SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarExit(TObject* sender) {
    const TControlesBoleto* c = BoletoDaCaixa(sender);
    if (!c || !MainTable) return;
    auto* caixa = Controle<TEdit>(c->caixa);
    const std::string texto = caixa->Text();
    if (c->exigeBanco && !texto.empty() && Trim(Controle<TControl>(c->bancoFornecedor)->Text()).empty()) {
        Application.MessageBox("Informe o banco do fornecedor/pagamento para continuar!", ".:: Advertência ::.",
                               MB_OK | MB_ICONWARNING);
        auto* banco = Controle<TControl>(c->bancoFornecedor);
        if (banco->CanFocus()) banco->SetFocus();
        Abort();
    }
    const bool linha = Controle<TCustomRadioGroup>(c->layout)->ItemIndex() == 1;
    if (!texto.empty() && Validada(*c, MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString())) {
        modalidade::RecusaControle(caixa, texto, linha);
        ConfereCaixa(caixa, texto, linha);
        if (c->banco == 33)
            MainTable->FieldByName("CODIGO_BARRA_BOLETO")->SetAsString(linha ? LinhaDigitavelParaCodigoBarras(texto) : texto);
    }
    if (linha) {
        unsigned short enter = VK_RETURN;
        CodBarKeyDown(caixa, enter, ssNone);
    }
}

}  // namespace vorna
