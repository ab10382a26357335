/*
 * Checks the spelling of amounts in Portuguese words, by a table of values and through the
 * object's stored value and currency words. The text follows whichever of the two was set last,
 * amounts outside the covered range give an empty text, and a negative amount raises. The words
 * are in a fixed order: unit singular, unit plural, cent singular, cent plural.
 */
#include <gtest/gtest.h>

#include "frame/Extenso.h"
#include "platform/base/SysUtils.h"

using namespace vorna;

TEST(Extenso, AmountsInWords) {
    struct Case { long double value; const char* want; };
    // The last group joins with "e" where it is 1, 100 or 500 and with a comma where it is 101,
    // 234 or 567. "de" comes before the currency only when the whole part ends in millions or
    // billions: 1000000 has it, 1000001 does not.
    const Case cases[] = {
        {1, "um real"},
        {1.01L, "um real e um centavo"},
        {0.50L, "cinquenta centavos"},
        {0.01L, "um centavo"},
        {2, "dois reais"},
        {10, "dez reais"},
        {11, "onze reais"},
        {20, "vinte reais"},
        {21, "vinte e um reais"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {110, "cento e dez reais"},
        {115, "cento e quinze reais"},
        {999.99L, "novecentos e noventa e nove reais e noventa e nove centavos"},
        {1000, "um mil reais"},
        {1001, "um mil e um reais"},
        {1100, "um mil e cem reais"},
        {1101, "um mil, cento e um reais"},
        {2000, "dois mil reais"},
        {100000, "cem mil reais"},
        {1000000, "um milhão de reais"},
        {1000001, "um milhão e um reais"},
        {2000000, "dois milhões de reais"},
        {2500000, "dois milhões e quinhentos mil reais"},
        {1234567, "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais"},
        {1000000000, "um bilhão de reais"},
        {1001000000, "um bilhão e um milhão de reais"},
        {1234000000, "um bilhão, duzentos e trinta e quatro milhões de reais"},
        {1000000000.50L, "um bilhão de reais e cinquenta centavos"},
        {999999999999.99L,
         "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
         "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        {0, ""},
        {1e12L, ""},
        {0.004L, ""},            // rounds to nothing
        {999999999999.996L, ""},  // rounds up to 10^12
        {1.999L, "dois reais"},   // the unit word comes from the rounded amount
        {0.999L, "um real"},
    };
    TExtenso e;
    for (const Case& c : cases) EXPECT_EQ(e.GetExtenso(c.value), c.want) << static_cast<double>(c.value);
}

TEST(Extenso, ExplicitWordsAndTheCurrencyLines) {
    EXPECT_EQ(TExtenso::GetExtensoFmt(2.5L, "dólar", "dólares", "cent", "cents"),
              "dois dólares e cinquenta cents");
    EXPECT_EQ(TExtenso::GetExtensoFmt(1.01L, "dólar", "dólares", "cent", "cents"),
              "um dólar e um cent");

    TExtenso e;
    e.SetValue(2.01L);
    EXPECT_EQ(e.Text(), "dois reais e um centavo");
    e.SetCurrency(TStringList{"euro", "euros"});   // fewer lines replace only the first ones
    EXPECT_EQ(e.Currency().Count(), 4);
    // Only the unit words were replaced, so the cents keep "centavo".
    EXPECT_EQ(e.Text(), "dois euros e um centavo");
    e.SetCurrency(TStringList{"a", "b", "c", "d", "ignored"});
    EXPECT_EQ(e.Currency()[3], "d");
    EXPECT_EQ(e.Currency().Count(), 4);
    // For 2.01 the plural unit "b" and the singular cent "c" are picked; the fifth line was
    // dropped.
    EXPECT_EQ(e.Text(), "dois b e um c");
}

TEST(Extenso, NegativeAmountRaisesAndKeepsTheOldText) {
    TExtenso e;
    e.SetValue(3);
    EXPECT_THROW(e.SetValue(-5), EConvertError);
    // Would round to zero, but the sign is tested before rounding, so it raises where 0.004 gives
    // an empty text.
    EXPECT_THROW(e.GetExtenso(-0.001L), EConvertError);
    // The amount is refused before anything is stored, so value and text still belong together.
    EXPECT_EQ(e.Value(), 3);
    EXPECT_EQ(e.Text(), "três reais");
}
