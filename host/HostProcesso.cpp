/*
 * Brings the index lines of a demo program back to the host through a pipe. RodaProgramaDemo, on
 * the host's side, starts the program, reads the pipe to its end, and then collects the exit
 * status. EntregaIndice, on the program's side, picks the pipe or standard output and writes the
 * lines, each ended by a line break that the host splits on.
 */
#include "host/HostProcesso.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"

extern char** environ;

namespace vorna {

namespace {

// Both ends of a pipe, closed on every path.
struct TPipe {
    int fd[2] = {-1, -1};
    ~TPipe() {
        for (int& f : fd)
            if (f >= 0) ::close(f);
    }
    // Setting -1 keeps the destructor from closing the same number again, when it may already
    // belong to another file.
    void Fecha(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

std::string Termino(int status) {
    if (WIFEXITED(status)) return "terminou com o status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "foi interrompido pelo sinal " + std::to_string(WTERMSIG(status));
    return "terminou de modo desconhecido";
}

}  // namespace

std::vector<std::string> RodaProgramaDemo(const std::string& programa, const std::vector<std::string>& argumentos) {
    const std::string caminho = ExecutableFolder() + programa;
    TPipe indice;
    if (::pipe2(indice.fd, O_CLOEXEC) != 0)
        throw EInOutError("Não foi possível criar o canal do programa " + programa + ": " + SysErrorMessage(errno));
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, indice.fd[1], kDescritorIndice);
    std::vector<char*> argv{const_cast<char*>(caminho.c_str())};
    const std::string marca = std::string(kVariavelIndice) + "=" + std::to_string(kDescritorIndice);
    std::vector<char*> ambiente;
    // An inherited value is left out so that only the host's own stands. The compared length takes
    // in the '=', so a variable whose name merely begins the same is kept.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, marca.c_str(), std::strlen(kVariavelIndice) + 1) != 0) ambiente.push_back(*e);
    ambiente.push_back(const_cast<char*>(marca.c_str()));
    ambiente.push_back(nullptr);
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Flushed first so that the host's buffered text comes out before what the child writes to the
    // same output.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, caminho.c_str(), &acoes, nullptr, argv.data(), ambiente.data());
    posix_spawn_file_actions_destroy(&acoes);
    // While the host held this writing end, the read loop below would not reach end of file.
    indice.Fecha(1);
    if (rc != 0) throw EInOutError("Não foi possível iniciar " + caminho + ": " + SysErrorMessage(rc));
    std::string texto;
    char bloco[4096];
    // The pipe is emptied before waitpid: a child blocked on a full pipe would not end while the
    // host waited for it.
    for (ssize_t n; (n = ::read(indice.fd[0], bloco, sizeof bloco)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        texto.append(bloco, static_cast<size_t>(n));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The lines of a program that failed are dropped.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Exception("O programa " + programa + " " + Termino(status));
    std::vector<std::string> linhas;
    for (size_t inicio = 0; inicio < texto.size();) {
        size_t fim = texto.find('\n', inicio);
        // A last line without a break still counts, and an empty text gives no lines.
        if (fim == std::string::npos) fim = texto.size();
        linhas.push_back(texto.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return linhas;
}

void EntregaIndice(const std::vector<std::string>& linhas) {
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\n";
    const char* marca = std::getenv(kVariavelIndice);
    const bool canal =
        marca && std::string(marca) == std::to_string(kDescritorIndice) && ::fcntl(kDescritorIndice, F_GETFD) != -1;
    const int fd = canal ? kDescritorIndice : STDOUT_FILENO;
    // One write may take only part of the text, so the loop goes on from the bytes already
    // delivered.
    for (size_t feito = 0; feito < texto.size();) {
        const ssize_t n = ::write(fd, texto.data() + feito, texto.size() - feito);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw EInOutError("Não foi possível entregar as linhas do índice: " + SysErrorMessage(errno));
        feito += static_cast<size_t>(n);
    }
}

}  // namespace vorna
