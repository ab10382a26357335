// The details of a return for one receivable title: the title with its order, invoices and agent,
// its collection instructions, the returned items of the order with their discounts, and the
// agent's commission rows of the order with their sums. From it the user views the title and, in
// normal mode, the order. Normal mode takes its title from the host's approval screen; history
// mode (opened from the return order entry's "&Devolução") takes the entry's history title and
// the entry's order.
#pragma once
#include <string>

#include "frame/forms/C_Consult_Form.h"

namespace vorna {

class TDataSet;
class TDataSource;
class TDBGrid;
class TDBText;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQuery;
class TTabSheet;
class Variant;

class TF_AprovacaoTituloPagarDetalhe : public TF_Consult_Form {
    VORNA_CLASS(TF_AprovacaoTituloPagarDetalhe, TF_Consult_Form)
public:
    explicit TF_AprovacaoTituloPagarDetalhe(TComponent* owner = nullptr);
    ~TF_AprovacaoTituloPagarDetalhe() override;

    // History mode, set by the return order entry before the showing.
    bool titulo_historico = false;

    TPanel* Panel_Cabecalho;
    TLabel* Label_Pedido;
    TDBText* DBText_Pedido;        // SEQUENCIAL_PEDIDO
    TLabel* Label_NotaFiscal;
    TDBText* DBText_NotaFiscal;    // NOTA_SAIDA
    TLabel* Label_Titulo;
    TDBText* DBText_Titulo;        // NUMERO_TITULO
    TLabel* Label_Agente;
    TDBText* DBText_Agente;        // REPRESENTANTE
    TLabel* Label_ValorBase;
    TDBText* DBText_ValorBase;     // VALOR_PEDIDO
    TLabel* Label_Comissao;
    TDBText* DBText_Comissao;      // VALOR_COMISSAO
    TLabel* Label_Extorno;
    TDBText* DBText_Extorno;       // EXTORNO_COMISSAO

    TPageControl* PageControl1;
    TTabSheet* TabSheet_Instrucoes;
    TDBGrid* DBGrid_Instrucoes;
    TTabSheet* TabSheet_Itens;
    TDBGrid* DBGrid_Itens;
    TTabSheet* TabSheet_ContaCorrente;
    TDBGrid* DBGrid_ContaCorrente;
    // The instruction and item grids' menu.
    TPopupMenu* PopupMenu2;
    TMenuItem* TituloReceber1;   // Ctrl+T
    TMenuItem* Pedido1;          // Ctrl+P

    // The title (:sequencial_titulo_receber) with its order, agent and invoices.
    TQuery* Q_Detalhes;
    TDataSource* DS_Detalhes;
    // The title's collection instructions (:SEQUENCIAL_TITULO_RECEBER).
    TQuery* Q_Instrucao;
    TDataSource* DS_Instrucao;
    // The order's items with a discount, each once (:sequencial_pedido).
    TQuery* Q_Comissao;
    TDataSource* DS_Comissao;
    // The order's agent commission rows with the sums of credits, of their bases and of debits
    // (:sequencial_pedido).
    TQuery* Q_ContaCorrente;
    TDataSource* DS_ContaCorrente;

    // The four lists opened again: the title's two for `titulo`, the order's two for `pedido`.
    void AbreTitulo(const Variant& titulo);
    void AbrePedido(const Variant& pedido);

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void b_detalheClick(TObject* sender);
    void b_imprimeClick(TObject* sender);
    void Pedido1Click(TObject* sender);
    void Q_ComissaoAfterOpen(TDataSet* dataSet);
    void Q_ContaCorrenteAfterOpen(TDataSet* dataSet);

private:
    // What the mode's inputs lack, as the user is told; empty when they are there.
    std::string FaltaDoModo() const;
    // The box and a silent abort when the mode's inputs are missing.
    void RecusaSemEntradas() const;
    // The title the mode takes: the approval screen's current title, or the entry's history title.
    Variant TituloDoModo() const;
    void CriaCabecalho();
    void CriaPaginas();
    void CriaDados();
};

extern TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe;

// The error text when the history title is missing (the return order entry refuses with it too).
extern const char* const kSemTituloHistorico;

}  // namespace vorna
