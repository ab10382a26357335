// Programs are started with posix_spawnp and an argument array, so no text handed in (a file name
// with ";" or spaces, say) is ever read by a shell.
#include "platform/shell/Shell.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

// Starts programs and maps desktop notions (folders, host name, temporary files) onto Linux ones.
// Opening and printing both pass through HandToProgram, which appends the path to a list from
// ShellPrograms and calls RunProcess without waiting. Folder lookups mostly take an environment
// variable first and a fixed path otherwise. PrivateTempFile builds on TempFolder, which checks
// the directory again at each call.
extern char** environ;

namespace vorna {

namespace {

// The pointers borrow the strings of argv, which must outlive the result unchanged. The closing
// null is how posix_spawnp finds the end of the arguments.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Blocks until the child ends and reaps it. Exit status 3 gives 3, death by signal 9 gives 137,
// and a failed wait gives -1.
int WaitStatus(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal handled during the wait interrupts it with the child still unreaped, so the
        // wait is repeated.
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// A variable set to empty text counts as unset.
std::string EnvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string Home() { return EnvOr("HOME", "/"); }

std::string XdgUserDir(const char* var, const char* fallbackName) {
    return EnvOr(var, (std::filesystem::path(Home()) / fallbackName).string());
}

bool HandToProgram(const std::vector<std::string>& program, const std::string& path) {
    try {
        std::error_code ec;
        // An empty program list must stop here: with the path alone in argv, RunProcess would try
        // to run the document itself.
        if (path.empty() || !std::filesystem::exists(path, ec) || program.empty()) return false;
        std::vector<std::string> argv = program;
        argv.push_back(path);
        return RunProcess(argv, false).started;
    } catch (...) {
        // Keeps the promise not to raise, even when building the argument list runs out of memory.
        return false;
    }
}

}  // namespace

TProcessResult RunProcess(const std::vector<std::string>& argv, bool wait) {
    TProcessResult result;
    if (argv.empty() || argv[0].empty()) return result;
    std::vector<char*> args = ArgvPointers(argv);
    if (wait) {
        pid_t pid = 0;
        // A non-zero result means nothing was started, and exitCode stays -1.
        if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return result;
        result.started = true;
        result.exitCode = WaitStatus(pid);
        return result;
    }
    // Detached: an intermediate child starts the program and ends at once, so the program is
    // adopted by init and never left a zombie; the child's status says whether it started.
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        // The new session, inherited by the program, cuts it off from the caller's controlling
        // terminal.
        setsid();
        pid_t pid = 0;
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0 ? 0 : 127);
    }
    // This wait is short, as the intermediate child does not wait for the program; it also reaps
    // that child.
    result.started = WaitStatus(child) == 0;
    return result;
}

TShellPrograms& ShellPrograms() {
    static TShellPrograms programs;
    return programs;
}

bool ShellOpenDocument(const std::string& path) { return HandToProgram(ShellPrograms().open, path); }

bool ShellPrintDocument(const std::string& path) { return HandToProgram(ShellPrograms().print, path); }

bool ShellRunElevated(const std::string&, const std::string&) { return false; }

std::string TempFolder() {
    const std::string base = EnvOr("TMPDIR", "/tmp");
    const std::string dir = (std::filesystem::path(base) / ("vorna-" + std::to_string(getuid()))).string();
    // EEXIST is the normal case after the first use; the checks below decide whether the existing
    // entry is acceptable.
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        throw EInOutError("Não foi possível criar a pasta temporária \"" + dir + "\": " + SysErrorMessage(errno));
    // lstat looks at the entry itself, so a symbolic link fails S_ISDIR even when it points to a
    // directory.
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        throw EInOutError("A pasta temporária \"" + dir + "\" não é uma pasta deste usuário");
    // An existing folder with mode 0755, say, is narrowed to 0700.
    if ((st.st_mode & 0777) != 0700 && chmod(dir.c_str(), 0700) != 0)
        throw EInOutError("Não foi possível tornar privada a pasta temporária \"" + dir + "\": " + SysErrorMessage(errno));
    return dir + "/";
}

PrivateTempFile::PrivateTempFile(const std::string& prefix, const std::string& suffix) {
    std::string name = TempFolder() + prefix + "XXXXXX" + suffix;
    // mkstemps replaces the six X in place, so name then holds the real name; the suffix length
    // tells it where they end.
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw EInOutError("Não foi possível criar o arquivo temporário \"" + name + "\": " + SysErrorMessage(errno));
    // The empty file stays behind to hold the name; users open it again by path.
    close(fd);
    path = std::move(name);
}

PrivateTempFile::~PrivateTempFile() { std::remove(path.c_str()); }

std::string SpecialFolder(int folder) {
    const std::string home = Home();
    auto under = [&](const char* rel) { return (std::filesystem::path(home) / rel).string(); };
    switch (folder) {
    case csidl::Desktop:
    case csidl::DesktopDirectory: return XdgUserDir("XDG_DESKTOP_DIR", "Desktop");
    case csidl::Personal:
    case csidl::CommonDocuments: return XdgUserDir("XDG_DOCUMENTS_DIR", "Documents");
    case csidl::MyMusic: return XdgUserDir("XDG_MUSIC_DIR", "Music");
    case csidl::MyVideo: return XdgUserDir("XDG_VIDEOS_DIR", "Videos");
    case csidl::MyPictures: return XdgUserDir("XDG_PICTURES_DIR", "Pictures");
    case csidl::Templates: return XdgUserDir("XDG_TEMPLATES_DIR", "Templates");
    case csidl::AppData: return EnvOr("XDG_CONFIG_HOME", under(".config"));
    case csidl::LocalAppData:
    case csidl::CommonAppData: return EnvOr("XDG_DATA_HOME", under(".local/share"));
    case csidl::InternetCache: return EnvOr("XDG_CACHE_HOME", under(".cache"));
    case csidl::Profile: return home;
    case csidl::Windows: return "/usr";
    case csidl::System: return "/usr/bin";
    case csidl::ProgramFiles: return "/opt";
    // Callers must test for empty text before appending a file name.
    default: return "";
    }
}

std::string CommonAppDataFolder() { return SpecialFolder(csidl::CommonAppData); }

std::string SystemFolder() { return SpecialFolder(csidl::System); }

std::string ComputerName() {
    // Zero filling and the byte held back keep the text terminated even if gethostname cuts a long
    // name.
    char buf[256] = {0};
    if (gethostname(buf, sizeof buf - 1) != 0) return "";
    return UpperCase(Copy(buf, 1, 15));
}

std::string RemoteClientName() { return EnvOr(kRemoteClientNameVariable, ""); }

// Really loads the library, so its initialisers run. With lazy binding, success does not prove
// that each function it needs can be resolved.
bool LibraryAvailable(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return false;
    void* h = dlopen(nameOrPath.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!h) return false;
    dlclose(h);
    return true;
}

}  // namespace vorna
