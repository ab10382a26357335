// The return order entry ("Digitação Pedido"): the sales order a return of goods produces, typed on
// the returns assistant's order row (header, observations, discounts) with its items copied from
// the returned items, priced in the item grid or replaced by a product's components, and the load
// list that links the orders entered once the user saves. It also shows an existing order for
// viewing. The credit panel shows the client's limits and open amounts. The header fields offer
// pick lists and check each typed code on leaving it; an item is saved only at a price its price
// table allows.
#pragma once
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TBitBtn;
class TCheckBox;
class TColumn;
class TDataSet;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;
class TcxDBSpinEdit;
class TF_DevolucaoMercadoriaAssistente;
struct ContextoDevolucao;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    VORNA_CLASS(TF_DevolucaoDigitacaoPedido, TF_DetailGrid2)
public:
    // The header editors are bound to the order data source of the assistant named by
    // F_DevolucaoMercadoriaAssistente when the dialog is created.
    explicit TF_DevolucaoDigitacaoPedido(TComponent* owner = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    // ---- header, one row per field: caption, editor, pick button, name shown
    TPanel* Panel_Cabecalho;
    TPanel* Panel_Empresa;
    TLabel* Label_Empresa;
    TDBEdit* DBEdit2;   // CODIGO_EMPRESA
    TSpeedButton* SpeedButton1;
    TDBText* DBText_Empresa;
    TLabel* Label_Pedido;
    TDBText* DBText_Pedido;   // NUMERO_PEDIDO, large and red
    TPanel* Panel_Regiao;
    TLabel* Label_Regiao;
    TDBEdit* DBEdit7;   // SEQUENCIAL_REGIAO_VENDA
    TSpeedButton* SpeedButton2;
    TDBText* DBText_Regiao;
    TPanel* Panel_Data;
    TLabel* Label_Data;
    TDBText* DBText_Data;   // DATA_EMISSAO
    TCheckBox* CheckBox1;   // "Data Entrega"
    TDBDateEdit* DBDateEdit1;   // DATA_ENTREGA
    TPanel* Panel_Equipe;
    TLabel* Label_Equipe;
    TDBEdit* dbEquipeVenda;   // CODIGO_EQUIPE_VENDA
    TSpeedButton* b_EquipeVenda;
    TDBText* DBText_Equipe;
    TPanel* Panel_Representante;
    TLabel* Label_Representante;
    TDBEdit* DBEdit1;   // CODIGO_ENTIDADE_REPRESENTANTE
    TSpeedButton* b_representante;
    TDBText* DBText_Representante;
    TPanel* Panel_Cliente;
    TLabel* Label_Cliente;
    TDBEdit* DBEdit4;   // CODIGO_ENTIDADE_CLIENTE
    TSpeedButton* b_Cliente;
    TDBText* DBText_Cliente;
    TPanel* Panel_Secao;
    TLabel* Label_Secao;
    TDBEdit* DBEdit9;   // ID_SECAO_COMERCIAL
    TSpeedButton* b_secao;
    TDBText* DBText_Secao;
    TPanel* Panel_Categoria;
    TLabel* Label_Categoria;
    TDBEdit* DBEdit3;   // SEQUENCIAL_CATEGORIA_PEDIDO
    TSpeedButton* B_Categoria;
    TDBText* DBText_Categoria;
    TPanel* Panel_TabelaPreco;
    TLabel* Label_TabelaPreco;
    TDBEdit* DBEdit5;   // NUMERO_TABELA
    TSpeedButton* B_TabelaPreco;
    TDBText* DBText_TabelaPreco;
    TPanel* Panel_CondicaoPagamento;
    TLabel* Label_CondicaoPagamento;
    TDBEdit* DBEdit6;   // CODIGO_CONDICAO_PAGAMENTO
    TSpeedButton* B_CondicaoPagamento;
    TDBText* DBText_CondicaoPagamento;
    TPanel* Panel_EspeciePagamento;
    TLabel* Label_EspeciePagamento;
    TDBEdit* DBEdit11;   // ID_ESPECIE_COBRANCA
    TSpeedButton* B_EspeciePagamento;
    TDBText* DBText_EspeciePagamento;
    TBitBtn* b_adiciona;     // "&Adiciona Itens"
    TBitBtn* b_Composicao;   // "&Composição"

    // ---- the credit panel
    TGroupBox* GroupBox_Situacao;   // "Situação do Cliente "
    TDBText* DBText_Situacao;
    TLabel* Label_LimitePedido;
    TDBText* DBText_LimitePedido;
    TLabel* Label_LimiteCredito;
    TDBText* DBText_LimiteCredito;
    TLabel* Label_Debito;
    TDBText* DBText_Debito;
    TLabel* Label_Saldo;
    TDBText* DBText_Saldo;

    TSpeedButton* b_devolucao;   // "&Devolução", on the tool bar

    // ---- pages
    TPageControl* PageControl1;
    TTabSheet* TabSheet_Produtos;
    TDBGrid* DBGrid1;
    TSpeedButton* SpeedButton4;   // deletes the current item
    TLabel* Label_ValorTotal;
    TDBText* DBText_ValorTotal;   // VALOR_TOTAL_GERAL
    TLabel* Label_PesoTotal;
    TDBText* DBText_PesoTotal;    // PESO_BRUTO of Q_Peso
    TTabSheet* TabSheet_Observacoes;
    TGroupBox* GroupBox_ObsFaturamento;
    TDBMemo* DBMemo_ObsFaturamento;   // OBSERVACAO_NOTA
    TGroupBox* GroupBox_ObsExpedicao;
    TDBMemo* DBMemo_ObsExpedicao;     // OBSERVACAO
    TGroupBox* GroupBox_ObsRomaneio;
    TMemo* Memo_ObsRomaneio;          // the load list's remarks, bound to no column
    TTabSheet* TabSheet_Descontos;
    TPanel* Panel_DescontoPromocional;
    TLabel* Label_DescontoPromocional;
    TcxDBSpinEdit* cxDBSpinEdit_Promocional;   // DESCONTO_PROMOCIONAL
    TLabel* Label_PercentualPromocional;
    TPanel* Panel_DescontoEspecial;
    TLabel* Label_DescontoEspecial;
    TcxDBSpinEdit* cxDBSpinEdit_Especial;      // DESCONTO_ESPECIAL
    TLabel* Label_PercentualEspecial;
    TPanel* Panel_DescontoFinanceiro;
    TLabel* Label_DescontoFinanceiro;
    TcxDBSpinEdit* cxDBSpinEdit_Financeiro;    // DESCONTO_DUPLICATA
    TLabel* Label_PercentualFinanceiro;

    // ---- data
    TQuery* Q_Item_Pedido;
    TDataSource* DS_Item_Pedido;
    TUpdateSQL* UpdQ_Item_Pedido;
    TQuery* Q_Peso;
    TDataSource* DS_Peso;
    TQuery* Q_Cliente;
    TQuery* Q_Entidade;
    TQuery* Q_VerificaPermissao;
    TQuery* Q_Credito_Cliente;
    TDataSource* DS_Credito_Cliente;
    TQuery* Q_Composicao;
    TQuery* Q_TipoComissao;
    TQuery* Q_PPL_TABELA_PRECO;

    // ---- state
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    bool sair = false;
    int vFiltroCategoriaVenda = 0;
    std::string vFiltro_digitacao_pedido;
    int especie_pagamento_cliente = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // The title of the host screen that opens the entry with Historico_Pedido (0: none): the
    // return details of "&Devolução" show it.
    double sequencial_titulo_historico = 0;

    // Shows the order discounts the agent and the client allow, zeroing the others.
    void Visualiza_Descontos();
    // VISUALIZAR_PEDIDOS of the user's permission row is not 0.
    bool VisualizaPedidos() const;
    // Items are priced against their price table: UTILIZA_TABELA_PRECO of the configuration is 1.
    bool ValidaTabelaPreco();

    void Novo() override;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void B_NovoClick(TObject* sender);
    void B_GravaClick(TObject* sender);
    void b_adicionaClick(TObject* sender);
    void b_ComposicaoClick(TObject* sender);
    void SpeedButton4Click(TObject* sender);
    void DBGrid1ColEnter(TColumn* column);
    void DBGrid1ColExit(TColumn* column);
    void DBGrid1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void DBGrid1TitleClick(TColumn* column);
    void Q_Item_PedidoAfterOpen(TDataSet* dataSet);
    void Q_Item_PedidoAfterInsert(TDataSet* dataSet);
    void Q_Item_PedidoBeforePost(TDataSet* dataSet);
    void Q_Item_PedidoAfterPost(TDataSet* dataSet);
    void Q_Item_PedidoAfterDelete(TDataSet* dataSet);
    void Q_Credito_ClienteAfterOpen(TDataSet* dataSet);
    // The return details of the history title and this order.
    void b_devolucaoClick(TObject* sender);

    // ---- header fields: pick button, exit rule and keys of each
    void SpeedButton1Click(TObject* sender);
    void DBEdit2Exit(TObject* sender);
    void DBEdit2KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void SpeedButton2Click(TObject* sender);
    void DBEdit7Exit(TObject* sender);
    void DBEdit7KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void CheckBox1Click(TObject* sender);
    void b_EquipeVendaClick(TObject* sender);
    void dbEquipeVendaExit(TObject* sender);
    void dbEquipeVendaKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void b_representanteClick(TObject* sender);
    void DBEdit1Exit(TObject* sender);
    void DBEdit1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_ClienteClick(TObject* sender);
    void DBEdit4Exit(TObject* sender);
    void DBEdit4KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Q_ClienteAfterOpen(TDataSet* dataSet);
    void b_secaoClick(TObject* sender);
    void DBEdit9Exit(TObject* sender);
    void DBEdit9KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_CategoriaClick(TObject* sender);
    void DBEdit3Exit(TObject* sender);
    void DBEdit3KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_TabelaPrecoClick(TObject* sender);
    void DBEdit5Exit(TObject* sender);
    void DBEdit5KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_CondicaoPagamentoClick(TObject* sender);
    void DBEdit6Exit(TObject* sender);
    void DBEdit6KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_EspeciePagamentoClick(TObject* sender);
    void DBEdit11Exit(TObject* sender);
    void DBEdit11KeyDown(TObject* sender, unsigned short& key, TShiftState shift);

private:
    void CriaCabecalho();
    void CriaPaginas();
    void CriaDados();
    // The header fields' handlers bound to their editors, buttons and data sets.
    void LigaCampos();
    void CriaDadosPreco();
    // The order row has changes (RegistroAlterado of the order dataset).
    bool PedidoAlterado() const;
    // The client's credit panel opened for the order's client, order and company.
    void AbreCredito();
    // The delivery date editor enabled with the ticked box; unticked, emptied and disabled.
    void MostraDataEntrega();
    // The price-table check of an item being saved; its PRECO_MINIMO.
    double VerificaPrecoTabela(TDataSet& item);
    TF_DevolucaoMercadoriaAssistente* Assistente() const;
    ContextoDevolucao* Contexto() const;
    double Permissao(const char* coluna) const;
    TDataSet& Pedido() const;
    // The order row posted and applied at once; a refusal leaves it in edit.
    void GravaPedido();
    void GravaPedidoEEdita();
    void AbreItens();
    void EditaItem();
    void FocaQuantidade();
    void RecalculaTotal();
    void ApagaPedido(double sequencial, bool comItens);
    void GeraRomaneio();
    // Rounds to `casas` decimals, halves to the even neighbour, on the decimal value.
    static double ArredondaValor(double valor, int casas);

    TF_DevolucaoMercadoriaAssistente* assistente_ = nullptr;
    // This showing inserted the order it edits (a new order, not one opened for viewing).
    bool novo_ = false;
    // The dialog itself moves the grid's column: its column handlers stay out.
    bool reposiciona_ = false;
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;

}  // namespace vorna
