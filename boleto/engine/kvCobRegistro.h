// Collection-file records as tables of fields. A writer's record is a list of fields (first
// position, width, how it is padded, and a fixed text or a source function), checked to tile
// the record without gap or overlap; a reader's record is a list of (positions, conversion,
// target). Each bank's layout is data; this one builder and one reader serve all of them.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "boleto/engine/kvCobranca.h"

namespace vorna {

// How a field is brought to its width (through FormatarCampo).
enum class TkvPreenchimento {
    Numero,        // right-aligned, zero-filled
    Texto,         // left-aligned, blank-filled
    ZerosDireita,  // left-aligned, zero-filled on the right (the CEP)
    BrancosEsquerda,  // right-aligned, blank-filled
};

// What a writer's field reads: the collection, the first title (headers), the current title and
// the record counters.
struct TkvContextoRemessa {
    const TkvCobranca& cobranca;
    const TkvTitulo& primeiro;
    const TkvTitulo* titulo = nullptr;
    int indice = 0;   // of the current title, from 0
    int linhas = 0;   // lines written before this record
};

struct TkvCampoRemessa {
    using Fonte = std::string (*)(const TkvContextoRemessa&);
    constexpr TkvCampoRemessa(int ini, int tam, TkvPreenchimento p, const char* fixo)
        : inicio(ini), tamanho(tam), preenchimento(p), fixo(fixo), fonte(nullptr) {}
    constexpr TkvCampoRemessa(int ini, int tam, TkvPreenchimento p, Fonte f)
        : inicio(ini), tamanho(tam), preenchimento(p), fixo(nullptr), fonte(f) {}
    int inicio;
    int tamanho;
    TkvPreenchimento preenchimento;
    const char* fixo;
    Fonte fonte;
};

// The record of `tamanhoRegistro` characters; raises when the table leaves a gap, overlaps or
// does not end at the record's last position.
std::string MontarRegistro(std::span<const TkvCampoRemessa> campos, const TkvContextoRemessa& ctx,
                           int tamanhoRegistro, std::string_view nomeRegistro);

// ---------------------------------------------------------------- readers

enum class TkvConversao {
    Texto,       // as it stands
    Aparado,     // trimmed
    Centavos,    // digits: an amount in cents
    CentavosAparado,
    Inteiro,     // digits
    Data8,       // ddmmyyyy; zeros or blanks: not set
    Data6,       // ddmmyy (above 69: 19yy); zeros or blanks: not set
};

struct TkvValorLido {
    std::string texto;
    Currency valor;
    int inteiro = 0;
    TDateTime data = 0;
};

struct TkvCampoRetorno {
    using Destino = void (*)(TkvTitulo&, const TkvValorLido&);
    int inicio;
    int fim;
    TkvConversao conversao;
    Destino destino;
};

// Converts positions inicio-fim of `linha` (line number `numeroLinha` of the file); a bad value
// raises EConvertError naming line, positions and text.
TkvValorLido LerCampo(std::string_view linha, int numeroLinha, int inicio, int fim, TkvConversao conversao);
// Applies every field of the table to the title.
void LerRegistro(std::span<const TkvCampoRetorno> campos, std::string_view linha, int numeroLinha, TkvTitulo& titulo);

// ---------------------------------------------------------------- code tables

template <class E> struct TkvCodigo {
    E valor;
    const char* codigo;
};

// The code of a value, or nullptr when the table has none.
template <class E> const char* CodigoDe(std::span<const TkvCodigo<E>> tabela, E valor) {
    for (const auto& c : tabela)
        if (c.valor == valor) return c.codigo;
    return nullptr;
}

struct TkvOcorrenciaRetorno {
    int codigo;
    TTipoOcorrencia ocorrencia;
};
// The event of a return code, or `outra` when the table lacks it.
TTipoOcorrencia OcorrenciaDe(std::span<const TkvOcorrenciaRetorno> tabela, int codigo, TTipoOcorrencia outra);

// ---------------------------------------------------------------- shared field sources

// The first title's account, which the headers read, and the title of the current record.
inline const TkvContaBancaria& ContaPrimeiro(const TkvContextoRemessa& c) { return c.primeiro.Cedente.ContaBancaria; }
inline const TkvTitulo& Titulo(const TkvContextoRemessa& c) { return *c.titulo; }
// Raises "Ocorrência inválida em remessa" with the title's nosso número and seu número.
[[noreturn]] void OcorrenciaInvalida(const TkvTitulo& titulo);
// The current title's movement code in `tabela`; OcorrenciaInvalida when its event has none.
std::string Movimento(std::span<const TkvCodigo<TTipoOcorrencia>> tabela, const TkvContextoRemessa& c);

std::string Centavos(const Currency& valor);
std::string DataDDMMAAAA(TDateTime data);
std::string DataDDMMAA(TDateTime data);
// "Rua Numero Complemento" of a person's address.
std::string EnderecoCompleto(const TkvPessoa& pessoa);
// "01", "02", "03" for the three inscription kinds.
std::string InscricaoDoisDigitos(TTipoInscricao t);

}  // namespace vorna
