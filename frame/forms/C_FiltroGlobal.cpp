/*
 * Lets the user compose a where clause and an order list, then turns them into a new statement
 * around the caller's base SQL. Filtro loads the field lists and parameters from the caller's
 * query; the buttons append fragments to MemoWhere or move names between the two order lists;
 * B_OKClick joins it all and test-runs it on Query1. SQL_MAINTABLE and CONDICAO_EXTRA must be set
 * before Filtro is called, since the OK step reads both. The memo and the chosen order are not
 * cleared between calls, so the next call starts from the last filter.
 */
#include "frame/forms/C_FiltroGlobal.h"

#include <algorithm>

#include "frame/forms/FormKit.h"
#include "frame/forms/PesquisaKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Query.h"
#include "platform/db/SqlLexer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna {

// Starts null, and the constructor does not set it, so whoever creates the dialog must assign it
// before use.
TF_FiltroGlobal* F_FiltroGlobal = nullptr;

namespace {

// The exception's own text is appended to this, and the closing \r puts that text on a new line.
constexpr const char* kErroFiltro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

enum class TOperacao { Comparacao, Like, Periodo, Texto };

// One operator button; operacao decides how CriaOperadores reads argumento.
struct TOperador {
    const char* nome;
    const char* caption;
    const char* hint;
    TOperacao operacao;
    const char* argumento;   // input box title, LIKE option or the text appended
};

// Each row becomes one button. In the Comparacao rows the caption is also the SQL operator written
// to the memo, so rewording or translating such a caption changes the statement.
constexpr TOperador kOperadores[] = {
    {"SpeedButton3", "=", "Igual", TOperacao::Comparacao, "Valor igual a"},
    {"SpeedButton6", "<>", "Diferente", TOperacao::Comparacao, "Diferente de"},
    {"SpeedButton14", "<", "Menor", TOperacao::Comparacao, "Menor que"},
    {"SpeedButton16", ">", "Maior", TOperacao::Comparacao, "Maior que"},
    {"SpeedButton13", "<=", "Menor ou Igual", TOperacao::Comparacao, "Menor ou igual a"},
    {"SpeedButton15", ">=", "Maior ou Igual", TOperacao::Comparacao, "Maior ou igual a"},
    {"SpeedButton7", "Iniciado por", "", TOperacao::Like, "1"},
    {"SpeedButton11", "Contendo", "", TOperacao::Like, "2"},
    {"SpeedButton10", "Finalizado por", "", TOperacao::Like, "3"},
    {"SpeedButton12", "Período", "", TOperacao::Periodo, ""},
    {"SpeedButton9", "E", "", TOperacao::Texto, " AND "},
    {"SpeedButton8", "OU", "", TOperacao::Texto, " OR "},
    {"SpeedButton4", "(", "Abre Parênteses", TOperacao::Texto, " ( "},
    {"SpeedButton5", ")", "Fecha Parênteses", TOperacao::Texto, " ) "},
};

// Indexed by the LIKE option, 1 to 3; the empty slot 0 only keeps the numbers aligned.
constexpr const char* kTitulosLike[] = {"", "Iniciado por", "Contendo", "Finalizado por"};

// Makes a SQL text literal; inner quotes are doubled so they don't end it: D'Avila becomes
// 'D''Avila'.
std::string Aspas(const std::string& valor) { return "'" + StringReplace(valor, "'", "''", rfReplaceAll) + "'"; }

// Sorts without regard to case on a copy of the items, then refills the list. Item positions
// change, so an index taken before the call no longer points to the same name.
void OrdenaItens(TStringList& itens) {
    std::vector<std::string> v = itens.Items();
    std::sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    itens.Clear();
    for (std::string& s : v) itens.Add(std::move(s));
}

// One read-only query: no second statement after a ";" and nothing but a SELECT.
void VerificaConsultaUnica(const std::string& sql) {
    bool primeira = true;
    for (const sql::Token& t : sql::Tokenize(sql)) {
        if (t.Blank()) continue;
        if (primeira && !t.Is("SELECT")) throw Exception("O filtro deve ser uma consulta.");
        primeira = false;
        if (t.IsOp(";")) throw Exception("O filtro deve ser uma única consulta, sem outros comandos.");
    }
}

// The hint must not be null, because its first character is read; an empty one turns hint display
// off.
TSpeedButton* Botao(TF_FiltroGlobal* f, TWinControl* pai, const char* nome, const char* caption, const char* hint,
                    TNotifyEvent onClick) {
    auto* b = CreateComponent<TSpeedButton>(f, nome, pai);
    b->SetCaption(caption);
    b->Hint = hint;
    b->ShowHint = *hint != 0;
    b->OnClick = std::move(onClick);
    return b;
}

// SetCaption is compiled for each T even when the caption is empty, so this works only for
// controls that have that method.
template <class T> T* Controle(TF_FiltroGlobal* f, const char* nome, TWinControl* pai, const char* caption = "") {
    T* c = CreateComponent<T>(f, nome, pai);
    if (*caption) c->SetCaption(caption);
    return c;
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(TComponent* owner) : TForm(owner) {
    SetName("F_FiltroGlobal");
    SetCaption("Filtro");
    BorderStyle = TBorderStyle::bsDialog;
    Position = TPosition::poScreenCenter;
    Width = 560;
    Height = 420;

    const TBarraFerramentas barra = CriaBarraFerramentas(this, 67, 25, false);
    SetCaption("Filtro");
    Panel_ToolBar = barra.Panel_ToolBar;
    ToolBar1 = barra.ToolBar1;
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });

    PageControl1 = Controle<TPageControl>(this, "PageControl1", this);
    PageControl1->Align = TAlign::alClient;
    TabSheet1 = Controle<TTabSheet>(this, "TabSheet1", PageControl1, "Critério de Seleção");
    TabSheet1->SetPageControl(PageControl1);
    Label1 = Controle<TLabel>(this, "Label1", TabSheet1, "Campos disponíveis");
    ListFieldWhere = Controle<TListBox>(this, "ListFieldWhere", TabSheet1);
    ListFieldWhere->Sorted = true;
    ListFieldWhere->SetTabOrder(0);
    ListFieldWhere->OnDblClick = [](TObject*) {};
    Label2 = Controle<TLabel>(this, "Label2", TabSheet1, "Critério");
    MemoWhere = Controle<TMemo>(this, "MemoWhere", TabSheet1);
    MemoWhere->SetTabOrder(1);
    SpeedButton1 = Botao(this, TabSheet1, "SpeedButton1", "&Limpar", "", [this](TObject*) { MemoWhere->SetText(""); });
    // StrWhere is the memo text as it stood when Filtro was called, so this undoes the edits made
    // since then.
    SpeedButton2 = Botao(this, TabSheet1, "SpeedButton2", "&Restaurar", "", [this](TObject*) { MemoWhere->SetText(StrWhere); });
    GroupBox1 = Controle<TGroupBox>(this, "GroupBox1", TabSheet1, "Operadores");
    CriaOperadores();

    TabSheet2 = Controle<TTabSheet>(this, "TabSheet2", PageControl1, "Classificação");
    TabSheet2->SetPageControl(PageControl1);
    Label3 = Controle<TLabel>(this, "Label3", TabSheet2, "Campos disponíveis");
    ListFieldOrder = Controle<TListBox>(this, "ListFieldOrder", TabSheet2);
    ListFieldOrder->Sorted = true;
    Label4 = Controle<TLabel>(this, "Label4", TabSheet2, "Classificar por");
    ListFieldOrderSelect = Controle<TListBox>(this, "ListFieldOrderSelect", TabSheet2);
    B_adiciona = Botao(this, TabSheet2, "B_adiciona", "&Adiciona >>", "", [this](TObject* s) { B_adicionaClick(s); });
    B_Remove = Botao(this, TabSheet2, "B_Remove", "<< &Remove", "", [this](TObject* s) { B_RemoveClick(s); });
    ckDesc = Controle<TCheckBox>(this, "ckDesc", TabSheet2, "Decrescente");
    ListFieldOrder->OnDblClick = [this](TObject*) { B_adiciona->Click(); };
    ListFieldOrderSelect->OnDblClick = [this](TObject*) { B_Remove->Click(); };
    PageControl1->SetActivePage(TabSheet1);

    // Used only for the trial run in B_OKClick; the caller's own query is not opened or changed
    // here.
    Query1 = CreateComponent<TQuery>(this, "Query1");
    Query1->SetDatabaseName("Data_Base");
}

void TF_FiltroGlobal::CriaOperadores() {
    // The lambdas keep a reference to op, which is valid only because kOperadores has static
    // storage; iterating over a local copy would leave them dangling.
    for (const TOperador& op : kOperadores) {
        TNotifyEvent clique;
        switch (op.operacao) {
            case TOperacao::Comparacao:
                clique = [this, &op](TObject*) { Acrescenta(Expressao(op.argumento, op.caption)); };
                break;
            case TOperacao::Like:
                // The option is stored as a digit character: '2' - '0' gives 2, the "Contendo"
                // pattern.
                clique = [this, &op](TObject*) { Acrescenta(ExpressaoLike(op.argumento[0] - '0')); };
                break;
            case TOperacao::Periodo: clique = [this](TObject* s) { PeriodoClick(s); }; break;
            case TOperacao::Texto: clique = [this, &op](TObject*) { Acrescenta(op.argumento); }; break;
        }
        Botao(this, GroupBox1, op.nome, op.caption, op.hint, std::move(clique));
    }
}

// Adds at the end of the memo, wherever the cursor is. The fragments bring their own blanks, so
// they can be joined directly.
void TF_FiltroGlobal::Acrescenta(const std::string& texto) { MemoWhere->SetText(MemoWhere->Text() + texto); }

// An empty result means no field is selected, and the callers test for it.
std::string TF_FiltroGlobal::CampoSelecionado() const {
    const int i = ListFieldWhere->ItemIndex();
    return i >= 0 && i < ListFieldWhere->Items.Count() ? ListFieldWhere->Items[i] : std::string();
}

// Keeps the address of MainTable, which the value formatting and search check read later, so the
// query must outlive the dialog's use of it.
std::string TF_FiltroGlobal::Filtro(TQuery& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    ParametersCount = MTable->ParamCount();
    for (int i = 0; i < ParametersCount; ++i) {
        const TParam& p = MTable->Params()[i];
        ParametersValues.push_back({p.Value(), p.Name(), p.DataType});
    }
    const TStringList& ordem = ListFieldOrderSelect->Items;
    ListFieldWhere->Items.Clear();
    ListFieldOrder->Items.Clear();
    for (int i = 0; i < MTable->FieldCount(); ++i) {
        const std::string nome = MTable->Fields()[i]->FieldName();
        ListFieldWhere->Items.Add(nome);
        // A field already in the chosen order, plain or with " desc", stays out of the available
        // list, so it can't be picked twice.
        if (ordem.IndexOf(nome) < 0 && ordem.IndexOf(nome + " desc") < 0) ListFieldOrder->Items.Add(nome);
    }
    OrdenaItens(ListFieldWhere->Items);
    OrdenaItens(ListFieldOrder->Items);
    StrWhere = MemoWhere->Text();
    // If the check fails, B_OKClick leaves by exception and the return below it is not reached.
    if (Oculto) {
        B_OKClick(this);
        return ResultCommand;
    }
    // On cancel the unchanged SQL goes back, so a caller that compares the texts sees no
    // difference.
    return ShowModal() == mrOk ? ResultCommand : MTable->SQL.Text();
}

void TF_FiltroGlobal::B_OKClick(TObject*) {
    const std::string M = MemoWhere->Text();
    const std::string& E = CONDICAO_EXTRA;
    const bool temM = !Trim(M).empty(), temE = !Trim(E).empty();
    // The parentheses keep an OR inside one part from mixing with the AND: "A = 1 OR B = 2" with
    // extra "C = 3" gives "(A = 1 OR B = 2) AND (C = 3)".
    const std::string C = temM && temE ? "(" + M + ") AND (" + E + ")"
                          : temM       ? "(" + M + ")"
                          : temE       ? "(" + E + ")"
                                       : "";
    // The base SQL becomes a subquery, so the criterion and order name its result columns and its
    // own where clause needs no editing.
    const std::string cabeca = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    std::string ordem;
    // CommaText puts quotes around items that contain a blank, which is why the text must pass
    // through AjustaOrdenacao.
    if (ListFieldOrderSelect->Items.Count() > 0)
        ordem = std::string(kMarcadorOrderBy) + " order by " +
                AjustaOrdenacao(Trim(ListFieldOrderSelect->Items.CommaText()));
    // The false condition makes the database check names and syntax without returning rows. C is
    // already in parentheses, so "and 1 = 0" applies to the whole criterion.
    const std::string verificacao =
        cabeca + (C.empty() ? " where 1 = 0" : " where " + Trim(C) + " and 1 = 0") + ordem;
    // Assigned before the check, but Filtro returns it only when B_OKClick finishes normally.
    ResultCommand = cabeca + (C.empty() ? "" : " where " + Trim(C)) + ordem;
    try {
        // Must come before Open, so that a refused text is not sent to the database.
        VerificaConsultaUnica(ResultCommand);
        Query1->Close();
        Query1->SQL.SetText(verificacao);
        // The base SQL still holds its parameters, so the trial needs the values saved by Filtro.
        // The type is set after the value so that the saved type is the one that stands.
        for (const TParametroFiltro& p : ParametersValues) {
            TParam& q = Query1->ParamByName(p.Nome);
            q.SetValue(p.Valor);
            q.DataType = p.Tipo;
        }
        Query1->Open();
        Query1->Close();
    } catch (const EAbort&) {
        // An abort passes on without a message; other errors are shown first and then become an
        // abort, which leaves ModalResult unset and the dialog open.
        throw;
    } catch (const std::exception& e) {
        MessageDlg(kErroFiltro + std::string(e.what()), mtError, {mbOK});
        Abort();
    }
    ModalResult = mrOk;
}

void TF_FiltroGlobal::B_CancelaClick(TObject*) { ModalResult = mrCancel; }

// Moves the direction out of the quotes, one item per pass: NOME,"DATA desc" becomes NOME,"DATA"
// desc. Five characters are " desc" and the sixth is the quote being moved. A repaired item no
// longer matches, so the loop ends.
std::string TF_FiltroGlobal::AjustaOrdenacao(std::string texto) {
    for (;;) {
        const std::string maiusculo = UpperCase(texto);
        const size_t p = maiusculo.find(" DESC\"");
        if (p == std::string::npos) return texto;
        texto = texto.substr(0, p) + "\"" + texto.substr(p, 5) + texto.substr(p + 6);
    }
}

// Formats by the class of the selected field: text is quoted, a date becomes a TO_DATE call, and
// anything else, including an unknown field, goes in as typed.
std::string TF_FiltroGlobal::FormataValor(const std::string& valor) {
    TField* campo = MTable ? MTable->FindField(CampoSelecionado()) : nullptr;
    const std::string classe = campo ? campo->ClassName() : "";
    if (classe == "TStringField") return Aspas(valor);
    if (classe == "TDateTimeField") {
        TDateTime data = 0;
        if (!TryStrToDate(valor, data)) {
            MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", mtError, {mbOK});
            Abort();
        }
        // Only day, month and year are written. Oracle accepts the slashes although the mask has
        // hyphens.
        return "TO_DATE('" + FormatDateTime("dd/mm/yyyy", data) + "', 'DD-MM-YYYY')";
    }
    return valor;
}

std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    const std::string resposta = InputBox(titulo, "", "");
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return "";
    }
    // An empty answer, which is also the box's default, yields no text, so the memo stays as it
    // was.
    if (resposta.empty()) return "";
    return " " + NomeColunaSQL(campo) + " " + Trim(operador) + " " + FormataValor(resposta);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) throw Exception("Nenhum campo foi selecionado !");
    const std::string resposta = InputBox(kTitulosLike[opcao], "", "");
    if (resposta.empty()) return "";
    if (MTable) ConfereTextoPesquisa(*MTable, campo, resposta);
    const std::string v = StringReplace(Trim(resposta), "'", "''", rfReplaceAll);
    // For AB, option 1 gives 'AB%', option 2 '%AB%' and option 3 '%AB'.
    const std::string padrao = opcao == 1 ? "'" + v + "%'" : opcao == 2 ? "'%" + v + "%'" : "'%" + v + "'";
    return " " + NomeColunaSQL(campo) + " like " + padrao;
}

void TF_FiltroGlobal::PeriodoClick(TObject*) {
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return;
    }
    // An invalid date aborts inside FormataValor, before anything is appended, so the memo never
    // gets half a range.
    const std::string inicial = FormataValor(InputBox("Valor Inicial", "", ""));
    const std::string final_ = FormataValor(InputBox("Valor Final", "", ""));
    // A blank after BETWEEN: a number or a TO_DATE call must not run into the keyword.
    Acrescenta(" " + NomeColunaSQL(campo) + " BETWEEN " + inicial + " AND " + final_);
}

void TF_FiltroGlobal::B_adicionaClick(TObject*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    const std::string nome = ListFieldOrder->Items[i];
    // The direction is stored as a suffix of the item, and the order of adding is the sort
    // priority. Filtro and B_RemoveClick rely on this exact " desc" form.
    ListFieldOrderSelect->Items.Add(ckDesc->Checked() ? nome + " desc" : nome);
    ListFieldOrder->Items.Delete(i);
    ListFieldOrder->SetItemIndex(-1);
}

void TF_FiltroGlobal::B_RemoveClick(TObject*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string nome = ListFieldOrderSelect->Items[i];
    // Cuts the five characters of " desc", so "DATA desc" returns to the available list as "DATA".
    if (EndsText(" desc", nome)) nome = nome.substr(0, nome.size() - 5);
    ListFieldOrder->Items.Add(nome);
    OrdenaItens(ListFieldOrder->Items);
    ListFieldOrderSelect->Items.Delete(i);
    ListFieldOrderSelect->SetItemIndex(-1);
}

}  // namespace vorna
