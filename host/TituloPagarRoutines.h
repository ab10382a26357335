// The host database's value functions of a payable title, over the title's payments
// (VORNA_FIN.PAGAMENTO_TITULO): what is still open on a day, what was settled up to it, what was
// paid in all, the amount due on a day with the fine and the daily late interest, and the texts
// of the payment receipts.
#pragma once

namespace vorna {

class TRoutineRegistry;

namespace host {

// VORNA_FIN.PKG_TITULO_PAGAR: VALOR_ABERTO(key[, date]), VALOR_LIQUIDADO(key, date, index),
// VALOR_PAGO(key) and VALOR_ATUALIZADO(key, date); a missing date is the server's date.
// VORNA_FIN.VALOR_LIQUIDO_PAGAR(key) and the payment receipts' party texts
// PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO, CONCATENA_DATA_EMISSAO, CONCATENA_DATA_VENCIMENTO
// and CONCATENA_OBS_TITULO_RECIBO(party, date or null).
// The cost rows an incoming invoice (VORNA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR, from
// VORNA_MAT.NOTA_ENTRADA_CUSTO) or a distribution table
// (VORNA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR, from VORNA_GER.TABELA_RATEIO_ITEM)
// gives a title.
void RegisterTituloPagarRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
