// Races between real processes: every child opens its own connections to the database file and
// waits at one barrier, so that the children start their work at the same moment. What a child
// returns (or the message of what it raised) comes back to the test as that child's text.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/processo.h"

namespace vorna::test {

// Runs `trabalho(i)` in `n` forked children (i = 0 .. n-1), all released together once every one
// has been started; each child's text is returned in order. A child that raised gives "ERRO: "
// and the message; one that died without a word gives "ERRO: saída N".
inline std::vector<std::string> EmProcessos(int n, const std::function<std::string(int)>& trabalho) {
    TempDir saidas("vorna-corrida");
    int barreira[2];
    if (pipe(barreira) != 0) return {};
    std::vector<pid_t> filhos;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(barreira[1]);
            char c;
            const bool solto = read(barreira[0], &c, 1) == 0;   // every writer closed: all go
            std::string texto;
            try {
                texto = solto ? trabalho(i) : "ERRO: barreira";
            } catch (const std::exception& e) {
                texto = std::string("ERRO: ") + e.what();
            }
            std::ofstream(saidas.Path(std::to_string(i))) << texto;
            std::fflush(nullptr);
            _exit(0);   // no exit handlers: the parent's gtest state and sanitizers stay the parent's
        }
        filhos.push_back(pid);
    }
    close(barreira[0]);
    close(barreira[1]);   // the barrier opens
    std::vector<std::string> textos;
    for (int i = 0; i < n; ++i) {
        int status = 0;
        waitpid(filhos[static_cast<size_t>(i)], &status, 0);
        std::ifstream in(saidas.Path(std::to_string(i)));
        std::stringstream s;
        s << in.rdbuf();
        textos.push_back(in ? s.str() : "ERRO: saída " + std::to_string(status));
    }
    return textos;
}

// A meeting point inside the children's work: child `sessao` marks the folder `pasta` and waits
// until `n` children have marked it (a second barrier, past what each read first). A child that
// never comes (it failed before) makes the others raise after two minutes instead of hanging.
inline void Encontro(const std::string& pasta, int sessao, int n) {
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta + "/" + std::to_string(sessao)) << "";
    for (int espera = 0;
         std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()) < n; ++espera) {
        if (espera == 120000) throw std::runtime_error("a outra sessão não chegou a " + pasta);
        usleep(1000);
    }
}

// A forked child running `trabalho` while the test goes on, to be killed where a clerk's process
// is killed (SIGKILL: nothing of its own runs after it). A child still running when the object
// goes is killed then.
class ProcessoFilho {
public:
    explicit ProcessoFilho(const std::function<void()>& trabalho) : pid_(fork()) {
        if (pid_ != 0) return;
        try {
            trabalho();
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(0);   // as in EmProcessos: the parent's state stays the parent's
    }
    ~ProcessoFilho() { Mata(); }
    ProcessoFilho(const ProcessoFilho&) = delete;
    ProcessoFilho& operator=(const ProcessoFilho&) = delete;
    pid_t Pid() const { return pid_; }
    void Mata() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    // Waits for the child's own end.
    void Espera() {
        if (pid_ <= 0) return;
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
};

// Waits until `arquivo` exists (another process makes it); raises after two minutes.
inline void EsperaArquivo(const std::string& arquivo) {
    for (int espera = 0; !std::filesystem::exists(arquivo); ++espera) {
        if (espera == 120000) throw std::runtime_error("o arquivo " + arquivo + " não apareceu");
        usleep(1000);
    }
}

}  // namespace vorna::test
