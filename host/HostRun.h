// One run of the stand-in host: open the database, write the session rows, load libvorna.so,
// DBSync, the command, LibExit, unload. The demo is a list of jobs, each leaving its outputs in
// the demo's folder and a line in its index.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostDatabase.h"
#include "vorna/vorna.h"

namespace vorna {

class TPlugin;

struct THostOptions {
    std::string database = "vorna-host.db";
    bool demoData = false;
    int company = 1;
    std::string user = "VORNA";
    int language = 1;
};

// What a command sees: the host's open connection, its handle, the loaded plug-in.
struct THostContext {
    TDbConnection& connection;
    VornaHostConnection* handle;
    TPlugin& plugin;
};

// Opens the database (schema when new, demo data when asked), sets the session company, writes
// the session rows, loads the plug-in, calls DBSync, runs the command, calls LibExit and unloads
// the plug-in (also when the command fails). Errors travel to the caller.
void RunHost(const THostOptions& options, const std::function<void(THostContext&)>& command);

// The session company and user as the host's connection sees them: "empresa 1, usuário VORNA".
std::string SessionSummary(TDbConnection& connection);

struct TDemoContext {
    THostContext& host;
    std::string outFolder;               // absolute, with its trailing '/'
    std::vector<std::string> index;      // one line per output: "file: what it is"
};

struct TDemoJob {
    const char* name;
    void (*run)(TDemoContext&);
};

// The demo's jobs in the order they run: one line per job.
const std::vector<TDemoJob>& DemoJobs();

// vorna-host demo: a fresh demo database and settings file in the folder, every job, the index.
// Returns the index file's path.
std::string RunDemo(const std::string& outFolder);

}  // namespace vorna
