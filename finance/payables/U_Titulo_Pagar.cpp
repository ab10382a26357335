/*
 * Shows the list of payable titles, filters and prints it, and starts the dialogs that add, change
 * or delete a title. Each opening of the list passes through the before-open handler, which
 * switches blocks of the SQL on from the parameters and the filter controls; callers set
 * parameters, then open. That handler edits the statement in place, so a search starts again from
 * the text kept when the form was created. Receipts and cheque requests work on the rows selected
 * in the grid. The detail and receipt dialogs are created with the form and deleted with it.
 */
#include "finance/payables/U_Titulo_Pagar.h"

#include <memory>
#include <string>
#include <vector>

#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
#include "frame/forms/PesquisaKit.h"
#include "frame/forms/U_Preview.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "platform/report/ppReport.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"

namespace vorna {

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

// Company 0, "<Todas>", is joined to the companies the user may see. The same 0 in the EMPRESA
// parameter leaves the company block off, so the row needs no special case in the search.
constexpr const char* kEmpresas =
    "SELECT /*PRG #4043*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\r\n"
    "  FROM VORNA_FIS.EMPRESA\r\n"
    " WHERE VORNA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\r\n"
    "UNION ALL\r\n"
    "SELECT 0, '<Todas>' FROM DUAL\r\n"
    " ORDER BY 2";

constexpr const char* kBloqueiaAlteracao =
    "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The audit row commits itself; a failing insert is the block's own business.
constexpr const char* kRegistraLog =
    "BEGIN\r\n"
    "  INSERT /*PRG #4043*/ INTO VORNA.LOG_VORNA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\r\n"
    "  VALUES (:USUARIO, :DATA, :FORM, :ACTION, :OBSERVACAO);\r\n"
    "  COMMIT;\r\n"
    "EXCEPTION\r\n"
    "  WHEN OTHERS THEN NULL;\r\n"
    "END;";

// The position in this list is what counts: the index chosen picks the block of the same index
// from titulo_pagar::Blocos(), and ComboBox1Change decides by index which operators to offer. A
// field added or moved here must be added or moved in both.
constexpr const char* kCampos[] = {
    "Numero_Titulo", "Sequencial_Titulo_Pagar", "Codigo_Especie", "Numero_Titulo_Banco", "Favorecido",
    "Nome_Fantasia_Fornecedor", "Data_Emissao", "Data_Vencimento", "Data_Baixa", "Valor", "Código Fornecedor",
    "No. Ordem Venda", "No. Referência Frigorifico", "No. Referência Cliente",
};
// The first three become LIKE with wildcards; the others are written into the SQL as they stand,
// so their texts must be valid operators.
constexpr const char* kOperadoresTexto[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
constexpr const char* kOperadoresValor[] = {"=", "<", "<=", ">", ">=", "<>"};

// The grid's columns: field, title, width (0: the grid's default).
struct TColunaGrade {
    const char* campo;
    const char* titulo;
    int largura;
};
constexpr TColunaGrade kGrade[] = {
    {"CODIGO_EMPRESA", "Empresa", 46},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 59},
    {"CODIGO_ESPECIE", "Espécie", 0},
    {"NUMERO_TITULO", "Número", 93},
    {"CODIGO_FORNECEDOR", "Fornecedor", 70},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 280},
    {"DATA_VENCIMENTO", "Vencimento", 63},
    {"CIFRA", "Moeda", 40},
    {"VALOR", "Valor", 68},
    {"SITUACAO", "Situação", 67},
    {"RETORNO", "PagFor", 40},
    {"VALOR_ATUALIZADO", "Valor Atualizado", 89},
    {"VALOR_PAGO", "Valor Pago", 81},
    {"NUMERO_TITULO_BANCO", "Nº Título Banco", 93},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 82},
    {"DATA_BAIXA", "Liquidação", 0},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 0},
    {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 199},
    {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 98},
    {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 107},
    {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
    {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 139},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 109},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 144},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 155},
};
// The position of RETORNO in kGrade, counted from 0. A column added before it shifts it, and the
// centring and the fixed width would then go to a neighbour.
constexpr int kColunaPagFor = 10;

// Amounts are shown with two decimals and the rates in the next list with four. A name that the
// statement does not return is skipped, so a field may be listed before a query has it.
constexpr const char* kDinheiro[] = {"VALOR", "VALOR_TITULO", "Valor_Pago", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO",
                                     "MULTA", "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                                     "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR",
                                     "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR"};
constexpr const char* kTaxas[] = {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

// The status boxes ("S"/"N" for open, settled, overdue) and the blocks they switch on; the first
// row that matches wins, and a combination without a row lists every title.
struct TSituacao {
    // The letters stand in the order open, settled, overdue, the same in which the before-open
    // handler joins the parameters: open and overdue ticked without settled gives "SNS".
    const char* caixas;
    std::vector<const char*> blocos;
};
const TSituacao kSituacoes[] = {
    {"SNN", {"CRITERIO-A", "CRITERIO-B"}}, {"SSN", {"CRITERIO-F"}}, {"SNS", {"CRITERIO-A"}},
    {"NSN", {"CRITERIO-D"}},               {"NSS", {"CRITERIO-C"}}, {"NNS", {"CRITERIO-A", "CRITERIO-C"}},
};

const char* SimNao(const TCheckBox* c) { return c->Checked() ? "S" : "N"; }

// Emission, due date, value, settlement and amount paid of the current title, as the change and
// the deletion log them.
std::string DatasEValores(TDataSet& q) {
    // Called before the dialog opens, so the text holds the values as they were before the change
    // or deletion.
    return "; Emissao: " + q.FieldByName("DATA_EMISSAO")->AsString() +
           "; Vencimento: " + q.FieldByName("DATA_VENCIMENTO")->AsString() +
           "; Valor: " + FormatFloat("###,###,##0.00", q.FieldByName("VALOR")->AsFloat()) +
           "; Baixa: " + q.FieldByName("DATA_BAIXA")->AsString() +
           "; Valor Pago: " + FormatFloat("###,###,##0.00", q.FieldByName("VALOR_PAGO")->AsFloat());
}

// While it lives the data set shows nothing in its controls.
class TControlesCongelados {
public:
    // Disabling is undone by the destructor, so the controls come back also when a scan or a print
    // leaves by an exception.
    explicit TControlesCongelados(TDataSet& d) : d_(d) { d_.DisableControls(); }
    ~TControlesCongelados() { d_.EnableControls(); }
    // Not copyable: a copy would enable the controls a second time for a single disabling.
    TControlesCongelados(const TControlesCongelados&) = delete;
    TControlesCongelados& operator=(const TControlesCongelados&) = delete;

private:
    TDataSet& d_;
};

}  // namespace

// The order matters: queries and data sources come first because the filter and the grid are
// linked to them, and FormCreate comes last because it reads the parameters of the statement set
// here.
TF_Titulo_Pagar::TF_Titulo_Pagar(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_Titulo_Pagar");
    SetCaption("Título a Pagar");
    KeyPreview = true;
    // The first form created holds the global. A later one leaves it alone, and the destructor
    // clears it only when it is its own.
    if (!F_Titulo_Pagar) F_Titulo_Pagar = this;
    Q_TituloPagar = CreateComponent<TQuery>(this, "Q_TituloPagar");
    Q_TituloPagar->SetDatabaseName("Data_Base");
    Q_TituloPagar->SQL.SetText(titulo_pagar::SqlLista());
    UpdateSQL1 = CreateComponent<TUpdateSQL>(this, "UpdateSQL1");
    titulo_pagar::PreparaAtualizacao(*UpdateSQL1);
    UpdateSQL1->SetDataSet(Q_TituloPagar);
    Q_TituloPagar->SetCachedUpdates(true);
    Q_TituloPagar->SetUpdateObject(UpdateSQL1);
    Q_TituloPagar->BeforeOpen = [this](TDataSet* d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAfterOpen(d); };
    // The cached field belongs to the opening that found it; it is dropped at closing and looked
    // up again by the after-open handler.
    Q_TituloPagar->AfterClose = [this](TDataSet*) { ordemVenda_ = nullptr; };
    Q_TituloPagar->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar->BeforePost = [this](TDataSet* d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar->AfterPost = [this](TDataSet* d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar->AfterEdit = [this](TDataSet* d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet* d) { Q_TituloPagarBeforeDelete(d); };
    Q_TituloPagar->AfterScroll = [this](TDataSet* d) { Q_TituloPagarAfterScroll(d); };
    DS_TituloPagar = CreateComponent<TDataSource>(this, "DS_TituloPagar");
    DS_TituloPagar->SetDataSet(Q_TituloPagar);
    Q_Empresa = CreateComponent<TQuery>(this, "Q_Empresa");
    Q_Empresa->SetDatabaseName("Data_Base");
    Q_Empresa->SQL.SetText(kEmpresas);
    DS_Empresa = CreateComponent<TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    Q_BloqueiaAlteracaoTitulo = CreateComponent<TQuery>(this, "Q_BloqueiaAlteracaoTitulo");
    Q_BloqueiaAlteracaoTitulo->SetDatabaseName("Data_Base");
    Q_BloqueiaAlteracaoTitulo->SQL.SetText(kBloqueiaAlteracao);

    B_Recibo = CriaBotao(this, ToolBar1, "B_Recibo", "&Recibo", "Imprime o recibo de pagamento",
                         [this](TObject* s) { B_ReciboClick(s); });
    b_solicitacao = CriaBotao(this, ToolBar1, "b_solicitacao", "Solicitação de C&heque", "",
                              [this](TObject* s) { b_solicitacaoClick(s); });
    b_solicitacao->SetVisible(false);
    PrintDialog1 = CreateComponent<TPrintDialog>(this, "PrintDialog1");
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Print->OnClick = [this](TObject* s) { B_PrintClick(s); };
    B_Print->SetEnabled(true);
    CriaFiltro();
    CriaGrade();
    CriaRelatorio();
    CriaRegras();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FormCreate(this);
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    // Detached first, so that nothing during the teardown can start a search through the show
    // handler.
    OnShow = nullptr;
    FormDestroy(this);
    if (F_Titulo_Pagar == this) F_Titulo_Pagar = nullptr;
}

void TF_Titulo_Pagar::CriaFiltro() {
    Panel_Filtro = CriaControle<TPanel>(this, "Panel_Filtro", this);
    Panel_Filtro->Align = TAlign::alTop;
    Label_Empresa = CriaControle<TLabel>(this, "Label_Empresa", Panel_Filtro, "Empresa");
    Combo_Empresa = CriaControle<TDBLookupComboBox>(this, "Combo_Empresa", Panel_Filtro);
    Combo_Empresa->SetListSource(DS_Empresa);
    Combo_Empresa->SetKeyField("CODIGO_EMPRESA");
    Combo_Empresa->SetListField("RAZAO_SOCIAL");
    Combo_Empresa->OnChange = [this](TObject* s) { Combo_EmpresaCloseUp(s); };
    GroupBox_Pesquisa = CriaControle<TGroupBox>(this, "GroupBox_Pesquisa", Panel_Filtro, "Pesquisa");
    Label_Campo = CriaControle<TLabel>(this, "Label_Campo", GroupBox_Pesquisa, "Campo");
    ComboBox1 = CriaControle<TComboBox>(this, "ComboBox1", GroupBox_Pesquisa);
    ComboBox1->Style = TComboBoxStyle::csDropDownList;
    for (const char* c : kCampos) ComboBox1->Items.Add(c);
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    Label_Operador = CriaControle<TLabel>(this, "Label_Operador", GroupBox_Pesquisa, "Operador");
    ComboBox2 = CriaControle<TComboBox>(this, "ComboBox2", GroupBox_Pesquisa);
    // Text operators are loaded first because the combo starts on the first field, the title's
    // number, which is compared as text.
    ComboBox2->Style = TComboBoxStyle::csDropDownList;
    for (const char* o : kOperadoresTexto) ComboBox2->Items.Add(o);
    Label_Conteudo = CriaControle<TLabel>(this, "Label_Conteudo", GroupBox_Pesquisa, "Conteúdo");
    Word_Search = CriaControle<TEdit>(this, "Word_Search", GroupBox_Pesquisa);
    B_Pesquisa = CriaBotao(this, GroupBox_Pesquisa, "B_Pesquisa", "&Pesquisar", "", [this](TObject* s) { B_PesquisaClick(s); });
    RadioMaiuscula = CriaControle<TRadioButton>(this, "RadioMaiuscula", Panel_Filtro, "&Maiúsculas");
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = CriaControle<TRadioButton>(this, "RadioMinuscula", Panel_Filtro, "Mi&núsculas");
    RadioIdentico = CriaControle<TRadioButton>(this, "RadioIdentico", Panel_Filtro, "&Idêntico");
    CheckBox1 = CriaControle<TCheckBox>(this, "CheckBox1", Panel_Filtro, "Abertos");
    // Only "Abertos" starts ticked, in line with the S, N and N that FormCreate gives the three
    // status parameters.
    CheckBox1->SetChecked(true);
    CheckBox2 = CriaControle<TCheckBox>(this, "CheckBox2", Panel_Filtro, "Liquidados");
    CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
    CheckBox3 = CriaControle<TCheckBox>(this, "CheckBox3", Panel_Filtro, "Vencidos");
    CheckBox4 = CriaControle<TCheckBox>(this, "CheckBox4", Panel_Filtro, "PagFor");
    CheckBox4->OnClick = [this](TObject* s) { CheckBox4Click(s); };
}

void TF_Titulo_Pagar::CriaGrade() {
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetDataSource(DS_TituloPagar);
    // Rows are selected whole and several at a time, which receipts and cheque requests rely on;
    // editing in the grid is off, as changes go through the detail dialog.
    DBGrid1->DBOptions = (DBGrid1->DBOptions & ~dgEditing) | dgRowSelect | dgMultiSelect;
    for (const TColunaGrade& g : kGrade) {
        TColumn& c = DBGrid1->AddColumn(g.campo, g.titulo);
        c.ReadOnly = true;
        // Width 0 in the table means that the grid's own default is kept.
        if (g.largura) c.Width = g.largura;
    }
    TColumn& pagfor = DBGrid1->Columns(kColunaPagFor);
    pagfor.Title.Alignment = TAlignment::taCenter;
    pagfor.Alignment = TAlignment::taCenter;
    DBGrid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
    DBGrid1->OnDrawColumnCell = [this](TObject* s, int recNo, TColumn* c, const TGridDrawState& st, TCellStyle& style) {
        DBGrid1DrawColumnCell(s, recNo, c, st, style);
    };
    DBGrid1->OnDblClick = [this](TObject* s) { B_AlteraClick(s); };
    // The headless grid has no mouse: its click is the release it sees.
    DBGrid1->OnClick = [this](TObject* s) { DBGrid1MouseUp(s); };
    Grid = DBGrid1;
}

void TF_Titulo_Pagar::FormCreate(TObject*) {
    // The form keeps its own pointer beside the global one, so it goes on working with its own
    // dialog should the global be set to another.
    F_Titulo_Pagar_Detalhe = detalhe_ = new TF_Titulo_Pagar_Detalhe(this);
    F_Titulo_Pagar_DataPagamento = recibo_ = new TF_Titulo_Pagar_DataPagamento(this);
    MainTable = Q_TituloPagar;
    detalhe_->MainTable = Q_TituloPagar;
    v_origem = "O";
    vCapitalGiro = false;
    // Kept before the first opening, while the statement has neither blocks switched on nor
    // operators replaced; the searches go back to this text.
    sql_titulo_pagar = Q_TituloPagar->SQL.Text();
    // Every filter value starts empty, the boxes and the key as the screen first shows them: a
    // caller that opens the list without the search button may leave them.
    TParams& p = Q_TituloPagar->Params();
    for (int i = 0; i < p.Count(); ++i) p[i].Clear();
    Q_TituloPagar->ParamByName("ABERTO").SetAsString("S");
    Q_TituloPagar->ParamByName("LIQUIDADO").SetAsString("N");
    Q_TituloPagar->ParamByName("VENCIDO").SetAsString("N");
    // Zero here means "no filter": the before-open handler adds the company and key conditions
    // only for a value other than 0, and the PagFor one only for 1.
    for (const char* zero : {"EMPRESA", "CHAVE", "RETORNO_PAGFOR"}) Q_TituloPagar->ParamByName(zero).SetAsFloat(0);
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA").SetAsVariant(RetornaEmpresaAtual());
    Q_BloqueiaAlteracaoTitulo->Open();
}

void TF_Titulo_Pagar::FormShow(TObject* sender) {
    Q_Empresa->Open();
    Combo_Empresa->SetKeyValue(Variant(0));
    Q_Empresa->Locate("CODIGO_EMPRESA", Variant(0));   // the list stands where the combo does
    ComboBox1->SetItemIndex(0);
    ComboBox2->SetItemIndex(0);
    // The first search runs only after the combos have their starting values, since the
    // before-open handler reads the field index and the operator's text from them.
    B_Pesquisa->Click();
    B_Recibo->SetVisible(RetornaConfiguracao("Recibo_Titulo_Pagar").AsString() == "1");
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    TF_EntryGrid2::FormShow(sender);
}

void TF_Titulo_Pagar::FormDestroy(TObject* sender) {
    TF_EntryGrid2::FormDestroy(sender);
    // Cleared only if it still points at this form's dialog, and before the deletion, so the
    // global is not left pointing at a deleted object.
    if (F_Titulo_Pagar_Detalhe == detalhe_) F_Titulo_Pagar_Detalhe = nullptr;
    delete detalhe_;
    detalhe_ = nullptr;
    delete recibo_;   // its destructor clears F_Titulo_Pagar_DataPagamento when it is this one
    recibo_ = nullptr;
}

void TF_Titulo_Pagar::FormKeyPress(TObject*, char& key) { RegraEnter(*this, key); }

void TF_Titulo_Pagar::FormKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key == VK_F9) B_PesquisaClick(B_Pesquisa);
}

void TF_Titulo_Pagar::ParametrosDaPesquisa() {
    // The company chosen in the combo: the company list's row it stands on.
    const Variant empresa = Combo_Empresa->KeyValue();
    // An unset combo counts as company 0, that is, all companies.
    Q_TituloPagar->ParamByName("EMPRESA").SetAsFloat(empresa.IsNull() || empresa.IsEmpty() ? 0 : empresa.AsDouble());
    Q_TituloPagar->ParamByName("USUARIO").SetAsString(RetornaUsuarioBanco());
    // Cancels the key an earlier AbreTitulo may have left; with it the status boxes would be
    // ignored.
    Q_TituloPagar->ParamByName("CHAVE").SetAsFloat(0);
    Q_TituloPagar->ParamByName("ABERTO").SetAsString(SimNao(CheckBox1));
    Q_TituloPagar->ParamByName("LIQUIDADO").SetAsString(SimNao(CheckBox2));
    Q_TituloPagar->ParamByName("VENCIDO").SetAsString(SimNao(CheckBox3));
}

void TF_Titulo_Pagar::B_PesquisaClick(TObject*) {
    ConfereTextoPesquisa(*Q_TituloPagar, "", Word_Search->Text());   // before the list is closed
    TCursorGuard espera;
    Q_TituloPagar->Close();
    // Goes back to the untouched text because MontaCondicaoTexto writes the operator over the "="
    // of a condition. Once that sign has become "LIKE", there is none left to replace for another
    // operator.
    Q_TituloPagar->SQL.SetText(sql_titulo_pagar);
    ParametrosDaPesquisa();
    // Set here and not in ParametrosDaPesquisa, so a change of company reopens the list with the
    // PagFor choice of the last search, whatever the box shows by then.
    Q_TituloPagar->ParamByName("RETORNO_PAGFOR").SetAsInteger(CheckBox4->Checked() ? 1 : 0);
    Q_TituloPagar->Open();
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(TObject*) {
    // The list opens with the first search; the combo set before it changes nothing.
    if (!Q_TituloPagar->Active()) return;
    ConfereTextoPesquisa(*Q_TituloPagar, "", Word_Search->Text());
    Q_TituloPagar->Close();
    ParametrosDaPesquisa();
    Q_TituloPagar->Open();
}

// Opens the list on one title. Company 0 and PagFor 0 keep those two filters out of the way, and a
// key other than 0 makes the before-open handler skip the status boxes.
void TF_Titulo_Pagar::AbreTitulo(double sequencialTituloPagar) {
    Q_TituloPagar->Close();
    Q_TituloPagar->SQL.SetText(sql_titulo_pagar);
    Q_TituloPagar->ParamByName("EMPRESA").SetAsFloat(0);
    Q_TituloPagar->ParamByName("CHAVE").SetAsFloat(sequencialTituloPagar);
    Q_TituloPagar->ParamByName("RETORNO_PAGFOR").SetAsInteger(0);
    Q_TituloPagar->Open();
}

void TF_Titulo_Pagar::ComboBox1Change(TObject*) {
    const int campo = ComboBox1->ItemIndex();
    // Index 1 is the key, 6 to 8 are the dates and 9 is the value. These are compared as numbers
    // or dates, so "Contendo", "Iniciado" and "Finalizado" are not offered. Picking "Valor", index
    // 9, leaves the six comparisons.
    const bool valor = campo == 1 || (campo >= 6 && campo <= 9);
    ComboBox2->Items.Clear();
    if (valor)
        for (const char* o : kOperadoresValor) ComboBox2->Items.Add(o);
    else
        for (const char* o : kOperadoresTexto) ComboBox2->Items.Add(o);
    // The list was just rebuilt, so an operator is chosen again at once; the search reads the
    // combo's text and needs one.
    ComboBox2->SetItemIndex(0);
}

// The "PagFor" box's own untick of "Liquidados" is no user's click: it would untick "PagFor" again.
void TF_Titulo_Pagar::CheckBox2Click(TObject*) {
    if (!ajustandoCaixas_) CheckBox4->SetChecked(false);
}

void TF_Titulo_Pagar::CheckBox4Click(TObject*) {
    if (!CheckBox4->Checked()) return;
    ajustandoCaixas_ = true;
    // The flag goes down when the handler is left, also by an exception; left up, it would stop
    // "Liquidados" from unticking "PagFor" for good.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{ajustandoCaixas_};
    // Ticking "PagFor" forces open and overdue without settled, the combination "SNS" of the
    // status table.
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    CheckBox2->SetChecked(false);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet*) {
    TQuery& q = *Q_TituloPagar;
    std::vector<std::string> todos;
    // All blocks are switched off before any is switched on, because the text may still carry the
    // choices of the previous opening, as when only the company changed.
    for (const titulo_pagar::TBloco& b : titulo_pagar::Blocos()) todos.push_back(b.nome);
    AlternaBlocosSQL(q, todos, false);
    auto liga = [&](const std::string& nome) { AlternaBlocosSQL(q, {nome}, true); };
    // The cast cuts the time off, so HOJE is midnight of the server's day: 45000.75 becomes 45000.
    const TDateTime hoje = static_cast<double>(static_cast<long long>(RetornaDataHoraServidor()));
    q.ParamByName("HOJE").SetAsDateTime(hoje);
    const std::string usuario = Trim(RetornaUsuarioBanco());
    q.ParamByName("USUARIO").SetAsString(usuario);
    const Variant ve = RetornaValorCampo("VORNA_RH.FUNCIONARIO", "VISUALIZAR_TITULO_PAGAR", "USERNAME", "", Variant(usuario));
    // The user's block is added unless the employee row carries a value other than 0. A user
    // without such a row counts as 0 and is restricted as well.
    if (ve.IsNull() || ve.IsEmpty() || ve.AsDouble() == 0) liga("CRITERIO-U");
    liga("CRITERIO-U2");
    if (q.ParamByName("EMPRESA").AsFloat() != 0) liga("CRITERIO-E");
    if (q.ParamByName("RETORNO_PAGFOR").AsFloat() == 1) liga("CRITERIO-R");
    // A key replaces the status filter, so a title asked for by key is found whether it is open,
    // settled or overdue.
    if (q.ParamByName("CHAVE").AsFloat() != 0) {
        liga("CRITERIO-01");
    } else {
        const std::string caixas =
            q.ParamByName("ABERTO").AsString() + q.ParamByName("LIQUIDADO").AsString() + q.ParamByName("VENCIDO").AsString();
        for (const TSituacao& s : kSituacoes) {
            if (caixas != s.caixas) continue;
            for (const char* b : s.blocos) liga(b);
            break;
        }
    }
    const std::string texto = Trim(Word_Search->Text());
    const int campo = ComboBox1->ItemIndex();
    // Without a text no field condition is added. The range check covers the fourteen entries of
    // kCampos and guards the index into the blocks.
    if (texto.empty() || campo < 0 || campo > 13) return;
    const titulo_pagar::TBloco& b = titulo_pagar::Blocos()[static_cast<size_t>(campo)];
    liga(b.nome);
    MontaCondicaoTexto(b.nome);
    std::string valor = texto;
    // The case is set before the wildcards are added. With "Maiúsculas" chosen, abc becomes %ABC%
    // for "Contendo", ABC% for "Iniciado" and %ABC for "Finalizado"; "Idêntico" leaves the text as
    // typed.
    if (RadioMaiuscula->Checked()) valor = AnsiUpperCase(valor);
    else if (RadioMinuscula->Checked()) valor = AnsiLowerCase(valor);
    const std::string op = ComboBox2->Text();
    if (op == "Contendo") valor = "%" + valor + "%";
    else if (op == "Iniciado") valor += "%";
    else if (op == "Finalizado") valor = "%" + valor;
    TParam& p = q.ParamByName(b.parametro);
    // Each block states how its parameter is bound. Numbers and dates are converted from the typed
    // text here, which is why the search checks the text before it closes the list.
    switch (b.ligacao) {
        case titulo_pagar::TLigacao::Texto: p.SetAsString(valor); break;
        case titulo_pagar::TLigacao::Numero: p.SetAsFloat(StrToFloat(valor)); break;
        case titulo_pagar::TLigacao::Data: p.SetAsDateTime(StrToDate(valor)); break;
        case titulo_pagar::TLigacao::Nenhuma: break;
    }
}

void TF_Titulo_Pagar::MontaCondicaoTexto(const std::string& marcador) {
    const std::string op = ComboBox2->Text();
    const bool like = op == "Contendo" || op == "Iniciado" || op == "Finalizado";
    TStringList& sql = Q_TituloPagar->SQL;
    // Only lines that contain the marker are changed, so a block's condition must keep its "=" on
    // the same line as the marker. With "Contendo" that sign becomes LIKE; with ">=" it becomes
    // >=.
    for (int i = 0; i < sql.Count(); ++i)
        if (sql[i].find(marcador) != std::string::npos) sql.SetString(i, SubstituiTexto(sql[i], "=", like ? "LIKE" : op));
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet* dataSet) {
    // Looked up once per opening, so that later uses need not search for the field by name.
    ordemVenda_ = dataSet->FindField("ID_ORDEM_VENDA");
    for (const char* f : kDinheiro)
        if (auto* n = dynamic_cast<TNumericField*>(dataSet->FindField(f))) n->DisplayFormat = ",0.00";
    for (const char* f : kTaxas)
        if (auto* n = dynamic_cast<TNumericField*>(dataSet->FindField(f))) n->DisplayFormat = ",0.0000";
}

void TF_Titulo_Pagar::DBGrid1DrawColumnCell(TObject*, int, TColumn*, const TGridDrawState& state, TCellStyle& style) {
    // The focused selected row is written in white and gets no status colour. The other rows are
    // judged by their dates below.
    if (state.selected && state.focused) {
        style.FontColor = clWhite;
        return;
    }
    TDataSet& q = *Q_TituloPagar;
    // A settled title keeps the grid's own colour, however late it was paid.
    if (!q.FieldByName("DATA_BAIXA")->IsNull()) return;
    const double hoje = static_cast<double>(static_cast<long long>(Date()));
    const TField* vencimento = q.FieldByName("DATA_VENCIMENTO");
    // Red is for a due date before today. A title due today, or one without a due date, is still
    // blue: the comparison is strict and takes whole days.
    style.FontColor = !vencimento->IsNull() && vencimento->AsFloat() < hoje ? clRed : clBlue;
}

// Puts the PagFor column back to the 40 pixels of kGrade after a click, so dragging its border has
// no lasting effect.
void TF_Titulo_Pagar::DBGrid1MouseUp(TObject*) { DBGrid1->Columns(kColunaPagFor).Width = 40; }

void TF_Titulo_Pagar::B_NovoClick(TObject*) {
    detalhe_->AtivaOuDesativa = true;
    // The instalment button is available for a new title only; B_AlteraClick switches it off again
    // on the same dialog.
    detalhe_->b_parcela->SetEnabled(true);
    detalhe_->NovoRegistro(*Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(TObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    TQuery& q = *Q_TituloPagar;
    TF_Titulo_Pagar_Detalhe& detalhe = *detalhe_;
    // A title without approval and without "visto" can be changed freely. With either of them, the
    // parameter ALTERA_TITULO_PAGAR of the title's own company decides, and a company without a
    // parameter row counts as no.
    bool edita = q.FieldByName("EXISTE_APROVACAO")->AsFloat() <= 0 && q.FieldByName("EXISTE_VISTO")->AsFloat() <= 0;
    if (!edita) {
        Q_BloqueiaAlteracaoTitulo->Close();
        Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA").SetAsVariant(q.FieldByName("CODIGO_EMPRESA")->AsVariant());
        Q_BloqueiaAlteracaoTitulo->Open();
        edita = !Q_BloqueiaAlteracaoTitulo->IsEmpty() && Q_BloqueiaAlteracaoTitulo->Fields()[0]->AsFloat() != 0;
    }
    // Kept before the dialog runs, since the list may stand elsewhere or have changed afterwards;
    // the total below is opened for this key.
    const Variant chave = q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant();
    if (edita) {
        detalhe.AtivaOuDesativa = true;
        Log_Vorna = "Chave: " + q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() + DatasEValores(q) +
                    "; Local de cobrança: " + q.FieldByName("CODIGO_EMPRESA_LOCAL")->AsString();
        detalhe.b_parcela->SetEnabled(false);
        detalhe.AlteraRegistro(q);
    } else {
        // A title that may not be changed is still shown, with the dialog's flag off and without
        // going through AlteraRegistro.
        detalhe.AtivaOuDesativa = false;
        detalhe.ShowModal();
    }
    // Reopened on both paths, so the dialog's total belongs to the title just handled.
    detalhe.Q_Total->Close();
    detalhe.Q_Total->ParamByName("Chave").SetAsVariant(chave);
    detalhe.Q_Total->Open();
}

void TF_Titulo_Pagar::B_ExcluiClick(TObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    TQuery& q = *Q_TituloPagar;
    detalhe_->AtivaOuDesativa = true;
    Log_Vorna = "Número: " + q.FieldByName("NUMERO_TITULO")->AsString() + DatasEValores(q);
    detalhe_->ExcluiRegistro(q);
}

void TF_Titulo_Pagar::B_PrintClick(TObject* sender) {
    // The report's boxes and company label copy the filter as it stands now, not as it was at the
    // last search. They are set even when the sender is not the print button; only that button
    // goes on to the preview.
    ppCheckAbertos->Checked = CheckBox1->Checked();
    ppCheckLiquidados->Checked = CheckBox2->Checked();
    ppCheckVencidos->Checked = CheckBox3->Checked();
    ppCheckPagFor->Checked = CheckBox4->Checked();
    ppLblEmpresa->Caption = Combo_Empresa->Text();
    if (sender != B_Print) return;
    // Held until after the preview is gone, so the grid does not follow the report through the
    // rows.
    TControlesCongelados congelados(*Q_TituloPagar);
    std::unique_ptr<TF_Preview> previa(F_Preview = new TF_Preview(this));
    // Declared after the preview and so destroyed before it: the global is null again by the time
    // the preview is deleted.
    struct Limpa {
        ~Limpa() { F_Preview = nullptr; }
    } limpa;
    previa->Execute(ppRelatorio);
}

// Gives the keys in list order, whatever order the rows were marked in, and an empty vector when
// none is marked. The list is left on its first row, not on the one it came from.
std::vector<double> TF_Titulo_Pagar::TitulosSelecionados() {
    TQuery& q = *Q_TituloPagar;
    std::vector<double> chaves;
    TControlesCongelados congelados(q);
    for (q.First(); !q.Eof(); q.Next())
        if (DBGrid1->SelectedRows().CurrentRowSelected()) chaves.push_back(q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
    q.First();
    return chaves;
}

void TF_Titulo_Pagar::B_ReciboClick(TObject* sender) {
    TQuery& q = *Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) Abort();
    TBookmarkList& marcados = DBGrid1->SelectedRows();
    // The current title must be among the marked ones too, because the receipt run takes its
    // company from it.
    if (marcados.Count() == 0 || !marcados.CurrentRowSelected()) {
        MessageDlg("ATENÇÃO: É necessário selecionar o(s) Título(s) !", mtInformation, {mbOK});
        DBGrid1->SetFocus();
        Abort();
    }
    // The keys travel to the receipt dialog through clause 0, which is emptied first so that keys
    // of an earlier run are not printed again.
    LimpaClausulaIn(0);
    {
        // The inner block ends the freeze before the receipts run, and the cursor is already back
        // on the current title by then.
        TControlesCongelados congelados(q);
        const TBookmark atual = q.GetBookmark();
        for (int i = 0; i < marcados.Count(); ++i) {
            q.GotoBookmark(marcados.Items(i));
            InsereClausulaIn(0, q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
        }
        q.GotoBookmark(atual);
    }
    // The run opens the company of the current title itself.
    recibo_->ImprimeRecibos(*this, sender == B_Recibo);
}

void TF_Titulo_Pagar::b_solicitacaoClick(TObject*) {
    TQuery& q = *Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) Abort();
    if (!PrintDialog1->Execute()) return;
    std::string chaves;
    // Joins the keys by commas, as 12,15, for the IN lists of both the report's statement and the
    // update.
    for (double c : TitulosSelecionados()) chaves += (chaves.empty() ? "" : ",") + FloatToStr(c);
    if (chaves.empty()) return;
    {
        // The inner block deletes the report before the titles are marked; its destructor clears
        // the global.
        std::unique_ptr<TF_Relatorio_Solicitacao_Cheque> relatorio(F_Relatorio_Solicitacao_Cheque =
                                                                       new TF_Relatorio_Solicitacao_Cheque(this));
        TQuery& r = *relatorio->Q_Relatorio;
        r.Close();
        // Interest is the daily amount times the days since the due date: 2.50 a day, 10 days
        // late, gives 25.00. DESCONTO is used as a percentage: 5 on a title of 200.00 gives 10.00.
        r.SQL.SetText("SELECT /*PRG #4043*/ V.*,\r\n"
                      "       V.MORA_DIARIA * (TRUNC(SYSDATE) - TRUNC(V.DATA_VENCIMENTO)) VALOR_MORA,\r\n"
                      "       V.VALOR * V.DESCONTO / 100 VALOR_DESCONTO\r\n"
                      "  FROM VORNA_FIN.V_TITULO_PAGAR V\r\n"
                      " WHERE V.SEQUENCIAL_TITULO_PAGAR IN (" + chaves + ")");
        r.Open();
        // The printer chosen in the dialog is handed on, so the request goes there and not to the
        // report's own setting.
        relatorio->PrinterIndex = Printer().PrinterIndex();
        relatorio->Print();
    }
    // Only a request that printed marks its titles: a failed print leaves them to be asked again.
    MarcaPedidoCheque(chaves);
}

// Needs at least one key, since the list goes straight into the IN clause; the caller returns
// earlier when nothing is selected.
void TF_Titulo_Pagar::MarcaPedidoCheque(const std::string& chaves) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText("UPDATE /*PRG #4043*/ VORNA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1\r\n"
                   " WHERE SEQUENCIAL_TITULO_PAGAR IN (" + chaves + ")");
    q->ExecSQL();
}

// The text comes by reference and is emptied once its row has been sent, so the next action does
// not log it again. When the method returns early, the text stays as it was.
void TF_Titulo_Pagar::Registra_Log_Vorna(std::string& log, const std::string& action, const std::string& form) {
    if (RetornaConfiguracao("ativa_log_auditoria").AsString() != "0") return;
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kRegistraLog);
    q->ParamByName("USUARIO").SetAsString(RetornaUsuarioBanco());
    q->ParamByName("DATA").SetAsDateTime(RetornaDataHoraServidor());
    q->ParamByName("FORM").SetAsString(form);
    q->ParamByName("ACTION").SetAsString(action);
    q->ParamByName("OBSERVACAO").SetAsString(log);
    q->ExecSQL();
    log.clear();
}

}  // namespace vorna
