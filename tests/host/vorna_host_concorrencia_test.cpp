// Clerks' processes on one demo database at the same moment: two `vorna-host remessa` runs, each
// with its own output folder (every approved batch goes into exactly one file; the other run's
// line for it says another session took it) or given one folder (one run's log and files); a
// clerk who only reads beside another session's long write transaction; the claims listed and
// freed by hand.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "tests/support/concorrencia.h"
#include "tests/support/paths.h"
#include "tests/support/processo.h"
#include "tests/support/reserva_envio.h"
#include "tests/support/scoped_settings.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

const std::string kBinConcorrencia = vorna::test::kBinDir;

// The approved batches' keys and states, "key=state" in key order.
std::string Lotes(const std::string& banco) {
    auto c = OpenSqliteConnection(banco, "Conferencia");
    auto q = c->Prepare("select sequencial_pagamento || '=' || situacao from vorna_fin.pagamento_eletronico"
                        " where tipo = 'E' order by 1");
    std::string lotes;
    DbValue v;
    while (q->Step()) {
        q->ReadColumn(0, v);
        lotes += v.AsText() + " ";
    }
    return lotes;
}

// One value read from the database.
std::string Valor(const std::string& banco, const std::string& sql) {
    auto c = OpenSqliteConnection(banco, "Conferencia");
    auto q = c->Prepare(sql);
    DbValue v;
    if (q->Step()) q->ReadColumn(0, v);
    return v.AsText();
}

// A demo database with a session's rows made by vorna-host at `banco`.
::testing::AssertionResult BancoDemo(const std::string& banco) {
    const TExecucao demo = Executa(kBinConcorrencia + "/vorna-host --db " + banco + " --demo-data session");
    if (demo.status == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << demo.saida;
}

// The lines "lote N (bank): ..." of a run, by batch.
std::map<std::string, std::string> LinhasDosLotes(const std::string& saida) {
    std::map<std::string, std::string> linhas;
    const std::regex lote(R"(^lote (\d+) \([^)]*\): (.*)$)");
    std::istringstream in(saida);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, lote)) linhas[m[1]] = m[2];
    }
    return linhas;
}

// What the run that did not send a batch may say of it: another session had it.
bool Tomado(const std::string& linha) {
    return linha.find("já está sendo enviado por outra sessão (") != std::string::npos ||
           linha.find("já está sendo gerada por outra sessão (") != std::string::npos ||
           linha.find("já foi enviado por outra sessão") != std::string::npos;
}

TEST(VornaHostConcorrencia, TwoRemittanceRunsAtOnceSendEveryBatchOnce) {
    TempDir base("vorna-host-concorrencia");
    const std::string modelo = base.Path("modelo.db");
    ASSERT_TRUE(BancoDemo(modelo));
    const std::string aprovados = Lotes(modelo);
    // The runs take turns with the fault log, one batch's job at a time: each waits for the
    // other's job as a clerk's session would, longer than a loaded machine makes one job last.
    const ScopedSettings espera("[database]\nBUSY TIMEOUT=60000\n", "vorna_host_concorrencia");

    for (int rodada = 1; rodada <= 2; ++rodada) {
        SCOPED_TRACE("rodada " + std::to_string(rodada));
        const fs::path pasta = base.path / ("rodada" + std::to_string(rodada));
        fs::create_directories(pasta);
        const std::string db = (pasta / "demo.db").string();
        fs::copy_file(modelo, db);
        const std::vector<std::string> saidas = EmProcessos(2, [&](int i) {
            const fs::path minha = pasta / ("clerk" + std::to_string(i));
            fs::create_directories(minha / "tmp");
            return Executa("cd '" + minha.string() + "' && TMPDIR='" + (minha / "tmp").string() + "' " + kBinConcorrencia +
                           "/vorna-host --db " + db + " remessa --out saida").saida;
        });
        const std::map<std::string, std::string> linhas[] = {LinhasDosLotes(saidas[0]), LinhasDosLotes(saidas[1])};

        // A batch one run lists is sent by exactly one of them; the other was told it was taken
        // (or, had it listed the batch only after it was sent, does not name it).
        std::set<std::string> lotes, arquivos;
        for (const auto& l : linhas)
            for (const auto& [lote, linha] : l) lotes.insert(lote);
        std::map<std::string, std::string> estados;   // the listed batches' states after the runs
        for (const std::string& lote : lotes) {
            SCOPED_TRACE("lote " + lote);
            int envios = 0;
            for (int i = 0; i < 2; ++i) {
                const auto linha = linhas[i].find(lote);
                if (linha == linhas[i].end()) continue;
                if (linha->second.rfind("enviado, arquivo ", 0) != 0) {
                    EXPECT_TRUE(lote == "802" || Tomado(linha->second)) << linha->second;
                    continue;
                }
                ++envios;
                const fs::path arquivo = pasta / ("clerk" + std::to_string(i)) / "saida" /
                                         linha->second.substr(std::string("enviado, arquivo ").size());
                EXPECT_TRUE(fs::exists(arquivo)) << arquivo;
                EXPECT_TRUE(arquivos.insert(arquivo.filename().string()).second) << "two batches in " << arquivo.filename();
            }
            // The demo's batch 802 is interrupted on purpose: neither run sends it.
            EXPECT_EQ(envios, lote == "802" ? 0 : 1);
            estados[lote] = lote == "802" ? "A" : "E";
        }
        EXPECT_EQ(lotes.size(), 14u) << saidas[0] << "\n" << saidas[1];

        // Only the sent batches' files were written: 13 remittances in the two folders together.
        int remessas = 0;
        for (const char* clerk : {"clerk0", "clerk1"})
            for (const auto& f : fs::directory_iterator(pasta / clerk / "saida"))
                remessas += f.path().filename() != "remessa.log" && f.path().extension() != ".pdf";
        EXPECT_EQ(remessas, 13);
        // The batches neither run listed are as they were.
        std::string esperado;
        std::istringstream antes(aprovados);
        for (std::string l; antes >> l;) {
            const std::string lote = l.substr(0, l.find('='));
            esperado += estados.count(lote) ? lote + "=" + estados[lote] + " " : l + " ";
        }
        EXPECT_EQ(Lotes(db), esperado);
        EXPECT_EQ(Valor(db, "select count(*) from vorna_fin.reserva_envio"), "0") << "a claim left behind";
    }
}

// The fault log is one table for every session: while another clerk's job holds it (between
// emptying it and reading its faults), a run neither empties it nor sends a batch past it. Past the
// database's wait every batch is left approved and the other job's faults are still there.
TEST(VornaHostConcorrencia, ARunWaitsForTheFaultLogAnotherSessionsJobHolds) {
    TempDir base("vorna-host-log");
    const std::string db = base.Path("demo.db");
    ASSERT_TRUE(BancoDemo(db));
    const std::string aprovados = Lotes(db);
    char maquina[256] = {};
    gethostname(maquina, sizeof maquina - 1);
    {
        auto c = OpenSqliteConnection(db, "Conferencia");
        c->Execute("insert into vorna_fin.log_remessa_pagfor values (901, 1, 'falta do outro lote')");
        c->Execute(InsereReserva("LOG_REMESSA_PAGFOR", "LOG", maquina, getpid()));
    }
    const ScopedSettings espera("[database]\nBUSY TIMEOUT=100\n", "vorna_host_log");
    const std::string pasta = base.Path("clerk");
    std::filesystem::create_directories(pasta);
    const TExecucao run = Executa("cd '" + pasta + "' && " + kBinConcorrencia + "/vorna-host --db " + db + " remessa --out saida");
    const std::map<std::string, std::string> linhas = LinhasDosLotes(run.saida);
    EXPECT_EQ(linhas.size(), 14u) << run.saida;
    const std::string recusa = "erro: o registro de inconsistências das remessas (VORNA_FIN.LOG_REMESSA_PAGFOR) está em uso por "
                               "outra sessão (MARIA em " + std::string(maquina) + ", processo " + std::to_string(getpid()) +
                               ", desde 10/03/2025 08:15); não enviado";
    for (const auto& [lote, linha] : linhas) EXPECT_EQ(linha, recusa) << "lote " << lote;
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(Lotes(db), aprovados);
    EXPECT_EQ(Valor(db, "select count(*) || ' ' || max(observacao) from vorna_fin.log_remessa_pagfor"), "1 falta do outro lote");
}

// Two runs given one output folder: the folder is one run's, its log that run's whole, and each
// file is credited to the one batch that wrote it.
TEST(VornaHostConcorrencia, TwoRunsGivenOneFolderLeaveOneRunsLogAndCreditEachFileOnce) {
    TempDir base("vorna-host-pasta");
    const std::string db = base.Path("demo.db");
    ASSERT_TRUE(BancoDemo(db));
    const ScopedSettings espera("[database]\nBUSY TIMEOUT=60000\n", "vorna_host_pasta");
    const fs::path saida = base.path / "saida";
    const std::vector<std::string> saidas = EmProcessos(2, [&](int i) {
        const fs::path minha = base.path / ("clerk" + std::to_string(i));
        fs::create_directories(minha / "tmp");
        return Executa("cd '" + minha.string() + "' && TMPDIR='" + (minha / "tmp").string() + "' " + kBinConcorrencia +
                       "/vorna-host --db " + db + " remessa --out " + saida.string()).saida;
    });
    // Each file of the folder is credited once, by the run whose batch wrote it.
    std::map<std::string, int> creditos;
    for (const std::string& s : saidas)
        for (const auto& [lote, linha] : LinhasDosLotes(s))
            if (linha.rfind("enviado, arquivo ", 0) == 0) ++creditos[linha.substr(std::string("enviado, arquivo ").size())];
    int remessas = 0;
    for (const auto& f : fs::directory_iterator(saida)) {
        const std::string nome = f.path().filename().string();
        if (nome == "remessa.log" || f.path().extension() == ".pdf") continue;
        ++remessas;
        EXPECT_EQ(creditos[nome], 1) << nome << "\n" << saidas[0] << "\n" << saidas[1];
    }
    EXPECT_EQ(remessas, 13);
    // The log is one run's whole: each batch's block ends as that run's line says, with its file.
    struct Bloco {
        std::set<std::string> arquivos;
        std::string fim;
    };
    std::map<std::string, Bloco> doLog;
    std::istringstream log(LeArquivo(saida / "remessa.log"));
    std::string lote;
    for (std::string l; std::getline(log, l);) {
        if (l.rfind("lote ", 0) == 0) lote = l.substr(5, l.find(':') - 5);
        else if (l.rfind("  arquivo ", 0) == 0) doLog[lote].arquivos.insert(l.substr(10));
        else if (l.rfind("  ", 0) == 0 && !lote.empty()) doLog[lote].fim = l.substr(2);
    }
    int deUmaExecucao = 0;
    for (const std::string& s : saidas) {
        const std::map<std::string, std::string> linhas = LinhasDosLotes(s);
        // A run that found the folder free only once the other had sent every batch sends none.
        if (linhas.empty()) {
            deUmaExecucao += doLog.empty() && s.find("nenhum lote aprovado") != std::string::npos;
            continue;
        }
        bool confere = linhas.size() == doLog.size();
        for (const auto& [numero, linha] : linhas) {
            const auto b = doLog.find(numero);
            if (b == doLog.end()) {
                confere = false;
                continue;
            }
            const bool enviado = linha.rfind("enviado, arquivo ", 0) == 0;
            confere = confere && enviado == (b->second.fim == "concluído") &&
                      (!enviado || b->second.arquivos == std::set<std::string>{linha.substr(17)});
        }
        deUmaExecucao += confere;
    }
    EXPECT_EQ(deUmaExecucao, 1) << LeArquivo(saida / "remessa.log") << "\n" << saidas[0] << "\n" << saidas[1];
}

// A clerk who only reads is never refused while another session holds a write transaction: the
// session's start writes nothing another session must let go of first.
TEST(VornaHostConcorrencia, AClerkWhoOnlyReadsIsNotRefusedBesideALongWriteTransaction) {
    TempDir base("vorna-host-leitor");
    const std::string db = base.Path("demo.db");
    ASSERT_TRUE(BancoDemo(db));
    const ScopedSettings espera("[database]\nBUSY TIMEOUT=200\n", "vorna_host_leitor");
    auto escritor = OpenSqliteConnection(db, "Escritor");
    escritor->StartTransaction();
    escritor->Execute("update vorna_fin.banco set nome = nome");
    const struct {
        const char* comando;
        const char* mostra;
    } leituras[] = {
        {"session", "sessão: empresa 1, usuário VORNA"},
        {"titulo-receber --modal", "título(s) abertos e vencidos"},
        {"reservas", "nenhuma reserva de envio"},
    };
    for (const auto& l : leituras) {
        const TExecucao e = Executa("cd '" + base.path.string() + "' && " + kBinConcorrencia + "/vorna-host --db " + db + " " + l.comando);
        EXPECT_EQ(e.status, 0) << l.comando << "\n" << e.saida;
        EXPECT_NE(e.saida.find(l.mostra), std::string::npos) << l.comando << "\n" << e.saida;
    }
    escritor->Rollback();
}

// The claims as the clerk reads them, and one freed by its key: a live sender's, a crashed one's
// and another machine's.
TEST(VornaHostConcorrencia, TheClaimsAreListedWithTheirHolderAndAgeAndFreedByTheirKey) {
    TempDir base("vorna-host-reservas");
    const std::string db = base.Path("demo.db");
    ASSERT_TRUE(BancoDemo(db));
    const pid_t encerrado = fork();
    if (encerrado == 0) _exit(0);
    waitpid(encerrado, nullptr, 0);
    const std::string maquina = EstaMaquina();
    {
        auto c = OpenSqliteConnection(db, "Preparo");
        c->Execute(InsereReserva("IMPRESSAO_CHEQUE", "77", maquina, getpid(), "JOAO", "sysdate - 2.5 / 24"));
        c->Execute(InsereReserva("PAGAMENTO_ELETRONICO", "501", maquina, encerrado, "MARIA", "sysdate - 3 - 10 / (24 * 60)"));
        c->Execute(InsereReserva("REGISTRO_BOLETO", "5001", "OUTRA-ESTACAO", 42, "ANA", "sysdate - 5 / (24 * 60)"));
    }
    auto reservas = [&](const std::string& args) {
        return Executa("cd '" + base.path.string() + "' && " + kBinConcorrencia + "/vorna-host --db " + db + " reservas" + args);
    };
    const TExecucao lista = reservas("");
    EXPECT_EQ(lista.status, 0) << lista.saida;
    const std::string pid = std::to_string(getpid()), morto = std::to_string(encerrado);
    for (const std::string& linha :
         {"IMPRESSAO_CHEQUE 77: JOAO em " + maquina + ", processo " + pid + " (em execução), desde ",
          "PAGAMENTO_ELETRONICO 501: MARIA em " + maquina + ", processo " + morto + " (encerrado: a próxima reserva a retoma), desde ",
          std::string("REGISTRO_BOLETO 5001: ANA em OUTRA-ESTACAO, processo 42 (de outra máquina), desde ")})
        EXPECT_NE(lista.saida.find(linha), std::string::npos) << linha << "\n" << lista.saida;
    for (const char* idade : {", há 2 h 30 min\n", ", há 3 dia(s) 0 h 10 min\n", ", há 5 min\n"})
        EXPECT_NE(lista.saida.find(idade), std::string::npos) << idade << "\n" << lista.saida;

    const TExecucao libera = reservas(" --liberar REGISTRO_BOLETO 5001");
    EXPECT_EQ(libera.status, 0) << libera.saida;
    EXPECT_NE(libera.saida.find("reserva liberada: REGISTRO_BOLETO 5001: ANA em OUTRA-ESTACAO"), std::string::npos) << libera.saida;
    EXPECT_EQ(Valor(db, "select count(*) || ' ' || min(trabalho) || ' ' || max(trabalho) from vorna_fin.reserva_envio"),
              "2 IMPRESSAO_CHEQUE PAGAMENTO_ELETRONICO");
    const TExecucao nenhuma = reservas(" --liberar REGISTRO_BOLETO 5001");
    EXPECT_EQ(nenhuma.status, 1);
    EXPECT_NE(nenhuma.saida.find("vorna-host reservas: não há reserva REGISTRO_BOLETO 5001"), std::string::npos) << nenhuma.saida;
    const TExecucao semChave = reservas(" --liberar REGISTRO_BOLETO");
    EXPECT_EQ(semChave.status, 2) << semChave.saida;
}

}  // namespace
}  // namespace vorna::test
