// The payable title detail: the browser's current title shown and edited through controls bound
// to the browser's data source, on a header and thirteen pages (one table of controls,
// U_Titulo_Pagar_Detalhe.def), with the read-only queries around the title (invoices, the advance's
// balance and what it settled, cancelled electronic payments, conversions, approvals), the code
// look-ups and field exits, the favoured party, saving, closing with its checks, the instalment
// hand-off and the modality buttons. The charges and payment history, the editing rules, the cost
// distribution, the modality rows and the occurrences and attachments are shares of the unit in
// files of their own (U_Titulo_Pagar_DetalheEncargos.cpp, ...Regras.cpp, ...Custos.cpp,
// ...Linhas.cpp, ...Ocorrencias.cpp, ...Anexos.cpp), which the show, the close and the exits call
// at their places.
#pragma once
#include <span>
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

struct TCellStyle;
class TCheckCGC;
class TCheckCPF;
class TColumn;
class Currency;
class TcxDBDateEdit;
class TcxDBMemo;
class TcxGrid;
class TcxGridColumn;
class TDataSet;
class TDataSource;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TField;
struct TGridDrawState;
class TGroupBox;
class TLabel;
class TMenuItem;
class TppReport;
class TQRDBText;
class TQRImage;
class TQRLabel;
class TPageControl;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;
class Variant;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar_Detalhe, TF_DetailGrid2)
public:
    // Made by the browser (its owner) on the browser's query; another owner takes the browser of
    // F_Titulo_Pagar.
    explicit TF_Titulo_Pagar_Detalhe(TComponent* owner = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

#define VORNA_CONTROLE(Classe, Nome, Pai, Fonte, Campo, Texto) Classe* Nome = nullptr;
#include "finance/payables/U_Titulo_Pagar_Detalhe.def"
#undef VORNA_CONTROLE
    TSpeedButton* b_parcela;   // "G&erar Parcelas", on the tool bar

    // ---- the dialog's own fields
    // Set by the caller before showing: true, the title may be edited; false, it is only shown.
    bool AtivaOuDesativa = true;
    bool AdiantamentoFornecedorDetalhe = false;
    int v_nota_entrada_fechado = 0;
    int oldOrigem = 0;
    std::string sql_baixa;
    int gerou_parcela = 0;
    std::string numero;
    bool aprovacao = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    std::string tela_aprovacao_titulo_chamou;

    // ---- the read-only queries of the title (U_Titulo_Pagar_DetalheConsultas.cpp)
    TQuery* Q_NotaEntrada;
    TDataSource* DS_NotaEntrada;
    // The advance balance of the title of key :Chave (VALOR_ADIANTAMENTO, T_COMPENSADO,
    // T_RESARCIDO, SALDO), one row per advance value.
    TQuery* Q_Total;
    TDataSource* DS_Total;
    TQuery* Q_TipoBaixa;
    TDataSource* DS_TipoBaixa;
    TQuery* Q_TitulosAdiantamento;
    TDataSource* DS_TitulosAdiantamento;
    TQuery* Q_HistoricoCancelamentoPagFor;
    TDataSource* DS_HistoricoCancelamentoPagFor;
    TQuery* Q_HistoricoAprovacao;
    TDataSource* DS_HistoricoAprovacao;
    TQuery* Q_Parametros;
    TQuery* Q_Conversao;
    TQuery* Q_ConversaoOrigem;
    TDataSource* DS_ConversaoOrigem;
    TQuery* Q_ConversaoDestino;
    TDataSource* DS_ConversaoDestino;
    TQuery* Q_Aux;

    // ---- life cycle, saving and the buttons (U_Titulo_Pagar_Detalhe.cpp)
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void FormDestroy(TObject* sender);
    // The two checks, then the save of the mode (Grava, or Gravar in return-of-goods mode), and
    // the dialog closes.
    void B_GravaClick(TObject* sender);
    void B_NovoClick(TObject* sender);
    void b_parcelaClick(TObject* sender);
    // Post, apply and commit the query's cached updates with no transaction of its own; on error
    // the query goes back to edit and the error goes on.
    void Gravar(TQuery& query);
    void SpeedButton1Click(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void SpeedButton3Click(TObject* sender);
    void PageControl1Change(TObject* sender);
    // The origin and destination grids: the shown title's row bold navy.
    void ConversaoDrawColumnCell(TObject* sender, int recNo, TColumn* column, const TGridDrawState& state,
                                 TCellStyle& style);
    // Whether the browser's title is being inserted or edited.
    bool Editando() const;
    // Whether the browser runs a return of goods (saves post and apply, commit nothing).
    bool Devolucao() const;
    TF_Titulo_Pagar* Lista() const;

    // ---- the pages' queries opened for the shown title (U_Titulo_Pagar_DetalheConsultas.cpp)
    void AbreNotaEntrada();
    void AbreTotal();
    void AbreHistoricoCancelamentoPagFor();
    void AbreHistoricoAprovacao();
    void AbreConversao();
    void AbreTitulosAdiantamento();
    void LayoutNotaEntrada();
    void MostraOrdemVenda();
    void HabilitaDataEmissao();
    void SugereLocalCobranca();
    // The shortest due term in days the title must keep, or 0 (the close check).
    int PrazoMinimoVencimento();

    // ---- look-ups and field exits (U_Titulo_Pagar_DetalhePesquisas.cpp)
    // The company of the code must be permitted to the user: otherwise the sender takes the
    // focus and "Empresa não permitida!" is raised.
    void VerificaEmpresaPermitida(const Variant& codigo, TControl* sender);
    // A code edit's look-up: its button, or F3 in the edit.
    void Pesquisa(TSpeedButton* botao);
    void CampoKeyDown(TDBEdit* edit, TSpeedButton* botao, unsigned short& key);
    void DBEdit20Exit(TObject* sender);
    void DBEdit13Exit(TObject* sender);
    void DBEdit15Exit(TObject* sender);
    void DBEdit1Exit(TObject* sender);
    void DBEdit2Exit(TObject* sender);
    void DBEdit10Exit(TObject* sender);
    void DBEdit18Exit(TObject* sender);
    void DBDateEdit2Exit(TObject* sender);
    void edtOrdemExpExit(TObject* sender);
    void edtFavorecidoExit(TObject* sender);
    // The "CNPJ"/"CPF" label and the CGC_FAVORECIDO edit mask of the person type.
    void MascaraFavorecido(const std::string& tipoPessoa);

    // ---- charges and net value (U_Titulo_Pagar_DetalheEncargos.cpp)
    TQuery* Q_ValorAtualizado;   // the title's updated value today, by key
    // The amount due today (the workstation's date) for the title as it stands in the browser's
    // query: value less abatement, fine and interest once late, fixed interest, discounts, fee.
    double CalculaEncargos();
    // VALOR_ATUALIZADO and VALOR_LIQUIDO of the title being inserted or edited, computed again.
    void Calcula_Valor_Liquido();
    void DBDateEdit3Exit(TObject* sender);      // due date
    void dbMultaPercExit(TObject* sender);      // fine %
    void DBEdit8Exit(TObject* sender);          // fine, and the discount date
    void dbMoraPercExit(TObject* sender);       // daily interest %
    void DBEdit9Exit(TObject* sender);          // daily interest
    void DBEdit12Exit(TObject* sender);         // fixed interest
    void DBEdit16Exit(TObject* sender);         // daily discount
    void edtDescontoExit(TObject* sender);      // discount
    void DBComboBox1Exit(TObject* sender);      // discount type
    void dbEdtTaxaBoletoExit(TObject* sender);  // boleto fee

    // ---- currency (U_Titulo_Pagar_DetalheMoeda.cpp)
    TQuery* Q_Cotacao;   // VALOR_CAMBIO and COTACAO_HOJE of a new title
    TDataSource* DS_Cotacao;
    void ExibeCotacaoDia();              // the "Cotação Dia" label and value
    void AbreCotacao();                  // Q_Cotacao for the title's origin, rate, emission and index
    void BuscaFechamentoCambio();        // the exchange-closing panel and its fields
    // CIFRA of the index (empty when there is none).
    std::string RetornaCifraMoeda(const Variant& indice);
    // The index's value on the server's day; 0 when it has none, 1 when the query gives no row.
    double RetornaCotacaoIndice(const Variant& indice);
    // The history page's panels: the quotation and foreign-currency panels only for a foreign title.
    void MostraPaineisMoeda(bool estrangeira);
    void DBEdit4Exit(TObject* sender);          // currency
    void DBEdit7Exit(TObject* sender);          // value, and the exchange-closing value

    // ---- payment history (U_Titulo_Pagar_DetalheHistorico.cpp)
    TQuery* Q_Baixa;   // the payment history, its first source's conditions ending in /*FILTRO*/
    TDataSource* DS_Baixa;
    TQuery* Q_ConfigVorna;   // CONTA_MOEDA_INTERNACIONAL and the title's first two foreign payment currencies
    TQuery* Q_Resumo;        // the liquidated totals by currency
    TDataSource* DS_Resumo;
    TQuery* Q_CifraHistorico;   // the symbols of the history page's captions
    void LegendasHistoricoPagamento();   // the currency captions and panels of the history page
    void AbreHistoricoPagamento();       // history, currency summary and quotation queries
    void ReabreBaixa();                  // the history alone, unfiltered, for the title
    // The gross amount paid by the payments without a modality row (and the reversals), from the
    // history reopened with that filter; the history stays filtered until the caller reopens it.
    double ValorPagoSemModalidade();
    void PaginaHistoricoPagamento();     // entering the history page
    // ESTORNO rows red, the others black, the selected row of the focused grid white.
    void DBGrid1DrawColumnCell(TObject* sender, int recNo, TColumn* column, const TGridDrawState& state,
                               TCellStyle& style);
    TPopupMenu* PopupHistorico;   // the grid's popup: "Imprime" while "Im&prime" is enabled
    TMenuItem* Imprime1;

    // ---- the payment history's print (U_Titulo_Pagar_DetalheRelatorio.cpp)
    TppReport* ppHistorico;
    TQRImage* ppImgLogo;
    TQRLabel* ppLbLiquidadoN;
    TQRDBText* ppTxtLiquidadoN;
    TQRLabel* ppLbLiquidadoE;
    TQRDBText* ppTxtLiquidadoE;
    TQRLabel* ppLbEmAberto;
    TQRDBText* ppTxtEmAberto;
    // "Não há Dados para Imprimir! " without history; otherwise the print in a preview of its own.
    void b_imprimirClick(TObject* sender);
    void ppHistoricoBeforePrint();

    // ---- origins and editing rules (U_Titulo_Pagar_DetalheRegras.cpp), in the show's order
    void MontaOrigens();             // the origin items, at creation
    void RegrasAprovacao();          // by mode and approval state
    void RegraIntegrado();
    void AtivaDesativaControle();
    void RegrasFaturamento();        // CALCULO_FATURAMENTO "METODO_C"
    void RegrasMoedaEmpresa();
    void RegrasOrigem();             // "Conversão", "Folha Pagamento", payroll titles
    void RegrasAdiantamento();       // "Adiantamento", advances, the browser's edit, withheld tax
    void habilita_origem_previsao();
    void RegrasFinais();             // contracts, invoices, colours, working capital
    void desabilita_origem_avulso();
    void RG_OrigemEnter(TObject* sender);
    void RG_OrigemChange(TObject* sender);   // the value changed
    // By the item clicked; leaving the invoices' origins asks whether to unlink the invoices.
    void RG_OrigemClick(TObject* sender);
    void RG_OrigemExit(TObject* sender);

    // ---- payment modality rows (U_Titulo_Pagar_DetalheLinhas.cpp)
    TQuery* Q_Titulo_Modalidade;
    TUpdateSQL* Upd_Titulo_Modalidade;
    TDataSource* DS_Titulo_Modalidade;
    TQuery* Q_Total_Modalidade;
    // The modality rows of the payable list's current title, read again, and their totals.
    void AbreModalidades();
    void AbreTotalModalidade();
    void Q_Titulo_ModalidadeAfterOpen(TDataSet* dataSet);
    void Q_Titulo_ModalidadeAfterInsert(TDataSet* dataSet);
    // The checks and completions of a posted row; a refusal is a message and a silent abort.
    void Q_Titulo_ModalidadeBeforePost(TDataSet* dataSet);
    void ValidaCnpjCpfFavorecido(TDataSet& linha);
    TCheckCGC* CheckCGC1;
    TCheckCPF* CheckCPF1;

    // ---- cost distribution (U_Titulo_Pagar_DetalheCustos.cpp)
    // The title's cost rows (cached updates through Upd_Custo_Titulo_Pagar) and their totals:
    // VALOR_DISTRIBUIDO and A_DISTRIBUIR of the title's stored rows, no row without any.
    TQuery* Q_Custo_Titulo_Pagar;
    TUpdateSQL* Upd_Custo_Titulo_Pagar;
    TDataSource* DS_Custo_Titulo_Pagar;
    TQuery* Q_Total_Custo;
    TDataSource* DS_Total_Custo;
    void AbreCustos();
    void AbreTotalCusto();
    void b_adicionaClick(TObject* sender);
    void b_modificaClick(TObject* sender);
    void b_excluiClick(TObject* sender);
    // The distribution-table pick list, and the table's rows added to the title.
    void SpeedButton4Click(TObject* sender);
    void SpeedButton5Click(TObject* sender);
    // acao: 0 add, 1 change, 2 delete. True, or the refusal shown and a silent abort.
    bool VerificaPermissaoDistribuicao(int acao);
    void Q_Custo_Titulo_PagarAfterOpen(TDataSet* dataSet);
    void Q_Custo_Titulo_PagarAfterInsert(TDataSet* dataSet);
    void Q_Custo_Titulo_PagarBeforePost(TDataSet* dataSet);
    void Q_Custo_Titulo_PagarAfterPost(TDataSet* dataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(TDataSet* dataSet);
    void Q_Custo_Titulo_PagarAfterScroll(TDataSet* dataSet);
    void Q_Total_CustoAfterOpen(TDataSet* dataSet);
    // The cost rows of the title's incoming invoice, made again when it has none or its value
    // changed.
    void GeraCustoTituloPagar();
    // Refuses (error, silent abort) a title whose kind requires a distribution that does not add
    // up to its value.
    void Verifica_Rateio();
    void Notification(TComponent* component, TOperation operation) override;

    // ---- occurrences and the cancelled settlements (U_Titulo_Pagar_DetalheOcorrencias.cpp)
    TQuery* Q_HistoricoOcorrencia;
    TUpdateSQL* Upd_HistoricoOcorrencia;
    TDataSource* DS_HistoricoOcorrencia;
    TPopupMenu* PopupMenuOcorrencia;   // DBGrid4's: the two buttons' entries
    TMenuItem* Adiciona2;
    TMenuItem* Exclui2;
    TQuery* Q_HistoricoCancelamento;
    TDataSource* DS_HistoricoCancelamento;
    // The occurrence dialog, owned by the application, released with this form.
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    void AbreOcorrencias();
    void AbreHistoricoCancelamento();
    void b_add_ocorrenciaClick(TObject* sender);
    void b_del_ocorrenciaClick(TObject* sender);
    void Adiciona2Click(TObject* sender);
    void Exclui2Click(TObject* sender);
    // A click on the remark column shows the whole remark of the row.
    void DBGrid4CellClick(TColumn* column);
    void Q_HistoricoOcorrenciaAfterInsert(TDataSet* dataSet);
    void Q_HistoricoOcorrenciaBeforePost(TDataSet* dataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(TDataSet* dataSet);
    void Q_HistoricoCancelamentoAfterOpen(TDataSet* dataSet);
    // Reads the title again into the title row, leaving nothing pending and the database
    // untouched (whatever transaction is open stays open).
    void RecarregaTitulo();

    // ---- attachments and the invoice windows (U_Titulo_Pagar_DetalheAnexos.cpp)
    TQuery* Q_TituloPagarAnexos;
    TUpdateSQL* UPD_TituloPagarAnexos;
    TDataSource* DS_TituloPagarAnexos;
    TcxGridColumn* cxGridAnexosDBTVDESCRICAO;
    TcxGridColumn* cxGridAnexosDBTVNOME_ARQUIVO;
    TPopupMenu* PopupMenuAnexos;   // cxGridAnexos': the three buttons' entries
    TMenuItem* AdicionaAnexo1;
    TMenuItem* ModificaAnexo1;
    TMenuItem* ExcluiAnexo1;
    TPopupMenu* PopupMenuNotaEntrada;   // the invoice grid's
    TMenuItem* Vencimentos1;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;
    void AbreAnexos();
    void tabAnexosShow(TObject* sender);
    void B_AdicionaAnexosClick(TObject* sender);
    void B_ModificaAnexosClick(TObject* sender);
    void B_ExcluiAnexosClick(TObject* sender);
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject* sender);
    void cxGridAnexosDBTVDblClick(TObject* sender);
    void Q_TituloPagarAnexosAfterOpen(TDataSet* dataSet);
    void Q_TituloPagarAnexosAfterInsert(TDataSet* dataSet);
    void Q_TituloPagarAnexosBeforePost(TDataSet* dataSet);
    void Q_TituloPagarAnexosAfterPost(TDataSet* dataSet);
    void SpeedButton6Click(TObject* sender);
    void Vencimentos1Click(TObject* sender);
    void B_AnexosNotaEntradaClick(TObject* sender);

private:
    void CriaConsultas();
    void CriaEncargos();
    void CriaMoeda();
    void CriaHistorico();
    void LigaHistorico();   // the history grid's columns and drawing, the print button
    void CriaRelatorioHistorico();
    // Shows or hides foreign "Liquidado" line 1 or 2: its caption and values.
    void LinhaEstrangeira(int linha, bool visivel);
    void CriaLinhas();
    enum class TFormaPix { Nenhuma, A, B };
    struct TChecagemBanco {
        int banco;
        std::span<const int> isentas;   // the modalities that skip the payee's document
        int finalidadeIsenta;           // or the service type that does (0: none)
        TFormaPix pix;
    };
    static const TChecagemBanco kChecagensBanco[];
    void ChecagensDoBanco(TDataSet& linha);
    void ChecaPix(TDataSet& linha, int modalidade, TFormaPix forma);
    // VALOR_CARTEIRA of an unsettled title, its net value again, and the title saved and back in edit.
    void GravaCarteira(const Currency& carteira, bool marcaAtualizacao);
    void TetoModalidade(TDataSet& linha);
    void ConfereValorBoleto(TDataSet& linha);
    void DigitosContaBradesco(TDataSet& linha);
    void PagamentoCodigoBarras(TDataSet& linha, int banco);
    void CriaCustos();
    void LigaCustos();
    bool ValorTituloAlterado() const;
    std::string MascaraMoeda() const;
    void VerificaPrazoCusto(const Variant& empenho);
    void VerificaContaContabilCusto(TDataSet& linha, const Variant& empenho, const Variant& empresa);
    // Whether the title's distribution belongs to its incoming invoice and is changed there.
    bool BloqueioNotaEntrada();
    static double DataSistemaCustoNE();
    void CriaOcorrencias();
    void CriaAnexos();
    void LigaAnexos();
    void CriaDialogosOcorrencias();
    void LiberaDialogosOcorrencias();
    void EsqueceDialogoOcorrencias(TComponent* component);
    void CriaControles();
    void LigaEventos();
    void LigaPesquisas();
    void CriaGrades();
    void CriaDialogos();
    void ReabreNaParcela(double chave);
    void GravaTitulo();
    void SalvaParaModalidade();
    void RestauraControles();
    bool TemAlteracoes() const;
    // The title's invoice link and its invoices' due-date rows removed together.
    void DesvinculaNotas();
    bool restaurandoOrigem_ = false;   // the origin item put back after a refused unlink
    TF_Titulo_Pagar* lista_ = nullptr;
    TF_Titulo_Pagar_Detalhe_Custo* custo_ = nullptr;   // the cost dialog, owned by the application
    TF_GerarParcelasContasPagar* parcelas_ = nullptr;   // the instalment dialog, owned by the application
    // The modality editor this dialog made and owns: its buttons work on it, whatever another
    // detail since made F_Titulo_Pagar_Detalhe_Modalidade name.
    TF_Titulo_Pagar_Detalhe_Modalidade* modalidade_ = nullptr;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

// A title number as the detail stores it: "$", "@", "^", "`", "~", "ª", "´" and "º" become ".",
// the accented vowels their plain letter; everything else (Ç, ñ ...) is kept.
std::string NumeroTituloSemAcentos(const std::string& texto);

}  // namespace vorna
