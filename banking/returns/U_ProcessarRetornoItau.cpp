// Itaú's CNAB 240 return: the header skipped, every J a payment record, keys converted as they
// stand, and the file's kind (payments or schedulings) following each record's codes.
#include "banking/returns/U_ProcessarRetornoItau.h"

#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

// Begins with the generic table and overwrites only what differs, so a change to the generic
// positions also reaches each field not set again here.
static TVarianteCNAB240 Itau() {
    TVarianteCNAB240 v = VarianteCNAB240(
        "Itaú", "Select /*PRG# 7327*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico ");
    v.cabecalho = TCabecalho240::Pula;
    v.agenda = TAgenda240::PorRegistroItau;
    v.j52 = TJ52::Nenhum;
    v.chave = TChave240::Direta;
    v.numeroPagamentoTexto = true;
    v.status = TStatus240::PorConfirmacao;
    v.todosCodigos = true;
    v.brancoEhData = true;
    // A reference into v, not a copy. The dereference relies on the generic table holding A, J, O
    // and N.
    TSegmento240& a = *Segmento(v, 'A');
    // Only the document amount moves; the payment amount stays at 163-177, so the two can differ.
    a.valorDocumento = {120, 134};
    TSegmento240& j = *Segmento(v, 'J');
    // Likewise for J: document amount at 100-114, payment amount still at 153-167.
    j.valorDocumento = {100, 114};
    TSegmento240& o = *Segmento(v, 'O');
    o.fornecedor = {66, 95};
    o.bancoCodigoBarras = 341;
    o.chave = {175, 194};
    // O has a single 15-character amount field serving both columns.
    o.valorDocumento = o.valorPagamento = {122, 136};
    o.vencimento = {96, 103};
    o.pagamento = {137, 144};
    TSegmento240& n = *Segmento(v, 'N');
    n.fornecedor = {166, 195};
    n.chave = {196, 215};
    n.valorDocumento = {44, 58};
    n.valorPagamento = {86, 100};
    n.vencimento = n.pagamento = {100, 107};
    return v;
}

// Built on first use and then shared by the form's entry point and the line parser.
static const TVarianteCNAB240& Variante() {
    static const TVarianteCNAB240 v = Itau();
    return v;
}

void ProcessarRetornoItau(TF_Processar_Retorno** formulario) { ProcessaRetornoCNAB240(formulario, Variante()); }

std::unique_ptr<TLeitorRetorno> LeitorRetornoItau() { return std::make_unique<TLeitorCNAB240>(Variante()); }

}  // namespace vorna
