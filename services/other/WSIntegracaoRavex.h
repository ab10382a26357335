// The trip-monitoring binding: one service over three port types (SOAP, plain GET, plain POST),
// its 35 classes and 16 list types, registered with the run time's registries when the library
// loads. Classes, descriptors and the registration routine are generated from
// data/WSIntegracaoRavex/ into WSIntegracaoRavexTypes.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace WSIntegracaoRavex {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace WSIntegracaoRavex

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void WSIntegracaoRavexInitialization();
void WSIntegracaoRavexFinalization();
}  // namespace vorna
