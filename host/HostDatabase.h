// The stand-in host's database: a SQLite file (or ":memory:") created from the DDL files of
// host/schema when new, the host's stored routines registered on its connection, demo data from
// host/demo, and the session rows the host writes before it calls DBSync.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/HostRoutines.h"

namespace vorna {

class TDbConnection;

// Folders of the host's SQL files and demo data, beside the program: bin/host/schema, bin/host/demo.
std::string HostSchemaFolder();
std::string HostDemoFolder();

// Runs a file of statements, each ended by ";" at the end of a line ("--" lines are comments).
// EDatabaseError names the file and the statement's first line when one fails.
void RunSqlFile(TDbConnection& connection, const std::string& fileName);
// Every "*.sql" of the folder, in name order; DDL in them joins a transaction the caller has open.
void RunSqlFolder(TDbConnection& connection, const std::string& folder);
// Gives a new, empty connection the host's schema, as RunSqlFolder of HostSchemaFolder() would.
void CopyHostSchema(TDbConnection& connection);

struct THostDatabase {
    std::unique_ptr<TDbConnection> connection;
    bool created = false;   // the file was new (or in memory): the schema was loaded
    host::THostPackages packages;   // what the host's stand-in packages keep for the connection
};

// Opens the file in the session "Default", loading the schema when the file is new.
THostDatabase OpenHostDatabase(const std::string& path);

// The host's connection parameters, in order: written as the rows "*BDE*" + name with the value
// in C_VALUE and the position (from 1) in N_VALUE; previous "*BDE*" rows are replaced.
using TSessionParams = std::vector<std::pair<std::string, std::string>>;
void WriteSessionRows(TDbConnection& connection, const TSessionParams& params);

}  // namespace vorna
