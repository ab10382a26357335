// The returns-of-goods assistant: a hidden form created by the receivable detail and by the
// approval detail. Shown by the host's returns screen, it leads the user page by page through one
// return: the reason, the update of the returned order (the return recorded and its items
// updated as one unit of work), then by the kind of return the collection instruction, the
// settlement, the re-billing order with its shipped boxes, a receivable title or a payable title.
// It holds the sales order dataset that the return order entry edits (the key, the defaults and
// the occurrence of a new order when a row is inserted, the order rules when one is posted) and
// the flag that tells the receivable screens a title is being created for a return.
// The global names the assistant that holds the flag: a new one takes it unless a shown one holds
// it; when the named one goes, the newest other living one takes it, else nobody.
#pragma once
#include <string>

#include "platform/base/Variant.h"
#include "platform/ui/Forms.h"

namespace vorna {

class TBitBtn;
class TDataSet;
class TDataSource;
class TLabel;
class TNotebook;
class TNumEdit;
class TQuery;
class TRadioGroup;
class TSpeedButton;
class TStoredProc;
class TUpdateSQL;
struct ContextoDevolucao;

class TF_DevolucaoMercadoriaAssistente : public TForm {
    VORNA_CLASS(TF_DevolucaoMercadoriaAssistente, TForm)
public:
    static constexpr int kPaginas = 12;

    explicit TF_DevolucaoMercadoriaAssistente(TComponent* owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    // Takes the return from the host's returns screen first: without that screen it raises and
    // shows nothing.
    TModalResult ShowModal() override;

    // The return being processed (the host's; never freed here). Set by the showing; none for the
    // approval detail's assistant, which only shows an existing order.
    ContextoDevolucao* Contexto = nullptr;
    // The return letter recorded by the update step ("D", "R", "B", "Q", "O").
    std::string tipo_devolucao;
    // The update step has succeeded in this showing.
    bool atualiza_item = false;
    // The other sales order chosen for a rebate; 0 = none.
    double sequencial_pedido_abatimento = 0;
    // Key of the sales order inserted last.
    double pedido = 0;
    // True while a title is being created for a return of goods.
    bool titulo_devolucao = false;
    // Key of the payable title created by the last payable-title step; 0 when none.
    double gerou_titulo = 0;
    bool instrucao_parcial = false;
    int utiliza_devolucao = 0;

    TNotebook* Notebook1;
    // Each page's back, advance (or conclude) and cancel buttons; nullptr where a page has none.
    TBitBtn* B_Voltar[kPaginas] = {};
    TBitBtn* B_Avancar[kPaginas] = {};
    TBitBtn* B_Cancelar[kPaginas] = {};
    // The action buttons and editors of the pages.
    TBitBtn* B_AtualizaPedido;          // 0 "&Atualiza Pedido Devolvido"
    TBitBtn* B_Instrucao1;              // 1 "&Instrução"
    TBitBtn* SpeedButton6;              // 2 "&Instrução" (full return)
    TBitBtn* B_BaixaTitulo;             // 3 "&Baixa Título"
    TBitBtn* b_Pedido;                  // 4 "&Gerar Pedido"
    TBitBtn* B_Instrucao5;              // 5 "&Instrução"
    TLabel* Label_Motivo;               // 6 "Motivo"
    TNumEdit* Edit_Motivo;              // 6 the reason code
    TSpeedButton* b_motivo;             // 6 the reason search
    TSpeedButton* b_cadastro_motivo;    // 6 the reasons register
    TLabel* Lb_Motivo;                  // 6 the reason's description
    TBitBtn* B_TituloReceber;           // 7 "&Título a Receber"
    TBitBtn* B_ExportacaoProdutos;      // 8 "Exportação dos Produtos Expedidos"
    TBitBtn* B_ExportacaoManual;        // 8 "Exportação dos Produtos - Manual"
    TBitBtn* B_Instrucao9;              // 9 "&Instrução"
    TBitBtn* B_TituloPagar;             // 9 "&Título Pagar"
    TLabel* Label_PedidoAbatimento;     // 10 "Pedido"
    TNumEdit* Edit_PedidoAbatimento;    // 10 the rebate order (read-only)
    TSpeedButton* b_pedido_abatimento;  // 10 its search
    TRadioGroup* RadioGroup1;           // 11 "Instrução" / "Título a Pagar"

    // One sales order by :SEQUENCIAL_PEDIDO, with its display columns; cached updates written by
    // UPD_Pedido.
    TQuery* Q_Pedido;
    TDataSource* DS_Pedido;
    TUpdateSQL* UPD_Pedido;
    TQuery* I_OcorrenciaPedido;
    // VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO, the return's key coming out.
    TStoredProc* StoredProc1;
    // The distribution order a grouped order was invoiced in (:sequencial_pedido), with titles.
    TQuery* Q_PedidoAgrupado;
    // The category of an order (:SEQUENCIAL_PEDIDO) with its operation.
    TQuery* Q_Verifica_Categoria;
    // The rebate order when it is the client's and the agent's and has an open title.
    TQuery* Q_ValidaPedido;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void Q_PedidoAfterOpen(TDataSet* dataSet);
    void Q_PedidoAfterInsert(TDataSet* dataSet);
    void Q_PedidoBeforePost(TDataSet* dataSet);

    void VoltarClick(int pagina);
    void AvancarClick(int pagina);
    void CancelarClick(int pagina);
    void B_AtualizaPedidoClick(TObject* sender);
    void B_InstrucaoClick(TObject* sender);
    void SpeedButton6Click(TObject* sender);
    void B_BaixaTituloClick(TObject* sender);
    void b_PedidoClick(TObject* sender);
    void B_TituloReceberClick(TObject* sender);
    void B_TituloPagarClick(TObject* sender);
    void B_ExportacaoProdutosClick(TObject* sender);
    void B_ExportacaoManualClick(TObject* sender);
    void Edit_MotivoExit(TObject* sender);
    void Edit_MotivoKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void b_motivoClick(TObject* sender);
    void b_cadastro_motivoClick(TObject* sender);
    void Edit_PedidoAbatimentoExit(TObject* sender);
    void Edit_PedidoAbatimentoKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void b_pedido_abatimentoClick(TObject* sender);

private:
    int v_controla_numeracao_pedido = 0;
    void CriaDados();
    void CriaPaginas();
    void CriaDevolucao();
    double EmpresaDaDevolucao() const;
    ContextoDevolucao& Devolucao() const;

    // The page shown, with its buttons as a transition leaves them.
    void VaiPara(int pagina);
    void Conclui();
    void ProximaAposAtualizacao();
    void EscolhaRefaturamento();
    // Records the return and updates its items, all or nothing.
    void AtualizaPedido();
    // The invoice and the order of the distribution order a grouped order was invoiced in; the
    // returned order's own when it is not grouped or has none with titles.
    double NotaDevolucao();
    double PedidoTitulos();
    std::string LetraDevolucao() const;
    // The instruction a step proposes: the company's code for the return (null for none).
    Variant CodigoInstrucao(bool integral) const;
    void Instrucao(bool integral);
    // The payable step on a page (0, 9 or 11), the page's buttons set after it, also on failure.
    void PassoTituloPagar(int pagina);
    void BotoesTituloPagar(int pagina, bool criado);
    // The payable title entered for the return, linked to it; true when one was stored.
    bool TituloPagar();
    double TituloGravado(TQuery& lista, int listados);
    double RepresentanteDevolvido();
    // OPERACAO_CATEGORIA of the returned order's category; empty without one.
    std::string OperacaoCategoriaDevolvida();
};

extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;

}  // namespace vorna
