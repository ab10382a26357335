// The bank register demo: a bar-code type read from a layout file of the demo data is registered
// the way a user registers it (bank list, bank detail, type and field dialogs, under a scripted
// user), copied to other banks through the copy dialog, and every bank's types and fields are
// written to a text file. No host entry point opens the register yet.
#pragma once
#include <string>
#include <vector>

namespace vorna {

// One field of a layout: TIPO 0 slices the bar code, 1 the typed line.
struct TCampoLayoutCodBar {
    int tipo = 0;
    int ordem = 0;
    std::string campo;
    int posicao = 0;
    int tamanho = 0;
    std::string descricao;
};

struct TLayoutCodBar {
    int banco = 0;
    std::string descricao;
    bool padrao = false;
    std::vector<TCampoLayoutCodBar> campos;
};

// A layout file: lines starting with "#" are comments; the first other line is
// "bank;description;S|N" (S: the bank's default type), each further one
// "tipo;ordem;campo;posicao;tamanho;descricao". A malformed line raises, naming file and line.
TLayoutCodBar LeLayoutCodBar(const std::string& arquivo);

// Registers the layout through the screens, copies it to each destination bank and writes
// `pastaSaida`/layouts-codbar.txt; returns that file's path.
std::string BancosDemo(const std::string& pastaSaida, const std::string& arquivoLayout, const std::vector<int>& destinos);

// Every bank's bar-code types with their fields, as the demo writes them.
std::string TextoLayoutsCodBar();

}  // namespace vorna
