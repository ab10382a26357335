// The engine's part of the demo: one demo title per registered bank, its bar code and line, and
// the Itaú bar picture, remittances, a return report and printed boletos, written to the demo's
// output folder.
#pragma once
#include <string>

namespace vorna {

// Writes to `pasta`: "codigos-de-barras.txt" (bank, nosso número and digit, bar code, digitable
// line, one title per bank), "codigo-barras-341.png", the remittances "cobranca-104-cnab240.rem"
// (3 titles), "cobranca-104-cnab400.rem" and "cobranca-341-cnab400.rem", and "retorno-104.txt",
// the report of the Caixa CNAB 240 return `retornoCaixa` (the demo data's
// host/demo/retorno-104.ret), and the boleto PDFs "boleto-341.pdf" (all four sections, two
// pages), "boleto-104.pdf", "boleto-021.pdf" and "boleto-399-sem-registro.pdf".
void kvCobrancaDemo(const std::string& pasta, const std::string& retornoCaixa);

}  // namespace vorna
