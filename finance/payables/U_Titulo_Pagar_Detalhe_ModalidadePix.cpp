// The PIX key pairs of the modality editor: the key's kind fixes its length, a telephone or a
// CPF/CNPJ takes digits only (a telephone gets the country code "+55" in front of its first digit),
// and leaving the key checks its form and keeps it in upper case. All four pairs show the same
// row's TIPO_CHAVE and CHAVE_PIX.
#include <string>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"

namespace vorna {

namespace {

enum TTipoChave { kTelefone = 0, kEmail = 1, kCpfCnpj = 2, kAleatoria = 3, kDadosBancarios = 4 };

int TamanhoChave(int tipo) {
    switch (tipo) {
        case kTelefone: return 14;
        case kEmail: return 77;
        case kCpfCnpj: return 14;
        default: return 40;
    }
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void ChaveInvalida(const std::string& texto) {
    MessageDlg(texto + "\r\nFavor verificar.", mtError, {mbOK});
    Abort();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaPix() {
    const char* pares[4][2] = {{"cxTipoChave", "memoChave"},
                               {"cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
                               {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"},
                               {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix"}};
    for (int i = 0; i < 4; ++i) {
        TParChavePix& par = ParesPix[i];
        par.tipo = Controle<TcxDBRadioGroup>(pares[i][0]);
        par.chave = Controle<TDBMemo>(pares[i][1]);
        par.esvaziaNaTroca = i == 0;
        par.tipo->OnClick = [this, &par](TObject*) { TipoChavePixChange(par); };
        par.chave->OnKeyPress = [this, &par](TObject*, char& key) { ChavePixKeyPress(par, key); };
        par.chave->OnExit = [this, &par](TObject*) { ChavePixExit(par); };
    }
    TcxDBRadioGroup* banrisul = ParesPix[3].tipo;
    banrisul->OnClick = [this, banrisul](TObject* s) {
        TipoChavePixChange(ParesPix[3]);
        ckb_Banrisul_tipo_chave_pixClick(s);
    };
}

// The kind's key length. The Itaú pair starts a fresh key when the user changes its kind (a kind
// shown again from the row, or changed on another page, keeps the key).
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoChavePixChange(TParChavePix& par) {
    par.chave->MaxLength = TamanhoChave(par.tipo->ItemIndex());
    if (par.esvaziaNaTroca && ActiveControl() == par.tipo) par.chave->SetText("");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(TParChavePix& par, char& key) {
    const int tipo = par.tipo->ItemIndex();
    if (tipo != kTelefone && tipo != kCpfCnpj) return;
    if (!Digito(key) && key != static_cast<char>(VK_BACK)) {
        key = 0;
        return;
    }
    const std::string texto = par.chave->Text();
    if (tipo == kTelefone && Digito(key) && texto.size() == 1 && Digito(texto[0])) {
        par.chave->SetText("+55" + texto);
        par.chave->SetSelStart(Length(par.chave->Text()));
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(TParChavePix& par) {
    const int tipo = par.tipo->ItemIndex();
    const std::string chave = Trim(par.chave->Text());
    if (tipo == kEmail && !chave.empty() && chave.find('@') == std::string::npos)
        ChaveInvalida("O padrão do Tipo Chave E-mail está incorreto");
    if (tipo == kCpfCnpj && !chave.empty() && Length(chave) != 14 && Length(chave) != 11)
        ChaveInvalida("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
    const std::string maiuscula = AnsiUpperCase(par.chave->Text());
    if (maiuscula == par.chave->Text()) return;
    TDataSet* linha = MainTable;
    if (linha && (linha->State() == TDataSetState::dsEdit || linha->State() == TDataSetState::dsInsert))
        linha->FieldByName("CHAVE_PIX")->SetAsString(maiuscula);
    else
        par.chave->SetText(maiuscula);
}

// Banrisul's payee account is typed only when the PIX kind leaves it to the bank data.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(TObject*) {
    TcxDBRadioGroup* tipo = ParesPix[3].tipo;
    const bool contaEditavel = !tipo->Enabled() || tipo->ItemIndex() < 0 || tipo->ItemIndex() == kDadosBancarios;
    for (const char* nome : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                             "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                             "edtBanrisulDigitoContaCorrenteFornecedor", "btnBanrisulBancoFornecedor"})
        HabilitaEdicaoControle(Controle<TControl>(nome), contaEditavel);
}

}  // namespace vorna
