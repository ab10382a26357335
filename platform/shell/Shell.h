// The desktop around the library: starting programs (always with an argument array, never through a
// shell command line), opening and printing documents with the desktop's programs, the private
// temporary folder, special folders mapped onto the XDG folders, the computer name and the
// remote-desktop client name.
#pragma once
#include <string>
#include <vector>

namespace vorna {

struct TProcessResult {
    bool started = false;   // the program was found and began to run
    int exitCode = -1;      // when waited for: its exit status (128 + signal when killed)
};

// Runs argv[0] (looked up on PATH) with the remaining items as its arguments, one each, exactly as
// given. With wait the call returns when the program ends; without, the program runs detached (no
// zombie is left) and only its start is reported.
TProcessResult RunProcess(const std::vector<std::string>& argv, bool wait);

// The programs that open and print documents; the document's path is appended as the last
// argument. Defaults: {"xdg-open"} and {"lp"}. Settable for the whole library (a deployment may
// name another viewer; tests put a recorder in their place).
struct TShellPrograms {
    std::vector<std::string> open{"xdg-open"};
    std::vector<std::string> print{"lp"};
};
TShellPrograms& ShellPrograms();

// When the file exists, hands it to the opener (or printer) without waiting and returns whether
// the program started; a missing file gives false and starts nothing. Never raises.
bool ShellOpenDocument(const std::string& path);
bool ShellPrintDocument(const std::string& path);

// Running a program with raised rights does not exist here: always false ("not done"), and the
// caller reports it as the original reports a declined elevation.
bool ShellRunElevated(const std::string& program, const std::string& parameters);

// The user's private temporary folder, with its trailing "/": $TMPDIR (or /tmp) + "/vorna-<uid>",
// created with mode 0700 on first use. Raises EInOutError when it cannot be made private (it is
// a link, belongs to another user, or cannot be created).
std::string TempFolder();

// A file of the user's private temporary folder under a name no other process holds
// (prefix + six random characters + suffix), created exclusively with mode 0600, so nothing
// already there (a planted link, another process's file) is ever written through; removed with
// this object. Raises EInOutError when it cannot be created.
struct PrivateTempFile {
    std::string path;
    PrivateTempFile(const std::string& prefix, const std::string& suffix);
    ~PrivateTempFile();
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;
};

// Special folders by their Windows folder numbers, on the XDG folders (desktop, documents,
// pictures, music, videos, application data, ...); empty for a number that has no counterpart.
std::string SpecialFolder(int csidl);
std::string CommonAppDataFolder();   // the shared application-data folder of this user
std::string SystemFolder();          // the folder of the system's programs

// Folder numbers the library asks for.
namespace csidl {
inline constexpr int Desktop = 0x0000;
inline constexpr int Personal = 0x0005;      // documents
inline constexpr int MyMusic = 0x000D;
inline constexpr int MyVideo = 0x000E;
inline constexpr int DesktopDirectory = 0x0010;
inline constexpr int Templates = 0x0015;
inline constexpr int AppData = 0x001A;
inline constexpr int LocalAppData = 0x001C;
inline constexpr int InternetCache = 0x0020;
inline constexpr int CommonAppData = 0x0023;
inline constexpr int Windows = 0x0024;
inline constexpr int System = 0x0025;
inline constexpr int ProgramFiles = 0x0026;
inline constexpr int MyPictures = 0x0027;
inline constexpr int Profile = 0x0028;
inline constexpr int CommonDocuments = 0x002E;
}  // namespace csidl

// The host name in upper case, at most 15 characters.
std::string ComputerName();
// The environment variable that carries the remote-desktop client's name, and its value
// (empty when unset).
inline constexpr const char* kRemoteClientNameVariable = "ClientName";
std::string RemoteClientName();

// Whether a shared library of that name or path can be loaded.
bool LibraryAvailable(const std::string& nameOrPath);

}  // namespace vorna
