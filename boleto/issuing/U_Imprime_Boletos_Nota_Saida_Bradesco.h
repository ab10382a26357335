// The Bradesco invoice boleto on its pre-printed form: 82 columns by 24 lines at 12 cpi, every
// field one column to the left of where the form's columns stand.
#pragma once

namespace vorna {

class TQuery;
class TRDprint;

// The addresses of the host's variables holding the dataset of invoice titles and its printer.
void ImprimeBoletosNotaSaidaBradesco(TQuery** dados, TRDprint** impressora);

}  // namespace vorna
