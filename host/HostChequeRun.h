// The demo's cheque run: the host opens the cheque printing screen through its entry point under a
// scripted user, who prints the two demo cheques of bank 341 with their backs, text copy and the
// list of issued cheques, then lists them again and previews their receipts.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TDbConnection;
class TPlugin;

// Prints into the folder (with its trailing '/'); returns the index lines of what it wrote and
// puts the numbers given to the cheques into `numeros` ("8301 122", ...).
std::vector<std::string> ImprimeChequesDemo(TPlugin& plugin, TDbConnection& connection, const std::string& pasta,
                                            std::vector<std::string>& numeros);

}  // namespace vorna
