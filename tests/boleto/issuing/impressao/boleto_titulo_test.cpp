// The boleto dialog of a receivable title: its showing and lock states, the checks of the Data
// Base and the justification, the engine path, the registration service path, the e-mail and the
// batch mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "impressao_fixture.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/cxEdits.h"

namespace vorna::test {

namespace {

// Drives the boleto dialog without a user: each test opens the list, detail and form through Abre,
// fills the form's fields, clicks a button and reads the result from message boxes, database rows,
// HTTPS requests and the recorded opener and printer. Clicks mostly go to a form that is not
// shown; the tests that call ShowModal queue a script for driver_ beforehand. The tests follow a
// click along its path: field checks, choices noted on lista_ for the batch, drawing of the nosso
// número, then the engine or the registration service. Abre builds new forms, so flags and field
// values are set after it.
class BoletoTitulo : public ImpressaoFixture {
protected:
    // A click that must end with the silent abort.
    void CliqueAborta(TControl* botao) {
        botao->Click();
    }
    // A fresh copy of the data for the next case of a table.
    void NovoBancoDoCaso() {
        // The forms are closed first because the list keeps its title query open on the database
        // that is about to be replaced.
        Fecha();
        Prepara(Modelo());
        SetServerClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
        // Requests of the earlier case are dropped, so that an empty Pedidos() speaks for the
        // current case alone.
        LimpaPedidos();
    }
    // With no message yet this gives an empty text, so a missing warning fails as a plain
    // comparison instead of reading back() of an empty list.
    std::string Ultima() const { return driver_.Messages().empty() ? "" : driver_.Messages().back().text; }
};

// Before showing, the dialog is unlocked and given an old justification. The checks inside the
// modal run then prove that showing itself clears the text, puts the choice back to 0 and sets the
// Data Base to the current date.
TEST_F(BoletoTitulo, ShowingResetsTheChoicesAndOffersTheMailButtonOnlyWhenTheCompanyMails) {
    for (int envia : {0, 1}) {
        Exec("update vorna_fin.parametros set enviar_email_boleto = " + std::to_string(envia) + " where codigo_empresa = 1");
        Abre(5001);
        form_->habilitaOpcaoValorDocumento(false);
        form_->mmJustificativa->SetText("texto anterior");
        // The steps are queued before ShowModal, which returns only once the dialog closes; the
        // click on B_Sair is what ends it.
        driver_.Do("estado", [&](TCustomForm&) {
            EXPECT_EQ(form_->edtDataBase->Date(), EncodeDate(2025, 4, 2));
            EXPECT_EQ(form_->mmJustificativa->Text(), "");
            EXPECT_EQ(form_->rdgValorDocumento->ItemIndex(), 0);
            EXPECT_EQ(form_->B_Envia->Visible(), envia == 1);
            EXPECT_EQ(form_->B_Envia->Enabled(), envia == 1);
            // Hiding B_Envia must leave no hole in the toolbar: with envia 0 it is ToolButton1
            // that starts at the right edge of B_Imprime, with envia 1 it is B_Envia.
            const TControl* depoisDoImprime = envia == 1 ? static_cast<TControl*>(form_->B_Envia) : form_->ToolButton1;
            EXPECT_EQ(depoisDoImprime->Left, form_->B_Imprime->Left + form_->B_Imprime->Width);
        }).Click("B_Sair");
        form_->ShowModal();
        // A script that went wrong is reported here, and ASSERT keeps the second round from
        // running on a broken state.
        ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    }
}

// True locks in habilitaOpcaoValorDocumento but unlocks in HabilitaDesabilitaComponentes, so a
// caller that swaps one for the other inverts the result. They also differ in reach: the first
// leaves the justification editable while locked, the second locks it too.
TEST_F(BoletoTitulo, TheLockOperationsTakeTheirFlagInOppositeSenses) {
    Abre(5001);
    form_->habilitaOpcaoValorDocumento(true);
    EXPECT_EQ(form_->edtDataBase->Text(), "");
    EXPECT_TRUE(form_->edtDataBase->ReadOnly());
    EXPECT_EQ(form_->edtDataBase->Color, clBtnFace);
    EXPECT_FALSE(form_->edtDataBase->TabStop);
    EXPECT_EQ(form_->rdgValorDocumento->ItemIndex(), 0);
    EXPECT_FALSE(form_->rdgValorDocumento->Enabled());
    EXPECT_TRUE(form_->mmJustificativa->Enabled());

    form_->habilitaOpcaoValorDocumento(false);
    // Unlocking does more than free the field: the Data Base emptied by the lock is filled again
    // with the current date.
    EXPECT_EQ(form_->edtDataBase->Date(), EncodeDate(2025, 4, 2));
    EXPECT_FALSE(form_->edtDataBase->ReadOnly());
    EXPECT_EQ(form_->edtDataBase->Color, clWindow);
    EXPECT_TRUE(form_->rdgValorDocumento->Enabled());

    form_->HabilitaDesabilitaComponentes(false);
    EXPECT_TRUE(form_->edtDataBase->ReadOnly());
    EXPECT_FALSE(form_->rdgValorDocumento->Enabled());
    EXPECT_FALSE(form_->mmJustificativa->Enabled());
    EXPECT_EQ(form_->mmJustificativa->Color, clBtnFace);
    form_->HabilitaDesabilitaComponentes(true);
    EXPECT_FALSE(form_->edtDataBase->ReadOnly());
    EXPECT_TRUE(form_->mmJustificativa->Enabled());
}

// Both refusals come before anything is stored or noted for the batch, and the warning is the same
// in single and batch mode.
TEST_F(BoletoTitulo, AnEmptyDataBaseOrAShortJustificationStopsTheClick) {
    struct Caso {
        const char* dataBase;
        const char* justificativa;
        const char* aviso;
    };
    // The limit is ten characters, so nine must fail. The accented case has nine letters that take
    // 18 bytes in UTF-8: a check that counted bytes would let it through.
    const Caso casos[] = {
        {"", "justificativa longa", "ATENÇÃO: É necessário informar a Data Base. Por favor verifique."},
        {"02/04/2025", "123456789", "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."},
        {"02/04/2025", "ÇÃÕÉÍÓÚÂÊ", "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."},
    };
    for (const Caso& c : casos) {
        for (bool lote : {false, true}) {
            Abre(5001);
            form_->ImpressaoBoletoPelaTelaTituloReceber = lote;
            Preenche(c.dataBase, c.justificativa);
            // The driver keeps its messages across the cases, so the test compares with the count
            // before the click: exactly one more box may appear.
            const size_t antes = driver_.Messages().size();
            if (lote)
                form_->B_Visualiza->Click();
            else
                CliqueAborta(form_->B_Visualiza);
            ASSERT_EQ(driver_.Messages().size(), antes + 1) << c.justificativa;
            EXPECT_EQ(Ultima(), c.aviso);
            EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0);
            // Still empty, as the choices are noted on the list only after these two checks. The
            // check of the Data Base against the due date comes later and finds them already
            // noted.
            EXPECT_EQ(lista_->ImprimeVisualiza, "");
        }
    }
    // Locked, the Data Base and the justification are not checked at all.
    Abre(5001);
    // The lock empties the Data Base and no justification is given, yet a boleto is stored.
    form_->habilitaOpcaoValorDocumento(true);
    form_->B_Visualiza->Click();
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1);
}

// The lowest accepted Data Base depends on whether the title is overdue. Due on 01/03/2025, it is
// today, 02/04/2025, so 01/04 is refused. Due on 30/04/2025, it is the due date itself, so 29/04
// is refused although it lies after today. Each case tries the day just before the limit.
TEST_F(BoletoTitulo, TheUpdatedValueNeedsADataBaseFromTodayOrFromTheOriginalDueDate) {
    struct Caso {
        const char* vencimento;
        const char* proposta;   // the Data Base choosing "Valor Atualizado" gives
        const char* dataBase;
        const char* aviso;
    };
    const Caso casos[] = {
        {"01/03/2025", "02/04/2025", "01/04/2025", "A Data Base não pode ser menor que a data corrente!"},
        {"30/04/2025", "30/04/2025", "29/04/2025", "A Data Base não pode ser menor que a data de vencimento!"},
    };
    for (const Caso& c : casos) {
        AlteraTitulo(5001, {{"data_vencimento_original", Data(c.vencimento)}});
        Abre(5001);
        Preenche("02/04/2025", "justificativa longa");
        // Choosing this option overwrites the Data Base with the proposed date. That is why the
        // choice follows Preenche and the date under test is typed after the choice; in another
        // order the refused date would be lost.
        form_->rdgValorDocumento->SetItemIndex(2);
        EXPECT_EQ(form_->edtDataBase->Text(), c.proposta);
        form_->edtDataBase->SetText(c.dataBase);
        CliqueAborta(form_->B_Imprime);
        EXPECT_EQ(Ultima(), c.aviso);
        EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0);
        // The choice was recorded for the batch before the check.
        EXPECT_EQ(lista_->ImprimeVisualiza, "I");
        EXPECT_EQ(lista_->ImpressaoBoletoValorDocumento, 2);
    }
}

// The first click generates and stores, the second finds the stored boleto and just opens it
// again: one row, two openings. The justification has exactly ten characters, the shortest
// accepted.
TEST_F(BoletoTitulo, TheEngineStoresOneBoletoAndShowsTheStoredOneAfterwards) {
    Abre(5001);
    Preenche("02/04/2025", "0123456789");
    form_->B_Visualiza->Click();
    EXPECT_TRUE(form_->getNovoBoletoGerado());
    EXPECT_EQ(F_eDocImpressaoBoleto->Imprimir, 0);
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto where sequencial_titulo_receber = 5001 and justificativa = '0123456789'"), 1);
    // Once a boleto is stored its value can no longer be chosen, so the form locks the option
    // after the click.
    EXPECT_FALSE(form_->rdgValorDocumento->Enabled());
    EXPECT_EQ(programas_.Entregues("abriu").size(), 1u);
    form_->B_Visualiza->Click();
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1);
    EXPECT_EQ(programas_.Entregues("abriu", 2).size(), 2u);
    EXPECT_EQ(lista_->ImprimeVisualiza, "V");
    EXPECT_EQ(lista_->ImpressaoBoletoJustificativa, "0123456789");
    EXPECT_EQ(lista_->ImpressaoBoletoDataBase, EncodeDate(2025, 4, 2));
}

// The route depends on the kind and, for PB, also on the button: viewing goes to the service,
// printing to the engine. PM takes the service for both. Either way one boleto is stored and the
// title gets its number.
TEST_F(BoletoTitulo, AServiceKindRegistersFetchesAndStoresTheBoleto) {
    struct Caso {
        const char* tipo;
        bool visualiza;
        bool servico;   // registered with the service; else the engine generates it
    };
    const Caso casos[] = {
        {"PB", true, true}, {"PB", false, false}, {"PM", true, true}, {"PM", false, true}, {"PA", false, true},
    };
    for (const Caso& c : casos) {
        // Each case needs new data, because a boleto stored by the case before would be shown
        // again instead of being generated.
        NovoBancoDoCaso();
        ContaDoServico(c.tipo);
        // A lone dot counts as no nosso número: after the click the title must hold 1234, newly
        // drawn.
        AlteraTitulo(5001, {{"numero_titulo_banco", "'.'"}});
        // The service is ready to answer in the engine case too, so the absence of requests there
        // shows that the form chose not to call it.
        Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
        ServicoConhece("ab-12");
        Abre(5001);
        Preenche("02/04/2025", "0123456789");
        (c.visualiza ? form_->B_Visualiza : form_->B_Imprime)->Click();
        const std::string id = Scalar("select id_integracao_plugboleto from vorna_fin.titulo_receber where sequencial_titulo_receber = 5001");
        EXPECT_EQ(id, c.servico ? "ab-12" : "<null>") << c.tipo;
        EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1) << c.tipo;
        EXPECT_EQ(Pedidos().empty(), !c.servico) << c.tipo;
        if (c.servico) {
            // The due date goes as a date, not as the day count the database keeps.
            const std::vector<TPedidoHttps> pedidos = Pedidos();
            EXPECT_TRUE(std::any_of(pedidos.begin(), pedidos.end(), [](const TPedidoHttps& p) {
                return p.corpo.find("\"TituloDataVencimento\":\"10/04/2025\"") != std::string::npos;
            })) << c.tipo;
        }
        // The nosso número came before the registration.
        EXPECT_EQ(Scalar("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = 5001"), "1234");
        if (c.servico && !c.visualiza) {
            EXPECT_FALSE(programas_.Entregues("imprimiu").empty()) << c.tipo;
        }
    }
}

// The homologated row joins account 341 and species 1, the pair title 5001 is billed with. With
// it, the registration and the requests that follow it must all address production.
TEST_F(BoletoTitulo, AHomologatedPairSendsEveryRequestToProduction) {
    ContaDoServico("PM");
    Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca, homologado)"
         " values (1, 341, 1, 1)");
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
    ServicoConhece("ab-12");
    Abre(5001);
    Preenche("02/04/2025", "0123456789");
    form_->B_Imprime->Click();
    // Without this guard the loop below would pass on an empty list. The leading space in its
    // patterns requires the environment to be the first segment of the path.
    ASSERT_FALSE(Pedidos().empty());
    for (const std::string& caminho : Caminhos())
        EXPECT_TRUE(caminho.find(" /producao/") != std::string::npos || caminho.find(" /download-producao/") != std::string::npos)
            << caminho;
}

// Numbering precedes registration, so its failure must end the click before the service is
// contacted.
TEST_F(BoletoTitulo, AFailingNossoNumeroIsShownAndNothingIsPosted) {
    ContaDoServico("PM");
    // The title's bank is unknown to the numbering routine, which fails.
    AlteraTitulo(5001, {{"codigo_banco", "999"}});
    Abre(5001);
    Preenche("02/04/2025", "0123456789");
    CliqueAborta(form_->B_Visualiza);
    ASSERT_FALSE(driver_.Messages().empty());
    EXPECT_EQ(driver_.Messages().back().icon, mtError);
    EXPECT_NE(Ultima().find("999"), std::string::npos) << Ultima();
    EXPECT_TRUE(Pedidos().empty());
    // The count covers the whole table, so a number written to a wrong title would show as well.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber where numero_titulo_banco is not null"), 0);
}

TEST_F(BoletoTitulo, TheMailButtonQueuesExactlyOneNotification) {
    // The settings form a chain: the company points to automatic text 5, the text to notification
    // process 5, which gives the sender. The recipient comes from the e-mail row of entity 1.
    Exec("update vorna_fin.parametros set enviar_email_boleto = 1, id_auto_texto = 5 where codigo_empresa = 1");
    Exec("insert into vorna.processo_notificacao (id_processo_notificacao, descricao, remetente_default) "
         "values (5, 'Boletos', 'cobranca@empresa.com.br')");
    Exec("insert into vorna.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values "
         "(5, 5, 'Boleto', '<LISTA_ANEXO>')");
    Exec("insert into vorna_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) "
         "values (1, 1, 'FI', 'fin1@cliente.com.br')");
    Abre(5001);
    // The refused click leaves the dialog open, so one showing covers both attempts: nine
    // characters are turned down, ten are accepted. The mail button has its own wording of the
    // ten-character rule, with "Ajustificativa" as one word, apart from the text B_Visualiza
    // shows.
    driver_.Do("e-mail", [&](TCustomForm&) { form_->mmJustificativa->SetText("123456789"); })
        .Click("B_Envia")
        .AnswerMessage(mbOK, "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.")
        .Do("justificativa", [&](TCustomForm&) { form_->mmJustificativa->SetText("0123456789"); })
        .Click("B_Envia")
        .AnswerMessage(mbOK, "Notificação de Envio de E-mail gerado com sucesso!")
        .Click("B_Sair");
    form_->ShowModal();
    ASSERT_FALSE(driver_.Failed()) << driver_.Failure();
    const std::vector<std::string> caixas = Caixas();
    // Below two boxes, size() - 2 would wrap around, as the size is unsigned.
    ASSERT_GE(caixas.size(), 2u);
    EXPECT_EQ(caixas[caixas.size() - 2],
              "ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
    EXPECT_EQ(caixas.back(), "Notificação de Envio de E-mail gerado com sucesso!");
    // One notification and one boleto after two clicks: the refused one left nothing behind.
    EXPECT_EQ(Conta("vorna.notificacao"), 1);
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 1);
}

TEST_F(BoletoTitulo, InBatchAnErrorBecomesOneInconsistencyAndTheFormCloses) {
    ContaDoServico("PM");
    // Registered and consulted, but the service hands back no PDF.
    Responde("POST /api/v1/boletos/lote", {Json(RespostaSucesso("ab-12"))});
    ServicoConhece("ab-12");
    Responde("GET /api/v1/boletos/impressao/lote/p-1", {Json("{}")});
    Abre(5001);
    // Set to true beforehand, so the false expected after the click must come from the form's
    // error handling.
    detalhe_->vErroHomologacao = true;
    form_->ImpressaoBoletoPelaTelaTituloReceber = true;
    Preenche("02/04/2025", "0123456789");
    form_->B_Imprime->Click();
    EXPECT_EQ(Conta("vorna_fin.titulo_receb_inconsistencia where sequencial_titulo_receber = 5001 and mensagem = 'Atenção boleto não processado! Arquivo PDF não recebido'"), 1)
        << driver_.Trail();
    EXPECT_FALSE(detalhe_->vErroHomologacao);
    // Registration succeeded at the service, but without the PDF no boleto row may be stored.
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0) << driver_.Trail();
}

// The handler runs while B_Visualiza is still being processed and presses the other button from
// within. The inner click must raise EAbort, which is caught there so that the outer click can
// finish.
TEST_F(BoletoTitulo, AClickDuringAClickIsRefused) {
    Abre(5001);
    bool recusado = false;
    form_->EventoVisualizaFilho = [&](TObject*) {
        try {
            form_->B_Imprime->Click();
        } catch (const EAbort&) {
            recusado = true;
        }
    };
    form_->B_Visualiza->Click();
    EXPECT_TRUE(recusado);
    EXPECT_EQ(Conta("vorna_fin.titulo_receber_boleto"), 0);
}

}  // namespace

}  // namespace vorna::test
