// Banco ABC do Brasil: the agency-carteira rules with the body it shares with 212.
#include "boleto/engine/kvCobFamilias.h"

#include "platform/base/Text.h"

namespace vorna {

using namespace kvcob;

namespace {

class TkvBanco246 : public TkvBancoABCOriginal {
    VORNA_CLASS(TkvBanco246, TkvBancoABCOriginal)
public:
    std::string Numero() const override { return "246"; }
    std::string GetNomeBanco() const override { return "ABC do Brasil"; }

};

}  // namespace

void RegistrarkvCob246() { Registrar<TkvBanco246>(); }

}  // namespace vorna
