// The observation placeholders of the boleto service form: amounts with the library's number
// settings, the switch that turns abatement and protest into sentences, the look-ups by title and
// the dates, each method on its own text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/boleto_fixture.h"

namespace vorna::test {
namespace {

using TextosBoleto = BoletoFormFixture;

// Calls the placeholder methods directly, with no title filled, and compares the returned text;
// the abatement and protest methods also leave a flag on the form telling whether their
// placeholder was found. Each occurrence is replaced, placeholders are case-sensitive, so <Multa>
// stays, and amounts are rounded to two decimals with a comma: 0.033 gives 0,03.
TEST_F(TextosBoleto, AmountsAndPercentages) {
    TF_eDocImpressaoBoleto& f = *form;
    EXPECT_EQ(f.SubstituiValorMulta("<valor_multa> e <valor_multa>", 1234.5), "1234,50 e 1234,50");
    EXPECT_EQ(f.SubstituiMulta("<multa>|<valor multa>|<percentual multa>|<Multa>", 3.5, 2), "2,00|3,50|2,00|<Multa>");
    EXPECT_EQ(f.SubstituiMoraDiaria("<valor mora diaria> <percentual mora diaria>", 0.33, 0.033), "0,33 0,03");
    EXPECT_EQ(f.SubstituiDesconto("<valor desconto> <percentual desconto>", 37.04, 3), "37,04 3,00");
}

// With switch 0 the bare amount is written, even zero. With switch 1 it becomes a sentence with a
// leading blank, or nothing when the amount is zero or the value option is 1. Unlike the fine's
// 1234,50, this amount has a thousands separator.
TEST_F(TextosBoleto, AbatementByTheSwitchAndTheValueOption) {
    struct Caso {
        int opcao;
        double abatimento;
        double opcaoValor;
        const char* texto;
    } casos[] = {
        {0, 1234.5, 0, "[1.234,50]"},
        {1, 1234.5, 0, "[ Conceder Abatimento de R$1.234,50 sobre o Valor do Título]"},
        {1, 1234.5, 1, "[]"},
        {1, 0, 0, "[]"},
        {0, 0, 1, "[0,00]"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(form->SubstituiValorAbatimento("[<valor abatimento>]", c.opcao, c.abatimento, c.opcaoValor), c.texto)
            << c.opcao << " " << c.abatimento << " " << c.opcaoValor;
        // The flag follows the placeholder and not the result: it is 1 even where the replacement
        // is empty, and a text without the placeholder sets it back to 0.
        EXPECT_EQ(form->ObservacaoValorAbatimento, 1);
    }
    EXPECT_EQ(form->SubstituiValorAbatimento("sem", 1, 5, 0), "sem");
    EXPECT_EQ(form->ObservacaoValorAbatimento, 0);
}

TEST_F(TextosBoleto, ProtestDaysByTheSwitch) {
    EXPECT_EQ(form->SubstituiDiasProtesto("<dias protesto>", 0, 7), "7");
    EXPECT_EQ(form->ObservacaoDiasProtesto, 1);
    EXPECT_EQ(form->SubstituiDiasProtesto("<dias protesto>", 1, 7), "Sujeito a Protesto após 7 dias do Vencimento");
    // Zero days give no sentence, since there is no protest to announce.
    EXPECT_EQ(form->SubstituiDiasProtesto("<dias protesto>", 1, 0), "");
    EXPECT_EQ(form->SubstituiDiasProtesto("<Dias protesto>", 1, 7), "<Dias protesto>");
    EXPECT_EQ(form->ObservacaoDiasProtesto, 0);
}

TEST_F(TextosBoleto, LookUpsOfTheTitle) {
    AlteraTitulo(5001, {{"codigo_representante", "33"}});
    const std::string t = "NF <numero nota>, pedido <numero pedido>, cliente <codigo cliente>, agente <codigo agente>";
    // Each method replaces only its own placeholders, so the result is passed from one to the
    // next.
    std::string r = form->SubstituiNumeroNota(t, 5001);
    r = form->SubstituiNumeroPedido(r, 5001);
    r = form->SubstituiCodigoClienteAgente(r, 5001);
    EXPECT_EQ(r, "NF 1001, pedido 502, cliente 1001, agente 33");
    // No invoice, no order, no title: the placeholders become empty.
    r = form->SubstituiCodigoClienteAgente(form->SubstituiNumeroPedido(form->SubstituiNumeroNota(t, 9999), 9999), 9999);
    EXPECT_EQ(r, "NF , pedido , cliente , agente ");
    // A failing look-up leaves the text as it was.
    Exec("drop table vorna_mat.nota_saida");
    EXPECT_EQ(form->SubstituiNumeroNota(t, 5001), t);
}

TEST_F(TextosBoleto, DatesAreWrittenDayMonthYear) {
    EXPECT_EQ(form->SubstituiDataDesconto("até <data desconto>", "05/04/2025"), "até 05/04/2025");
    EXPECT_EQ(form->SubstituiDataDesconto("até <data desconto>", ""), "até ");
    // A text that is no date leaves the placeholder standing, while an empty date removes it.
    EXPECT_EQ(form->SubstituiDataDesconto("até <data desconto>", "amanhã"), "até <data desconto>");
    // Read day first and padded: 5/4/2025 is 5 April.
    EXPECT_EQ(form->SubstituiDataProtesto("em <data protesto>", "5/4/2025"), "em 05/04/2025");
    EXPECT_EQ(form->SubstituiDataProtesto("em <data protesto>", ""), "em ");
}

}  // namespace
}  // namespace vorna::test
