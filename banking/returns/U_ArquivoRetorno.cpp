// Return files in memory, field slicing and the locale-free conversions of their digits.
#include "banking/returns/U_ArquivoRetorno.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/base/Cp1252.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"

namespace vorna {

TArquivoRetorno TArquivoRetorno::Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível abrir o arquivo \"" + caminho + "\"");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EInOutError("Erro de leitura no arquivo \"" + caminho + "\"");
    return DeBytes(std::move(bytes));
}

TArquivoRetorno TArquivoRetorno::DeBytes(std::string bytes) {
    TArquivoRetorno a;
    a.bytes_ = std::move(bytes);
    a.Divide();
    return a;
}

void TArquivoRetorno::Divide() {
    const char* p = bytes_.data();
    const size_t n = bytes_.size();
    size_t inicio = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\n' && c != '\r') continue;
        linhas_.push_back({static_cast<uint32_t>(inicio), static_cast<uint32_t>(i - inicio)});
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
        inicio = i + 1;
    }
    if (inicio < n) linhas_.push_back({static_cast<uint32_t>(inicio), static_cast<uint32_t>(n - inicio)});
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
static int AnoDeDoisDigitos(int aa) {
    const int base = YearOf(Date()) - 50;
    int ano = base - base % 100 + aa;
    if (ano < base) ano += 100;
    return ano;
}

bool DataDe(std::string_view s, TFormatoData formato, double& data) {
    const bool longo = formato == TFormatoData::DDMMAAAA || formato == TFormatoData::AAAAMMDD;
    if (s.size() != (longo ? 8u : 6u) || !SoDigitos(s)) return false;
    int dia = 0, mes = 0, ano = 0;
    switch (formato) {
        case TFormatoData::DDMMAAAA: dia = Par(s, 0); mes = Par(s, 2); ano = Par(s, 4) * 100 + Par(s, 6); break;
        case TFormatoData::AAAAMMDD: ano = Par(s, 0) * 100 + Par(s, 2); mes = Par(s, 4); dia = Par(s, 6); break;
        case TFormatoData::DDMMAA20: dia = Par(s, 0); mes = Par(s, 2); ano = 2000 + Par(s, 4); break;
        case TFormatoData::DDMMAA: dia = Par(s, 0); mes = Par(s, 2); ano = AnoDeDoisDigitos(Par(s, 4)); break;
        case TFormatoData::AAMMDD: ano = AnoDeDoisDigitos(Par(s, 0)); mes = Par(s, 2); dia = Par(s, 4); break;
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
