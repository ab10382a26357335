// The duplicatas of the customer firm Mavrecorte: the invoices of key list 0 written as printer
// text ("Dup.txt" in the current directory, condensed mode, 36 lines a duplicata) and handed raw to
// the default printer; the titles go from generated to issued once the printer took the file.
// When a mark or the hand-off fails, nothing is printed and no title issued.
#pragma once

namespace vorna {

class TF_Nota_Faturada;

// The address of the host's variable F_Nota_Faturada.
void ImpressaoDuplicataMavrecorte(TF_Nota_Faturada** formulario);

}  // namespace vorna
