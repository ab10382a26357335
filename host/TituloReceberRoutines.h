// The host database's routines that the receivable screens call: a title's cancelled and settled
// values, its transaction and bank-withdrawal checks, its portfolio and description, the business
// day of a due date, an index's rate and a title's value with its exchange gain or loss, and the
// session user's rights on companies, settlement kinds and collection instructions.
#pragma once

namespace vorna {

class TRoutineRegistry;

namespace host {

// VORNA_FIN.PKG_TITULO_RECEBER (VALOR_CANCELADO, VALOR_LIQUIDADO, CODIGO_TRANSACAO,
// POSSUI_RETIRADA_BANCO), VORNA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO, VORNA_FIN.VALOR_INDICE,
// VORNA_FIN.VALOR_TITULO_LUCRO_PERDA, VORNA_FIN.CARTEIRA_ATUAL, VORNA_FIN.DESCRICAO_TITULO_RECEBER,
// VORNA.PERMISSAO_EMPRESA, VORNA_FIN.PKG_TIPO_BAIXA (PERMISSAO_USUARIO, PERMISSAO_CONTA_CORRENTE) and
// VORNA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO.
// Also VORNA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN, the temporary title of a credit-bureau boleto.
void RegisterTituloReceberRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
