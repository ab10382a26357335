// The receivable title detail's instalments and approval, on a fresh host database: instalments
// copied from the detail's title with their numbers, due dates and key list, the refusals of the
// dialog, and a manual title sent for approval, taken back, refused, or left without the button.
// Company 7 (instalment separator "-"), database user VORNA_USER, both clocks at 02/04/2025.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"

namespace vorna::test {
namespace {

using D = TF_Titulo_Receber_Novo_Detalhe;

// The statements are listed parents first: company, user, species, commitment group and client
// come before the titles that name them. Every title has a key from 200 up, and the tests tell
// made instalments from fixture rows by the condition "key below 200", so a new fixture title
// needs a key of at least 200 as well.
constexpr const char* kDadosAprovacao[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna.usuario_empresa values ('VORNA_USER', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, alterar_titulo)"
    " values (1, 'VORNA_USER', 1, '1')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1)",
    "insert into vorna_ven.entidade (id_entidade, nome, ativa) values (1, 'ATIVA', 1)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade) values (55, 'CLIENTE DEMO', 1)",
    "insert into vorna_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais,"
    " separador_sufixo_parcela) values (7, 1, 1, '-')",
    // 200-202: sources of instalments; 210-216: approval situations.
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_emissao, data_vencimento,"
    " data_vencimento_original, origem, manual, situacao_aprovacao, data_aprovacao, usuario_aprovacao, data_baixa,"
    " numero_titulo_banco) values"
    " (200, '123-1', 7, 7, 3101, 1, 55, 250.5, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'F', 0, null,"
    "  null, null, null, '000777'),"
    " (201, '123', 7, 7, 3101, 1, 55, 90, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'F', 0, null, null, null,"
    "  null, null),"
    " (202, '12A', 7, 7, 3101, 1, 55, 90, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'F', 0, null, null, null,"
    "  null, null),"
    " (210, 'AP-P', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'D', 1, 'P', null, null,"
    "  null, null),"
    " (211, 'AP-A', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'D', 1, 'A',"
    "  date '2025-04-01', 'APROVADOR', null, null),"
    " (212, 'AP-R', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'D', 1, 'R',"
    "  date '2025-04-01', 'APROVADOR', null, null),"
    " (213, 'AP-N', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'D', 1, 'N', null, null,"
    "  null, null),"
    " (214, 'AP-BAIXADO', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'D', 1, 'P', null,"
    "  null, date '2025-04-01', null),"
    " (215, 'PREVISAO', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'P', 1, 'P', null,"
    "  null, null, null),"
    " (216, 'NAO-MANUAL', 7, 7, 3101, 1, 55, 100, date '2025-04-01', date '2025-04-10', date '2025-04-10', 'D', 0, 'P', null,"
    "  null, null, null)",
};

// Each test queues its steps on a UiDriver and then starts the detail through Mostra or
// AlteraRegistro. The queued steps run while that call is in progress, so the expectations inside
// Do blocks see the open form, and those after the call see what is left in the list and the
// tables.
class TituloReceberAprovacao : public ListaReceberDatabase {
protected:
    // A fatal failure inside Prepara leaves only Prepara, so it has to be asked for here;
    // otherwise the list would be built on a database that was not prepared. The user name matches
    // the usuario_empresa and funcionario rows of the script, and dialogo can be read only once
    // CriaLista has made the detail.
    void SetUp() override {
        Prepara(Modelo());
        if (HasFatalFailure()) return;
        Conn().SetUserName("VORNA_USER", 1);
        CriaLista();
        dialogo = detalhe->F_GerarParcelas;
    }
    static TDbConnection& Modelo() {
        // The function static runs NovoModelo once, on the first test, and later tests of the
        // process reuse the same model. Data that a single test needs therefore goes in its own
        // Exec calls and not into the model.
        static TDbConnection& modelo = NovoModelo(kDadosAprovacao);
        return modelo;
    }
    // A field counts as locked in either of two ways, read-only or disabled, so tests need not
    // know which one the detail uses for a given editor.
    bool Travado(D::TCampo c) { return detalhe->Editores[c]->ReadOnly() || !detalhe->Editores[c]->Enabled(); }
    // The detail shown on the list's row under the script, which then leaves with "Sair"
    // (declining to save).
    void Mostra(UiDriver& roteiro, const std::function<void()>& abre = {}) {
        // The click on "Sair" is appended here, after the steps the test has already queued, so a
        // test must finish its script before calling Mostra. The standing No also answers boxes
        // the test did not foresee; a test that cares about those has to look at Messages()
        // afterwards.
        roteiro.Click("B_Sair").AnswerRemaining(mbNo);
        // Without an opener the detail edits the list's current row, so Abre must have chosen a
        // title first. Tests that enter by the list's own buttons pass the click as `abre`.
        if (abre) abre();
        else detalhe->AlteraRegistro(Q());
        // ASSERT leaves only this helper, not the calling test, so the lines after Mostra still
        // run when the script failed. That is why callers check the size of Messages() before
        // indexing where they can.
        ASSERT_FALSE(roteiro.Failed()) << roteiro.Failure();
    }
    // The instalments made (keys from the sequence, below the fixture's), as "number due original value".
    std::vector<std::string> Parcelas() {
        // Ordering by key gives the order of creation, since the keys come from a sequence. The
        // amount is joined as text with a decimal comma and no padding, so 250.5 reads "250,5" in
        // the expected strings.
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("select numero_titulo || ' ' || to_char(data_vencimento, 'dd/mm/yyyy') || ' '"
                      " || to_char(data_vencimento_original, 'dd/mm/yyyy') || ' ' || valor"
                      " from vorna_fin.titulo_receber where sequencial_titulo_receber < 200 order by sequencial_titulo_receber");
        q.Open();
        std::vector<std::string> linhas;
        for (; !q.Eof(); q.Next()) linhas.push_back(q.Fields().Fields(0)->AsString());
        return linhas;
    }
    // The dialog's creation on the list's current title, with the given count and choice of dates,
    // answering the question with `resposta` and every other box with OK.
    std::vector<MessageRecord> Cria(const std::string& quantidade, int prazo, TMsgDlgBtn resposta = mbYes) {
        // The handler is called directly, with neither form on screen, so only the creation itself
        // is exercised. The records come back by value because the driver ends with this call: the
        // question is at index 0 and the outcome at index 1, and a No leaves just the question.
        dialogo->Edit1->SetText(quantidade);
        dialogo->RadioGroup1->SetItemIndex(prazo);
        UiDriver driver;
        driver.AnswerMessage(resposta, "Confirma a criação das parcelas?").AnswerRemaining(mbOK);
        dialogo->B_OKClick(nullptr);
        EXPECT_FALSE(driver.Failed()) << driver.Failure();
        return driver.Messages();
    }

    // "G&erar Parcelas" under the script: the dialog makes that many instalments (none for an
    // empty count) and is left.
    static void GeraParcelas(UiDriver& d, const char* quantas) {
        // Being static, it can be called from lambdas that do not capture the fixture.
        d.Click("B_GerarParcelas").ExpectForm("F_GerarParcelasContasReceber");
        // For an empty count "OK" is not clicked at all, so the dialog keeps its prepared count
        // and makes nothing. This differs from an empty Edit1 followed by "OK", which brings up
        // the error box.
        if (*quantas) {
            d.SetText("Edit1", quantas)
                .Click("B_OK")
                .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
                .AnswerMessage(mbOK, "Parcelas geradas com sucesso !");
        }
        // This "Sair" belongs to the dialog. The detail is still open afterwards and needs a
        // "Sair" of its own from the caller.
        d.Click("B_Sair");
    }

    // Taken from the detail in SetUp; the fixture does not delete it.
    TF_GerarParcelasContasReceber* dialogo = nullptr;
};

// The whole path through both forms: the detail prepares the dialog, the dialog makes the titles,
// and on its close the detail moves the list to the last one and goes on editing there.
TEST_F(TituloReceberAprovacao, ThreeInstalmentsEveryThirtyDaysFollowTheSourceNumberAndReopenTheListOnTheLast) {
    Abre(200);
    UiDriver driver;
    driver.Click("B_GerarParcelas")
        .ExpectForm("F_GerarParcelasContasReceber")
        .Do("the dialog prepared by the detail", [&](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Gerar Parcelas Contas Receber");
            EXPECT_EQ(dialogo->Edit1->Text(), "1");
            EXPECT_EQ(dialogo->Edit2->Text(), "30");
            EXPECT_EQ(dialogo->Label3->Caption(), "10/04/2025");
            EXPECT_EQ(dialogo->Label7->Caption(), "250,50");
            // Index 1 is the projection by days, which explains the visibility checked next: the
            // interval in Edit2 is shown and the fixed due date in Label3 is hidden, although its
            // caption is already filled.
            EXPECT_EQ(dialogo->RadioGroup1->ItemIndex(), 1);
            EXPECT_FALSE(dialogo->Label3->Visible());
            EXPECT_TRUE(dialogo->Edit2->Visible());
            for (TControl* c : {static_cast<TControl*>(dialogo->Label5), static_cast<TControl*>(dialogo->Label6),
                                static_cast<TControl*>(dialogo->Label8), static_cast<TControl*>(dialogo->DBText1)})
                EXPECT_FALSE(c->Visible()) << c->Name();
            // Zero means that no title has been made yet. After a run it holds the key of the last
            // instalment, which the list is compared with below.
            EXPECT_EQ(dialogo->v_new_sequencial, 0);
        })
        .SetText("Edit1", "3")
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Parcelas geradas com sucesso !")
        .Click("B_Sair")
        .Do("the list on the last instalment", [&](TCustomForm&) {
            EXPECT_EQ(Q().RecordCount(), 1);
            EXPECT_EQ(Q().FieldByName("NUMERO_TITULO")->AsString(), "123-4");
            EXPECT_EQ(Q().FieldByName("CHAVE")->AsFloat(), dialogo->v_new_sequencial);
            EXPECT_EQ(Q().State(), dsEdit);
            EXPECT_EQ(detalhe->PageControl1->ActivePage(), detalhe->tsDocumento);
            // The focus matters beyond appearance: the next move to another field leaves the
            // original due date and runs its exit handling, which two tests at the end of the
            // suite depend on.
            EXPECT_TRUE(detalhe->Editores[D::cVencimentoOriginal]->Focused());
            EXPECT_EQ(detalhe->gerou_parcela, 1);
        });
    Mostra(driver);
    // The suffix of 123-1 is counted on, giving 123-2 to 123-4. Each due date is the source's
    // 10/04/2025 plus a multiple of 30 days, not the same day of the next months: 30 days give
    // 10/05, 60 give 09/06 and 90 give 09/07. The amount is repeated whole, not divided by three.
    EXPECT_EQ(Parcelas(), (std::vector<std::string>{"123-2 10/05/2025 10/05/2025 250,5", "123-3 09/06/2025 09/06/2025 250,5",
                                                     "123-4 09/07/2025 09/07/2025 250,5"}));
    const auto& m = driver.Messages();
    // Stops the test before the two index accesses when the boxes did not come up. More than two
    // are accepted, since closing the detail may add its own.
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0].icon, mtInformation);
    EXPECT_EQ(m[1].icon, mtWarning);
    // The copies keep the source's columns but its nosso número, and join key list 33.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber < 200"
                     " and numero_titulo_banco is null and origem = 'F' and codigo_cliente = 55"
                     " and data_emissao = date '2025-04-01'"),
              "3");
    EXPECT_EQ(Scalar("select count(*) from vorna.clausula_in c join vorna_fin.titulo_receber t"
                     " on t.sequencial_titulo_receber = c.numero where c.chave = 33 and t.sequencial_titulo_receber < 200"),
              "3");
}

// Covers the ways a number is derived and both choices of date, calling the dialog's handler
// without the detail's script.
TEST_F(TituloReceberAprovacao, TheInstalmentNumberAndDueDatesFollowTheSourceAndTheChoice) {
    struct Caso {
        int fonte;
        int prazo;   // 0 "Fixo", 1 "Projeção Dias"
        std::vector<std::string> parcelas;
    };
    // "123" has no separator, so the number itself is counted on to 124 and 125. "12A" is neither
    // an integer nor has a suffix, so the numbering starts at 1. With "Fixo" the suffix still
    // advances from 123-1, but both copies keep the source's 10/04/2025.
    const Caso casos[] = {
        {201, 1, {"124 10/05/2025 10/05/2025 90", "125 09/06/2025 09/06/2025 90"}},
        {202, 1, {"1 10/05/2025 10/05/2025 90", "2 09/06/2025 09/06/2025 90"}},
        {200, 0, {"123-2 10/04/2025 10/04/2025 250,5", "123-3 10/04/2025 10/04/2025 250,5"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fonte);
        // Parcelas() reads every title with a key below 200, so the copies of the previous case
        // would otherwise show up in this one.
        Exec("delete from vorna_fin.titulo_receber where sequencial_titulo_receber < 200");
        Abre(c.fonte);
        const auto mensagens = Cria("2", c.prazo);
        // Two boxes mean the question and the outcome; the assertion also guards the index on the
        // next line.
        ASSERT_EQ(mensagens.size(), 2u);
        EXPECT_EQ(mensagens[1].text, "Parcelas geradas com sucesso !");
        EXPECT_EQ(Parcelas(), c.parcelas);
    }
}

// Separates the columns that belong to the source's own collection and settlement, which a copy
// must not inherit, from the ones that are copied.
TEST_F(TituloReceberAprovacao, AnInstalmentStartsWithoutTheSourcesNossoNumeroBoletoAndSettlement) {
    // Source 200 has the nosso número 000777, a stored boleto, and part of it received.
    Exec("update vorna_fin.titulo_receber set valor_recebido = 100.25, codigo_tipo_baixa = 4, usuario_baixa = 'CAIXA',"
         " codigo_representante_baixa = 9, multa = 2, mora_diaria = 1.5, codigo_banco = 341, observacao = 'Parcela'"
         " where sequencial_titulo_receber = 200");
    Exec("insert into vorna_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,"
         " boleto_impresso, data_criacao, origem, valor_boleto) values (1, 200, 'b.pdf', 'pdf', date '2025-04-01', 'M', 250.5)");
    Abre(200);
    ASSERT_EQ(Cria("2", 1).size(), 2u);
    struct Coluna {
        const char* nome;
        const char* valor;   // of both instalments ("" null)
    };
    // The received amount is expected as 0 and not as null, unlike the other cleared columns. The
    // settlement representative stays with the copy even though the settlement type and user are
    // cleared.
    const Coluna colunas[] = {
        {"numero_titulo_banco", ""}, {"data_baixa", ""}, {"valor_recebido", "0"}, {"codigo_tipo_baixa", ""},
        {"usuario_baixa", ""},
        // copied as they stand
        {"valor", "250,5"}, {"multa", "2"}, {"mora_diaria", "1,5"}, {"codigo_banco", "341"},
        {"codigo_representante_baixa", "9"}, {"observacao", "Parcela"}, {"origem", "F"},
    };
    // One query per column covers both copies: the count, then the lowest and the highest value.
    // For multa the text is "2|2|2". Aggregates skip nulls and a null joins as empty text, so a
    // column cleared in both copies reads "2||".
    for (const Coluna& c : colunas)
        EXPECT_EQ(Scalar(std::string("select count(*) || '|' || min(") + c.nome + ") || '|' || max(" + c.nome +
                         ") from vorna_fin.titulo_receber where sequencial_titulo_receber < 200"),
                  std::string("2|") + c.valor + "|" + c.valor)
            << c.nome;
    // The single boleto is the one inserted above for title 200, so none was made for the copies.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_boleto"), "1");
    // The source itself keeps its bank number and the 100.25 received: clearing applies to the
    // copies alone.
    EXPECT_EQ(Scalar("select numero_titulo_banco || ' ' || valor_recebido from vorna_fin.titulo_receber"
                     " where sequencial_titulo_receber = 200"),
              "000777 100,25");
}

// Runs the refusals one after another on the same source, cleaning up after the first so that the
// last check can demand that no instalment exists.
TEST_F(TituloReceberAprovacao, TheDialogRefusesWithoutMakingTitles) {
    Abre(200);
    // An instalment number in use stops the run; the earlier copy stays and is the one shown.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa,"
         " sequencial_especie_titulo, codigo_cliente, data_emissao) values (300, '123-3', 7, 1, 55, date '2025-04-01')");
    // Three are asked for: 123-2 is made, 123-3 collides with title 300, and 123-4 is not reached.
    // Title 300 has to match the source in client, issue date, species and company too, because
    // the refusal is about the combination and not the number alone.
    auto m = Cria("3", 1);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].text, "Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data emissão, "
                         "espécie e empresa!");
    EXPECT_EQ(m[1].icon, mtWarning);
    EXPECT_EQ(Parcelas(), std::vector<std::string>{"123-2 10/05/2025 10/05/2025 250,5"});
    // The dialog's key points at the last title really made, not at the one refused. The cast to
    // an integer type makes the key print without decimals in the SQL text.
    EXPECT_EQ(Scalar("select numero_titulo from vorna_fin.titulo_receber where sequencial_titulo_receber = " +
                     std::to_string(static_cast<long long>(dialogo->v_new_sequencial))),
              "123-2");
    // Removes the copy 123-2 and the colliding title, so that the empty result expected at the end
    // speaks for the remaining refusals.
    Exec("delete from vorna_fin.titulo_receber where sequencial_titulo_receber < 200 or sequencial_titulo_receber = 300");

    // An empty count: the question, then the box; leaving the count empty gives the box at once.
    m = Cria("", 1);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].text, "Digite a quantidade de parcelas !");
    EXPECT_EQ(m[1].icon, mtError);
    {
        UiDriver driver;
        // The handler is called as if the focus had left the field. With no steps left the
        // scripted answer was used, which shows that the box did appear.
        driver.AnswerMessage(mbOK, "Digite a quantidade de parcelas !");
        dialogo->Edit1Exit(dialogo->Edit1);
        EXPECT_EQ(driver.StepsLeft(), 0);
    }
    // No to the question shows nothing more.
    m = Cria("2", 1, mbNo);
    // The one record is the question itself.
    EXPECT_EQ(m.size(), 1u);
    // A count that is no integer stops before the question.
    dialogo->Edit1->SetText("2x");
    {
        UiDriver driver;
        // The conversion error leaves the handler as an exception instead of a box. As no message
        // was recorded, the count is converted before the user is asked anything.
        EXPECT_THROW(dialogo->B_OKClick(nullptr), EConvertError);
        EXPECT_TRUE(driver.Messages().empty());
    }
    EXPECT_TRUE(Parcelas().empty());
}

TEST_F(TituloReceberAprovacao, TheInstalmentButtonWantsAValueAndADialogThatMadeNothingShowsTheSource) {
    Abre(200);
    // The value is cleared only in the row being edited, without a post, so the stored title keeps
    // its 250.5.
    Q().Edit();
    Q().FieldByName("VALOR")->Clear();
    {
        UiDriver driver;
        driver.AnswerMessage(mbOK, "Valor deve ser digitado !");
        detalhe->b_parcelaClick(nullptr);
        EXPECT_EQ(driver.StepsLeft(), 0);
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].icon, mtError);
        // The check on the value comes before the dialog is shown, so no form was opened.
        EXPECT_TRUE(driver.FormsShown().empty());
    }
    // Discards the cleared value; the second half needs the title with its amount, or the button
    // would refuse again.
    Q().Cancel();
    UiDriver driver;
    // Moving from Edit1 to Edit2 fires the exit check, which shows the box and puts the focus
    // back. "OK" then reaches the same box by the other way, after the question. The detail is not
    // on screen here, so the script ends with the dialog's own "Sair".
    driver.ExpectForm("F_GerarParcelasContasReceber")
        .Focus("Edit1")
        .SetText("Edit1", "")
        .Focus("Edit2")
        .AnswerMessage(mbOK, "Digite a quantidade de parcelas !")
        .Do("leaving an empty count keeps the focus on it", [&](TCustomForm&) { EXPECT_TRUE(dialogo->Edit1->Focused()); })
        .Click("B_OK")
        .AnswerMessage(mbYes, "Confirma a criação das parcelas?")
        .AnswerMessage(mbOK, "Digite a quantidade de parcelas !")
        .Click("B_Sair");
    detalhe->b_parcelaClick(nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // With nothing made there is no new key to move to, so the list stays on the source, again in
    // edit state.
    EXPECT_EQ(Q().FieldByName("CHAVE")->AsInteger(), 200);
    EXPECT_EQ(Q().State(), dsEdit);
    // The flag records that the dialog was opened and left, not that it made any title.
    EXPECT_EQ(detalhe->gerou_parcela, 1);
    EXPECT_TRUE(Parcelas().empty());
    // Ends the edit that the button's handler left open on the row.
    Q().Cancel();
}

// Follows the situation from P to N at three places: the stored row, the list's open row and the
// controls of the detail.
TEST_F(TituloReceberAprovacao, ASendCommitsWaitingStoresTheReportAndLocksTheTitle) {
    Abre(210);
    UiDriver driver;
    driver.Do("a pending title", [&](TCustomForm&) {
              EXPECT_TRUE(detalhe->B_EnviarAprovacao->Visible());
              EXPECT_EQ(detalhe->B_EnviarAprovacao->Caption(), "Enviar Aprovação");
              EXPECT_EQ(detalhe->B_EnviarAprovacao->Hint, "Enviar Título para Aprovação");
              EXPECT_TRUE(detalhe->pnlSituacaoAprovacao->Visible());
              EXPECT_EQ(detalhe->pnlSituacaoAprovacao->Color, static_cast<TColor>(0x00E4782B));
              EXPECT_EQ(detalhe->dbtSituacaoAprovacao->Font.Color, clWhite);
              EXPECT_EQ(detalhe->dbtSituacaoAprovacao->Caption(), "Pendente");
              EXPECT_FALSE(Travado(D::cValor));
          })
        .Click("B_EnviarAprovacao")
        .AnswerMessage(mbYes, "Deseja Enviar para Aprovação o Título à Receber?")
        .Do("waiting for approval", [&](TCustomForm&) {
            // A null joins as empty text, so "N||" means that the approval date and user are both
            // null while the title waits.
            EXPECT_EQ(Scalar("select situacao_aprovacao || '|' || data_aprovacao || '|' || usuario_aprovacao"
                             " from vorna_fin.titulo_receber where sequencial_titulo_receber = 210"),
                      "N||");
            EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_anexo where sequencial_titulo_receber = 210"), "1");
            EXPECT_EQ(detalhe->B_EnviarAprovacao->Caption(), "Retornar Edição");
            EXPECT_EQ(detalhe->B_EnviarAprovacao->Hint, "Retornar Enviar Título Edição");
            EXPECT_EQ(detalhe->dbtSituacaoAprovacao->Caption(), "Aguardando Aprovação");
            EXPECT_EQ(detalhe->pnlSituacaoAprovacao->Color, clYellow);
            EXPECT_EQ(detalhe->dbtSituacaoAprovacao->Font.Color, clBlack);
            EXPECT_EQ(Q().FieldByName("SITUACAO_APROVA")->AsString(), "N");
            EXPECT_TRUE(Q().FieldByName("USUARIO_APROVA")->IsNull());
            // The printed value is the field's position in TCampo, to tell which editor was still
            // open.
            for (D::TCampo c : {D::cValor, D::cNumero, D::cCliente, D::cVencimento}) EXPECT_TRUE(Travado(c)) << c;
        });
    Mostra(driver);
    EXPECT_EQ(driver.Messages()[0].icon, mtConfirmation);
    // Mostra leaves with No to any question about saving. The situation is still N afterwards, so
    // the send does not depend on the detail being saved.
    EXPECT_EQ(Scalar("select situacao_aprovacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 210"), "N");
}

// The same button works the other way for an approved title: A goes back to P, the editors open
// again and the caption offers the send once more.
TEST_F(TituloReceberAprovacao, AnApprovedTitleTakenBackIsPendingAndOpenWithoutANewReport) {
    Abre(211);
    UiDriver driver;
    driver.Do("an approved title", [&](TCustomForm&) {
              EXPECT_EQ(detalhe->B_EnviarAprovacao->Caption(), "Retornar Edição");
              EXPECT_EQ(detalhe->pnlSituacaoAprovacao->Color, static_cast<TColor>(0x000F9E00));
              EXPECT_EQ(detalhe->lblAprovacao->Caption(), "Aprovação");
              EXPECT_TRUE(Travado(D::cValor));
          })
        .Click("B_EnviarAprovacao")
        .AnswerMessage(mbYes, "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
        .Do("pending again", [&](TCustomForm&) {
            // The fixture gave title 211 an approval date and the user APROVADOR; "P||" shows that
            // both are cleared together with the situation.
            EXPECT_EQ(Scalar("select situacao_aprovacao || '|' || data_aprovacao || '|' || usuario_aprovacao"
                             " from vorna_fin.titulo_receber where sequencial_titulo_receber = 211"),
                      "P||");
            EXPECT_EQ(detalhe->B_EnviarAprovacao->Caption(), "Enviar Aprovação");
            EXPECT_EQ(detalhe->pnlSituacaoAprovacao->Color, static_cast<TColor>(0x00E4782B));
            EXPECT_EQ(detalhe->dbtSituacaoAprovacao->Caption(), "Pendente");
            EXPECT_FALSE(Travado(D::cValor));
        });
    Mostra(driver);
    // Storing a report belongs to sending; taking an approval back adds none.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_anexo"), "0");
}

// The "Usuários" box names who created the title and who approved it, each with the moment, read
// as a date and time although the approval's moment is the creation's or the approval's by the
// situation.
TEST_F(TituloReceberAprovacao, TheUsersBoxShowsCreationAndApprovalAsDateAndTime) {
    // Both titles get the same creation data, so any difference in the approval fields can come
    // only from the situation: null for 200, A for 211.
    Exec("update vorna_fin.titulo_receber set usuario_criacao = 'CRIADOR',"
         " data_criacao = to_date('01/04/2025 14:05:30', 'dd/mm/yyyy hh24:mi:ss') where sequencial_titulo_receber in (200, 211)");
    Exec("update vorna_fin.titulo_receber set data_aprovacao = to_date('02/04/2025 08:15:00', 'dd/mm/yyyy hh24:mi:ss')"
         " where sequencial_titulo_receber = 211");
    struct Caso {
        int titulo;
        const char* usuario;   // who approved, as the box shows it
        const char* data;
    };
    const Caso casos[] = {
        {200, "CRIADOR", "01/04/2025 14:05:30"},     // no situation: the creation stands for the approval
        {211, "APROVADOR", "02/04/2025 08:15:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Abre(c.titulo);
        UiDriver driver;
        driver.Do("the users box", [&](TCustomForm& f) {
            // The cast to a reference throws std::bad_cast if the component is of another class,
            // so a control replaced in the form does not go unnoticed.
            auto texto = [&](const char* nome) { return dynamic_cast<TDBText&>(*f.FindComponent(nome)).Caption(); };
            EXPECT_EQ(texto("dbtUsuarioCriacao"), "CRIADOR");
            EXPECT_EQ(texto("dbtDataCriacao"), "01/04/2025 14:05:30");
            EXPECT_EQ(texto("dbtUsuarioAprova"), c.usuario);
            EXPECT_EQ(texto("dbtDataAprova"), c.data);
        });
        Mostra(driver);
        // Mostra would quietly answer a question about saving with No. Listing every box as a
        // failure shows that merely looking at these titles raises none.
        for (const MessageRecord& m : driver.Messages()) ADD_FAILURE() << m.text;
    }
}

TEST_F(TituloReceberAprovacao, TheStripAndTheRefusalsFollowTheSituation) {
    struct Caso {
        int titulo;
        TColor cor;
        const char* rotulo;
        // Null where the button is not clicked and only the strip is checked.
        const char* recusa;   // the box of a click, before any question
    };
    // Title 214 has situation P like an ordinary pending title, and so the same colour and label,
    // but it has a settlement date: the strip does not show the settlement, only the click reveals
    // it.
    const Caso casos[] = {
        {212, clRed, "Reprovação", nullptr},
        {213, clYellow, "Aprovação",
         "Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de Aprovação para "
         "Reabrir e realizar novas alterações!."},
        {214, static_cast<TColor>(0x00E4782B), "Aprovação", "Operação não permitida! O Título já foi baixado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        Abre(c.titulo);
        UiDriver driver;
        driver.Do("the strip", [&](TCustomForm&) {
            EXPECT_TRUE(detalhe->pnlSituacaoAprovacao->Visible());
            EXPECT_EQ(detalhe->pnlSituacaoAprovacao->Color, c.cor);
            EXPECT_EQ(detalhe->lblAprovacao->Caption(), c.rotulo);
        });
        // No question is scripted, because the refusal has to come first. If a question did come
        // up, the standing No would answer it, and the comparison of the first message below would
        // then fail.
        if (c.recusa) driver.Click("B_EnviarAprovacao").AnswerMessage(mbOK, c.recusa);
        Mostra(driver);
        if (c.recusa) {
            ASSERT_FALSE(driver.Messages().empty());
            EXPECT_EQ(driver.Messages()[0].text, c.recusa);
            EXPECT_EQ(driver.Messages()[0].icon, mtError);
        }
    }
    // Neither refused click got as far as storing a report.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_anexo"), "0");
}

// Each case breaks one condition and keeps the others: 215 is a forecast, 216 is not manual, and
// 210, which shows the button in the send test, meets a company that does not require approval.
TEST_F(TituloReceberAprovacao, OnlyManualTitlesOfDiversosInACompanyThatRequiresItShowTheButton) {
    struct Caso {
        int titulo;
        int exige;
    };
    for (const Caso& c : {Caso{215, 1}, Caso{216, 1}, Caso{210, 0}}) {
        SCOPED_TRACE(c.titulo);
        // Without a where clause this changes every parameter row; the script inserts just the one
        // of company 7.
        Exec("update vorna_fin.parametros set obrig_aprov_receber_manuais = " + std::to_string(c.exige));
        Abre(c.titulo);
        UiDriver driver;
        driver.Do("no approval", [&](TCustomForm&) {
                  EXPECT_FALSE(detalhe->B_EnviarAprovacao->Visible());
                  EXPECT_FALSE(detalhe->pnlSituacaoAprovacao->Visible());
              });
        Mostra(driver);
    }
    // The list's "Altera" offers no instalments; its "Novo" offers them, and the new title shows
    // the approval button until "Previsões" is chosen.
    Exec("update vorna_fin.parametros set obrig_aprov_receber_manuais = 1");
    {
        UiDriver driver;
        driver.Do("an existing title", [&](TCustomForm&) { EXPECT_FALSE(detalhe->B_GerarParcelas->Enabled()); });
        // The click acts on the list's current title, left there by the last case. It goes through
        // the list's own button because the detail opened directly by AlteraRegistro does let the
        // other tests click "Gerar Parcelas".
        Mostra(driver, [&] { lista->B_AlteraClick(nullptr); });
    }
    UiDriver driver;
    // The new title starts with the button visible; choosing the other origin hides the button and
    // the strip at once, before anything is saved.
    driver.Do("a new title", [&](TCustomForm&) {
              EXPECT_TRUE(detalhe->B_GerarParcelas->Enabled());
              EXPECT_TRUE(detalhe->B_EnviarAprovacao->Visible());
          })
        .SelectItem("rgOrigem", 1)
        .Do("a forecast", [&](TCustomForm&) {
            EXPECT_FALSE(detalhe->B_EnviarAprovacao->Visible());
            EXPECT_FALSE(detalhe->pnlSituacaoAprovacao->Visible());
        });
    Mostra(driver, [&] { lista->B_NovoClick(nullptr); });
}

// The send has two parts, the change of situation and then the report. Here the second one fails,
// and the test fixes what remains of the first.
TEST_F(TituloReceberAprovacao, AReportThatFailsKeepsTheCommittedSendAndTheCaption) {
    // The trigger aborts any insert of a report with a known text, which is looked for in the
    // error box further down.
    Exec("create trigger vorna_fin.tr_anexo_recusado before insert on vorna_fin.titulo_receber_anexo"
         " begin select raise(abort, 'recusado'); end");
    Abre(210);
    UiDriver driver;
    driver.Click("B_EnviarAprovacao")
        .AnswerMessage(mbYes, "Deseja Enviar para Aprovação o Título à Receber?")
        .AnswerMessage(mbOK)
        .Do("the send kept", [&](TCustomForm&) {
            // The error stops the handler before it refreshes the screen, so the caption and the
            // list's row still show the pending state although the table already holds N.
            EXPECT_EQ(detalhe->B_EnviarAprovacao->Caption(), "Enviar Aprovação");
            EXPECT_EQ(Q().FieldByName("SITUACAO_APROVACAO")->AsString(), "P");
        });
    Mostra(driver);
    ASSERT_GE(driver.Messages().size(), 2u);
    // rfind with position 0 can match only at the start of the text, so this tests the prefix and
    // leaves the rest, which comes from the database, to the next check.
    EXPECT_EQ(driver.Messages()[1].text.rfind("Falha ao enviar o Título à Receber para Aprovação. Erro: ", 0), 0u)
        << driver.Messages()[1].text;
    EXPECT_NE(driver.Messages()[1].text.find("recusado"), std::string::npos) << driver.Messages()[1].text;
    EXPECT_EQ(driver.Messages()[1].icon, mtError);
    EXPECT_EQ(Scalar("select situacao_aprovacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 210"), "N");
}


// A title the user did not change closes without the question, whether it was only looked at,
// gave instalments, had the instalment dialog left, or was sent for approval: the detail's own
// writes are the stored values, and leaving the original due date as it was keeps the due date.
TEST_F(TituloReceberAprovacao, ClosingATitleTheUserDidNotChangeAsksNothing) {
    // Title 202 gets a due date of 14/04 while its original one stays at 10/04. If leaving the
    // original date copied it over, the row would read 10/04/2025 and the case would fail.
    Exec("update vorna_fin.titulo_receber set data_vencimento = date '2025-04-14' where sequencial_titulo_receber = 202");
    const auto parcelas = [](const char* quantas) {
        // The count is captured by value because the returned lambda outlives this call; the
        // pointer stays valid as the cases pass string literals.
        return [quantas](UiDriver& d) {
            GeraParcelas(d, quantas);
            d.Focus("edtValor");   // the original due date, focused, is left
        };
    };
    struct Caso {
        const char* nome;
        int titulo;
        std::function<void(UiDriver&)> passos;
        const char* vencimento;   // of the list's row before the close
        const char* situacao;     // of the list's row after the close
    };
    // The expected row is the one the list ends on. For 201 that is the second instalment, 10/04
    // plus 60 days, or 09/06/2025, and no longer the source. With the dialog merely left, the list
    // stays on 202. The situation is empty where the source has none.
    const Caso casos[] = {
        {"looked at", 216, [](UiDriver&) {}, "10/04/2025", "P"},
        {"instalments made", 201, parcelas("2"), "09/06/2025", ""},
        {"instalment dialog left", 202, parcelas(""), "14/04/2025", ""},
        {"sent for approval", 210,
         [](UiDriver& d) {
             d.Click("B_EnviarAprovacao").AnswerMessage(mbYes, "Deseja Enviar para Aprovação o Título à Receber?");
         },
         "10/04/2025", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Abre(c.titulo);
        UiDriver driver;
        c.passos(driver);
        // Queued after the steps of the case, so the due date is read once the focus has already
        // left the original date.
        driver.Do("the due date", [&](TCustomForm&) { EXPECT_EQ(Q().FieldByName("DATA_VENCIMENTO")->AsString(), c.vencimento); })
            .Click("B_Sair");
        // Mostra is not used here, because its standing No would answer an unexpected question.
        // Without it, the script holds just the boxes that the case expects.
        detalhe->AlteraRegistro(Q());
        ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
        EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
        for (const MessageRecord& m : driver.Messages()) EXPECT_NE(m.text, "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(Q().FieldByName("SITUACAO_APROVACAO")->AsString(), c.situacao);
    }
}

// After instalments, an original due date the user types moves the due date with it.
TEST_F(TituloReceberAprovacao, AfterInstalmentsATypedOriginalDueDateBecomesTheDueDate) {
    // The copies made next inherit this origin, so the dates of the instalment the list ends on
    // can be typed as well.
    Abre(216);   // a title of origin D: its dates stay writable
    UiDriver driver;
    GeraParcelas(driver, "2");
    // The text alone does not move the due date; changing the focus to the value field does, by
    // leaving the original date. The typed 16/06 differs from the 09/06/2025 of the second
    // instalment, so the check cannot pass on the old date.
    driver.SetText("edtVencimentoOriginal", "16/06/2025")
        .Focus("edtValor")
        .Do("the due date follows", [&](TCustomForm&) {
            EXPECT_EQ(Q().FieldByName("DATA_VENCIMENTO")->AsString(), "16/06/2025");
            // The due date's own editor is disabled, so the new date can only have come through
            // the original one.
            EXPECT_FALSE(detalhe->Editores[D::cVencimento]->Enabled());
        })
        .Click("B_Sair")
        .AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    detalhe->AlteraRegistro(Q());
    ASSERT_FALSE(driver.Failed()) << driver.Failure() << "\n" << driver.Trail();
    // No steps left means that the question about saving was really asked: a typed date counts as
    // a change by the user, unlike the detail's own writes in the previous test.
    EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
}
}  // namespace
}  // namespace vorna::test
