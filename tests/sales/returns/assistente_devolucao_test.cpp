// The returns assistant shown by the host's returns screen on the return order fixture, under the
// scripted user: its pages and their buttons by kind of return, the reason, the update of the
// returned order (the return and its items as one unit of work), the letter and the instruction
// proposed, the follow-up steps it opens (instruction, settlement, re-billing order, shipped
// boxes, receivable title), the grouped order, the rebate order, and cancelling. The rows the host
// package and the forms wrote are compared after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/NumEdit.h"
#include "host/DevolucaoRoutines.h"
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
};

constexpr const char* kConfirmaAtualizacao = "Confirma atualização do pedido? ";
constexpr const char* kConcluido = "Processamento Concluído!";
constexpr const char* kSemMotivo = "É necessário informar o motivo da Devolução! ";
constexpr const char* kCancelamento = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";
constexpr const char* kItens =
    "select sequencial_item_pedido, quantidade_devolvida, desconto, codigo_motivo_devolucao, tipo_devolucao "
    "from vorna_ven.item_pedido where sequencial_pedido = 5001 order by 1";
constexpr const char* kDevolucoes =
    "select id_devolucao_pedido, sequencial_pedido, sequencial_nota_saida, codigo_motivo_devolucao, tipo_devolucao, "
    "sequencial_pedido_abatimento from vorna_ven.devolucao_pedido order by 1";

using A = TF_DevolucaoMercadoriaAssistente;

class AssistenteDevolucao : public PedidoDevolucaoBase {
protected:
    void SetUp() override {
        PedidoDevolucaoBase::SetUp();
        for (const char* sql : kDadosAssistente) Exec(sql);
        ContextoDevolucao& c = C();
        c.tipo_operacao = 7;
        c.sequencial_nota_saida = 8001;
        c.codigo_fornecedor = 300;
        c.valor_devolucao = 150;
        c.id_devolucao_pedido = 0;
        Desconto(0, 12.5);
        Desconto(1, 4);
        c.parametros_financeiro->AppendRecord({Variant(31), Variant(32), Variant(36), Variant(35), Variant(38), Variant(37)});
        c.comissao_representante->AppendRecord({Variant(std::string("N"))});
        assistente->Contexto = nullptr;   // the showing takes it from the host's screen
    }
    ContextoDevolucao& C() { return tela->contexto; }
    host::TDevolucaoState& Pacote() { return *pacotes_.devolucao; }
    void Desconto(int linha, double valor) {
        TClientDataSet& i = *C().itens_devolucao;
        i.First();
        i.MoveBy(linha);
        i.Edit();
        i.FieldByName("DESCONTO")->SetAsFloat(valor);
        i.Post();
    }
    std::string Chamadas() {
        std::string out;
        for (const std::string& c : Pacote().calls) out += (out.empty() ? "" : ";") + c;
        return out;
    }
    // The host's returns screen shows the assistant; the script must end it.
    void Mostra(UiDriver& ui) {
        tela->MostraAssistente();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }

public:
    static A& Assistente(TCustomForm& f) { return dynamic_cast<A&>(f); }
    static void Pagina(UiDriver& ui, int pagina) {
        ui.Do("page " + std::to_string(pagina), [pagina](TCustomForm& f) {
            EXPECT_EQ(Assistente(f).Notebook1->PageIndex(), pagina);
        });
    }
    // Each button's state, "+" enabled and "-" disabled, in the order given.
    static std::string Estados(std::initializer_list<const TControl*> botoes) {
        std::string s;
        for (const TControl* b : botoes) s += b->Enabled() ? "+" : "-";
        return s;
    }
    // Page 6 with reason 3, then page 0 (kinds other than 2, 5 and 8).
    static void Motivo(UiDriver& ui) { ui.SetText("Edit_Motivo", "3").PressKey(VK_RETURN).Click("B_Avancar6"); }
    static void Atualiza(UiDriver& ui) {
        ui.Click("B_AtualizaPedido").AnswerMessage(mbYes, kConfirmaAtualizacao).AnswerMessage(mbOK, kConcluido);
    }
    // The library's error dialog, holding the text.
    static void Erro(UiDriver& ui, const std::string& texto) {
        ui.ExpectForm("F_Erro")
            .Do("error text", [texto](TCustomForm& f) { EXPECT_NE(Dump(f).find(texto), std::string::npos) << Dump(f); })
            .Click("SpeedButton1");
    }
    // The instruction screen: the titles it lists and the instruction put in; then closed.
    static void Instrucao(UiDriver& ui, const std::string& titulos, const std::string& codigo,
                          const std::string& descricao) {
        ui.ExpectForm("F_Instrucao_Titulo").Do("opened on the return", [=](TCustomForm& f) {
            auto& i = dynamic_cast<TF_Instrucao_Titulo&>(f);
            EXPECT_TRUE(i.devolucao);
            std::string chaves;
            for (i.Q_Titulo->First(); !i.Q_Titulo->Eof(); i.Q_Titulo->Next())
                chaves += (chaves.empty() ? "" : " ") + i.Q_Titulo->FieldByName("Chave")->AsString();
            EXPECT_EQ(chaves, titulos);
            EXPECT_EQ(i.Edit_Instrucao->Text(), codigo);
            EXPECT_EQ(i.Label_Instrucao->Caption(), descricao);
        });
    }
};

TEST_F(AssistenteDevolucao, Kind7UpdatesTheOrderAsOneUnitThenThePayableStepNamesTheMissingDetail) {
    UiDriver ui;
    ui.Do("page 6 waits for the reason", [](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_EQ(a.Caption(), "Assistente - Devolução Mercadoria");
          EXPECT_EQ(a.Notebook1->PageIndex(), 6);
          EXPECT_EQ(a.B_Avancar[6]->Caption(), "&Avançar>");
          EXPECT_FALSE(a.B_Avancar[6]->Enabled());
          EXPECT_EQ(a.B_Voltar[6], nullptr);
      })
        .SetText("Edit_Motivo", "0")
        .PressKey(VK_RETURN)
        .AnswerMessage(mbOK, kSemMotivo)
        .Do("refused, the focus kept", [](TCustomForm& f) {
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
            EXPECT_EQ(Estados({a.B_Voltar[0], a.B_Avancar[0], a.B_AtualizaPedido, a.B_Cancelar[0]}), "+-++");
            EXPECT_EQ(a.B_AtualizaPedido->Caption(), "&Atualiza Pedido Devolvido");
        });
    Atualiza(ui);
    ui.Do("recorded", [this](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_TRUE(a.atualiza_item);
          EXPECT_EQ(a.tipo_devolucao, "D");
          EXPECT_EQ(C().id_devolucao_pedido, 1);
          EXPECT_EQ(Estados({a.B_Voltar[0], a.B_Avancar[0], a.B_AtualizaPedido}), "-+-");
      })
        .Click("B_Avancar0");
    Erro(ui, "detalhe do título a pagar (TF_Titulo_Pagar_Detalhe)");
    ui.Do("no title: the step can run again", [](TCustomForm& f) {
          A& a = Assistente(f);
          EXPECT_EQ(a.gerou_titulo, 0);
          EXPECT_EQ(a.B_Avancar[0]->Caption(), "&Avançar");
          EXPECT_EQ(Estados({a.B_Avancar[0], a.B_Voltar[0], a.B_Cancelar[0], a.B_AtualizaPedido}), "++++");
      })
        .Click("B_Cancelar0")
        .AnswerMessage(mbNo, kCancelamento)
        .Click("B_Cancelar0")
        .AnswerMessage(mbYes, kCancelamento);
    Mostra(ui);
    EXPECT_EQ(ui.Messages().at(0).icon, mtInformation);
    EXPECT_EQ(ui.Messages().at(1).icon, mtConfirmation);
    EXPECT_EQ(ui.Messages().back().icon, mtWarning);
    EXPECT_EQ(Chamadas(), "INCLUI_DEVOLUCAO(5001|8001|3|D|);"
                          "ATUALIZA_PEDIDO(1|5001|3|101|D|12.5|40|);ATUALIZA_PEDIDO(1|5001|3|102|D|4|40|)");
    EXPECT_EQ(Rows(kDevolucoes), "1|5001|8001|3|D|");
    EXPECT_EQ(Rows(kItens), "7001|40|12.5|3|D;7002|40|4|3|D");
    EXPECT_EQ(Rows("select count(*) from vorna_ven.devolucao_pedido_pagar"), "0");
    // Cancelling took the items out of the return and undid nothing.
    EXPECT_TRUE(C().itens_devolucao->IsEmpty());
    EXPECT_FALSE(C().assistente_concluido);
    EXPECT_EQ(C().marca_assistente, 1);
}

TEST_F(AssistenteDevolucao, AFailingItemLeavesNoReturnAndARetryRecordsOne) {
    Exec("insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (103, 1030, 'ACEM')");
    Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
         "values (7003, 5001, 103)");
    Devolvido(103, "P", 0, 5, "", 0, 0);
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
          EXPECT_EQ(Rows(kItens), "7001||||;7002||||;7003||||");
          EXPECT_EQ(C().id_devolucao_pedido, 0);
          Pacote().failOn.clear();
      });
    Atualiza(ui);
    ui.Do("one return", [this](TCustomForm&) {
          EXPECT_EQ(Rows("select count(*), max(tipo_devolucao) from vorna_ven.devolucao_pedido"), "1|D");
          EXPECT_EQ(Rows(kItens), "7001|40|12.5|3|D;7002|40|4|3|D;7003|5||3|D");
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
    struct Caso {
        int tipo;
        int integral;
        bool quebraPeso;
        const char* letra;
        const char* codigo;
        const char* descricao;
        const char* titulos;
    };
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
    for (const Caso& c : casos) {
        SCOPED_TRACE("kind " + std::to_string(c.tipo) + (c.quebraPeso ? " weight break" : ""));
        C().tipo_operacao = c.tipo;
        C().parcial_integral = c.integral;
        C().quebra_peso = c.quebraPeso;
        UiDriver ui;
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
        ui.Do("letter", [&c](TCustomForm& f) {
              EXPECT_EQ(Assistente(f).tipo_devolucao, c.letra);
              Assistente(f).ModalResult = mrCancel;
          });
        Mostra(ui);
    }
}

}  // namespace
}  // namespace vorna::test
