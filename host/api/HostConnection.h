/* The host's open database connection as the host hands it to DBSync: the driver connection the
   host opened (with the host's stored routines registered on it) and the database session it
   belongs to. The library borrows it: it never closes or frees it. Plain C, so that the exported
   entry points can take it. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VornaHostConnection {
    void* connection;        /* the platform driver's connection object (vorna::TDbConnection) */
    const char* session;     /* name of the database session that owns the connection */
} VornaHostConnection;

#ifdef __cplusplus
}

namespace vorna {

class TDbConnection;

// The handle of a connection the host opened; the connection must outlive every use of the handle.
VornaHostConnection MakeHostConnection(TDbConnection& connection);
// The connection behind a handle; raises EDatabaseError for a handle without one.
TDbConnection& HostConnectionOf(const VornaHostConnection* handle);

}  // namespace vorna
#endif
