// The settlement demo: the settlement form shown modally under a scripted user, who lists the
// first open title of the session's company by its key and settles it in cash ("A vista"): the
// receipt detail saved with a remark, and the receipt row written to liquidacoes.txt.
#pragma once
#include <string>

namespace vorna {

// Writes `pastaSaida`/liquidacoes.txt and returns its path.
std::string LiquidacaoDemo(const std::string& pastaSaida);

}  // namespace vorna
