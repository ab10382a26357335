/*
 * Builds the payable title's detail form and runs its life from creation to close. The constructor
 * makes the queries, then a table-driven set of controls bound to them, then the grid columns and
 * event handlers. Each show reopens the dependent queries and applies the editing rules in a fixed
 * order, because later rules work on what earlier ones left. Title data lives in the browser's
 * query, reached through MainTable, so saving, cancelling or reopening here acts on the browser's
 * own row. Saves take one of two paths, Gravar in return-of-goods mode and Grava otherwise.
 * Refusals leave through Abort, which skips the rest of the handler.
 */
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <algorithm>
#include <span>
#include <string>
#include <type_traits>

#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/FormKit.h"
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
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

// The constructor does not set this pointer; the destructor clears it only when it still names the
// form being destroyed, so a newer instance stays reachable.
TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

using D = TF_Titulo_Pagar_Detalhe;
using receber_detalhe::Numero;

// A data-aware control takes its source and field; a grid its source; a grid-pack grid a table
// view on it, at its first level.
template <class C>
void Liga(D& d, C* c, TDataSource* fonte, const char* campo) {
    // TcxGrid is tested first because it shows data through a view, not directly. The view and
    // level are owned by the form and named after the grid, which keeps component names distinct
    // from one grid to the next.
    if constexpr (std::is_same_v<C, TcxGrid>) {
        auto* view = CreateComponent<TcxGridDBTableView>(&d, c->Name() + "DBTableView1");
        view->SetDataSource(fonte);
        view->Editing = false;
        auto* level = CreateComponent<TcxGridLevel>(&d, c->Name() + "Level1");
        level->SetGridView(view);
        c->AddLevel(level);
    } else if constexpr (requires { c->SetDataField(std::string()); }) {
        // A null source is skipped here, so a control that has a field but no resolved source
        // keeps whatever source it had.
        if (fonte) c->SetDataSource(fonte);
        c->SetDataField(campo);
    } else if constexpr (requires { c->SetDataSource(fonte); }) {
        c->SetDataSource(fonte);
    }
}

// One row of the control table. Empty strings carry meaning: no parent places the control on the
// form itself, no source with a field falls back to the title's source, and no text leaves the
// caption alone.
struct TControleTela {
    const char* nome;
    const char* pai;
    const char* fonte;
    const char* campo;
    const char* texto;
    TControl* (*cria)(D& d, TWinControl* pai, TDataSource* fonte, const char* campo);
};

// The control's name serves twice, as the component name and as the form member that receives the
// pointer. The header expands the same list to declare those members, so a control added to the
// list gets both its declaration and its creation. The lambda captures nothing, which lets it be
// stored as a plain function pointer.
#define VORNA_CONTROLE(Classe, Nome, Pai, Fonte, Campo, Texto)                                          \
    {#Nome, Pai, Fonte, Campo, Texto, [](D& d, TWinControl* pai, TDataSource* fonte, const char* campo) -> TControl* { \
         auto* c = CreateComponent<Classe>(&d, #Nome, pai);                                              \
         Liga(d, c, fonte, campo);                                                                       \
         return d.Nome = c;                                                                              \
     }},
// Order matters in this list: CriaControles looks each parent up by name among components that
// already exist, so a container must come before the controls placed in it.
const TControleTela kControles[] = {
#include "finance/payables/U_Titulo_Pagar_Detalhe.def"
};
#undef VORNA_CONTROLE

// The columns of the detail's grids: field, title.
using receber_detalhe::TColunaGrade;
// FormShow retitles the column at index 2 according to the chart-of-accounts setting, so
// DESCRICAO_EMPENHO must stay third.
constexpr TColunaGrade kColunasCusto[] = {
    {"VALOR", "Valor"}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"}, {"DESCRICAO_EMPENHO", "Empenho"}};
constexpr TColunaGrade kColunasModalidade[] = {
    {"CODIGO_BANCO_MODALIDADE", "Banco"}, {"MODALIDADE_PAGAMENTO", "Modalidade"}, {"DESCRICAO_MODALIDADE", "Descrição"},
    {"VALOR", "Valor"}, {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"}, {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
    {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"}, {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"}, {"DIGITO_CONTA_FORNECEDOR", "Dígito"}};
constexpr TColunaGrade kColunasNota[] = {
    {"NOTA_ENTRADA", "Nota"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"DATA_ENTRADA", "Entrada"},
    {"DATA_EMISSAO", "Emissão"}, {"DESC_CATEGORIA", "Categoria"}, {"VALOR_TOTAL", "Valor Total"},
    {"VALOR_PAGO", "Valor Pago"}, {"ADIANTAMENTO", "Adiantamento"}, {"ORDEM_COMPRA", "Ordem Compra"}};
constexpr TColunaGrade kColunasTipoBaixa[] = {
    {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número"}, {"DATA_BAIXA", "Baixa"},
    {"RAZAO_SOCIAL", "Fornecedor"}, {"VALOR_PAGO", "Valor Pago"}};
constexpr TColunaGrade kColunasPagFor[] = {
    {"SEQUENCIAL_PAGAMENTO", "Lote"}, {"DATA_PAGAMENTO", "Pagamento"}, {"MODALIDADE_PAGAMENTO", "Modalidade"},
    {"RETORNO", "Retorno"}, {"USUARIO_CANCELAMENTO", "Usuário"}, {"DATA_CANCELAMENTO", "Cancelamento"},
    {"DATA_BAIXA", "Baixa"}};
// Shared by the origin and destination grids. Here the field names are themselves accented
// captions, so they must match the column names the two conversion queries return.
constexpr TColunaGrade kColunasConversao[] = {
    {"Chave", "Chave"}, {"Fornecedor", "Fornecedor"}, {"Emissão", "Emissão"}, {"Vencimento", "Vencimento"},
    {"Valor", "Valor"}, {"Local", "Local"}, {"Empresa", "Empresa"}, {"Número Título", "Número Título"},
    {"Conversão", "Conversão"}, {"Data", "Data"}, {"Esp", "Esp"}};
constexpr TColunaGrade kColunasAdiantamentos[] = {
    {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número"}, {"VALOR", "Valor"}, {"DATA_BAIXA", "Baixa"},
    {"RAZAO_SOCIAL", "Fornecedor"}, {"VALOR_PAGO", "Valor Pago"}};
constexpr TColunaGrade kColunasAprovacao[] = {
    {"TIPO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}};

// A column at least as wide as its title reads ("Agencia Fornecedor", "Ordem Compra").
int LarguraDoTitulo(int largura, const char* titulo) { return std::max(largura, 8 * Length(titulo) + 12); }

// Makes the grid read-only with whole-row selection: the editing bit is cleared and the row-select
// bit set, leaving the other options as they were.
void Colunas(TDBGrid* g, std::span<const TColunaGrade> colunas) {
    g->SetReadOnly(true);
    g->DBOptions = (g->DBOptions & ~dgEditing) | dgRowSelect;
    for (const TColunaGrade& c : colunas) {
        TColumn& coluna = g->AddColumn(c.campo, c.titulo);
        // Widens only, never narrows. "Ordem Compra" has 12 characters, so it needs 8 * 12 + 12 =
        // 108; a column already wider than that keeps its width.
        coluna.Width = LarguraDoTitulo(coluna.Width, c.titulo);
    }
}

// Needs the view that Liga attached when the grid was created, and does not check for its absence,
// so it can run only after CriaControles.
void Colunas(TcxGrid* g, std::span<const TColunaGrade> colunas) {
    TcxGridDBTableView* view = g->FocusedView();
    for (const TColunaGrade& c : colunas) {
        TcxGridDBColumn* coluna = view->CreateColumn();
        coluna->FieldName = c.campo;
        coluna->Caption = c.titulo;
        coluna->Width = LarguraDoTitulo(coluna->Width, c.titulo);
    }
}

// A null or closed dataset counts as being in neither state, so callers need no check of their
// own.
bool Estado(const TDataSet* d, TDataSetState a, TDataSetState b) {
    return d && d->Active() && (d->State() == a || d->State() == b);
}

}  // namespace

// The order of the steps is a dependency chain. Queries and data sources come first because
// CriaControles finds sources by component name; grids and events then use the controls through
// their members. FormCreate is called directly at the end, when everything it touches exists.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    SetName("F_Titulo_Pagar_Detalhe");
    SetCaption("Título a Pagar");
    // Null when the owner is not the browser; Lista() then falls back to the global one.
    lista_ = dynamic_cast<TF_Titulo_Pagar*>(owner);
    if (TF_Titulo_Pagar* lista = Lista()) MainTable = lista->Q_TituloPagar;
    b_parcela = CriaBotao(this, ToolBar1, "b_parcela", "G&erar Parcelas", "Gera as parcelas do Título");
    CriaConsultas();
    CriaEncargos();
    CriaLinhas();
    CriaCustos();
    CriaOcorrencias();
    CriaControles();
    CriaGrades();
    LigaEventos();
    LigaPesquisas();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    // The handlers are detached before teardown so that nothing during destruction can run the
    // show or close logic on a half-dismantled form.
    OnShow = nullptr;
    OnClose = nullptr;
    FormDestroy(this);
    if (F_Titulo_Pagar_Detalhe == this) F_Titulo_Pagar_Detalhe = nullptr;
}

// The fallback is read on each call, not stored, so a form with another owner follows whatever
// browser the global names at that moment. The result can be null, which is why callers test it.
TF_Titulo_Pagar* TF_Titulo_Pagar_Detalhe::Lista() const { return lista_ ? lista_ : F_Titulo_Pagar; }

bool TF_Titulo_Pagar_Detalhe::Editando() const { return Estado(MainTable, dsEdit, dsInsert); }

bool TF_Titulo_Pagar_Detalhe::Devolucao() const { return Lista() && Lista()->utiliza_devolucao == 1; }

void TF_Titulo_Pagar_Detalhe::CriaControles() {
    TDataSource* titulo = Lista() ? Lista()->DS_TituloPagar : nullptr;
    for (const TControleTela& c : kControles) {
        auto* pai = *c.pai ? dynamic_cast<TWinControl*>(FindComponent(c.pai)) : static_cast<TWinControl*>(this);
        // Three cases: a named source is looked up among the form's components; a field without a
        // source binds to the browser's title; neither leaves the control unbound, as for labels
        // and panels.
        TDataSource* fonte = *c.fonte ? dynamic_cast<TDataSource*>(FindComponent(c.fonte)) : (*c.campo ? titulo : nullptr);
        TControl* controle = c.cria(*this, pai, fonte, c.campo);
        // A tab sheet also has to be registered with its page control; having it as parent is not
        // enough to make it a page.
        if (auto* folha = dynamic_cast<TTabSheet*>(controle)) folha->SetPageControl(dynamic_cast<TPageControl*>(pai));
        if (*c.texto) controle->SetCaption(c.texto);
    }
    Panel1->Align = TAlign::alTop;
    PageControl1->Align = TAlign::alClient;
    // These controls are hidden but still created and wired, because other code, such as the exit
    // handlers and RestauraControles, uses their members without a null check.
    for (TControl* oculto : {static_cast<TControl*>(Label40), static_cast<TControl*>(DBEdit18),
                             static_cast<TControl*>(B_Contrato), static_cast<TControl*>(lblDocumento),
                             static_cast<TControl*>(dbdtDocumento), static_cast<TControl*>(b_Matricula)})
        oculto->SetVisible(false);
    DBComboBox1->Items.Add("%");
    DBComboBox1->Items.Add("$");
}

void TF_Titulo_Pagar_Detalhe::CriaGrades() {
    Colunas(DBGrid2, kColunasCusto);
    Colunas(DBGrid3, kColunasModalidade);
    Colunas(cxGrid2, kColunasNota);
    Colunas(cxGrid1, kColunasTipoBaixa);
    Colunas(DBGrid6, kColunasPagFor);
    Colunas(dbg_Origem, kColunasConversao);
    Colunas(dbg_Destino, kColunasConversao);
    Colunas(DBGrid7, kColunasAdiantamentos);
    Colunas(grdHistoricoAprovacao, kColunasAprovacao);
    LigaHistorico();
    for (TDBGrid* g : {dbg_Origem, dbg_Destino})
        g->OnDrawColumnCell = [this](TObject* s, int recNo, TColumn* c, const TGridDrawState& st, TCellStyle& style) {
            ConversaoDrawColumnCell(s, recNo, c, st, style);
        };
}

void TF_Titulo_Pagar_Detalhe::LigaEventos() {
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    LigaCustos();
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    b_parcela->OnClick = [this](TObject* s) { b_parcelaClick(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    // Double-clicking a modality row takes the same path as the edit button, including the save of
    // a title still being inserted.
    DBGrid3->OnDblClick = [this](TObject* s) { SpeedButton2Click(s); };
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    b_add_ocorrencia->OnClick = [this](TObject* s) { b_add_ocorrenciaClick(s); };
    b_del_ocorrencia->OnClick = [this](TObject* s) { b_del_ocorrenciaClick(s); };
    B_AdicionaAnexos->OnClick = [this](TObject* s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->OnClick = [this](TObject* s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->OnClick = [this](TObject* s) { B_ExcluiAnexosClick(s); };
    SpeedButton6->OnClick = [this](TObject* s) { SpeedButton6Click(s); };
    B_AnexosNotaEntrada->OnClick = [this](TObject* s) { B_AnexosNotaEntradaClick(s); };
    // Every edit's exit, the charges' among them; the exchange-closing value leaves as the value,
    // the discount date as the fine.
    auto liga = [this](TControl* c, void (D::*saida)(TObject*)) { c->OnExit = [this, saida](TObject* s) { (this->*saida)(s); }; };
    liga(DBEdit20, &D::DBEdit20Exit);
    liga(DBEdit13, &D::DBEdit13Exit);
    liga(DBEdit15, &D::DBEdit15Exit);
    liga(DBEdit1, &D::DBEdit1Exit);
    liga(DBEdit2, &D::DBEdit2Exit);
    liga(DBEdit10, &D::DBEdit10Exit);
    liga(DBEdit18, &D::DBEdit18Exit);
    liga(DBDateEdit2, &D::DBDateEdit2Exit);
    liga(DBDateEdit3, &D::DBDateEdit3Exit);
    liga(edtOrdemExp, &D::edtOrdemExpExit);
    liga(edtFavorecido, &D::edtFavorecidoExit);
    liga(DBEdit4, &D::DBEdit4Exit);
    liga(DBEdit7, &D::DBEdit7Exit);
    liga(DBEdit3, &D::DBEdit7Exit);
    liga(dbMultaPerc, &D::dbMultaPercExit);
    liga(DBEdit8, &D::DBEdit8Exit);
    liga(DBDateEdit4, &D::DBEdit8Exit);
    liga(dbMoraPerc, &D::dbMoraPercExit);
    liga(DBEdit9, &D::DBEdit9Exit);
    liga(DBEdit12, &D::DBEdit12Exit);
    liga(DBEdit16, &D::DBEdit16Exit);
    liga(edtDesconto, &D::edtDescontoExit);
    liga(DBComboBox1, &D::DBComboBox1Exit);
    liga(dbEdtTaxaBoleto, &D::dbEdtTaxaBoletoExit);
}

// ---------------------------------------------------------------- life cycle

void TF_Titulo_Pagar_Detalhe::FormCreate(TObject*) {
    nao_gravou = false;
    CriaDialogos();
    // The origin items must exist before the next line reaches for the third one; the count check
    // covers a list built with fewer.
    MontaOrigens();
    if (RG_Origem->Items.Count() > 2) RG_Origem->Buttons(2)->SetEnabled(AdiantamentoFornecedorDetalhe);
}

// The cost, occurrence and attachment dialogs (the application's), the modality editor and the
// instalment dialog (this dialog's, freed with it).
void TF_Titulo_Pagar_Detalhe::CriaDialogos() {
    // The member and the global are set together, but this form works through the member, since
    // the global can later be pointed at another detail's editor.
    modalidade_ = F_Titulo_Pagar_Detalhe_Modalidade = new TF_Titulo_Pagar_Detalhe_Modalidade(this, DS_Titulo_Modalidade);
    parcelas_ = F_GerarParcelasContasPagar = new TF_GerarParcelasContasPagar(this, *this);
    custo_ = F_Titulo_Pagar_Detalhe_Custo = new TF_Titulo_Pagar_Detalhe_Custo(&Application, *this);
    // The cost dialog belongs to the application, so it could be destroyed before this form. The
    // notification lets the form drop its pointer instead of deleting the dialog a second time.
    custo_->FreeNotification(this);
    CriaDialogosOcorrencias();
}

void TF_Titulo_Pagar_Detalhe::FormDestroy(TObject*) {
    LiberaDialogosOcorrencias();
    // The member is cleared before the delete, so a destruction notice arriving meanwhile finds
    // nothing left to release. The other two dialogs are owned by this form and go with it.
    if (TF_Titulo_Pagar_Detalhe_Custo* custo = custo_) {
        custo_ = nullptr;
        if (F_Titulo_Pagar_Detalhe_Custo == custo) F_Titulo_Pagar_Detalhe_Custo = nullptr;
        delete custo;
    }
}

void TF_Titulo_Pagar_Detalhe::FormShow(TObject* sender) {
    // Taken again on each show, since the browser in use may differ from the one known at
    // construction. Without any query the show stops here.
    if (Lista()) MainTable = Lista()->Q_TituloPagar;
    if (!MainTable) return;
    TQuery& t = *MainTable;
    pgcObservacao->SetActivePage(tsObservacao);
    AbreTotal();
    LayoutNotaEntrada();
    aprovacao = false;
    sql_baixa = Q_Baixa->SQL.Text();
    Label6->SetCaption(RetornaConfiguracao("CALCULO_FATURAMENTO").AsString() == "METODO_C" ? "Movimento" : "Emissão");
    // Picks the first enabled control in the order origin, DBEdit13, DBEdit20, with DBEdit15 as
    // the unchecked last resort. It has to be decided before the base class's FormShow runs just
    // below.
    FirstTabField = RG_Origem->Enabled()   ? static_cast<TWinControl*>(RG_Origem)
                    : DBEdit13->Enabled() ? static_cast<TWinControl*>(DBEdit13)
                    : DBEdit20->Enabled() ? static_cast<TWinControl*>(DBEdit20)
                                          : static_cast<TWinControl*>(DBEdit15);
    TF_DetailGrid2::FormShow(sender);
    plano_contas_unificado = static_cast<int>(Numero(RetornaConfiguracao("plano_contas_unificado")));
    PageControl1->SetActivePage(TabSheet1);
    // The other money fields take the display format of VALOR, so all of them show alike; if VALOR
    // is absent or not numeric, their formats stay untouched.
    if (auto* valor = dynamic_cast<TNumericField*>(t.FindField("VALOR")))
        receber_detalhe::Formata(&t, {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO",
                                      "DESCONTO", "DESCONTO_DIARIO"},
                                 valor->DisplayFormat.c_str());
    LegendasHistoricoPagamento();
    ExibeCotacaoDia();
    AbreHistoricoPagamento();
    AbreCustos();
    AbreModalidades();
    AbreTotalModalidade();
    AbreOcorrencias();
    AbreAnexos();
    AbreHistoricoCancelamentoPagFor();
    AbreHistoricoAprovacao();
    AbreNotaEntrada();
    // A dataset accepts field values only while inserting or editing, hence the state test. The
    // default has to be in place before the origin rules further down read the field.
    if (Editando() && t.FieldByName("ORIGEM")->AsString().empty()) t.FieldByName("ORIGEM")->SetAsString("M");
    const Variant pedido = RetornaValorCampo("VORNA_FIN.TITULO_PAGAR", "PEDIDO_CHEQUE", "SEQUENCIAL_TITULO_PAGAR", "",
                                             t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    // Only informs: the show continues and the title stays as editable as the rules allow.
    if (Numero(pedido) == 1)
        MessageDlg("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", mtInformation, {mbOK});
    RegrasAprovacao();
    RegraIntegrado();
    // Cleared on each show, so that a close makes the browser search again only if instalments
    // were handled during this showing.
    gerou_parcela = 0;
    AtivaDesativaControle();
    RegrasFaturamento();
    // In return-of-goods mode the company, supplier, value and emission date come from the browser
    // and overwrite the title's on each show. The row is put in edit first because the assignments
    // require it, and creating another title is blocked by both button and menu.
    if (Devolucao()) {
        TF_Titulo_Pagar& lista = *Lista();
        if (!Editando()) t.Edit();
        t.FieldByName("CODIGO_EMPRESA")->SetAsFloat(lista.v_EmpresaDevolucao);
        t.FieldByName("CODIGO_FORNECEDOR")->SetAsFloat(lista.v_ClienteDevolucao);
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetAsVariant(
            RetornaValorCampo("VORNA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", Variant(lista.v_ClienteDevolucao)));
        t.FieldByName("VALOR")->SetAsFloat(lista.v_ValorDevolucao);
        t.FieldByName("DATA_EMISSAO")->SetAsDateTime(RetornaDataHoraServidor());
        B_Novo->SetEnabled(false);
        Novo1->Enabled = false;
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    }
    RegrasMoedaEmpresa();
    SugereLocalCobranca();
    const bool unificado = plano_contas_unificado == 1;
    Panel12->SetVisible(unificado);
    // The same cost column serves two meanings, so its title is set in both cases; otherwise the
    // text from an earlier showing would remain after the setting changed.
    if (DBGrid2->ColumnCount() > 2) DBGrid2->Columns(2).Title.Caption = unificado ? "Conta Contábil" : "Empenho";
    RegrasOrigem();
    BuscaFechamentoCambio();
    RegrasAdiantamento();
    habilita_origem_previsao();
    AbreConversao();
    AbreTitulosAdiantamento();
    RegrasFinais();
    HabilitaDataEmissao();
    AbreHistoricoCancelamento();
    MostraOrdemVenda();
}

bool TF_Titulo_Pagar_Detalhe::TemAlteracoes() const {
    // Without cached updates the answer is false, so closing asks nothing. With them, either
    // updates waiting to be applied or a changed current record is enough.
    return MainTable && MainTable->CachedUpdates() && (MainTable->UpdatesPending() || RegistroAlterado(MainTable));
}

// Runs in stages: settle unsaved changes, check the title if it was editable, then reset the form
// for its next showing. A refusal in the first two stages aborts, so the reset is skipped and the
// user returns to the form as it was.
void TF_Titulo_Pagar_Detalhe::FormClose(TObject*, TCloseAction& action) {
    if (!MainTable) return;
    TQuery& t = *MainTable;
    if (Devolucao()) {
        // There is no cancel choice in this mode. Answering no writes nothing, and the pending
        // edit is dropped by the Cancel at the end of the method.
        if (TemAlteracoes() &&
            MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, {mbYes, mbNo}) == mrYes) {
            t.Post();
            t.ApplyUpdates();
        }
    } else if (!NO_Update && TemAlteracoes()) {
        switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, {mbYes, mbNo, mbCancel})) {
            case mrYes: Grava(); break;
            case mrNo:
                Cancela();
                // Records that the user discarded the changes, so other code can tell this close
                // from one that saved.
                nao_gravou = true;
                break;
            // Both parts are needed: caNone keeps the form open, and Abort stops the checks and
            // the reset below from running.
            default: action = TCloseAction::caNone; Abort();
        }
    }
    if (AtivaOuDesativa) {
        // May refuse the close by aborting, when the title's kind requires a cost distribution
        // that does not add up to its value.
        Verifica_Rateio();
        // After instalments, the browser's list was left reopened on a single key. Its filters are
        // reset here and a search by the title number is run in its place, so the user sees the
        // list again.
        if (gerou_parcela == 1 && Lista()) {
            TF_Titulo_Pagar& lista = *Lista();
            lista.Q_TituloPagar->Close();
            lista.Q_TituloPagar->ParamByName("chave").SetAsFloat(0);
            lista.Combo_Empresa->SetKeyValue(Variant(0));
            lista.CheckBox1->SetChecked(true);
            lista.CheckBox2->SetChecked(false);
            lista.CheckBox3->SetChecked(false);
            lista.ComboBox1->SetItemIndex(0);
            lista.ComboBox2->SetItemIndex(0);
            lista.Word_Search->SetText(numero);
            lista.B_Pesquisa->Click();
        }
        if (!aprovacao) {
            // Skipped when the form was used for approval. Zero means no minimum applies; a result
            // of 5, for example, shows the message with 5 days, moves to the due date and keeps
            // the form open.
            if (const int minimo = PrazoMinimoVencimento()) {
                MessageDlg("O prazo de vencimento deve ser maior que " + std::to_string(minimo) + " dias!", mtInformation, {mbOK});
                PageControl1->SetActivePage(TabSheet1);
                if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
                action = TCloseAction::caNone;
                Abort();
            }
        }
    }
    // Reached only by a close that goes through. Captions and control states changed by the rules
    // must return to their defaults, because the same form object can be shown again for another
    // title.
    LbEstrangeira1->SetCaption("Liquidado");
    LbEstrangeira2->SetCaption("Liquidado");
    lbMoedaNacional->SetCaption("Moeda Nacional");
    RestauraControles();
    tela_aprovacao_titulo_chamou.clear();
    // Gravar leaves the query in edit after a successful save, so a saved title can still arrive
    // here in that state; the cancel then just ends the edit. After a declined save it also
    // discards what was typed.
    if (Editando()) t.Cancel();
}

// What the editing rules may have switched off, switched on again for the next showing.
void TF_Titulo_Pagar_Detalhe::RestauraControles() {
    // A control that some editing rule disables or makes read-only has to be listed here, or it
    // stays locked when the form is shown for the next title.
    TControl* const controles[] = {
        DBEdit1, DBEdit2, DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4, DBEdit7, dbMultaPerc, dbMoraPerc,
        DBEdit12, DBEdit8, DBEdit9, DBEdit14, DBEdit11, DBEdit16, DBEdit10, dbEdtTaxaBoleto, dbdtDocumento,
        B_Local, b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco,
        DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico, DBComboBox1, edtDesconto,
        RG_Origem};
    for (TControl* c : controles) {
        c->SetEnabled(true);
        c->SetReadOnly(false);
    }
}

// ---------------------------------------------------------------- saving

void TF_Titulo_Pagar_Detalhe::B_GravaClick(TObject*) {
    TQuery& t = *MainTable;
    // Trimmed first, so a number made only of spaces is refused like an empty one.
    if (Trim(t.FieldByName("NUMERO_TITULO")->AsString()).empty()) {
        MessageDlg("Numero do Titulo Precisa Ser Preenchido !", mtError, {mbOK});
        Abort();
    }
    if (Trim(t.FieldByName("CODIGO_ESPECIE")->AsString()).empty()) {
        MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", mtError, {mbOK});
        Abort();
    }
    // Post is valid only while editing or inserting, so a title that is merely being browsed is
    // put in edit before either save.
    if (t.State() == dsBrowse) t.Edit();
    if (Devolucao()) Gravar(t);
    else Grava();
    // Closing goes through FormClose, so the distribution and due-date checks still apply after
    // the save and can keep the form open.
    Close();
}

void TF_Titulo_Pagar_Detalhe::Gravar(TQuery& query) {
    try {
        query.Post();
        query.ApplyUpdates();
        // Marks the applied changes as done in the update cache; otherwise TemAlteracoes would
        // still find them pending and the close would ask to save again. The following Edit lets
        // the user carry on in the same row.
        query.CommitUpdates();
        query.Edit();
    } catch (...) {
        // If Post itself fails, the query is still editing and is left alone. If a later step
        // fails, the row is already back in browse and must be reopened for editing. The error is
        // passed on either way.
        if (query.State() == dsBrowse) query.Edit();
        throw;
    }
}

// The save of the mode: Gravar in return-of-goods mode, Grava otherwise.
void TF_Titulo_Pagar_Detalhe::GravaTitulo() {
    if (Devolucao()) Gravar(*MainTable);
    else Grava();
}

void TF_Titulo_Pagar_Detalhe::B_NovoClick(TObject* sender) {
    // The current title's costs are generated and checked before leaving it; if the check refuses,
    // its abort prevents the new title from being started.
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (MainTable->State() == dsBrowse) MainTable->Edit();
    TF_DetailGrid2::B_NovoClick(sender);
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
    // Rules applied to the previous title may have locked these fields, and a new title must start
    // with them open.
    DBEdit20->SetEnabled(true);
    DBEdit20->SetReadOnly(false);
    DBEdit20->Color = clWindow;
    b_Empresa->SetEnabled(true);
    for (TControl* c : {static_cast<TControl*>(edtDesconto), static_cast<TControl*>(DBDateEdit4),
                        static_cast<TControl*>(edmObservacao), static_cast<TControl*>(edmObservacaoPagEletronico)})
        c->SetEnabled(true);
}

// ---------------------------------------------------------------- instalments

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(TObject*) {
    TQuery& t = *MainTable;
    if (Trim(DBEdit7->Text()).empty()) {
        MessageDlg("Valor deve ser digitado !", mtError, {mbOK});
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    GeraCustoTituloPagar();
    // Saves only a title that may be edited, has no settlement date and is actually in edit; a
    // settled or view-only title goes to the dialog as stored.
    if (AtivaOuDesativa && t.FieldByName("DATA_BAIXA")->IsNull() && Editando()) GravaTitulo();
    TF_GerarParcelasContasPagar& dialogo = *parcelas_;
    const bool contrato = Lista() && Lista()->v_CadastroContrato;
    const double valor = t.FieldByName("VALOR")->AsFloat();
    // For a contract, the suggested number of instalments is the contract value divided by the
    // title value: 1200 over titles of 100 suggests 12. Otherwise the dialog starts at 1.
    dialogo.Edit1->SetText(contrato ? FloatToStr(Lista()->v_ValorContrato / valor) : "1");
    dialogo.Label7->SetCaption(FormatFloat("##,###,##0.00", valor));
    dialogo.cxDateEdit1->SetDate(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime());
    for (TControl* c : {static_cast<TControl*>(dialogo.Label6), static_cast<TControl*>(dialogo.Label5),
                        static_cast<TControl*>(dialogo.Label8)})
        c->SetVisible(contrato);
    // "Data Fixa" for a contract, "Projeção Dias" otherwise.
    dialogo.RadioGroup1->SetItemIndex(contrato ? 0 : 2);
    dialogo.ShowModal();
    if (contrato) {
        Close();
        return;
    }
    // A zero key means the dialog made no new instalment, so the source title is shown again. Its
    // key is read here, before the call closes the query that holds it.
    ReabreNaParcela(dialogo.v_new_sequencial != 0 ? dialogo.v_new_sequencial
                                                  : t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat());
}

// The browser's list again on the last instalment made (or the source), in edit, with its cost
// rows, on the "Documento" page.
void TF_Titulo_Pagar_Detalhe::ReabreNaParcela(double chave) {
    TQuery& t = *MainTable;
    t.Close();
    // The browser's main statement is put back first because the query may hold another one;
    // parameters are assigned only afterwards, since they belong to the statement text. An empty
    // statement leaves the current text in use.
    if (Lista() && !Lista()->GetSQLPrincipal().empty()) t.SQL.SetText(Lista()->GetSQLPrincipal());
    t.ParamByName("EMPRESA").SetAsFloat(0);
    t.ParamByName("USUARIO").SetAsString(RetornaUsuarioBanco());
    t.ParamByName("CHAVE").SetAsFloat(chave);
    // All three state flags are switched on, so that the title is not left out for being open,
    // settled or overdue.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.ParamByName(p).SetAsString("S");
    t.Open();
    t.Edit();
    AbreCustos();
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    // Tells FormClose to rebuild the browser's list, which now holds only this reopening. It is
    // set even when no new instalment was made, because the list was narrowed in that case too.
    gerou_parcela = 1;
}

// ---------------------------------------------------------------- modality buttons

// A title being inserted is saved before one of its modality rows is edited.
void TF_Titulo_Pagar_Detalhe::SalvaParaModalidade() {
    // Only an insert needs this: the title is not stored yet, so a modality row would have no
    // title to belong to. The edit state is restored afterwards because the two saves may leave
    // the query in different states.
    if (MainTable->State() != dsInsert) return;
    GravaTitulo();
    if (MainTable->State() == dsBrowse) MainTable->Edit();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(TObject*) {
    // The enabled state is tested here as well as by the button, so a direct call cannot add a row
    // while the rules forbid it or the title is only shown.
    if (!SpeedButton1->Enabled() || !Editando()) return;
    if (Devolucao()) {
        Gravar(*MainTable);
        Q_Titulo_Modalidade->Insert();
        modalidade_->ShowModal();
    } else {
        // The title is saved before the editor opens, so the new row refers to stored data; it
        // then returns to edit so the user can continue with it.
        Grava();
        MainTable->Edit();
        modalidade_->NovoRegistro(*Q_Titulo_Modalidade);
    }
    if (MainTable->State() == dsBrowse) MainTable->Edit();
    // Rows are read again before their totals, so that the grid and the sum both reflect what the
    // editor stored.
    AbreModalidades();
    AbreTotalModalidade();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(TObject*) {
    SalvaParaModalidade();
    if (Devolucao()) {
        Q_Titulo_Modalidade->Edit();
        modalidade_->ShowModal();
    } else {
        modalidade_->AlteraRegistro(*Q_Titulo_Modalidade);
    }
    AbreModalidades();
    AbreTotalModalidade();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(TObject*) {
    if (!SpeedButton3->Enabled()) return;
    if (Devolucao()) {
        Q_Titulo_Modalidade->Delete();
    } else {
        modalidade_->ExcluiRegistro(*Q_Titulo_Modalidade);
        AbreModalidades();
    }
    AbreTotalModalidade();
}

// ---------------------------------------------------------------- pages

void TF_Titulo_Pagar_Detalhe::PageControl1Change(TObject*) {
    TTabSheet* pagina = PageControl1->ActivePage();
    if (pagina == TabSheet4) AbreModalidades();
    // Entering the cost page brings the rows derived from the incoming invoice up to date before
    // the user sees them.
    if (pagina == TabSheet2) GeraCustoTituloPagar();
    // Runs on every page change, whichever page was entered, so the origin restriction is applied
    // again each time.
    desabilita_origem_avulso();
    if (pagina == TabSheet3) PaginaHistoricoPagamento();
    // The document mask depends on the person type stored in the title, which may have changed
    // since the page was last shown, so it is set again on entry.
    if (pagina == tbFavorecido) MascaraFavorecido(MainTable->FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->AsString());
}

}  // namespace vorna
