// The route-planning binding: the port type VisiLog_Rotas_PRO_WSSoap; every value is text.
// Registered with the run time's registries when the library loads; the classes, descriptors and
// registration routine are generated from data/U_RoterizacaoVisilogWS/ into U_RoterizacaoVisilogWSTypes.h and its sources.
#pragma once

namespace vorna::soap {
class TRemotableTypeRegistry;
class TInvokableClassRegistry;
}  // namespace vorna::soap

namespace U_RoterizacaoVisilogWS {

// The unit's start-up into the given registries: it works only on the first call after load (or
// after a finalization); later calls return at once.
void Startup(vorna::soap::TRemotableTypeRegistry& types, vorna::soap::TInvokableClassRegistry& invokables);
// Counts the start-up back; unregisters nothing.
void Finalize();

}  // namespace U_RoterizacaoVisilogWS

namespace vorna {
// The unit's entries in the library's start-up table, on the process-wide registries.
void U_RoterizacaoVisilogWSInitialization();
void U_RoterizacaoVisilogWSFinalization();
}  // namespace vorna
