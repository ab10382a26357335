// The generic CNAB 240 payment return: segments A, J (not J-52), N and O, the key in the item
// reference field, IR1 deciding the status and the scheduling mark.
#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

const char* const kItemCNAB240 =
    "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico ";

// Returns the table by value, so each bank changes its own copy. Position pairs count from 1 and
// include both ends: {44, 73} is a 30-character field.
TVarianteCNAB240 VarianteCNAB240(const char* nome, const std::string& primeiraLinhaItem) {
    TVarianteCNAB240 v;
    v.nome = nome;
    v.consultaItem = ConsultaItem(primeiraLinhaItem);
// Segment tables name only the fields a segment has.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    using C = TConta240;
    // Both amounts of A point at 163-177, so they come out equal unless a variant moves one of
    // them.
    v.segmentos[0] = {.segmento = 'A', .fornecedor = {44, 73}, .banco = {21, 23}, .agencia = {24, 28},
                      .digitoAgencia = {29, 29}, .conta = {30, 41}, .digitoConta = {42, 42}, .formaConta = C::Completa,
                      .chave = {74, 93}, .valorDocumento = {163, 177}, .valorPagamento = {163, 177},
                      .vencimento = {94, 101}, .pagamento = {155, 162}};
    v.segmentos[1] = {.segmento = 'J', .fornecedor = {62, 91}, .banco = {18, 20}, .formaConta = C::BancoNome,
                      .chave = {183, 202}, .valorDocumento = {153, 167}, .valorPagamento = {153, 167},
                      .vencimento = {92, 99}, .pagamento = {145, 152}};
    // Only O carries bancoCodigoBarras here; a variant may replace the number and keep the
    // positions.
    v.segmentos[2] = {.segmento = 'O', .fornecedor = {62, 91}, .banco = {18, 20}, .formaConta = C::CodigoDeBarras,
                      .bancoCodigoBarras = 356, .chave = {123, 142}, .valorDocumento = {108, 122},
                      .valorPagamento = {108, 122}, .vencimento = {92, 99}, .pagamento = {100, 107}};
    // N takes due date and payment date from the same field, 88-95.
    v.segmentos[3] = {.segmento = 'N', .fornecedor = {58, 87}, .banco = {1, 3}, .formaConta = C::SoBanco,
                      .chave = {18, 37}, .valorDocumento = {96, 110}, .valorPagamento = {96, 110},
                      .vencimento = {88, 95}, .pagamento = {88, 95}};
#pragma GCC diagnostic pop
    return v;
}

// Built once, on first use, and shared as const; variants copy it before changing anything.
const TVarianteCNAB240& VarianteCNAB240Generica() {
    static const TVarianteCNAB240 v = VarianteCNAB240("CNAB 240", kItemCNAB240);
    return v;
}

// The pointer leads into v itself, so writing through it edits that variant's table, and it is
// good only while v lives. Callers that dereference it without a test must ask only for letters
// already in the table.
TSegmento240* Segmento(TVarianteCNAB240& v, char segmento) {
    for (TSegmento240& s : v.segmentos)
        if (s.segmento == segmento) return &s;
    return nullptr;
}

void ProcessarRetornoCNAB240(TF_Processar_Retorno** formulario) {
    ProcessaRetornoCNAB240(formulario, VarianteCNAB240Generica());
}

// Each call gives a new reader over the same shared table.
std::unique_ptr<TLeitorRetorno> LeitorRetornoCNAB240() { return std::make_unique<TLeitorCNAB240>(VarianteCNAB240Generica()); }

}  // namespace vorna
