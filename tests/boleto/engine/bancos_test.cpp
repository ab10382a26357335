// The rules of every bank class: nosso-número digit, free field, bar code, digitable line and the
// printed fields, for one title that gives every field a bank reads; then each bank's own cases.
#include <gtest/gtest.h>

#include "Titulos.h"
#include "boleto/engine/kvCob021.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using teste::GarantirBancos;
using teste::TituloCompleto;

namespace {

// The five printed fields travel as one value, so a single EXPECT_EQ checks them together. The
// defaulted comparison goes member by member, and a field added here is compared without further
// work, though it must also be added to the operator below to show up in a failure.
struct Impressos {
    std::string agenciaCodigo, nossoNumero, carteira, especie, usoBanco;
    bool operator==(const Impressos&) const = default;
};

// googletest finds this operator by argument lookup and uses it to print both sides of a failed
// comparison; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& os, const Impressos& i) {
    return os << "[" << i.agenciaCodigo << "|" << i.nossoNumero << "|" << i.carteira << "|" << i.especie << "|"
              << i.usoBanco << "]";
}

// The fields as the layout filler presets them before the bank formats them.
Impressos Formatar(const TkvTitulo& t) {
    // A field the bank does not write keeps "PRESET", which is how the table tells "left alone"
    // from "emptied": 399 leaves carteira as it was but clears especie.
    Impressos i{"PRESET", "PRESET", "PRESET", "PRESET", "PRESET"};
    EXPECT_TRUE(FormatarCamposBoleto(t, i.agenciaCodigo, i.nossoNumero, i.carteira, i.especie, i.usoBanco));
    return i;
}

// Expected results for one bank. codigo has 44 digits: bank 3, currency 1, check digit 1, due
// factor 4, value in cents 10, free field 25. For 001 that is 001 9 5 1047 0000150000 followed by
// campoLivre. linha carries the same data regrouped, with a digit closing each of its first three
// groups.
struct CasoBanco {
    const char* banco;
    const char* digito;
    const char* campoLivre;
    const char* codigo;
    const char* linha;
    Impressos impressos;
};

// Worked out from each bank's rules for TituloCompleto (due 10/04/2025: factor 1047; 1.500,00).
const CasoBanco kBancos[] = {
    {"001", "0", "0000012345612340000456718", "00195104700001500000000012345612340000456718", "00190.00009 12345.612340 00004.567186 5 10470000150000", {"1234-5/00004567-8", "00000123456", "18", "DM", "CIP"}},
    {"004", "0", "1234006789010123456018000", "00495104700001500001234006789010123456018000", "00491.23409 06789.010128 34560.180001 5 10470000150000", {"1234-5/0004567-8", "0123456-0", "18", "DM", "CIP"}},
    {"021", "01", "0012345600000678901402110", "02191104700001500000012345600000678901402110", "02190.01237 45600.000678 89014.021102 1 10470000150000", {"1234/00000004567-8", "00123456-01", "18", "DM", "CIP"}},
    {"033", "0", "9000456700000012345600018", "03392104700001500009000456700000012345600018", "03399.00045 56700.000013 23456.000183 2 10470000150000", {"1234/0004567", "0123456-0", "018", "DM", "CIP"}},
    {"094", "0", "0000000045670000123456183", "09498104700001500000000000045670000123456183", "09490.00004 00045.670007 01234.561833 8 10470000150000", {"1234-5/0004567-8", "0000123456-0", "18", "DM", "0000CIP"}},
    {"104", "0", "0045678000000000001234563", "10497104700001500000045678000000000001234563", "10490.04565 78000.000006 00012.345633 7 10470000150000", {"1234/004567-8", "00000000000123456-0", "18", "DM", "CIP"}},
    {"212", "4", "1234018012345600001234564", "21298104700001500001234018012345600001234564", "21291.23408 18012.345601 00012.345641 8 10470000150000", {"01234/000045678", "12345/018/0000123456-4", "018", "DM", "CIP"}},
    {"224", "4", "1234018012345600001234564", "22491104700001500001234018012345600001234564", "22491.23403 18012.345601 00012.345641 1 10470000150000", {"1234/0000045678", "1234/018/0000123456-4", "018", "DM", " CIP "}},
    {"237", "8", "1234180000012345600678900", "23796104700001500001234180000012345600678900", "23791.23413 80000.012346 56006.789004 6 10470000150000", {"1234-5/0004567-8", "18/00000123456-8", "18", "DM", " CIP "}},
    {"246", "4", "1234018012345600001234564", "24692104700001500001234018012345600001234564", "24691.23406 18012.345601 00012.345641 2 10470000150000", {"01234/000045678", "12345/018/0000123456-4", "018", "DM", "CIP"}},
    {"275", "9", "1234006789010000000123456", "27591104700001500001234006789010000000123456", "27591.23405 06789.010003 00001.234566 1 10470000150000", {"1234/0067890-1", "000000000123456-9", "8", "", "CIP"}},
    {"329", "8", "1234180000012345600678900", "32991104700001500001234180000012345600678900", "32991.23418 80000.012346 56006.789004 1 10470000150000", {"1234/0004567-8", "00000123456-8", "018", "DM", "0000CIP"}},
    {"341", "4", "0180012345641234678900000", "34191104700001500000180012345641234678900000", "34190.18001 12345.641232 46789.000000 1 10470000150000", {"1234/04567-8", "018/00123456-4", "018", "DM", "CIP"}},
    {"347", "4", "1234000456790000000123456", "34791104700001500001234000456790000000123456", "34791.23402 00456.790005 00001.234566 1 10470000150000", {"1234.0004567.9", "0000000123456", "18", "01", "CIP"}},
    {"356", "9", "1234006789090000000123456", "35691104700001500001234006789090000000123456", "35691.23403 06789.090005 00001.234566 1 10470000150000", {"1234/0067890-9", "0123456", "18", "DM", "CIP"}},
    {"399", "0", "0000123456012346789001001", "39999104700001500000000123456012346789001001", "39990.00015 23456.012345 67890.010019 9 10470000150000", {"1234/67890-01", "0000123456-0", "PRESET", "", "CIP"}},
    {"409", "0", "0425041012345000012345607", "40991104700001500000425041012345000012345607", "40990.42501 41012.345009 00123.456071 1 10470000150000", {"1234-5/004567-8", "1/00001234560/7", "18 ", "DM", "CIP"}},
    {"422", "1", "7012340006789080012345612", "42292104700001500007012340006789080012345612", "42297.01232 40006.789081 00123.456121 2 10470000150000", {"01234/00004567-8", "00123456-1", "18", "DM", "CIP"}},
    {"453", "7", "0234120000345601234567000", "45397104700001500000234120000345601234567000", "45390.23418 20000.345601 12345.670009 7 10470000150000", {"1234 03.0067890-1", "0123456-7", "CV", "DM", "0000000CIP"}},
    {"457", "8", "1234180000012345600678900", "45793104700001500001234180000012345600678900", "45791.23417 80000.012346 56006.789004 3 10470000150000", {"1234-5/0004567-8", "18/00000123456-8", "18", "DM", " CIP "}},
    {"479", "0", "0000045670000000012345608", "47999104700001500000000045670000000012345608", "47990.00007 45670.000004 00123.456089 9 10470000150000", {"1234/4567", "        123456-0", "18 ", "DM", "CIP"}},
    {"604", "4", "1234018012345600001234564", "60492104700001500001234018012345600001234564", "60491.23406 18012.345601 00012.345641 2 10470000150000", {"12345/000045678", "12345/018/0000123456-4", "018", "DM", "CIP"}},
    {"643", "4", "1234018012345600001234564", "64393104700001500001234018012345600001234564", "64391.23404 18012.345601 00012.345641 3 10470000150000", {"1234/0004567", "1234/018/00001234564", "018", "DM", " CIP "}},
    {"653", "6", "3000000123456000012340000", "65392104700001500003000000123456000012340000", "65393.00001 00123.456006 00123.400004 2 10470000150000", {"1234/000004567-8", "00123456", "018", "DM", "CIP"}},
    {"707", "4", "1234018012345600001234564", "70793104700001500001234018012345600001234564", "70791.23407 18012.345601 00012.345641 3 10470000150000", {"1234-5/0004567-8", "12345/018/0000123456-4", "018", "DM", " CIP "}},
    {"745", "0", "3018000123456000001234560", "74594104700001500003018000123456000001234560", "74593.01805 00123.456006 00012.345609 4 10470000150000", {"1234/000123456", "0000123456-0", "PRESET", "DM", "CIP"}},
    {"748", "3", "1800123456312340704567101", "74893104700001500001800123456312340704567101", "74891.80013 23456.312349 07045.671018 3 10470000150000", {"1234.07.04567", "12/003456-3", "018", "DM", "0000CIP"}},
    {"756", "1", "8123418004567801234561100", "75691104700001500008123418004567801234561100", "75698.12345 18004.567808 12345.611003 1 10470000150000", {"1234/0045678", "0123456", "8", "DM", "CIP"}},
};

// One title per bank, with the same data throughout, so differences between rows come from the
// bank's rules alone. SCOPED_TRACE adds the bank code to a failure, and the EXPECT macros let the
// remaining fields and banks be checked after one mismatch.
TEST(BankRules, EveryBankGivesItsDigitFreeFieldBarCodeLineAndPrintedFields) {
    for (const auto& c : kBancos) {
        SCOPED_TRACE(c.banco);
        auto t = TituloCompleto(c.banco);
        EXPECT_EQ(t->DigitoNossoNumero(), c.digito);
        auto cb = t->CodigoBarra();
        EXPECT_EQ(cb->Codigo, c.codigo);
        EXPECT_EQ(cb->Codigo.substr(19), c.campoLivre);
        EXPECT_EQ(cb->LinhaDigitavel(), c.linha);
        EXPECT_EQ(Formatar(*t), c.impressos);
    }
}

// Calculates the digit afresh from the title's present fields, so a test may change a field and
// ask again.
std::string Digito(const TkvTitulo& t) { return t.CalcularDigitoNossoNumero(); }
// Offset 19 is where the free field starts: 3 + 1 + 1 + 4 + 10 digits come before it. Each call
// builds a new bar code, so it reflects the fields as they stand, and it also rewrites the title's
// ChaveASBACE.
std::string CampoLivre(TkvTitulo& t) { return t.CodigoBarra()->Codigo.substr(19); }

// The digit string is 1234 110 0001234567, with the number padded to ten places. Weights 2 and 1
// alternate from the right and two-digit products have their digits added: the sum is 43, so the
// digit is 7. The convênio enters the free field but not the digit.
TEST(AgencyCarteiraFamily, DigitIsModulo10OverAgencyCarteiraAndNossoNumero) {
    auto t = TituloCompleto("707");
    t->Carteira = "110";
    t->NossoNumero = "1234567";
    t->Cedente.CodigoConvenio = "7654321";
    EXPECT_EQ(Digito(*t), "7");
    EXPECT_EQ(CampoLivre(*t), "1234" "110" "7654321" "0001234567" "7");
}

// Weights run 2 to 7 from the right and start over, so the 9 of carteira 09 always adds 63. Number
// 2 gives 63 + 4 = 67, remainder 1, which would need a digit of 10 and prints P. Number 7 gives
// 77, remainder 0, digit 0. Number 1 gives 65, remainder 10, digit 1.
TEST(CarteiraNossoNumeroFamily, RemainderOneGivesPAndZeroGivesZero) {
    struct Caso { const char* nosso; const char* digito; };
    const Caso casos[] = {{"2", "P"}, {"7", "0"}, {"1", "1"}};
    // X = carteira/2 + nosso/11 (094 takes nosso/10, another digit string).
    for (const char* banco : {"237", "329", "457"})
        for (const auto& c : casos) {
            auto t = TituloCompleto(banco);
            t->Carteira = "09";
            t->NossoNumero = c.nosso;
            EXPECT_EQ(Digito(*t), c.digito) << banco << " " << c.nosso;
        }
}

// A code shorter than seven digits is padded with zeros, and a longer one is kept whole instead of
// being cut. The test searches for the part from the slash on because the text before it differs:
// 329 prints the agency as 1234, the other two as 1234-5.
TEST(CarteiraNossoNumeroFamily, CedenteCodeIsShownAtSevenOrAtItsOwnLength) {
    for (const char* banco : {"329", "457", "094"}) {
        auto t = TituloCompleto(banco);
        t->Cedente.CodigoCedente = "123456789";
        EXPECT_NE(Formatar(*t).agenciaCodigo.find("/123456789-8"), std::string::npos) << banco;
        t->Cedente.CodigoCedente = "123";
        EXPECT_NE(Formatar(*t).agenciaCodigo.find("/0000123-8"), std::string::npos) << banco;
    }
}

// The free field is agency 1234, carteira 09, the number in eleven places, account 0012345 and a
// closing 0. The digit comes from 09 00000000123: 3*2 + 2*3 + 1*4 + 9*7 = 79, remainder 2, so 9.
// The due date is 312 days after 22/02/2025, whose factor is 1000, hence 1312 in the bar code.
TEST(Bradesco, WithoutCorrespondentPrintsTwoOrThreeCarteiraDigits) {
    GarantirBancos();
    TkvTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("237");
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Carteira = "09";
    t.NossoNumero = "123";
    t.DataVencimento = EncodeDate(2025, 12, 31);
    t.ValorDocumento = Currency::FromCents(9990);
    EXPECT_EQ(Digito(t), "9");
    auto cb = t.CodigoBarra();
    EXPECT_EQ(cb->Codigo, "23795131200000099901234090000000012300123450");
    EXPECT_EQ(cb->Codigo.substr(19), "1234090000000012300123450");
    EXPECT_EQ(cb->LinhaDigitavel(), "23791.23405 90000.000019 23001.234501 5 13120000009990");
    EXPECT_EQ(Formatar(t).nossoNumero, "09/00000000123-9");
    EXPECT_EQ(Formatar(t).carteira, "09");
    // This setting changes only what is printed: the carteira goes from 09 to 009 in both fields
    // and the number is grouped differently, while the digit stays 9.
    t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
    EXPECT_EQ(Formatar(t).nossoNumero, "009/0123/0000123-9");
    EXPECT_EQ(Formatar(t).carteira, "009");
}

// The beneficiary code and the account number are given different values so the seven places
// before the closing 0 show which one was used: the code for correspondents 229 and 707, the
// account for 001 and 320.
TEST(Bradesco, CorrespondentChoosesDigitStringAndFreeField) {
    auto t = TituloCompleto("237");
    t->Carteira = "09";
    t->NossoNumero = "123";
    t->Cedente.ContaBancaria.NumeroConta = "12345";
    t->Cedente.CodigoCedente = "7654321";
    TkvContaBancaria& c = t->Cedente.ContaBancaria;

    c.BancoCorrespondente = "229";
    EXPECT_EQ(CampoLivre(*t), "1234" "09" "00000000123" "7654321" "0");
    c.BancoCorrespondente = "707";
    EXPECT_EQ(CampoLivre(*t), "1234" "09" "00000000123" "7654321" "0");
    c.BancoCorrespondente = "001";
    EXPECT_EQ(CampoLivre(*t), "1234" "09" "00000000123" "0012345" "0");

    // 320: X = 09 + correspondent agency/2 (45) + nosso/9 = 0945000000123; weights from the right
    // 2 3 4 5 6 7 2 3 4 5 6 7 2: 3*2 + 2*3 + 1*4 + 5*5 + 4*6 + 9*7 = 128, remainder 7 -> 4.
    c.BancoCorrespondente = "320";
    // The correspondent's agency enters the digit string but not the free field, which below is
    // the same as for 001.
    c.CodigoAgenciaCorrespondente = "45";
    EXPECT_EQ(Digito(*t), "4");
    EXPECT_EQ(CampoLivre(*t), "1234" "09" "00000000123" "0012345" "0");
}

// For this correspondent the eleven places of the number are split into a two-digit year, the
// number in eight places and its own Safra digit. The clock must therefore be set before anything
// is calculated, or the expected values would depend on the day of the run.
TEST(Bradesco, Correspondent422ReadsTheYearFromTheWorkstationClock) {
    auto t = TituloCompleto("237");
    t->Carteira = "09";
    t->NossoNumero = "14";   // Safra digit over 00000014: remainder 0 -> "1"
    t->Cedente.ContaBancaria.NumeroConta = "12345";
    t->Cedente.ContaBancaria.BancoCorrespondente = "422";
    t->Cedente.ContaBancaria.UsoBanco = "";
    SetWorkstationClock(EncodeDate(2025, 6, 1));
    EXPECT_EQ(CampoLivre(*t), "1234" "09" "25" "00000014" "1" "0012345" "0");
    // X = 0925000000141, weights from the right 2 3 4 5 6 7 2 3 4 5 6 7 2:
    // 1*2 + 4*3 + 1*4 + 5*5 + 2*6 + 9*7 = 118, remainder 8 -> 3.
    EXPECT_EQ(Digito(*t), "3");
    // After the slash come the year 25, the number 00000014 and the Safra digit 1; the 3 after the
    // hyphen is the outer digit calculated above.
    Impressos i = Formatar(*t);
    EXPECT_EQ(i.nossoNumero, "09/2500000014" "1-3");
    EXPECT_EQ(i.usoBanco, "CIP130");
    EXPECT_EQ(i.carteira, "09");
    // The title's due date is still in 2025, so the 26 below can only come from the clock.
    SetWorkstationClock(EncodeDate(2026, 1, 2));
    EXPECT_EQ(CampoLivre(*t), "1234" "09" "26" "00000014" "1" "0012345" "0");
    // The clock is shared by the whole test program; left set, later tests would run in January
    // 2026. The EXPECT macros do not leave the test on a mismatch, so this line is still reached
    // after one.
    ResetWorkstationClock();
}

// The length of the convênio chooses the form. With seven characters the nosso número already
// begins with the convênio and takes 17 places; with six or eight the 11-digit form is used.
TEST(BancoDoBrasil, SevenCharacterConvenioTakesTheSeventeenDigitForm) {
    GarantirBancos();
    TkvTitulo t;
    TkvContaBancaria& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo("001");
    c.CodigoAgencia = "1234";
    t.Cedente.CodigoConvenio = "1234567";
    t.Carteira = "18";
    t.NossoNumero = "12345670000000001";
    t.DataVencimento = EncodeDate(2025, 4, 10);
    t.ValorDocumento = Currency(1500);
    EXPECT_EQ(Digito(t), "3");
    auto cb = t.CodigoBarra();
    // Six zeros, the 17-digit number and carteira 18 make up the 25 digits. The agency set above
    // has no place in this form.
    EXPECT_EQ(cb->Codigo.substr(19), "0000001234567000000000118");
    EXPECT_EQ(cb->Codigo, "00194104700001500000000001234567000000000118");
    EXPECT_EQ(cb->LinhaDigitavel(), "00190.00009 01234.567004 00000.001180 4 10470000150000");
    EXPECT_EQ(Formatar(t).nossoNumero, "12345670000000001");
    // The digit 3 was calculated before as well; this setting only adds it to the printed number.
    c.ImprimirDigitoBoleto = 1;
    EXPECT_EQ(Formatar(t).nossoNumero, "12345670000000001-3");

    // Six characters: the 11-digit form; the general digit of remainder 0 is 1.
    t.Cedente.CodigoConvenio = "123456";
    c.CodigoAgencia = "4567";
    t.Cedente.CodigoCedente = "87654321";
    t.Carteira = "17";
    t.NossoNumero = "12345600017";
    cb = t.CodigoBarra();
    // The parts are the number 12345600017, agency 4567, beneficiary code 87654321 and carteira
    // 17: 11 + 4 + 8 + 2 digits.
    EXPECT_EQ(cb->Codigo.substr(19), "1234560001745678765432117");
    EXPECT_EQ(cb->Codigo, "00191104700001500001234560001745678765432117");
    // Eight characters lead to the same free field as six, so it is exactly seven that selects the
    // 17-digit form, not seven or more.
    t.Cedente.CodigoConvenio = "12345678";
    EXPECT_EQ(CampoLivre(t), "1234560001745678765432117");
}

// Number 14000000000000123 is cut into 1, 4, 000, 000 and 000000123. After beneficiary 1234567 the
// free field takes 000, 1, 000, 4, 000000123 and a check digit over the 24 digits before it: with
// weights 2 to 9 from the right the sum is 175, remainder 10, so 1.
TEST(Caixa, InterleavesTheNossoNumeroWithTheBeneficiaryCode) {
    auto t = teste::TituloCaixa();
    EXPECT_EQ(Digito(*t), "1");
    auto cb = t->CodigoBarra();
    EXPECT_EQ(cb->Codigo.substr(19), "1234567000100040000001231");
    EXPECT_EQ(cb->Codigo, "10491107200000321451234567000100040000001231");
    EXPECT_EQ(cb->LinhaDigitavel(), "10491.23456 67000.100049 00000.012310 1 10720000032145");
    Impressos i = Formatar(*t);
    EXPECT_EQ(i.agenciaCodigo, "1234/123456-7");
    EXPECT_EQ(i.nossoNumero, "14000000000000123-1");
    // Without this flag the seven places hold six digits of the code plus its digit, as 004567 and
    // 8 in the table. With it the code fills all seven. Here both ways give 1234567, so it is the
    // printed field, now 1234567-7, that shows the difference.
    t->Cedente.Cedente7posicoes = true;
    t->Cedente.CodigoCedente = "1234567";
    EXPECT_EQ(CampoLivre(*t).substr(0, 7), "1234567");
    EXPECT_EQ(Formatar(*t).agenciaCodigo, "1234/1234567-7");
}

// The free field is carteira 109, number 12345678, its digit 0, agency 0057, account 12345, a
// digit 7 over agency and account, and 000. Both digits are modulo 10: over 0057 12345 109
// 12345678 the sum is 80, giving 0, and over 0057 12345 it is 23, giving 7.
TEST(Itau, WorkedExample) {
    auto t = teste::TituloItau();
    EXPECT_EQ(Digito(*t), "0");
    EXPECT_EQ(CampoLivre(*t), "1091234567800057123457000");
    EXPECT_EQ(Formatar(*t).nossoNumero, "109/12345678-0");
}

// The 8-digit number fills its places exactly, while the company code is padded from 1234 to
// eight, between a fixed 30000 and four zeros. The literals here and in other tests are split at
// the field borders; the compiler joins them.
TEST(Indusval, CompanyCodeEntersTheFreeField) {
    auto t = TituloCompleto("653");
    t->NossoNumero = "12345678";
    t->Cedente.CodigoEmpresaBanco = "1234";
    EXPECT_EQ(CampoLivre(*t), "30000" "12345678" "00001234" "0000");
}

// Boundary cases of modulo 11. For 422, number 14 sums to 11, remainder 0, and gives 1, while 6
// sums to 12, remainder 1, and gives 0. For 021 the second digit covers the first as well: number
// 1 gives 9, then 9*2 + 1*3 = 21, remainder 10, so 1 and the pair 91.
TEST(OwnShapes, RuleExamples) {
    struct Caso { const char* banco; const char* nosso; const char* digito; };
    const Caso casos[] = {
        {"409", "123456", "0"}, {"422", "14", "1"}, {"422", "6", "0"}, {"422", "5", "1"}, {"745", "1", "9"},
        {"021", "1", "91"}, {"021", "12345678", "90"},
    };
    for (const auto& c : casos) {
        auto t = TituloCompleto(c.banco);
        t->NossoNumero = c.nosso;
        EXPECT_EQ(Digito(*t), c.digito) << c.banco << " " << c.nosso;
    }
    auto u = TituloCompleto("409");
    u->NossoNumero = "123456";
    // The 0 is the number's own digit. The 7 is a second digit over 1 0000123456 0: sum 103,
    // remainder 4, so 7. It also closes this bank's free field in the table.
    EXPECT_EQ(Formatar(*u).nossoNumero, "1/0000123456" "0" "/" "7");
}

// The number is padded to twelve places in the free field, as in the table. Eight digits are
// needed for weights 8 and 9 to count, since the table's six-digit number reaches only weight 7.
TEST(Santander, LongFormFromEightDigits) {
    auto t = TituloCompleto("033");
    t->NossoNumero = "12345678";
    // N = 000012345678: from the right 8*2 7*3 6*4 5*5 4*6 3*7 2*8 1*9 = 16+21+24+25+24+21+16+9 = 156,
    // remainder 2 -> 9.
    EXPECT_EQ(Digito(*t), "9");
    EXPECT_EQ(CampoLivre(*t), "9" "0004567" "000012345678" "9" "0" "018");
}

TEST(Hsbc, RegisteredAndUnregisteredForms) {
    auto t = TituloCompleto("399");
    t->Cedente.ContaBancaria.DigitoConta = "5";
    // Position 15 follows the number with its digit (11) and the agency (4). The seven places hold
    // the account and its digit, and a one-character digit is padded to two, so 5 becomes 05.
    EXPECT_EQ(CampoLivre(*t).substr(15, 7), "67890" "05");
    // With this correspondent the same seven places are divided as six for the account and one for
    // the digit, and the printed account follows that split.
    t->Cedente.ContaBancaria.BancoCorrespondente = "637";
    EXPECT_EQ(CampoLivre(*t).substr(15, 7), "067890" "5");
    EXPECT_EQ(Formatar(*t).agenciaCodigo, "1234/067890-5");

    // The unregistered form has other parts: beneficiary code in 7 places, number in 13,
    // DataJuliana in 4 and a fixed 2. Of the 13 characters given, the first ten are kept and
    // padded, so the final 999 disappears. Due date 10/04/2025 is day 100 of a year ending in 5,
    // which is what 1005 says.
    t->CobrancaRegistrada = 0;
    t->NossoNumero = "1234567890999";
    t->DataJuliana = "1005";
    EXPECT_EQ(CampoLivre(*t), "0004567" "0001234567890" "1005" "2");
    // The formatter still reports success here but leaves these three fields to the caller's
    // presets; especie is the one it clears.
    Impressos i = Formatar(*t);
    EXPECT_EQ(i.agenciaCodigo, "PRESET");
    EXPECT_EQ(i.nossoNumero, "PRESET");
    EXPECT_EQ(i.usoBanco, "PRESET");
    EXPECT_EQ(i.especie, "");
}

// The account number replaces the missing code in the calculations, in the digit string and in the
// free field alike. The printed field does not follow: it still shows the code's five places, as
// zeros.
TEST(Sicredi, WithoutCedenteCodeTakesTheAccountNumber) {
    auto t = TituloCompleto("748");
    t->Cedente.CodigoCedente = "";
    // K = 67890: digit over 1234 07 67890 00123456.
    std::string k = "1234" "07" "67890" "00123456";
    EXPECT_EQ(Digito(*t), CalcularModulo11(k, 9, false));
    // Position 17 comes after the two leading digits, the number (8), its digit (1), the agency
    // (4) and the post (2).
    EXPECT_EQ(CampoLivre(*t).substr(17, 5), "67890");
    EXPECT_EQ(Formatar(*t).agenciaCodigo, "1234.07.00000");
}

// Weights 3, 1, 9, 7 repeat from the left over agency 4321, code 0000012345 and number 0000001.
// The three parts add 40 + 57 + 3 = 100, and remainder 1 gives digit 0 instead of 10.
TEST(Sicoob, WeightsAndInstalment) {
    auto t = TituloCompleto("756");
    t->Cedente.ContaBancaria.CodigoAgencia = "4321";
    t->Cedente.CodigoCedente = "1234";
    t->Cedente.DigitoCodigoCedente = "5";
    t->NossoNumero = "1";
    EXPECT_EQ(Digito(*t), "0");   // sum 100, remainder 1
    // The last three places are the instalment, filled with zeros on the right: TituloCompleto's
    // "1" becomes 100. To get 001 the title must carry all three characters.
    EXPECT_EQ(CampoLivre(*t).substr(22), "100");
    t->Parcela = "001";
    EXPECT_EQ(CampoLivre(*t).substr(22), "001");
}

// The 23-digit base is number 00000025, account with digit 01234567890, a 4 and bank 021. Its
// modulo-10 digit is 6, but with 6 appended the weights 2 to 7 sum to 265, remainder 1, which has
// no usable second digit. The first digit moves to 7, the sum becomes 267, remainder 3, and the
// second digit is 8: hence 78.
TEST(Banestes, AsbaceDigitsMoveOnAfterRemainderOne) {
    auto t = TituloCompleto("021");
    t->NossoNumero = "25";
    t->Cedente.ContaBancaria.NumeroConta = "123456789";
    t->Cedente.ContaBancaria.DigitoConta = "0";
    EXPECT_EQ(CalcularModulo10ASBACE("00000025" "01234567890" "4" "021"), 6);
    EXPECT_EQ(CampoLivre(*t), "00000025" "01234567890" "4" "021" "78");
    // The first digit goes in and comes out through d1, so a caller must use the value left there
    // and not the one it passed.
    int d1 = 6;
    EXPECT_EQ(CalcularModulo11ASBACE("00000025" "01234567890" "4" "021", d1), 8);
    EXPECT_EQ(d1, 7);
    // An account longer than 11 characters keeps its first 11.
    t->Cedente.ContaBancaria.NumeroConta = "1234567890123";
    EXPECT_EQ(CampoLivre(*t).substr(8, 11), "12345678901");
}

TEST(Banestes, FirstDigitNineMovesOnToZero) {
    // Search for a base whose modulo-10 digit is 9 and hits remainder 1; the moved digit is 0.
    bool visto = false;
    for (int n = 0; n < 2000 && !visto; ++n) {
        std::string base = std::string(8 - std::to_string(n).size(), '0') + std::to_string(n) + "00000000001" "4" "021";
        // Skips every base that would not force the move: the first digit has to be 9 and the
        // modulo 11 with that 9 appended has to hit remainder 1.
        if (CalcularModulo10ASBACE(base) != 9 || CalcularModulo11(base + "9", 7, true) != "1") continue;
        int d1 = 9;
        CalcularModulo11ASBACE(base, d1);
        EXPECT_EQ(d1, 0);
        visto = true;
    }
    // If the loop found no such base, the check inside it would never run and the test would pass
    // without testing anything.
    EXPECT_TRUE(visto);
}

// CodigoBarra writes to the title as well as returning the bar code. A second bar code for another
// bank has to clear the key, or a form filled later would carry the one left by 021.
TEST(ChaveASBACE, HoldsTheFreeFieldOnlyAfterABanestesBarCode) {
    auto t = TituloCompleto("021");
    auto cb = t->CodigoBarra();
    EXPECT_EQ(t->ChaveASBACE, cb->Codigo.substr(19));
    t->Cedente.ContaBancaria.Banco.SetCodigo("341");
    (void)t->CodigoBarra();
    EXPECT_EQ(t->ChaveASBACE, "");
}

// Expected answers of a bank's two file operations. The texts are compared character by character,
// so the double blank in those of 212 counts.
struct CasoArquivos {
    const char* banco;
    const char* remessa;   // empty: the kind "False"
    const char* retorno;
};

TEST(CollectionFiles, BanksWithoutFilesAnswerFalseOrRaiseTheirText) {
    const CasoArquivos casos[] = {
        {"707", "", ""}, {"224", "", ""}, {"237", "", ""}, {"329", "", ""}, {"457", "", ""}, {"094", "", ""},
        {"748", "", ""}, {"756", "", ""},
        {"246", "Geração de arquivo remessa não está disponível para o banco 246 - ABC do Brasil",
         "Processamento de arquivo retorno não está disponível para o banco 246 - ABC do Brasil"},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A",
         "Processamento de arquivo retorno não está disponível para o banco 212 -  Banco Original S/A"},
        {"604", "Geração de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL",
         "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
        {"021", "Geração de arquivo remessa não está disponível para o banco 021 - BANESTES",
         "Processamento de arquivo retorno não está disponível para o banco 021 - BANESTES"},
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA",
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
    };
    // Only the exception type is checked for these banks. This loop runs before the GarantirBancos
    // call further down, so it relies on the environment in Titulos.cpp having registered the
    // classes.
    for (const char* raise : {"643", "004", "275", "356", "033", "453", "422", "399", "479", "409", "745"}) {
        auto classe = CriarClasseBanco(raise);
        // ASSERT ends the test here, because the calls below go through this pointer.
        ASSERT_NE(classe, nullptr);
        TkvCobranca cob;
        TStringList linhas;
        EXPECT_THROW(classe->GerarRemessa(cob, linhas), Exception) << raise;
        EXPECT_THROW(classe->LerRetorno(cob, linhas), Exception) << raise;
    }
    teste::GarantirBancos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        auto classe = CriarClasseBanco(c.banco);
        ASSERT_NE(classe, nullptr);
        TkvCobranca cob;
        TStringList linhas;
        // An empty remessa text marks a bank that answers false to both operations, and it must
        // also leave the list of lines untouched.
        if (!*c.remessa) {
            EXPECT_FALSE(classe->GerarRemessa(cob, linhas));
            EXPECT_FALSE(classe->LerRetorno(cob, linhas));
            EXPECT_EQ(linhas.Count(), 0);
            continue;
        }
        try {
            classe->GerarRemessa(cob, linhas);
            // Reached only when the call returns without raising; otherwise a bank that stopped
            // raising would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.remessa);
        }
        try {
            classe->LerRetorno(cob, linhas);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.retorno);
        }
    }
}

// The letter sits inside the number so that padding or trimming cannot remove it. Each bank must
// raise instead of calculating with a wrong digit.
TEST(BankRules, ANonDigitInANumberThatEntersADigitRaisesAndLeavesTheTitle) {
    for (const CasoBanco& c : kBancos) {
        auto t = TituloCompleto(c.banco);
        t->NossoNumero = "12A456";
        // A non-empty marker is needed here: a bar code for a bank other than 021 clears the key,
        // so an empty start would not reveal a change made before the exception.
        t->ChaveASBACE = "antes";
        EXPECT_THROW(t->CodigoBarra(), EConvertError) << c.banco;
        EXPECT_EQ(t->ChaveASBACE, "antes");
    }
}

}  // namespace
