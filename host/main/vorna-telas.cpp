// vorna-telas: the demo's program for the library's screens that no entry point opens. It links
// the library, opens the demo database as the host does (session rows, DBSync), runs one job of
// host/demo under its scripted user and LibExit. Started by `vorna-host demo` for each such job:
//   vorna-telas --db FILE --out DIR [--telas DIR] JOB
// The job's lines go to the output, every box shown to the error output, and the lines it adds
// to the demo's index to descriptor 3. With --telas, the screens its scripted user is shown are
// pictured into that folder, going on with the numbers of the pictures it holds (host/HostFotografo.h). Status 1 when the job fails, 2 for a command line it
// cannot read.
//
// It also opens, for a person at the screen, the library's screens that no entry point opens
// (vorna-host tela NOME hands them over with its options):
//   vorna-telas [--db FILE] [--demo-data] [--company N] [--user NAME] [--language N] tela NOME
// and ends as the host's commands do: status 1 after a library error, 2 for a command line it
// cannot read.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/U_Library.h"
#include "host/HostDatabase.h"
#include "host/HostFotografo.h"
#include "host/HostProcesso.h"
#include "host/HostRemessa.h"
#include "host/HostRun.h"
#include "host/HostTelas.h"
#include "host/api/HostConnection.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "vorna/vorna.h"

namespace {

int Uso() {
    std::string jobs;
    for (const vorna::TJobTela& j : vorna::JobsTelas()) jobs += std::string(jobs.empty() ? "" : ", ") + j.nome;
    std::string telas;
    for (const vorna::TTelaPessoa& t : vorna::TelasPessoa()) telas += std::string(telas.empty() ? "" : ", ") + t.nome;
    std::fprintf(stderr,
                 "uso: vorna-telas --db ARQUIVO --out PASTA [--telas PASTA] JOB\n"
                 "     vorna-telas [--db ARQUIVO] [--demo-data] [--company N] [--user NOME] [--language N] tela NOME\n"
                 "jobs: %s\ntelas: %s\n",
                 jobs.c_str(), telas.c_str());
    return 2;
}

// The screen for a person, on the host's options.
int TelaParaPessoa(int argc, char** argv) {
    vorna::THostOptions opcoes;
    std::string nome;
    bool tela = false;
    auto inteiro = [](const char* v, int& n) { return vorna::TryStrToInt(v, n); };
    for (int i = 1; i < argc; ++i) {
        const bool valor = i + 1 < argc;
        if (std::strcmp(argv[i], "--db") == 0 && valor) opcoes.database = argv[++i];
        else if (std::strcmp(argv[i], "--demo-data") == 0) opcoes.demoData = true;
        else if (std::strcmp(argv[i], "--company") == 0 && valor && inteiro(argv[i + 1], opcoes.company)) ++i;
        else if (std::strcmp(argv[i], "--user") == 0 && valor) opcoes.user = argv[++i];
        else if (std::strcmp(argv[i], "--language") == 0 && valor && inteiro(argv[i + 1], opcoes.language)) ++i;
        else if (!tela && std::strcmp(argv[i], "tela") == 0) tela = true;
        else if (tela && nome.empty()) nome = argv[i];
        else return Uso();
    }
    const vorna::TTelaPessoa* escolhida = nullptr;
    for (const vorna::TTelaPessoa& t : vorna::TelasPessoa())
        if (nome == t.nome) escolhida = &t;
    if (!escolhida) return Uso();
    if (!vorna::HaMonitor()) {
        std::fprintf(stderr, "%s\n", vorna::SemMonitor(nome).c_str());
        return 2;
    }
    try {
        // As the host does, on the library this program links: the database (made, and filled with
        // the demo's data when asked), the session, DBSync, the screen, LibExit.
        vorna::CheckLibraryLoaded();
        vorna::TUsuarioHost usuario;
        vorna::THostDatabase db = vorna::OpenHostDatabase(opcoes.database);
        if (opcoes.demoData && db.created) {
            vorna::RunSqlFolder(*db.connection, vorna::HostDemoFolder());
            vorna::RunSqlFolder(*db.connection, vorna::HostRemessaDemoFolder());
        }
        VornaHostConnection handle = vorna::PreparaSessao(*db.connection, opcoes);
        DBSync(nullptr, &handle);
        try {
            vorna::MostraTelaParaPessoa(escolhida->abre);
        } catch (...) {
            LibExit();
            throw;
        }
        LibExit();
    } catch (const vorna::EAbort&) {
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna-telas tela %s: %s\n", nome.c_str(), e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "tela") == 0) return TelaParaPessoa(argc, argv);
    std::string banco, pasta, telas, nome;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) banco = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) pasta = argv[++i];
        else if (std::strcmp(argv[i], "--telas") == 0 && i + 1 < argc) telas = argv[++i];
        else if (nome.empty() && argv[i][0] != '-') nome = argv[i];
        else return Uso();
    }
    const vorna::TJobTela* job = nullptr;
    for (const vorna::TJobTela& j : vorna::JobsTelas())
        if (nome == j.nome) job = &j;
    if (banco.empty() || pasta.empty() || !job) return Uso();
    if (pasta.back() != '/') pasta += '/';
    if (!telas.empty() && telas.back() != '/') telas += '/';
    try {
        vorna::CheckLibraryLoaded();
        std::unique_ptr<vorna::TFotografo> fotografo;
        // The index names the pictures by the folder's own name ("telas/001-...").
        if (!telas.empty())
            fotografo = std::make_unique<vorna::TFotografo>(
                telas, std::filesystem::path(telas).parent_path().filename().string() + "/");
        vorna::TUsuarioHost usuario;
        vorna::THostDatabase db = vorna::OpenHostDatabase(banco);
        vorna::THostOptions opcoes;
        opcoes.database = banco;
        VornaHostConnection handle = vorna::PreparaSessao(*db.connection, opcoes);
        DBSync(nullptr, &handle);
        vorna::TDemoTela demo{*db.connection, &db.packages, pasta, {}};
        try {
            job->run(demo);
        } catch (...) {
            LibExit();
            throw;
        }
        LibExit();
        if (fotografo)
            for (std::string& linha : fotografo->TiraLinhas()) demo.index.push_back(std::move(linha));
        vorna::EntregaIndice(demo.index);
        return 0;
    } catch (const vorna::EAbort&) {
        std::fprintf(stderr, "vorna-telas %s: interrompido depois de uma mensagem\n", nome.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna-telas %s: %s\n", nome.c_str(), e.what());
    }
    return 1;
}
