// A PNG file read back with cairo: its size and how many colours it holds (up to a bound), so a
// test can tell a drawn screen from a blank or unreadable file.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <set>
#include <string>

namespace vorna::test {

struct TImagemPng {
    bool lida = false;        // the file is a PNG cairo reads
    int largura = 0, altura = 0;
    int cores = 0;            // distinct colours, counted up to `bastante`
};

inline TImagemPng LeImagemPng(const std::string& arquivo, int bastante = 64) {
    TImagemPng img;
    cairo_surface_t* s = cairo_image_surface_create_from_png(arquivo.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        img.lida = true;
        img.largura = cairo_image_surface_get_width(s);
        img.altura = cairo_image_surface_get_height(s);
        cairo_surface_flush(s);
        const unsigned char* dados = cairo_image_surface_get_data(s);
        const int passo = cairo_image_surface_get_stride(s);
        std::set<uint32_t> vistas;
        for (int y = 0; y < img.altura && static_cast<int>(vistas.size()) < bastante; y += 2) {
            const auto* linha = reinterpret_cast<const uint32_t*>(dados + static_cast<ptrdiff_t>(y) * passo);
            for (int x = 0; x < img.largura && static_cast<int>(vistas.size()) < bastante; x += 2) vistas.insert(linha[x]);
        }
        img.cores = static_cast<int>(vistas.size());
    }
    cairo_surface_destroy(s);
    return img;
}

}  // namespace vorna::test
