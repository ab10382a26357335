// The demo's run of the returns' register and approval detail: the host opens its approval screen
// on the demo's return title and lets the library's demo add a return reason, save the reasons
// listing and show the approval detail of that title.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TPlugin;

// Writes into the folder (with its trailing '/'); returns the index lines of what it wrote.
std::vector<std::string> DevolucaoCadastrosDemo(TPlugin& plugin, const std::string& pasta);

}  // namespace vorna
