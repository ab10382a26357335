// The stand-in host program: libvorna.so loaded with dlopen, its exports with C linkage, the demo
// run end to end, and secrets kept out of everything it prints or writes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "host/HostRemessa.h"
#include "host/PluginLoader.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "tests/support/processo.h"
#include "tests/support/paths.h"

namespace fs = std::filesystem;

namespace {

// stdout and stderr together
struct TRun {
    int status = -1;
    std::string output;
};

TRun RunCommand(const std::string& command) {
    vorna::test::TExecucao e = vorna::test::Executa(command);
    return {e.status, e.saida};
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kBin = vorna::test::kBinDir;

fs::path FreshFolder(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("vorna_host_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

}  // namespace

TEST(Exports, EveryDeclaredEntryPointIsExportedWithCLinkage) {
    const std::string header = ReadFile(fs::path(vorna::test::kTestDir) / "../../include/vorna/vorna.h");
    std::set<std::string> declared;
    const std::regex decl(R"(VORNA_EXPORT\s+void\s+(\w+)\s*\()");
    for (std::sregex_iterator it(header.begin(), header.end(), decl), end; it != end; ++it)
        declared.insert((*it)[1]);
    ASSERT_TRUE(declared.count("DBSync") && declared.count("LibExit"));

    TRun nm = RunCommand("nm -D --defined-only " + kBin + "/libvorna.so");
    ASSERT_EQ(nm.status, 0) << nm.output;
    std::set<std::string> exported;
    const std::regex line(R"(^[0-9a-f]+ T (\S+)$)");
    std::istringstream lines(nm.output);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) exported.insert(m[1]);
    }
    for (const std::string& name : declared) EXPECT_TRUE(exported.count(name)) << name << " is not exported as is";
    size_t entradas = 0;
    for (const std::string& name : exported) {
        if (name.rfind("ex_", 0) == 0) {
            EXPECT_TRUE(declared.count(name)) << name << " is exported but not declared";
            ++entradas;
        }
        // The demo runs in the host and its own programs: the product carries none of it.
        EXPECT_EQ(name.find("vorna_demo"), std::string::npos) << name;
    }
    EXPECT_EQ(entradas, declared.size() - 2);   // every declared entry point but DBSync and LibExit
}

TEST(PluginLoader, ThePlugInStaysMappedUntilExit) {
    // Its teardown runs from an exit handler while the statics it touches are alive; a plug-in the
    // loader could unmap would leave the platform's registries holding code that is gone.
    TRun dyn = RunCommand("readelf -d " + kBin + "/libvorna.so");
    ASSERT_EQ(dyn.status, 0) << dyn.output;
    EXPECT_NE(dyn.output.find("NODELETE"), std::string::npos) << dyn.output;
}

TEST(PluginLoader, ResolvesTheExportsByName) {
    vorna::TPlugin plugin(kBin + "/libvorna.so");
    EXPECT_NE(plugin.DBSync, nullptr);
    EXPECT_NE(plugin.LibExit, nullptr);
    EXPECT_NE(plugin.Find("ex_titulo_receber"), nullptr);
    EXPECT_EQ(plugin.Find("ex_nao_existe"), nullptr);
    EXPECT_THROW(plugin.Require("ex_nao_existe"), vorna::Exception);
    EXPECT_THROW(vorna::TPlugin(kBin + "/nao-existe.so"), vorna::Exception);
}

TEST(VornaHostRemessa, EachBankAndLayoutFindsItsExportedGenerator) {
    struct Case { int banco; const char* leiaute; const char* entrada; };
    const Case cases[] = {
        {237, "CNAB 500", "ex_gera_pagamento_eletronico_bradesco"},
        {237, "CNAB 240", "ex_gera_pagamento_eletronico_bradescocnab240"},
        {409, "CNAB 320", "ex_gera_pagamento_eletronico_unibanco"},
        {341, "CNAB 240", "ex_gera_pagamento_eletronico_itau"},   // the bank's own before the layout's
        {104, " CNAB 240 ", "ex_gera_pagamento_eletronico_cnab240"},
    };
    for (const Case& c : cases) {
        const vorna::TRemessaBanco* b = vorna::RemessaBancoDe(c.banco, c.leiaute);
        ASSERT_NE(b, nullptr) << c.banco;
        EXPECT_STREQ(b->entrada, c.entrada) << c.banco << " " << c.leiaute;
    }
    EXPECT_EQ(vorna::RemessaBancoDe(104, "CNAB 400"), nullptr);
    EXPECT_EQ(vorna::RemessaBancoDe(237, ""), nullptr);
    vorna::TPlugin plugin(kBin + "/libvorna.so");
    for (const vorna::TRemessaBanco& b : vorna::RemessaBancos()) EXPECT_NE(plugin.Find(b.entrada), nullptr) << b.entrada;
}

// How each batch ended, one line each: a batch that was not sent says so, whatever stopped it.
TEST(VornaHostRemessa, EachBatchsLineSaysWhetherItWasSent) {
    using vorna::TFimLote;
    struct Caso {
        TFimLote fim;
        std::vector<std::string> arquivos;
        const char* linha;
    };
    const Caso casos[] = {
        {TFimLote::Enviado, {"PG161205.REM"}, "lote 501 (Itaú): enviado, arquivo PG161205.REM"},
        {TFimLote::Recusado, {"PG161205.REM"}, "lote 501 (Itaú): recusado pela conferência do arquivo PG161205.REM; não enviado"},
        {TFimLote::SemArquivo, {}, "lote 501 (Itaú): nenhum arquivo gerado; não enviado"},
        {TFimLote::Interrompido, {"remessa-lote-501.pdf"}, "lote 501 (Itaú): interrompido; não enviado (remessa-lote-501.pdf)"},
        {TFimLote::Erro, {}, "lote 501 (Itaú): erro: disco cheio\n      sem espaço; não enviado"},
    };
    for (const Caso& c : casos) {
        vorna::TLoteRemessa lote;
        lote.sequencial = 501;
        lote.banco = 341;
        lote.nome = "Itaú";
        lote.fim = c.fim;
        lote.arquivos = c.arquivos;
        lote.erro = "disco cheio\nsem espaço";
        EXPECT_EQ(vorna::LinhaLote(lote), c.linha);
        EXPECT_EQ(lote.Enviado(), c.fim == TFimLote::Enviado);
    }
    vorna::TLoteRemessa semGerador;
    semGerador.sequencial = 9;
    semGerador.banco = 104;
    semGerador.leiaute = "CNAB 400";
    EXPECT_EQ(vorna::LinhaLote(semGerador), "lote 9 (banco 104 CNAB 400): nenhum gerador para o banco e o leiaute; não enviado");
}

TEST(VornaHostRemessa, EveryApprovedDemoBatchIsSentAndLogged) {
    const fs::path out = FreshFolder("remessa");
    TRun run = RunCommand(kBin + "/vorna-host --db " + (out / "r.db").string() + " --demo-data remessa --out " + out.string());
    // Batch 802 of the demo stops at its fault report, so not every batch was sent.
    ASSERT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("lote 101 (Bradesco Pag-For): enviado, arquivo PG"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("lote 802 (Unibanco): interrompido; não enviado (remessa-lote-802.pdf)\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("vorna-host remessa: 13 de 14 lote(s) enviado(s); mensagens em " + out.string() + "/remessa.log"),
              std::string::npos)
        << run.output;
    const std::string log = ReadFile(out / "remessa.log");
    // One block per approved batch of the demo, whatever its generator made of it.
    EXPECT_NE(log.find("lote 801: banco 409 CNAB 320 (Unibanco), ex_gera_pagamento_eletronico_unibanco\n"),
              std::string::npos) << log;
    EXPECT_NE(log.find("lote 802: "), std::string::npos) << log;
    fs::remove_all(out);
}

TEST(VornaHost, SessionCommandOnAnExistingDatabaseAndErrorsExitNonZero) {
    const fs::path dir = FreshFolder("session");
    fs::create_directories(dir);
    const std::string db = (dir / "host.db").string();
    TRun first = RunCommand(kBin + "/vorna-host --db " + db + " --company 3 --user ANA session");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("sessão: empresa 3, usuário ANA"), std::string::npos) << first.output;
    TRun again = RunCommand(kBin + "/vorna-host --db " + db + " session");   // the file exists now
    EXPECT_EQ(again.status, 0) << again.output;

    TRun bad = RunCommand(kBin + "/vorna-host --db " + (dir / "no/such/folder/x.db").string() + " session");
    EXPECT_NE(bad.status, 0);
    EXPECT_FALSE(bad.output.empty());
    // The modal list, searched and closed by the program's user: a new database has no titles.
    TRun lista = RunCommand(kBin + "/vorna-host --db " + db + " titulo-receber --modal");
    EXPECT_EQ(lista.status, 0) << lista.output;
    EXPECT_NE(lista.output.find("mostrou 0 título(s) abertos e vencidos"), std::string::npos) << lista.output;
    TRun unknown = RunCommand(kBin + "/vorna-host --db " + db + " nada");
    EXPECT_EQ(unknown.status, 2);
    fs::remove_all(dir);
}

// A copy of the program beside a vorna-boletos that writes part of its output and a file in the
// temporary folder, then fails: the demo stops at that job.
TEST(VornaHost, ADemoThatFailsLeavesItsIndexAndNoTemporaryFile) {
    const fs::path bin = FreshFolder("demo_falha_bin"), out = FreshFolder("demo_falha") / "saida";
    const fs::path tmp = FreshFolder("demo_falha_tmp");
    fs::create_directories(bin);
    fs::create_directories(tmp);
    for (const char* f : {"vorna-host", "libvorna.so", "libvorna-platform.so", "libvorna-hostapi.so"}) {
        std::error_code ec;
        fs::create_hard_link(fs::path(kBin) / f, bin / f, ec);
        if (ec) fs::copy_file(fs::path(kBin) / f, bin / f);
    }
    fs::copy(fs::path(kBin) / "host", bin / "host", fs::copy_options::recursive);
    std::ofstream(bin / "vorna-boletos") << "#!/bin/sh\n"
                                            "while [ $# -gt 0 ]; do [ \"$1\" = --out ] && out=\"$2\"; shift; done\n"
                                            "echo parte > \"$out/codigos-de-barras.txt\"\n"
                                            "echo boleto > \"$TMPDIR/boleto-do-sacado.pdf\"\n"
                                            "exit 1\n";
    fs::permissions(bin / "vorna-boletos", fs::perms::owner_all);
    TRun run = RunCommand("TMPDIR='" + tmp.string() + "' " + (bin / "vorna-host").string() + " demo --out " + out.string());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string index = ReadFile(out / "INDEX.txt");
    EXPECT_NE(index.find("vorna.ini: configurações da demonstração\n"), std::string::npos) << index;
    EXPECT_NE(index.find("\nNotas da demonstração (não são arquivos):\nsessão: empresa 1, usuário VORNA\n"), std::string::npos) << index;
    EXPECT_NE(index.find("codigos-de-barras.txt: gravado pelo passo que falhou, talvez incompleto\n"), std::string::npos) << index;
    EXPECT_NE(index.find("\nERRO: a demonstração parou no passo \"boletos\": O programa vorna-boletos "), std::string::npos)
        << index;
    // What the failed job left in the temporary folder is gone with the run's own folder.
    for (const auto& e : fs::recursive_directory_iterator(tmp)) ADD_FAILURE() << "left behind: " << e.path();
    fs::remove_all(out.parent_path());
    fs::remove_all(tmp);
    fs::remove_all(bin);
}

TEST(VornaHost, HelpListsTheCommandsThatWork) {
    TRun help = RunCommand(kBin + "/vorna-host help");
    EXPECT_EQ(help.status, 0);
    for (const char* comando : {"demo [--out PASTA]", "remessa [--out PASTA]", "session", "retorno BANCO ARQUIVO [--out CSV]",
                                "titulo-receber [--modal]", "reservas [--liberar TRABALHO CHAVE]"})
        EXPECT_NE(help.output.find(comando), std::string::npos) << comando;
}

// The schema and the demo data come from beside the program: a copy of the program with a schema
// of its own builds its databases from that copy.
TEST(VornaHost, ReadsItsSchemaFromBesideItself) {
    const fs::path movido = fs::path(kBin).parent_path() / ("bin-movido-" + std::to_string(::getpid()));
    fs::remove_all(movido);
    fs::create_directories(movido);
    for (const char* f : {"vorna-host", "libvorna.so", "libvorna-platform.so", "libvorna-hostapi.so"}) {
        std::error_code ec;
        fs::create_hard_link(fs::path(kBin) / f, movido / f, ec);
        if (ec) fs::copy_file(fs::path(kBin) / f, movido / f);
    }
    fs::copy(fs::path(kBin) / "host", movido / "host", fs::copy_options::recursive);
    std::ofstream(movido / "host" / "schema" / "zz_marca.sql") << "CREATE TABLE VORNA.MARCA_DA_COPIA (X NUMBER);\n";
    const std::string db = (movido / "copia.db").string();
    TRun run = RunCommand((movido / "vorna-host").string() + " --db " + db + " session");
    EXPECT_EQ(run.status, 0) << run.output;
    auto c = vorna::OpenSqliteConnection(db, "Conferencia");
    auto q = c->Prepare("select count(*) from sqlite_master where name = 'VORNA__MARCA_DA_COPIA'");
    ASSERT_TRUE(q->Step());
    vorna::DbValue n;
    q->ReadColumn(0, n);
    EXPECT_EQ(n.AsInt64(), 1) << "the copy's schema was not read";
    c.reset();
    fs::remove_all(movido);
}
