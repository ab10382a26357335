// The host's invoice prints in the demo: the pre-printed Banco do Brasil boletos of invoice 1003,
// a Tormelina duplicata of its first title and Mavrecorte's duplicata file of the invoice, each
// through its entry point with the host's objects, a user who confirms every print dialog, and
// what the printer received kept in the demo's folder.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TDbConnection;
class TPlugin;

// The index lines of the files written into the folder (absolute, with its trailing '/').
std::vector<std::string> ImprimeNotaFaturadaDemo(TPlugin& plugin, TDbConnection& connection, const std::string& pasta);

}  // namespace vorna
