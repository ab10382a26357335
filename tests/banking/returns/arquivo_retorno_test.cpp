// The return file's lines and the conversions of its digits.
#include <gtest/gtest.h>

#include "banking/returns/U_ArquivoRetorno.h"
#include "platform/base/DateTime.h"

namespace vorna::test {
namespace {

std::vector<std::string> Linhas(const std::string& bytes) {
    TArquivoRetorno a = TArquivoRetorno::DeBytes(bytes);
    std::vector<std::string> out;
    for (int i = 0; i < a.Linhas(); ++i) out.emplace_back(a.Linha(i));
    return out;
}

TEST(ArquivoRetorno, LinesEndAtCrLfLfOrCr) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Linhas(""), V{});
    EXPECT_EQ(Linhas("A\r\nB\r\n"), (V{"A", "B"}));
    EXPECT_EQ(Linhas("A\r\nB"), (V{"A", "B"}));
    EXPECT_EQ(Linhas("A\nB\rC\r\r\nD"), (V{"A", "B", "C", "", "D"}));
    EXPECT_EQ(Linhas("\r\n\r\n"), (V{"", ""}));
    EXPECT_EQ(Linhas("A\r"), (V{"A"}));
    EXPECT_EQ(Linhas(std::string("A\0B\n", 4)), (V{std::string("A\0B", 3)}));
}

TEST(ArquivoRetorno, FieldsPastTheEndReadAsWhatExists) {
    TLinha l{"12345 78 ", 1};
    EXPECT_EQ(l.Campo(1, 3), "123");
    EXPECT_EQ(l.Campo(5, 12), "5 78");
    EXPECT_EQ(l.Campo(10, 20), "");
    EXPECT_EQ(l.Bruto(9, 9), " ");
}

TEST(ArquivoRetorno, NumbersAreDigitsBelowTenToTheEighteen) {
    int64_t n = -1;
    EXPECT_TRUE(NumeroDe("000000000000000000000012", n));
    EXPECT_EQ(n, 12);
    EXPECT_TRUE(NumeroDe("999999999999999999", n));
    EXPECT_FALSE(NumeroDe("1000000000000000000", n));
    EXPECT_FALSE(NumeroDe("12 3", n));
    EXPECT_FALSE(NumeroDe("-1", n));
    EXPECT_FALSE(NumeroDe("", n));
}

TEST(ArquivoRetorno, DatesByTheirLayoutsOrder) {
    SetWorkstationClock(EncodeDate(2025, 3, 20));
    struct Caso {
        const char* texto;
        TFormatoData formato;
        int ano, mes, dia;   // 0: not a date
    };
    const Caso casos[] = {
        {"15032025", TFormatoData::DDMMAAAA, 2025, 3, 15}, {"20250315", TFormatoData::AAAAMMDD, 2025, 3, 15},
        {"311224", TFormatoData::DDMMAA20, 2024, 12, 31},  {"150375", TFormatoData::DDMMAA, 1975, 3, 15},
        {"150374", TFormatoData::DDMMAA, 2074, 3, 15},      {"240315", TFormatoData::AAMMDD, 2024, 3, 15},
        {"31022025", TFormatoData::DDMMAAAA, 0, 0, 0},      {"31A22025", TFormatoData::DDMMAAAA, 0, 0, 0},
        {"1503202", TFormatoData::DDMMAAAA, 0, 0, 0},       {"00000000", TFormatoData::DDMMAAAA, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        double d = 0;
        const bool ok = DataDe(c.texto, c.formato, d);
        ASSERT_EQ(ok, c.ano != 0);
        if (ok) {
            EXPECT_EQ(d, EncodeDate(c.ano, c.mes, c.dia));
        }
    }
    ResetWorkstationClock();
}

TEST(ArquivoRetorno, ErrorAndWarningTexts) {
    TLinha l{"", 7};
    EXPECT_EQ(MensagemConversao(Invalido(l, 155, 162, "31022025", TTipoInvalido::Data)),
              "Arquivo de retorno, linha 7, posições 155-162: \"31022025\" não é uma data válida.");
    EXPECT_EQ(MensagemConversao(Invalido(l, 163, 177, "1500,00", TTipoInvalido::Valor)),
              "Arquivo de retorno, linha 7, posições 163-177: \"1500,00\" não é um valor válido.");
    EXPECT_EQ(MensagemConversao(Invalido(l, 21, 23, "23\xC7", TTipoInvalido::Numero)),
              "Arquivo de retorno, linha 7, posições 21-23: \"23Ç\" não é um número válido.");
    std::vector<TCampoInvalido> muitos(21, Invalido(TLinha{"", 12}, 147, 152, "31A224", TTipoInvalido::Data));
    const std::string aviso = AvisoCamposInvalidos(muitos);
    EXPECT_EQ(aviso.rfind("Atenção! Linhas do arquivo de retorno com campos inválidos:\rLinha 12, posições 147-152: \"31A224\"\r", 0), 0u);
    EXPECT_EQ(aviso.substr(aviso.size() - 4), "\r...");
}

}  // namespace
}  // namespace vorna::test
