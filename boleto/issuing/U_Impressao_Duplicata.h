// What the duplicata prints of the customer firms share: the host's invoiced-notes screen behind
// the address they are given, its amount-in-words component, the duplicata query rebuilt on a new
// statement, and the move of a printed title's duplicata from generated ("G") to issued ("I").
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vorna {

class TExtenso;
class TF_Nota_Faturada;
class TQuery;
class Variant;

TF_Nota_Faturada& FormularioNotaFaturada(TF_Nota_Faturada** formulario);
// The screen's Extenso1; raises when the screen has none (the library's class was not registered).
TExtenso& ExtensoNotaFaturada(TF_Nota_Faturada& formulario);
// Closes the query, gives it these lines as its statement, opens it and goes to its first row.
void ReabreConsulta(TQuery& consulta, const std::vector<std::string>& linhas);
// The titles' duplicatas issued, in one unit of work that stays open while `entrega` hands the
// paper to the printer and is completed only once it did: a failed mark hands nothing over, a
// failed hand-over undoes the marks. A title in another state keeps it. Inside a transaction the
// host holds open the marks are made under a savepoint and left in that transaction for the host.
void MarcaDuplicatasEmitidas(const std::vector<Variant>& sequenciaisTituloReceber, const std::function<void()>& entrega);

}  // namespace vorna
