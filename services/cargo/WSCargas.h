// The cargo service binding: the port type ICargas and every type of the service's messages,
// registered with the run time's registries when the library loads. The classes, descriptors and
// registration routines are generated from data/ into WSCargasTypes.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace WSCargas {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace WSCargas

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void WSCargasInitialization();
void WSCargasFinalization();
}  // namespace vorna
