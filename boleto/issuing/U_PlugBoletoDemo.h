// The boleto-registration demo: the first open title of an account whose boletos go through the
// outside registration service ("PM" or "PA") gets its nosso número when it has none, is
// registered with the service and has its boleto fetched and stored, as the receivable boleto
// form's view button does; no host entry point reaches the registration client yet.
#pragma once

namespace vorna {

// The title's key; raises when there is no such title or the service refuses it.
double PlugBoletoDemo();

}  // namespace vorna
