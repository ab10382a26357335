/*
 * Reads a semicolon-separated text file into a TLayoutCodBar in one pass. The loop takes the first
 * line that is neither blank nor a comment as the header and appends one field for each later one;
 * Partes splits the columns and Numero converts the numeric ones. Errors are thrown with the file
 * and, within a line, its number.
 */
#include "host/demo/LayoutCodBar.h"

#include <fstream>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

// The list starts with one empty part, so there is one part more than semicolons: "a;;b" gives
// three, the middle one empty, and a trailing semicolon counts as a further column.
std::vector<std::string> Partes(const std::string& linha) {
    std::vector<std::string> out(1);
    for (char c : linha) {
        if (c == ';') out.emplace_back();
        else out.back() += c;
    }
    for (std::string& p : out) p = Trim(p);
    return out;
}

int Numero(const std::string& texto, const std::string& onde) {
    try {
        size_t usado = 0;
        const int n = std::stoi(texto, &usado);
        // stoi stops at the first character it can't use: "12x" gives 12 with usado 2 against a
        // size of 3, so it falls through to the throw.
        if (usado == texto.size()) return n;
    } catch (const std::exception&) {
    }
    throw Exception(onde + ": número inválido \"" + texto + "\"");
}

}  // namespace

TLayoutCodBar LeLayoutCodBar(const std::string& arquivo) {
    std::ifstream in(arquivo);
    if (!in) throw Exception("Não foi possível ler o arquivo " + arquivo);
    TLayoutCodBar layout;
    bool cabecalho = false;
    std::string linha;
    // n advances on skipped lines too, so messages give the line's real place in the file.
    for (int n = 1; std::getline(in, linha); ++n) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (Trim(linha).empty() || linha[0] == '#') continue;
        const std::string onde = arquivo + ", linha " + std::to_string(n);
        const std::vector<std::string> p = Partes(linha);
        if (!cabecalho) {
            if (p.size() != 3) throw Exception(onde + ": esperado banco;descrição;S|N");
            layout.banco = Numero(p[0], onde);
            layout.descricao = p[1];
            layout.padrao = p[2] == "S";
            cabecalho = true;
            continue;
        }
        if (p.size() != 6) throw Exception(onde + ": esperado tipo;ordem;campo;posição;tamanho;descrição");
        layout.campos.push_back({Numero(p[0], onde), Numero(p[1], onde), p[2], Numero(p[3], onde), Numero(p[4], onde), p[5]});
    }
    if (!cabecalho) throw Exception(arquivo + ": nenhum tipo de código de barras");
    return layout;
}

}  // namespace vorna
