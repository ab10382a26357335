// The host database's routines that the boleto operations call: the nosso-número assignment, a
// title's instalment text, the beneficiary code as the bank prints it, the digits of a text,
// the open, fine, interest and updated values of a receivable title at a date, and the log of the
// boleto-registration service's exchanges.
#pragma once

namespace vorna {

class TRoutineRegistry;

namespace host {

// VORNA_FIN.PKG_TITULO_RECEBER (GERANOSSONUMERO, VALOR_ABERTO, VALOR_MULTA, VALOR_MORA,
// VALOR_ATUALIZADO), VORNA_FIN.PARCELA, VORNA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE, VORNA.SO_NUMERO
// and VORNA.RETIRA_ESPACOS, and the boleto service's exchange log
// (VORNA_FIN.PKG_HISTORICO_PLUGBOLETO.INSERIR_LOG).
void RegisterBoletoRoutines(TRoutineRegistry& r);

}  // namespace host
}  // namespace vorna
