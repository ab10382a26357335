/*
 * Builds and runs the SQL behind the word-search lists and creates the search panel and menus of
 * the 5-series. AbreConsultaPesquisa has to run first: it lays down the two marker lines between
 * which AplicaLinhaPesquisa later swaps its single WHERE line. The state of a search lives in the
 * query's own SQL text, not in variables here. CriaPainelPesquisa5 comes before
 * CriaMenusPesquisa5, which hangs an item on the word's pop-up menu.
 */
#include "frame/forms/PesquisaKit.h"

#include <algorithm>

#include "frame/forms/FormKit.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"

namespace vorna {

namespace {

// Quotes inside the value are doubled, so D'Avila becomes 'D''Avila' and stays one literal.
std::string Literal(const std::string& valor) { return "'" + StringReplace(valor, "'", "''", rfReplaceAll) + "'"; }

// Gives -1 when no line has the marker. The last match counts, so marker text inside the caller's
// own statement, which stands higher up, is passed over.
int UltimaLinhaCom(const TStringList& linhas, const char* marcador) {
    int achada = -1;
    for (int i = 0; i < linhas.Count(); ++i)
        if (linhas[i].find(marcador) != std::string::npos) achada = i;
    return achada;
}

}  // namespace

void ConfereTextoPesquisa(const TQuery& query, const std::string& campo, const std::string& palavra) {
    if (palavra.find('\0') != std::string::npos) {
        MessageDlg("O texto da pesquisa tem um caractere nulo, que nenhum campo guarda: apague-o e pesquise de novo.", mtError, {mbOK});
        Abort();
    }
    const int tamanho = Length(Trim(palavra));
    const TField* f = campo.empty() ? nullptr : query.FindField(campo);
    const bool texto = f && f->InheritsFrom("TStringField") && f->Size > 0;
    // A text field of size 30 allows 30 characters and one of size 5000 only 4000. A field that is
    // not found, is not text or has no size falls back to 4000.
    const int maximo = texto ? std::min(f->Size, kTextoPesquisaMaximo) : kTextoPesquisaMaximo;
    if (tamanho <= maximo) return;
    const std::string onde = f ? "o campo " + f->FieldName() + " aceita" : "a pesquisa aceita";
    MessageDlg("O texto da pesquisa tem " + IntToStr(tamanho) + " caracteres; " + onde + " no máximo " + IntToStr(maximo) + ".",
               mtError, {mbOK});
    Abort();
}

TCaixaPesquisa CaixaEscolhida(const TRadioButton& maiuscula, const TRadioButton& minuscula) {
    if (maiuscula.Checked()) return TCaixaPesquisa::Maiuscula;
    // Identico is also the answer when neither of the two buttons is checked.
    return minuscula.Checked() ? TCaixaPesquisa::Minuscula : TCaixaPesquisa::Identico;
}

// The three Portuguese names become LIKE patterns: "Iniciado" with " SIL " gives LIKE 'SIL%'. Any
// other operator is written as it stands, so "<>" with 10 gives <> '10'. An empty word with
// "Contendo" gives LIKE '%%', which matches any value that is not null.
std::string PredicadoPesquisa(const std::string& operador, const std::string& valor) {
    const std::string v = Trim(valor);
    if (operador == "Contendo") return "LIKE " + Literal("%" + v + "%") + " ";
    if (operador == "Iniciado") return "LIKE " + Literal(v + "%") + " ";
    if (operador == "Finalizado") return "LIKE " + Literal("%" + v) + " ";
    return operador + " " + Literal(v) + " ";
}

void AbreConsultaPesquisa(TQuery& query, const std::string& sql, const std::string& orderField,
                          const TValoresParametros& parametros) {
    query.Close();
    query.SQL.Clear();
    query.SQL.Add("SELECT * FROM (");
    query.SQL.Add(sql);
    // The parenthesis has a line of its own, so a "--" comment ending the caller's statement does
    // not swallow it. Being outside the sub-select, the later WHERE line can filter on the
    // statement's result columns by name.
    query.SQL.Add(")");
    query.SQL.Add(kMarcadorWhere);
    query.SQL.Add(kMarcadorOrderBy);
    if (!Trim(orderField).empty()) query.SQL.Add("ORDER BY " + NomeColunaSQL(Trim(orderField)));
    // The parameters come from the SQL text, so they can be bound only after it is complete, and
    // must be before the query opens.
    for (const auto& [nome, valor] : parametros) query.ParamByName(nome).SetAsVariant(valor);
    query.Open();
}

TStringList LinhasComPesquisa(const TStringList& sql, const std::string& campo, TCaixaPesquisa caixa,
                              const std::string& operador, const std::string& palavra) {
    TStringList linhas = sql;
    const int w = UltimaLinhaCom(linhas, kMarcadorWhere);
    const int o = UltimaLinhaCom(linhas, kMarcadorOrderBy);
    if (w < 0 || o < 0) throw Exception("A consulta não foi preparada para a pesquisa.");
    // Removes the WHERE marker and whatever stands before the ORDER BY marker. With the markers at
    // 3 and 5, two deletions at index 3 take the marker and the old search line, and the ORDER BY
    // marker moves up to 3. On the first search the markers are adjacent and only one line goes.
    for (int i = 0; i < o - w; ++i) linhas.Delete(w);
    std::string coluna = NomeColunaSQL(campo);
    std::string valor = palavra;
    // Column and word are folded alike, or they would not match: "silva" on NOME with "Contendo"
    // and Maiuscula gives WHERE Upper("NOME") LIKE '%SILVA%'.
    switch (caixa) {
        case TCaixaPesquisa::Maiuscula:
            coluna = "Upper(" + coluna + ")";
            valor = AnsiUpperCase(valor);
            break;
        case TCaixaPesquisa::Minuscula:
            coluna = "Lower(" + coluna + ")";
            valor = AnsiLowerCase(valor);
            break;
        case TCaixaPesquisa::Identico:
            break;
    }
    linhas.Insert(w, kMarcadorWhere);
    linhas.Insert(w + 1, "WHERE " + coluna + " " + PredicadoPesquisa(operador, valor));
    return linhas;
}

void AplicaLinhaPesquisa(TQuery& query, const std::string& campo, TCaixaPesquisa caixa,
                         const std::string& operador, const std::string& palavra) {
    ConfereTextoPesquisa(query, campo, palavra);
    TCursorGuard cursor(crSQLWait);
    // The new lines are worked out before the query is closed, so a statement without markers
    // raises while the list is still open with its old SQL.
    TStringList linhas = LinhasComPesquisa(query.SQL, campo, caixa, operador, palavra);
    query.Close();
    query.SQL = linhas;
    query.Open();
}

void PreencheCamposPesquisa(TComboBox& combo, TQuery& query, int defaultField) {
    combo.Items.Clear();
    for (int i = 0; i < query.FieldCount(); ++i) combo.Items.Add(query.Fields().Fields(i)->FieldName());
    // The default is 1-based. With 3 fields, 3 selects index 2, while 4 and 0 both give -1, which
    // selects nothing.
    combo.SetItemIndex(defaultField - 1 < combo.Items.Count() ? defaultField - 1 : -1);
}

Variant ValorColunaPesquisa(TQuery& query, int resultField) {
    if (resultField < 1 || resultField > query.FieldCount())
        throw EDatabaseError(Format("Índice de campo fora dos limites (%d)", {resultField - 1}));
    return query.Fields().Fields(resultField - 1)->AsVariant();
}

std::vector<Variant> ValoresLinhaPesquisa(TQuery& query) {
    std::vector<Variant> valores;
    for (int i = 0; i < query.FieldCount(); ++i) valores.push_back(query.Fields().Fields(i)->AsVariant());
    return valores;
}

}  // namespace vorna

namespace vorna {

namespace {

// The first three must match the names tested in PredicadoPesquisa letter for letter; the rest go
// into the SQL unchanged.
constexpr const char* kOperadores5[] = {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

TRadioButton* BotaoCaixa(TCustomForm* form, const char* nome, TPanel* painel, const char* caption) {
    auto* r = CreateComponent<TRadioButton>(form, nome, painel);
    r->SetCaption(caption);
    return r;
}

}  // namespace

bool LinhaUnicaPesquisa(TQuery& query) {
    if (query.IsEmpty()) return false;
    query.First();
    query.Next();
    // Eof turns true only on stepping past the last row, so after one Next it is false exactly
    // when a second row exists.
    const bool segunda = !query.Eof();
    query.First();
    return !segunda;
}

TPainelPesquisa5 CriaPainelPesquisa5(TCustomForm* form, TSpeedButton* const& localiza,
                                     std::function<void(TObject*)> mudou) {
    TPainelPesquisa5 p;
    p.Panel1 = CreateComponent<TPanel>(form, "Panel1", form);
    p.Panel1->Align = TAlign::alTop;
    p.Word_Search = CreateComponent<TEdit>(form, "Word_Search", p.Panel1);
    p.PopupMenu2 = CreateComponent<TPopupMenu>(form, "PopupMenu2");
    p.Word_Search->PopupMenu = p.PopupMenu2;
    p.Word_Search->OnChange = std::move(mudou);
    // Captures the caller's pointer variable, not its present value, so the button may be created
    // after the panel. That variable must outlive Word_Search; until it is set, Enter does nothing
    // here.
    p.Word_Search->OnKeyDown = [&localiza](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_RETURN && localiza) localiza->Click();
    };
    p.ComboBox1 = CreateComponent<TComboBox>(form, "ComboBox1", p.Panel1);
    p.ComboBox1->Style = TComboBoxStyle::csDropDownList;
    p.ComboBox2 = CreateComponent<TComboBox>(form, "ComboBox2", p.Panel1);
    p.ComboBox2->Style = TComboBoxStyle::csDropDownList;
    for (const char* op : kOperadores5) p.ComboBox2->Items.Add(op);
    p.RadioMaiuscula = BotaoCaixa(form, "RadioMaiuscula", p.Panel1, "&Maiúsculas");
    p.RadioMaiuscula->SetChecked(true);
    p.RadioMinuscula = BotaoCaixa(form, "RadioMinuscula", p.Panel1, "Mi&núsculas");
    p.RadioIdentico = BotaoCaixa(form, "RadioIdentico", p.Panel1, "&Idêntico");
    return p;
}

TMenusPesquisa5 CriaMenusPesquisa5(TCustomForm* form, TPopupMenu* menuPalavra, TSpeedButton* localiza,
                                   TSpeedButton* ok, TSpeedButton* cancela, std::function<void()> localizar) {
    TMenusPesquisa5 m;
    m.PopupMenu1 = CreateComponent<TPopupMenu>(form, "PopupMenu1");
    form->PopupMenu = m.PopupMenu1;
    // Here the button pointers are copied, so the buttons must exist before this call. Going
    // through Click runs whatever handler the button has at that moment.
    m.Pesquisar1 = CriaItemMenu(form, m.PopupMenu1, "Pesquisar1", "&Localizar", "F3", [localiza](TObject*) { localiza->Click(); });
    m.OK1 = CriaItemMenu(form, m.PopupMenu1, "OK1", "OK", "Enter", [ok](TObject*) { ok->Click(); });
    m.Cancela1 = CriaItemMenu(form, m.PopupMenu1, "Cancela1", "Cancela", "Esc", [cancela](TObject*) { cancela->Click(); });
    m.Localizar1 = CriaItemMenu(form, menuPalavra, "Localizar1", "Localizar", "Enter",
                                [localizar = std::move(localizar)](TObject*) { localizar(); });
    return m;
}

}  // namespace vorna
