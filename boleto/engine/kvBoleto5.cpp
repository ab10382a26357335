// The standard form: the standard layout with every bank logo of its table.
#include "boleto/engine/kvBoleto5.h"

#include "boleto/engine/kvBoletoLayout.h"

namespace vorna {

TBoleto::TBoleto() : TkvFormularioBoleto(LayoutPadrao(LogosPadrao())) { LigarAntesDaCompensacao(); }

}  // namespace vorna
