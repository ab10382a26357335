// The engine's part of the demo: one demo title per registered bank, its bar code and line, and
// the Itaú bar picture, written to the demo's output folder.
#pragma once
#include <string>

namespace vorna {

// Writes "codigos-de-barras.txt" (bank, nosso número and digit, bar code, digitable line, one
// title per bank) and "codigo-barras-341.png" to `pasta`.
void kvCobrancaDemo(const std::string& pasta);

}  // namespace vorna
