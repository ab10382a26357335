// The returns assistant's order dataset on the host schema: the order with its display columns and
// totals, the update statements' null rules, the key and defaults of a new order, and the order
// rules that refuse a post, each with its exact text, run from the return order entry.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "sales/returns/pedido_devolucao_fixture.h"

namespace vorna::test {
namespace {

using AssistentePedido = PedidoDevolucaoBase;

// The database is changed step by step while one query is reopened after the changes, so later
// expectations depend on earlier statements. Moving a block changes the totals and states that the
// following blocks see.
TEST_F(AssistentePedido, TheOrderRowCarriesItsNamesTotalsAndState) {
    Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'EMPRESA UM')");
    TQuery& p = QPedido();
    // Closes the query before setting the key and opening it again, so that the row is fetched
    // anew. Without the reopen, the fields would still show the row as it was before the latest
    // Exec.
    auto abre = [&p](double pedido) {
        p.Close();
        p.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        p.Open();
    };
    abre(5001);
    // Stops the test here if the row is absent or doubled, because the field checks below read the
    // current row.
    ASSERT_EQ(p.RecordCount(), 1);
    // Values are compared as display text, so the date is in day/month/year form and an unset
    // column is the empty string. CODIGO_EQUIPE_VENDA is empty here because the order has no sales
    // team yet; it is filled further down.
    const std::vector<std::pair<const char*, const char*>> nomes = {
        {"EMISSAO", "03/02/2025"},         {"RAZAO_SOCIAL", "EMPRESA UM"},
        {"REGIAO_VENDA", "SUL"},           {"CODIGO_ENTIDADE_CLIENTE", "10"},
        {"NOME_FANTASIA_CLIENTE", "CLIENTE DEZ"}, {"RAZAO_SOCIAL_CLIENTE", "CLIENTE DEZ LTDA"},
        {"SEQUENCIAL_SITUACAO_CLIENTE", "3"}, {"DESCRICAO_SITUACAO_CLIENTE", "LIBERADO"},
        {"TABELA_CLIENTE", ""},            {"NUMERO_TABELA", "300"},
        {"DESCRICAO_TABELA_PRECO", "TABELA 300"}, {"CODIGO_CONDICAO_PAGAMENTO", "400"},
        {"DESCRICAO_CONDICAO_PAGAMENTO", "30 DIAS"}, {"CODIGO_ENTIDADE_REPRESENTANTE", "20"},
        {"RAZAO_SOCIAL_REPRESENTANTE", "AGENTE VINTE LTDA"}, {"NOME_FANTASIA_REPRESENTANTE", "AGENTE VINTE"},
        {"DESCRICAO_ESPECIE_COBRANCA", "BOLETO"}, {"DESCRICAO_CATEGORIA", "REFATURAMENTO"},
        {"PEDIDO_MINIMO", "100"},          {"CODIGO_EQUIPE_VENDA", ""},
    };
    for (const auto& [campo, valor] : nomes) EXPECT_EQ(Texto(p, campo), valor) << campo;

    // The order's state as its items, load list and invoices come (the minimum is 100,00).
    struct Estado {
        // The SQL statement run before this state is checked. An empty string means the order is
        // checked as the fixture left it.
        const char* passo;
        // Expected in both VALOR_TOTAL and VALOR_TOTAL_GERAL, which stay equal in these states.
        const char* valorTotal;
        const char* peso;
        const char* itens;
        // Expected value of the calculated SITUACAO_PEDIDO, not of the situacao column in the
        // pedido table. It is E while the total is below the minimum and C once the total has
        // passed it.
        const char* situacao;
        const char* condicao;
    };
    // The states are cumulative. The first item is 40 x 2 = 80,00 with weight 40,0, still under
    // the minimum of 100,00, hence E. The second adds 615,00 and 61,5 of weight: its 3 units count
    // as 20,5 each and the price of 10 applies to the weight, 61,5 x 10. That gives 695,00 and
    // 101,5, hence C. The last row keeps the load list in place, so it also shows that FATURADO
    // wins over EXPEDIDO.
    const Estado estados[] = {
        {"", "0,00", "0,0", "0", "E", "ABERTO"},
        {"insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
         "valor_unitario, tipo_unidade_medida) values (9002, 5001, 102, 40, 2, 'P')",
         "80,00", "40,0", "1", "E", "ABERTO"},
        {"insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
         "valor_unitario, tipo_unidade_medida) values (9001, 5001, 101, 3, 10, 'U')",
         "695,00", "101,5", "2", "C", "ABERTO"},
        {"update vorna_ven.pedido set sequencial_romaneio = 4 where sequencial_pedido = 5001", "695,00", "101,5", "2",
         "C", "EXPEDIDO"},
        {"insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, sequencial_pedido) values (1, 77, 5001)",
         "695,00", "101,5", "2", "C", "FATURADO"},
    };
    // Load list 4 is created before the loop because the fourth state points the order at it; its
    // seal number is read back after the loop.
    Exec("insert into vorna_ven.romaneio (sequencial_romaneio, numero_lacre) values (4, 'L-9')");
    for (const Estado& e : estados) {
        SCOPED_TRACE(e.passo);
        if (*e.passo) Exec(e.passo);
        abre(5001);
        EXPECT_EQ(Texto(p, "VALOR_TOTAL"), e.valorTotal);
        EXPECT_EQ(Texto(p, "VALOR_TOTAL_GERAL"), e.valorTotal);
        EXPECT_EQ(Texto(p, "TOTAL_PESO"), e.peso);
        EXPECT_EQ(Texto(p, "QUANTIA_ITENS"), e.itens);
        // Stays at 1 while the number of items goes from 0 to 2, so it does not grow with the item
        // rows.
        EXPECT_EQ(Texto(p, "TOTAL_PEDIDO"), "1");
        EXPECT_EQ(Texto(p, "SITUACAO_PEDIDO"), e.situacao);
        EXPECT_EQ(Texto(p, "CONDICAO_PEDIDO"), e.condicao);
    }
    EXPECT_EQ(Texto(p, "NUMERO_LACRE"), "L-9");
    // The invoice inserted above has key 1 and number 77; the field is expected to give 1, not 77.
    EXPECT_EQ(Texto(p, "NOTA_SAIDA"), "1");

    // An order of a sales team comes from the second branch; a cancelled order not at all.
    Exec("insert into vorna_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) values (3, 33, 'NORTE')");
    // Setting the team moves the order from one branch of the query to the other. The count of 1
    // below shows that it is not returned by both, and the unchanged 695,00 shows that the team
    // branch calculates the same total.
    Exec("update vorna_ven.pedido set id_equipe_venda = 3 where sequencial_pedido = 5001");
    abre(5001);
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(Texto(p, "CODIGO_EQUIPE_VENDA"), "33");
    EXPECT_EQ(Texto(p, "DESCRICAO_EQUIPE_VENDA"), "NORTE");
    EXPECT_EQ(Texto(p, "VALOR_TOTAL"), "695,00");
    // This C is the stored situacao column and means cancelled. It is unrelated to the C expected
    // from SITUACAO_PEDIDO above, which came from reaching the minimum.
    Exec("update vorna_ven.pedido set situacao = 'C' where sequencial_pedido = 5001");
    abre(5001);
    EXPECT_TRUE(p.IsEmpty());
}

// The nulls are replaced on the way to the table, so the check reads the stored row with its own
// select rather than the dataset's fields.
TEST_F(AssistentePedido, TheUpdateStoresNullDiscountsCommissionReferenceAndMarketAsTheirDefaults) {
    UiDriver ui;
    TQuery& p = QPedido();
    p.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5001);
    p.Open();
    p.Edit();
    // Same order as the first seven columns of the select below: the five numbers are stored as 0,
    // the client's reference as S/N and the market as I.
    for (const char* c : {"COMISSAO", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO", "DESCONTO_DUPLICATA",
                          "DESCONTO_ESPECIAL", "PEDIDO_CLIENTE", "MERCADO"})
        p.FieldByName(c)->Clear();
    // An ordinary change made alongside the cleared fields, to show that a value which is not null
    // is stored as typed.
    p.FieldByName("OBSERVACAO")->SetAsString("ALTERADO");
    p.Post();
    // Post ends the edit in the dataset, ApplyUpdates sends the update statement to the database
    // and CommitUpdates then clears the pending changes. The select below depends on the second
    // step having run.
    p.ApplyUpdates();
    p.CommitUpdates();
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(Rows("select comissao, desconto_promocional, desconto_concedido, desconto_duplicata, desconto_especial, "
                   "pedido_cliente, mercado, observacao, numero_pedido, situacao from vorna_ven.pedido "
                   "where sequencial_pedido = 5001"),
              "0|0|0|0|0|S/N|I|ALTERADO|5001|F");
}

TEST_F(AssistentePedido, ANewOrderTakesItsKeyFromTheCompanysSequenceAndRecordsAnOccurrenceWhenNumbered) {
    struct Caso {
        // Written as an SQL literal, with its own quotes, so that null can be passed without them.
        const char* sequencia;   // VORNA_VEN.PARAMETROS.SQ_PEDIDO
        int numera;              // CONFIG_VORNA.CONTROLA_NUMERACAO_PEDIDO
        const char* chave;
        // Running count of rows in the occurrence table, not the number added by this case.
        const char* ocorrencias;
    };
    // The order of the cases matters. The first takes 6001 from the sequence and records an
    // occurrence. The second has no sequence configured, gets key 1 and records another. The third
    // draws 6002, the next number, but with numbering off the count stays at 2.
    const Caso casos[] = {
        {"'VORNA_VEN.SQ_PEDIDO_1'", 1, "6001", "1"},
        {"null", 1, "1", "2"},
        {"'VORNA_VEN.SQ_PEDIDO_1'", 0, "6002", "2"},
    };
    TQuery& p = QPedido();
    p.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5001);
    p.Open();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia + std::string(" ") + std::to_string(c.numera));
        Exec(std::string("update vorna_ven.parametros set sq_pedido = ") + c.sequencia);
        Exec("update vorna.config_vorna set controla_numeracao_pedido = " + std::to_string(c.numera));
        // The settings are changed while the query stays open, so the expected results hold only
        // if they are read at the time of each insert. The key, the order number and the two zero
        // percentages are already there before anything is posted.
        p.Insert();
        EXPECT_EQ(Texto(p, "SEQUENCIAL_PEDIDO"), c.chave);
        EXPECT_EQ(p.FieldByName("NUMERO_PEDIDO")->AsString(), c.chave);
        EXPECT_EQ(Texto(p, "PERCENTUAL_FATURAMENTO"), "0");
        EXPECT_EQ(Texto(p, "PERCENTUAL_RECEBIMENTO"), "0");
        // The assistant keeps the new key as a number as well, and it has to agree with the key
        // field of the inserted row.
        EXPECT_EQ(assistente->pedido, std::stod(c.chave));
        EXPECT_EQ(Rows("select count(*) from vorna_ven.ocorrencia_pedido"), c.ocorrencias);
        // Cancel drops the unsaved order and lets the next case insert again. The occurrence row
        // and the number drawn from the sequence remain, which is why the counts add up and the
        // third key is 6002 instead of 6001.
        p.Cancel();
    }
    // Key 6002 is absent because its insert ran with numbering off. Keys 1 and 6001 are present
    // although both orders were cancelled.
    EXPECT_EQ(Rows("select sequencial_pedido from vorna_ven.ocorrencia_pedido order by 1"), "1;6001");
}

// ---- the order rules: one case each, the order typed and added, refused or stored.

struct Regra {
    const char* nome;
    // SQL statements run in this order before the entry screen opens.
    std::vector<std::string> dados;                // changes to the fixture
    // Queues extra input after the header, so it can overwrite what the header typed. Leave it as
    // nullptr when the usual header is enough.
    std::function<void(UiDriver&)> digita;         // after the usual header
    const char* mensagem;                          // nullptr: the order is stored
    // Compared only when a message is expected; rows that store the order carry mtCustom as a
    // filler.
    TMsgDlgType tipo;
    // Region, team and section joined by bars, with null shown as empty: "5|2|" is region 5, team
    // 2 and no section. It is nullptr in refused cases, where it is not read.
    const char* gravado;                           // the stored order's checked columns
};

// GoogleTest prints the parameter through this operator, so a failing case shows its name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const Regra& r) { return os << r.nome; }

// The key can be fixed at 6001 because the order under test takes the first number of the
// sequence.
const char* const kColunasGravadas = "select sequencial_regiao_venda, id_equipe_venda, id_secao_comercial "
                                     "from vorna_ven.pedido where sequencial_pedido = 6001";

// The write is queued here and runs later, once the screen is open, so the value is captured by
// copy. The field name is captured as a bare pointer and must outlive the script; the callers pass
// string literals.
void Escreve(UiDriver& ui, const char* campo, const Variant& valor) {
    ui.Do(std::string("write ") + campo, [campo, valor](TCustomForm& f) {
        PedidoDevolucaoBase::Digitacao(f).MainTable->FieldByName(campo)->SetAsVariant(valor);
    });
}

// Expected when team code 11 is typed but belongs to the user OUTRO. The texts are compared as
// they stand, including the \r line breaks and odd spaces or punctuation.
const char* const kUsuarioSemEquipe =
    "O usuário \"DEMO\" não possui permissão de cadastro de pedidos\r"
    "na Equipe de Venda informada ou a equipe de venda não existe.\r\rInforme uma Equipe de Venda válida!";
// Expected when no team is typed and none is linked to the user.
const char* const kUsuarioSemEquipes =
    "O usuário \"DEMO\" não possui permissão de cadastro de pedidos\r"
    "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.";
// Expected when no team is typed and the user has two. With exactly one link the order is stored
// with that team instead.
const char* const kUsuarioVariasEquipes =
    "O usuário \"DEMO\" possui permissão de cadastro de pedidos \r"
    "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.";
// Expected with category filter 0 and also with 9, which falls back to the same check. It is
// expected too when the category is restricted by company and allowed just for company 2.
const char* const kCategoriaAgente =
    "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!";
// Expected with category filter 1. That case deletes nothing, since the fixture gives the client
// no category of its own.
const char* const kCategoriaCliente =
    "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!";
// Expected with filters 2 and 3 when neither agent nor client has the category. Under filter 3 the
// client's row (7, 10) is enough for the order to be stored, even with the agent's rows deleted.
const char* const kCategoriaAgenteCliente =
    "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!";
const char* const kSemCategoriaDoAgente = "delete from vorna_ven.categoria_pedido_representante";

// The value is spliced into the statement unchanged, so text needs its own quotes: "'E'" gives =
// 'E', while "1" gives = 1.
std::string Filtro(const char* coluna, const char* valor) {
    return std::string("update vorna_ven.parametros set ") + coluna + " = " + valor;
}

// Ids and codes differ on purpose in the checks: code 12 is typed, and id 2 is what the order
// stores. This string must stay above kRegras, which copies it during initialisation in order of
// definition.
const std::string kEquipes = "insert into vorna_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) "
                             "select 1, 11, 'NORTE' from dual union all select 2, 12, 'SUL' from dual";

// The plain fixture order passes the rules, so a row changes just what its rule needs. Where a
// rule can go both ways, a refusing row is paired with a storing one: a block dated 01/01 and
// lifted on 01/02 passes, the reverse is refused. Region 5 comes from the client unless 9 is
// typed. Under filter R the agent's region must be linked to the user, unless the user's
// visualizar_pedidos is 1. A section typed for a client without sections is dropped, not refused.
const Regra kRegras[] = {
    {"blocked by the latest history row",
     {"insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/01/2025','dd/mm/yyyy'), 'L')",
      "insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/02/2025','dd/mm/yyyy'), 'B')"},
     nullptr, "Não é possível realizar esta operação com um Cliente Bloqueado!", mtError, nullptr},
    {"a block lifted later passes",
     {"insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/01/2025','dd/mm/yyyy'), 'B')",
      "insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/02/2025','dd/mm/yyyy'), 'L')"},
     nullptr, nullptr, mtCustom, "5||"},
    {"client not of the agent", {"delete from vorna_fin.cliente_representante"}, nullptr,
     "Esse Cliente não é desse Representante!", mtError, nullptr},
    {"no sales region", {"update vorna_fin.cliente set sequencial_regiao_venda = null"}, nullptr,
     " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o cliente ou informe uma "
     "região \r na tela de seleção de pedidos.",
     mtInformation, nullptr},
    {"the order's own region stays",
     {"update vorna_fin.cliente set sequencial_regiao_venda = null"},
     [](UiDriver& ui) { Escreve(ui, "SEQUENCIAL_REGIAO_VENDA", 9); }, nullptr, mtCustom, "9||"},
    {"team typed that is not the user's",
     {Filtro("filtro_digitacao_pedido", "'E'"), kEquipes,
      "insert into vorna_ven.equipe_venda_usuario values (1, 'OUTRO')"},
     [](UiDriver& ui) { Escreve(ui, "CODIGO_EQUIPE_VENDA", 11); }, kUsuarioSemEquipe, mtInformation, nullptr},
    {"no team typed, the user has none",
     {Filtro("filtro_digitacao_pedido", "'E'"), kEquipes}, nullptr, kUsuarioSemEquipes, mtInformation, nullptr},
    {"no team typed, the user has two",
     {Filtro("filtro_digitacao_pedido", "'E'"), kEquipes,
      "insert into vorna_ven.equipe_venda_usuario values (1, 'DEMO')",
      "insert into vorna_ven.equipe_venda_usuario values (2, 'DEMO')"},
     nullptr, kUsuarioVariasEquipes, mtInformation, nullptr},
    {"no team typed, the user's only one is taken",
     {Filtro("filtro_digitacao_pedido", "'E'"), kEquipes, "insert into vorna_ven.equipe_venda_usuario values (2, 'DEMO')"},
     nullptr, nullptr, mtCustom, "5|2|"},
    {"team typed among the user's", {Filtro("filtro_digitacao_pedido", "'E'"), kEquipes,
                                     "insert into vorna_ven.equipe_venda_usuario values (1, 'DEMO')",
                                     "insert into vorna_ven.equipe_venda_usuario values (2, 'DEMO')"},
     [](UiDriver& ui) { Escreve(ui, "CODIGO_EQUIPE_VENDA", 12); }, nullptr, mtCustom, "5|2|"},
    {"category filter 0", {kSemCategoriaDoAgente}, nullptr, kCategoriaAgente, mtInformation, nullptr},
    {"category filter 1", {Filtro("filtro_categoria_pedido", "1")}, nullptr, kCategoriaCliente, mtInformation, nullptr},
    {"category filter 2", {Filtro("filtro_categoria_pedido", "2"), kSemCategoriaDoAgente}, nullptr,
     kCategoriaAgenteCliente, mtInformation, nullptr},
    {"category filter 3", {Filtro("filtro_categoria_pedido", "3"), kSemCategoriaDoAgente}, nullptr,
     kCategoriaAgenteCliente, mtInformation, nullptr},
    {"category filter 3 takes the client's",
     {Filtro("filtro_categoria_pedido", "3"), kSemCategoriaDoAgente,
      "insert into vorna_ven.categoria_pedido_cliente values (7, 10)"},
     nullptr, nullptr, mtCustom, "5||"},
    {"category filter 9 acts as 0", {Filtro("filtro_categoria_pedido", "9"), kSemCategoriaDoAgente}, nullptr,
     kCategoriaAgente, mtInformation, nullptr},
    {"category only for another company",
     {"update vorna_ven.categoria_pedido set permissao_empresa = 1",
      "insert into vorna_ven.categoria_pedido_empresa values (7, 2)"},
     nullptr, kCategoriaAgente, mtInformation, nullptr},
    {"category for the company",
     {"update vorna_ven.categoria_pedido set permissao_empresa = 1",
      "insert into vorna_ven.categoria_pedido_empresa values (7, 1)"},
     nullptr, nullptr, mtCustom, "5||"},
    {"price table not the agent's", {"delete from vorna_ven.tabela_preco_representante"}, nullptr,
     "Essa Tabela de Preço não pertence a este Representante!", mtError, nullptr},
    {"payment condition not for the client's situation", {"delete from vorna_fin.condicao_situacao"}, nullptr,
     "Esta Condição de Pagamento não é autorizada para este Cliente!", mtError, nullptr},
    {"species not the agent's", {"delete from vorna_fin.especie_cobranca_repres"}, nullptr,
     "Essa Espécie de Pagamento não é desse Representante!", mtError, nullptr},
    {"species not the client's", {},
     [](UiDriver& ui) { ui.Do("client's species", [](TCustomForm& f) { PedidoDevolucaoBase::Digitacao(f).especie_pagamento_cliente = 1; }); },
     "Essa Espécie de Pagamento não é autorizada para este Cliente!", mtError, nullptr},
    {"filter R, agent outside the region", {Filtro("filtro_digitacao_pedido", "'R'")}, nullptr,
     "Este não é um agente válido! ", mtInformation, nullptr},
    {"filter R, a region of another user",
     {Filtro("filtro_digitacao_pedido", "'R'"), "insert into vorna_fin.regiao_representante values (20, 5)",
      "insert into vorna_fin.regiao_usuario values (5, 'OUTRO')"},
     nullptr, "Este não é um agente válido! ", mtInformation, nullptr},
    {"filter R, the user sees every order",
     {Filtro("filtro_digitacao_pedido", "'R'"), "insert into vorna_fin.regiao_representante values (20, 5)",
      "insert into vorna_fin.regiao_usuario values (5, 'OUTRO')",
      "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_pedidos) values (1, 'DEMO', 1)"},
     nullptr, nullptr, mtCustom, "5||"},
    {"filter R, the user's region",
     {Filtro("filtro_digitacao_pedido", "'R'"), "insert into vorna_fin.regiao_representante values (20, 5)",
      "insert into vorna_fin.regiao_usuario values (5, 'DEMO')"},
     nullptr, nullptr, mtCustom, "5||"},
    {"client entity not of the agent", {}, [](UiDriver& ui) { Escreve(ui, "CODIGO_ENTIDADE_CLIENTE", 11); },
     "Este Cliente não pertence ao Agente informado! ", mtInformation, nullptr},
    {"section not the client's",
     {"insert into vorna_ven.secao_comercial values (1, 'AÇOUGUE')", "insert into vorna_ven.secao_comercial values (2, 'PADARIA')",
      "insert into vorna_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente) values (1, 10)"},
     [](UiDriver& ui) { Escreve(ui, "ID_SECAO_COMERCIAL", 2); }, "Seção inválida para o cliente informado !", mtError,
     nullptr},
    {"section of the client",
     {"insert into vorna_ven.secao_comercial values (1, 'AÇOUGUE')",
      "insert into vorna_ven.secao_comercial_cliente (id_secao_comercial, codigo_cliente) values (1, 10)"},
     [](UiDriver& ui) { Escreve(ui, "ID_SECAO_COMERCIAL", 1); }, nullptr, mtCustom, "5||1"},
    {"a client without sections gets none", {}, [](UiDriver& ui) { Escreve(ui, "ID_SECAO_COMERCIAL", 1); }, nullptr,
     mtCustom, "5||"},
};

class RegrasPedido : public PedidoDevolucaoBase, public ::testing::WithParamInterface<Regra> {
protected:
    void SetUp() override {
        // The base set-up has to run first, because it provides the screen whose return items are
        // emptied next.
        PedidoDevolucaoBase::SetUp();
        tela->contexto.itens_devolucao->EmptyDataSet();   // the order alone decides
    }
};

// The steps are queued in the order in which the screen will meet them, and NovoPedido then plays
// them. The checks inside the Do blocks therefore run while the entry screen is open, before the
// cursor or the row is lost by closing it.
TEST_P(RegrasPedido, RefusesThePostWithItsTextOrStoresTheOrder) {
    const Regra& r = GetParam();
    for (const std::string& sql : r.dados) Exec(sql);
    UiDriver ui;
    CabecalhoNaLinha(ui);
    // An empty std::function throws when called, hence the test for rows without extra input.
    if (r.digita) r.digita(ui);
    ui.Click("b_adiciona");
    if (r.mensagem) {
        ui.AnswerMessage(mbOK, r.mensagem).Do("refused", [this](TCustomForm& f) {
            // The refused order must remain in insert mode, so that the user can correct it
            // without typing it again, and nothing may have reached the table.
            EXPECT_EQ(Digitacao(f).MainTable->State(), dsInsert);
            EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 6001"), "0");
        });
        // Closing with the refused row still pending brings up the question about saving;
        // answering No discards it. A stored order closes without that question.
        ui.Close(mrCancel).AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
    } else {
        ui.Do("stored", [this, &r](TCustomForm&) {
            EXPECT_EQ(Rows(kColunasGravadas), r.gravado);
            EXPECT_EQ(Vinculos(), "77|6001");
        });
        ui.Close(mrCancel);
    }
    NovoPedido(ui);
    if (r.mensagem) {
        // Two messages are expected: the refusal and the question on closing. This is an ASSERT
        // because the next line reads the first entry, which would be out of range if the list
        // were empty.
        ASSERT_EQ(ui.Messages().size(), 2u) << ui.Trail();
        EXPECT_EQ(ui.Messages()[0].icon, r.tipo);
    } else {
        // A stored order must raise no message at all, so a warning that still lets the order
        // through fails the case.
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    }
}

// No name generator is given, so the cases are numbered by their position in kRegras; inserting a
// row in the middle shifts the numbers used in test filters.
INSTANTIATE_TEST_SUITE_P(Regras, RegrasPedido, ::testing::ValuesIn(kRegras));

TEST_F(AssistentePedido, AnotherOrderOfTheClientOnTheServersDayAsksAndNoKeepsTheOrderOut) {
    // This test uses the plain fixture, so it empties the return items itself, as RegrasPedido
    // does in its set-up.
    tela->contexto.itens_devolucao->EmptyDataSet();
    // Order 5002 supplies the clash: same client 10, issued on 10/03/2025. The fixture's order
    // 5001, issued on 03/02/2025, does not raise the question.
    Exec("insert into vorna_ven.pedido (sequencial_pedido, codigo_cliente, data_emissao, situacao) "
         "values (5002, 10, to_date('10/03/2025', 'dd/mm/yyyy'), 'A')");
    UiDriver ui;
    CabecalhoNaLinha(ui);
    // One pending order is added twice. After No it stays on the screen and out of the table, so
    // the second click asks again, and Yes stores it under the same key 6001 without drawing a new
    // number.
    ui.Click("b_adiciona")
        .AnswerMessage(mbNo, kMesmoDia)
        .Do("not stored", [this](TCustomForm&) {
            EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 6001"), "0");
        })
        .Click("b_adiciona")
        .AnswerMessage(mbYes, kMesmoDia)
        .Do("stored", [this](TCustomForm&) {
            EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 6001"), "1");
        })
        .Close(mrCancel);
    NovoPedido(ui);
    // Both messages are the same-day question, once for each click. Closing adds no third one,
    // because the order has been stored by then.
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].icon, mtConfirmation);
}

}  // namespace
}  // namespace vorna::test
