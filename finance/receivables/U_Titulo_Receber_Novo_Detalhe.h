// The receivable title detail: the list's current title edited through editors bound to the
// list's data source, the origin selector, which editors are writable in which situation (one
// table per situation), the tab dispatcher, the account and ledger checks the list's posting rules
// call, and the returns-of-goods assistant whose flag keeps the detail from saving by itself.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "frame/forms/C_DetailGrid2.h"

namespace vorna {

class TDataSource;
class TDBEdit;
class TCheckBox;
class TColumn;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TF_Acompanhamento_Titulo_Receber;
class TF_Titulo_Receber_Novo;
class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TMenuItem;
class TPopupMenu;
class TUpdateSQL;
class TDBRadioGroup;
class TDBText;
class TDataSet;
class TF_DevolucaoMercadoriaAssistente;
class TF_GerarParcelasContasReceber;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TQuery;
class TRadioButton;
class TSpeedButton;
class TTabSheet;
class TcxGrid;
class TcxGridDBTableView;
class Variant;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    VORNA_CLASS(TF_Titulo_Receber_Novo_Detalhe, TF_DetailGrid2)
public:
    // The editors of the title, in the order the first-focus rule walks them.
    enum TCampo {
        cLocal, cEmpresa, cEspecie, cNumero, cCliente, cCedente, cEmitente, cAgente, cEmpenho, cObjetoCusto,
        cEspecieCobranca, cBanco, cContaCorrente, cBancoCorrespondente, cContaCorrespondente, cEmissao,
        cVencimentoOriginal, cVencimento, cMoeda, cValor, cMulta, cMora, cDesconto, cDataDesconto, cDespesas,
        cCampos
    };

    // Created on the list's query: the owner when it is the list, else the list in its global.
    explicit TF_Titulo_Receber_Novo_Detalhe(TComponent* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    std::array<TDBEdit*, cCampos> Editores{};
    std::array<TSpeedButton*, cCampos> Botoes{};   // the search button beside an editor, or none
    std::array<TLabel*, cCampos> Rotulos{};
    TSpeedButton* b_empresa = nullptr;              // Botoes[cEmpresa]
    TDBRadioGroup* rgOrigem;
    TDBMemo* mmObservacao;
    TLabel* lblCNPJ;
    TLabel* lblDocumentoOrigem;
    TPanel* pnlCorrespondente;
    TPanel* pnlCotacaoDia;
    TPanel* pnlNotaEntrada;
    TSpeedButton* B_GerarParcelas;
    TSpeedButton* B_EnviarAprovacao;
    TPageControl* PageControl1;
    TTabSheet* tsDocumento;
    TTabSheet* tsBoleto;
    TTabSheet* tsNegociacao;
    TTabSheet* tsObservacoes;
    TTabSheet* tsLucrosPerdas;
    // The boleto tab's buttons: "Visualiza", "Envia", "Atualizar", "Substituir", "Complementar"
    // (btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar).
    std::array<TSpeedButton*, 5> BotoesBoleto{};

    TQuery* Q_Parametros;
    TQuery* Q_Parametro;
    TQuery* Q_ContaContabil;
    TQuery* Q_Documento;
    // desconto_abatimento_boleto, codigo_instrucao_cancelamento of VORNA_VEN.PARAMETROS for the
    // parameter codigo_empresa.
    TQuery* Q_ParametrosVenda;
    // The title's stored boletos, newest first (parameter SEQUENCIAL_TITULO_RECEBER, filled when it
    // opens; U_Titulo_Receber_Novo_DetalheBoleto.cpp).
    TQuery* qryTituloReceberBoleto;

    TF_DevolucaoMercadoriaAssistente* F_Assistente = nullptr;

    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    double old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    int plano_contas_unificado = 0;   // 1 = unified chart of accounts
    int nUtilizaEmpresaLocal = 0;     // 1 = accounts of the title's company and its branches only
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // The last boleto stopped at the homologation divergence (written by the boleto dialog).
    bool vErroHomologacao = false;
    // The boleto dialog was already shown in the current batch (cleared when one is created).
    bool vMostrouTelaImpressaoBoleto = false;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormActivate(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void B_NovoClick(TObject* sender);
    void B_SairClick(TObject* sender);
    void PageControl1Change(TObject* sender);
    // Fills Q_ContaContabil for the ledger account and sets the cost object from it.
    void verifica_conta_contabil(const std::string& codigo_empenho);
    // The typed bank account checked and, for a correspondent bank, swapped with its
    // correspondent; a refusal ends with a silent abort.
    void ValidaContaCorrente();
    void HabilitaEdicaoTitulo(bool Habilita);
    void AtualizaEdicaoDataEmissao();
    void FocaPrimeiroCampoEditavel();
    void DesabilitaEdicaoFormulario(TCustomForm* Form);
    bool PossuiInstrucaoCampo(const std::string& Campo);
    void HabilitaEmpresaLocal(bool Habilita);
    void HabilitaDesconto(bool Habilita);
    void AtualizaDataDesconto();

    // The coded fields' look-ups: the search (F3 or the button) writes the chosen code and runs
    // the exit check, which fills the description and refuses a code with a box and a silent abort.
    void Pesquisa(TCampo campo);
    void CampoExit(TCampo campo);
    void CampoEnter(TCampo campo);
    void CampoKeyDown(TCampo campo, unsigned short& key);
    void rgOrigemChange(TObject* sender);
    // The accounts of the title's bank (and local company) in the search form; the chosen column.
    Variant pesquisaContaCorrente(int colunaRetorno);
    double RetornaValorIndice(double indice);
    std::string RetornaCifraMoeda(double indice);
    void LimpaContaCorrente();

    // The summary of "Histórico Recebimento": the national-currency group, and the quotation and
    // foreign-currency groups shown beside it for a title in another currency.
    TPanel* pnlMoedaNacional;
    TPanel* pnlCotacao;
    TPanel* pnlMoedaEstrangeira;
    void ExibePainelMoedaEstrangeira(bool Value);
    // The national currency's symbol beside "Abatimento" and "Valor Atualizado", shown exactly
    // when the title's currency is another one.
    std::array<TDBText*, 2> CifrasMoedaNacional{};
    void ExibeCifrasMoedaNacional();
    // The exchange values a new title copies when its value is typed (VALOR_CAMBIO, COTACAO_HOJE).
    TQuery* Q_Cotacao;
    void Q_CotacaoBeforeOpen(TDataSet* dataSet);
    void Q_CotacaoAfterOpen(TDataSet* dataSet);
    // "Lucros e Perdas": the gain or loss index chosen from the indexes, and its value.
    TDBLookupComboBox* cbIndiceLucroPerda;
    TQuery* Q_IndiceLucroPerda;
    TDataSource* DS_IndiceLucroPerda;
    void cbIndiceLucroPerdaExit(TObject* sender);
    // The read-only invoice editors ("Nota Saída", "Espécie", "Série"): they carry the current
    // account's change, exit and key handlers.
    std::array<TDBEdit*, 3> EditoresNota{};
    // The description shown beside an editor (the name of the code), or none.
    std::array<TDBText*, cCampos> Descricoes{};
    TDBText* dbtDocumentoOrigem;   // "Documento Origem": the document the title came from
    // "Fechamento Câmbio": leaving its value runs the discount's exit.
    TDBEdit* edtDataFechamentoCambio;
    TDBEdit* edtValorFechamentoCambio;

    // What an editor may do: writable, read-only, disabled; for its button: on, off, unchanged.
    enum class TEstado { Mantem, Editavel, Travado, Desabilitado };
    void Estado(TCampo campo, TEstado editor, TEstado botao = TEstado::Mantem);
    // True when the title's assistant creates it for a return of goods: the detail does not save.
    bool TituloDevolucao() const;

    // The tabs "Instruções", "Observações" and "Comentários" (U_Titulo_Receber_Novo_DetalheInstrucoes.cpp).
    TTabSheet* tsInstrucoes;
    TTabSheet* tsComentarios;
    TQuery* Q_Instrucao;   // cached updates through Upd_Instrucao
    TUpdateSQL* Upd_Instrucao;
    TDataSource* DS_Instrucao;
    TDBGrid* DBGrid2;
    TSpeedButton* b_add_instrucao;
    TSpeedButton* b_mod_Instrucao;
    TSpeedButton* b_del_instrucao;
    TPopupMenu* PopupMenuInstrucao;
    TMenuItem* Adiciona2;
    TMenuItem* Exclui2;
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Instrucao = nullptr;
    TQuery* Q_Observacao;   // cached updates through Upd_Observacao, saved with the title
    TUpdateSQL* Upd_Observacao;
    TDataSource* DS_Observacao;
    TDBGrid* DBGrid3;
    TSpeedButton* b_add_pagar;
    TSpeedButton* b_modifica_pagar;
    TSpeedButton* b_exclui_pagar;
    TQuery* Q_Comentario;   // cached updates through Upd_Comentario, each comment saved at once
    TUpdateSQL* Upd_Comentario;
    TDataSource* Ds_Comentario;
    TQuery* QParametroVenda;
    TDBGrid* DBGrid4;
    TSpeedButton* b_add_adiciona;
    TSpeedButton* b_Mod_Comentario;
    TSpeedButton* b_exclui_comentario;
    // The comment editor of the current show (a new one at each show, all freed with the detail).
    TF_Acompanhamento_Titulo_Receber* F_Acompanhamento = nullptr;

    void b_add_instrucaoClick(TObject* sender);
    void b_mod_InstrucaoClick(TObject* sender);
    void b_del_instrucaoClick(TObject* sender);
    void Adiciona2Click(TObject* sender);
    void Exclui2Click(TObject* sender);
    void DBGrid2DblCick(TObject* sender);
    void Q_InstrucaoBeforeOpen(TDataSet* dataSet);
    void Q_InstrucaoAfterOpen(TDataSet* dataSet);
    void Q_InstrucaoAfterScroll(TDataSet* dataSet);
    void Q_InstrucaoAfterInsert(TDataSet* dataSet);
    void Q_InstrucaoBeforePost(TDataSet* dataSet);
    void Q_InstrucaoAfterPost(TDataSet* dataSet);
    void Q_InstrucaoBeforeDelete(TDataSet* dataSet);
    void b_add_pagarClick(TObject* sender);
    void b_modifica_pagarClick(TObject* sender);
    void b_exclui_pagarClick(TObject* sender);
    void Q_ObservacaoAfterInsert(TDataSet* dataSet);
    void Q_ObservacaoAfterPost(TDataSet* dataSet);
    void Q_ObservacaoAfterOpen(TDataSet* dataSet);
    // The observation lines posted and applied, then the title saved as the base does.
    void B_GravaClick(TObject* sender);
    void b_add_adicionaClick(TObject* sender);
    void b_Mod_ComentarioClick(TObject* sender);
    void b_exclui_comentarioClick(TObject* sender);
    void DBGrid4DblClick(TObject* sender);
    void Q_ComentarioAfterInsert(TDataSet* dataSet);
    // The instruction and observation rows of the title opened again (the show), and its
    // comments (the tab "Comentários").
    void AbreInstrucoesObservacoes();
    void AbreComentarios();
    // True while the list only shows the title (the read-only view): nothing is enabled and
    // closing writes nothing.
    bool SomenteConsulta() const;
    void BloqueiaConsulta();
    // Approval of a manual title and its instalments (U_Titulo_Receber_Novo_DetalheAprovacao.cpp).
    TPanel* pnlSituacaoAprovacao;    // the approval strip, with the list row's situation text
    TDBText* dbtSituacaoAprovacao;
    TGroupBox* gbUsuarios;           // "Usuários": who created and who approved the title
    TLabel* lblCriacao;
    TLabel* lblAprovacao;
    TF_GerarParcelasContasReceber* F_GerarParcelas = nullptr;
    // The button and the strip shown for a manual title of a company that requires approval.
    void ConfiguraEnvioAprovacao();
    void AtualizaCorSituacaoAprovacao();
    // Sends the title for approval or takes it back for editing, as the button's caption says.
    void B_EnviarAprovacaoClick(TObject* sender);
    // Saves the title, makes instalments of it in the dialog and shows the last one made.
    void b_parcelaClick(TObject* sender);


    // What happened to the title (U_Titulo_Receber_Novo_DetalheHistorico.cpp): its settlements and
    // their summary per currency, the bordero that took it, its conversions, the commission of its
    // agents and where a conversion moved it, and the settlements cancelled.
    TTabSheet* tsHistorico;
    TTabSheet* tsConversao;
    TTabSheet* tsComissao;
    TTabSheet* tsHistCancelamento;
    // Every receipt of the title (five sources in one union), ordered by date and bank.
    TQuery* Q_Baixa;
    TDataSource* DS_Baixa;
    TDBGrid* DBGrid1;
    void DBGrid1TitleClick(TColumn* column);
    // CONTA_MOEDA_INTERNACIONAL and the currencies of the title's first two receipts in a currency
    // other than the national one (moeda_internacional1, moeda_internacional2).
    TQuery* Q_ConfigVorna;
    // At most one row: VALOR_LIQUIDO_N, VALOR_LIQUIDO_E1, VALOR_LIQUIDO_E2, VALOR_LIQUIDO_DOLAR.
    TQuery* Q_Resumo;
    TDataSource* DS_Resumo;
    void Q_ResumoAfterOpen(TDataSet* dataSet);
    // An amount of the summary; 0 when the title has no receipt (no summary row).
    double ValorResumo(const char* campo) const;
    // The summary panel's rows; each has its caption in the national group and a cell in each
    // group (none where the group shows nothing).
    enum TLinhaResumo { lrOriginal, lrAtualizado, lrLiquidado, lrLiquidadoE1, lrLiquidadoE2, lrEmAberto, lrLinhas };
    std::array<TLabel*, lrLinhas> RotulosResumo{};
    std::array<std::array<TDBText*, 3>, lrLinhas> CelulasResumo{};
    bool LinhaResumoVisivel(TLinhaResumo linha) const;
    // The currency symbols of the summary's captions and which foreign "Liquidado" rows show.
    void ExibeMoedasResumo();
    // The bordero of the title ("Negociação"); its two radio buttons only show the partner's kind.
    TQuery* Q_Bordero;
    TDataSource* DS_Bordero;
    TRadioButton* rbFactoring;
    TRadioButton* rbBanco;
    TCheckBox* cbRetornadoCarteira;
    void Q_BorderoAfterOpen(TDataSet* dataSet);
    // "Conversão": the conversions of the title (key list 50), their origin items and the last
    // one's destination titles.
    TQuery* Q_Conversao;
    TQuery* Q_Origem;
    TDataSource* DS_Origem;
    TQuery* Q_Destino;
    TDataSource* DS_Destino;
    TcxGrid* grdOrigem;
    TcxGridDBTableView* viewOrigem;
    TcxGrid* grdDestino;
    TcxGridDBTableView* viewDestino;
    void Q_OrigemAfterOpen(TDataSet* dataSet);
    void Q_DestinoAfterOpen(TDataSet* dataSet);
    void AbreConversoes();
    // "Comissão": the agents' entries of the list's current title, and the titles a conversion
    // moved the commission to (the transfer panel over the tab, collapsed when there is none).
    TQuery* Q_Comissao;
    TDataSource* DS_Comissao;
    TDBGrid* grdComissao;
    TQuery* Q_Comissao_Transferida;
    TPanel* pnlComissaoTransferida;
    TLabel* lblComissaoTransferida;
    TLabel* lblTitulosTransferidos;
    void Q_ComissaoAfterOpen(TDataSet* dataSet);
    void Q_Comissao_TransferidaBeforeOpen(TDataSet* dataSet);
    void AbreComissaoTransferida();
    void RecolheComissaoTransferida();
    // "Hist. Cancelamento Baixa": the cancelled settlements of the list's current title.
    TQuery* Q_HistCancelamentoBaixa;
    TDataSource* DS_HistCancelamentoBaixa;
    TDBGrid* grdHistCancelamento;
    void Q_HistCancelamentoBaixaAfterOpen(TDataSet* dataSet);
    // The list opened its query: the commission and cancellation views open on it and follow
    // its current row.
    void AbreConsultasDaLista();
    // The show's settlement history and bordero (the tab "Negociação" shows when it has a row),
    // and its currency configuration and summary.
    void AbreHistoricoRecebimento();
    void AbreResumo();
    // The tab dispatcher's part for these views (the tab that became active), and its rate reset
    // of a title settled in full (COTACAO_HOJE 0; only while the row is being edited).
    void AtualizaAbaHistorico();
    void ZeraCotacaoLiquidado();

    // The boleto tab and the credit-bureau tab (U_Titulo_Receber_Novo_DetalheBoleto.cpp): view,
    // mail, generate, complement or substitute the title's boleto, one title or the list's batch,
    // and the boleto of a Serasa PEFIN communication that includes the title.
    TTabSheet* tsSerasa;
    TPanel* pnlBoletoBotao;
    TSpeedButton* btnVisualizaBoleto;
    TSpeedButton* btnEnvia;
    TSpeedButton* btnNovoBoleto;
    TSpeedButton* btnSubstituirBoleto;
    TSpeedButton* btnComplementar;
    TUpdateSQL* updTituloReceberBoleto;
    TDataSource* dsTituloReceberBoleto;
    TDBGrid* grdBoleto;
    // The title's value-changing instructions, returned only once it has a stored boleto.
    TQuery* Q_InstrucaoValor;
    // The conversion items that made the title out of a substitute or complementary boleto.
    TQuery* Q_VerficaConversao;
    TQuery* Q_RetiradaBanco;   // possui_retirada_banco: 1 = withdrawn from the bank by instruction
    TQuery* Q_SolicitaPlugBoleto;   // ID_INTEGRACAO_PLUGBOLETO of :TITULO (never opened here)
    TGroupBox* gbOrigemSerasa;      // "Origem": the titles of the title's PEFIN boleto items
    TQuery* Q_OrigemSerasa;
    TDataSource* DS_OrigemSerasa;
    TDBGrid* grdOrigemSerasa;
    TGroupBox* gbBoletoSerasa;      // "Boleto Destino": the items and their communication batch
    TQuery* Q_BoletoSerasa;         // cached updates through Upd_BoletoSerasa
    TUpdateSQL* Upd_BoletoSerasa;
    TDataSource* DS_BoletoSerasa;
    TDBGrid* grdBoletoSerasa;
    TSpeedButton* btnVisualizaBoletoSerasa;

    void btnVisualizaBoletoClick(TObject* sender);
    void btnEnviaClick(TObject* sender);
    // One title; with ImpressaoBoletoPelaTelaTituloReceber, every marked title of the list that has
    // no boleto yet (the list's batch).
    void btnNovoBoletoClick(TObject* sender);
    void btnComplementarClick(TObject* sender);
    void btnSubstituirBoletoClick(TObject* sender);
    void btnVisualizaBoletoSerasaClick(TObject* sender);
    // An electronic invoice of the title that is not authorised refuses the boleto: raised in batch
    // mode, else an error box and a silent abort.
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    // A title financed by a supplier keeps only "Visualiza" and "Envia".
    void BloqueiaBoletoSupplier();
    void AtualizaTituloReceber();
    void qryTituloReceberBoletoBeforeOpen(TDataSet* dataSet);
    void qryTituloReceberBoletoAfterOpen(TDataSet* dataSet);
    void Q_OrigemSerasaAfterOpen(TDataSet* dataSet);
    void Q_BoletoSerasaAfterOpen(TDataSet* dataSet);
    void Q_SolicitaPlugBoletoBeforeOpen(TDataSet* dataSet);
    // The tab dispatcher's part for the credit-bureau tab: its two views opened.
    void AbreSerasa();
    // The lock of the boleto tab the show ends with: only the collection parameters shown, or the
    // supplier-financing lock.
    void TravaAbaBoleto();

private:
    void CriaAbasBoleto();
    void CriaAbaSerasa();
    void NovoBoletoTitulo();
    void NovoBoletoLote();
    // The complementary form for a complement ("C") or a substitute ("S"), then the title refreshed.
    bool PermiteBoletoComplementar(const std::string& tipo);
    std::string InstrucaoRetirada() const;
    void MostraBoletoComplementar(const std::string& origem, const std::string& caption, bool atualizaNaFalha);
    void AtualizaValorAberto();
    void CriaFormularioBoletoLote();
    void LiberaFormularioBoleto();
    void CriaAbasAnotacoes();
    void CriaAbasHistorico();
    void CriaResumo(TDataSource* fonte);
    void CriaBordero();
    void CriaConversao();
    void CriaComissao(TDataSource* fonte);
    void AtualizaTravasInstrucao();
    void GravaTituloPendente();
    // Values the detail itself puts into the title's row (a committed approval state, a display
    // value), not the user's: on a row without changes of its own they are taken as stored
    // (EscreveLinhaArmazenada), so that closing finds nothing to save; else they join the changes.
    // The row stays in edit.
    void EscreveDerivado(const std::function<void(TDataSet&)>& escreve);
    struct TTravaConsulta {
        TF_Titulo_Receber_Novo_Detalhe& d;
        ~TTravaConsulta();
    };
    TDataSet& Titulo() const;
    void CriaEditores();
    void CriaMoedaEstrangeira();
    void CriaPaineisDocumento();
    // The title's currency is not the national one (a null currency counts as another one).
    bool MoedaEstrangeira();
    void CriaAprovacao();
    void AplicaRegras(int situacao);
    void RegraEdicao();
    void EmpresaPorReplicacao();
    void ExcecaoEspecieCobranca();
    void AvisoConta(const std::string& mensagem, bool limpaNome);
    void SaidaEmpresaLocal();
    void SaidaEmpresa();
    void SaidaEspecie();
    void SaidaCliente();
    void SaidaCedente();
    void SaidaEmitente();
    void SaidaAgente();
    void SaidaEmpenho();
    void SaidaObjetoCusto();
    void SaidaEspecieCobranca();
    void SaidaBanco();
    void SaidaContaCorrente();
    void SaidaMoeda();
    void SaidaValor();
    void SaidaVencimentoOriginal();
    void SaidaDesconto();
    [[noreturn]] void RecusaCampo(TCampo campo, const std::string& mensagem, bool erro);
    bool Editando() const;
    bool naMostra_ = false;   // inside the show: a refused code takes the focus at its end
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0;
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;

// The list's row of the title read again from the database after an instruction's own database
// logic ran, without writing the title; the commit hook of the instruction dialog.
void RecarregaLinhaTituloReceber(bool Flag);

// Values the database already holds written into the list's row of the title (in edit mode), the
// row then taken as stored: the list's record rules do not run and nothing is written to the
// title. The row is left in browse mode.
void EscreveLinhaArmazenada(TF_Titulo_Receber_Novo& lista, const std::function<void(TDataSet&)>& escreve);

}  // namespace vorna
