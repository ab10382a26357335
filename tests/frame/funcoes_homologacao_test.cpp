// The boleto printing gate over VORNA_FIN.HOMOLOGACAO_BOLETO, and the cipher of the homologation
// snapshot under the key of the settings file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "frame/U_Funcoes.h"
#include "frame_fixture.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/UiDriver.h"
#include "support/scoped_settings.h"

using namespace vorna;

namespace {

// A valid key: 47 ASCII characters. The malformed keys further down are derived from it by
// dropping, replacing or adding a character.
constexpr const char* kChave = "Mk3!Tq8@Wz5#Bn2%Hr7&Dv4*Lp9+Fx6=Cj1?Gs0-Ny~Ue^Q";

// Text of a settings file that holds just the key, in the section and under the name the cipher
// reads.
std::string ComChave(const std::string& chave) { return "[homologacao]\nchave=" + chave + "\n"; }

// True if the text holds only 0-9 and A-F. An empty text passes too, so callers check the length
// separately.
bool HexaMaiusculo(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// The two keys of the gate cannot be given in each other's place, nor as plain numbers.
static_assert(std::is_invocable_v<decltype(&VerificaHomologacaoBoleto), std::string, bool, TSequencialContaCorrente,
                                  TIdEspecieCobranca>);
// If the two key types became aliases of one type, swapped arguments would compile; this line
// stops the build instead.
static_assert(!std::is_invocable_v<decltype(&VerificaHomologacaoBoleto), std::string, bool, TIdEspecieCobranca,
                                   TSequencialContaCorrente>);
// is_convertible looks at implicit conversion only, so the explicit form
// TSequencialContaCorrente(341) used in the tests remains possible.
static_assert(!std::is_convertible_v<double, TSequencialContaCorrente>);
static_assert(!std::is_convertible_v<TIdEspecieCobranca, TSequencialContaCorrente>);

// Fixture for the gate. It starts without pairs of its own; each test adds the rows it needs
// through Par.
class PortaoHomologacao : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
    }
    // Inserts one account and species pair. homologado and chave are spliced in as SQL literals,
    // so a caller writes null or a quoted text such as '0A1B'.
    void Par(int conta, int especie, const std::string& homologado, const std::string& chave) {
        Exec("insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, "
             "id_especie_cobranca, homologado, chave_boleto) values (" +
             std::to_string(++ultimo_) + ", " + std::to_string(conta) + ", " + std::to_string(especie) + ", " + homologado +
             ", " + chave + ")");
    }
    // Sums up the table in one string, so that a test can show the gate changed nothing. With the
    // six rows of the first test it is "6/3/20": six rows, three with a key, and 9+9+0+0+1+1,
    // where a null homologado counts 9.
    std::string Linhas() {
        return Scalar("select count(*) || '/' || count(chave_boleto) || '/' || sum(nvl(homologado, 9)) "
                      "from vorna_fin.homologacao_boleto");
    }
    // Last id given out; Par raises it before use, so ids start at 1.
    int ultimo_ = 0;
};

// Only the existence of the row decides. The six cases combine homologado null, 0 and 1 with a
// missing and a present key, and each one passes.
TEST_F(PortaoHomologacao, EveryPairWithARowPassesWhateverItHolds) {
    struct Caso { const char* homologado; const char* chave; };
    const Caso casos[] = {{"null", "null"}, {"null", "'0A1B'"}, {"0", "null"},
                          {"0", "'0A1B'"}, {"1", "null"},       {"1", "'0A1B'"}};
    int especie = 0;
    for (const Caso& c : casos) Par(341, ++especie, c.homologado, c.chave);
    const std::string antes = Linhas();
    UiDriver ui;
    // Species are numbered from 1 in the order of casos, hence the index e - 1 in the failure
    // text.
    for (int e = 1; e <= especie; ++e)
        EXPECT_TRUE(VerificaHomologacaoBoleto("4567-8", true, TSequencialContaCorrente(341), TIdEspecieCobranca(e)))
            << casos[e - 1].homologado << " " << casos[e - 1].chave;
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Linhas(), antes);
    // Passing the gate writes no history row either.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.historico_homologacao"), "0");
}

TEST_F(PortaoHomologacao, APairWithoutARowIsRefusedWithTheWarningWhenAsked) {
    Par(341, 1, "1", "null");
    Par(999, 12, "1", "null");   // the keys of another pair, each on its own, do not count
    UiDriver ui;
    ui.AnswerRemaining(mbOK);
    // With false as second argument the refusal is silent; the same call with true shows the
    // warning. The return value is the same.
    EXPECT_FALSE(VerificaHomologacaoBoleto("4567-8", false, TSequencialContaCorrente(341), TIdEspecieCobranca(12)));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(VerificaHomologacaoBoleto("4567-8", true, TSequencialContaCorrente(341), TIdEspecieCobranca(12)));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(ui.Messages()[0].icon, mtWarning);
    // The text names the account as passed in and the species padded to five digits, 12 as 00012,
    // followed by two blanks. The comparison is exact.
    EXPECT_EQ(ui.Messages()[0].text,
              "ATENÇÃO: Não está homologada a impressão de boleto para a conta 4567-8, espécie de cobrança 00012  e "
              "não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    // The refused pair is not added to the table.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.homologacao_boleto"), "2");
}

TEST(CifraHomologacao, DeciphersWithTheKeyOfTheSettings) {
    test::ScopedSettings settings(ComChave(kChave));
    // Fourteen hexadecimal digits are seven bytes, one more than the six letters of the result.
    EXPECT_EQ(Criptografa("D", "101FE561E70806", ""), "Boleto");
    // Upper- or lower-case digits read alike.
    EXPECT_EQ(Criptografa("D", "101fe561e70806", ""), "Boleto");
}

TEST(CifraHomologacao, EncipheringIsRandomAndEveryResultDeciphersBack) {
    test::ScopedSettings settings(ComChave(kChave));
    std::set<std::string> cifras;
    for (int i = 0; i < 12; ++i) {
        const std::string c = Criptografa("E", "abc", "");
        // Three bytes of text give four bytes of cipher, two digits each.
        EXPECT_EQ(c.size(), 8u);
        EXPECT_TRUE(HexaMaiusculo(c)) << c;
        EXPECT_EQ(Criptografa("D", c, ""), "abc");
        cifras.insert(c);
    }
    // Single results may repeat by chance, so the test asks only for more than one distinct value
    // among the twelve.
    EXPECT_GT(cifras.size(), 1u);
    // A character above U+00FF is enciphered by the bytes of its UTF-8 form.
    const std::string euro = Criptografa("E", "€", "");
    EXPECT_EQ(euro.size(), 8u);
    EXPECT_EQ(Criptografa("D", euro, ""), "€");
    std::string todos;
    // Runs through each code point from U+0001 to U+00FF, then adds characters beyond that range,
    // among them one of four UTF-8 bytes.
    for (char32_t c = 1; c <= 0xFF; ++c) todos += Utf8Char(c);
    todos += "€“”‘’—…😀";
    EXPECT_EQ(Criptografa("D", Criptografa("E", todos, ""), ""), todos);
    // The cipher of an empty text is itself not empty: deciphering an empty string is an error, as
    // the next test shows.
    EXPECT_EQ(Criptografa("D", Criptografa("E", "", ""), ""), "");
    // A caller's key goes before the settings' key: only the same one reads the text back.
    const std::string comChave = Criptografa("E", "Local Pagamento|Carteira", "xyz");
    EXPECT_EQ(Criptografa("D", comChave, "xyz"), "Local Pagamento|Carteira");
    try {
        EXPECT_NE(Criptografa("D", comChave, ""), "Local Pagamento|Carteira");
    } catch (const EConvertError&) {
        // the wrong key may well give bytes that are no text at all
    }
}

TEST(CifraHomologacao, OtherModesGiveNothingAndBadTextsFail) {
    test::ScopedSettings settings(ComChave(kChave));
    // The modes are exactly "E" and "D"; case matters, and anything else gives an empty string
    // without an error.
    for (const char* modo : {"e", "d", "X", "", "EE"}) EXPECT_EQ(Criptografa(modo, "abc", ""), "") << modo;
    // Refused are characters that are no hexadecimal digits, a blank inside, an odd number of
    // digits and the empty text.
    for (const char* ruim : {"XYZ", "", "1", "101FE", "10 1FE5", "10G1"})
        EXPECT_THROW(Criptografa("D", ruim, ""), EConvertError) << ruim;
    // Bytes that are not UTF-8 once deciphered.
    EXPECT_THROW(Criptografa("D", Criptografa("E", std::string("a\xC3"), ""), ""), EConvertError);
}

TEST(CifraHomologacao, AMissingOrMalformedKeyFailsWithoutShowingIt) {
    const std::string quaseChave = std::string(kChave).substr(1);   // 46 characters
    // The cases are an empty file, the key under another section, an empty key, 46 characters, 47
    // characters with one outside ASCII, and 48 characters.
    for (const std::string& arquivo : {std::string(""), std::string("[outra]\nchave=x\n"), ComChave(""), ComChave(quaseChave), ComChave(quaseChave + "é"),
                                       ComChave(std::string(kChave) + "X")}) {
        test::ScopedSettings settings(arquivo);
        for (const char* modo : {"E", "D"}) {
            try {
                Criptografa(modo, "101FE561E70806", "");
                ADD_FAILURE() << "no error for " << arquivo;
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), kErroChaveHomologacao);
                // quaseChave is the key without its first character, so its first ten characters
                // occur in each file here that holds a near-valid key. The message must not repeat
                // them.
                EXPECT_EQ(e.Message().find(quaseChave.substr(0, 10)), std::string::npos);
            }
        }
        EXPECT_EQ(Criptografa("X", "abc", ""), "");   // a mode that needs no key
    }
}

}  // namespace
