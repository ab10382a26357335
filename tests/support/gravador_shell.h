// The desktop's opener and printer replaced, for a scope, by recorders of the paths they are
// handed ("abriu" and "imprimiu"); the programs the library had before come back at the end.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "support/processo.h"

namespace vorna::test {

class TGravadorShell {
public:
    TGravadorShell() : programas_(ShellPrograms()) {
        ShellPrograms().open = Gravador("abriu");
        ShellPrograms().print = Gravador("imprimiu");
    }
    ~TGravadorShell() { ShellPrograms() = programas_; }
    TGravadorShell(const TGravadorShell&) = delete;
    TGravadorShell& operator=(const TGravadorShell&) = delete;

    // The file a recorder writes to.
    std::string Caminho(const std::string& nome) const { return gravados_.Path(nome); }
    // The paths the opener ("abriu") or the printer ("imprimiu") was handed, once `quantos` came
    // (the programs run without being waited for).
    std::vector<std::string> Entregues(const std::string& nome, size_t quantos = 1) const {
        std::vector<std::string> linhas;
        for (int i = 0; i < 250; ++i) {
            linhas.clear();
            std::ifstream in(gravados_.Path(nome));
            for (std::string l; std::getline(in, l);) linhas.push_back(l);
            if (linhas.size() >= quantos) break;
            usleep(20000);
        }
        return linhas;
    }
    // Nothing was handed to either program.
    bool NadaEntregue() const {
        usleep(200000);
        return !std::filesystem::exists(gravados_.Path("abriu")) && !std::filesystem::exists(gravados_.Path("imprimiu"));
    }

private:
    // A program that appends the path it is handed to the file `nome` of the recorders' folder.
    std::vector<std::string> Gravador(const std::string& nome) const {
        return {"/bin/sh", "-c", "printf '%s\\n' \"$0\" >> '" + gravados_.Path(nome) + "'"};
    }
    TempDir gravados_{"vorna-gravados"};
    TShellPrograms programas_;
};

}  // namespace vorna::test
