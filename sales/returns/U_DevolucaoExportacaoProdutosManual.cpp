/*
 * Lets the user pick an order and correct the shipped quantity and weight of its items in a grid.
 * Showing the form, leaving the order field and choosing from the search all end in
 * EditPedidoExit, which looks up the client and reopens the item query for that order. Posting a
 * row sends it to the database straight away through the update object, so the cache holds no more
 * than the row just posted. Changing the order or closing the form first posts a row still in
 * edit, so typed values are not lost.
 */
#include "sales/returns/U_DevolucaoExportacaoProdutosManual.h"

#include "frame/NumEdit.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "sales/returns/DevolucaoKit.h"

namespace vorna {

TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual = nullptr;

namespace {

// A macro rather than a constant, because the filter is pasted between string literals at compile
// time. The first order and the search list thus draw on the same set of orders.
#define VORNA_PEDIDOS_DA_LISTA "P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)"

constexpr const char* kPrimeiroPedido =
    "SELECT P.SEQUENCIAL_PEDIDO FROM VORNA_VEN.PEDIDO P WHERE " VORNA_PEDIDOS_DA_LISTA " ORDER BY P.SEQUENCIAL_PEDIDO";

constexpr const char* kPesquisaPedidos =
    "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\"\r\n"
    "  FROM VORNA_VEN.PEDIDO P JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\r\n"
    " WHERE " VORNA_PEDIDOS_DA_LISTA;

#undef VORNA_PEDIDOS_DA_LISTA

// This also serves as the test that the order exists. The inner join gives no row for an order
// whose client is missing, and such an order is treated as not found.
constexpr const char* kCliente =
    "SELECT C.RAZAO_SOCIAL\r\n"
    "  FROM VORNA_VEN.PEDIDO P JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\r\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// SEQUENCIAL_ITEM_PEDIDO has no grid column but must stay in the select: the update finds its row
// by the OLD_ value of this field.
constexpr const char* kItens =
    "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO,\r\n"
    "       I.QUANTIDADE_FATURAR\r\n"
    "  FROM VORNA_VEN.ITEM_PEDIDO I\r\n"
    "  JOIN VORNA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\r\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\r\n"
    " ORDER BY P.CODIGO_PRODUTO";

// What is shipped is what is billed: the typed quantity goes to both columns.
constexpr const char* kAlteraItem =
    "UPDATE VORNA_VEN.ITEM_PEDIDO\r\n"
    "   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\r\n"
    "       QUANTIDADE_PESO = :QUANTIDADE_PESO,\r\n"
    "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO\r\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

}  // namespace

TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_DevolucaoExportacaoProdutosManual");
    SetCaption("Exportação dos Produtos Expedidos - Manual");

    Q_Item_Pedido = CreateComponent<TQuery>(this, "Q_Item_Pedido");
    Q_Item_Pedido->SetDatabaseName("Data_Base");
    Q_Item_Pedido->SQL.SetText(kItens);
    Upd_Item = CreateComponent<TUpdateSQL>(this, "Upd_Item");
    Upd_Item->ModifySQL.SetText(kAlteraItem);
    // The select joins two tables, so edits are cached and written by Upd_Item's own statement,
    // which touches ITEM_PEDIDO alone.
    Q_Item_Pedido->SetCachedUpdates(true);
    Q_Item_Pedido->SetUpdateObject(Upd_Item);
    Q_Item_Pedido->AfterOpen = [this](TDataSet* d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido->AfterInsert = [this](TDataSet* d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforeDelete = [this](TDataSet* d) { Q_Item_PedidoBeforeDelete(d); };
    Q_Item_Pedido->AfterPost = [this](TDataSet* d) { Q_Item_PedidoAfterPost(d); };
    DS_Item_Pedido = CreateComponent<TDataSource>(this, "DS_Item_Pedido");
    DS_Item_Pedido->SetDataSet(Q_Item_Pedido);

    Panel_Pedido = CriaControle<TPanel>(this, "Panel_Pedido", this);
    Panel_Pedido->Align = TAlign::alTop;
    Label_Pedido = CriaControle<TLabel>(this, "Label_Pedido", Panel_Pedido, "Pedido");
    EditPedido = CriaControle<TNumEdit>(this, "EditPedido", Panel_Pedido);
    EditPedido->SetDecimals(0);
    EditPedido->ShowSeparator = false;
    // Zero stands for no order chosen, and EditPedidoExit loads nothing for it.
    EditPedido->SetText("0");
    EditPedido->OnExit = [this](TObject* s) { EditPedidoExit(s); };
    EditPedido->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { EditPedidoKeyDown(s, k, sh); };
    b_pedido = CriaControle<TSpeedButton>(this, "b_pedido", Panel_Pedido);
    b_pedido->Hint = "Pesquisa os pedidos";
    b_pedido->OnClick = [this](TObject* s) { b_pedidoClick(s); };
    lblCliente = CriaControle<TLabel>(this, "lblCliente", Panel_Pedido, "-");

    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetDataSource(DS_Item_Pedido);
    // Rows are never deleted here: no question that would lead nowhere.
    DBGrid1->DBOptions &= ~dgConfirmDelete;
    // Code and description come from PRODUTO and are not part of the update, so typing in them
    // would have no effect on the database.
    DBGrid1->AddColumn("CODIGO_PRODUTO", "Código").ReadOnly = true;
    DBGrid1->AddColumn("DESCRICAO", "Produto").ReadOnly = true;
    DBGrid1->AddColumn("QUANTIDADE_EXPEDIDO", "Quantidade");
    DBGrid1->AddColumn("QUANTIDADE_PESO", "Peso");

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TF_DevolucaoExportacaoProdutosManual::~TF_DevolucaoExportacaoProdutosManual() {
    // The handlers call back into this form, so they are detached before its parts are torn down.
    // The global pointer is cleared only if it refers to this instance, leaving another open
    // form's pointer alone.
    OnShow = nullptr;
    OnClose = nullptr;
    Q_Item_Pedido->AfterPost = nullptr;
    if (F_DevolucaoExportacaoProdutosManual == this) F_DevolucaoExportacaoProdutosManual = nullptr;
}

// Opens on the lowest order number in the list. Setting the value is not the same as leaving the
// field, so the exit handler is called directly to load the items. An empty list leaves zero and
// an unopened grid.
void TF_DevolucaoExportacaoProdutosManual::FormShow(TObject*) {
    const Variant pedido = PrimeiroValor(kPrimeiroPedido);
    if (Vazio(pedido)) {
        EditPedido->SetValue(0);
        return;
    }
    EditPedido->SetValue(Numero(pedido));
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::GravaPendente() {
    // Post fires Q_Item_PedidoAfterPost, which does the writing. Active is tested first, since the
    // query stays closed until an order has been found.
    if (Q_Item_Pedido->Active() && EmEdicao(*Q_Item_Pedido)) Q_Item_Pedido->Post();
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoExit(TObject*) {
    // The pending row belongs to the order shown so far, so it must be posted before the query is
    // closed and given another number. This happens even if the new number turns out to be zero or
    // unknown.
    GravaPendente();
    const double pedido = static_cast<double>(EditPedido->Value());
    if (pedido == 0) return;
    auto cliente = AbreSQL(kCliente, {{"SEQUENCIAL_PEDIDO", pedido}});
    if (cliente->Eof()) return;   // an order that does not exist changes nothing
    lblCliente->SetCaption(cliente->FieldByName("RAZAO_SOCIAL")->AsString());
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("sequencial_pedido").SetAsFloat(pedido);
    Q_Item_Pedido->Open();
}

void TF_DevolucaoExportacaoProdutosManual::EditPedidoKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key != VK_F3) return;
    // Zeroing the key marks F3 as handled, so the control does not process it further.
    key = 0;
    b_pedido->Click();
}

void TF_DevolucaoExportacaoProdutosManual::b_pedidoClick(TObject*) {
    if (EditPedido->CanFocus()) EditPedido->SetFocus();
    const Variant pedido = PesquisaGlobal2().Open(kPesquisaPedidos, 1, 1, 4, pgWordSearch);
    // A search closed without a choice leaves the order and its items as they were.
    if (Vazio(pedido)) return;
    EditPedido->SetValue(Numero(pedido));
    EditPedidoExit(EditPedido);
}

void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterOpen(TDataSet* d) {
    // FindField gives null for a column that is absent, and the cast then skips it. The format
    // groups thousands and shows two decimals.
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
        if (auto* f = dynamic_cast<TNumericField*>(d->FindField(campo))) f->DisplayFormat = ",0.00";
}

// The items are the order's: a row started in the grid is dropped at once.
void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterInsert(TDataSet* d) {
    // The event comes after the row has entered insert state, so Abort alone would leave the blank
    // row in the grid. Cancel removes it, and Abort then silently stops whatever started the
    // insert.
    d->Cancel();
    Abort();
}

// Raised before the deletion, the silent exception keeps the row in place and shows no message.
void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoBeforeDelete(TDataSet*) { Abort(); }

void TF_DevolucaoExportacaoProdutosManual::Q_Item_PedidoAfterPost(TDataSet*) {
    // ApplyUpdates sends the changed row and CommitUpdates then clears the cache, so the same
    // change is not sent again with the next row. If the first raises, the second is not reached
    // and the change stays cached.
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
}

// Closing by itself does not post the row in edit, so the last typed quantity is written here.
void TF_DevolucaoExportacaoProdutosManual::FormClose(TObject*, TCloseAction&) { GravaPendente(); }

}  // namespace vorna
