#include "services/other/U_RoterizacaoVisilogWS.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/U_RoterizacaoVisilogWSTypes.h"

namespace U_RoterizacaoVisilogWS {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace U_RoterizacaoVisilogWS

namespace vorna {

void U_RoterizacaoVisilogWSInitialization() { U_RoterizacaoVisilogWS::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void U_RoterizacaoVisilogWSFinalization() { U_RoterizacaoVisilogWS::Finalize(); }

}  // namespace vorna
