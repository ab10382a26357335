// What the units of the return order share: statements run on a query of their own on
// "Data_Base" with their parameters bound by name, the small tests of values and rows, the
// refusal, and the checks of an order's client.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Variant.h"
#include "platform/ui/DialogTypes.h"

namespace vorna {

class TControl;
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

// Writes the column only when its value changes (the row put into edit first), so that showing a
// value does not mark an order it only displays as changed.
void Escreve(TDataSet& d, const char* campo, const Variant& valor);
// An editor and its pick button, enabled (window colour) or disabled (menu colour).
void Habilita(TControl* editor, TControl* botao, bool habilita);
// The query closed, its one parameter bound and opened again.
void Reabre(TQuery& q, const char* parametro, const Variant& valor);

// A refusal: the message, then the silent abort.
[[noreturn]] void Recusa(const std::string& texto, TMsgDlgType tipo);

// The checks of an order's client, in their order, each ending with a silent abort: another order
// of the client dated the server's day (the order itself left out) asked about when `mesmoDia`
// (No ends it), the client's latest block entry "B", a client not linked to the agent.
void VerificaClientePedido(const Variant& cliente, const Variant& representante, const Variant& pedido, bool mesmoDia);

}  // namespace vorna
