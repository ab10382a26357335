#include "services/other/WSIntegracaoSafeTrace.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WSIntegracaoSafeTraceTypes.h"

namespace WSIntegracaoSafeTrace {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace WSIntegracaoSafeTrace

namespace vorna {

void WSIntegracaoSafeTraceInitialization() { WSIntegracaoSafeTrace::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WSIntegracaoSafeTraceFinalization() { WSIntegracaoSafeTrace::Finalize(); }

}  // namespace vorna
