// The return order entry of the demo, under a scripted user: a re-billing order typed for demo
// return 8650 of order 8601 (its two returned products added, the second one priced, saved with a
// load list).
#pragma once
#include <string>

namespace vorna {

// The order's PEDIDO, ITEM_PEDIDO, ROMANEIO and return-link rows go to "pedido-devolucao.txt" in
// the folder.
void PedidoDevolucaoDemo(const std::string& outFolder);

}  // namespace vorna
