// What the word-search pick lists share: the statement wrapped with the WHERE and ORDER BY marker
// lines, the one search line that replaces the previous one, the comparison written from an
// operator and a typed word, the field list offered to the user, and the chosen row's values.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/StringList.h"
#include "platform/base/Variant.h"

namespace vorna {

class TComboBox;
class TCustomForm;
class TEdit;
class TMenuItem;
class TObject;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioButton;
class TSpeedButton;

// pgSingle shows the list only; pgWordSearch adds the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// How the typed word and the column are compared: both upper-cased, both lower-cased, or as typed.
enum class TCaixaPesquisa { Maiuscula, Minuscula, Identico };

// The comparison the checked case button asks for.
TCaixaPesquisa CaixaEscolhida(const TRadioButton& maiuscula, const TRadioButton& minuscula);

// The comparison part of a search line; the word is trimmed and written as a string literal.
std::string PredicadoPesquisa(const std::string& operador, const std::string& valor);

// The longest text a search may compare when its field gives no length of its own: the longest
// text a column holds.
inline constexpr int kTextoPesquisaMaximo = 4000;

// A search word longer than the field it is compared with (a text field's size; for other fields,
// or no field named, kTextoPesquisaMaximo) can match nothing and is more than the database takes:
// it is refused with an error box and a silent abort, before the query is touched. The word is
// measured trimmed, as it is searched. A word with a NUL character, which no text column holds
// and which would end the statement's text where it stands, is refused the same way.
void ConfereTextoPesquisa(const TQuery& query, const std::string& campo, const std::string& palavra);

// Values for the ":NAME" parameters of a caller's statement; they stay bound through every search.
using TValoresParametros = std::vector<std::pair<std::string, Variant>>;

// Closes the query and sets its SQL to the caller's statement wrapped as a sub-select followed by
// the marker lines (and "ORDER BY" with the order field when one is given), binds the parameters
// and opens it.
void AbreConsultaPesquisa(TQuery& query, const std::string& sql, const std::string& orderField = "",
                          const TValoresParametros& parametros = {});

// The statement's lines with the previous search line (if any) replaced by a new one.
TStringList LinhasComPesquisa(const TStringList& sql, const std::string& campo, TCaixaPesquisa caixa,
                              const std::string& operador, const std::string& palavra);

// Replaces the previous search line (if any) by a new one and opens the query.
void AplicaLinhaPesquisa(TQuery& query, const std::string& campo, TCaixaPesquisa caixa,
                         const std::string& operador, const std::string& palavra);

// The query's field names into the combo box, entry `defaultField` - 1 selected.
void PreencheCamposPesquisa(TComboBox& combo, TQuery& query, int defaultField);

// The value of column `resultField` (1-based) of the current row; an unknown column raises.
Variant ValorColunaPesquisa(TQuery& query, int resultField);
// Every value of the current row, in field order.
std::vector<Variant> ValoresLinhaPesquisa(TQuery& query);

// True when the query holds exactly one row (the first is current again afterwards): the match
// the 5-series lists take as the choice at once.
bool LinhaUnicaPesquisa(TQuery& query);

// The word-search panel of the 5-series lists: Panel1 on top with Word_Search (whose pop-up menu
// is PopupMenu2), the field and operator lists and the three case buttons, upper case checked.
struct TPainelPesquisa5 {
    TPanel* Panel1 = nullptr;
    TEdit* Word_Search = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TRadioButton* RadioMaiuscula = nullptr;
    TRadioButton* RadioMinuscula = nullptr;
    TRadioButton* RadioIdentico = nullptr;
};
// Enter in the word clicks `localiza`; a change of the word runs `mudou`.
TPainelPesquisa5 CriaPainelPesquisa5(TCustomForm* form, TSpeedButton* const& localiza,
                                     std::function<void(TObject*)> mudou);

// The 5-series lists' pop-up menus: PopupMenu1, the form's, with Localizar (F3), OK (Enter) and
// Cancela (Esc) clicking the form's buttons, and Localizar1 on the word's menu running `localizar`.
struct TMenusPesquisa5 {
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Pesquisar1 = nullptr;
    TMenuItem* OK1 = nullptr;
    TMenuItem* Cancela1 = nullptr;
    TMenuItem* Localizar1 = nullptr;
};
TMenusPesquisa5 CriaMenusPesquisa5(TCustomForm* form, TPopupMenu* menuPalavra, TSpeedButton* localiza,
                                   TSpeedButton* ok, TSpeedButton* cancela, std::function<void()> localizar);

}  // namespace vorna
