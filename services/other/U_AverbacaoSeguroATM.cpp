#include "services/other/U_AverbacaoSeguroATM.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/U_AverbacaoSeguroATMTypes.h"

namespace U_AverbacaoSeguroATM {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace U_AverbacaoSeguroATM

namespace vorna {

void U_AverbacaoSeguroATMInitialization() { U_AverbacaoSeguroATM::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void U_AverbacaoSeguroATMFinalization() { U_AverbacaoSeguroATM::Finalize(); }

}  // namespace vorna
