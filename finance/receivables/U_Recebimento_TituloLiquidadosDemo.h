// The settled-receipts demo: the settlement form under a scripted user, who opens "Títulos
// Liquidados" for the month of the server's date and reads the list; its lines (date, kind,
// species, document, value) and totals are written to liquidados.txt.
#pragma once
#include <string>

namespace vorna {

// Writes `pastaSaida`/liquidados.txt and returns its path.
std::string LiquidadosDemo(const std::string& pastaSaida);

}  // namespace vorna
