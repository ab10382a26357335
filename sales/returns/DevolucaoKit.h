// What the units of the return order share: statements run on a query of their own on
// "Data_Base" with their parameters bound by name, and the small tests of values and rows.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"

namespace vorna {

class TDataSet;
class TQuery;

using TParametrosSQL = std::vector<std::pair<std::string, Variant>>;

// A query on "Data_Base" with the statement and the parameters, opened. A value whose name the
// statement does not use is left out, so one list serves the variants of a statement.
std::unique_ptr<TQuery> AbreSQL(const std::string& sql, const TParametrosSQL& parametros = {});
// Runs a statement that gives no rows.
void ExecutaSQL(const std::string& sql, const TParametrosSQL& parametros = {});
// The first column of the first row; null when there is none.
Variant PrimeiroValor(const std::string& sql, const TParametrosSQL& parametros = {});

// Null, empty or blank.
bool Vazio(const Variant& v);
// Set: neither empty nor zero.
bool Definido(const Variant& v);
// The number a value holds; 0 for an empty one or a text that is no number.
double Numero(const Variant& v);
bool EmEdicao(const TDataSet& d);

}  // namespace vorna
