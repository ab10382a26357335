// A hold of VORNA_FIN.RESERVA_ENVIO as another session leaves it: the statement that writes it.
// A holder of this machine is recorded with its start, as a live sender's own claim is, so that
// the hold stands for as long as that process runs.
#pragma once
#include <unistd.h>

#include <string>

#include "platform/db/ReservaEnvio.h"

namespace vorna::test {

inline std::string EstaMaquina() {
    char nome[256] = {};
    gethostname(nome, sizeof nome - 1);
    return nome;
}

// `inicio` is the claim's time as SQL ("to_date(...)").
inline std::string InsereReserva(const std::string& trabalho, const std::string& chave, const std::string& maquina,
                                 long long processo, const std::string& usuario = "MARIA",
                                 const std::string& inicio = "to_date('10/03/2025 08:15', 'dd/mm/yyyy hh24:mi')") {
    const std::string inicioProcesso = maquina == EstaMaquina() ? InicioDoProcesso(processo) : "";
    return "insert into vorna_fin.reserva_envio (trabalho, chave, maquina, processo, usuario, inicio, inicio_processo) values ('" +
           trabalho + "', '" + chave + "', '" + maquina + "', " + std::to_string(processo) + ", '" + usuario + "', " + inicio +
           ", " + (inicioProcesso.empty() ? "null" : "'" + inicioProcesso + "'") + ")";
}

}  // namespace vorna::test
