// The boleto service form in the demo: every open collection title of the session's database
// filled (each with a new nosso número), then generated, stored, mailed and merged, and one
// invoice's laser print; no host entry point reaches the service form yet.
#pragma once
#include <string>

#include "platform/shell/Shell.h"

namespace vorna {

// While it lives, the desktop's opener and printer copy each document into the folder (under a
// temporary name first, so a copy is there whole or not at all).
class TCopiaDocumentos {
public:
    explicit TCopiaDocumentos(const std::string& pasta);
    ~TCopiaDocumentos();
    TCopiaDocumentos(const TCopiaDocumentos&) = delete;
    TCopiaDocumentos& operator=(const TCopiaDocumentos&) = delete;

private:
    TShellPrograms anteriores_;
};
// The copies run without being waited for: gives one a few seconds to land.
bool EsperaArquivo(const std::string& arquivo);

// Writes `outFolder`/boleto-linhas.txt: each title's nosso número, digitable line and eight
// instruction lines. Returns the number of titles.
int LinhasBoletoDemo(const std::string& outFolder);

// The boletos of every open collection title generated in batch mode, as the receivables list
// generates them: the desktop's printer and opener copy what they are handed ("Merge.pdf") into
// `outFolder`, and each stored boleto is copied there under its stored name. Returns whether the
// last title stopped at the homologation check.
bool GeracaoBoletosDemo(const std::string& outFolder);
// The laser print of the invoice `notaSaida` (its key) to the printer, which spools into
// `pastaImpressora`. Returns the number of titles printed.
int ImpressaoLaserDemo(double notaSaida, const std::string& pastaImpressora);

}  // namespace vorna
