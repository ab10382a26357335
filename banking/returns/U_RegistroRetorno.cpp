// The values of a parsed return record and their conversions from the line's fields.
#include "banking/returns/U_RegistroRetorno.h"

#include "host/api/HostRetorno.h"
#include "platform/base/Text.h"

namespace vorna {

int LarguraColuna(TColuna c) { return kColunaRetorno[c].largura; }
const char* NomeColuna(TColuna c) { return kColunaRetorno[c].nome; }

void TRegistroRetorno::Limpa(const TLinha& l, int esperado) {
    for (TValor& v : col) {
        v.tipo = TTipoValor::Intocado;
        v.texto.clear();
    }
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

void TRegistroRetorno::Texto(TColuna c, std::string_view bytes) {
    TValor& v = col[c];
    v.texto.clear();
    const size_t largura = static_cast<size_t>(LarguraColuna(c));
    if (largura > 0 && bytes.size() > largura) bytes = bytes.substr(0, largura);   // one byte per character
    if (bytes.empty()) {
        v.tipo = TTipoValor::Nulo;
        return;
    }
    v.tipo = TTipoValor::Texto;
    AcrescentaTexto(v.texto, bytes);
}

void TRegistroRetorno::TextoUtf8(TColuna c, std::string_view texto) {
    TValor& v = col[c];
    const int largura = LarguraColuna(c);
    if (texto.empty()) {
        v.tipo = TTipoValor::Nulo;
        v.texto.clear();
        return;
    }
    v.tipo = TTipoValor::Texto;
    if (largura > 0 && static_cast<int>(texto.size()) > largura && Length(texto) > largura)
        v.texto = Copy(texto, 1, largura);
    else
        v.texto.assign(texto);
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
        case TTipoValor::Texto: return v.texto;
        case TTipoValor::Inteiro: return std::to_string(v.n);
        default: return {};
    }
}

void TRegistroRetorno::CampoTotalCompleto() {
    TextoUtf8(cCAMPO_TOTAL, TextoDe(cBANCO) + "/" + TextoDe(cAGENCIA) + "-" + TextoDe(cDIGITO_AGENCIA) + "/" +
                                TextoDe(cCONTA_CORRENTE) + "-" + TextoDe(cDIGITO_CONTA_CORRENTE));
}

void TRegistroRetorno::CampoTotalBancoNome() {
    TextoUtf8(cCAMPO_TOTAL, TextoDe(cBANCO) + "/" + TextoDe(cFORNECEDOR));
}

}  // namespace vorna
