// The risk-monitoring binding: the port type ISMP, with which a trip's monitoring request (SMP) or
// pre-SMP is inserted, queried, rescheduled, cancelled and finished, and every contract of its
// messages. Registered with the run time's registries when the library loads; the classes,
// descriptors and registrations are generated from data/ApisulLog/ into ApisulLogTypes.h and its
// sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace ApisulLog {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace ApisulLog

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void ApisulLogInitialization();
void ApisulLogFinalization();
}  // namespace vorna
