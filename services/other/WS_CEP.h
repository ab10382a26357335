// The postal-code and address lookup binding: the port type ISDMCep and its two types.
// Registered with the run time's registries when the library loads; the classes, descriptors and
// registration routine are generated from data/WS_CEP/ into WS_CEPTypes.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace WS_CEP {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace WS_CEP

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void WS_CEPInitialization();
void WS_CEPFinalization();
}  // namespace vorna
