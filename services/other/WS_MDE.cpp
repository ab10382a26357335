#include "services/other/WS_MDE.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WS_MDETypes.h"

namespace WS_MDE {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace WS_MDE

namespace vorna {

void WS_MDEInitialization() { WS_MDE::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WS_MDEFinalization() { WS_MDE::Finalize(); }

}  // namespace vorna
