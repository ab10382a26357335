// The cost split demo: a demo payable title split over two cost rows the way a user enters them
// (the cost dialog of the payable detail, value, commitment and cost object typed, "Grava", under
// a scripted user), and the stored rows with the title's totals written to a text file. No host
// entry point opens the payable screens yet.
#pragma once
#include <string>

namespace vorna {

// Enters the rows for title `titulo` and writes `pastaSaida`/custos.txt (one line per row, then
// "Distribuído" and "A Distribuir"); returns that file's path.
std::string CustoDemo(const std::string& pastaSaida, double titulo);

}  // namespace vorna
