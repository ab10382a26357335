// The bar code and digitable line of a title, the lookup messages, and the range checks that keep
// a wrong due date or amount out of a bar code.
#include <gtest/gtest.h>

#include <functional>

#include "Titulos.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/SysUtils.h"

using namespace vorna;
using teste::Mensagem;

namespace {

// Takes titles from the shared fixture, changes a field or two and compares the 44-character code
// by position. The expected strings read as bank (3), a 9, check digit, due-date factor at index 5
// (4), amount in cents at index 9 (10) and free field (25). Where a build must fail, Mensagem
// yields the raised text, and some tests first put a marker in ChaveASBACE, which a refused title
// must keep. Bank classes come from a registry, so a missing class and a class lacking the
// operation give different messages.
TEST(CodigoBarra, ItauWorkedExample) {
    auto t = teste::TituloItau();
    auto cb = t->CodigoBarra();
    EXPECT_EQ(cb->Codigo, "34195100000000100001091234567800057123457000");
    // The free field is cut 5, 10 and 10 and each part gets its own modulo 10 digit: 3419 + 10912
    // gives 3, 3456780005 gives 6, 7123457000 gives 1. The general check digit 5 follows, then
    // factor and amount together.
    EXPECT_EQ(cb->LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 5 10000000010000");
    EXPECT_EQ(cb->LinhaDigitavel().size(), 54u);
}

TEST(CodigoBarra, ValueIsRoundedHalfToEvenCents) {
    auto t = teste::TituloItau();
    t->DataVencimento = EncodeDate(2025, 2, 21);
    // The raw unit is a ten-thousandth, so this is an exact tie between 10,12 and 10,13; rounding
    // half up would give 1013 cents.
    t->ValorDocumento = Currency::FromRaw(101250);   // 10,125 -> 10,12
    EXPECT_EQ(t->CodigoBarra()->Codigo, "34191999900000010121091234567800057123457000");
    t->ValorDocumento = Currency(0);
    EXPECT_EQ(t->CodigoBarra()->Codigo.substr(9, 10), "0000000000");
}

TEST(CodigoBarra, NoDueDateWritesFactorZero) {
    auto t = teste::TituloItau();
    // Zero means no due date and has to bypass the range check, since its plain day count is
    // negative. The check digit still changes: without the 1 of factor 1000, weighted 8, the sum
    // falls from 578 to 570, 570 mod 11 is 9, and 11 - 9 gives 2 instead of 5.
    t->DataVencimento = 0;
    auto cb = t->CodigoBarra();
    EXPECT_EQ(cb->Codigo, "34192000000000100001091234567800057123457000");
    EXPECT_EQ(cb->LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 2 00000000010000");
}

TEST(CodigoBarra, DueDateOutsideTheFactorRangeIsRefused) {
    auto t = teste::TituloItau();
    t->ChaveASBACE = "antes";
    t->DataVencimento = EncodeDate(1997, 10, 6);
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "Data de vencimento fora da faixa do código de barras: 06/10/1997");
    t->DataVencimento = EncodeDate(2049, 10, 14);
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "Data de vencimento fora da faixa do código de barras: 14/10/2049");
    t->DataVencimento = EncodeDate(2049, 10, 13);   // factor 9999
    EXPECT_EQ(t->CodigoBarra()->Codigo.substr(5, 4), "9999");
    // The base day itself is the lowest date accepted, and its factor reads the same as that of a
    // title with no due date.
    t->DataVencimento = EncodeDate(1997, 10, 7);
    EXPECT_EQ(t->CodigoBarra()->Codigo.substr(5, 4), "0000");
}

TEST(CodigoBarra, AmountOutsideTenDigitsIsRefused) {
    auto t = teste::TituloItau();
    t->ChaveASBACE = "antes";
    // Eleven digits of cents, one more than the field holds; writing them would push the free
    // field out of place.
    t->ValorDocumento = Currency::FromCents(10000000000);
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "Valor do documento fora da faixa do código de barras: 100.000.000,00");
    t->ValorDocumento = Currency::FromCents(-1);
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }), "Valor do documento fora da faixa do código de barras: -0,01");
    EXPECT_EQ(t->ChaveASBACE, "antes");
    t->ValorDocumento = Currency::FromCents(9999999999);
    EXPECT_EQ(t->CodigoBarra()->Codigo.substr(9, 10), "9999999999");
}

TEST(CodigoBarra, FreeFieldOfAnotherLengthIsRefused) {
    auto t = teste::TituloCompleto("399");
    // With this correspondent bank and no account digit the free field comes out two characters
    // short, and it must be refused rather than padded.
    t->Cedente.ContaBancaria.BancoCorrespondente = "637";
    t->Cedente.ContaBancaria.DigitoConta = "";
    t->ChaveASBACE = "antes";
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "O campo livre do código de barras do banco 399 tem 23 caracteres; são esperados 25");
    EXPECT_EQ(t->ChaveASBACE, "antes");
}

TEST(CodigoBarra, BankWithoutClassRaisesTheLookupMessages) {
    struct Caso { const char* banco; const char* mensagem; };
    const Caso casos[] = {
        {"999", "Os boletos para o banco 999 não estão disponíveis"},
        {"", "Os boletos para o banco 000 não estão disponíveis"},
        {"229", "Os boletos para o banco 237 não estão disponíveis"},
    };
    for (const auto& c : casos) {
        auto t = teste::TituloItau();
        t->Cedente.ContaBancaria.Banco.SetCodigo(c.banco);
        t->ChaveASBACE = "antes";
        EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }), c.mensagem);
        EXPECT_EQ(Mensagem([&] { (void)t->CalcularDigitoNossoNumero(); }), c.mensagem);
        EXPECT_EQ(t->ChaveASBACE, "antes");
        // One string stands in for all five outputs, so a write to whichever of them would show.
        std::string campo = "preset";
        EXPECT_FALSE(FormatarCamposBoleto(*t, campo, campo, campo, campo, campo));
        EXPECT_EQ(campo, "preset");
    }
}

// A registered class that offers only its name.
class TkvBanco998 : public TkvClasseBanco {
    VORNA_CLASS(TkvBanco998, TkvClasseBanco)
public:
    // Publica answers for the name only, so the lookup succeeds and the other operations fail with
    // the message of the routine that asked.
    bool Publica(TkvOperacaoBanco op) const override { return op == TkvOperacaoBanco::GetNomeBanco; }
    std::string GetNomeBanco() const override { return "Banco de teste"; }
};

TEST(CodigoBarra, ClassWithoutTheOperationRaisesTheCallersMessage) {
    RegisterClass("TkvBanco998", [] { return std::make_unique<TkvBanco998>(); });
    auto t = teste::TituloItau();
    t->Cedente.ContaBancaria.Banco.SetCodigo("998");
    EXPECT_EQ(t->Cedente.ContaBancaria.Banco.Nome(), "Banco de teste");
    EXPECT_EQ(Mensagem([&] { t->CodigoBarra(); }),
              "A geração de código de barras para títulos do banco 998 não está disponível");
    EXPECT_EQ(Mensagem([&] { (void)t->CalcularDigitoNossoNumero(); }),
              "O cálculo do dígito do nosso número para o banco 998 não está disponível");
    std::string campo = "preset";
    EXPECT_FALSE(FormatarCamposBoleto(*t, campo, campo, campo, campo, campo));
    // Left registered, this name would also turn up in RegisteredClassNames, which the registry
    // test compares with an exact list.
    UnRegisterClass("TkvBanco998");
}

TEST(LinhaDigitavel, ReadsMissingPositionsAsEmpty) {
    TkvCobCodBar cb;
    cb.Codigo = "3419";
    // Field 1 "3419" + "" -> 3419 with digit: 9*2=18(9) 1 4*2=8 3 -> 21 -> 9.
    EXPECT_EQ(cb.LinhaDigitavel(), "34199. 0. 0.  ");
    cb.Codigo = "";
    EXPECT_EQ(cb.LinhaDigitavel(), "0. 0. 0.  ");
    // The letter sits in the last position, so it reaches the modulo 10 of the third field, which
    // raises the conversion error.
    cb.Codigo = "3419510000000010000109123456780005712345700A";
    EXPECT_THROW(cb.LinhaDigitavel(), EConvertError);
}

}  // namespace
