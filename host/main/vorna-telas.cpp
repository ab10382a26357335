// vorna-telas: the demo's program for the library's screens that no entry point opens. It links
// the library, opens the demo database as the host does (session rows, DBSync), runs one job of
// host/demo under its scripted user and LibExit. Started by `vorna-host demo` for each such job:
//   vorna-telas --db FILE --out DIR JOB
// The job's lines go to the output, every box shown to the error output, and the lines it adds
// to the demo's index to descriptor 3. Status 1 when the job fails, 2 for a command line it
// cannot read.
#include <cstdio>
#include <cstring>
#include <string>

#include "frame/U_Library.h"
#include "host/HostDatabase.h"
#include "host/HostProcesso.h"
#include "host/HostRun.h"
#include "host/api/HostConnection.h"
#include "host/demo/telas/Telas.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "vorna/vorna.h"

namespace {

int Uso() {
    std::string jobs;
    for (const vorna::TJobTela& j : vorna::JobsTelas()) jobs += std::string(jobs.empty() ? "" : ", ") + j.nome;
    std::fprintf(stderr, "uso: vorna-telas --db ARQUIVO --out PASTA JOB\njobs: %s\n", jobs.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string banco, pasta, nome;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--db") == 0 && i + 1 < argc) banco = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) pasta = argv[++i];
        else if (nome.empty() && argv[i][0] != '-') nome = argv[i];
        else return Uso();
    }
    const vorna::TJobTela* job = nullptr;
    for (const vorna::TJobTela& j : vorna::JobsTelas())
        if (nome == j.nome) job = &j;
    if (banco.empty() || pasta.empty() || !job) return Uso();
    if (pasta.back() != '/') pasta += '/';
    try {
        vorna::CheckLibraryLoaded();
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
        vorna::EntregaIndice(demo.index);
        return 0;
    } catch (const vorna::EAbort&) {
        std::fprintf(stderr, "vorna-telas %s: interrompido depois de uma mensagem\n", nome.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna-telas %s: %s\n", nome.c_str(), e.what());
    }
    return 1;
}
