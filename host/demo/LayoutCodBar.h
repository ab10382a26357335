// A bar-code layout file of the demo data (host/demo/codbar_febraban.txt): one bank's bar-code
// type and its fields, as the bank register's screens take them. The demo types it in through
// those screens; tests that start from a registered type read it too.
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

}  // namespace vorna
