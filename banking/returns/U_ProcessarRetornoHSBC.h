// HSBC's CNAB 240 payment return: the header's consistency flag, transfers in lotes of service "50".
#pragma once
#include <memory>

namespace vorna {

class TF_Processar_Retorno;
class TLeitorRetorno;

void ProcessarRetornoHSBC(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoHSBC();

}  // namespace vorna
