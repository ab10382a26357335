#include "services/other/InvoiceCareServices1.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/InvoiceCareServices1Types.h"

namespace InvoiceCareServices1 {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace InvoiceCareServices1

namespace vorna {

void InvoiceCareServices1Initialization() { InvoiceCareServices1::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void InvoiceCareServices1Finalization() { InvoiceCareServices1::Finalize(); }

}  // namespace vorna
