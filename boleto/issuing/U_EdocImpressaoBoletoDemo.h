// The boleto filling of the demo: every open collection title of the session's database gets its
// nosso número and is filled through the boleto service form, as the boleto generation does before
// it renders the PDF; no host entry point reaches the service form yet.
#pragma once
#include <string>

namespace vorna {

// Writes `outFolder`/boleto-linhas.txt: each title's nosso número, digitable line and eight
// instruction lines. Returns the number of titles.
int LinhasBoletoDemo(const std::string& outFolder);

}  // namespace vorna
