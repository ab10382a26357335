// Temporary-name-then-rename writing of output files.
#include "platform/report/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/base/SysUtils.h"

namespace vorna {

// For "out/a.pdf" in process 123 the first name is "out/.a.pdf.tmp123_0". Staying in the target's
// folder keeps both names on one file system, which rename needs; the atomic counter keeps threads
// apart.
std::string TempNameBeside(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path p(target);
    std::string name = "." + p.filename().string() + ".tmp" + std::to_string(getpid()) + "_" +
                       std::to_string(counter++);
    return (p.parent_path() / name).string();
}

void WriteThroughTemp(const std::string& target, const std::function<void(const std::string&)>& write) {
    const std::string tmp = TempNameBeside(target);
    try {
        write(tmp);
    } catch (...) {
        std::remove(tmp.c_str());
        throw;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        // errno is saved before the removal, which may overwrite it.
        const int err = errno;
        std::remove(tmp.c_str());
        throw EInOutError("Não foi possível gravar o arquivo \"" + target + "\": " + SysErrorMessage(err));
    }
}

namespace {

// Writes to path but names target in its errors, as the temporary name would mean nothing to the
// user.
void WriteBytes(const std::string& path, const std::string& target, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EInOutError("Não foi possível criar o arquivo \"" + target + "\": " + SysErrorMessage(errno));
    // Cleared so that the message below quotes a system error only if writing or closing set one.
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a full disk may show only here; the state is
    // therefore tested afterwards.
    out.close();
    if (!out)
        throw EInOutError("Não foi possível gravar o arquivo \"" + target + "\"" +
                          (errno ? ": " + SysErrorMessage(errno) : std::string()));
}

// fsync of a file or folder by name; false with errno set when it could not be done.
bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    // close may change errno, and the callers report the error fsync left.
    errno = err;
    return ok;
}

// A bare file name has no parent path, so "a.pdf" gives "." and the current folder can be opened
// for syncing.
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

void WriteFileAtomically(const std::string& target, std::string_view bytes) {
    WriteThroughTemp(target, [&](const std::string& tmp) { WriteBytes(tmp, target, bytes); });
}

// The order matters: the bytes are synced before the rename, so the name never points to data
// still on its way to the disk. If writing or syncing throws, the PendingFile destructor removes
// the temporary file.
void WriteFileDurably(const std::string& target, std::string_view bytes) {
    PendingFile file(target);
    WriteBytes(file.Path(), target, bytes);
    file.Sync();
    file.Replace();
}

PendingFile::PendingFile(std::string target, Naming naming) : target_(std::move(target)) {
    if (naming == Naming::Hidden) {
        temp_ = TempNameBeside(target_);
        return;
    }
    // For "out/a.pdf" the bytes go to "out/.a.pdf.tmp123_0/a.pdf", in a folder open to its owner
    // alone.
    folder_ = TempNameBeside(target_);
    if (::mkdir(folder_.c_str(), 0700) != 0)
        throw EInOutError("Não foi possível criar o arquivo \"" + target_ + "\": " + SysErrorMessage(errno));
    temp_ = (std::filesystem::path(folder_) / std::filesystem::path(target_).filename()).string();
}

// done_ is set both after a successful rename and after a failed one, so the file is removed only
// when no rename was tried. rmdir fails on a folder that still holds a file, which keeps that file
// reachable.
PendingFile::~PendingFile() {
    if (!done_) std::remove(temp_.c_str());
    if (!folder_.empty()) ::rmdir(folder_.c_str());   // a file kept there keeps its folder
}

void PendingFile::Sync() const {
    if (!SyncPath(temp_, O_RDONLY))
        throw EInOutError("Não foi possível gravar o arquivo \"" + target_ + "\" no disco: " + SysErrorMessage(errno));
}

void PendingFile::Place() { Rename(false); }
void PendingFile::Replace() { Rename(true); }

void PendingFile::Rename(bool replace) {
    // RENAME_NOREPLACE makes the existence test and the rename a single step, so a file created at
    // the target in between is not overwritten.
    int rc = replace ? std::rename(temp_.c_str(), target_.c_str())
                     : ::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
    // A file system without the no-replace rename: a new link fails the same way on a name taken.
    if (rc != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
        // link gives the bytes a second name and fails with EEXIST if it is taken; the temporary
        // name is dropped only once the new one exists.
        rc = ::link(temp_.c_str(), target_.c_str());
        if (rc == 0) ::unlink(temp_.c_str());
    }
    if (rc != 0) {
        const int err = errno;
        done_ = true;   // kept: see Place
        throw EInOutError("Não foi possível dar ao arquivo \"" + temp_ + "\" o nome \"" + target_ + "\": " +
                          (err == EEXIST ? std::string("já existe um arquivo com esse nome") : SysErrorMessage(err)));
    }
    done_ = true;
    // The file has left the hidden folder, so the folder is empty and can go.
    if (!folder_.empty()) ::rmdir(folder_.c_str());
    // The new name survives a crash only once its folder is on the disk too; a folder that cannot
    // be synced (some file systems refuse it) leaves the name where the system keeps it.
    SyncPath(FolderOf(target_), O_RDONLY | O_DIRECTORY);
}

// An empty file gives an empty string, not an error.
std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível abrir o arquivo \"" + fileName + "\": " + SysErrorMessage(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw EInOutError("Não foi possível ler o arquivo \"" + fileName + "\"");
    return ss.str();
}

}  // namespace vorna
