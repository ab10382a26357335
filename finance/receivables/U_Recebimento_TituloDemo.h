// The settlement demo: the settlement form shown modally under a scripted user, who lists the
// first open title of the session's company by its key and settles it in cash ("A vista"): the
// receipt detail saved with a remark, and the receipt row written to liquidacoes.txt.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class UiDriver;

// The first open titles of the company (at its own local company), by key; at most `quantos`.
std::vector<double> TitulosAbertos(double empresa, int quantos);
// The settlement form shown modally under the script (its global set meanwhile); raises when the
// script failed or the form closed before the script's end.
void Liquida(UiDriver& usuario);

// Writes `pastaSaida`/liquidacoes.txt and returns its path.
std::string LiquidacaoDemo(const std::string& pastaSaida);

}  // namespace vorna
