// The receivable boleto dialog in the demo: a scripted user views and mails one title's boleto.
#pragma once
#include <string>

namespace vorna {

// A scripted user opens the dialog for `titulo` from the receivables list, types a justification
// and clicks "Visualiza" and "Envia"; the opened PDF is copied into `outFolder`. Returns the name
// of the title's newest stored boleto.
std::string BoletoTituloDemo(const std::string& outFolder, double titulo);

}  // namespace vorna
