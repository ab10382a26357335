// The manual transfer of shipped products under the scripted user, on the host schema: the order
// taken from key list 0, the quantity and weight typed into the grid written at once (the billed
// quantity with them), rows neither added nor deleted, an order that does not exist ignored, the
// search over the orders of the key list, and an empty key list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiDriver.h"
#include "sales/returns/U_DevolucaoExportacaoProdutosManual.h"
#include "support/copia_banco_host.h"

namespace vorna::test {
namespace {

// Order 6001 lists item 7001 with product code 1020 and item 7002 with 1010, so a grid that starts
// with 1010 follows neither the item key nor the description. 7001 holds nulls, which must show as
// blank cells. 7101 belongs to order 6002 and has to stay untouched while 6001 is edited.
const char* const kDadosManual[] = {
    "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (10, 'CLIENTE DEZ LTDA'), (11, 'CLIENTE ONZE LTDA')",
    "insert into vorna_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, data_emissao) values"
    " (6001, 6001, 10, date '2025-03-10'), (6002, 6002, 11, date '2025-03-11'), (6003, 6003, 10, date '2025-03-12')",
    "insert into vorna_ven.produto (sequencial_produto, codigo_produto, descricao) values"
    " (101, 1020, 'COSTELA KG'), (102, 1010, 'PICANHA CX')",
    "insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,"
    " quantidade_expedido, quantidade_peso, quantidade_faturar) values"
    " (7001, 6001, 101, 40, null, null, null), (7002, 6001, 102, 3, 1, 20, 1), (7101, 6002, 102, 5, null, null, null)",
};

// Reads the items of every order, so a write that strayed outside the open one would show. Nulls
// come back empty and decimals with a point, as in 7002|3|61.5|3.
const char* const kItensManual =
    "select sequencial_item_pedido, quantidade_expedido, quantidade_peso, quantidade_faturar from vorna_ven.item_pedido"
    " order by 1";
const char* const kFixtureManual = "7001|||;7002|1|20|1;7101|||";

class ProdutosManual : public CopiaBancoHost {
protected:
    void SetUp() override {
        // The local static builds the seeded model once for the fixture. Key list 0 is emptied
        // before each test so that a key left by an earlier one cannot reach the empty-list test.
        static TDbConnection& modelo = CriaModelo({std::begin(kDadosManual), std::end(kDadosManual)});
        AbreCopia(modelo);
        LimpaClausulaIn(0);
    }
    // The cast is unchecked, so a step may use it only while the manual form is the one it
    // receives.
    static TF_DevolucaoExportacaoProdutosManual& Form(TCustomForm& f) {
        return static_cast<TF_DevolucaoExportacaoProdutosManual&>(f);
    }
    // Joins the displayed text, so a stored 1 reads 1,00. Rows count from 1 and columns from 0. A
    // closed query gives an empty string, just like an open one without records.
    static std::string Grade(TCustomForm& f) {
        TDBGrid& g = *Form(f).DBGrid1;
        TDataSet& d = *Form(f).Q_Item_Pedido;
        std::string out;
        if (!d.Active()) return out;
        for (int r = 1; r <= d.RecordCount(); ++r) {
            if (r > 1) out += ";";
            for (int c = 0; c < 4; ++c) out += (c ? "|" : "") + g.CellText(r, c);
        }
        return out;
    }
    // Adds the closing click as the last step, then opens the form modally, which plays the queued
    // script. Call it after the other steps are queued and before the table is compared; a step
    // left over means the run stopped short.
    void Mostra(UiDriver& ui) {
        ui.Click("B_Sair");
        TF_DevolucaoExportacaoProdutosManual form;
        form.ShowModal();
        EXPECT_FALSE(ui.Failed()) << ui.Failure();
        EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    }
};

TEST_F(ProdutosManual, TheTypedQuantityAndWeightAreWrittenAtOnceAndRowsAreNeitherAddedNorDeleted) {
    InsereClausulaIn(0, 6001);
    UiDriver ui;
    ui.Do("the key list's order", [](TCustomForm& f) {
        EXPECT_EQ(f.Caption(), "Exportação dos Produtos Expedidos - Manual");
        EXPECT_EQ(Form(f).EditPedido->Text(), "6001");
        EXPECT_EQ(Form(f).lblCliente->Caption(), "CLIENTE DEZ LTDA");
        std::vector<std::string> titulos;
        for (TColumn* c : Form(f).DBGrid1->VisibleColumns()) titulos.push_back(c->TitleCaption());
        EXPECT_EQ(titulos, (std::vector<std::string>{"Código", "Produto", "Quantidade", "Peso"}));
        EXPECT_EQ(Grade(f), "1010|PICANHA CX|1,00|20,00;1020|COSTELA KG||");
    });
    // The grid starts on the code column, which refuses the 9. Two moves right reach the quantity,
    // one more the weight, and the move down leaves the row and posts it.
    ui.Focus("DBGrid1")
        .SetText("DBGrid1", "9")
        .Do("the code is not edited", [](TCustomForm& f) { EXPECT_EQ(Form(f).Q_Item_Pedido->State(), dsBrowse); })
        .PressKey(VK_RIGHT)
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "3")
        .PressKey(VK_RIGHT)
        .SetText("DBGrid1", "61,5")
        .PressKey(VK_DOWN)
        .Do("written at once", [this](TCustomForm& f) {
            // Item 7002 went from 1|20|1 to 3|61.5|3: the billed quantity follows the typed one.
            EXPECT_EQ(Rows(kItensManual), "7001|||;7002|3|61.5|3;7101|||");
            EXPECT_FALSE(Form(f).Q_Item_Pedido->UpdatesPending());
            EXPECT_EQ(Grade(f), "1010|PICANHA CX|3,00|61,50;1020|COSTELA KG||");
        })
        .PressKey(VK_DOWN)
        .PressKey(VK_INSERT)
        .PressKey(VK_DELETE, ssCtrl)
        .Do("no row added or deleted", [this](TCustomForm& f) {
            EXPECT_EQ(Form(f).Q_Item_Pedido->State(), dsBrowse);
            EXPECT_EQ(Grade(f), "1010|PICANHA CX|3,00|61,50;1020|COSTELA KG||");
            EXPECT_EQ(Rows(kItensManual), "7001|||;7002|3|61.5|3;7101|||");
        })
        // The second item's weight left in the grid, then an order that does not exist.
        .SetText("DBGrid1", "40")
        .SetText("EditPedido", "9999")
        .Focus("DBGrid1")
        .Do("the edit written, the unknown order ignored", [this](TCustomForm& f) {
            // The 40 is in 7001, while its quantity and billed quantity stay null because just a
            // weight was typed.
            EXPECT_EQ(Rows(kItensManual), "7001||40|;7002|3|61.5|3;7101|||");
            EXPECT_EQ(Form(f).lblCliente->Caption(), "CLIENTE DEZ LTDA");
            EXPECT_EQ(Grade(f), "1010|PICANHA CX|3,00|61,50;1020|COSTELA KG||40,00");
        })
        .SetText("DBGrid1", "2");
    // The 2 is still unposted when the closing click comes, so the change from 40 to 2 depends on
    // the close itself.
    Mostra(ui);
    EXPECT_EQ(Rows(kItensManual), "7001||2|;7002|3|61.5|3;7101|||") << "closing writes the pending edit";
}

TEST_F(ProdutosManual, TheSearchOffersTheKeyListsOrdersAndOpensTheChosenOne) {
    // Order 6003 stays out of the list, so a search that ignored the list would show a third row.
    InsereClausulaIn(0, 6001);
    InsereClausulaIn(0, 6002);
    UiDriver ui;
    // Steps go to the search window until B_OK closes it; the one after that receives the manual
    // form again.
    ui.Click("b_pedido")
        .ExpectForm("F_PesquisaGlobal2")
        .Do("the key list's orders", [](TCustomForm& f) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(f);
            std::vector<std::string> titulos;
            for (TColumn* c : p.DBGrid1->VisibleColumns()) titulos.push_back(c->TitleCaption());
            EXPECT_EQ(titulos, (std::vector<std::string>{"Pedido", "Data Emissão", "Cliente"}));
            std::string linhas;
            for (int r = 1; r <= p.Query->RecordCount(); ++r)
                linhas += p.DBGrid1->CellText(r, 0) + "|" + p.DBGrid1->CellText(r, 2) + ";";
            EXPECT_EQ(linhas, "6001|CLIENTE DEZ LTDA;6002|CLIENTE ONZE LTDA;");
            // A failed ASSERT_TRUE ends this lambda, not the test. Locate makes 6002 the current
            // record, the one B_OK takes.
            ASSERT_TRUE(p.Query->Locate("Pedido", Variant(6002)));
        })
        .Click("B_OK")
        .Do("the chosen order", [](TCustomForm& f) {
            EXPECT_EQ(Form(f).EditPedido->Text(), "6002");
            EXPECT_EQ(Form(f).lblCliente->Caption(), "CLIENTE ONZE LTDA");
            EXPECT_EQ(Grade(f), "1010|PICANHA CX||");
        });
    Mostra(ui);
}

TEST_F(ProdutosManual, AnEmptyKeyListLeavesTheOrderAtZeroAndTheGridEmpty) {
    UiDriver ui;
    ui.Do("nothing to show", [](TCustomForm& f) {
        EXPECT_EQ(Form(f).EditPedido->Text(), "0");
        EXPECT_EQ(Form(f).lblCliente->Caption(), "-");
        EXPECT_EQ(Grade(f), "");
    });
    Mostra(ui);
    // Opening and closing without an order must write nothing.
    EXPECT_EQ(Rows(kItensManual), kFixtureManual);
}

}  // namespace
}  // namespace vorna::test
