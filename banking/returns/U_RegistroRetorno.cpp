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

void TRegistroRetorno::Limpa(const TLinha& l, int esperado) {
    for (TValor& v : col) v.tipo = TTipoValor::Intocado;
    linha = l.numero;
    busca = TBusca::Nenhuma;
    chave = 0;
    rastreamento.clear();
    preenche = {};
    tamanho = l.Tamanho();
    tamanhoEsperado = esperado;
    erro.reset();
    avisos.clear();
}

void TRegistroRetorno::Aponta(TColuna c, std::string_view texto, bool utf8) {
    TValor& v = col[c];
    v.tipo = texto.empty() ? TTipoValor::Nulo : TTipoValor::Texto;
    v.utf8 = utf8;
    v.texto = texto;
}

void TRegistroRetorno::Texto(TColuna c, std::string_view bytes) {
    const size_t largura = static_cast<size_t>(LarguraColuna(c));
    if (largura > 0 && bytes.size() > largura) bytes = bytes.substr(0, largura);   // one byte per character
    Aponta(c, bytes, false);
}

void TRegistroRetorno::TextoGuardado(TColuna c, std::string_view bytes) {
    guardado_[c].assign(bytes);
    Texto(c, guardado_[c]);
}

std::string_view TRegistroRetorno::DigitosGuardados(TColuna c, std::string_view campo) {
    std::string& g = guardado_[c];
    g.clear();
    for (char ch : campo)
        if (static_cast<unsigned char>(ch - '0') <= 9) g += ch;
    Texto(c, g);
    return g;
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

// The pieces are the line's bytes, numbers and ASCII literals, so the joined bytes are
// Windows-1252 like the line and the width counts bytes.
void TRegistroRetorno::Junta(TColuna c, std::span<const TParte> partes) {
    constexpr size_t kMaximo = 128;
    const size_t largura = LarguraColuna(c) > 0 ? std::min<size_t>(LarguraColuna(c), kMaximo) : kMaximo;
    std::string& g = guardado_[c];
    g.resize(largura);   // the joined bytes are written in place
    char* junto = g.data();
    size_t n = 0;
    auto acrescenta = [&](std::string_view s) {
        const size_t k = std::min(s.size(), largura - n);
        if (k == 1) junto[n] = s[0];   // the separators: no library call
        else std::memcpy(junto + n, s.data(), k);
        n += k;
    };
    for (const TParte& p : partes) {
        if (n == largura) break;
        if (p.coluna == kTotalColunas) {
            acrescenta(p.literal);
            continue;
        }
        const TValor& v = col[p.coluna];
        if (v.tipo == TTipoValor::Texto) {
            acrescenta(v.texto);
        } else if (v.tipo == TTipoValor::Inteiro && largura - n >= 20) {   // room for any int64
            n = static_cast<size_t>(std::to_chars(junto + n, junto + largura, v.n).ptr - junto);
        } else if (v.tipo == TTipoValor::Inteiro) {
            char numero[24];
            const auto r = std::to_chars(numero, numero + sizeof numero, v.n);
            acrescenta(std::string_view(numero, static_cast<size_t>(r.ptr - numero)));
        }
    }
    Aponta(c, std::string_view(junto, n), false);
}

void TRegistroRetorno::Numero(TColuna c, const TLinha& l, int de, int ate) {
    std::string_view s = l.Campo(de, ate);
    int64_t n;
    if (s.empty()) Nulo(c);
    else if (NumeroDe(s, n)) Inteiro(c, n);
    else Erro(Invalido(l, de, ate, s, TTipoInvalido::Numero));
}

void TRegistroRetorno::Valor(TColuna c, const TLinha& l, int de, int ate, bool zeroSeInvalido) {
    std::string_view s = l.Campo(de, ate);
    int64_t n;
    if (s.empty()) {
        if (zeroSeInvalido) {
            col[c].tipo = TTipoValor::Centavos;
            col[c].n = 0;
        } else {
            Nulo(c);
        }
        return;
    }
    if (NumeroDe(s, n)) {
        col[c].tipo = TTipoValor::Centavos;
        col[c].n = n;
    } else if (zeroSeInvalido) {
        col[c].tipo = TTipoValor::Centavos;
        col[c].n = 0;
        avisos.push_back(Invalido(l, de, ate, s, TTipoInvalido::Valor));
    } else {
        Erro(Invalido(l, de, ate, s, TTipoInvalido::Valor));
    }
}

void TRegistroRetorno::Vencimento(TColuna c, const TLinha& l, int de, int ate, TFormatoData f) {
    std::string_view s = l.Campo(de, ate);
    double d;
    if (s.empty() || SoZeros(s)) return;
    if (DataDe(s, f, d, anoBase)) {
        col[c].tipo = TTipoValor::Data;
        col[c].data = d;
    } else {
        avisos.push_back(Invalido(l, de, ate, s, TTipoInvalido::Data));
    }
}

void TRegistroRetorno::DataObrigatoria(TColuna c, const TLinha& l, int de, int ate, TFormatoData f) {
    std::string_view s = l.Campo(de, ate);
    double d;
    if (DataDe(s, f, d, anoBase)) {
        col[c].tipo = TTipoValor::Data;
        col[c].data = d;
    } else {
        Erro(Invalido(l, de, ate, s, TTipoInvalido::Data));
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

// The pieces of the summaries are built once, not per record.
void TRegistroRetorno::CampoTotalCompleto() {
    static constexpr TParte kPartes[] = {cBANCO, "/", cAGENCIA, "-", cDIGITO_AGENCIA, "/", cCONTA_CORRENTE, "-",
                                         cDIGITO_CONTA_CORRENTE};
    Junta(cCAMPO_TOTAL, kPartes);
}

void TRegistroRetorno::CampoTotalBancoNome() {
    static constexpr TParte kPartes[] = {cBANCO, "/", cFORNECEDOR};
    Junta(cCAMPO_TOTAL, kPartes);
}

}  // namespace vorna
