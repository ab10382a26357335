// The shipped-box transfer: moves the shipped boxes of one sales order's items to the matching
// items of another order, here or in the master database behind the link MASTER, brings the items'
// quantities up to date and logs each move. Used by a user, by the returns-of-goods assistant and
// by the host's cancellation of a sales invoice (which moves all boxes away and back).
#pragma once
#include <string>
#include <vector>

#include "frame/forms/C_Form.h"

namespace vorna {

class TDataSource;
class TGroupBox;
class TLabel;
class TNumEdit;
class TPanel;
class TQuery;
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form {
    VORNA_CLASS(TF_ExportacaoProdutosExpedidos, TF_Single_Form)
public:
    explicit TF_ExportacaoProdutosExpedidos(TComponent* owner = nullptr);
    ~TF_ExportacaoProdutosExpedidos() override;

    TGroupBox* GroupBox1;   // " Origem "
    TPanel* Panel4;
    TNumEdit* nedtPedOrigem;
    TSpeedButton* btnPsqPedOrigem;
    TLabel* lblPedidoOrigem;
    TNumEdit* Edt_ItemOrigem;
    TSpeedButton* b_item_origem;
    TLabel* lb_ItemOrigem;
    TcxGrid* cxGridOrigem;
    TcxGridDBTableView* cxGridOrigemDBTableView1;
    TcxGridLevel* cxGridOrigemLevel1;

    TPanel* Panel5;
    TSpeedButton* btnOrigemDestino;
    TSpeedButton* btnOrigemDestinoTodos;
    TSpeedButton* btnDestinoOrigem;
    TSpeedButton* btnDestinoOrigemTodos;

    TGroupBox* GroupBox2;   // " Destino "
    TPanel* Panel3;
    TNumEdit* nedtPedDestino;
    TSpeedButton* btnPsqPedDestino;
    TLabel* lblPedidoDestino;
    TNumEdit* Edt_ItemDestino;
    TSpeedButton* b_item_destino;
    TLabel* Lb_ItemDestino;
    TcxGrid* cxGridDestino;
    TcxGridDBTableView* cxGridDestinoDBTableView1;
    TcxGridLevel* cxGridDestinoLevel1;

    TQuery* Q_Origem;
    TQuery* Q_Destino;
    TDataSource* DS_Origem;
    TDataSource* DS_Destino;
    TQuery* Q_Pedido_Normal;
    TQuery* Q_Pedido_DBLink;
    TQuery* Q_Item_Pedido_Destino;
    TQuery* Q_Item_Pedido_DestinoLocal;
    TQuery* Q_Item_Pedido_DestinoRemoto;
    TQuery* Q_Verifica_Composto;
    TQuery* Q_Verifica_Composto_DBLink;
    TQuery* Q_Verifica_Similar;
    TQuery* Q_Verifica_Similar_DBLink;
    TQuery* Q_Controle;
    TQuery* Q_Controle_Caixa;   // a box's log rows, newest first
    TQuery* Q_Transfere;
    TQuery* Q_Atualiza_Itens;

    // The state of the two sides and of the transfer under way ("LOCAL"/"REMOTO": where the order is).
    double pedidoOrigemAntigo = 0;
    double pedidoDestinoAntigo = 0;
    double nSeqItemPedidoOrigem = 0;
    double nSeqItemPedidoDestino = 0;
    double nTodos = 0;
    std::string link_PedidoOrigem;
    std::string link_PedidoDestino;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;

    bool executandoDevolucao = false;
    bool executandoCancelamentoNFe = false;
    bool vFinalizadaTransferencia = false;

    void SetarPedidoOrigemDestino(double AOrigem, double ADestino);
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino);

    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void nedtPedOrigemExit(TObject* sender);
    void nedtPedDestinoExit(TObject* sender);
    void Edt_ItemOrigemExit(TObject* sender);
    void Edt_ItemDestinoExit(TObject* sender);
    void btnPsqPedOrigemClick(TObject* sender);
    void btnPsqPedDestinoClick(TObject* sender);
    void b_item_origemClick(TObject* sender);
    void b_item_destinoClick(TObject* sender);
    void btnOrigemDestinoClick(TObject* sender);
    void btnOrigemDestinoTodosClick(TObject* sender);
    void btnDestinoOrigemClick(TObject* sender);
    void btnDestinoOrigemTodosClick(TObject* sender);

private:
    void TransfereCaixas(TcxGridDBTableView* origem, TcxGridDBTableView* destino, double pedidoOrigem,
                         double pedidoDestino, double itemDestino, const std::string& linkOrigem,
                         const std::string& linkDestino, bool todos);
    bool ExcluiControleEtiquetaInverso(const std::string& caixa, double pedidoA, double pedidoB);
    void AtualizaBotoesTransferencia();

    // One side of the screen: its edits, labels, list and state.
    struct TLado;
    TLado Origem();
    TLado Destino();
    void BuscaPedido(TLado lado);
    void BuscaProduto(TLado lado);
    void CarregaLista(TQuery& lista, const std::string& link, double pedido, double produto);
    bool PossuiComposto(double pedido, const std::string& link);
    bool PossuiSimilar(double pedido, const std::string& link);
    void PesquisaPedido(TLado lado);
    void PesquisaProduto(TLado lado);
    void Transferir(bool daOrigem, bool todos);
    void GravaControle(const std::vector<std::string>& caixas, double pedidoOrigem, double pedidoDestino);
    [[noreturn]] void Recusa(const std::string& mensagem, TNumEdit* foco, bool focaSempre = true);
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;

}  // namespace vorna
