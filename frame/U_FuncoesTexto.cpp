// Bank-file text helpers and check digits. Everything works on UTF-8 text and counts characters;
// the accent map keeps one character for one so that a mapped field keeps its width.
#include "frame/U_FuncoesTexto.h"

#include <dlfcn.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <cstdlib>

#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

constexpr char kBlank = ' ';

// Strips only the space character, so tabs and line breaks stay. The result is a view into the
// caller's text and must not outlive it; text of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view texto) {
    size_t b = texto.find_first_not_of(kBlank);
    if (b == std::string_view::npos) return {};
    return texto.substr(b, texto.find_last_not_of(kBlank) - b + 1);
}

// The pad counts against the trimmed text, so the result is exactly n wide whenever it fits.
std::string Pad(std::string_view texto, int n, char pad) {
    std::string_view trimmed = TrimBlanks(texto);
    // Counted in characters, not bytes, and negative when the text is too long, in which case it
    // is returned whole, not cut: "  12 " at width 5 with '0' gives "00012", "123456" stays
    // "123456".
    int count = n - Length(trimmed);
    std::string out;
    out.reserve(trimmed.size() + static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0) out.append(static_cast<size_t>(count), pad);
    out.append(trimmed);
    return out;
}

// ---- accent table ---------------------------------------------------------------------------

struct Latin1Map {
    std::array<char, 256> to = {};   // 0: copied unchanged
    constexpr void Set(unsigned from, unsigned last, char c) {
        for (unsigned i = from; i <= last; ++i) to[i] = c;
    }
};

// Indexed by code point, not by UTF-8 byte, and built at compile time: 0xE9 (é) holds 'e'. A code
// not set here keeps 0 and is copied.
constexpr Latin1Map MakeLatin1Map() {
    Latin1Map m;
    // The two quotes are the only ASCII codes replaced. The eight-byte shortcut in
    // RemoveAcentosNoTrecho tests for just these two, so another ASCII entry here must be added to
    // that test as well.
    m.Set(0x22, 0x22, kBlank);
    m.Set(0x27, 0x27, kBlank);
    for (unsigned c : {0xA3u, 0xA4u, 0xA9u, 0xACu, 0xB1u, 0xB6u, 0xBCu, 0xBDu, 0xBEu, 0xBFu, 0xDEu,
                       0xF7u, 0xFEu})
        m.Set(c, c, kBlank);
    m.Set(0xA1, 0xA1, 'I');
    m.Set(0xA2, 0xA2, 'c');
    for (unsigned c : {0xA5u, 0xFDu, 0xFFu}) m.Set(c, c, 'y');
    for (unsigned c : {0xA6u, 0xAAu}) m.Set(c, c, 'a');
    for (unsigned c : {0xA7u, 0xB0u, 0xBAu}) m.Set(c, c, 'o');
    m.Set(0xB2, 0xB2, '2');
    m.Set(0xB3, 0xB3, '3');
    m.Set(0xB5, 0xB5, 'u');
    m.Set(0xC0, 0xC6, 'A');
    m.Set(0xC7, 0xC7, 'C');
    m.Set(0xC8, 0xCB, 'E');
    m.Set(0xCC, 0xCF, 'I');
    m.Set(0xD0, 0xD0, 'D');
    m.Set(0xD1, 0xD1, 'N');
    m.Set(0xD2, 0xD6, 'O');
    m.Set(0xD8, 0xD8, 'O');
    m.Set(0xD9, 0xDB, 'U');
    m.Set(0xDD, 0xDD, 'Y');
    m.Set(0xDF, 0xDF, 'b');
    m.Set(0xE0, 0xE6, 'a');
    m.Set(0xE7, 0xE7, 'c');
    m.Set(0xE8, 0xEB, 'e');
    m.Set(0xEC, 0xEF, 'i');
    m.Set(0xF1, 0xF1, 'n');
    m.Set(0xF2, 0xF6, 'o');
    m.Set(0xF8, 0xF8, 'o');
    m.Set(0xF9, 0xFB, 'u');
    return m;
}

constexpr Latin1Map kLatin1 = MakeLatin1Map();

// Returns 0 for a character without a replacement, the same convention as the table, so callers
// treat both sources alike.
char MapAbove255(char32_t c) {
    switch (c) {
        case 0x0152: return 'R';
        case 0x0153: case 0x0160: return 'S';
        case 0x0178: return 'Y';
        case 0x017D: return 'Z';
        case 0x017E: return 'z';
        case 0x0192: return 'f';
        case 0x201D: case 0x2020: case 0x2021: return kBlank;
        default: return 0;
    }
}

// Whether one of the eight bytes of x is c.
bool TemByte(uint64_t x, unsigned char c) {
    // The XOR turns a byte equal to c into 0. Adding 0x7F to the low seven bits then sets the top
    // bit of every nonzero byte and never carries into its neighbour: 0x00 gives 0x7F, 0x01 gives
    // 0x80. A top bit still clear therefore marks a match.
    const uint64_t y = x ^ (0x0101010101010101ull * c);
    return (~(((y & 0x7F7F7F7F7F7F7F7Full) + 0x7F7F7F7F7F7F7F7Full) | y) & 0x8080808080808080ull) != 0;
}

// Decodes one multi-byte UTF-8 sequence at s[i]; returns its byte count (0 when malformed).
size_t DecodeSequence(std::string_view s, size_t i, char32_t& cp) {
    auto lead = static_cast<unsigned char>(s[i]);
    // Leads below 0xC2 are continuation bytes or would start an overlong two-byte form, so they
    // count as malformed.
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || i + n > s.size()) return 0;
    // Keeps the payload bits of the lead: mask 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // The output is meaningful only when the returned count is not 0.
    cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return n;
}

// ---- check digits ---------------------------------------------------------------------------

[[noreturn]] void NotADigit(std::string_view texto, size_t index) {
    throw EConvertError(Format("'%s' não é um número válido: a posição %d não é um dígito",
                               {std::string(texto), static_cast<int>(index) + 1}));
}

int DigitAt(std::string_view texto, size_t index) {
    char c = texto[index];
    if (c < '0' || c > '9') NotADigit(texto, index);
    return c - '0';
}

// Raises unless every byte is an ASCII digit; non-ASCII text is never digits either.
void RequireDigits(std::string_view texto) {
    for (size_t i = 0; i < texto.size(); ++i) DigitAt(texto, i);
}

// Holds for products up to 99; the callers reach at most 9 * 2 = 18, which gives 1 + 8 = 9.
int SumOfDigits(int product) { return product / 10 + product % 10; }

// Modulo 10 digit of a digitable-line field: weights 2, 1 from its last digit leftwards.
int FieldDigit(std::string_view linha, size_t first, size_t last) {
    int sum = 0;
    int weight = 2;
    // Both bounds are inclusive; testing before the decrement lets the unsigned index stop at 0
    // without wrapping. For "18": 8 * 2 = 16 gives 7, 1 * 1 gives 1, the sum is 8 and the digit 2.
    for (size_t i = last + 1; i-- > first;) {
        sum += SumOfDigits(DigitAt(linha, i) * weight);
        weight = 3 - weight;
    }
    // The outer modulo turns the 10 of a sum ending in 0 into 0.
    return (10 - sum % 10) % 10;
}

// Leading zeros go before the width is applied, so an overlong zero-padded number can still fit:
// "000000000012" at width 8 becomes "00000012". Text without digits gives all zeros, and more
// significant digits than the width are kept, not cut.
std::string FormataNumero(std::string_view texto, int largura) {
    std::string digits = ApenasDigitos(texto);
    size_t firstNonZero = digits.find_first_not_of('0');
    std::string number = firstNonZero == std::string::npos ? "" : digits.substr(firstNonZero);
    if (static_cast<int>(number.size()) < largura)
        number.insert(0, static_cast<size_t>(largura) - number.size(), '0');
    return number;
}

}  // namespace

std::string ApenasDigitos(std::string_view texto) { return OnlyDigits(texto); }

std::string PreencheEspacosEsquerda(std::string_view texto, int n) { return Pad(texto, n, ' '); }
std::string PreencheZerosEsquerda(std::string_view texto, int n) { return Pad(texto, n, '0'); }

std::string TiraEspacos(std::string_view texto) { return std::string(TrimBlanks(texto)); }

std::string TiraEspacosEsquerda(std::string_view texto) {
    size_t b = texto.find_first_not_of(kBlank);
    return b == std::string_view::npos ? std::string() : std::string(texto.substr(b));
}

std::string TiraEspacosDireita(std::string_view texto) {
    size_t e = texto.find_last_not_of(kBlank);
    return e == std::string_view::npos ? std::string() : std::string(texto.substr(0, e + 1));
}

std::string ReplicaCaractere(char32_t caractere, int n) { return StringOfChar(caractere, n); }

std::string ReplicaTexto(std::string_view texto, int n) {
    std::string out;
    // Must come before the cast below, where a negative count would become a huge size.
    if (n <= 0) return out;
    out.reserve(texto.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) out += texto;
    return out;
}

std::string Espacos(int n) { return ReplicaCaractere(U' ', n); }

std::string NomeMes(int mes) {
    static const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                           "Maio",    "Junho",     "Julho",    "Agosto",
                                           "Setembro", "Outubro",  "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12)
        throw EArgumentError(Format("Mês inválido: %d (esperado de 1 a 12)", {mes}));
    return kMeses[mes - 1];
}

TPartesDataHora DecompoeDataHora(double dataHora) {
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(dataHora, y, mo, d, h, mi, s, ms);
    auto u = [](int v) { return static_cast<uint16_t>(v); };
    return {u(y), u(mo), u(d), u(h), u(mi), u(s), u(ms)};
}

std::string RemoveAcentos(std::string_view texto) {
    std::string out(texto);
    RemoveAcentosNoTexto(out);
    return out;
}

// Every character becomes one byte or stays as it is, so the text is rewritten in place from
// the front.
size_t RemoveAcentosNoTrecho(char* texto, size_t tamanho) {
    // Reads at i and writes at w in the same buffer. No character grows, so w never passes i and
    // unread bytes are intact. The return value is the new length; bytes after it are leftovers
    // that the caller must drop.
    const std::string_view lido(texto, tamanho);
    size_t w = 0, i = 0;
    while (i < tamanho) {
        // Until a character changes, eight bytes of ASCII without quotes stay as they are.
        while (w == i && i + 8 <= tamanho) {
            uint64_t x;
            // memcpy allows a read at any alignment, and byte order does not matter because the
            // tests only ask whether some byte matches. A quote replaced by a blank keeps w equal
            // to i, so the shortcut resumes; after a shortened letter it never does.
            std::memcpy(&x, texto + i, 8);
            if ((x & 0x8080808080808080ull) || TemByte(x, '"') || TemByte(x, '\'')) break;
            i += 8;
            w = i;
        }
        if (i >= tamanho) break;
        auto b = static_cast<unsigned char>(texto[i]);
        if (b < 0x80) {
            char m = kLatin1.to[b];
            texto[w++] = m ? m : static_cast<char>(b);
            ++i;
            continue;
        }
        // Two bytes, the accented letters: read here rather than by the general decoder.
        if (b >= 0xC2 && b <= 0xDF && i + 1 < tamanho && (static_cast<unsigned char>(texto[i + 1]) & 0xC0) == 0x80) {
            // For é, bytes C3 A9: 0x03 shifted by six is 0xC0, and with 0x29 that makes 0xE9.
            const char32_t cp = static_cast<char32_t>(((b & 0x1F) << 6) | (texto[i + 1] & 0x3F));
            const char mapped = cp < 0x100 ? kLatin1.to[cp] : MapAbove255(cp);
            if (mapped) {
                texto[w++] = mapped;
            } else {
                texto[w] = texto[i];
                texto[w + 1] = texto[i + 1];
                w += 2;
            }
            i += 2;
            continue;
        }
        char32_t cp = 0;
        size_t n = DecodeSequence(lido, i, cp);
        // Only one byte is consumed, so a valid character right after a broken lead is still
        // recognised.
        if (n == 0) {   // a malformed byte is copied as it stands
            texto[w++] = static_cast<char>(b);
            ++i;
            continue;
        }
        char m = SemAcento(cp);
        if (m) {
            texto[w++] = m;
        } else {
            // Source and target overlap when the text has shrunk by fewer than n bytes, hence
            // memmove.
            if (w != i) std::memmove(&texto[w], &texto[i], n);
            w += n;
        }
        i += n;
    }
    return w;
}

char SemAcento(char32_t caractere) { return caractere < 0x100 ? kLatin1.to[caractere] : MapAbove255(caractere); }

const std::array<char, 256>& SemAcentoAte255() { return kLatin1.to; }

// The length is computed before the resize, which can only shrink the string.
void RemoveAcentosNoTexto(std::string& texto) { texto.resize(RemoveAcentosNoTrecho(texto.data(), texto.size())); }

std::string FormataNumero15(std::string_view texto) { return FormataNumero(texto, 15); }
std::string FormataNumero8(std::string_view texto) { return FormataNumero(texto, 8); }

// Works on code points, so the character count stays the same even when the two characters have
// different UTF-8 lengths and the byte length changes.
std::string TrocaCaractere(std::string_view texto, char32_t de, char32_t para) {
    std::u32string cps = Utf8Decode(texto);
    for (char32_t& c : cps)
        if (c == de) c = para;
    return Utf8Encode(cps);
}

std::string ApagaTexto(std::string_view texto, int posicao, int quantidade) {
    return Delete(texto, posicao, quantidade);
}

// Looks up the address of this very function, so it yields the library or executable that contains
// this code. Links are resolved when possible, otherwise the loader's own name is returned; ""
// when the lookup fails.
std::string CaminhoModulo() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved)) return resolved;
    return info.dli_fname;
}

int SomaPonderadaCodigoBarras(const DigitosCodigoBarras& digitos) {
    int sum = 0;
    int weight = 2;
    for (int pos = 44; pos >= 1; --pos) {
        // Position 5 holds the check digit itself. Skipping it before the weight advances means it
        // uses up no weight: position 6 has weight 8 and position 4 gets 9.
        if (pos == 5) continue;
        sum += digitos[static_cast<size_t>(pos - 1)] * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    return sum;
}

int DigitoGeralCodigoBarras(const DigitosCodigoBarras& digitos) {
    int r = SomaPonderadaCodigoBarras(digitos) % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 1; the
    // result is from 1 to 9. A remainder of 4 gives 7.
    return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

bool ValidaCodigoBarras(std::string_view codigo) {
    // Byte length: a text with a multi-byte character holds a non-digit and is refused below.
    if (codigo.size() < 5 || codigo.size() > 44) return false;
    // A non-digit raises EConvertError instead of returning false, so callers must expect both
    // outcomes.
    RequireDigits(codigo);
    // Zero-filled, so a code shorter than 44 digits is completed with zeros on the right and its
    // digits keep their positions.
    DigitosCodigoBarras d{};
    for (size_t i = 0; i < codigo.size(); ++i) d[i] = codigo[i] - '0';
    return d[4] == DigitoGeralCodigoBarras(d);
}

bool ValidaLinhaDigitavel(std::string_view linha) {
    if (linha.size() < 32 || linha.size() > 47) return false;
    // The three field checks read no further than index 31, so later characters are not examined.
    // Separators within these 32 raise an error.
    RequireDigits(linha.substr(0, 32));
    return FieldDigit(linha, 0, 8) == linha[9] - '0' && FieldDigit(linha, 10, 19) == linha[20] - '0' &&
           FieldDigit(linha, 21, 30) == linha[31] - '0';
}

std::string CalculaDigito7Posicoes(std::string_view numero) {
    std::string padded = PreencheZerosEsquerda(numero, 7);
    // Comes before the length test so that accented text is reported as a non-digit rather than as
    // too long.
    RequireDigits(padded);
    if (padded.size() > 7)
        throw EConvertError(Format("'%s' tem mais de 7 dígitos", {std::string(numero)}));
    static constexpr int kWeights[7] = {2, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    // For "1234567" the sum is 2 + 14 + 18 + 20 + 20 + 18 + 14 = 106, the remainder 7 and the
    // digit 4.
    for (size_t i = 0; i < 7; ++i) sum += (padded[i] - '0') * kWeights[i];
    int r = sum % 11;
    return IntToStr(r <= 1 ? 0 : 11 - r);
}

// Characters other than digits are skipped without advancing the weight, so "123-4" equals "1234".
// In base 11, "123" gives 6 + 6 + 4 = 16, remainder 5, digit 6. A result of 0 is ambiguous: it
// also stands for an unsupported base or text without digits.
int CalculaDigitoModulo(std::string_view texto, int base) {
    if (base != 10 && base != 11) return 0;
    int sum = 0;
    int weight = 2;
    // Bytewise from the end: no byte of a multi-byte character is an ASCII digit.
    for (size_t i = texto.size(); i-- > 0;) {
        char c = texto[i];
        if (c < '0' || c > '9') continue;
        int product = (c - '0') * weight;
        if (base == 10) {
            sum += SumOfDigits(product);
            weight = 3 - weight;
        } else {
            sum += product;
            weight = weight == 9 ? 2 : weight + 1;
        }
    }
    if (sum < 1) return 0;
    int r = sum % base;
    if (r == 0) return 0;
    if (base == 10) return 10 - r;
    // Remainder 1 would give 10 and becomes 0 here, unlike DigitoGeralCodigoBarras, where it
    // becomes 1; the two are not interchangeable.
    return r == 1 ? 0 : 11 - r;
}

}  // namespace vorna
