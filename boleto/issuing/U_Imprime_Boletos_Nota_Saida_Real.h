// The Banco Real invoice boleto on its pre-printed form: 82 columns by 24 lines at 12 cpi, every
// field one column to the left of the form's columns but the invoice note, which starts at the
// first column.
#pragma once

namespace vorna {

class TQuery;
class TRDprint;

// The addresses of the host's variables holding the dataset of invoice titles and its printer.
void ImprimeBoletosNotaSaidaReal(TQuery** dados, TRDprint** impressora);

}  // namespace vorna
