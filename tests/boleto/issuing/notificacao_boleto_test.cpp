// The boleto e-mail on the boleto test database: a generated boleto queued for the client's
// finance addresses with the auto-text's tags replaced and the PDF attached; the cases that queue
// nothing; the company without its data row; a failed queueing in an invoice run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geracao_fixture.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/UiDriver.h"
#include "support/pdf_teste.h"

namespace vorna::test {
namespace {

class NotificacaoBoleto : public GeracaoBoletoFixture {
protected:
    // Runs after the base SetUp, so each case starts with the e-mail configuration in place. A
    // case that calls NovoBanco has to call ConfiguraEmail again, as the table of refusals below
    // does.
    void SetUp() override {
        GeracaoBoletoFixture::SetUp();
        ConfiguraEmail();
    }
};

TEST_F(NotificacaoBoleto, AGeneratedBoletoIsQueuedForTheFinanceAddressesWithItsPdf) {
    Chaves(10, {5001});
    form->Faturamento = 1;
    UiDriver ui;
    EXPECT_TRUE(Gera());
    ASSERT_EQ(Notificacoes(), 1);
    // The stored name is read once and then expected in the message and as the attachment's name,
    // so all three have to agree.
    const std::string nome = Scalar("select nome_arquivo from vorna_fin.titulo_receber_boleto");
    EXPECT_EQ(nome, "Tit12341001-102042025101112.pdf");
    // Seven columns are joined with '|' so that one scalar query checks the whole row. Both
    // finance addresses share a single queue row, separated by ';'.
    EXPECT_EQ(Scalar("select destinatario || '|' || tabela || '|' || chave || '|' || remetente || '|' || tipo || '|' || "
                     "id_processo_notificacao || '|' || codigo_empresa from vorna.notificacao"),
              "fin1@cliente.com.br;fin2@cliente.com.br|VORNA_FIN.TITULO_RECEBER|5001|cobranca@empresa.com.br|E|5|1");
    EXPECT_EQ(Scalar("select assunto from vorna.notificacao"), "Boleto NF 4711");
    EXPECT_EQ(Scalar("select mensagem from vorna.notificacao"), "Vencimento 10/04/2025 - " + nome);
    // The join compares the attached content with the stored boleto, so a count of 1 means the
    // same PDF was queued, not just a file of the same name.
    EXPECT_EQ(Scalar("select count(*) || '/' || max(a.nome_arquivo) from vorna.notificacao_anexo a "
                     "join vorna_fin.titulo_receber_boleto b on a.anexo = b.boleto_impresso"),
              "1/" + nome);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
}

TEST_F(NotificacaoBoleto, TheTagsReachTheQueueWithTheCompanyAndClientData) {
    // The brackets around <CLIENTE_TOTAL_ABERTOS> make an empty replacement visible: the tag must
    // become nothing, giving "[]", and not stay in the text.
    Exec("update vorna.auto_texto set assunto = '<EMPRESA_RAZAO_SOCIAL> (<EMPRESA_CNPJ>) <EMPRESA_CIDADE>-<EMPRESA_UF>', "
         "mensagem = '<CLIENTE_RAZAO_SOCIAL> <CLIENTE_CNPJ> [<CLIENTE_TOTAL_ABERTOS>] <EMPRESA_ENDERECO>, <EMPRESA_CEP>'");
    // The path is passed with its folder, while the attachment is expected under the bare file
    // name.
    const std::string pdf = TempFolder() + "boleto.pdf";
    EscrevePdf(pdf, {"Boleto"});
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(5001, pdf, true));
    EXPECT_EQ(Scalar("select assunto from vorna.notificacao"),
              "Vorna Demonstração Indústria e Comércio Ltda (11.222.333/0001-81) Osasco-SP");
    EXPECT_EQ(Scalar("select mensagem from vorna.notificacao"),
              "Cliente Demonstração Ltda 60.701.190/0001-04 [] Rua do Ferro, 06010-120");
    EXPECT_EQ(Scalar("select nome_arquivo from vorna.notificacao_anexo"), "boleto.pdf");
}

TEST_F(NotificacaoBoleto, WithoutAPathTheStoredBoletoOrNoAttachmentIsSent) {
    // No stored boleto: queued without attachment, the list placeholder left as it is.
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(5001, true));
    EXPECT_EQ(Scalar("select mensagem from vorna.notificacao"), "Vencimento 10/04/2025 - <LISTA_ANEXO>");
    EXPECT_EQ(Scalar("select count(*) from vorna.notificacao_anexo"), "0");
}

TEST_F(NotificacaoBoleto, NotSendingNeverTouchesTheDatabase) {
    // With the parameter table gone, a lookup in it fails. The two calls with false must therefore
    // return before that lookup, and the last call with true must throw, which proves that the
    // missing table would have been noticed.
    Exec("drop table vorna_fin.parametros");
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(5001, "nada.pdf", false));
    EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(5001, false));
    EXPECT_ANY_THROW(form->GerarNotificacaoEnvioBoleto(5001, true));
}

TEST_F(NotificacaoBoleto, NothingIsQueuedWithoutSwitchSenderOrFinanceAddress) {
    // Each entry takes away one condition from a configuration that would otherwise queue the
    // mail. The sender case uses two blanks, so a sender made only of blanks counts as none.
    const std::vector<std::pair<const char*, std::function<void()>>> casos{
        {"company without boleto mails", [this] { Exec("update vorna_fin.parametros set enviar_email_boleto = 0"); }},
        {"no default sender", [this] { Exec("update vorna.processo_notificacao set remetente_default = '  '"); }},
        {"auto-text without process", [this] { Exec("update vorna.auto_texto set id_processo_notificacao = null"); }},
        {"only addresses of another kind", [this] { Exec("delete from vorna_ven.entidade_email where tipo_mail = 'FI'"); }},
        {"client without entity", [this] { Exec("update vorna_fin.cliente set id_entidade = null"); }},
    };
    for (const auto& [nome, prepara] : casos) {
        SCOPED_TRACE(nome);
        // The order matters: a new database first, so that one case's change does not reach the
        // next, then the full configuration, and only then the change that breaks it.
        NovoBanco();
        ConfiguraEmail();
        NovoForm();
        prepara();
        UiDriver ui;
        // Having nothing to queue is not a failure: the result stays true and no box appears.
        EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(5001, true));
        EXPECT_EQ(Notificacoes(), 0);
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    }
}

TEST_F(NotificacaoBoleto, ACompanyWithMailsButNoDataRowIsWarnedOrInBatchModeRaised) {
    // The missing data row is provoked through the title, which is moved to client code 9999; the
    // company's own mail switch stays on.
    AlteraTitulo(5001, {{"codigo_cliente", "9999"}});
    const std::string aviso = "ATENÇÃO! Esta empresa não está com parâmetros de Notificação configurados.";
    {
        // The inner block ends this driver before the second one is created, so the check for no
        // boxes further down sees the batch call alone.
        UiDriver ui;
        ui.AnswerMessage(mbOK, aviso);
        EXPECT_TRUE(form->GerarNotificacaoEnvioBoleto(5001, true));
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].icon, mtWarning);
    }
    // This flag turns on the batch behaviour: the same text is raised as an exception and no box
    // waits for an answer.
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    UiDriver ui;
    try {
        form->GerarNotificacaoEnvioBoleto(5001, true);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), aviso);
    }
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Notificacoes(), 0);
}

TEST_F(NotificacaoBoleto, AFailedQueueingMakesAnInvoiceRunFalseAndSkipsItsPrint) {
    // Only the attachment table is removed, so the failure comes while the attachment is written
    // and the notification has to be undone with it.
    Exec("drop table vorna.notificacao_anexo");
    Chaves(9, {7002});
    UiDriver ui;
    ui.AnswerRemaining(mbOK);
    EXPECT_FALSE(Gera("A"));
    // Both boletos of the invoice stay stored although their mails failed; each failure shows its
    // own box, hence two messages.
    EXPECT_EQ(Boletos(), 2);
    EXPECT_EQ(Notificacoes(), 0);   // the queue's unit of work is undone
    ASSERT_EQ(ui.Messages().size(), 2u) << ui.Trail();
    // rfind with position 0 tests for a prefix; what follows it is the database's own error text
    // and is not pinned.
    EXPECT_EQ(ui.Messages()[0].text.rfind("Erro ao gerar Anexo Notificação. Erro: ", 0), 0u) << ui.Messages()[0].text;
    EXPECT_TRUE(programas_.NadaEntregue());

    // Titles by key are mailed alike, but the run's result and print do not depend on it.
    Chaves(10, {5002});
    // The attachment table is still missing here, yet the result is true and the merged file is
    // printed. Nothing had been printed before, so the single entry belongs to this run.
    EXPECT_TRUE(Gera("M"));
    EXPECT_EQ(programas_.Entregues("imprimiu"), std::vector<std::string>{Merge()});
}

}  // namespace
}  // namespace vorna::test
