/*
 * Holds the Credinosp boleto as a constant field table and page, printed by the shared
 * ImprimeBoletosNotaSaida.
 */
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Credinosp.h"

#include "boleto/issuing/U_Boletos_Nota_Saida.h"

namespace vorna {

namespace {

constexpr TCampoBoleto kCampos[] = {
    {3, 63, "{DATA_VENCIMENTO}", negrito | comp12},
    {7, 2, "{DATA_EMISSAO}"},
    {7, 14, "{NUMERO_TITULO}"},
    {7, 45, "{DATA_EMISSAO}", comp17},
    {9, 71, "{VALOR:n2}", normal, TAlinhamento::Direita},
    {12, 2, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", comp12},
    {13, 2, "DE 5% AO MES", comp12},
    {.linha = 15, .coluna = 1, .conteudo = "{NOTA}", .fontes = comp20, .inicio = 1, .tamanho = 55, .semDeslocamento = true},
    {.linha = 16, .coluna = 1, .conteudo = "{NOTA}", .fontes = comp20, .inicio = 56, .tamanho = 111, .semDeslocamento = true},
    {21, 4, "{RAZAO_SOCIAL} - {CNPJ_CLIENTE}", comp20},
    {22, 4, "{ENDERECO} - {BAIRRO}", comp20},
    {23, 4, "{CEP} - {CIDADE} - {UF}", comp20},
};

// Eight lines per inch fits 32 lines into four inches.
constexpr TFormularioBoleto kFormulario{TPaginaBoleto{TFonteTamanho::S12cpp, 82, 32, TLinhasPorPolegada::Oito}, -1, kCampos,
                                        true};

}  // namespace

void ImprimeBoletosNotaSaidaCredinosp(TQuery** dados, TRDprint** impressora) { ImprimeBoletosNotaSaida(dados, impressora, kFormulario); }

}  // namespace vorna
