// What every payment remittance generator shares with the file check: the remittance file and
// its counters (one job at a time in the whole library), the two pads that never shorten a text,
// the fault log and the check of the written file.
#pragma once
#include <string>
#include <string_view>

#include "banking/remittance/U_RegistroRemessa.h"

namespace vorna {

// The remittance file: named, created, written and closed by the generator, re-read by the check.
extern TextFile ArquivoRemessa;
// Detail records written; set to 0 by the generator before the details.
extern double QtdeDetalhesRemessa;
// 1 when the job found a fault; 0 set by the generator before writing, 1 by the check.
extern int ErroArquivoRemessa;

// "0" on the left / blanks on the right until the text has `tamanho` characters; a text already
// that long or longer comes back whole.
std::string CompletaZerosEsquerda(std::string_view texto, int tamanho);
std::string CompletaBrancosDireita(std::string_view texto, int tamanho);

struct DadosConferenciaRemessa;

// Checks ArquivoRemessa (named and closed) against the batch's bank, layout name and the job's
// totals and counters (its detail count is QtdeDetalhesRemessa); each fault is an information
// box with OK, shown at once, and sets ErroArquivoRemessa to 1.
void ValidaArquivoRemessa(DadosConferenciaRemessa dados);

}  // namespace vorna
