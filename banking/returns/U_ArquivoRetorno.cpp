// Return files read in blocks, field slicing and the locale-free conversions of their digits.
#include "banking/returns/U_ArquivoRetorno.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

constexpr size_t kBloco = 256 * 1024;

}  // namespace

TArquivoRetorno::TArquivoRetorno(TArquivoRetorno&& o) noexcept
    : fd_(o.fd_), bloco_(std::move(o.bloco_)), fim_(o.fim_), seguinte_(o.seguinte_), acabou_(o.acabou_),
      comecou_(o.comecou_), pendentes_(std::move(o.pendentes_)), primeiro_(o.primeiro_), anterior_(o.anterior_), lidas_(o.lidas_), caminho_(std::move(o.caminho_)) {
    o.fd_ = -1;
    o.fim_ = o.seguinte_ = o.primeiro_ = 0;
    o.acabou_ = true;
}

TArquivoRetorno::~TArquivoRetorno() {
    if (fd_ >= 0) ::close(fd_);
}

TArquivoRetorno TArquivoRetorno::Le(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EInOutError("Não foi possível abrir o arquivo \"" + caminho + "\": " + SysErrorMessage(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw EInOutError("\"" + caminho + "\" é uma pasta, não um arquivo de retorno");
    }
    TArquivoRetorno a;
    a.fd_ = fd;
    a.caminho_ = caminho;
    a.bloco_.resize(kBloco);
    return a;
}

TArquivoRetorno TArquivoRetorno::DeBytes(std::string bytes) {
    TArquivoRetorno a;
    a.bloco_ = std::move(bytes);
    a.fim_ = a.bloco_.size();
    a.acabou_ = true;
    return a;
}

// Keeps the lines not yet taken at the block's start, makes room (a line longer than the block
// doubles it) and reads what follows.
bool TArquivoRetorno::Carrega() {
    if (acabou_) return false;
    const size_t base = primeiro_ < pendentes_.size() ? pendentes_[primeiro_].inicio : seguinte_;
    if (base > 0) {
        std::memmove(bloco_.data(), bloco_.data() + base, fim_ - base);
        for (size_t i = primeiro_; i < pendentes_.size(); ++i) pendentes_[i].inicio -= base;
        fim_ -= base;
        seguinte_ -= base;
    }
    if (fim_ == bloco_.size()) bloco_.resize(bloco_.size() * 2);
    for (;;) {
        const ssize_t n = ::read(fd_, bloco_.data() + fim_, bloco_.size() - fim_);
        if (n > 0) {
            fim_ += static_cast<size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        const int erro = errno;
        acabou_ = true;
        ::close(fd_);
        fd_ = -1;
        if (n < 0) throw EInOutError("Erro de leitura no arquivo \"" + caminho_ + "\": " + SysErrorMessage(erro));
        return false;
    }
}

inline void TArquivoRetorno::Pendente(size_t de, size_t ate, size_t seguinte) {
    if (primeiro_ >= 64) {   // the lines taken go: the look-ahead stays a few lines long
        pendentes_.erase(pendentes_.begin(), pendentes_.begin() + static_cast<std::ptrdiff_t>(primeiro_));
        primeiro_ = 0;
    }
    pendentes_.push_back({de, ate - de});
    seguinte_ = seguinte;
    anterior_ = ate - de;
}

#if defined(__SSE2__)
// Whether none of the n bytes from p (n >= 16) is a byte up to CR: then none ends a line.
static bool SemFimDeLinha(const char* p, size_t n) {
    auto carrega = [p](size_t i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)); };
    auto sessentaEQuatro = [&](size_t i) {
        return _mm_min_epu8(_mm_min_epu8(carrega(i), carrega(i + 16)), _mm_min_epu8(carrega(i + 32), carrega(i + 48)));
    };
    __m128i menor = _mm_set1_epi8(static_cast<char>(0xFF));
    if (n >= 64) {   // sixty-four bytes a step, the last step overlapping the one before it
        size_t i = 0;
        for (; i + 64 < n; i += 64) menor = _mm_min_epu8(menor, sessentaEQuatro(i));
        menor = _mm_min_epu8(menor, sessentaEQuatro(n - 64));
    } else {
        size_t i = 0;
        for (; i + 16 < n; i += 16) menor = _mm_min_epu8(menor, carrega(i));
        menor = _mm_min_epu8(menor, carrega(n - 16));
    }
    const __m128i ateCr = _mm_set1_epi8('\r');
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(menor, ateCr), menor)) == 0;
}
#endif

// The first CR or LF from p on, or fim; sixteen bytes at a time where the processor can.
static const char* FimDeLinha(const char* p, const char* fim) {
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    auto fins = [&](const char* q) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_or_si128(_mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(b, lf));
    };
    // Sixty-four bytes with no byte up to CR (nor LF, which is below it) are passed over with one
    // test; where there is one, the exact search below takes over.
    const __m128i ateCr = _mm_set1_epi8('\r');
    for (; fim - p >= 64; p += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
        const __m128i menor = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(menor, ateCr), menor)) != 0) break;
    }
    for (; fim - p >= 32; p += 32) {   // two blocks per test: lines are long
        const __m128i a = fins(p), b = fins(p + 16);
        if (_mm_movemask_epi8(_mm_or_si128(a, b)) != 0) {
            const unsigned m = static_cast<unsigned>(_mm_movemask_epi8(a)) |
                               (static_cast<unsigned>(_mm_movemask_epi8(b)) << 16);
            return p + __builtin_ctz(m);
        }
    }
    for (; fim - p >= 16; p += 16) {
        const int m = _mm_movemask_epi8(fins(p));
        if (m != 0) return p + __builtin_ctz(static_cast<unsigned>(m));
    }
#endif
    for (; p < fim; ++p)
        if (*p == '\r' || *p == '\n') return p;
    return fim;
}

// Files saved by some editors begin with a UTF-8 byte-order mark; the first record starts after it.
void TArquivoRetorno::PulaMarcaDeOrdem() {
    comecou_ = true;
    while (fim_ - seguinte_ < 3 && Carrega()) {
    }
    if (fim_ - seguinte_ >= 3 && std::memcmp(bloco_.data() + seguinte_, "\xEF\xBB\xBF", 3) == 0) seguinte_ += 3;
}

void TArquivoRetorno::LinhaLonga(size_t tamanho, bool inteira) const {
    const int numero = lidas_ + static_cast<int>(pendentes_.size() - primeiro_) + 1;
    throw EConvertError("Arquivo de retorno, linha " + std::to_string(numero) + ": linha com " +
                        (inteira ? "" : "mais de ") + std::to_string(tamanho) +
                        " posições; nenhum registro bancário passa de 600 posições.");
}

bool TArquivoRetorno::Acha() {
    if (!comecou_) PulaMarcaDeOrdem();
#if defined(__SSE2__)
    // The records of a file have one length: a line as long as the one before it is found by one
    // test of its bytes for line ends and a look at the byte after it.
    if (anterior_ >= 16) {
        const char* p = bloco_.data();
        const size_t de = seguinte_, e = de + anterior_;
        if (e + 1 < fim_ && (p[e] == '\n' || p[e] == '\r') && SemFimDeLinha(p + de, anterior_)) {
            Pendente(de, e, p[e] == '\r' && p[e + 1] == '\n' ? e + 2 : e + 1);
            return true;
        }
    }
#endif
    for (;;) {
        const char* p = bloco_.data();
        const size_t de = seguinte_;
        const size_t e = static_cast<size_t>(FimDeLinha(p + de, p + fim_) - p);
        if (e - de > kLinhaMaxima) {
            const bool inteira = e < fim_ || acabou_;
            // While the block has room, its end or the file's is sought without growing it.
            if (!inteira && fim_ < bloco_.size()) {
                Carrega();
                continue;
            }
            LinhaLonga(inteira ? e - de : kLinhaMaxima, inteira);
        }
        if (e < fim_) {
            if (p[e] == '\n') {
                Pendente(de, e, e + 1);
                return true;
            }
            // a CR ends a line of its own, unless an LF follows it
            if (e + 1 < fim_) {
                Pendente(de, e, p[e + 1] == '\n' ? e + 2 : e + 1);
                return true;
            }
            if (!acabou_) {   // a CR at the block's end: the next byte decides
                Carrega();
                continue;
            }
            Pendente(de, e, e + 1);
            return true;
        }
        if (!acabou_) {   // reading moves the bytes: look again
            Carrega();
            continue;
        }
        if (de == fim_) return false;
        Pendente(de, fim_, fim_);
        return true;
    }
}

bool TArquivoRetorno::AchaOutra() {
    pendentes_.clear();
    primeiro_ = 0;
    return Acha();
}

bool TArquivoRetorno::AchaAte(int k) {
    while (static_cast<int>(pendentes_.size() - primeiro_) < k)
        if (!Acha()) return false;
    return true;
}

int TArquivoRetorno::ContaLinhas() {
    TLinha l;
    while (Proxima(l)) {
    }
    return lidas_;
}

bool NumeroLongoDe(std::string_view s, int64_t& n, const char* legivelAte) {
    // up to 18 digits are always below 10^18; past that, leading zeros are passed over first
    size_t i = 0;
    if (s.size() > 18) {
        for (uint64_t x; i + 18 < s.size(); i += 8) {   // eight zeros at a time: keys run long
            std::memcpy(&x, s.data() + i, 8);
            if (x != 0x3030303030303030ull) break;
        }
        while (i + 18 < s.size() && s[i] == '0') ++i;
        if (s.size() - i <= 16) return DigitosEmPalavras(s.substr(i), n);   // at least eleven digits left
    }
    if (s.empty() || s.size() - i > 18) return false;
    const char* p = s.data() + i;
    const char* const fim = s.data() + s.size();
    const size_t resto = static_cast<size_t>(fim - p) % 8;
    uint64_t v = 0;
    if (resto > 0 && (fim - p >= 8 || (legivelAte && legivelAte - p >= 8))) {
        // the first digits at the word's high end, zeros before them
        uint64_t x;
        std::memcpy(&x, p, 8);
        const unsigned desloca = static_cast<unsigned>(8 * (8 - resto));
        x = (x << desloca) | (0x3030303030303030ull >> (64 - desloca));
        if (!OitoDigitosDe(x, v)) return false;
        p += resto;
    } else {
        for (const char* primeiros = p + resto; p < primeiros; ++p) {
            const unsigned d = static_cast<unsigned char>(*p - '0');
            if (d > 9) return false;
            v = v * 10 + d;
        }
    }
    for (uint64_t oito; p < fim; p += 8) {
        if (!OitoDigitos(p, oito)) return false;
        v = v * 100000000 + oito;
    }
    n = static_cast<int64_t>(v);
    return true;
}

std::string DigitosDe(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

static int Par(std::string_view s, size_t i) { return (s[i] - '0') * 10 + (s[i + 1] - '0'); }

// The year of two digits in the 100 years that start 50 before the workstation's year.
int AnoBaseDoisDigitos() { return YearOf(Date()) - 50; }

static int AnoDeDoisDigitos(int aa, int base) {
    if (base == 0) base = AnoBaseDoisDigitos();
    int ano = base - base % 100 + aa;
    if (ano < base) ano += 100;
    return ano;
}

static int DiasDoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

// Days of the proleptic Gregorian calendar up to a date (any fixed origin: only differences count).
static constexpr int64_t DiasCivis(int ano, int mes, int dia) {
    const int a = ano - (mes <= 2);
    const int era = a / 400;
    const int anoDaEra = a - era * 400;
    const int diaDoAno = (153 * (mes + (mes > 2 ? -3 : 9)) + 2) / 5 + dia - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return static_cast<int64_t>(era) * 146097 + diaDaEra;
}

bool DataDe(std::string_view s, TFormatoData formato, double& data, int anoBase) {
    const bool longo = formato == TFormatoData::DDMMAAAA || formato == TFormatoData::AAAAMMDD;
    int dia = 0, mes = 0, ano = 0;
    uint64_t v;
    if (longo) {   // the eight digits at once
        if (s.size() != 8u || !OitoDigitos(s.data(), v)) return false;
        const int alto = static_cast<int>(v / 10000), baixo = static_cast<int>(v % 10000);
        if (formato == TFormatoData::DDMMAAAA) {
            dia = alto / 100, mes = alto % 100, ano = baixo;
        } else {
            ano = alto, mes = baixo / 100, dia = baixo % 100;
        }
    } else if (s.size() != 6u || !SoDigitos(s)) {
        return false;
    }
    switch (formato) {
        case TFormatoData::DDMMAAAA:
        case TFormatoData::AAAAMMDD: break;
        case TFormatoData::DDMMAA20: dia = Par(s, 0); mes = Par(s, 2); ano = 2000 + Par(s, 4); break;
        case TFormatoData::DDMMAA: dia = Par(s, 0); mes = Par(s, 2); ano = AnoDeDoisDigitos(Par(s, 4), anoBase); break;
        case TFormatoData::AAMMDD: ano = AnoDeDoisDigitos(Par(s, 0), anoBase); mes = Par(s, 2); dia = Par(s, 4); break;
    }
    if (ano < 1 || mes < 1 || mes > 12 || dia < 1 || dia > DiasDoMes(ano, mes)) return false;
    constexpr int64_t kOrigem = DiasCivis(1899, 12, 30);   // day 0 of TDateTime
    data = static_cast<double>(DiasCivis(ano, mes, dia) - kOrigem);
    return true;
}

void AcrescentaTexto(std::string& destino, std::string_view bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) destino.append(bytes);
    else destino += DecodeCp1252(bytes);
}

std::string TextoVisivel(std::string_view bytes) {
    std::string visivel;
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            visivel += c;
            continue;
        }
        static const char kHex[] = "0123456789ABCDEF";
        visivel += "\\x";
        visivel += kHex[u >> 4];
        visivel += kHex[u & 15];
    }
    std::string texto;
    AcrescentaTexto(texto, visivel);
    return texto;
}

TCampoInvalido Invalido(const TLinha& linha, int de, int ate, std::string_view texto, TTipoInvalido tipo) {
    TCampoInvalido c;
    c.linha = linha.numero;
    c.de = de;
    c.ate = ate;
    c.texto = TextoVisivel(texto);
    c.tipo = tipo;
    return c;
}

static std::string Posicoes(const TCampoInvalido& c) {
    if (c.de == c.ate) return "posição " + std::to_string(c.de);
    return "posições " + std::to_string(c.de) + "-" + std::to_string(c.ate);
}

std::string MensagemConversao(const TCampoInvalido& c) {
    const char* oque = c.tipo == TTipoInvalido::Data    ? "não é uma data válida."
                       : c.tipo == TTipoInvalido::Valor ? "não é um valor válido."
                                                        : "não é um número válido.";
    return "Arquivo de retorno, linha " + std::to_string(c.linha) + ", " + Posicoes(c) + ": \"" + c.texto +
           "\" " + oque;
}

std::string EntradaAviso(const TCampoInvalido& c) {
    if (c.tamanho >= 0)
        return "Linha " + std::to_string(c.linha) + ": registro com " + std::to_string(c.tamanho) +
               " posições, esperadas " + std::to_string(c.esperado);
    return "Linha " + std::to_string(c.linha) + ", " + Posicoes(c) + ": \"" + c.texto + "\"";
}

std::string AvisoCamposInvalidos(const std::vector<TCampoInvalido>& entradas) {
    constexpr size_t kMaximo = 20;
    std::string texto = "Atenção! Linhas do arquivo de retorno com campos inválidos:";
    for (size_t i = 0; i < entradas.size() && i < kMaximo; ++i) {
        texto += '\r';
        texto += EntradaAviso(entradas[i]);
    }
    if (entradas.size() > kMaximo) texto += "\r...";
    return texto;
}

std::string AvisoFimDaLeitura(const std::vector<TCampoInvalido>& entradas, int semTrailer) {
    std::string texto = entradas.empty() ? std::string() : AvisoCamposInvalidos(entradas);
    if (semTrailer > 0) {
        if (!texto.empty()) texto += "\r";
        texto += "Atenção! O arquivo de retorno não termina com o registro trailer: a última linha (linha " +
                 std::to_string(semTrailer) + ") foi lida como registro de detalhe. Verifique se o arquivo está completo.";
    }
    return texto;
}

}  // namespace vorna
