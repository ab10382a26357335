#include "services/other/WS_CEP.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WS_CEPTypes.h"

namespace WS_CEP {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace WS_CEP

namespace vorna {

void WS_CEPInitialization() { WS_CEP::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WS_CEPFinalization() { WS_CEP::Finalize(); }

}  // namespace vorna
