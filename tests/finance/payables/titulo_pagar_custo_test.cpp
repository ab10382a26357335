// The cost distribution page of the payable title detail under a scripted user: rows added,
// defaulted and deleted with the totals and the closing check, the user's rights, the rules a row
// meets when posted, the incoming invoice's rows and lock, and a distribution table applied.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "platform/base/Variant.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

// The refusal met twice in the invoice test: when a row taken from the invoice gets another cost
// object, and when such a row is to be deleted.
constexpr const char* kTravaNota =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, é "
    "necessário ajustar a Distribuição Financeira da Nota!";

// Title 30 (2.500,00, kind RAT that must be distributed). User DEMO may change distributions; his
// cost objects are 10 and 11. Commitment 3101 (active, financial, group "D") is linked for
// company 1 to both; 3999 to none; 3200 is of a revenue group. Title 32 comes from invoice 900
// (origin 'M', entered 01/03/2025), whose costs are 60 % 3101/10 and 40 % 3101/11; the invoices
// carry their costs since 01/01/2025. Distribution table 5 "Rateio Administrativo" splits 60/40.
class CustoTitulo : public TituloPagarDetalheDatabase {
protected:
    // A fatal assertion in the base SetUp returns from that function alone, so without the
    // HasFatalFailure check the statements below would run on a half-built database.
    void SetUp() override {
        TituloPagarDetalheDatabase::SetUp();
        if (HasFatalFailure()) return;
        // Kind 1, supplier 10, company 1 and employee 1 are used but not created here, so the base
        // fixture has to supply them. The two leading updates have no where clause and touch every
        // row. 3999 is active and in the expense group, so the missing link alone disqualifies it;
        // 3200 is linked to object 10, so its group alone does. Table 6 has no items and merely
        // gives the pick list a second entry.
        for (const char* sql : {
                 "update vorna.config_vorna set plano_contas_unificado = 0, aprovacao_pagamento = 0, validar_cnpj_cpf = '0',"
                 " data_sistema_custo_ne = date '2025-01-01'",
                 "update vorna_rh.funcionario set permite_excluir_distrib_fin = 1, alterar_distribuicao = 1",
                 "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao,"
                 " obrigatorio_rateio_custo_pagar) values (3, 'RAT', 'Rateada', 1)",
                 "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (3, 'DEMO')",
                 "insert into vorna_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) values (10, 'Obras', 1),"
                 " (11, 'Frota', 1)",
                 "insert into vorna_ger.objeto_custo_funcionario (codigo_objeto_custo, id_funcionario) values (10, 1), (11, 1)",
                 "insert into vorna_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) values (1, 'Despesas', 'D'),"
                 " (2, 'Receitas', 'R')",
                 "insert into vorna_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro)"
                 " values (3101, 'Manutenção', 1, 1, 1), (3999, 'Sem vínculo', 1, 1, 1), (3200, 'Receita', 2, 1, 1)",
                 "insert into vorna_ger.empenho_conta (codigo_empenho, codigo_empresa, codigo_objeto_custo, codigo_conta_contabil)"
                 " values (3101, 1, 10, 1), (3101, 1, 11, 1), (3200, 1, 10, 1)",
                 "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local,"
                 " sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento_original,"
                 " data_vencimento, codigo_indice, origem, usuario_criacao, pedido_cheque, situacao_aprovacao,"
                 " sequencial_nota_entrada) values"
                 " (30, 1, 1, 3, '300-1', 10, 2500, date '2025-03-01', date '2025-03-20', date '2025-03-20', 1, 'D', 'DEMO', 0,"
                 " 'A', null),"
                 " (32, 1, 1, 1, '320-1', 10, 2500, date '2025-03-01', date '2025-03-20', date '2025-03-20', 1, 'M', 'DEMO', 0,"
                 " null, 900)",
                 "insert into vorna_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, origem, data_entrada)"
                 " values (900, 900, 'M', date '2025-03-01')",
                 "insert into vorna_mat.nota_entrada_custo (sequencial_nota_entrada, codigo_empenho, codigo_objeto_custo,"
                 " percentual) values (900, 3101, 10, 60), (900, 3101, 11, 40)",
                 "insert into vorna_ger.tabela_rateio (id_tabela_rateio, descricao) values (5, 'Rateio Administrativo'),"
                 " (6, 'Rateio Comercial')",
                 "insert into vorna_ger.tabela_rateio_item (id_tabela_rateio, codigo_empenho, codigo_objeto_custo, percentual)"
                 " values (5, 3101, 10, 60), (5, 3101, 11, 40)",
             })
            Exec(sql);
    }

    // The cost rows of a title as "value/commitment/object" in key order.
    std::string Linhas(int titulo) {
        // The inner select sorts before group_concat joins, because the aggregate takes rows in
        // the order it reads them. ifnull keeps a row without a cost object: joined to a null, its
        // text would be null and group_concat would drop the row unnoticed. A title with no rows
        // comes back as the empty string.
        return Valor("select group_concat(valor || '/' || codigo_empenho || '/' || ifnull(codigo_objeto_custo, ''), ' ') from"
                     " (select * from vorna_fin.custo_titulo_pagar where sequencial_titulo_pagar = " +
                     std::to_string(titulo) + " order by id_custo_titulo_pagar)");
    }
    // Writes a row straight into the table, past the dialog and its posting rules. The commitment
    // is fixed at 3101 and the caller chooses the key, which must still be free.
    void Linha(int id, int titulo, double valor, int objeto) {
        Exec("insert into vorna_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, valor, codigo_empenho,"
             " codigo_objeto_custo) values (" + std::to_string(id) + ", " + std::to_string(titulo) + ", " +
             std::to_string(valor) + ", 3101, " + std::to_string(objeto) + ")");
    }
    // This is the detail's own query, not a copy: a Locate through it moves the row that
    // b_modifica and b_exclui then work on.
    TQuery& Custos() { return *detalhe->Q_Custo_Titulo_Pagar; }
    // The cast to a reference throws std::bad_cast when another form is on top, so a wrong form
    // fails at once instead of giving a null pointer.
    static TF_Titulo_Pagar_Detalhe_Custo& Dialogo(TCustomForm& f) { return dynamic_cast<TF_Titulo_Pagar_Detalhe_Custo&>(f); }
    // The cost dialog's row filled with what the step gives.
    static UiDriver::FormAction Preenche(const std::function<void(TDataSet&)>& valores) {
        // The function is captured by value because the step runs later, inside Sessao, when the
        // temporary passed by the caller is gone. The values go directly into the fields of
        // MainTable, without being typed into the edits.
        return [valores](TCustomForm& f) { valores(*Dialogo(f).MainTable); };
    }
    // The script's first step: the detail shows its cost page, as the user's click on its tab does.
    UiDriver& PaginaCustos(UiDriver& ui) {
        // Queues the step and returns the driver so that the test can chain its own steps. The
        // change handler is called by hand, so the step does not depend on SetActivePage firing
        // it. The detail is looked up when the step runs, not when it is queued.
        return ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("the cost page", [this](TCustomForm&) {
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet2);
            detalhe->PageControl1Change(detalhe->PageControl1);
        });
    }
    // The detail on `titulo` for the script, closed at the end without saving.
    void Sessao(UiDriver& ui, int titulo) {
        // Call this last: it appends the closing steps to whatever the test has queued and then
        // runs the lot. Turning AtivaOuDesativa off lets mrCancel close a title whose rows do not
        // add up; with it on, the close is refused, as the first test shows.
        ui.ExpectForm("F_Titulo_Pagar_Detalhe")
            .Do("leave without the closing check", [&](TCustomForm&) { detalhe->AtivaOuDesativa = false; })
            .Close(mrCancel)
            .AnswerRemaining(mbNo);
        // Blocks until the dialog has closed, so the whole script runs inside this call and
        // messages and stored rows can be checked once it returns.
        Altera(titulo);
        // Two separate checks: Failed reports a step that went wrong, while StepsLeft catches a
        // dialog that closed before the script was through. Neither is fatal, so both can report.
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
};

// Title 30 is worth 2.500,00. A first row of 1.500,00 leaves 1.000,00, which the second row is
// offered and takes. Deleting that second row opens the gap again: the page warns of the missing
// 1.000,00 and the close is then refused.
TEST_F(CustoTitulo, RowsAreAddedWithTheRestAsDefaultAndDeletingOneWarnsAndTheClosingRefusesTheGap) {
    UiDriver ui;
    const std::string gap = "O total do rateio custo ( 1.500,00 ) não confere com o \r\nvalor do título ( 2.500,00 ) !";
    PaginaCustos(ui)
        .Click("b_adiciona")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
        .Do("the whole value", [&](TCustomForm& f) {
            // With no rows yet, the amount left to distribute is the title's full value.
            EXPECT_EQ(Dialogo(f).MainTable->FieldByName("VALOR")->DisplayText(), "2.500,00");
        })
        .SetText("DBEdit_Valor", "1500")
        .Do("commitment and object", Preenche([](TDataSet& d) {
                d.FieldByName("CODIGO_EMPENHO")->SetAsInteger(3101);
                d.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(10);
            }))
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("one row and the totals", [&](TCustomForm&) {
            EXPECT_EQ(Linhas(30), "1500/3101/10");
            // The rows are opened again before the totals are read, so the figures and the joined
            // names below are those after a fresh read.
            detalhe->AbreCustos();
            // The first row of an empty table gets key 1; the Locate on key 2 further down counts
            // on this numbering.
            EXPECT_EQ(Valor("select id_custo_titulo_pagar from vorna_fin.custo_titulo_pagar"), "1");
            EXPECT_EQ(detalhe->txtDistribuido->Text(), "1.500,00");
            // 2.500,00 less the 1.500,00 just stored.
            EXPECT_EQ(detalhe->txtADistribuir->Text(), "1.000,00");
            EXPECT_EQ(Custos().FieldByName("DESCRICAO_EMPENHO")->AsString(), "(3101) Manutenção");
            EXPECT_EQ(Custos().FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "(10) Obras");
            EXPECT_EQ(Custos().FieldByName("VALOR")->DisplayText(), "1.500,00");
        })
        .Click("b_adiciona")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
        .Do("the rest", [&](TCustomForm& f) { EXPECT_EQ(Dialogo(f).MainTable->FieldByName("VALOR")->AsFloat(), 1000); })
        .Do("the other object", Preenche([](TDataSet& d) {
                d.FieldByName("CODIGO_EMPENHO")->SetAsInteger(3101);
                d.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(11);
            }))
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("distributed in full", [&](TCustomForm&) {
            EXPECT_EQ(Linhas(30), "1500/3101/10 1000/3101/11");
            // 1.500,00 and 1.000,00 make exactly 2.500,00, so the check that later refuses the
            // close has nothing to object to here.
            EXPECT_NO_THROW(detalhe->Verifica_Rateio());
            // Makes the second row current, since b_exclui deletes the current row. A fatal
            // assertion inside a step returns from the step's lambda alone; the script itself goes
            // on.
            ASSERT_TRUE(Custos().Locate("ID_CUSTO_TITULO_PAGAR", Variant(2)));
        })
        .Click("b_exclui")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .AnswerMessage(mbOK, "Atenção! Faltam 1.000,00 a serem distribuídos na apuração dos custos!!!")
        .Close(mrCancel)
        .AnswerMessage(mbOK, gap)
        .Do("still open", [&](TCustomForm& f) {
            // The close was asked for with mrCancel and still did not go through, and the deletion
            // made before it stands.
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(Linhas(30), "1500/3101/10");
        });
    // The script above left the detail open, so Sessao can close it with the check turned off.
    Sessao(ui, 30);
    const auto& m = ui.Messages();
    // The deletion question, the warning about the missing amount and the refused close, in that
    // order. The final close must add none. The assertion is fatal because the lines below index
    // into the list.
    ASSERT_EQ(m.size(), 3u) << ui.Trail();
    EXPECT_EQ(m[1].icon, mtWarning);
    EXPECT_EQ(m[2].icon, mtError);
    // OK is the sole button, so the user has no way to accept the gap.
    EXPECT_EQ(m[2].buttons, TMsgDlgButtons({mbOK}));
}

// The value is left at its default in these cases, so what stops each row is its commitment, its
// cost object or the title's due term. After the refusal the row is still being inserted with what
// was entered, and leaving with No discards it.
TEST_F(CustoTitulo, ARowThatBreaksAPostRuleStaysInTheDialogAndNothingIsStored) {
    // Order matters: the deletion of the user's link to object 11 is not undone, so the cases
    // after it use object 10. The minimum term case relies on title 30 falling due on 20/03, 19
    // days after its emission on 01/03 and so short of 30.
    const struct {
        const char* nome;
        const char* preparo;
        int empenho;
        int objeto;   // 0: none
        const char* mensagem;
        TMsgDlgType icone;
    } casos[] = {
        {"commitment not the user's", "", 3999, 10, "Empenho Inexistente ou não permitido para o usuário!", mtWarning},
        {"no cost object", "", 3101, 0, "Empenho não cadastrado ou não permitido para o objeto de custo!", mtWarning},
        {"object not the user's", "delete from vorna_ger.objeto_custo_funcionario where codigo_objeto_custo = 11", 3101, 11,
         "Objeto Custo Inexistente ou não permitido para o usuário!", mtWarning},
        {"revenue commitment", "", 3200, 10,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError},
        {"commitment's minimum term",
         "insert into vorna_fin.parametros_empenho (id_parametro, codigo_empenho, dias_minimo_vencimento) values (1, 3101, 30)",
         3101, 10, "O prazo de vencimento deve ser maior que 30 dias!", mtInformation},
    };
    // The minimum term row is inserted under id_parametro 1, so the parameters must carry that key
    // for the two to meet.
    Exec("update vorna_fin.parametros set id_parametro = 1");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) Exec(c.preparo);
        UiDriver ui;
        PaginaCustos(ui)
            .Click("b_adiciona")
            .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
            .Do("the row", Preenche([&](TDataSet& d) {
                    // The lambda holds c by reference, which is sound because Sessao runs the
                    // script within the same pass of the loop.
                    d.FieldByName("CODIGO_EMPENHO")->SetAsInteger(c.empenho);
                    // For 0 the field is left untouched, so the row is posted with no object at
                    // all and not with an object numbered 0.
                    if (c.objeto) d.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(c.objeto);
                }))
            .Click("B_Grava")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("kept", [&](TCustomForm& f) {
                EXPECT_TRUE(f.Visible());
                // Still dsInsert: the refusal came before the row was stored, and the user can
                // correct it in place.
                EXPECT_EQ(Dialogo(f).MainTable->State(), dsInsert);
                EXPECT_EQ(Dialogo(f).MainTable->FieldByName("CODIGO_EMPENHO")->AsInteger(), c.empenho);
            })
            .Click("B_Sair")
            .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
        Sessao(ui, 30);
        // Stops here if no message came, since the next line reads the first one.
        ASSERT_FALSE(ui.Messages().empty());
        // Nothing is asked before the refusal, so the first message is the rule's own; the save
        // question comes after it.
        EXPECT_EQ(ui.Messages()[0].icon, c.icone);
        EXPECT_EQ(Valor("select count(*) from vorna_fin.custo_titulo_pagar"), "0");
        // Removes the minimum term, so that a case placed after that one would not run into it.
        Exec("delete from vorna_fin.parametros_empenho");
    }
}

// Two different rights are tried: permite_excluir_distrib_fin for adding a row, and
// alterar_distribuicao for changing one on an approved title. A refusal comes as a message in
// place of the dialog.
TEST_F(CustoTitulo, WithoutTheRightNoDialogOpensAndAnApprovedTitleNeedsTheRightToChangeItsDistribution) {
    const std::string adicionar = "Usuário não possui permissão para adicionar a Distribuição Financeira !";
    const std::string aprovados =
        "Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou Vistados !";
    // A user without an employee record is refused in the same words as one whose right is off.
    // The last two cases differ only in the title's origin, so it must be 'P' that lets the dialog
    // open in spite of the approval.
    const struct {
        const char* nome;
        std::vector<const char*> preparo;
        const char* botao;
        std::string mensagem;   // empty: the dialog opens
    } casos[] = {
        {"right off", {"update vorna_rh.funcionario set permite_excluir_distrib_fin = 0"}, "b_adiciona", adicionar},
        {"no employee", {"delete from vorna_rh.funcionario"}, "b_adiciona", adicionar},
        {"approved title",
         {"update vorna.config_vorna set aprovacao_pagamento = 1", "update vorna_rh.funcionario set alterar_distribuicao = 0"},
         "b_modifica", aprovados},
        {"approved prevision",
         {"update vorna.config_vorna set aprovacao_pagamento = 1", "update vorna_rh.funcionario set alterar_distribuicao = 0",
          "update vorna_fin.titulo_pagar set origem = 'P' where sequencial_titulo_pagar = 30"},
         "b_modifica", ""},
    };
    // One row for the full 2.500,00 gives b_modifica something to work on and serves as the state
    // each case must leave unchanged.
    Linha(1, 30, 2500, 10);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* sql : c.preparo) Exec(sql);
        UiDriver ui;
        PaginaCustos(ui).Click(c.botao);
        // The dialog is left without a change, so no save question is scripted for it.
        if (c.mensagem.empty()) ui.ExpectForm("F_Titulo_Pagar_Detalhe_Custo").Click("B_Sair");
        else ui.AnswerMessage(mbOK, c.mensagem);
        Sessao(ui, 30);
        if (!c.mensagem.empty()) {
            // Sessao answers with No whatever the close still asks; the closing question is taken
            // out so that the count covers the refusal alone.
            const std::vector<MessageRecord> mensagens = SemPerguntaDeFechamento(ui.Messages());
            ASSERT_EQ(mensagens.size(), 1u) << ui.Trail();
            EXPECT_EQ(mensagens[0].icon, mtInformation);
        }
        // Neither a refusal nor a dialog opened and left may touch the stored row.
        EXPECT_EQ(Linhas(30), "2500/3101/10");
        // Puts back what any of the cases may have changed. The employee is deleted and inserted
        // again because one case removes the record, and an update would then find nothing. It
        // returns under id 1, the key by which cost objects 10 and 11 are linked to it.
        for (const char* sql : {"delete from vorna_rh.funcionario",
                                "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar, permite_excluir_distrib_fin,"
                                " alterar_distribuicao) values (1, 'DEMO', 1, 1, 1)",
                                "update vorna.config_vorna set aprovacao_pagamento = 0",
                                "update vorna_fin.titulo_pagar set origem = 'D' where sequencial_titulo_pagar = 30"})
            Exec(sql);
    }
}

// A row taken from the invoice keeps its cost object and cannot be deleted, while its value may be
// changed.
TEST_F(CustoTitulo, AnInvoiceTitleTakesTheInvoicesRowsAndOnlyTheirValuesMayChange) {
    UiDriver ui;
    PaginaCustos(ui)
        .Do("the invoice's rows", [&](TCustomForm&) {
            // SetUp stores no rows for title 32; they are there once the cost page has been shown.
            // The invoice's 60 % and 40 % of 2.500,00 give 1.500,00 and 1.000,00.
            EXPECT_EQ(Linhas(32), "1500/3101/10 1000/3101/11");
            EXPECT_EQ(Custos().RecordCount(), 2);
            ASSERT_TRUE(Custos().Locate("CODIGO_OBJETO_CUSTO", Variant(10)));
        })
        .Click("b_modifica")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
        .Do("another object", Preenche([](TDataSet& d) { d.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(11); }))
        .Click("B_Grava")
        .AnswerMessage(mbOK, kTravaNota)
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    // Continues the same script; the refused change was discarded, so the row for object 10 is
    // picked and opened anew.
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the first row", [&](TCustomForm&) { ASSERT_TRUE(Custos().Locate("CODIGO_OBJETO_CUSTO", Variant(10))); })
        .Click("b_modifica")
        .ExpectForm("F_Titulo_Pagar_Detalhe_Custo")
        .SetText("DBEdit_Valor", "1400")
        .Click("B_Grava")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the value alone passes", [&](TCustomForm&) {
            // The rows now make 2.400,00, which is 100,00 short of the title. Sessao can still
            // close because it turns the closing check off.
            EXPECT_EQ(Linhas(32), "1400/3101/10 1000/3101/11");
            // The deletion is tried on the other row, which has not been edited.
            ASSERT_TRUE(Custos().Locate("CODIGO_OBJETO_CUSTO", Variant(11)));
        })
        .Click("b_exclui")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .AnswerMessage(mbOK, kTravaNota);
    Sessao(ui, 32);
    // The deletion was confirmed and yet both rows remain. The 1.400,00 also outlives leaving the
    // title unsaved, as the dialog had already stored it.
    EXPECT_EQ(Linhas(32), "1400/3101/10 1000/3101/11");
    // The first message is the lock on the changed object, shown as an error.
    EXPECT_EQ(ui.Messages()[0].icon, mtError);
}

// Uses title 20, which has no cost rows at the start. The choice in the search form merely fills
// the code and the name; rows appear after the question is answered with Yes.
TEST_F(CustoTitulo, ADistributionTableChosenInThePickListAddsItsSharesOnceTheUserSaysYes) {
    // SetUp turns this setting off. It is switched on before the detail is shown, and the script's
    // first check is that the table picker is visible.
    Exec("update vorna.config_vorna set plano_contas_unificado = 1");
    UiDriver ui;
    PaginaCustos(ui)
        .Do("the picker shows", [&](TCustomForm&) { EXPECT_TRUE(detalhe->Panel12->Visible()); })
        .Focus("Edit2")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal5")
        .Do("table 5", [](TCustomForm& f) {
            // Table 6 is in the list too, so the row must be located explicitly. The cast is not
            // checked at run time; it relies on ExpectForm having just named the form.
            ASSERT_TRUE(static_cast<TF_PesquisaGlobal5&>(f).Query->Locate("Tabela", Variant(5)));
        })
        .Click("B_OK")
        .ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("chosen", [&](TCustomForm&) {
            EXPECT_EQ(detalhe->Edit2->Text(), "5");
            EXPECT_EQ(detalhe->lblTabelaRateio->Caption(), "Rateio Administrativo");
        })
        .Click("SpeedButton5")
        .AnswerMessage(mbNo, "Deseja incluir a Distribuição Financeira com base na Tabela Rateio Administrativo?")
        .Do("nothing on No", [&](TCustomForm&) { EXPECT_EQ(Linhas(20), ""); })
        .Click("SpeedButton5")
        .AnswerMessage(mbYes, "Deseja incluir a Distribuição Financeira com base na Tabela Rateio Administrativo?")
        .Do("the table's shares", [&](TCustomForm&) {
            // Title 20 is worth 2.500,00, so the table's 60 % and 40 % become 1.500,00 and
            // 1.000,00.
            EXPECT_EQ(Linhas(20), "1500/3101/10 1000/3101/11");
            EXPECT_EQ(Custos().RecordCount(), 2);
        });
    // The steps above are merely queued until this call, which opens the detail on title 20 and
    // plays them.
    Sessao(ui, 20);
}

}  // namespace
}  // namespace vorna::test
