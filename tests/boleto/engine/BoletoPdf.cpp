/*
 * Turns a PDF into values a test can compare, by running command-line tools and parsing what they
 * print: pdftotext for the text, pdfinfo for page count and size, pdftoppm followed by zbarimg for
 * the bar codes. Every command goes through Executar, with file names quoted by Aspas. Ocorrencias
 * then counts a passage in text already extracted.
 */
#include "BoletoPdf.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/processo.h"

namespace vorna::teste {

std::string Executar(const std::string& comando) { return test::RunCapture(comando); }

namespace {
std::string Aspas(const std::string& s) { return "'" + s + "'"; }
}  // namespace

std::string TextoPdf(const std::string& pdf, int pagina) {
    // A page of 0 or less adds no range, so the whole document is read.
    const std::string paginas = pagina > 0 ? " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) : "";
    const std::string bruto = Executar("pdftotext -layout" + paginas + " " + Aspas(pdf) + " - 2>/dev/null");
    std::string texto;
    bool branco = false;
    for (char c : bruto) {
        if (c == ' ' || c == '\t') {
            branco = true;
            continue;
        }
        // A run of blanks is held back until the next character, so "  A   B  \n" becomes "A B\n":
        // nothing at the start of a line or before its end.
        if (branco && c != '\n' && !texto.empty() && texto.back() != '\n') texto += ' ';
        branco = false;
        texto += c;
    }
    return texto;
}

int PaginasPdf(const std::string& pdf) {
    const std::string info = Executar("pdfinfo " + Aspas(pdf) + " 2>/dev/null");
    const size_t p = info.find("Pages:");
    // The 6 skips "Pages:", and atoi skips the blanks that follow it.
    return p == std::string::npos ? 0 : std::atoi(info.c_str() + p + 6);
}

std::string TamanhoPagina(const std::string& pdf) {
    const std::string info = Executar("pdfinfo " + Aspas(pdf) + " 2>/dev/null");
    const size_t p = info.find("Page size:");
    if (p == std::string::npos) return "";
    const size_t inicio = info.find_first_not_of(' ', p + 10);
    return info.substr(inicio, info.find('\n', inicio) - inicio);
}

std::string CodigosLidos(const std::string& pdf, int pagina) {
    const std::string base = pdf + "-p" + std::to_string(pagina);
    const std::string n = std::to_string(pagina);
    // -singlefile makes pdftoppm write base + ".png" with no page number in the name, which the
    // next command relies on.
    Executar("pdftoppm -r 300 -png -singlefile -f " + n + " -l " + n + " " + Aspas(pdf) + " " + Aspas(base));
    std::string lido = Executar("zbarimg -q " + Aspas(base + ".png") + " 2>/dev/null");
    std::remove((base + ".png").c_str());
    return lido;
}

int Ocorrencias(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + trecho.size())) ++n;
    return n;
}

}  // namespace vorna::teste
