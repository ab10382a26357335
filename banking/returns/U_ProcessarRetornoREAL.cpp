// Banco Real's CNAB 240 return: the header skipped, every J a payment record, keys converted as
// they stand; segment A shows the amount asked for and is judged by the remittance's payment date.
#include "banking/returns/U_ProcessarRetornoREAL.h"

#include "banking/returns/U_ProcessarRetornoCNAB240.h"

namespace vorna {

static TVarianteCNAB240 Real() {
    TVarianteCNAB240 v = VarianteCNAB240(
        "Real", "Select /*PRG #7967*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from vorna_fin.item_pagamento_eletronico ");
    v.cabecalho = TCabecalho240::Pula;
    v.j52 = TJ52::Nenhum;
    v.chave = TChave240::Direta;
    v.numeroPagamentoTexto = true;
    v.status = TStatus240::PagoOuAgendado;
    v.brancoEhData = true;
    TSegmento240& a = *Segmento(v, 'A');
    a.valorDocumento = a.valorPagamento = {120, 134};
    a.pagamento = {94, 101};
    return v;
}

static const TVarianteCNAB240& Variante() {
    static const TVarianteCNAB240 v = Real();
    return v;
}

void ProcessarRetornoREAL(TF_Processar_Retorno** formulario) { ProcessaRetornoCNAB240(formulario, Variante()); }

std::unique_ptr<TLeitorRetorno> LeitorRetornoREAL() { return std::make_unique<TLeitorCNAB240>(Variante()); }

}  // namespace vorna
