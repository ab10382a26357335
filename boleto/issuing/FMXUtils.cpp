/*
 * Converts text between characters and hexadecimal codes and reduces it to plain ASCII. The
 * routines keep no state and work on decoded code points rather than UTF-8 bytes, so an accented
 * letter counts as one character. ReplaceHexToString finds and checks each escape, then leaves the
 * decoding to HexToString.
 */
#include "boleto/issuing/FMXUtils.h"

#include <cstdio>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

int Digito(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The nearest plain-ASCII letter of the accented Latin letters (U+00C0 to U+017F), "?" where there
// is none; a few typographic marks keep their plain form.
constexpr char kLatin1Letras[] = "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
constexpr char kLatinEstendido[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi??JjKk?LlLlLlLlLlNnNnNn???OoOoOo??RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUu"
    "WwYyYZzZzZz?";
// Ascii indexes both tables without a bounds check, so they must hold exactly 64 and 128 letters,
// one per code in order.
static_assert(sizeof kLatin1Letras - 1 == 0x40 && sizeof kLatinEstendido - 1 == 0x80);

// Gives one character for each code point: "ç" (E7) is entry 39, "c", while "º" (BA) lies outside
// the tables and becomes "?".
char Ascii(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (c >= 0xC0 && c < 0x100) return kLatin1Letras[c - 0xC0];
    if (c >= 0x100 && c < 0x180) return kLatinEstendido[c - 0x100];
    switch (c) {
        case 0xA0: return ' ';
        case 0x2018: case 0x2019: case 0x201A: return '\'';
        case 0x201C: case 0x201D: case 0x201E: return '"';
        case 0x2013: case 0x2014: return '-';
        default: return '?';
    }
}

// True for an empty string, so the caller checks the length first.
bool Hexadecimal(const std::string& s) {
    for (char c : s)
        if (Digito(c) < 0) return false;
    return true;
}

}  // namespace

std::string TFMXUtils::StringToHex(const std::string& S) {
    std::string out;
    char buf[16];
    for (char32_t c : Utf8Decode(S)) {
        // Two digits is a minimum: "A" gives 41, but "€" gives 20AC.
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

std::string TFMXUtils::HexToString(const std::string& H) {
    std::u32string caracteres;
    // An odd last digit has no partner and is ignored.
    for (size_t i = 0; i + 1 < H.size(); i += 2) {
        const int alto = Digito(H[i]), baixo = Digito(H[i + 1]);
        if (alto < 0 || baixo < 0) throw EConvertError("'" + H.substr(i, 2) + "' não é um valor hexadecimal válido");
        caracteres += static_cast<char32_t>(alto * 16 + baixo);
    }
    // substr(1) on an empty string would throw; on a single character it just gives an empty
    // result.
    if (caracteres.empty()) return "";
    return Utf8Encode(caracteres.substr(1, 100));
}

std::string TFMXUtils::ReplaceHexToString(const std::string& H) {
    std::string texto = H;
    for (size_t at = texto.find("\\u"); at != std::string::npos; at = texto.find("\\u")) {
        const std::string digitos = texto.substr(at + 2, 4);
        if (digitos.size() < 4 || !Hexadecimal(digitos))
            throw EConvertError("'\\u" + digitos + "' não é um escape hexadecimal válido");
        texto = StringReplace(texto, texto.substr(at, 6), HexToString(digitos));
    }
    return texto;
}

// Commas stay: a,"b c" becomes a,b c.
std::string TFMXUtils::ReplaceCommaText(const std::string& ALista) { return StringReplace(ALista, "\"", ""); }

std::string TFMXUtils::RemoveAcento(const std::string& AInputString) {
    std::string out;
    for (char32_t c : Utf8Decode(AInputString)) out += Ascii(c);
    return out;
}

}  // namespace vorna
