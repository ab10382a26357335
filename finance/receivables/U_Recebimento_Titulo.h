// The settlement of receivable titles: open titles listed by a criterion at a base date, a kind of
// settlement typed, and "Baixar" writing one work row per title (the amounts the company's
// parameters propose) into the user's work table, then handing the rows to the dialog of the
// kind. Kinds D, F and N (no bank money) end in a receipt row after the per-title detail. Every
// settlement dialog reads and changes the work rows through this form's datasets. The second tab
// lists the receipts of a period, cancels them and changes a receipt's ledger accounts.
#pragma once
#include <map>
#include <string>

#include "frame/forms/C_Form.h"
#include "platform/base/Variant.h"
#include "platform/base/DateTime.h"
#include "platform/db/DB.h"
#include "platform/ui/Grids.h"

namespace vorna {

class TColumn;
class TComboBox;
class TDataSet;
class TDBText;
class TDataSource;
class TDateEdit;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TField;
class TLabel;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TTabSheet;
class TUpdateSQL;
class TF_Recebimento_Titulo_Banco_Detalhe;

// The settlement parameters of a company (VORNA_FIN.PARAMETROS): the four default accounts as
// their numbers (empty when not set) and the eight switches (1 on, anything else off).
struct TParametrosBaixa {
    Variant contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    int acrescimo1Multa = 0, acrescimo1Mora = 0, acrescimo2Multa = 0, acrescimo2Mora = 0;
    int desconto1DescontoAte = 0, desconto2DescontoAte = 0, desconto1Abatimento = 0, desconto2Abatimento = 0;
};

// What the value rules read of a listed title.
struct TTituloBaixa {
    double valorAberto = 0, valorAtualizado = 0, valorMulta = 0, valorMora = 0;
    double diasAtraso = 0, desconto = 0, abatimento = 0;
    TDateTime dataDesconto = 0;   // 0 when the title has none
};

// The amounts a work row starts with; computed in double precision, nothing rounded here (the
// work table's column types round when the row is stored).
struct TPropostaBaixa {
    double bruto = 0, liquido = 0, acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
};
TPropostaBaixa PropoeBaixa(const TTituloBaixa& t, const TParametrosBaixa& p, TDateTime dataBase);

class TF_Recebimento_Titulo : public TF_Single_Form {
    VORNA_CLASS(TF_Recebimento_Titulo, TF_Single_Form)
public:
    explicit TF_Recebimento_Titulo(TComponent* owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    // The caller's settings and what the dialogs share.
    bool devolucao = false;
    bool devolucao_integral = false;
    std::string v_tipo_baixa;
    int permite_cancelar = 0;
    double v_total_cheques_inserido = 0;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;   // "Títulos Pendentes"
    TTabSheet* TabSheet2;   // "Títulos Liquidados"

    TQuery* Q_Local;
    TDataSource* DS_Local;
    TDBLookupComboBox* DBLookupComboBox1;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TDBLookupComboBox* DBLookupComboBox3;
    TDateEdit* DataBase;
    TComboBox* ComboBox1;
    TLabel* lblChave;
    TEdit* Edit1;
    TLabel* lblTexto;
    TEdit* Edit4;
    TLabel* lblCodigo;
    TEdit* Edit2;
    TLabel* Label2;
    TSpeedButton* b_cliente;
    TLabel* lblMes;
    TEdit* Edit_Mes;
    TLabel* lblPeriodo;
    TDateEdit* DateEdit1;
    TDateEdit* DateEdit2;
    TSpeedButton* b_executa;
    TSpeedButton* b_detalhes;
    TLabel* lblTipoBaixa;
    TEdit* Edit3;
    TSpeedButton* b_tipobaixa;
    TLabel* Label_TipoBaixa;
    TSpeedButton* b_baixar;
    TPopupMenu* PopupMenu2;
    TMenuItem* InsereTitulos1;
    TMenuItem* ExecutaConsulta1;

    TQuery* Q_Titulo_Aberto;
    TDataSource* DS_Titulo_Aberto;
    TDBGrid* DBGrid3;

    TQuery* Q_Recebimento_Titulo;
    TUpdateSQL* Upd_Recebimento_Titulo;
    TDataSource* DS_Recebimento_Titulo;
    TQuery* Q_Movimento;
    TUpdateSQL* Upd_Movimento;
    TDataSource* DS_Movimento;
    TQuery* Q_Cheque_Pre;
    TDataSource* DS_Cheque_Pre;
    TUpdateSQL* UpdateSQL3;

    // The settled tab: the receipts of a period, one line per receipt document, and the titles
    // of the line under the cursor.
    TLabel* lblPeriodoLiquidados;
    TDateEdit* DateEdit3;
    TDateEdit* DateEdit4;
    TQuery* Q_Tipo_Baixa;
    TDataSource* DS_Tipo_Baixa;
    TLabel* lblTipoBaixaLiquidados;
    TDBLookupComboBox* DBLookupComboBox2;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu3;
    TMenuItem* MenuItem2;   // "Executa Consulta" (F9)
    TMenuItem* MenuItem3;   // "&Sair" (Esc)
    TQuery* Q_Baixa;
    TDataSource* DS_Baixa;
    TDBGrid* DBGrid1;
    TDBText* DBText_Quantidade;
    TDBText* DBText_ValorTotal;
    TSpeedButton* b_cancelar;
    TSpeedButton* b_modifica;
    TSpeedButton* B_Imprime;
    TQuery* Q_Recebimento_Fatura;
    TDataSource* DS_Recebimento_Fatura;
    TQuery* Q_Recebimento;
    TDataSource* DS_Recebimento;
    TQuery* Q_Recebimento_Titulo_Cheque;
    TDataSource* DS_Recebimento_Titulo_Cheque;
    TQuery* Q_Recebimento_Conversao;
    TDataSource* DS_Recebimento_Conversao;
    TDBGrid* DBGrid2;
    TSpeedButton* SpeedButton2;
    TQuery* Q_Soma_Liquido;
    TUpdateSQL* Upd_Recebimento_Titulo2;   // VORNA_FIN.RECEBIMENTO_TITULO
    TUpdateSQL* Upd_Recebimento_Titulo3;   // VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE
    TUpdateSQL* Upd_Recebimento_Titulo4;   // VORNA_FIN.RECEBIMENTO_FATURA

    // The parameters read by the last settlement.
    TParametrosBaixa parametros;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void b_tipobaixaClick(TObject* sender);
    void Edit3KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Edit3Exit(TObject* sender);
    void b_baixarClick(TObject* sender);
    void Q_Recebimento_TituloAfterOpen(TDataSet* dataSet);
    void Q_Recebimento_TituloBeforePost(TDataSet* dataSet);
    void Q_MovimentoAfterInsert(TDataSet* dataSet);

    // The cheques of a settlement by pre-dated cheques.
    void Q_Cheque_PreAfterOpen(TDataSet* dataSet);
    void Q_Cheque_PreBeforeInsert(TDataSet* dataSet);
    void Q_Cheque_PreAfterInsert(TDataSet* dataSet);
    void Q_Cheque_PreBeforePost(TDataSet* dataSet);

    // The open-titles list.
    void ComboBox1Change(TObject* sender);
    void Edit1Exit(TObject* sender);
    void InsereTitulos1Click(TObject* sender);
    void Edit4Exit(TObject* sender);
    void Edit2Exit(TObject* sender);
    void b_clienteClick(TObject* sender);
    void Edit2KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Edit_MesExit(TObject* sender);
    void b_executaClick(TObject* sender);
    void ExecutaConsulta1Click(TObject* sender);
    void Reativa_Sql();
    void DataBaseEnter(TObject* sender);
    void DataBaseExit(TObject* sender);
    void DBLookupComboBox1CloseUp(TObject* sender);
    void b_detalhesClick(TObject* sender);
    void DBGrid3DblClick(TObject* sender);
    void Q_Titulo_AbertoAfterOpen(TDataSet* dataSet);
    void DBGrid3DrawColumnCell(TObject* sender, int recNo, TColumn* column, const TGridDrawState& state,
                               TCellStyle& style);
    void DBGrid3TitleClick(TColumn* column);
    void PageControl1Change(TObject* sender);

    // The settled tab. The line under the list's cursor is told by its four key columns: a
    // receipt without movement, a bank movement, a cheque or a conversion.
    enum class TLinhaBaixa { Nenhuma, Fatura, Movimento, Cheque, Conversao };
    TLinhaBaixa LinhaBaixa() const;
    void SpeedButton1Click(TObject* sender);
    void MenuItem2Click(TObject* sender);
    void Q_BaixaAfterOpen(TDataSet* dataSet);
    void Q_BaixaAfterScroll(TDataSet* dataSet);
    void b_cancelarClick(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void b_modificaClick(TObject* sender);
    void DBGrid2DblClick(TObject* sender);
    void B_ImprimeClick(TObject* sender);
    void Q_RecebimentoAfterOpen(TDataSet* dataSet);
    void Q_Recebimento_FaturaAfterOpen(TDataSet* dataSet);
    void Q_Recebimento_Titulo_ChequeAfterOpen(TDataSet* dataSet);
    void Q_Recebimento_ConversaoAfterOpen(TDataSet* dataSet);
    void DBGrid1TitleClick(TColumn* column);
    void DBGrid2TitleClick(TColumn* column);

    // The local company whose parameters, accounts and histories apply: in returns mode the
    // current listed title's, otherwise the Local box's.
    double EmpresaLocal() const;
    // The company of the Local box (0 for "<Todas>").
    double EmpresaLocalBox() const;

    // Raises the lost-update error ("O registro foi alterado por outro usuário") when a title of
    // the work rows no longer holds the value and the received value the list read: another
    // session settled or changed it since. The receipts call it inside their write transaction,
    // before they write.
    void ConfereTitulosLidos();

private:
    // Each work row's title as the list read it: value and received value (null: none).
    struct TTituloLido {
        Variant valor, recebido;
    };
    std::map<double, TTituloLido> titulosLidos_;

    std::string sql_anterior, sql_anterior_titulo, sql_anterior_cheque;
    std::string clausula_in_titulo;
    TDateTime v_data_base = 0;

    void CriaControles();
    void CriaConsultas();
    // The gathered keys listed again from the saved text.
    void ListaPorChave(double chave);
    void AbreLista();
    void LePermissaoCancelar();
    void LeParametros(double empresa);
    // One work row for the current listed title, posted and stored.
    void InsereLinhaTrabalho(bool zera);
    void AbreTrabalho(const std::string& filtro);
    void BaixaUmTitulo();
    void BaixaVariosTitulos();
    void RecebePorBanco(double total);
    void VerificaEspecies();
    bool CriterioPorTitulo() const;

    // The cheque query with its update object and events; the receipt by cheques of the work rows.
    void CriaChequePre();
    void RecebePorCheque();

    // The conversion of the work rows' titles, all of one client, into new titles.
    void RecebePorConversao();

    // The work-row query's text over another source of rows (aliased WORK_RECEBIMENTO), with the
    // condition lines that pick them.
    static std::string TextoRecebimentoTitulo(const std::string& origem, const std::string& condicao);

    // The settled tab's controls and queries; its first preparation when the tab is shown.
    void CriaLiquidados();
    void PreparaLiquidados();
    void FechaDetalhes();
    // The lower grid's query, or null when no detail is open.
    TQuery* DetalheAberto() const;
};

// The deletions cached in a settlement dialog's query applied and committed in one transaction
// (started unless one is active); a failure rolls it back, drops the cached changes and passes on,
// so that the rows stay whole in the database.
void AplicaExclusoes(TQuery& consulta);

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;

}  // namespace vorna
