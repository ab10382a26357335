// TExtenso writes an amount of money in Portuguese words, as cheques and receipts print it
// ("cento e vinte e três reais e quarenta e cinco centavos").
#pragma once
#include <string>
#include <string_view>

#include "platform/base/Classes.h"
#include "platform/base/StringList.h"

namespace vorna {

class TExtenso : public TComponent {
    VORNA_CLASS(TExtenso, TComponent)
public:
    explicit TExtenso(TComponent* owner = nullptr);

    // Four lines: unit singular, unit plural, fraction singular, fraction plural.
    const TStringList& Currency() const { return currency_; }
    // Copies at most the first four lines of the list over the first lines of Currency.
    void SetCurrency(const TStringList& lines);

    long double Value() const { return value_; }
    // Raises EConvertError for a negative value; the stored value and Text stay as they were.
    void SetValue(long double value);
    const std::string& Text() const { return text_; }

    std::string GetExtenso(long double value) const;
    // The amount is rounded to cents once, first; 0 (after rounding) and 10^12 or more give "".
    static std::string GetExtensoFmt(long double value, std::string_view unit,
                                     std::string_view units, std::string_view frac,
                                     std::string_view fracs);

private:
    TStringList currency_{"real", "reais", "centavo", "centavos"};
    long double value_ = 0;
    std::string text_;
};

}  // namespace vorna
