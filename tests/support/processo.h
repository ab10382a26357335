// What the tests share to read their outputs back: a private temporary folder removed with its
// scope (or named by $TMPDIR for it, so that the library's own temporary folder lies inside), and
// running a tool (pdftotext, zbarimg, unzip, vorna-host...) on a command line the test builds from
// fixed words and its own paths.
#pragma once
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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

// A fresh folder that $TMPDIR names for the scope's life: the user's private temporary folder of
// the library (TempFolder) is then made inside it. The previous $TMPDIR comes back at the end.
class PastaTemporaria {
public:
    PastaTemporaria() {
        if (const char* t = std::getenv("TMPDIR")) {
            anterior_ = t;
            havia_ = true;
        }
        setenv("TMPDIR", Caminho().c_str(), 1);
    }
    ~PastaTemporaria() {
        if (havia_) setenv("TMPDIR", anterior_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    std::string Caminho() const { return pasta_.path.string(); }
    // The folder TempFolder() gives while this one is set.
    std::string PastaDoUsuario() const { return Caminho() + "/vorna-" + std::to_string(getuid()) + "/"; }

private:
    TempDir pasta_{"vorna-boleto"};
    std::string anterior_;
    bool havia_ = false;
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

// A command run through the shell: its exit status (-1 when it did not exit) and its standard
// output and error together.
struct TExecucao {
    int status = -1;
    std::string saida;
};
inline TExecucao Executa(const std::string& command) {
    TExecucao run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.saida.append(buf.data(), n);
    const int rc = pclose(pipe);
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return run;
}

// The file's bytes; "" when it cannot be read.
inline std::string LeArquivo(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vorna::test
