// Banco Original: the agency-carteira rules with the body it shares with 246.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

class TkvBanco212 : public TkvBancoABCOriginal {
    VORNA_CLASS(TkvBanco212, TkvBancoABCOriginal)
public:
    std::string Numero() const override { return "212"; }
    std::string GetNomeBanco() const override { return " Banco Original S/A"; }

};

}  // namespace

void RegistrarkvCob212() { Registrar<TkvBanco212>(); }

}  // namespace vorna
