// The remittance job's frame, driven with a small 400-position layout of its own: item checks and
// the fault gate, the file, the check, the closing and the writing errors.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "RemessaFixture.h"
#include "platform/db/ReservaEnvio.h"
#include "tests/support/concorrencia.h"
#include "tests/support/scoped_settings.h"
#include "tests/support/erro.h"
#include "tests/support/reserva_envio.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_JobRemessa.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
using namespace vorna::test;

namespace {

constexpr RecordField kHeaderJob[] = {{1, 1, Lit("0")}, {2, 30, Account("RAZAO_SOCIAL_EMPRESA"), T1}, {32, 369, Spaces}};
constexpr RecordField kDetail[] = {
    {1, 1, Lit("1")},
    {2, 30, Item("RAZAO_SOCIAL_FORNECEDOR"), T1},
    {32, 15, Item("VALOR_BRUTO"), Cents},
    {47, 8, Item("DATA_VENCIMENTO_BOLETO"), DDMMYYYY, N},
    {55, 6, Job("SEQUENCIA"), N},
    {61, 340, Spaces},
};
constexpr RecordField kTrailer[] = {{1, 1, Lit("9")}, {2, 6, Job("REGISTROS_ARQUIVO"), N}, {8, 393, Spaces}};
const LayoutRegistration kHeaderLayout("Frame test header", 400, kHeaderJob);
const LayoutRegistration kDetailLayout("Frame test detail", 400, kDetail);
const LayoutRegistration kTrailerLayout("Frame test trailer", 400, kTrailer);

void EscreveJob(JobRemessa& job) {
    job.EscreveControle(kHeaderLayout.Layout());
    int seq = 1;
    for (TQuery& q = *job.Pagamento.Q_Arquivo; !q.Eof(); q.Next()) {
        job.Valores.SetNumber("SEQUENCIA", ++seq);
        job.Senha.ValorTotalGerado += job.Valor("VALOR_BRUTO");
        job.EscreveDetalhe(kDetailLayout.Layout());
    }
    job.EscreveControle(kTrailerLayout.Layout());
}

const BancoRemessa kBancoJob{"/*PRG #9999*/", nullptr, EscreveJob};

std::string Gerado(const std::string& caminho) { return "Arquivo " + caminho + " gerado !"; }

}  // namespace

class JobRemessaTest : public RemessaTest {
protected:
    UiDriver ui;
    void Executa(const BancoRemessa& banco = kBancoJob) {
        Seleciona();
        JobRemessa(*pagamento, *senha, banco).Executa();
    }
    std::vector<std::string> Log() {
        return Coluna("select sequencial_titulo_pagar || ';' || codigo_fornecedor || ';' || observacao "
                      "from vorna_fin.log_remessa_pagfor");
    }
};

TEST_F(JobRemessaTest, ASoundBatchIsWrittenCheckedAndClosed) {
    Titulo(1, 501, 150.25, "12/03/2025");
    Titulo(2, 500, 49.75, "15/03/2025");
    ui.AnswerMessage(mbOK);
    Executa();

    const std::string caminho = pasta + "PG100300.REM";
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, Gerado(caminho));
    EXPECT_EQ(Sequencias(), "5,1,9");   // only the batch's account advances
    EXPECT_EQ(Lote(), "PG100300/E");

    std::ifstream in(caminho, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 4u * 402u);
    EXPECT_EQ(bytes.substr(0, 31), "0METALuRGICA SaO JOaO LTDA     ");
    EXPECT_EQ(bytes.substr(402, 60), "1AcOS PAULISTA S/A             " "000000000015025" "12032025" "000002");
    EXPECT_EQ(bytes.substr(3 * 402, 7), "9000004");
    EXPECT_EQ(senha->ValorTotalPagar, 200);
    EXPECT_EQ(QtdeDetalhesRemessa, 2);
}

TEST_F(JobRemessaTest, TwoJobsInARowOnOnePasswordFormBothPass) {
    Titulo(1, 501, 10, "12/03/2025");
    ui.AnswerMessage(mbOK).AnswerMessage(mbOK);
    Executa();
    Exec("update vorna_fin.pagamento_eletronico set situacao = 'A'");
    Executa();
    ASSERT_EQ(ui.Messages().size(), 2u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[1].text, Gerado(pasta + "PG100301.REM"));
    EXPECT_EQ(Lote(), "PG100301/E");
}

TEST_F(JobRemessaTest, AnEmptyBatchEndsWithoutFileOrMessage) {
    Executa();
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_EQ(Lote(), "-/A");
}

TEST_F(JobRemessaTest, TitleItemsAreCheckedIntoTheLogAndTheGateStopsTheJob) {
    Exec("update vorna.config_vorna set validar_cnpj_cpf = '1'");
    Exec("update vorna_mat.fornecedor set cgc = '11.222.333/0001-82' where codigo_fornecedor = 501");
    Exec("update vorna_mat.fornecedor set cgc = '123.456.789-00' where codigo_fornecedor = 500");
    Titulo(1, 501, 10, "12/03/2025");
    Titulo(2, 500, 10, "12/03/2025", 422, "data_baixa=to_date('05/03/2025','dd/mm/yyyy')");
    ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    EXPECT_THROW(Executa(), EAbort);
    EXPECT_EQ(Log(), (std::vector<std::string>{"1;501;CNPJ 11.222.333/0001-82 está inválido!",
                                               "2;500;Título já está liquidado!",
                                               "2;500;CPF 123.456.789-00 está inválido!"}));
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].icon, mtInformation);
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_EQ(Lote(), "-/A");
}

TEST_F(JobRemessaTest, TheDocumentSwitchIsOnOnlyForTheValueOne) {
    Exec("update vorna_mat.fornecedor set cgc = '11.222.333/0001-82'");
    Titulo(1, 501, 10, "12/03/2025");
    struct Caso { const char* linha; bool verifica; };
    const Caso casos[] = {
        {"", false},       // no configuration row: null
        {"null", false},
        {"'S'", false},    // a value that is no number
        {"'0'", false},
        {"'1'", true},
    };
    for (const Caso& c : casos) {
        Exec("delete from vorna.config_vorna");
        Exec("delete from vorna_fin.log_remessa_pagfor");
        Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
        for (const auto& f : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(f.path());
        if (*c.linha) Exec(std::string("insert into vorna.config_vorna (validar_cnpj_cpf) values (") + c.linha + ")");
        if (c.verifica) {
            ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
            EXPECT_THROW(Executa(), EAbort) << c.linha;
            EXPECT_EQ(Log(), std::vector<std::string>{"1;501;CNPJ 11.222.333/0001-82 está inválido!"}) << c.linha;
        } else {
            ui.AnswerMessage(mbOK);
            Executa();
            EXPECT_TRUE(Log().empty()) << c.linha;
        }
    }
}

TEST_F(JobRemessaTest, ARowLeftFromAnEarlierJobStopsASoundBatchAndStays) {
    Exec("insert into vorna_fin.log_remessa_pagfor values (99, 7, 'antiga')");
    Titulo(1, 501, 10, "12/03/2025");
    ui.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
    EXPECT_THROW(Executa(), EAbort);
    EXPECT_EQ(Log(), std::vector<std::string>{"99;7;antiga"});
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
}

TEST_F(JobRemessaTest, AFailingClosingStatementUndoesTheOthers) {
    Exec("create trigger vorna_fin_nao_envia before update of situacao on vorna_fin.pagamento_eletronico "
         "begin select raise(abort, 'no sending today'); end");
    Titulo(1, 501, 10, "12/03/2025");
    EXPECT_THROW(Executa(), EDatabaseError);
    EXPECT_EQ(Sequencias(), "5,null,9");
    EXPECT_EQ(Lote(), "-/A");
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(JobRemessaTest, AFailingClosingStatementInsideTheHostsTransactionUndoesOnlyTheJobsWork) {
    Exec("create trigger vorna_fin_nao_envia before update of situacao on vorna_fin.pagamento_eletronico "
         "begin select raise(abort, 'no sending today'); end");
    Titulo(1, 501, 10, "12/03/2025");
    db->StartTransaction();
    Exec("update vorna_fin.parametro_pagamento_eletronico set sequencial_paga_eletronico = 10 "
         "where sequencial_conta_corrente = 12");
    EXPECT_THROW(Executa(), EDatabaseError);
    ASSERT_TRUE(db->InTransaction());
    EXPECT_EQ(Sequencias(), "5,null,10");   // the host's change stands, the job's are gone
    EXPECT_EQ(Lote(), "-/A");
    db->Rollback();
    EXPECT_EQ(Sequencias(), "5,null,9");
}

TEST_F(JobRemessaTest, ADateColumnHoldingTextAbortsWithTheConversionErrorAndNoFile) {
    Titulo(1, 501, 10, "12/03/2025");
    Titulo(2, 500, 10, "12/03/2025");
    Exec("update vorna_fin.titulo_pagar_modalidade set data_vencimento_boleto = 'amanhã' where id_titulo_pagar_modalidade = 2");
    ui.AnswerMessage(mbOK);
    EXPECT_THROW(Executa(), EAbort);
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].icon, mtError);
    EXPECT_NE(ui.Messages()[0].text.find("amanhã"), std::string::npos) << ui.Messages()[0].text;
    EXPECT_TRUE(std::filesystem::is_empty(pasta));
    EXPECT_EQ(ErroArquivoRemessa, 1);
    EXPECT_EQ(Sequencias(), "5,null,9");
    EXPECT_EQ(Lote(), "-/A");
}

TEST_F(JobRemessaTest, ARefusedFileStaysAndTheBatchIsNotClosed) {
    Titulo(1, 501, 10, "12/03/2025");
    Exec("update vorna_fin.banco set leiaute_pagfor = 'CNAB 500' where codigo_banco = 422");
    ui.AnswerMessage(mbOK);
    Executa();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Arquivo com erro na linha 1 (Tamanho inválido).\rTente gerá-lo novamente!");
    EXPECT_TRUE(std::filesystem::exists(pasta + "PG100300.REM"));
    EXPECT_EQ(Lote(), "-/A");
}

// ---------------------------------------------------------------- the batch's claim

namespace {
long long ProcessoEncerrado() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}
}  // namespace

class ReservaLoteTest : public JobRemessaTest {
protected:
    // The day of a batch is waited for as long as the database waits for a lock: short here.
    ScopedSettings espera_{"[database]\nBUSY TIMEOUT=300\n", "reserva_lote"};
    void Reserva(long long processo, const std::string& maquina, const std::string& trabalho = "PAGAMENTO_ELETRONICO",
                 const std::string& chave = "17") {
        Exec(InsereReserva(trabalho, chave, maquina, processo));
    }
    std::string Estado() {
        return Valor("select nvl(nome_arquivo, '-') || '/' || situacao || '/' || (select count(*) from vorna_fin.reserva_envio)"
                     " from vorna_fin.pagamento_eletronico where sequencial_pagamento = 17");
    }
    bool ArquivoGravado() { return !std::filesystem::is_empty(pasta); }
};

// A batch another live session is sending, here or on another machine, is refused before a byte
// is written, and its claim stays the other session's.
TEST_F(ReservaLoteTest, ABatchAnotherSessionIsSendingIsRefusedBeforeAnyByte) {
    Titulo(1, 501, 150.25, "12/03/2025");
    const struct {
        long long processo;
        std::string maquina;
    } donos[] = {{getppid(), EstaMaquina()}, {ProcessoEncerrado(), "OUTRA-ESTACAO"}};
    for (const auto& d : donos) {
        Exec("delete from vorna_fin.reserva_envio");
        Reserva(d.processo, d.maquina);
        const std::string solta =
            d.maquina == EstaMaquina() ? "" : "; se essa sessão já terminou, apague a reserva PAGAMENTO_ELETRONICO 17 de VORNA_FIN.RESERVA_ENVIO";
        EXPECT_EQ(ErroDe([&] { Executa(); }), "lote 17 já está sendo enviado por outra sessão (MARIA em " + d.maquina +
                                                 ", processo " + std::to_string(d.processo) + ", desde 10/03/2025 08:15" +
                                                 solta + ")");
        EXPECT_EQ(Estado(), "-/A/1");
        EXPECT_FALSE(ArquivoGravado());
    }
    // Another batch of the same payment day being sent holds the day's file names: past the
    // database's wait, the batch is refused.
    Exec("delete from vorna_fin.reserva_envio");
    Reserva(getppid(), EstaMaquina(), "PAGAMENTO_ELETRONICO_DIA", "20250312");
    EXPECT_EQ(ErroDe([&] { Executa(); }), "a remessa de pagamentos do dia 12/03/2025 já está sendo gerada por outra sessão (MARIA em " +
                                              EstaMaquina() + ", processo " + std::to_string(getppid()) +
                                              ", desde 10/03/2025 08:15)");
    EXPECT_EQ(Estado(), "-/A/1");   // the batch's own claim went with the refusal
    EXPECT_FALSE(ArquivoGravado());
    // The fault log, one table for every session, is held by another session's job: past the
    // database's wait, the batch is refused and the other job's faults stay.
    Exec("delete from vorna_fin.reserva_envio");
    Reserva(getppid(), EstaMaquina(), "LOG_REMESSA_PAGFOR", "LOG");
    Exec("insert into vorna_fin.log_remessa_pagfor values (9, 1, 'falta do outro lote')");
    EXPECT_EQ(ErroDe([&] { Executa(); }), "o registro de inconsistências das remessas (VORNA_FIN.LOG_REMESSA_PAGFOR) está em uso por "
                                          "outra sessão (MARIA em " + EstaMaquina() + ", processo " + std::to_string(getppid()) +
                                              ", desde 10/03/2025 08:15)");
    EXPECT_EQ(Estado(), "-/A/1");
    EXPECT_EQ(Valor("select count(*) from vorna_fin.log_remessa_pagfor"), "1");
    EXPECT_FALSE(ArquivoGravado());
    EXPECT_TRUE(ui.Messages().empty()) << ui.Trail();
}

// The claim of a sender that crashed on this machine is taken over; the batch is then sent and
// no claim is left behind. A batch sent by another session since it was listed is not sent again.
TEST_F(ReservaLoteTest, ACrashedSendersClaimIsTakenOverAndASentBatchIsNotSentAgain) {
    Titulo(1, 501, 150.25, "12/03/2025");
    Reserva(ProcessoEncerrado(), EstaMaquina());
    ui.AnswerMessage(mbOK);
    Executa();
    EXPECT_EQ(Estado(), "PG100300/E/0");
    Exec("update vorna_fin.pagamento_eletronico set situacao = 'A'");
    Seleciona();
    Exec("update vorna_fin.pagamento_eletronico set situacao = 'E'");
    EXPECT_EQ(ErroDe([&] { JobRemessa(*pagamento, *senha, kBancoJob).Executa(); }), "lote 17 já foi enviado por outra sessão");
    EXPECT_EQ(Estado(), "PG100300/E/0");
    EXPECT_EQ(ui.Messages().size(), 1u) << ui.Trail();
}

// A live process of this machine holds a claim only when it is the process that made it: one
// started after the claim (after a reboot, or the number used again) is another, and the claim is
// taken over. Claims written without the holder's start go by the claim's time.
TEST_F(ReservaLoteTest, AClaimWhoseNumberNowBelongsToALaterProcessIsTakenOver) {
    Titulo(1, 501, 150.25, "12/03/2025");
    const std::string maquina = EstaMaquina(), pai = std::to_string(getppid());
    const struct {
        const char* caso;
        std::string linha;
        bool tomada;
    } casos[] = {
        {"another process's start", "insert into vorna_fin.reserva_envio values ('PAGAMENTO_ELETRONICO', '17', '" + maquina + "', " +
                                        pai + ", 'MARIA', sysdate, 'outro-boot 1')", true},
        {"no start, claimed before the process began", "insert into vorna_fin.reserva_envio values ('PAGAMENTO_ELETRONICO', '17', '" +
                                        maquina + "', " + pai + ", 'MARIA', to_date('10/03/2025 08:15', 'dd/mm/yyyy hh24:mi'), null)", true},
        {"no start, claimed while the process ran", "insert into vorna_fin.reserva_envio values ('PAGAMENTO_ELETRONICO', '17', '" +
                                        maquina + "', " + pai + ", 'MARIA', sysdate, null)", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec("delete from vorna_fin.reserva_envio");
        Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
        for (const auto& f : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(f.path());
        Exec(c.linha);
        if (c.tomada) {
            ui.AnswerMessage(mbOK);
            Executa();
            EXPECT_EQ(Estado(), "PG100300/E/0");
        } else {
            EXPECT_NE(ErroDe([&] { Executa(); }).find("lote 17 já está sendo enviado por outra sessão (MARIA em " + maquina +
                                                      ", processo " + pai),
                      std::string::npos);
            EXPECT_EQ(Estado(), "-/A/1");
        }
    }
}

// A claim whose release failed is this process's still, and no live hold stands behind it: the
// release is tried again, said with the way to free it, and the process's next claim of the key
// takes it over (and releases it) instead of taking it for an outer hold.
TEST_F(ReservaLoteTest, AClaimWhoseReleaseFailedIsReportedAndTakenOverByTheNextClaim) {
    Titulo(1, 501, 150.25, "12/03/2025");
    auto* handle = static_cast<sqlite3*>(conn->NativeHandle());
    ::testing::internal::CaptureStderr();
    {
        const ReservaEnvio reserva("PAGAMENTO_ELETRONICO", "17", "ocupado");
        sqlite3_exec(handle, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(handle, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr);
    const std::string aviso = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(aviso.find("a reserva PAGAMENTO_ELETRONICO 17 de VORNA_FIN.RESERVA_ENVIO não pôde ser liberada"), std::string::npos)
        << aviso;
    EXPECT_NE(aviso.find("vorna-host reservas --liberar PAGAMENTO_ELETRONICO 17"), std::string::npos) << aviso;
    EXPECT_EQ(Estado(), "-/A/1");
    ui.AnswerMessage(mbOK);
    Executa();
    EXPECT_EQ(Estado(), "PG100300/E/0");
}

// Processes that claim one batch at the same moment: exactly one of them holds it each round,
// for as long as it keeps it.
TEST_F(ReservaLoteTest, OfProcessesClaimingOneBatchTogetherExactlyOneHoldsIt) {
    TempDir dir;
    const std::string file = dir.Path("reserva.db");
    {
        auto arquivo = OpenSqliteConnection(file);
        CopyHostSchema(*arquivo);
    }
    constexpr int kProcessos = 4, kRodadas = 10;
    // Each process waits for the others' claims as a session does: the fixture's short wait is for
    // the day claim's refusal, and a loaded machine can hold a claim's transaction longer than it.
    const ScopedSettings esperaLonga("[database]\nBUSY TIMEOUT=30000\n", "reserva_lote_processos");
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        const std::string marcas = dir.Path("rodada" + std::to_string(rodada));
        std::filesystem::create_directories(marcas);
        auto textos = EmProcessos(kProcessos, [&](int i) {
            auto proprio = OpenSqliteConnection(file);
            db->SetHandle(proprio.get());
            std::string r;
            std::unique_ptr<ReservaEnvio> reserva;
            try {
                reserva = std::make_unique<ReservaEnvio>("PAGAMENTO_ELETRONICO", "17", "ocupado");
                r = "meu";
            } catch (const Exception& e) {
                r = e.Message().substr(0, 7);
            }
            std::ofstream(marcas + "/" + std::to_string(i)) << r;
            // The holder keeps the batch until every other one has tried.
            while (std::distance(std::filesystem::directory_iterator(marcas), {}) < kProcessos) usleep(1000);
            reserva.reset();
            db->SetHandle(conn.get());
            return r;
        });
        int donos = 0;
        for (const std::string& t : textos) {
            EXPECT_TRUE(t == "meu" || t == "ocupado") << t;
            donos += t == "meu";
        }
        EXPECT_EQ(donos, 1) << "rodada " << rodada;
    }
    auto arquivo = OpenSqliteConnection(file);
    auto st = arquivo->Prepare("select count(*) from vorna_fin.reserva_envio");
    DbValue v;
    st->Step();
    st->ReadColumn(0, v);
    EXPECT_EQ(v.AsText(), "0");
}
