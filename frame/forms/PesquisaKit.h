// What the word-search pick lists share: the statement wrapped with the WHERE and ORDER BY marker
// lines, the one search line that replaces the previous one, the comparison written from an
// operator and a typed word, the field list offered to the user, and the chosen row's values.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/base/StringList.h"
#include "platform/base/Variant.h"

namespace vorna {

class TComboBox;
class TQuery;
class TRadioButton;

// pgSingle shows the list only; pgWordSearch adds the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// How the typed word and the column are compared: both upper-cased, both lower-cased, or as typed.
enum class TCaixaPesquisa { Maiuscula, Minuscula, Identico };

// The comparison the checked case button asks for.
TCaixaPesquisa CaixaEscolhida(const TRadioButton& maiuscula, const TRadioButton& minuscula);

// The comparison part of a search line; the word is trimmed and written as a string literal.
std::string PredicadoPesquisa(const std::string& operador, const std::string& valor);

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

}  // namespace vorna
