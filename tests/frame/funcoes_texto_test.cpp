/*
 * Checks the text helpers that use no database: padding and trimming, removal of accents, date
 * parts, and the check digits of bar codes and digitable lines. Most tests are tables of input and
 * expected result, compared in a loop. Positions count from 1 and widths count characters, not
 * bytes, so accented samples appear throughout. For the check digits, one valid bar code and its
 * digitable line are altered a character at a time to show which positions matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/U_FuncoesTexto.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

using namespace vorna;

namespace {

// Returns a copy with one character exchanged. pos1 counts from 1 and must lie within the text;
// the constants themselves stay untouched.
std::string WithCharAt(std::string s, size_t pos1, char c) {
    s[pos1 - 1] = c;
    return s;
}

// Both constants describe the same boleto. The code's last 25 digits return in the line as 10912,
// 3456780005 and 7123457000, each group followed by a check digit; the general digit 5 stands at
// position 5 here and at position 33 there.
const std::string kCodigo = "34195100000000100001091234567800057123457000";
const std::string kLinha = "34191091233456780005671234570001510000000010000";

}  // namespace

TEST(FuncoesTexto, PaddingTrimsAndRepeatsKeepFixedWidths) {
    // The calls run while the table is built; the loop at the end only compares. Padding never
    // cuts: a text longer than the width comes back whole. Deleting from a position outside the
    // text changes nothing, and negative repeat counts give an empty text.
    struct Case { std::string got, want; };
    const std::vector<Case> cases = {
        {PreencheZerosEsquerda("123", 6), "000123"},
        {PreencheZerosEsquerda("1234567", 6), "1234567"},
        {PreencheZerosEsquerda(" 12 ", 6), "000012"},
        {PreencheZerosEsquerda("", 3), "000"},
        {PreencheZerosEsquerda("12", 0), "12"},
        {PreencheEspacosEsquerda("  12", 5), "   12"},
        {PreencheEspacosEsquerda("ação", 6), "  ação"},   // width counts characters
        {TiraEspacosEsquerda("   ab"), "ab"},
        {TiraEspacosDireita("ab \t  "), "ab \t"},        // only the blank is a blank
        {TiraEspacos("  a b  "), "a b"},
        {TiraEspacos("    "), ""},
        {ReplicaCaractere(U'ç', 3), "ççç"},
        {ReplicaCaractere(U'x', -1), ""},
        {ReplicaTexto("ab", 3), "ababab"},
        {ReplicaTexto("ab", 0), ""},
        {Espacos(4), "    "},
        {Espacos(-2), ""},
        {ApenasDigitos("a1-2.3/ç4"), "1234"},
        {ApagaTexto("abcdef", 3, 2), "abef"},
        {ApagaTexto("abcdef", 7, 2), "abcdef"},
        {ApagaTexto("abcdef", 0, 2), "abcdef"},
        {ApagaTexto("açãode", 2, 2), "aode"},
        {TrocaCaractere("a.b.ç", U'.', U'ç'), "açbçç"},
        {FormataNumero8("01310-100"), "01310100"},
        {FormataNumero8("abc"), "00000000"},
        {FormataNumero8("123"), "00000123"},
        {FormataNumero15("11.222.333/0001-81"), "011222333000181"},
        {FormataNumero15("12345678901234567890"), "12345678901234567890"},
        {FormataNumero15("00000000000000000000042"), "000000000000042"},
        {FormataNumero15(""), "000000000000000"},
        {NomeMes(1), "Janeiro"},
        {NomeMes(3), "Março"},
        {NomeMes(12), "Dezembro"},
    };
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(FuncoesTexto, MonthOutsideTheYearRaises) {
    EXPECT_THROW(NomeMes(0), Exception);
    EXPECT_THROW(NomeMes(13), Exception);
}

TEST(FuncoesTexto, DateTimeSplitsIntoItsParts) {
    // A leap day and a part below the second are used, so that rounding or a wrong calendar would
    // show.
    TPartesDataHora p = DecompoeDataHora(EncodeDateTime(2024, 2, 29, 13, 45, 7, 250));
    EXPECT_EQ(p.Ano, 2024);
    EXPECT_EQ(p.Mes, 2);
    EXPECT_EQ(p.Dia, 29);
    EXPECT_EQ(p.Hora, 13);
    EXPECT_EQ(p.Minuto, 45);
    EXPECT_EQ(p.Segundo, 7);
    EXPECT_EQ(p.Milissegundo, 250);
}

// Each character of a row is tested alone, and one character always becomes exactly one. That is
// why Æ gives A and not AE.
TEST(FuncoesTexto, RemoveAcentosMapsEveryRowOfItsTable) {
    struct Row { const char* from; char to; };
    const Row rows[] = {
        {"\"'", ' '},
        {"£¤©¬±¶¼½¾¿Þ÷þ", ' '},
        {"”†‡", ' '},
        {"¡", 'I'}, {"¢", 'c'}, {"¥ýÿ", 'y'}, {"¦ª", 'a'}, {"§°º", 'o'},
        {"²", '2'}, {"³", '3'}, {"µ", 'u'},
        {"ÀÁÂÃÄÅÆ", 'A'}, {"Ç", 'C'}, {"ÈÉÊË", 'E'}, {"ÌÍÎÏ", 'I'}, {"Ð", 'D'}, {"Ñ", 'N'},
        {"ÒÓÔÕÖØ", 'O'}, {"ÙÚÛ", 'U'}, {"ÝŸ", 'Y'}, {"ß", 'b'},
        {"àáâãäåæ", 'a'}, {"ç", 'c'}, {"èéêë", 'e'}, {"ìíîï", 'i'}, {"ñ", 'n'},
        {"òóôõöø", 'o'}, {"ùúû", 'u'},
        {"Œ", 'R'}, {"œŠ", 'S'}, {"Ž", 'Z'}, {"ž", 'z'}, {"ƒ", 'f'},
    };
    for (const Row& row : rows) {
        // The row is taken apart by code point, because most of these characters have more than
        // one byte.
        for (char32_t c : Utf8Decode(row.from)) {
            std::string in = Utf8Char(c);
            EXPECT_EQ(RemoveAcentos(in), std::string(1, row.to)) << in;
        }
    }
}

TEST(FuncoesTexto, RemoveAcentosKeepsEverythingElseAndTheLength) {
    // The apostrophe becomes a blank and is not removed, which keeps the length.
    EXPECT_EQ(RemoveAcentos("D'Ávila"), "D Avila");
    EXPECT_EQ(RemoveAcentos("AÇÃO nº 2ª"), "ACAO no 2a");
    EXPECT_EQ(RemoveAcentos("João"), "Joao");
    // Quotes inside long runs of ASCII, before and after a letter that changes.
    EXPECT_EQ(RemoveAcentos("Comercial O'Brien \"Ltda\" e Cia"), "Comercial O Brien  Ltda  e Cia");
    EXPECT_EQ(RemoveAcentos("Ação Comercial O'Brien"), "Acao Comercial O Brien");
    EXPECT_EQ(RemoveAcentos(""), "");
    // Not in the table: copied unchanged, case kept.
    const std::string kept = "ÜüðšשׁЖ×“€™ «»®¨·abcXYZ019-/.,;";
    // The table goes by single characters, not by families: “ stays while ” becomes a blank, and š
    // stays while Š becomes S.
    EXPECT_EQ(RemoveAcentos(kept), kept);
    // Every ASCII character other than the two quotes stays.
    std::string ascii;
    for (int c = 1; c < 128; ++c)
        if (c != '"' && c != '\'') ascii.push_back(static_cast<char>(c));
    EXPECT_EQ(RemoveAcentos(ascii), ascii);
    // Malformed bytes pass through one for one.
    const std::string bad = "a\xC3z\xFF\xE2\x80";
    EXPECT_EQ(RemoveAcentos(bad), bad);
    const std::string mixed = "Ação “Œuvre” ß ×2 — São Paulo/SP nº 10";
    // The length is compared in characters; in bytes the result is shorter, since two-byte letters
    // become one byte.
    EXPECT_EQ(Length(RemoveAcentos(mixed)), Length(mixed));
}

TEST(FuncoesTexto, BarCodeCheckDigitAtPositionFive) {
    // The weighted sum of this code is 578, the remainder by 11 is 6, and 11 - 6 = 5 is the digit
    // at position 5.
    EXPECT_TRUE(ValidaCodigoBarras(kCodigo));
    EXPECT_FALSE(ValidaCodigoBarras(WithCharAt(kCodigo, 5, '6')));
    // Position 30 has weight 8, so 9 in place of 8 raises the sum to 586; the remainder 3 asks for
    // digit 8, but 5 is there.
    EXPECT_FALSE(ValidaCodigoBarras(WithCharAt(kCodigo, 30, '9')));
    // The shared sum: the general digit of the code is the one at position 5.
    DigitosCodigoBarras d{};
    for (size_t i = 0; i < 44; ++i) d[i] = kCodigo[i] - '0';
    EXPECT_EQ(DigitoGeralCodigoBarras(d), kCodigo[4] - '0');
    // Weights: position 1 gets 4, position 4 gets 9, position 6 gets 8, position 44 gets 2.
    auto only = [](size_t pos1, int digit) {
        // All other positions are 0, so the sum is the digit times the weight of its position.
        DigitosCodigoBarras x{};
        x[pos1 - 1] = digit;
        return SomaPonderadaCodigoBarras(x);
    };
    EXPECT_EQ(only(1, 1), 4);
    EXPECT_EQ(only(4, 1), 9);
    // Position 5 holds the check digit itself and has weight 0.
    EXPECT_EQ(only(5, 7), 0);
    EXPECT_EQ(only(6, 1), 8);
    EXPECT_EQ(only(44, 1), 2);
    // The weights start again at 2 after 9: counted from the right, position 37 is the eighth and
    // gets 9, position 36 the ninth and gets 2.
    EXPECT_EQ(only(37, 1), 9);
    EXPECT_EQ(only(36, 1), 2);
    // r of 0, 1 and 10 give 1.
    EXPECT_EQ(DigitoGeralCodigoBarras(DigitosCodigoBarras{}), 1);   // r = 0
    DigitosCodigoBarras r10{};
    r10[43] = 5;   // 5 * 2 = 10
    // Here 11 - 10 already gives 1; for remainders 0 and 1 the subtraction would give 11 and 10,
    // which are no single digits, so 1 is set.
    EXPECT_EQ(DigitoGeralCodigoBarras(r10), 1);
    DigitosCodigoBarras r2{};
    r2[43] = 1;   // sum 2, digit 9
    EXPECT_EQ(DigitoGeralCodigoBarras(r2), 9);
}

TEST(FuncoesTexto, BarCodeOfTheWrongSizeIsFalseAndANonDigitRaises) {
    // Too short to have a position 5, or longer than 44: the answer is false, not an error.
    EXPECT_FALSE(ValidaCodigoBarras(""));
    EXPECT_FALSE(ValidaCodigoBarras("1234"));
    EXPECT_FALSE(ValidaCodigoBarras(kCodigo + "0"));
    // Short codes count the missing positions as 0: "00001" followed by nothing has digit 1.
    EXPECT_TRUE(ValidaCodigoBarras("00001"));
    try {
        ValidaCodigoBarras(WithCharAt(kCodigo, 10, 'x'));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message must quote the refused code, so that a user can find the wrong character.
        EXPECT_NE(std::string(e.what()).find(WithCharAt(kCodigo, 10, 'x')), std::string::npos);
    }
    // A character that is no digit raises even if the text is short; blanks inside are not
    // skipped.
    EXPECT_THROW(ValidaCodigoBarras("3419 100"), EConvertError);
    EXPECT_THROW(ValidaCodigoBarras("3419ç100"), EConvertError);
}

TEST(FuncoesTexto, DigitableLineChecksItsThreeFieldDigits) {
    // The checked digits stand at positions 10, 21 and 32. The first is the modulo ten digit of
    // 341910912: the sum is 37, so 3.
    EXPECT_TRUE(ValidaLinhaDigitavel(kLinha));
    EXPECT_TRUE(ValidaLinhaDigitavel(WithCharAt(kLinha, 33, '6')));    // general digit unchecked
    EXPECT_TRUE(ValidaLinhaDigitavel(WithCharAt(kLinha, 40, '9')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithCharAt(kLinha, 10, '0')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithCharAt(kLinha, 21, '7')));
    EXPECT_FALSE(ValidaLinhaDigitavel(WithCharAt(kLinha, 32, '0')));
    // Everything needed ends at position 32, so a line cut there still passes, while 31 characters
    // lack the third digit.
    EXPECT_TRUE(ValidaLinhaDigitavel(kLinha.substr(0, 32)));
    EXPECT_FALSE(ValidaLinhaDigitavel(kLinha.substr(0, 31)));
    EXPECT_FALSE(ValidaLinhaDigitavel(kLinha + "0"));
    EXPECT_THROW(ValidaLinhaDigitavel(WithCharAt(kLinha, 15, '.')), EConvertError);
}

TEST(FuncoesTexto, SevenPositionCheckDigit) {
    // Weights from the right are 2 to 7, then 2 again: 14+18+20+20+18+14+2 = 106, the remainder by
    // 11 is 7, and 11 - 7 = 4.
    EXPECT_EQ(CalculaDigito7Posicoes("1234567"), "4");
    EXPECT_EQ(CalculaDigito7Posicoes("99"), "0");   // remainder 1
    EXPECT_EQ(CalculaDigito7Posicoes("5"), "1");    // remainder 10
    EXPECT_EQ(CalculaDigito7Posicoes(" 99 "), "0");
    EXPECT_EQ(CalculaDigito7Posicoes(""), "0");
    // More than seven digits or a character that is no digit raises; outer blanks are trimmed and
    // an empty text counts as zero.
    EXPECT_THROW(CalculaDigito7Posicoes("12345678"), EConvertError);
    EXPECT_THROW(CalculaDigito7Posicoes("12-4"), EConvertError);
}

// For "987", base 10 weighs 2, 1, 2 from the right and adds the digits of each product: 5+8+9 =
// 22, so 8. Base 11 weighs 2, 3, 4: 14+24+36 = 74, remainder 8, so 3. Characters that are no
// digits are skipped, and another base gives 0.
TEST(FuncoesTexto, ModuloTenAndElevenDigits) {
    struct Case { const char* text; int base; int want; };
    const Case cases[] = {
        {"987", 10, 8}, {"987", 11, 3}, {"9-8.7", 10, 8}, {"9-8.7", 11, 3}, {"261533", 10, 4},
        {"0", 10, 0}, {"", 11, 0}, {"abc", 10, 0}, {"987", 7, 0},
        {"5", 10, 9},           // 5*2 = 10 counts 1+0 = 1; 10 - 1
        {"19", 10, 0},          // 18 -> 9, plus 1: sum 10, remainder 0
        {"123456789", 11, 7},   // weights 2..9 then 2 again: sum 202, remainder 4
        {"6", 11, 0},           // 6*2 = 12, remainder 1
        {"10", 11, 8},          // 0*2 + 1*3 = 3
        {"1 0", 11, 8},         // the blank does not advance the weight
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculaDigitoModulo(c.text, c.base), c.want) << c.text << " base " << c.base;
}

TEST(FuncoesTexto, ModulePathIsTheLoadedLibrary) {
    std::string path = CaminhoModulo();
    // The assertion ends the test on an empty path, which the file system checks below could not
    // use.
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
    EXPECT_TRUE(std::filesystem::exists(path));
    // The library whose code runs: libvorna.so in the host, libvorna-internal.so in the tests.
    EXPECT_EQ(std::filesystem::path(path).filename(), "libvorna-internal.so") << path;
}
