// The demo of the exception handler: a booking that the database refuses with an accounting error
// ("CTB_ONLINE") under a scripted user, who sees the inconsistency list and prints it.
#pragma once
#include <string>

namespace vorna {

// The list's print goes to "inconsistencias.pdf" in the folder. Raises when the list was not shown
// or the table was not emptied afterwards.
void DemonstraInconsistencias(const std::string& pastaSaida);

}  // namespace vorna
