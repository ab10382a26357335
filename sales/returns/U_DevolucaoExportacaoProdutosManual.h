// The manual transfer of shipped products: for the re-billing order of a return (the order the
// returns assistant puts in key list 0) the user types each item's shipped quantity and weight by
// hand instead of moving boxes. Each edited row is written at once; rows are neither added nor
// deleted here.
#pragma once
#include "frame/forms/C_Form.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBGrid;
class TLabel;
class TNumEdit;
class TPanel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    VORNA_CLASS(TF_DevolucaoExportacaoProdutosManual, TF_Single_Form)
public:
    explicit TF_DevolucaoExportacaoProdutosManual(TComponent* owner = nullptr);
    ~TF_DevolucaoExportacaoProdutosManual() override;

    TPanel* Panel_Pedido;
    TLabel* Label_Pedido;
    TNumEdit* EditPedido;     // the order, whole numbers
    TSpeedButton* b_pedido;   // the orders of key list 0
    TLabel* lblCliente;       // the order's client, "-" until an order is found
    TDBGrid* DBGrid1;

    // The order's items by product code (:sequencial_pedido); cached updates written by Upd_Item,
    // which only updates.
    TQuery* Q_Item_Pedido;
    TUpdateSQL* Upd_Item;
    TDataSource* DS_Item_Pedido;

    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void EditPedidoExit(TObject* sender);
    void EditPedidoKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void b_pedidoClick(TObject* sender);
    void Q_Item_PedidoAfterOpen(TDataSet* dataSet);
    void Q_Item_PedidoAfterInsert(TDataSet* dataSet);
    void Q_Item_PedidoBeforeDelete(TDataSet* dataSet);
    void Q_Item_PedidoAfterPost(TDataSet* dataSet);

private:
    // A row being edited is posted, and so written.
    void GravaPendente();
};

extern TF_DevolucaoExportacaoProdutosManual* F_DevolucaoExportacaoProdutosManual;

}  // namespace vorna
