// The instruction demo: the instruction form shown modally under a scripted user, who gives the
// rebate instruction 92 with one amount to the first three open titles listed and confirms; the
// instruction rows written go to instrucoes.txt.
#pragma once
#include <string>

namespace vorna {

// Writes `pastaSaida`/instrucoes.txt and returns its path.
std::string InstrucaoTituloDemo(const std::string& pastaSaida);

}  // namespace vorna
