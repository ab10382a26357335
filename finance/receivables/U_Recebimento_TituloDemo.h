// The settlement demo: the settlement form shown modally under a scripted user, who lists the
// first open title of the session's company by its key and settles it in cash ("A vista"): the
// receipt detail saved with a remark, and the receipt row written to liquidacoes.txt.
#pragma once
#include <string>

namespace vorna {

class UiDriver;

// The first open title of the company (at its own local company), or 0.
double PrimeiroTituloAberto(double empresa);

// The settlement form shown modally to the scripted user (the global set meanwhile); raises
// naming `oque` when the script failed or the form closed before its end.
void MostraLiquidacao(UiDriver& usuario, const std::string& oque);

// Writes `pastaSaida`/liquidacoes.txt and returns its path.
std::string LiquidacaoDemo(const std::string& pastaSaida);

}  // namespace vorna
