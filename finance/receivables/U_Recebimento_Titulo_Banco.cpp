/*
 * Collects the bank side of a title settlement (account, history, species, document and date) and
 * writes it as one bank movement plus one receipt per work row. The settlement form behind
 * F_Recebimento_Titulo supplies the settlement kind, the selected titles and the movement query,
 * so it must be open when this dialog shows. FormShow loads the kind's defaults and locks, the
 * exit handlers validate and fill dependent fields, and the detail dialog changes or removes
 * titles. B_OKClick repeats the account and document checks, then does the writing in a single
 * transaction that either commits whole or is rolled back.
 */
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"

#include <functional>
#include <memory>
#include <string>

#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;
// Set by FormCreate to the detail dialog this form owns, and cleared by FormDestroy.
TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

constexpr const char* kSequencia = "vorna_fin.sq_movimento_bancario";
// The zeros force at least one integer digit and two decimals, so an empty selection shows a zero
// amount and not a blank.
constexpr const char* kFormatoTotal = "#,###,###,##0.00";

// The LEFT JOIN keeps a settlement kind that has no default account: its permission flags still
// come back, with a null account number.
constexpr const char* kTipoBaixa =
    "SELECT cc.numero_conta,\r\n"
    "       t.permite_alterar_conta,\r\n"
    "       t.codigo_historico_bancario,\r\n"
    "       t.permite_alterar_historico\r\n"
    "  FROM vorna_fin.tipo_baixa t\r\n"
    "  LEFT JOIN vorna_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente\r\n"
    " WHERE 1 = 1\r\n"
    "   AND t.codigo_tipo_baixa = :tipo_baixa";

// Takes fourteen parameters: the thirteen names in kColunasNumericas plus DATA, which is bound
// separately as a date. A column added here must also be added to that list and to the SELECT of
// Q_Work_Recebimento.
constexpr const char* kInsereRecebimento =
    "INSERT INTO VORNA_FIN.RECEBIMENTO_TITULO(SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,\r\n"
    "       CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\r\n"
    "       DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\r\n"
    "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA,\r\n"
    "        :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA,\r\n"
    "        :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)";

// The receipt's numeric columns, read from the work row by the same names.
constexpr const char* kColunasNumericas[] = {
    "SEQUENCIAL_MOVIMENTO_BANCARIO", "SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA",
    "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "CONTA_ACRESCIMO2",
    "CONTA_DESCONTO1", "CONTA_DESCONTO2",
};

// Missing fields and nulls count as 0, so totals can add them, permission flags read as "no", and
// null numeric columns of a work row are bound as 0.
double Numero(const TField* f) { return !f || f->IsNull() ? 0 : f->AsFloat(); }

// Only the text 1, with or without surrounding blanks, turns an option on; a null, an empty value
// or any other text leaves it off.
bool ConfiguracaoLigada(const char* coluna) {
    const Variant v = RetornaConfiguracao(coluna);
    return !v.IsNull() && !v.IsEmpty() && Trim(v.AsString()) == "1";
}

// The transaction calls in this dialog all go through this one connection.
TDatabase& Banco() { return *DataModuleLibrary().Database1; }

// Gives the handlers a readable error in place of a null dereference. CriaControles tests the
// pointer itself, so the dialog can be built without the settlement form, but FormShow cannot run
// without it.
TF_Recebimento_Titulo& Liquidacao() {
    if (!F_Recebimento_Titulo) throw Exception("A liquidação de títulos não está aberta");
    return *F_Recebimento_Titulo;
}

// An editor the user may change (window colour) or only read (button face).
void Editavel(TEdit* e, bool sim) {
    // Read-only is separate from Enabled: the settlement kind or history decides the first, while
    // a new receipt turns on the second. Edit3 and Edit6 need both before the user can type.
    e->SetReadOnly(!sim);
    e->Color = sim ? clWindow : clBtnFace;
}

// Handlers also run while a box is disabled or the form is still being shown, when it may be
// unable to take the focus; the test skips the request then.
void Foca(TWinControl* c) {
    if (c->CanFocus()) c->SetFocus();
}

// The global pick list over the statement; the chosen row's column, or empty when cancelled.
std::string Pesquisa(const std::string& sql, int coluna, bool palavras, const std::function<void(TQuery&)>& liga = {}) {
    // The pick list's query is shared by every search here, so it is closed before its statement
    // is replaced. Parameters are bound by `liga` only after SetText, since they come from the new
    // statement.
    TQuery& q = *PesquisaGlobal().Query;
    q.Close();
    q.SQL.SetText(sql);
    if (liga) liga(q);
    // Selects which column of the SELECT is returned, counting from 1: the history search passes 2
    // to get the code that follows the description.
    PesquisaGlobal().ResultField = coluna;
    PesquisaGlobal().WordSearch = palavras;
    const Variant escolha = PesquisaGlobal().Open();
    return escolha.IsNull() || escolha.IsEmpty() ? std::string() : escolha.AsString();
}

}  // namespace

// Controls are built before the events are hooked up, and FormCreate is called by hand at the end,
// once the form can own the detail dialog.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(TComponent* owner) : TFilter(owner) {
    SetName("F_Recebimento_Titulo_Banco");
    SetCaption("Recebimento Título");
    CriaControles();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FormCreate(this);
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
    // The events are unhooked first so that nothing raised during teardown calls back into a form
    // that is being destroyed.
    OnShow = nullptr;
    OnClose = nullptr;
    FormDestroy(this);
    // The global is cleared only if it still points here, so destroying an older instance does not
    // wipe out a newer one.
    if (F_Recebimento_Titulo_Banco == this) F_Recebimento_Titulo_Banco = nullptr;
}

void TF_Recebimento_Titulo_Banco::CriaControles() {
    TWinControl* p = this;
    CriaControle<TLabel>(this, "lblConta", p, "Conta");
    Edit3 = CriaControle<TEdit>(this, "Edit3", p);
    Edit3->OnExit = [this](TObject* s) { Edit3Exit(s); };
    Edit3->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { Edit3KeyDown(s, k, sh); };
    b_conta = CriaControle<TSpeedButton>(this, "b_conta", p);
    b_conta->OnClick = [this](TObject* s) { b_contaClick(s); };
    Label_NomeConta = CriaControle<TLabel>(this, "Label_NomeConta", p);
    CriaControle<TLabel>(this, "lblBanco", p, "Banco");
    Label_Banco = CriaControle<TLabel>(this, "Label_Banco", p);
    Label_NomeBanco = CriaControle<TLabel>(this, "Label_NomeBanco", p);
    CriaControle<TLabel>(this, "lblAgencia", p, "Agência");
    Label_Agencia = CriaControle<TLabel>(this, "Label_Agencia", p);
    Label_NomeAgencia = CriaControle<TLabel>(this, "Label_NomeAgencia", p);

    CriaControle<TLabel>(this, "lblHistorico", p, "Histórico");
    Edit5 = CriaControle<TEdit>(this, "Edit5", p);
    Edit5->OnExit = [this](TObject* s) { Edit5Exit(s); };
    Edit5->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { Edit5KeyDown(s, k, sh); };
    b_historico = CriaControle<TSpeedButton>(this, "b_historico", p);
    b_historico->OnClick = [this](TObject* s) { b_historicoClick(s); };
    Label_Historico = CriaControle<TLabel>(this, "Label_Historico", p);

    CriaControle<TLabel>(this, "lblEspecie", p, "Espécie");
    Edit6 = CriaControle<TEdit>(this, "Edit6", p);
    Edit6->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { Edit6KeyDown(s, k, sh); };
    b_especie = CriaControle<TSpeedButton>(this, "b_especie", p);
    b_especie->OnClick = [this](TObject* s) { b_especieClick(s); };
    Label_Indice = CriaControle<TLabel>(this, "Label_Indice", p);

    CriaControle<TLabel>(this, "lblDocumento", p, "Documento");
    Edit7 = CriaControle<TEdit>(this, "Edit7", p);
    Edit7->OnExit = [this](TObject* s) { Edit7Exit(s); };
    CriaControle<TLabel>(this, "lblData", p, "Data");
    DateEdit1 = CriaControle<TDateEdit>(this, "DateEdit1", p);
    CriaControle<TLabel>(this, "lblTotal", p, "Total");
    Label_Total = CriaControle<TLabel>(this, "Label_Total", p);

    auto* grupo = CriaControle<TGroupBox>(this, "GroupBox1", p, "Títulos Selecionados");
    b_modifica = CriaControle<TSpeedButton>(this, "b_modifica", grupo, "Modifica");
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui = CriaControle<TSpeedButton>(this, "b_exclui", grupo, "Exclui");
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", grupo);
    // The grid shows the settlement form's own rows, so changes made through the detail dialog
    // need no copying between the two forms.
    if (F_Recebimento_Titulo) DBGrid1->SetDataSource(F_Recebimento_Titulo->DS_Recebimento_Titulo);
    // Rows are changed only through the detail dialog, which the button, the menu and a double
    // click all reach by way of b_modificaClick.
    DBGrid1->SetReadOnly(true);
    static const std::pair<const char*, const char*> kColunas[] = {
        {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Título"}, {"VALOR_BRUTO", "Bruto"},
        {"ACRESCIMOS", "Acréscimos"},  {"DESCONTOS", "Descontos"},  {"VALOR_LIQUIDO", "Líquido"},
    };
    for (const auto& [campo, titulo] : kColunas) DBGrid1->AddColumn(campo, titulo);
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    Modifica1 = CriaItemMenu(this, PopupMenu1, "Modifica1", "&Modifica", "Enter",
                             [this](TObject* s) { Modifica1Click(s); });
    Exclui1 = CriaItemMenu(this, PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del", [this](TObject* s) { Exclui1Click(s); });
    DBGrid1->PopupMenu = PopupMenu1;

    // Enabled by a new receipt's showing.
    for (TControl* c : {static_cast<TControl*>(Edit3), static_cast<TControl*>(Edit6), static_cast<TControl*>(DateEdit1),
                        static_cast<TControl*>(b_especie), static_cast<TControl*>(b_exclui)})
        c->SetEnabled(false);

    // Reads the work table back for GravaRecebimentos. It selects the same fourteen names that
    // kInsereRecebimento binds, so each value can be copied by name.
    Q_Work_Recebimento = CreateComponent<TQuery>(this, "Q_Work_Recebimento");
    Q_Work_Recebimento->SetDatabaseName("Data_Base");
    Q_Work_Recebimento->SQL.SetText(
        "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA,\r\n"
        "       VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2,\r\n"
        "       CONTA_DESCONTO1, CONTA_DESCONTO2\r\n"
        "  FROM WORK_RECEBIMENTO\r\n"
        " ORDER BY SEQUENCIAL_TITULO_RECEBER");
}

void TF_Recebimento_Titulo_Banco::FormCreate(TObject*) {
    F_Recebimento_Titulo_Banco_Detalhe = detalhe_ = new TF_Recebimento_Titulo_Banco_Detalhe(this);
}

void TF_Recebimento_Titulo_Banco::FormDestroy(TObject*) {
    // The detail is owned by this dialog and goes with it.
    if (F_Recebimento_Titulo_Banco_Detalhe == detalhe_) F_Recebimento_Titulo_Banco_Detalhe = nullptr;
}

// Prepares the dialog in an order that matters: a new receipt first enables its controls, then the
// settlement kind fills in account and history, and the history's own flag has the last word on
// the species button.
void TF_Recebimento_Titulo_Banco::FormShow(TObject*) {
    if (ConfiguracaoLigada("GERA_DOC_SEQUENCIAL_BANCARIO")) {
        // With this option on, one number serves as both the suggested document and the movement
        // key. It is kept in seq_movimento_bancario, so GravaMovimento uses the same key even if
        // the user retypes the document.
        seq_movimento_bancario = ProximoSequencial(kSequencia);
        Edit7->SetText(FloatToStr(seq_movimento_bancario));
    }
    if (operacao == "N") {
        for (TControl* c : {static_cast<TControl*>(Edit3), static_cast<TControl*>(Edit6),
                            static_cast<TControl*>(DateEdit1), static_cast<TControl*>(b_especie),
                            static_cast<TControl*>(b_exclui)})
            c->SetEnabled(true);
    }
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kTipoBaixa);
    // A blank or non-numeric kind becomes 0 instead of raising an error while the dialog opens.
    q->ParamByName("tipo_baixa").SetAsInteger(StrToIntDef(Trim(Liquidacao().Edit3->Text()), 0));
    q->Open();
    const bool alteraConta = Numero(q->FieldByName("PERMITE_ALTERAR_CONTA")) != 0;
    const bool alteraHistorico = Numero(q->FieldByName("PERMITE_ALTERAR_HISTORICO")) != 0;
    // Only the account number is filled in here. The labels and seq_conta stay unset until
    // Edit3Exit runs, at the latest when OK is pressed.
    Edit3->SetText(q->FieldByName("NUMERO_CONTA")->AsString());
    Editavel(Edit3, alteraConta);
    b_conta->SetEnabled(alteraConta);
    Edit5->SetText(q->FieldByName("CODIGO_HISTORICO_BANCARIO")->AsString());
    // Loads the description and species of the default history. The null sender keeps it quiet
    // when the kind has no default, since the user has not typed anything yet.
    Edit5Exit(nullptr);
    Editavel(Edit5, alteraHistorico);
    b_historico->SetEnabled(alteraHistorico);
}

// Discards work left uncommitted however the dialog is closed. After a successful OK the commit
// has already ended that transaction, so the receipt is not undone.
void TF_Recebimento_Titulo_Banco::FormClose(TObject*, TCloseAction&) {
    if (Banco().InTransaction()) Banco().Rollback();
}

// ---- account

std::string TF_Recebimento_Titulo_Banco::CondicaoConta() {
    // This fragment starts with "and" and uses the alias C, so it must follow a WHERE clause whose
    // account table is named C. The typed lookup and the pick list share it, so both accept the
    // same accounts.
    std::string condicao =
        "  and C.Ativa = 'S' \r\n"
        "  AND vorna_fin.pkg_tipo_baixa.permissao_conta_corrente(:tipo_baixa, c.sequencial_conta_corrente) = 1\r\n";
    // Widens the match to two cases: the account belongs to the local company itself, or to a
    // company that has the local one registered as its branch.
    if (ConfiguracaoLigada("UTILIZA_EMPRESA_LOCAL"))
        condicao +=
            "  AND (   C.codigo_empresa = :local\r\n"
            "       OR C.codigo_empresa IN (SELECT f.codigo_empresa FROM vorna_fis.filial f\r\n"
            "                                WHERE f.codigo_empresa_filial = :local))\r\n";
    return condicao;
}

void TF_Recebimento_Titulo_Banco::ParametrosConta(TQuery& q) const {
    q.ParamByName("tipo_baixa").SetAsInteger(StrToIntDef(Trim(Liquidacao().Edit3->Text()), 0));
    // The :local parameter exists only when CondicaoConta added the company filter, so it is
    // looked up before being bound. Call this after the statement's text is set.
    if (q.Params().FindParam("local")) q.ParamByName("local").SetAsFloat(Liquidacao().EmpresaLocal());
}

// Turns the typed account number into seq_conta and the bank and branch labels. An account that is
// inactive, not permitted for the settlement kind or outside the company filter is treated the
// same as one that does not exist.
void TF_Recebimento_Titulo_Banco::Edit3Exit(TObject* sender) {
    const std::string conta = Trim(Edit3->Text());
    for (TLabel* l : {Label_NomeConta, Label_Banco, Label_NomeBanco, Label_Agencia, Label_NomeAgencia})
        l->SetCaption("");
    // Cleared before the lookup, so a failed search cannot leave the previous account's key behind
    // for the document check or the movement.
    seq_conta = 0;
    // An empty box is left for "OK" to report as missing data.
    if (conta.empty()) return;
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(
        "select C.sequencial_conta_corrente, C.numero_conta, C.nome,\r\n"
        "       B.codigo_banco, B.nome nome_banco, A.codigo_agencia, A.nome nome_agencia\r\n"
        "  from vorna_fin.conta_corrente C, vorna_fin.agencia A, vorna_fin.banco B\r\n"
        " where C.numero_conta = :conta\r\n"
        "  and A.sequencial_agencia = C.sequencial_agencia\r\n"
        "  and B.codigo_banco = A.codigo_banco\r\n" +
        CondicaoConta());
    q->ParamByName("conta").SetAsString(conta);
    ParametrosConta(*q);
    q->Open();
    if (q->IsEmpty()) {
        if (sender) MessageDlg("Número de Conta Corrente Inválido !", mtError, {mbOK});
        Foca(Edit3);
        // Abort raises a silent exception, which also stops B_OKClick when it is the caller,
        // before a transaction is started.
        Abort();
    }
    seq_conta = Numero(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE"));
    Label_NomeConta->SetCaption(q->FieldByName("NOME")->AsString());
    Label_Banco->SetCaption(q->FieldByName("CODIGO_BANCO")->AsString());
    Label_Agencia->SetCaption(q->FieldByName("CODIGO_AGENCIA")->AsString());
    Label_NomeBanco->SetCaption(q->FieldByName("NOME_BANCO")->AsString());
    Label_NomeAgencia->SetCaption(q->FieldByName("NOME_AGENCIA")->AsString());
}

void TF_Recebimento_Titulo_Banco::b_contaClick(TObject*) {
    const std::string conta = Pesquisa(
        "select C.numero_conta \"Conta\", C.nome \"Nome\", A.nome \"Agência\"\r\n"
        "  from vorna_fin.conta_corrente C, vorna_fin.agencia A, vorna_fin.banco B\r\n"
        " where A.sequencial_agencia = C.sequencial_agencia\r\n"
        "  and B.codigo_banco = A.codigo_banco\r\n" +
            CondicaoConta() + "  and c.nome like :WordSearch",
        1, true, [this](TQuery& q) { ParametrosConta(q); });
    // An empty result means the search was cancelled, and the account already typed stays as it
    // was.
    if (conta.empty()) return;
    Edit3->SetText(conta);
    // Setting the text does not fire the exit event, so the lookup is called directly to refresh
    // seq_conta and the labels.
    Edit3Exit(Edit3);
}

void TF_Recebimento_Titulo_Banco::Edit3KeyDown(TObject* sender, unsigned short& key, TShiftState) {
    // The shortcut respects the button's state; without this test F3 would let the user replace an
    // account the settlement kind has locked.
    if (key == VK_F3 && b_conta->Enabled()) b_contaClick(sender);
}

// ---- history and species

void TF_Recebimento_Titulo_Banco::Edit5Exit(TObject* sender) {
    // The history drives the species: each run overwrites Edit6 with the history's species and
    // sets whether it may be changed. An empty code returns early and leaves the species as it
    // was.
    const std::string codigo = Trim(Edit5->Text());
    if (codigo.empty()) {
        if (sender) MessageDlg("Histórico Inexistente !", mtError, {mbOK});
        Label_Historico->SetCaption("-");
        Foca(Edit5);
        return;
    }
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText("select descricao, codigo_especie_movimento, permite_alterar_especie\r\n"
                   "  from vorna_fin.historico_bancario\r\n"
                   " where codigo_historico_bancario = :codigo");
    q->ParamByName("codigo").SetAsString(codigo);
    q->Open();
    Label_Historico->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    Edit6->SetText(q->FieldByName("CODIGO_ESPECIE_MOVIMENTO")->AsString());
    const bool alteraEspecie = Numero(q->FieldByName("PERMITE_ALTERAR_ESPECIE")) != 0;
    Editavel(Edit6, alteraEspecie);
    b_especie->SetEnabled(alteraEspecie);
}

void TF_Recebimento_Titulo_Banco::b_historicoClick(TObject*) {
    const std::string codigo = Pesquisa("SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\"\r\n"
                                        "  FROM VORNA_FIN.HISTORICO_BANCARIO\r\n"
                                        " WHERE descricao like :wordsearch ",
                                        2, true);
    if (codigo.empty()) return;
    Edit5->SetText(codigo);
    // Passing the box as sender makes this behave as if the user had left it, so the description,
    // species and lock follow the chosen code.
    Edit5Exit(Edit5);
}

void TF_Recebimento_Titulo_Banco::Edit5KeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key == VK_F3 && b_historico->Enabled()) b_historicoClick(sender);
}

void TF_Recebimento_Titulo_Banco::b_especieClick(TObject*) {
    // No :wordsearch appears in this statement, hence the false flag. The species has no label or
    // dependent field, so the chosen code is simply put in the box.
    const std::string especie = Pesquisa("SELECT CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\"\r\n"
                                         "  FROM VORNA_FIN.ESPECIE_MOVIMENTO\r\n"
                                         " WHERE tipo = 'C'  ",
                                         1, false);
    if (!especie.empty()) Edit6->SetText(especie);
}

void TF_Recebimento_Titulo_Banco::Edit6KeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key == VK_F3 && b_especie->Enabled()) b_especieClick(sender);
}

// ---- document

void TF_Recebimento_Titulo_Banco::Edit7Exit(TObject*) {
    // Duplicates are looked for only when documents are numbered from the sequence; otherwise a
    // repeated number is accepted without a query.
    if (!ConfiguracaoLigada("GERA_DOC_SEQUENCIAL_BANCARIO")) return;
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    // Both sides are trimmed, so a stored "123 " still matches a typed "123". A document counts as
    // repeated only when account and species match too.
    q->SQL.SetText("select 1 from vorna_fin.movimento_bancario \r\n"
                   " where sequencial_conta_corrente = :conta\r\n"
                   "   and trim(documento) = :documento\r\n"
                   "   and trim(codigo_especie_movimento) = :especie");
    // This is 0 until Edit3Exit has found the account, which is why B_OKClick runs that handler
    // first and then repeats this check.
    q->ParamByName("conta").SetAsFloat(seq_conta);
    q->ParamByName("documento").SetAsString(Trim(Edit7->Text()));
    q->ParamByName("especie").SetAsString(Trim(Edit6->Text()));
    q->Open();
    if (q->IsEmpty()) return;
    MessageDlg("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !", mtError, {mbOK});
    Foca(Edit7);
    Abort();
}

// ---- work rows

void TF_Recebimento_Titulo_Banco::AtualizaTotal() {
    TQuery& w = *Liquidacao().Q_Recebimento_Titulo;
    double total = 0;
    if (w.Active() && !w.IsEmpty()) {
        // The sum has to walk the same query the grid displays, so the user's row is remembered
        // and the controls are detached to keep the grid from scrolling along.
        const TBookmark marca = w.GetBookmark();
        w.DisableControls();
        for (w.First(); !w.Eof(); w.Next()) total += Numero(w.FieldByName("VALOR_LIQUIDO"));
        w.GotoBookmark(marca);
        w.EnableControls();
    }
    Label_Total->SetCaption(FormatFloat(kFormatoTotal, total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(TObject*) {
    TQuery& w = *Liquidacao().Q_Recebimento_Titulo;
    // Without an open query holding at least one row, there is no current record to hand to the
    // detail dialog.
    if (!w.Active() || w.IsEmpty()) return;
    detalhe_->AlteraRegistro(w);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::Modifica1Click(TObject* sender) { b_modificaClick(sender); }

void TF_Recebimento_Titulo_Banco::DBGrid1DblClick(TObject* sender) { b_modificaClick(sender); }

void TF_Recebimento_Titulo_Banco::b_excluiClick(TObject*) {
    TQuery& w = *Liquidacao().Q_Recebimento_Titulo;
    if (!w.Active() || w.IsEmpty()) return;
    detalhe_->ExcluiRegistro(w);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::Exclui1Click(TObject* sender) {
    // The menu item stays separate from the button, so it checks the button's state to keep
    // deletion limited to new receipts.
    if (b_exclui->Enabled()) b_excluiClick(sender);
}

// ---- confirmation

void TF_Recebimento_Titulo_Banco::B_OKClick(TObject* sender) {
    Edit3Exit(sender);
    Edit7Exit(sender);
    // An empty account passes through Edit3Exit without a message and is caught here; a date of 0
    // means the date box is blank.
    if (Trim(Edit3->Text()).empty() || Trim(Edit6->Text()).empty() || DateEdit1->Date() == 0 ||
        Trim(Edit5->Text()).empty()) {
        MessageDlg("Falta Dados !", mtError, {mbOK});
        return;
    }
    TQuery& w = *Liquidacao().Q_Recebimento_Titulo;
    // Summed again from the rows, not read from the label: net values of 100 and 50.50 give a
    // movement of 150.50. A closed query leaves the total at 0.
    double total = 0;
    if (w.Active())
        for (w.First(); !w.Eof(); w.Next()) total += Numero(w.FieldByName("VALOR_LIQUIDO"));
    // Opened before the titles are checked, so that the check and the writes belong to one
    // transaction.
    if (!Banco().InTransaction()) Banco().StartTransaction();
    // Nothing is written over a title another session settled or changed since it was listed.
    try {
        Liquidacao().ConfereTitulosLidos();
    } catch (...) {
        if (Banco().InTransaction()) Banco().Rollback();
        throw;
    }
    // The order is fixed: the receipts copy their key and date from the movement just written.
    // Each step rolls back and rethrows on failure, so the commit is reached only when both
    // succeed.
    GravaMovimento(total);
    GravaRecebimentos();
    Banco().Commit();
    Liquidacao().Reativa_Sql();
    ModalResult = mrOk;
}

// Inserts the single bank movement that carries the total of all the receipts. It expects the
// caller's transaction to be open and leaves the commit to the caller.
void TF_Recebimento_Titulo_Banco::GravaMovimento(double total) {
    TQuery& m = *Liquidacao().Q_Movimento;
    try {
        const double chave = ConfiguracaoLigada("GERA_DOC_SEQUENCIAL_BANCARIO") ? seq_movimento_bancario
                                                                                 : ProximoSequencial(kSequencia);
        m.Insert();
        m.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->SetAsFloat(chave);
        m.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(seq_conta);
        m.FieldByName("DATA")->SetAsDateTime(DateEdit1->Date());
        // A history code that is not a whole number raises an error here; being inside the try, it
        // also cancels the insert and rolls back.
        m.FieldByName("CODIGO_HISTORICO")->SetAsInteger(StrToInt(Trim(Edit5->Text())));
        m.FieldByName("CODIGO_ESPECIE_MOVIMENTO")->SetAsString(Edit6->Text());
        m.FieldByName("DOCUMENTO")->SetAsString(Edit7->Text());
        m.FieldByName("ORIGEM")->SetAsString("R");
        m.FieldByName("VALOR")->SetAsFloat(total);
        // Post only places the row in the update cache, ApplyUpdates sends it to the database, and
        // CommitUpdates empties the cache. The database commit itself comes later, in B_OKClick.
        m.Post();
        m.ApplyUpdates();
        m.CommitUpdates();
    } catch (...) {
        // Cancel drops a row that was still being filled in; CancelUpdates drops one that was
        // posted but not applied. Together they keep a retry from sending the failed movement
        // again.
        if (m.State() == dsInsert || m.State() == dsEdit) m.Cancel();
        m.CancelUpdates();
        if (Banco().InTransaction()) Banco().Rollback();
        throw;
    }
}

void TF_Recebimento_Titulo_Banco::GravaRecebimentos() {
    TQuery& m = *Liquidacao().Q_Movimento;
    try {
        auto u = std::make_unique<TQuery>();
        u->SetDatabaseName("Data_Base");
        // The statement has no WHERE: every row of the work table gets the new movement's key and
        // date, which ties all the receipts to that one movement.
        u->SQL.SetText("UPDATE work_recebimento\r\n"
                       "SET work_recebimento.sequencial_movimento_bancario = :movimento, \r\n"
                       "    work_recebimento.data = :data");
        // Read from the movement's current row, so GravaMovimento must have run and the cursor
        // must not have moved since.
        u->ParamByName("movimento").SetAsFloat(Numero(m.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")));
        u->ParamByName("data").SetAsDateTime(m.FieldByName("DATA")->AsDateTime());
        u->ExecSQL();
        TQuery& r = *Q_Work_Recebimento;
        // Closed and reopened so that the rows are read after the update and carry the new key and
        // date.
        r.Close();
        r.Open();
        auto insere = std::make_unique<TQuery>();
        insere->SetDatabaseName("Data_Base");
        insere->SQL.SetText(kInsereRecebimento);
        // Opening the query already places it on the first row, and with no work rows the loop
        // inserts nothing.
        for (; !r.Eof(); r.Next()) {
            for (const char* c : kColunasNumericas) insere->ParamByName(c).SetAsFloat(Numero(r.FieldByName(c)));
            insere->ParamByName("DATA").SetAsDateTime(r.FieldByName("DATA")->AsDateTime());
            insere->ExecSQL();
        }
        r.Close();
    } catch (...) {
        // Closed here as well, because an error inside the loop skips the normal Close; the
        // rollback then removes the movement along with any receipts already inserted.
        Q_Work_Recebimento->Close();
        if (Banco().InTransaction()) Banco().Rollback();
        throw;
    }
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(TObject*) {
    Close();
    TQuery& w = *Liquidacao().Q_Recebimento_Titulo;
    // Drops the pending changes to the selected titles held in the settlement form's query, which
    // outlives this dialog and would otherwise keep them.
    if (w.Active()) w.CancelUpdates();
}

}  // namespace vorna
