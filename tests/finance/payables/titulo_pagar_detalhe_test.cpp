// The payable title detail opened by the browser on title 20 (tests/support/titulo_pagar_detalhe.h)
// under a scripted user: a change saved in one transaction and a save the database refuses, what
// the show sets up, the look-ups and exits, the favoured party, the close question, the saves
// without data, the instalment button and the return-of-goods mode.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "frame/U_Erro.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxEdits.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

// A test queues its script on a UiDriver first and then opens the dialog, which blocks while the
// steps run. What the user has entered is read through Q() and Campo, what the table holds through
// Coluna; comparing the two shows whether something was saved or merely typed.
class Detalhe : public TituloPagarDetalheDatabase {
protected:
    // Reads the open dataset, so changes not yet saved are included.
    std::string Campo(const char* campo) { return Q().FieldByName(campo)->AsString(); }
    // The detail on title `chave`, looked at and left without saving; `antes` answers what the show
    // asks first.
    void Mostra(int chave, const UiDriver::FormAction& confere, const std::function<void(UiDriver&)>& antes = {}) {
        // The answers from `antes` are queued ahead of the form, because the show raises its
        // messages before the first step on the detail can run.
        UiDriver ui;
        if (antes) antes(ui);
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("shown", confere).Close(mrCancel).AnswerRemaining(mbNo);
        Altera(chave);
        // Fatal in this helper alone: the calling test goes on, with `mensagens` still holding
        // what an earlier call left there.
        ASSERT_FALSE(ui.Failed()) << ui.Failure();
        // Copied because the driver ends with this function, while the tests look at the messages
        // afterwards.
        mensagens = ui.Messages();
    }
    // The messages of the latest Mostra that ran without a failure.
    std::vector<MessageRecord> mensagens;
    // Throws std::bad_cast if the form on top is not the error form.
    static std::string Erro(TCustomForm& f) { return dynamic_cast<TF_Erro&>(f).Memo1->Text(); }
};

// The transaction is watched from within: the OnCommit hook records whether one is open and what
// the title's row holds at that moment. The same text must be found once the dialog has closed and
// the transaction has ended.
TEST_F(Detalhe, AChangedNumberLosesItsAccentsAndIsSavedInOneTransactionThenTheDialogCloses) {
    // Filled by the hook while Altera is running and checked after it returns, hence declared
    // outside the script.
    bool dentro = false;
    std::string gravado;
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "Ñoño-São/Açaí ~1º")
        .Focus("DBEdit2")
        .Do("typed", [&](TCustomForm&) {
            // The edit has been left but nothing saved, so the cleaning belongs to the exit and
            // not to the save. ã and í lose their accents, ~ and º become dots, and Ñ, ñ and ç
            // stay.
            EXPECT_EQ(Campo("NUMERO_TITULO"), "Ñoño-Sao/Açai .1.");
            EXPECT_EQ(Q().State(), dsEdit);
            // The hook refers to this test's local variables, so it must not be called after the
            // test has returned.
            detalhe->OnCommit = [&](bool) {
                dentro = Conn().InTransaction();
                // Both columns are read in one go, to show that they are written together before
                // the commit.
                gravado = Coluna("numero_titulo || '|' || numero_titulo_banco");
            };
        })
        .Click("B_Grava");
    Altera();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_TRUE(dentro);
    EXPECT_EQ(gravado, "Ñoño-Sao/Açai .1.|.");
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(Coluna("numero_titulo || '|' || numero_titulo_banco"), "Ñoño-Sao/Açai .1.|.");
    EXPECT_FALSE(detalhe->Visible());
    // After a successful save the dialog closes without asking about changes.
    EXPECT_TRUE(ui.Messages().empty());
}

// Calls the function directly, without the dialog. A sign that is replaced gives exactly one dot:
// the eight in the fourth case give eight dots, although ª, ´ and º take more than one byte in
// UTF-8. ç, Ñ and ñ are kept, while the vowels beside them lose their accents.
TEST_F(Detalhe, ATitleNumberKeepsOnlyItsPlainLettersCedillasAndTildedNs) {
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"São João ~ 1/2ª", "Sao Joao . 1/2."},
        {"ÀÁÂÃÄ ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ", "AAAAA EEEE IIII OOOOO UUUU"},
        {"àáâãä èéêë ìíîï òóôõö ùúûü", "aaaaa eeee iiii ooooo uuuu"},
        {"$@^`~ª´º", "........"},
        {"Ação Ñandú ç-12", "Açao Ñandu ç-12"},
    };
    for (const auto& c : casos) EXPECT_EQ(NumeroTituloSemAcentos(c.digitado), c.gravado) << c.digitado;
}

// A trigger makes the database itself refuse the update, so the failure comes in the middle of the
// save and not from a check in the dialog. The user dismisses the error form and finds the title
// as it was typed.
TEST_F(Detalhe, ASaveTheDatabaseRefusesRollsBackAndLeavesTheTitleInEditWithWhatWasTyped) {
    // Only the change of number is refused: the show itself saves the title's wallet value.
    Exec("create trigger vorna_fin.tr_titulo_pagar_recusa before update on vorna_fin.titulo_pagar"
         " when new.numero_titulo <> old.numero_titulo begin select raise(abort, 'alteração recusada'); end");
    // The old number is 500-1, so typing 999-9 fires the trigger, while an update that leaves the
    // number alone passes.
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "999-9")
        .Focus("DBEdit2")
        .Click("B_Grava")
        .ExpectForm("F_Erro")
        .Do("the error", [&](TCustomForm& f) { EXPECT_NE(Erro(f).find("alteração recusada"), std::string::npos) << Erro(f); })
        .Click("SpeedButton1")
        .Do("still open", [&](TCustomForm& f) {
            // No ExpectForm stands before this step, so the name is checked here to show that the
            // detail is on top again.
            EXPECT_EQ(f.Name(), "F_Titulo_Pagar_Detalhe");
            EXPECT_TRUE(f.Visible());
            // Dataset and edit keep 999-9 while the table still has 500-1, and no transaction is
            // left open: the rollback undid the write but not the user's input.
            EXPECT_EQ(Q().State(), dsEdit);
            EXPECT_EQ(Campo("NUMERO_TITULO"), "999-9");
            EXPECT_EQ(detalhe->DBEdit1->Text(), "999-9");
            EXPECT_FALSE(Conn().InTransaction());
            EXPECT_EQ(Coluna("numero_titulo"), "500-1");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    // The title is still in edit, which is why the scripted close meets the save question; No
    // drops the typed number.
    Altera();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_EQ(Coluna("numero_titulo"), "500-1");
}

// Three titles of different origin are shown in turn, and the settings are changed between the
// showings. Mostra leaves without saving, so a showing does not disturb the next.
TEST_F(Detalhe, TheShowLaysOutThePagesByTheTitle) {
    // Title 21 has origin 'A' and title 22 origin 'O'; both are worth 700.
    Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
         " sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, codigo_indice, origem, usuario_criacao)"
         " values (21, 1, 1, 1, 'ADT-21', 10, 700, 1, 'A', 'DEMO'), (22, 1, 1, 1, 'CNV-22', 10, 700, 1, 'O', 'DEMO')");
    Exec("insert into vorna_fin.conversao_titulo_pagar (sequencial_conversao, data) values (1, date '2025-03-10')");
    // Conversion 1 links the two titles through separate items: the first names title 20 as
    // origin, the second title 22 as destination. Both items carry 2500, which differs from title
    // 22's own 700.
    Exec("insert into vorna_fin.item_conversao_pagar (sequencial_item_conversao, sequencial_conversao,"
         " sequencial_titulo_origem, sequencial_titulo_destino, valor) values (1, 1, 20, null, 2500), (2, 1, null, 22, 2500)");
    // Shown before the settings below are changed, so these expectations hold for the values of
    // the base fixture.
    Mostra(20, [&](TCustomForm&) {
        EXPECT_EQ(detalhe->TabSheet6->Caption(), "Nota Entrada");
        EXPECT_FALSE(detalhe->p_Total->Visible());
        EXPECT_FALSE(detalhe->gbTipoBaixa->Visible());
        EXPECT_EQ(detalhe->Label6->Caption(), "Emissão");
        EXPECT_FALSE(detalhe->tbs_Conversao->TabVisible);   // an origin only
        EXPECT_FALSE(detalhe->TabSheet7->TabVisible);
        EXPECT_FALSE(detalhe->tabTitulosAdiantamento->TabVisible);
        EXPECT_FALSE(detalhe->tbsHistoricoAprovacao->TabVisible);
        EXPECT_FALSE(detalhe->pnlOrdemVenda->Visible());
        EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->TabSheet1);
    });
    Mostra(22, [&](TCustomForm&) {
        EXPECT_TRUE(detalhe->tbs_Conversao->TabVisible);
        // Title 22's item names no origin. Title 20 is found through the other item of the same
        // conversion.
        EXPECT_EQ(detalhe->Q_ConversaoOrigem->FieldByName("Chave")->AsInteger(), 20);
        // The title's own 700,00 and not the 2500 held by the conversion item.
        EXPECT_EQ(detalhe->Q_ConversaoDestino->FieldByName("Valor")->DisplayText(), "700,00");
        TCellStyle style;
        // The drawing handler is called directly with a fresh style and no column, so the navy and
        // the bold come from the handler. The row it draws is that of title 22, the one being
        // shown.
        detalhe->ConversaoDrawColumnCell(detalhe->dbg_Destino, 1, nullptr, TGridDrawState{}, style);
        EXPECT_EQ(style.FontColor, clNavy);
        EXPECT_EQ(style.FontStyle, static_cast<unsigned>(fsBold));
    });
    // Changed only now, because title 20 was checked above with other expectations for the label
    // and the approval page.
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_C'");
    Exec("update vorna_fin.parametros set qtde_aprovacao_financeira = 2");
    // The two rows differ in what the page has to translate: 'R' and 'O' become words, and
    // 30/12/1899, the zero day of TDateTime, has to come out as an empty date.
    Exec("insert into vorna_fin.historico_cancelamento_pagfor (id_historico_cancelamento_pagfor, sequencial_titulo_pagar,"
         " sequencial_pagamento, retorno, data_cancelamento, data_baixa) values"
         " (1, 21, 7, 'R', date '2025-03-01', date '1899-12-30'), (2, 21, 8, 'O', date '2025-03-02', date '2025-03-03')");
    Mostra(21, [&](TCustomForm&) {
        EXPECT_EQ(detalhe->TabSheet6->Caption(), "Compensação");
        EXPECT_TRUE(detalhe->p_Total->Visible());
        EXPECT_TRUE(detalhe->gbTipoBaixa->Visible());
        EXPECT_EQ(detalhe->gbNotaEntrada->Height, 132);
        EXPECT_EQ(detalhe->Label6->Caption(), "Movimento");
        EXPECT_TRUE(detalhe->tbsHistoricoAprovacao->TabVisible);
        // The test inserts no approval, yet the history has a line for the title's creation.
        EXPECT_EQ(detalhe->Q_HistoricoAprovacao->FieldByName("TIPO")->AsString(), "Criação");
        ASSERT_TRUE(detalhe->TabSheet7->TabVisible);
        TQuery& pagfor = *detalhe->Q_HistoricoCancelamentoPagFor;
        // Payment 8 was cancelled on 02/03 and payment 7 on 01/03, so 8 comes first.
        EXPECT_EQ(pagfor.FieldByName("SEQUENCIAL_PAGAMENTO")->AsInteger(), 8);   // newest first
        EXPECT_EQ(pagfor.FieldByName("RETORNO")->AsString(), "OK");
        // Moves to payment 7, the row with the rejected return and the zero date.
        pagfor.Next();
        EXPECT_EQ(pagfor.FieldByName("RETORNO")->AsString(), "Rejeitado");
        EXPECT_TRUE(pagfor.FieldByName("DATA_BAIXA")->IsNull());
    });
}

// Goes through the browser's own button instead of Altera, since a new title starts in insert and
// not on an existing row.
TEST_F(Detalhe, ANewInvoiceTitleFromTheBrowserTakesTheUsersPlaceAndHasItsInstalmentButton) {
    // The user is stored here as 'demo' while the titles have 'DEMO', so the place is found only
    // if the comparison ignores case.
    Exec("insert into vorna_fin.parametro_local_cobranca (codigo_empresa, usuario, codigo_empresa_local) values (1, 'demo', 12)");
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("new", [&](TCustomForm&) {
            EXPECT_EQ(Campo("ORIGEM"), "D");   // a new title's default
            Q().FieldByName("ORIGEM")->SetAsString("M");
            // The company has to be set before the place is suggested, because the place is kept
            // per user and company.
            Q().FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
            // Called directly, as the fields were set from code and no edit was left.
            detalhe->SugereLocalCobranca();
            EXPECT_EQ(Q().State(), dsInsert);
            EXPECT_TRUE(detalhe->b_parcela->Enabled());
            EXPECT_EQ(Campo("CODIGO_EMPRESA_LOCAL"), "12");   // the user's place for the company
            // The name comes along with the code, although the step sets neither.
            EXPECT_EQ(Campo("RAZAO_SOCIAL_LOCAL"), "Vorna Filial Doze Ltda");
            EXPECT_FALSE(detalhe->DBEdit13->Enabled());
            EXPECT_EQ(detalhe->DBEdit13->Color, clMenu);
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    // Puts the browser on title 20 first; the click then blocks until the new title's dialog has
    // closed.
    lista->AbreTitulo(20);
    lista->B_Novo->Click();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    // Title 20 is still the only one: the new title was dropped on leaving.
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar"), "1");
}

// A second browser opened and closed beside this one: this browser's "Novo" and "Altera" still
// open its own detail.
TEST_F(Detalhe, AnotherBrowserClosedLeavesThisBrowsersNewAndChangeOpeningItsOwnDetail) {
    // The second browser is destroyed on the spot. Had it changed a pointer that both browsers
    // use, the clicks below would open the wrong detail or one that no longer exists.
    std::make_unique<TF_Titulo_Pagar>(nullptr).reset();
    for (TSpeedButton* botao : {lista->B_Novo, lista->B_Altera}) {
        SCOPED_TRACE(botao->Name());
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("this browser's detail", [&](TCustomForm& f) {
                // Compares addresses, because a detail of another browser would have the same form
                // name.
                EXPECT_EQ(&f, detalhe);
                // "Novo" must start an insert and "Altera" an edit, so opening the right form in
                // the wrong state fails as well.
                EXPECT_EQ(Q().State(), botao == lista->B_Novo ? dsInsert : dsEdit);
            })
            .Close(mrCancel)
            .AnswerRemaining(mbNo);
        // Placed inside the loop so that each button starts from title 20, whatever the pass
        // before left current.
        lista->AbreTitulo(20);
        botao->Click();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    EXPECT_EQ(Valor("select count(*) from vorna_fin.titulo_pagar"), "1");
}

// Showing the same title twice in a row proves that the notice is not remembered as already given.
TEST_F(Detalhe, ARequestedChequeIsNoticedAtEveryShowing) {
    Exec("update vorna_fin.titulo_pagar set pedido_cheque = 1 where sequencial_titulo_pagar = 20");
    for (int vez = 0; vez < 2; ++vez) {
        // The check does nothing, since the notice alone is of interest; its answer is queued
        // ahead of the form because the notice comes with the show.
        Mostra(20, [](TCustomForm&) {}, [](UiDriver& ui) {
            ui.AnswerMessage(mbOK, "ATENÇÃO: Já foi efetuado um pedido de cheque para este título !");
        });
        // The notice alone: the title was not changed, so the close asks nothing.
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].icon, mtInformation);
        EXPECT_EQ(mensagens[0].buttons, TMsgDlgButtons({mbOK}));
    }
}

// One exit per case: the code typed, the edit left, what the user is told and what stays.
TEST_F(Detalhe, TheCodeExitsFillTheNamesOrRefuseTheCode) {
    // `resposta` queues whatever appears when the edit is left, possibly nothing; `confere` runs
    // afterwards with the detail on top again.
    struct Caso {
        const char* edit;
        const char* texto;
        std::function<void(UiDriver&)> resposta;
        std::function<void(UiDriver&)> confere;
    };
    // Used for the refusals that hold the user: the cursor has to be back in the edit that was
    // left.
    auto foco = [&](TControl* c) { return detalhe->ActiveControl() == c; };
    // Refusals differ in what they leave behind. A kind that is not permitted is wiped, a blocked
    // supplier keeps its name but holds the cursor, and an inactive one is reported with its name
    // filled in. An unknown supplier gives an empty name and no message. A company that is not
    // permitted raises an exception, which appears in the error form.
    const Caso casos[] = {
        {"DBEdit15", "TIT",
         [](UiDriver& ui) { ui.AnswerMessage(mbOK, "Espécie de título não permitida para o usuário! Por favor, verifique!"); },
         [&](UiDriver& ui) {
             EXPECT_EQ(ui.Messages().back().icon, mtInformation);
             // Code and description are both cleared, so no half-filled kind remains.
             EXPECT_TRUE(Q().FieldByName("CODIGO_ESPECIE")->IsNull());
             EXPECT_TRUE(Q().FieldByName("DESCRICAO_ESPECIE_TITULO")->IsNull());
             EXPECT_EQ(detalhe->DBEdit15->Text(), "");
         }},
        {"DBEdit15", "DUP", [](UiDriver&) {},
         [&](UiDriver& ui) {
             EXPECT_TRUE(ui.Messages().empty());
             EXPECT_EQ(Campo("DESCRICAO_ESPECIE_TITULO"), "Duplicata");
         }},
        {"DBEdit2", "12",
         [](UiDriver& ui) { ui.AnswerMessage(mbOK, "Não é possível realizar esta operação com um fornecedor bloqueado"); },
         [&](UiDriver& ui) {
             EXPECT_EQ(ui.Messages().back().caption, "Fornecedor bloqueado");
             EXPECT_EQ(ui.Messages().back().icon, mtWarning);
             EXPECT_TRUE(foco(detalhe->DBEdit2));
             // The name is filled in even though the supplier is refused.
             EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR"), "FORNECEDOR BLOQUEADO LTDA");
         }},
        {"DBEdit2", "14",
         [](UiDriver& ui) {
             ui.AnswerMessage(mbOK, "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
         },
         [&](UiDriver& ui) {
             EXPECT_EQ(ui.Messages().back().icon, mtError);
             EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR"), "FORNECEDOR INATIVO LTDA");
         }},
        {"DBEdit2", "77", [](UiDriver&) {}, [&](UiDriver&) { EXPECT_TRUE(Q().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->IsNull()); }},
        {"DBEdit20", "13",
         [&](UiDriver& ui) {
             // This refusal is raised as an exception and not shown as a message, so it has to be
             // met as a form and dismissed with its button.
             ui.ExpectForm("F_Erro")
                 .Do("raised", [&](TCustomForm& f) { EXPECT_NE(Erro(f).find("Empresa não permitida!"), std::string::npos) << Erro(f); })
                 .Click("SpeedButton1");
         },
         [&](UiDriver&) { EXPECT_TRUE(foco(detalhe->DBEdit20)); }},
        {"DBEdit20", "12", [](UiDriver&) {}, [&](UiDriver&) { EXPECT_EQ(Campo("RAZAO_SOCIAL_EMPRESA"), "Vorna Filial Doze Ltda"); }},
        {"DBEdit13", "13",
         [&](UiDriver& ui) {
             ui.ExpectForm("F_Erro")
                 .Do("raised", [&](TCustomForm& f) { EXPECT_NE(Erro(f).find("Empresa não permitida!"), std::string::npos) << Erro(f); })
                 .Click("SpeedButton1");
         },
         [&](UiDriver&) { EXPECT_TRUE(foco(detalhe->DBEdit13)); }},
        {"DBEdit10", "237", [](UiDriver&) {}, [&](UiDriver&) { EXPECT_EQ(Campo("NOME_BANCO"), "Bradesco"); }},
    };
    // The detail is opened afresh for each case and left without saving, so a refused code does
    // not carry over to the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.texto);
        UiDriver ui;
        // Moving the focus to DBEdit1 is what runs the exit of the edit just filled; the answers
        // must therefore be queued after it.
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").SetText(c.edit, c.texto).Focus("DBEdit1");
        c.resposta(ui);
        // The form is awaited again because the error form may have been on top in between.
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("checked", [&](TCustomForm&) { c.confere(ui); }).Close(mrCancel).AnswerRemaining(mbNo);
        Altera();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
}

// The contract edit shows for contract titles only; its exit is run as leaving it would.
TEST_F(Detalhe, AContractTitleTakesOnlyAContractOfAPayableKindAndOfItsSupplier) {
    Exec("insert into vorna_fin.tipo_contrato (id_tipo_contrato, tipo) values (1, 'FO'), (2, 'RC')");
    // Title 20's supplier is 10. Contract 5 belongs to 11 and is refused; 6 has no supplier and is
    // accepted; 7 has the right supplier but is of kind 'RC' and is refused; 8 fits on both
    // counts.
    Exec("insert into vorna_fin.contrato (id_contrato, id_tipo_contrato, codigo_fornecedor) values"
         " (5, 1, 11), (6, 1, null), (7, 2, 10), (8, 1, 10)");
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("contracts", [&](TCustomForm&) {
        TDBRadioGroup& origem = *detalhe->RG_Origem;
        // The group may lack the contract origin. Caption and value are added together because the
        // two lists are matched by position; the test for the caption prevents a second entry.
        if (origem.Items.IndexOf("Contratos") < 0) {
            origem.Items.Add("Contratos");
            origem.Values.Add("T");
        }
        Q().FieldByName("ORIGEM")->SetAsString("T");
        detalhe->DBEdit18->SetVisible(true);
        for (const auto& [contrato, aceito] : {std::pair{5, false}, {6, true}, {7, false}, {8, true}}) {
            Q().FieldByName("ID_CONTRATO")->SetAsInteger(contrato);
            // The count before the call lets the step see whether this contract, and not an
            // earlier one, produced a message.
            const size_t antes = ui.Messages().size();
            bool recusado = false;
            try {
                // The handler is called directly and refuses by raising EAbort. Catching it here
                // lets the loop go on to the next contract.
                detalhe->DBEdit18Exit(detalhe->DBEdit18);
            } catch (const EAbort&) {
                recusado = true;
            }
            EXPECT_EQ(recusado, !aceito) << contrato;
            EXPECT_EQ(ui.Messages().size(), antes + (aceito ? 0 : 1)) << contrato;
        }
    });
    // Queued after the step but used while it is still running, one answer for contract 5 and one
    // for contract 7.
    for (int recusa = 0; recusa < 2; ++recusa) ui.AnswerMessage(mbOK, "Este contrato não pertence a este fornecedor !");
    ui.Close(mrCancel).AnswerRemaining(mbNo);
    Altera();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    // At least two, as the close may add its own question; fatal because the next line reads the
    // first message.
    ASSERT_GE(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].icon, mtWarning);
}

// Nothing is typed: the code comes from the search form, and the name and tax number can be there
// only if the edit's exit ran after the pick.
TEST_F(Detalhe, F3InTheSupplierEditPicksFromTheSearchAndRunsTheExit) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Focus("DBEdit2")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal5")
        .Do("the payee", [&](TCustomForm&) { ASSERT_TRUE(F_PesquisaGlobal5->Query->Locate("Código", Variant(11))); })
        .Click("B_OK")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("picked", [&](TCustomForm&) {
            EXPECT_EQ(Campo("CODIGO_FORNECEDOR"), "11");
            EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR"), "FAVORECIDO BETA LTDA");
            EXPECT_EQ(Campo("CGC_FORNECEDOR"), "33.000.167/0001-01");
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    // The pick lived in the dataset alone; leaving with No keeps the stored supplier 10.
    EXPECT_EQ(Coluna("codigo_fornecedor"), "10");
}

// One session takes the edit through a valid payee, a zero, an unknown code and at last the button
// without a supplier. The order matters: the zero is tried while the payee's account is filled in,
// to show that it clears nothing.
TEST_F(Detalhe, TheFavouredPartyBringsThePayeesAccountOrIsRefused) {
    // The fields that a refused code must leave empty.
    const char* favorecidos[] = {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"};
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SelectItem("PageControl1", "Favorecido")
        .SetText("edtFavorecido", "11")
        .Focus("DBEdit1")
        .Do("the payee", [&](TCustomForm&) {
            EXPECT_EQ(Campo("RAZAO_FAVORECIDO"), "FAVORECIDO BETA LTDA");
            EXPECT_EQ(Campo("CGC_FAVORECIDO"), "33.000.167/0001-01");
            // Code and name of the bank are joined into one text.
            EXPECT_EQ(Campo("BANCO_FAV"), "237-Bradesco");
            EXPECT_EQ(Campo("CODIGO_AGENCIA_FAV"), "1234-3");
            EXPECT_EQ(Campo("CONTA_CORRENTE_FAV"), "56789-2");
            // Account and check digit are held in two fields; put together they give the 56789-2
            // above without its hyphen.
            EXPECT_EQ(Campo("CONTA_FAVORECIDO_CCE") + Campo("DIGITO_CONTA_FAVORECIDO_CCE"), "567892");
            EXPECT_EQ(Campo("TIPO_PESSOA_FAVORECIDO_CCE"), "J");
            EXPECT_EQ(detalhe->lblCNPJ->Caption(), "CNPJ");
            EXPECT_EQ(Q().FieldByName("CGC_FAVORECIDO")->EditMask, "99.999.999/9999-99;0;_");
        })
        .SetText("edtFavorecido", "0")
        .Focus("DBEdit1")
        .Do("nothing happens", [&](TCustomForm&) {
            // Zero is passed over in silence, and the previous payee's bank stays.
            EXPECT_TRUE(ui.Messages().empty());
            EXPECT_EQ(Campo("BANCO_FAV"), "237-Bradesco");
        })
        .SetText("edtFavorecido", "99")
        .Focus("DBEdit1")
        .AnswerMessage(mbOK, "Favorecido inválido, ou não ativo no Sistema!")
        .Do("cleared", [&](TCustomForm&) {
            // An unknown code, unlike zero, is answered with a warning and empties the fields
            // filled for the earlier payee.
            EXPECT_EQ(ui.Messages().back().icon, mtWarning);
            for (const char* c : favorecidos) EXPECT_TRUE(Q().FieldByName(c)->IsNull()) << c;
        })
        .Do("no supplier", [&](TCustomForm&) { Q().FieldByName("CODIGO_FORNECEDOR")->Clear(); })
        .Click("btnFavorecido")
        .AnswerMessage(mbOK, "Informe o Fornecedor!")
        .Do("refused", [&](TCustomForm&) { EXPECT_EQ(ui.Messages().back().icon, mtError); })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

// The first session answers Cancel and then No, the second answers Yes. Cancel keeps the dialog
// open with the change, No closes it and drops the change, Yes closes it and saves.
TEST_F(Detalhe, TheCloseQuestionKeepsCancelsOrSavesTheChanges) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "X-1")
        .Focus("DBEdit2")
        .Close(mrCancel)
        .AnswerMessage(mbCancel, "Dados alterados. Deseja gravar o registro?")
        .Do("kept", [&](TCustomForm& f) {
            // Cancel refuses the close and leaves the edit as it was, so the next close asks
            // again.
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(Q().State(), dsEdit);
            EXPECT_EQ(Campo("NUMERO_TITULO"), "X-1");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    Altera();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    // The detail notes that it was left without saving.
    EXPECT_TRUE(detalhe->nao_gravou);
    EXPECT_FALSE(detalhe->Visible());
    EXPECT_EQ(Coluna("numero_titulo"), "500-1");
    // No must also drop the updates held in memory, or a later save could still write the number.
    EXPECT_FALSE(Q().UpdatesPending());

    // A second script for a second opening; the first has used up its steps by now.
    UiDriver sim;
    sim.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "X-2")
        .Focus("DBEdit2")
        .Close(mrCancel)
        .AnswerMessage(mbYes, "Dados alterados. Deseja gravar o registro?");
    Altera();
    EXPECT_EQ(sim.StepsLeft(), 0) << sim.Trail();
    EXPECT_EQ(Coluna("numero_titulo"), "X-2");
}

// Company 1 wants ten days from emission to due date; title 20 has four.
TEST_F(Detalhe, TheMinimumDueTermHoldsTheCloseOnlyWhileTheTitleStillHoldsChanges) {
    // Limited to company 1, the company of title 20.
    Exec("update vorna_fin.parametros set dias_minimo_vencimento = 10 where codigo_empresa = 1");
    {
        UiDriver ui;   // answered No: the changes are gone, the term is not checked
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .SetText("DBEdit1", "X-1")
            .Focus("DBEdit2")
            .Close(mrCancel)
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
        Altera();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // One message means the save question alone, without a refusal for the term.
        EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    }
    // A return of goods posts and applies on Yes and keeps the updates: the term is checked.
    lista->AbreTitulo(20);
    // Set before the dialog opens, because the show reads these values. Client 10 and value 2500
    // repeat the title's own supplier and value.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 10;
    lista->v_ValorDevolucao = 2500;
    // The dialog is opened below without Altera, so the test has to put the title in edit itself.
    Q().Edit();
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("due in three days", [&](TCustomForm&) {
            // The fixture's clock stands at 12/03/2025, so 15/03 is three days off and under the
            // ten required.
            Q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 3, 15));
            // Another page is chosen so that the checks below can show that the refusal returns to
            // the first page and puts the cursor in the due date.
            detalhe->PageControl1->SetActivePage(detalhe->tbFavorecido);
        })
        .Close(mrCancel)
        .AnswerMessage(mbYes, "Dados alterados. Deseja gravar o registro?")
        .AnswerMessage(mbOK, "O prazo de vencimento deve ser maior que 10 dias!")
        .Do("kept open", [&](TCustomForm& f) {
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(ui.Messages().back().icon, mtInformation);
            EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->TabSheet1);
            EXPECT_EQ(detalhe->ActiveControl(), detalhe->DBDateEdit2);
            // The new date is already in the table although the close was refused: Yes saved
            // first, and the term was checked after.
            EXPECT_EQ(Coluna("to_char(data_vencimento, 'dd/mm/yyyy')"), "15/03/2025");
            // From here on title 20 is the destination of a conversion, which is what lets the
            // next close through with the same short term.
            Exec("insert into vorna_fin.item_conversao_pagar (sequencial_item_conversao, sequencial_conversao,"
                 " sequencial_titulo_destino, valor) values (1, 1, 20, 2500)");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    // Opened directly, since going through Altera would reopen the title and lose the edit
    // prepared above.
    detalhe->ShowModal();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_FALSE(detalhe->Visible());   // a conversion's destination closes
}

// The two checks are met one after the other: first an empty number, then, with the number
// restored, an empty kind.
TEST_F(Detalhe, ASaveWithoutNumberOrKindIsRefusedAndWritesNothing) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit1", "")
        .Focus("DBEdit2")
        .Click("B_Grava")
        .AnswerMessage(mbOK, "Numero do Titulo Precisa Ser Preenchido !")
        .Do("number", [&](TCustomForm& f) {
            EXPECT_EQ(ui.Messages().back().icon, mtError);
            EXPECT_TRUE(f.Visible());
            // Without a number the save would stop at the first check again and not reach the one
            // for the kind.
            Q().FieldByName("NUMERO_TITULO")->SetAsString("500-1");
            Q().FieldByName("CODIGO_ESPECIE")->Clear();
        })
        .Click("B_Grava")
        .AnswerMessage(mbOK, "Espécie de Título não permitida para o usuário! Por favor, verifique!")
        .Do("kind", [&](TCustomForm& f) {
            EXPECT_EQ(ui.Messages().back().icon, mtError);
            EXPECT_TRUE(f.Visible());
            // The refusal leaves no transaction open behind it.
            EXPECT_FALSE(Conn().InTransaction());
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    // What the show saved (the wallet value) stays; the refused number and kind are not written.
    EXPECT_EQ(Coluna("numero_titulo || '|' || sequencial_especie_titulo"), "500-1|1");
}

// The button is tried first without a value, which is refused, and then with 2600, which opens the
// instalment dialog.
TEST_F(Detalhe, InstalmentsWantAValueAndThenTheirDialog) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("as for a new title", [&](TCustomForm&) { detalhe->b_parcela->SetEnabled(true); })
        .SetText("DBEdit7", "")
        .Focus("DBEdit1")
        .Click("b_parcela")
        .AnswerMessage(mbOK, "Valor deve ser digitado !")
        .Do("the currency edit", [&](TCustomForm&) {
            EXPECT_EQ(ui.Messages().back().icon, mtError);
            // The refusal moves the cursor to DBEdit4 and not to DBEdit7, the edit that was
            // emptied.
            EXPECT_EQ(detalhe->ActiveControl(), detalhe->DBEdit4);
            // The emptied value has not reached the table.
            EXPECT_EQ(Coluna("valor"), "2500");
        })
        .SetText("DBEdit7", "2600")
        .Focus("DBEdit1")
        .Click("b_parcela")
        .ExpectForm("F_GerarParcelasContasPagar")
        .Do("the title's count, value, first due date and mode", [&](TCustomForm& f) {
            // A form of another type makes the cast throw, which ends the step before a control is
            // read.
            auto& d = dynamic_cast<TF_GerarParcelasContasPagar&>(f);
            EXPECT_EQ(d.Edit1->Text(), "1");
            // The value just typed and not the 2.500,00 the title had when it was opened.
            EXPECT_EQ(d.Label7->Caption(), "2.600,00");
            EXPECT_EQ(d.cxDateEdit1->Text(), "05/03/2025");
            EXPECT_EQ(d.RadioGroup1->ItemIndex(), 2);
            EXPECT_FALSE(d.Label6->Visible());
            EXPECT_FALSE(d.Panel2->Visible());
        })
        .Close(mrCancel)
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the browser again on the title", [&](TCustomForm&) {
            // Cancelling the instalments must bring the user back to the same title, ready to be
            // edited further.
            EXPECT_EQ(Campo("SEQUENCIAL_TITULO_PAGAR"), "20");
            EXPECT_EQ(Q().State(), dsEdit);
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_EQ(Coluna("valor"), "2600");   // saved before the dialog is asked for
}

// The new title is prepared by hand, and a transaction that belongs to the caller is open when it
// is saved. The save may write into that transaction but must not end it.
TEST_F(Detalhe, AReturnOfGoodsTitleTakesItsDefaultsAndIsPostedWithoutACommitOfItsOwn) {
    lista->AbreTitulo(20);
    lista->utiliza_devolucao = 1;
    // These differ from title 20's supplier and value, so the defaults checked below cannot be
    // left over from it.
    lista->v_EmpresaDevolucao = 12;
    lista->v_ClienteDevolucao = 11;
    lista->v_ValorDevolucao = 321.5;
    detalhe->AtivaOuDesativa = true;
    detalhe->b_parcela->SetEnabled(false);
    // The browser's button is not used, so the key, kind and origin that follow are set before the
    // show.
    Q().Insert();
    Q().FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(50);
    Q().FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(1);
    Q().FieldByName("CODIGO_ESPECIE")->SetAsString("DUP");
    Q().FieldByName("ORIGEM")->SetAsString("D");
    // Taken from the query itself, so the transaction begun in the step is on the connection
    // through which the title is saved.
    TDatabase& db = Q().Database();
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("defaults", [&](TCustomForm&) {
            EXPECT_EQ(Campo("CODIGO_EMPRESA"), "12");
            EXPECT_EQ(Campo("CODIGO_FORNECEDOR"), "11");
            EXPECT_EQ(Campo("RAZAO_SOCIAL_FORNECEDOR"), "FAVORECIDO BETA LTDA");
            EXPECT_EQ(Q().FieldByName("VALOR")->AsFloat(), 321.5);
            // Emission takes the fixture's current date together with its time of day.
            EXPECT_EQ(Q().FieldByName("DATA_EMISSAO")->AsDateTime(), EncodeDateTime(2025, 3, 12, 10, 0, 0));
            // In this mode another new title can be started neither from the button nor from the
            // menu.
            EXPECT_FALSE(detalhe->B_Novo->Enabled());
            EXPECT_FALSE(detalhe->Novo1->Enabled);
            EXPECT_EQ(detalhe->ActiveControl(), detalhe->DBEdit1);
            db.StartTransaction();   // the returns assistant's
        })
        .SetText("DBEdit1", "DEV-50")
        .Focus("DBEdit2")
        .Click("B_Grava");
    // The insert is already under way, so the dialog is shown directly; Altera would open an
    // existing title.
    detalhe->ShowModal();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    // Still open after the save, so the dialog did not commit. Fatal, because the rollback below
    // needs a transaction.
    ASSERT_TRUE(db.InTransaction());
    // The row can be read inside the open transaction, so the save did write it.
    EXPECT_EQ(Coluna("numero_titulo || '|' || codigo_empresa || '|' || codigo_fornecedor || '|' || valor", 50), "DEV-50|12|11|321,5");
    db.Rollback();
    // The row goes with the rollback, which it could not do had the save committed it.
    EXPECT_EQ(Coluna("count(*)", 50), "0");
}

}  // namespace
}  // namespace vorna::test
