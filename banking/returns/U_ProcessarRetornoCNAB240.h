// The generic CNAB 240 payment return, and the segment table the bank variants start from.
#pragma once
#include <memory>
#include "banking/returns/U_RetornoCNAB240.h"

namespace vorna {

void ProcessarRetornoCNAB240(TF_Processar_Retorno** formulario);
// The line parser alone.
std::unique_ptr<TLeitorRetorno> LeitorRetornoCNAB240();

// The generic reading with the given first line of the item lookup.
TVarianteCNAB240 VarianteCNAB240(const char* nome, const std::string& primeiraLinhaItem);
const TVarianteCNAB240& VarianteCNAB240Generica();
// The segment of a variant (nullptr when it has none).
TSegmento240* Segmento(TVarianteCNAB240& v, char segmento);

}  // namespace vorna
