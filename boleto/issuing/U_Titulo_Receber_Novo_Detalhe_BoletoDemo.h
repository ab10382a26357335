// The receivable boleto dialog in the demo: a scripted user views and mails one title's boleto, then
// makes a complementary title of it and prints the new title's boleto.
#pragma once
#include <string>

namespace vorna {

// A scripted user opens the dialog for `titulo` from the receivables list, types a justification
// and clicks "Visualiza" and "Envia"; the opened PDF is copied into `outFolder`. Returns the name
// of the title's newest stored boleto.
std::string BoletoTituloDemo(const std::string& outFolder, double titulo);

// The file the complementary title's boleto is copied to in the output folder.
inline constexpr const char* kBoletoComplementarDemo = "boleto-titulo-complementar.pdf";
// A scripted user opens the complementary boleto form for `titulo`, gives the account, saves the
// complementary title and prints its boleto through the boleto dialog ("Visualiza"); the stored
// boleto is copied to kBoletoComplementarDemo in `outFolder`. Returns the new title's key.
double BoletoComplementarDemo(const std::string& outFolder, double titulo);

}  // namespace vorna
