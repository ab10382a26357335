// The run that every pre-printed invoice boleto form shares: the host's dataset of invoice titles
// is walked and one page composed per title from the form's table of fields. Once the user
// confirmed the print dialog, every title gets its boleto number and the issued state in one
// unit of work, the job goes to the printer, and the unit is committed only when the printer took
// it. A cancelled dialog writes nothing and prints nothing; any error reaches the host with
// nothing printed and nothing written (a transaction the host holds open stays as it was).
//
// A field's content is a text with placeholders: "{COLUMN}" is the column's text (dates as
// dd/mm/yyyy), "{COLUMN:n2}" and "{COLUMN:n0}" a number with thousands separators and two or no
// decimals, "{COLUMN:m}" currency, "{COLUMN:<mask>}" FormatFloat's mask, "{A*B:m}" the product of
// two columns; "{#}" is the title's boleto number and "{NOTA}" its invoice note.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/report/RDprint.h"

namespace vorna {

class TQuery;
class TDataSet;

// The row being printed, as the fields read it.
class TLinhaBoleto {
public:
    TLinhaBoleto(const TDataSet& dados, int numero, std::string nota)
        : dados_(dados), numero_(numero), nota_(std::move(nota)) {}
    // The content with its placeholders replaced.
    std::string Texto(std::string_view modelo) const;
    const TDataSet& Dados() const { return dados_; }

private:
    std::string Valor(std::string_view campo) const;
    const TDataSet& dados_;
    int numero_;
    std::string nota_;
};

enum class TAlinhamento { Esquerda, Direita };

struct TCampoBoleto {
    int linha;
    // Left: the first column. Right: the text ends just before this column.
    int coluna;
    const char* conteudo;
    unsigned fontes = normal;
    TAlinhamento alinhamento = TAlinhamento::Esquerda;
    // Printed only when it holds (none: always).
    bool (*condicao)(const TLinhaBoleto& linha) = nullptr;
    // Characters `inicio` to `inicio` + `tamanho` - 1 of the text (0: the whole text).
    int inicio = 1;
    int tamanho = 0;
    // The field stands where its column says, without the form's column shift.
    bool semDeslocamento = false;
};

struct TPaginaBoleto {
    TFonteTamanho fonte;
    int colunas;
    int linhas;
    std::optional<TLinhasPorPolegada> linhasPorPolegada;   // none: the printer's own
};

struct TFormularioBoleto {
    std::optional<TPaginaBoleto> pagina;   // none: the printer's settings stay
    int deslocamento;                      // added to every column but the unshifted fields'
    std::span<const TCampoBoleto> campos;
    bool notaFiscal;                       // each title's invoice note ("{NOTA}") is read
};

// The whole run on the host's dataset and printer (the addresses of the host's variables).
void ImprimeBoletosNotaSaida(TQuery** dados, TRDprint** impressora, const TFormularioBoleto& formulario);

}  // namespace vorna
