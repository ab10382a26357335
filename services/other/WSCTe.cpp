#include "services/other/WSCTe.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WSCTeTypes.h"

namespace WSCTe {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);   // the port type first, then the four type routines
}

void Finalize() { gStart.Finalize(); }

}  // namespace WSCTe

namespace vorna {

void WSCTeInitialization() { WSCTe::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WSCTeFinalization() { WSCTe::Finalize(); }

}  // namespace vorna
