// The host's stored routines that the library frame calls: the session company of VORNA.PKG_VORNA,
// VORNA.SET_NLS_PARAMETERS, and the payable and receivable title functions of the shared helpers.
#pragma once

namespace vorna {

class TDbConnection;
class TRoutineRegistry;

void RegisterFrameRoutines(TRoutineRegistry& registry);
// The company of the connection's session (1 until set).
double HostSessionCompany(TDbConnection& connection);
void SetHostSessionCompany(TDbConnection& connection, double company);

}  // namespace vorna
