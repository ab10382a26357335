// What the tests share to read their outputs back: a private temporary folder removed with its
// scope, and running a tool (pdftotext, zbarimg, unzip...) on a command line the test builds from
// fixed words and its own paths.
#pragma once
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace vorna::test {

// A fresh folder under the system's temporary folder ("<prefixo>-XXXXXX").
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& prefixo = "vorna-test") {
        std::string modelo = (std::filesystem::temp_directory_path() / (prefixo + "-XXXXXX")).string();
        path = mkdtemp(modelo.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path(const std::string& nome) const { return (path / nome).string(); }
};

// What the command wrote on its standard output; "" when it could not be started.
inline std::string RunCapture(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(command.c_str(), "r"), pclose);
    if (!p) return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p.get())) > 0) out.append(buf.data(), n);
    return out;
}

}  // namespace vorna::test
