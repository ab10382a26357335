/*
 * Runs the two receivable boleto forms unattended: a queued script of clicks and answers drives
 * the modal dialogs for one title. The list and its detail have to be open on that title first,
 * because the forms work from those screens' globals. Once the modal loop ends, the script is
 * checked for a failure or for unused steps, and then the stored boleto is copied into the output
 * folder. The complementary run also takes the new title's key out of the form while that form is
 * still open.
 */
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_BoletoDemo.h"

#include <filesystem>
#include <memory>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_EdocImpressaoBoletoDemo.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Numbers.h"
#include "platform/db/Params.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The screens' globals for the run, cleared again at the end.
struct TTelasDemo {
    // Declared before detalhe, so the detail form is destroyed ahead of the list it was opened
    // from.
    std::unique_ptr<TF_Titulo_Receber_Novo> lista = std::make_unique<TF_Titulo_Receber_Novo>();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> detalhe;
    TTelasDemo() { F_Titulo_Receber_Novo = lista.get(); }
    ~TTelasDemo() {
        // The destructor body runs before the unique_ptr members are released, and also when a
        // demo throws, so no global outlives the run pointing at a destroyed screen.
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        F_Titulo_Receber_Novo_Detalhe = nullptr;
        F_Titulo_Receber_Novo = nullptr;
    }
};

// The list on the title and the title's detail open.
void AbreTitulo(TTelasDemo& telas, double titulo) {
    // The list opened on the title by its key, as a calling screen does.
    telas.lista->Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(titulo);
    telas.lista->Q_Titulo_Receber->Open();
    // An unknown title stops here, before a detail form is built on a list that does not hold it.
    if (!telas.lista->Q_Titulo_Receber->Locate("chave", Variant(titulo)))
        throw Exception("Título " + FloatToStr(titulo) + " não encontrado");
    telas.detalhe = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
    F_Titulo_Receber_Novo_Detalhe = telas.detalhe.get();
}

void FimDoRoteiro(const UiDriver& usuario, const char* dialogo) {
    // The driver's own failure is reported first because it has its own text; leftover steps show
    // just that the dialog closed early.
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0)
        throw Exception(std::string(dialogo) + " fechou antes do fim do roteiro:\n" + usuario.Trail());
}

// The title's newest stored boleto copied into the folder, under `nome` or its own name; the name.
std::string CopiaBoleto(double titulo, const std::string& pasta, std::string nome = "") {
    TF_eDocImpressaoBoleto leitor;
    const std::string caminho = leitor.carregarBoleto(titulo);
    if (caminho.empty()) throw Exception("O título " + FloatToStr(titulo) + " não tem boleto armazenado");
    if (nome.empty()) nome = std::filesystem::path(caminho).filename().string();
    // Overwriting lets the demo run again into the same folder.
    std::filesystem::copy_file(caminho, pasta + "/" + nome, std::filesystem::copy_options::overwrite_existing);
    return nome;
}

}  // namespace

std::string BoletoTituloDemo(const std::string& outFolder, double titulo) {
    TTelasDemo telas;
    AbreTitulo(telas, titulo);

    TCopiaDocumentos copia(outFolder);
    UiDriver usuario;
    usuario.ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .TypeText("mmJustificativa", "Boleto reemitido a pedido do cliente")
        .Click("B_Visualiza")
        // The demo's pair of account and species is still in homologation.
        .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!")
        .Click("B_Envia")
        .AnswerMessage(mbOK, "Notificação de Envio de E-mail gerado com sucesso!")
        .Click("B_Sair");
    // ShowModal blocks, so the script above is queued before the form exists. The detail is the
    // owner, yet form is declared after telas and is therefore destroyed before it.
    auto form = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(telas.detalhe.get());
    F_Titulo_Receber_Novo_Detalhe_Boleto = form.get();
    form->setSequencialTitulo(titulo);
    form->habilitaOpcaoValorDocumento(false);
    form->ShowModal();
    FimDoRoteiro(usuario, "O diálogo do boleto");
    // The stored boleto as the user saw it, beside the other outputs.
    return CopiaBoleto(titulo, outFolder);
}

double BoletoComplementarDemo(const std::string& outFolder, double titulo) {
    TTelasDemo telas;
    AbreTitulo(telas, titulo);
    double gerado = 0;
    TCopiaDocumentos copia(outFolder);
    UiDriver usuario;
    // The script spans two nested modal forms. Moving the focus to the due date makes the account
    // edit's exit handler resolve 4567 to an account key before saving. Of the two closing B_Sair
    // clicks, the first leaves the boleto dialog and the second the complementary form.
    usuario.ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")
        // The title has no account of its own: the user gives the bank's account.
        .SetText("edtContaCorrente", "4567")
        .Focus("edtDataVencimento")
        .Click("B_Gravar")
        .AnswerMessage(mbOK, "Conversão realizada com sucesso!")
        .Do("chave gerada", [&](TCustomForm& f) {
            // This step runs while the complementary form is the active one, which the cast relies
            // on. The key is read now because the query is destroyed with the form.
            auto& complementar = static_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
            gerado = complementar.Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsFloat();
        })
        .Click("b_imprime")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .TypeText("mmJustificativa", "Boleto complementar do título 1002/2")
        .Click("B_Visualiza")
        .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!")
        .Click("B_Sair")
        .Click("B_Sair");
    auto form = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(telas.detalhe.get());
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = form.get();
    form->ShowModal();
    FimDoRoteiro(usuario, "O boleto complementar");
    if (!(gerado > 0)) throw Exception("O título complementar não foi gerado");
    CopiaBoleto(gerado, outFolder, kBoletoComplementarDemo);
    return gerado;
}

}  // namespace vorna
