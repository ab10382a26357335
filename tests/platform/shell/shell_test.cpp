/*
 * Runs the shell helpers against real processes, files and environment variables. The tests for
 * opening and printing put a recorder script in the program table, call the helper, then wait for
 * the script's log and compare it line by line with the expected arguments. The program table and
 * the environment belong to the whole process, so guards declared in the tests restore them when a
 * test ends, also after a failed ASSERT returns early. The remaining tests check process results,
 * folder paths, names and library lookup directly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/shell/Shell.h"
#include "tests/support/processo.h"

using namespace vorna;
using vorna::test::TempDir;
namespace fs = std::filesystem;

namespace {

// A stand-in opener that writes each argument it receives on a line of its own.
std::string WriteRecorder(const TempDir& s, const std::string& log) {
    const std::string script = s.Path("recorder.sh");
    // The script fills a .part file and renames it last, so a log that exists is complete;
    // WaitForFile relies on that. The log path sits between single quotes in the script and must
    // not contain one.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log << ".part'\nmv '"
                          << log << ".part' '" << log << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

// Polls up to 500 times at 10 ms, about five seconds. After a timeout the stream fails to open and
// the result is empty, so the caller's comparison fails instead of hanging.
std::string WaitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !fs::exists(path); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Sets a variable for the guard's lifetime, or removes it when value is null. The flag had keeps a
// variable that was unset apart from one that was set but empty.
struct EnvGuard {
    std::string name;
    std::string old;
    bool had;
    EnvGuard(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (had) old = o;
        if (value) setenv(n, value, 1); else unsetenv(n);
    }
    ~EnvGuard() { if (had) setenv(name.c_str(), old.c_str(), 1); else unsetenv(name.c_str()); }
};

struct ProgramsGuard {
    TShellPrograms saved = ShellPrograms();
    ~ProgramsGuard() { ShellPrograms() = saved; }
};

}  // namespace

TEST(Shell, OpenHandsTheFileAsOneArgumentNeverToAShell) {
    TempDir s("vorna-shell");
    ProgramsGuard guard;
    const std::string log = s.Path("args.txt");
    const std::string victim = s.Path("x");
    std::ofstream(victim) << "keep me";
    // Parsed by a shell, this name would split at the spaces and the semicolon; the log must show
    // it as one line.
    const std::string doc = s.Path("a file; rm -rf x");
    std::ofstream(doc) << "doc";
    ShellPrograms().open = {WriteRecorder(s, log), "--flag"};
    ASSERT_TRUE(ShellOpenDocument(doc));
    EXPECT_EQ(WaitForFile(log), "--flag\n" + doc + "\n");
    EXPECT_TRUE(fs::exists(victim));
}

TEST(Shell, PrintUsesThePrinterProgram) {
    TempDir s("vorna-shell");
    ProgramsGuard guard;
    const std::string log = s.Path("print.txt");
    // A shell would expand $(id) even inside double quotes, so an unchanged name in the log shows
    // that none parsed it.
    const std::string doc = s.Path("boleto $(id).pdf");
    std::ofstream(doc) << "%PDF";
    ShellPrograms().print = {WriteRecorder(s, log), "-d", "laser"};
    ASSERT_TRUE(ShellPrintDocument(doc));
    EXPECT_EQ(WaitForFile(log), "-d\nlaser\n" + doc + "\n");
}

TEST(Shell, MissingFileOrProgramIsNotDone) {
    TempDir s("vorna-shell");
    ProgramsGuard guard;
    const std::string log = s.Path("never.txt");
    // This opener works, so the two failures below must come from the path and not from the
    // program.
    ShellPrograms().open = {WriteRecorder(s, log)};
    EXPECT_FALSE(ShellOpenDocument(s.Path("missing.pdf")));
    EXPECT_FALSE(ShellOpenDocument(""));
    const std::string doc = s.Path("here.pdf");
    std::ofstream(doc) << "x";
    ShellPrograms().open = {s.Path("no-such-viewer")};
    EXPECT_FALSE(ShellOpenDocument(doc));
    // Gives a recorder started by mistake time to write its log before the log's absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(ShellRunElevated("regsvr32", "/s lib.dll"));
}

TEST(Shell, RunProcessPassesArgumentsAndExitCode) {
    // The word after the script text becomes $0, so the second "sh" fills that place and "a b;c"
    // arrives as $1. The exit code is 7 if it came through whole, otherwise 1 from test.
    const TProcessResult r = RunProcess({"sh", "-c", "test \"$1\" = 'a b;c' && exit 7", "sh", "a b;c"}, true);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_FALSE(RunProcess({"vorna-no-such-program"}, true).started);
    EXPECT_FALSE(RunProcess({"vorna-no-such-program"}, false).started);
    EXPECT_FALSE(RunProcess({}, true).started);
}

TEST(Shell, TempFolderIsPrivateAndEndsWithSeparator) {
    TempDir s("vorna-shell");
    EnvGuard tmp("TMPDIR", s.path.c_str());
    const std::string t = TempFolder();
    EXPECT_EQ(t, s.Path("vorna-" + std::to_string(getuid())) + "/");
    struct stat st {};
    ASSERT_EQ(stat(t.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    chmod(t.c_str(), 0777);  // loosened by someone: made private again
    EXPECT_EQ(TempFolder(), t);
    ASSERT_EQ(stat(t.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A link planted in its place is refused.
    fs::remove(t);
    fs::create_directory(s.Path("elsewhere"));
    // The link leads to a real directory, so a check that follows links would accept it.
    fs::create_directory_symlink(s.Path("elsewhere"), s.Path("vorna-" + std::to_string(getuid())));
    EXPECT_THROW(TempFolder(), EInOutError);
}

TEST(Shell, SpecialFoldersFollowXdg) {
    EnvGuard home("HOME", "/home/ana");
    EnvGuard docs("XDG_DOCUMENTS_DIR", "/home/ana/Documentos");
    EnvGuard data("XDG_DATA_HOME", nullptr);
    EnvGuard desk("XDG_DESKTOP_DIR", nullptr);
    EXPECT_EQ(SpecialFolder(csidl::Personal), "/home/ana/Documentos");
    EXPECT_EQ(SpecialFolder(csidl::Desktop), "/home/ana/Desktop");
    EXPECT_EQ(CommonAppDataFolder(), "/home/ana/.local/share");
    EXPECT_EQ(SpecialFolder(0x7777), "");
    EXPECT_FALSE(SystemFolder().empty());
}

TEST(Shell, ComputerAndRemoteClientNames) {
    const std::string name = ComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(Length(name), 15);
    EXPECT_EQ(name, UpperCase(name));
    // Zero-filled and passed with one byte less, so the text stays terminated even if the host
    // name is cut.
    char host[256] = {0};
    gethostname(host, sizeof host - 1);
    EXPECT_EQ(name, UpperCase(Copy(host, 1, 15)));
    {
        // The inner scope restores the variable before the next guard removes it.
        EnvGuard g(kRemoteClientNameVariable, "term-07");
        EXPECT_EQ(RemoteClientName(), "term-07");
    }
    EnvGuard g(kRemoteClientNameVariable, nullptr);
    EXPECT_EQ(RemoteClientName(), "");
}

TEST(Shell, LibraryAvailability) {
    EXPECT_TRUE(LibraryAvailable("libz.so.1"));
    EXPECT_FALSE(LibraryAvailable("libvorna-no-such.so"));
    EXPECT_FALSE(LibraryAvailable(""));
}
