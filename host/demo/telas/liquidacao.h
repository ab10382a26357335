// The settlement form of receivable titles, which no entry point opens: the demo's settlement
// jobs (cash and bank, cheques, conversion, the settled list) show it as the returns assistant
// does, each under its own scripted user.
#pragma once
#include <vector>

namespace vorna {

class UiDriver;

// The first open titles of the company (at its own local company), by key; at most `quantos`.
std::vector<double> TitulosAbertos(double empresa, int quantos);
// The session's company.
double EmpresaDaSessao();
// The settlement form shown modally under the script (its global set meanwhile); raises when the
// script failed or the form closed before the script's end.
void Liquida(UiDriver& usuario);

}  // namespace vorna
