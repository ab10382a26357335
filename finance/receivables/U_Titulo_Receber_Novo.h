// The receivable title list, entry screen of accounts receivable: titles searched by a field, an
// operator and a value, three situation boxes and a company, in a banded grid whose "Gerar" column
// marks the titles of a boleto batch; the current row goes to the title detail for new, change and
// delete. Its query is the detail's main table too. The query's optional condition blocks are one
// table (block, condition, parameter, how the value is bound), switched each time it opens.
#pragma once
#include <string>

#include "frame/forms/C_EntryGrid2.h"
#include "platform/base/DateTime.h"
#include "platform/db/DB.h"

namespace vorna {

class TCheckBox;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBLookupComboBox;
class TEdit;
class TF_Titulo_Receber_Novo_Detalhe;
class TLabel;
class TMenuItem;
class TOpenDialog;
class TPanel;
class TQRCheckBox;
class TQRDBText;
class TQRImage;
class TQRLabel;
class TQRMemo;
class TRadioButton;
class TSpeedButton;
class TUpdateSQL;
class TcxCustomEditProperties;
class TcxDateEdit;
class TcxEditRepository;
class TcxEditRepositoryButtonItem;
class TF_Titulo_Receber_Inconsistencias;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBBandedColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxStyle;
class TppDBPipeline;
class TppReport;
class TdxToggleSwitch;

class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    VORNA_CLASS(TF_Titulo_Receber_Novo, TF_EntryGrid2)
public:
    explicit TF_Titulo_Receber_Novo(TComponent* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    // The list (cached updates, written by Upd_Titulo_Receber); also the base's MainTable.
    TQuery* Q_Titulo_Receber;
    TUpdateSQL* Upd_Titulo_Receber;
    TDataSource* DS_Titulo_Receber;
    TQuery* Q_Empresa;
    TDataSource* DSEmpresa;

    TSpeedButton* b_reabertura;
    TSpeedButton* b_exportar;
    TSpeedButton* b_Boleto;
    TMenuItem* Exportar1;

    TPanel* pnlPesquisa;
    TLabel* lblCampo;
    TComboBox* ComboBox1;
    TLabel* lblOperador;
    TComboBox* ComboBox2;
    TLabel* lblConteudo;
    TEdit* Word_Search;
    TPanel* pnlPeriodo;
    TcxDateEdit* edtDataInicial;
    TLabel* lblPeriodoE;
    TcxDateEdit* edtDataFinal;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox3;
    TLabel* lblEmpresa;
    TDBLookupComboBox* DBLookupComboBox1;
    TSpeedButton* B_Pesquisa;
    TdxToggleSwitch* ToggleSwitchFiltros;

    TcxGrid* grd_TituloReceber;
    TcxGridLevel* lvl_TituloReceber;
    TcxGridDBBandedTableView* view_TituloReceber;
    TcxGridDBBandedColumn* view_TituloReceberCheck;
    TcxGridDBBandedColumn* view_TituloReceberEmpenho;
    TcxStyle* cxStyleSelecao;
    TPanel* pnlSelecao;
    TSpeedButton* b_SelecionarTodos;
    TSpeedButton* b_DesmarcarTodos;
    TSpeedButton* b_InverterSelecao;

    // The title detail, also in the global F_Titulo_Receber_Novo_Detalhe while this list lives;
    // the list's own handlers work on it, whatever another list since made the global name.
    TF_Titulo_Receber_Novo_Detalhe* F_Detalhe = nullptr;

    // Fields other screens read or set.
    std::string CALCULO_FATURAMENTO;
    std::string sql_anterior;
    std::string cxcampoGrid;
    bool vSelecao = false;
    std::string OrdenacaoCxGrid;
    bool fg_OrdenacaoGrid = false;
    bool avulsa = false, cte = false, consulta = false;
    int plano_contas_unificado = 0;
    double id_adiantamento_fornecedor = 0;
    bool AdiantamentoFornecedorDetalhe = false;
    double telaAdiantamentoFornecedor = 0;
    double vSeqPedido = 0, vSeqNotaSaida = 0;
    double id_cte = 0;
    bool ConsultaParametrosCobranca = false;
    std::string ImprimeVisualiza;
    int BoletosNovos = 0;
    TDateTime ImpressaoBoletoDataBase = 0;
    std::string ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    // A title the opener wants shown alone: the next search (the show's first) binds it as :CHAVE
    // once; 0 lists as the boxes say.
    double chave_exibicao = 0;

    // One row of the title's inconsistency list; database errors pass.
    void InsereInconsistencia(const std::string& mensagem, double sequencial_titulo_receber);

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void B_NovoClick(TObject* sender);
    void B_AlteraClick(TObject* sender) override;
    void B_ExcluiClick(TObject* sender) override;
    void B_PesquisaClick(TObject* sender);
    void Word_SearchExit(TObject* sender);
    void ComboBox1Change(TObject* sender);
    void CliqueCheck(TObject* sender);
    void DBLookupComboBox1Click(TObject* sender);
    void ToggleSwitchFiltrosPropertiesChange(TObject* sender);
    void b_SelecionarTodosClick(TObject* sender);
    void b_DesmarcarTodosClick(TObject* sender);
    void b_InverterSelecaoClick(TObject* sender);
    void view_TituloReceberCellDblClick(TcxGridDBTableView* sender, TcxGridColumn* column);
    void view_TituloReceberEditDblClick(TcxGridDBTableView* sender, TcxGridColumn* column);
    void view_TituloReceberDataControllerSortingChanged(TObject* sender);
    void view_TituloReceberCheckPropertiesChange(TObject* sender);
    void view_TituloReceberCheckPropertiesEditValueChanged(TObject* sender);
    void Q_Titulo_ReceberBeforeOpen(TDataSet* dataSet);
    void Q_Titulo_ReceberAfterOpen(TDataSet* dataSet);
    void Q_Titulo_ReceberUpdateRecord(TDataSet* dataSet, TUpdateKind kind, TUpdateAction& action);
    // The operator of the field's block put into every line holding the block's name.
    void MontaCondicaoTexto(const std::string& bloco);
    // True when the session user sees only the titles he created.
    bool RestringeTitulosUsuario();
    // Every row of the view given the mark (1 or 0) and posted.
    void MarcaTodos(int marca);
    void InverteSelecao();

    // The record rules of the title query: defaults of a new title, the origins an edit offers,
    // the checks before a post and the links and due-date move after it.
    void Q_Titulo_ReceberAfterInsert(TDataSet* dataSet);
    void Q_Titulo_ReceberAfterEdit(TDataSet* dataSet);
    void Q_Titulo_ReceberBeforePost(TDataSet* dataSet);
    void Q_Titulo_ReceberAfterPost(TDataSet* dataSet);
    // A new title of origin D whose emission may go back DiasEmissaoTituloAvulso days.
    bool habilitarDataEmissao(TDataSet* dataSet);
    // The emission date inside the window (a box when not); true when the window does not apply.
    bool ValidaDataEmissao(TDataSet* dataSet);
    // p$dias_emissao_titulo_avulso of the accounting parameters; 0 without one.
    short DiasEmissaoTituloAvulso();
    // The value rounded to 2 or 4 places, halves to even.
    static double ArredondaValor(unsigned char casas, double valor);
    // The relation row of each title of key list `chave` for the invoice, with the order.
    void AtualizaRelacionamentoNotaSaida(double notaSaida, double pedido, double chave);
    // The settled current title opened again as a new one ("-1" after its number).
    void b_reaberturaClick(TObject* sender);

    // The list's outputs: the comma-separated export, the printed list and the one-page report
    // of a title (U_Titulo_Receber_NovoExporta.cpp).
    TOpenDialog* OpenDialog1;
    TppDBPipeline* ppBDEPipeline1;
    TppReport* ppRelatorio;
    TQRCheckBox* ppCheckAbertos;
    TQRCheckBox* ppCheckLiquidados;
    TQRCheckBox* ppCheckVencidos;
    TQRLabel* ppLblEmpresa;
    TQRLabel* ppLblUsuario;
    TQuery* Q_RelatorioTituloReceber;
    TDataSource* DS_RelatorioTituloReceber;
    TppDBPipeline* ppDBPipelineRelatorioTituloReceber;
    TppReport* ppReport_Ocorrencia;
    TQRImage* ppImgLogotipo;
    TQRLabel* ppLblUsuarioOcorrencia;
    // The titles of the list's query written to the chosen file + ".csv" (Windows-1252, CR LF).
    void b_exportarClick(TObject* sender);
    // The base's print, then the list report previewed (only for the "&Imprime" button).
    void B_PrintClick(TObject* sender);
    // The title's report: GeraArquivo 1 stores its PDF in TITULO_RECEBER_ANEXO; any other value
    // previews it, and 0 also reports a title that is not found.
    void GeraRelatorio(int GeraArquivo, TDateTime Data, double Chave);
    void ppReport_OcorrenciaBeforePrint(TObject* sender);

    // The boleto batch of the marked titles (U_Titulo_Receber_NovoBoleto.cpp): new boletos through
    // the detail, stored ones printed again, the reasons of the titles left out as inconsistency
    // rows, which the "Gerado" cell's button lists.
    TcxGridDBBandedColumn* view_TituloReceberGerado = nullptr;
    TcxEditRepository* cxEditRepository1;
    TcxEditRepositoryButtonItem* cxEditRepository1ButtonItem1;
    // The inconsistency list made at creation, also in the global F_Titulo_Receber_Inconsistencias.
    TF_Titulo_Receber_Inconsistencias* F_Inconsistencias = nullptr;
    // Over every row of the search: the marked ones, and those of them without a boleto.
    int ContaTitulosSelecionados();
    int ContaBoletosNovos();
    // The homologation divergences previewed, the report form released also on error.
    void ExibeDivergenciaHomologacao();
    void b_BoletoClick(TObject* sender);
    void view_TituloReceberGeradoGetProperties(TcxGridColumn* sender, int row, TcxCustomEditProperties*& properties);
    void cxEditRepository1ButtonItem1PropertiesButtonClick(TObject* sender, int buttonIndex);

private:
    void CriaBoletos();
    void GeraBoletos();
    void ImprimeBoletosExistentes();
    void VerificaAdiantamento(TDataSet& d);
    void VerificaContaContabil(TDataSet& d, bool inserindo);
    void ProrrogaVencimento(TDataSet& d);
    // While the rules themselves post the row again (the moved due date): no rules run.
    bool movendoVencimento_ = false;
    void CriaRelatorios();
    void CriaRelatorioLista();
    void CriaRelatorioOcorrencia();
    void CriaPesquisa();
    void CriaGrade();
    void MarcaLinhas(int (*marca)(int atual));
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;

// The export's form: the list created into F_Titulo_Receber_Novo (owner the application) and
// handed to ExibeFormulario.
void ExibeTitulosReceber(bool modal);

class TF_AprovacaoTituloPagar;
class TF_DevolucaoMercadoriaAssistente;
class Variant;

// A list of a calling screen's own, owned by `Dono`, in F_Titulo_Receber_Novo while it lives.
// Creating a list replaces the list, detail and assistant globals: each gets its value back once
// the list is freed, whatever happened, so the user's list is named by them again.
class TTituloReceberProprio {
public:
    explicit TTituloReceberProprio(TComponent* Dono);
    ~TTituloReceberProprio();
    TTituloReceberProprio(const TTituloReceberProprio&) = delete;
    TTituloReceberProprio& operator=(const TTituloReceberProprio&) = delete;
    TF_Titulo_Receber_Novo& Lista() const { return *lista_; }

private:
    TF_Titulo_Receber_Novo* listaAnterior_;
    TF_Titulo_Receber_Novo_Detalhe* detalheAnterior_;
    TF_DevolucaoMercadoriaAssistente* assistenteAnterior_;
    TF_Titulo_Receber_Novo* lista_ = nullptr;
};

// One title of a company shown in the detail with everything locked, on a list of its own owned
// by `Dono` and released at the end; the globals, the user's list and its edits stay as they
// were, also on failure.
void ConsultaTituloReceber(TComponent* Dono, const Variant& Empresa, const Variant& Titulo);
// The same for the screen's company and title rows, owned by the screen, whose timer is enabled
// again at the end, also on failure.
void AbreTituloReceberConsulta(TF_AprovacaoTituloPagar& Tela);

}  // namespace vorna
