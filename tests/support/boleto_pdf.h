// Reading printed boletos back: the text of a PDF (pdftotext, runs of blanks collapsed), its
// pages, page size and title (pdfinfo), and the bar code a reader decodes from a page rendered at 300
// per inch (pdftoppm, zbarimg). GerarPDF writes into a private temporary folder per test.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/processo.h"

namespace vorna::teste {

// Sets $TMPDIR to a new folder for the test's life, so the user's temporary folder lies inside it.
using test::PastaTemporaria;

inline std::string Executar(const std::string& comando) { return test::RunCapture(comando); }

inline std::string AspasPdf(const std::string& s) { return "'" + s + "'"; }

// The text of the PDF (or of one page), each run of blanks turned into one blank.
inline std::string TextoPdf(const std::string& pdf, int pagina = 0) {
    const std::string paginas = pagina > 0 ? " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) : "";
    const std::string bruto = Executar("pdftotext -layout" + paginas + " " + AspasPdf(pdf) + " - 2>/dev/null");
    std::string texto;
    bool branco = false;
    for (char c : bruto) {
        if (c == ' ' || c == '\t') {
            branco = true;
            continue;
        }
        if (branco && c != '\n' && !texto.empty() && texto.back() != '\n') texto += ' ';
        branco = false;
        texto += c;
    }
    return texto;
}

inline int PaginasPdf(const std::string& pdf) {
    const std::string info = Executar("pdfinfo " + AspasPdf(pdf) + " 2>/dev/null");
    const size_t p = info.find("Pages:");
    return p == std::string::npos ? 0 : std::atoi(info.c_str() + p + 6);
}

// One line of what pdfinfo reports ("Page size", "Title"), without its label; empty when absent.
inline std::string InfoPdf(const std::string& pdf, const std::string& campo) {
    const std::string info = "\n" + Executar("pdfinfo " + AspasPdf(pdf) + " 2>/dev/null");
    const size_t p = info.find("\n" + campo + ":");
    if (p == std::string::npos) return "";
    const size_t inicio = info.find_first_not_of(' ', p + campo.size() + 2);
    return inicio == std::string::npos ? "" : info.substr(inicio, info.find('\n', inicio) - inicio);
}

// "595 x 842 pts (A4)" as pdfinfo reports the first page.
inline std::string TamanhoPagina(const std::string& pdf) { return InfoPdf(pdf, "Page size"); }

// The title of the document's information ("" when it has none).
inline std::string TituloPdf(const std::string& pdf) { return InfoPdf(pdf, "Title"); }

// What zbarimg reads from the page ("I2/5:..." lines), empty when nothing.
inline std::string CodigosLidos(const std::string& pdf, int pagina) {
    const std::string base = pdf + "-p" + std::to_string(pagina);
    const std::string n = std::to_string(pagina);
    Executar("pdftoppm -r 300 -png -singlefile -f " + n + " -l " + n + " " + AspasPdf(pdf) + " " + AspasPdf(base));
    std::string lido = Executar("zbarimg -q " + AspasPdf(base + ".png") + " 2>/dev/null");
    std::remove((base + ".png").c_str());
    return lido;
}

// How many times `trecho` occurs in `texto`.
inline int Ocorrencias(const std::string& texto, const std::string& trecho) {
    int n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + trecho.size())) ++n;
    return n;
}

}  // namespace vorna::teste
