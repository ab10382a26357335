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
#include "platform/base/IniFiles.h"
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
    for (const std::string& name : exported)
        if (name.rfind("ex_", 0) == 0) {
            EXPECT_TRUE(declared.count(name)) << name << " is exported but not declared";
        }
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

TEST(VornaHost, DemoCreatesTheDatabaseRunsAndSaysWhereItsOutputsAre) {
    // Run as `make demo` does: from the output folder's parent, naming the folder relatively.
    const fs::path out = FreshFolder("demo");
    TRun run = RunCommand("cd '" + out.parent_path().string() + "' && " + kBin + "/vorna-host demo --out " +
                          out.filename().string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("sessão: empresa 1, usuário VORNA"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(out.string()), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(out / "vorna-demo.db"));
    const std::string index = ReadFile(out / "INDEX.txt");
    EXPECT_NE(index.find("vorna-demo.db"), std::string::npos) << index;
    EXPECT_NE(index.find("remessa.log: "), std::string::npos) << index;
    EXPECT_NE(run.output.find("notificações: notificação 1 para financeiro@cliente-demo.com.br, anexo listagem-bancos.pdf"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("remessas: 13 de 14 lotes enviados; o lote 802 é interrompido de propósito (título já "
                              "liquidado, inconsistências em remessa-lote-802.pdf); mensagens em remessa.log"),
              std::string::npos)
        << run.output;
    // Two cheques numbered after the account's last (120), in payee order, through the cheque screen's entry point.
    EXPECT_NE(run.output.find("impressão de cheques: movimentos numerados 8301 122, 8302 121; frentes, versos e Cheque.txt impressos"),
              std::string::npos)
        << run.output;
    EXPECT_NE(ReadFile(out / "cheques-frentes.txt").find("Sao Paulo, 05    Marco"), std::string::npos);
    // Every output file the index names exists.
    for (size_t at = 0; at < index.size();) {
        size_t end = index.find('\n', at);
        const std::string name = index.substr(at, index.find(':', at) - at);
        if (name.find(".") != std::string::npos) {
            EXPECT_TRUE(fs::exists(out / name)) << name;
        }
        at = end == std::string::npos ? index.size() : end + 1;
    }
    // The demo titles filled through the boleto service form, each with its own nosso número.
    const std::string linhas = ReadFile(out / "boleto-linhas.txt");
    EXPECT_NE(linhas.find("Título 5001, nosso número 1234\nLinha digitável: 34191.09008 00123.481509 00456.770007 1 "
                          "10470000123456\nLinha 1: Após o vencimento cobrar multa de 2,50%."),
              std::string::npos)
        << linhas;
    EXPECT_NE(linhas.find("Título 5004, nosso número 1237"), std::string::npos) << linhas;
    // The invoice prints through their entry points: three Banco do Brasil boletos numbered from
    // 1500, a Tormelina duplicata, and Mavrecorte's file exactly as the printer received it.
    const std::string boletos = ReadFile(out / "boletos-banco-do-brasil.txt");
    EXPECT_EQ(std::count(boletos.begin(), boletos.end(), '\f'), 2) << boletos;
    EXPECT_NE(boletos.find("\r\n 1.500\r\n"), std::string::npos) << boletos;
    EXPECT_NE(boletos.find("\r\n 1.502\r\n"), std::string::npos) << boletos;
    EXPECT_NE(ReadFile(out / "duplicata-tormelina.txt").find("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E"), std::string::npos);
    const std::string dup = ReadFile(out / "Dup.txt");
    EXPECT_EQ(dup.substr(0, 4), "\x1B\x0F\r\n");
    EXPECT_EQ(dup, ReadFile(out / "Dup-impressora.txt"));
    // The bar-code type registered for Itaú through the bank register, then copied: three banks
    // with the type, only Itaú's the default, each with its fourteen fields.
    const std::string layouts = ReadFile(out / "layouts-codbar.txt");
    for (const char* banco : {"\n1 - Banco do Brasil\n", "\n237 - Bradesco\n", "\n341 - Itaú\n"})
        EXPECT_NE(layouts.find(banco), std::string::npos) << layouts;
    size_t tipos = 0, campos = 0;
    for (size_t at = layouts.find("Boleto FEBRABAN"); at != std::string::npos; at = layouts.find("Boleto FEBRABAN", at + 1)) ++tipos;
    for (size_t at = layouts.find(" posição "); at != std::string::npos; at = layouts.find(" posição ", at + 1)) ++campos;
    EXPECT_EQ(tipos, 3u) << layouts;
    EXPECT_EQ(campos, 42u) << layouts;
    EXPECT_NE(layouts.find("Boleto FEBRABAN (padrão)\n    Código Barra\n       1  CODIGO_BANCO"), std::string::npos) << layouts;
    EXPECT_EQ(layouts.find("(padrão)"), layouts.rfind("(padrão)")) << layouts;
    // The bank listing carries its title, the page frame and the company's logo.
    const std::string listagem = (out / "listagem-bancos.pdf").string();
    TRun text = RunCommand("pdftotext -layout '" + listagem + "' -");
    EXPECT_NE(text.output.find("Listagem de Bancos"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("VORNA - Sistemas Corporativos"), std::string::npos) << text.output;
    EXPECT_NE(RunCommand("pdfimages -list '" + listagem + "'").output.find("image"), std::string::npos);

    // One title of the "PM" account registered with the service's stand-in and its boleto fetched.
    EXPECT_NE(run.output.find("registro de boletos: título 5006 registrado e seu boleto guardado"), std::string::npos)
        << run.output;
    EXPECT_EQ(ReadFile(out / "plugboleto-boleto.pdf").rfind("%PDF-", 0), 0u);
    TRun boleto = RunCommand("pdftotext '" + (out / "plugboleto-boleto.pdf").string() + "' -");
    EXPECT_NE(boleto.output.find("Nosso numero: 5001"), std::string::npos) << boleto.output;
    const std::string historico = ReadFile(out / "plugboleto-historico.txt");
    EXPECT_NE(historico.find("Título 5006, "), std::string::npos) << historico;
    EXPECT_NE(historico.find("Sucesso Boleto com título nosso número 5001 foi incluído."), std::string::npos) << historico;

    // The boleto homologation: the report of the homologated pair's changed place of payment.
    TRun divergencias = RunCommand("pdftotext -layout '" + (out / "divergencias-homologacao.pdf").string() + "' -");
    EXPECT_NE(divergencias.output.find("Divergências Homologação Boleto"), std::string::npos) << divergencias.output;
    EXPECT_NE(divergencias.output.find("Local Pagamento"), std::string::npos) << divergencias.output;
    EXPECT_NE(divergencias.output.find("PAGÁVEL PREFERENCIALMENTE NO ITAÚ"), std::string::npos) << divergencias.output;
    EXPECT_NE(divergencias.output.find("2 - Cobrança Itaú Registrada"), std::string::npos) << divergencias.output;

    // The batch boleto generation: the stored boletos merged, their e-mails queued, the laser print.
    EXPECT_NE(index.find("Merge.pdf: "), std::string::npos) << index;
    EXPECT_NE(index.find("impressao-laser/"), std::string::npos) << index;
    const std::string notificacoes = ReadFile(out / "notificacoes.txt");
    EXPECT_NE(notificacoes.find("Assunto: Boleto da NF 1002 - Vorna Demonstração Indústria e Comércio Ltda"),
              std::string::npos)
        << notificacoes;

    // The settings hold the role password and the cipher key: readable by their owner only.
    EXPECT_EQ(fs::status(out / "vorna.ini").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // The secrets of the demo's settings are in no output and no file but the settings.
    const vorna::TMemIniFile settings((out / "vorna.ini").string());
    const std::string password = settings.ReadString("role", "PASSWORD", "");
    const std::string key = settings.ReadString("homologacao", "chave", "");
    ASSERT_EQ(password.size(), 29u);
    ASSERT_EQ(key.size(), 47u);
    // The boleto service's token too: it goes into its request header only.
    const std::string token = settings.ReadString("plugboleto", "token_sh", "");
    ASSERT_EQ(token.size(), 32u);
    for (const std::string& secret : {password, key, token}) {
        EXPECT_EQ(run.output.find(secret), std::string::npos);
        for (const auto& entry : fs::recursive_directory_iterator(out))
            if (entry.is_regular_file() && entry.path().filename() != "vorna.ini") {
                EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos) << entry.path();
            }
    }
    fs::remove_all(out);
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
    // An error raised inside the library's run reaches the host, which prints it: the modal list
    // waits for a user that an unattended run does not have.
    TRun missing = RunCommand(kBin + "/vorna-host --db " + db + " titulo-receber --modal");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("F_Titulo_Receber_Novo \"Títulos a Receber\" is waiting"), std::string::npos)
        << missing.output;
    TRun unknown = RunCommand(kBin + "/vorna-host --db " + db + " nada");
    EXPECT_EQ(unknown.status, 2);
    fs::remove_all(dir);
}

TEST(VornaHost, ADemoThatFailsLeavesItsIndexAndNoTemporaryFile) {
    const fs::path out = FreshFolder("demo_falha");
    const fs::path tmp = FreshFolder("demo_falha_tmp");
    fs::create_directories(out / "boleto-341.pdf");   // a folder where the demo writes a boleto
    fs::create_directories(tmp);
    TRun run = RunCommand("TMPDIR='" + tmp.string() + "' " + kBin + "/vorna-host demo --out " + out.string());
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string index = ReadFile(out / "INDEX.txt");
    EXPECT_NE(index.find("vorna.ini: configurações da demonstração\n"), std::string::npos) << index;
    EXPECT_NE(index.find("sessão: empresa 1, usuário VORNA\n"), std::string::npos) << index;
    EXPECT_NE(index.find("codigos-de-barras.txt: gravado pelo passo que falhou, talvez incompleto\n"), std::string::npos) << index;
    EXPECT_NE(index.find("ERRO: a demonstração parou no passo \"boletos\": A demonstração dos boletos falhou\n"),
              std::string::npos)
        << index;
    // The payer's boleto, written in the temporary folder before the copy failed, is gone.
    for (const auto& e : fs::recursive_directory_iterator(tmp))
        if (e.is_regular_file()) ADD_FAILURE() << "left behind: " << e.path();
    fs::remove_all(out);
    fs::remove_all(tmp);
}

TEST(VornaHost, HelpListsTheCommandsThatWork) {
    TRun help = RunCommand(kBin + "/vorna-host help");
    EXPECT_EQ(help.status, 0);
    for (const char* comando : {"demo [--out DIR]", "remessa [--out DIR]", "session", "retorno BANK FILE [--out CSV]",
                                "titulo-receber [--modal]"})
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
