#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_BoletoDemo.h"

#include <filesystem>
#include <memory>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "boleto/issuing/U_EdocImpressaoBoletoDemo.h"
#include "boleto/issuing/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Variant.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

// The screens' globals for the run, cleared again at the end.
struct TTelasDemo {
    std::unique_ptr<TF_Titulo_Receber_Novo> lista = std::make_unique<TF_Titulo_Receber_Novo>();
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe> detalhe;
    TTelasDemo() { F_Titulo_Receber_Novo = lista.get(); }
    ~TTelasDemo() {
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        F_Titulo_Receber_Novo_Detalhe = nullptr;
        F_Titulo_Receber_Novo = nullptr;
    }
};

}  // namespace

std::string BoletoTituloDemo(const std::string& outFolder, double titulo) {
    TTelasDemo telas;
    if (!telas.lista->Q_Titulo_Receber->Locate("chave", Variant(titulo)))
        throw Exception("Título " + FloatToStr(titulo) + " não encontrado");
    telas.detalhe = std::make_unique<TF_Titulo_Receber_Novo_Detalhe>();
    F_Titulo_Receber_Novo_Detalhe = telas.detalhe.get();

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
    auto form = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(telas.detalhe.get());
    F_Titulo_Receber_Novo_Detalhe_Boleto = form.get();
    form->setSequencialTitulo(titulo);
    form->habilitaOpcaoValorDocumento(false);
    form->ShowModal();
    if (usuario.Failed()) throw Exception(usuario.Failure());
    if (usuario.StepsLeft() != 0) throw Exception("O diálogo do boleto fechou antes do fim do roteiro:\n" + usuario.Trail());

    // The stored boleto as the user saw it, beside the other outputs.
    TF_eDocImpressaoBoleto leitor;
    const std::string caminho = leitor.carregarBoleto(titulo);
    if (caminho.empty()) throw Exception("O título não tem boleto armazenado");
    const std::string nome = std::filesystem::path(caminho).filename().string();
    std::filesystem::copy_file(caminho, outFolder + "/" + nome, std::filesystem::copy_options::overwrite_existing);
    return nome;
}

}  // namespace vorna
