#include "services/other/WSNFe.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WSNFeTypes.h"

namespace WSNFe {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);   // the port type first, then the three type routines
}

void Finalize() { gStart.Finalize(); }

}  // namespace WSNFe

namespace vorna {

void WSNFeInitialization() { WSNFe::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WSNFeFinalization() { WSNFe::Finalize(); }

}  // namespace vorna
