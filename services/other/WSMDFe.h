// The MDF-e service binding: the port type IMDFe and every type of the service's messages, its
// own and those it shares with the other fiscal bindings, registered with the run time's registries
// when the library loads. The classes, descriptors and registrations are generated from data/ into
// WSMDFeTypes.h and its sources, in namespace WSMDFe.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace WSMDFe {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace WSMDFe

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void WSMDFeInitialization();
void WSMDFeFinalization();
}  // namespace vorna
