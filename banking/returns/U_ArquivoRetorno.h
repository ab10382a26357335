// A payment return file and the reading of its fixed-width fields. The file is
// Windows-1252, one byte per character, so positions slice bytes; only the texts that go into a
// result row are decoded. A field that lies past the end of a short line reads as what exists of
// it. Conversions never raise: a field that does not convert is reported as an invalid field,
// which the processor turns into the conversion error or a warning entry.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorna {

// A line of the file with its number (1-based); reading past the line's end gives what exists.
struct TLinha {
    std::string_view bytes;
    int numero = 0;

    // Positions de..ate (1-based, inclusive), without the blanks (and control bytes) at its ends.
    std::string_view Campo(int de, int ate) const;
    // Positions de..ate as they stand.
    std::string_view Bruto(int de, int ate) const {
        if (de < 1 || ate < de) return {};
        const size_t inicio = static_cast<size_t>(de - 1);
        if (static_cast<size_t>(ate) <= bytes.size())   // the field lies inside the line: the common case
            return std::string_view(bytes.data() + inicio, static_cast<size_t>(ate) - inicio);
        if (inicio >= bytes.size()) return {};
        return std::string_view(bytes.data() + inicio, bytes.size() - inicio);
    }
    // The byte at a position, 0 past the line's end (pos >= 1).
    char Byte(int pos) const { return static_cast<size_t>(pos) <= bytes.size() ? bytes[static_cast<size_t>(pos - 1)] : '\0'; }
    int Tamanho() const { return static_cast<int>(bytes.size()); }
    const char* Fim() const { return bytes.data() + bytes.size(); }
};

inline bool EhBranco(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The blanks and control bytes at both ends removed. Most fields are filled to both ends or
// padded on the right only, so those cases cost least.
inline std::string_view Apara(std::string_view s) {
    size_t i = 0, n = s.size();
    if (n == 0 || (!EhBranco(s[0]) && !EhBranco(s[n - 1]))) return s;
#if defined(__SSE2__)
    // trailing blanks sixteen at a time: the highest byte above ' ' ends the field
    const __m128i limite = _mm_set1_epi8(' ' + 1);
    while (n >= 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + n - 16));
        const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(b, limite), b)));
        if (m != 0) {
            n = n - 16 + static_cast<size_t>(32 - __builtin_clz(m));
            break;
        }
        n -= 16;
    }
#endif
    while (n > 0 && EhBranco(s[n - 1])) --n;
    while (i < n && EhBranco(s[i])) ++i;
    return std::string_view(s.data() + i, n - i);
}

inline std::string_view TLinha::Campo(int de, int ate) const { return Apara(Bruto(de, ate)); }

// A return file read in blocks, line by line: a line's bytes are a view into the block, valid
// until the next call of Proxima or Restam, so a file of any size reads in a small buffer. A UTF-8
// byte-order mark at the file's start is passed over. A line longer than kLinhaMaxima (no bank
// record comes near: the longest are 600 positions) ends the reading with EConvertError naming the
// line, so a file without line ends never grows the buffer without bound.
class TArquivoRetorno {
public:
    // The file; EInOutError when it cannot be opened or read.
    static TArquivoRetorno Le(const std::string& caminho);
    // A file made of the given bytes (tests, benchmarks).
    static TArquivoRetorno DeBytes(std::string bytes);
    TArquivoRetorno(TArquivoRetorno&& o) noexcept;
    TArquivoRetorno& operator=(TArquivoRetorno&&) = delete;
    ~TArquivoRetorno();

    // The next line and its number; false after the last. Lines end at CR LF, LF or CR; a last
    // line without an end counts, an end at the file's end adds no empty line.
    bool Proxima(TLinha& linha) {
        if (primeiro_ == pendentes_.size() && !AchaOutra()) return false;
        const Faixa f = pendentes_[primeiro_++];
        linha.bytes = std::string_view(bloco_.data() + f.inicio, f.tamanho);
        linha.numero = ++lidas_;
        return true;
    }
    // Whether at least k lines follow those taken (reads ahead as far as needed).
    bool Restam(int k) { return static_cast<int>(pendentes_.size() - primeiro_) >= k || AchaAte(k); }
    int Lidas() const { return lidas_; }
    // Takes the remaining lines: the file's line count.
    int ContaLinhas();

    static constexpr size_t kLinhaMaxima = 64 * 1024;

private:
    struct Faixa {
        size_t inicio, tamanho;
    };
    TArquivoRetorno() = default;
    bool Acha();       // one more line into pendentes_; false at the end of the file
    bool AchaOutra();  // all lines found are taken: the next one into pendentes_
    bool AchaAte(int k);   // lines into pendentes_ until k are not yet taken
    bool Carrega();    // more bytes into the block; false at the end of the file
    void PulaMarcaDeOrdem();
    [[noreturn]] void LinhaLonga(size_t tamanho, bool inteira) const;
    void Pendente(size_t de, size_t ate, size_t seguinte);

    int fd_ = -1;
    std::string bloco_;             // the bytes read and not yet passed
    size_t fim_ = 0;                // bytes of bloco_ in use
    size_t seguinte_ = 0;           // where the next line not yet found starts
    bool acabou_ = false;           // nothing more to read
    bool comecou_ = false;          // the byte-order mark was looked for
    std::vector<Faixa> pendentes_;  // lines found ahead, not yet taken
    size_t primeiro_ = 0;           // the first of them not yet taken
    size_t anterior_ = 0;           // the length of the last line found
    int lidas_ = 0;
    std::string caminho_;
};

// Not empty, every byte 0-9.
inline bool SoDigitos(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c - '0') > 9) return false;
    return !s.empty();
}
#if defined(__SSE2__)
// One bit per byte of p[0..n) that is a digit (n <= 32; 32 bytes from p must be readable).
inline uint32_t MascaraDeDigitos(const char* p, size_t n) {
    const __m128i zero = _mm_set1_epi8('0'), nove = _mm_set1_epi8(9);
    auto digitos = [&](const char* q) {
        const __m128i d = _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), zero);
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, nove), d)));
    };
    const uint32_t m = digitos(p) | (digitos(p + 16) << 16);
    return n >= 32 ? m : m & ((1u << n) - 1);
}
#endif
// Not empty, every byte 0.
inline bool SoZeros(std::string_view s) {
    if (s.size() == 8) {   // a date: one load
        uint64_t x;
        std::memcpy(&x, s.data(), 8);
        return x == 0x3030303030303030ull;
    }
    for (char c : s)
        if (c != '0') return false;
    return !s.empty();
}
// Eight bytes that are all digits, as their number (eight at once: amounts and accounts are long).
// x holds the bytes as they lie in memory: the first is the lowest.
inline bool OitoDigitosDe(uint64_t x, uint64_t& v) {
    constexpr uint64_t kAltos = 0xF0F0F0F0F0F0F0F0ull, kTres = 0x3030303030303030ull;
    if ((x & kAltos) != kTres || ((x + 0x0606060606060606ull) & kAltos) != kTres) return false;
    uint64_t d = x - kTres;
    d = d * 10 + (d >> 8);                   // pairs of digits in alternate bytes
    d = (((d & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((d >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
    v = d;
    return true;
}
inline bool OitoDigitos(const char* p, uint64_t& v) {
    uint64_t x;
    std::memcpy(&x, p, 8);
    return OitoDigitosDe(x, v);
}

// One to sixteen digits with eight bytes readable from s.data(): one or two words, the first
// digits at the first word's high end with zeros before them.
[[gnu::always_inline]] inline bool DigitosEmPalavras(std::string_view s, int64_t& n) {
    const size_t t = s.size();
    const size_t primeiros = t > 8 ? t - 8 : t;
    uint64_t x, v;
    std::memcpy(&x, s.data(), 8);
    x = (x << (8 * (8 - primeiros))) | ((0x3030303030303030ull >> (8 * primeiros - 1)) >> 1);
    if (!OitoDigitosDe(x, v)) return false;
    if (t > 8) {
        uint64_t baixos;
        if (!OitoDigitos(s.data() + t - 8, baixos)) return false;
        v = v * 100000000 + baixos;
    }
    n = static_cast<int64_t>(v);
    return true;
}
// NumeroDe of the fields the words do not take: empty, longer than sixteen, or short near the
// end of readable memory.
bool NumeroLongoDe(std::string_view s, int64_t& n, const char* legivelAte);
// All digits, leading zeros allowed, below 10^18. legivelAte, when given, is where the memory
// that may be read past s ends (the end of its line): the first digits are then read as one word.
[[gnu::always_inline]] inline bool NumeroDe(std::string_view s, int64_t& n, const char* legivelAte = nullptr) {
    const size_t t = s.size();
    if (t - 1 < 16 && (t >= 8 || (legivelAte && legivelAte - s.data() >= 8))) return DigitosEmPalavras(s, n);
    return NumeroLongoDe(s, n, legivelAte);
}
// The digits of a text, in order.
std::string DigitosDe(std::string_view s);

// The order of a date field's digits.
enum class TFormatoData { DDMMAAAA, AAAAMMDD, DDMMAA20, DDMMAA, AAMMDD };
// A date field's digits as a date; false when they are not a valid date. Two-digit years of
// DDMMAA and AAMMDD fall in the 100 years that start 50 before the workstation's year.
bool DataDe(std::string_view s, TFormatoData formato, double& data, int anoBase = 0);
// The first of those 100 years (anoBase of DataDe; 0 there means: ask the clock).
int AnoBaseDoisDigitos();

// Windows-1252 bytes as a message shows them: decoded, control bytes written as \xNN so that a
// NUL or a line end in a bad value can neither cut nor break the text.
std::string TextoVisivel(std::string_view bytes);

// A field that did not convert: where it is and what it held (decoded, control bytes escaped).
enum class TTipoInvalido : uint8_t { Data, Valor, Numero };
struct TCampoInvalido {
    int linha = 0;
    int de = 0, ate = 0;
    std::string texto;
    TTipoInvalido tipo = TTipoInvalido::Numero;
    int tamanho = -1;   // >= 0: a short record of that length (texto unused)
    int esperado = 0;
};
TCampoInvalido Invalido(const TLinha& linha, int de, int ate, std::string_view texto, TTipoInvalido tipo);

// Arquivo de retorno, linha 7, posições 155-162: "31022025" não é uma data válida.
std::string MensagemConversao(const TCampoInvalido& c);
// Linha 12, posições 147-152: "31A224"  /  Linha 40: registro com 200 posições, esperadas 240
std::string EntradaAviso(const TCampoInvalido& c);
// The warning listing the entries (at most 20, then "...").
std::string AvisoCamposInvalidos(const std::vector<TCampoInvalido>& entradas);
// The warning at the end of a reading: the entries, when there are any, and, when semTrailer is
// a line's number, that the file has no trailer and that line was read as a record.
std::string AvisoFimDaLeitura(const std::vector<TCampoInvalido>& entradas, int semTrailer);

// Windows-1252 bytes appended to a UTF-8 text.
void AcrescentaTexto(std::string& destino, std::string_view bytes);

}  // namespace vorna
