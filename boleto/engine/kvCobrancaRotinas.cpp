// The engine's field formatter and check-digit routines. Every bank rule, the bar code and the
// collection files pass their fields through these; they keep no state. Characters are decoded
// one by one, so a value with a letter where a digit belongs fails with the platform's error.
#include <array>
#include <cstdint>
#include <string>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

// The digit of one character; anything else fails as the platform's integer conversion does.
int Digito(std::string_view texto, size_t& i) {
    unsigned char c = static_cast<unsigned char>(texto[i]);
    if (c >= '0' && c <= '9') { ++i; return c - '0'; }
    size_t fim = i + 1;
    while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
    std::string caractere(texto.substr(i, fim - i));
    i = fim;
    return StrToInt(caractere);   // raises EConvertError: a lone non-digit is never an integer
}

// The text itself when it holds only the digits 0-9; otherwise the first non-digit raises.
inline std::string_view SoDigitos(std::string_view texto) {
    unsigned ruins = 0;
    for (char c : texto) ruins |= static_cast<unsigned>(static_cast<unsigned char>(c) - '0') > 9u;
    if (ruins)
        for (size_t i = 0; i < texto.size();) Digito(texto, i);
    return texto;
}

// Sum of the digits times 2, 3 ... pesoMaximo from the right, starting again at 2.
int SomaModulo11(std::string_view texto, int pesoMaximo) {
    std::string_view d = SoDigitos(texto);
    int soma = 0, peso = 2;
    for (size_t k = d.size(); k-- > 0;) {
        soma += (d[k] - '0') * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

bool SinalPermitido(char32_t c) {
    static constexpr std::u32string_view sinais = U"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>";
    return sinais.find(c) != std::u32string_view::npos;
}

// The allowed character, its unaccented capital, or a blank.
char32_t Saneado(char32_t c) {
    if (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
        SinalPermitido(c))
        return c;
    if (c >= 192 && c <= 196) return 'A';
    if (c == 199) return 'C';
    if (c >= 200 && c <= 203) return 'E';
    if (c >= 204 && c <= 207) return 'I';
    if (c == 209) return 'N';
    if (c >= 210 && c <= 214) return 'O';
    if (c >= 217 && c <= 220) return 'U';
    return ' ';
}

bool SoAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// Upper-cased, trimmed and cleaned text, as code points.
std::u32string Limpo(std::string_view texto) {
    std::u32string u;
    if (SoAscii(texto)) {
        u.reserve(texto.size());
        for (unsigned char c : texto) u.push_back(c >= 'a' && c <= 'z' ? c - 32 : c);
    } else {
        u = Utf8Decode(texto);
        for (char32_t& c : u) c = AnsiUpperChar(c);
    }
    size_t ini = 0, fim = u.size();
    while (ini < fim && u[ini] <= ' ') ++ini;
    while (fim > ini && u[fim - 1] <= ' ') --fim;
    std::u32string r = u.substr(ini, fim - ini);
    for (char32_t& c : r) c = Saneado(c);
    return r;
}

}  // namespace

std::string FatorVencimento(TDateTime data) {
    static const TDateTime base = EncodeDate(1997, 10, 7);
    static const TDateTime reinicio = EncodeDate(2025, 2, 22);
    long long fator = data >= reinicio ? 1000 + static_cast<long long>(data - reinicio)
                                       : static_cast<long long>(data - base);
    return std::to_string(fator);
}

std::string CalcularModulo10(std::string_view texto) {
    // The digit sum of twice each digit: 2*7 = 14 counts 1 + 4.
    static constexpr int dobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    std::string_view d = SoDigitos(texto);
    int soma = 0;
    bool peso2 = true;
    for (size_t k = d.size(); k-- > 0;) {
        int v = d[k] - '0';
        soma += peso2 ? dobro[v] : v;
        peso2 = !peso2;
    }
    int dv = 10 - soma % 10;
    return std::string(1, static_cast<char>('0' + (dv == 10 ? 0 : dv)));
}

std::string CalcularModulo11(std::string_view texto, int pesoMaximo, bool resto) {
    int r = SomaModulo11(texto, pesoMaximo) % 11;
    if (resto) return std::to_string(r);
    int dv = 11 - r;
    return std::to_string(dv > 9 ? 0 : dv);
}

std::string CalcularModulo11Base9(std::string_view texto) { return CalcularModulo11(texto, 9, false); }

std::string CalcularModulo11Resto(std::string_view texto, int pesoMaximo, bool resto) {
    int r = SomaModulo11(texto, pesoMaximo) % 11;
    if (resto) return std::to_string(r);
    if (r == 0) return "1";
    if (r == 1) return "0";
    return std::to_string(11 - r);
}

std::string CalcularDigitoPesos1973(std::string_view texto) {
    static constexpr std::string_view pesos = "019731973197319731973";
    int n = Length(texto);
    if (n > static_cast<int>(pesos.size()))
        throw EArgumentError(Format("O cálculo com pesos 1973 aceita até 21 dígitos; foram recebidos %d",
                                    {n}));
    std::string_view d = SoDigitos(texto);
    int soma = 0;
    for (size_t k = 0; k < d.size(); ++k) soma += (d[k] - '0') * (pesos[k] - '0');
    return std::to_string(soma % 10);
}

namespace {

// The cleaned capital of each ASCII character.
const std::array<char, 128>& TabelaAscii() {
    static const std::array<char, 128> tabela = [] {
        std::array<char, 128> t{};
        for (int c = 0; c < 128; ++c)
            t[c] = static_cast<char>(Saneado(static_cast<char32_t>(c >= 'a' && c <= 'z' ? c - 32 : c)));
        return t;
    }();
    return tabela;
}

// The common case: a text of ASCII characters, cleaned into its place in the padded field.
std::string FormatarCampoAscii(std::string_view texto, size_t n, bool alinharEsquerda, char fill) {
    size_t ini = 0, fim = texto.size();
    while (ini < fim && static_cast<unsigned char>(texto[ini]) <= ' ') ++ini;
    while (fim > ini && static_cast<unsigned char>(texto[fim - 1]) <= ' ') --fim;
    size_t tam = fim - ini;
    if (tam > n) {
        if (alinharEsquerda) fim = ini + n;
        else ini = fim - n;
        tam = n;
    }
    const std::array<char, 128>& tabela = TabelaAscii();
    std::string r(n, fill);
    char* saida = r.data() + (alinharEsquerda ? 0 : n - tam);
    for (size_t i = ini; i < fim; ++i) *saida++ = tabela[static_cast<unsigned char>(texto[i])];
    return r;
}

}  // namespace

std::string FormatarCampo(std::string_view texto, int tamanho, bool alinharEsquerda, char32_t preenchimento) {
    if (tamanho <= 0) return "";
    char32_t fill = preenchimento;
    if (!((fill >= '0' && fill <= '9') || (fill >= 'A' && fill <= 'Z') || (fill >= 'a' && fill <= 'z')))
        fill = ' ';
    if (fill >= 'a' && fill <= 'z') fill -= 32;   // the result is upper-cased once more
    size_t n = static_cast<size_t>(tamanho);
    if (SoAscii(texto)) return FormatarCampoAscii(texto, n, alinharEsquerda, static_cast<char>(fill));
    std::u32string v = Limpo(texto);
    std::u32string r;
    r.reserve(n);
    if (v.size() >= n) {
        r = alinharEsquerda ? v.substr(0, n) : v.substr(v.size() - n);
    } else if (alinharEsquerda) {
        r = v;
        r.append(n - v.size(), fill);
    } else {
        r.assign(n - v.size(), fill);
        r += v;
    }
    // Cleaning leaves only ASCII characters.
    std::string out;
    out.reserve(n);
    for (char32_t c : r) out += static_cast<char>(c);
    return out;
}

std::string FormatarMascara(std::string_view mascara, std::string_view valor) {
    return FormatMaskText(mascara, valor);
}

std::string RemoverPrefixoNaoNumerico(std::string_view texto) {
    for (size_t i = 0; i < texto.size(); ++i)
        if (texto[i] == '-' || (texto[i] >= '1' && texto[i] <= '9')) return std::string(texto.substr(i));
    return "";
}

}  // namespace vorna
