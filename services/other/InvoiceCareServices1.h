// The NF-e data and listing binding: the port type InvoiceCareServicesSoap and its two text result types.
// Registered with the run time's registries when the library loads; the classes, descriptors and
// registration routine are generated from data/InvoiceCareServices1/ into InvoiceCareServices1Types.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace InvoiceCareServices1 {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace InvoiceCareServices1

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void InvoiceCareServices1Initialization();
void InvoiceCareServices1Finalization();
}  // namespace vorna
