// Boleto generation on the boleto test database: a title's boleto generated, stored with its
// digitable line and printed merged; the messages that stop a selection, in both modes; stored
// boletos reused; the merged print's flags; the invoice selection; the homologation check; and a
// failure in the middle of a selection.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boleto/issuing/U_Rel_DivergenciaHomologacao.h"
#include "boleto/issuing/U_ValidacaoHomologacaoBoleto.h"
#include "geracao_fixture.h"
#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_pdf.h"
#include "support/scoped_settings.h"

namespace vorna::test {
namespace {

using teste::CodigosLidos;
using teste::PaginasPdf;
using teste::TextoPdf;

class GeracaoBoleto : public GeracaoBoletoFixture {};

TEST_F(GeracaoBoleto, AReissuedItauTitleIsStoredWithItsDigitableLineAndPrintedMerged) {
    AlteraTitulo(5001, {{"numero_titulo", "'000123-1'"}});
    Chaves(10, {5001});
    UiDriver ui;
    EXPECT_TRUE(Gera("M", "V"));
    EXPECT_EQ(NossoNumero(5001), "1234");
    ASSERT_EQ(Boletos(), 1);
    EXPECT_EQ(Scalar("select origem || '|' || valor_boleto || '|' || nome_arquivo || '|' || justificativa "
                     "from vorna_fin.titulo_receber_boleto"),
              "M|1234,56|Tit1234000123-102042025101112.pdf|Boleto reemitido");
    const std::string linha = "34191.09008 00123.481509 00456.770007 1 10470000123456";
    EXPECT_EQ(Scalar("select linha_digitavel_boleto from vorna_fin.titulo_receber where sequencial_titulo_receber = 5001"),
              linha);
    // The stored file is the boleto: its text holds the line, its bar code decodes.
    const std::string pdf = form->carregarBoleto(5001);
    ASSERT_FALSE(pdf.empty());
    EXPECT_NE(TextoPdf(pdf).find(linha), std::string::npos);
    EXPECT_NE(CodigosLidos(pdf, 1).find("34191104700001234561090000123481500045677000"), std::string::npos);
    EXPECT_EQ(programas_.Entregues("imprimiu"), std::vector<std::string>{Merge()});
    EXPECT_EQ(PaginasPdf(Merge()), 1);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();

    // Imprimir 0 opens the merged file instead.
    form->Imprimir = 0;
    EXPECT_TRUE(Gera("M", "V"));
    EXPECT_EQ(programas_.Entregues("abriu"), std::vector<std::string>{Merge()});
    EXPECT_EQ(NossoNumero(5001), "1235");
    EXPECT_EQ(Boletos(), 2);
}

// A selection that a message stops, in both modes: the message and nothing made.
TEST_F(GeracaoBoleto, MessagesStopTheCallAsABoxAndAbortOrInBatchModeAsAnException) {
    struct Caso {
        const char* mensagem;
        std::function<void()> prepara;
    };
    const std::vector<Caso> casos{
        {"Não há boletos a serem impressos!", [this] { Chaves(10, {}); }},
        {"O título referente a nota 4711 não esta relacionado a nenhum banco!",
         [this] {
             Exec("update vorna_mat.nota_saida set nota_saida = 4711 where sequencial_nota_saida = 7002");
             AlteraTitulo(5001, {{"codigo_banco", "null"}});
         }},
        {"Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!",
         [this] { AlteraBanco({{"sequencial_conta_corrente", "null"}}); }},
        {"Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!",
         [this] { AlteraTitulo(5001, {{"situacao_aprovacao", "'P'"}}); }},
    };
    for (const bool lote : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(lote ? "batch: " : "interactive: ") + c.mensagem);
            NovoBanco();
            NovoForm();
            form->ImpressaoBoletoPelaTelaTituloReceber = lote;
            Chaves(10, {5001});
            c.prepara();
            EsperaMensagem([this] { Gera(); }, c.mensagem);
            EXPECT_EQ(Boletos(), 0);
        }
    }
}

TEST_F(GeracaoBoleto, OnlyTheDigitableLineLetsAnUnapprovedTitleThrough) {
    AlteraTitulo(5001, {{"situacao_aprovacao", "'P'"}});
    Chaves(10, {5001});
    form->Faturamento = 1;
    EXPECT_TRUE(Gera("M", "V", true, true, true));
    EXPECT_EQ(BoletosDoTitulo(5001), 1);
}

TEST_F(GeracaoBoleto, AStoredBoletoIsReusedWithoutANewNumberAndJoinsTheMerge) {
    Chaves(10, {5001});
    form->Faturamento = 1;
    ASSERT_TRUE(Gera());
    const std::string armazenado = Scalar("select boleto_impresso from vorna_fin.titulo_receber_boleto");
    form->Faturamento = 0;
    EXPECT_TRUE(Gera("M", "V", false));
    EXPECT_EQ(NossoNumero(5001), "1234");
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1234");
    EXPECT_EQ(Boletos(), 1);
    EXPECT_EQ(programas_.Entregues("imprimiu"), std::vector<std::string>{Merge()});
    EXPECT_EQ(PaginasPdf(Merge()), 1);
    EXPECT_NE(TextoPdf(Merge()).find("00001234"), std::string::npos);

    // "N" hands the stored boleto to the e-mail.
    ConfiguraEmail();
    form->Faturamento = 1;
    EXPECT_TRUE(Gera("M", "N", false));
    EXPECT_EQ(Boletos(), 1);
    EXPECT_EQ(Notificacoes(), 1);
    EXPECT_EQ(Scalar("select count(*) from vorna.notificacao_anexo a join vorna_fin.titulo_receber_boleto b "
                     "on a.anexo = b.boleto_impresso and a.nome_arquivo = b.nome_arquivo"),
              "1");
}

TEST_F(GeracaoBoleto, ASupplierAuthorisedTitleKeepsItsBoletoAndTheNextTitleIsRegenerated) {
    Chaves(10, {5001, 5002});
    form->Faturamento = 1;
    ASSERT_TRUE(Gera());
    AlteraTitulo(5001, {{"supplier_codigo_autorizacao", "'AUT-77'"}});
    EXPECT_TRUE(Gera());
    EXPECT_EQ(NossoNumero(5001), "1234");
    EXPECT_EQ(BoletosDoTitulo(5001), 1);
    EXPECT_EQ(NossoNumero(5002), "1236");
    EXPECT_EQ(BoletosDoTitulo(5002), 2);

    // A title without any stored boleto is generated even when the caller keeps stored ones.
    Chaves(10, {5003});
    EXPECT_TRUE(Gera("M", "V", false));
    EXPECT_EQ(NossoNumero(5003), "1237");
    EXPECT_EQ(BoletosDoTitulo(5003), 1);
}

TEST_F(GeracaoBoleto, BillingStoresTheBoletosWithoutAMergedPrint) {
    Chaves(10, {5001, 5002});
    form->Faturamento = 1;
    EXPECT_TRUE(Gera());
    EXPECT_EQ(Boletos(), 2);
    EXPECT_TRUE(programas_.NadaEntregue());
}

// Titles that have a stored boleto stay out of the merge; whether anything is merged is what the
// last title decides.
TEST_F(GeracaoBoleto, SendingOnlyNewBoletosLeavesStoredOnesOutOfTheMerge) {
    for (const int armazenado : {5001, 5003}) {
        SCOPED_TRACE(armazenado);
        NovoBanco();
        NovoForm();
        Chaves(10, {armazenado});
        form->Faturamento = 1;
        ASSERT_TRUE(Gera());
        form->Faturamento = 0;
        form->SetEnviaBoletoApenasSeNaoExistir(1);
        Chaves(10, {5001, 5002, 5003});
        const TGravadorShell programas;
        EXPECT_TRUE(Gera());
        EXPECT_EQ(Boletos(), 4);
        EXPECT_EQ(BoletosDoTitulo(armazenado), 2);
        if (armazenado == 5003) {
            EXPECT_TRUE(programas.NadaEntregue());
            continue;
        }
        ASSERT_EQ(programas.Entregues("imprimiu"), std::vector<std::string>{Merge()});
        EXPECT_EQ(PaginasPdf(Merge()), 2);
        const std::string texto = TextoPdf(Merge());
        EXPECT_EQ(texto.find("1001-1"), std::string::npos);
        EXPECT_NE(texto.find("1002-2"), std::string::npos);
        EXPECT_NE(texto.find("1001-2"), std::string::npos);
    }
}

TEST_F(GeracaoBoleto, InvoicesAreWalkedInInvoiceOrderThenTitleOrder) {
    Chaves(9, {7002, 7001});
    form->Imprimir = 0;
    EXPECT_TRUE(form->GerenciarGeracaoBoleto(opVisualizar, true, false));
    EXPECT_EQ(NossoNumero(5001), "1234");   // invoice 1001 (key 7002)
    EXPECT_EQ(NossoNumero(5003), "1235");
    EXPECT_EQ(NossoNumero(5002), "1236");   // invoice 1002 (key 7001)
    EXPECT_EQ(NossoNumero(5004), "1237");
    EXPECT_EQ(Boletos("origem = 'A' and justificativa is null"), 4);
    ASSERT_EQ(programas_.Entregues("abriu"), std::vector<std::string>{Merge()});
    EXPECT_EQ(PaginasPdf(Merge()), 4);
    const std::string texto = TextoPdf(Merge());
    EXPECT_LT(texto.find("1001-1"), texto.find("1001-2"));
    EXPECT_LT(texto.find("1001-2"), texto.find("1002-2"));
    EXPECT_LT(texto.find("1002-2"), texto.find("1002-1"));

    // Stored boletos are kept: a second run makes nothing new.
    EXPECT_TRUE(form->GerenciarGeracaoBoleto(opEnviar, false, false));
    EXPECT_EQ(Boletos(), 4);
    EXPECT_EQ(NossoNumero(5004), "1237");
}

// A title of two invoices is one boleto: one nosso número, one stored boleto, one e-mail, one
// page, whether the title is chosen by its key or by its invoices.
TEST_F(GeracaoBoleto, ATitleOfTwoInvoicesGetsOneNumberOneBoletoAndOneEmail) {
    ConfiguraEmail();
    Exec("insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, "
         "sequencial_pedido, sequencial_nota_saida) values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5001, 8001, 7001)");
    Chaves(10, {5001});
    EXPECT_TRUE(Gera());
    EXPECT_EQ(NossoNumero(5001), "1234");
    EXPECT_EQ(BoletosDoTitulo(5001), 1);
    EXPECT_EQ(Notificacoes(), 1);
    EXPECT_EQ(PaginasPdf(Merge()), 1);

    // Invoices 1002 (key 7001: titles 5001, 5002, 5004) and 4711 (key 7002: 5001 again, 5003).
    Chaves(9, {7001, 7002});
    EXPECT_TRUE(Gera("A", "N"));
    EXPECT_EQ(NossoNumero(5001), "1235");
    EXPECT_EQ(NossoNumero(5003), "1238");
    EXPECT_EQ(BoletosDoTitulo(5001), 2);
    EXPECT_EQ(Boletos(), 5);
    EXPECT_EQ(PaginasPdf(Merge()), 4);
}

TEST_F(GeracaoBoleto, ANumberingFailureAtTheSecondTitleKeepsTheFirstAndReachesTheCaller) {
    AlteraTitulo(5002, {{"banco_correspondente", "999"}});   // no such bank for its numbering
    Chaves(10, {5001, 5002});
    form->Faturamento = 1;
    EXPECT_THROW(Gera(), EDatabaseError);
    EXPECT_EQ(NossoNumero(5001), "1234");
    EXPECT_EQ(BoletosDoTitulo(5001), 1);
    EXPECT_EQ(NossoNumero(5002), "<null>");
    EXPECT_EQ(BoletosDoTitulo(5002), 0);
}

// A boleto's PDF is in the temporary folder under its stored name only once its row is stored: a
// store the database refuses leaves no file there (nor any half-made one); the next try stores
// the boleto and its file.
TEST_F(GeracaoBoleto, ABoletoTheDatabaseRefusesToStoreLeavesNoFile) {
    Chaves(10, {5001});
    form->Faturamento = 1;
    Exec("create trigger vorna_fin.tr_boleto_recusado before insert on vorna_fin.titulo_receber_boleto"
         " begin select raise(abort, 'ORA-01653: sem espaço para a tabela'); end");
    auto pdfs = [] {
        std::vector<std::string> nomes;
        for (const auto& e : std::filesystem::directory_iterator(TempFolder()))
            if (e.path().filename().string().rfind("Merge", 0) != 0) nomes.push_back(e.path().filename().string());
        return nomes;
    };
    EXPECT_THROW(Gera(), EDatabaseError);
    EXPECT_EQ(BoletosDoTitulo(5001), 0);
    EXPECT_EQ(pdfs(), std::vector<std::string>{});
    Exec("drop trigger vorna_fin.tr_boleto_recusado");
    EXPECT_TRUE(Gera());
    ASSERT_EQ(BoletosDoTitulo(5001), 1);
    const std::string nome = Scalar("select nome_arquivo from vorna_fin.titulo_receber_boleto");
    EXPECT_EQ(pdfs(), std::vector<std::string>{nome});
    const std::string arquivo = ReadWholeFile(TempFolder() + nome);
    EXPECT_EQ(arquivo.substr(0, 5), "%PDF-");
    EXPECT_EQ(arquivo, ReadWholeFile(form->carregarBoleto(5001)));   // the stored bytes
}

// The homologation check of every generated boleto, once the pair's settings were stored.
class GeracaoHomologada : public GeracaoBoletoFixture {
protected:
    void SetUp() override {
        GeracaoBoletoFixture::SetUp();
        ConfiguraEmail();
        form->Faturamento = 1;
        Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
             "id_especie_cobranca) values (7, 341, 1)");
        // In homologation the check stores the settings (and warns, in a box even in batch mode).
        UiDriver ui;
        ui.AnswerMessage(mbOK, "ATENÇÃO! Conta Corrente em Homologação!");
        Chaves(10, {5001});
        ASSERT_TRUE(Gera());
        ASSERT_FALSE(ui.Failed()) << ui.Failure();
        Exec("update vorna_fin.homologacao_boleto set homologado = 1");
        Exec("delete from vorna.notificacao_anexo");
        Exec("delete from vorna.notificacao");
        Chaves(10, {5002});
    }
    void TearDown() override {
        LimpaHomologacaoBoleto();
        GeracaoBoletoFixture::TearDown();
    }
    void AlteraLocalPagamento() { AlteraBanco({{"local_pagamento", "'PAGÁVEL PREFERENCIALMENTE NO ITAÚ'"}}); }

    ScopedSettings settings{"[homologacao]\nchave=Mk3!Tq8@Wz5#Bn2%Hr7&Dv4*Lp9+Fx6=Cj1?Gs0-Ny~Ue^Q\n", "geracao"};
};

TEST_F(GeracaoHomologada, InBatchModeAChangedSettingSkipsTheTitleAndOnlySetsTheFlag) {
    AlteraLocalPagamento();
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    UiDriver ui;
    EXPECT_TRUE(Gera());
    EXPECT_TRUE(form->VDivergenciaHomologacao);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(BoletosDoTitulo(5002), 0);
    EXPECT_EQ(NossoNumero(5002), "1235");   // numbered before the check
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_GE(std::stoi(Scalar("select count(*) from vorna_fin.divergencia_homologacao_boleto")), 1);
}

TEST_F(GeracaoHomologada, ATitleStoppedByTheCheckStaysOutOfTheMergeOfTheOthers) {
    AlteraLocalPagamento();
    // Title 5003 is of a species without homologation: it is not checked.
    Exec("insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira, "
         "percentual_mora_diaria, multa) values (2, 'Cobrança Itaú 2', 'CO', 341, '109', 3.3, 2.5)");
    AlteraTitulo(5003, {{"id_especie_cobranca", "2"}});
    Chaves(10, {5002, 5003});
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    form->Faturamento = 0;
    UiDriver ui;
    EXPECT_TRUE(Gera());
    EXPECT_FALSE(form->VDivergenciaHomologacao);   // the last title's
    EXPECT_EQ(BoletosDoTitulo(5002), 0);
    EXPECT_EQ(BoletosDoTitulo(5003), 1);
    ASSERT_EQ(programas_.Entregues("imprimiu"), std::vector<std::string>{Merge()});
    EXPECT_EQ(PaginasPdf(Merge()), 1);
}

TEST_F(GeracaoHomologada, OutsideBatchModeTheDivergenceIsShownAndItsReportPreviewed) {
    AlteraLocalPagamento();
    UiDriver ui;
    ui.AnswerMessage(mbOK, "Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!")
        .ExpectForm("F_Preview")
        .Click("B_Sair");
    EXPECT_TRUE(Gera());
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].icon, mtError);
    EXPECT_TRUE(form->VDivergenciaHomologacao);
    EXPECT_EQ(BoletosDoTitulo(5002), 0);
    EXPECT_EQ(Notificacoes(), 0);
    EXPECT_EQ(F_Rel_DivergenciaHomologacao, nullptr);
}

TEST_F(GeracaoHomologada, UnchangedSettingsAreGeneratedNormally) {
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    UiDriver ui;
    EXPECT_TRUE(Gera());
    EXPECT_FALSE(form->VDivergenciaHomologacao);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(BoletosDoTitulo(5002), 1);
    EXPECT_EQ(Notificacoes(), 1);
}

}  // namespace
}  // namespace vorna::test
