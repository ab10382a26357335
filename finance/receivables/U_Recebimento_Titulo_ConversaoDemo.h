// The conversion demo: the settlement form under a scripted user, who converts the first two open
// titles of one client of the session's company into two new titles (half the total each) and
// confirms; the notes of the new titles are written to nota-promissoria.pdf.
#pragma once
#include <string>

namespace vorna {

// Writes `pastaSaida`/nota-promissoria.pdf and returns its path.
std::string ConversaoDemo(const std::string& pastaSaida);

}  // namespace vorna
