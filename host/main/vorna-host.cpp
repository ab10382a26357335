// vorna-host: the stand-in host program. It opens (or creates) the host database, writes the
// session rows, loads libvorna.so beside itself with dlopen, calls DBSync, runs the command,
// calls LibExit and unloads the library. The library's errors are printed and end the program
// with a non-zero status; a silent abort ends it the same way without a text.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "host/HostRemessa.h"
#include "host/HostRetornoRun.h"
#include "host/HostRun.h"
#include "host/PluginLoader.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace {

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: vorna-host [--db FILE] [--demo-data] [--company N] [--user NAME] [--language N]\n"
                 "                  COMMAND [ARGS]\n"
                 "\n"
                 "The database file is created from the host schema when it is new (--demo-data also\n"
                 "fills the demo data). Settings: vorna.ini beside vorna-host, or $VORNA_SETTINGS.\n"
                 "\n"
                 "commands:\n"
                 "  demo [--out DIR]   run every job on a fresh demo database; outputs go to DIR\n"
                 "                     (default demo-out)\n"
                 "  remessa [--out DIR]\n"
                 "                     send every approved payment batch to its bank's remittance\n"
                 "                     generator; remessa.log and the fault reports go to DIR\n"
                 "                     (default remessa-out), and so do the files of accounts\n"
                 "                     without a remittance folder\n"
                 "  session            attach the library and show the session's company and user\n"
                 "  titulo-receber [--modal]\n"
                 "                     open the receivable titles screen\n"
                 "  retorno BANK FILE [--out CSV]\n"
                 "                     process a payment return file through ex_processar_retorno_BANK\n"
                 "                     (cnab240, brasil, bradescocnab240, itau, hsbc, real, santander,\n"
                 "                     bradesco, safra, unibanco); the rows go to CSV or the output\n"
                 "  help               show this text\n");
}

int Session(const vorna::THostOptions& options) {
    vorna::RunHost(options, [](vorna::THostContext& host) {
        std::printf("sessão: %s\n", vorna::SessionSummary(host.connection).c_str());
    });
    return 0;
}

int FormEntry(const vorna::THostOptions& options, const char* entry, bool modal) {
    vorna::RunHost(options, [&](vorna::THostContext& host) {
        auto fn = reinterpret_cast<vorna::TPlugin::FormEntryFn>(host.plugin.Require(entry));
        fn(nullptr, modal ? 1 : 0);
    });
    return 0;
}

int Retorno(const vorna::THostOptions& options, int argc, char** argv, int i) {
    if (i + 1 >= argc) throw vorna::Exception("vorna-host retorno: informe o banco e o arquivo");
    const std::string banco = argv[i], arquivo = argv[i + 1];
    const std::string saida = i + 3 < argc && std::strcmp(argv[i + 2], "--out") == 0 ? argv[i + 3] : "";
    vorna::RunHost(options, [&](vorna::THostContext& host) {
        vorna::TResultadoRetorno r = vorna::ProcessaRetornoHost(host.plugin, banco, arquivo);
        for (const std::string& m : r.mensagens) std::fprintf(stderr, "%s\n", m.c_str());
        if (saida.empty()) std::fputs(r.csv.c_str(), stdout);
        else if (FILE* f = std::fopen(saida.c_str(), "wb")) {
            std::fputs(r.csv.c_str(), f);
            std::fclose(f);
        } else {
            throw vorna::Exception("vorna-host: não foi possível gravar " + saida);
        }
        std::fprintf(stderr, "%s; ConfirmacaoAgendamento %d; processar %s\n", r.label8.c_str(),
                     r.confirmacaoAgendamento, r.processa ? "habilitado" : "desabilitado");
    });
    return 0;
}

int Remessa(const vorna::THostOptions& options, const std::string& out) {
    std::filesystem::create_directories(out);
    std::string folder = std::filesystem::absolute(out).lexically_normal().string();
    if (folder.back() != '/') folder += '/';
    vorna::RunHost(options, [&](vorna::THostContext& host) { vorna::RunRemessa(host, folder); });
    std::printf("vorna-host remessa: mensagens em %sremessa.log\n", folder.c_str());
    return 0;
}

int Demo(const std::string& out) {
    std::string index = vorna::RunDemo(out);
    std::printf("vorna-host demo: saídas em %s (índice: %s)\n",
                index.substr(0, index.find_last_of('/')).c_str(), index.c_str());
    return 0;
}

int Run(int argc, char** argv) {
    vorna::THostOptions options;
    int i = 1;
    auto value = [&](const char* name) -> std::string {
        if (i + 1 >= argc) throw vorna::Exception(std::string("vorna-host: falta o valor de ") + name);
        i += 2;
        return argv[i - 1];
    };
    while (i < argc && std::strncmp(argv[i], "--", 2) == 0) {
        std::string opt = argv[i];
        if (opt == "--db") options.database = value("--db");
        else if (opt == "--company") options.company = vorna::StrToInt(value("--company"));
        else if (opt == "--user") options.user = value("--user");
        else if (opt == "--language") options.language = vorna::StrToInt(value("--language"));
        else if (opt == "--demo-data") { options.demoData = true; ++i; }
        else if (opt == "--help") { Usage(stdout); return 0; }
        else { std::fprintf(stderr, "vorna-host: opção desconhecida '%s'\n", opt.c_str()); Usage(stderr); return 2; }
    }
    if (i >= argc) { Usage(stderr); return 2; }
    std::string cmd = argv[i++];
    if (cmd == "help") { Usage(stdout); return 0; }
    if (cmd == "session") return Session(options);
    if (cmd == "titulo-receber")
        return FormEntry(options, "ex_titulo_receber", i < argc && std::strcmp(argv[i], "--modal") == 0);
    if (cmd == "remessa") {
        std::string out = "remessa-out";
        if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        return Remessa(options, out);
    }
    if (cmd == "retorno") return Retorno(options, argc, argv, i);
    if (cmd == "demo") {
        std::string out = "demo-out";
        if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        return Demo(out);
    }
    std::fprintf(stderr, "vorna-host: comando desconhecido '%s'\n", cmd.c_str());
    Usage(stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const vorna::EAbort&) {
        return 1;
    } catch (const vorna::Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
