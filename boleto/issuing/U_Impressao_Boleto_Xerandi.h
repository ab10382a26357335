// The boleto of the customer firm Xerandi on its own pre-printed form, on the printer's page as the
// host set it.
#pragma once

namespace vorna {

class TQuery;
class TRDprint;

// The addresses of the host's variables holding the dataset of invoice titles and its printer.
void ImpressaoBoletoXerandi(TQuery** dados, TRDprint** impressora);

}  // namespace vorna
