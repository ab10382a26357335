#include "platform/db/ReservaEnvio.h"

#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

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

std::string PrimeiraLinha(const std::string& arquivo) {
    std::ifstream in(arquivo);
    std::string linha;
    std::getline(in, linha);
    return linha;
}

// The fields of /proc/PID/stat after the process's name (which may hold blanks and parentheses):
// the first is the state, field 3 of the file.
std::vector<std::string> CamposStat(long long pid) {
    const std::string linha = PrimeiraLinha("/proc/" + std::to_string(pid) + "/stat");
    const size_t nome = linha.rfind(')');
    std::vector<std::string> campos;
    if (nome == std::string::npos) return campos;
    std::istringstream in(linha.substr(nome + 1));
    for (std::string c; in >> c;) campos.push_back(c);
    return campos;
}

// When the process started, by this machine's clock; 0 when it is not known.
TDateTime InicioNoRelogio(long long pid) {
    const std::vector<std::string> campos = CamposStat(pid);
    std::istringstream ligado(PrimeiraLinha("/proc/uptime"));
    double segundosLigado = 0;
    if (campos.size() < 20 || !(ligado >> segundosLigado)) return 0;
    const double idade = segundosLigado - std::stod(campos[19]) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return RealNow() - idade / 86400.0;
}

// Whether the holder recorded in a row still runs: a row without the holder's start (written by an
// older program) counts as gone when the process of that number started well after the claim.
bool DonoAtivo(long long pid, const std::string& inicioProcesso, TDateTime inicio) {
    if (!ProcessoVivo(pid)) return false;
    if (!inicioProcesso.empty()) return InicioDoProcesso(pid) == inicioProcesso;
    const TDateTime comecou = InicioNoRelogio(pid);
    return comecou == 0 || comecou <= inicio + 60.0 / 86400.0;
}

// The keys this process holds right now, so that a row of its own that no live hold stands
// behind (a release that failed) is taken over instead of being taken for an outer hold.
std::mutex gGuardaVivas;
std::set<std::pair<std::string, std::string>>& Vivas() {
    static std::set<std::pair<std::string, std::string>> vivas;
    return vivas;
}
bool Viva(const std::string& trabalho, const std::string& chave) {
    const std::lock_guard<std::mutex> guarda(gGuardaVivas);
    return Vivas().count({trabalho, chave}) > 0;
}
void MarcaViva(const std::string& trabalho, const std::string& chave, bool viva) {
    const std::lock_guard<std::mutex> guarda(gGuardaVivas);
    if (viva) Vivas().insert({trabalho, chave});
    else Vivas().erase({trabalho, chave});
}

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

void Apaga(const std::string& trabalho, const std::string& chave) {
    Comando solta("delete from vorna_fin.reserva_envio where trabalho = :trabalho and chave = :chave");
    solta["trabalho"].SetAsString(trabalho);
    solta["chave"].SetAsString(chave);
    solta.q.ExecSQL();
}

}  // namespace

std::string InicioDoProcesso(long long processo) {
    const std::vector<std::string> campos = CamposStat(processo);
    // Field 22, the start in clock ticks since the machine's boot, with that boot's identity.
    if (campos.size() < 20) return "";
    return PrimeiraLinha("/proc/sys/kernel/random/boot_id") + " " + campos[19];
}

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
    const long long eu = static_cast<long long>(getpid());
    bool tomada = true;
    EmTransacao([&](TDatabase& db) {
        // The writer's transaction orders the claimers: the second reads the first one's row.
        Comando dono("select maquina, processo, usuario, inicio, inicio_processo from vorna_fin.reserva_envio"
                     " where trabalho = :trabalho and chave = :chave");
        dono["trabalho"].SetAsString(trabalho_);
        dono["chave"].SetAsString(chave_);
        dono.q.Open();
        if (!dono.q.IsEmpty()) {
            const std::string quem = dono.q.FieldByName("MAQUINA")->AsString();
            const long long pid = static_cast<long long>(dono.q.FieldByName("PROCESSO")->AsFloat());
            const bool ativo = quem == maquina && DonoAtivo(pid, dono.q.FieldByName("INICIO_PROCESSO")->AsString(),
                                                            dono.q.FieldByName("INICIO")->AsDateTime());
            if (ativo && pid == eu && Viva(trabalho_, chave_)) {
                aninhada_ = true;
                return;
            }
            if (quem != maquina || (ativo && pid != eu)) {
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
            // A crashed sender's, an earlier process's of the same number, or this process's own
            // that was never released.
            Apaga(trabalho_, chave_);
        }
        Comando toma("insert into vorna_fin.reserva_envio (trabalho, chave, maquina, processo, usuario, inicio, inicio_processo)"
                     " values (:trabalho, :chave, :maquina, :processo, :usuario, sysdate, :inicio_processo)");
        toma["trabalho"].SetAsString(trabalho_);
        toma["chave"].SetAsString(chave_);
        toma["maquina"].SetAsString(maquina);
        toma["processo"].SetAsFloat(static_cast<double>(eu));
        toma["usuario"].SetAsString(db.Connection().UserName());
        toma["inicio_processo"].SetAsString(InicioDoProcesso(eu));
        toma.q.ExecSQL();
    });
    if (tomada && !aninhada_) MarcaViva(trabalho_, chave_, true);
    return tomada;
}

void ReservaEnvio::Solta() {
    EmTransacao([&](TDatabase&) {
        Comando solta("delete from vorna_fin.reserva_envio where trabalho = :trabalho and chave = :chave"
                      " and maquina = :maquina and processo = :processo");
        solta["trabalho"].SetAsString(trabalho_);
        solta["chave"].SetAsString(chave_);
        solta["maquina"].SetAsString(Maquina());
        solta["processo"].SetAsFloat(static_cast<double>(getpid()));
        solta.q.ExecSQL();
    });
}

ReservaEnvio::~ReservaEnvio() {
    if (aninhada_) return;
    // From here the row is no live hold's: if it stays, this process's next claim takes it over.
    MarcaViva(trabalho_, chave_, false);
    std::string erro;
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            Solta();
            return;
        } catch (const std::exception& e) {
            erro = e.what();
        } catch (...) {
            erro = "erro desconhecido";
        }
        if (tentativa == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr,
                 "Atenção: a reserva %s %s de VORNA_FIN.RESERVA_ENVIO não pôde ser liberada (%s); outras sessões a "
                 "encontram ocupada enquanto este programa estiver aberto. Para liberá-la: vorna-host reservas --liberar "
                 "%s %s\n",
                 trabalho_.c_str(), chave_.c_str(), erro.c_str(), trabalho_.c_str(), chave_.c_str());
}

std::unique_ptr<ReservaEnvio> ReservaLogRemessa() {
    const std::chrono::milliseconds espera(DatabaseByName("Data_Base").Connection().BusyWaitMs());
    return std::make_unique<ReservaEnvio>("LOG_REMESSA_PAGFOR", "LOG",
                                          "o registro de inconsistências das remessas (VORNA_FIN.LOG_REMESSA_PAGFOR) "
                                          "está em uso por outra sessão",
                                          espera);
}

std::vector<TReservaEnvio> ListaReservas() {
    Comando lista("select trabalho, chave, maquina, processo, usuario, inicio, inicio_processo"
                  " from vorna_fin.reserva_envio order by trabalho, chave");
    lista.q.Open();
    const std::string maquina = Maquina();
    std::vector<TReservaEnvio> reservas;
    for (; !lista.q.Eof(); lista.q.Next()) {
        TReservaEnvio r;
        r.trabalho = lista.q.FieldByName("TRABALHO")->AsString();
        r.chave = lista.q.FieldByName("CHAVE")->AsString();
        r.maquina = lista.q.FieldByName("MAQUINA")->AsString();
        r.processo = static_cast<long long>(lista.q.FieldByName("PROCESSO")->AsFloat());
        r.usuario = lista.q.FieldByName("USUARIO")->AsString();
        r.inicio = lista.q.FieldByName("INICIO")->AsDateTime();
        r.inicioProcesso = lista.q.FieldByName("INICIO_PROCESSO")->AsString();
        r.dono = r.maquina != maquina                             ? TDonoReserva::OutraMaquina
                 : DonoAtivo(r.processo, r.inicioProcesso, r.inicio) ? TDonoReserva::Ativo
                                                                    : TDonoReserva::Encerrado;
        reservas.push_back(std::move(r));
    }
    return reservas;
}

bool LiberaReserva(const std::string& trabalho, const std::string& chave, TReservaEnvio& liberada) {
    bool havia = false;
    EmTransacao([&](TDatabase&) {
        for (const TReservaEnvio& r : ListaReservas())
            if (r.trabalho == trabalho && r.chave == chave) {
                liberada = r;
                havia = true;
            }
        if (havia) Apaga(trabalho, chave);
    });
    return havia;
}

}  // namespace vorna
