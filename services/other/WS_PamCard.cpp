#include "services/other/WS_PamCard.h"

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/other/WS_PamCardTypes.h"

namespace WS_PamCard {
namespace {

// The unit's start counter, the one piece of state a binding keeps.
vorna::soap::TUnitCounter gStart;

}  // namespace

void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables) {
    if (!gStart.BeginStartup()) return;
    RegisterAll(types, invokables);
}

void Finalize() { gStart.Finalize(); }

}  // namespace WS_PamCard

namespace vorna {

void WS_PamCardInitialization() { WS_PamCard::Startup(soap::RemClassRegistry(), soap::InvRegistry()); }
void WS_PamCardFinalization() { WS_PamCard::Finalize(); }

}  // namespace vorna
