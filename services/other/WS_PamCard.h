// The freight-payment binding: the port type WSTransacional and its transaction types, in the provider's namespace from the settings.
// Registered with the run time's registries when the library loads; the classes, descriptors and
// registration routine are generated from data/WS_PamCard/ into WS_PamCardTypes.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace WS_PamCard {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace WS_PamCard

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void WS_PamCardInitialization();
void WS_PamCardFinalization();
}  // namespace vorna
