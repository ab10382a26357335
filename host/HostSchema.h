// The host database schema: the DDL files of host/schema (one per schema), loaded into a database.
#pragma once
#include <string>
#include <vector>

namespace vorna {

class TDbConnection;

namespace host {

// The folder of the DDL files (HostSchemaFolder() unless VORNA_SCHEMA_DIR says).
std::string SchemaDir();
// Runs every *.sql file of the folder in name order, statement by statement, in one transaction
// (the caller's when it has one open): DDL joins it.
void LoadHostSchema(TDbConnection& c, const std::string& dir = SchemaDir());
// The statements of one DDL text, split on ";" outside strings and comments.
std::vector<std::string> SplitStatements(const std::string& text);

}  // namespace host
}  // namespace vorna
