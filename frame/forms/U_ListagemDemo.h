// The listing of the demo: the session's banks as a list screen shows them, printed through the
// 5-series listing with the company's logo, title and footer.
#pragma once
#include <string>

namespace vorna {

// Writes the listing of VORNA_FIN.BANCO to `pdfFile`; false when the report made no page.
bool ListagemBancosDemo(const std::string& pdfFile);

}  // namespace vorna
