// The receivable list demo: ex_titulo_receber's list shown modally under a scripted user, who
// searches the open and the overdue titles; the titles listed go to a text file, then to
// titulos-receber.csv and the printed list listagem-titulos-receber.pdf, and the first title's
// report is stored and read back into the folder under its stored name. A manual title is saved
// through the detail, another is made into instalments, and the first is sent for approval; a
// settled title's settlement history and summary go to historico-recebimento.txt. Last, "&Boleto"
// runs the boleto batch over three marked titles: their stored boletos are read back into the
// folder and what the batch left on them, with the refused one's reasons, goes to
// inconsistencias-boletos.txt.
#pragma once
#include <string>

namespace vorna {

// Writes `pastaSaida`/titulos-receber.txt and returns its path.
std::string TitulosReceberDemo(const std::string& pastaSaida);

}  // namespace vorna
