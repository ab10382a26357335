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
#include "host/api/HostAprovacao.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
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

constexpr const char* kPerguntaFechar = "Dados alterados. Deseja gravar o registro?";

constexpr const char* kDados[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA'), (8, 'SEM PARAMETROS')",
    "insert into vorna.usuario_empresa values ('VORNA_USER', 7), ('VORNA_USER', 8)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, permite_excluir_instrucoes)"
    " values (1, 'VORNA_USER', 1, 1)",
    "insert into vorna_fin.especie_titulo values (1, 'DM', 'DUPLICATA')",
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

class TituloReceberNotas : public ReceberDatabase {
protected:
    void SetUp() override {
        Prepara(Modelo(), EncodeDateTime(2025, 4, 2, 10, 0, 0));
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 9, 30, 0));
        Conn().SetUserName("VORNA_USER", 42);
        lista = std::make_unique<TF_Titulo_Receber_Novo>(nullptr);
        F_Titulo_Receber_Novo = lista.get();
        detalhe = lista->F_Detalhe;
    }
    void TearDown() override {
        F_Titulo_Receber_Novo = nullptr;
        lista.reset();
        Encerra();
    }
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo(kDados);
        return modelo;
    }
    TQuery& Q() { return *lista->Q_Titulo_Receber; }
    void Abre(int chave) {
        Q().Close();
        Q().ParamByName("CHAVE").SetAsFloat(chave);
        Q().Open();
        ASSERT_TRUE(Q().Locate("chave", Variant(chave)));
    }
    // The detail shown on the title, running the script; the script ends by closing it.
    void Mostra(UiDriver& driver, int chave = 200) {
        Abre(chave);
        lista->B_AlteraClick(lista->B_Altera);
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
    }
    std::string Scalar(const std::string& sql) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
        q.Open();
        return q.IsEmpty() || q.Fields().Fields(0)->IsNull() ? "" : q.Fields().Fields(0)->AsString();
    }
    void Exec(const std::string& sql) { Conn().Execute(sql); }
    std::vector<std::string> Textos(const UiDriver& driver) {
        std::vector<std::string> t;
        for (const auto& m : driver.Messages()) t.push_back(m.text);
        return t;
    }

    std::unique_ptr<TF_Titulo_Receber_Novo> lista;
    D* detalhe = nullptr;
};

// ---------------------------------------------------------------- comments

TEST_F(TituloReceberNotas, AddingACommentWritesItAtOnceWithTheWorkstationClockWhileTheTitleStaysUnsaved) {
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
            EXPECT_FALSE(Conn().InTransaction());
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
    const std::string longo(500, 'x');
    Exec("insert into vorna_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,"
         " data_ocorrencia, usuario) values (1, 200, '" + longo + "', date '2025-04-01', 'VORNA_USER'),"
         " (2, 200, 'DE OUTRO', date '2025-03-01', 'OUTRO')");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Comentários")
        .Do("the grid shows 200 characters; the other user's comment", [&](TCustomForm&) {
            EXPECT_EQ(detalhe->DBGrid4->CellText(1, 1), std::string(200, 'x'));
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
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaFechar);
    Mostra(driver);
    ASSERT_GE(driver.Messages().size(), 1u);
    const MessageRecord& m = driver.Messages()[0];
    EXPECT_EQ(m.caption, "Mensagem do Sistema");
    EXPECT_EQ(m.icon, mtInformation);
    EXPECT_EQ(Scalar("select length(comentario) || '|' || to_char(data_prox_ocorrencia, 'dd/mm/yyyy')"
                     " from vorna_fin.comentario_titulo_receber where id_comentario_titulo_receber = 1"),
              "500|15/04/2025");
    EXPECT_EQ(Scalar("select comentario from vorna_fin.comentario_titulo_receber where id_comentario_titulo_receber = 2"),
              "DE OUTRO");
}

TEST_F(TituloReceberNotas, DeletingACommentFollowsTheSalesParametersOfTheCompany) {
    const std::string pergunta = "Deseja excluir registro?";
    const std::string recusa =
        "Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" nos "
        "Parâmetros de Vendas!";
    struct Caso {
        int usuarioExclui, outrosExclui;
        bool listado, proprio;
        const std::string& esperado;
    };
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
                Exec("delete from vorna_ven.parametros_usuario_cobranca");
                if (c.listado) Exec("insert into vorna_ven.parametros_usuario_cobranca values (7, 'VORNA_USER')");
                ASSERT_TRUE(detalhe->Q_Comentario->Locate("ID_COMENTARIO_TITULO_RECEBER", Variant(c.proprio ? 1 : 2)));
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
    driver.Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaFechar);
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.comentario_titulo_receber"), "3");

    // A company without sales parameters refuses every deletion, even with both switches on elsewhere.
    Exec("update vorna_ven.parametros set bo_permite_usuario_excluir = 1, bo_permite_outros_excluir = 1");
    UiDriver outro;
    outro.SelectItem("PageControl1", "Comentários")
        .Click("b_exclui_comentario")
        .AnswerMessage(mbOK, recusa)
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaFechar);
    Mostra(outro, 202);
}

TEST_F(TituloReceberNotas, AnAllowedDeletionAsksAndRemovesTheComment) {
    Exec("update vorna_ven.parametros set bo_permite_usuario_excluir = 1");
    Exec("insert into vorna_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,"
         " data_ocorrencia, usuario) values (1, 200, 'MEU', date '2025-04-01', 'VORNA_USER')");
    UiDriver driver;
    driver.SelectItem("PageControl1", "Comentários")
        .Click("b_exclui_comentario")
        .AnswerMessage(mbYes, "Deseja excluir registro?")
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaFechar);
    Mostra(driver);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.comentario_titulo_receber"), "0");
}

}  // namespace
}  // namespace vorna::test
