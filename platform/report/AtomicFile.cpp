// Temporary-name-then-rename writing of output files.
#include "platform/report/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/SysUtils.h"

namespace vorna {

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
        const int err = errno;
        std::remove(tmp.c_str());
        throw EInOutError("Não foi possível gravar o arquivo \"" + target + "\": " + SysErrorMessage(err));
    }
}

void WriteFileAtomically(const std::string& target, std::string_view bytes) {
    WriteThroughTemp(target, [&](const std::string& tmp) {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw EInOutError("Não foi possível criar o arquivo \"" + target + "\": " + SysErrorMessage(errno));
        errno = 0;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            throw EInOutError("Não foi possível gravar o arquivo \"" + target + "\"" +
                              (errno ? ": " + SysErrorMessage(errno) : std::string()));
    });
}

std::string ReadWholeFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível abrir o arquivo \"" + fileName + "\": " + SysErrorMessage(errno));
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw EInOutError("Não foi possível ler o arquivo \"" + fileName + "\"");
    return ss.str();
}

}  // namespace vorna
