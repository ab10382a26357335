// A sending job's hold on what it sends: one row of VORNA_FIN.RESERVA_ENVIO per job and key,
// written and committed before the job writes a byte and removed when the job ends, however it
// ends. Two sessions (of one process or of several, on one machine or on several) never hold the
// same key; a hold left by a process that is gone on this machine is taken over.
#pragma once
#include <string>

namespace vorna {

class ReservaEnvio {
public:
    // Claims `chave` of `trabalho` on "Data_Base". When another live session holds it, raises
    // Exception with `ocupado` followed by who holds it and since when.
    ReservaEnvio(std::string trabalho, std::string chave, const std::string& ocupado);
    ~ReservaEnvio();   // releases the hold
    ReservaEnvio(const ReservaEnvio&) = delete;
    ReservaEnvio& operator=(const ReservaEnvio&) = delete;

private:
    std::string trabalho_, chave_;
};

}  // namespace vorna
