// Text and SQL-text routines of the shared helper unit (no database).
#include <gtest/gtest.h>

#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"

using namespace vorna;

// The search goes on behind the text just put in: in "aaa" the first "aa" becomes "a" and the
// remaining "a" is copied, which gives "aa". A second look would shrink it to "a". An empty search
// text leaves the input as it is.
TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning) {
    struct Case { const char* text; const char* find; const char* put; const char* want; };
    const Case cases[] = {
        {"aaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},
        {"a.b.c", ".", "::", "a::b::c"},
        {"xyz", "q", "w", "xyz"},
        {"ABab", "ab", "-", "AB-"},   // case-sensitive
        {"ação", "ç", "c", "acão"},
    };
    for (const Case& c : cases) EXPECT_EQ(SubstituiTexto(c.text, c.find, c.put), c.want) << c.text;
}

// The separator is a set of characters, not a word: ",;" splits at either one. Neighbouring or
// trailing separators give empty parts, so the positions of the fields are kept.
TEST(SeparaTexto, SplitsAtEveryCharacterOfTheSeparator) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SeparaTexto("a;b;;c", ";"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(SeparaTexto("a,b;c", ",;"), (V{"a", "b", "c"}));
    EXPECT_EQ(SeparaTexto("a;", ";"), (V{"a", ""}));
    EXPECT_EQ(SeparaTexto("", ";"), V{});
    // Line breaks are removed before splitting, so a text of nothing but breaks has no parts, like
    // an empty one.
    EXPECT_EQ(SeparaTexto("\r\n", ";"), V{});
    // Without its breaks the text is "a;bcd", hence two parts.
    EXPECT_EQ(SeparaTexto("a\r\n;b\rc\nd", ";"), (V{"a", "bcd"}));
    EXPECT_EQ(SeparaTexto("ç|ã", "|"), (V{"ç", "ã"}));
}

// Dropped are < > : ? ! and both cases of the c with cedilla; digits, blanks and other letters
// stay.
TEST(RemoveCaracteresLeitura, DropsTheReaderControlCharacters) {
    EXPECT_EQ(RemoveCaracteresLeitura("<0012:3456>?!Çç ok"), "00123456 ok");
    EXPECT_EQ(RemoveCaracteresLeitura("ação"), "aão");
    // These letters share their first UTF-8 byte with the cedilla letters. Removal byte by byte
    // would damage them.
    EXPECT_EQ(RemoveCaracteresLeitura("Ããé"), "Ããé");
}

TEST(AlternaBlocosTexto, SwitchesNamedBlocksOffAndOn) {
    const std::string sql =
        "select * from t where 1=1\n"
        "/*FILTRO(I)*/ and a = :p /*FILTRO(F)*/\n"
        "/*OUTRO(I)*/ and b = :q /*OUTRO(F)*/";
    // Off means that the closing sign of the start mark and the opening sign of the end mark
    // disappear, so marks and content form one comment. The (R) in both marks shows that state,
    // and the doubled colon hides the parameter.
    const std::string off = AlternaBlocosTexto(sql, {"FILTRO"}, false);
    EXPECT_EQ(off,
              "select * from t where 1=1\n"
              "/*FILTRO(R) and a = ::p FILTRO(R)*/\n"
              "/*OUTRO(I)*/ and b = :q /*OUTRO(F)*/");
    EXPECT_EQ(AlternaBlocosTexto(off, {"FILTRO"}, true), sql);
    // The order of the names makes no difference, neither when switching off nor on.
    EXPECT_EQ(AlternaBlocosTexto(AlternaBlocosTexto(sql, {"FILTRO", "OUTRO"}, false), {"OUTRO", "FILTRO"}, true),
              sql);
    // Switching on what is already on, or a name without marks, changes nothing.
    EXPECT_EQ(AlternaBlocosTexto(sql, {"FILTRO"}, true), sql);
    EXPECT_EQ(AlternaBlocosTexto(sql, {"NENHUM"}, false), sql);
}

TEST(AlternaBlocosTexto, RepeatedBlocksAndMisplacedMarksEnd) {
    const std::string twice = "/*X(I)*/a/*X(F)*/ /*X(I)*/b/*X(F)*/";
    EXPECT_EQ(AlternaBlocosTexto(twice, {"X"}, false), "/*X(R)aX(R)*/ /*X(R)bX(R)*/");
    // An end mark before its start mark is outside what callers write; it must not loop.
    const std::string reversed = "/*X(F)*/ a /*X(I)*/";
    // The text comes back unchanged.
    EXPECT_EQ(AlternaBlocosTexto(reversed, {"X"}, false), reversed);
}

// Weights run 2 to 9 from the right and skip position 5. For "34191" the sum is 3*4 + 4*3 + 1*2 +
// 9*9 = 107, the remainder by 11 is 8, and the digit is 11 - 8 = 3.
TEST(CalculaDigitoCodigoBarras, ModuloElevenOverTheFortyFourDigits) {
    struct Case { const char* code; int want; };
    const Case cases[] = {
        {"00193373700000001000500940144816060680935031", 3},   // a Banco do Brasil bar code
        {"10499898100000214032006561000100040099726390", 9},   // a Caixa bar code
        {"  10499898100000214032006561000100040099726390  ", 9},   // trimmed
        {"1049X898100000214032006561000100040099726390", 9},   // position 5 never counts
        {"10499898100000214032006561000100040099726390999", 9},   // after the 44th ignored
        {"", 1},    // every position counts 0: remainder 0
        {"34191", 3},   // missing positions count 0
    };
    for (const Case& c : cases) EXPECT_EQ(CalculaDigitoCodigoBarras(c.code), c.want) << c.code;
}

// Identifiers may have one dot, for schema and name, and no quotes or blanks. Expressions also
// allow parentheses, commas, blanks, a star and a package path, but no quotes, comment signs,
// semicolons or equals sign; a lone parenthesis is refused as well.
TEST(NomesSQL, IdentifiersAndExpressionsAreCheckedBeforeSplicing) {
    for (const char* ok : {"VORNA_FIN.TITULO_RECEBER", "vorna.auto_texto", "SEQ$1", "A#B", "T"})
        EXPECT_NO_THROW(VerificaIdentificadorSQL(ok, "tabela")) << ok;
    for (const char* bad : {"T; DROP TABLE X", "", "A.B.C", ".T", "T.", "T--", "T/*", "\"T\"", "T X", "ç"})
        EXPECT_THROW(VerificaIdentificadorSQL(bad, "tabela"), EArgumentError) << bad;
    for (const char* ok : {"COUNT(1)", "VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(Sequencial_Titulo_Receber)",
                           "a, b", "*", "NVL(a, 0)"})
        EXPECT_NO_THROW(VerificaExpressaoSQL(ok, "coluna")) << ok;
    for (const char* bad : {"a; delete t", "a || 'x'", "a -- c", "a/*", "", "a = 1", "(", "x'"})
        EXPECT_THROW(VerificaExpressaoSQL(bad, "coluna"), EArgumentError) << bad;
    try {
        VerificaIdentificadorSQL("T; DROP TABLE X", "tabela");
    } catch (const EArgumentError& e) {
        // The message carries the caller's label and the refused text in full.
        EXPECT_STREQ(e.what(), "Nome inválido para tabela: T; DROP TABLE X");
    }
}
