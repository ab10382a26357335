// What the boleto service form's jobs share (host/demo/telas/linhas_boleto.cpp,
// geracao_boletos.cpp): the titles they work on, put in key list 10 as the receivable screens do.
#pragma once

namespace vorna {

// Key list 10 with every open title of a collection species; with `semServicoRegistro`, not those
// whose account sends its boletos through the registration service (the registration job takes
// them there).
void SelecionaTitulosBoleto(bool semServicoRegistro);

}  // namespace vorna
