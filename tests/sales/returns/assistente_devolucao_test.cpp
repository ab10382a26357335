// The returns assistant shown by the host's returns screen on the return order fixture, under the
// scripted user: its pages and their buttons by kind of return, the reason, the update of the
// returned order (the return and its items as one unit of work), the letter and the instruction
// proposed, the follow-up steps it opens (instruction, settlement, re-billing order, shipped
// boxes, receivable and payable titles), the grouped order, the rebate order, and cancelling. The
// rows the host package and the forms wrote are compared after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/NumEdit.h"
#include "host/DevolucaoRoutines.h"
#include "host/ExpedicaoRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"
#include "sales/returns/pedido_devolucao_fixture.h"

namespace vorna::test {
namespace {

// The fixture's order 5001 as returned: open ("A"), invoice 8001, items 7001 (product 101) and
// 7002 (102) with one shipped box each; reason 3; the company's instruction codes 31, 32, 35, 36,
// 38; open title 9001 of 5001; orders of client 10 through agent 20: 5009 with open title 9009,
// 5011 whose title is settled; 5010 of client 11 with open title 9010.
const char* const kDadosAssistente[] = {
    "insert into vorna_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao) "
    "values (3, 'AVARIA NO TRANSPORTE')",
    "update vorna_ven.pedido set situacao = 'A' where sequencial_pedido = 5001",
    "insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, sequencial_pedido, codigo_empresa, "
    "codigo_cliente) values (8001, 8001, 5001, 1, 10)",
    "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
    "valor_unitario, tipo_unidade_medida) values (7001, 5001, 101, 10, 10, 'U'), (7002, 5001, 102, 80, 2, 'P')",
    "insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
    "sequencial_produto, peso, quantidade) values (9101, 7001, 111, 101, 20.5, 1), (9102, 7002, 112, 102, 30, 1)",
    "insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento, complemento, "
    "gera_remessa) values (31, 'ABATIMENTO PARCIAL', 'C', 1, 1), (32, 'ABATIMENTO INTEGRAL', 'C', 1, 1), "
    "(35, 'CLASSIFICACAO', 'C', 1, 0), (36, 'BONIFICACAO', 'C', 1, 0), (38, 'OUTRA VENDA', 'C', 1, 0)",
    "insert into vorna_fin.parametros (codigo_empresa, codigo_instrucao_parcial, codigo_instrucao_integral, "
    "classificacao_sem_envio, codigo_bonificacao, devolucao_outra_venda_s_envio) values (1, 31, 32, 35, 36, 38)",
    "insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, "
    "codigo_representante, data_emissao, situacao, sequencial_romaneio) values "
    "(5009, 5009, 1, 10, 20, to_date('01/02/2025', 'dd/mm/yyyy'), 'F', 4), "
    "(5010, 5010, 1, 11, 20, to_date('01/02/2025', 'dd/mm/yyyy'), 'F', null), "
    "(5011, 5011, 1, 10, 20, to_date('01/02/2025', 'dd/mm/yyyy'), 'F', null)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, "
    "codigo_empresa_local, codigo_cliente, valor, data_emissao, data_vencimento, data_baixa) values "
    "(9001, '009001', 1, 1, 10, 500, to_date('03/02/2025', 'dd/mm/yyyy'), to_date('05/03/2025', 'dd/mm/yyyy'), null), "
    "(9009, '009009', 1, 1, 10, 300, to_date('01/02/2025', 'dd/mm/yyyy'), to_date('03/03/2025', 'dd/mm/yyyy'), null), "
    "(9010, '009010', 1, 1, 11, 200, to_date('01/02/2025', 'dd/mm/yyyy'), to_date('03/03/2025', 'dd/mm/yyyy'), null), "
    "(9011, '009011', 1, 1, 10, 100, to_date('01/02/2025', 'dd/mm/yyyy'), to_date('03/03/2025', 'dd/mm/yyyy'), "
    "to_date('01/03/2025', 'dd/mm/yyyy'))",
    "insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, "
    "sequencial_pedido) values (1, 9001, 5001), (2, 9009, 5009), (3, 9010, 5010), (4, 9011, 5011)",
    // The client as the creditor of a payable title: supplier 300; the user's company and kind DUP;
    // open payable title 4000 of the company, which the payables list shows.
    "insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, situacao, bloqueado) "
    "values (300, 'CLIENTE DEZ LTDA', 'A', 0)",
    "insert into vorna_fis.empresa (codigo_empresa, razao_social) values (1, 'VORNA ALIMENTOS LTDA')",
    "insert into vorna.usuario_empresa values ('DEMO', 1)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_pagar) values (1, 'DEMO', 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra, mascara) values (1, 'Real', 'R$', '#,##0.00')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DUP', 'Duplicata')",
    "insert into vorna_fin.especie_titulo_usuario (id_especie_titulo, usuario) values (1, 'DEMO')",
    "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, "
    "sequencial_especie_titulo, numero_titulo, codigo_fornecedor, valor, data_emissao, data_vencimento, codigo_indice, "
    "origem, usuario_criacao) values (4000, 1, 1, 1, 'NF-77', 300, 80, to_date('01/03/2025', 'dd/mm/yyyy'), "
    "to_date('31/03/2025', 'dd/mm/yyyy'), 1, 'D', 'DEMO')",
    // New payable titles draw their keys after it.
    "drop sequence vorna_fin.sq_titulo_pagar",
    "create sequence vorna_fin.sq_titulo_pagar start with 4001",
    // A receivable title's revenue account.
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho) "
    "values (3101, 'VENDAS', 1, 1, 1)",
};

// Message texts handed to AnswerMessage along with the button to press. All but kConcluido end in
// a blank, which is part of the string and should survive editing.
constexpr const char* kConfirmaAtualizacao = "Confirma atualização do pedido? ";
constexpr const char* kConcluido = "Processamento Concluído!";
constexpr const char* kSemMotivo = "É necessário informar o motivo da Devolução! ";
constexpr const char* kCancelamento = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";
// Rows() joins columns with a bar and rows with a semicolon, and a null gives empty text. An item
// not yet returned therefore reads "7001||||", and a returned one "7001|40|12.5|3|D". Ordering by
// key keeps the comparison stable.
constexpr const char* kItensAssistente =
    "select sequencial_item_pedido, quantidade_devolvida, desconto, codigo_motivo_devolucao, tipo_devolucao "
    "from vorna_ven.item_pedido where sequencial_pedido = 5001 order by 1";
constexpr const char* kTitulosPagar =
    "select sequencial_titulo_pagar, numero_titulo, codigo_empresa, codigo_fornecedor, valor "
    "from vorna_fin.titulo_pagar order by 1";
// Link rows between a return and its payable title, as key, return and title: "1|1|4002" is link
// 1, from return 1 to title 4002. An empty result means that no title was linked.
constexpr const char* kVinculosPagar =
    "select id_devolucao_pedido_pagar, id_devolucao_pedido, sequencial_titulo_pagar "
    "from vorna_ven.devolucao_pedido_pagar order by 1";
// The last column is the rebate order. It is null for a return without one, so such a row ends in
// a bar, as in "1|5001|8001|3|D|".
constexpr const char* kDevolucoes =
    "select id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao, tipo_devolucao, "
    "sequencial_pedido_abatimento from vorna_ven.devolucao_pedido order by 1";

using A = TF_DevolucaoMercadoriaAssistente;

// Fixture shared by the tests below. The static helpers only append steps to a UiDriver script,
// and nothing runs until Mostra opens the assistant modally and the driver plays the steps.
// Anything that must happen between two clicks, such as changing a table row or clearing a forced
// error, therefore has to be a Do step and not a plain statement in the test body.
class AssistenteDevolucao : public PedidoDevolucaoBase {
protected:
    // The base setup must come first, because the lines after it use the database, the host's
    // screen and the assistant it prepares. The context filled here is that of kind 7 with a
    // return value of 150; tests of other kinds overwrite tipo_operacao before calling Mostra.
    void SetUp() override {
        PedidoDevolucaoBase::SetUp();
        // The statements run in array order, and some depend on it: the payable sequence is
        // dropped before it is created again, starting at 4001 because title 4000 is already
        // inserted.
        for (const char* sql : kDadosAssistente) Exec(sql);
        ContextoDevolucao& c = C();
        c.tipo_operacao = 7;
        c.sequencial_nota_saida = 8001;
        c.codigo_fornecedor = 300;
        c.valor_devolucao = 150;
        c.id_devolucao_pedido = 0;
        // The discounts go to the first two returned items, products 101 and 102. They come back
        // as 12.5 and 4 in the ATUALIZA_PEDIDO calls and in the desconto column of the items.
        Desconto(0, 12.5);
        Desconto(1, 4);
        // The values are matched to fields by position. Here 36 comes before 35, the reverse of
        // the insert into vorna_fin.parametros above, so the two lists cannot be copied from one
        // another. No instruction with code 37 is inserted by the data above.
        c.parametros_financeiro->AppendRecord({Variant(31), Variant(32), Variant(36), Variant(35), Variant(38), Variant(37)});
        c.comissao_representante->AppendRecord({Variant(std::string("N"))});
        assistente->Contexto = nullptr;   // the showing takes it from the host's screen
    }
    // Returns the live context of the host's screen by reference, so a test both sets the input of
    // a showing and reads its outcome through it. It dereferences tela and must not be called
    // after tela has been reset.
    ContextoDevolucao& C() { return tela->contexto; }
    host::TDevolucaoState& Pacote() { return *pacotes_.devolucao; }
    // Sets the discount of one returned item, with linha counted from 0. The row must already
    // exist. First is called before MoveBy so that the position does not depend on where an
    // earlier call left the cursor.
    void Desconto(int linha, double valor) {
        TClientDataSet& i = *C().itens_devolucao;
        i.First();
        i.MoveBy(linha);
        i.Edit();
        i.FieldByName("DESCONTO")->SetAsFloat(valor);
        i.Post();
    }
    // The host package calls recorded so far, in order, joined with semicolons and without a
    // trailing one. With no calls the result is empty, which is how a test states that nothing was
    // recorded.
    std::string Chamadas() {
        std::string out;
        for (const std::string& c : Pacote().calls) out += (out.empty() ? "" : ";") + c;
        return out;
    }
    // The host's returns screen shows the assistant; the script must end it.
    void Mostra(UiDriver& ui) {
        // The call returns once the assistant has closed, by which time the script has been
        // played. Both checks below are needed: the first reports a step that went wrong, the
        // second an assistant that closed while steps were still waiting, which would otherwise
        // pass unnoticed.
        tela->MostraAssistente();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }

public:
    // The cast is to a reference, so a step that runs while another form is on top throws
    // std::bad_cast instead of reading the wrong object.
    static A& Assistente(TCustomForm& f) { return dynamic_cast<A&>(f); }
    static void Pagina(UiDriver& ui, int pagina) {
        ui.Do("page " + std::to_string(pagina), [pagina](TCustomForm& f) {
            EXPECT_EQ(Assistente(f).Notebook1->PageIndex(), pagina);
        });
    }
    // Each button's state, "+" enabled and "-" disabled, in the order given.
    static std::string Estados(std::initializer_list<const TControl*> botoes) {
        // For example, {B_Voltar[0], B_Avancar[0], B_AtualizaPedido, B_Cancelar[0]} gives "+-++"
        // when only the second is disabled. Each pointer is dereferenced, so a button that a page
        // lacks, such as B_Voltar[6], which is null, must not be passed.
        std::string s;
        for (const TControl* b : botoes) s += b->Enabled() ? "+" : "-";
        return s;
    }
    // Page 6 with reason 3, then page 0 (kinds other than 2, 5 and 8).
    static void Motivo(UiDriver& ui) { ui.SetText("Edit_Motivo", "3").PressKey(VK_RETURN).Click("B_Avancar6"); }
    // Covers the successful update only: the question is answered Yes and the completion message
    // must follow. A test that expects the update to fail has to queue the click and the question
    // itself, because the completion message does not come then.
    static void Atualiza(UiDriver& ui) {
        ui.Click("B_AtualizaPedido").AnswerMessage(mbYes, kConfirmaAtualizacao).AnswerMessage(mbOK, kConcluido);
    }
    // The library's error dialog, holding the text.
    static void Erro(UiDriver& ui, const std::string& texto) {
        // The text is looked for in a dump of the whole dialog, so it does not matter which
        // control holds it. It is captured by value because the step runs long after this function
        // has returned.
        ui.ExpectForm("F_Erro")
            .Do("error text", [texto](TCustomForm& f) { EXPECT_NE(Dump(f).find(texto), std::string::npos) << Dump(f); })
            .Click("SpeedButton1");
    }
    // The payable detail on the return's new title: the company, the supplier and the value given,
    // no instalments. Saved, it gets the key its defaults draw (`chave`), a number and kind DUP;
    // otherwise it is left, the close question answered No.
    static void TituloPagar(UiDriver& ui, double chave) {
        // The checks on the proposed title run for both outcomes, before the branch on `chave`.
        // Company, supplier and value must come from the return: codigo_fornecedor 300 gives the
        // name CLIENTE DEZ LTDA, and valor_devolucao 150 is shown as "150,00".
        ui.ExpectForm("F_Titulo_Pagar_Detalhe").Do("the return's title", [](TCustomForm& f) {
            auto& d = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            TDataSet& t = *d.MainTable;
            EXPECT_EQ(t.State(), dsInsert);
            EXPECT_EQ(t.RecordCount(), 1);   // title 4000 listed, the new one still being inserted
            EXPECT_EQ(t.FieldByName("CODIGO_EMPRESA")->AsString(), "1");
            EXPECT_EQ(t.FieldByName("CODIGO_FORNECEDOR")->AsString(), "300");
            EXPECT_EQ(t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "CLIENTE DEZ LTDA");
            EXPECT_EQ(d.DBEdit7->Text(), "150,00");
            EXPECT_TRUE(d.AtivaOuDesativa);
            // The assistant disables the instalments before the show; the show's editing rules of an
            // active title enable them again.
            EXPECT_TRUE(d.b_parcela->Enabled());
        });
        // Zero stands for leaving the title unsaved and cannot clash with a real key, since the
        // sequence starts at 4001. Even then the insert has drawn a key, so the next title opened
        // gets the following number.
        if (chave == 0) {
            ui.Close(mrCancel).AnswerMessage(mbNo, "Dados alterados. Deseja gravar o registro?");
            return;
        }
        // The key is compared before the save, because it is drawn when the insert begins. DBEdit1
        // takes the title number, later read back as DEV-5001, and DBEdit15 the kind DUP, which
        // the setup data grants to user DEMO.
        ui.Do("the new title's key", [chave](TCustomForm& f) {
              EXPECT_EQ(dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f).MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat(), chave);
          })
            .SetText("DBEdit1", "DEV-5001")
            .SetText("DBEdit15", "DUP")
            .Focus("DBEdit1")
            .Click("B_Grava");
    }
    // The instruction screen: the titles it lists and the instruction put in; then closed.
    static void Instrucao(UiDriver& ui, const std::string& titulos, const std::string& codigo,
                          const std::string& descricao) {
        // The strings are captured by value, since the step runs after the caller's arguments are
        // gone. The screen is still open when these checks end, so the caller may queue further
        // steps on it and must then close it itself, with Close or B_Sair.
        ui.ExpectForm("F_Instrucao_Titulo").Do("opened on the return", [=](TCustomForm& f) {
            auto& i = dynamic_cast<TF_Instrucao_Titulo&>(f);
            EXPECT_TRUE(i.devolucao);
            std::string chaves;
            // Joins the keys of the listed titles with single blanks, so "9001" means exactly one
            // title. The loop leaves the cursor at the end, so a later step that needs a title has
            // to position the query again, as the kind 1 test does with Locate.
            for (i.Q_Titulo->First(); !i.Q_Titulo->Eof(); i.Q_Titulo->Next())
                chaves += (chaves.empty() ? "" : " ") + i.Q_Titulo->FieldByName("Chave")->AsString();
            EXPECT_EQ(chaves, titulos);
            EXPECT_EQ(i.Edit_Instrucao->Text(), codigo);
            EXPECT_EQ(i.Label_Instrucao->Caption(), descricao);
        });
    }
};

// Walks the whole kind 7 path: reason on page 6, update on page 0, a payable title first abandoned
// and then saved, and the conclusion. The abandoned round shows that the step can be repeated
// without leaving a title or a link behind.
TEST_F(AssistenteDevolucao, Kind7UpdatesTheOrderThenEntersAPayableTitleForTheReturnAndLinksIt) {
    UiDriver ui;
    ui.Do("page 6 waits for the reason", [](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_EQ(a.Caption(), "Assistente - Devolução Mercadoria");
          EXPECT_EQ(a.Notebook1->PageIndex(), 6);
          EXPECT_EQ(a.B_Avancar[6]->Caption(), "&Avançar>");
          EXPECT_FALSE(a.B_Avancar[6]->Enabled());
          // Page 6 is where this kind starts, so it has no back button and the array slot is null.
          EXPECT_EQ(a.B_Voltar[6], nullptr);
      })
        .SetText("Edit_Motivo", "0")
        .PressKey(VK_RETURN)
        .AnswerMessage(mbOK, kSemMotivo)
        .Do("refused, the focus kept", [](TCustomForm& f) {
            // Reason 0 counts as no reason. The focus has to stay in the edit and the way forward
            // has to stay closed, or the return could be recorded without a reason.
            EXPECT_EQ(f.ActiveControl(), Assistente(f).Edit_Motivo);
            EXPECT_FALSE(Assistente(f).B_Avancar[6]->Enabled());
        })
        .SetText("Edit_Motivo", "3")
        .PressKey(VK_RETURN)
        .Do("the reason's name", [](TCustomForm& f) {
            EXPECT_EQ(Assistente(f).Lb_Motivo->Caption(), "AVARIA NO TRANSPORTE");
            EXPECT_TRUE(Assistente(f).B_Avancar[6]->Enabled());
        })
        .Click("B_Avancar6")
        .Do("page 0, the update first", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 0);
            // Moving on is closed until the order has been updated, because the payable step links
            // its title to the return that the update records. Going back is still possible, as
            // nothing has been written yet.
            EXPECT_EQ(Estados({a.B_Voltar[0], a.B_Avancar[0], a.B_AtualizaPedido, a.B_Cancelar[0]}), "+-++");
            EXPECT_EQ(a.B_AtualizaPedido->Caption(), "&Atualiza Pedido Devolvido");
        });
    Atualiza(ui);
    ui.Do("recorded", [this](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_TRUE(a.atualiza_item);
          EXPECT_EQ(a.tipo_devolucao, "D");
          // The key of the new return is written back to the host's context, where the later steps
          // and the host's screen can find it. Once it exists, going back and updating again are
          // both closed ("-+-").
          EXPECT_EQ(C().id_devolucao_pedido, 1);
          EXPECT_EQ(Estados({a.B_Voltar[0], a.B_Avancar[0], a.B_AtualizaPedido}), "-+-");
      })
        .Click("B_Avancar0");
    TituloPagar(ui, 0);
    ui.Do("left unsaved: no title, the step can run again", [this](TCustomForm& f) {
          A& a = Assistente(f);
          // gerou_titulo holds the key of the title saved by this step, and 0 tells the assistant
          // that there is none. The next click on B_Avancar0 therefore opens the payable detail
          // again instead of concluding.
          EXPECT_EQ(a.gerou_titulo, 0);
          EXPECT_EQ(Rows(kTitulosPagar), "4000|NF-77|1|300|80");
          EXPECT_EQ(Rows(kVinculosPagar), "");
          EXPECT_EQ(a.B_Avancar[0]->Caption(), "&Avançar");
          EXPECT_EQ(Estados({a.B_Avancar[0], a.B_Voltar[0], a.B_Cancelar[0], a.B_AtualizaPedido}), "++++");
          // Both global form pointers are null again after the step, so the next click starts from
          // newly created forms rather than from the abandoned insert.
          EXPECT_EQ(F_Titulo_Pagar, nullptr);
          EXPECT_EQ(F_Titulo_Pagar_Detalhe, nullptr);
      })
        .Click("B_Avancar0");
    TituloPagar(ui, 4002);   // 4001 went to the title left unsaved
    ui.Do("saved: the title and its link", [this](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_EQ(a.gerou_titulo, 4002);
          EXPECT_EQ(Rows(kTitulosPagar), "4000|NF-77|1|300|80;4002|DEV-5001|1|300|150");
          EXPECT_EQ(Rows(kVinculosPagar), "1|1|4002");
          // With a title saved, the same button turns into the concluding one and the other three
          // are disabled. The only way left is to finish, so the saved title cannot be followed by
          // a second one.
          EXPECT_EQ(a.B_Avancar[0]->Caption(), "&Concluir");
          EXPECT_EQ(Estados({a.B_Avancar[0], a.B_Voltar[0], a.B_Cancelar[0], a.B_AtualizaPedido}), "+---");
      })
        .Click("B_Avancar0");
    Mostra(ui);
    // Message 0 is the refusal of reason 0 and message 1 the question before the update, so the
    // two indexes follow the order of the script.
    EXPECT_EQ(ui.Messages().at(0).icon, mtInformation);
    EXPECT_EQ(ui.Messages().at(1).icon, mtConfirmation);
    // The return is entered before its items. The empty argument at the end of each call is the
    // rebate order, which only kind 8 fills, and 12.5 and 4 are the discounts put in by SetUp.
    EXPECT_EQ(Chamadas(), "INCLUI_DEVOLUCAO(5001|8001|3|D|);"
                          "ATUALIZA_PEDIDO(1|5001|3|101|D|12.5|40|);ATUALIZA_PEDIDO(1|5001|3|102|D|4|40|)");
    EXPECT_EQ(Rows(kDevolucoes), "1|5001|8001|3|D|");
    EXPECT_EQ(Rows(kItensAssistente), "7001|40|12.5|3|D;7002|40|4|3|D");
    EXPECT_EQ(Rows(kVinculosPagar), "1|1|4002");   // concluding enters no second title
    EXPECT_TRUE(C().assistente_concluido);
    EXPECT_EQ(C().marca_assistente, 1);
}

// Cancelling asks first, takes the items out of the return and undoes nothing.
TEST_F(AssistenteDevolucao, CancellingOnPage0RemovesTheReturnedItemsAndKeepsWhatWasWritten) {
    UiDriver ui;
    Motivo(ui);
    Atualiza(ui);
    // The question is answered twice: No has to leave the assistant open on page 0, and Yes has to
    // close it. Without the first round, a cancel that ignored the answer would still pass.
    ui.Click("B_Cancelar0")
        .AnswerMessage(mbNo, kCancelamento)
        .Do("still page 0", [](TCustomForm& f) { EXPECT_EQ(Assistente(f).Notebook1->PageIndex(), 0); })
        .Click("B_Cancelar0")
        .AnswerMessage(mbYes, kCancelamento);
    Mostra(ui);
    EXPECT_EQ(ui.Messages().back().icon, mtWarning);
    EXPECT_EQ(Rows(kDevolucoes), "1|5001|8001|3|D|");
    EXPECT_EQ(Rows(kItensAssistente), "7001|40|12.5|3|D;7002|40|4|3|D");
    // The host's list of items is emptied while the rows in the database stay, and
    // assistente_concluido stays false. The flag, not marca_assistente, tells a cancelled run from
    // a concluded one, since the mark is 1 after both.
    EXPECT_TRUE(C().itens_devolucao->IsEmpty());
    EXPECT_FALSE(C().assistente_concluido);
    EXPECT_EQ(C().marca_assistente, 1);
}

// The second of three items is made to fail. Item 101 has already been updated by then and 103 has
// not been reached, so the test covers both undoing earlier work and stopping at the error.
TEST_F(AssistenteDevolucao, AFailingItemLeavesNoReturnAndARetryRecordsOne) {
    Exec("insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (103, 1030, 'ACEM')");
    Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
         "values (7003, 5001, 103)");
    // Adds product 103 as a third returned item with quantity 5. It gets no discount, so after the
    // retry its row reads "7003|5||3|D", with the desconto column empty.
    Devolvido(103, "P", 0, 5, "", 0, 0);
    // The key of the forced error is the routine name, a blank and the product. Only the update of
    // product 102 fails, while the call that enters the return succeeds and has to be rolled back
    // with the rest.
    Pacote().failOn["ATUALIZA_PEDIDO 102"] = "ORA-20001: item bloqueado";
    UiDriver ui;
    Motivo(ui);
    ui.Click("B_AtualizaPedido").AnswerMessage(mbYes, kConfirmaAtualizacao);
    Erro(ui, "item bloqueado");
    ui.Do("nothing stays", [this](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_FALSE(a.atualiza_item);
          EXPECT_EQ(Estados({a.B_Avancar[0], a.B_Voltar[0], a.B_AtualizaPedido}), "-++");
          EXPECT_EQ(Rows(kDevolucoes), "");
          // Item 7001 had been updated before 7002 failed, so its empty columns show that the
          // return and its items are undone together. The key in the context must go back to 0 as
          // well, or later steps would refer to a return that does not exist.
          EXPECT_EQ(Rows(kItensAssistente), "7001||||;7002||||;7003||||");
          EXPECT_EQ(C().id_devolucao_pedido, 0);
          // The forced error is removed inside the script, between the two attempts. Cleared
          // before Mostra, it would not occur at all; cleared afterwards, the retry would fail
          // too.
          Pacote().failOn.clear();
      });
    Atualiza(ui);
    ui.Do("one return", [this](TCustomForm&) {
          EXPECT_EQ(Rows("select count(*), max(tipo_devolucao) from vorna_ven.devolucao_pedido"), "1|D");
          EXPECT_EQ(Rows(kItensAssistente), "7001|40|12.5|3|D;7002|40|4|3|D;7003|5||3|D");
          // One return exists but its key is 2: key 1 went to the failed attempt and is not handed
          // out again after the rollback.
          EXPECT_EQ(C().id_devolucao_pedido, 2);
      })
        .Click("B_Cancelar0")
        .AnswerMessage(mbYes, kCancelamento);
    Mostra(ui);
    EXPECT_EQ(Pacote().calls.size(), 3u + 4u);   // the failed run's first three calls, then all four
}

// The letter recorded and the instruction proposed, by kind: the update and the instruction step
// run on page 0 and on the instruction page.
TEST_F(AssistenteDevolucao, TheLetterAndTheProposedInstructionFollowTheKind) {
    // tipo, integral and quebraPeso go into the context before the showing. letra is the letter
    // expected on the assistant; codigo, descricao and titulos are what the instruction screen
    // must show.
    struct Caso {
        int tipo;
        int integral;
        bool quebraPeso;
        const char* letra;
        const char* codigo;
        const char* descricao;
        const char* titulos;
    };
    // A weight break decides the letter whatever the kind, but not the instruction: kinds 0 and 3
    // both get Q, yet 35 and 36. Without one, kind 0 takes 31 or 32 by parcial_integral, while
    // kind 4 stays at 36 even when integral. Kinds 2, 5 and 7 propose nothing, and kind 8 lists
    // title 9009 of the rebate order instead of 9001.
    const Caso casos[] = {
        {0, 0, true, "Q", "35", "CLASSIFICACAO", "9001"},
        {3, 0, true, "Q", "36", "BONIFICACAO", "9001"},
        {6, 0, false, "D", "35", "CLASSIFICACAO", "9001"},
        {0, 0, false, "D", "31", "ABATIMENTO PARCIAL", "9001"},
        {1, 0, false, "R", "31", "ABATIMENTO PARCIAL", "9001"},
        {0, 1, false, "D", "32", "ABATIMENTO INTEGRAL", "9001"},
        {3, 0, false, "B", "36", "BONIFICACAO", "9001"},
        {4, 1, false, "B", "36", "BONIFICACAO", "9001"},
        {8, 0, false, "O", "38", "OUTRA VENDA", "9009"},
        {2, 0, false, "D", "", "", "9001"},
        {5, 1, false, "D", "", "", "9001"},
        {7, 0, false, "D", "", "", "9001"},
    };
    // The cases share one database and one assistant, so returns pile up from case to case. The
    // checks therefore look at the forms and not at row counts or keys.
    for (const Caso& c : casos) {
        SCOPED_TRACE("kind " + std::to_string(c.tipo) + (c.quebraPeso ? " weight break" : ""));
        C().tipo_operacao = c.tipo;
        C().parcial_integral = c.integral;
        C().quebra_peso = c.quebraPeso;
        UiDriver ui;
        // Calls the handlers directly, so the walk through the pages, which differs by kind, is
        // not needed. For kind 8 the exit handler has to run before the update, because it takes
        // over the rebate order that the update records. The messages answered by the next steps
        // appear while B_AtualizaPedidoClick is still running.
        ui.Do("reason and rebate order", [&c](TCustomForm& f) {
              A& a = Assistente(f);
              a.Edit_Motivo->SetValue(3);
              if (c.tipo == 8) {
                  a.Edit_PedidoAbatimento->SetValue(5009);
                  a.Edit_PedidoAbatimentoExit(nullptr);
              }
              a.B_AtualizaPedidoClick(nullptr);
          })
            .AnswerMessage(mbYes, kConfirmaAtualizacao)
            .AnswerMessage(mbOK, kConcluido)
            .Do("the instruction", [](TCustomForm& f) { Assistente(f).B_InstrucaoClick(nullptr); });
        Instrucao(ui, c.titulos, c.codigo, c.descricao);
        ui.Close(mrCancel);
        // Setting ModalResult ends the showing without pressing a cancel button, so no question
        // about undoing has to be answered in the script.
        ui.Do("letter", [&c](TCustomForm& f) {
              EXPECT_EQ(Assistente(f).tipo_devolucao, c.letra);
              Assistente(f).ModalResult = mrCancel;
          });
        Mostra(ui);
    }
}

// The longest path: update, new order on page 4, boxes on page 8, choice on page 11, then
// instruction on page 1. A second showing takes the other choice of page 11, the payable title.
TEST_F(AssistenteDevolucao, Kind1IntegralRebillsMovesTheShippedBoxesAndInstructs) {
    C().tipo_operacao = 1;
    C().parcial_integral = 1;
    // A leftover row in key list 0 is planted so that the count of 0, checked when the order entry
    // opens, proves that the list was emptied and not just empty from the start.
    Exec("insert into vorna.clausula_in (chave, numero) values (0, 4242)");
    UiDriver ui;
    Motivo(ui);
    Atualiza(ui);
    ui.Click("B_Avancar0")
        .Do("page 4", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.tipo_devolucao, "R");
            EXPECT_EQ(a.Notebook1->PageIndex(), 4);
            EXPECT_EQ(Estados({a.B_Voltar[4], a.B_Avancar[4]}), "+-");
        })
        .Click("b_Pedido")
        .ExpectForm("F_DevolucaoDigitacaoPedido")
        .Do("a new order, key list 0 emptied", [this](TCustomForm& f) {
            TDataSet& p = *Digitacao(f).MainTable;
            EXPECT_EQ(p.State(), dsInsert);
            EXPECT_EQ(p.FieldByName("SEQUENCIAL_PEDIDO")->AsString(), "6001");
            EXPECT_EQ(Rows("select count(*) from vorna.clausula_in where chave = 0"), "0");
            // The insert is given up here, so the entry form stores nothing. The next step inserts
            // order 6001 itself, with one item for each of products 101 and 102, which gives the
            // box transfer its destination items.
            p.Cancel();
        })
        .Close(mrCancel)
        .Do("page 4 after the order", [this](TCustomForm& f) {
            A& a = Assistente(f);
            // The order as the entry would have stored it (its own tests enter one).
            Exec("insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, "
                 "codigo_representante, situacao) values (6001, 6001, 1, 10, 20, 'A')");
            Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
                 "values (7601, 6001, 101), (7602, 6001, 102)");
            EXPECT_EQ(a.pedido, 6001);
            // Once the new order's number is known, going back is closed and moving on is open,
            // the reverse of the "+-" seen before the order entry.
            EXPECT_EQ(Estados({a.B_Voltar[4], a.B_Avancar[4]}), "-+");
        })
        .Click("B_Avancar4")
        .Do("page 8 without the manual transfer", [](TCustomForm& f) {
            EXPECT_EQ(Assistente(f).Notebook1->PageIndex(), 8);
            EXPECT_FALSE(Assistente(f).B_ExportacaoManual->Visible());
        })
        .Click("B_Voltar8")
        .Do("billing by method E", [this](TCustomForm&) {
            // The manual transfer depends on this setting, which is looked at when page 8 is
            // entered. That is why the script goes back to page 4 and forward again after the
            // change.
            Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_E'");
        })
        .Click("B_Avancar4")
        .Do("now with it", [](TCustomForm& f) { EXPECT_TRUE(Assistente(f).B_ExportacaoManual->Visible()); })
        .Do("calls so far", [this](TCustomForm&) { pacotes_.expedicao->calls.clear(); })
        .Click("B_ExportacaoProdutos")
        .AnswerMessage(mbYes, "Deseja exportar todas as caixas do pedido origem (5001) para o pedido destino (6001) gerado?")
        .AnswerMessage(mbYes, "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?")
        .Do("the boxes on the new order", [this](TCustomForm&) {
            // The boxes move to the item of the same product: box 9101 goes from 7001 to 7601
            // (product 101), and 9102 from 7002 to 7602 (product 102).
            EXPECT_EQ(Rows("select id_item_pedido_lote, sequencial_item_pedido from vorna_ven.item_pedido_lote order by 1"),
                      "9101|7601;9102|7602");
            EXPECT_EQ(Rows("select numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino "
                           "from vorna_ven.controle_etiqueta order by 1"),
                      "111|5001|6001;112|5001|6001");
            std::string chamadas;
            for (const std::string& c : pacotes_.expedicao->calls) chamadas += c + ";";
            // No recorded call may name the old item 7001 on its own, while the new item 7601 must
            // be updated. The parentheses in the searched text keep a longer number that contains
            // 7001 from matching.
            EXPECT_EQ(chamadas.find("(7001)"), std::string::npos) << chamadas;
            EXPECT_NE(chamadas.find("ATUALIZA_ITEM_PEDIDO(7601)"), std::string::npos) << chamadas;
        })
        .Click("B_Avancar8")
        .Do("the choice page", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 11);
            // Choice 0, the default, leads to the instruction on page 1. Choice 1 is the payable
            // title and is tried in the second showing below.
            EXPECT_EQ(a.RadioGroup1->ItemIndex(), 0);
            EXPECT_EQ(Estados({a.B_Voltar[11], a.B_Avancar[11], a.B_Cancelar[11]}), "+++");
        })
        .Click("B_Avancar11")
        .Do("page 1", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 1);
            EXPECT_EQ(a.B_Avancar[1]->Caption(), "&Concluir");
            EXPECT_EQ(Estados({a.B_Voltar[1], a.B_Avancar[1]}), "+-");
        })
        .Click("B_Instrucao1");
    Instrucao(ui, "9001", "32", "ABATIMENTO INTEGRAL");
    ui.Do("the locked filter, then title 9001 instructed", [](TCustomForm& f) {
          auto& i = dynamic_cast<TF_Instrucao_Titulo&>(f);
          // From page 1 the whole filter is locked, so the user cannot leave the titles of the
          // return. The screen opened from page 2 locks only the first two combos and the search
          // button.
          EXPECT_EQ(Estados({i.ComboBox_Coluna, i.ComboBox_Operador, i.CheckBox_Periodo, i.DBLookupComboBox_Empresa,
                             i.B_Pesquisa, i.B_Todos}),
                    "------");
          // The query is positioned first because its RecNo is what the grid selects. A failed
          // ASSERT_TRUE leaves only this lambda, so the remaining steps would still be played.
          ASSERT_TRUE(i.Q_Titulo->Locate("Chave", Variant(9001)));
          i.DBGrid_Titulo->UserSelectRow(i.Q_Titulo->RecNo(), ssNone);
      })
        .Click("b_adiciona")
        .ExpectForm("F_Instrucao_Titulo_Detalhe")
        .Click("B_OK")
        .Click("b_confirmar")
        .AnswerMessage(mbOK, "Operação confirmada !")
        .Click("B_Sair")
        .Do("page 1 after the instruction", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(Estados({a.B_Voltar[1], a.B_Avancar[1]}), "-+");
        })
        .Click("B_Avancar1");
    Mostra(ui);
    // Exactly one instruction 32 on title 9001, and one link from it to return 1. Opening the
    // screen must not have written any row by itself.
    EXPECT_EQ(Rows("select count(*) from vorna_fin.instrucao_titulo where sequencial_titulo_receber = 9001 "
                   "and codigo_instrucao_cobranca = 32"),
              "1");
    EXPECT_EQ(Rows("select id_devolucao_pedido from vorna_ven.devolucao_pedido_instrucao"), "1");
    EXPECT_TRUE(C().assistente_concluido);
    EXPECT_EQ(C().marca_assistente, 1);
    EXPECT_EQ(F_Instrucao_Titulo, nullptr);
    EXPECT_EQ(F_ExportacaoProdutosExpedidos, nullptr);

    // "Título a Pagar" instead: the payable step on page 11, whose "&Concluir" then concludes with
    // the mark cleared.
    UiDriver pagar;
    // Jumps straight to page 11, as the reason, the update and the order were dealt with by the
    // first showing. The context still holds return 1, which is why the link expected at the end
    // is "1|1|4002".
    pagar.Do("the choice page", [](TCustomForm& f) {
             A& a = Assistente(f);
             a.Notebook1->SetPageIndex(11);
             a.RadioGroup1->SetItemIndex(1);
         })
        .Click("B_Avancar11");
    TituloPagar(pagar, 0);
    pagar.Do("no title", [](TCustomForm& f) {
             A& a = Assistente(f);
             EXPECT_EQ(a.B_Avancar[11]->Caption(), "&Avançar");
             EXPECT_EQ(Estados({a.B_Voltar[11], a.B_Avancar[11], a.B_Cancelar[11]}), "+++");
         })
        .Click("B_Avancar11");
    TituloPagar(pagar, 4002);
    pagar.Do("a title", [](TCustomForm& f) {
             A& a = Assistente(f);
             EXPECT_EQ(a.B_Avancar[11]->Caption(), "&Concluir");
             // With the title saved, going back is closed but cancelling stays open, unlike page 0
             // in the kind 7 test, where both are disabled.
             EXPECT_EQ(Estados({a.B_Voltar[11], a.B_Avancar[11], a.B_Cancelar[11]}), "-++");
         })
        .Click("B_Avancar11");
    Mostra(pagar);
    EXPECT_EQ(Rows(kVinculosPagar), "1|1|4002");
    EXPECT_TRUE(C().assistente_concluido);
    // The first showing left the mark at 1, so 0 here proves that concluding from page 11 clears
    // it.
    EXPECT_EQ(C().marca_assistente, 0);
}

// Two kinds that leave the common path: kind 2 opens directly on page 5 and records no return, and
// kind 5 accepts a reason but does not move on from page 6.
TEST_F(AssistenteDevolucao, Kind2InstructsFromPage5WithoutRecordingAndKind5StaysOnPage6) {
    C().tipo_operacao = 2;
    UiDriver ui;
    ui.Do("page 5", [](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_EQ(a.Notebook1->PageIndex(), 5);
          EXPECT_EQ(a.B_Avancar[5]->Caption(), "&Concluir");
          // Page 5 is the first page for this kind, so going back is disabled, and concluding
          // waits until the instruction screen has been opened and left.
          EXPECT_EQ(Estados({a.B_Voltar[5], a.B_Avancar[5], a.B_Cancelar[5]}), "--+");
      })
        .Click("B_Instrucao5");
    Instrucao(ui, "9001", "", "");
    ui.Click("B_Sair").Click("B_Avancar5");
    Mostra(ui);
    EXPECT_TRUE(C().assistente_concluido);
    EXPECT_EQ(Chamadas(), "");

    C().tipo_operacao = 5;
    UiDriver rejeitada;
    rejeitada.Focus("Edit_Motivo")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("every reason", [](TCustomForm& f) {
            TQuery& q = *dynamic_cast<TF_PesquisaGlobal2&>(f).Query;
            EXPECT_EQ(q.Fields()[0]->FieldName() + "|" + q.Fields()[1]->FieldName(), "Código|Descrição");
            ASSERT_TRUE(q.Locate("Código", Variant(3)));
        })
        .Click("B_OK")
        .Do("the pick runs the exit", [](TCustomForm& f) {
            // Picking a reason in the search must act like typing it and leaving the field: value,
            // name and the forward button are all set without a further key.
            EXPECT_EQ(Assistente(f).Edit_Motivo->Value(), 3);
            EXPECT_EQ(Assistente(f).Lb_Motivo->Caption(), "AVARIA NO TRANSPORTE");
            EXPECT_TRUE(Assistente(f).B_Avancar[6]->Enabled());
        })
        .Click("B_Avancar6");
    rejeitada.Do("still page 6", [](TCustomForm& f) { EXPECT_EQ(Assistente(f).Notebook1->PageIndex(), 6); })
        .Click("B_Cancelar6");
    Mostra(rejeitada);
    // The kind 2 showing left this flag true, so false here means that it was reset. No message
    // was shown either: cancelling on page 6 asks nothing, unlike cancelling on page 0 after the
    // update.
    EXPECT_FALSE(C().assistente_concluido);
    EXPECT_EQ(rejeitada.Messages().size(), 0u) << rejeitada.Trail();
}

// The category of the order decides what follows the update: with 'B' the assistant concludes from
// page 0, with 'V' it goes on through the instruction to a receivable title on page 7.
TEST_F(AssistenteDevolucao, Kind4ConcludesForABonusCategoryElseGoesOnToAReceivableTitle) {
    C().tipo_operacao = 4;
    Exec("update vorna_ven.categoria_pedido set operacao_categoria = 'B' where sequencial_categoria_pedido = 7");
    UiDriver bonus;
    Motivo(bonus);
    Atualiza(bonus);
    bonus.Click("B_Avancar0");
    Mostra(bonus);
    EXPECT_TRUE(C().assistente_concluido);

    Exec("update vorna_ven.categoria_pedido set operacao_categoria = 'V' where sequencial_categoria_pedido = 7");
    // Cleared by hand so that the check at the end of the test speaks for the second showing and
    // not for the first.
    C().assistente_concluido = false;
    // The user's list of titles, open while the assistant runs.
    F_Titulo_Receber_Novo = new TF_Titulo_Receber_Novo(&Application);
    // The list form becomes owned by the test, while the global pointer keeps referring to it. The
    // detail pointer is remembered as well, because the assistant replaces both globals for its
    // own step and has to put them back.
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(F_Titulo_Receber_Novo);
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    UiDriver ui;
    size_t vistas = 0;   // the messages seen when the receivable detail opens
    Motivo(ui);
    Atualiza(ui);
    ui.Click("B_Avancar0")
        .Do("page 1 leads on", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 1);
            // For kind 4 page 1 is not the last page, so its button keeps the forward caption,
            // where the kind 1 run saw "&Concluir".
            EXPECT_EQ(a.B_Avancar[1]->Caption(), "&Avançar >");
            EXPECT_FALSE(a.B_Avancar[1]->Enabled());
        })
        .Click("B_Instrucao1");
    Instrucao(ui, "9001", "36", "BONIFICACAO");
    ui.Click("B_Sair")
        .Click("B_Avancar1")
        .Do("page 7", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 7);
            EXPECT_FALSE(a.B_Avancar[7]->Enabled());
        })
        .Click("B_TituloReceber")
        .ExpectForm("F_Titulo_Receber_Novo_Detalhe")
        .Do("a new title for the return", [&lista, &ui, &vistas](TCustomForm& f) {
            // The message count is taken when the detail opens and compared after the save, so any
            // question asked in between would show up as a difference. The variable is captured by
            // reference and outlives the showing.
            vistas = ui.Messages().size();
            auto& d = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            TDataSet& t = *d.MainTable;
            EXPECT_EQ(t.State(), dsInsert);
            // The detail must work with a list of the assistant's own and not with the one the
            // user has open, which would otherwise be changed by the return's insert.
            EXPECT_NE(F_Titulo_Receber_Novo, lista.get());
            EXPECT_TRUE(F_DevolucaoMercadoriaAssistente->titulo_devolucao);
            t.FieldByName("CODIGO_CLIENTE")->SetAsFloat(10);
            t.FieldByName("CODIGO_EMPENHO")->SetAsFloat(3101);
            t.FieldByName("VALOR")->SetAsFloat(150);
            t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2025, 4, 10));
            t.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2025, 4, 10));
        })
        .Click("B_Grava")
        .Do("saved and closed, nothing asked", [this, &ui, &vistas](TCustomForm& f) {
            EXPECT_TRUE(Assistente(f).B_Avancar[7]->Enabled());
            EXPECT_EQ(ui.Messages().size(), vistas) << ui.Trail();
            // Leaving out the four titles inserted by the setup isolates the one just saved. Its
            // origin D, which the step did not enter, was filled in for the return.
            EXPECT_EQ(Rows("select codigo_cliente, valor, origem from vorna_fin.titulo_receber "
                           "where sequencial_titulo_receber not in (9001, 9009, 9010, 9011)"),
                      "10|150|D");
        })
        .Click("B_Avancar7");
    Mostra(ui);
    EXPECT_TRUE(C().assistente_concluido);
    // The globals must point again at the user's list and its detail. If they were left on the
    // assistant's temporary forms or null, code that uses the open list would break after the
    // return.
    EXPECT_EQ(F_Titulo_Receber_Novo, lista.get());
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe, detalhe);
    EXPECT_EQ(F_DevolucaoMercadoriaAssistente, assistente.get());
}

// Order 5001 invoiced through distribution order 5020 (invoice 8020), with or without a title.
TEST_F(AssistenteDevolucao, AGroupedOrderTakesTheDistributionOrdersInvoiceAndTitlesWhenItHasThem) {
    Exec("insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao) "
         "values (5020, 5020, 1, 10, 'F')");
    Exec("insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, sequencial_pedido) values (8020, 8020, 5020)");
    Exec("insert into vorna_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) values (1, 5020)");
    Exec("insert into vorna_ven.item_distribuicao_pedido (id_item_distribuicao_pedido, id_distribuicao_pedido, "
         "sequencial_pedido) values (1, 1, 5001)");
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, "
         "codigo_cliente, valor) values (9020, '009020', 1, 10, 900)");
    // The order of the cases matters: the second inserts the link between title 9020 and order
    // 5020 and does not remove it, so the case without a title has to run first.
    struct Caso {
        bool titulo;
        const char* nota;
        const char* titulos;
    } casos[] = {{false, "8001", "9001"}, {true, "8020", "9020"}};
    C().tipo_operacao = 0;
    C().pedido_agrupado = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        if (c.titulo)
            Exec("insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
                 "sequencial_titulo_receber, sequencial_pedido) values (5, 9020, 5020)");
        Pacote().calls.clear();
        UiDriver ui;
        Motivo(ui);
        Atualiza(ui);
        ui.Click("B_Avancar0").Click("B_Instrucao1");
        Instrucao(ui, c.titulos, "31", "ABATIMENTO PARCIAL");
        ui.Click("B_Sair").Click("B_Avancar1");
        Mostra(ui);
        // The invoice alone does not decide: 8020 exists in both cases, but without a linked title
        // the return keeps invoice 8001 and title 9001 of the order itself. The calls were cleared
        // for this case, so index 0 is its own return.
        EXPECT_EQ(Pacote().calls.at(0), std::string("INCLUI_DEVOLUCAO(5001|") + c.nota + "|3|D|)");
    }
}

// Kind 8: the rebate order chosen on page 10 reaches the return, every item and the instruction;
// a second showing starts over, and a return without items records only the return.
TEST_F(AssistenteDevolucao, Kind8TakesTheRebateOrderOfTheClientAndAgent) {
    C().tipo_operacao = 8;
    UiDriver ui;
    ui.SetText("Edit_Motivo", "3")
        .PressKey(VK_RETURN)
        .Click("B_Avancar6")
        .Do("page 10", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 10);
            EXPECT_EQ(Estados({a.B_Voltar[10], a.B_Avancar[10], a.B_Cancelar[10]}), "+-+");
            // The field cannot be typed into, so a user gets an order through the F3 search. The
            // steps below that call SetValue bypass this on purpose, to reach the check in the
            // exit handler.
            EXPECT_TRUE(a.Edit_PedidoAbatimento->ReadOnly());
        })
        .Focus("Edit_PedidoAbatimento")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("the client's and agent's orders with an open title", [](TCustomForm& f) {
            TQuery& q = *dynamic_cast<TF_PesquisaGlobal2&>(f).Query;
            std::string linhas;
            for (q.First(); !q.Eof(); q.Next())
                linhas += q.FieldByName("Pedido")->AsString() + "|" + q.FieldByName("Empresa")->AsString() + "|" +
                          q.FieldByName("Romaneio")->AsString() + "|" + q.FieldByName("Emissão")->AsString() + ";";
            // The returned order has an open title too (5011's is settled, 5010 is another client's).
            EXPECT_EQ(linhas, "5001|1||03/02/2025;5009|1|4|01/02/2025;");
        })
        .Do("5009", [](TCustomForm& f) {
            ASSERT_TRUE(dynamic_cast<TF_PesquisaGlobal2&>(f).Query->Locate("Pedido", Variant(5009)));
        })
        .Click("B_OK")
        .Do("chosen", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Edit_PedidoAbatimento->Value(), 5009);
            EXPECT_EQ(a.sequencial_pedido_abatimento, 5009);
            EXPECT_TRUE(a.B_Avancar[10]->Enabled());
        })
        .Do("another client's order", [](TCustomForm& f) {
            // Order 5010 has an open title but belongs to client 11, so leaving the field has to
            // close the way forward. Order 5009 is then put back so that the rest of the script
            // can go on.
            A& a = Assistente(f);
            a.Edit_PedidoAbatimento->SetValue(5010);
            a.Edit_PedidoAbatimentoExit(nullptr);
            EXPECT_FALSE(a.B_Avancar[10]->Enabled());
            a.Edit_PedidoAbatimento->SetValue(5009);
            a.Edit_PedidoAbatimentoExit(nullptr);
        })
        .Click("B_Avancar10");
    Atualiza(ui);
    ui.Click("B_Avancar0")
        .Do("page 5", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 5);
            EXPECT_EQ(Estados({a.B_Voltar[5], a.B_Avancar[5]}), "+-");
        })
        .Click("B_Instrucao5");
    // The listed title is 9009, of the rebate order 5009, and not 9001 of the returned order,
    // since the rebate is given on the other sale.
    Instrucao(ui, "9009", "38", "OUTRA VENDA");
    ui.Click("B_Sair").Click("B_Avancar5");
    Mostra(ui);
    EXPECT_TRUE(C().assistente_concluido);
    EXPECT_EQ(Chamadas(), "INCLUI_DEVOLUCAO(5001|8001|3|O|5009);"
                          "ATUALIZA_PEDIDO(1|5001|3|101|O|12.5|40|5009);ATUALIZA_PEDIDO(1|5001|3|102|O|4|40|5009)");

    // With the items emptied, the second showing should enter the return and make no
    // ATUALIZA_PEDIDO call. The recorded calls are cleared so that the last check sees this
    // showing alone.
    C().itens_devolucao->EmptyDataSet();
    Pacote().calls.clear();
    UiDriver segunda;
    segunda
        .Do("a new showing", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 6);
            EXPECT_FALSE(a.atualiza_item);
            EXPECT_EQ(a.sequencial_pedido_abatimento, 0);
            EXPECT_EQ(a.tipo_devolucao, "O");
            // Enabled by hand to skip entering the reason. The edit still holds 3 from the first
            // showing, which is why the call expected at the end carries reason 3.
            a.B_Avancar[6]->SetEnabled(true);
        })
        .Click("B_Avancar6")
        .Do("the rebate order again", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_FALSE(a.B_Avancar[10]->Enabled());
            a.Edit_PedidoAbatimento->SetValue(5009);
            a.Edit_PedidoAbatimentoExit(nullptr);
        })
        .Click("B_Avancar10");
    Atualiza(segunda);
    segunda.Click("B_Cancelar0").AnswerMessage(mbYes, kCancelamento);
    Mostra(segunda);
    EXPECT_EQ(Chamadas(), "INCLUI_DEVOLUCAO(5001|8001|3|O|5009)");
}

// Pages 2 and 3 lie on no path of the pages; they are entered here directly.
TEST_F(AssistenteDevolucao, TheFullReturnInstructionAndTheSettlementOfPages2And3) {
    C().tipo_operacao = 0;
    C().parcial_integral = 1;
    UiDriver ui;
    ui.Do("page 2", [](TCustomForm& f) { Assistente(f).Notebook1->SetPageIndex(2); }).Click("SpeedButton6");
    Instrucao(ui, "9001", "32", "ABATIMENTO INTEGRAL");
    ui.Do("only the search is locked", [](TCustomForm& f) {
          auto& i = dynamic_cast<TF_Instrucao_Titulo&>(f);
          // The first three are the column, the operator and the search button, which are locked;
          // period, company and the button for all titles stay usable.
          EXPECT_EQ(Estados({i.ComboBox_Coluna, i.ComboBox_Operador, i.B_Pesquisa, i.CheckBox_Periodo,
                             i.DBLookupComboBox_Empresa, i.B_Todos}),
                    "---+++");
      })
        .Click("B_Sair")
        .Do("page 2 after", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(Estados({a.B_Voltar[2], a.B_Avancar[2]}), "-+");
        })
        .Click("B_Avancar2")
        .Do("page 3", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(a.Notebook1->PageIndex(), 3);
            EXPECT_EQ(Estados({a.B_Voltar[3], a.B_Avancar[3]}), "+-");
        })
        .Click("B_BaixaTitulo")
        .ExpectForm("F_Recebimento_Titulo")
        .Do("prepared for the return's client", [](TCustomForm& f) {
            // The settlement screen is told that it works for a full return and comes filled with
            // client 10. All seven fields that could change this choice are locked, so another
            // client's titles cannot be brought in.
            auto& r = dynamic_cast<TF_Recebimento_Titulo&>(f);
            EXPECT_TRUE(r.devolucao);
            EXPECT_TRUE(r.devolucao_integral);
            EXPECT_EQ(VarToStr(r.DBLookupComboBox1->KeyValue()), "0");
            EXPECT_EQ(VarToStr(r.DBLookupComboBox3->KeyValue()), "0");
            EXPECT_EQ(r.ComboBox1->Text(), "Cliente");
            EXPECT_EQ(r.Edit2->Text(), "10");
            EXPECT_EQ(r.Label2->Caption(), "CLIENTE DEZ LTDA");
            EXPECT_EQ(Estados({r.DBLookupComboBox1, r.DBLookupComboBox3, r.DataBase, r.ComboBox1, r.Edit2, r.Edit_Mes,
                               r.b_cliente}),
                      "-------");
        })
        .Click("B_Sair")
        .Do("page 3 after", [](TCustomForm& f) {
            A& a = Assistente(f);
            EXPECT_EQ(Estados({a.B_Voltar[3], a.B_Avancar[3]}), "-+");
        })
        .Click("B_Avancar3");
    Mostra(ui);
    EXPECT_TRUE(C().assistente_concluido);
    EXPECT_EQ(F_Recebimento_Titulo, nullptr);
}

// Covers both missing partners: the assistant without the host's screen, then the screen without
// an assistant. Each must raise an exception before any form appears.
TEST_F(AssistenteDevolucao, WithoutTheHostsReturnsScreenNothingIsShown) {
    tela.reset();
    // The driver has no steps here and serves as a recorder: a form that opened in spite of the
    // error would appear in FormsShown.
    UiDriver ui;
    try {
        assistente->ShowModal();
        ADD_FAILURE() << "shown";
    } catch (const Exception& e) {
        // The message must name the missing screen in parentheses, so that this error is told
        // apart from any other exception raised while showing.
        EXPECT_NE(e.Message().find("(F_DevolucaoMercadoria)"), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(ui.FormsShown().empty()) << ui.Trail();
    EXPECT_FALSE(assistente->Visible());

    // The host's screen with no assistant to show.
    tela = std::make_unique<TF_DevolucaoMercadoria>();
    // The assistant is destroyed only after the new screen exists, so the screen is complete and
    // the missing assistant is the one cause left for the exception.
    assistente.reset();
    EXPECT_THROW(tela->MostraAssistente(), Exception);
    EXPECT_TRUE(ui.FormsShown().empty()) << ui.Trail();
}

}  // namespace
}  // namespace vorna::test
