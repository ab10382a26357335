// Return files in memory, field slicing and the locale-free conversions of their digits.
#include "banking/returns/U_ArquivoRetorno.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

namespace vorna {

TArquivoRetorno::Mapa::~Mapa() {
    if (endereco) ::munmap(endereco, tamanho);
}

TArquivoRetorno::TArquivoRetorno(TArquivoRetorno&& o) noexcept
    : mapa_(std::move(o.mapa_)), texto_(std::move(o.texto_)), linhas_(std::move(o.linhas_)) {
    bytes_ = mapa_.endereco ? std::string_view(static_cast<const char*>(mapa_.endereco), mapa_.tamanho)
                            : std::string_view(texto_);
    o.bytes_ = {};
}

// A regular file is mapped (no copy of its bytes); anything else is read.
TArquivoRetorno TArquivoRetorno::Le(const std::string& caminho) {
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw EInOutError("Não foi possível abrir o arquivo \"" + caminho + "\"");
    struct stat st {};
    TArquivoRetorno a;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED) {
            a.mapa_.endereco = p;
            a.mapa_.tamanho = static_cast<size_t>(st.st_size);
            a.bytes_ = std::string_view(static_cast<const char*>(p), a.mapa_.tamanho);
        }
    }
    if (!a.mapa_.endereco) {
        char bloco[65536];
        ssize_t n;
        while ((n = ::read(fd, bloco, sizeof bloco)) > 0) a.texto_.append(bloco, static_cast<size_t>(n));
        if (n < 0) {
            ::close(fd);
            throw EInOutError("Erro de leitura no arquivo \"" + caminho + "\"");
        }
        a.bytes_ = a.texto_;
    }
    ::close(fd);
    a.Divide();
    return a;
}

TArquivoRetorno TArquivoRetorno::DeBytes(std::string bytes) {
    TArquivoRetorno a;
    a.texto_ = std::move(bytes);
    a.bytes_ = a.texto_;
    a.Divide();
    return a;
}

void TArquivoRetorno::Divide() {
    const char* p = bytes_.data();
    const size_t n = bytes_.size();
    linhas_.reserve(n / 200 + 1);
    auto linha = [&](size_t de, size_t ate) {
        linhas_.push_back({static_cast<uint32_t>(de), static_cast<uint32_t>(ate - de)});
    };
    size_t inicio = 0;
    while (inicio < n) {
        const void* lf = std::memchr(p + inicio, '\n', n - inicio);
        const size_t fim = lf ? static_cast<size_t>(static_cast<const char*>(lf) - p) : n;
        // a CR ends a line of its own, unless an LF follows it
        while (const void* cr = std::memchr(p + inicio, '\r', fim - inicio)) {
            const size_t c = static_cast<size_t>(static_cast<const char*>(cr) - p);
            if (c + 1 == fim && lf) break;
            linha(inicio, c);
            inicio = c + 1;
        }
        if (!lf) {
            if (inicio < n) linha(inicio, n);
            break;
        }
        linha(inicio, fim > inicio && p[fim - 1] == '\r' ? fim - 1 : fim);
        inicio = fim + 1;
    }
}

static bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Apara(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && Branco(s[i])) ++i;
    while (n > i && Branco(s[n - 1])) --n;
    return s.substr(i, n - i);
}

std::string_view TLinha::Bruto(int de, int ate) const {
    if (de < 1 || ate < de || static_cast<size_t>(de) > bytes.size()) return {};
    return bytes.substr(de - 1, ate - de + 1);
}

std::string_view TLinha::Campo(int de, int ate) const { return Apara(Bruto(de, ate)); }

bool SoDigitos(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool SoZeros(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c != '0') return false;
    return true;
}

bool NumeroDe(std::string_view s, int64_t& n) {
    if (!SoDigitos(s)) return false;
    size_t i = 0;
    while (i + 1 < s.size() && s[i] == '0') ++i;
    if (s.size() - i > 18) return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) v = v * 10 + (s[i] - '0');
    n = v;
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

bool DataDe(std::string_view s, TFormatoData formato, double& data, int anoBase) {
    const bool longo = formato == TFormatoData::DDMMAAAA || formato == TFormatoData::AAAAMMDD;
    if (s.size() != (longo ? 8u : 6u) || !SoDigitos(s)) return false;
    int dia = 0, mes = 0, ano = 0;
    switch (formato) {
        case TFormatoData::DDMMAAAA: dia = Par(s, 0); mes = Par(s, 2); ano = Par(s, 4) * 100 + Par(s, 6); break;
        case TFormatoData::AAAAMMDD: ano = Par(s, 0) * 100 + Par(s, 2); mes = Par(s, 4); dia = Par(s, 6); break;
        case TFormatoData::DDMMAA20: dia = Par(s, 0); mes = Par(s, 2); ano = 2000 + Par(s, 4); break;
        case TFormatoData::DDMMAA: dia = Par(s, 0); mes = Par(s, 2); ano = AnoDeDoisDigitos(Par(s, 4), anoBase); break;
        case TFormatoData::AAMMDD: ano = AnoDeDoisDigitos(Par(s, 0), anoBase); mes = Par(s, 2); dia = Par(s, 4); break;
    }
    if (ano < 1) return false;
    TDateTime d;
    if (!TryEncodeDate(ano, mes, dia, d)) return false;
    data = d;
    return true;
}

void AcrescentaTexto(std::string& destino, std::string_view bytes) {
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    if (ascii) destino.append(bytes);
    else destino += DecodeCp1252(bytes);
}

TCampoInvalido Invalido(const TLinha& linha, int de, int ate, std::string_view texto, TTipoInvalido tipo) {
    TCampoInvalido c;
    c.linha = linha.numero;
    c.de = de;
    c.ate = ate;
    AcrescentaTexto(c.texto, texto);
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
    for (size_t i = 0; i < entradas.size() && i < kMaximo; ++i) texto += "\r" + EntradaAviso(entradas[i]);
    if (entradas.size() > kMaximo) texto += "\r...";
    return texto;
}

}  // namespace vorna
