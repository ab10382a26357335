// A payment return file in memory and the reading of its fixed-width fields. The file is
// Windows-1252, one byte per character, so positions slice bytes; only the texts that go into a
// result row are decoded. A field that lies past the end of a short line reads as what exists of
// it. Conversions never raise: a field that does not convert is reported as an invalid field,
// which the processor turns into the conversion error or a warning entry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

class TArquivoRetorno {
public:
    // The file's bytes; EInOutError when it cannot be opened.
    static TArquivoRetorno Le(const std::string& caminho);
    // A file made of the given bytes (tests, benchmarks).
    static TArquivoRetorno DeBytes(std::string bytes);
    TArquivoRetorno(TArquivoRetorno&& o) noexcept;
    TArquivoRetorno& operator=(TArquivoRetorno&&) = delete;

    // Lines end at CR LF, LF or CR; a last line without an end counts, an end at the file's end
    // adds no empty line.
    int Linhas() const { return static_cast<int>(linhas_.size()); }
    std::string_view Linha(int i) const { return bytes_.substr(linhas_[i].inicio, linhas_[i].tamanho); }

private:
    struct Faixa {
        uint32_t inicio, tamanho;
    };
    // The file mapped into memory (a regular file) or read into a text.
    struct Mapa {
        void* endereco = nullptr;
        size_t tamanho = 0;
        Mapa() = default;
        Mapa(Mapa&& o) noexcept : endereco(o.endereco), tamanho(o.tamanho) { o.endereco = nullptr; }
        Mapa& operator=(Mapa&&) = delete;
        ~Mapa();
    };
    TArquivoRetorno() = default;
    void Divide();
    Mapa mapa_;
    std::string texto_;
    std::string_view bytes_;
    std::vector<Faixa> linhas_;
};

// A line of the file with its number (1-based); reading past the file's end gives an empty line.
struct TLinha {
    std::string_view bytes;
    int numero = 0;

    // Positions de..ate (1-based, inclusive), without the blanks (and control bytes) at its ends.
    std::string_view Campo(int de, int ate) const;
    // Positions de..ate as they stand.
    std::string_view Bruto(int de, int ate) const;
    int Tamanho() const { return static_cast<int>(bytes.size()); }
};

// The blanks and control bytes at both ends removed.
std::string_view Apara(std::string_view s);
bool SoDigitos(std::string_view s);          // not empty, every byte 0-9
bool SoZeros(std::string_view s);            // not empty, every byte 0
// All digits, leading zeros allowed, below 10^18.
bool NumeroDe(std::string_view s, int64_t& n);
// The digits of a text, in order.
std::string DigitosDe(std::string_view s);

// The order of a date field's digits.
enum class TFormatoData { DDMMAAAA, AAAAMMDD, DDMMAA20, DDMMAA, AAMMDD };
// A date field's digits as a date; false when they are not a valid date. Two-digit years of
// DDMMAA and AAMMDD fall in the 100 years that start 50 before the workstation's year.
bool DataDe(std::string_view s, TFormatoData formato, double& data, int anoBase = 0);
// The first of those 100 years (anoBase of DataDe; 0 there means: ask the clock).
int AnoBaseDoisDigitos();

// A field that did not convert: where it is and what it held (decoded).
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

// Windows-1252 bytes appended to a UTF-8 text.
void AcrescentaTexto(std::string& destino, std::string_view bytes);

}  // namespace vorna
