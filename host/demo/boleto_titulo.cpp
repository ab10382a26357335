// The boleto job of title 5002 (1002/2), through ex_titulo_receber(1) under a scripted user: the
// title found on the list and opened; its boleto made again in the boleto dialog ("Atualizar"),
// viewed (the PDF the desktop opens lands in the output folder) and mailed (the queued e-mail
// written beside it); then the bank's withdrawal instruction given to the title and its boleto
// substituted: the new title made by the complementary-boleto form and its boleto viewed, read
// back as boleto-titulo-complementar.pdf.
#include <cstdio>
#include <string>

#include "host/HostRun.h"
#include "host/demo/Jobs.h"
#include "host/demo/Roteiro.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"

namespace vorna {

namespace {

constexpr const char* kTitulo = "5002";
constexpr const char* kNumero = "1002/2";
// The company's withdrawal instruction (host/demo/64_boleto_complementar.sql).
constexpr const char* kInstrucaoRetirada = "93";

// The title the substitution made: the newest destination of a boleto conversion of the title.
double TituloGerado(double origem) {
    const double gerado = NumeroDoBanco("SELECT MAX(D.SEQUENCIAL_TITULO_DESTINO) FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER D\r\n"
                                        "  JOIN VORNA_FIN.ITEM_CONVERSAO_RECEBER O ON O.SEQUENCIAL_CONVERSAO = D.SEQUENCIAL_CONVERSAO\r\n"
                                        " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :ORIGEM AND O.ORIGEM = 'B'",
                                        {{"ORIGEM", origem}});
    if (!(gerado > 0)) throw Exception("O boleto substituto não gerou título");
    return gerado;
}

// The e-mail the dialog's send queued, as its sender reads it.
std::string TextoNotificacao() {
    TQuery q;
    Prepara(q, "SELECT N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM FROM VORNA.NOTIFICACAO N\r\n"
               " WHERE N.TABELA = 'VORNA_FIN.TITULO_RECEBER' AND N.CHAVE = :CHAVE\r\n"
               "   AND N.ID_NOTIFICACAO = (SELECT MAX(X.ID_NOTIFICACAO) FROM VORNA.NOTIFICACAO X WHERE X.CHAVE = :CHAVE)");
    q.ParamByName("CHAVE").SetAsString(kTitulo);
    q.Open();
    if (q.IsEmpty()) throw Exception(std::string("O envio do boleto do título ") + kTitulo + " não gerou notificação");
    return "Para: " + q.Fields().Fields(0)->AsString() + "\nAssunto: " + q.Fields().Fields(1)->AsString() +
           "\nMensagem: " + q.Fields().Fields(2)->AsString() + "\n";
}

}  // namespace

void BoletoTituloJob(TDemoContext& demo) {
    const std::string& pasta = demo.outFolder;
    const double titulo = StrToFloat(kTitulo);
    // The boletos "Visualiza" opens go to a scratch folder (the complementary one as Merge.pdf,
    // the name the batch generation's output has in the demo folder); the stored ones are read back.
    const TPastaDeTrabalho vistos("boleto-titulo");
    TCopiaDocumentos copia(vistos.Pasta());
    std::string visto;
    UiDriver usuario;
    AbreTituloReceber(usuario, kNumero)
        .SelectItem("PageControl1", "Boleto")
        .Click("btnNovoBoleto")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .TypeText("mmJustificativa", "Boleto reemitido a pedido do cliente")
        .Click("B_Visualiza")
        // The demo's pair of account and species is still in homologation.
        .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!")
        .Click("B_Envia")
        .AnswerMessage(mbOK, "Notificação de Envio de E-mail gerado com sucesso!")
        .Click("B_Sair");
    NoHost(usuario, "guarda o boleto visto e o e-mail", [&] {
        visto = GuardaBoletoArmazenado(titulo, pasta);
        WriteFileAtomically(pasta + "boleto-titulo-notificacao.txt", TextoNotificacao());
    })
        // The bank is asked to withdraw the title, so that its boleto can be substituted.
        .SelectItem("PageControl1", "Instruções")
        .Click("b_add_instrucao")
        .SetText("DBEdit1", kInstrucaoRetirada)
        .Focus("DBMemo1")
        .SetText("DBMemo1", "Boleto substituído a pedido do cliente")
        .Click("B_Grava")
        .SelectItem("PageControl1", "Boleto")
        .Click("btnSubstituirBoleto")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar")
        // The title has no account of its own: the user gives the bank's account.
        .SetText("edtContaCorrente", "4567")
        .Focus("edtDataVencimento")
        .Click("B_Gravar")
        .AnswerMessage(mbOK, "Conversão realizada com sucesso!")
        .Click("b_imprime")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe_Boleto")
        .TypeText("mmJustificativa", "Boleto complementar do título 1002/2")
        .Click("B_Visualiza")
        .AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!")
        .Click("B_Sair")
        .Click("B_Sair");
    NoHost(usuario, "guarda o boleto do título gerado",
           [&] { GuardaBoletoArmazenado(TituloGerado(titulo), pasta, "boleto-titulo-complementar.pdf"); });
    // The conversion is the database's: the detail closes without asking.
    usuario.Click("B_Sair").PressKey(VK_ESCAPE);
    RodaListaDeTitulos(demo.host.plugin, usuario);

    demo.index.push_back(visto + ": boleto do título 5002 visto no diálogo de impressão de boleto");
    demo.index.push_back("boleto-titulo-complementar.pdf: boleto do título complementar do título 5002");
    demo.index.push_back("boleto-titulo-notificacao.txt: o e-mail do boleto do título 5002 na fila de notificações");
    std::printf("boleto do título: %s visto e enviado por e-mail; título complementar gerado e seu boleto impresso\n",
                visto.c_str());
}

}  // namespace vorna
