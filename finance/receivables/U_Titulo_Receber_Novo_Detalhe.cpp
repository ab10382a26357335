/*
 * Builds and runs the detail form of one receivable title, bound to the current row of the owning
 * list's dataset. The constructor creates the controls and queries in code, and FormShow then
 * reads the company's parameters, refreshes the dependent data and decides which editors are open.
 * Leaving an editor goes through CampoExit to a Saida method, which writes the description and may
 * refuse the code by raising an abort; a search writes the chosen code and takes the same path.
 * The bank and account values from before an edit, the rates taken from the collection species and
 * the flags for a pending account look-up are kept on the form between these calls. Since the
 * editing states are applied in layers, later steps override earlier ones and their order matters.
 */
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "finance/receivables/DetalheReceberKit.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/C_PesquisaGlobal5.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

using namespace receber_detalhe;
using D = TF_Titulo_Receber_Novo_Detalhe;
using E = D::TEstado;

// The editors: name, caption, column, search button (none when empty).
struct TEditor {
    // Component name of the editor. CriaEditores drops its first three characters to name the
    // label, so "edtLocal" gives "lblLocal"; a name without a three-letter prefix would lose part
    // of its own text.
    const char* nome;
    const char* caption;
    // Column of the title's dataset. The editor is bound to it, and Pesquisa also writes the code
    // picked in a search to it.
    const char* campo;
    // Must be an empty string, not a null pointer, when there is no button: CriaEditores reads its
    // first character to decide.
    const char* botao;
};
// Indexed by TCampo: CriaEditores turns the loop index straight into a TCampo, so the rows must
// stand in the order of the enum. A row out of place would tie an editor to another field's exit
// check and search. A row short would compile and leave null pointers at the end, because the
// array's size is fixed by cCampos.
constexpr TEditor kEditores[D::cCampos] = {
    {"edtLocal", "Local", "CODIGO_EMPRESA_LOCAL", "b_local"},
    {"edtEmpresa", "Empresa", "CODIGO_EMPRESA", "b_empresa"},
    {"edtEspecie", "Espécie", "CODIGO_ESPECIE", "b_especie"},
    {"edtNumero", "Número", "NUMERO_TITULO", ""},
    {"edtCliente", "Cliente", "CODIGO_CLIENTE", "b_cliente"},
    {"edtCedente", "Cedente", "CODIGO_CEDENTE", "b_cedente"},
    {"edtEmitente", "Emitente", "CODIGO_CLIENTE_EMITENTE", "b_emitente"},
    {"edtAgente", "Agente", "CODIGO_REPRESENTANTE", "b_agente"},
    {"edtEmpenho", "Empenho", "CODIGO_EMPENHO", "b_empenho"},
    {"edtObjetoCusto", "Objeto Custo", "CODIGO_OBJETO_CUSTO", "b_objeto_custo"},
    {"edtEspecieCobranca", "Espécie Cobrança", "ID_ESPECIE_COBRANCA", "b_especie_cobranca"},
    {"edtBanco", "Banco", "CODIGO_BANCO", "b_banco"},
    {"edtContaCorrente", "Conta Corrente", "NUMERO_CONTA", "b_conta_corrente"},
    {"edtBancoCorrespondente", "Banco Correspondente", "BANCO_CORRESPONDENTE", ""},
    {"edtContaCorrespondente", "Conta Correspondente", "NUMERO_CONTA_CORRES", ""},
    {"edtEmissao", "Emissão", "DATA_EMISSAO", ""},
    {"edtVencimentoOriginal", "Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", ""},
    {"edtVencimento", "Vencimento", "DATA_VENCIMENTO", ""},
    {"edtMoeda", "Moeda", "CODIGO_INDICE", "b_moeda"},
    {"edtValor", "Valor", "VALOR", ""},
    {"edtMulta", "Multa", "MULTA", ""},
    {"edtMora", "Mora Diária", "MORA_DIARIA", ""},
    {"edtDesconto", "Desconto", "DESCONTO", ""},
    {"edtDataDesconto", "%  até", "DATA_DESCONTO", ""},
    {"edtDespesas", "Despesas", "DESPESAS", ""},
};

// One step of an editing rule: the editor's state and its button's.
struct TRegra {
    D::TCampo campo;
    E editor;
    // Here Editavel enables the button, Mantem leaves it alone and either of the other two values
    // disables it; a button has no read-only state of its own.
    E botao;
};
using TRegras = std::initializer_list<TRegra>;

// Short names that keep the rule table readable. W and ON are the same value, as are X and OFF;
// the first of each pair is used for editors and the second for buttons. K leaves the control as
// an earlier rule set it.
constexpr E W = E::Editavel, L = E::Travado, X = E::Desabilitado, K = E::Mantem, ON = E::Editavel, OFF = E::Desabilitado;

// The situations of the editing rules and what each does.
enum TSituacao { sNovo, sFaturado, sPrevisao, sComDireito, sSemDireito, sBloqueado, sEspecieSemPadrao, sIntegrado };

// Indexed by TSituacao, so the lists must keep the order of that enum. A list changes only the
// fields it names and the others keep the state they had, which is how rules are stacked:
// sEspecieSemPadrao touches just the daily interest and the collection species on top of whatever
// was applied before. To close a field in a given situation, it has to be named in that
// situation's list.
const TRegras kRegras[] = {
    // sNovo: a new title, everything writable.
    {{D::cEspecieCobranca, W, ON}, {D::cBanco, W, ON}, {D::cMulta, W, K}, {D::cMora, W, K}, {D::cDesconto, W, K},
     {D::cDespesas, W, K}, {D::cEmpresa, W, ON}, {D::cEspecie, W, ON}, {D::cNumero, W, K}, {D::cAgente, W, ON},
     {D::cEmpenho, W, ON}, {D::cObjetoCusto, W, ON}, {D::cValor, W, K}, {D::cMoeda, W, ON}, {D::cEmissao, W, K},
     {D::cVencimentoOriginal, W, K}, {D::cVencimento, W, K}, {D::cCliente, W, ON}},
    // sFaturado: an existing title of origin F or M.
    {{D::cNumero, L, K}, {D::cAgente, L, OFF}, {D::cCliente, L, OFF}, {D::cEmpenho, L, OFF}, {D::cObjetoCusto, L, OFF},
     {D::cBanco, W, K}, {D::cMoeda, X, OFF}, {D::cEmissao, L, K}, {D::cVencimentoOriginal, L, K},
     {D::cVencimento, L, K}, {D::cValor, L, K}},
    // sPrevisao: an existing title of origin P.
    {{D::cEspecie, W, ON}, {D::cNumero, W, K}, {D::cAgente, W, ON}, {D::cEmpenho, W, ON}, {D::cObjetoCusto, W, ON},
     {D::cMoeda, W, ON}, {D::cValor, W, K}, {D::cMora, W, K}, {D::cEspecieCobranca, W, ON}, {D::cEmissao, W, K},
     {D::cVencimentoOriginal, W, K}, {D::cVencimento, W, K}, {D::cCliente, L, OFF}},
    // sComDireito: another origin, the user may change titles.
    {{D::cEspecie, W, ON}, {D::cNumero, W, K}, {D::cAgente, W, ON}, {D::cCliente, W, ON}, {D::cEmpenho, W, ON},
     {D::cObjetoCusto, W, ON}, {D::cMoeda, W, ON}, {D::cValor, W, K}, {D::cMora, W, K}, {D::cEspecieCobranca, W, ON},
     {D::cEmissao, W, K}, {D::cVencimentoOriginal, W, K}, {D::cVencimento, W, K}},
    // sSemDireito: another origin, the user may not change titles (the species stays as it was).
    {{D::cNumero, L, K}, {D::cAgente, L, OFF}, {D::cCliente, L, OFF}, {D::cEmpenho, L, OFF}, {D::cObjetoCusto, L, OFF},
     {D::cMoeda, L, OFF}, {D::cValor, L, K}, {D::cMora, L, K}, {D::cEspecieCobranca, L, OFF}, {D::cEmissao, L, K},
     {D::cVencimentoOriginal, L, K}, {D::cVencimento, L, K}},
    // sBloqueado: the title's editing closed (approval given or asked for).
    {{D::cNumero, L, K}, {D::cAgente, L, OFF}, {D::cCliente, L, OFF}, {D::cObjetoCusto, L, OFF}, {D::cBanco, W, K},
     {D::cMoeda, X, OFF}, {D::cEmissao, L, K}, {D::cVencimentoOriginal, L, K}, {D::cVencimento, L, K},
     {D::cValor, L, K}},
    // sEspecieSemPadrao: the company has no default collection species.
    {{D::cMora, L, K}, {D::cEspecieCobranca, L, K}},
    // sIntegrado: ... unless the invoiced title came from an integration.
    {{D::cCliente, W, ON}, {D::cAgente, W, ON}, {D::cEspecieCobranca, W, ON}, {D::cMora, W, K}},
};

// Only the columns the editing rules ask for. A codigo_especie_cobranca of 0 is read as "no
// default species", and obrig_aprov_receber_manuais of 0 as "manual titles need no approval".
constexpr const char* kParametros =
    "SELECT codigo_especie_cobranca, juros_mora, obrig_aprov_receber_manuais\r\n"
    "  FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
// The company's whole parameter row, reopened by SaidaEmpresa each time it runs, whereas
// kParametros is opened by FormShow for the company the title has at that moment.
constexpr const char* kParametro = "SELECT * FROM VORNA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa";
// Finds the ledger account whose number equals the commitment code, in the title's company or in a
// company that has it as a branch. The cost object's code and description are filled only when
// exactly one is linked: with a count of 1, MAX merely turns that single row into a scalar, while
// with 2 or more, or none, both columns are null and possui_objeto_custo tells the cases apart.
constexpr const char* kContaContabil =
    "SELECT e.codigo_empenho, NVL(c.possui_centro_custo, 0) possui_centro_custo,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "         WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) possui_objeto_custo,\r\n"
    "       CASE WHEN (SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) = 1\r\n"
    "            THEN (SELECT MAX(co.codigo_objeto_custo) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) END codigo_objeto_custo,\r\n"
    "       CASE WHEN (SELECT COUNT(*) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) = 1\r\n"
    "            THEN (SELECT MAX(o.descricao) FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
    "                    JOIN VORNA_GER.OBJETO_CUSTO o ON o.codigo_objeto_custo = co.codigo_objeto_custo\r\n"
    "                   WHERE co.codigo_conta_contabil = c.codigo_conta_contabil) END descricao,\r\n"
    "       c.codigo_conta_contabil, c.conta\r\n"
    "  FROM VORNA_GER.EMPENHO e\r\n"
    "  JOIN VORNA_FIS.CONTA_CONTABIL c ON c.conta = e.codigo_empenho\r\n"
    " WHERE e.codigo_empenho = :codigo_empenho\r\n"
    "   AND (c.codigo_empresa = :codigo_empresa\r\n"
    "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM VORNA_FIS.FILIAL f\r\n"
    "                                 WHERE f.codigo_empresa_filial = :codigo_empresa))";
// Feeds the origin document shown in "Documento"; it is keyed by the title's sequential number and
// reopened by FormShow.
constexpr const char* kDocumento =
    "SELECT sequencial_titulo_receber, numero_documento\r\n"
    "  FROM VORNA_FIN.V_RELACIONAMENTO_TITULO_RECEB WHERE sequencial_titulo_receber = :Sequencial";
constexpr const char* kParametrosVenda =
    "SELECT desconto_abatimento_boleto, codigo_instrucao_cancelamento\r\n"
    "  FROM VORNA_VEN.PARAMETROS\r\n"
    " WHERE codigo_empresa = :codigo_empresa";
// The inner joins and the bank condition make an empty result mean that the account does not exist
// or belongs to another bank, which is what ValidaContaCorrente reports. The corresponding account
// and its agency come through left joins, so an account without one still returns its row, with
// those columns null.
constexpr const char* kConta =
    "SELECT /*PRG #4049*/ cc.NOME, cc.SEQUENCIAL_CONTA_CORRENTE, cc.NUMERO_CONTA, cc.CODIGO_EMPRESA, a.CODIGO_BANCO,\r\n"
    "       b.BANCO_CORRESPONDENTE correspondente, cc.SEQ_CONTA_CORRESPONDENTE,\r\n"
    "       ccr.NUMERO_CONTA nro_correspondente, ar.CODIGO_BANCO banco_correspondente, ccr.NOME nome_correspondente\r\n"
    "  FROM VORNA_FIN.CONTA_CORRENTE cc\r\n"
    "  JOIN VORNA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = cc.SEQUENCIAL_AGENCIA\r\n"
    "  JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = a.CODIGO_BANCO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE ccr ON ccr.SEQUENCIAL_CONTA_CORRENTE = cc.SEQ_CONTA_CORRESPONDENTE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA ar ON ar.SEQUENCIAL_AGENCIA = ccr.SEQUENCIAL_AGENCIA\r\n"
    " WHERE cc.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente AND a.CODIGO_BANCO = :codigo_banco";

// A null configuration or query value counts as different from any text, so a missing setting
// behaves as switched off wherever it is compared with "1".
bool Texto(const Variant& v, const char* valor) { return !v.IsNull() && v.AsString() == valor; }

// The states are not symmetrical. Editavel restores both enabled and writable; Travado makes the
// control read-only but does not enable one that was disabled; Desabilitado leaves the read-only
// flag as it was. A control that went through several states is therefore fully open again only
// after Editavel.
void Pinta(TControl* c, E estado) {
    switch (estado) {
        case E::Editavel: c->SetEnabled(true); c->SetReadOnly(false); c->Color = clWindow; break;
        case E::Travado: c->SetReadOnly(true); c->Color = clBtnFace; break;
        case E::Desabilitado: c->SetEnabled(false); c->Color = clBtnFace; break;
        case E::Mantem: break;
    }
}

// Prefers the form's real owner and falls back on the global list. The result may still be null,
// so callers test it before use.
TF_Titulo_Receber_Novo* Lista(TComponent* owner) {
    if (auto* l = dynamic_cast<TF_Titulo_Receber_Novo*>(owner)) return l;
    return F_Titulo_Receber_Novo;
}

}  // namespace

// The order of the steps counts. CriaEditores makes the page control and the tabs that the later
// steps place controls on, and the queries must exist before CriaPaineisDocumento, which ties a
// data source to Q_Documento. FormCreate comes last because it fills the origin radio group made
// by CriaEditores.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    SetName("F_Titulo_Receber_Novo_Detalhe");
    SetCaption("Detalhes do Título a Receber");
    // The form edits the list's own dataset, not a copy, so what is typed here is a change to the
    // list's current row. Without a list MainTable is not set here, and for that reason
    // CampoEnter, CampoExit and Editando test it first.
    if (TF_Titulo_Receber_Novo* lista = Lista(owner)) MainTable = lista->Q_Titulo_Receber;
    B_GerarParcelas = CriaBotao(this, ToolBar1, "B_GerarParcelas", "G&erar Parcelas", "Gerar parcelas do título");
    B_EnviarAprovacao = CriaBotao(this, ToolBar1, "B_EnviarAprovacao", "Enviar Aprovação", "Enviar o título para aprovação");
    B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
    CriaEditores();
    CriaMoedaEstrangeira();
    CriaAprovacao();
    Q_Parametros = Consulta(this, "Q_Parametros", kParametros);
    Q_Parametro = Consulta(this, "Q_Parametro", kParametro);
    Q_ContaContabil = Consulta(this, "Q_ContaContabil", kContaContabil);
    Q_Documento = Consulta(this, "Q_Documento", kDocumento);
    Q_ParametrosVenda = Consulta(this, "Q_ParametrosVenda", kParametrosVenda);
    CriaPaineisDocumento();
    CriaAbasAnotacoes();
    CriaAbasHistorico();
    CriaAbasBoleto();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    delete F_Instrucao;
    F_Instrucao = nullptr;
    // The global is cleared only while it still points at this form's dialog; if another instance
    // has replaced it since, that one must stay reachable.
    if (F_GerarParcelasContasReceber == F_GerarParcelas) F_GerarParcelasContasReceber = nullptr;
    delete F_GerarParcelas;
    delete F_Assistente;
    F_Assistente = nullptr;
}

namespace {

// The column of the list's row that describes what an editor's code names, if any.
const char* ColunaDescricao(TF_Titulo_Receber_Novo_Detalhe::TCampo campo) {
    using D = TF_Titulo_Receber_Novo_Detalhe;
    // Built once, on the first call. A field missing from the map, such as the number or the
    // dates, gives null, and CriaEditores then creates no description text beside it.
    static const std::map<D::TCampo, const char*> colunas{
        {D::cLocal, "RAZAO_SOCIAL_EMPRESA_ORIGEM"}, {D::cEmpresa, "RAZAO_SOCIAL_EMPRESA"},
        {D::cEspecie, "DESCRICAO_ESPECIE_TITULO"}, {D::cCliente, "RAZAO_SOCIAL_CLIENTE"},
        {D::cCedente, "RAZAO_SOCIAL_CEDENTE"}, {D::cEmitente, "EMITENTE"},
        {D::cAgente, "RAZAO_SOCIAL_REPRESENTANTE"}, {D::cEmpenho, "DESCRICAO_EMPENHO"},
        {D::cObjetoCusto, "DESCRICAO_OBJETO_CUSTO"}, {D::cEspecieCobranca, "DESCRICAO_ESPECIE_COBRANCA"},
        {D::cBanco, "NOME_BANCO"}, {D::cContaCorrente, "NOME_CONTA_CORRENTE"},
        {D::cBancoCorrespondente, "NOME_BANCO_CORRESPONDENTE"}, {D::cContaCorrespondente, "NOME_CONTA_CORRES"},
        {D::cMoeda, "DESCRICAO_INDICE"}};
    const auto it = colunas.find(campo);
    return it == colunas.end() ? nullptr : it->second;
}

}  // namespace

// Creates the tabs, then one label and one editor per row of kEditores, with a button and a
// description where the row has them. The three panels are made before the loop because the
// editors of the corresponding bank and account need pnlCorrespondente as their parent. Without a
// list the controls are created all the same but stay without a data source.
void TF_Titulo_Receber_Novo_Detalhe::CriaEditores() {
    PageControl1 = CriaControle<TPageControl>(this, "PageControl1", this);
    // The position in this list is the page's index. The assignments below pick pages 0, 2, 3, 7
    // and 8 by number and CriaMoedaEstrangeira asks for page 4, so a tab inserted in the middle
    // moves all of those; the array of twelve sheets has to grow with it.
    const char* abas[] = {"Documento", "Instruções", "Boleto", "Negociação", "Histórico Recebimento", "Conversão",
                          "Serasa/PEFIN", "Lucros e Perdas", "Observações", "Comentários", "Comissão",
                          "Hist. Cancelamento Baixa"};
    std::array<TTabSheet*, 12> folhas{};
    for (size_t i = 0; i < folhas.size(); ++i) {
        folhas[i] = CreateComponent<TTabSheet>(this, ("TabSheet" + std::to_string(i + 1)).c_str(), PageControl1);
        folhas[i]->SetPageControl(PageControl1);
        folhas[i]->SetCaption(abas[i]);
    }
    tsDocumento = folhas[0];
    tsBoleto = folhas[2];
    tsNegociacao = folhas[3];
    tsLucrosPerdas = folhas[7];
    tsObservacoes = folhas[8];
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    TDataSource* fonte = lista ? lista->DS_Titulo_Receber : nullptr;
    pnlCorrespondente = CriaControle<TPanel>(this, "pnlCorrespondente", tsDocumento);
    pnlCotacaoDia = CriaControle<TPanel>(this, "pnlCotacaoDia", tsDocumento);
    pnlNotaEntrada = CriaControle<TPanel>(this, "pnlNotaEntrada", tsDocumento);
    for (int i = 0; i < cCampos; ++i) {
        const TEditor& e = kEditores[i];
        // The corresponding bank and account sit on their own panel, so FormShow can show or hide
        // both by switching the panel.
        TWinControl* pai = i == cBancoCorrespondente || i == cContaCorrespondente ? static_cast<TWinControl*>(pnlCorrespondente) : tsDocumento;
        Rotulos[i] = CriaControle<TLabel>(this, (std::string("lbl") + (e.nome + 3)).c_str(), pai, e.caption);
        Editores[i] = CriaControle<TDBEdit>(this, e.nome, pai);
        Editores[i]->SetDataField(e.campo);
        if (fonte) Editores[i]->SetDataSource(fonte);
        // A copy made in each turn of the loop, which the handlers capture by value; they outlive
        // the loop and must remember the field they were created for.
        const TCampo campo = static_cast<TCampo>(i);
        Editores[i]->OnExit = [this, campo](TObject*) { CampoExit(campo); };
        Editores[i]->OnEnter = [this, campo](TObject*) { CampoEnter(campo); };
        Editores[i]->OnKeyDown = [this, campo](TObject*, unsigned short& key, TShiftState) { CampoKeyDown(campo, key); };
        // Fields without a button name get no entry in Botoes here, which is why Estado and
        // CampoKeyDown test the pointer before using it.
        if (*e.botao) {
            Botoes[i] = CriaControle<TSpeedButton>(this, e.botao, pai);
            Botoes[i]->Hint = e.caption;
            Botoes[i]->OnClick = [this, campo](TObject*) { Pesquisa(campo); };
        }
        // What the code names (the company's name, the species' description) reads beside it.
        if (const char* coluna = ColunaDescricao(campo)) {
            // The component's name comes from the column, as in "dbtNOME_BANCO", and stays unique
            // because each column occurs once in the map.
            Descricoes[i] = CriaControle<TDBText>(this, (std::string("dbt") + coluna).c_str(), pai);
            Descricoes[i]->SetDataField(coluna);
            if (fonte) Descricoes[i]->SetDataSource(fonte);
        }
        // The client's CNPJ reads beside the client's name.
        if (campo == cCliente) lblCNPJ = CriaControle<TLabel>(this, "lblCNPJ", pai);
    }
    b_empresa = Botoes[cEmpresa];
    // Remembers that the account was changed while the title was being edited. SaidaContaCorrente
    // does nothing until this flag is up, so the text changing as the dataset moves in browse
    // state starts no account look-up.
    Editores[cContaCorrente]->OnChange = [this](TObject*) {
        if (Editando()) PesquisarConta = true;
    };
    FirstTabField = Editores[cLocal];
    rgOrigem = CriaControle<TDBRadioGroup>(this, "rgOrigem", tsDocumento, "Origem");
    rgOrigem->SetDataField("ORIGEM");
    rgOrigem->OnClick = [this](TObject* s) { rgOrigemChange(s); };
    if (fonte) rgOrigem->SetDataSource(fonte);
    CriaControle<TLabel>(this, "lblObservacao", tsDocumento, "Observação");
    mmObservacao = CriaControle<TDBMemo>(this, "mmObservacao", tsDocumento);
    mmObservacao->SetDataField("OBSERVACAO");
    mmObservacao->MaxLength = 1024;
    if (fonte) mmObservacao->SetDataSource(fonte);
    lblDocumentoOrigem = CriaControle<TLabel>(this, "lblDocumentoOrigem", tsDocumento);
    lblDocumentoOrigem->SetVisible(false);
}

// Creates the helper dialogs, fills the list of origins and resets the flags for printing and
// approval.
void TF_Titulo_Receber_Novo_Detalhe::FormCreate(TObject*) {
    F_Assistente = new TF_DevolucaoMercadoriaAssistente(nullptr);
    F_Instrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(this, DS_Instrucao);
    // Held in a member as well as in the global: the destructor compares the two to know whether
    // the global is still this form's to clear.
    F_GerarParcelas = F_GerarParcelasContasReceber = new TF_GerarParcelasContasReceber(this);
    struct TOrigem {
        const char* caption;
        const char* valor;
    };
    const bool academico = Texto(RetornaConfiguracao("UTILIZA_ACADEMICO"), "1");
    // Items and Values are parallel lists, and other methods read the origin by position: 0 is
    // "Diversos", 1 "Previsões" and 2 "Faturamento". Only "Mensalidades" is conditional and it
    // comes after those three, so they do not move; "Conversão" is at 6 with it and at 5 without
    // it. A new origin has to go after the first three or those tests must change.
    rgOrigem->Items.Clear();
    rgOrigem->Values.Clear();
    for (const TOrigem& o : {TOrigem{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"}, {"Contrato", "T"},
                             {"Adiantamento", "A"}, {"Mensalidades", "M"}, {"Conversão", "O"}}) {
        if (std::string(o.valor) == "M" && !academico) continue;
        rgOrigem->Items.Add(o.caption);
        rgOrigem->Values.Add(o.valor);
    }
    ImpressaoBoletoPelaTelaTituloReceber = false;
    vErroHomologacao = false;
}

// Dereferences MainTable without a test, so it may be called only once a dataset is known to be
// there.
TDataSet& TF_Titulo_Receber_Novo_Detalhe::Titulo() const { return *MainTable; }

// True while the goods return assistant is handling a title of its own. FormClose and B_SairClick
// then leave the base form's closing steps out.
bool TF_Titulo_Receber_Novo_Detalhe::TituloDevolucao() const {
    return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

// Sets an editor and its search button together. Mantem as the button's state leaves the button
// alone, and a field without a button is accepted.
void TF_Titulo_Receber_Novo_Detalhe::Estado(TCampo campo, TEstado editor, TEstado botao) {
    Pinta(Editores[campo], editor);
    if (Botoes[campo] && botao != TEstado::Mantem) Botoes[campo]->SetEnabled(botao == TEstado::Editavel);
}

// Expects a TSituacao value, used as an index with no range check. Entries are applied in order
// over the current state, so calling it twice with different situations layers the second on the
// first.
void TF_Titulo_Receber_Novo_Detalhe::AplicaRegras(int situacao) {
    for (const TRegra& r : kRegras[situacao]) Estado(r.campo, r.editor, r.botao);
}

// With data replication on, the company is locked together with its search; otherwise both are
// opened. It sets the state outright, whatever was there before.
void TF_Titulo_Receber_Novo_Detalhe::EmpresaPorReplicacao() {
    const bool replica = Texto(RetornaConfiguracao("UTILIZA_REPLICACAO_DADOS"), "1");
    Estado(cEmpresa, replica ? E::Travado : E::Editavel, replica ? OFF : ON);
}

// Without a default collection species, daily interest and collection species are locked, unless
// the invoiced title came from an integration.
void TF_Titulo_Receber_Novo_Detalhe::ExcecaoEspecieCobranca() {
    // No parameter row, or a default species other than 0, means there is no exception to make and
    // the states already applied stand.
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("codigo_especie_cobranca")->AsFloat() != 0) return;
    // The lock goes first because sIntegrado reopens the same two fields, along with the client
    // and the agent, for an invoiced title that has both an integration date and a record number.
    // In the other order the lock would win.
    AplicaRegras(sEspecieSemPadrao);
    TDataSet& t = Titulo();
    if (t.FieldByName("ORIGEM")->AsString() == "F" && !t.FieldByName("DATA_INTEGRACAO")->IsNull() &&
        !t.FieldByName("NUMERO_RECNO_DATAFLEX")->IsNull())
        AplicaRegras(sIntegrado);
}

// With true every field of the sNovo list is opened. With false the title is closed first and a
// few fields are then settled one by one, so the calls after sBloqueado must stay after it.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEdicaoTitulo(bool Habilita) {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (Habilita) {
        AplicaRegras(sNovo);
        // A title raised from a supplier advance keeps its client, so the client is locked again
        // after sNovo has opened it.
        if (lista && lista->AdiantamentoFornecedorDetalhe) Estado(cCliente, E::Travado, OFF);
        return;
    }
    AplicaRegras(sBloqueado);
    // Missing parameters count as "approval required", so the accounting fields stay locked in
    // doubt.
    const bool semAprovacao = !Q_Parametros->IsEmpty() &&
                              Q_Parametros->FieldByName("obrig_aprov_receber_manuais")->AsFloat() == 0;
    // The commitment and the cost object may still be corrected on a closed title, but only for
    // origin D in a company that demands no approval: D with the parameter at 0 gives Editavel,
    // while D with 1, or origin P with 0, gives Travado.
    const TEstado contabil = Titulo().FieldByName("ORIGEM")->AsString() == "D" && semAprovacao ? E::Editavel : E::Travado;
    Estado(cEmpenho, contabil, contabil == E::Editavel ? ON : OFF);
    Estado(cObjetoCusto, contabil, contabil == E::Editavel ? ON : OFF);
    EmpresaPorReplicacao();
    ExcecaoEspecieCobranca();
}

// Chooses the rule list from the dataset's state and the title's origin. A new title returns early
// with everything open, so the replication lock on the company is not applied to it here.
void TF_Titulo_Receber_Novo_Detalhe::RegraEdicao() {
    TDataSet& t = Titulo();
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (t.State() == dsInsert) {
        HabilitaEdicaoTitulo(true);
        return;
    }
    // When the list is open for consultation no rule is applied, since each list would open at
    // least one editor or leave locks that do not matter there.
    if (lista && lista->consulta) return;
    const std::string origem = t.FieldByName("ORIGEM")->AsString();
    // Invoiced titles and monthly fees share one rule. The exception for the collection species is
    // checked only on this branch, and has to follow the rule whose fields it adjusts.
    if (origem == "F" || origem == "M") {
        AplicaRegras(sFaturado);
        ExcecaoEspecieCobranca();
    } else if (origem == "P") {
        AplicaRegras(sPrevisao);
    } else {
        // The right to change titles is read from the employee record of the current database
        // user. A user without a record, or with a null right, falls on the restrictive list.
        const Variant direito = RetornaValorCampo("VORNA_RH.FUNCIONARIO", "ALTERAR_TITULO", "USERNAME", "",
                                                  Variant(RetornaUsuarioBanco()));
        AplicaRegras(Texto(direito, "1") ? sComDireito : sSemDireito);
    }
    // None of the lists for existing titles names the company, so its state is decided here for
    // all of them.
    EmpresaPorReplicacao();
}

// Prepares the form for the title it is about to show. It first loads settings and parameters,
// then refreshes descriptions, histories and instructions, then calls RegraEdicao, and after that
// applies the special cases that narrow or widen single fields. A new special case for an editor's
// state belongs after RegraEdicao, or the rules may overwrite it.
void TF_Titulo_Receber_Novo_Detalhe::FormShow(TObject* sender) {
    const TTravaConsulta trava{*this};
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    const bool consulta = lista && lista->consulta;
    // State left from a title shown earlier on the same form: a pending account look-up or the
    // species' rates would otherwise act on this one.
    PesquisarConta = false;
    mora = 0;
    multa = 0;
    {
        TQuery config;
        config.SetDatabaseName("Data_Base");
        config.SQL.SetText("SELECT plano_contas_unificado, utiliza_empresa_local FROM VORNA.CONFIG_VORNA");
        config.Open();
        // The two settings are read by position, so they must match the order of the SELECT; with
        // no configuration row both become 0.
        plano_contas_unificado = config.IsEmpty() ? 0 : static_cast<int>(Numero(config.Fields().Fields(0)->AsVariant()));
        nUtilizaEmpresaLocal = config.IsEmpty() ? 0 : static_cast<int>(Numero(config.Fields().Fields(1)->AsVariant()));
    }
    Rotulos[cEmpenho]->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    TDataSet& t = Titulo();
    Reabre(*Q_Documento, "Sequencial", t.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsVariant());
    // Has to be open before the caption below is chosen and before RegraEdicao, since the species
    // exception and the approval test read this query.
    Reabre(*Q_Parametros, "CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    const bool semEspeciePadrao = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("codigo_especie_cobranca")->AsFloat() == 0;
    Rotulos[cEmissao]->SetCaption(semEspeciePadrao ? "Movimento" : "Emissão");
    FirstTabField = Editores[cLocal];
    if (!ImpressaoBoletoPelaTelaTituloReceber) TF_DetailGrid2::FormShow(sender);
    // A refused code of the show (an inactive commitment) is reported, the show goes on so that
    // the editing rules and locks still apply, and the focus goes back to it at the end.
    TDBEdit* recusado = nullptr;
    // Runs one exit check and remembers the editor of the first refusal only. Just the silent
    // abort raised by RecusaCampo is swallowed; a database error, for instance, still leaves
    // FormShow.
    const auto verifica = [&](TCampo campo, void (TF_Titulo_Receber_Novo_Detalhe::*passo)()) {
        try {
            (this->*passo)();
        } catch (const EAbort&) {
            if (!recusado) recusado = Editores[campo];
        }
    };
    struct Foco {
        // A reference to the variable, not a copy: the destructor must see the editor recorded by
        // checks that run after this guard is created.
        TDBEdit*& editor;
        bool& naMostra;
        // Runs however FormShow ends, even through an exception. The flag is lowered before the
        // focus moves, so later refusals focus their editor again as usual.
        ~Foco() {
            naMostra = false;
            if (editor && editor->CanFocus()) editor->SetFocus();
        }
    } foco{recusado, naMostra_};
    // While this is up RecusaCampo shows its message but leaves the focus alone, since the
    // editors' states are not settled yet.
    naMostra_ = true;
    // Only for stored titles under the unified chart of accounts. The call may put the dataset in
    // edit state, because it writes or clears the cost object.
    if (t.State() != dsInsert && plano_contas_unificado == 1)
        verifica_conta_contabil(t.FieldByName("CODIGO_EMPENHO")->AsString());
    pnlCorrespondente->SetVisible(!t.FieldByName("SEQ_CONTA_CORRESPONDENTE")->IsNull());
    AbreHistoricoRecebimento();
    AbreInstrucoesObservacoes();
    tsObservacoes->TabVisible = Numero(RetornaConfiguracao("CODIGO_COOPERATIVA")) > 0;
    AbreResumo();
    lblCNPJ->SetCaption(
        Valor("SELECT CGC FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", "c", t.FieldByName("CODIGO_CLIENTE")->AsVariant())
            .AsString());
    PageControl1->SetActivePage(tsDocumento);
    if (!t.FieldByName("CODIGO_EMPENHO")->IsNull()) verifica(cEmpenho, &TF_Titulo_Receber_Novo_Detalhe::SaidaEmpenho);
    // Takes the current bank as the starting point, so the exit check on the next line sees no
    // change of bank. Without it SaidaBanco could replace the title's stored account with the
    // bank's default one just because the form was opened.
    CampoEnter(cBanco);
    verifica(cBanco, &TF_Titulo_Receber_Novo_Detalhe::SaidaBanco);
    verifica(cEmpresa, &TF_Titulo_Receber_Novo_Detalhe::SaidaEmpresa);
    tsLucrosPerdas->TabVisible = Texto(RetornaConfiguracao("CONTROLA_LUCRO_PERDA"), "1");
    if (tsLucrosPerdas->TabVisible) {
        // Closed and opened again so the list of indexes is fresh, and only when the tab that uses
        // it is visible.
        Q_IndiceLucroPerda->Close();
        Q_IndiceLucroPerda->Open();
    }
    // A title that already has a collection instruction acting on field "T" may not have its
    // discount changed by hand. This precedes AtualizaDataDesconto, which looks at whether the
    // discount editor is enabled.
    HabilitaDesconto(!PossuiInstrucaoCampo("T"));
    AtualizaDataDesconto();
    RegraEdicao();
    // For origin D the species type decides on the bank. Type "CO" without a corresponding bank
    // closes it; otherwise it is opened, unless the form is only consulting. It runs after
    // RegraEdicao so that this decision prevails.
    if (t.FieldByName("ORIGEM")->AsString() == "D" && !t.FieldByName("ID_ESPECIE_COBRANCA")->IsNull()) {
        const Variant tipo = Valor("SELECT TIPO FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e", "e",
                                   t.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant());
        if (Texto(tipo, "CO") && t.FieldByName("BANCO_CORRESPONDENTE")->IsNull())
            Estado(cBanco, E::Desabilitado, OFF);
        else if (!consulta)
            Estado(cBanco, E::Editavel, ON);
    }
    // Both are read by FormClose to decide whether the list must be searched again, so each show
    // starts them at zero.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    // Under this calculation method an imported title may have its number changed even where the
    // rules locked it. The stored row is asked, not the one being edited: a record number is
    // enough, or else an integration date together with origin F.
    if (Texto(RetornaConfiguracao("CALCULO_FATURAMENTO"), "METODO_C") && !consulta) {
        TQuery origem;
        origem.SetDatabaseName("Data_Base");
        origem.SQL.SetText("SELECT numero_recno_dataflex, data_integracao, origem FROM VORNA_FIN.TITULO_RECEBER\r\n"
                           " WHERE sequencial_titulo_receber = :chave");
        origem.ParamByName("chave").SetAsVariant(t.FieldByName("CHAVE")->AsVariant());
        origem.Open();
        if (!origem.IsEmpty() && (!origem.Fields().Fields(0)->IsNull() ||
                                  (!origem.Fields().Fields(1)->IsNull() && origem.Fields().Fields(2)->AsString() == "F")))
            Estado(cNumero, E::Editavel);
    }
    // For "Diversos" the issuer is available only when the configuration uses it; the other
    // origins keep the state they have.
    if (rgOrigem->ItemIndex() == 0) {
        const bool emitente = Numero(RetornaConfiguracao("UTILIZA_EMITENTE_TITULO")) != 0;
        if (!emitente) Estado(cEmitente, E::Desabilitado, OFF);
        else if (!consulta) Estado(cEmitente, E::Editavel, ON);
    }
    const bool contaVisivel = Texto(RetornaConfiguracao("CONTA_CORRENTE_TITULO_RECEBER"), "1");
    for (TControl* c : {static_cast<TControl*>(Editores[cContaCorrente]), static_cast<TControl*>(Botoes[cContaCorrente]),
                        static_cast<TControl*>(Rotulos[cContaCorrente]), static_cast<TControl*>(Descricoes[cContaCorrente])})
        c->SetVisible(contaVisivel);
    const Variant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
    // The absent currency is tested by itself, so a title without one shows no daily rate even
    // though its code would not match the national one.
    pnlCotacaoDia->SetVisible(!t.FieldByName("CODIGO_INDICE")->IsNull() &&
                              Numero(t.FieldByName("CODIGO_INDICE")->AsVariant()) != Numero(nacional));
    // A title with settlements keeps its currency.
    if (Botoes[cMoeda]->Enabled()) {
        // Reached only when the rules left the currency's search enabled, so a currency they
        // closed is not reopened here.
        if (!Q_Baixa->IsEmpty()) Estado(cMoeda, E::Desabilitado, OFF);
        else if (!consulta) Estado(cMoeda, E::Editavel, ON);
    }
    ExibeMoedasResumo();
    ExibePainelMoedaEstrangeira(MoedaEstrangeira());
    if (MoedaEstrangeira()) pnlMoedaEstrangeira->SetCaption(t.FieldByName("CIFRA")->AsString());
    verifica(cEmpresa, &TF_Titulo_Receber_Novo_Detalhe::SaidaEmpresa);
    // A title linked to an advance or its refund must stay with the same client, so the client is
    // locked after the rules may have opened it.
    if (t.State() == dsEdit &&
        !Valor("SELECT 1 FROM VORNA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE sequencial_titulo_receber = :chave", "chave",
               t.FieldByName("CHAVE")->AsVariant())
             .IsNull())
        Estado(cCliente, E::Travado, OFF);
    // Bank and account as stored. ValidaContaCorrente compares against these to tell whether the
    // user changed either of them.
    old_banco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    old_conta = Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
    // The origin can be chosen only while creating a title that is not invoiced, and then only
    // between positions 0 and 1, "Diversos" and "Previsões". For a stored title each button is
    // disabled and the group merely shows the origin.
    const bool novoManual = t.FieldByName("ORIGEM")->AsString() != "F" && t.State() == dsInsert;
    for (int i = 0; i < rgOrigem->Items.Count(); ++i) rgOrigem->Buttons(i)->SetEnabled(novoManual && i <= 1);
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo("L"));
    // Placed after the editors have been opened and locked, because it looks for the first one
    // that accepts typing. If a check refused a code, the guard above moves the focus there when
    // the method ends.
    if (!ImpressaoBoletoPelaTelaTituloReceber) FocaPrimeiroCampoEditavel();
    if (qryTituloReceberBoleto->Active()) qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->Open();
    ExibeCifrasMoedaNacional();
    Reabre(*Q_ParametrosVenda, "codigo_empresa", t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    F_Acompanhamento_Titulo_Receber = F_Acompanhamento = new TF_Acompanhamento_Titulo_Receber(this, Ds_Comentario);
    // A title tied to a delivery manifest keeps its origin, client and both companies.
    if (Numero(t.FieldByName("SEQUENCIAL_ROMANEIO")->AsVariant()) > 0) {
        rgOrigem->SetEnabled(false);
        for (TCampo c : {cCliente, cLocal, cEmpresa}) Estado(c, E::Desabilitado, OFF);
    }
    // Follows the rule lists, since it decides the emission date by the list's own test and
    // replaces the state they gave it.
    AtualizaEdicaoDataEmissao();
    ConfiguraEnvioAprovacao();
    // A manual title of origin D whose approval status is anything but "P" is closed as a whole.
    // This is the last word on the editors, so it must come after every step that might open one.
    if (Numero(t.FieldByName("MANUAL")->AsVariant()) == 1 && t.FieldByName("ORIGEM")->AsString() == "D" &&
        t.FieldByName("SITUACAO_APROVACAO")->AsString() != "P") {
        HabilitaEdicaoTitulo(false);
    } else {
        TravaAbaBoleto();
    }
    RecolheComissaoTransferida();
}

void TF_Titulo_Receber_Novo_Detalhe::FormActivate(TObject* sender) {
    TDetailGridBase::FormActivate(sender);
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (lista && lista->ConsultaParametrosCobranca) TravaAbaBoleto();
    // The incoming invoice panel follows the current title each time the form is activated. The
    // test covers a form created without a list.
    if (MainTable) pnlNotaEntrada->SetVisible(!Titulo().FieldByName("NOTA_ENTRADA")->IsNull());
}

// Three ways out: a read-only view discards pending changes, a title of the return assistant skips
// the base class, and the rest go through the base class, which may refuse the closing.
void TF_Titulo_Receber_Novo_Detalhe::FormClose(TObject* sender, TCloseAction& action) {
    if (SomenteConsulta()) MainTable->CancelUpdates();   // the read-only view asks nothing, writes nothing
    else if (!TituloDevolucao()) TDetailGridBase::FormClose(sender, action);
    // The closing was refused, so the form stays open and neither its captions nor the list may be
    // touched.
    if (action == TCloseAction::caNone) return;
    // Puts back the standard captions, so the next title does not inherit texts set for this one.
    pnlMoedaNacional->SetCaption("Moeda Nacional");
    for (TLinhaResumo l : {lrLiquidado, lrLiquidadoE1, lrLiquidadoE2}) RotulosResumo[l]->SetCaption("Liquidado");
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    if (!lista) return;
    // An integral rebate changed data the list shows, so its current search is repeated with the
    // filters as they are.
    if (gerou_abatimento_integral == 1) lista->B_Pesquisa->Click();
    if (gerou_parcela == 1) {
        lista->Q_Titulo_Receber->Close();
        // Instalments add titles that the current filters might hide, so the key, the combos, the
        // options and the search word are set to fixed values before the list is searched again.
        lista->Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(0);
        lista->DBLookupComboBox1->SetKeyValue(Variant(0));
        lista->CheckBox1->SetChecked(true);
        lista->CheckBox2->SetChecked(false);
        lista->CheckBox3->SetChecked(false);
        lista->ComboBox1->SetItemIndex(0);
        lista->ComboBox2->SetItemIndex(0);
        lista->Word_Search->SetText("");
        lista->B_Pesquisa->Click();
    }
    lista->id_adiantamento_fornecedor = 0;
}

// The base class starts the new title first, and what belonged to the previous one is cleared
// afterwards. The rates must go to zero: SaidaValor would otherwise work out interest and fine for
// the new title with the last species' percentages.
void TF_Titulo_Receber_Novo_Detalhe::B_NovoClick(TObject* sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    lblCNPJ->SetCaption("");
    B_GerarParcelas->SetEnabled(true);
    mora = 0;
    multa = 0;
    Estado(cEmpresa, E::Editavel, ON);
    if (TF_Titulo_Receber_Novo* lista = Lista(Owner())) lista->id_adiantamento_fornecedor = 0;
}

// For a title of the return assistant the form ends with mrCancel, which tells a modal caller that
// nothing was confirmed, and the base class's exit steps are left out.
void TF_Titulo_Receber_Novo_Detalhe::B_SairClick(TObject* sender) {
    if (TituloDevolucao()) {
        ModalResult = mrCancel;
        Close();
        return;
    }
    TDetailGridBase::B_SairClick(sender);
}

// Refreshes what depends on the page being shown. SaidaEspecieCobranca also calls it directly,
// without a change of page, because a new species alters which slip buttons are available.
void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(TObject*) {
    const TTravaConsulta trava{*this};
    TDataSet& t = Titulo();
    RecolheComissaoTransferida();
    if (PageControl1->ActivePage() == tsComentarios) AbreComentarios();
    if (PageControl1->ActivePage() == tsBoleto) {
        const Variant especie = t.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant();
        const Variant tipo = Valor("SELECT TIPO FROM VORNA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e", "e", especie);
        // Any one of three reasons enables the slip buttons: the title has a species, no outgoing
        // invoice and the configuration uses METODO_A; or the species is of type "CO"; or the
        // origin is F. A "Diversos" title with an invoice and a species of another type therefore
        // has them disabled.
        const bool habilita =
            (!especie.IsNull() && t.FieldByName("SEQUENCIAL_NOTA_SAIDA")->IsNull() &&
             Texto(RetornaConfiguracao("CALCULO_FATURAMENTO"), "METODO_A")) ||
            Texto(tipo, "CO") || t.FieldByName("ORIGEM")->AsString() == "F";
        for (TSpeedButton* b : BotoesBoleto) b->SetEnabled(habilita);
    }
    if (PageControl1->ActivePage() == tsSerasa) AbreSerasa();
    AtualizaAbaHistorico();
    HabilitaDesconto(!PossuiInstrucaoCampo("T"));
    HabilitaEmpresaLocal(!PossuiInstrucaoCampo("L"));
    TravaAbaBoleto();
    ZeraCotacaoLiquidado();
}

// Decides the cost object from the commitment's ledger account. An account with a cost centre and
// exactly one linked cost object has it filled in and locked; with a cost centre and, say, three
// linked objects the user chooses; without a cost centre, or with no account found, the cost
// object is cleared and locked. It leaves Q_ContaContabil open, and Pesquisa uses that result to
// limit its search.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(const std::string& codigo_empenho) {
    TDataSet& t = Titulo();
    Q_ContaContabil->Close();
    Q_ContaContabil->ParamByName("codigo_empenho").SetAsString(codigo_empenho);
    Q_ContaContabil->ParamByName("codigo_empresa").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    Q_ContaContabil->Open();
    // Two of the three outcomes write to the title, and a dataset in browse state does not accept
    // that.
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    const bool temConta = !Q_ContaContabil->IsEmpty();
    const double centro = temConta ? Q_ContaContabil->FieldByName("possui_centro_custo")->AsFloat() : 0;
    const double objetos = temConta ? Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() : 0;
    if (centro == 1 && objetos == 1) {
        EscreveValor(*t.FieldByName("CODIGO_OBJETO_CUSTO"), Q_ContaContabil->FieldByName("codigo_objeto_custo")->AsVariant());
        EscreveValor(*t.FieldByName("DESCRICAO_OBJETO_CUSTO"), Q_ContaContabil->FieldByName("descricao")->AsVariant());
        Estado(cObjetoCusto, E::Travado, OFF);
    } else if (centro != 0) {
        Estado(cObjetoCusto, E::Editavel, ON);
    } else {
        EscreveValor(*t.FieldByName("CODIGO_OBJETO_CUSTO"), Variant::Null());
        EscreveValor(*t.FieldByName("DESCRICAO_OBJETO_CUSTO"), Variant::Null());
        Estado(cObjetoCusto, E::Travado, OFF);
    }
}

// Does not return: it ends by aborting, and ValidaContaCorrente relies on that to avoid reading an
// empty query. Before that it empties the account's key, so the refused account cannot be saved,
// and raises PesquisarConta so that leaving the editor looks the number up again. The second
// argument chooses an error over a warning and also clears the account's name.
void TF_Titulo_Receber_Novo_Detalhe::AvisoConta(const std::string& mensagem, bool limpaNome) {
    TDataSet& t = Titulo();
    PesquisarConta = true;
    if (limpaNome) MessageDlg(mensagem, mtError, {mbOK});
    else MessageDlg(mensagem, mtWarning, {mbOK});
    if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
    t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Clear();
    if (limpaNome) t.FieldByName("NOME_CONTA_CORRENTE")->Clear();
    if (Editores[cContaCorrente]->CanFocus()) Editores[cContaCorrente]->SetFocus();
    Abort();
}

// Checks the bank and account pair and completes the account's columns. It acts only on a title
// without a settlement date, and refuses through AvisoConta, which aborts whatever called it.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    TDataSet& t = Titulo();
    new_banco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    new_conta = Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
    if (t.FieldByName("DATA_BAIXA")->IsNull()) {
        // The query runs only when there is an account number and the bank or the account differs
        // from the pair remembered in old_banco and old_conta, so an untouched title is not
        // checked again.
        if (!t.FieldByName("NUMERO_CONTA")->IsNull() && (old_conta != new_conta || old_banco != new_banco)) {
            TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL.SetText(kConta);
            q.ParamByName("sequencial_conta_corrente").SetAsFloat(new_conta);
            q.ParamByName("codigo_banco").SetAsFloat(new_banco);
            q.Open();
            if (q.IsEmpty()) AvisoConta("Conta corrente inválida ou não pertence ao banco informado!", true);
            // Where local companies are in use, the account must belong to the title's local
            // company, not merely to the right bank.
            if (nUtilizaEmpresaLocal == 1 &&
                q.FieldByName("CODIGO_EMPRESA")->AsFloat() != Numero(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()))
                AvisoConta("A Conta Corrente informada pertence a outra empresa. Por favor verifique!", true);
            if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
            t.FieldByName("NOME_CONTA_CORRENTE")->SetAsString(q.FieldByName("NOME")->AsString());
            const double correspondente = Numero(q.FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsVariant());
            // An account of a corresponding bank that points at another account is swapped. If
            // account 10 was typed and points at 25, the title's account becomes 25, with its
            // bank, number and name, while 10 goes to the corresponding columns. Without both
            // conditions the account stays as typed and the link to a corresponding one is
            // removed.
            if (Numero(q.FieldByName("correspondente")->AsVariant()) == 1 && correspondente != 0) {
                const Variant digitada = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant();
                t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(correspondente);
                t.FieldByName("CODIGO_BANCO")->SetAsVariant(q.FieldByName("banco_correspondente")->AsVariant());
                t.FieldByName("NUMERO_CONTA")->SetAsVariant(q.FieldByName("nro_correspondente")->AsVariant());
                t.FieldByName("NOME_CONTA_CORRENTE")->SetAsVariant(q.FieldByName("nome_correspondente")->AsVariant());
                t.FieldByName("NOME_BANCO_CORRESPONDENTE")->SetAsVariant(
                    Valor("SELECT NOME FROM VORNA_FIN.BANCO WHERE CODIGO_BANCO = :b", "b", q.FieldByName("CODIGO_BANCO")->AsVariant()));
                t.FieldByName("NOME_CONTA_CORRES")->SetAsVariant(q.FieldByName("NOME")->AsVariant());
                t.FieldByName("SEQ_CONTA_CORRESPONDENTE")->SetAsVariant(digitada);
                t.FieldByName("BANCO_CORRESPONDENTE")->SetAsVariant(q.FieldByName("CODIGO_BANCO")->AsVariant());
                t.FieldByName("NUMERO_CONTA_CORRES")->SetAsVariant(q.FieldByName("NUMERO_CONTA")->AsVariant());
            } else {
                t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
                t.FieldByName("SEQ_CONTA_CORRESPONDENTE")->Clear();
                t.FieldByName("BANCO_CORRESPONDENTE")->Clear();
            }
        } else if (old_conta != new_conta && !t.FieldByName("BANCO_CORRESPONDENTE")->IsNull()) {
            const Variant ativa = Valor("SELECT ATIVA FROM VORNA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :c", "c",
                                        Variant(new_conta));
            if (Texto(ativa, "S")) AvisoConta("Número da conta inválido! Verifique!", false);
        }
        // Without an account number nothing about an account may remain, so the key, the names and
        // the corresponding columns go too. Testing each for null first avoids marking untouched
        // columns as changed.
        if (t.FieldByName("NUMERO_CONTA")->IsNull()) {
            if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                  "NUMERO_CONTA_CORRES"})
                if (!t.FieldByName(c)->IsNull()) t.FieldByName(c)->Clear();
        }
    }
    // The accepted pair becomes the new reference. It is read from the dataset again, not taken
    // from new_conta, because the swap above may have replaced the account.
    old_banco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    old_conta = Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant());
}

// The list decides whether the emission date may be changed, and without a list it may not. Both
// enabled and read-only are set, so the result does not depend on what the rules did before.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaEdicaoDataEmissao() {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    const bool habilita = lista && MainTable && lista->habilitarDataEmissao(MainTable);
    TDBEdit* e = Editores[cEmissao];
    e->SetEnabled(habilita);
    e->SetReadOnly(!habilita);
    e->Color = habilita ? clWindow : clBtnFace;
}

// Read-only is tested apart from CanFocus because a locked editor stays enabled and could still
// take the focus. If none of the fields qualifies, the focus stays where it is.
void TF_Titulo_Receber_Novo_Detalhe::FocaPrimeiroCampoEditavel() {
    for (TCampo c : {cLocal, cEmpresa, cEspecie, cNumero, cCliente, cEmitente, cAgente, cEmpenho, cObjetoCusto,
                     cEspecieCobranca, cBanco, cContaCorrente, cBancoCorrespondente, cContaCorrespondente, cMoeda, cValor,
                     cMulta, cMora}) {
        TDBEdit* e = Editores[c];
        if (e->CanFocus() && !e->ReadOnly()) {
            e->SetFocus();
            return;
        }
    }
}

// Works on any form by component type, so controls added to that form later are covered when they
// descend from one of these four classes. Edits also change colour; the others are only disabled.
void TF_Titulo_Receber_Novo_Detalhe::DesabilitaEdicaoFormulario(TCustomForm* Form) {
    for (TCustomEdit* e : Form->ComponentsOf<TCustomEdit>()) Pinta(e, E::Desabilitado);
    for (TDBCheckBox* c : Form->ComponentsOf<TDBCheckBox>()) c->SetEnabled(false);
    for (TSpeedButton* b : Form->ComponentsOf<TSpeedButton>()) b->SetEnabled(false);
    for (TCustomComboBox* c : Form->ComponentsOf<TCustomComboBox>()) c->SetEnabled(false);
}

// Tells whether the title has a collection instruction that modifies the given field. Callers pass
// "T" for the discount and "L" for the local company, and close those editors when the answer is
// true. COUNT returns one row even with no match, so the first field can be read directly.
bool TF_Titulo_Receber_Novo_Detalhe::PossuiInstrucaoCampo(const std::string& Campo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(
        "Select /*PRG# 4050*/ COUNT(1) liberado\r\n"
        "  FROM VORNA_FIN.INSTRUCAO_TITULO it\r\n"
        "  JOIN VORNA_FIN.INSTRUCAO_COBRANCA ic ON ic.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\r\n"
        " WHERE ic.CAMPO_MODIFICACAO = :campo AND it.SEQUENCIAL_TITULO_RECEBER = :chave");
    q.ParamByName("campo").SetAsString(UpperCase(Campo));
    q.ParamByName("chave").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    q.Open();
    return q.Fields().Fields(0)->AsInteger() > 0;
}

// Switches only enabled and colour, leaving the read-only flag alone, so an editor locked by
// another rule does not become writable here.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaEmpresaLocal(bool Habilita) {
    Editores[cLocal]->SetEnabled(Habilita);
    Editores[cLocal]->Color = Habilita ? clWindow : clMenu;
    Botoes[cLocal]->SetEnabled(Habilita);
}

// The discount and its limit date go together, since the date has a meaning only with a discount.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaDesconto(bool Habilita) {
    for (TCampo c : {cDesconto, cDataDesconto}) {
        Editores[c]->SetEnabled(Habilita);
        Editores[c]->Color = Habilita ? clWindow : clMenu;
    }
}

// Keeps the limit date consistent with the discount. With the discount open and at, say, 50,
// nothing changes; open and at 0 or null, the date is cleared and locked; with the discount
// disabled the date is locked but its value is kept, since the discount itself cannot be edited
// then. CampoEnter unlocks the date again when the user enters the discount.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaDataDesconto() {
    TDataSet& t = Titulo();
    const bool habilitado = Editores[cDesconto]->Enabled();
    if (habilitado && Numero(t.FieldByName("DESCONTO")->AsVariant()) != 0) return;
    if (habilitado && !t.FieldByName("DATA_DESCONTO")->IsNull()) {
        if (t.State() != dsEdit && t.State() != dsInsert) t.Edit();
        t.FieldByName("DATA_DESCONTO")->Clear();
    }
    Editores[cDataDesconto]->SetReadOnly(true);
    Editores[cDataDesconto]->Color = clMenu;
}


// --- look-ups and exit checks ---

namespace {

// A field's search: statement, 1-based result column, word search, and whether the 5-series
// search form runs it.
struct TPesquisa {
    D::TCampo campo;
    const char* sql;
    // Counted from 1 and must point at the code, not the description. It is 1 for the collection
    // species, whose statement lists the code first, and 2 for the others.
    int coluna;
    // When true the statement must contain :WordSearch; the two short lists without it are shown
    // whole.
    bool palavra;
};
// Only companies the database says the user is permitted to see are offered.
constexpr const char* kEmpresas =
    "SELECT razao_social \"Empresa\", codigo_empresa \"Código\" FROM VORNA_FIS.EMPRESA\r\n"
    " WHERE UPPER(razao_social) LIKE :WordSearch AND VORNA.PERMISSAO_EMPRESA(codigo_empresa) = 1";
constexpr const char* kClientes =
    "SELECT c.razao_social \"Razão Social\", c.codigo_cliente \"Código\", c.cgc \"CGC\"\r\n"
    "  FROM VORNA_FIN.CLIENTE c JOIN VORNA_VEN.V_ENTIDADE v ON v.id_entidade = c.id_entidade\r\n"
    " WHERE UPPER(c.razao_social) LIKE :WordSearch";
// Found by field, so the order of the rows is free. The account, the commitment and the cost
// object are missing on purpose: Pesquisa builds their statements itself because they depend on
// the title. A searchable field added to kEditores needs a row here, or its button finds nothing
// to run.
constexpr TPesquisa kPesquisas[] = {
    {D::cLocal, kEmpresas, 2, true},
    {D::cEmpresa, kEmpresas, 2, true},
    {D::cEspecie,
     "SELECT descricao \"Descrição\", Codigo_especie \"Código\" FROM VORNA_FIN.ESPECIE_TITULO ORDER BY descricao", 2, false},
    {D::cCliente, kClientes, 2, true},
    {D::cCedente, kClientes, 2, true},
    {D::cEmitente,
     "SELECT c.razao_social \"Razão Social\", c.codigo_cliente \"Código\"\r\n"
     "  FROM VORNA_FIN.CLIENTE c JOIN VORNA_VEN.V_ENTIDADE v ON v.id_entidade = c.id_entidade\r\n"
     " WHERE UPPER(c.razao_social) LIKE :WordSearch",
     2, true},
    {D::cAgente,
     "SELECT r.razao_social \"Razão Social\", r.codigo_representante \"Código\"\r\n"
     "  FROM VORNA_FIN.REPRESENTANTE r JOIN VORNA_VEN.V_ENTIDADE v ON v.id_entidade = r.id_entidade\r\n"
     " WHERE UPPER(r.razao_social) LIKE :WordSearch",
     2, true},
    {D::cEspecieCobranca,
     "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM VORNA_FIN.ESPECIE_COBRANCA\r\n"
     " WHERE UPPER(DESCRICAO) LIKE :WordSearch",
     1, true},
    {D::cBanco, "SELECT Nome \"Nome\", codigo_banco \"Código\" FROM VORNA_FIN.BANCO WHERE UPPER(Nome) LIKE :WordSearch", 2, true},
    {D::cMoeda, "SELECT descricao \"Descricao\", codigo_indice \"Código\" FROM VORNA_FIN.INDICE", 2, false},
};

// Appended to the agent's search, so it relies on that statement ending inside its WHERE clause
// and using the alias r.
constexpr const char* kAgentesDoCliente =
    "\r\n   AND r.codigo_representante IN (SELECT cr.codigo_representante FROM VORNA_FIN.CLIENTE_REPRESENTANTE cr\r\n"
    "                                   WHERE cr.codigo_cliente = :CODIGO_CLIENTE)";

// The accounts of the chart that belong to the company or to a company whose branch it is.
constexpr const char* kDaEmpresa =
    "(c.codigo_empresa = :CODIGO_EMPRESA OR c.codigo_empresa IN\r\n"
    "   (SELECT f.codigo_empresa FROM VORNA_FIS.FILIAL f WHERE f.codigo_empresa_filial = :CODIGO_EMPRESA))";

// Looks up one description and turns null or empty into an empty string, so an unknown code blanks
// the old description instead of leaving it beside the new code.
std::string Nome(const char* tabela, const char* coluna, const char* chave, const Variant& valor) {
    const Variant v = RetornaValorCampo(tabela, coluna, chave, "", valor);
    return v.IsNull() || v.IsEmpty() ? "" : v.AsString();
}

}  // namespace

// The exit checks use this before writing, so merely passing through the fields of a title in
// browse state changes nothing.
bool TF_Titulo_Receber_Novo_Detalhe::Editando() const {
    return MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert);
}

// Does not return: after the message it aborts, so the rest of the calling check is skipped. The
// focus goes back to the editor except while the form is being shown, when FormShow collects the
// refusal and moves the focus itself.
void TF_Titulo_Receber_Novo_Detalhe::RecusaCampo(TCampo campo, const std::string& mensagem, bool erro) {
    MessageDlg(mensagem, erro ? mtError : mtWarning, {mbOK});
    if (!naMostra_ && Editores[campo]->CanFocus()) Editores[campo]->SetFocus();
    Abort();
}

// F3 does what the field's button does and respects the same lock, since a disabled button also
// blocks the key. Zeroing the key marks it as handled.
void TF_Titulo_Receber_Novo_Detalhe::CampoKeyDown(TCampo campo, unsigned short& key) {
    if (key != VK_F3 || !Botoes[campo] || !Botoes[campo]->Enabled()) return;
    key = 0;
    Pesquisa(campo);
}

// Runs the search of one field and stores the choice. The account is completed here and returns at
// once; the commitment and the cost object get a statement built for the title; the others take
// theirs from kPesquisas. Apart from the account, all end by writing the code and running the
// field's exit check, so a picked code is treated as a typed one.
void TF_Titulo_Receber_Novo_Detalhe::Pesquisa(TCampo campo) {
    TDataSet& t = Titulo();
    Variant escolha;
    if (campo == cContaCorrente) {
        // Column 5 is the account's key. The number and the name are then read by that key, which
        // stays exact even when two accounts share a number.
        escolha = pesquisaContaCorrente(5);
        if (escolha.IsNull() || escolha.IsEmpty()) return;
        if (!Editando()) t.Edit();
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(escolha);
        t.FieldByName("NUMERO_CONTA")->SetAsString(
            Nome("VORNA_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", escolha));
        t.FieldByName("NOME_CONTA_CORRENTE")->SetAsString(Nome("VORNA_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE", escolha));
        // Writing the number above can raise the flag through the editor's OnChange. The account
        // is already settled, so it is lowered to stop SaidaContaCorrente from looking it up again
        // by number.
        PesquisarConta = false;
        return;
    }
    if (campo == cEmpenho || campo == cObjetoCusto) {
        std::string sql;
        if (campo == cEmpenho) {
            sql = "SELECT e.descricao \"Descrição\", e.codigo_empenho \"Código\"\r\n"
                  "  FROM VORNA_GER.EMPENHO e JOIN VORNA_GER.GRUPO_EMPENHO g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\r\n"
                  " WHERE g.tipo IN ('R', 'I') AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1\r\n"
                  "   AND UPPER(e.descricao) LIKE :WordSearch\r\n";
            // Under the unified chart only commitments with an account in the company, and with no
            // accounts below it, are offered. SaidaEmpenho refuses the others, so the search does
            // not propose them.
            if (plano_contas_unificado == 1)
                sql += "   AND EXISTS (SELECT 1 FROM VORNA_FIS.CONTA_CONTABIL c WHERE c.conta = e.codigo_empenho AND " +
                       std::string(kDaEmpresa) +
                       "\r\n                 AND VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) = 0)\r\n";
            sql += " ORDER BY 2";
            TQuery& q = *PesquisaGlobal().Query;
            q.Close();
            q.SQL.SetText(sql);
            // The parameter exists in the statement only when the part above was added, so both
            // depend on the same condition.
            if (plano_contas_unificado == 1) q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
            PesquisaGlobal().ResultField = 2;
            PesquisaGlobal().WordSearch = true;
            escolha = PesquisaGlobal().Open();
        } else {
            // Refreshes Q_ContaContabil for the commitment now in the title before its result is
            // used below.
            if (plano_contas_unificado == 1) verifica_conta_contabil(t.FieldByName("CODIGO_EMPENHO")->AsString());
            sql = "SELECT o.descricao \"Descrição\", o.codigo_objeto_custo \"Código\" FROM VORNA_GER.OBJETO_CUSTO o\r\n"
                  " WHERE o.ativo = 1";
            // The search is narrowed only when the account has more than one linked cost object.
            // With one, verifica_conta_contabil may already have filled it in; with none, there is
            // no list to restrict to and each active cost object is offered.
            if (plano_contas_unificado == 1 && !Q_ContaContabil->IsEmpty() &&
                Q_ContaContabil->FieldByName("possui_objeto_custo")->AsFloat() > 1)
                sql += " AND o.codigo_objeto_custo IN (SELECT co.codigo_objeto_custo FROM VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co"
                       " WHERE co.codigo_conta_contabil = " +
                       FloatToStr(Q_ContaContabil->FieldByName("codigo_conta_contabil")->AsFloat()) + ")";
            escolha = PesquisaGlobal5().Open(sql, 2, 1, 0, pgWordSearch, "");
        }
    } else {
        for (const TPesquisa& p : kPesquisas) {
            if (p.campo != campo) continue;
            TQuery& q = *PesquisaGlobal().Query;
            q.Close();
            // The agents may be limited to those of the title's client.
            const bool agentesDoCliente =
                campo == cAgente && Texto(RetornaConfiguracao("FILTRA_AGENTE_TITULO_RECEBER"), "1");
            q.SQL.SetText(std::string(p.sql) + (agentesDoCliente ? kAgentesDoCliente : ""));
            if (agentesDoCliente) q.ParamByName("CODIGO_CLIENTE").SetAsVariant(t.FieldByName("CODIGO_CLIENTE")->AsVariant());
            PesquisaGlobal().ResultField = p.coluna;
            PesquisaGlobal().WordSearch = p.palavra;
            escolha = PesquisaGlobal().Open();
        }
    }
    // The search was closed without a choice, so the title is left as it was and is not even put
    // in edit state.
    if (escolha.IsNull() || escolha.IsEmpty()) return;
    if (!Editando()) t.Edit();
    t.FieldByName(kEditores[campo].campo)->SetAsVariant(escolha);
    CampoExit(campo);
}

// Prepares for the matching exit. The bank's code is kept so SaidaBanco can tell a real change
// from a mere visit, and entering the discount opens its date, which AtualizaDataDesconto locks
// again if no discount is given.
void TF_Titulo_Receber_Novo_Detalhe::CampoEnter(TCampo campo) {
    if (!MainTable) return;
    if (campo == cBanco) OldCodBanco = Numero(Titulo().FieldByName("CODIGO_BANCO")->AsVariant());
    if (campo == cDesconto) Estado(cDataDesconto, E::Editavel);
}

// Single entry point for leaving a field, by keyboard, by mouse or after a search. A field without
// a case here, such as the number, has no check.
void TF_Titulo_Receber_Novo_Detalhe::CampoExit(TCampo campo) {
    if (!MainTable) return;
    switch (campo) {
        case cLocal: SaidaEmpresaLocal(); break;
        case cEmpresa: SaidaEmpresa(); break;
        case cEspecie: SaidaEspecie(); break;
        case cCliente: SaidaCliente(); break;
        case cCedente: SaidaCedente(); break;
        case cEmitente: SaidaEmitente(); break;
        case cAgente: SaidaAgente(); break;
        case cEmpenho: SaidaEmpenho(); break;
        case cObjetoCusto: SaidaObjetoCusto(); break;
        case cEspecieCobranca: SaidaEspecieCobranca(); break;
        case cBanco: SaidaBanco(); break;
        case cContaCorrente: SaidaContaCorrente(); break;
        case cVencimentoOriginal: SaidaVencimentoOriginal(); break;
        case cMoeda: SaidaMoeda(); break;
        case cValor: SaidaValor(); break;
        case cDesconto: SaidaDesconto(); break;
        default: break;
    }
}

void TF_Titulo_Receber_Novo_Detalhe::SaidaEmpresaLocal() {
    if (!Editando()) return;
    TDataSet& t = Titulo();
    EscreveTexto(*t.FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM"),
        Nome("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()));
}

// Also runs when the title is not being edited, because the company's parameters are needed either
// way; only the company's name is left unwritten then.
void TF_Titulo_Receber_Novo_Detalhe::SaidaEmpresa() {
    TDataSet& t = Titulo();
    const Variant empresa = t.FieldByName("CODIGO_EMPRESA")->AsVariant();
    if (Editando())
        EscreveTexto(*t.FieldByName("RAZAO_SOCIAL_EMPRESA"), Nome("VORNA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", empresa));
    Reabre(*Q_Parametro, "codigo_empresa", empresa);
    // CriaPaineisDocumento hides the cost object at the start, and a company that requires it
    // makes it appear here. This method shows the four controls but does not hide them.
    if (!Q_Parametro->IsEmpty() && Numero(Q_Parametro->FieldByName("OBRIGATORIO_OBJETO_CUSTO")->AsVariant()) == 1)
        for (TControl* c : {static_cast<TControl*>(Editores[cObjetoCusto]), static_cast<TControl*>(Rotulos[cObjetoCusto]),
                            static_cast<TControl*>(Botoes[cObjetoCusto]), static_cast<TControl*>(Descricoes[cObjetoCusto])})
            c->SetVisible(true);
}

void TF_Titulo_Receber_Novo_Detalhe::SaidaEspecie() {
    if (!Editando()) return;
    TDataSet& t = Titulo();
    EscreveTexto(*t.FieldByName("DESCRICAO_ESPECIE_TITULO"),
        Nome("VORNA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", t.FieldByName("CODIGO_ESPECIE")->AsVariant()));
}

// Writes the client's name, refuses a client whose entity is inactive, and only then fills what
// derives from the client. A refusal aborts, so the CNPJ label and the assignor stay as they were.
void TF_Titulo_Receber_Novo_Detalhe::SaidaCliente() {
    TDataSet& t = Titulo();
    if (Trim(Editores[cCliente]->Text()).empty() || t.State() == dsBrowse) return;
    const Variant cliente = t.FieldByName("CODIGO_CLIENTE")->AsVariant();
    EscreveTexto(*t.FieldByName("RAZAO_SOCIAL_CLIENTE"), Nome("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", cliente));
    if (EntidadeAtiva(Numero(RetornaValorCampo("VORNA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "", cliente))) == 0)
        RecusaCampo(cCliente, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
    lblCNPJ->SetCaption(Nome("VORNA_FIN.CLIENTE", "CGC", "CODIGO_CLIENTE", cliente));
    // A title with no assignor yet takes the client as its own: with client 120 and assignor 0,
    // the assignor becomes 120. An assignor already given is kept when the client changes. The
    // exit check is called because writing the field in code does not trigger it.
    if (Numero(t.FieldByName("CODIGO_CEDENTE")->AsVariant()) == 0) {
        t.FieldByName("CODIGO_CEDENTE")->SetAsVariant(cliente);
        SaidaCedente();
    }
}

// Looks the assignor up in the client table, as both are clients with different roles, and refuses
// one whose entity is inactive.
void TF_Titulo_Receber_Novo_Detalhe::SaidaCedente() {
    TDataSet& t = Titulo();
    if (t.FieldByName("CODIGO_CEDENTE")->IsNull() || t.State() == dsBrowse) return;
    const Variant cedente = t.FieldByName("CODIGO_CEDENTE")->AsVariant();
    EscreveTexto(*t.FieldByName("RAZAO_SOCIAL_CEDENTE"), Nome("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", cedente));
    if (EntidadeAtiva(Numero(RetornaValorCampo("VORNA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "", cedente))) == 0)
        RecusaCampo(cCedente, "Atenção! Esse Cedente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
}

void TF_Titulo_Receber_Novo_Detalhe::SaidaEmitente() {
    if (!Editando()) return;
    TDataSet& t = Titulo();
    const Variant emitente = t.FieldByName("CODIGO_CLIENTE_EMITENTE")->AsVariant();
    EscreveTexto(*t.FieldByName("EMITENTE"), Nome("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", emitente));
    const Variant entidade = RetornaValorCampo("VORNA_FIN.CLIENTE", "ID_ENTIDADE", "CODIGO_CLIENTE", "", emitente);
    // The issuer is optional. With none given, or one without an entity, there is nothing to test,
    // and skipping it avoids refusing an empty field.
    if (!entidade.IsNull() && !entidade.IsEmpty() && EntidadeAtiva(entidade.AsDouble()) == 0)
        RecusaCampo(cEmitente, "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
}

void TF_Titulo_Receber_Novo_Detalhe::SaidaAgente() {
    if (!Editando()) return;
    TDataSet& t = Titulo();
    const Variant agente = t.FieldByName("CODIGO_REPRESENTANTE")->AsVariant();
    EscreveTexto(*t.FieldByName("RAZAO_SOCIAL_REPRESENTANTE"),
        Nome("VORNA_FIN.REPRESENTANTE", "RAZAO_SOCIAL", "CODIGO_REPRESENTANTE", agente));
    const Variant entidade = RetornaValorCampo("VORNA_FIN.REPRESENTANTE", "ID_ENTIDADE", "CODIGO_REPRESENTANTE", "", agente);
    // As with the issuer, an absent agent passes; only an agent whose entity exists and is
    // inactive is refused.
    if (!entidade.IsNull() && !entidade.IsEmpty() && EntidadeAtiva(entidade.AsDouble()) == 0)
        RecusaCampo(cAgente, "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true);
}

// Writes the commitment's description, settles the cost object under the unified chart and then
// checks that the commitment may be used. The writes come before the checks, so they remain even
// if the code is refused.
void TF_Titulo_Receber_Novo_Detalhe::SaidaEmpenho() {
    TDataSet& t = Titulo();
    if (!Editando() || t.FieldByName("CODIGO_EMPENHO")->IsNull()) return;
    const Variant empenho = t.FieldByName("CODIGO_EMPENHO")->AsVariant();
    EscreveTexto(*t.FieldByName("DESCRICAO_EMPENHO"), Nome("VORNA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", empenho));
    if (plano_contas_unificado == 1) verifica_conta_contabil(empenho.AsString());
    TQuery q;
    q.SetDatabaseName("Data_Base");
    // Both statements return the same three columns, so the tests below serve either chart. The
    // simple one has no hierarchy of accounts and gives a constant 0 for possui_filho.
    if (plano_contas_unificado != 0) {
        q.SQL.SetText("SELECT VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) possui_filho, e.ativo,\r\n"
                      "       e.tipo_empenho_financeiro\r\n"
                      "  FROM VORNA_GER.EMPENHO e JOIN VORNA_FIS.CONTA_CONTABIL c ON c.conta = e.codigo_empenho\r\n"
                      " WHERE e.codigo_empenho = :empenho AND " + std::string(kDaEmpresa));
        q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    } else {
        q.SQL.SetText("SELECT 0 possui_filho, ativo, tipo_empenho_financeiro FROM VORNA_GER.EMPENHO WHERE codigo_empenho = :empenho");
    }
    q.ParamByName("empenho").SetAsVariant(empenho);
    q.Open();
    const bool unificado = plano_contas_unificado != 0;
    // A code that is not found yields 0 for all three values, so it passes the hierarchy test and
    // is then refused as deactivated.
    const double filho = q.IsEmpty() ? 0 : Numero(q.FieldByName("possui_filho")->AsVariant());
    const double ativo = q.IsEmpty() ? 0 : Numero(q.FieldByName("ativo")->AsVariant());
    const double financeiro = q.IsEmpty() ? 0 : Numero(q.FieldByName("tipo_empenho_financeiro")->AsVariant());
    // Each refusal aborts, so only the first failing test is reported: level of the account first,
    // then active, then enabled for finance.
    if (unificado && filho == 1)
        RecusaCampo(cEmpenho, "Não pode haver lançamentos para conta " + empenho.AsString() +
                                  " porque ela não é do Ultimo Nível", false);
    if (ativo == 0) RecusaCampo(cEmpenho, unificado ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", false);
    if (financeiro == 0)
        RecusaCampo(cEmpenho, unificado ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!", false);
}

// An empty cost object is accepted here; a given one has to be active, and an unknown code is
// expected to fail the same test.
void TF_Titulo_Receber_Novo_Detalhe::SaidaObjetoCusto() {
    TDataSet& t = Titulo();
    if (!Editando() || t.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) return;
    const Variant objeto = t.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant();
    EscreveTexto(*t.FieldByName("DESCRICAO_OBJETO_CUSTO"), Nome("VORNA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", objeto));
    if (Numero(RetornaValorCampo("VORNA_GER.OBJETO_CUSTO", "ATIVO", "CODIGO_OBJETO_CUSTO", "", objeto)) == 0)
        RecusaCampo(cObjetoCusto, "Objeto de Custo Desativado!!", false);
}

// Applies what the collection species implies. For an origin other than "Diversos" it only opens
// the bank, the interest and the fine. For "Diversos" a species of type "CO" imposes its bank and
// its rates, while any other leaves them to the user.
void TF_Titulo_Receber_Novo_Detalhe::SaidaEspecieCobranca() {
    if (!Editando()) return;
    TDataSet& t = Titulo();
    const Variant especie = t.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant();
    EscreveTexto(*t.FieldByName("DESCRICAO_ESPECIE_COBRANCA"),
        especie.IsNull() ? "< Todos >" : Nome("VORNA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", especie));
    if (rgOrigem->ItemIndex() != 0) {
        Estado(cBanco, E::Editavel, ON);
        Estado(cMora, E::Editavel);
        Estado(cMulta, E::Editavel);
    } else {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("SELECT tipo, codigo_banco, percentual_mora_diaria, multa FROM VORNA_FIN.ESPECIE_COBRANCA\r\n"
                      " WHERE id_especie_cobranca = :especie");
        q.ParamByName("especie").SetAsVariant(especie);
        q.Open();
        // The account belongs to a bank and the species may bring another one, so it is cleared
        // before the new bank is written.
        LimpaContaCorrente();
        if (q.IsEmpty() || q.FieldByName("tipo")->AsString() != "CO") {
            Estado(cBanco, E::Editavel, ON);
            mora = 0;
            multa = 0;
            Estado(cMora, E::Editavel);
            Estado(cMulta, E::Editavel);
        } else {
            // The order matters. SaidaBanco still compares with the previous bank, so it sees the
            // change and can bring the new bank's default account; CampoEnter then makes the new
            // bank the reference, and the field is closed last because the species dictates it.
            t.FieldByName("CODIGO_BANCO")->SetAsVariant(q.FieldByName("codigo_banco")->AsVariant());
            SaidaBanco();
            CampoEnter(cBanco);
            Estado(cBanco, E::Desabilitado, OFF);
            // These are the species' rates, not amounts. SaidaValor turns them into the title's
            // interest and fine when the value is left, and 0 there means the user types them.
            mora = Numero(q.FieldByName("percentual_mora_diaria")->AsVariant());
            multa = Numero(q.FieldByName("multa")->AsVariant());
        }
    }
    PageControl1Change(PageControl1);
}

// Writes the bank's name and, when the bank has really changed, proposes the bank's default
// account.
void TF_Titulo_Receber_Novo_Detalhe::SaidaBanco() {
    TDataSet& t = Titulo();
    NewCodBanco = Numero(t.FieldByName("CODIGO_BANCO")->AsVariant());
    if (!Editando() || NewCodBanco == 0) return;
    const Variant banco = t.FieldByName("CODIGO_BANCO")->AsVariant();
    EscreveTexto(*t.FieldByName("NOME_BANCO"), Nome("VORNA_FIN.BANCO", "NOME", "CODIGO_BANCO", banco));
    // Past this point the title's account would be replaced, so it stops when accounts are not
    // used on titles or when the bank is the one noted by CampoEnter.
    if (!Texto(RetornaConfiguracao("CONTA_CORRENTE_TITULO_RECEBER"), "1") || NewCodBanco == OldCodBanco) return;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(std::string("SELECT c.sequencial_conta_corrente, c.numero_conta, c.nome\r\n"
                              "  FROM VORNA_FIN.BANCO b JOIN VORNA_FIN.CONTA_CORRENTE c\r\n"
                              "    ON c.sequencial_conta_corrente = b.sequencial_conta_corrente\r\n"
                              " WHERE b.codigo_banco = :CODIGO_BANCO") +
                  (nUtilizaEmpresaLocal == 1 ? std::string(" AND ") + kDaEmpresa : std::string()));
    q.ParamByName("CODIGO_BANCO").SetAsVariant(banco);
    if (nUtilizaEmpresaLocal == 1) q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    q.Open();
    // A bank without a default account, or one from another company where that is checked, leaves
    // the account as it is.
    if (q.IsEmpty() || q.FieldByName("numero_conta")->IsNull()) return;
    t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(q.FieldByName("sequencial_conta_corrente")->AsVariant());
    t.FieldByName("NUMERO_CONTA")->SetAsVariant(q.FieldByName("numero_conta")->AsVariant());
}

// Turns the typed account number into the account's key and name. It works only after a change
// flagged by the editor, and lowers the flag first so that a second exit does not repeat the
// search. Any failure inside the block ends in LimpaContaCorrente, so a half-resolved account does
// not remain.
void TF_Titulo_Receber_Novo_Detalhe::SaidaContaCorrente() {
    if (!PesquisarConta) return;
    PesquisarConta = false;
    TDataSet& t = Titulo();
    try {
        // An emptied number takes the key and the name with it; otherwise the title would still
        // point at the old account.
        if (t.FieldByName("NUMERO_CONTA")->IsNull() || Trim(t.FieldByName("NUMERO_CONTA")->AsString()).empty()) {
            t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Clear();
            t.FieldByName("NOME_CONTA_CORRENTE")->Clear();
            return;
        }
        TQuery q;
        q.SetDatabaseName("Data_Base");
        // Counts the accounts of the title's bank with this number, to find out whether the number
        // alone identifies one. With local companies in use, only those of the local company
        // count.
        q.SQL.SetText(std::string("SELECT COUNT(*) FROM VORNA_FIN.CONTA_CORRENTE c\r\n"
                                  "  JOIN VORNA_FIN.AGENCIA a ON a.sequencial_agencia = c.sequencial_agencia\r\n"
                                  " WHERE a.codigo_banco = :CODIGO_BANCO AND c.numero_conta IN (:CONTA)") +
                      (nUtilizaEmpresaLocal == 1 ? std::string(" AND ") + kDaEmpresa : std::string()));
        q.ParamByName("CODIGO_BANCO").SetAsVariant(t.FieldByName("CODIGO_BANCO")->AsVariant());
        q.ParamByName("CONTA").SetAsString(t.FieldByName("NUMERO_CONTA")->AsString());
        if (nUtilizaEmpresaLocal == 1)
            q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
        q.Open();
        const Variant numero = t.FieldByName("NUMERO_CONTA")->AsVariant();
        if (q.Fields().Fields(0)->AsInteger() < 2) {
            t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(
                RetornaValorCampo("VORNA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "", numero));
            t.FieldByName("NOME_CONTA_CORRENTE")->SetAsString(Nome("VORNA_FIN.CONTA_CORRENTE", "NOME", "NUMERO_CONTA", numero));
            return;
        }
        // Two or more accounts match, so the user has to pick one; choosing by number would take
        // an arbitrary account.
        MessageDlg("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na pesquisa a seguir!",
                   mtWarning, {mbOK});
        const Variant escolha = pesquisaContaCorrente(5);
        // Giving up the search clears the ambiguous number too, so it does not stay in the title
        // looking as if it had been resolved.
        if (escolha.IsNull() || escolha.IsEmpty()) {
            t.FieldByName("NUMERO_CONTA")->Clear();
            t.FieldByName("NOME_CONTA_CORRENTE")->Clear();
        } else {
            t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsVariant(escolha);
        }
    } catch (const Exception&) {
        LimpaContaCorrente();
    }
}

// Follows a change of currency: the national symbols, the currency's description and the day's
// rate. The description and the rate are touched only while editing, but the display formats are
// aligned either way.
void TF_Titulo_Receber_Novo_Detalhe::SaidaMoeda() {
    TDataSet& t = Titulo();
    const Variant indice = t.FieldByName("CODIGO_INDICE")->AsVariant();
    ExibeCifrasMoedaNacional();
    if (Editando()) {
        const bool estrangeira = !indice.IsNull() && MoedaEstrangeira();
        EscreveTexto(*t.FieldByName("DESCRICAO_INDICE"), Nome("VORNA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", indice));
        // The database builds the whole text: today's date, then " - R$ " and today's rate with
        // five decimals, so a rate of 5.4 reads as 5.40000 with the session's decimal separator.
        if (estrangeira)
            EscreveValor(*t.FieldByName("COTACAO_DIA"),
                Valor("SELECT trunc(sysdate) || ' - R$ ' || TO_CHAR(vorna_fin.valor_indice(:codigo_indice, TRUNC(SYSDATE)), 'FM9999D00000')"
                      " FROM DUAL",
                      "codigo_indice", indice));
        pnlCotacaoDia->SetVisible(estrangeira);
    }
    // The amounts beside the value show as the value does.
    if (auto* valor = dynamic_cast<TNumericField*>(t.FindField("VALOR")))
        for (const char* c : {"MULTA", "VALOR_ATUALIZADO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "DESPESAS", "ABATIMENTO"})
            if (auto* n = dynamic_cast<TNumericField*>(t.FindField(c))) n->DisplayFormat = valor->DisplayFormat;
}

// Recalculates what derives from the title's value. Converted amounts and rates are set only for a
// new title; the currency panel follows in any editing state; interest and fine are derived only
// for "Diversos".
void TF_Titulo_Receber_Novo_Detalhe::SaidaValor() {
    TDataSet& t = Titulo();
    if (!Editando()) return;
    const double valor = Numero(t.FieldByName("VALOR")->AsVariant());
    if (t.State() == dsInsert) {
        // Reopened so that Q_CotacaoBeforeOpen binds the emission date, the value and the currency
        // as they are now.
        Q_Cotacao->Close();
        Q_Cotacao->Open();
        // A title without a currency has no rate: its converted amounts stay as they are.
        if (!t.FieldByName("CODIGO_INDICE")->IsNull()) {
            // With a value of 100 and a rate of 5, the converted, updated and open amounts become
            // 500, while VALOR_TOTAL_CONVERTIDO receives the 100 in the title's currency. For
            // index 1 only the converted and updated amounts are written.
            const double taxa = RetornaValorIndice(t.FieldByName("CODIGO_INDICE")->AsFloat());
            if (t.FieldByName("CODIGO_INDICE")->AsFloat() != 1) {
                t.FieldByName("VALOR_ABERTO")->SetAsFloat(valor * taxa);
                t.FieldByName("VALOR_TOTAL_CONVERTIDO")->SetAsFloat(valor);
            }
            t.FieldByName("VALOR_CONVERTIDO")->SetAsFloat(valor * taxa);
            t.FieldByName("VALOR_ATUALIZADO")->SetAsFloat(valor * taxa);
        }
        t.FieldByName("VALOR_CAMBIO")->SetAsVariant(Q_Cotacao->FieldByName("VALOR_CAMBIO")->AsVariant());
        t.FieldByName("COTACAO_HOJE")->SetAsVariant(Q_Cotacao->FieldByName("COTACAO_HOJE")->AsVariant());
    }
    ExibePainelMoedaEstrangeira(MoedaEstrangeira());
    if (MoedaEstrangeira()) pnlMoedaEstrangeira->SetCaption(RetornaCifraMoeda(t.FieldByName("CODIGO_INDICE")->AsFloat()));
    if (rgOrigem->ItemIndex() != 0) return;
    // A setting that cannot be read gives an empty name, which selects the calculation used for
    // any method other than METODO_C.
    const auto metodo = [](const char* coluna) {
        try {
            return UpperCase(RetornaConfiguracao(coluna).AsString());
        } catch (const Exception&) {
            return std::string();
        }
    };
    if (mora != 0) {
        // METODO_C takes the species' figure as the daily amount itself; otherwise it is a
        // percentage of the value. With a value of 1000 and a rate of 0.2 the daily interest is
        // 0.2 in the first case and 2 in the second. The editor is then closed because the amount
        // is derived.
        t.FieldByName("MORA_DIARIA")->SetAsFloat(metodo("CALCULO_MORA") == "METODO_C" ? mora : valor * mora / 100);
        Estado(cMora, E::Desabilitado);
    } else {
        Estado(cMora, E::Editavel);
    }
    if (multa != 0) {
        // The choice runs the other way round from the interest: here METODO_C is the percentage.
        // With a value of 1000 and a fine of 2 it gives 20, while another method writes 2 as the
        // amount.
        t.FieldByName("MULTA")->SetAsFloat(metodo("CALCULO_MULTA") == "METODO_C" ? valor * multa / 100 : multa);
        Estado(cMulta, E::Desabilitado);
    } else {
        Estado(cMulta, E::Editavel);
    }
}

// Carries the original due date over to the due date, on a new title or once instalments were
// generated in this session of the form. For other stored titles the two dates stay independent.
void TF_Titulo_Receber_Novo_Detalhe::SaidaVencimentoOriginal() {
    TDataSet& t = Titulo();
    if (t.State() != dsInsert && gerou_parcela != 1) return;
    if (!Editando()) t.Edit();
    // After instalments the due date follows an original due date the user changed; one left as
    // stored keeps the stored due date (which the save may have moved to a business day).
    const TField& original = *t.FieldByName("DATA_VENCIMENTO_ORIGINAL");
    // The old and new values are compared as text, which works for null dates as well. On a new
    // title the copy is made without looking at them.
    if (t.State() == dsInsert || VarToStr(original.NewValue()) != VarToStr(original.OldValue()))
        EscreveValor(*t.FieldByName("DATA_VENCIMENTO"), original.AsVariant());
    // The due date now follows the original one, so it is closed to typing. The next field in line
    // may then not take the focus, hence the explicit move to the currency.
    Estado(cVencimento, E::Desabilitado);
    if (Editores[cMoeda]->CanFocus()) Editores[cMoeda]->SetFocus();
}

// An emptied discount is stored as 0 rather than null, and the limit date is then adjusted to it.
void TF_Titulo_Receber_Novo_Detalhe::SaidaDesconto() {
    TDataSet& t = Titulo();
    if (Editando() && t.FieldByName("DESCONTO")->IsNull()) t.FieldByName("DESCONTO")->SetAsFloat(0);
    AtualizaDataDesconto();
}

// Adapts the fields to the origin just clicked, reading it by position: 1 is "Previsões" and 2
// "Faturamento". It opens the client, the commitment and the bank before the later lines settle
// the issuer and the account.
void TF_Titulo_Receber_Novo_Detalhe::rgOrigemChange(TObject*) {
    ConfiguraEnvioAprovacao();
    const int origem = rgOrigem->ItemIndex();
    for (TCampo c : {cCliente, cEmpenho}) Estado(c, E::Editavel, ON);
    Estado(cBanco, E::Editavel, ON);
    Botoes[cBanco]->SetVisible(true);
    lblDocumentoOrigem->SetVisible(origem == 2);
    dbtDocumentoOrigem->SetVisible(origem == 2);
    // A forecast has no definite client, so one already given is removed while the title is being
    // edited.
    if (origem == 1 && Editando()) Titulo().FieldByName("CODIGO_CLIENTE")->Clear();
    // Forecasts and invoiced titles offer the issuer regardless of the setting; for the other
    // origins the configuration decides.
    const bool emitente = origem == 1 || origem == 2 || Numero(RetornaConfiguracao("UTILIZA_EMITENTE_TITULO")) != 0;
    Estado(cEmitente, emitente ? E::Editavel : E::Desabilitado, emitente ? ON : OFF);
    // The account copies the bank's state, since it can be chosen only within a bank; being taken
    // from the editor itself, it must follow the line that sets the bank.
    Editores[cContaCorrente]->SetEnabled(Editores[cBanco]->Enabled());
    Editores[cContaCorrente]->Color = Editores[cBanco]->Color;
    Botoes[cContaCorrente]->SetEnabled(Editores[cContaCorrente]->Enabled());
}

// Searches the accounts of the title's bank and returns the requested column, counted from 1, of
// the chosen row. The callers here ask for 5, the account's key, and treat null or empty as no
// choice made.
Variant TF_Titulo_Receber_Novo_Detalhe::pesquisaContaCorrente(int colunaRetorno) {
    TDataSet& t = Titulo();
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(std::string("SELECT /*PRG #6025*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", B.NOME \"Banco\", A.NOME \"Agência\",\r\n"
                              "       C.SEQUENCIAL_CONTA_CORRENTE \"ID\"\r\n"
                              "  FROM VORNA_FIN.CONTA_CORRENTE C\r\n"
                              "  JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
                              "  JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\r\n"
                              " WHERE B.CODIGO_BANCO = :CODIGO_BANCO\r\n"
                              "   AND UPPER(C.NOME) LIKE :WORDSEARCH") +
                  (nUtilizaEmpresaLocal == 1 ? std::string("\r\n   AND ") + kDaEmpresa : std::string()));
    q.ParamByName("CODIGO_BANCO").SetAsVariant(t.FieldByName("CODIGO_BANCO")->AsVariant());
    // The shared filter names its parameter CODIGO_EMPRESA, but for accounts it is the title's
    // local company that is bound to it.
    if (nUtilizaEmpresaLocal == 1) q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
    PesquisaGlobal().ResultField = colunaRetorno;
    PesquisaGlobal().WordSearch = true;
    return PesquisaGlobal().Open();
}

double TF_Titulo_Receber_Novo_Detalhe::RetornaValorIndice(double indice) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT VORNA_FIN.VALOR_INDICE(:INDICE, :DATA) FROM DUAL");
    q.ParamByName("INDICE").SetAsFloat(indice);
    // Cuts the time off the server's date: a date is counted in days with the hour as a fraction,
    // so 45000.75 becomes 45000. Rates are asked for by day, and the server's clock is used
    // instead of the workstation's.
    q.ParamByName("DATA").SetAsDateTime(static_cast<double>(static_cast<long long>(static_cast<double>(RetornaDataHoraServidor()))));
    q.Open();
    // Without a row the rate is 1, which leaves the amounts multiplied by it unchanged.
    return q.IsEmpty() ? 1 : Numero(q.Fields().Fields(0)->AsVariant());
}

std::string TF_Titulo_Receber_Novo_Detalhe::RetornaCifraMoeda(double indice) {
    return Valor("SELECT CIFRA FROM VORNA_FIN.INDICE WHERE CODIGO_INDICE = :CODIGO_MOEDA", "CODIGO_MOEDA", Variant(indice)).AsString();
}

// Clears the account's key, number and name together, so none of them is left pointing at an old
// account. The corresponding bank's columns are not touched, and the dataset is put in edit state
// if needed.
void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    TDataSet& t = Titulo();
    if (!Editando()) t.Edit();
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"}) t.FieldByName(c)->Clear();
}

// --- foreign currency, quotation and profit/loss ---

namespace {

// Today's rate and the emission rate of a new title; an invoiced title's value stands for its rate.
constexpr const char* kCotacao =
    "SELECT CASE WHEN :ORIGEM = 'F' THEN NVL(:VALOR, VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE))\r\n"
    "            ELSE VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END VALOR_CAMBIO,\r\n"
    "       DECODE(VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE), 0,\r\n"
    "              VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, TRUNC(SYSDATE - 1)),\r\n"
    "              VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE)) COTACAO_HOJE\r\n"
    "  FROM DUAL";
constexpr const char* kIndices = "SELECT CODIGO_INDICE, DESCRICAO FROM VORNA_FIN.INDICE ORDER BY DESCRICAO";
// The open amount of the stored title at the chosen index's rate of its stored due date.
constexpr const char* kLucroPerda =
    "SELECT VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)\r\n"
    "       * VORNA_FIN.VALOR_INDICE(:CODIGO_INDICE, T.DATA_VENCIMENTO) VALOR_LUCRO_PERDA\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE";

}  // namespace

// Builds the currency panels of the receipt history, the rebate and updated value texts, the rate
// query and the profit and loss tab. It depends on CriaEditores, which made the pages it places
// controls on.
void TF_Titulo_Receber_Novo_Detalhe::CriaMoedaEstrangeira() {
    // Page 4 is "Histórico Recebimento" in the caption list of CriaEditores; the number has to
    // follow any change of order there.
    TTabSheet* historico = PageControl1->Pages(4);
    pnlMoedaNacional = CriaControle<TPanel>(this, "pnlMoedaNacional", historico, "Moeda Nacional");
    pnlCotacao = CriaControle<TPanel>(this, "pnlCotacao", historico, "Cotação");
    pnlMoedaEstrangeira = CriaControle<TPanel>(this, "pnlMoedaEstrangeira", historico);
    pnlMoedaNacional->Left = 185;
    pnlMoedaNacional->Width = 608;
    pnlCotacao->SetVisible(false);
    pnlMoedaEstrangeira->SetVisible(false);

    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    TDataSource* fonte = lista ? lista->DS_Titulo_Receber : nullptr;
    // Creates a text bound to a column of the title, leaving it without a data source when there
    // is no list.
    const auto texto = [&](const char* nome, TWinControl* pai, const char* campo) {
        TDBText* d = CriaControle<TDBText>(this, nome, pai);
        d->SetDataField(campo);
        if (fonte) d->SetDataSource(fonte);
        return d;
    };
    CriaControle<TLabel>(this, "lblAbatimento", tsDocumento, "Abatimento");
    texto("dbtAbatimento", tsDocumento, "ABATIMENTO");
    CifrasMoedaNacional[0] = texto("dbtCifraAbatimento", tsDocumento, "CIFRA_MOEDA_NACIONAL");
    CriaControle<TLabel>(this, "lblValorAtualizado", tsDocumento, "Valor Atualizado");
    texto("dbtValorAtualizado", tsDocumento, "VALOR_ATUALIZADO");
    CifrasMoedaNacional[1] = texto("dbtCifraValorAtualizado", tsDocumento, "CIFRA_MOEDA_NACIONAL");
    // The national symbols have a use only beside a foreign currency title;
    // ExibeCifrasMoedaNacional shows them when there is one.
    for (TDBText* c : CifrasMoedaNacional) c->SetVisible(false);

    Q_Cotacao = Consulta(this, "Q_Cotacao", kCotacao);
    // The parameters are bound at each opening, so whoever needs new rates just closes and opens
    // the query.
    Q_Cotacao->BeforeOpen = [this](TDataSet* ds) { Q_CotacaoBeforeOpen(ds); };
    Q_Cotacao->AfterOpen = [this](TDataSet* ds) { Q_CotacaoAfterOpen(ds); };

    CriaControle<TLabel>(this, "lblDataLucroPerda", tsLucrosPerdas, "Data");
    TDBEdit* data = CriaControle<TDBEdit>(this, "edtDataLucroPerda", tsLucrosPerdas);
    data->SetDataField("DATA_LUCRO_PERDA");
    CriaControle<TLabel>(this, "lblIndiceLucroPerda", tsLucrosPerdas, "Índice");
    Q_IndiceLucroPerda = Consulta(this, "Q_IndiceLucroPerda", kIndices);
    DS_IndiceLucroPerda = CreateComponent<TDataSource>(this, "DS_IndiceLucroPerda");
    DS_IndiceLucroPerda->SetDataSet(Q_IndiceLucroPerda);
    cbIndiceLucroPerda = CriaControle<TDBLookupComboBox>(this, "cbIndiceLucroPerda", tsLucrosPerdas);
    // The title stores the index's code while the list shows its description: the field belongs to
    // the title's data source, and the key and the description to the list source.
    cbIndiceLucroPerda->SetDataField("CODIGO_INDICE_LUCRO_PERDA");
    cbIndiceLucroPerda->SetListSource(DS_IndiceLucroPerda);
    cbIndiceLucroPerda->SetKeyField("CODIGO_INDICE");
    cbIndiceLucroPerda->SetListField("DESCRICAO");
    cbIndiceLucroPerda->OnExit = [this](TObject* s) { cbIndiceLucroPerdaExit(s); };
    CriaControle<TLabel>(this, "lblValorLucroPerda", tsLucrosPerdas, "Valor");
    TDBEdit* valor = CriaControle<TDBEdit>(this, "edtValorLucroPerda", tsLucrosPerdas);
    valor->SetDataField("VALOR_LUCRO_PERDA");
    if (fonte) {
        data->SetDataSource(fonte);
        cbIndiceLucroPerda->SetDataSource(fonte);
        valor->SetDataSource(fonte);
    }
}

// Compares the title's currency code with the configured national one as numbers, so a code stored
// as text or as a number gives the same answer.
bool TF_Titulo_Receber_Novo_Detalhe::MoedaEstrangeira() {
    return Numero(Titulo().FieldByName("CODIGO_INDICE")->AsVariant()) != Numero(RetornaConfiguracao("MOEDA_NACIONAL"));
}

void TF_Titulo_Receber_Novo_Detalhe::ExibeCifrasMoedaNacional() {
    for (TDBText* c : CifrasMoedaNacional) c->SetVisible(MoedaEstrangeira());
}

// Lays out the receipt history for one currency or two. Alone, the national panel runs from 185 to
// 793, that is 185 plus 608. With a foreign currency it shrinks to 409 and ends at 594, leaving
// room for the rate at 602 and the foreign amounts at 680. A change to one of these figures has to
// be matched in the others.
void TF_Titulo_Receber_Novo_Detalhe::ExibePainelMoedaEstrangeira(bool Value) {
    pnlMoedaNacional->SetVisible(true);
    pnlCotacao->SetVisible(Value);
    pnlMoedaEstrangeira->SetVisible(Value);
    if (!Value) {
        pnlMoedaNacional->Width = 608;
        return;
    }
    pnlCotacao->BringToFront();
    pnlMoedaEstrangeira->BringToFront();
    pnlCotacao->Left = 602;
    pnlMoedaEstrangeira->Left = 680;
    pnlMoedaNacional->Left = 185;
    pnlMoedaNacional->Width = 409;
}

// Binds the rate query from the title as it stands on screen, saved or not.
void TF_Titulo_Receber_Novo_Detalhe::Q_CotacaoBeforeOpen(TDataSet* dataSet) {
    TQuery& q = *static_cast<TQuery*>(dataSet);
    TDataSet& t = Titulo();
    TField* emissao = t.FieldByName("DATA_EMISSAO");
    // Despite its name, HOJE receives the title's emission date, so the rates are those of that
    // day. Without an emission date it is sent as null.
    if (emissao->IsNull()) q.ParamByName("HOJE").Clear();
    else q.ParamByName("HOJE").SetAsDateTime(emissao->AsDateTime());
    // The origin comes from the radio group. For "F" the query takes the title's value as the
    // exchange value and asks for a rate only when the value is null: origin F with 5.2 gives a
    // VALOR_CAMBIO of 5.2.
    q.ParamByName("ORIGEM").SetAsString(rgOrigem->Value());
    q.ParamByName("VALOR").SetAsVariant(t.FieldByName("VALOR")->AsVariant());
    q.ParamByName("CODIGO_INDICE").SetAsVariant(t.FieldByName("CODIGO_INDICE")->AsVariant());
}

void TF_Titulo_Receber_Novo_Detalhe::Q_CotacaoAfterOpen(TDataSet* dataSet) {
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"})
        if (auto* n = dynamic_cast<TNumericField*>(dataSet->FindField(c))) n->DisplayFormat = ",0.00";
}

// Works out the loss or profit amount when the index is left: an open amount of 1000 at a rate of
// 0.2 gives 200. The database computes it from the saved title, so a due date or value still being
// edited does not count, and a title not yet saved gives null.
void TF_Titulo_Receber_Novo_Detalhe::cbIndiceLucroPerdaExit(TObject*) {
    if (!Editando()) return;
    TDataSet& t = Titulo();
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kLucroPerda);
    q.ParamByName("CODIGO_INDICE").SetAsVariant(t.FieldByName("CODIGO_INDICE_LUCRO_PERDA")->AsVariant());
    q.ParamByName("CHAVE").SetAsVariant(t.FieldByName("CHAVE")->AsVariant());
    q.Open();
    EscreveValor(*t.FieldByName("VALOR_LUCRO_PERDA"), q.IsEmpty() ? Variant::Null() : q.Fields().Fields(0)->AsVariant());
}

// The panels of "Documento" beside the editors: the invoice the title came from, the incoming
// invoice, the loss write-off date, the exchange closing and the day's and emission's rates.
void TF_Titulo_Receber_Novo_Detalhe::CriaPaineisDocumento() {
    TF_Titulo_Receber_Novo* lista = Lista(Owner());
    TDataSource* fonte = lista ? lista->DS_Titulo_Receber : nullptr;
    // Binds a control to a column and hands the same control back, so creating, binding and
    // adjusting it can be chained in one expression. It accepts any control type with these two
    // setters.
    const auto liga = [fonte](auto* controle, const char* campo) {
        controle->SetDataField(campo);
        if (fonte) controle->SetDataSource(fonte);
        return controle;
    };
    // The cost object shows once the company requires it (the company's exit).
    for (TControl* c : {static_cast<TControl*>(Editores[cObjetoCusto]), static_cast<TControl*>(Rotulos[cObjetoCusto]),
                        static_cast<TControl*>(Botoes[cObjetoCusto]), static_cast<TControl*>(Descricoes[cObjetoCusto])})
        c->SetVisible(false);
    // The title's key heads the form, above its tabs.
    TPanel* cabecalho = CriaControle<TPanel>(this, "pnlChave", this);
    cabecalho->Align = TAlign::alTop;
    CriaControle<TLabel>(this, "lblChave", cabecalho, "Chave");
    liga(CriaControle<TDBText>(this, "dbtChave", cabecalho), "CHAVE");
    // The users' group box ("Usuários") is made with the approval strip (CriaAprovacao).
    CriaControle<TLabel>(this, "lblNumeroTituloBanco", tsDocumento, "Nº Título Banco");
    liga(CriaControle<TDBEdit>(this, "edtNumeroTituloBanco", tsDocumento), "NUMERO_TITULO_BANCO")->SetEnabled(false);
    CriaControle<TLabel>(this, "lblNossoNumeroCorrespondente", tsDocumento, "Nº Título Banco Correspondente");
    liga(CriaControle<TDBEdit>(this, "edtNossoNumeroCorrespondente", tsDocumento), "NOSSO_NUMERO_BCOCORRESPONDENTE")
        ->SetReadOnly(true);
    lblDocumentoOrigem->SetCaption("Documento Origem");
    // This text reads from its own query and not from the title, so it needs a separate data
    // source. Q_Documento must already exist, which is why the constructor creates the queries
    // before calling this method.
    TDataSource* documento = CreateComponent<TDataSource>(this, "DS_Documento");
    documento->SetDataSet(Q_Documento);
    dbtDocumentoOrigem = CriaControle<TDBText>(this, "dbtDocumentoOrigem", tsDocumento);
    dbtDocumentoOrigem->SetDataSource(documento);
    dbtDocumentoOrigem->SetDataField("NUMERO_DOCUMENTO");
    // Hidden until rgOrigemChange finds the origin at position 2, "Faturamento", and shows it
    // together with its label.
    dbtDocumentoOrigem->SetVisible(false);
    pnlCotacaoDia->SetCaption("Cotação Dia");
    pnlNotaEntrada->SetCaption("Nota Entrada");
    TPanel* saida = CriaControle<TPanel>(this, "pnlNotaSaida", tsDocumento, "Nota Saída");
    const char* notas[][2] = {{"edtNotaSaida", "NOTA_SAIDA"}, {"edtEspecieNota", "ESPECIE_NOTA"}, {"edtSerieNota", "SERIE_NOTA"}};
    const char* rotulosNota[] = {"Número", "Espécie", "Série"};
    // The loop runs over EditoresNota, and both lists above are read with the same index, so the
    // three must have the same length. The labels are named as in CriaEditores: "edtSerieNota"
    // gives "lblSerieNota".
    for (size_t i = 0; i < EditoresNota.size(); ++i) {
        CriaControle<TLabel>(this, (std::string("lbl") + (notas[i][0] + 3)).c_str(), saida, rotulosNota[i]);
        TDBEdit* e = liga(CriaControle<TDBEdit>(this, notas[i][0], saida), notas[i][1]);
        e->SetReadOnly(true);
        e->Color = clBtnFace;
        e->OnChange = Editores[cContaCorrente]->OnChange;
        e->OnExit = [this](TObject*) { CampoExit(cContaCorrente); };
        e->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) { CampoKeyDown(cContaCorrente, key); };
        EditoresNota[i] = e;
    }
    // These texts have no visibility of their own; they appear with the panel, which FormActivate
    // shows when the title has an incoming invoice.
    for (const char* campo : {"NOTA_ENTRADA", "ESPECIE", "SERIE"})
        liga(CriaControle<TDBText>(this, (std::string("dbt") + campo).c_str(), pnlNotaEntrada), campo);
    liga(CriaControle<TDBText>(this, "dbtDataBaixaPerda", CriaControle<TPanel>(this, "pnlDataBaixaPerda", tsDocumento, "Data Baixa Perda")),
         "DATA_BAIXA_PERDA");
    TPanel* cambio = CriaControle<TPanel>(this, "pnlFechamentoCambio", tsDocumento, "Fechamento Câmbio");
    CriaControle<TLabel>(this, "lblDataFechamentoCambio", cambio, "Data");
    edtDataFechamentoCambio = liga(CriaControle<TDBEdit>(this, "edtDataFechamentoCambio", cambio), "DATA_FECHAMENTO_CAMBIO");
    CriaControle<TLabel>(this, "lblValorFechamentoCambio", cambio, "Valor");
    edtValorFechamentoCambio = liga(CriaControle<TDBEdit>(this, "edtValorFechamentoCambio", cambio), "VALOR_FECHAMENTO_CAMBIO");
    edtValorFechamentoCambio->OnExit = [this](TObject*) { SaidaDesconto(); };
    liga(CriaControle<TDBText>(this, "dbtCotacaoDia", pnlCotacaoDia), "COTACAO_DIA");
    liga(CriaControle<TDBText>(this, "dbtCotacaoEmissao",
                               CriaControle<TPanel>(this, "pnlCotacaoDiaEmissao", tsDocumento, "Cotação Dia Emissão")),
         "COTACAO_EMISSAO");
}

}  // namespace vorna
