// The receivable title detail on the list's query, on a fresh host database: a new manual title
// saved through the detail (the due date moved to the business day in the same save), the origin
// items, the emission window, the supplier-advance limit, the refusals before a post, reopening a
// title, the editing rules by situation, the account check with a correspondent bank, and the
// returns-of-goods flag. Company 7, user DEMO, both clocks at 02/04/2025 09:00.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "tests/finance/receivables/receber_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"
#include "tests/support/statement_trace.h"

namespace vorna::test {
namespace {

using D = TF_Titulo_Receber_Novo_Detalhe;

// The rows the tests share, with parents before the rows that refer to them. Client 55 is active
// and 56 inactive through their entities; commitment 3101 is of a revenue group and 3200 of a cost
// group; account 10 has 20 as its correspondent, and 30 belongs to company 8. Titles 100 to 104
// differ in origin, approval and shipment, and 123 is settled.
constexpr const char* kDadosDetalhe[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (7, 'EMPRESA DEMO LTDA')",
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (8, 'OUTRA LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber) values (1, 'DEMO', 1)",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (2, 'CH', 'CHEQUE')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.grupo_empenho values (2, 'CUSTOS', 'C')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1), (3200, 'CUSTOS', 1, 1, 2)",
    "insert into vorna_ven.entidade (id_entidade, nome, ativa) values (1, 'ATIVA', 1), (2, 'INATIVA', 0)",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc) values"
    " (55, 'CLIENTE CINQUENTA E CINCO', 1, '11.111.111/0001-11'), (56, 'CLIENTE INATIVO', 2, null)",
    "insert into vorna_fin.banco (codigo_banco, nome, banco_correspondente) values (341, 'ITAU', 0), (999, 'CORRESPONDENTE', 1)",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco) values (1, 341), (2, 999)",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome, numero_conta,"
    " seq_conta_correspondente) values (20, 1, 7, 'CONTA ITAU', '4567', null), (10, 2, 7, 'CONTA CORRESPONDENTE', '1234', 20),"
    " (30, 1, 8, 'CONTA OUTRA', '8888', null)",
    "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco) values (1, 'COBRANCA ITAU', 'CO', 341)",
    "insert into vorna_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais) values (7, 1, 0)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, valor, data_vencimento, data_vencimento_original, origem,"
    " manual, situacao_aprovacao, sequencial_romaneio, data_baixa) values"
    " (100, 'F100', 7, 7, 3101, 1, 55, 10, date '2025-04-10', date '2025-04-10', 'F', 0, null, null, null),"
    " (101, 'P101', 7, 7, 3101, 1, 55, 10, date '2025-04-10', date '2025-04-10', 'P', 0, null, null, null),"
    " (102, 'D102', 7, 7, 3101, 1, 55, 10, date '2025-04-10', date '2025-04-10', 'D', 1, 'A', null, null),"
    " (103, 'T103', 7, 7, 3101, 1, 55, 10, date '2025-04-10', date '2025-04-10', 'T', 0, null, null, null),"
    " (104, 'R104', 7, 7, 3101, 1, 55, 10, date '2025-04-10', date '2025-04-10', 'T', 0, null, 5, null),"
    " (123, '123', 7, 7, 3101, 1, 55, 80, date '2025-03-10', date '2025-03-08', 'D', 1, 'A', null, date '2025-03-20')",
};

// Stands on the list fixture, because the detail works on the list's own query: the tests move
// that query with Abre and read or write its fields through Q(), as the screen does.
class TituloReceberDetalhe : public ListaReceberDatabase {
protected:
    // The database must be ready before the list is created, since the list and its detail read it
    // from their start.
    void SetUp() override {
        Prepara(Modelo());
        CriaLista();
    }
    // The static reference is set on the first call, so the seed statements run once and the tests
    // that follow start from the same model.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo(kDadosDetalhe);
        return modelo;
    }
    // An editor counts as locked when it is read-only or disabled, since the screen uses both ways
    // and either one keeps the user from typing.
    bool Travado(D::TCampo c) { return detalhe->Editores[c]->ReadOnly() || !detalhe->Editores[c]->Enabled(); }
    // A new title as the detail's "Novo" starts it, with what the user types.
    void NovoTitulo(double valor = 1000) {
        // No title has number 0, so the list opens empty and the insert below stands alone in it.
        Abre(0);
        Q().Insert();
        Q().FieldByName("CODIGO_CLIENTE")->SetAsFloat(55);
        Q().FieldByName("RAZAO_SOCIAL_CLIENTE")->SetAsString("CLIENTE CINQUENTA E CINCO");
        Q().FieldByName("CODIGO_EMPENHO")->SetAsFloat(3101);
        Q().FieldByName("VALOR")->SetAsFloat(valor);
        Q().FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2025, 4, 10));
        // 10/04/2025 is a Thursday, so the move to a business day does not disturb the tests that
        // are about something else.
        Q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 4, 10));
    }
    // The detail's save, answering every box with OK and returning their texts.
    std::vector<std::string> Grava() {
        UiDriver driver;
        // Answers whatever boxes come, so a refusal cannot hang the save; the caller compares the
        // returned texts instead of scripting them beforehand.
        driver.AnswerRemaining(mbOK);
        try {
            // A refused save ends in EAbort, which is expected and dropped here. The caller tells
            // a saved title from a refused one by the returned texts and by the dataset's state:
            // browse after a post, insert when it was refused.
            detalhe->Grava();
        } catch (const EAbort&) {
        }
        std::vector<std::string> textos;
        for (const auto& m : driver.Messages()) textos.push_back(m.text);
        return textos;
    }
};

TEST_F(TituloReceberDetalhe, ANewTitleSavedFromTheListIsOneManualRowWithItsDueDateOnTheBusinessDay) {
    UiDriver driver;
    // The steps are laid down before the list's button is pressed, because that call does not
    // return until the detail has closed; the driver plays them while it is open.
    driver.Do("the detail on a new title", [&](TCustomForm& f) {
              EXPECT_EQ(&f, detalhe);
              EXPECT_EQ(f.Caption(), "Detalhes do Título a Receber");
              ASSERT_EQ(detalhe->rgOrigem->Items.Count(), 6);
              // On a new title the user may choose between the first two origins; the other four
              // are shown but cannot be picked.
              for (int i = 0; i < 6; ++i) EXPECT_EQ(detalhe->rgOrigem->ItemEnabled(i), i <= 1) << i;
              EXPECT_EQ(Q().FieldByName("CODIGO_ESPECIE")->AsString(), "DM");
              EXPECT_EQ(Q().FieldByName("CODIGO_EMPRESA")->AsInteger(), 7);
              EXPECT_FALSE(Travado(D::cValor));
              Q().FieldByName("CODIGO_CLIENTE")->SetAsFloat(55);
              Q().FieldByName("CODIGO_EMPENHO")->SetAsFloat(3101);
              Q().FieldByName("VALOR")->SetAsFloat(1000);
              // 5 April 2025 is a Saturday. The save must move the due date to Monday the 7th, as
              // the stored row shows further down.
              Q().FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2025, 4, 5));
              Q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 4, 5));
              Q().FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(1);
              Q().FieldByName("CODIGO_BANCO")->SetAsFloat(341);
          })
        .Click("B_Grava");
    Abre(0);
    lista->B_NovoClick(nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // The list of numbers is that of the seeded titles, so what remains is what this test added.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber not in (100,101,102,103,104,123)"), "1");
    // In the expected text D, 1, P and 341 are the origin, the manual flag, the approval state and
    // the bank, run together; the issue date is the clock's day, and the hyphen stands for an
    // empty bank number.
    EXPECT_EQ(Scalar("select origem || manual || situacao_aprovacao || codigo_banco || '|' || to_char(data_emissao, 'dd/mm/yyyy')"
                     " || '|' || to_char(data_vencimento, 'dd/mm/yyyy') || '|' || nvl(numero_titulo_banco, '-')"
                     " from vorna_fin.titulo_receber where sequencial_titulo_receber not in (100,101,102,103,104,123)"),
              "D1P341|02/04/2025|07/04/2025|-");
    // The seeded titles have numbers and the new one has none, which finds it here. Its key must
    // be the last value the sequence gave: a number drawn twice for one title would leave the two
    // apart.
    EXPECT_EQ(Scalar("select max(sequencial_titulo_receber) from vorna_fin.titulo_receber where numero_titulo is null"),
              Scalar("select vorna_fin.sq_titulo_receber.currval from dual"));
}

// Another list opened and closed beside this one takes its own detail with it: this list's new
// title still posts through its own detail and is written.
TEST_F(TituloReceberDetalhe, ANewTitleAfterAnotherListClosedPostsThroughThisListsDetail) {
    std::make_unique<TF_Titulo_Receber_Novo>(nullptr).reset();
    // The global is pointed back at this list after the other one has gone, as the posting code
    // reaches the list through it.
    F_Titulo_Receber_Novo = lista.get();
    NovoTitulo();
    EXPECT_EQ(Grava(), std::vector<std::string>{});
    // One row of 1000 proves that the insert went through this list's detail and was really
    // written, not just left in the dataset.
    EXPECT_EQ(Scalar("select count(*) || '|' || max(valor) from vorna_fin.titulo_receber"
                     " where sequencial_titulo_receber not in (100,101,102,103,104,123)"),
              "1|1000");
}

TEST_F(TituloReceberDetalhe, TheAcademicModuleAddsMonthlyFeesBeforeConversion) {
    // Set before the second list is built, because the origins are filled in at construction; the
    // list made by SetUp keeps its six.
    Exec("update vorna.config_vorna set utiliza_academico = 1");
    TF_Titulo_Receber_Novo outra;
    const TCustomRadioGroup& origem = *outra.F_Detalhe->rgOrigem;
    ASSERT_EQ(origem.Items.Count(), 7);
    // The new origin goes in at index 5 and pushes the conversion to 6, so code that uses the
    // index of the conversion must allow for the module.
    EXPECT_EQ(origem.Items[5], "Mensalidades");
    EXPECT_EQ(origem.Items[6], "Conversão");
    // Building the second list moved both globals to it. They are set back to the fixture's own
    // objects before the test ends.
    F_Titulo_Receber_Novo = lista.get();
    F_Titulo_Receber_Novo_Detalhe = detalhe;
}

TEST_F(TituloReceberDetalhe, TheEmissionDateMustFallInsideTheWindowOfTheParameter) {
    struct Caso {
        int dias;
        TDateTime emissao;
        bool grava;
    };
    // The clock stands at 02/04/2025, so 5 days give a window from 28/03 to 02/04 with both ends
    // allowed; the day before and the day after are refused. A parameter of 0 switches the check
    // off, and -1 stands here for no parameter row, with the same result.
    const Caso casos[] = {
        {5, EncodeDate(2025, 3, 28), true},  {5, EncodeDate(2025, 4, 2), true}, {5, EncodeDate(2025, 3, 27), false},
        {5, EncodeDate(2025, 4, 3), false},  {0, EncodeDate(2025, 1, 1), true}, {-1, EncodeDate(2025, 5, 1), true},
    };
    for (const Caso& c : casos) {
        // The parameter is removed first, so that a case has one row or none and never that of the
        // case before.
        Exec("delete from vorna_fis.parametro_contabil");
        if (c.dias >= 0)
            Exec("insert into vorna_fis.parametro_contabil values ('p$dias_emissao_titulo_avulso', " + std::to_string(c.dias) + ")");
        NovoTitulo();
        Q().FieldByName("DATA_EMISSAO")->SetAsDateTime(c.emissao);
        const auto textos = Grava();
        SCOPED_TRACE(DateToStr(c.emissao) + " with " + std::to_string(c.dias));
        // A posted title leaves the dataset browsing, and a refused one leaves it in insert, with
        // what the user typed still there.
        EXPECT_EQ(Q().State() == dsBrowse, c.grava);
        if (!c.grava) {
            ASSERT_EQ(textos.size(), 1u);
            EXPECT_EQ(textos[0], "Data de Emissão não permitida!\r Informe uma data entre 28/03/2025 e 02/04/2025");
            // Drops the refused insert, so that the next case starts a title of its own.
            Q().Cancel();
        }
    }
    // Four of the six cases save. The seeded manual titles are approved ('A'), so they do not
    // enter this count of pending ones.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where origem = 'D' and manual = 1 and situacao_aprovacao = 'P'"), "4");
}

// The refunds linked to an advance, the new title and the amount already compensated may together
// reach the advance but not pass it.
TEST_F(TituloReceberDetalhe, ARefundMayNotPassTheSupplierAdvance) {
    // An advance of 1000, with 300 already compensated on an invoice and an earlier refund of 200
    // as title 500, which leaves 500 for a new title.
    Exec("insert into vorna_fin.adiantamento_fornecedor values (1, 900, 1000, date '2025-03-15')");
    Exec("insert into vorna_mat.vencimentos_nota (id_vencimentos_nota, sequencial_titulo_pagar, valor_pago)"
         " values (1, 900, 300)");
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, valor) values (500, 200)");
    Exec("insert into vorna_fin.adiantamento_resarcimento values (1, 1, 500)");
    // The list carries the advance for which the title is being made, and the detail's save checks
    // the title against it.
    lista->id_adiantamento_fornecedor = 1;
    // 200 + 500.01 = 700.01 in refunds, and with the 300 compensated 1000.01: one cent above the
    // advance, the smallest excess there can be.
    NovoTitulo(500.01);
    EXPECT_EQ(Grava(), std::vector<std::string>{
                           "Este título pertence a um Adiantamento de Fornecedores do dia 15/03/2025.A somatória dos "
                           "ressarcimentos: 700,01 com valor compensado :300,00, ultrapassa o valor do adiantamento:1000,00. "
                           "Por Favor, verifique!"});
    EXPECT_EQ(Q().State(), dsInsert);
    // The same insert is corrected and saved again. 200 + 500 + 300 is exactly 1000, which is
    // allowed.
    Q().FieldByName("VALOR")->SetAsFloat(500);
    EXPECT_TRUE(Grava().empty());
    EXPECT_EQ(Q().State(), dsBrowse);
    // The save clears the advance from the list, so the next title made there is not counted
    // against it.
    EXPECT_EQ(lista->id_adiantamento_fornecedor, 0);
}

// Whatever the reason, a refusal before the post shows one message, keeps the title in insert and
// writes nothing.
TEST_F(TituloReceberDetalhe, APostIsRefusedWithItsMessageAndNothingWritten) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    };
    // The change of a case is made after the title has been started, so it spoils a title that
    // would otherwise be saved. The group check appears twice because the unified chart words it
    // as a ledger account and not as a commitment.
    const Caso casos[] = {
        {"invoicing origin", [&] { Q().FieldByName("ORIGEM")->SetAsString("F"); },
         "Não é possível incluir títulos com a Origem Faturamento!"},
        {"ledger group", [&] { Q().FieldByName("CODIGO_EMPENHO")->SetAsFloat(3200); },
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"ledger group, unified chart",
         [&] {
             detalhe->plano_contas_unificado = 1;
             Q().FieldByName("CODIGO_EMPENHO")->SetAsFloat(3200);
         },
         "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"},
        {"inactive client",
         [&] {
             Q().FieldByName("CODIGO_CLIENTE")->SetAsFloat(56);
             Q().FieldByName("RAZAO_SOCIAL_CLIENTE")->SetAsString("CLIENTE INATIVO");
         },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"inactive issuer",
         [&] {
             Q().FieldByName("CODIGO_CLIENTE_EMITENTE")->SetAsFloat(56);
             Q().FieldByName("EMITENTE")->SetAsString("CLIENTE INATIVO");
         },
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"mandatory cost object", [&] { Exec("update vorna_fin.parametros set obrigatorio_objeto_custo = 1"); },
         "Objeto de Custo Obrigatório"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The flag and the parameter outlive a case, so both are put back before the next;
        // otherwise a refusal could be due to what an earlier case left.
        detalhe->plano_contas_unificado = 0;
        Exec("update vorna_fin.parametros set obrigatorio_objeto_custo = 0");
        NovoTitulo();
        c.prepara();
        EXPECT_EQ(Grava(), std::vector<std::string>{c.mensagem});
        EXPECT_EQ(Q().State(), dsInsert);
        Q().Cancel();
        Q().CancelUpdates();
    }
    // The six seeded titles and no more.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber"), "6");
}

TEST_F(TituloReceberDetalhe, ReopeningASettledTitleMakesItsSuccessor) {
    Abre(123);
    UiDriver driver;
    // The successor is opened in the detail before it is stored, so the script saves it there.
    driver.Click("B_Grava");
    lista->b_reaberturaClick(nullptr);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // The successor takes the old number with "-1", a link to title 123, its value of 80 and its
    // original due date of 08/03. The issue and reopening dates are the clock's day, and the user
    // is stored by the employee's number, 1.
    EXPECT_EQ(Scalar("select numero_titulo || '|' || sequencial_titulo_anterior || '|' || valor || '|'"
                     " || to_char(data_emissao, 'dd/mm/yyyy') || '|' || to_char(data_reabertura, 'dd/mm/yyyy') || '|'"
                     " || to_char(data_vencimento_original, 'dd/mm/yyyy') || '|' || usuario_reabertura || '|' || origem"
                     " from vorna_fin.titulo_receber where numero_titulo = '123-1'"),
              "123-1|123|80|02/04/2025|02/04/2025|08/03/2025|1|D");
    // The settled title stays as it was under its own number; reopening adds a row and does not
    // revive the old one.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where numero_titulo = '123'"), "1");
}

TEST_F(TituloReceberDetalhe, TheEditingRulesFollowTheTitlesSituation) {
    struct Caso {
        int titulo;
        const char* direito;
        std::vector<D::TCampo> travados;
        std::vector<D::TCampo> livres;
    };
    // The second column is the employee's right to alter titles. For 103 it decides everything:
    // free with it, locked without. Title 100, from invoicing, is locked even with the right,
    // while 101 keeps its value free without it. A shipment locks the client and the companies of
    // 104, and approval locks 102.
    const Caso casos[] = {
        {100, "1", {D::cValor, D::cNumero, D::cCliente, D::cVencimento}, {D::cBanco}},
        {101, "0", {D::cCliente}, {D::cValor, D::cNumero, D::cVencimento}},
        {103, "1", {}, {D::cValor, D::cNumero, D::cCliente, D::cVencimento, D::cAgente}},
        {103, "0", {D::cValor, D::cNumero, D::cCliente, D::cVencimento, D::cVencimentoOriginal}, {D::cBanco}},
        {104, "1", {D::cCliente, D::cLocal, D::cEmpresa}, {D::cValor}},
        {102, "1", {D::cValor, D::cNumero, D::cCliente, D::cAgente, D::cVencimento}, {D::cBanco, D::cEmpenho}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.titulo) + " right " + c.direito);
        // Written before the title is opened, so that the rules are worked out with the right of
        // this case.
        Exec(std::string("update vorna_rh.funcionario set alterar_titulo = '") + c.direito + "'");
        Abre(c.titulo);
        Q().Edit();
        // Called directly, as the rules are applied when the form shows; the test then looks at
        // the editors without running the form.
        detalhe->FormShow(nullptr);
        for (D::TCampo campo : c.travados) EXPECT_TRUE(Travado(campo)) << campo;
        for (D::TCampo campo : c.livres) EXPECT_FALSE(Travado(campo)) << campo;
        // The origin can be chosen for a new title only; these are stored ones, so not one item
        // may be enabled.
        for (int i = 0; i < detalhe->rgOrigem->Items.Count(); ++i) EXPECT_FALSE(detalhe->rgOrigem->ItemEnabled(i));
        if (c.titulo == 104) {
            EXPECT_FALSE(detalhe->rgOrigem->Enabled());
        }
        Q().Cancel();
    }
}

// An account at a correspondent bank is replaced by the account it stands for, and the typed one
// is kept in the correspondent's fields. An account of another company is refused when the company
// in use is checked.
TEST_F(TituloReceberDetalhe, ACorrespondentBankAccountBecomesTheCorrespondentAndIsCheckedOnce) {
    Abre(103);
    Q().Edit();
    detalhe->FormShow(nullptr);
    // Account 10 belongs to bank 999, marked as correspondent, and points to account 20 of bank
    // 341.
    Q().FieldByName("CODIGO_BANCO")->SetAsFloat(999);
    Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(10);
    Q().FieldByName("NUMERO_CONTA")->SetAsString("1234");
    detalhe->ValidaContaCorrente();
    // The title now holds account 20 with its bank and number, while 10, 999 and 1234 have moved
    // to the correspondent's fields. Losing them would lose what the user chose.
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 20);
    EXPECT_EQ(Q().FieldByName("CODIGO_BANCO")->AsInteger(), 341);
    EXPECT_EQ(Q().FieldByName("NUMERO_CONTA")->AsString(), "4567");
    EXPECT_EQ(Q().FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsInteger(), 10);
    EXPECT_EQ(Q().FieldByName("BANCO_CORRESPONDENTE")->AsInteger(), 999);
    EXPECT_EQ(Q().FieldByName("NUMERO_CONTA_CORRES")->AsString(), "1234");
    {
        // The account just checked is remembered, so a second call must not query the accounts
        // again. The trace covers this block alone, to leave out the statements of the first call.
        StatementTrace trace(Conn());
        detalhe->ValidaContaCorrente();
        EXPECT_FALSE(trace.Ran("from vorna_fin.conta_corrente")) << trace.Listing();
    }
    // From here the company counts: the title is of company 7 and account 30 of company 8.
    detalhe->nUtilizaEmpresaLocal = 1;
    Q().FieldByName("CODIGO_BANCO")->SetAsFloat(341);
    Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(30);
    Q().FieldByName("NUMERO_CONTA")->SetAsString("8888");
    UiDriver driver;
    driver.AnswerMessage(mbOK, "A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
    EXPECT_THROW(detalhe->ValidaContaCorrente(), EAbort);
    // The refusal also empties the account, so the title cannot be saved later with the one just
    // refused.
    EXPECT_TRUE(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->IsNull());
    EXPECT_EQ(driver.StepsLeft(), 0);
    Q().Cancel();
}

// Several return assistants can live at once, and one global names the current one. The detail
// owns a hidden one; the test builds, shows and destroys others and watches which one the global
// follows.
TEST_F(TituloReceberDetalhe, InReturnsModeSairClosesAtOnceAndTheAssistantGlobalFollowsTheLivingOnes) {
    TF_DevolucaoMercadoriaAssistente* oculto = detalhe->F_Assistente;
    ASSERT_EQ(F_DevolucaoMercadoriaAssistente, oculto);
    auto mostrado = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
    ASSERT_EQ(F_DevolucaoMercadoriaAssistente, mostrado.get());   // the hidden one gives way to a newer one
    mostrado->Show();
    mostrado->titulo_devolucao = true;
    {
        auto temporario = std::make_unique<TF_DevolucaoMercadoriaAssistente>();
        // A shown assistant keeps the global even when a newer one is built, and still has it
        // after that one is gone.
        EXPECT_EQ(F_DevolucaoMercadoriaAssistente, mostrado.get());
    }
    EXPECT_EQ(F_DevolucaoMercadoriaAssistente, mostrado.get());
    // The flag belongs to one assistant. Setting it on the shown one must not reach the detail's
    // hidden one.
    EXPECT_FALSE(oculto->titulo_devolucao);

    UiDriver driver;
    // Leaving with an unsaved change would normally ask whether to save. In returns mode there is
    // no box, and the value stays 10 in the table.
    driver.Do("a change", [&](TCustomForm&) { Q().FieldByName("VALOR")->SetAsFloat(99); }).Click("B_Sair");
    Abre(103);
    lista->F_Detalhe->AlteraRegistro(Q());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(Scalar("select valor from vorna_fin.titulo_receber where sequencial_titulo_receber = 103"), "10");
    // With the shown assistant destroyed the global falls back to the living one, instead of
    // pointing at freed memory.
    mostrado.reset();
    EXPECT_EQ(F_DevolucaoMercadoriaAssistente, oculto);
}

TEST_F(TituloReceberDetalhe, ClosingAfterInstalmentsResetsTheListToOpenTitles) {
    Abre(103);
    // The list is first moved away from its starting filters, so that the reset has something to
    // undo.
    lista->CheckBox2->SetChecked(true);
    lista->Word_Search->SetText("T103");
    UiDriver driver;
    driver.Do("instalments made",
              [&](TCustomForm&) {
                  // Stands in for the making of instalments: the detail looks at this flag when it
                  // closes. The altered caption is there to show that the panel is put back too.
                  detalhe->gerou_parcela = 1;
                  detalhe->pnlMoedaNacional->SetCaption("Moeda Nacional (R$) ");
              })
        .Click("B_Sair")
        .AnswerRemaining(mbNo);
    detalhe->AlteraRegistro(Q());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // Back to open titles, with the other two boxes off, the first search field chosen and no
    // search text, so that the new instalments are not hidden by the old filter.
    EXPECT_TRUE(lista->CheckBox1->Checked());
    EXPECT_FALSE(lista->CheckBox2->Checked());
    EXPECT_FALSE(lista->CheckBox3->Checked());
    EXPECT_EQ(lista->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(lista->Word_Search->Text(), "");
    EXPECT_TRUE(Q().Active());
    EXPECT_EQ(detalhe->pnlMoedaNacional->Caption(), "Moeda Nacional");
}

// Leaving the species sets the bank and empties the account; leaving the value works out the daily
// interest and the fine. With no species these hold no longer and the bank can be chosen again.
TEST_F(TituloReceberDetalhe, ACollectionSpeciesOfBankCollectionSetsTheBankAndTheDefaultsFollowTheMethods) {
    Exec("update vorna_fin.especie_cobranca set percentual_mora_diaria = 0.5, multa = 2");
    struct Caso {
        const char* metodo;
        double mora, multa;
    };
    // The title is worth 1000, the interest 0.5 and the fine 2. METODO_C keeps the interest as the
    // rate 0.5 and turns the fine into money, 2% of 1000 = 20; METODO_A does the reverse, 0.5% of
    // 1000 = 5 and a fine of 2.
    for (const Caso& c : {Caso{"METODO_C", 0.5, 20}, Caso{"METODO_A", 5, 2}}) {
        SCOPED_TRACE(c.metodo);
        Exec(std::string("update vorna.config_vorna set calculo_mora = '") + c.metodo + "', calculo_multa = '" + c.metodo + "'");
        NovoTitulo();
        detalhe->FormShow(nullptr);
        // An account is filled in first so that its removal can be seen: it may not belong to the
        // bank the species brings.
        Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(20);
        Q().FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(1);
        detalhe->CampoExit(D::cEspecieCobranca);
        EXPECT_EQ(Q().FieldByName("CODIGO_BANCO")->AsInteger(), 341);
        EXPECT_EQ(Q().FieldByName("NOME_BANCO")->AsString(), "ITAU");
        EXPECT_TRUE(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->IsNull());
        EXPECT_FALSE(detalhe->Editores[D::cBanco]->Enabled());
        detalhe->CampoExit(D::cValor);
        EXPECT_DOUBLE_EQ(Q().FieldByName("MORA_DIARIA")->AsFloat(), c.mora);
        EXPECT_DOUBLE_EQ(Q().FieldByName("MULTA")->AsFloat(), c.multa);
        EXPECT_FALSE(detalhe->Editores[D::cMora]->Enabled());
        // Emptying the species must undo its hold: the stored interest rate goes back to 0 and the
        // bank's editor is enabled.
        Q().FieldByName("ID_ESPECIE_COBRANCA")->Clear();
        detalhe->CampoExit(D::cEspecieCobranca);
        EXPECT_EQ(detalhe->mora, 0);
        EXPECT_TRUE(detalhe->Editores[D::cBanco]->Enabled());
        Q().Cancel();
    }
}

TEST_F(TituloReceberDetalhe, TheCommitmentAndClientExitsCheckTheirCodes) {
    NovoTitulo();
    // The transferor is emptied because leaving the client fills it with the client itself, code
    // and name.
    Q().FieldByName("CODIGO_CEDENTE")->Clear();
    detalhe->CampoExit(D::cCliente);
    EXPECT_EQ(Q().FieldByName("CODIGO_CEDENTE")->AsInteger(), 55);
    EXPECT_EQ(Q().FieldByName("RAZAO_SOCIAL_CEDENTE")->AsString(), "CLIENTE CINQUENTA E CINCO");
    EXPECT_EQ(detalhe->lblCNPJ->Caption(), "11.111.111/0001-11");

    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta) values (1, 7, '3101')");
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta) values (2, 7, '3101.1')");
    struct Caso {
        int unificado;
        double empenho;
        const char* mensagem;
    };
    // With the unified chart the code is looked up among the ledger accounts: 3101 is refused for
    // having an account below it, and 3200 for having no account at all, though it is an active
    // commitment. Without it the commitments are used, and 3300 is not one of them.
    const Caso casos[] = {
        {1, 3101, "Não pode haver lançamentos para conta 3101 porque ela não é do Ultimo Nível"},
        {1, 3200, "Conta Contábil Desativada!!"},
        {0, 3300, "Empenho Desativado!!"},
    };
    // The lower account now reads 31011, without a dot, and 3101 must still be refused as not of
    // the last level.
    Exec("update vorna_fis.conta_contabil set conta = '31011' where codigo_conta_contabil = 2");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        detalhe->plano_contas_unificado = c.unificado;
        Q().FieldByName("CODIGO_EMPENHO")->SetAsFloat(c.empenho);
        UiDriver driver;
        driver.AnswerMessage(mbOK, c.mensagem);
        // The exit ends in EAbort after its box, which stops whatever the user was moving on to.
        EXPECT_THROW(detalhe->CampoExit(D::cEmpenho), EAbort);
        EXPECT_EQ(driver.StepsLeft(), 0);
    }
    Q().Cancel();
}

// A commitment code is text: a ledger account "3.1.01" typed in the title is found with its
// description and passes the checks, with the unified chart and without it.
TEST_F(TituloReceberDetalhe, ACommitmentCodeWithDotsFindsItsDescription) {
    Exec("insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
         " values ('3.1.01', 'SERVIÇOS', 1, 1, 1)");
    // The same code as a ledger account, with no account below it, so that it also passes under
    // the unified chart.
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta) values (3, 7, '3.1.01')");
    NovoTitulo();
    for (int unificado : {0, 1}) {
        SCOPED_TRACE(unificado);
        detalhe->plano_contas_unificado = unificado;
        // Written as text, because a code with two dots has no value as a number.
        Q().FieldByName("CODIGO_EMPENHO")->SetAsString("3.1.01");
        UiDriver driver;
        detalhe->CampoExit(D::cEmpenho);
        EXPECT_TRUE(driver.Messages().empty()) << driver.Trail();
        EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO")->AsString(), "3.1.01");
        EXPECT_EQ(Q().FieldByName("DESCRICAO_EMPENHO")->AsString(), "SERVIÇOS");
    }
    Q().Cancel();
}

TEST_F(TituloReceberDetalhe, AnAccountNumberOfTwoAccountsAsksForThePick) {
    // A second account with number 4567 at the same agency, so that bank and number no longer tell
    // which one is meant.
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome, numero_conta)"
         " values (21, 1, 7, 'SEGUNDA 4567', '4567')");
    Abre(103);
    Q().Edit();
    Q().FieldByName("CODIGO_BANCO")->SetAsFloat(341);
    Q().FieldByName("NUMERO_CONTA")->SetAsString("4567");
    UiDriver driver;
    driver
        .AnswerMessage(mbOK, "Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!")
        .ExpectForm("F_PesquisaGlobal")
        .Do("the second", [](TCustomForm&) { F_PesquisaGlobal->Query->Locate("ID", Variant(21)); })
        .Click("B_OK");
    // The change handler marks the number as typed; without it, leaving the editor would find
    // nothing new to look up.
    detalhe->Editores[D::cContaCorrente]->OnChange(nullptr);
    detalhe->CampoExit(D::cContaCorrente);
    EXPECT_EQ(driver.StepsLeft(), 0);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    // 21 is the account picked in the search and not 20, the first one with that number.
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 21);

    // With this setting on, choosing a bank brings the bank's own account, here 20.
    Exec("update vorna.config_vorna set conta_corrente_titulo_receber = 1");
    Exec("update vorna_fin.banco set sequencial_conta_corrente = 20 where codigo_banco = 341");
    Q().FieldByName("CODIGO_BANCO")->SetAsFloat(999);
    // Entering the editor remembers the bank, and leaving it compares. 999 on entry and 341 on
    // exit is a change, so account 20 is filled in.
    detalhe->CampoEnter(D::cBanco);
    Q().FieldByName("CODIGO_BANCO")->SetAsFloat(341);
    detalhe->CampoExit(D::cBanco);
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 20);
    Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(21);
    // Entered and left with 341 both times: nothing changed, so the account the user chose, 21, is
    // not overwritten.
    detalhe->CampoEnter(D::cBanco);
    detalhe->CampoExit(D::cBanco);
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 21);
    Q().Cancel();
}

// Agents 70 (of client 55) and 71 active, 72 inactive; the codes a search form offers.
void Agentes(TDbConnection& c) {
    // Whether an agent is active comes from its entity, and entity 2 is the inactive one, shared
    // with client 56.
    c.Execute("insert into vorna_fin.representante (codigo_representante, razao_social, id_entidade) values"
              " (70, 'AGENTE DO CLIENTE', 1), (71, 'OUTRO AGENTE', 1), (72, 'AGENTE INATIVO', 2)");
    // The link used when the search is limited to the client's own agents.
    c.Execute("insert into vorna_fin.cliente_representante values (55, 70)");
}
// Walks the whole result and returns the codes sorted, so that a test does not depend on the order
// of the query. It leaves the query at its end, so a row must be located afterwards.
std::vector<int> Codigos(TQuery& q) {
    std::vector<int> codigos;
    for (q.First(); !q.Eof(); q.Next()) codigos.push_back(q.FieldByName("Código")->AsInteger());
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}
// The user's pick in a search form: the codes it offered go to oferecidos.
void Escolhe(UiDriver& driver, const char* form, std::function<TQuery&()> consulta, int codigo,
             std::vector<int>& oferecidos) {
    // The query comes as a function because the search form does not exist yet when the script is
    // written; it is called once the form is open. The list of codes is filled at that time too,
    // through a reference, so it must outlive the driver's run.
    driver.ExpectForm(form)
        .Do("the pick", [consulta, codigo, &oferecidos](TCustomForm&) {
            // The codes are read before the pick, as reading them moves the query away from the
            // chosen row.
            oferecidos = Codigos(consulta());
            consulta().Locate("Código", Variant(codigo));
        })
        .Click("B_OK");
}

TEST_F(TituloReceberDetalhe, F3SearchesOnlyWhenTheButtonIsOnAndTheAgentsMayBeTheClients) {
    Agentes(Conn());
    NovoTitulo();
    struct Caso {
        int filtra;
        std::vector<int> oferecidos;
    };
    // Without the filter the three agents are offered, the inactive 72 among them; with it just
    // 70, the agent of client 55, remains.
    for (const Caso& c : {Caso{0, {70, 71, 72}}, Caso{1, {70}}}) {
        SCOPED_TRACE(c.filtra);
        Exec("update vorna.config_vorna set filtra_agente_titulo_receber = " + std::to_string(c.filtra));
        // The agent of the case before is cleared, so finding 70 below proves that this search
        // filled it in.
        Q().FieldByName("CODIGO_REPRESENTANTE")->Clear();
        std::vector<int> oferecidos;
        UiDriver driver;
        Escolhe(driver, "F_PesquisaGlobal", []() -> TQuery& { return *F_PesquisaGlobal->Query; }, 70, oferecidos);
        // The key is passed by reference. A search that was opened sets it to 0, so that the key
        // is not handled again.
        unsigned short key = VK_F3;
        detalhe->Editores[D::cAgente]->KeyDown(key, ssNone);
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.StepsLeft(), 0);
        EXPECT_EQ(key, 0);
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(Q().FieldByName("CODIGO_REPRESENTANTE")->AsInteger(), 70);
        EXPECT_EQ(Q().FieldByName("RAZAO_SOCIAL_REPRESENTANTE")->AsString(), "AGENTE DO CLIENTE");
    }
    // The editor's key follows its button: with the button off no form opens, and the key is left
    // as it was for others to handle.
    detalhe->Botoes[D::cAgente]->SetEnabled(false);
    UiDriver driver;
    unsigned short key = VK_F3;
    detalhe->Editores[D::cAgente]->KeyDown(key, ssNone);
    EXPECT_EQ(key, VK_F3);
    EXPECT_TRUE(driver.FormsShown().empty());
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    Q().Cancel();
}

TEST_F(TituloReceberDetalhe, TheTransferorIssuerAndAgentExitsNameTheCodeAndRefuseAnInactiveEntity) {
    Agentes(Conn());
    struct Caso {
        D::TCampo campo;
        const char* coluna;
        int codigo;
        const char* nome;       // the description written beside the code
        const char* mensagem;   // the refusal, or empty
    };
    const char* kDescricao[] = {"RAZAO_SOCIAL_CEDENTE", "EMITENTE", "RAZAO_SOCIAL_REPRESENTANTE"};
    // An unknown code, 999, is not treated alike: the transferor's exit refuses it with the text
    // for inactive ones, while the issuer's and the agent's accept it and leave the name blank.
    const Caso casos[] = {
        {D::cCedente, "CODIGO_CEDENTE", 55, "CLIENTE CINQUENTA E CINCO", ""},
        {D::cCedente, "CODIGO_CEDENTE", 56, "CLIENTE INATIVO",
         "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {D::cCedente, "CODIGO_CEDENTE", 999, "",
         "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {D::cEmitente, "CODIGO_CLIENTE_EMITENTE", 55, "CLIENTE CINQUENTA E CINCO", ""},
        {D::cEmitente, "CODIGO_CLIENTE_EMITENTE", 56, "CLIENTE INATIVO",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {D::cEmitente, "CODIGO_CLIENTE_EMITENTE", 999, "", ""},
        {D::cAgente, "CODIGO_REPRESENTANTE", 71, "OUTRO AGENTE", ""},
        {D::cAgente, "CODIGO_REPRESENTANTE", 72, "AGENTE INATIVO",
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {D::cAgente, "CODIGO_REPRESENTANTE", 999, "", ""},
    };
    NovoTitulo();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + " " + std::to_string(c.codigo));
        Q().FieldByName(c.coluna)->SetAsFloat(c.codigo);
        UiDriver driver;
        driver.AnswerRemaining(mbOK);
        // The refusal is noted here and compared after the call, so that accepted and refused
        // cases can go through the same checks.
        bool recusado = false;
        try {
            detalhe->CampoExit(c.campo);
        } catch (const EAbort&) {
            recusado = true;
        }
        // A case is refused exactly when its message is not empty.
        EXPECT_EQ(recusado, *c.mensagem != 0);
        ASSERT_EQ(driver.Messages().size(), recusado ? 1u : 0u) << driver.Trail();
        if (recusado) {
            EXPECT_EQ(driver.Messages()[0].text, c.mensagem);
            EXPECT_EQ(driver.Messages()[0].icon, mtError);
        }
        const char* descricao = kDescricao[c.campo == D::cCedente ? 0 : c.campo == D::cEmitente ? 1 : 2];
        // The name is expected even after a refusal, in the field and in the label: the inactive
        // one is shown to the user by name.
        EXPECT_EQ(Q().FieldByName(descricao)->AsString(), c.nome);
        EXPECT_EQ(detalhe->Descricoes[c.campo]->Caption(), c.nome);
        EXPECT_EQ(Q().FieldByName(c.coluna)->AsInteger(), c.codigo);   // the code stays for the user to mend
        Q().FieldByName(c.coluna)->Clear();   // so that leaving it later (the focus moves) passes
    }
    Q().Cancel();
}

TEST_F(TituloReceberDetalhe, TheInvoiceEditorsCarryTheAccountsKeysAndTheExchangeClosingTheDiscountsExit) {
    Abre(103);
    Q().Edit();
    // The bank is set first, and the account searched for below, number 20, is one of that bank.
    Q().FieldByName("CODIGO_BANCO")->SetAsFloat(341);
    UiDriver driver;
    driver.ExpectForm("F_PesquisaGlobal")
        .Do("the Itaú account", [&](TCustomForm&) { F_PesquisaGlobal->Query->Locate("ID", Variant(20)); })
        .Click("B_OK");
    unsigned short key = VK_F3;
    // The account's search key works from the invoice's editor as well and fills in the same
    // fields: account, number and name.
    detalhe->EditoresNota[0]->KeyDown(key, ssNone);
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(driver.StepsLeft(), 0);
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 20);
    EXPECT_EQ(Q().FieldByName("NUMERO_CONTA")->AsString(), "4567");
    EXPECT_EQ(Q().FieldByName("NOME_CONTA_CORRENTE")->AsString(), "CONTA ITAU");
    EXPECT_TRUE(detalhe->EditoresNota[2]->ReadOnly());

    // A typed account number is looked up when an invoice editor is left, as when the account's is.
    Q().FieldByName("NUMERO_CONTA")->SetAsString("8888");
    // The change is signalled before the exit, as typing would do; the exit then finds 8888, the
    // number of account 30.
    detalhe->EditoresNota[1]->OnChange(detalhe->EditoresNota[1]);
    detalhe->EditoresNota[1]->OnExit(detalhe->EditoresNota[1]);
    EXPECT_EQ(Q().FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 30);

    Q().FieldByName("DESCONTO")->Clear();
    detalhe->edtValorFechamentoCambio->OnExit(detalhe->edtValorFechamentoCambio);
    // Checked apart from the value, because a null read as a number would give 0 as well; the exit
    // has to write a real zero.
    EXPECT_FALSE(Q().FieldByName("DESCONTO")->IsNull());
    EXPECT_EQ(Q().FieldByName("DESCONTO")->AsFloat(), 0);
    Q().Cancel();
}

TEST_F(TituloReceberDetalhe, TheCostObjectSearchOffersTheAccountsCostObjectsUnderTheUnifiedChart) {
    // Object 84 is inactive. It is linked to the account further down all the same, to show that
    // the link alone does not bring it into the search.
    Exec("insert into vorna_ger.objeto_custo values (81, 'LOJA', 1), (82, 'FABRICA', 1), (83, 'ESCRITORIO', 1),"
         " (84, 'ANTIGO', 0)");
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, possui_centro_custo)"
         " values (1, 7, '3101', 1)");
    Exec("insert into vorna_fis.conta_contabil_objeto_custo values (1, 81), (1, 82), (1, 84)");
    // Hidden until the company requires a cost object; then it stays.
    const auto visivel = [&] {
        // The editor, its button and its description must show together; one of the three alone
        // would be of no use.
        return detalhe->Editores[D::cObjetoCusto]->Visible() && detalhe->Botoes[D::cObjetoCusto]->Visible() &&
               detalhe->Descricoes[D::cObjetoCusto]->Visible();
    };
    EXPECT_FALSE(visivel());
    Exec("update vorna_fin.parametros set obrigatorio_objeto_custo = 1");
    NovoTitulo();
    // Leaving the company is what reads the parameter again, so this exit brings the cost object
    // into view.
    detalhe->CampoExit(D::cEmpresa);
    EXPECT_TRUE(visivel());
    Exec("update vorna_fin.parametros set obrigatorio_objeto_custo = 0");
    detalhe->CampoExit(D::cEmpresa);
    EXPECT_TRUE(visivel());
    Q().Cancel();
    struct Caso {
        int unificado;
        std::vector<int> oferecidos;
    };
    // Without the unified chart the three active objects are offered. With it the account of
    // commitment 3101 limits them to 81 and 82; 83 is not linked, and 84 is linked but inactive.
    for (const Caso& c : {Caso{0, {81, 82, 83}}, Caso{1, {81, 82}}}) {
        SCOPED_TRACE(c.unificado);
        NovoTitulo();
        detalhe->plano_contas_unificado = c.unificado;
        std::vector<int> oferecidos;
        UiDriver driver;
        Escolhe(driver, "F_PesquisaGlobal5", []() -> TQuery& { return *F_PesquisaGlobal5->Query; }, 82, oferecidos);
        detalhe->Botoes[D::cObjetoCusto]->Click();
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(oferecidos, c.oferecidos);
        EXPECT_EQ(Q().FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 82);
        EXPECT_EQ(Q().FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "FABRICA");
        Q().Cancel();
    }
}

TEST_F(TituloReceberDetalhe, ANewTitleInAnotherCurrencyTakesItsRatesAndShowsTheForeignPanels) {
    Exec("insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$'),"
         " (3, 'EURO', 'EUR')");
    // The clock stands at 02/04/2025, so the dollar's rate of the day is 5.5. The euro has a 0 for
    // that day and 4.2 for the day before.
    Exec("insert into vorna_fin.cotacao_indice values (2, date '2025-04-01', 5.4), (2, date '2025-04-02', 5.5),"
         " (3, date '2025-04-01', 4.2), (3, date '2025-04-02', 0)");
    struct Caso {
        int indice;
        const char* origem;
        double cambio, hoje;
    };
    // The listed titles are in reais, so the list's rate columns open as numbers.
    Exec("update vorna_fin.titulo_receber set codigo_indice = 1");
    // The rate kept on the title is the day's own, so the euro's is 0, while today's quotation
    // passes over the zero and takes 4.2. With origin F the title's rate comes out as 1000, its
    // value, and the quotation is still the dollar's 5.5.
    const Caso casos[] = {{2, "D", 5.5, 5.5}, {3, "D", 0, 4.2}, {2, "F", 1000, 5.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.indice) + c.origem);
        NovoTitulo(1000);
        detalhe->FormShow(nullptr);
        Q().FieldByName("ORIGEM")->SetAsString(c.origem);
        Q().FieldByName("CODIGO_INDICE")->SetAsFloat(c.indice);
        detalhe->CampoExit(D::cMoeda);
        detalhe->CampoExit(D::cValor);
        EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_CAMBIO")->AsFloat(), c.cambio);
        EXPECT_DOUBLE_EQ(Q().FieldByName("COTACAO_HOJE")->AsFloat(), c.hoje);
        EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_TOTAL_CONVERTIDO")->AsFloat(), 1000);
        // The quotation panel has a query of its own, so it is checked against the same number as
        // the title's field.
        EXPECT_EQ(detalhe->Q_Cotacao->FieldByName("COTACAO_HOJE")->DisplayText(), FormatFloat(",0.00", c.hoje));
        EXPECT_TRUE(detalhe->pnlCotacao->Visible());
        EXPECT_TRUE(detalhe->pnlMoedaEstrangeira->Visible());
        EXPECT_EQ(detalhe->pnlMoedaEstrangeira->Caption(), c.indice == 2 ? "US$" : "EUR");
        for (TDBText* cifra : detalhe->CifrasMoedaNacional) EXPECT_TRUE(cifra->Visible());
        Q().Cancel();
    }

    NovoTitulo(1000);
    detalhe->FormShow(nullptr);
    Q().FieldByName("CODIGO_INDICE")->SetAsFloat(2);
    detalhe->CampoExit(D::cValor);
    // 1000 dollars at 5.5 are 5500 in national currency, and on a title with nothing received the
    // open value is the same.
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_CONVERTIDO")->AsFloat(), 5500);
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_ABERTO")->AsFloat(), 5500);
    TWinControl& historico = *detalhe->pnlMoedaNacional->Parent();
    // The order among the parent's controls is checked as well as the positions: the quotation
    // comes just before the foreign panel, which is last.
    EXPECT_EQ(historico.Controls(historico.ControlCount() - 2), detalhe->pnlCotacao);
    EXPECT_EQ(historico.Controls(historico.ControlCount() - 1), detalhe->pnlMoedaEstrangeira);
    EXPECT_EQ(detalhe->pnlCotacao->Left, 602);
    EXPECT_EQ(detalhe->pnlMoedaEstrangeira->Left, 680);
    // The national panel runs from 185 to 594 (185 + 409), which leaves 8 before the quotation at
    // 602. Without the two other panels it widens to 608.
    EXPECT_EQ(detalhe->pnlMoedaNacional->Left, 185);
    EXPECT_EQ(detalhe->pnlMoedaNacional->Width, 409);

    // Back to the national currency: its rate is 1 and only the national panel stays.
    Q().FieldByName("CODIGO_INDICE")->SetAsFloat(1);
    auto* valor = dynamic_cast<TNumericField*>(Q().FieldByName("VALOR"));
    ASSERT_NE(valor, nullptr);
    // A format unlike the usual one, so that its copy can be recognised: the other money fields
    // must take it over from the title's value.
    valor->DisplayFormat = "#,##0.000";
    detalhe->CampoExit(D::cMoeda);
    detalhe->CampoExit(D::cValor);
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_CONVERTIDO")->AsFloat(), 1000);
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_ABERTO")->AsFloat(), 5500);   // kept: only another index converts it
    EXPECT_DOUBLE_EQ(Q().FieldByName("COTACAO_HOJE")->AsFloat(), 1);
    EXPECT_TRUE(detalhe->pnlMoedaNacional->Visible());
    EXPECT_FALSE(detalhe->pnlCotacao->Visible());
    EXPECT_FALSE(detalhe->pnlMoedaEstrangeira->Visible());
    EXPECT_EQ(detalhe->pnlMoedaNacional->Width, 608);
    for (TDBText* cifra : detalhe->CifrasMoedaNacional) EXPECT_FALSE(cifra->Visible());
    for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
        EXPECT_EQ(dynamic_cast<TNumericField*>(Q().FieldByName(c))->DisplayFormat, "#,##0.000") << c;
    valor->DisplayFormat = ",0.00";
    Q().Cancel();
}

TEST_F(TituloReceberDetalhe, TheProfitAndLossValueIsTheStoredOpenValueAtTheChosenIndex) {
    // The tab for profits and losses is shown when this setting is on.
    Exec("update vorna.config_vorna set controla_lucro_perda = 1");
    Exec("insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$'), (2, 'DOLAR', 'US$')");
    // The title falls due on 10/04, between the two rates. The one of 09/04 is used and not the
    // later one: 10 at 5.5 gives 55.
    Exec("insert into vorna_fin.cotacao_indice values (2, date '2025-04-09', 5.5), (2, date '2025-04-11', 6)");
    Abre(103);
    Q().Edit();
    detalhe->FormShow(nullptr);
    EXPECT_TRUE(detalhe->tsLucrosPerdas->TabVisible);
    Q().FieldByName("VALOR")->SetAsFloat(20);   // not stored: the stored open value counts
    ASSERT_TRUE(detalhe->cbIndiceLucroPerda->UserSelectText("DOLAR"));
    detalhe->cbIndiceLucroPerda->OnExit(detalhe->cbIndiceLucroPerda);
    EXPECT_EQ(Q().FieldByName("CODIGO_INDICE_LUCRO_PERDA")->AsInteger(), 2);
    // With the unsaved 20 the result would have been 110, and with the rate of 11/04 it would have
    // been 60.
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_LUCRO_PERDA")->AsFloat(), 55);
    Q().Cancel();
}

TEST_F(TituloReceberDetalhe, AnApprovedTitleWithAnInactiveCommitmentStillOpensLocked) {
    Exec("insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
         " values (3102, 'ANTIGO', 0, 1, 1)");
    Exec("update vorna_fin.titulo_receber set codigo_empenho = 3102 where sequencial_titulo_receber = 102");
    // A new title is shown first and leaves the editors free, so the locks found later cannot be
    // left over from an earlier showing.
    NovoTitulo();
    detalhe->FormShow(nullptr);
    EXPECT_FALSE(Travado(D::cValor));
    Q().Cancel();
    Abre(102);
    Q().Edit();
    UiDriver driver;
    // Opening this title warns about its commitment. The box is answered and the opening must go
    // on, since the locks of an approved title still have to be set.
    driver.AnswerRemaining(mbOK);
    detalhe->FormShow(nullptr);
    ASSERT_FALSE(driver.Messages().empty());
    EXPECT_EQ(driver.Messages()[0].text, "Empenho Desativado!!");
    // The focus goes to the commitment, the field the message is about.
    EXPECT_TRUE(detalhe->Editores[D::cEmpenho]->Focused());
    for (D::TCampo c : {D::cValor, D::cNumero, D::cCliente, D::cAgente, D::cVencimento}) EXPECT_TRUE(Travado(c)) << c;
    // The inactive code is kept, so that merely opening the title does not change it.
    EXPECT_EQ(Q().FieldByName("CODIGO_EMPENHO")->AsInteger(), 3102);
    Q().Cancel();
}

// A value exactly halfway goes to the even neighbour: 0.125 is 12.5 hundredths and becomes 12,
// while 0.135 is 13.5 and becomes 14. At four places 1.00005 is 10000.5 and goes down to 10000.
// 700.014 is no half and rounds in the ordinary way.
TEST(ArredondaValor, HalvesGoToEven) {
    EXPECT_DOUBLE_EQ(TF_Titulo_Receber_Novo::ArredondaValor(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_Titulo_Receber_Novo::ArredondaValor(2, 0.135), 0.14);
    EXPECT_DOUBLE_EQ(TF_Titulo_Receber_Novo::ArredondaValor(4, 1.00005), 1.0);
    EXPECT_DOUBLE_EQ(TF_Titulo_Receber_Novo::ArredondaValor(2, 700.014), 700.01);
}

}  // namespace
}  // namespace vorna::test
