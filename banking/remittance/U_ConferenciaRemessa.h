// The check of a written remittance file: each bank's profile (record length, header, trailer and
// count rules) as a table, and the five passes over the file. Each fault is shown at once through
// the caller's `mostra` and raises the fault flag; the file is never changed.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vorna {

class TextFile;

// What the check compares the file with: the batch's bank and layout name, the totals and the
// counters the generator kept.
struct DadosConferenciaRemessa {
    int banco = 0;
    std::string leiaute;
    double valorTotalGerado = 0;
    double valorTotalPagar = 0;
    double qtdeRegistrosGerada = 0;
    double qtdeRegistrosEsperada = 0;
    double qtdeDetalhes = 0;
};

// Re-reads `arquivo` (named and closed) from its start and leaves it closed. Sets `erro` to 1 on
// any fault and never back to 0. A file that cannot be read raises EInOutError.
void ConfereArquivoRemessa(TextFile& arquivo, const DadosConferenciaRemessa& dados, int& erro,
                           const std::function<void(const std::string&)>& mostra);

// The record length the profile table gives a bank and layout name (0: not measured).
int TamanhoRegistroRemessa(int banco, std::string_view leiaute);

}  // namespace vorna
