// Santander's CNAB 240 return: a remittance (header 143 "1") is refused; segment I is a payment
// too; a record with "00" among its five codes is paid and makes the file a payment confirmation.
#include "banking/returns/U_ProcessarRetornoSantander.h"

#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

static TVarianteCNAB240 Santander() {
    TVarianteCNAB240 v = VarianteCNAB240Generica();
    v.nome = "Santander";
    v.consultaItem =
        "select rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade \r\n"
        " from vorna_fin.item_pagamento_eletronico \r\n"
        "where sequencial_item_pagamento = :sequencial \r\n"
        "   and (retorno <> 'O' or retorno is null) ";
    v.cabecalho = TCabecalho240::Remessa143;
    v.agenda = TAgenda240::PorRegistroSantander;
    v.status = TStatus240::AlgumZero;
    v.brancoEhData = true;
    TSegmento240& a = *Segmento(v, 'A');
    a.valorDocumento = {120, 134};
    TSegmento240& j = *Segmento(v, 'J');
    j.banco = {1, 3};
    j.valorDocumento = {100, 114};
    TSegmento240& o = *Segmento(v, 'O');
    o.banco = {1, 3};
    o.formaConta = TConta240::BancoNome;
// Segment tables name only the fields a segment has.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
    v.segmentos[4] = {.segmento = 'I', .fornecedor = {33, 72}, .banco = {1, 3}, .formaConta = TConta240::BancoNome,
                      .chave = {136, 155}, .valorDocumento = {113, 127}, .valorPagamento = {113, 127},
                      .vencimento = {128, 135}, .pagamento = {128, 135}};
#pragma GCC diagnostic pop
    return v;
}

static const TVarianteCNAB240& Variante() {
    static const TVarianteCNAB240 v = Santander();
    return v;
}

void ProcessarRetornoSantander(TF_Processar_Retorno** formulario) { ProcessaRetornoCNAB240(formulario, Variante()); }

std::unique_ptr<TLeitorRetorno> LeitorRetornoSantander() { return std::make_unique<TLeitorCNAB240>(Variante()); }

}  // namespace vorna
