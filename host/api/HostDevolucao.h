// The host's returns-of-goods screen as the library's screens see it: the open-titles query whose
// text the settlement screen takes in returns mode, and the return context (the return being
// processed) that the returns assistant and the instruction screen read. It is also the clerk's
// screen: the invoiced orders, the returned items of the chosen one, what the return is, and the
// button that hands the return to the library's assistant.
#pragma once
#include <string>

#include "platform/ui/Forms.h"

namespace vorna {

class TBitBtn;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBGrid;
class TEdit;
class TLabel;
class TPanel;
class TQuery;
class TRadioGroup;

// The return being processed, filled by the host before the assistant runs; id_devolucao_pedido,
// assistente_concluido and marca_assistente are written back by the assistant.
struct ContextoDevolucao {
    int tipo_operacao = 0;      // 0..8, "Devolução" .. "Devolução com Abatimento Outra Venda"
    int parcial_integral = 0;   // 0 "Parcial", 1 "Integral"
    bool quebra_peso = false;
    double codigo_empresa = 0;
    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    double pedido_agrupado = 0;
    double codigo_cliente = 0;
    double codigo_fornecedor = 0;
    double valor_devolucao = 0;
    double sequencial_transportadora = 0;
    std::string placa_veiculo;
    std::string numero_lacre;
    double id_devolucao_pedido = 0;
    bool assistente_concluido = false;
    int marca_assistente = 0;
    // The returned items, one row per product, with a cursor (owned by the screen).
    TClientDataSet* itens_devolucao = nullptr;
    TClientDataSet* parametros_financeiro = nullptr;    // one row
    TClientDataSet* comissao_representante = nullptr;   // one row
    std::string sql_titulos_pedido;
    std::string sql_titulos_abertos;

    // Takes the current returned item out of the return (nothing when there is none).
    void RemoveItemDevolucao();
    // The item totals the instruction screen reads, worked out over the returned items and set on
    // every item row: the items' rebates are the instruction's amount.
    void TotalizaItens();
};

class TF_DevolucaoMercadoria : public TForm {
    VORNA_CLASS(TF_DevolucaoMercadoria, TForm)
public:
    explicit TF_DevolucaoMercadoria(TComponent* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;

    // The open titles with fine, interest and updated value at :DATA_BASE, for :EMPRESA and
    // :LOCAL (0 = every one).
    TQuery* Q_Titulo_Aberto;
    ContextoDevolucao contexto;

    // Takes the current returned item out of the return.
    void RemoveItemDevolucao() { contexto.RemoveItemDevolucao(); }
    // Shows the returns assistant modally: the first form named F_DevolucaoMercadoriaAssistente
    // (the receivable detail creates one hidden); raises when there is none.
    int MostraAssistente();

    // The clerk's screen. The invoices of the orders that may come back (opened when the screen
    // shows); choosing one lists its items as sold into the context's items, whose quantities the
    // clerk corrects or whose rows the clerk removes.
    TQuery* Q_Pedido;
    TDataSource* DS_Pedido;
    TDBGrid* DBGrid_Pedido;
    TQuery* Q_ItemPedido;       // the chosen order's items as sold (parameter SEQUENCIAL_PEDIDO)
    TQuery* Q_Parametros;       // the company's instruction codes (parameter CODIGO_EMPRESA)
    TDataSource* DS_Itens;
    TDBGrid* DBGrid_Itens;
    // What the return is and the shipment that brought the goods back.
    TPanel* Panel_Devolucao;
    TLabel* Label_Tipo;
    TComboBox* cbTipoOperacao;  // the kinds of return, in the order of tipo_operacao
    TRadioGroup* rgParcialIntegral;
    TCheckBox* cbQuebraPeso;
    TLabel* Label_Valor;
    TEdit* edtValor;            // the return's value; the invoice's value when it is chosen
    TLabel* Label_Transportadora;
    TEdit* edtTransportadora;
    TLabel* Label_Placa;
    TEdit* edtPlaca;
    TLabel* Label_Lacre;
    TEdit* edtLacre;
    TLabel* Label_Itens;
    TPanel* Panel_Botoes;
    TBitBtn* B_RemoveItem;
    TBitBtn* B_Assistente;
    TBitBtn* B_Sair;
    TLabel* lblResultado;       // how the last return handed to the assistant ended

    void AbreLista();
    // Fills the return context from the chosen invoice and the screen's controls, the item totals
    // worked out over the items left; raises when the return cannot go to the assistant.
    void PreparaDevolucao();

private:
    void PreparaContexto();
    void CriaTela();
    void ListaItens();
    void B_AssistenteClick(TObject* sender);
};

extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

// The host's returns screen among the application's forms (found by its name), or nullptr.
TF_DevolucaoMercadoria* TelaDevolucaoAberta();

}  // namespace vorna
