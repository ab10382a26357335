#include "services/cargo/WSCargas.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargasTypes.h"

namespace WSCargas {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);   // the port type first, then the seven type routines
}

void Finalize() { gStart.Finalize(); }

}  // namespace WSCargas

namespace vorna {

void WSCargasInitialization() { WSCargas::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WSCargasFinalization() { WSCargas::Finalize(); }

}  // namespace vorna
