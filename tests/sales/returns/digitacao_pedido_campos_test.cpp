// The return order entry's header fields under the scripted user: the rows each pick list offers,
// the exit rules with each text they refuse with, what the client exit fills, which exits act on
// an unchanged order, the keys of the editors, and the sales team bound in the agent check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/forms/C_PesquisaGlobal2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "sales/returns/pedido_devolucao_fixture.h"
#include "support/statement_trace.h"

namespace vorna::test {
namespace {

// The question the entry asks when it is closed with pending changes. Tests on a new order script
// the answer No, so what they typed is not saved. A test on the stored order 5001 must leave the
// record unaltered, or cancel its changes, before closing; otherwise this question turns up
// unexpected.
const char* const kPergunta = "Dados alterados. Deseja gravar o registro?";

// Besides the order fixture: company 1 the user may use and company 2 he may not, and agents and
// clients by sales region (the agent exit takes the agent's code from the entity).
const char* const kDadosCampos[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'VORNA ALIMENTOS')",
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (2, 'VORNA FILIAL')",
    "insert into vorna.usuario_empresa (usuario, codigo_empresa) values ('DEMO', 1)",
    "update vorna_ven.parametros set filtro_digitacao_pedido = 'R'",
};

// Name of the focused control, or an empty text when nothing has the focus, so a lost focus shows
// up as a failed comparison instead of a null dereference.
std::string Focado(TCustomForm& f) { return f.ActiveControl() ? f.ActiveControl()->Name() : ""; }

// Base of most suites here: the order fixture plus the rows of kDadosCampos. It leaves the agent
// filter at 'R', and a test that needs the sales teams switches it to 'E' itself.
class CamposPedido : public PedidoDevolucaoBase {
protected:
    void SetUp() override {
        // The base data has to be in first: the last statement of kDadosCampos is an update, which
        // changes only a parameter row that already exists.
        PedidoDevolucaoBase::SetUp();
        for (const char* sql : kDadosCampos) Exec(sql);
    }
};

// ---- pick lists

// The rows of the open pick list, their columns joined by "|"; the first row current again.
std::vector<std::string> LinhasPesquisa(TCustomForm& f) {
    // The cast is unchecked, so f must really be the pick list. Callers make sure of it by
    // scripting ExpectForm("F_PesquisaGlobal2") before the step that calls this.
    TQuery& q = *static_cast<TF_PesquisaGlobal2&>(f).Query;
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string l;
        // The separator goes before each column but the first, so code 20 and name AGENTE VINTE
        // give "20|AGENTE VINTE". An empty column keeps its separator, so the columns after it do
        // not shift.
        for (int i = 0; i < q.FieldCount(); ++i) l += (i ? "|" : "") + q.Fields()[i]->AsString();
        linhas.push_back(l);
    }
    q.First();
    return linhas;
}

// One pick list case. The column checks run whether or not a row is chosen: when escolha is 0,
// valor and nomeValor are what the stored order already holds.
struct Pesquisa {
    const char* nome;
    // Statements run after the fixture's own data and before the entry is shown.
    std::vector<std::string> dados;
    const char* botao;
    // Compared as a whole, so a missing row, an extra row or a different order fails the case.
    std::vector<std::string> linhas;
    int escolha;             // 1-based; 0 closes the list without choosing
    const char* campo;       // the order's column afterwards
    const char* valor;
    const char* nomeCampo;   // the name the exit filled beside it, and its text
    const char* nomeValor;
};

// Gives the agent and the client one default category and one other each, so both sort keys can be
// seen. Categories 8 (default) and 7 go with agent 20, categories 9 (default) and 10 with client
// 10. Category 7 comes from the fixture, which is why its default mark is cleared here. These
// strings are built at start-up in order of definition, so the array must stay above kPesquisas,
// whose initializer copies it through ComCategorias.
const std::string kCategorias[] = {
    "insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, categoria_default) values "
    "(8, 'PADRAO AGENTE', 1)",
    "insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, categoria_default) values "
    "(9, 'PADRAO CLIENTE', 1)",
    "insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, categoria_default) values "
    "(10, 'CLIENTE', 0)",
    "update vorna_ven.categoria_pedido set categoria_default = 0 where sequencial_categoria_pedido = 7",
    "insert into vorna_ven.categoria_pedido_representante values (8, 20)",
    "insert into vorna_ven.categoria_pedido_cliente values (9, 10)",
    "insert into vorna_ven.categoria_pedido_cliente values (10, 10)",
};

// The shared category rows followed by the filter setting, returned as a fresh list so that each
// case owns its statements.
std::vector<std::string> ComCategorias(const char* filtro) {
    std::vector<std::string> d(std::begin(kCategorias), std::end(kCategorias));
    // The filter is appended without quotes, so "2" ends up in the statement as the number 2.
    d.push_back(std::string("update vorna_ven.parametros set filtro_categoria_pedido = ") + filtro);
    return d;
}

// Several cases add a row that must stay out of the list: company 2 has no link to the user,
// client 11 is tied to agent 21, and table 300 is cancelled. In the species case the types CA, CH
// and AV come out as names, while PE, which has none, is shown as its own code. With category
// filter 2 the rows run 8, 7, 9, 10; with filter 3 exactly the reverse, 10, 9, 7, 8, since both
// the group order and the default order flip.
const Pesquisa kPesquisas[] = {
    {"companies the user may use", {}, "SpeedButton1", {"1|( 01) VORNA ALIMENTOS"}, 1, "CODIGO_EMPRESA", "1",
     "RAZAO_SOCIAL", "VORNA ALIMENTOS"},
    {"category filter 2: the agent's first, defaults first", ComCategorias("2"), "B_Categoria",
     {"8|PADRAO AGENTE|1|R", "7|REFATURAMENTO|0|R", "9|PADRAO CLIENTE|1|C", "10|CLIENTE|0|C"}, 3,
     "SEQUENCIAL_CATEGORIA_PEDIDO", "9", "DESCRICAO_CATEGORIA", "PADRAO CLIENTE"},
    {"category filter 3: the client's first, others first; closed without choosing", ComCategorias("3"), "B_Categoria",
     {"10|CLIENTE|0|C", "9|PADRAO CLIENTE|1|C", "7|REFATURAMENTO|0|R", "8|PADRAO AGENTE|1|R"}, 0,
     "SEQUENCIAL_CATEGORIA_PEDIDO", "7", "DESCRICAO_CATEGORIA", "REFATURAMENTO"},
    {"the agent's species with their kinds named",
     {"insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (51, 'CARTEIRA', 'CA')",
      "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (52, 'CHEQUE', 'CH')",
      "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (53, 'DINHEIRO', 'AV')",
      "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (54, 'PERMUTA', 'PE')",
      "insert into vorna_fin.especie_cobranca_repres (id_especie_cobranca, codigo_representante) "
      "select id_especie_cobranca, 20 from vorna_fin.especie_cobranca where id_especie_cobranca between 51 and 54"},
     "B_EspeciePagamento",
     {"BOLETO|50|Cobrança", "CARTEIRA|51|Carteira", "CHEQUE|52|Cheque-Pré", "DINHEIRO|53|À Vista", "PERMUTA|54|PE"}, 2,
     "ID_ESPECIE_COBRANCA", "51", "DESCRICAO_ESPECIE_COBRANCA", "CARTEIRA"},
    {"clients of the agent in the order's region",
     {"insert into vorna_fin.cliente_representante values (11, 21)",
      "update vorna_ven.entidade set nome = 'CLIENTE DEZ SA', cpf_cnpj = '11.222.333/0001-81' where id_entidade = 110"},
     "b_Cliente", {"10|CLIENTE DEZ|CLIENTE DEZ SA|11.222.333/0001-81"}, 0, "CODIGO_ENTIDADE_CLIENTE", "10",
     "NOME_FANTASIA_CLIENTE", "CLIENTE DEZ"},
    {"price tables of the agent not cancelled", {"update vorna_ven.tabela_preco set cancelado = 1 where numero_tabela = 300"},
     "B_TabelaPreco", {"TABELA CINCO|5"}, 1, "NUMERO_TABELA", "5", "DESCRICAO_TABELA_PRECO", "TABELA CINCO"},
};

class PesquisasPedido : public CamposPedido, public ::testing::WithParamInterface<Pesquisa> {};

// GoogleTest prints a parameter through this operator. The generated test names carry only an
// index, so the text printed here is what tells which case failed.
std::ostream& operator<<(std::ostream& os, const Pesquisa& p) { return os << p.nome; }

// On the stored order 5001 (agent 20, client 10, company 1, table 300, category 7).
TEST_P(PesquisasPedido, OffersItsRowsAndAChoiceRunsTheExit) {
    const Pesquisa& c = GetParam();
    for (const std::string& sql : c.dados) Exec(sql);
    // The steps are only written down here; they are played when MostraPedido shows the entry at
    // the end. Anything that must be seen while the form is open therefore has to be checked
    // inside a Do step.
    UiDriver ui;
    ui.Click(c.botao).ExpectForm("F_PesquisaGlobal2").Do("rows", [&c](TCustomForm& f) {
        EXPECT_EQ(LinhasPesquisa(f), c.linhas);
    });
    // A choice is confirmed with B_OK, which brings the entry back with the chosen code. Closing
    // with mrCancel has to leave the order as it was.
    if (c.escolha) ui.SelectRow("DBGrid1", c.escolha).Click("B_OK");
    else ui.Close(mrCancel);
    ui.Do("after", [&c](TCustomForm& f) {
          TDataSet& p = *Digitacao(f).MainTable;
          EXPECT_EQ(Texto(p, c.campo), c.valor);
          EXPECT_EQ(Texto(p, c.nomeCampo), c.nomeValor);
          // The two column checks would not notice a change elsewhere in the record, so a list
          // closed without choosing must also leave the whole record unaltered.
          if (!c.escolha) {
              EXPECT_FALSE(RegistroAlterado(Digitacao(f).MainTable));
          }
          // Drops the chosen value so that closing does not ask whether to save. Without it the
          // check below that no message appeared would fail for each case that picks a row.
          p.Cancel();
      })
        .Close(mrCancel);
    MostraPedido(ui, 5001);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
}

INSTANTIATE_TEST_SUITE_P(Listas, PesquisasPedido, ::testing::ValuesIn(kPesquisas));

// ---- exits and client checks, on a new order typed field by field

struct Saida {
    const char* nome;
    std::vector<std::string> dados;
    // Editor and text, in turn (the client exit sends the focus to the category editor); then the
    // company editor is focused.
    std::vector<std::pair<const char*, const char*>> digitado;
    // When this is nullptr, icone and resposta are not used; those cases carry mtCustom and mbOK
    // merely to fill the fields.
    const char* mensagem;   // nullptr: none
    TMsgDlgType icone;
    TMsgDlgBtn resposta;
    // Shows whether the exit let the user go on: a refusal puts the focus back in the editor that
    // was typed last.
    const char* foco;       // the editor focused afterwards
    // An empty text skips the column check; the condition and species refusals use this and rely
    // on message and focus alone.
    const char* campo;      // an order column afterwards, and its text
    const char* valor;
};

std::ostream& operator<<(std::ostream& os, const Saida& s) { return os << s.nome; }

// Replaces the 'R' set by CamposPedido. With 'E' an agent passes only if he belongs to a team of
// the user.
const char* const kFiltroE = "update vorna_ven.parametros set filtro_digitacao_pedido = 'E'";
// Team 1 belongs to the user but has no members yet, so agent 20 is refused until a case also adds
// him to equipe_venda_membro.
const char* const kEquipeDoUsuario[] = {
    "insert into vorna_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) values (1, 11, 'NORTE')",
    "insert into vorna_ven.equipe_venda_usuario values (1, 'DEMO')"};

// Cases come in pairs that differ in one fact. For a block the latest date decides: L in January
// and B in February refuses the client, the reverse lets him pass. A client with a species of his
// own, here 60, is refused species 50 although the agent has it. The question about a second order
// on the same date empties the client on No and keeps him on Yes. With filter R the code 11 is
// accepted as agent although that entity is a client.
const Saida kSaidas[] = {
    {"filter E, an agent of none of the user's teams",
     {kFiltroE, kEquipeDoUsuario[0], kEquipeDoUsuario[1]},
     {{"DBEdit1", "20"}},
     "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda informada !", mtWarning, mbOK,
     "DBEdit1", "CODIGO_REPRESENTANTE", ""},
    {"filter E, an agent of the user's team",
     {kFiltroE, kEquipeDoUsuario[0], kEquipeDoUsuario[1], "insert into vorna_ven.equipe_venda_membro values (1, 20)"},
     {{"DBEdit1", "20"}}, nullptr, mtCustom, mbOK, "DBEdit2", "NOME_FANTASIA_REPRESENTANTE", "AGENTE VINTE"},
    {"filter R takes any entity", {}, {{"DBEdit1", "11"}}, nullptr, mtCustom, mbOK, "DBEdit2",
     "NOME_FANTASIA_REPRESENTANTE", "CLIENTE ONZE"},
    {"category of neither", {"insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao) values (8, 'X')"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}, {"DBEdit3", "8"}},
     "Essa Categoria não pertence a este Cliente ou Representante!", mtWarning, mbOK, "DBEdit3", "DESCRICAO_CATEGORIA", ""},
    {"category of the agent", {}, {{"DBEdit1", "20"}, {"DBEdit4", "10"}, {"DBEdit3", "7"}}, nullptr, mtCustom, mbOK,
     "DBEdit2", "DESCRICAO_CATEGORIA", "REFATURAMENTO"},
    {"price table not the agent's", {}, {{"DBEdit1", "20"}, {"DBEdit5", "999"}},
     "Essa Tabela de Preço não pertence a este Representante!", mtError, mbOK, "DBEdit5", "DESCRICAO_TABELA_PRECO", ""},
    {"condition not for the client's situation",
     {"insert into vorna_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) "
      "values (41, 410, 'A VISTA')"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}, {"DBEdit3", "7"}, {"DBEdit6", "410"}},
     "Esta Condição de Pagamento não é autorizada para este Cliente!", mtError, mbOK, "DBEdit6", "", ""},
    {"species not the client's own",
     {"insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (60, 'DEPOSITO', 'CA')",
      "insert into vorna_fin.especie_cobranca_cliente values (60, 10, 0)"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}, {"DBEdit3", "7"}, {"DBEdit11", "50"}},
     "Essa Espécie de Pagamento não é autorizada para este Cliente!", mtError, mbOK, "DBEdit11", "", ""},
    {"species not the agent's", {}, {{"DBEdit1", "20"}, {"DBEdit4", "10"}, {"DBEdit3", "7"}, {"DBEdit11", "99"}},
     "Essa Espécie de Pagamento não é desse Representante!", mtError, mbOK, "DBEdit11", "", ""},
    {"client blocked by the latest entry",
     {"insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/01/2025','dd/mm/yyyy'), 'L')",
      "insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/02/2025','dd/mm/yyyy'), 'B')"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}},
     "Não é possível realizar esta operação com um Cliente Bloqueado!", mtError, mbOK, "DBEdit4", "CODIGO_CLIENTE", ""},
    {"a block lifted later passes",
     {"insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/01/2025','dd/mm/yyyy'), 'B')",
      "insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/02/2025','dd/mm/yyyy'), 'L')"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}}, nullptr, mtCustom, mbOK, "DBEdit3", "CODIGO_CLIENTE", "10"},
    {"client not of the agent", {}, {{"DBEdit1", "20"}, {"DBEdit4", "11"}}, "Esse Cliente não é desse Representante!",
     mtError, mbOK, "DBEdit4", "CODIGO_CLIENTE", ""},
    {"another order of the client today, No",
     {"insert into vorna_ven.pedido (sequencial_pedido, codigo_cliente, data_emissao, situacao) "
      "values (5002, 10, to_date('10/03/2025', 'dd/mm/yyyy'), 'A')"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}},
     "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mtConfirmation, mbNo, "DBEdit4",
     "CODIGO_CLIENTE", ""},
    {"another order of the client today, Yes",
     {"insert into vorna_ven.pedido (sequencial_pedido, codigo_cliente, data_emissao, situacao) "
      "values (5002, 10, to_date('10/03/2025', 'dd/mm/yyyy'), 'A')"},
     {{"DBEdit1", "20"}, {"DBEdit4", "10"}},
     "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?", mtConfirmation, mbYes, "DBEdit3",
     "CODIGO_CLIENTE", "10"},
};

class SaidasPedido : public CamposPedido, public ::testing::WithParamInterface<Saida> {};

// Types the codes in turn, leaves the last editor, and checks the message, the focus and the
// column that result. Each case runs on a new order, where the exits are not held back as they are
// on an unchanged stored one.
TEST_P(SaidasPedido, ChecksTheTypedCodeWithItsText) {
    const Saida& c = GetParam();
    for (const std::string& sql : c.dados) Exec(sql);
    UiDriver ui;
    // Moving on to the next editor runs the exit of the one before, so the agent is already
    // checked when the client is typed, and the client when the category is.
    for (const auto& [editor, texto] : c.digitado) ui.SetText(editor, texto);
    // Leaves the last editor typed, which triggers the exit under test. The focus stays in DBEdit2
    // only if that exit neither refuses nor sends it elsewhere.
    ui.Focus("DBEdit2");
    // Scripted right after the step that raises it, because messages are answered in the order of
    // the steps.
    if (c.mensagem) ui.AnswerMessage(c.resposta, c.mensagem);
    ui.Do("after", [&c](TCustomForm& f) {
          EXPECT_EQ(Focado(f), c.foco);
          // Tests for an empty column name, not for a null pointer, so campo must never be
          // nullptr.
          if (*c.campo) {
              EXPECT_EQ(Texto(*Digitacao(f).MainTable, c.campo), c.valor);
          }
      })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPergunta);
    NovoPedido(ui);
    // The question on closing always counts as one message, and a refusal makes it two. This is an
    // assertion that stops the test because the next check reads the first message, which must
    // exist.
    ASSERT_EQ(ui.Messages().size(), c.mensagem ? 2u : 1u) << ui.Trail();
    if (c.mensagem) {
        EXPECT_EQ(ui.Messages()[0].icon, c.icone);
    }
}

INSTANTIATE_TEST_SUITE_P(Saidas, SaidasPedido, ::testing::ValuesIn(kSaidas));

// ---- what the client exit fills

struct Cliente {
    const char* nome;
    std::vector<std::string> dados;
    // Runs on the open entry right after the client exit, once the focus and the client code have
    // been checked.
    std::function<void(TF_DevolucaoDigitacaoPedido&)> confere;
};

std::ostream& operator<<(std::ostream& os, const Cliente& c) { return os << c.nome; }

// Each case changes one fact about client 10 and looks at what the exit filled. The fixture allows
// him exactly one payment condition, 400, so it is filled without extra data; a second one linked
// to situation 3 makes the choice ambiguous and the column stays empty.
const Cliente kClientes[] = {
    {"its own table, not cancelled, locks the table",
     {"update vorna_fin.cliente set sequencial_tabela_preco = 5 where codigo_cliente = 10"},
     [](TF_DevolucaoDigitacaoPedido& d) {
         EXPECT_EQ(Texto(*d.MainTable, "NUMERO_TABELA"), "5");
         EXPECT_EQ(Texto(*d.MainTable, "DESCRICAO_TABELA_PRECO"), "TABELA CINCO");
         // Both ways to change the table are closed, the editor and its button; the next two
         // checks cover the colour and the button.
         EXPECT_FALSE(d.DBEdit5->Enabled());
         EXPECT_EQ(d.DBEdit5->Color, clMenu);
         EXPECT_FALSE(d.B_TabelaPreco->Enabled());
     }},
    {"its own table cancelled leaves the table open",
     {"update vorna_fin.cliente set sequencial_tabela_preco = 5 where codigo_cliente = 10",
      "update vorna_ven.tabela_preco set cancelado = 1 where sequencial_tabela_preco = 5"},
     [](TF_DevolucaoDigitacaoPedido& d) {
         // A cancelled table is not filled either, so the user has to type one and the editor must
         // stay open.
         EXPECT_EQ(Texto(*d.MainTable, "NUMERO_TABELA"), "");
         EXPECT_TRUE(d.DBEdit5->Enabled());
         EXPECT_TRUE(d.B_TabelaPreco->Enabled());
     }},
    {"one allowed condition is filled", {},
     [](TF_DevolucaoDigitacaoPedido& d) {
         EXPECT_EQ(Texto(*d.MainTable, "CODIGO_CONDICAO_PAGAMENTO"), "400");
         EXPECT_EQ(Texto(*d.MainTable, "DESCRICAO_CONDICAO_PAGAMENTO"), "30 DIAS");
     }},
    {"two allowed conditions fill none",
     {"insert into vorna_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) "
      "values (41, 410, 'A VISTA')",
      "insert into vorna_fin.condicao_situacao values (3, 41)"},
     [](TF_DevolucaoDigitacaoPedido& d) { EXPECT_EQ(Texto(*d.MainTable, "CODIGO_CONDICAO_PAGAMENTO"), ""); }},
    {"its one standard species is filled",
     {"insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (60, 'DEPOSITO', 'CA')",
      "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (61, 'CHEQUE', 'CH')",
      "insert into vorna_fin.especie_cobranca_cliente values (60, 10, 1)",
      "insert into vorna_fin.especie_cobranca_cliente values (61, 10, 0)"},
     [](TF_DevolucaoDigitacaoPedido& d) {
         // Reads 1 although the client has two species rows. Only species 60 carries the mark 1 in
         // its link, so it is the one filled, and 61 is passed over.
         EXPECT_EQ(d.especie_pagamento_cliente, 1);
         EXPECT_EQ(Texto(*d.MainTable, "ID_ESPECIE_COBRANCA"), "60");
         EXPECT_EQ(Texto(*d.MainTable, "DESCRICAO_ESPECIE_COBRANCA"), "DEPOSITO");
     }},
    {"no species of its own: the agent's", {},
     [](TF_DevolucaoDigitacaoPedido& d) {
         // With 0 here the agent's species apply, and none is filled for the user.
         EXPECT_EQ(d.especie_pagamento_cliente, 0);
         EXPECT_EQ(Texto(*d.MainTable, "ID_ESPECIE_COBRANCA"), "");
     }},
    {"only the agent's promotional discount", {"update vorna_fin.representante set desconto_promocional = 1"},
     [](TF_DevolucaoDigitacaoPedido& d) {
         EXPECT_TRUE(d.TabSheet_Descontos->TabVisible);
         EXPECT_TRUE(d.Panel_DescontoPromocional->Visible());
         EXPECT_FALSE(d.Panel_DescontoFinanceiro->Visible());
         EXPECT_FALSE(d.Panel_DescontoEspecial->Visible());
         // The discounts whose panels are hidden are set to 0, while the one on offer stays empty
         // for the user to type.
         EXPECT_EQ(Texto(*d.MainTable, "DESCONTO_DUPLICATA"), "0");
         EXPECT_EQ(Texto(*d.MainTable, "DESCONTO_ESPECIAL"), "0");
         EXPECT_EQ(Texto(*d.MainTable, "DESCONTO_PROMOCIONAL"), "");
     }},
    {"its credit panel", {},
     [](TF_DevolucaoDigitacaoPedido& d) { EXPECT_EQ(d.DBText_LimiteCredito->Caption(), "1.000,00"); }},
};

class ClientesPedido : public CamposPedido, public ::testing::WithParamInterface<Cliente> {};

TEST_P(ClientesPedido, TheClientExitFillsWhatTheClientDecides) {
    const Cliente& c = GetParam();
    for (const std::string& sql : c.dados) Exec(sql);
    UiDriver ui;
    // The agent goes first because the client is checked against him. Leaving DBEdit4 runs the
    // client exit, which moves the focus on from DBEdit2 to the category editor.
    ui.SetText("DBEdit1", "20").SetText("DBEdit4", "10").Focus("DBEdit2").Do("filled", [&c](TCustomForm& f) {
        EXPECT_EQ(Focado(f), "DBEdit3");   // the client has no sections
        EXPECT_EQ(Texto(*Digitacao(f).MainTable, "CODIGO_CLIENTE"), "10");
        c.confere(Digitacao(f));
    });
    ui.Close(mrCancel).AnswerMessage(mbNo, kPergunta);
    NovoPedido(ui);
}

INSTANTIATE_TEST_SUITE_P(Clientes, ClientesPedido, ::testing::ValuesIn(kClientes));

// A client with sections shows the section row and focuses it; a section picked whose client link
// names a price table brings that table.
TEST_F(CamposPedido, ASectionPickedBringsThePriceTableOfItsClientLink) {
    Exec("insert into vorna_ven.secao_comercial values (1, 'AÇOUGUE')");
    Exec("insert into vorna_ven.secao_comercial values (2, 'PADARIA')");
    // The link holds the key of the price table, not its number: 30 here comes out as table number
    // 300 in the order.
    Exec("insert into vorna_ven.secao_comercial_cliente values (1, 10, 30)");
    // A second section without a table gives the list two rows, so the choice of the first one
    // means something.
    Exec("insert into vorna_ven.secao_comercial_cliente values (2, 10, null)");
    UiDriver ui;
    ui.SetText("DBEdit1", "20").SetText("DBEdit4", "10").Focus("DBEdit2").Do("section row", [](TCustomForm& f) {
        EXPECT_TRUE(Digitacao(f).Panel_Secao->Visible());
        EXPECT_EQ(Focado(f), "DBEdit9");
        EXPECT_FALSE(Digitacao(f).DBEdit5->Enabled());   // a new order of a client with sections
    });
    // The table editor is disabled at this point, so the number checked below can only come from
    // the choice of the section.
    ui.Click("b_secao")
        .ExpectForm("F_PesquisaGlobal2")
        .Do("rows", [](TCustomForm& f) { EXPECT_EQ(LinhasPesquisa(f), (std::vector<std::string>{"AÇOUGUE|1", "PADARIA|2"})); })
        .SelectRow("DBGrid1", 1)
        .Click("B_OK")
        .Do("table of the section", [](TCustomForm& f) {
            TDataSet& p = *Digitacao(f).MainTable;
            EXPECT_EQ(Texto(p, "ID_SECAO_COMERCIAL"), "1");
            EXPECT_EQ(Texto(p, "DESCRICAO_SECAO_COMERCIAL"), "AÇOUGUE");
            EXPECT_EQ(Texto(p, "NUMERO_TABELA"), "300");
            EXPECT_EQ(Texto(p, "DESCRICAO_TABELA_PRECO"), "TABELA 300");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPergunta);
    NovoPedido(ui);
}

// On an existing order without changes only the company, region and payment condition exits act:
// the company's and region's names are read again and the condition is checked (and refused
// here); the other exits, which would refuse or change the order here, run no statement.
TEST_F(CamposPedido, AnUnchangedOrderRunsOnlyTheCompanyRegionAndConditionExits) {
    // Makes the user one who sees every order, so the region exit reads the name instead of
    // emptying it as it does for a region that is not his.
    Exec("insert into vorna_rh.funcionario (id_funcionario, username, visualizar_pedidos) values (1, 'DEMO', 1)");
    // This block and the deletions after it set a trap for each check: an exit that wrongly ran
    // would refuse the order's present values.
    Exec("insert into vorna_fin.historico_bloqueio_cliente values (10, to_date('01/02/2025','dd/mm/yyyy'), 'B')");
    Exec("delete from vorna_ven.categoria_pedido_representante");
    Exec("delete from vorna_ven.tabela_preco_representante");
    Exec("delete from vorna_fin.especie_cobranca_repres");
    // Leaves no condition allowed, so the refusal expected below proves that the condition exit
    // did run.
    Exec("delete from vorna_fin.condicao_situacao");
    StatementTrace trace(Conn());
    UiDriver ui;
    // Forgets the statements run while the entry was loading. They may read the same tables, and
    // the checks below are about the exits alone.
    ui.Do("shown", [&trace](TCustomForm&) { trace.Clear(); });
    // Each step leaves the editor before it and so runs that one's exit. Going to DBEdit11 leaves
    // the condition editor, whose refusal brings the focus back to DBEdit6.
    for (const char* editor : {"DBEdit7", "DBEdit1", "DBEdit4", "DBEdit3", "DBEdit5", "DBEdit6", "DBEdit11"}) ui.Focus(editor);
    ui.AnswerMessage(mbOK, "Esta Condição de Pagamento não é autorizada para este Cliente!")
        .Do("after", [](TCustomForm& f) {
            EXPECT_EQ(Focado(f), "DBEdit6");
            // The refusal must not alter the record, so closing asks nothing and the refusal
            // remains the only message.
            EXPECT_FALSE(RegistroAlterado(Digitacao(f).MainTable));
        })
        .Close(mrCancel);
    MostraPedido(ui, 5001);
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    for (const char* lida : {"select razao_social from vorna_fis.empresa", "select nome from vorna_fin.regiao_venda"})
        EXPECT_TRUE(trace.Ran(lida)) << lida << "\n" << trace.Listing();
    // These are pieces of statement text. If the wording of one of these queries changes, its
    // piece must change too, or the check passes without proving anything.
    for (const char* parada : {"venda_padrao from vorna_fin.representante", "vorna_fin.historico_bloqueio_cliente",
                               "vorna_ven.categoria_pedido_representante", "vorna_ven.tabela_preco_representante",
                               "count(*) from vorna_fin.especie_cobranca_repres"})
        EXPECT_FALSE(trace.Ran(parada)) << parada << "\n" << trace.Listing();
}

// A user who does not see every order names only a region of his own: another one empties the
// name and the focus goes back to the region editor, with no message.
TEST_F(CamposPedido, ARegionOutsideTheUsersEmptiesItsNameAndKeepsTheFocus) {
    // Region 6 belongs to the user and region 5 does not. No employee row is added here, so
    // nothing gives him the right to see every order.
    Exec("insert into vorna_fin.regiao_venda (sequencial_regiao_venda, nome) values (6, 'NORTE')");
    Exec("insert into vorna_fin.regiao_usuario values (6, 'DEMO')");
    UiDriver ui;
    // The step to DBEdit1 is turned back by the region exit; the second attempt with region 6 gets
    // through.
    ui.SetText("DBEdit7", "5").Focus("DBEdit1").Do("not the user's", [](TCustomForm& f) {
          EXPECT_EQ(Focado(f), "DBEdit7");
          EXPECT_EQ(Texto(*Digitacao(f).MainTable, "REGIAO_VENDA"), "");
      })
        .SetText("DBEdit7", "6")
        .Focus("DBEdit1")
        .Do("the user's", [](TCustomForm& f) {
            EXPECT_EQ(Focado(f), "DBEdit1");
            EXPECT_EQ(Texto(*Digitacao(f).MainTable, "REGIAO_VENDA"), "NORTE");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPergunta);
    NovoPedido(ui);
    // The one message is the question on closing, which shows that the refused region raised none.
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
}

// ---- keys

// F3 opens the list of the agent, client, category, price table, condition and species editors
// even with their buttons disabled; the company, region, section and team editors only while the
// button is enabled.
TEST_F(CamposPedido, F3OpensTheListEvenWithTheButtonDisabledExceptForTheCompanyRegionSectionAndTeam) {
    // Lets the user see every order, so the region exit does not hold the focus while the editors
    // are visited.
    Exec("insert into vorna_rh.funcionario (id_funcionario, username, visualizar_pedidos) values (1, 'DEMO', 1)");
    Exec("insert into vorna_ven.secao_comercial values (1, 'AÇOUGUE')");
    // A client with a section makes the section row appear, without which DBEdit9 could not take
    // the focus.
    Exec("insert into vorna_ven.secao_comercial_cliente values (1, 10, null)");
    struct Caso {
        const char* filtro;
        const char* editor;
        bool abre;
    };
    // The team editor is tried with filter E, the setting that works with sales teams; the others
    // run with R.
    const Caso casos[] = {{"R", "DBEdit2", false}, {"R", "DBEdit7", false}, {"R", "DBEdit9", false}, {"E", "dbEquipeVenda", false},
                          {"R", "DBEdit1", true},  {"R", "DBEdit4", true},  {"R", "DBEdit3", true}, {"R", "DBEdit5", true},
                          {"R", "DBEdit6", true},  {"R", "DBEdit11", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        // Set on each pass, because the previous case leaves its own filter behind.
        Exec(std::string("update vorna_ven.parametros set filtro_digitacao_pedido = '") + c.filtro + "'");
        UiDriver ui;
        // The buttons are disabled once the entry is open, so whatever the form does to them while
        // opening cannot undo it.
        ui.Do("buttons disabled", [](TCustomForm& f) {
              auto& d = Digitacao(f);
              for (TSpeedButton* b : {d.SpeedButton1, d.SpeedButton2, d.b_EquipeVenda, d.b_representante, d.b_Cliente,
                                      d.b_secao, d.B_Categoria, d.B_TabelaPreco, d.B_CondicaoPagamento, d.B_EspeciePagamento})
                  b->SetEnabled(false);
          })
            .Focus(c.editor)
            .PressKey(VK_F3);
        // When no list is expected none is scripted, and the count of forms below confirms that F3
        // opened nothing.
        if (c.abre) ui.ExpectForm("F_PesquisaGlobal2").Close(mrCancel);
        ui.Close(mrCancel);
        MostraPedido(ui, 5001);
        EXPECT_EQ(ui.FormsShown().size(), c.abre ? 2u : 1u) << ui.Trail();   // the entry, and the list
    }
    // With its button enabled the company's F3 opens the list.
    UiDriver ui;
    // The first Close ends the list and the second the entry. The last case above left the filter
    // at R.
    ui.Focus("DBEdit2").PressKey(VK_F3).ExpectForm("F_PesquisaGlobal2").Close(mrCancel).Close(mrCancel);
    MostraPedido(ui, 5001);
}

// The agent locked to the user who is one: F3 opens the agent list, but the choice leaves the
// order's agent as it is.
TEST_F(CamposPedido, AChoiceIsNotWrittenIntoTheLockedAgentEditor) {
    Exec(kFiltroE);
    for (const char* sql : kEquipeDoUsuario) Exec(sql);
    Exec("insert into vorna_ven.entidade (id_entidade, codigo_entidade, fantasia) values (121, 21, 'AGENTE VINTE E UM')");
    // A second agent in the same team gives the list a row other than the order's own agent.
    // Choosing agent 20 again would not show whether the choice was written.
    Exec("insert into vorna_fin.representante (codigo_representante, id_entidade, nome_fantasia, tipo_agente) "
         "values (21, 121, 'AGENTE VINTE E UM', 'R')");
    Exec("insert into vorna_ven.equipe_venda_membro values (1, 20)");
    Exec("insert into vorna_ven.equipe_venda_membro values (1, 21)");
    // Ties the user to entity 120, that of agent 20, which makes him an agent himself and locks
    // the editor to his own code.
    Exec("insert into vorna_rh.funcionario (id_funcionario, id_entidade, username) values (1, 120, 'DEMO')");
    UiDriver ui;
    ui.Focus("DBEdit1")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("rows", [](TCustomForm& f) {
            EXPECT_EQ(LinhasPesquisa(f), (std::vector<std::string>{"20|AGENTE VINTE", "21|AGENTE VINTE E UM"}));
        })
        .SelectRow("DBGrid1", 2)
        .Click("B_OK")
        .Do("agent kept", [](TCustomForm& f) {
            EXPECT_TRUE(Digitacao(f).DBEdit1->ReadOnly());
            // Both columns are checked, the code of the entity and that of the agent, since either
            // could take the chosen 21.
            EXPECT_EQ(Texto(*Digitacao(f).MainTable, "CODIGO_ENTIDADE_REPRESENTANTE"), "20");
            EXPECT_EQ(Texto(*Digitacao(f).MainTable, "CODIGO_REPRESENTANTE"), "20");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPergunta);
    NovoPedido(ui);
}

// Escape that reaches the client editor goes to the agent editor (pressed on the dialog, the
// dialog's own Esc shortcut, "&Sair", takes it first); Enter in the species editor adds the items.
using TeclasPedido = PedidoDevolucaoBase;

// Runs on the plain order fixture, without the companies, the user link and the filter 'R' that
// CamposPedido adds.
TEST_F(TeclasPedido, EscapeInTheClientEditorGoesToTheAgentAndEnterInTheSpeciesEditorAddsTheItems) {
    UiDriver ui;
    ui.Focus("DBEdit4").Do("escape in the client editor", [](TCustomForm& f) {
        TDBEdit& cliente = *Digitacao(f).DBEdit4;
        unsigned short tecla = VK_ESCAPE;
        // Calls the editor's handler directly, so the key does not pass through the form, where
        // the shortcut would catch it.
        cliente.OnKeyDown(&cliente, tecla, ssNone);
        EXPECT_EQ(Focado(f), "DBEdit1");
    });
    // Fills the header and has to end in the species editor, because the Enter that follows goes
    // to whichever control has the focus.
    Cabecalho(ui);
    ui.PressKey(VK_RETURN)
        .Do("items added", [this](TCustomForm& f) {
            // Counted in the database while the entry is still open, so the two items are already
            // stored at this point and not merely shown. The same Enter disables the button, so
            // they cannot be added again with it.
            EXPECT_EQ(Rows("select count(*) from vorna_ven.item_pedido where sequencial_pedido = 6001"), "2");
            EXPECT_FALSE(Digitacao(f).b_adiciona->Enabled());
        })
        .Close(mrCancel)
        .AnswerMessage(mbYes, "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?");
    NovoPedido(ui);
}

// ---- the sales team in the agent check

// The team typed is bound as a value: an agent of that team passes, one of another team of the
// user is refused, and the team's code is written into no statement.
TEST_F(CamposPedido, TheTeamOfTheAgentCheckIsABoundValue) {
    Exec(kFiltroE);
    // The codes 777 and 888 differ from the ids 1 and 2 and are unlikely to occur in other
    // statements, so finding one in the trace would mean it had been written into the text.
    Exec("insert into vorna_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) values (1, 777, 'NORTE')");
    Exec("insert into vorna_ven.equipe_venda (id_equipe_venda, codigo_equipe_venda, descricao) values (2, 888, 'SUL')");
    Exec("insert into vorna_ven.equipe_venda_usuario values (1, 'DEMO')");
    // The user belongs to both teams, so the refusal under 888 comes from the team typed and not
    // from his own teams.
    Exec("insert into vorna_ven.equipe_venda_usuario values (2, 'DEMO')");
    // Agent 20 is a member of team 1 only, so he passes with 777 and is refused with 888.
    Exec("insert into vorna_ven.equipe_venda_membro values (1, 20)");
    // Starts after the inserts above, which contain both codes in their text and would otherwise
    // make the final checks fail.
    StatementTrace trace(Conn());
    UiDriver ui;
    ui.SetText("dbEquipeVenda", "777").SetText("DBEdit1", "20").Focus("DBEdit2").Do("team 777", [](TCustomForm& f) {
          TDataSet& p = *Digitacao(f).MainTable;
          // The order stores the team's id: the typed code 777 is looked up and becomes 1.
          EXPECT_EQ(Texto(p, "ID_EQUIPE_VENDA"), "1");
          EXPECT_EQ(Texto(p, "DESCRICAO_EQUIPE_VENDA"), "NORTE");
          EXPECT_EQ(Texto(p, "CODIGO_REPRESENTANTE"), "20");
      })
        .SetText("dbEquipeVenda", "888")
        .Focus("DBEdit1")
        .Focus("DBEdit2")
        .AnswerMessage(mbOK, "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda informada !")
        .Do("team 888", [](TCustomForm& f) { EXPECT_EQ(Focado(f), "DBEdit1"); })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPergunta);
    NovoPedido(ui);
    EXPECT_FALSE(trace.Ran("777")) << trace.Listing();
    EXPECT_FALSE(trace.Ran("888")) << trace.Listing();
    // Shows that the membership check did run. Without it the two checks above would also pass if
    // no statement had been traced at all.
    EXPECT_TRUE(trace.Ran("equipe_venda_membro")) << trace.Listing();
}

}  // namespace
}  // namespace vorna::test
