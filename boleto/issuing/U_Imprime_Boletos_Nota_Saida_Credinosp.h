// The Credinosp invoice boleto on its pre-printed form: 82 columns by 32 lines at 12 cpi and 8
// lines per inch, every field one column to the left of the form's columns but the invoice note,
// which starts at the first column.
#pragma once

namespace vorna {

class TQuery;
class TRDprint;

// The addresses of the host's variables holding the dataset of invoice titles and its printer.
void ImprimeBoletosNotaSaidaCredinosp(TQuery** dados, TRDprint** impressora);

}  // namespace vorna
