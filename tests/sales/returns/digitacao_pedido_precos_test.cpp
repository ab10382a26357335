// The save rule of a return order item under the scripted user: the floor the price table sets
// for the typed unit value (rounded to the even cent), the values recorded with the item, the
// arguments the price-table package receives, the table value by kind of return and commission
// type, and the order's item limit. The package is the host's stand-in, fed per table and product.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/PedidoRoutines.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Keys.h"
#include "sales/returns/pedido_devolucao_fixture.h"

namespace vorna::test {
namespace {

const char* const kZeradoPrecos =
    "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";
const char* const kItem102 =
    "select valor_unitario, valor_unitario_tabela, valor_unitario_minimo, peso_minimo_negociado "
    "from vorna_ven.item_pedido where sequencial_produto = 102";

class PrecoPedido : public PedidoDevolucaoBase {
protected:
    void SetUp() override {
        PedidoDevolucaoBase::SetUp();
        // A kind of return other than re-billing: the table value stays as the price rules set it.
        tela->contexto.tipo_operacao = 2;
    }
    host::TTabelaPrecoState& Pacote() { return *pacotes_.tabelaPreco; }

    // The grid on the item of the product, its unit value typed and the row left upwards (saved).
    static void DigitaValor(UiDriver& ui, double produto, const std::string& valor) {
        ui.Do("item " + std::to_string(static_cast<int>(produto)), [produto](TCustomForm& f) {
              TDBGrid& g = *Digitacao(f).DBGrid1;
              TDataSet& i = *Digitacao(f).Q_Item_Pedido;
              // A locate would save a row still in edit: only another item is sought.
              if (i.FieldByName("SEQUENCIAL_PRODUTO")->AsFloat() != produto) i.Locate("SEQUENCIAL_PRODUTO", produto);
              for (size_t c = 0; c < g.VisibleColumns().size(); ++c)
                  if (g.VisibleColumns()[c]->FieldName == "VALOR_UNITARIO") g.SetSelectedIndex(static_cast<int>(c));
          })
            .SetText("DBGrid1", valor)
            .PressKey(VK_UP);
    }
    static std::string Unidade(TCustomForm& f) { return Digitacao(f).Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(); }
};

host::TPrecoTabela ComBase(double base, double liberado, double promocao) {
    host::TPrecoTabela p;
    p.tabelaPrecoBase = 7;
    p.produtoBase = 102;
    p.numeroTabelaBase = 7;
    p.precoBase = base;
    p.precoLiberado = liberado;
    p.precoPromocao = promocao;
    p.precoMinimo = 9.2;
    p.pesoMinimoNegociado = 15;
    return p;
}

host::TPrecoTabela SemBase(double minimo) {
    host::TPrecoTabela p;
    p.precoMinimo = minimo;
    return p;
}

TEST_F(PrecoPedido, TheTypedUnitValueMustReachThePriceTablesFloorRoundedToTheEvenCent) {
    Exec("update vorna_ven.produto set codigo_produto = 123 where sequencial_produto = 102");
    host::TPrecoTabela semProdutoBase = ComBase(10, 0, 0);
    semProdutoBase.produtoBase.reset();
    struct Caso {
        const char* nome;
        host::TPrecoTabela preco;
        const char* sql;       // run before the save
        const char* digitado;
        const char* recusa;    // nullptr: saved
        TMsgDlgType icone;
        const char* gravado;   // VALOR_UNITARIO, VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO, PESO_MINIMO_NEGOCIADO
    };
    const Caso casos[] = {
        {"not in the order's table", SemBase(0), "delete from vorna_ven.item_preco where sequencial_produto = 102", "9,00",
         "Este produto não pertence à esta tabela! ", mtError, nullptr},
        {"promotion, below", ComBase(10, 0, 9.5), "insert into vorna_ven.item_preco values (5, 102)", "9,49",
         "Valor unitário não pode ser menor que 9,50 !", mtWarning, nullptr},
        {"promotion, equal", ComBase(10, 0, 9.5), "", "9,50", nullptr, mtCustom, "9.5|9.2|9.2|15"},
        {"release, below; the promotion ignored", ComBase(10, 9, 9.5), "", "8,99",
         "Valor unitário não pode ser menor que 9,00 !", mtWarning, nullptr},
        {"release, equal", ComBase(10, 9, 9.5), "", "9,00", nullptr, mtCustom, "9|9.2|9.2|15"},
        {"neither, below the base", ComBase(10, 0, 0), "", "9,99", "Valor unitário não pode ser menor que 10,00 !", mtWarning,
         nullptr},
        {"neither, the base", ComBase(10, 0, 0), "", "10,00", nullptr, mtCustom, "10|9.2|9.2|15"},
        {"no base, a half rounds to the even cent below", SemBase(2.63), "", "2,625",
         "Valor unitário não pode ser menor que 2,63 !", mtWarning, nullptr},
        {"no base, above", SemBase(2.63), "", "2,64", nullptr, mtCustom, "2.64|2.63|2.63|0"},
        {"no base, a half rounds to the even cent above", SemBase(1.02), "", "1,015", nullptr, mtCustom, "1.015|1.02|1.02|0"},
        {"missing in the base table", semProdutoBase, "", "10,00",
         "O Produto 123 não está informado na Tabela Base 7 .Verifique!", mtWarning, nullptr},
        {"no row set: zeros", SemBase(0), "", "12,50", nullptr, mtCustom, "12.5|0|0|0"},
    };
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona");
    for (const Caso& c : casos) {
        ui.Do(c.nome, [this, &c](TCustomForm&) {
            Pacote().precos[{5, 102}] = c.preco;
            if (*c.sql) Exec(c.sql);
        });
        DigitaValor(ui, 102, c.digitado);
        if (c.recusa) {
            ui.AnswerMessage(mbOK, c.recusa).Do(std::string("refused: ") + c.nome, [](TCustomForm& f) {
                EXPECT_EQ(Digitacao(f).Q_Item_Pedido->State(), dsEdit);
                EXPECT_EQ(Unidade(f), "P");
            });
        } else {
            ui.Do(std::string("saved: ") + c.nome, [this, &c](TCustomForm&) { EXPECT_EQ(Rows(kItem102), c.gravado); });
        }
    }
    ui.Close(mrCancel);
    NovoPedido(ui);
    std::vector<std::pair<std::string, TMsgDlgType>> mostradas;
    for (const MessageRecord& m : ui.Messages()) mostradas.emplace_back(m.text, m.icon);
    std::vector<std::pair<std::string, TMsgDlgType>> esperadas;
    for (const Caso& c : casos)
        if (c.recusa) esperadas.emplace_back(c.recusa, c.icone);
    EXPECT_EQ(mostradas, esperadas);
}

// PESO is the boxes' gross weight or the kilos; a cash price table passes the cash condition.
TEST_F(PrecoPedido, ThePriceTablePackageGetsTheOrdersValuesAndTheCashConditionOfACashTable) {
    Exec("insert into vorna_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) "
         "values (41, 410, 'A VISTA')");
    struct Caso {
        const char* tipoPreco;
        const char* vista;
        const char* condicao;   // the one passed
    };
    const Caso casos[] = {{"'CA'", "41", "41"}, {"'CO'", "41", "41"}, {"'CA'", "0", "40"}, {"'CA'", "null", "40"},
                          {"'XX'", "41", "40"}, {"null", "41", "40"}};
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona");
    int valor = 20;   // a new value each time, so that each row is saved
    for (const Caso& c : casos) {
        ui.Do(std::string(c.tipoPreco) + " " + c.vista, [this, &c](TCustomForm&) {
            Exec(std::string("update vorna_ven.tabela_preco set tipo_preco = ") + c.tipoPreco);
            Exec(std::string("update vorna.config_vorna set condicao_pagamento_vista = ") + c.vista);
            Pacote().chamadasPpl.clear();
        });
        DigitaValor(ui, 101, std::to_string(valor++));
        DigitaValor(ui, 102, std::to_string(valor++));
        ui.Do(std::string("called with ") + c.condicao, [this, &c](TCustomForm&) {
            // Table, product, company, client, condition, day 10/03/2025, line, region, agent,
            // species, section, weight.
            const std::string condicao = c.condicao;
            EXPECT_EQ(Pacote().chamadasPpl,
                      (std::vector<std::string>{"5|101|1|10|" + condicao + "|45726|0|5|20|50||63",
                                                "5|102|1|10|" + condicao + "|45726|0|5|20|50||40"}));
        });
    }
    ui.Close(mrCancel);
    NovoPedido(ui);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
}

// A re-billing keeps the table value of the returned item; otherwise an agent whose commission type
// is composed ("O") takes the package's value (with the order's own condition) when the setting is
// "T", else the table's minimum (0 without price tables).
TEST_F(PrecoPedido, TheTableValueFollowsTheKindOfReturnAndTheAgentsCommissionType) {
    Exec("insert into vorna_fin.tipo_comissao (id_tipo_comissao, descricao) values (3, 'COMPOSTA')");
    Exec("update vorna_fin.representante set id_tipo_comissao = 3");
    Exec("update vorna_ven.tabela_preco set tipo_preco = 'CA'");
    Exec("update vorna.config_vorna set condicao_pagamento_vista = 41");
    pacotes_.tabelaPreco->precos[{5, 101}] = SemBase(9.5);
    pacotes_.tabelaPreco->valoresTabela[{5, 101}] = 12.34;
    struct Caso {
        const char* nome;
        int tipoOperacao;
        const char* composicao;
        const char* valorTabela;   // VALOR_UNITARIO_TABELA_PRECO
        int utilizaTabela;
        const char* gravado;       // VALOR_UNITARIO_TABELA
        bool chamaPacote;
    };
    const Caso casos[] = {
        {"re-billing", 1, "'O'", "'T'", 1, "9.8", false},
        {"composed, setting T", 2, "'O'", "'T'", 1, "12.34", true},
        {"composed, another setting", 2, "'O'", "'X'", 1, "9.5", false},
        {"composed, another setting, no price tables", 2, "'O'", "'X'", 0, "0", false},
        {"not composed", 2, "'N'", "'T'", 1, "9.5", false},
        {"no commission type", 2, "null", "'T'", 1, "9.5", false},
    };
    tela->contexto.tipo_operacao = 1;   // the returned table value 9,80 comes with the item
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona");
    int valor = 20;
    for (const Caso& c : casos) {
        ui.Do(c.nome, [this, &c](TCustomForm&) {
            tela->contexto.tipo_operacao = c.tipoOperacao;
            Exec(std::string("update vorna_fin.tipo_comissao set composicao = ") + c.composicao);
            Exec(std::string("update vorna.config_vorna set valor_unitario_tabela_preco = ") + c.valorTabela +
                 ", utiliza_tabela_preco = " + std::to_string(c.utilizaTabela));
            Pacote().chamadasValorTabela.clear();
        });
        DigitaValor(ui, 101, std::to_string(valor++));
        ui.Do(std::string("saved: ") + c.nome, [this, &c](TCustomForm&) {
            EXPECT_EQ(Rows("select valor_unitario_tabela from vorna_ven.item_pedido where sequencial_produto = 101"), c.gravado);
            // Table, product, line, the order's condition (not the cash one), client, region.
            EXPECT_EQ(Pacote().chamadasValorTabela,
                      c.chamaPacote ? std::vector<std::string>{"5|101|0|40|10|5"} : std::vector<std::string>{});
        });
    }
    ui.Close(mrCancel).AnswerMessage(mbYes, kZeradoPrecos);
    NovoPedido(ui);
}

// The stored items are counted: an order holding the limit exactly refuses every save; one more
// item (added by the returned items, which are not counted) lets them pass again.
TEST_F(PrecoPedido, AnOrderHoldingTheItemLimitExactlyRefusesEverySave) {
    Exec("update vorna.config_vorna set limite_itens_pedido = 2");
    const char* const kLimite = "Quantidade de itens maior que a quantidade permitida.";
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona");
    DigitaValor(ui, 102, "12,00");
    ui.AnswerMessage(mbOK, kLimite).Do("kilos refused", [](TCustomForm& f) {
        EXPECT_EQ(Digitacao(f).Q_Item_Pedido->State(), dsEdit);
        EXPECT_EQ(Unidade(f), "P");
        Digitacao(f).Q_Item_Pedido->Cancel();
    });
    DigitaValor(ui, 101, "11,00");
    ui.AnswerMessage(mbOK, kLimite).Do("boxes refused, a third item stored", [this](TCustomForm& f) {
        EXPECT_EQ(Unidade(f), "U");
        Digitacao(f).Q_Item_Pedido->Cancel();
        Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
             "valor_unitario, tipo_unidade_medida) values (7001, 6001, 102, 1, 5, 'P')");
    });
    DigitaValor(ui, 101, "11,00");
    ui.Do("saved", [this](TCustomForm&) {
        EXPECT_EQ(Rows("select valor_unitario from vorna_ven.item_pedido where sequencial_produto = 101"), "11");
    });
    ui.Close(mrCancel).AnswerMessage(mbYes, kZeradoPrecos);
    NovoPedido(ui);
    EXPECT_EQ(ui.Messages().size(), 3u) << ui.Trail();
}

}  // namespace
}  // namespace vorna::test
