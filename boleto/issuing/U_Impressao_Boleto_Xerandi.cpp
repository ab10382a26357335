#include "boleto/issuing/U_Impressao_Boleto_Xerandi.h"

#include "boleto/issuing/U_Boletos_Nota_Saida.h"

namespace vorna {

namespace {

// MORA is the interest factor: the printed interest is the face value times it.
constexpr TCampoBoleto kCampos[] = {
    {2, 2, "{CIDADE}"},
    {2, 62, "{DATA_VENCIMENTO}"},
    {6, 2, "{DATA_EMISSAO}"},
    {6, 14, "{NUMERO_TITULO}"},
    {6, 30, "DUPL."},
    {6, 39, "N"},
    {9, 36, "{VALOR*MORA:m}"},
    {7, 72, "{VALOR:n2}", normal, TAlinhamento::Direita},
    {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
    {12, 2, "NAO EFETUAR DEPOSITOS"},
    {16, 9, "{NOME_CGC_CLIENTE}"},
    {17, 9, "{ENDERECO} - {BAIRRO}"},
    {18, 9, "{CEP} - {CIDADE}"},
};

constexpr TFormularioBoleto kFormulario{std::nullopt, 0, kCampos, false};

}  // namespace

void ImpressaoBoletoXerandi(TQuery** dados, TRDprint** impressora) { ImprimeBoletosNotaSaida(dados, impressora, kFormulario); }

}  // namespace vorna
