// Reading printed boletos back: the text of a PDF (pdftotext, runs of blanks collapsed), its
// pages and page size (pdfinfo), and the bar code a reader decodes from a page rendered at 300
// per inch (pdftoppm, zbarimg). GerarPDF writes into a private temporary folder per test.
#pragma once
#include <string>

#include "platform/base/StringList.h"
#include "tests/support/processo.h"

namespace vorna::teste {

// Sets $TMPDIR to a new folder for the test's life, so the user's temporary folder lies inside it.
using test::PastaTemporaria;

std::string Executar(const std::string& comando);
// The text of the PDF (or of one page), each run of blanks turned into one blank.
std::string TextoPdf(const std::string& pdf, int pagina = 0);
int PaginasPdf(const std::string& pdf);
// "595 x 842 pts (A4)" as pdfinfo reports the first page.
std::string TamanhoPagina(const std::string& pdf);
// What zbarimg reads from the page ("I2/5:..." lines), empty when nothing.
std::string CodigosLidos(const std::string& pdf, int pagina);
// How many times `trecho` occurs in `texto`.
int Ocorrencias(const std::string& texto, const std::string& trecho);

}  // namespace vorna::teste
