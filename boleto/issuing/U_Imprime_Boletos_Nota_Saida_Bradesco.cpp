/*
 * Holds the Bradesco boleto as a constant field table and page, which ImprimeBoletosNotaSaida
 * prints, plus one condition that decides from the title's row whether the fee line appears.
 */
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "boleto/issuing/U_Boletos_Nota_Saida.h"
#include "platform/db/Fields.h"
#include "platform/db/DataSet.h"

namespace vorna {

namespace {

// Below the minimum boleto value the bank charges a fee, printed on the boleto.
bool CobraTaxaAdicional(const TLinhaBoleto& linha) {
    // The comparison is strict: with a minimum of 50.00, a title of 49.99 prints the fee line and
    // one of 50.00 does not.
    return linha.Dados().FieldByName("VALOR_MINIMO_BOLETO")->AsCurrency() > linha.Dados().FieldByName("VALOR")->AsCurrency();
}

// Entries need not follow the form from top to bottom, since each carries its own line and column.
constexpr TCampoBoleto kCampos[] = {
    {2, 2, "{CIDADE}"},
    {1, 69, "{DATA_VENCIMENTO}", negrito | comp12},
    {5, 2, "{DATA_EMISSAO}"},
    {5, 14, "{NUMERO_TITULO}"},
    {5, 44, "{DATA_EMISSAO}"},
    {8, 2, "{VALOR_DESCONTO:m}"},
    {8, 24, "{DATA_DESCONTO}"},
    {8, 36, "{MORA_DIARIA:m}"},
    {6, 79, "{VALOR:n2}", normal, TAlinhamento::Direita},
    {10, 2, "{#:n0}"},
    {11, 2, "CNPJ cedente: {CNPJ}"},
    {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
    {.linha = 13, .coluna = 2, .conteudo = "Taxa Adicional: {TAXA_ADICIONAL:###,##0.00}", .condicao = CobraTaxaAdicional},
    {14, 2, "{observacao_especie}"},
    {15, 6, "{RAZAO_SOCIAL} - {CNPJ_CLIENTE}"},
    {16, 6, "{ENDERECO} - {BAIRRO}"},
    {17, 6, "{CEP} - {CIDADE} - {UF}"},
    {17, 79, "{CODIGO_CLIENTE}/{CODIGO_REPRESENTANTE}", normal, TAlinhamento::Direita},
};

// With the shift of -1, {CIDADE} written at column 2 lands on column 1.
constexpr TFormularioBoleto kFormulario{TPaginaBoleto{TFonteTamanho::S12cpp, 82, 24, std::nullopt}, -1, kCampos, false};

}  // namespace

void ImprimeBoletosNotaSaidaBradesco(TQuery** dados, TRDprint** impressora) { ImprimeBoletosNotaSaida(dados, impressora, kFormulario); }

}  // namespace vorna
