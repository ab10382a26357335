#include "platform/db/ReservaEnvio.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vorna {

namespace {

std::string Maquina() {
    char nome[256] = {};
    if (gethostname(nome, sizeof nome - 1) != 0) return "";
    return nome;
}

bool ProcessoVivo(long long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

// Runs `passo` in a transaction of its own, committed at its end; inside the host's open
// transaction it runs as part of it (the host's commit publishes it).
void EmTransacao(const std::function<void(TDatabase&)>& passo) {
    TDatabase& db = DatabaseByName("Data_Base");
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    try {
        passo(db);
        if (propria) db.Commit();
    } catch (...) {
        if (propria && db.InTransaction()) db.Rollback();
        throw;
    }
}

struct Comando {
    TQuery q;
    explicit Comando(const std::string& sql) {
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
    }
    TParam& operator[](const char* nome) { return q.ParamByName(nome); }
};

}  // namespace

ReservaEnvio::ReservaEnvio(std::string trabalho, std::string chave, const std::string& ocupado,
                           std::chrono::milliseconds espera)
    : trabalho_(std::move(trabalho)), chave_(std::move(chave)) {
    const auto limite = std::chrono::steady_clock::now() + espera;
    std::string recusa;
    while (!Toma(ocupado, recusa)) {
        // Inside the host's transaction the wait would hold the lock the other session needs to
        // let go: there the hold is refused at once.
        if (std::chrono::steady_clock::now() >= limite || DatabaseByName("Data_Base").InTransaction())
            throw Exception(recusa);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool ReservaEnvio::Toma(const std::string& ocupado, std::string& recusa) {
    const std::string maquina = Maquina();
    bool tomada = true;
    EmTransacao([&](TDatabase& db) {
        // The writer's transaction orders the claimers: the second reads the first one's row.
        Comando dono("select maquina, processo, usuario, inicio from vorna_fin.reserva_envio"
                     " where trabalho = :trabalho and chave = :chave");
        dono["trabalho"].SetAsString(trabalho_);
        dono["chave"].SetAsString(chave_);
        dono.q.Open();
        if (!dono.q.IsEmpty()) {
            const std::string quem = dono.q.FieldByName("MAQUINA")->AsString();
            const long long pid = static_cast<long long>(dono.q.FieldByName("PROCESSO")->AsFloat());
            if (quem == maquina && pid == static_cast<long long>(getpid())) {
                aninhada_ = true;
                return;
            }
            if (quem != maquina || ProcessoVivo(pid)) {
                // A hold of another machine cannot be checked from here: whoever knows that sender
                // stopped removes it by hand, as the message says.
                const std::string solta = quem == maquina ? ""
                                                          : "; se essa sessão já terminou, apague a reserva " + trabalho_ + " " +
                                                                chave_ + " de VORNA_FIN.RESERVA_ENVIO";
                recusa = ocupado + " (" + dono.q.FieldByName("USUARIO")->AsString() + " em " + quem + ", processo " +
                         std::to_string(pid) + ", desde " +
                         FormatDateTime("dd/mm/yyyy hh:nn", dono.q.FieldByName("INICIO")->AsDateTime()) + solta + ")";
                tomada = false;
                return;
            }
            Comando solta("delete from vorna_fin.reserva_envio where trabalho = :trabalho and chave = :chave");
            solta["trabalho"].SetAsString(trabalho_);
            solta["chave"].SetAsString(chave_);
            solta.q.ExecSQL();
        }
        Comando toma("insert into vorna_fin.reserva_envio (trabalho, chave, maquina, processo, usuario, inicio)"
                     " values (:trabalho, :chave, :maquina, :processo, :usuario, sysdate)");
        toma["trabalho"].SetAsString(trabalho_);
        toma["chave"].SetAsString(chave_);
        toma["maquina"].SetAsString(maquina);
        toma["processo"].SetAsFloat(static_cast<double>(getpid()));
        toma["usuario"].SetAsString(db.Connection().UserName());
        toma.q.ExecSQL();
    });
    return tomada;
}

ReservaEnvio::~ReservaEnvio() {
    if (aninhada_) return;
    try {
        EmTransacao([&](TDatabase&) {
            Comando solta("delete from vorna_fin.reserva_envio where trabalho = :trabalho and chave = :chave"
                          " and maquina = :maquina and processo = :processo");
            solta["trabalho"].SetAsString(trabalho_);
            solta["chave"].SetAsString(chave_);
            solta["maquina"].SetAsString(Maquina());
            solta["processo"].SetAsFloat(static_cast<double>(getpid()));
            solta.q.ExecSQL();
        });
    } catch (...) {
        // A hold that cannot be removed now is this process's: once it is gone the next claim
        // takes it over.
    }
}

std::unique_ptr<ReservaEnvio> ReservaLogRemessa() {
    const std::chrono::milliseconds espera(DatabaseByName("Data_Base").Connection().BusyWaitMs());
    return std::make_unique<ReservaEnvio>("LOG_REMESSA_PAGFOR", "LOG",
                                          "o registro de inconsistências das remessas (VORNA_FIN.LOG_REMESSA_PAGFOR) "
                                          "está em uso por outra sessão",
                                          espera);
}

}  // namespace vorna
