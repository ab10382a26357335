// The return order entry's showing under the scripted user: the rows shown by the company's filter,
// the billing columns, the user who is an agent, the order discounts the agent and the client
// allow, the payment condition by the user's permission, and the client's credit panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/returns/pedido_devolucao_fixture.h"

namespace vorna::test {
namespace {

using TelaPedido = PedidoDevolucaoBase;

// The captions come in the grid's own column order, so comparing the result with a list checks
// both which columns show and their order.
std::vector<std::string> ColunasVisiveis(TDBGrid& g) {
    std::vector<std::string> c;
    for (TColumn* col : g.VisibleColumns()) c.push_back(col->TitleCaption());
    return c;
}

// Closing with a changed row raises this question. A new order counts as changed although the
// script types nothing, so the scripts that end in NovoPedido must answer it; those that end in
// MostraPedido close without it.
const char* const kPerguntaTela = "Dados alterados. Deseja gravar o registro?";

TEST_F(TelaPedido, TheCompanysFilterShowsTheTeamOrTheRegionRowAndItsSwitchTheBillingColumns) {
    struct Caso {
        const char* filtro;
        int faturamento;
        bool equipe;
        std::vector<std::string> colunas;
    };
    // These seven columns show in all three cases; the three billing columns are added behind them
    // when the switch is 1.
    const std::vector<std::string> base = {"Produto", "Descrição", "Validade", "Quantidade", "Und", "Unitário", "Total"};
    std::vector<std::string> todas = base;
    for (const char* c : {"Unidade Faturamento", "Quantidade Faturamento", "Vr. Unitário Faturamento"}) todas.push_back(c);
    // The filter values carry their own SQL quotes so that a plain null can go into the same
    // statement. Null shows the region row just as 'R' does, and its switch of 1 shows that the
    // billing columns depend on the switch and not on the filter.
    const Caso casos[] = {{"'E'", 1, true, todas}, {"'R'", 0, false, base}, {"null", 1, false, todas}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        // The settings must be in the database before NovoPedido below, since the dialog reads
        // them while it is being shown.
        Exec(std::string("update vorna_ven.parametros set filtro_digitacao_pedido = ") + c.filtro +
             ", habilita_criterio_faturamento = " + std::to_string(c.faturamento));
        // The driver only queues the steps here; they run while NovoPedido shows the dialog. One
        // driver serves one showing, so a new one is made for each case.
        UiDriver ui;
        ui.Do("rows", [&c](TCustomForm& f) {
            auto& d = Digitacao(f);
            EXPECT_EQ(d.Panel_Equipe->Visible(), c.equipe);
            // One of the two rows shows at a time: whatever the filter, the region row is the
            // opposite of the team row.
            EXPECT_EQ(d.Panel_Regiao->Visible(), !c.equipe);
            EXPECT_FALSE(d.Panel_Secao->Visible());
            EXPECT_EQ(d.Panel_Cabecalho->Height, 262);
            EXPECT_EQ(ColunasVisiveis(*d.DBGrid1), c.colunas);
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet_Produtos);
            EXPECT_FALSE(d.b_devolucao->Visible());
            EXPECT_TRUE(d.DBEdit5->Enabled());   // no items, no price table of the client's own
            EXPECT_TRUE(d.DBEdit6->Enabled());   // a new order
            EXPECT_FALSE(d.DBDateEdit1->Enabled());
        });
        ui.Close(mrCancel).AnswerMessage(mbNo, kPerguntaTela);
        NovoPedido(ui);
    }
}

// Under filter "E" a user who is an agent gets himself as the new order's agent; only the types
// "S" and "G" may change it.
TEST_F(TelaPedido, AUserWhoIsAnAgentIsTheNewOrdersAgent) {
    Exec("update vorna_ven.parametros set filtro_digitacao_pedido = 'E'");
    // This row ties the user name DEMO to an entity, and the agent expected below is found through
    // it.
    Exec("insert into vorna_rh.funcionario (id_funcionario, id_entidade, username) values (1, 120, 'DEMO')");
    struct Caso {
        const char* tipo;
        bool muda;
    };
    for (const Caso& c : {Caso{"R", false}, Caso{"S", true}, Caso{"G", true}}) {
        SCOPED_TRACE(c.tipo);
        // Without a where clause this sets the type of all agents, so the case holds whichever row
        // the user is matched with.
        Exec(std::string("update vorna_fin.representante set tipo_agente = '") + c.tipo + "'");
        UiDriver ui;
        ui.Do("agent", [&c](TCustomForm& f) {
            auto& d = Digitacao(f);
            TDataSet& p = *d.MainTable;
            EXPECT_EQ(Texto(p, "CODIGO_ENTIDADE_REPRESENTANTE"), "20");
            EXPECT_EQ(Texto(p, "CODIGO_REPRESENTANTE"), "20");
            EXPECT_EQ(Texto(p, "NOME_FANTASIA_REPRESENTANTE"), "AGENTE VINTE");
            EXPECT_TRUE(d.vRepresentanteDigitando);
            EXPECT_EQ(d.vCodigoRepresentanteConectado, 20);
            EXPECT_EQ(d.vTipoRepresentante, c.tipo);
            // Field, colour and button have to agree. For "R" the code is read-only, grey as the
            // menu and its search button off; for "S" and "G" all three are open.
            EXPECT_EQ(d.DBEdit1->ReadOnly(), !c.muda);
            EXPECT_EQ(d.DBEdit1->Color, c.muda ? clWindow : clMenu);
            EXPECT_EQ(d.b_representante->Enabled(), c.muda);
        });
        ui.Close(mrCancel).AnswerMessage(mbNo, kPerguntaTela);
        NovoPedido(ui);
    }
}

// The agent's flags decide whether the discounts page shows, which panels it has and which of the
// stored discounts survive the showing. The special discount needs both the agent's flag and the
// client's permission.
TEST_F(TelaPedido, AnExistingOrderShowsTheDiscountsItsAgentAndClientAllow) {
    struct Caso {
        const char* nome;
        int promocional, concedido, especial, permitido;
        bool pagina;
        std::vector<bool> visiveis;   // promotional, special, financial
        const char* descontos;        // promotional, granted, financial, special after the showing
    };
    // In the first case the page shows with the promotional panel alone, and the hidden financial
    // and special discounts turn from 3 and 4 into 0, while the granted 2 stays. With the page
    // hidden, as in the second and third cases, no discount is touched. In the last one the
    // promotional panel is hidden, so 1 becomes 0.
    const Caso casos[] = {
        {"promotional only", 1, 0, 0, 0, true, {true, false, false}, "1|2|0|0"},
        {"every flag 0", 0, 0, 0, 0, false, {true, true, true}, "1|2|3|4"},
        {"special without the client's permission", 0, 0, 1, 0, false, {true, true, true}, "1|2|3|4"},
        {"special with it, and granted", 0, 1, 1, 1, true, {false, true, true}, "0|2|3|4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The four discounts are put back to different values for each case, so the result tells
        // which of them was set to zero.
        Exec("update vorna_ven.pedido set desconto_promocional = 1, desconto_concedido = 2, desconto_duplicata = 3, "
             "desconto_especial = 4 where sequencial_pedido = 5001");
        Exec("update vorna_fin.representante set desconto_promocional = " + std::to_string(c.promocional) +
             ", desconto_concedido = " + std::to_string(c.concedido) + ", desconto_especial = " + std::to_string(c.especial));
        Exec("update vorna_fin.cliente set permitir_desconto_especial = " + std::to_string(c.permitido));
        UiDriver ui;
        ui.Do("discounts", [&c](TCustomForm& f) {
            auto& d = Digitacao(f);
            TDataSet& p = *d.MainTable;
            EXPECT_EQ(d.TabSheet_Descontos->TabVisible, c.pagina);
            // The panels are compared only when the page shows; the flags listed for a hidden page
            // are not read.
            if (c.pagina) {
                EXPECT_EQ(d.Panel_DescontoPromocional->Visible(), c.visiveis[0]);
                EXPECT_EQ(d.Panel_DescontoEspecial->Visible(), c.visiveis[1]);
                EXPECT_EQ(d.Panel_DescontoFinanceiro->Visible(), c.visiveis[2]);
            }
            EXPECT_EQ(Texto(p, "DESCONTO_PROMOCIONAL") + "|" + Texto(p, "DESCONTO_CONCEDIDO") + "|" +
                          Texto(p, "DESCONTO_DUPLICATA") + "|" + Texto(p, "DESCONTO_ESPECIAL"),
                      c.descontos);
            // The showing may have changed discounts in the row. Dropping that change lets the
            // Close below pass without the question about changed data, for which no answer is
            // queued.
            p.Cancel();
        });
        ui.Close(mrCancel);
        MostraPedido(ui, 5001);
    }
}

// The payment condition of an existing order is open only to a user who sees every order; the
// permission row is the user's own, even when another user's name matches it as a pattern.
TEST_F(TelaPedido, AnExistingOrdersPaymentConditionIsOpenToAUserWhoSeesEveryOrder) {
    // In a LIKE pattern the underscore stands for any single character, so VEND_1 as a pattern
    // also matches VENDX1. The name is chosen for that.
    Conn().SetUserName("VEND_1", 1);
    // The other user has the permission. A lookup by pattern would find this row and open the
    // condition in the first case, where the user has no row of his own.
    Exec("insert into vorna_rh.funcionario (id_funcionario, username, visualizar_pedidos) values (1, 'VENDX1', 1)");
    struct Caso {
        const char* passo;
        bool aberta;
    };
    // The steps build on each other: first no row for the user, then his own row without the
    // permission, then the same row with it. Only the last opens the condition.
    for (const Caso& c : {Caso{"", false},
                          Caso{"insert into vorna_rh.funcionario (id_funcionario, username, visualizar_pedidos) "
                               "values (2, 'VEND_1', 0)",
                               false},
                          Caso{"update vorna_rh.funcionario set visualizar_pedidos = 1 where id_funcionario = 2", true}}) {
        SCOPED_TRACE(c.passo);
        if (*c.passo) Exec(c.passo);
        UiDriver ui;
        ui.Do("condition", [&c](TCustomForm& f) {
            auto& d = Digitacao(f);
            EXPECT_EQ(d.DBEdit6->Enabled(), c.aberta);
            EXPECT_EQ(d.B_CondicaoPagamento->Enabled(), c.aberta);
            EXPECT_EQ(d.DBEdit6->Color, c.aberta ? clWindow : clMenu);
        });
        ui.Close(mrCancel);
        MostraPedido(ui, 5001);
    }
}

// The debt is 300 + (250,50 - 50) + 100 = 600,50: the open part of the client's two titles and of
// his cheque. The balance also takes off the pending orders: 1.000 - 600,50 - 50 = 349,50.
TEST_F(TelaPedido, TheCreditPanelShowsTheClientsLimitDebtAndBalance) {
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor, valor_recebido) "
         "values (801, 10, 300, 0)");
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor, valor_recebido) "
         "values (802, 10, 250.50, 50)");
    // A title of another client; its 999 must not enter the debt.
    Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, valor, valor_recebido) "
         "values (803, 11, 999, 0)");
    Exec("insert into vorna_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, valor) values (901, 10, 120)");
    // The cheque's open value is set apart from its face value: 100 of the 120 count as debt.
    host::SetValorAbertoCheque(Conn(), 901, 100);
    host::SetPedidosPendentes(Conn(), 10, 50);
    UiDriver ui;
    ui.Do("panel", [](TCustomForm& f) {
        auto& d = Digitacao(f);
        EXPECT_EQ(d.DBText_Situacao->Caption(), "LIBERADO");
        EXPECT_EQ(d.DBText_LimitePedido->Caption(), "0,00");
        EXPECT_EQ(d.DBText_LimiteCredito->Caption(), "1.000,00");
        EXPECT_EQ(d.DBText_Debito->Caption(), "600,50");
        EXPECT_EQ(d.DBText_Debito->Font.Color, clRed);
        EXPECT_EQ(d.DBText_Saldo->Caption(), "349,50");
    });
    ui.Close(mrCancel);
    MostraPedido(ui, 5001);

    // Without a situation the client has no row in the credit query, although his titles and
    // cheque are still there.
    Exec("update vorna_fin.cliente set sequencial_situacao_cliente = null where codigo_cliente = 10");
    UiDriver semSituacao;
    semSituacao.Do("no row", [](TCustomForm& f) {
        auto& d = Digitacao(f);
        EXPECT_TRUE(d.Q_Credito_Cliente->IsEmpty());
        // With no row the balance is blank, not 0,00.
        EXPECT_EQ(d.DBText_Saldo->Caption(), "");
    });
    semSituacao.Close(mrCancel);
    MostraPedido(semSituacao, 5001);
}

}  // namespace
}  // namespace vorna::test
