/*
 * Holds the Banco Real boleto as a constant field table and page, and passes both to the shared
 * ImprimeBoletosNotaSaida.
 */
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Real.h"

#include "boleto/issuing/U_Boletos_Nota_Saida.h"

namespace vorna {

namespace {

// The second note piece starts at 56, right after the 55 characters of the first, so none is lost
// or repeated between them.
constexpr TCampoBoleto kCampos[] = {
    {2, 2, "{CIDADE}"},
    {2, 69, "{DATA_VENCIMENTO}", negrito | comp12},
    {6, 2, "{DATA_EMISSAO}"},
    {6, 14, "{NUMERO_TITULO}"},
    {6, 48, "{DATA_EMISSAO}"},
    {7, 79, "{VALOR:n2}", normal, TAlinhamento::Direita},
    {9, 2, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
    {10, 2, "AO MES"},
    {.linha = 12, .coluna = 1, .conteudo = "{NOTA}", .fontes = comp20, .inicio = 1, .tamanho = 55, .semDeslocamento = true},
    {.linha = 13, .coluna = 1, .conteudo = "{NOTA}", .fontes = comp20, .inicio = 56, .tamanho = 111, .semDeslocamento = true},
    {15, 6, "{RAZAO_SOCIAL} - {CNPJ_CLIENTE}", comp20},
    {16, 6, "{ENDERECO} - {BAIRRO}", comp20},
    {17, 6, "{CEP} - {CIDADE} - {UF}", comp20},
};

// The -1 shift moves the due date from column 69 to 68; the note pieces opt out through
// semDeslocamento.
constexpr TFormularioBoleto kFormulario{TPaginaBoleto{TFonteTamanho::S12cpp, 82, 24, std::nullopt}, -1, kCampos, true};

}  // namespace

void ImprimeBoletosNotaSaidaReal(TQuery** dados, TRDprint** impressora) { ImprimeBoletosNotaSaida(dados, impressora, kFormulario); }

}  // namespace vorna
