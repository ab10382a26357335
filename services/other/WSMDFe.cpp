#include "services/other/WSMDFe.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WSMDFeTypes.h"

namespace WSMDFe {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);   // the port type first, then every type in one body
}

void Finalize() { gStart.Finalize(); }

}  // namespace WSMDFe

namespace vorna {

void WSMDFeInitialization() { WSMDFe::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WSMDFeFinalization() { WSMDFe::Finalize(); }

}  // namespace vorna
