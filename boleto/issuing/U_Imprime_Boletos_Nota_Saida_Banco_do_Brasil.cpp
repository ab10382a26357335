/*
 * Describes the Banco do Brasil invoice boleto as constant data, a field table and a page of 82
 * columns by 24 lines, and leaves the printing to ImprimeBoletosNotaSaida.
 */
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

#include "boleto/issuing/U_Boletos_Nota_Saida.h"

namespace vorna {

namespace {

// Braces name a dataset column, with an optional format after the colon; text outside them is
// literal.
constexpr TCampoBoleto kCampos[] = {
    {2, 67, "{DATA_VENCIMENTO}", negrito | comp12},
    {5, 2, "{DATA_EMISSAO}"},
    {5, 14, "{NUMERO_TITULO}"},
    {5, 38, "DM"},
    {5, 47, "N"},
    {5, 51, "{DATA_EMISSAO}"},
    {6, 81, "{VALOR:n2}", normal, TAlinhamento::Direita},
    {8, 2, "{#:n0}"},
    {9, 2, "Permanencia por dia: {MORA_DIARIA:m}"},
    {10, 2, "Apos o vencimento pagar somente no Banco do Brasil."},
    {11, 2, "CNPJ cedente : {CNPJ}"},
    {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
    {15, 6, "{NOME_CGC_CLIENTE}"},
    {16, 6, "{ENDERECO} - {BAIRRO}"},
    {17, 6, "{CEP} - {CIDADE}"},
    {17, 81, "{CODIGO_CLIENTE_REPRESENTANTE}", normal, TAlinhamento::Direita},
};

// The 0 is the column shift: fields stay at the table's columns.
constexpr TFormularioBoleto kFormulario{TPaginaBoleto{TFonteTamanho::S12cpp, 82, 24, std::nullopt}, 0, kCampos, false};

}  // namespace

void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery** dados, TRDprint** impressora) { ImprimeBoletosNotaSaida(dados, impressora, kFormulario); }

}  // namespace vorna
