// The payables browser: the payable titles of the companies the user may use, with their values,
// payments and approval state, filtered by company, status boxes, creator and one search field;
// it opens the title detail for new, change and delete, prints the title listing, fills the key
// list of the payment receipts and sends the cheque request. Its query is the main dataset of the
// whole payables side (the detail and its dialogs edit its current row). The statement's optional
// condition blocks are one table, switched on every opening; its update statements come from one
// column table (U_Titulo_PagarSql.cpp). The title's record rules (defaults, save checks, delete
// guards) are the events of the query (U_Titulo_PagarRegras.cpp).
#pragma once
#include <string>
#include <vector>

#include "frame/forms/C_EntryGrid2.h"
#include "platform/ui/Grids.h"

namespace vorna {

class TCheckBox;
class TComboBox;
class TDataSet;
class TF_Titulo_Pagar_DataPagamento;
class TF_Titulo_Pagar_Detalhe;
class TDataSource;
class TDBLookupComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TPrintDialog;
class TQRCheckBox;
class TQRImage;
class TQRLabel;
class TRadioButton;
class TUpdateSQL;
class TppDBPipeline;
class TppReport;
class TQuickRep;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    VORNA_CLASS(TF_Titulo_Pagar, TF_EntryGrid2)
public:
    explicit TF_Titulo_Pagar(TComponent* owner = nullptr);
    ~TF_Titulo_Pagar() override;

    // The list (cached updates through UpdateSQL1), the companies and the change lock.
    TQuery* Q_TituloPagar;
    TUpdateSQL* UpdateSQL1;
    TDataSource* DS_TituloPagar;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_BloqueiaAlteracaoTitulo;
    // The save rules' queries: the abatement the title's occurrences add up to, and whether the
    // user may use a company (U_Titulo_PagarRegras.cpp).
    TQuery* Q_Ocorrencias;
    TQuery* Q_ValidaEmpresa;

    TPanel* Panel_Filtro;
    TLabel* Label_Empresa;
    TDBLookupComboBox* Combo_Empresa;
    TGroupBox* GroupBox_Pesquisa;
    TLabel* Label_Campo;
    TComboBox* ComboBox1;
    TLabel* Label_Operador;
    TComboBox* ComboBox2;
    TLabel* Label_Conteudo;
    TEdit* Word_Search;
    TSpeedButton* B_Pesquisa;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TCheckBox* CheckBox1;   // "Abertos"
    TCheckBox* CheckBox2;   // "Liquidados"
    TCheckBox* CheckBox3;   // "Vencidos"
    TCheckBox* CheckBox4;   // "PagFor"
    TDBGrid* DBGrid1;
    TSpeedButton* B_Recibo;
    TSpeedButton* b_solicitacao;
    TPrintDialog* PrintDialog1;

    // The listing (U_Titulo_PagarRelatorio.cpp).
    TppDBPipeline* ppBDEPipeline1;
    TppReport* ppRelatorio;
    TQRCheckBox* ppCheckAbertos;
    TQRCheckBox* ppCheckLiquidados;
    TQRCheckBox* ppCheckVencidos;
    TQRCheckBox* ppCheckPagFor;
    TQRLabel* ppLblEmpresa;
    TQRImage* ppImgLogotipo;
    TQRLabel* ppLblUsuario;

    // Fields other screens read and set, in this order (Log_Vorna is the base form's).
    bool v_atualiza_modalidade = false;
    std::string sql_titulo_pagar;
    bool titulo = false;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    std::string v_origem = "O";
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;
    double v_ValorContrato = 0;
    double v_valor_titulo = 0;

    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormDestroy(TObject* sender);
    void FormKeyPress(TObject* sender, char& key);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void Q_TituloPagarBeforeOpen(TDataSet* dataSet);
    void Q_TituloPagarAfterOpen(TDataSet* dataSet);
    // The title's record rules: defaults of a new title, save checks and completions, the refresh
    // at the start of an edit, the follow-up of a save, the delete guards and the scroll label.
    void Q_TituloPagarAfterInsert(TDataSet* dataSet);
    void Q_TituloPagarBeforePost(TDataSet* dataSet);
    void Q_TituloPagarAfterPost(TDataSet* dataSet);
    void Q_TituloPagarAfterEdit(TDataSet* dataSet);
    void Q_TituloPagarBeforeDelete(TDataSet* dataSet);
    void Q_TituloPagarAfterScroll(TDataSet* dataSet);
    void Combo_EmpresaCloseUp(TObject* sender);
    void B_PesquisaClick(TObject* sender);
    void ComboBox1Change(TObject* sender);
    void CheckBox2Click(TObject* sender);
    void CheckBox4Click(TObject* sender);
    void DBGrid1DrawColumnCell(TObject* sender, int recNo, TColumn* column, const TGridDrawState& state, TCellStyle& style);
    void DBGrid1MouseUp(TObject* sender);
    void B_NovoClick(TObject* sender);
    void B_AlteraClick(TObject* sender) override;
    void B_ExcluiClick(TObject* sender) override;
    void B_PrintClick(TObject* sender);
    void B_ReciboClick(TObject* sender);
    void b_solicitacaoClick(TObject* sender);
    void ppRelatorioBeforePrint(TObject* sender);

    // The operator of the search combo put into every line of the statement holding `marcador`.
    void MontaCondicaoTexto(const std::string& marcador);
    // One audit row (user, server time, form, action, text) while the audit switch is 0; `log`
    // is emptied then. Database errors inside the block are ignored by the block.
    void Registra_Log_Vorna(std::string& log, const std::string& action, const std::string& form);
    // True for a new title of origin D while back-dated emissions are allowed.
    bool habilitarDataEmissao(TDataSet* dataSet);
    // p$dias_emissao_titulo_avulso of the accounting parameters; 0 without one.
    short DiasEmissaoTituloAvulso();
    // A back-dated emission must fall within the last DiasEmissaoTituloAvulso days: true (the
    // detail's emission editor locked), or the warning shown and false.
    bool ValidaDataEmissao(TDataSet* dataSet);

    // The list opened on one title (all companies, by key): what the detail's dialogs edit when a
    // caller hands them a title.
    void AbreTitulo(double sequencialTituloPagar);

    // The detail this browser made, which its buttons and its callers work on, whatever another
    // browser since made F_Titulo_Pagar_Detalhe name.
    TF_Titulo_Pagar_Detalhe& Detalhe() const { return *detalhe_; }

    // The grid's marked titles in list order, walking the list with its controls frozen and
    // coming back to the current row.
    std::vector<double> TitulosSelecionados();

private:
    void CriaFiltro();
    void CriaRegras();
    void CriaGrade();
    void CriaRelatorio();
    // The boxes and the company into the list's parameters, key 0.
    void ParametrosDaPesquisa();
    // The PEDIDO_CHEQUE mark on every listed key.
    void MarcaPedidoCheque(const std::string& chaves);
    bool logotipoCarregado_ = false;
    bool ajustandoCaixas_ = false;
    TF_Titulo_Pagar_Detalhe* detalhe_ = nullptr;   // the detail this browser made and frees
    TField* ordemVenda_ = nullptr;   // the list's ID_ORDEM_VENDA while it is open, which each scroll reads
    TF_Titulo_Pagar_DataPagamento* recibo_ = nullptr;   // the receipts' dialog, likewise
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;

// The list statement and the update statements of the browser's query, shared with the screens
// that write the same row.
namespace titulo_pagar {

// How an update statement stores a column's parameter.
enum class TArmazena {
    Valor,          // as it is
    Dia,            // truncated to the day
    Zero,           // 0 when empty
    Ponto,          // "." when empty
    ZeroInsercao,   // 0 when empty, on insert only
    ZeroAlteracao,  // 0 when empty, on update only
};

// A stored column of VORNA_FIN.TITULO_PAGAR in the list's order: whether the insert and the
// update write it, and how.
struct TColuna {
    const char* nome;
    bool insere, altera;
    TArmazena regra;
};
const std::vector<TColuna>& Colunas();

// How a search block's value reaches its parameter.
enum class TLigacao { Texto, Numero, Data, Nenhuma };

// An optional condition of the list, between "/*CRITERIO-" nome "(I)*/" and "(F)*/". "$T", "$F"
// and "$E" stand for the aliases of the title, its supplier and its kind; blocks `externo` hold
// only in the outer query (they test the sales-order summary).
struct TBloco {
    const char* nome;
    const char* condicao;
    const char* parametro;
    TLigacao ligacao;
    bool externo;
};
const std::vector<TBloco>& Blocos();

std::string SqlLista();
void PreparaAtualizacao(TUpdateSQL& upd);

// The amount a value occurrence's complement (the text column `coluna`) holds, as the users of
// these screens type it: "10,50", "10.5", "1.010,50", "R$ 1.002,50"; a text that is no amount
// is the database's invalid-number error.
std::string SqlValorComplemento(const std::string& coluna);

}  // namespace titulo_pagar

}  // namespace vorna
