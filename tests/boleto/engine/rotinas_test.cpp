// The engine's field formatter and check-digit routines, against values worked out by hand.
#include <gtest/gtest.h>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/SysUtils.h"

using namespace vorna;

namespace {

// Drives the engine's free functions with tables of inputs and expected texts, one test for each
// routine and one for the error they share. The routines keep no state that the tests depend on,
// so the order of the cases does not matter. The digit routines return text, not numbers, because
// a raw remainder can be the two characters 10. Bad characters raise an error in the digit
// routines but turn into blanks in the field formatter.
struct CasoFator {
    TDateTime data;
    const char* fator;
};

TEST(FatorVencimento, CountsFromTheBaseDateAndRestartsAt1000) {
    // Day 1000 is 03/07/2000 and day 9999 is 21/02/2025; the next day starts again at 1000. The
    // routine does not restart a second time or check a range, so it returns 10000 and negative
    // numbers, which the bar code has to refuse. A time of day is ignored, and date 0 gives minus
    // the base date's own day number.
    const CasoFator casos[] = {
        {EncodeDate(1997, 10, 7), "0"},
        {EncodeDate(2000, 7, 3), "1000"},
        {EncodeDate(2025, 2, 21), "9999"},
        {EncodeDate(2025, 2, 22), "1000"},
        {EncodeDate(2025, 2, 22) + 0.75, "1000"},
        {EncodeDate(2025, 2, 23), "1001"},
        {EncodeDate(2049, 10, 14), "10000"},
        {EncodeDate(1997, 10, 6), "-1"},
        {0, "-35710"},
    };
    for (const auto& c : casos) EXPECT_EQ(FatorVencimento(c.data), c.fator) << FormatDateTime("dd/mm/yyyy", c.data);
}

struct CasoDigito {
    const char* texto;
    const char* esperado;
};

TEST(CalcularModulo10, AddsTheDigitsOfTheProducts) {
    // Weights 2, 1, 2, 1 run from the right: 2615 gives 10 -> 1, 1, 12 -> 3 and 2, sum 7, digit 3.
    const CasoDigito casos[] = {{"2615", "3"}, {"", "0"}, {"0", "0"}, {"9", "1"}, {"18", "2"}};
    for (const auto& c : casos) EXPECT_EQ(CalcularModulo10(c.texto), c.esperado) << c.texto;
}

TEST(CalcularModulo11, GivesTheRemainderRawOrTheStandardDigit) {
    // Weights 2 to 6 from the right: 10 + 12 + 12 + 10 + 6 = 50, remainder 6. The raw form returns
    // that 6 and the standard form 11 - 6 = 5.
    EXPECT_EQ(CalcularModulo11("12345", 7, true), "6");
    EXPECT_EQ(CalcularModulo11("12345", 7, false), "5");
    // Bank numbers: 001 9, 104 0, 237 2, 341 7.
    const CasoDigito bancos[] = {{"001", "9"}, {"104", "0"}, {"237", "2"}, {"341", "7"}, {"748", "0"}};
    for (const auto& c : bancos) EXPECT_EQ(CalcularModulo11(c.texto, 9, false), c.esperado) << c.texto;
    EXPECT_EQ(CalcularModulo11("", 9, false), "0");
    EXPECT_EQ(CalcularModulo11("", 9, true), "0");
    // Remainder 10 raw: 5 * 2 = 10.
    EXPECT_EQ(CalcularModulo11("5", 9, true), "10");
    EXPECT_EQ(CalcularModulo11Base9("00000000001"), "9");
}

TEST(CalcularModulo11Resto, RemainderZeroGivesOneAndOneGivesZero) {
    // nosso número at 8: "00000014" sum 1*3 + 4*2 = 11 (r 0); "00000006" 12 (r 1); "00000005" 10.
    const CasoDigito casos[] = {{"00000014", "1"}, {"00000006", "0"}, {"00000005", "1"}, {"00000002", "7"}};
    for (const auto& c : casos) EXPECT_EQ(CalcularModulo11Resto(c.texto, 9, false), c.esperado) << c.texto;
    // Callers of the raw form must allow for two characters.
    EXPECT_EQ(CalcularModulo11Resto("00000005", 9, true), "10");
}

TEST(CalcularDigitoPesos1973, WeighsFromTheLeftAndTakesTheSumModulo10) {
    // 1*0 + 1*1 + 1*9 + 1*7 + 1*3 = 20 -> 0; "01" -> 1; "0011" -> 9 + 7 = 16 -> 6.
    EXPECT_EQ(CalcularDigitoPesos1973("11111"), "0");
    EXPECT_EQ(CalcularDigitoPesos1973("01"), "1");
    EXPECT_EQ(CalcularDigitoPesos1973("0011"), "6");
    EXPECT_EQ(CalcularDigitoPesos1973("120000000000000000001"), "5");   // 1*0 + 2*1 + 1*3
    // Twenty-one digits are the most the weights cover; a longer text raises instead of reusing
    // them.
    EXPECT_THROW(CalcularDigitoPesos1973(std::string(22, '1')), Exception);
}

TEST(CheckDigits, ANonDigitRaisesTheConversionError) {
    EXPECT_THROW(CalcularModulo10("12A4"), EConvertError);
    EXPECT_THROW(CalcularModulo11("1 2", 9, false), EConvertError);
    // Each character must be a digit, so a sign is refused even where the text would convert as a
    // number.
    EXPECT_THROW(CalcularModulo11Resto("-1", 9, false), EConvertError);
    EXPECT_THROW(CalcularDigitoPesos1973("12é"), EConvertError);
}

struct CasoCampo {
    const char* texto;
    int tamanho;
    // True keeps the text at the left and fills or cuts on the right; false does the reverse, so
    // ABCDEFG at width 4 gives ABCD or DEFG.
    bool esquerda;
    char32_t preenchimento;
    const char* esperado;
};

TEST(FormatarCampo, CleansPadsAndCutsToTheWidth) {
    // Outer blanks are trimmed before odd characters are replaced, so a blank that stands for one
    // keeps its column: in São Paulo? the question mark becomes a blank, and two fills,
    // upper-cased like the text, complete the 12.
    const CasoCampo casos[] = {
        {"  José da Conceição", 12, true, ' ', "JOSE DA CONC"},
        {"12a", 5, false, '0', "0012A"},
        {"ABCDEFG", 4, false, '0', "DEFG"},
        {"ABCDEFG", 4, true, '0', "ABCD"},
        {"", 5, false, '0', "00000"},
        {"São Paulo?", 12, true, 'x', "SAO PAULO XX"},
        {"abc", 0, true, ' ', ""},
        {"x", 3, false, '*', "  X"},                    // a sign is no fill: blank
        {"ÀÉÍÕÜÑÇ", 7, true, ' ', "AEIOUNC"},
        {"ºª§Æ", 4, true, ' ', "    "},                  // outside the set: blanks, kept at the ends
        {"a-b/c.d", 7, true, ' ', "A-B/C.D"},
        {"\t 77 \r\n", 4, false, '0', "0077"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.preenchimento), c.esperado) << c.texto;
}

TEST(FormatarMascara, FormatsThroughTheEditMask) {
    EXPECT_EQ(FormatarMascara("!000\\.000\\.000\\-00;0; ", "12345678901"), "123.456.789-01");
    EXPECT_EQ(FormatarMascara("!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormatarMascara("00000-000;0; ", "01310100"), "01310-100");
    EXPECT_EQ(FormatarMascara("!##\\.###\\.###\\/####\\-##;0; ", "12345678000195"), "12.345.678/0001-95");
    // The mask has 14 places for 11 digits; the leading exclamation mark fills it from the right,
    // so the three blanks fall in the first group.
    EXPECT_EQ(FormatarMascara("!###\\.###\\.###\\.###\\-##;0; ", "12345678901"), "   .123.456.789-01");
    EXPECT_EQ(FormatarMascara("#####\\-##;0; ", "01310100"), "01310-100");
}

TEST(RemoverPrefixoNaoNumerico, StartsAtTheFirstSignificantCharacter) {
    // Letters and zeros are skipped up to the first other character; a minus sign ends the
    // skipping, and later zeros stay.
    const CasoDigito casos[] = {{"000123", "123"}, {"AB-12", "-12"}, {"X0105", "105"}, {"0000", ""}, {"", ""}};
    for (const auto& c : casos) EXPECT_EQ(RemoverPrefixoNaoNumerico(c.texto), c.esperado) << c.texto;
}

}  // namespace
