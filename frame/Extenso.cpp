// Amount in words: the amount is cut into groups of three digits (billions, millions, thousands,
// units) and cents; each group is written on its own, and the joiners between groups follow the
// way Portuguese reads the number ("um milhão de reais", "um milhão e um reais").
#include "frame/Extenso.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

constexpr const char* kUnidades[10] = {"", "um", "dois", "três", "quatro", "cinco", "seis",
                                       "sete", "oito", "nove"};
constexpr const char* kDezenas[10] = {"", "dez", "vinte", "trinta", "quarenta", "cinquenta",
                                      "sessenta", "setenta", "oitenta", "noventa"};
constexpr const char* kOnzeADezenove[10] = {"", "onze", "doze", "treze", "quatorze", "quinze",
                                            "dezesseis", "dezessete", "dezoito", "dezenove"};
constexpr const char* kCentenas[10] = {"", "cento", "duzentos", "trezentos", "quatrocentos",
                                       "quinhentos", "seiscentos", "setecentos", "oitocentos",
                                       "novecentos"};

std::string JoinE(std::string left, std::string_view right) {
    if (!left.empty() && !right.empty()) left += " e ";
    left += right;
    return left;
}

// Words of one group of three digits, followed by the group word in the singular or plural.
std::string Grupo(int g, std::string_view singular, std::string_view plural) {
    if (g == 0) return {};
    int a = g / 100, b = g / 10 % 10, c = g % 10;
    std::string hundreds = g == 100 ? "cem" : kCentenas[a];
    std::string tens, units;
    if (b == 1 && c != 0) {
        tens = kOnzeADezenove[c];
    } else {
        tens = kDezenas[b];
        units = kUnidades[c];
    }
    std::string w = JoinE(JoinE(hundreds, tens), units);
    w += g < 2 ? singular : plural;
    return w;
}

bool HasOddHundreds(int n) { return n >= 100 && n % 100 != 0; }

}  // namespace

TExtenso::TExtenso(TComponent* owner) : TComponent(owner) {}

void TExtenso::SetCurrency(const TStringList& lines) {
    for (int i = 0; i < lines.Count() && i < 4; ++i) currency_[i] = lines[i];
    text_ = GetExtenso(value_);
}

void TExtenso::SetValue(long double value) {
    if (value == value_) return;
    std::string text = GetExtenso(value);
    value_ = value;
    text_ = std::move(text);
}

std::string TExtenso::GetExtenso(long double value) const {
    return GetExtensoFmt(value, currency_[0], currency_[1], currency_[2], currency_[3]);
}

std::string TExtenso::GetExtensoFmt(long double value, std::string_view unit,
                                    std::string_view units, std::string_view frac,
                                    std::string_view fracs) {
    if (std::isnan(value) || value < 0) {
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.2Lf", value);
        throw EConvertError(Format("Valor %s não pode ser escrito por extenso: só valores "
                                   "positivos", {std::string(shown)}));
    }
    if (value >= 1e12L) return {};
    // Round to cents once, on the decimal text, before anything reads the amount.
    char fixed[64];
    std::snprintf(fixed, sizeof fixed, "%.2Lf", value);
    std::string digits(fixed);
    std::string intPart = digits.substr(0, digits.size() - 3);
    int cents = std::stoi(digits.substr(digits.size() - 2));
    if (intPart.size() > 12) return {};   // rounded up to 10^12
    intPart.insert(0, 12 - intPart.size(), '0');
    auto group = [&](int i) { return std::stoi(intPart.substr(static_cast<size_t>(i) * 3, 3)); };
    int n1 = group(0), n2 = group(1), n3 = group(2), n4 = group(3);
    long long whole = std::stoll(intPart);
    if (whole == 0 && cents == 0) return {};

    std::string w1 = Grupo(n1, " bilhão", " bilhões");
    std::string w2 = Grupo(n2, " milhão", " milhões");
    std::string w3 = Grupo(n3, " mil", " mil");
    std::string w4 = Grupo(n4, "", "");
    std::string wc = Grupo(cents, " " + std::string(frac), " " + std::string(fracs));

    std::string r = w1;
    if (!r.empty() && !w2.empty()) {
        if (HasOddHundreds(n2))
            r += ", ";
        else
            r += (!w3.empty() || !w4.empty()) ? ", " : " e ";
    }
    r += w2;
    if (!r.empty()) {
        if (w3.empty() && w4.empty())
            r += " de";
        else if (n3 * n4 != 0)
            r += ", ";
        else if (!w3.empty())
            r += HasOddHundreds(n3) ? ", " : " e ";
    }
    r += w3;
    if (!r.empty() && !w4.empty()) r += HasOddHundreds(n4) ? ", " : " e ";
    r += w4;
    if (whole >= 2)
        r += " " + std::string(units);
    else if (whole >= 1)
        r += " " + std::string(unit);
    if (!r.empty() && !wc.empty()) r += " e ";
    r += wc;
    return r;
}

// The host's forms create their amount-in-words component by class name.
void ExtensoInitialization() {
    RegisterClass(TExtenso::StaticClass()->name, [] { return std::make_unique<TExtenso>(); });
}
void ExtensoFinalization() { UnRegisterClass(TExtenso::StaticClass()->name); }

}  // namespace vorna
