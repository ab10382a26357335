#include "services/other/ApisulLog.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/ApisulLogTypes.h"

namespace ApisulLog {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace ApisulLog

namespace vorna {

void ApisulLogInitialization() { ApisulLog::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void ApisulLogFinalization() { ApisulLog::Finalize(); }

}  // namespace vorna
