// Output files are written to a temporary name in the target's folder and renamed over the target
// at the end, so a failure never leaves a half-written PDF, picture or spreadsheet behind.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace vorna {

// A temporary name beside the target, unique to this process and call.
std::string TempNameBeside(const std::string& target);
// Runs write(tempName); on success renames the temporary file over the target, on any failure
// removes it and lets the error through. Raises EInOutError when the rename fails.
void WriteThroughTemp(const std::string& target, const std::function<void(const std::string&)>& write);
void WriteFileAtomically(const std::string& target, std::string_view bytes);
// The same, the bytes on the disk (fsync) before the file takes its name: a file that stands for
// something sent (a bank file) is never found under its name empty or cut after a crash.
void WriteFileDurably(const std::string& target, std::string_view bytes);
// A file that stands for something the database records (a sent batch, a stored boleto): written
// under a temporary name beside its target, so that a failure or a killed process never leaves it
// under its own name, made durable, and given its name only once the record is committed. The
// temporary file goes with the object unless it was put in place.
class PendingFile {
public:
    // Hidden: the bytes go to ".NAME.tmpPID_N" beside the target. KeptName: to "NAME" inside a
    // hidden folder of that name beside the target, for a caller that takes the file's name from
    // the path it writes (the folder goes with the file).
    enum class Naming { Hidden, KeptName };
    explicit PendingFile(std::string target, Naming naming = Naming::Hidden);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& Path() const { return temp_; }   // where the bytes are written
    const std::string& Target() const { return target_; }
    // The bytes written at Path() reach the disk; EInOutError naming the target when they cannot.
    void Sync() const;
    // Renames the file to its target, never over a file found there, and makes the folder's new
    // entry durable. On failure EInOutError names both names and the temporary file is kept: what
    // it stands for is recorded already, and these bytes are its only copy.
    void Place();
    // The same, replacing a file at the target.
    void Replace();

private:
    void Rename(bool replace);
    std::string target_, folder_, temp_;
    bool done_ = false;
};

// The whole file; EInOutError naming the file when it cannot be read.
std::string ReadWholeFile(const std::string& fileName);

}  // namespace vorna
