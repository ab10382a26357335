// The traceability binding: the port type LeitorCarnesWS, in the provider's namespace from the settings.
// Registered with the run time's registries when the library loads; the classes, descriptors and
// registration routine are generated from data/WSIntegracaoSafeTrace/ into WSIntegracaoSafeTraceTypes.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace WSIntegracaoSafeTrace {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace WSIntegracaoSafeTrace

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void WSIntegracaoSafeTraceInitialization();
void WSIntegracaoSafeTraceFinalization();
}  // namespace vorna
