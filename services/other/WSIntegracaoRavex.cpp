#include "services/other/WSIntegracaoRavex.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WSIntegracaoRavexTypes.h"

namespace WSIntegracaoRavex {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace WSIntegracaoRavex

namespace vorna {

void WSIntegracaoRavexInitialization() { WSIntegracaoRavex::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WSIntegracaoRavexFinalization() { WSIntegracaoRavex::Finalize(); }

}  // namespace vorna
