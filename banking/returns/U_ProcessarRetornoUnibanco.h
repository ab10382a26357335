// Unibanco's payment return: record type at 1 and, for type "2", a sub-type at 65 choosing the
// positions; every row marked with bank 409.
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoUnibanco(TF_Processar_Retorno** formulario);
std::unique_ptr<TLeitorRetorno> LeitorRetornoUnibanco();

}  // namespace vorna
