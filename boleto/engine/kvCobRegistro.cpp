// The one record builder and the one field reader of the collection files.
#include "boleto/engine/kvCobRegistro.h"

#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

// Builds a fixed-width record from a table of fields, and cuts a line read from a file back into
// typed values. In writing, each field's text comes from a source function or a constant, is
// padded and appended, and the total is checked against the record size. In reading, LerRegistro
// passes each field through LerCampo and hands the result to the field's own setter. The small
// helpers below turn amounts, dates, addresses and events into the text that the tables need. Bad
// layouts and bad values end in exceptions, not in shifted fields.
std::string MontarRegistro(std::span<const TkvCampoRemessa> campos, const TkvContextoRemessa& ctx,
                           int tamanhoRegistro, std::string_view nomeRegistro) {
    std::string registro;
    registro.reserve(static_cast<size_t>(tamanhoRegistro));
    int proxima = 1;
    for (const TkvCampoRemessa& c : campos) {
        // proxima is the first position not yet filled. After a field at 12 of width 15 the next
        // must start at 27; 26 would overlap and 28 would leave a gap.
        if (c.inicio != proxima || c.tamanho <= 0)
            throw Exception(Format("Leiaute do registro %s: o campo da posição %d deveria começar em %d",
                                   {std::string(nomeRegistro), c.inicio, proxima}));
        const std::string valor = c.fonte ? c.fonte(ctx) : std::string(c.fixo);
        // The flag passed to FormatarCampo is true for left alignment. With width 5, "50" becomes
        // "00050" under Numero and "50000" under ZerosDireita.
        switch (c.preenchimento) {
            case TkvPreenchimento::Numero: registro += FormatarCampo(valor, c.tamanho, false, '0'); break;
            case TkvPreenchimento::Texto: registro += FormatarCampo(valor, c.tamanho, true, ' '); break;
            case TkvPreenchimento::ZerosDireita: registro += FormatarCampo(valor, c.tamanho, true, '0'); break;
            case TkvPreenchimento::BrancosEsquerda: registro += FormatarCampo(valor, c.tamanho, false, ' '); break;
        }
        proxima = c.inicio + c.tamanho;
    }
    // The first test checks the table, where 400 characters need proxima to end at 401; the second
    // checks the text actually built.
    if (proxima != tamanhoRegistro + 1 || Length(registro) != tamanhoRegistro)
        throw Exception(Format("Leiaute do registro %s: os campos ocupam %d posições; o registro tem %d",
                               {std::string(nomeRegistro), proxima - 1, tamanhoRegistro}));
    return registro;
}

namespace {

// Marked noreturn, which lets Data end in this call without returning a value.
[[noreturn]] void Invalido(int numeroLinha, int inicio, int fim, const std::string& texto, const char* oQue) {
    throw EConvertError(Format("Arquivo de retorno, linha %d, posições %d-%d: \"%s\" não é %s.",
                               {numeroLinha, inicio, fim, texto, oQue}));
}

// True for zeros, blanks, a mix of both, or empty text.
bool NaoInformada(const std::string& texto) {
    for (char c : texto)
        if (c != '0' && c != ' ') return false;
    return true;
}

TDateTime Data(const std::string& texto, int numeroLinha, int inicio, int fim, bool anoCom4) {
    // Tested first, since "000000" would otherwise fail as day 0 of month 0.
    if (NaoInformada(texto)) return 0;
    const size_t tamanho = anoCom4 ? 8 : 6;
    TDateTime d = 0;
    if (texto.size() == tamanho && IsDigits(texto)) {
        int dia = std::stoi(texto.substr(0, 2)), mes = std::stoi(texto.substr(2, 2));
        int ano = std::stoi(texto.substr(4));
        // Two-digit years split at 69: "69" is 2069 and "70" is 1970.
        if (!anoCom4) ano += ano > 69 ? 1900 : 2000;
        if (TryEncodeDate(ano, mes, dia, d)) return d;
    }
    // Reached by a wrong length, a character that is not a digit, or an impossible day such as
    // "310224".
    Invalido(numeroLinha, inicio, fim, texto, "uma data válida");
}

}  // namespace

TkvValorLido LerCampo(std::string_view linha, int numeroLinha, int inicio, int fim, TkvConversao conversao) {
    TkvValorLido v;
    v.texto = Copy(linha, inicio, fim - inicio + 1);
    switch (conversao) {
        case TkvConversao::Texto: break;
        case TkvConversao::Aparado: v.texto = Trim(v.texto); break;
        case TkvConversao::Centavos:
        case TkvConversao::CentavosAparado: {
            const std::string t = conversao == TkvConversao::CentavosAparado ? Trim(v.texto) : v.texto;
            // At most 18 digits, which fit a long long. Plain Centavos does not trim, so a blank
            // inside the field raises; "0000000012345" gives 123.45.
            if (!IsDigits(t) || t.size() > 18) Invalido(numeroLinha, inicio, fim, v.texto, "um valor válido");
            v.valor = Currency::FromCents(std::stoll(t));
            break;
        }
        case TkvConversao::Inteiro: {
            const std::string t = Trim(v.texto);
            // Nine digits stay below the limit of a 32-bit int. The message shows the untrimmed
            // text, matching the positions it names.
            if (!IsDigits(t) || t.size() > 9) Invalido(numeroLinha, inicio, fim, v.texto, "um número válido");
            v.inteiro = std::stoi(t);
            break;
        }
        case TkvConversao::Data8: v.data = Data(v.texto, numeroLinha, inicio, fim, true); break;
        case TkvConversao::Data6: v.data = Data(v.texto, numeroLinha, inicio, fim, false); break;
    }
    return v;
}

void LerRegistro(std::span<const TkvCampoRetorno> campos, std::string_view linha, int numeroLinha, TkvTitulo& titulo) {
    // Fields are applied in table order, so when one raises, those before it have already changed
    // the title.
    for (const TkvCampoRetorno& c : campos) c.destino(titulo, LerCampo(linha, numeroLinha, c.inicio, c.fim, c.conversao));
}

TTipoOcorrencia OcorrenciaDe(std::span<const TkvOcorrenciaRetorno> tabela, int codigo, TTipoOcorrencia outra) {
    for (const auto& o : tabela)
        if (o.codigo == codigo) return o.ocorrencia;
    return outra;
}

std::string Centavos(const Currency& valor) { return std::to_string(valor.CentsHalfEven()); }
std::string DataDDMMAAAA(TDateTime data) { return FormatDateTime("ddmmyyyy", data); }
std::string DataDDMMAA(TDateTime data) { return FormatDateTime("ddmmyy", data); }

std::string EnderecoCompleto(const TkvPessoa& pessoa) {
    const TkvEndereco& e = pessoa.Endereco;
    // The separators are written even around an empty part, so a missing number leaves two blanks
    // in a row.
    return e.Rua + " " + e.Numero + " " + e.Complemento;
}

std::string InscricaoDoisDigitos(TTipoInscricao t) {
    // Any kind other than the two named ones falls to "03".
    return t == tiPessoaFisica ? "01" : t == tiPessoaJuridica ? "02" : "03";
}

void OcorrenciaInvalida(const TkvTitulo& t) {
    throw Exception(Format("Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s",
                           {t.NossoNumero, t.SeuNumero}));
}

std::string Movimento(std::span<const TkvCodigo<TTipoOcorrencia>> tabela, const TkvContextoRemessa& c) {
    const char* m = CodigoDe<TTipoOcorrencia>(tabela, Titulo(c).TipoOcorrencia);
    // Does not return, so m is not null when it is made into a string below.
    if (!m) OcorrenciaInvalida(Titulo(c));
    return m;
}

}  // namespace vorna
