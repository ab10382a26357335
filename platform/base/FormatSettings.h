// The library-wide format settings (the platform's global ones): short date "dd/mm/yyyy", decimal
// ",", thousands ".". Tests may change them; ResetFormatSettings restores the defaults.
#pragma once
#include <array>
#include <string>

namespace vorna {

// The initialisers below are the defaults themselves: ResetFormatSettings assigns a newly built
// object, so editing one changes both the start-up value and the restored one.
struct TFormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d 'de' mmmm 'de' yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string CurrencyString = "R$";
    int CurrencyDecimals = 2;
    int TwoDigitYearCenturyWindow = 50;
    // Index 0 is January, so month m, counted from 1 to 12, sits at m - 1.
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"Janeiro", "Fevereiro", "Março", "Abril",
                                               "Maio", "Junho", "Julho", "Agosto",
                                               "Setembro", "Outubro", "Novembro", "Dezembro"};
    // The week starts on Sunday at index 0 and ends on Saturday at 6.
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                            "quinta-feira", "sexta-feira", "sábado"};
};

// Hands out a reference to one shared object, so a change made through it reaches later formatting
// and parsing calls throughout the program.
TFormatSettings& FormatSettings();
void ResetFormatSettings();

}  // namespace vorna
