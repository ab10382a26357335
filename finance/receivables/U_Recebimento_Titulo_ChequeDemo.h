// The cheque settlement demo: the settlement form under a scripted user, who settles the first
// open title of the session's company by two pre-dated cheques: the first line typed into the
// unlocked code field, the second sent by the serial reader (the caller's feeder writes it to the
// device behind the reader's port). The cheque, receipt and link rows go to cheques.txt.
#pragma once
#include <string>

namespace vorna {

// Called once the reader's port is open and the second cheque waits for its line.
using TAlimentaLeitor = void (*)(void* contexto);

// Writes `pastaSaida`/cheques.txt and returns its path.
std::string ChequesDemo(const std::string& pastaSaida, TAlimentaLeitor alimenta, void* contexto);

}  // namespace vorna
