/*
 * Wraps a host connection in a plain C handle and unwraps it, raising EDatabaseError for a null
 * handle or one whose connection is null.
 */
#include "host/api/HostConnection.h"

#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"

namespace vorna {

VornaHostConnection MakeHostConnection(TDbConnection& connection) {
    return VornaHostConnection{&connection, connection.SessionName().c_str()};
}

TDbConnection& HostConnectionOf(const VornaHostConnection* handle) {
    if (!handle || !handle->connection) throw EDatabaseError("Invalid database handle");
    return *static_cast<TDbConnection*>(handle->connection);
}

}  // namespace vorna
