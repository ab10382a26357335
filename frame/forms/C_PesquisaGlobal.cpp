/*
 * Shows a modal pick list over a query the caller has prepared, and reorders a grid's query when a
 * column title is clicked. Open() runs the dialog: FormShow opens the query, either as it stands
 * or through B_PesquisaClick, which turns the typed word into a % pattern for the WordSearch
 * parameter. The OK and Cancela buttons only set ModalResult; Open() then reads the current row
 * while the query is still open and closes it on the way out. A title click goes to
 * AlternaOrdemColuna, which splits the SQL text, rebuilds it with another order by and puts the
 * old text back if the new one fails.
 */
#include "frame/forms/C_PesquisaGlobal.h"

#include <memory>

#include "frame/U_Library.h"
#include "frame/forms/FormKit.h"
#include "frame/forms/PesquisaKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"

namespace vorna {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

// The error call has to leave by an exception, because the line after it dereferences the pointer.
TF_PesquisaGlobal& PesquisaGlobal() {
    if (!F_PesquisaGlobal) FaltaObjetoDaBiblioteca("F_PesquisaGlobal");
    return *F_PesquisaGlobal;
}

namespace {

TRadioButton* Radio(TF_PesquisaGlobal* f, const char* nome, const char* caption, const char* hint) {
    auto* r = CreateComponent<TRadioButton>(f, nome, f->Panel1);
    r->SetCaption(caption);
    r->Hint = hint;
    r->ShowHint = true;
    return r;
}

// Lowers only A to Z and leaves other bytes, such as those of accented letters, alone. The length
// stays the same, so a position found in the result is also valid in the original text;
// SeparaPartes depends on that.
std::string MinusculasAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

struct TParametroGuardado {
    std::string nome;
    std::unique_ptr<TParam> valor;
};

// Copies each parameter into a TParam of its own, so the values survive when the query's SQL, and
// with it the parameter list, is rewritten.
std::vector<TParametroGuardado> GuardaParametros(TQuery& q) {
    std::vector<TParametroGuardado> guardados;
    for (int i = 0; i < q.ParamCount(); ++i) {
        TParam& p = q.Params()[i];
        auto copia = std::make_unique<TParam>(p.Name());
        copia->Assign(p);
        guardados.push_back({p.Name(), std::move(copia)});
    }
    return guardados;
}

// Matches by name rather than position; a saved parameter that the new text no longer has is
// skipped.
void RestauraParametros(TQuery& q, const std::vector<TParametroGuardado>& guardados) {
    for (const TParametroGuardado& g : guardados)
        if (TParam* p = q.Params().FindParam(g.nome)) p->Assign(*g.valor);
}

// The statement without its where and order by texts, and those texts, as the title click reads them.
struct TPartesSQL {
    std::string cabeca, criterio, ordem;
    bool temCriterio = false;
};

// Cuts the text at the first "where" and the first "order by", found without regard to case. For
// "select * from t where a = 1 order by b" plus a line break, cabeca is "select * from t ",
// criterio "a = 1 " and ordem "b". The offsets 6 and 9 step over each keyword and the one
// character after it.
TPartesSQL SeparaPartes(const std::string& t) {
    const std::string minusculo = MinusculasAscii(t);
    const size_t w = minusculo.find("where");
    const size_t o = minusculo.find("order by");
    // The last two characters are left out as the closing line break of the list's text; a text
    // shorter than that gives 0 instead of wrapping around.
    const size_t fim = t.size() >= 2 ? t.size() - 2 : 0;
    // Returns an empty string when the range is empty or reversed, so a keyword at the very end of
    // the text cannot make the unsigned subtraction wrap.
    auto trecho = [&](size_t de, size_t ate) { return de < ate ? t.substr(de, ate - de) : std::string(); };
    TPartesSQL p;
    if (w != std::string::npos && o == std::string::npos) {
        p.criterio = trecho(w + 6, fim);
        p.cabeca = t.substr(0, w);
    } else if (w == std::string::npos && o != std::string::npos) {
        p.ordem = trecho(o + 9, fim);
        p.cabeca = t.substr(0, o);
    } else if (w != std::string::npos) {
        p.criterio = trecho(w + 6, o);
        p.ordem = trecho(o + 9, fim);
        p.cabeca = t.substr(0, w);
    } else {
        p.cabeca = t;
    }
    p.temCriterio = w != std::string::npos;
    return p;
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TForm(owner) {
    SetName("F_PesquisaGlobal");
    SetCaption("Pesquisa ");
    Position = TPosition::poScreenCenter;

    Panel1 = CreateComponent<TPanel>(this, "Panel1", this);
    Panel1->Align = TAlign::alTop;
    PopupMenu2 = CreateComponent<TPopupMenu>(this, "PopupMenu2");
    Panel1->PopupMenu = PopupMenu2;
    B_Pesquisa = CriaBotao(this, Panel1, "B_Pesquisa", "&Pesquisar", "", [this](TObject* s) { B_PesquisaClick(s); });
    Label1 = CreateComponent<TLabel>(this, "Label1", Panel1);
    Label1->SetCaption("Modo de Pesquisa:");
    Word_Search = CreateComponent<TEdit>(this, "Word_Search", Panel1);
    Word_Search->SetText("%");
    RadioButton1 = Radio(this, "RadioButton1", "Conteúdo", "Considera o conteúdo do campo para executar a pesquisa");
    RadioButton1->SetChecked(true);
    RadioButton2 = Radio(this, "RadioButton2", "Iniciado por", "Considera o início do campo para executar a pesquisa");
    RadioButton3 = Radio(this, "RadioButton3", "Finalizado por", "Considera o final do campo para executar a pesquisa");

    Query = CreateComponent<TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    DataSource1 = CreateComponent<TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(DataSource1);
    // Double click, menu items and shortcuts all go through the button's Click, which keeps one
    // path for each action. B_OK is read when the event fires, so it may be created further down.
    DBGrid1->OnDblClick = [this](TObject*) { B_OK->Click(); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

    ToolBar1 = CreateComponent<TToolBar>(this, "ToolBar1", this);
    ToolBar1->Align = TAlign::alBottom;
    B_OK = CriaBotao(this, ToolBar1, "B_OK", "&OK", "", [this](TObject* s) { B_OKClick(s); });
    B_Cancela = CriaBotao(this, ToolBar1, "B_Cancela", "&Cancela", "", [this](TObject* s) { B_CancelaClick(s); });
    B_Tabela = CriaBotao(this, ToolBar1, "B_Tabela", "&Tabela", "");
    B_Tabela->SetVisible(false);

    PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
    DBGrid1->PopupMenu = PopupMenu1;
    Pesquisar1 = CriaItemMenu(this, PopupMenu1, "Pesquisar1", "&Pesquisar", "F3", [this](TObject*) { B_Pesquisa->Click(); });
    CriaItemMenu(this, PopupMenu1, "N1", "-", "");
    OK1 = CriaItemMenu(this, PopupMenu1, "OK1", "OK", "Enter", [this](TObject*) { B_OK->Click(); });
    Cancela1 = CriaItemMenu(this, PopupMenu1, "Cancela1", "Cancela", "Esc", [this](TObject*) { B_Cancela->Click(); });
    // This menu belongs to the panel and the other to the grid, so Enter can stand for searching
    // in one and for OK in the other. Focus moves to the grid after the search, ready for a
    // choice.
    Pesquisar2 = CriaItemMenu(this, PopupMenu2, "Pesquisar2", "&Localizar", "Enter", [this](TObject*) {
        B_Pesquisa->Click();
        DBGrid1->SetFocus();
    });
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

// Blanks the word on each show, before B_PesquisaClick reads it. With WordSearch set, the first
// search therefore runs on an empty word, and with "Conteúdo" checked the pattern is "%%";
// otherwise the panel is hidden and the query is reopened with the parameters the caller gave it.
void TF_PesquisaGlobal::FormShow(TObject*) {
    Pesquisar1->Enabled = WordSearch;
    Word_Search->SetText("");
    if (WordSearch) {
        Panel1->Show();
        Word_Search->SetFocus();
        B_PesquisaClick(this);
        return;
    }
    Panel1->Hide();
    Query->Close();
    Query->Open();
}

// For the word " silva " the pattern is "%SILVA%" by default, "SILVA%" for "Iniciado por" and
// "%SILVA" for "Finalizado por". The word is always sent in upper case, so the caller's SQL has to
// compare it with upper-case text. Closing and opening again makes the query run with the new
// value.
void TF_PesquisaGlobal::B_PesquisaClick(TObject*) {
    ConfereTextoPesquisa(*Query, "", Word_Search->Text());
    const std::string palavra = Trim(AnsiUpperCase(Word_Search->Text()));
    std::string padrao = "%" + palavra + "%";
    if (RadioButton2->Checked()) padrao = palavra + "%";
    if (RadioButton3->Checked()) padrao = "%" + palavra;
    Query->ParamByName("WordSearch").SetAsString(padrao);
    Query->Close();
    Query->Open();
}

Variant TF_PesquisaGlobal::Open() {
    // Closes the query on every way out, including cancel and exceptions; the values below are
    // read before this destructor runs.
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Query};
    if (ShowModal() != mrOk) return Variant::Null();
    Variant resultado = ValorColunaPesquisa(*Query, ResultField);
    // Filled only after OK, so after a cancelled call Results still holds the row of an earlier
    // one.
    Results = ValoresLinhaPesquisa(*Query);
    return resultado;
}

// index counts from 1: with three values, 3 gives Results[2], while 0 and 4 give Null.
Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size())) return Variant::Null();
    return Results[index - 1];
}

void TF_PesquisaGlobal::B_OKClick(TObject*) { ModalResult = mrOk; }
void TF_PesquisaGlobal::B_CancelaClick(TObject*) { ModalResult = mrCancel; }

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* column) { AlternaOrdemColuna(DBGrid1, column); }

void AlternaOrdemColuna(TDBGrid*& Grid, TColumn* Column) {
    TCursorGuard cursor(crSQLWait);
    auto* q = dynamic_cast<TQuery*>(Grid->DataSource() ? Grid->DataSource()->DataSet() : nullptr);
    if (!q || !Column) return;
    const std::string anterior = q->SQL.Text();
    // Both the text and the parameter values are saved before anything changes, because the
    // failure path below needs them to bring the old result back.
    const std::vector<TParametroGuardado> parametros = GuardaParametros(*q);
    const TPartesSQL partes = SeparaPartes(anterior);
    const std::string coluna = NomeColunaSQL(Column->FieldName);

    std::string novo = partes.cabeca;
    if (partes.temCriterio) novo += " where " + Trim(partes.criterio);
    // The marker comment written by an earlier click is what records the direction: the first
    // click on a column writes ASC, the next finds that exact text and writes DESC, and the one
    // after finds no ASC marker and writes ASC again.
    const bool eraAsc = anterior.find(" order by " + coluna + " ASC /* ORDER ASC */") != std::string::npos;
    if (Trim(partes.ordem) != coluna)
        novo += " order by " + coluna + (eraAsc ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");

    try {
        q->Close();
        q->SQL.Clear();
        q->SQL.Add(novo);
        RestauraParametros(*q, parametros);
        q->Open();
    } catch (const EAbort&) {
        // EAbort passes through first, so a silent abort does not show the error dialog.
        throw;
    } catch (const Exception&) {
        // Puts the previous text and parameter values back and reopens the query, so the grid
        // shows its rows again; Abort then stops the calling action without a second message.
        MessageDlg("Erro no filtro!", mtError, {mbOK});
        q->Close();
        q->SQL.SetText(anterior);
        RestauraParametros(*q, parametros);
        q->Open();
        Abort();
    }
}

}  // namespace vorna
