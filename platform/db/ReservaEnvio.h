// A sending job's hold on what it sends: one row of VORNA_FIN.RESERVA_ENVIO per job and key,
// written and committed before the job writes a byte and removed when the job ends, however it
// ends. Two clerks' processes (on one machine or on several) never hold the same key. A hold left
// by a process of this machine that is gone, or whose number now belongs to a process started
// after it (a reboot, a number used again), is taken over. A job that runs inside another job of
// the same process (a batch that hands each title to the generation) holds the key again without
// a row of its own: the row stays the outer hold's.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vorna {

using TDateTime = double;

class ReservaEnvio {
public:
    // Claims `chave` of `trabalho` on "Data_Base", waiting up to `espera` for another session to
    // let it go. When another live session still holds it, raises Exception with `ocupado`
    // followed by who holds it and since when, and, for a hold of another machine, how to remove
    // it once that sender is known to have stopped.
    ReservaEnvio(std::string trabalho, std::string chave, const std::string& ocupado,
                 std::chrono::milliseconds espera = std::chrono::milliseconds(0));
    // Releases the hold, trying again once when the database refuses; a hold still left is said
    // on the error output with the command that frees it (and the process's next claim of the
    // key takes it over).
    ~ReservaEnvio();
    ReservaEnvio(const ReservaEnvio&) = delete;
    ReservaEnvio& operator=(const ReservaEnvio&) = delete;

private:
    // One attempt: false, with `recusa` saying who holds it, when another live session does.
    bool Toma(const std::string& ocupado, std::string& recusa);
    void Solta();
    std::string trabalho_, chave_;
    bool aninhada_ = false;   // this process held the key already
};

// The remittance jobs' fault log, VORNA_FIN.LOG_REMESSA_PAGFOR, is one table for every session
// and every job reads all of it as its own faults. A job holds it from before it is emptied until
// its faults have been read, so that another clerk's job neither empties it in between nor adds
// its faults to this one's; the turn is waited for as long as the database waits for a lock.
std::unique_ptr<ReservaEnvio> ReservaLogRemessa();

// What a process of this machine is, as a hold records it: the machine's boot and the process's
// start ("" when no such process runs). Two processes given one number in turn never share it.
std::string InicioDoProcesso(long long processo);

// A hold as stored, and how its holder stands seen from this machine.
enum class TDonoReserva { Ativo, Encerrado, OutraMaquina };
struct TReservaEnvio {
    std::string trabalho, chave, maquina, usuario, inicioProcesso;
    long long processo = 0;
    TDateTime inicio = 0;
    TDonoReserva dono = TDonoReserva::Ativo;
};
// Every hold on "Data_Base", by job and key.
std::vector<TReservaEnvio> ListaReservas();
// Removes the hold of `trabalho` and `chave`, whoever holds it; false when there is none. What it
// was is left in `liberada`.
bool LiberaReserva(const std::string& trabalho, const std::string& chave, TReservaEnvio& liberada);

}  // namespace vorna
