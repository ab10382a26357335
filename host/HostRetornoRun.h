// The host's return job: its return screen on a file, one return entry point of the library,
// the result rows written out as text (one line per row, columns separated by ";").
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TPlugin;

struct TResultadoRetorno {
    std::string csv;                     // header line and one line per row
    std::vector<std::string> mensagens;  // the messages the library showed
    std::string label8;
    int confirmacaoAgendamento = 0;
    bool processa = false;
};

// Calls ex_processar_retorno_<banco> with the screen on the file. Errors travel to the caller.
TResultadoRetorno ProcessaRetornoHost(TPlugin& plugin, const std::string& banco, const std::string& arquivo);

}  // namespace vorna
