// The values of a parsed return record and their conversions from the line's fields.
#include "banking/returns/U_RegistroRetorno.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "host/api/HostRetorno.h"
#include "platform/base/Text.h"

namespace vorna {

int LarguraColuna(TColuna c) { return kColunaRetorno[c].largura; }
const char* NomeColuna(TColuna c) { return kColunaRetorno[c].nome; }

TRegistroRetorno::TRegistroRetorno() {
    for (int c = 0; c < kTotalColunas; ++c) {
        const int largura = LarguraColuna(static_cast<TColuna>(c));
        largura_[c] = largura > 0 ? static_cast<uint16_t>(largura) : UINT16_MAX;
    }
}

void TRegistroRetorno::Limpa(const TLinha& l, int esperado) {
#pragma GCC unroll 32
    for (TValor& v : col) v.tipo = TTipoValor::Intocado;
    linha = l.numero;
    linhaDe_ = l.bytes.data();
    linhaAte_ = l.Fim();
    busca = TBusca::Nenhuma;
    chave = 0;
    rastreamento.clear();
    preenche = {};
    tamanho = l.Tamanho();
    tamanhoEsperado = esperado;
    erro.reset();
    avisos.clear();
}

void TRegistroRetorno::TextoGuardado(TColuna c, std::string_view bytes) {
    guardado_[c].assign(bytes);
    Texto(c, guardado_[c]);
}

std::string_view TRegistroRetorno::DigitosGuardados(TColuna c, std::string_view campo) {
    std::string& g = guardado_[c];
    if (g.size() < campo.size()) g.resize(campo.size());   // the digits are written in place
    char* const digitos = g.data();
    size_t n = 0;
    for (char ch : campo) {
        digitos[n] = ch;
        n += static_cast<unsigned char>(ch - '0') <= 9;
    }
    Texto(c, std::string_view(digitos, n));
    return std::string_view(digitos, n);
}

std::string_view TRegistroRetorno::Digitos(TColuna c, std::string_view campo, const char* legivelAte) {
#if defined(__SSE2__)
    if (!campo.empty() && campo.size() <= 32 && legivelAte - campo.data() >= 32) {
        const uint32_t m = MascaraDeDigitos(campo.data(), campo.size());
        if (m == 0) {
            Texto(c, {});
            return {};
        }
        const int primeiro = __builtin_ctz(m);
        const uint32_t seguidos = m >> primeiro;
        if ((seguidos & (seguidos + 1)) == 0) {   // one run of digits: a view of the field
            const std::string_view digitos = campo.substr(static_cast<size_t>(primeiro),
                                                          static_cast<size_t>(32 - __builtin_clz(seguidos)));
            Texto(c, digitos);
            return digitos;
        }
    }
#endif
    return DigitosGuardados(c, campo);
}

void TRegistroRetorno::TextoUtf8(TColuna c, std::string_view texto) {
    std::string& g = guardado_[c];
    const int largura = LarguraColuna(c);
    if (largura > 0 && static_cast<int>(texto.size()) > largura && Length(texto) > largura)
        g = Copy(texto, 1, largura);
    else
        g.assign(texto);
    Aponta(c, g, true);
}

namespace {

// n bytes, sizeof(P) <= n <= 2 * sizeof(P), as two words that may overlap.
template <typename P>
inline void CopiaEmDuasPalavras(char* d, const char* s, size_t n) {
    P a, b;
    std::memcpy(&a, s, sizeof a);
    std::memcpy(&b, s + n - sizeof b, sizeof b);
    std::memcpy(d, &a, sizeof a);
    std::memcpy(d + n - sizeof b, &b, sizeof b);
}

// Copies n bytes without a library call for the short pieces of a joined text, reading and
// writing nothing outside them.
inline void CopiaCurta(char* d, const char* s, size_t n) {
    if (n > 16) {
        std::memcpy(d, s, n);
    } else if (n >= 8) {
        CopiaEmDuasPalavras<uint64_t>(d, s, n);
    } else if (n >= 4) {
        CopiaEmDuasPalavras<uint32_t>(d, s, n);
    } else if (n > 0) {
        d[0] = s[0];
        d[n >> 1] = s[n >> 1];
        d[n - 1] = s[n - 1];
    }
}

}  // namespace

inline char* TRegistroRetorno::Poe(char* p, const char* fim, TColuna c) const {
    const TValor& v = col[c];
    if (v.tipo == TTipoValor::Inteiro && v.texto.empty()) {
        char numero[24];
        const size_t k = static_cast<size_t>(std::to_chars(numero, numero + sizeof numero, v.n).ptr - numero);
        const size_t cabe = std::min(k, static_cast<size_t>(fim - p));
        CopiaCurta(p, numero, cabe);
        return p + cabe;
    }
    if (v.tipo != TTipoValor::Texto && v.tipo != TTipoValor::Inteiro) return p;
    const size_t cabe = std::min(v.texto.size(), static_cast<size_t>(fim - p));
    CopiaCurta(p, v.texto.data(), cabe);
    return p + cabe;
}

// The pieces are the line's bytes, numbers and ASCII literals, so the joined bytes are
// Windows-1252 like the line and the width counts bytes. They are written in place and cut to
// the column's width at the end.
void TRegistroRetorno::Junta(TColuna c, std::span<const TParte> partes) {
    char* const junto = AreaJunta(c);
    const char* const fim = junto + kJuntoMaximo;
    char* p = junto;
    for (const TParte& parte : partes) {
        if (parte.coluna != kTotalColunas) {
            p = Poe(p, fim, parte.coluna);
        } else {
            const size_t cabe = std::min(parte.literal.size(), static_cast<size_t>(fim - p));
            CopiaCurta(p, parte.literal.data(), cabe);
            p += cabe;
        }
    }
    const size_t n = std::min(static_cast<size_t>(p - junto), static_cast<size_t>(largura_[c]));
    Aponta(c, std::string_view(junto, n), false);
}

void TRegistroRetorno::Invalida(const TLinha& l, int de, int ate, std::string_view s, TTipoInvalido tipo) {
    Erro(Invalido(l, de, ate, s, tipo));
}

void TRegistroRetorno::Avisa(const TLinha& l, int de, int ate, std::string_view s, TTipoInvalido tipo) {
    avisos.push_back(Invalido(l, de, ate, s, tipo));
}

void TRegistroRetorno::ValorNaoNumerico(TColuna c, const TLinha& l, int de, int ate, std::string_view s,
                                        bool zeroSeInvalido) {
    if (s.empty()) {
        if (zeroSeInvalido) Centavos(c, 0);
        else Nulo(c);
    } else if (zeroSeInvalido) {
        Centavos(c, 0);
        Avisa(l, de, ate, s, TTipoInvalido::Valor);
    } else {
        Invalida(l, de, ate, s, TTipoInvalido::Valor);
    }
}

std::string TRegistroRetorno::TextoDe(TColuna c) const {
    const TValor& v = col[c];
    switch (v.tipo) {
        case TTipoValor::Texto: {
            if (v.utf8) return std::string(v.texto);
            std::string s;
            AcrescentaTexto(s, v.texto);
            return s;
        }
        case TTipoValor::Inteiro: return std::to_string(v.n);
        default: return {};
    }
}

// The account summaries, the commonest joins, written without walking a list of pieces. Their
// pieces are mostly the line's own bytes, with room on the line past each: those are copied
// sixteen bytes at a time, the extra bytes overwritten by what follows or left past the text's end.
template <size_t N>
inline void TRegistroRetorno::JuntaComSeparadores(TColuna c, const TColuna (&pecas)[N], const char (&separadores)[N]) {
    const char* origem[N];
    size_t tamanho[N], total = 0;
    // a piece of at most sixteen bytes may be copied sixteen at a time when they lie on the line
    const auto de = reinterpret_cast<uintptr_t>(linhaDe_);
    const uintptr_t folga = static_cast<uintptr_t>(linhaAte_ - linhaDe_) - 16;
    bool naLinha = linhaAte_ - linhaDe_ >= 16;
    for (size_t k = 0; k < N; ++k) {
        const TValor& v = col[pecas[k]];
        const bool inteiro = v.tipo == TTipoValor::Inteiro;
        tamanho[k] = inteiro || v.tipo == TTipoValor::Texto ? v.texto.size() : 0;
        origem[k] = tamanho[k] ? v.texto.data() : linhaDe_;   // nothing to copy: any bytes of the line
        naLinha &= !(inteiro && tamanho[k] == 0) &&   // a number without its digits
                   tamanho[k] <= 16 && reinterpret_cast<uintptr_t>(origem[k]) - de <= folga;
        total += tamanho[k];
    }
    if (naLinha && total + N - 1 <= kJuntoMaximo) {
        char* const junto = AreaJunta(c);   // room for sixteen bytes past the widest text
        char* p = junto;
        for (size_t k = 0; k < N; ++k) {
            std::memcpy(p, origem[k], 16);
            p += tamanho[k];
            if (k + 1 < N) *p++ = separadores[k];
        }
        const size_t n = std::min(static_cast<size_t>(p - junto), static_cast<size_t>(largura_[c]));
        Aponta(c, std::string_view(junto, n), false);
        return;
    }
    char* const junto = AreaJunta(c);
    const char* const fim = junto + kJuntoMaximo;
    char* p = Poe(junto, fim, pecas[0]);
    for (size_t k = 1; k < N; ++k) {
        *p = separadores[k - 1];   // there is room past fim
        p += p < fim;
        p = Poe(p, fim, pecas[k]);
    }
    const size_t n = std::min(static_cast<size_t>(p - junto), static_cast<size_t>(largura_[c]));
    Aponta(c, std::string_view(junto, n), false);
}

void TRegistroRetorno::CampoTotalCompleto() {
    static constexpr TColuna kPecas[] = {cBANCO, cAGENCIA, cDIGITO_AGENCIA, cCONTA_CORRENTE, cDIGITO_CONTA_CORRENTE};
    JuntaComSeparadores(cCAMPO_TOTAL, kPecas, "/-/-");
}

void TRegistroRetorno::CampoTotalBancoAgenciaConta() {
    static constexpr TColuna kPecas[] = {cBANCO, cAGENCIA, cCONTA_CORRENTE};
    JuntaComSeparadores(cCAMPO_TOTAL, kPecas, "//");
}

void TRegistroRetorno::CampoTotalBancoNome() {
    static constexpr TParte kPartes[] = {cBANCO, "/", cFORNECEDOR};
    Junta(cCAMPO_TOTAL, kPartes);
}

}  // namespace vorna
