/*
 * Defines the two incoming-invoice screen references, both null until set from outside.
 */
#include "host/api/HostNotaEntrada.h"

namespace vorna {

TF_NotaEntradaHost* F_NotaEntrada = nullptr;
TF_NotaEntradaHost* F_NotaEntradaNova = nullptr;

}  // namespace vorna
