// The host's return job: its return screen on a file, one return entry point of the library,
// the result rows written out as text (one line per row, columns separated by ";"), and what the
// host itself sees of the file: its lines, and which of them have the shape of the layout's records.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiDriver.h"

namespace vorna {

class TPlugin;

// A return entry point of the library, ex_processar_retorno_<nome>, and the records it reads.
struct TLeiauteRetorno {
    const char* nome;
    const char* descricao;   // "CNAB 240 do banco 341"
    int largura;             // the width of its records
    const char* banco;       // CNAB 240: the bank code at positions 1-3 ("" any bank); others nullptr
};

// The ten, in the order of the library's processors.
const std::vector<TLeiauteRetorno>& LeiautesRetorno();
// The entry point of that name, nullptr when there is none.
const TLeiauteRetorno* LeiauteRetorno(const std::string& nome);
// "cnab240, brasil, ..." for the messages that list them.
std::string NomesLeiautesRetorno();

// What the host reads of a return file, without the library: its lines as the library counts
// them (CR LF, LF or CR ends; a leading UTF-8 byte-order mark passed over), the lines that have
// the shape of a record of the layout (its width at most, no control bytes, and for CNAB 240 the
// bank code at 1-3 and a record type at 8), and whether a CNAB 240 file header marks a remittance.
struct TExameRetorno {
    int linhas = 0;
    int registros = 0;
    bool remessa = false;
};
TExameRetorno ExaminaRetorno(const std::string& arquivo, const TLeiauteRetorno& leiaute);

struct TResultadoRetorno {
    std::string csv;                       // header line and one line per row
    // When set, the rows go here in pieces as they are written instead of into csv, so that a
    // large file's rows are not held twice.
    std::function<void(std::string_view pedaco)> saida;
    int linhasNaTela = 0;
    std::vector<MessageRecord> mensagens;  // the boxes the library showed
    std::string label8;
    int confirmacaoAgendamento = 0;
    bool processa = false;
};

// Calls ex_processar_retorno_<banco> with the screen on the file, answering every box with OK.
// Errors travel to the caller; the boxes shown before are in r all the same.
void ProcessaRetornoHost(TPlugin& plugin, const TLeiauteRetorno& leiaute, const std::string& arquivo,
                         TResultadoRetorno& r);

// A field for the ";"-separated rows: quoted (quotes doubled) when it holds ";", a quote or a
// line end.
std::string CampoCsv(const std::string& texto);

}  // namespace vorna
