// The desktop's opener and printer replaced, for a scope, by recorders that append the path they
// are handed to a file of their own ("abriu", "imprimiu"): the tests read back what was opened or
// printed. The programs run without being waited for, so the reads wait for what they expect.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/shell/Shell.h"
#include "support/processo.h"

namespace vorna::test {

class ProgramasGravados {
public:
    ProgramasGravados() : anteriores_(ShellPrograms()) {
        ShellPrograms().open = Gravador("abriu");
        ShellPrograms().print = Gravador("imprimiu");
    }
    ~ProgramasGravados() { ShellPrograms() = anteriores_; }
    ProgramasGravados(const ProgramasGravados&) = delete;
    ProgramasGravados& operator=(const ProgramasGravados&) = delete;

    // The paths the opener ("abriu") or the printer ("imprimiu") was handed, once `quantos` came.
    std::vector<std::string> Entregues(const std::string& nome, size_t quantos = 1) const {
        std::vector<std::string> linhas;
        for (int i = 0; i < 250; ++i) {
            linhas.clear();
            std::ifstream in(pasta_.Path(nome));
            for (std::string l; std::getline(in, l);) linhas.push_back(l);
            if (linhas.size() >= quantos) break;
            usleep(20000);
        }
        return linhas;
    }
    // Nothing was handed to either program.
    bool NadaEntregue() const {
        usleep(200000);
        return !std::filesystem::exists(pasta_.Path("abriu")) && !std::filesystem::exists(pasta_.Path("imprimiu"));
    }
    bool Entregue(const std::string& nome) const { return std::filesystem::exists(pasta_.Path(nome)); }

private:
    std::vector<std::string> Gravador(const std::string& nome) const {
        return {"/bin/sh", "-c", "printf '%s\\n' \"$0\" >> '" + pasta_.Path(nome) + "'"};
    }
    TempDir pasta_{"vorna-gravados"};
    TShellPrograms anteriores_;
};

}  // namespace vorna::test
