/*
 * Keeps a local registration service running as a child process and writes the settings that lead
 * to it. The constructor starts the program with pipes as its standard input and output, waits for
 * the address on its first line and throws if none of the expected form comes. Encerra ends the
 * child, both on a failed start and from the destructor. The addresses are written separately from
 * the other keys because they are known only once the child has answered.
 */
#include "host/HostPlugBoleto.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "host/HostRun.h"
#include "platform/base/IniFiles.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"

extern char** environ;

namespace vorna {

namespace {

constexpr const char* kSecao = "plugboleto";
// The stand-in's four base addresses are path prefixes of its one server.
constexpr const char* kEnderecos[][2] = {{"url_producao", "/producao"},
                                         {"url_homologacao", "/homologacao"},
                                         {"download_producao", "/download-producao"},
                                         {"download_homologacao", "/download-homologacao"}};


// The first line the child writes, waiting at most `segundos`; "" when none comes.
std::string PrimeiraLinha(int fd, int segundos) {
    std::string linha;
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (std::chrono::steady_clock::now() < fim) {
        pollfd p{fd, POLLIN, 0};
        // Waiting 200 ms at a time lets the loop look at the deadline even while the child stays
        // silent.
        if (poll(&p, 1, 200) <= 0) continue;
        char c;
        const ssize_t n = read(fd, &c, 1);
        // End of file before a line break means no complete line, and the part already read is
        // dropped.
        if (n <= 0) break;
        if (c == '\n') return linha;
        linha += c;
    }
    return "";
}

}  // namespace

std::string ArquivoCAPlugBoletoDemo(const std::string& pasta) { return pasta + "plugboleto-ca.pem"; }

TPeerPlugBoletoDemo::TPeerPlugBoletoDemo(const std::string& pasta) {
    const std::string programa = ExecutableFolder() + "vorna-plugboleto-peer";
    int entrada[2], saida[2];
    // O_CLOEXEC keeps the host's pipe ends out of the child. With a copy of its own input's
    // writing end, the child would not see that input close. The dup2 copies made for the child do
    // not carry the flag.
    if (pipe2(entrada, O_CLOEXEC) != 0) throw EInOutError("Não foi possível criar o canal do serviço de demonstração");
    if (pipe2(saida, O_CLOEXEC) != 0) {
        close(entrada[0]);
        close(entrada[1]);
        throw EInOutError("Não foi possível criar o canal do serviço de demonstração");
    }
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, entrada[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acoes, saida[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(programa.c_str()), const_cast<char*>(pasta.c_str()), nullptr};
    const int rc = posix_spawn(&pid_, programa.c_str(), &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    close(entrada[0]);
    close(saida[1]);
    entrada_ = entrada[1];
    if (rc != 0) {
        // With no child to wait for, Encerra only closes the input pipe. It is called here because
        // the destructor does not run when a constructor throws.
        pid_ = -1;
        close(saida[0]);
        Encerra();
        throw EInOutError("Não foi possível iniciar " + programa + ": " + SysErrorMessage(rc));
    }
    endereco_ = PrimeiraLinha(saida[0], 60);
    close(saida[0]);
    // This also refuses the empty string PrimeiraLinha returns after 60 seconds or an early end of
    // the child.
    if (endereco_.rfind("https://127.0.0.1:", 0) != 0) {
        Encerra();
        throw Exception("O serviço de registro de boletos da demonstração não respondeu");
    }
}

TPeerPlugBoletoDemo::~TPeerPlugBoletoDemo() { Encerra(); }

// Closing its input ends the child; one that does not end within a while is stopped.
void TPeerPlugBoletoDemo::Encerra() {
    if (entrada_ >= 0) close(entrada_);
    entrada_ = -1;
    if (pid_ <= 0) return;
    // 200 rounds of 50 ms give the child about 10 seconds to end before SIGTERM.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void WriteDemoPlugBoletoSettings(TMemIniFile& ini, const std::string& pasta) {
    ini.WriteString(kSecao, "cnpj_sh", "07438115000190");
    ini.WriteString(kSecao, "token_sh", RandomText("0123456789abcdef", 32));
    ini.WriteString(kSecao, "cnpj_cedente", "11222333000181");
    ini.WriteString(kSecao, "ca", ArquivoCAPlugBoletoDemo(pasta));
}

void WriteDemoPlugBoletoAddresses(const std::string& endereco) {
    TMemIniFile ini(SettingsFileName());
    for (const auto& [chave, prefixo] : kEnderecos) ini.WriteString(kSecao, chave, endereco + prefixo);
    ini.UpdatePrivateFile();
}

}  // namespace vorna
