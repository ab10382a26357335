// The demo of the returns' register and approval detail, under a scripted user: a return reason
// added through the register, whose listing is saved from its preview, and the approval detail in
// normal mode on the host's approval screen.
#pragma once
#include <string>

namespace vorna {

// "motivos-devolucao.pdf" (the reasons listing) and "aprovacao-devolucao.txt" (the detail's header
// texts and sums) go to the folder. The host's approval screen must be open on the demo title.
void DevolucaoCadastrosDemo(const std::string& outFolder);

}  // namespace vorna
