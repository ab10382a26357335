// The demo's programs beside the host (vorna-telas, vorna-boletos) run as child processes: their
// output and error output are the host's, and the lines they add to the demo's index come back
// through a pipe on their descriptor 3, which the host names in their environment (kVariavelIndice)
// so that a descriptor 3 some other parent left open is never written to.
#pragma once
#include <string>
#include <vector>

namespace vorna {

// The descriptor on which a demo program writes its index lines, one a line.
constexpr int kDescritorIndice = 3;
// The environment variable by which the host tells a demo program that descriptor is its pipe.
constexpr const char* kVariavelIndice = "VORNA_DEMO_INDICE";

// Runs ExecutableFolder() + programa with the arguments and waits for it; returns the index lines
// it wrote. Raises Exception naming the program and how it ended when it does not end with 0.
std::vector<std::string> RodaProgramaDemo(const std::string& programa, const std::vector<std::string>& argumentos);

// In a demo program: writes the lines to the index descriptor when the host opened it (a program
// started by hand or by another parent has none, and its lines go to standard output).
void EntregaIndice(const std::vector<std::string>& linhas);

}  // namespace vorna
