// One run of the stand-in host: open the database, write the session rows, load libvorna.so,
// DBSync, the command, LibExit, unload. The demo is a list of jobs, each leaving its outputs in
// the demo's folder and a line in its index.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostDatabase.h"
#include "platform/base/SysUtils.h"
#include "vorna/vorna.h"

namespace vorna {

class TPlugin;
class UiDriver;
struct MessageRecord;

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
    const host::THostPackages* packages = nullptr;   // what the stand-in packages keep
};

// An option of the command line that the database refuses (a company it does not have): the
// program ends as for a command line it cannot read.
class EOpcaoRecusada : public Exception {
public:
    using Exception::Exception;
};

// Opens the database (schema when new, demo data when asked), sets the session company, writes
// the session rows (EOpcaoRecusada when the company is not one of the database's), loads the plug-in, calls DBSync, runs the command, calls LibExit and unloads
// the plug-in (also when the command fails). Errors travel to the caller. A user stands in front
// of the command (TUsuarioHost): every box the library shows is answered and printed.
void RunHost(const THostOptions& options, const std::function<void(THostContext&)>& command);

// What the host does on its open database before it calls DBSync: the session's user and company
// set, the session rows written. Returns the handle DBSync takes.
VornaHostConnection PreparaSessao(TDbConnection& connection, const THostOptions& options);

// A box as the host prints it on standard error: "caption: text", each further line of the text
// indented.
std::string TextoMensagem(const MessageRecord& m);
void ImprimeMensagens(const std::vector<MessageRecord>& mensagens);

// The user in front of a host command: answers every box with OK (dialogs cancelled, previews
// closed) and, however the command ends, prints every box it saw on standard error, so that a
// message followed by the silent abort still reaches the person who ran the program.
class TUsuarioHost {
public:
    TUsuarioHost();
    ~TUsuarioHost();
    TUsuarioHost(const TUsuarioHost&) = delete;
    TUsuarioHost& operator=(const TUsuarioHost&) = delete;

private:
    std::unique_ptr<UiDriver> driver_;
};

// `length` characters drawn from the alphabet by the system's random source: the demo's secrets.
std::string RandomText(std::string_view alphabet, int length);

// An error's text for the user: the library's own, or a file system error in the program's words
// (the path and the system's reason in Portuguese).
std::string TextoDoErro(const std::exception& e);

// The session company and user as the host's connection sees them: "empresa 1, usuário VORNA".
std::string SessionSummary(TDbConnection& connection);

// The rows of a statement, one a line: two blanks, then each column's text after a blank ("-" for
// a null).
std::string LinhasConsulta(TDbConnection& c, const std::string& sql);

struct TDemoContext {
    THostContext& host;
    std::string outFolder;               // absolute, with its trailing '/'
    std::vector<std::string> index;      // one line per output: "file: what it is"
    std::string database;                // the demo database's file
};

// A job runs in the host (run), or in vorna-telas (tela, the job's name there: a screen that no
// entry point opens), which writes into the same folder and database and hands back its lines of
// the index.
struct TDemoJob {
    const char* name;
    void (*run)(TDemoContext&) = nullptr;
    const char* tela = nullptr;
};

// The demo's jobs in the order they run: one line per job.
const std::vector<TDemoJob>& DemoJobs();

// vorna-host demo: a fresh demo database and settings file in the folder, every job, the index.
// The folder must be new or empty (EInOutError otherwise, before anything is written); what the
// run leaves in the temporary folder is removed when it ends. Returns the index file's path. A job that fails leaves the index all the same: what was
// written, and the error, which then travels to the caller.
std::string RunDemo(const std::string& outFolder);

}  // namespace vorna
