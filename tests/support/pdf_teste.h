// Small PDFs for the tests that merge, store or hand over PDF files: one page per text, each page
// showing its text, so that a reader (pdftotext) finds the pages again in their order.
#pragma once
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>
#include <vector>

namespace vorna::test {

inline void EscrevePdf(const std::string& caminho, const std::vector<std::string>& paginas) {
    cairo_surface_t* s = cairo_pdf_surface_create(caminho.c_str(), 200, 200);
    cairo_t* cr = cairo_create(s);
    for (const std::string& texto : paginas) {
        cairo_move_to(cr, 20, 100);
        cairo_set_font_size(cr, 16);
        cairo_show_text(cr, texto.c_str());
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(s);
    cairo_surface_destroy(s);
}

}  // namespace vorna::test
