// The project's Oracle compatibility schema for PostgreSQL (schema vorna_ora: Oracle's functions,
// operators and DUAL over the server's types), embedded by the build from
// platform/db/postgres/schema/*.sql in file name order.
#pragma once
#include <string_view>

namespace vorna::postgres {

// The whole text. Run as one transaction (one PQexec of the text) by the owner of the database,
// it installs the schema into a database without it or brings an older one to this version in
// place (every object replaced, views that use them kept); over a newer version it fails with a
// message in Portuguese and changes nothing. Two sessions running it at once take turns.
std::string_view CompatSchemaSql();
// The version the text records in vorna_ora.versao.
int CompatSchemaVersion();

}  // namespace vorna::postgres
