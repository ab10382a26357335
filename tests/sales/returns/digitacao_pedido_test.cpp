// The return order entry under the scripted user, on the host schema: a new order row, the returned
// items added and priced in the grid, the load list made on saving, the closing that gives up an
// order without items or with unpriced ones, the unit keys, the components, the showing rules, the
// discounts and the credit panel. Rows are compared after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "sales/returns/pedido_devolucao_fixture.h"

namespace vorna::test {
namespace {

// It comes up when the dialog is closed with changes pending. Yes and No both go on with the
// closing, Cancel keeps the dialog open.
const char* const kPerguntaPedido = "Dados alterados. Deseja gravar o registro?";
// Asked on closing or saving while an item has a unit value of zero. Yes gives the order up, No
// returns to the dialog.
const char* const kZerado =
    "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";
// Tied to order 6001, the number the first new order of a test gets. Rows puts "|" between fields
// and ";" between rows and leaves a null empty, so "0||1" holds a null billing unit. Sorting by
// the item's sequence lists the items as they were stored.
const char* const kItens =
    "select sequencial_produto, quantidade, tipo_unidade_medida, valor_unitario, valor_unitario_tabela, "
    "unidade_medida_faturamento, expedido, modo_embarque from vorna_ven.item_pedido where sequencial_pedido = 6001 "
    "order by sequencial_item_pedido";

using DigitacaoPedido = PedidoDevolucaoBase;

// The grid's visible column of a field.
int Coluna(TDBGrid& g, const std::string& campo) {
    std::vector<TColumn*> c = g.VisibleColumns();
    for (size_t i = 0; i < c.size(); ++i)
        if (c[i]->FieldName == campo) return static_cast<int>(i);
    // Tells that no visible column shows the field. VaiPara hands the index straight to the grid,
    // so it must be given the name of a shown field.
    return -1;
}

// The column is looked up when the step runs, not when it is queued, because the grid exists only
// while the dialog is open. The step keeps the bare pointer, so the name must outlive the script;
// the callers pass literals.
void VaiPara(UiDriver& ui, const char* campo) {
    ui.Do(std::string("column ") + campo, [campo](TCustomForm& f) {
        TDBGrid& g = *PedidoDevolucaoBase::Digitacao(f).DBGrid1;
        g.SetSelectedIndex(Coluna(g, campo));
    });
}

// One script goes through the life of a return order: new row, items added, priced, deleted and
// added again, then saved. Later steps depend on the row and column the earlier ones leave
// selected, so a step can't be moved or removed alone.
TEST_F(DigitacaoPedido, ANewReturnOrderIsStoredWithTheReturnedItemsPricedAndALoadList) {
    UiDriver ui;
    ui.Do("new row", [this](TCustomForm& f) {
        auto& d = Digitacao(f);
        TDataSet& p = *d.MainTable;
        EXPECT_EQ(p.State(), dsInsert);
        EXPECT_EQ(Texto(p, "SEQUENCIAL_PEDIDO"), "6001");
        EXPECT_EQ(p.FieldByName("NUMERO_PEDIDO")->AsString(), "6001");
        EXPECT_EQ(Texto(p, "CODIGO_EMPRESA"), "1");
        EXPECT_EQ(Texto(p, "SITUACAO"), "A");
        EXPECT_EQ(Texto(p, "MERCADO"), "I");
        EXPECT_EQ(Texto(p, "ORDEM_CARREGAMENTO"), "0");
        EXPECT_EQ(Texto(p, "DATA_EMISSAO"), "10/03/2025");
        EXPECT_EQ(Texto(p, "DATA_CHEGADA"), "10/03/2025");
        EXPECT_EQ(Texto(p, "USUARIO_DIGITACAO"), "DEMO");
        EXPECT_EQ(assistente->pedido, 6001);
        // The occurrence row is already in its table while the order itself is still in insert
        // state.
        EXPECT_EQ(Rows("select sequencial_pedido, codigo_empresa, status_pedido, status_faturamento, usuario_ult_alt_pedido, "
                       "to_char(data_pedido, 'dd/mm/yyyy') from vorna_ven.ocorrencia_pedido"),
                  "6001|1|0|0|DEMO|10/03/2025");
        EXPECT_FALSE(d.TabSheet_Descontos->TabVisible);
        EXPECT_FALSE(d.b_Composicao->Enabled());
    });
    Cabecalho(ui);
    // The button first stores the order with its header, then adds the returned items and leaves
    // both the order and the first item in edit. It goes off, since no returned item is left to
    // add.
    ui.Click("b_adiciona").Do("order stored, items added", [this](TCustomForm& f) {
        auto& d = Digitacao(f);
        EXPECT_EQ(Rows("select codigo_empresa, codigo_cliente, codigo_representante, sequencial_categoria_pedido, "
                       "sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, "
                       "sequencial_regiao_venda, forma_pedido, desconto_promocional, desconto_concedido, "
                       "desconto_duplicata, desconto_especial, pedido_cliente, mercado, situacao, ordem_carregamento, "
                       "id_equipe_venda from vorna_ven.pedido where sequencial_pedido = 6001"),
                  "1|10|20|7|5|40|50|5|N|0|0|0|0|S/N|I|A|0|");
        EXPECT_EQ(Rows("select numero from vorna.clausula_in where chave = 0"), "6001");
        EXPECT_EQ(Vinculos(), "77|6001");
        // The first item comes priced at 10 with the table value 9,8. The second has no billing
        // unit and gets zeros, so it has to be priced by hand further on.
        EXPECT_EQ(Rows(kItens), "101|3|U|10|9.8|CX|1|B;102|40|P|0|0||1|B");
        EXPECT_EQ(d.MainTable->State(), dsEdit);
        EXPECT_EQ(d.Q_Item_Pedido->State(), dsEdit);
        EXPECT_FALSE(d.b_adiciona->Enabled());
        EXPECT_TRUE(d.b_Composicao->Enabled());
        EXPECT_EQ(d.DBGrid1->SelectedField()->FieldName(), "QUANTIDADE");
        // The grid shows UN where the table holds U; the row keeps the shown form while it is in
        // edit.
        EXPECT_EQ(Texto(*d.Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA"), "UN");
    });
    // Leaving the first item's quantity: its boxes count the product's net weight.
    ui.PressKey(VK_RIGHT).Do("total of the boxes", [](TCustomForm& f) {
        // 3 boxes of 20,5 kg at 10,00 a kilo make 615,00.
        EXPECT_EQ(Texto(*Digitacao(f).Q_Item_Pedido, "VALOR_TOTAL"), "615,00");
    });
    ui.PressKey(VK_DOWN);
    VaiPara(ui, "VALOR_UNITARIO");
    // The typed value reaches the field when the column is left, and the Total is worked out then,
    // before the row is saved: 40 kilos at 12,50 are 500,00.
    ui.SetText("DBGrid1", "12,50").PressKey(VK_RIGHT).Do("total of the kilos", [](TCustomForm& f) {
        TDataSet& i = *Digitacao(f).Q_Item_Pedido;
        EXPECT_EQ(Texto(i, "SEQUENCIAL_PRODUTO"), "102");
        EXPECT_EQ(Texto(i, "VALOR_TOTAL"), "500,00");
    });
    // Going up leaves the row and saves it. The order's total is then 615,00 + 500,00, and the
    // weight is 3 x 20,5 for the boxes plus the 40 kilos.
    ui.PressKey(VK_UP).Do("saved", [this](TCustomForm& f) {
        auto& d = Digitacao(f);
        EXPECT_EQ(Rows(kItens), "101|3|U|10|9.8|CX|1|B;102|40|P|12.5|0||1|B");
        EXPECT_EQ(d.DBText_ValorTotal->Caption(), "1.115,00");
        EXPECT_EQ(d.Q_Peso->FieldByName("PESO_BRUTO")->AsFloat(), 101.5);
        EXPECT_EQ(d.DBGrid1->SelectedField()->FieldName(), "QUANTIDADE");
    });
    // A row started in the grid (Down on the last one) is dropped at once.
    ui.PressKey(VK_DOWN).PressKey(VK_DOWN).Do("no new row", [](TCustomForm& f) {
        TDataSet& i = *Digitacao(f).Q_Item_Pedido;
        EXPECT_NE(i.State(), dsInsert);
        EXPECT_EQ(i.RecordCount(), 2);
        EXPECT_EQ(Texto(i, "SEQUENCIAL_PRODUTO"), "102");
    });
    // The cursor stands on product 102, so that is the item deleted. One returned product is then
    // missing from the order, which turns the add button on again.
    ui.Click("SpeedButton4")
        .Do("deleted", [this](TCustomForm& f) {
            EXPECT_EQ(Rows(kItens), "101|3|U|10|9.8|CX|1|B");
            EXPECT_TRUE(Digitacao(f).b_adiciona->Enabled());
        })
        .Click("b_adiciona")
        .Do("only the deleted product again", [this](TCustomForm&) {
            EXPECT_EQ(Rows(kItens), "101|3|U|10|9.8|CX|1|B;102|40|P|0|0||1|B");
            // Deleting the item left its link in place, and the second adding wrote another, so
            // the same pair is there twice.
            EXPECT_EQ(Vinculos(), "77|6001;77|6001");
        });
    // The item added again comes without a price, so it is typed once more; with a zero left,
    // B_Grava would ask its question.
    ui.Do("second item", [](TCustomForm& f) { Digitacao(f).Q_Item_Pedido->Last(); });
    VaiPara(ui, "VALOR_UNITARIO");
    ui.SetText("DBGrid1", "12,50")
        .PressKey(VK_UP)
        .SelectItem("PageControl1", "&Observações")
        .SetText("Memo_ObsRomaneio", "CARGA DE RETORNO")
        .Click("B_Grava");
    // Here the dialog opens and the queued steps run. The checks below see the database after it
    // has closed.
    NovoPedido(ui);

    // Saving makes a single load list. It takes the text of the memo as its remark and the order's
    // region, 5.
    EXPECT_EQ(Rows("select sequencial_romaneio, codigo_empresa, to_char(data, 'dd/mm/yyyy hh24:mi'), "
                   "to_char(data_saida, 'dd/mm/yyyy'), sequencial_regiao_venda, usuario_visto, observacoes, placa_veiculo, "
                   "numero_lacre, sequencial_transportadora, liberado from vorna_ven.romaneio"),
              "1|1|10/03/2025 10:30|10/03/2025|5|DEMO|CARGA DE RETORNO|ABC1D23|L-0042|15|1");
    // The older order 5001 stays without a load list; only the order entered here is linked.
    EXPECT_EQ(Rows("select sequencial_pedido, sequencial_romaneio, ordem_carregamento from vorna_ven.pedido "
                   "order by 1"),
              "5001||;6001|1|0");
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
}

TEST_F(DigitacaoPedido, SavingAfterNewTwiceLinksTheThreeOrdersToOneLoadList) {
    // Only the first product is returned, and it comes priced.
    TClientDataSet& itens = *tela->contexto.itens_devolucao;
    // RemoveItemDevolucao takes no argument and works on the row the set stands on, so the cursor
    // goes to the second product first.
    itens.Last();
    tela->contexto.RemoveItemDevolucao();
    ASSERT_EQ(itens.RecordCount(), 1);
    UiDriver ui;
    Cabecalho(ui);
    // B_Novo stores the order and starts the next one in the same dialog, so the header is filled
    // in three times. The first order is stored without a question; the second and third raise
    // kMesmoDia, which needs its answer right after the click that stores them.
    ui.Click("B_Novo");
    Cabecalho(ui, true);
    ui.Click("B_Novo").AnswerMessage(mbYes, kMesmoDia);
    Cabecalho(ui, true);
    ui.Click("b_adiciona").AnswerMessage(mbYes, kMesmoDia).Click("B_Grava");
    NovoPedido(ui);

    // The first two orders have no items and are kept all the same: B_Novo stored them, and the
    // load list made at the end takes in all three.
    EXPECT_EQ(Rows("select sequencial_pedido, sequencial_romaneio, ordem_carregamento from vorna_ven.pedido "
                   "where sequencial_pedido > 6000 order by 1"),
              "6001|1|0;6002|1|0;6003|1|0");
    EXPECT_EQ(Rows("select count(*) from vorna_ven.romaneio"), "1");
    EXPECT_EQ(Rows("select sequencial_pedido, sequencial_produto from vorna_ven.item_pedido"), "6003|101");
    EXPECT_EQ(Vinculos(), "77|6003");
}

// Closing an order without items gives it up with its links, whatever the answer to the question
// about the changes.
TEST_F(DigitacaoPedido, ClosingAnOrderWithoutItemsDeletesItAndItsLinks) {
    for (TMsgDlgBtn resposta : {mbYes, mbNo}) {
        SCOPED_TRACE(resposta == mbYes ? "Yes" : "No");
        // Both rounds must start without new orders or links. The limit of 6000 spares the order
        // 5001 and does not depend on the number the second round's order gets.
        Exec("delete from vorna_ven.pedido where sequencial_pedido > 6000");
        Exec("delete from vorna_ven.devolucao_pedido_refaturado");
        UiDriver ui;
        Cabecalho(ui);
        // The add button stores the order with two items, and the two clicks on the delete button
        // take both away again, so the order is in the table but empty.
        ui.Click("b_adiciona").Click("SpeedButton4").Click("SpeedButton4").Do("stored, no items", [this](TCustomForm& f) {
            EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido > 6000"), "1");
            EXPECT_TRUE(Digitacao(f).Q_Item_Pedido->IsEmpty());
        });
        // Moving to the other memo puts the typed text into the order's field. Without that change
        // the closing would have nothing to ask about.
        ui.SelectItem("PageControl1", "&Observações")
            .SetText("DBMemo_ObsExpedicao", "SEM ITENS")
            .Focus("DBMemo_ObsFaturamento")
            .Close(mrCancel)
            .AnswerMessage(resposta, kPerguntaPedido);
        NovoPedido(ui);
        // The order is gone even after Yes: having no items outweighs the wish to save the
        // changes.
        EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido > 6000"), "0");
        EXPECT_EQ(Vinculos(), "");
        EXPECT_EQ(Rows("select count(*) from vorna_ven.romaneio"), "0");
    }
}

// Cancel has to stop the closing before anything is deleted. The change is still pending
// afterwards, so the second Close asks again, and this time No lets the order be given up.
TEST_F(DigitacaoPedido, CancelToTheQuestionKeepsTheDialogAndTheOrder) {
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona").Click("SpeedButton4").Click("SpeedButton4");
    ui.SelectItem("PageControl1", "&Observações")
        .SetText("DBMemo_ObsExpedicao", "SEM ITENS")
            .Focus("DBMemo_ObsFaturamento")
        .Close(mrCancel)
        .AnswerMessage(mbCancel, kPerguntaPedido)
        .Do("still open", [this](TCustomForm& f) {
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 6001"), "1");
            EXPECT_EQ(Vinculos(), "77|6001");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kPerguntaPedido);
    NovoPedido(ui);
    EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 6001"), "0");
}

// The second returned product comes without its billing unit, so unpriced.
TEST_F(DigitacaoPedido, AnUnpricedItemAsksAndYesGivesUpTheOrderItsItemsAndLinks) {
    UiDriver ui;
    Cabecalho(ui);
    // The same question is met on both ways out: No after Close keeps the dialog and all rows, Yes
    // after B_Grava deletes them.
    ui.Click("b_adiciona")
        .Close(mrCancel)
        .AnswerMessage(mbNo, kZerado)
        .Do("still open, nothing deleted", [this](TCustomForm& f) {
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(Rows("select count(*) from vorna_ven.item_pedido where sequencial_pedido = 6001"), "2");
            EXPECT_EQ(Vinculos(), "77|6001");
        })
        .Click("B_Grava")
        .AnswerMessage(mbYes, kZerado);
    NovoPedido(ui);
    EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 6001"), "0");
    EXPECT_EQ(Rows("select count(*) from vorna_ven.item_pedido where sequencial_pedido = 6001"), "0");
    EXPECT_EQ(Vinculos(), "");
    // The only order of the list is gone: no load list for nothing.
    EXPECT_EQ(Rows("select count(*) from vorna_ven.romaneio"), "0");
    // The deletion must stay within the new order; the older one is still there.
    EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 5001"), "1");
}

TEST_F(DigitacaoPedido, AnOrderOpenedForViewingIsNeverGivenUp) {
    // An item with a zero value, which in a new order would raise the question and could cost the
    // order. Here it must do neither.
    Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, "
         "valor_unitario, tipo_unidade_medida) values (900, 5001, 102, 5, 0, 'P')");
    UiDriver ui;
    ui.Close(mrCancel);
    MostraPedido(ui, 5001);
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    EXPECT_EQ(Rows("select count(*) from vorna_ven.pedido where sequencial_pedido = 5001"), "1");
    EXPECT_EQ(Rows("select count(*) from vorna_ven.item_pedido where sequencial_pedido = 5001"), "1");
}

TEST_F(DigitacaoPedido, TheUnitKeysOfTheUnitColumnSetKgOrUnAndTheSaveStoresPOrU) {
    struct Tecla {
        unsigned short tecla;
        TShiftState shift;
        const char* unidade;
    };
    // The expected unit is the one after all keys so far. G, K and P set KG, N and U set UN, and
    // KG and UN take turns at first so that a key without effect would show. The last four keys
    // are no unit keys and must leave the KG that P set.
    const Tecla teclas[] = {
        {'G', ssNone, "KG"}, {'N', ssNone, "UN"}, {'K', ssShift, "KG"}, {'U', ssShift, "UN"}, {'P', ssNone, "KG"},
        {'X', ssNone, "KG"}, {'1', ssNone, "KG"}, {VK_SPACE, ssNone, "KG"}, {'A', ssNone, "KG"},
    };
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona");
    VaiPara(ui, "TIPO_UNIDADE_MEDIDA");
    for (const Tecla& t : teclas)
        ui.PressKey(t.tecla, t.shift).Do(std::string("after ") + std::to_string(t.tecla), [t](TCustomForm& f) {
            EXPECT_EQ(Texto(*Digitacao(f).Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA"), t.unidade);
        });
    // Leaving the row saves it with the code P for KG, although this product came as U. Back on
    // the row, the code is shown as KG again.
    ui.PressKey(VK_DOWN).Do("stored", [this](TCustomForm& f) {
        EXPECT_EQ(Rows("select tipo_unidade_medida from vorna_ven.item_pedido where sequencial_produto = 101"), "P");
        Digitacao(f).Q_Item_Pedido->First();
        EXPECT_EQ(Texto(*Digitacao(f).Q_Item_Pedido, "TIPO_UNIDADE_MEDIDA"), "KG");
    });
    // The second product was not priced, so the closing asks and Yes gives the order up.
    ui.Close(mrCancel).AnswerMessage(mbYes, kZerado);
    NovoPedido(ui);
}

// A refused save turns the unit into its stored code, and the grid's Total then still counts boxes
// by weight; a Total that falls on a half keeps the even cent, and one just above a half is not
// rounded twice.
TEST_F(DigitacaoPedido, TheGridTotalIsRoundedHalfToEven) {
    struct Caso {
        const char* quantidade;
        const char* unitario;
        const char* total;
    };
    // 0,5 x 2,25 is 1,125 and goes down to 1,12; 0,5 x 2,35 is 1,175 and goes up to 1,18; 3 x
    // 1,005 is 3,015 and goes up to 3,02. Rounding 7,24501 to 7,245 first would make a half of it
    // and give 7,24 instead of 7,25.
    const Caso casos[] = {{"0,5", "2,25", "1,12"}, {"0,5", "2,35", "1,18"}, {"0,5", "0,25", "0,12"},
                          {"1", "7,24501", "7,25"}, {"3", "1,005", "3,02"}};
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona").Do("kilos", [](TCustomForm& f) { Digitacao(f).Q_Item_Pedido->Last(); });
    for (const Caso& c : casos) {
        VaiPara(ui, "QUANTIDADE");
        ui.SetText("DBGrid1", c.quantidade);
        VaiPara(ui, "VALOR_UNITARIO");
        // Going left leaves the column but not the row, so the Total is worked out again and
        // nothing is saved between the cases.
        ui.SetText("DBGrid1", c.unitario).PressKey(VK_LEFT).Do(c.total, [c](TCustomForm& f) {
            EXPECT_EQ(Texto(*Digitacao(f).Q_Item_Pedido, "VALOR_TOTAL"), c.total);
        });
    }
    ui.Do("boxes with the stored code", [](TCustomForm& f) {
        TDataSet& i = *Digitacao(f).Q_Item_Pedido;
        // Moving to the first item saves the kilos row with the last case's values, 3 at 1,005,
        // which the query at the end finds.
        i.First();
        i.Edit();
        // Puts the stored code into the row by hand, as a refused save would leave it, without
        // needing a refusal.
        i.FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("U");
        i.FieldByName("QUANTIDADE")->SetAsFloat(2);
    });
    VaiPara(ui, "VALOR_UNITARIO");
    ui.PressKey(VK_LEFT).Do("2 boxes of 20,5 kg at 10,00", [](TCustomForm& f) {
        // 2 x 20,5 kg x 10,00. Taken as kilos the same row would give 20,00.
        EXPECT_EQ(Texto(*Digitacao(f).Q_Item_Pedido, "VALOR_TOTAL"), "410,00");
    });
    // Without the Cancel the closing would meet a box item still in edit. Dropped, it keeps its 3
    // at 10, and as both items have a price no question comes.
    ui.Do("drop the edit", [](TCustomForm& f) { Digitacao(f).Q_Item_Pedido->Cancel(); }).Close(mrCancel);
    NovoPedido(ui);
    EXPECT_EQ(Rows("select sequencial_produto, quantidade, valor_unitario from vorna_ven.item_pedido "
                   "where sequencial_pedido = 6001 order by 1"),
              "101|3|10;102|3|1.005");
}

// Replacing an item deletes it and adds its components with quantity and value 0 and the unit of
// the replaced item. A product without components gets a message and the items stay as they are.
TEST_F(DigitacaoPedido, CompositionReplacesTheItemByItsComponentsWithTheItemsUnit) {
    UiDriver ui;
    Cabecalho(ui);
    ui.Click("b_adiciona")
        .Do("second item", [](TCustomForm& f) { Digitacao(f).Q_Item_Pedido->Last(); })
        .Click("b_Composicao")
        .AnswerMessage(mbOK, "Este produto não possui composição!")
        .Do("nothing changed", [this](TCustomForm&) { EXPECT_EQ(Rows(kItens), "101|3|U|10|9.8|CX|1|B;102|40|P|0|0||1|B"); })
        .Do("first item", [](TCustomForm& f) { Digitacao(f).Q_Item_Pedido->First(); })
        .Click("b_Composicao")
        .Do("components", [this](TCustomForm& f) {
            // The components 201 and 202 come after 102 because they were stored later. They take
            // the U of product 101, and their expedido is 0 where the returned item has 1.
            EXPECT_EQ(Rows("select sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, "
                           "permite_carregar_producao_dia, expedido from vorna_ven.item_pedido "
                           "where sequencial_pedido = 6001 order by sequencial_item_pedido"),
                      "102|40|0|P|B||1;201|0|0|U|B|1|0;202|0|0|U|B||0");
            // Product 101 is no longer in the order, so it can be added again and the button is
            // on.
            EXPECT_TRUE(Digitacao(f).b_adiciona->Enabled());
            EXPECT_EQ(Digitacao(f).Q_Item_Pedido->RecordCount(), 3);
            EXPECT_EQ(Digitacao(f).DBGrid1->SelectedField()->FieldName(), "QUANTIDADE");
        })
        .Close(mrCancel)
        .AnswerMessage(mbNo, kZerado)
        .Do("drop the edit", [](TCustomForm& f) { Digitacao(f).Q_Item_Pedido->Cancel(); })
        .Close(mrCancel);
    // One question per unpriced item; the first Yes gives the order up, the others find nothing.
    for (int i = 0; i < 3; ++i) ui.AnswerMessage(mbYes, kZerado);
    NovoPedido(ui);
    // Counted over the whole table: the items of the order and its components are all gone.
    EXPECT_EQ(Rows("select count(*) from vorna_ven.item_pedido"), "0");
    EXPECT_EQ(Vinculos(), "");
}

}  // namespace
}  // namespace vorna::test
