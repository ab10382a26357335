// The demo's returns of goods: for each of two demo returns (a partial one paid back by a payable
// title, a full one re-billed) the host opens its returns screen, fills the return context from
// the demo data, and opens the receivable list through ex_titulo_receber under a scripted user
// whose first step has the returns screen show the assistant that the list's detail created; the
// user then goes through the assistant's pages.
#pragma once
#include <string>
#include <vector>

namespace vorna {

struct THostContext;

// Writes devolucoes.txt into the folder (with its trailing '/'); returns the index lines.
std::vector<std::string> DevolucoesDemo(THostContext& host, const std::string& pasta);

}  // namespace vorna
