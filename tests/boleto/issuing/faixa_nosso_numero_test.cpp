// The nosso-número range check on the boleto test database: Itaú's account 4567-8 "Cobrança Itaú"
// with its range ending at 1000, numbered by the account ('C') or by the bank ('B'); what the
// dialog says, when it shows, and what the check answers, also when something fails.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "boleto/issuing/U_MensagemNossoNumero.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_fixture.h"

namespace vorna::test {
namespace {

// Runs VerificaFaixaNossoNumero against one account row and one bank row that the tests rewrite,
// while a scripted UiDriver plays the user. SetUp puts both rows in a known state; Verifica makes
// one call and returns the answer together with what the dialog displayed, so a test can compare
// the two. A driver has to exist before the call, because the dialog is handled while the check is
// still running. The constant is the message ending for next number 1000 against limit 1000,
// shared by the account and bank wordings.
const std::string kNumeros1000 =
    "\rNosso-Número: \r Atual  -> 1000\r Limite -> 1000\r\rEntre em contato com o Banco Banco Itaú S.A., para obter uma nova faixa.";

class FaixaNossoNumero : public BoletoFixture {
protected:
    void SetUp() override {
        BoletoFixture::SetUp();
        // Values are SQL literals: text carries its own quotes, and a bare null clears the column.
        AlteraConta({{"digito", "'8'"}, {"nome", "'Cobrança Itaú'"}, {"nosso_numero_fim", "1000"},
                     {"flag_mensagem", "1"}, {"quantidade_resta_msg", "10"}});
        // With the bank's counter at 0, a check in 'C' mode that read it by mistake would see next
        // number 1, far from 1000, and stay silent.
        AlteraBanco({{"nome", "'Banco Itaú S.A.'"}, {"tipo_numeracao_boleto", "'C'"}, {"numero_boleto", "0"}});
    }
    // mostrou is kept apart from mensagem so that a dialog with an empty text is not mistaken for
    // no dialog.
    struct Resultado {
        bool faixaEsgotada;
        bool mostrou;
        std::string mensagem;
    };
    // Runs the check for bank 341 and account 341 with a user who reads the dialog and presses Ok.
    Resultado Verifica(const Variant& banco = Variant(341), const Variant& conta = Variant(341)) {
        // These values remain when no dialog opens, since only the scripted step below changes the
        // last two.
        Resultado r{false, false, ""};
        UiDriver driver;
        // The step runs inside the check's call, so capturing r by reference is valid and r is
        // filled before the return. Casting to a reference throws if some other form opens.
        driver.Do("lê a mensagem", [&](TCustomForm& f) {
            r.mostrou = true;
            r.mensagem = dynamic_cast<TF_MensagemNossoNumero&>(f).lblMensagem->Caption();
        });
        driver.Click("B_Sair");
        r.faixaEsgotada = VerificaFaixaNossoNumero(banco, conta);
        EXPECT_FALSE(driver.Failed()) << driver.Failure();
        // Two steps were queued, the reading and the click. A dialog must use up both and no
        // dialog must leave both; 1 left would mean it was only half handled.
        EXPECT_EQ(driver.StepsLeft(), r.mostrou ? 0 : 2);
        return r;
    }
};

TEST_F(FaixaNossoNumero, TheDialogTellsWhenTheRangeRunsOutAndAnswersWhetherItIsPast) {
    // The number tested is the last one plus 1. With limit 1000 and distance 10, 999 gives 1000:
    // the range is announced as finished, yet the answer is False because 1000 is still usable.
    // 1000 gives 1001 and True. 995 gives 996, 4 short, so it warns; 989 gives 990, exactly 10
    // short, and stays silent.
    struct Caso {
        const char* descricao;
        // Only the columns that differ from the defaults set in the loop.
        std::map<std::string, std::string> conta, banco;
        bool esgotada;
        std::string mensagem;   // empty: no dialog
    } casos[] = {
        {"next number is the last one", {{"numero_boleto", "999"}}, {}, false,
         "A faixa de nosso-número da conta corrente 4567-8(Cobrança Itaú) acabou!" + kNumeros1000},
        {"next number is past the end", {{"numero_boleto", "1000"}}, {}, true,
         "A faixa de nosso-número da conta corrente 4567-8(Cobrança Itaú) acabou!\rNosso-Número: \r Atual  -> 1001"
         "\r Limite -> 1000\r\rEntre em contato com o Banco Banco Itaú S.A., para obter uma nova faixa."},
        {"within the warning distance", {{"numero_boleto", "995"}}, {}, false,
         "A faixa de nosso-número atual da conta corrente 4567-8(Cobrança Itaú) está acabando!!\rNosso-Número: "
         "\r Atual  -> 996\r Limite -> 1000\r\rEntre em contato com o Banco Banco Itaú S.A., para obter uma nova faixa."},
        {"just outside the warning distance", {{"numero_boleto", "989"}}, {}, false, ""},
        {"no early warning wanted", {{"numero_boleto", "995"}, {"flag_mensagem", "0"}}, {}, false, ""},
        {"no early warning wanted, range past", {{"numero_boleto", "1000"}, {"flag_mensagem", "0"}}, {}, true,
         "A faixa de nosso-número da conta corrente 4567-8(Cobrança Itaú) acabou!\rNosso-Número: \r Atual  -> 1001"
         "\r Limite -> 1000\r\rEntre em contato com o Banco Banco Itaú S.A., para obter uma nova faixa."},
        {"no warning distance counts as 0", {{"numero_boleto", "998"}, {"quantidade_resta_msg", "null"}}, {}, false, ""},
        {"no last number counts as 0", {{"numero_boleto", "null"}, {"nosso_numero_fim", "1"}}, {}, false,
         "A faixa de nosso-número da conta corrente 4567-8(Cobrança Itaú) acabou!\rNosso-Número: \r Atual  -> 1"
         "\r Limite -> 1\r\rEntre em contato com o Banco Banco Itaú S.A., para obter uma nova faixa."},
        {"no end of range", {{"numero_boleto", "5000"}, {"nosso_numero_fim", "null"}}, {}, false, ""},
        {"large numbers in their shortest form", {{"numero_boleto", "1234566"}, {"nosso_numero_fim", "1234567"}}, {},
         false,
         "A faixa de nosso-número da conta corrente 4567-8(Cobrança Itaú) acabou!\rNosso-Número: \r Atual  -> 1234567"
         "\r Limite -> 1234567\r\rEntre em contato com o Banco Banco Itaú S.A., para obter uma nova faixa."},
        {"bank series names no account", {{"numero_boleto", "5"}}, {{"tipo_numeracao_boleto", "'B'"}, {"numero_boleto", "999"}},
         false, "A faixa de nosso-número acabou!" + kNumeros1000},
        {"bank series by default", {{"numero_boleto", "999"}}, {{"tipo_numeracao_boleto", "null"}, {"numero_boleto", "995"}},
         false,
         "A faixa de nosso-número atual está acabando!!\rNosso-Número: \r Atual  -> 996\r Limite -> 1000\r\rEntre em "
         "contato com o Banco Banco Itaú S.A., para obter uma nova faixa."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // The rows persist from case to case, so the defaults are written again each time;
        // otherwise a flag of 0 or a null limit would leak into the next case. The account's
        // numero_boleto has no default here, so every case must give it.
        std::map<std::string, std::string> conta = {{"flag_mensagem", "1"}, {"quantidade_resta_msg", "10"},
                                                    {"nosso_numero_fim", "1000"}};
        // Indexing overwrites a default, where insert would keep it.
        for (const auto& [k, v] : c.conta) conta[k] = v;
        // The bank row gets no limit of its own: the bank series cases still expect 1000, the
        // account's. With a null type the account's 999 is ignored and the bank's 995 yields 996.
        std::map<std::string, std::string> banco = {{"tipo_numeracao_boleto", "'C'"}, {"numero_boleto", "0"}};
        for (const auto& [k, v] : c.banco) banco[k] = v;
        AlteraConta(conta);
        AlteraBanco(banco);
        const Resultado r = Verifica();
        EXPECT_EQ(r.faixaEsgotada, c.esgotada);
        EXPECT_EQ(r.mostrou, !c.mensagem.empty());
        EXPECT_EQ(r.mensagem, c.mensagem);
    }
}

TEST_F(FaixaNossoNumero, TheDialogShowsTheMessageInBoldRedWithTheNoteOnSwitchingItOff) {
    // Next number 1001 is past the limit, so the dialog is certain to open and the answer is True.
    AlteraConta({{"numero_boleto", "1000"}});
    UiDriver driver;
    driver.Do("lê o diálogo", [](TCustomForm& f) {
        auto& d = dynamic_cast<TF_MensagemNossoNumero&>(f);
        EXPECT_EQ(d.Caption(), "Limite da Faixa de Nosso Número atingido ...");
        EXPECT_EQ(d.B_Sair->Caption(), "&Ok");
        // The mask tests bold alone, whatever other style bits are set.
        EXPECT_EQ(d.lblMensagem->Font.Style & fsBold, static_cast<unsigned>(fsBold));
        EXPECT_EQ(d.lblMensagem->Font.Color, clRed);
        EXPECT_EQ(d.lblMensagem->Alignment, TAlignment::taCenter);
        EXPECT_TRUE(d.lblMensagem->WordWrap);
        EXPECT_EQ(d.lblObservacao->Alignment, TAlignment::taCenter);
        EXPECT_EQ(d.lblObservacao->Caption(),
                  "Observação: Caso não deseje visualizar esta mensagem até que se atualize \r\n"
                  "a Faixa de números válidos, acesse o cadastro de Contas Correntes \r\n"
                  "e desmarque a opção de \"Exibir aviso de término da faixa\".");
    });
    driver.Click("B_Sair");
    EXPECT_TRUE(VerificaFaixaNossoNumero(Variant(341), Variant(341)));
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    // Without this, a dialog that never opened would skip the expectations inside the step
    // unnoticed.
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST_F(FaixaNossoNumero, FailuresAreSwallowedAndKeepWhatWasDecided) {
    // Another account or bank: no row, nothing shown.
    EXPECT_FALSE(Verifica(Variant(341), Variant(999)).mostrou);
    // With no matching row the answer is False, as for a range that still has numbers.
    EXPECT_FALSE(Verifica(Variant(237), Variant(341)).faixaEsgotada);
    EXPECT_FALSE(Verifica(Variant(), Variant()).mostrou);

    // The dialog fails after the range was found past its end: the answer stays True.
    AlteraConta({{"numero_boleto", "1000"}});
    {
        // A driver without steps makes the dialog fail, and Failed() below proves it was
        // attempted. Verifica cannot be used here because it expects no failure. The block ends
        // this driver before the next one is created.
        UiDriver semRoteiro;
        EXPECT_TRUE(VerificaFaixaNossoNumero(Variant(341), Variant(341)));
        EXPECT_TRUE(semRoteiro.Failed());
    }
    // A failing query: False and no dialog.
    Exec("drop table vorna_fin.agencia");
    // The account still stands at 1000, which answered True above, so False here shows that the
    // query failed before anything was decided.
    const Resultado r = Verifica();
    EXPECT_FALSE(r.faixaEsgotada);
    EXPECT_FALSE(r.mostrou);
}

}  // namespace
}  // namespace vorna::test
