// The shipped-box transfer of the demo, under a scripted user: every box of order 8101 to order
// 8102 with ">>", then one of them on to order 8103 of the master database with ">".
#pragma once
#include <string>

namespace vorna {

// The messages the user saw go to "transferencia-caixas-mensagens.txt" in the folder.
void TransferenciaCaixasDemo(const std::string& outFolder);

}  // namespace vorna
