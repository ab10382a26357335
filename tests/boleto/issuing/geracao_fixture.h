// The boleto test database ready for generating boletos: the workstation clock at 02/04/2025
// 10:11:12, a temporary folder of the test's own, the desktop's opener and printer recorded, and
// the data a test adds: boleto e-mails of company 1, a CobreBemX account, a Caixa bank.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/shell/Shell.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_fixture.h"
#include "support/gravador_shell.h"
#include "support/processo.h"

namespace vorna::test {

class GeracaoBoletoFixture : public BoletoFormFixture {
protected:
    void SetUp() override {
        BoletoFormFixture::SetUp();
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
    }
    // A fresh copy of the database for a case of a table, the form gone until NovoForm.
    void NovoBanco() {
        form.reset();
        Prepara(Modelo());
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
    }
    // A new form, which reads the configuration as it is now.
    void NovoForm() { form = std::make_unique<TFormBoletoTeste>(); }

    // GerarBoleto at face value with the base date 02/04/2025 and the justification "Boleto reemitido".
    bool Gera(const std::string& origem = "M", const std::string& operacao = "V", bool regerar = true,
              bool enviar = true, bool somenteLinhaDigitavel = false) {
        return form->GerarBoleto(origem, operacao, 0, EncodeDate(2025, 4, 2), "Boleto reemitido", regerar, enviar,
                                 somenteLinhaDigitavel);
    }
    // Runs `opera` in the form's mode and checks that it ended with the message: outside batch mode
    // an error box (answered OK) and the silent abort; in batch mode no box and an exception with
    // `textoLote` (the same text when empty).
    void EsperaMensagem(const std::function<void()>& opera, const std::string& texto, const std::string& textoLote = "") {
        const bool lote = form->ImpressaoBoletoPelaTelaTituloReceber;
        UiDriver ui;
        if (!lote) ui.AnswerMessage(mbOK, texto);
        try {
            opera();
            ADD_FAILURE() << "no error";
        } catch (const EAbort&) {
            EXPECT_FALSE(lote);
        } catch (const Exception& e) {
            EXPECT_TRUE(lote);
            EXPECT_EQ(e.Message(), textoLote.empty() ? texto : textoLote);
        }
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        ASSERT_EQ(ui.Messages().size(), lote ? 0u : 1u) << ui.Trail();
        if (!lote) {
            EXPECT_EQ(ui.Messages()[0].text, texto);
            EXPECT_EQ(ui.Messages()[0].icon, mtError);
        }
    }
    std::string NossoNumero(int titulo) {
        return Scalar("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = " +
                      std::to_string(titulo));
    }
    int Boletos(const std::string& condicao = "1 = 1") {
        return std::stoi(Scalar("select count(*) from vorna_fin.titulo_receber_boleto where " + condicao));
    }
    int BoletosDoTitulo(int titulo) { return Boletos("sequencial_titulo_receber = " + std::to_string(titulo)); }
    int Notificacoes() { return std::stoi(Scalar("select count(*) from vorna.notificacao")); }
    std::string Merge() const { return TempFolder() + "Merge.pdf"; }

    // Company 1 mails its boletos with auto-text 5 of process 5 (sender cobranca@empresa.com.br); the
    // client's entity has two finance addresses and one of another kind; invoice 7002 is number 4711.
    void ConfiguraEmail() {
        Exec("update vorna_fin.parametros set enviar_email_boleto = 1, id_auto_texto = 5 where codigo_empresa = 1");
        Exec("insert into vorna.processo_notificacao (id_processo_notificacao, descricao, remetente_default) "
             "values (5, 'Boletos', 'cobranca@empresa.com.br')");
        Exec("insert into vorna.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values "
             "(5, 5, 'Boleto NF <TITULO_NUMERO_NOTA>', 'Vencimento <TITULO_DATA_VENCIMENTO> - <LISTA_ANEXO>')");
        Exec("insert into vorna_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
             "values (1, 1, 'FI', 'fin1@cliente.com.br')");
        Exec("insert into vorna_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
             "values (2, 1, 'PE', 'compras@cliente.com.br')");
        Exec("insert into vorna_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
             "values (3, 1, 'FI', 'fin2@cliente.com.br')");
        Exec("update vorna_mat.nota_saida set nota_saida = 4711 where sequencial_nota_saida = 7002");
    }
    // The default account's boletos are made by CobreBemX, with its images in `pasta`.
    void ConfiguraCobreBemX(const std::string& pasta = "D:\\cobre") {
        AlteraConta({{"utiliza_cobrebemx", "1"}});
        Exec("update vorna_fin.parametros set caminho_imagens_cobrebemx = '" + pasta + "' where codigo_empresa = 1");
    }
    // Caixa (104) numbering by account on the default account; the title belongs to it.
    void TituloDaCaixa(int titulo) {
        Exec("insert into vorna_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente) "
             "values (104, 'Caixa', 'C', 0, 341)");
        AlteraTitulo(titulo, {{"codigo_banco", "104"}});
    }

    PastaTemporaria temporaria_;
    TGravadorShell programas_;
};

}  // namespace vorna::test
