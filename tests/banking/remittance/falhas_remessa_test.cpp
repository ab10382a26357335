// A remittance job that fails between writing its bank file and recording the batch as sent, at
// each point where that happens to a clerk: the database busy past its wait, a full disk, a
// database that refuses writes, the process killed while it waits for the lock or while it
// writes. No bank file, complete or empty, is ever found under the batch's name unless the batch
// is recorded as sent, and the next run sends the batch under the name the failed one would have
// had. Jobs run on a database file, killed ones in processes of their own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "RemessaFixture.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/concorrencia.h"
#include "tests/support/erro.h"
#include "tests/support/processo.h"
#include "tests/support/scoped_settings.h"

using namespace vorna;
using namespace vorna::test;

namespace {

// Where the test steps into the job: before the first record, after the header, after the last.
std::function<void()> gAntesDosRegistros, gDepoisDoCabecalho, gDepoisDosRegistros;

constexpr RecordField kFalhaCabecalho[] = {{1, 1, Lit("0")}, {2, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1}, {32, 369, Spaces}};
constexpr RecordField kFalhaDetalhe[] = {{1, 1, Lit("1")}, {2, 15, Item("VALOR_BRUTO"), Cents}, {17, 384, Spaces}};
constexpr RecordField kFalhaRodape[] = {{1, 1, Lit("9")}, {2, 399, Spaces}};
const LayoutRegistration kFalhaCabecalhoLayout("Failure test header", 400, kFalhaCabecalho);
const LayoutRegistration kFalhaDetalheLayout("Failure test detail", 400, kFalhaDetalhe);
const LayoutRegistration kFalhaRodapeLayout("Failure test trailer", 400, kFalhaRodape);

void Passo(const std::function<void()>& passo) {
    if (passo) passo();
}

void EscreveComFalhas(JobRemessa& job) {
    Passo(gAntesDosRegistros);
    job.EscreveControle(kFalhaCabecalhoLayout.Layout());
    Passo(gDepoisDoCabecalho);
    for (TQuery& q = *job.Pagamento.Q_Arquivo; !q.Eof(); q.Next()) {
        job.Senha.ValorTotalGerado += job.Valor("VALOR_BRUTO");
        job.EscreveDetalhe(kFalhaDetalheLayout.Layout());
    }
    job.EscreveControle(kFalhaRodapeLayout.Layout());
    Passo(gDepoisDosRegistros);
}

const BancoRemessa kBancoFalhas{"/*PRG #9998*/", nullptr, EscreveComFalhas};

// The bytes the batch's file holds: four 400-position records (header, two items, trailer).
constexpr size_t kTamanhoArquivo = 4 * 402;

// The process's files grow no further than `bytes` from here on: a write past it fails as on a
// full disk (EFBIG instead of the signal that would end the process).
void DiscoCheioApos(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limite);
}

}  // namespace

class FalhaRemessaTest : public RemessaTest {
protected:
    TempDir dir_{"vorna-falha-remessa"};
    std::string arquivoBanco_;
    std::unique_ptr<TDbConnection> sessao_;   // the job's session on the file
    // The day's claims are waited for as long as the database waits for a lock: short here.
    ScopedSettings espera_{"[database]\nBUSY TIMEOUT=300\n", "falha_remessa"};

    void SetUp() override {
        RemessaTest::SetUp();
        Titulo(1, 501, 150.25, "12/03/2025");
        Titulo(2, 500, 49.75, "15/03/2025");
        arquivoBanco_ = dir_.Path("remessa.db");
        auto arquivo = OpenSqliteConnection(arquivoBanco_);
        CopySqliteDatabase(*conn, *arquivo);
        sessao_ = Sessao();
    }
    void TearDown() override {
        gAntesDosRegistros = gDepoisDoCabecalho = gDepoisDosRegistros = nullptr;
        db->SetHandle(conn.get());
        sessao_.reset();
        RemessaTest::TearDown();
    }

    // A session of its own on the file, the job's from now on.
    std::unique_ptr<TDbConnection> Sessao() {
        auto c = OpenSqliteConnection(arquivoBanco_);
        db->SetHandle(c.get());
        return c;
    }
    void Envia() {
        Seleciona();
        JobRemessa(*pagamento, *senha, kBancoFalhas).Executa();
    }
    // The batch's file name and state and the claims left, read by another session.
    std::string Estado() {
        auto c = OpenSqliteConnection(arquivoBanco_, "Conferencia");
        auto q = c->Prepare("select nvl(nome_arquivo, '-') || '/' || situacao || '/' || "
                            "(select count(*) from vorna_fin.reserva_envio) from vorna_fin.pagamento_eletronico "
                            "where sequencial_pagamento = 17");
        DbValue v;
        if (q->Step()) q->ReadColumn(0, v);
        return v.AsText();
    }
    // The names in the remittance folder, hidden ones too.
    std::set<std::string> Arquivos() {
        std::set<std::string> nomes;
        for (const auto& e : std::filesystem::directory_iterator(pasta)) nomes.insert(e.path().filename().string());
        return nomes;
    }
    // No file of the folder carries a bank file's name: what a failed job left is hidden and
    // named apart.
    void NenhumArquivoComNome() {
        for (const std::string& nome : Arquivos()) {
            EXPECT_EQ(nome[0], '.') << nome;
            EXPECT_EQ(nome.find(".REM", nome.size() - 4), std::string::npos) << nome;
        }
    }
    // The next run, in a session of its own, sends the batch under the name the failed one had,
    // takes the failed one's claims over and leaves none.
    void ProximoEnvioConclui() {
        gAntesDosRegistros = gDepoisDoCabecalho = gDepoisDosRegistros = nullptr;
        sessao_ = Sessao();
        UiDriver ui;
        ui.AnswerMessage(mbOK, "Arquivo " + pasta + "PG100300.REM gerado !");
        Envia();
        EXPECT_EQ(Estado(), "PG100300/E/0");
        EXPECT_EQ(std::filesystem::file_size(pasta + "PG100300.REM"), kTamanhoArquivo);
        EXPECT_TRUE(ui.Messages().size() == 1) << ui.Trail();
    }
};

TEST_F(FalhaRemessaTest, ASentBatchsFileIsInPlaceAndNothingElseIsLeft) {
    UiDriver ui;
    ui.AnswerMessage(mbOK);
    Envia();
    EXPECT_EQ(Estado(), "PG100300/E/0");
    EXPECT_EQ(Arquivos(), std::set<std::string>{"PG100300.REM"});
    EXPECT_EQ(std::filesystem::file_size(pasta + "PG100300.REM"), kTamanhoArquivo);
}

// Another session holds a write transaction past the database's wait when the batch is to be
// recorded: the job ends with the database's error, the file is gone with it.
TEST_F(FalhaRemessaTest, TheDatabaseBusyPastItsWaitLeavesNoFile) {
    auto outra = OpenSqliteConnection(arquivoBanco_, "Outra");
    gDepoisDosRegistros = [&] {
        outra->StartTransaction();
        outra->Execute("update vorna_fin.banco set nome = nome");
    };
    const std::string erro = ErroDe([&] { Envia(); });
    EXPECT_NE(erro.find("em uso por outra sessão"), std::string::npos) << erro;
    outra->Rollback();
    EXPECT_TRUE(Arquivos().empty());
    EXPECT_EQ(Estado().substr(0, 4), "-/A/");
    ProximoEnvioConclui();
}

// The database refuses writes once the file is written (a file that became read-only).
TEST_F(FalhaRemessaTest, ADatabaseThatRefusesWritesLeavesNoFile) {
    auto* handle = static_cast<sqlite3*>(sessao_->NativeHandle());
    gDepoisDosRegistros = [&] { sqlite3_exec(handle, "PRAGMA query_only = ON", nullptr, nullptr, nullptr); };
    EXPECT_THROW(Envia(), EDatabaseError);
    sqlite3_exec(handle, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
    EXPECT_TRUE(Arquivos().empty());
    EXPECT_EQ(Estado().substr(0, 4), "-/A/");
    ProximoEnvioConclui();
}

// A full disk, while the bank file is written and while the batch's record is committed.
TEST_F(FalhaRemessaTest, AFullDiskLeavesNoFileWhetherTheFileOrTheCommitFails) {
    struct Caso {
        const char* onde;
        std::function<void()>* quando;
        rlim_t bytes;
    } casos[] = {
        {"the bank file", &gAntesDosRegistros, 500},                 // the file stops at its second record
        {"the commit", &gDepoisDosRegistros, kTamanhoArquivo + 100},   // the file fits, the database's log does not
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.onde);
        *c.quando = [&] { DiscoCheioApos(c.bytes); };
        const std::vector<std::string> fim = EmProcessos(1, [&](int) {
            const auto sessao = Sessao();
            UiDriver ui;
            ui.AnswerRemaining(mbOK);
            std::string texto;
            try {
                Envia();
                texto = "enviado";
            } catch (const EAbort&) {
                texto = "interrompido: " + (ui.Messages().empty() ? std::string() : ui.Messages().back().text);
            } catch (const Exception& e) {
                texto = "erro: " + e.Message();
            }
            db->SetHandle(conn.get());
            return texto;
        });
        *c.quando = nullptr;
        EXPECT_NE(fim[0].rfind("enviado", 0), 0u) << fim[0];
        EXPECT_TRUE(Arquivos().empty()) << fim[0];
        EXPECT_EQ(Estado().substr(0, 4), "-/A/");
    }
    ProximoEnvioConclui();
}

// Killed while it waits for the lock to record the batch: its file is complete by then, and
// still not under the batch's name.
TEST_F(FalhaRemessaTest, KilledWhileWaitingForTheLockLeavesNoFileUnderTheBatchsName) {
    const ScopedSettings esperaLonga("[database]\nBUSY TIMEOUT=60000\n", "falha_remessa_espera");
    const std::string escrito = dir_.Path("escrito"), bloqueado = dir_.Path("bloqueado");
    gDepoisDosRegistros = [&] {
        std::ofstream(escrito) << "";
        EsperaArquivo(bloqueado);
    };
    auto outra = OpenSqliteConnection(arquivoBanco_, "Outra");
    ProcessoFilho filho([&] {
        const auto sessao = Sessao();
        UiDriver ui;
        ui.AnswerRemaining(mbOK);
        Envia();
    });
    EsperaArquivo(escrito);
    outra->StartTransaction();
    outra->Execute("update vorna_fin.banco set nome = nome");
    std::ofstream(bloqueado) << "";
    // The child closes and checks its file and then waits for the lock; it is killed once its
    // file holds every record.
    for (int i = 0; i < 120000; ++i) {
        bool completo = false;
        for (const std::string& nome : Arquivos()) completo |= std::filesystem::file_size(pasta + nome) == kTamanhoArquivo;
        if (completo) break;
        usleep(1000);
    }
    usleep(300 * 1000);
    filho.Mata();
    outra->Rollback();
    NenhumArquivoComNome();
    EXPECT_EQ(Estado().substr(0, 4), "-/A/");
    ProximoEnvioConclui();
}

// Killed while it writes the records.
TEST_F(FalhaRemessaTest, KilledWhileWritingLeavesNoFileUnderTheBatchsName) {
    const std::string cabecalho = dir_.Path("cabecalho");
    gDepoisDoCabecalho = [&] {
        std::ofstream(cabecalho) << "";
        pause();
    };
    ProcessoFilho filho([&] {
        const auto sessao = Sessao();
        UiDriver ui;
        ui.AnswerRemaining(mbOK);
        Envia();
    });
    EsperaArquivo(cabecalho);
    filho.Mata();
    NenhumArquivoComNome();
    EXPECT_EQ(Estado().substr(0, 4), "-/A/");
    ProximoEnvioConclui();
}

