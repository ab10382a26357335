// The bar picture: its size, the leading zero of an odd code, the "Erro" picture, and the Itaú
// bar code read back by a bar-code reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Titulos.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/report/Graphics.h"
#include "platform/ui/Controls.h"   // clBlack, clWhite
#include "tests/support/processo.h"

using namespace vorna;

namespace {

std::unique_ptr<TBitmap> Imagem(const std::string& codigo) {
    TkvCobCodBar cb;
    cb.Codigo = codigo;
    return cb.Imagem();
}

bool Preto(const TBitmap& b, int x, int y) { return b.Pixel(x, y) == clBlack; }

TEST(Imagem, FortyFourDigitsGive405By50) {
    auto img = Imagem("34195100000000100001091234567800057123457000");
    EXPECT_EQ(img->Width(), 405);
    EXPECT_EQ(img->Height(), 50);
    EXPECT_TRUE(img->Monochrome());
    // Start pattern: four narrow elements, bar space bar space.
    for (int y : {0, 49}) {
        EXPECT_TRUE(Preto(*img, 0, y));
        EXPECT_FALSE(Preto(*img, 1, y));
        EXPECT_TRUE(Preto(*img, 2, y));
        EXPECT_FALSE(Preto(*img, 3, y));
    }
    // Stop pattern "100": a wide bar, a narrow space, a narrow bar.
    EXPECT_TRUE(Preto(*img, 400, 25));
    EXPECT_TRUE(Preto(*img, 402, 25));
    EXPECT_FALSE(Preto(*img, 403, 25));
    EXPECT_TRUE(Preto(*img, 404, 25));
}

TEST(Imagem, PairOfDigitsInterleavesBarsAndSpaces) {
    // "38": bars of 3 (11000), spaces of 8 (10010): bar W, space W, bar W, space n, bar n,
    // space n, bar n, space W, bar n, space n, between the start 0000 and the stop 100.
    auto img = Imagem("38");
    const char* esperado = "1010" "111" "000" "111" "0" "1" "0" "1" "000" "1" "0" "111" "0" "1";
    ASSERT_EQ(img->Width(), static_cast<int>(std::string(esperado).size()));
    for (int x = 0; x < img->Width(); ++x) EXPECT_EQ(Preto(*img, x, 10), esperado[x] == '1') << x;
}

TEST(Imagem, OddLengthIsDrawnWithALeadingZero) {
    EXPECT_TRUE(Imagem("123")->SamePixels(*Imagem("0123")));
}

TEST(Imagem, NonDigitGivesTheErroPicture) {
    auto img = Imagem("12A");
    EXPECT_EQ(img->Height(), 50);
    EXPECT_LT(img->Width(), 40);
    EXPECT_TRUE(Preto(*img, 0, 0));   // the E's top bar
    bool pretoEmbaixo = false;
    for (int y = 10; y < 50; ++y)
        for (int x = 0; x < img->Width(); ++x) pretoEmbaixo = pretoEmbaixo || Preto(*img, x, y);
    EXPECT_FALSE(pretoEmbaixo);
}

TEST(Imagem, ItauBarCodeDecodesWithAReader) {
    auto t = teste::TituloItau();
    auto cb = t->CodigoBarra();
    auto bars = cb->Imagem();
    // Ten white columns of quiet zone on each side.
    TBitmap comMargem(bars->Width() + 20, bars->Height(), TPixelFormat::pf1bit);
    comMargem.Clear(clWhite);
    for (int y = 0; y < bars->Height(); ++y)
        for (int x = 0; x < bars->Width(); ++x) comMargem.SetPixel(x + 10, y, bars->Pixel(x, y));
    const auto arquivo = std::filesystem::temp_directory_path() / ("engine-codigo-barras-341-" + std::to_string(getpid()) + ".png");
    comMargem.SaveToFile(arquivo.string());
    std::string lido = test::RunCapture("zbarimg -q -Sdisable -Si25.enable '" + arquivo.string() + "' 2>/dev/null");
    std::filesystem::remove(arquivo);
    EXPECT_EQ(lido, "I2/5:" + cb->Codigo + "\n");
}

}  // namespace
