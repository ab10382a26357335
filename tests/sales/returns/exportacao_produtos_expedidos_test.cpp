// The shipped-box transfer under the scripted user, on the host schema with its master set: the
// box lists, the moves here and across the link, the items brought up to date, the consistency
// rows, the transfer log, the refusals and failures, and the invoice-cancellation methods. The
// rows of both sides are compared after each run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/NumEdit.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/frame_fixture.h"
#include "host/ExpedicaoRoutines.h"
#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"
#include "support/copia_banco_host.h"

namespace vorna::test {
namespace {

// Drives the transfer form through queued UiDriver steps and compares database rows as text before
// and after. The rows here fill a model database once, and a test works on its own copy of it. A
// test first queues its clicks, expected dialogs and checks, then Mostra shows the form modally
// and the queue runs, so a step queued after Mostra would miss the form. Two tests skip the dialog
// and open the form's queries directly, and the cancellation test calls the form's methods. The
// numbers are chosen to force particular results: order 5002 has an item for product 101 but none
// for 102, and order 5003 exists on the master side alone.
const char* const kDados[] = {
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (10, 'FRIGORIFICO ALFA LTDA')",
    "insert into vorna_fin.cliente@master (codigo_cliente, razao_social) values (10, 'FRIGORIFICO ALFA LTDA')",
    "insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada) values (1, 'COM CONSISTENCIA', 1)",
    "insert into vorna_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada) values (2, 'SEM CONSISTENCIA', 0)",
    "insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao, sequencial_categoria_pedido) "
    "values (5001, 1, 10, 'A', 1)",
    "insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao, sequencial_categoria_pedido) "
    "values (5002, 2, 10, 'A', 2)",
    "insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao, sequencial_categoria_pedido) "
    "values (5004, 4, 10, 'F', 2)",
    "insert into vorna_ven.pedido@master (sequencial_pedido, numero_pedido, codigo_cliente, situacao) values (5003, 3, 10, 'A')",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (101, 123, 'PICANHA')",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (102, 456, 'COSTELA')",
    "insert into vorna_ven.produto@master (sequencial_produto, codigo_produto, descricao) values (101, 123, 'PICANHA')",
    "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7001, 5001, 101)",
    "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7002, 5001, 102)",
    "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (7101, 5002, 101)",
    "insert into vorna_ven.item_pedido@master (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
    "values (7201, 5003, 101)",
    "insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, "
    "peso, quantidade, id_lote, sequencial_conta_corrente, id_item_recepcao_produto, liberado, usuario_criacao) "
    "values (9001, 7001, 111, 101, 20.5, 1, 31, 5, 41, 0, 'BIA')",
    "insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, "
    "peso, quantidade, id_lote, sequencial_conta_corrente, id_item_recepcao_produto, liberado, usuario_criacao) "
    "values (9002, 7001, 112, 101, 19.8, 1, 32, 5, 42, 0, 'BIA')",
    "insert into vorna_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, "
    "peso, quantidade) values (9003, 7002, 113, 102, 30.0, 1)",
    "insert into vorna_ven.consistencia_item_recepcao values (1, 111, 5001)",
    "insert into vorna_ven.consistencia_item_recepcao values (2, 113, 5001)",
};

const char* const kConfirmaTodas = "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?";
const char* const kConfirmaSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";
// Box 9003 holds product 102, code 456, which order 5002 has no item for, so a transfer of the
// whole order from 5001 to 5002 ends with this text. The code is padded to eight digits, 456
// giving 00000456.
const char* const kFaltantes =
    "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r 00000456 - COSTELA";

// Rows joins columns with | and rows with ; and shows a null as nothing, so the expected strings
// depend on the column list and on the sort by the first column.
const char* const kCaixas = "select id_item_pedido_lote, sequencial_item_pedido from vorna_ven.item_pedido_lote order by 1";
const char* const kItensExpedidos =
    "select sequencial_item_pedido, expedido, quantidade_expedido, quantidade_peso from vorna_ven.item_pedido order by 1";
const char* const kConsistencias = "select numero_caixa, sequencial_pedido from vorna_ven.consistencia_item_recepcao order by 1";
const char* const kControles =
    "select id_controle_etiqueta, numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino, usuario_transferencia "
    "from vorna_ven.controle_etiqueta order by 1";
const char* const kFixtureCaixas = "9001|7001;9002|7001;9003|7002";
// Flag 0 followed by two nulls. An item that was recalculated down to nothing reads 0|0 in the
// last two columns instead, so the strings tell an untouched item from an emptied one.
const char* const kFixtureItens = "7001|0||;7002|0||;7101|0||";
const char* const kFixtureConsistencias = "111|5001;113|5001";

// Gives a test its own database plus helpers that queue steps or read results. The static helpers
// work on the driver or on the form handed to a step, while the others need the open database.
class Transferencia : public CopiaBancoHost {
protected:
    // The model is a static local, so the inserts run once, at the first SetUp, and later calls
    // reuse it. The tests that loop over cases call TearDown and SetUp themselves to start again
    // from these rows.
    void SetUp() override {
        static TDbConnection& modelo = CriaModelo({std::begin(kDados), std::end(kDados)});
        AbreCopia(modelo);
    }
    host::TExpedicaoState& Pacotes() { return *pacotes_.expedicao; }
    // Joins the recorded package calls in the order they were made, so a comparison checks order
    // as well as content. Tests clear the record once the look-ups are done, which keeps earlier
    // calls out of the expected string.
    std::string Chamadas() {
        std::string out;
        for (const std::string& c : Pacotes().calls) out += (out.empty() ? "" : ";") + c;
        return out;
    }
    // Covers the four tables a transfer writes to: boxes, items, consistency rows and log. The log
    // must be empty, since the fixture puts nothing in it.
    void ExpectFixture() {
        EXPECT_EQ(Rows(kCaixas), kFixtureCaixas);
        EXPECT_EQ(Rows(kItensExpedidos), kFixtureItens);
        EXPECT_EQ(Rows(kConsistencias), kFixtureConsistencias);
        EXPECT_EQ(Rows(kControles), "");
    }
    // The form shown to the scripted user, who first chooses the two orders and products.
    static void Escolhe(UiDriver& ui, const char* origem, const char* destino, const char* produtoOrigem = "0",
                                      const char* produtoDestino = "0") {
        // The look-ups run as an edit is left, so the order of these steps matters. The final
        // return to nedtPedOrigem takes the focus out of Edt_ItemDestino and so runs the last
        // look-up. It also explains why refusals raised by a button expect the focus on
        // nedtPedOrigem. A product of 0 stands for the whole order.
        ui.SetText("nedtPedOrigem", origem)
            .SetText("Edt_ItemOrigem", produtoOrigem)
            .SetText("nedtPedDestino", destino)
            .SetText("Edt_ItemDestino", produtoDestino)
            .Focus("nedtPedOrigem");
    }
    // Runs the script. The closing step is appended here, so it comes after whatever the test has
    // queued. Leftover steps count as a failure, because they would mean an expected dialog or
    // click was not reached. The hook antes runs on the created form before it is shown, for
    // settings the user cannot make.
    void Mostra(UiDriver& ui, const std::function<void(TF_ExportacaoProdutosExpedidos&)>& antes = nullptr) {
        ui.Close(mrCancel);
        TF_ExportacaoProdutosExpedidos form;
        if (antes) antes(form);
        form.ShowModal();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
    static TF_ExportacaoProdutosExpedidos& Form(TCustomForm& f) { return static_cast<TF_ExportacaoProdutosExpedidos&>(f); }
    // The user's Ctrl-clicks on the boxes of one list, in the order given.
    static void Seleciona(UiDriver& ui, bool naOrigem, std::vector<int> caixas) {
        ui.Do("choose boxes", [naOrigem, caixas](TCustomForm& f) {
            auto& t = Form(f);
            TcxGridDBTableView& v = naOrigem ? *t.cxGridOrigemDBTableView1 : *t.cxGridDestinoDBTableView1;
            for (int caixa : caixas)
                for (int r = 0; r < v.RowCount(); ++r)
                    if (v.Value(r, *v.GetColumnByFieldName("ID_ITEM_PEDIDO_LOTE")).AsInteger() == caixa)
                        v.SelectRow(r, ssCtrl);
        });
    }
    // The error dialog of the library's exception handler, holding the text.
    static void Erro(UiDriver& ui, const std::string& texto) {
        ui.ExpectForm("F_Erro")
            .Do("error text", [texto](TCustomForm& f) { EXPECT_NE(Dump(f).find(texto), std::string::npos) << Dump(f); })
            .Click("SpeedButton1");
    }
    TDatabase& Banco() { return *DataModule_Library->Database1; }
};

// Moves the whole of order 5001 to 5002: boxes 9001 and 9002 find item 7101 through product 101,
// while 9003 stays and is named in the message.
TEST_F(Transferencia, TheListsShowTheBoxesAndAllBoxesMoveToTheMatchingItems) {
    UiDriver ui;
    Escolhe(ui, "5001", "5002");
    ui.Do("lists", [](TCustomForm& f) {
        auto& t = Form(f);
        EXPECT_EQ(t.lblPedidoOrigem->Caption(), "FRIGORIFICO ALFA LTDA");
        EXPECT_EQ(t.link_PedidoOrigem, "LOCAL");
        EXPECT_EQ(t.lb_ItemOrigem->Caption(), "<Todos>");
        TcxGridDBTableView& v = *t.cxGridOrigemDBTableView1;
        ASSERT_EQ(v.RowCount(), 3);
        std::vector<std::string> colunas;
        for (int i = 0; i < v.ColumnCount(); ++i) colunas.push_back(v.Columns(i)->Caption);
        EXPECT_EQ(colunas, (std::vector<std::string>{"Número Caixa", "Produto", "Data Produção", "Peso", "Qtde", "SIF",
                                                     "Seq Item Lote"}));
        EXPECT_FALSE(v.ColumnMoving);
        EXPECT_FALSE(v.GroupByBox);
        EXPECT_TRUE(v.MultiSelect);
        // The grid's focused row follows the dataset's current record, so locating the box first
        // gives the row to read without assuming the list's order.
        t.Q_Origem->Locate("ID_ITEM_PEDIDO_LOTE", Variant(9001));
        const int linha = v.FocusedRowIndex();
        EXPECT_EQ(v.DisplayText(linha, *v.GetColumnByFieldName("PRODUTO")), " 00000123 - PICANHA");
        // The weight 20.5 is displayed with a decimal comma.
        EXPECT_EQ(v.DisplayText(linha, *v.GetColumnByFieldName("PESO")), "20,5");
        // The destination list starts empty, which is why the two buttons that move boxes back are
        // expected to be disabled below.
        EXPECT_EQ(t.cxGridDestinoDBTableView1->RowCount(), 0);
        EXPECT_TRUE(t.btnOrigemDestino->Enabled());
        EXPECT_TRUE(t.btnOrigemDestinoTodos->Enabled());
        EXPECT_FALSE(t.btnDestinoOrigem->Enabled());
        EXPECT_FALSE(t.btnDestinoOrigemTodos->Enabled());
    });
    // Choosing the orders may already have recorded calls. Clearing inside a step, and not before
    // Mostra, puts the cut between the look-ups and the transfer.
    ui.Do("from here on", [this](TCustomForm&) { Pacotes().calls.clear(); });
    ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes, kConfirmaTodas).AnswerMessage(mbOK, kFaltantes);
    // Both lists are loaded again after the transfer: 9003 remains on the left, 9001 and 9002
    // appear on the right.
    ui.Do("reopened", [](TCustomForm& f) {
        EXPECT_EQ(Form(f).cxGridOrigemDBTableView1->RowCount(), 1);
        EXPECT_EQ(Form(f).cxGridDestinoDBTableView1->RowCount(), 2);
    });
    Mostra(ui);
    const auto& m = ui.Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].caption, ".:: Confirmação ::.");
    EXPECT_EQ(m[0].icon, mtConfirmation);
    EXPECT_EQ(m[1].text, kFaltantes);
    EXPECT_EQ(m[1].icon, mtInformation);
    EXPECT_EQ(Rows(kCaixas), "9001|7101;9002|7101;9003|7002");
    // Item 7101 now has two boxes and 20.5 + 19.8 = 40.3 of weight. Item 7001 was recalculated to
    // zeros, and 7002 keeps its nulls because its box did not move. The flag turns 1 on the
    // receiving item and stays as it was on the giving one.
    EXPECT_EQ(Rows(kItensExpedidos), "7001|0|0|0;7002|0||;7101|1|2|40.3");
    // The consistency routine runs once per moved box, before the items. The item routine then
    // runs once for 7001 and once for 7101, although two boxes moved between them.
    EXPECT_EQ(Chamadas(),
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(9001);"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(9002);"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7001);"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7101)");
    // The row of box 111 goes with its move to 5002, whose category has gera_consistencia_entrada
    // at 0. Box 113 did not move and keeps its row.
    EXPECT_EQ(Rows(kConsistencias), "113|5001");
    // This direction leaves no log rows, whereas the move back to 5001 in the next test writes one
    // per box.
    EXPECT_EQ(Rows(kControles), "");
    // Key 1 collects the source items and key 2 the destination items, one row per moved box with
    // repeats kept: two boxes give two rows on either side.
    EXPECT_EQ(Rows("select chave, numero from vorna.clausula_in order by chave, numero"), "1|7001;1|7001;2|7101;2|7101");
}

// Sends the boxes over, back and over again, to follow the log: the way back adds rows and the
// next way over removes them.
TEST_F(Transferencia, SelectedBoxesGoBackAndForthAndTheLogFollows) {
    UiDriver ui;
    Escolhe(ui, "5001", "5002");
    ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes).AnswerMessage(mbOK);
    // The destination lists 9001 and 9002: chosen in the order 9002, 9001.
    ui.Do("choose", [](TCustomForm& f) {
        auto& t = Form(f);
        TcxGridDBTableView& v = *t.cxGridDestinoDBTableView1;
        // Both row numbers are found before anything is selected, because the selection order must
        // be fixed by key whatever order the grid lists them in.
        int de9001 = -1, de9002 = -1;
        for (int r = 0; r < v.RowCount(); ++r) {
            const int id = v.Value(r, *v.GetColumnByFieldName("ID_ITEM_PEDIDO_LOTE")).AsInteger();
            (id == 9001 ? de9001 : de9002) = r;
        }
        // Choosing 9002 first is what the log check below relies on: box 112 must get log number 1
        // and box 111 number 2.
        v.SelectRow(de9002, ssCtrl);
        v.SelectRow(de9001, ssCtrl);
    });
    ui.Click("btnDestinoOrigem").AnswerMessage(mbYes, kConfirmaSelecionadas);
    ui.Do("after <", [this](TCustomForm&) {
        EXPECT_EQ(Rows(kCaixas), kFixtureCaixas);
        // The boxes are back, so 7001 shows 2 and 40.3 and its flag is now 1 as the receiving
        // item. Item 7101 drops to 0 and 0 but keeps the flag 1 it got on the first move.
        EXPECT_EQ(Rows(kItensExpedidos), "7001|1|2|40.3;7002|0||;7101|1|0|0");
        EXPECT_EQ(Rows(kControles), "1|112|5002|5001|DEMO;2|111|5002|5001|DEMO");
    });
    ui.SelectRow("cxGridOrigem", 0, ssCtrl).SelectRow("cxGridOrigem", 1, ssCtrl);
    // The rows above were chosen by index, so this confirms they are boxes 9001 and 9002. If 9003
    // were among them, the transfer would end with a message the script does not expect.
    ui.Do("the two boxes of product 123", [](TCustomForm& f) {
        auto& v = *Form(f).cxGridOrigemDBTableView1;
        for (int r : v.SelectedRows())
            EXPECT_EQ(v.DisplayText(r, *v.GetColumnByFieldName("PRODUTO")), " 00000123 - PICANHA");
    });
    ui.Click("btnOrigemDestino").AnswerMessage(mbYes, kConfirmaSelecionadas);
    Mostra(ui);
    EXPECT_EQ(Rows(kCaixas), "9001|7101;9002|7101;9003|7002");
    // Returning the boxes to 5002 takes both log rows away again, so the log does not keep the two
    // opposite moves side by side.
    EXPECT_EQ(Rows(kControles), "");
}

// A box number is a label: "000111" keeps its zeros in the list, in the checks that find the
// box by it and in the transfer log.
TEST_F(Transferencia, ABoxLabelKeepsItsLeadingZerosThroughTheTransferAndTheLog) {
    // The label must change in both tables: the consistency row is matched to its box by this
    // text, and a label differing in zeros would no longer pair them.
    Exec("update vorna_ven.item_pedido_lote set numero_caixa = '000111' where id_item_pedido_lote = 9001");
    Exec("update vorna_ven.consistencia_item_recepcao set numero_caixa = '000111' where numero_caixa = '111'");
    UiDriver ui;
    Escolhe(ui, "5001", "5002");
    ui.Do("the label listed", [](TCustomForm& f) {
        auto& t = Form(f);
        t.Q_Origem->Locate("ID_ITEM_PEDIDO_LOTE", Variant(9001));
        EXPECT_EQ(t.Q_Origem->FieldByName("NUMERO_CAIXA")->AsString(), "000111");
    });
    ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes).AnswerMessage(mbOK);
    Seleciona(ui, false, {9001});
    ui.Click("btnDestinoOrigem").AnswerMessage(mbYes, kConfirmaSelecionadas);
    Mostra(ui);
    // The row labelled 000111 was found and removed by the first move. Moving the box back to 5001
    // does not create it again.
    EXPECT_EQ(Rows(kConsistencias), "113|5001");
    // A label that passed through a number on its way to the log would read 111 here.
    EXPECT_EQ(Rows(kControles), "1|000111|5002|5001|DEMO");
}

// Moves one box to order 5003, which exists only on the master side. The box cannot keep its row:
// it is deleted here and inserted across the link under a key issued there.
TEST_F(Transferencia, ABoxGoesToAnOrderOfTheMasterDatabaseWithANewKey) {
    UiDriver ui;
    Escolhe(ui, "5001", "5003");
    // The order is not found locally, so its look-up takes the client from the master side and
    // marks the destination as REMOTO. The calls are cleared in the same step, after the look-ups.
    ui.Do("remote", [this](TCustomForm& f) {
        EXPECT_EQ(Form(f).link_PedidoDestino, "REMOTO");
        EXPECT_EQ(Form(f).lblPedidoDestino->Caption(), "FRIGORIFICO ALFA LTDA");
        Pacotes().calls.clear();
    });
    Seleciona(ui, true, {9002});
    ui.Click("btnOrigemDestino").AnswerMessage(mbYes, kConfirmaSelecionadas);
    ui.Do("listed there", [](TCustomForm& f) { EXPECT_EQ(Form(f).cxGridDestinoDBTableView1->RowCount(), 1); });
    Mostra(ui);
    EXPECT_EQ(Rows(kCaixas), "9001|7001;9003|7002");
    // Box 9002 arrives as 50001 on item 7201 with its lot 32, weight 19.8, label 112, product 101
    // and quantity 1. The user is DEMO, who made the transfer, and not the BIA of the source row.
    EXPECT_EQ(Rows("select * from vorna_ven.item_pedido_lote@master"), "50001|7201|32|19.8|112||101||1||||||||1||DEMO||");
    // Replication mode is switched on at both ends around the copy and off again before the items
    // are recalculated. The source item is updated here and the destination item on the master
    // side, and no consistency call is made.
    EXPECT_EQ(Chamadas(),
              "VORNA.PKG_RPL.ENABLE_REPLICATION_MODE;VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;"
              "VORNA.PKG_RPL.DISABLE_REPLICATION_MODE;VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7001);"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7201)");
    EXPECT_EQ(Rows("select sequencial_item_pedido, expedido, quantidade_expedido, quantidade_peso from vorna_ven.item_pedido@master"),
              "7201|1|1|19.8");
    // One box of 20.5 is left on 7001. Its flag stays 0 because it was the giving item.
    EXPECT_EQ(Rows(kItensExpedidos), "7001|0|1|20.5;7002|0||;7101|0||");
    EXPECT_EQ(Rows(kControles), "1|112|5001|5003|DEMO");
}

TEST_F(Transferencia, AFailingStatementUndoesTheWholeTransfer) {
    UiDriver ui;
    Escolhe(ui, "5001", "5002");
    // The recalculation of 7101 is the last call of this transfer, so by the time it fails the
    // boxes have moved and 7001 has been updated. That makes the rollback cover as much work as
    // possible.
    ui.Do("blocked item", [this](TCustomForm&) { Pacotes().failOn["7101"] = "ORA-20001: Item 7101 bloqueado"; });
    ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes);
    Erro(ui, "Item 7101 bloqueado");
    // The lists must be open again after the error, with the three boxes back at the origin.
    ui.Do("reopened", [](TCustomForm& f) {
        EXPECT_EQ(Form(f).cxGridOrigemDBTableView1->RowCount(), 3);
        EXPECT_TRUE(Form(f).Q_Destino->Active());
    });
    Mostra(ui);
    ExpectFixture();
    // The form opened this transaction itself, so it must also have ended it.
    EXPECT_FALSE(Banco().InTransaction());
}

TEST_F(Transferencia, AFailingCopyAcrossTheLinkUndoesTheEarlierMovesAndSwitchesReplicationOff) {
    // Keys issued on the master side start at 50001, as the test of a single box shows. Occupying
    // 50002 lets the first copy succeed and makes the second collide.
    Exec("insert into vorna_ven.item_pedido_lote@master (id_item_pedido_lote, sequencial_item_pedido) values (50002, 7201)");
    UiDriver ui;
    Escolhe(ui, "5001", "5003");
    ui.Do("from here on", [this](TCustomForm&) { Pacotes().calls.clear(); });
    Seleciona(ui, true, {9001, 9002});
    ui.Click("btnOrigemDestino").AnswerMessage(mbYes);
    Erro(ui, "UNIQUE");
    Mostra(ui);
    ExpectFixture();
    // The first box had already been inserted as 50001, so its absence shows that the rollback
    // reaches across the link too.
    EXPECT_EQ(Rows("select id_item_pedido_lote from vorna_ven.item_pedido_lote@master"), "50002");
    const std::string rodada =
        "VORNA.PKG_RPL.ENABLE_REPLICATION_MODE;VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;"
        "VORNA.PKG_RPL.DISABLE_REPLICATION_MODE;VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER";
    // Replication is switched on and off per box: two boxes give two rounds. The second round is
    // complete although its copy failed, so switching off does not depend on success.
    EXPECT_EQ(Chamadas(), rodada + ";" + rodada);
    EXPECT_FALSE(Pacotes().replication[0]);
    EXPECT_FALSE(Pacotes().replication[1]);
}

// Runs the transfer inside a transaction the caller opened. On failure it is left for the caller
// to end; on success the form commits it, the caller's own row included. Failure comes first
// because the success run changes the boxes for good.
TEST_F(Transferencia, ACallersTransactionIsLeftOpenOnFailureAndCommittedOnSuccess) {
    for (bool falha : {true, false}) {
        SCOPED_TRACE(falha ? "failure" : "success");
        Exec("delete from vorna.clausula_in where chave = 99");
        Banco().StartTransaction();
        // A marker row written by the caller before the form is shown. Whether it survives the
        // later Rollback tells who ended the transaction and how.
        Banco().Execute("insert into vorna.clausula_in (chave, numero) values (99, 1)");
        if (falha) Pacotes().failOn["7101"] = "ORA-20001: Item 7101 bloqueado";
        else Pacotes().failOn.clear();
        UiDriver ui;
        Escolhe(ui, "5001", "5002");
        ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes);
        if (falha) Erro(ui, "Item 7101 bloqueado");
        else ui.AnswerMessage(mbOK, kFaltantes);
        Mostra(ui);
        // Open after a failure, closed after a success. The marker is readable in both cases at
        // this point, so only the rollback below separates them.
        EXPECT_EQ(Banco().InTransaction(), falha);
        EXPECT_EQ(Rows("select numero from vorna.clausula_in where chave = 99"), "1");
        if (Banco().InTransaction()) Banco().Rollback();
        EXPECT_EQ(Rows("select numero from vorna.clausula_in where chave = 99"), falha ? "" : "1");
        // On failure this is read after the caller's rollback, so it shows the state once the
        // caller has ended the transaction, not what the form left inside it.
        EXPECT_EQ(Rows(kCaixas), falha ? kFixtureCaixas : "9001|7101;9002|7101;9003|7002");
    }
}

TEST_F(Transferencia, RefusalsShowTheirMessageAndKeepTheFocus) {
    // One refusal: the SQL that prepares it, the steps that provoke it, the expected text and the
    // control that must hold the focus afterwards.
    struct Caso {
        const char* nome;
        const char* preparo;   // SQL run first, or ""
        std::function<void(UiDriver&)> passos;
        const char* mensagem;
        const char* foco;
    };
    // The look-up refusals come from leaving an edit and return the focus to that edit. With both
    // orders at 0 the equality check still applies. Composite and similar products are refused
    // when the product is 0, as the whole order would then move at once.
    const Caso casos[] = {
        {"invoiced destination", "",
         [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "5001").SetText("nedtPedDestino", "5004").Focus("Edt_ItemDestino"); },
         "Pedido Inexistente, Cancelado ou já Faturado!", "nedtPedDestino"},
        {"invoiced origin", "", [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "5004").Focus("Edt_ItemOrigem"); },
         "Pedido Inexistente ou já Faturado!", "nedtPedOrigem"},
        {"unknown origin", "", [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "6000").Focus("Edt_ItemOrigem"); },
         "Pedido Inexistente ou já Faturado!", "nedtPedOrigem"},
        {"same orders", "",
         [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "5001").SetText("nedtPedDestino", "5001").Focus("Edt_ItemDestino"); },
         "Pedido de Origem e Destino iguais, verifique!", "nedtPedDestino"},
        {"both orders 0", "", [](UiDriver& ui) { ui.Focus("nedtPedDestino").Focus("Edt_ItemDestino"); },
         "Pedido de Origem e Destino iguais, verifique!", "nedtPedDestino"},
        {"unknown product", "",
         [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "5001").SetText("Edt_ItemOrigem", "999").Focus("nedtPedDestino"); },
         "Item Pedido inexistente!", "Edt_ItemOrigem"},
        {"composite product", "update vorna_ven.produto set romaneio_composicao = 1 where sequencial_produto = 102",
         [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "5001").SetText("Edt_ItemOrigem", "0").Focus("nedtPedDestino"); },
         "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!", "Edt_ItemOrigem"},
        {"similar product", "insert into vorna_ven.grupo_produto values (999, 102)",
         [](UiDriver& ui) { ui.SetText("nedtPedOrigem", "5001").SetText("Edt_ItemOrigem", "0").Focus("nedtPedDestino"); },
         "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!", "Edt_ItemOrigem"},
        {"no destination item", "",
         [](UiDriver& ui) {
             // A source product is chosen but the destination product stays 0, which is accepted
             // by the look-ups and refused on the button, after the confirmation.
             Escolhe(ui, "5001", "5002", "123", "0");
             Seleciona(ui, true, {9001});
             ui.Click("btnOrigemDestino").AnswerMessage(mbYes);
         },
         "Selecione o item de destino!", "nedtPedOrigem"},
        {"nothing selected", "",
         [](UiDriver& ui) { Escolhe(ui, "5001", "5002"); ui.Click("btnOrigemDestino").AnswerMessage(mbYes); },
         "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !", "nedtPedOrigem"},
        {"invoiced after its look-up", "",
         [this](UiDriver& ui) {
             Escolhe(ui, "5001", "5002");
             // The order passes its look-up while still open and is invoiced before the click. The
             // state therefore has to be checked again at the transfer, not just when the order is
             // typed.
             ui.Do("invoiced", [this](TCustomForm&) { Exec("update vorna_ven.pedido set situacao = 'F' where sequencial_pedido = 5001"); });
             ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes);
         },
         "Não é permitido exportar caixas de Pedidos já Faturados!", "nedtPedOrigem"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy per case, since the preparation of one case, such as marking product 102
        // composite, would otherwise cause refusals in the following ones.
        TearDown();
        SetUp();
        if (*c.preparo) Exec(c.preparo);
        UiDriver ui;
        c.passos(ui);
        ui.AnswerMessage(mbOK, c.mensagem);
        const std::string foco = c.foco;
        // The focus is read after the message is answered, while the form is still open.
        ui.Do("focus kept", [foco](TCustomForm& f) {
            ASSERT_NE(f.ActiveControl(), nullptr);
            EXPECT_EQ(f.ActiveControl()->Name(), foco);
        });
        Mostra(ui);
        // The cases prepare products, product groups and order states, none of which this reads,
        // so one comparison fits them all.
        ExpectFixture();
    }
}

// The counterpart of the composite refusal: product 102 is composite, but 123 alone is chosen, so
// item 7001 is accepted and its two boxes are listed.
TEST_F(Transferencia, OneProductOfAnOrderWithACompositeProductIsAccepted) {
    Exec("update vorna_ven.produto set romaneio_composicao = 1 where sequencial_produto = 102");
    UiDriver ui;
    ui.SetText("nedtPedOrigem", "5001").SetText("Edt_ItemOrigem", "123").Focus("nedtPedDestino");
    ui.Do("listed", [](TCustomForm& f) {
        EXPECT_EQ(Form(f).lb_ItemOrigem->Caption(), "PICANHA");
        EXPECT_EQ(Form(f).nSeqItemPedidoOrigem, 7001);
        EXPECT_EQ(Form(f).cxGridOrigemDBTableView1->RowCount(), 2);
    });
    Mostra(ui);
    EXPECT_TRUE(ui.Messages().empty());
}

// Builds the chain 201 contains 202 contains 203 and looks for an item for a box of product 203.
// An exact product wins, then the nearest product above it in the chain. At equal distance the
// lower item number wins.
TEST_F(Transferencia, ABoxFindsTheClosestItemThroughTheCompositions) {
    Exec("insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (201, 201, 'KIT')");
    Exec("insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (202, 202, 'PECA')");
    Exec("insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values (203, 203, 'CORTE')");
    Exec("insert into vorna_ven.composicao (sequencial_produto, sequencial_produto_filho) values (201, 202)");
    Exec("insert into vorna_ven.composicao (sequencial_produto, sequencial_produto_filho) values (202, 203)");
    // With 201 and 202 on the order, 7302 wins, being one level from 203 instead of two. With 7305
    // and 7304 both on 203, 7304 wins although it is inserted later. In the last case 7306 holds
    // the unrelated product 101 and does not compete.
    struct Caso {
        std::vector<std::pair<int, int>> itens;   // item of order 5002, its product
        int esperado;
    } casos[] = {
        {{{7301, 201}}, 7301},
        {{{7301, 201}, {7303, 203}}, 7303},
        {{{7301, 201}, {7302, 202}}, 7302},
        {{{7301, 201}, {7305, 203}, {7304, 203}}, 7304},
        {{{7302, 202}, {7306, 101}}, 7302},
    };
    for (const Caso& c : casos) {
        // Clears the items of the previous case. Item 7101 of the fixture stays on order 5002
        // throughout, and its product 101 is never the answer.
        Exec("delete from vorna_ven.item_pedido where sequencial_item_pedido > 7300");
        for (auto [item, produto] : c.itens)
            Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) values (" +
                 std::to_string(item) + ", 5002, " + std::to_string(produto) + ")");
        TF_ExportacaoProdutosExpedidos form;
        TQuery& q = *form.Q_Item_Pedido_DestinoLocal;
        // The query is opened on a form that is not shown, so its choice is tested without a
        // transfer. The item parameter at 0 leaves that choice to the query.
        q.ParamByName("SEQUENCIAL_PRODUTO_EXPEDIDO").SetAsFloat(203);
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5002);
        q.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(0);
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), c.esperado);
    }
}

TEST_F(Transferencia, TheSifIsTheProductionTablesOrElseTheBoxesOwn) {
    Exec("insert into vorna_pcp.item_tabela_pcp values (1, 3456)");
    // Box 111 gets two entries: one with 9999 that points to production row 1, and one with 2222
    // that points to none. The expected 3456 comes from the production row, ahead of both values.
    Exec("insert into vorna_pcp.lote_entrada values (1, 111, 1, 9999)");
    Exec("insert into vorna_pcp.lote_entrada values (2, 111, null, 2222)");
    TF_ExportacaoProdutosExpedidos form;
    TQuery& q = *form.Q_Pedido_Normal;
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(5001);
    q.ParamByName("CODIGO_PRODUTO").SetAsFloat(0);
    q.Open();
    ASSERT_TRUE(q.Locate("ID_ITEM_PEDIDO_LOTE", Variant(9001)));
    EXPECT_EQ(q.FieldByName("CODIGO_SIF")->AsString(), "3456");
    ASSERT_TRUE(q.Locate("ID_ITEM_PEDIDO_LOTE", Variant(9002)));
    // Box 112 has no entry at all. It must still be listed, with a null SIF.
    EXPECT_TRUE(q.FieldByName("CODIGO_SIF")->IsNull());
}

// Runs in sequence on one database: away, back, back again with nothing to move, then a refusal.
// Each block relies on the rows the one before it left.
TEST_F(Transferencia, InvoiceCancellationMovesAllBoxesAwayAndBack) {
    {
        UiDriver ui;
        // Queued before the call because SetarPedidoOrigemDestino shows the dialogs itself and
        // returns after they are closed. No confirmation is expected, only the message about box
        // 9003.
        ui.AnswerMessage(mbOK, kFaltantes).Close(mrCancel);
        TF_ExportacaoProdutosExpedidos form;
        Pacotes().calls.clear();
        form.SetarPedidoOrigemDestino(5001, 5002);
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
        // Box 9003 found no item in 5002 and stays behind, so the transfer does not count as
        // finished.
        EXPECT_FALSE(form.vFinalizadaTransferencia);
        EXPECT_EQ(Rows(kCaixas), "9001|7101;9002|7101;9003|7002");
        // The source items are left to the cancellation.
        EXPECT_EQ(Chamadas().find("ATUALIZA_ITEM_PEDIDO(7001)"), std::string::npos);
    }
    {
        UiDriver ui;
        TF_ExportacaoProdutosExpedidos form;
        // The arguments keep the order of the first call, 5001 then 5002, while the boxes travel
        // from 5002 to 5001. It works without a dialog, as the empty message list shows.
        EXPECT_TRUE(form.DesfazerTransferenciaPedidoOrigemDestino(5001, 5002));
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
        EXPECT_EQ(Rows(kCaixas), kFixtureCaixas);
    }
    {
        // Nothing left to move back.
        UiDriver ui;
        TF_ExportacaoProdutosExpedidos form;
        // Having nothing to move back counts as success, so the method can be called twice.
        EXPECT_TRUE(form.DesfazerTransferenciaPedidoOrigemDestino(5001, 5002));
        EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
    }
    {
        // With a similar product nothing moves back on its own while boxes are left on the destination.
        Exec("insert into vorna_ven.grupo_produto values (999, 102)");
        Exec("update vorna_ven.item_pedido_lote set sequencial_item_pedido = 7101 where id_item_pedido_lote = 9001");
        UiDriver ui;
        ui.AnswerMessage(mbOK, "Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                               "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                               "Expedição\" de todos os Pedidos de Destino");
        TF_ExportacaoProdutosExpedidos form;
        EXPECT_FALSE(form.DesfazerTransferenciaPedidoOrigemDestino(5001, 5002));
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.Messages().at(0).icon, mtError);
    }
}

// With executandoDevolucao set, the invoiced source that the refusal test sees rejected is
// accepted, and its items are not recalculated.
TEST_F(Transferencia, ReturnModeLeavesTheSourceItemsAndAcceptsAnInvoicedSource) {
    UiDriver ui;
    Escolhe(ui, "5001", "5002");
    ui.Do("invoiced meanwhile", [this](TCustomForm&) {
        // Invoicing happens after the look-up, so this exercises the check made at the transfer
        // itself.
        Exec("update vorna_ven.pedido set situacao = 'F' where sequencial_pedido = 5001");
        Pacotes().calls.clear();
    });
    ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes).AnswerMessage(mbOK, kFaltantes);
    Mostra(ui, [](TF_ExportacaoProdutosExpedidos& f) { f.executandoDevolucao = true; });
    EXPECT_EQ(Rows(kCaixas), "9001|7101;9002|7101;9003|7002");
    EXPECT_EQ(Chamadas(),
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(9001);"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(9002);"
              "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7101)");
    // Item 7001 keeps its nulls although both of its boxes have left, which differs from the zeros
    // of a normal transfer.
    EXPECT_EQ(Rows(kItensExpedidos), "7001|0||;7002|0||;7101|1|2|40.3");
}

// Starts from master order 5003 with one box and sends it to a local order or to another master
// order. The first case is a copy and delete across the link, the second a change of item within
// the master side.
TEST_F(Transferencia, BoxesOfAMasterOrderGoHereOrStayInTheMasterDatabase) {
    struct Caso {
        const char* destino;
        const char* caixasAqui;
        const char* caixasMaster;
        const char* chamadas;
    } casos[] = {
        {"5001", "1001|7001;9001|7001;9002|7001;9003|7002", "",
         "VORNA.PKG_RPL.ENABLE_REPLICATION_MODE;VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;"
         "VORNA.PKG_RPL.DISABLE_REPLICATION_MODE;VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;"
         "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(7001)"},
        {"5005", kFixtureCaixas, "40001|7301",
         "VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;"
         "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(40001);"
         "VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;"
         "VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO@MASTER(7301)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.destino);
        TearDown();
        SetUp();
        Exec("insert into vorna_ven.pedido@master (sequencial_pedido, codigo_cliente, situacao) values (5005, 10, 'A')");
        Exec("insert into vorna_ven.item_pedido@master (sequencial_item_pedido, sequencial_pedido, sequencial_produto) "
             "values (7301, 5005, 101)");
        // The fixture puts no box on the master side, so this is the one box listed. Product 101
        // has an item in both destinations, hence no message about missing products.
        Exec("insert into vorna_ven.item_pedido_lote@master (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, "
             "sequencial_produto, peso, quantidade) values (40001, 7201, 200, 101, 5, 1)");
        UiDriver ui;
        Escolhe(ui, "5003", c.destino);
        ui.Do("from here on", [this](TCustomForm& f) {
            EXPECT_EQ(Form(f).link_PedidoOrigem, "REMOTO");
            EXPECT_EQ(Form(f).cxGridOrigemDBTableView1->RowCount(), 1);
            Pacotes().calls.clear();
        });
        ui.Click("btnOrigemDestinoTodos").AnswerMessage(mbYes);
        Mostra(ui);
        EXPECT_EQ(Rows(kCaixas), c.caixasAqui);
        EXPECT_EQ(Rows("select id_item_pedido_lote, sequencial_item_pedido from vorna_ven.item_pedido_lote@master"),
                  c.caixasMaster);
        EXPECT_EQ(Chamadas(), c.chamadas);
        // The log row is written in the local database in both cases, even when the box stays on
        // the master side.
        EXPECT_EQ(Rows("select numero_caixa, sequencial_pedido_origem, sequencial_pedido_destino from vorna_ven.controle_etiqueta"),
                  std::string("200|5003|") + c.destino);
    }
}

TEST_F(Transferencia, F3SearchesTheOrderAndTheProduct) {
    UiDriver ui;
    ui.Focus("nedtPedOrigem").PressKey(VK_F3).ExpectForm("F_PesquisaGlobal2").Click("B_OK");
    ui.Focus("Edt_ItemOrigem").PressKey(VK_F3).ExpectForm("F_PesquisaGlobal2").Click("B_OK");
    ui.Do("picked", [](TCustomForm& f) {
        auto& t = Form(f);
        EXPECT_EQ(t.nedtPedOrigem->Value(), 5001);
        EXPECT_EQ(t.lblPedidoOrigem->Caption(), "FRIGORIFICO ALFA LTDA");
        const long double produto = t.Edt_ItemOrigem->Value();
        // The search's order of products is not fixed by this test, so either product of order
        // 5001 may be the first row. The caption must then match the one picked.
        EXPECT_TRUE(produto == 123 || produto == 456);
        EXPECT_EQ(t.lb_ItemOrigem->Caption(), produto == 123 ? "PICANHA" : "COSTELA");
        EXPECT_TRUE(t.Q_Origem->Active());
    });
    Mostra(ui);
}

// The destination's searches, by F3 in its edits: the orders a destination may be (not invoiced,
// not cancelled, with their client), then the products of the chosen order's items; each pick
// runs its edit's look-up and the destination list loads.
TEST_F(Transferencia, F3OnTheDestinationSearchesItsOrderAndThenItsProduct) {
    // A cancelled order that the destination search has to leave out, next to the invoiced 5004 of
    // the fixture.
    Exec("insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao, sequencial_categoria_pedido) "
         "values (5005, 5, 10, 'C', 2)");
    std::vector<std::string> pedidos, colunas, produtos;
    // Builds a step that copies the search's rows, and on request its column names. The vectors
    // are captured by reference and filled while Mostra runs, so they are declared ahead of the
    // script and read after it.
    auto lista = [](std::vector<std::string>& linhas, std::vector<std::string>* titulos = nullptr) {
        return [&linhas, titulos](TCustomForm&) {
            TQuery& q = *F_PesquisaGlobal2->Query;
            if (titulos)
                for (int i = 0; i < q.FieldCount(); ++i) titulos->push_back(q.Fields()[i]->FieldName());
            // The loop leaves the query at its end, so a test that wants a particular row must
            // locate it before B_OK, as the next step does for order 5002.
            for (q.First(); !q.Eof(); q.Next()) linhas.push_back(q.Fields()[0]->AsString() + " " + q.Fields()[1]->AsString());
        };
    };
    UiDriver ui;
    ui.SetText("nedtPedOrigem", "5001").SetText("Edt_ItemOrigem", "123");
    ui.Focus("nedtPedDestino")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("the destinations", lista(pedidos, &colunas))
        .Do("order 5002", [](TCustomForm&) { ASSERT_TRUE(F_PesquisaGlobal2->Query->Locate("Pedido", Variant(5002))); })
        .Click("B_OK")
        .Do("the destination order", [](TCustomForm& f) {
            auto& t = Form(f);
            EXPECT_EQ(t.nedtPedDestino->Value(), 5002);
            EXPECT_EQ(t.lblPedidoDestino->Caption(), "FRIGORIFICO ALFA LTDA");
            EXPECT_EQ(t.link_PedidoDestino, "LOCAL");
        });
    // The product search depends on the order already chosen: it offers the products of order
    // 5002's items, here just 123.
    ui.Focus("Edt_ItemDestino")
        .PressKey(VK_F3)
        .ExpectForm("F_PesquisaGlobal2")
        .Do("the order's products", lista(produtos))
        .Click("B_OK")
        .Do("the destination product", [](TCustomForm& f) {
            auto& t = Form(f);
            EXPECT_EQ(t.Edt_ItemDestino->Value(), 123);
            EXPECT_EQ(t.Lb_ItemDestino->Caption(), "PICANHA");
            EXPECT_EQ(t.nSeqItemPedidoDestino, 7101);
            EXPECT_TRUE(t.Q_Destino->Active());
            EXPECT_TRUE(t.btnOrigemDestino->Enabled());
        });
    Mostra(ui);
    // Sorted because the check is about which orders are offered, not their sequence.
    std::sort(pedidos.begin(), pedidos.end());
    // The blank after the number is the separator before an empty emission date, which the fixture
    // does not fill. The origin 5001 is offered too; choosing it is refused later, when the edit
    // is left.
    EXPECT_EQ(pedidos, (std::vector<std::string>{"5001 ", "5002 "}));
    EXPECT_EQ(colunas, (std::vector<std::string>{"Pedido", "Data Emissão", "Cliente"}));
    EXPECT_EQ(produtos, (std::vector<std::string>{"123 PICANHA"}));
}

}  // namespace
}  // namespace vorna::test
