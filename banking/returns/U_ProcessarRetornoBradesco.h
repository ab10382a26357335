// Bradesco's PagFor payment return (500 positions): the header says payments or schedulings;
// each detail line after it is one payment, a transfer or a DDA boleto found by its tracking code.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoBradesco(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoBradesco();

}  // namespace vorna
