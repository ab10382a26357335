// The receivable title detail's annotations on a fresh host database: collection comments through
// the follow-up form (who may change and delete them), observation lines saved with the title,
// collection instructions through their dialog (defaults, refusals, complements, the reload of the
// list row), the observation viewer, and the read-only view of a title for a host screen.
// Company 7, database user VORNA_USER (id 42), server clock 02/04/2025 10:00, workstation 09:30.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "host/api/HostAprovacao.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "tests/support/statement_trace.h"

namespace vorna::test {
namespace {

using D = TF_Titulo_Receber_Novo_Detalhe;

// Asked when a detail or dialog with unsaved changes is closed. Scripts that expect it answer No,
// which drops the changes; scripts that do not list it check that nothing was left unsaved, since
// an unexpected box would fail the driver.
constexpr const char* kPerguntaFechar = "Dados alterados. Deseja gravar o registro?";

// Title 200 is open, 201 is settled and 202 belongs to company 8, which has finance parameters but
// no row of sales parameters. Among the instructions, 1 and 2 update the title, 5 needs both a
// complement and approval, and 6 is not offered on receivable titles. The tests rely on these
// differences.
constexpr const char* kDadosNotas[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA'), (8, 'SEM PARAMETROS')",
    "insert into vorna.usuario_empresa values ('VORNA_USER', 7), ('VORNA_USER', 8)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, permite_excluir_instrucoes)"
    " values (1, 'VORNA_USER', 1, 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1)",
    "insert into vorna_ven.entidade (id_entidade, nome, ativa) values (1, 'ATIVA', 1)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade) values (55, 'CLIENTE CINQUENTA E CINCO', 1)",
    "insert into vorna_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais) values (7, 1, 0), (8, 1, 0)",
    "insert into vorna_ven.parametros (codigo_empresa, bo_permite_usuario_excluir, bo_permite_outros_excluir) values (7, 0, 0)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento, data_vencimento_original, origem,"
    " manual, data_baixa, valor_recebido, observacao) values"
    " (200, 'T200', 7, 7, 3101, 1, 55, 100, date '2025-04-10', date '2025-04-10', 'T', 0, null, null, 'ANTES'),"
    " (201, 'T201', 7, 7, 3101, 1, 55, 80, date '2025-03-10', date '2025-03-10', 'T', 0, date '2025-03-20', 80, null),"
    " (202, 'T202', 8, 8, 3101, 1, 55, 50, date '2025-04-10', date '2025-04-10', 'T', 0, null, null, null)",
    // The catalogue: code, description, field changed, complement kind, takes a complement,
    // offered on receivable titles, updates the title, needs approval.
    "insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,"
    " complemento, visivel_titulo_receber, atualiza_titulo, necessita_aprovacao) values"
    " (1, 'PRORROGAR VENCIMENTO', 'V', 'D', 1, 1, 1, 0), (2, 'ABATIMENTO', 'A', 'V', 1, 1, 1, 0),"
    " (3, 'PROTESTAR', 'P', 'N', 0, 1, 0, 0), (4, 'ALTERA ESPECIE', 'I', 'N', 0, 1, 0, 0),"
    " (5, 'TEXTO LIVRE', 'X', 'C', 1, 1, 0, 1), (6, 'SO BANCO', 'X', 'N', 0, 0, 0, 0)",
    "insert into vorna_fin.remessa values (1, 77, date '2025-03-01')",
    "insert into vorna_fin.retorno values (1, date '2025-03-02')",
};

class TituloReceberNotas : public ListaReceberDatabase {
protected:
    void SetUp() override {
        Prepara(Modelo(), EncodeDateTime(2025, 4, 2, 10, 0, 0));
        // Set half an hour behind the server clock, so a stored time tells which clock was used:
        // comments must show 09:30 and instructions 10:00.
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 9, 30, 0));
        // Both name and id matter: comments store the name as their user, while instructions store
        // 42 in usuario and the name in usuario_criacao.
        Conn().SetUserName("VORNA_USER", 42);
        CriaLista();
    }
    // The static inside the method is built at the first call and then shared by the tests of this
    // class and of the two classes derived from it. Statements that change data must go through
    // the test's own connection and not through this model.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo(kDadosNotas);
        return modelo;
    }
    // The detail shown on the title, running the script to its last step; the script ends by
    // closing it.
    void Mostra(UiDriver& driver, int chave = 200) {
        Abre(chave);
        // The detail is modal, so this call returns only when the script has closed it. Each
        // script must therefore end with a step that closes the form, and whatever the test checks
        // while it is open belongs in a Do step.
        lista->B_AlteraClick(lista->B_Altera);
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
        EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    }
};

// ---------------------------------------------------------------- comments

TEST_F(TituloReceberNotas, AddingACommentWritesItAtOnceWithTheWorkstationClockWhileTheTitleStaysUnsaved) {
    // The title gets a changed observation first, and the comment is saved after it. If saving the
    // comment also wrote the title, the table would show DEPOIS instead of ANTES.
    UiDriver driver;
    driver.Do("an unsaved change of the title", [&](TCustomForm&) { Q().FieldByName("OBSERVACAO")->SetAsString("DEPOIS"); })
        .SelectItem("PageControl1", "Comentários")
        .Click("b_add_adiciona")
        .Do("the follow-up opens without a next date", [&](TCustomForm& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_EQ(f.Caption(), "Acompanhamento de Cobrança");
            EXPECT_FALSE(a.cbProxAcompanhamento->Checked());
            EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
            EXPECT_EQ(a.DBEDATA_PROX_OCORRENCIA->Color, clBtnFace);
        })
        .Check("cbProxAcompanhamento")
        .Do("checked: the date opens", [&](TCustomForm& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_TRUE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
            EXPECT_EQ(a.DBEDATA_PROX_OCORRENCIA->Color, clWindow);
            detalhe->Q_Comentario->FieldByName("DATA_PROX_OCORRENCIA")->SetAsDateTime(EncodeDate(2025, 4, 9));
        })
        .Check("cbProxAcompanhamento", false)
        .Do("unchecked: closed, the date kept", [&](TCustomForm& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_FALSE(a.DBEDATA_PROX_OCORRENCIA->Enabled());
            EXPECT_EQ(a.DBEDATA_PROX_OCORRENCIA->Color, clBtnFace);
            EXPECT_EQ(detalhe->Q_Comentario->FieldByName("DATA_PROX_OCORRENCIA")->AsString(), "09/04/2025");
        })
        .SetText("DBRichEdit1", "CLIENTE PROMETEU PAGAR")
        .Click("B_Grava")
        .Do("written and committed; the title untouched", [&](TCustomForm&) {
            // Being outside a transaction here means that the comment is already committed, so the
            // No given at the closing question cannot take it back.
            EXPECT_FALSE(Conn().InTransaction());
            // One string covers the whole row. The time is the workstation's 09:30, the next date
            // is stored although its box was unchecked again, and the key must be the sequence's
            // latest value.
            EXPECT_EQ(Scalar("select comentario || '|' || to_char(data_ocorrencia, 'dd/mm/yyyy hh24:mi') || '|' || usuario"
                             " || '|' || to_char(data_prox_ocorrencia, 'dd/mm/yyyy') || '|' || id_comentario_titulo_receber"
                             " from vorna_fin.comentario_titulo_receber where sequencial_titulo_receber = 200"),
                      "CLIENTE PROMETEU PAGAR|02/04/2025 09:30|VORNA_USER|09/04/2025|" +
                          Scalar("select vorna_fin.sq_comentario_titulo_receber.currval from dual"));
            EXPECT_EQ(Scalar("select observacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 200"), "ANTES");
            EXPECT_EQ(Q().FieldByName("OBSERVACAO")->AsString(), "DEPOIS");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaFechar);
    Mostra(driver);
}

TEST_F(TituloReceberNotas, OnlyTheAuthorChangesACommentAndAChangeKeepsItsWholeText) {
    // Longer than the 200 characters that the grid shows. If the editor loaded the grid's
    // shortened text, saving would cut the comment to 200, and the length of 500 read at the end
    // would fail.
    const std::string longo(500, 'x');
    Exec("insert into vorna_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,"
         " data_ocorrencia, usuario) values (1, 200, '" + longo + "', date '2025-04-01', 'VORNA_USER'),"
         " (2, 200, 'DE OUTRO', date '2025-03-01', 'OUTRO')");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Comentários")
        .Do("the grid shows 200 characters; the other user's comment", [&](TCustomForm&) {
            EXPECT_EQ(detalhe->DBGrid4->CellText(1, 1), std::string(200, 'x'));
            // Moves the dataset to the comment of OUTRO, so the button that follows acts on a row
            // the user did not write. Key 1 is located again later for the allowed change.
            ASSERT_TRUE(detalhe->Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", Variant(2)));
        })
        .Click("b_Mod_Comentario")
        .AnswerMessage(mbOK, "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!")
        .Do("back to the own comment", [&](TCustomForm&) {
            ASSERT_TRUE(detalhe->Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", Variant(1)));
        })
        .DblClick("DBGrid4")
        .Do("the whole text in the editor", [&](TCustomForm& f) {
            auto& a = static_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            EXPECT_EQ(a.DBRichEdit1->Text(), longo);
            detalhe->Q_Comentario->FieldByName("DATA_PROX_OCORRENCIA")->SetAsDateTime(EncodeDate(2025, 4, 15));
        })
        .Click("B_Grava")
        .Close(mrCancel);
    Mostra(driver);
    ASSERT_GE(driver.Messages().size(), 1u);
    const MessageRecord& m = driver.Messages()[0];
    EXPECT_EQ(m.caption, "Mensagem do Sistema");
    EXPECT_EQ(m.icon, mtInformation);
    // The length proves that the text was kept whole, and the date proves that the save really
    // took place rather than being skipped.
    EXPECT_EQ(Scalar("select length(comentario) || '|' || to_char(data_prox_ocorrencia, 'dd/mm/yyyy')"
                     " from vorna_fin.comentario_titulo_receber where id_comentario_titulo_receber = 1"),
              "500|15/04/2025");
    // The refused attempt must have left the other user's comment as it was.
    EXPECT_EQ(Scalar("select comentario from vorna_fin.comentario_titulo_receber where id_comentario_titulo_receber = 2"),
              "DE OUTRO");
}

TEST_F(TituloReceberNotas, DeletingACommentFollowsTheSalesParametersOfTheCompany) {
    const std::string pergunta = "Deseja excluir registro?";
    const std::string recusa =
        "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
        "Parâmetros de Vendas!";
    // The last field is a reference to one of the two strings above. This lets the answer for each
    // case be picked further down by comparing addresses, and it requires both strings to outlive
    // the table.
    struct Caso {
        int usuarioExclui, outrosExclui;
        bool listado, proprio;
        const std::string& esperado;
    };
    // The table follows one rule: deletion is allowed for an own comment when the first switch is
    // on, or for anyone's comment when the second is on and the user is listed. So {0, 1, true,
    // true} asks, while {1, 1, false, false} refuses, because the comment is another's and the
    // user is not listed.
    const Caso casos[] = {
        {1, 0, false, true, pergunta},  {1, 0, false, false, recusa}, {0, 1, true, false, pergunta},
        {0, 1, false, false, recusa},   {0, 1, true, true, pergunta}, {0, 0, true, true, recusa},
        {1, 1, false, false, recusa},   {0, 0, false, false, recusa},
    };
    Exec("insert into vorna_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,"
         " data_ocorrencia, usuario) values (1, 200, 'MEU', date '2025-04-01', 'VORNA_USER'),"
         " (2, 200, 'DE OUTRO', date '2025-03-01', 'OUTRO'), (3, 202, 'SEM PARAMETROS', date '2025-03-01', 'VORNA_USER')");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Comentários").Do("every case", [&](TCustomForm&) {
            for (const Caso& c : casos) {
                Exec("update vorna_ven.parametros set bo_permite_usuario_excluir = " + std::to_string(c.usuarioExclui) +
                     ", bo_permite_outros_excluir = " + std::to_string(c.outrosExclui));
                // The list of users is emptied for each case, or a user listed for one case would
                // still count as listed in the next.
                Exec("delete from vorna_ven.parametros_usuario_cobranca");
                if (c.listado) Exec("insert into vorna_ven.parametros_usuario_cobranca values (7, 'VORNA_USER')");
                ASSERT_TRUE(detalhe->Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", Variant(c.proprio ? 1 : 2)));
                // Noted before the click so that the check after it can require exactly one new
                // box for this case, whatever the earlier cases showed.
                const size_t antes = driver.Messages().size();
                detalhe->b_exclui_comentario->Click();
                SCOPED_TRACE(std::to_string(c.usuarioExclui) + std::to_string(c.outrosExclui) + (c.listado ? " listed" : "") +
                             (c.proprio ? " own" : " other's"));
                ASSERT_EQ(driver.Messages().size(), antes + 1);
                EXPECT_EQ(driver.Messages().back().text, c.esperado);
                if (c.esperado == recusa) {
                    EXPECT_EQ(driver.Messages().back().caption, "Mensagem do Sistema");
                }
            }
        });
    // Each box is answered by the steps after the cases, in order: No to the question.
    for (const Caso& c : casos) driver.AnswerMessage(&c.esperado == &pergunta ? mbNo : mbOK, c.esperado);
    driver.Close(mrCancel);
    Mostra(driver);
    // All three comments remain: the refused cases delete nothing and the allowed ones were
    // answered with No.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.comentario_titulo_receber"), "3");

    // A company without sales parameters refuses every deletion, even with both switches on elsewhere.
    Exec("update vorna_ven.parametros set bo_permite_usuario_excluir = 1, bo_permite_outros_excluir = 1");
    UiDriver outro;
    outro.SelectItem("PageControl1", "Comentários")
        .Click("b_exclui_comentario")
        .AnswerMessage(mbOK, recusa)
        .Close(mrCancel);
    // Title 202 is in company 8 and its comment is the user's own. With the first switch on,
    // company 7 would have allowed this deletion, so the refusal comes from the absence of
    // parameters for company 8.
    Mostra(outro, 202);
}

TEST_F(TituloReceberNotas, AnAllowedDeletionAsksAndRemovesTheComment) {
    // This switch alone is enough for an own comment, as in the first case of the table above.
    // Here the question is answered with Yes, and the closing asks nothing because the title
    // itself was not changed.
    Exec("update vorna_ven.parametros set bo_permite_usuario_excluir = 1");
    Exec("insert into vorna_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,"
         " data_ocorrencia, usuario) values (1, 200, 'MEU', date '2025-04-01', 'VORNA_USER')");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Comentários")
        .Click("b_exclui_comentario")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Close(mrCancel);
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.comentario_titulo_receber"), "0");
}

// ---------------------------------------------------------------- observations

TEST_F(TituloReceberNotas, ObservationLinesNeedADayAndAValueAndAreWrittenWithTheTitle) {
    // Set before the detail is opened; the first step then checks that the observations tab is
    // visible.
    Exec("update vorna.config_vorna set codigo_cooperativa = 1");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Observações")
        .Click("b_add_pagar")
        .Do("a line without value is gone after its post", [&](TCustomForm&) {
            TQuery& o = *detalhe->Q_Observacao;
            EXPECT_TRUE(detalhe->tsObservacoes->TabVisible);
            ASSERT_EQ(o.State(), dsInsert);
            // The title's key is filled in when the line is inserted, before the user types
            // anything, so the line is tied to title 200 from the start.
            EXPECT_EQ(o.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), 200);
            o.FieldByName("DIA")->SetAsString("10");
            // The day is given and the value is not. The post raises no error, but the line is
            // dropped and the dataset is empty again.
            o.Post();
            EXPECT_TRUE(o.IsEmpty());
        })
        .Click("b_add_pagar")
        .Do("a whole line stays in the cache", [&](TCustomForm&) {
            TQuery& o = *detalhe->Q_Observacao;
            o.FieldByName("DIA")->SetAsString("11");
            o.FieldByName("N_NOTA")->SetAsString("123");
            o.FieldByName("SERIE")->SetAsString("1");
            o.FieldByName("VALOR")->SetAsFloat(50);
            o.Post();
            EXPECT_EQ(o.RecordCount(), 1);
            // Posting only puts the line in the dataset's cache. The table stays empty until
            // B_Grava saves the title, unlike a comment, which is written at once.
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_observacao"), "0");
        })
        .Click("B_Grava");
    Mostra(driver);
    // Shows where each field goes: day 11, note 123, series 1 and value 50 are stored in
    // observacao1 to observacao4, in that order, together with the title's key.
    EXPECT_EQ(Scalar("select observacao1 || '|' || observacao2 || '|' || observacao3 || '|' || observacao4 || '|' ||"
                     " sequencial_titulo_receber from vorna_fin.titulo_receber_observacao"),
              "11|123|1|50|200");

    // Visiting the tab and saving without adding a line must not leave an empty row behind for
    // title 202.
    UiDriver vazio;
    vazio.SelectItem("PageControl1", "Observações").Click("B_Grava");
    Mostra(vazio, 202);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_observacao where sequencial_titulo_receber = 202"), "0");
}

TEST_F(TituloReceberNotas, DeletingAnObservationLineAppliesAtOnce) {
    Exec("update vorna.config_vorna set codigo_cooperativa = 1");
    // The last value, 10, is what the grid must show as 10,00 with a decimal comma.
    Exec("insert into vorna_fin.titulo_receber_observacao values (1, 200, '5', '99', '2', 10)");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Observações")
        .Do("the line and its value format", [&](TCustomForm&) {
            EXPECT_EQ(detalhe->DBGrid3->CellText(1, 3), "10,00");
        })
        .Click("b_exclui_pagar")
        .Do("gone from the database", [&](TCustomForm&) {
            // Read while the detail is still open and before any save, so the deletion went
            // straight to the database. The script then closes the form without a question, as
            // nothing is pending.
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_observacao"), "0");
        })
        .Close(mrCancel);
    Mostra(driver);
}

// ---------------------------------------------------------------- instructions

class Instrucoes : public TituloReceberNotas {
protected:
    // Instruction rows of title 200: key, code, created, remittance, return, approval, observation.
    void Instrucao(int chave, int codigo, const std::string& criacao, const char* remessa = "null",
                   const char* retorno = "null", const char* situacao = "null", const std::string& observacao = "") {
        // The optional arguments are put into the statement as SQL text. Callers therefore pass
        // null, a number or an already quoted value such as 'A', while the observation is quoted
        // here and must not contain an apostrophe.
        Exec("insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
             " codigo_instrucao_cobranca, complemento, data, data_criacao, usuario, sequencial_remessa, sequencial_retorno,"
             " situacao_aprovacao, observacao) values (" +
             std::to_string(chave) + ", 200, " + std::to_string(codigo) + ", '.', " + criacao + ", " + criacao + ", 42, " +
             remessa + ", " + retorno + ", " + situacao + ", '" + observacao + "')");
    }
    void AbreInstrucoes() {
        Abre(200);
        // Closing and opening again reads the rows and sets the buttons anew after the test has
        // changed the data or the approval switch, without having to show the form.
        detalhe->Q_Instrucao->Close();
        detalhe->Q_Instrucao->Open();
    }
};

TEST_F(Instrucoes, DeleteAndModifyFollowTheRowAndTheApprovalSwitch) {
    // The five rows differ in one point each: 10 has a remittance, 11 has a return, 12 has
    // neither, 13 carries the approval status 'A', and 14 has the same code as 13 but no status.
    Instrucao(10, 3, "date '2025-03-01'", "1");
    Instrucao(11, 3, "date '2025-03-02'", "null", "1");
    Instrucao(12, 3, "date '2025-03-03'");
    Instrucao(13, 5, "date '2025-03-04'", "null", "null", "'A'");
    Instrucao(14, 5, "date '2025-03-05'");
    struct Caso {
        int aprovacao, chave;
        bool exclui, modifica;
    };
    // Deleting is closed by a remittance or a return, whatever the switch says. Modifying is
    // closed only by status 'A' while the approval switch is on: row 13 is closed with 1 and open
    // with 0, and row 10 can be modified in both.
    const Caso casos[] = {
        {1, 10, false, true}, {1, 11, false, true}, {1, 12, true, true},  {1, 13, true, false},
        {1, 14, true, true},  {0, 13, true, true},  {0, 10, false, true},
    };
    for (const Caso& c : casos) {
        Exec("update vorna.config_vorna set aprovacao_pagamento = " + std::to_string(c.aprovacao));
        AbreInstrucoes();
        ASSERT_TRUE(detalhe->Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", Variant(c.chave)));
        SCOPED_TRACE(std::to_string(c.chave) + " with approval " + std::to_string(c.aprovacao));
        EXPECT_EQ(detalhe->b_del_instrucao->Enabled(), c.exclui);
        EXPECT_EQ(detalhe->Exclui2->Enabled, c.exclui);
        EXPECT_EQ(detalhe->b_mod_Instrucao->Enabled(), c.modifica);
    }
    EXPECT_EQ(detalhe->DBGrid2->CellText(1, 1), "01/03/2025 00:00") << "the date column shows the time";
    // With no row to act on, both buttons must be off, even though the last case left modifying
    // enabled.
    Exec("delete from vorna_fin.instrucao_titulo");
    AbreInstrucoes();
    EXPECT_FALSE(detalhe->b_del_instrucao->Enabled());
    EXPECT_FALSE(detalhe->b_mod_Instrucao->Enabled());
}

TEST_F(Instrucoes, AddingAnInstructionWritesItsDefaultsAndReloadsTheTitleRowWithoutWritingTheTitle) {
    // What the database does when these instructions are written: a later due date, a rebate of all.
    Exec("create trigger vorna_fin.tr_teste_prorroga after insert on vorna_fin.instrucao_titulo"
         " when new.codigo_instrucao_cobranca = 1 begin"
         " update vorna_fin.titulo_receber set data_vencimento = data_vencimento + 5"
         " where sequencial_titulo_receber = new.sequencial_titulo_receber; end");
    // Setting the received value to the whole value of 100 leaves nothing open, which is what the
    // list must notice after the second instruction.
    Exec("create trigger vorna_fin.tr_teste_abatimento after insert on vorna_fin.instrucao_titulo"
         " when new.codigo_instrucao_cobranca = 2 begin"
         " update vorna_fin.titulo_receber set valor_recebido = valor"
         " where sequencial_titulo_receber = new.sequencial_titulo_receber; end");
    // Declared outside the script because one step creates it, later steps read it and the test
    // reads it again after the form is closed. Creating it only when the dialog is open keeps the
    // statements of the opening out of the trace.
    std::unique_ptr<StatementTrace> trace;
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .Click("b_add_instrucao")
        .Do("the dialog of a new instruction", [&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            EXPECT_EQ(f.Caption(), "Detalhes Instrução");
            EXPECT_FALSE(d.DBEdit2->Enabled());
            EXPECT_TRUE(d.DBEdit1->Enabled());
            EXPECT_EQ(Q().State(), dsEdit);
            trace = std::make_unique<StatementTrace>(Conn());
        })
        .SetText("DBEdit1", "1")
        .Focus("DBMemo1")
        .Do("a date complement", [&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            // Instruction 1 has complement kind 'D', so leaving the code field gives the
            // complement a date mask and opens it for typing.
            EXPECT_EQ(d.DBEdit4->EditMask, "99/99/0000");
            EXPECT_TRUE(d.DBEdit4->Enabled());
            EXPECT_EQ(detalhe->Q_Instrucao->FieldByName("DESCRICAO")->AsString(), "PRORROGAR VENCIMENTO");
            detalhe->Q_Instrucao->FieldByName("COMPLEMENTO")->SetAsString("15/04/2025");
        })
        .SetText("DBMemo1", "PEDIDO DO CLIENTE")
        .Click("B_Grava")
        .Do("the title row reloaded, nothing written to it", [&](TCustomForm&) {
            // Only the trigger may change the title. The due date goes from 10/04 to 15/04 in the
            // database and must reach the list row by reading it again, with no update of the
            // title sent by the program.
            EXPECT_FALSE(trace->Ran("vorna_fin.titulo_receber set")) << trace->Listing();
            EXPECT_TRUE(trace->Ran("insert into vorna.clausula_in"));
            EXPECT_EQ(Q().FieldByName("DATA_VENCIMENTO")->AsString(), "15/04/2025");
            EXPECT_EQ(Q().State(), dsEdit);
            EXPECT_FALSE(Q().UpdatesPending());
            // The title still has its 100 open after the new due date, so the flag of a complete
            // rebate must stay at 0 until the second instruction.
            EXPECT_EQ(detalhe->gerou_abatimento_integral, 0);
            // The reload must leave the list's own modify statement in place. If a statement using
            // the key list stayed there, the next save of the title would run it.
            EXPECT_EQ(lista->Upd_Titulo_Receber->ModifySQL.Text().find("clausula_in"), std::string::npos);
            EXPECT_EQ(Scalar("select sequencial_instrucao_receber || '|' || usuario || '|' || usuario_criacao || '|' ||"
                             " to_char(data, 'dd/mm/yyyy hh24:mi') || '|' || to_char(data_criacao, 'dd/mm/yyyy hh24:mi') ||"
                             " '|' || complemento || '|' || observacao from vorna_fin.instrucao_titulo"),
                      Scalar("select vorna_fin.sq_instrucao_titulo.currval from dual") +
                          "|42|VORNA_USER|02/04/2025 10:00|02/04/2025 10:00|15/04/2025|PEDIDO DO CLIENTE");
        })
        .Click("b_add_instrucao")
        .SetText("DBEdit1", "2")
        .Focus("DBMemo1")
        .Do("a value complement", [&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            // A point is stored as the complement here, and the field is read-only, so the user
            // cannot type one for the rebate.
            EXPECT_EQ(detalhe->Q_Instrucao->FieldByName("COMPLEMENTO")->AsString(), ".");
            EXPECT_TRUE(d.DBEdit4->ReadOnly());
        })
        .Click("B_Grava")
        .Do("the value is all rebated", [&](TCustomForm&) {
            // The trigger has made the received value equal to the value, so the amount due is 0
            // after the reload. That zero is what raises the flag checked on the next line.
            EXPECT_EQ(Q().FieldByName("VALOR_ATUALIZADO")->AsFloat(), 0);
            EXPECT_EQ(detalhe->gerou_abatimento_integral, 1);
            // Emptied here so that the check after the form has closed finds only statements run
            // from now on, above all the list's refresh.
            trace->Clear();
        })
        .Close(mrCancel);
    Mostra(driver);
    EXPECT_TRUE(trace->Ran("PRG #4049")) << "closing refreshes the list";
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.instrucao_titulo"), "2");
}

TEST_F(Instrucoes, AFailedReloadRestoresTheListsModifyStatementAndRecordRules) {
    Abre(200);
    // Kept from before the failure for the comparison afterwards. The text must match in full,
    // since a half-restored statement would go unnoticed until a later save.
    const std::string modifica = lista->Upd_Titulo_Receber->ModifySQL.Text();
    // Fails only for key 43, so other uses of the key list still work and the error arises inside
    // the reload itself.
    Exec("create trigger vorna.tr_teste_falha before insert on vorna.clausula_in when new.chave = 43"
         " begin select raise(abort, 'falha da lista de chaves'); end");
    Exec("update vorna_fin.titulo_receber set data_vencimento = date '2025-04-20' where sequencial_titulo_receber = 200");
    // Called directly, without the form, so the exception reaches the test instead of being shown
    // to the user.
    EXPECT_THROW(RecarregaLinhaTituloReceber(false), Exception);
    EXPECT_EQ(lista->Upd_Titulo_Receber->ModifySQL.Text(), modifica);
    // Only the presence of the handlers is checked. If the reload left them empty after a failure,
    // later posts in the list would skip the rules that run before and after them.
    EXPECT_TRUE(static_cast<bool>(Q().BeforePost));
    EXPECT_TRUE(static_cast<bool>(Q().AfterPost));
}

TEST_F(Instrucoes, TheChecksOfAnInstructionShowTheirMessages) {
    Exec("update vorna_rh.funcionario set permite_excluir_instrucoes = 1");
    const std::string atencao =
        "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa "
        "específico para inclusão de instruções -> \"Cadastro de Instruções\"";
    // One case is a code, the way it is checked and the expected box. A null message means that
    // the check must pass silently, and its icon is then not looked at.
    struct Caso {
        int codigo;          // 0: none
        bool saida;          // the code's exit runs (else the row is posted)
        bool negado;         // the user may not use the code
        const char* mensagem;
        TMsgDlgType icone;
    };
    // Code 5 comes twice: leaving the field only opens the complement, while posting without one
    // is refused. Code 99 does not exist and code 6 exists but is not offered on receivable
    // titles; both get the same message. Code 1 is refused on leaving the field and on posting
    // alike.
    const Caso casos[] = {
        {0, false, false, "É necessário informar uma instrução de cobrança! Por Favor verifique! .", mtError},
        {1, false, true,
         "Operação não permitida! Usuário: \"VORNA_USER\", não tem permissão na instrução de cobrança: \"PRORROGAR "
         "VENCIMENTO\".  Por favor, verifique",
         mtInformation},
        {1, true, true,
         "Operação não permitida! Usuário: \"VORNA_USER\", não tem permissão na instrução de cobrança: \"PRORROGAR "
         "VENCIMENTO\".  Por favor, verifique",
         mtInformation},
        {4, false, false, atencao.c_str(), mtInformation},
        {5, true, false, nullptr, mtCustom},   // opens the complement
        {5, false, false, "É necessário preencher o complemento para esta instrução! Por Favor verifique! .", mtError},
        {99, true, false, "A instrução de cobrança informada não é válida.", mtError},
        {6, true, false, "A instrução de cobrança informada não é válida.", mtError},
    };
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .Click("b_add_instrucao")
        .Do("every case on the new row", [&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            TQuery& q = *detalhe->Q_Instrucao;
            for (const Caso& c : casos) {
                // Denials are removed before each case, or the one recorded for code 1 would
                // remain in force for the cases after it.
                Exec("delete from vorna_fin.permissao_negada");
                if (c.negado)
                    Exec("insert into vorna_fin.permissao_negada (rotina, usuario, codigo) values ('PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO', 'VORNA_USER', " +
                         std::to_string(c.codigo) + ")");
                if (c.codigo) q.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->SetAsInteger(c.codigo);
                else q.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->Clear();
                // Emptied for each case, so that a complement left by an earlier one cannot let
                // the post of code 5 through.
                q.FieldByName("COMPLEMENTO")->Clear();
                const size_t antes = driver.Messages().size();
                // A refused check shows its box and then ends with EAbort, which is swallowed here
                // so that the loop can go on. Other kinds of exception are not caught by this
                // handler.
                try {
                    if (c.saida) d.DBEdit1Exit(d.DBEdit1);
                    else q.Post();
                } catch (const EAbort&) {
                }
                SCOPED_TRACE(std::to_string(c.codigo) + (c.saida ? " exit" : " post"));
                // The row must still be in insertion after each case: a refusal must neither post
                // nor cancel it, because the next case uses the same row.
                EXPECT_EQ(q.State(), dsInsert);
                if (!c.mensagem) {
                    EXPECT_EQ(driver.Messages().size(), antes);
                    continue;
                }
                ASSERT_EQ(driver.Messages().size(), antes + 1);
                EXPECT_EQ(driver.Messages().back().text, c.mensagem);
                EXPECT_EQ(driver.Messages().back().icon, c.icone);
                if (c.codigo == 4) {
                    EXPECT_EQ(driver.Messages().back().caption, ".:: Atenção ::.");
                }
                if (c.codigo >= 6) {
                    // For a code that is not valid the focus goes back to the code field, so the
                    // user can correct it at once.
                    EXPECT_EQ(f.ActiveControl(), d.DBEdit1);
                }
            }
        });
    // Queued in the order of the table and skipping the silent case. An answer queued for that one
    // would stay unused or be taken by the wrong box.
    for (const Caso& c : casos)
        if (c.mensagem) driver.AnswerMessage(mbOK, c.mensagem);
    // The first Close shuts the dialog, which asks about the unsaved row; No drops it. The second
    // Close shuts the detail, which has nothing left to ask.
    driver.Close(mrCancel).AnswerMessage(mbNo, kPerguntaFechar).Close(mrCancel);
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.instrucao_titulo"), "0");
}

TEST_F(Instrucoes, F3SearchesTheOfferedAndPermittedInstructionsAndAChoiceRunsTheCodeExit) {
    // Denies code 5, which is otherwise offered on titles. The search must leave it out for the
    // permission and leave out 6 because it is not offered.
    Exec("insert into vorna_fin.permissao_negada (rotina, usuario, codigo) values ('PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO', 'VORNA_USER', 5)");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .Click("b_add_instrucao")
        .Focus("DBEdit1")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal")
        .Do("codes offered on titles and permitted", [&](TCustomForm&) {
            TQuery& q = *F_PesquisaGlobal->Query;
            std::string codigos;
            for (q.First(); !q.Eof(); q.Next()) codigos += q.FieldByName("Código")->AsString() + " ";
            // Checks the order as well as the content, since the codes are joined as the query
            // returns them; the trailing space comes from the loop.
            EXPECT_EQ(codigos, "1 2 3 4 ");
            ASSERT_TRUE(q.Locate("Código", Variant(3)));
        })
        .Click("B_OK")
        .Do("the choice and its exit", [&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            TQuery& q = *detalhe->Q_Instrucao;
            // The chosen code is copied to the row and the code field's exit runs as if the user
            // had typed it. Code 3 takes no complement, so a point is filled in and the field
            // stays closed.
            EXPECT_EQ(q.FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsInteger(), 3);
            EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "PROTESTAR");
            EXPECT_EQ(q.FieldByName("COMPLEMENTO")->AsString(), ".");
            EXPECT_FALSE(d.DBEdit4->Enabled());
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaFechar)
        .Close(mrCancel);
    Mostra(driver);
}

TEST_F(Instrucoes, DeletingNeedsTheRightAndTitleUpdatingInstructionsGoNewestFirst) {
    const std::string semDireito = "Usuário não possui permissão para excluir a Instrução !";
    const std::string negado =
        "Operação não permitida! Usuário: \"VORNA_USER\", não tem permissão na instrução de cobrança.  Por favor, verifique!";
    const std::string ordem =
        "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser excluídas de "
        "acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser excluída.";
    // Keys 20 and 21 have code 1, which updates the title, while 22 has code 3, which does not.
    // Row 22 is the newest of all, yet it must not stand in the way of deleting 21.
    Instrucao(20, 1, "date '2025-04-01'");
    Instrucao(21, 1, "date '2025-04-02'");
    Instrucao(22, 3, "date '2025-04-03'");
    // Builds a step that moves to a given row. The key is captured by value because the step runs
    // later, when the call that made it has already returned.
    const auto linha = [&](int chave) {
        return [this, chave](TCustomForm&) {
            ASSERT_TRUE(detalhe->Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", Variant(chave)));
        };
    };
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .Do("no right to delete", [&](TCustomForm& f) {
            // Taken away while the detail is already open, so the refusal shows that the right is
            // read at the click and not only when the form opens.
            Exec("update vorna_rh.funcionario set permite_excluir_instrucoes = 0");
            linha(22)(f);
        })
        .Click("b_del_instrucao")
        .AnswerMessage(mbOK, semDireito)
        .Do("the right, not the instruction", [&](TCustomForm&) {
            // With the general right given back and code 3 denied, row 22 is refused for another
            // reason and with another message. The cursor is still on that row.
            Exec("update vorna_rh.funcionario set permite_excluir_instrucoes = 1");
            Exec("insert into vorna_fin.permissao_negada (rotina, usuario, codigo) values ('PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO', 'VORNA_USER', 3)");
        })
        .Click("b_del_instrucao")
        .AnswerMessage(mbOK, negado)
        .Do("the older title-updating one", linha(20))
        .Click("b_del_instrucao")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .AnswerMessage(mbOK, ordem)
        .Do("the newest", linha(21))
        .Click("b_del_instrucao")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Close(mrCancel);
    Mostra(driver);
    // Row 20 was refused because 21, which also updates the title, was created after it. This
    // check comes after the user has said Yes, so the question alone does not mean that the row
    // goes.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.instrucao_titulo where sequencial_instrucao_receber = 20"), "1");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.instrucao_titulo where sequencial_instrucao_receber = 21"), "0");
    // Its two attempts stopped at the missing right and at the denied code, before the question
    // was asked.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.instrucao_titulo where sequencial_instrucao_receber = 22"), "1");
}

TEST_F(Instrucoes, DeletingAnInstructionKeepsTheUnsavedChangesOfTheTitle) {
    Exec("update vorna_rh.funcionario set permite_excluir_instrucoes = 1");
    // Code 3 does not update the title, so the order of creation plays no part and the deletion
    // goes through.
    Instrucao(30, 3, "date '2025-04-01'");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .Do("the user types an observation", [&](TCustomForm&) { Q().FieldByName("OBSERVACAO")->SetAsString("NOVA"); })
        .Click("b_del_instrucao")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Do("saved before the reload", [&](TCustomForm&) {
            EXPECT_EQ(Q().FieldByName("OBSERVACAO")->AsString(), "NOVA");
            // Reading the row again would overwrite what the user typed, so the change is written
            // to the title first. The form then closes without a question, because nothing is
            // pending any more.
            EXPECT_EQ(Scalar("select observacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 200"), "NOVA");
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.instrucao_titulo"), "0");
        })
        .Close(mrCancel);
    Mostra(driver);
}

// A posted instruction shows the national currency's symbols exactly when the title's currency
// is another one, whatever they showed before.
TEST_F(Instrucoes, APostedInstructionShowsTheCurrencySymbolsByTheTitlesCurrency) {
    Exec("update vorna.config_vorna set moeda_nacional = 1");
    struct Caso {
        const char* indice;
        bool visiveis;
    };
    // Index 1 equals the national currency set above, so the symbols must be hidden; index 2 is
    // another currency, so they must show.
    for (const Caso& c : {Caso{"1", false}, Caso{"2", true}}) {
        SCOPED_TRACE(c.indice);
        Exec(std::string("update vorna_fin.titulo_receber set codigo_indice = ") + c.indice +
             " where sequencial_titulo_receber = 200");
        UiDriver driver;
        driver.SelectItem("PageControl1", "Instruções")
            .Do("the symbols showing the other way", [&](TCustomForm&) {
                // Starting from the opposite state makes both passes meaningful: a post that left
                // the symbols alone would fail for index 1 as well as for index 2.
                for (TDBText* cifra : detalhe->CifrasMoedaNacional) cifra->SetVisible(!c.visiveis);
            })
            .Click("b_add_instrucao")
            .SetText("DBEdit1", "3")
            .Focus("DBMemo1")
            .Do("posted", [&](TCustomForm&) {
                // Posted directly instead of through B_Grava, so the dialog stays open and the
                // symbols are checked right after the post itself.
                detalhe->Q_Instrucao->Post();
                for (TDBText* cifra : detalhe->CifrasMoedaNacional) EXPECT_EQ(cifra->Visible(), c.visiveis);
            })
            .Click("B_Sair")
            .AnswerMessage(mbNo, kPerguntaFechar)   // the instruction is not kept
            .Close(mrCancel);
        Mostra(driver);
    }
}

TEST_F(Instrucoes, ChangingAnInstructionChangesOnlyItsObservation) {
    // Code 1 updates the title when it is added; changing the row later must still write nothing
    // but its observation.
    Instrucao(40, 1, "date '2025-04-01'");
    std::unique_ptr<StatementTrace> trace;
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .Click("b_mod_Instrucao")
        .Do("only the observation open", [&](TCustomForm& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            for (TControl* c : {static_cast<TControl*>(d.DBEdit1), static_cast<TControl*>(d.DBEdit2),
                                static_cast<TControl*>(d.DBEdit3), static_cast<TControl*>(d.DBEdit4),
                                static_cast<TControl*>(d.b_instrucao)})
                EXPECT_FALSE(c->Enabled()) << c->Name();
            EXPECT_TRUE(d.DBMemo1->Enabled());
            // Started once the dialog is open, so the count below covers only what the save does.
            trace = std::make_unique<StatementTrace>(Conn());
        })
        .SetText("DBMemo1", "OUTRA OBSERVACAO")
        .Click("B_Grava")
        .Close(mrCancel);
    Mostra(driver);
    ASSERT_EQ(trace->Count("vorna_fin.instrucao_titulo set"), 1) << trace->Listing();
    // The exact text shows that observacao is the only column set. The complement keeps its point,
    // as the next line reads from the table.
    EXPECT_TRUE(trace->Ran("vorna_fin.instrucao_titulo set observacao = ?1 where sequencial_instrucao_receber = ?2"));
    EXPECT_EQ(Scalar("select complemento || '|' || observacao from vorna_fin.instrucao_titulo"), ".|OUTRA OBSERVACAO");
}

TEST_F(Instrucoes, TheViewerShowsTheWholeObservationWithAScrollBarPast500Characters) {
    // These two lengths stand on either side of the limit: 500 characters must show no scroll bar
    // and 501 a vertical one.
    Instrucao(50, 3, "date '2025-04-01'", "null", "null", "null", std::string(500, 'a'));
    Instrucao(51, 3, "date '2025-04-02'", "null", "null", "null", std::string(501, 'b'));
    Instrucao(52, 3, "date '2025-04-03'");
    // Builds the check for one scroll bar style. The text is compared with the full field of the
    // current row, so a viewer that showed the grid's shortened text would fail.
    const auto viewer = [&](TScrollStyle barras) {
        return [this, barras](TCustomForm& f) {
            auto& v = static_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
            EXPECT_EQ(f.Caption(), "Observação Instrução");
            EXPECT_EQ(v.DBMemo1->ScrollBars, barras);
            EXPECT_TRUE(v.DBMemo1->ReadOnly());
            EXPECT_EQ(v.DBMemo1->Text(), detalhe->Q_Instrucao->FieldByName("OBSERVACAO")->AsString());
        };
    };
    UiDriver driver;
    driver.SelectItem("PageControl1", "Instruções")
        .DblClick("DBGrid2")
        .Do("500 characters", viewer(TScrollStyle::ssNone))
        .Click("B_Sair")
        .Do("the next row", [&](TCustomForm&) {
            ASSERT_TRUE(detalhe->Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", Variant(51)));
            // The column meant for the grid holds only the first 250 of the 501 characters, which
            // is why the viewer has to read OBSERVACAO itself.
            EXPECT_EQ(detalhe->Q_Instrucao->FieldByName("OBSERVACAO_MOSTRAR")->AsString(), std::string(250, 'b'));
        })
        .DblClick("DBGrid2")
        .Do("501 characters", viewer(TScrollStyle::ssVertical))
        .Click("B_Sair")
        .Do("an empty observation", [&](TCustomForm&) {
            ASSERT_TRUE(detalhe->Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", Variant(52)));
        })
        .DblClick("DBGrid2")
        .Close(mrCancel);
    Mostra(driver);
    int viewers = 0;
    // The comparison gives true or false and adds 1 or 0. Three rows are double-clicked and two
    // viewers are expected, so the empty observation of row 52 opens none.
    for (const std::string& f : driver.FormsShown()) viewers += f.find("Observacao_Instrucao") != std::string::npos;
    EXPECT_EQ(viewers, 2);
}

// ---------------------------------------------------------------- read-only view

class Consulta : public TituloReceberNotas {
protected:
    // The host's approval screen on a company and a title (in-memory rows).
    void Tela(int empresa, int titulo, const char* campoEmpresa = "CODIGO_EMPRESA") {
        // The company field's name is a parameter so that one test can build a table lacking
        // CODIGO_EMPRESA and make the view fail.
        empresas.FieldDefs.Add(campoEmpresa, ftInteger);
        empresas.CreateDataSet();
        empresas.AppendRecord({Variant(empresa)});
        titulos.FieldDefs.Add("SEQUENCIAL_TITULO_RECEBER", ftInteger);
        titulos.CreateDataSet();
        titulos.AppendRecord({Variant(titulo)});
        // The screen receives pointers to the fixture's own tables. They are declared before it
        // and so are destroyed after it, which keeps the pointers valid for the screen's whole
        // life.
        tela.Q_Empresa = &empresas;
        tela.Q_TituloReceber = &titulos;
    }
    // The user's list open on title 200 with one cached change.
    void ListaDoUsuario() {
        Abre(200);
        Q().Edit();
        Q().FieldByName("OBSERVACAO")->SetAsString("EDITADA");
        // Posted to the cache and not applied, so the change exists only in the user's list. If
        // the view closed or searched that list again, this pending change would be lost.
        Q().Post();
        ASSERT_TRUE(Q().UpdatesPending());
    }
    // The view needs a list and a detail of its own, so this checks that the globals point to the
    // user's forms again, that the user's row and cached change are intact, and that the screen's
    // timer is running. It serves the successful view and the failing one alike.
    void EsperaComoAntes(TF_DevolucaoMercadoriaAssistente* assistente) {
        EXPECT_EQ(F_Titulo_Receber_Novo, lista.get());
        EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe, detalhe);
        EXPECT_EQ(F_DevolucaoMercadoriaAssistente, assistente);
        EXPECT_TRUE(Q().UpdatesPending());
        EXPECT_EQ(Q().FieldByName("OBSERVACAO")->AsString(), "EDITADA");
        EXPECT_EQ(Q().FieldByName("CHAVE")->AsInteger(), 200);
        EXPECT_TRUE(tela.Timer1->Enabled);
        // A form or query of the view still owned by the screen would raise this count above 1.
        EXPECT_EQ(tela.ComponentCount(), 1) << "only the timer is left on the screen";
    }
    TClientDataSet empresas, titulos;
    TF_AprovacaoTituloPagar tela;
};

TEST_F(Consulta, ASettledTitleIsShownLockedAndTheUsersListAndTheGlobalsStayAsTheyWere) {
    // Title 201 gets an instruction because the modify and delete buttons are off anyway when
    // there is no row. With one present, their being off comes from the view.
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
         " codigo_instrucao_cobranca, complemento, data_criacao) values (60, 201, 3, '.', date '2025-03-01')");
    ListaDoUsuario();
    // Remembered as it stands, whatever its value, so that the check at the end compares with the
    // state before the view.
    TF_DevolucaoMercadoriaAssistente* const assistente = F_DevolucaoMercadoriaAssistente;
    Tela(7, 201);
    StatementTrace trace(Conn());
    UiDriver driver;
    driver
        .Do("the settled title, every editor locked", [&](TCustomForm& f) {
            auto& d = static_cast<D&>(f);
            // The view must work on a second detail, not on the one that belongs to the user's
            // list.
            EXPECT_NE(&d, detalhe);
            EXPECT_EQ(d.MainTable->FieldByName("CHAVE")->AsInteger(), 201);
            // An editor may be locked in either of two ways, read-only or disabled, so one of them
            // is enough for each.
            for (int i = 0; i < D::cCampos; ++i)
                EXPECT_TRUE(d.Editores[i]->ReadOnly() || !d.Editores[i]->Enabled()) << d.Editores[i]->Name();
            EXPECT_TRUE(d.mmObservacao->ReadOnly() || !d.mmObservacao->Enabled());
            EXPECT_FALSE(d.Novo1->Visible);
            EXPECT_FALSE(d.Grava1->Visible);
            EXPECT_FALSE(d.B_Grava->Enabled());
            EXPECT_FALSE(d.B_GerarParcelas->Visible());
            EXPECT_TRUE(d.B_Sair->Enabled());
            EXPECT_FALSE(d.b_add_instrucao->Enabled());
            EXPECT_FALSE(d.b_mod_Instrucao->Enabled());
            EXPECT_FALSE(d.b_del_instrucao->Enabled());
            EXPECT_FALSE(d.b_add_adiciona->Enabled());
            // Changes the dataset behind the locked editors. Escape must still close without a
            // question, and the table must still hold no observation for title 201.
            d.MainTable->FieldByName("OBSERVACAO")->SetAsString("NAO GRAVAR");
        })
        .SelectItem("PageControl1", "Boleto")
        .Do("the dispatcher enables nothing", [&](TCustomForm& f) {
            auto& d = static_cast<D&>(f);
            // Checked after the change of tab, because choosing the boleto page sets its buttons
            // again and could undo the lock made at the opening.
            for (TSpeedButton* b : d.BotoesBoleto) EXPECT_FALSE(b->Enabled()) << b->Name();
        })
        .PressKey(VK_ESCAPE);
    // Returns when Escape has closed the view, so the checks that follow see the state it leaves
    // behind.
    AbreTituloReceberConsulta(tela);
    ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
    EXPECT_TRUE(driver.Messages().empty()) << "closing asks nothing";
    EXPECT_FALSE(trace.Ran("vorna_fin.titulo_receber set")) << trace.Listing();
    EXPECT_EQ(Scalar("select nvl(observacao, '-') from vorna_fin.titulo_receber where sequencial_titulo_receber = 201"), "-");
    EsperaComoAntes(assistente);
}

TEST_F(Consulta, TheTimerIsEnabledAndTheGlobalsRestoredAlsoWhenTheViewFails) {
    ListaDoUsuario();
    TF_DevolucaoMercadoriaAssistente* const assistente = F_DevolucaoMercadoriaAssistente;
    // The company table has a field EMPRESA in place of CODIGO_EMPRESA, which makes the view fail
    // while the user's list already holds its pending change.
    Tela(7, 201, "EMPRESA");
    EXPECT_THROW(AbreTituloReceberConsulta(tela), Exception);
    // The same checks as after a successful view: an exception must not leave the timer stopped, a
    // global changed or a component on the screen.
    EsperaComoAntes(assistente);
}

}  // namespace
}  // namespace vorna::test
