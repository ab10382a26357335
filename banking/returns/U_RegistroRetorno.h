// One payment record of a return file as its layout's parser reads it: the values of the result
// row's columns, the item key to look up, what the lookup's answer fills in, and the fields that
// did not convert. The parser works on the line alone; the processor looks the item up and posts
// the row (U_ProcessarRetorno).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "banking/returns/U_ArquivoRetorno.h"

namespace vorna {

// The result columns, in the order of the host's select.
enum TColuna : uint8_t {
    cID, cSITUACAO, cCGC, cFORNECEDOR, cBANCO, cAGENCIA, cDIGITO_AGENCIA, cCONTA_CORRENTE,
    cDIGITO_CONTA_CORRENTE, cCAMPO_TOTAL, cNUMERO_PAGAMENTO, cVALOR_DOCUMENTO, cVALOR_PAGAMENTO,
    cTIPO_DOCUMENTO, cFORMA_PAGAMENTO, cDATA_VENCIMENTO, cDATA_PAGAMENTO, cIR1, cIR2, cIR3, cIR4, cIR5,
    cNUMERO_TITULO, cTIPO, cCODIGO_BANCO, cID_TITULO_PAGAR_MODALIDADE, cPROCESSAR, cAGENDAMENTO,
    kTotalColunas
};

enum class TTipoValor : uint8_t { Intocado, Nulo, Texto, Inteiro, Centavos, Data };

// A column's value. A text is a view: into the line being read (Windows-1252 bytes, decoded
// only when the row is posted) or into the record's own storage.
struct TValor {
    TTipoValor tipo = TTipoValor::Intocado;
    bool utf8 = false;        // Texto: already UTF-8 (else Windows-1252)
    int64_t n = 0;            // Inteiro, Centavos
    double data = 0;          // Data
    std::string_view texto;   // Texto; Inteiro: its digits when read from the line (else empty)
};

// A piece of a composed text: a column's value as the row shows it, or a literal.
struct TParte {
    constexpr TParte(TColuna c) : coluna(c) {}
    constexpr TParte(const char* s) : literal(s) {}
    TColuna coluna = kTotalColunas;
    std::string_view literal;
};

// Where the item is looked up.
enum class TBusca : uint8_t {
    Nenhuma,        // no lookup: the record gives no row
    Item,           // ITEM_PAGAMENTO_ELETRONICO by the item key
    Transferencia,  // ITEM_PAGAMENTO_TRANSFERENCIA by the transfer key
    Rastreamento    // TITULO_PAGAR_MODALIDADE by the tracking code (text)
};

// What the found row fills in.
struct TPreenchimento {
    bool numeroTituloDoItem = false;        // NUMERO_TITULO := found SEQUENCIAL_TITULO_PAGAR
    bool numeroTituloDaTransferencia = false;  // NUMERO_TITULO := the transfer key
    bool modalidadeDoItem = false;          // ID_TITULO_PAGAR_MODALIDADE := found value (0 when none)
    bool tipoXSemModalidade = false;        // TIPO := "X" when the modality is 0
    bool numeroPagamentoDaModalidade = false;  // NUMERO_PAGAMENTO := the modality's item, or "0"
};

// A field of digits that are v's value, without the zeros that lead it: its last as many digits
// as v has (one for 0).
inline std::string_view SemZerosAEsquerda(uint64_t v, std::string_view digitos) {
    static constexpr uint64_t kPotencias[] = {1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull,
                                              10000000ull, 100000000ull, 1000000000ull, 10000000000ull,
                                              100000000000ull, 1000000000000ull, 10000000000000ull,
                                              100000000000000ull, 1000000000000000ull, 10000000000000000ull,
                                              100000000000000000ull, 1000000000000000000ull};
    const uint64_t u = v | 1;   // 0 has one digit, as 1 has
    const int t = ((64 - __builtin_clzll(u)) * 1233) >> 12;   // floor(log10(u)), or one less
    const size_t k = static_cast<size_t>(t) + (u >= kPotencias[t]);
    const size_t mostrados = std::min(k, digitos.size());
    return std::string_view(digitos.data() + (digitos.size() - mostrados), mostrados);
}

class TRegistroRetorno {
public:
    std::array<TValor, kTotalColunas> col;
    int linha = 0;
    TBusca busca = TBusca::Nenhuma;
    int64_t chave = 0;
    std::string rastreamento;
    TPreenchimento preenche;
    int anoBase = 0;                        // two-digit years: see DataDe
    int tamanho = 0, tamanhoEsperado = 0;   // a shorter record is noted in the warning
    std::optional<TCampoInvalido> erro;     // ends the call when the record gives a row
    std::vector<TCampoInvalido> avisos;     // listed at the end when the record gives a row

    TRegistroRetorno();
    // Ready for the next line (keeps the texts' storage).
    void Limpa(const TLinha& l, int esperado);

    void Nulo(TColuna c) { col[c].tipo = TTipoValor::Nulo; }
    void Inteiro(TColuna c, int64_t v) {
        col[c].tipo = TTipoValor::Inteiro;
        col[c].n = v;
        col[c].texto = {};
    }
    // A text column from bytes of the line being read (or a literal, or storage that outlives
    // the record's posting), cut to the column's width; an empty text is Null.
    void Texto(TColuna c, std::string_view bytes) {
        if (bytes.size() > largura_[c]) bytes = bytes.substr(0, largura_[c]);   // one byte per character
        Aponta(c, bytes, false);
    }
    // A text column from a UTF-8 text, kept by the record.
    void TextoUtf8(TColuna c, std::string_view texto);
    // A text column from Windows-1252 bytes, kept by the record.
    void TextoGuardado(TColuna c, std::string_view bytes);
    // A text column joined from the pieces (file bytes and ASCII), cut to the column's width.
    void Junta(TColuna c, std::span<const TParte> partes);
    void Junta(TColuna c, std::initializer_list<TParte> partes) { Junta(c, std::span(partes.begin(), partes.size())); }
    // The digits of a field as the column's text; the view returned holds them all (the column
    // is cut to its width). Digits that stand together in the field, as in a key with a letter
    // before its number, are the field's own bytes; scattered ones are kept by the record.
    // legivelAte: where the memory that may be read past the field ends (its line's end).
    std::string_view Digitos(TColuna c, std::string_view campo, const char* legivelAte);
    // A trimmed field as text.
    void Campo(TColuna c, const TLinha& l, int de, int ate) { Texto(c, l.Campo(de, ate)); }
    // Two-position codes side by side from position de into the columns from `primeira` on,
    // each trimmed as Campo trims it.
    void Codigos(TColuna primeira, int quantos, const TLinha& l, int de) {
        for (int k = 0; k < quantos; ++k) {
            std::string_view s = l.Bruto(de + 2 * k, de + 2 * k + 1);
            if (s.size() == 2) {
                const bool primeiro = !EhBranco(s[0]), segundo = !EhBranco(s[1]);
                if (!segundo) s = s.substr(0, primeiro);
                else if (!primeiro) s = s.substr(1);
            } else if (!s.empty() && EhBranco(s[0])) {
                s = {};
            }
            Texto(static_cast<TColuna>(primeira + k), s);
        }
    }
    // A number column from a field: blank is Null, digits a number, anything else the error.
    void Numero(TColuna c, const TLinha& l, int de, int ate) {
        std::string_view s = l.Campo(de, ate);
        int64_t n;
        if (s.empty()) Nulo(c);
        else if (NumeroDe(s, n, l.Fim())) InteiroDosDigitos(c, n, s);
        else Invalida(l, de, ate, s, TTipoInvalido::Numero);
    }
    // An amount of two implied decimals: blank is Null, digits whole cents, anything else the
    // error (or, with zeroWhenInvalid, 0 and a warning entry).
    void Valor(TColuna c, const TLinha& l, int de, int ate, bool zeroSeInvalido = false) {
        std::string_view s = l.Campo(de, ate);
        int64_t n;
        if (!s.empty() && NumeroDe(s, n, l.Fim())) Centavos(c, n);
        else ValorNaoNumerico(c, l, de, ate, s, zeroSeInvalido);
    }
    // A due date: zeros or blank leave it empty; one that does not convert too, with a warning.
    void Vencimento(TColuna c, const TLinha& l, int de, int ate, TFormatoData f) {
        std::string_view s = l.Campo(de, ate);
        double d;
        if (s.empty() || SoZeros(s)) return;
        if (DataLida(c, s, f, d)) Data(c, d);
        else Avisa(l, de, ate, s, TTipoInvalido::Data);
    }
    // A payment date that must convert: anything else is the error.
    void DataObrigatoria(TColuna c, const TLinha& l, int de, int ate, TFormatoData f) {
        DataObrigatoria(c, l, de, ate, l.Campo(de, ate), f);
    }
    // The same with the field already read (s: positions de..ate of l, trimmed).
    void DataObrigatoria(TColuna c, const TLinha& l, int de, int ate, std::string_view s, TFormatoData f) {
        double d;
        if (DataLida(c, s, f, d)) Data(c, d);
        else Invalida(l, de, ate, s, TTipoInvalido::Data);
    }
    // The column's value as the row shows it, in UTF-8 ("" when empty).
    std::string TextoDe(TColuna c) const;
    // A code column's bytes ("" when empty); codes are compared with ASCII codes.
    std::string_view Codigo(TColuna c) const {
        return col[c].tipo == TTipoValor::Texto ? col[c].texto : std::string_view();
    }
    // A column that reads the same field as one read before it: that one's value (any error its
    // reading noted is the record's already).
    void Repete(TColuna c, TColuna lida) { col[c] = col[lida]; }
    // A value read once for many records, as from a lote header, with the first error of that
    // reading, which becomes this record's where it had none before.
    void Copia(TColuna c, const TRegistroRetorno& de) {
        col[c] = de.col[c];
        if (de.erro) Erro(*de.erro);
    }
    // BANCO "/" AGENCIA "-" DIGITO_AGENCIA "/" CONTA_CORRENTE "-" DIGITO_CONTA_CORRENTE
    void CampoTotalCompleto();
    // BANCO "/" AGENCIA "/" CONTA_CORRENTE
    void CampoTotalBancoAgenciaConta();
    // BANCO "/" FORNECEDOR
    void CampoTotalBancoNome();
    void Erro(TCampoInvalido c) {
        if (!erro) erro = std::move(c);
    }

private:
    // The digits of a field, kept by the record (see Digitos).
    std::string_view DigitosGuardados(TColuna c, std::string_view campo);
    // Storage for a joined text, with room past the widest for the last piece.
    static constexpr size_t kJuntoMaximo = 128, kJuntoFolga = 32;
    char* AreaJunta(TColuna c) {
        std::string& g = guardado_[c];
        if (g.size() < kJuntoMaximo + kJuntoFolga) g.resize(kJuntoMaximo + kJuntoFolga);
        return g.data();
    }
    // The pieces' values joined by the one-byte separators between them, cut to the width.
    template <size_t N>
    [[gnu::always_inline]] inline void JuntaComSeparadores(TColuna c, const TColuna (&pecas)[N], const char (&separadores)[N]);
    // A column's value as a joined text shows it, written at p, cut at fim.
    [[gnu::always_inline]] inline char* Poe(char* p, const char* fim, TColuna c) const;
    void Aponta(TColuna c, std::string_view texto, bool utf8) {
        TValor& v = col[c];
        v.tipo = texto.empty() ? TTipoValor::Nulo : TTipoValor::Texto;
        v.utf8 = utf8;
        v.texto = texto;
    }
    // The number with its digits (all digits, v their value), for the texts that join it.
    void InteiroDosDigitos(TColuna c, int64_t v, std::string_view digitos) {
        col[c].tipo = TTipoValor::Inteiro;
        col[c].n = v;
        col[c].texto = SemZerosAEsquerda(static_cast<uint64_t>(v), digitos);
    }
    void Centavos(TColuna c, int64_t v) {
        col[c].tipo = TTipoValor::Centavos;
        col[c].n = v;
    }
    void Data(TColuna c, double d) {
        col[c].tipo = TTipoValor::Data;
        col[c].data = d;
    }
    // DataDe, remembering the last valid date of each date column by its bytes: the dates of a
    // file repeat from record to record.
    bool DataLida(TColuna c, std::string_view s, TFormatoData f, double& d) {
        const unsigned k = static_cast<unsigned>(c) - cDATA_VENCIMENTO;
        if (k > 1 || s.empty() || s.size() > 8) return DataDe(s, f, d, anoBase);
        uint64_t bruto = 0;
        if (s.size() == 8) {   // the usual dates: one load, or two that overlap (the length tells them apart)
            std::memcpy(&bruto, s.data(), 8);
        } else if (s.size() >= 4) {
            uint32_t primeiros, ultimos;
            std::memcpy(&primeiros, s.data(), 4);
            std::memcpy(&ultimos, s.data() + s.size() - 4, 4);
            bruto = primeiros | (static_cast<uint64_t>(ultimos) << 32);
        } else {
            std::memcpy(&bruto, s.data(), s.size());
        }
        TDataLida& u = datasLidas_[k];
        if (u.bruto == bruto && u.tamanho == s.size() && u.formato == f && u.anoBase == anoBase) {
            d = u.data;
            return true;
        }
        if (!DataDe(s, f, d, anoBase)) return false;
        u = {bruto, s.size(), f, anoBase, d};
        return true;
    }
    struct TDataLida {
        uint64_t bruto = 0;
        size_t tamanho = 0;   // 0: none yet
        TFormatoData formato = TFormatoData::DDMMAAAA;
        int anoBase = 0;
        double data = 0;
    };
    std::array<TDataLida, 2> datasLidas_;   // DATA_VENCIMENTO, DATA_PAGAMENTO
    // The field that ends the call / goes into the warning (kept out of the callers' fast paths).
    [[gnu::cold]] void Invalida(const TLinha& l, int de, int ate, std::string_view s, TTipoInvalido tipo);
    [[gnu::cold]] void Avisa(const TLinha& l, int de, int ate, std::string_view s, TTipoInvalido tipo);
    // A blank or invalid amount (see Valor).
    void ValorNaoNumerico(TColuna c, const TLinha& l, int de, int ate, std::string_view s, bool zeroSeInvalido);
    const char* linhaDe_ = nullptr;   // the line being read (Limpa)
    const char* linhaAte_ = nullptr;
    std::array<std::string, kTotalColunas> guardado_;
    std::array<uint16_t, kTotalColunas> largura_;   // a text column's width; the others unbounded
};

// The width of a text column (0 for the others).
int LarguraColuna(TColuna c);
const char* NomeColuna(TColuna c);

}  // namespace vorna
