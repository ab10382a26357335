/*
 * Selects open receivable titles of species type CO and puts their keys in key list 10, where the
 * boleto form's jobs pick them up. The list is emptied first, so each call replaces the previous
 * selection.
 */
#include "host/demo/telas/ServicoBoleto.h"

#include "frame/U_Funcoes.h"
#include "host/demo/Roteiro.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

namespace vorna {

void SelecionaTitulosBoleto(bool semServicoRegistro) {
    LimpaClausulaIn(10);
    TQuery q;
    // The account is the title's own or, when that is null, its bank's. With the flag at 1, types
    // PM and PA drop out; NVL turns a missing type into a blank, so titles without an account stay
    // in.
    Prepara(q, "SELECT t.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.TITULO_RECEBER t\r\n"
               "  JOIN VORNA_FIN.ESPECIE_COBRANCA e ON e.ID_ESPECIE_COBRANCA = t.ID_ESPECIE_COBRANCA\r\n"
               "  LEFT JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = t.CODIGO_BANCO\r\n"
               "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE c\r\n"
               "    ON c.SEQUENCIAL_CONTA_CORRENTE = NVL(t.SEQUENCIAL_CONTA_CORRENTE, b.SEQUENCIAL_CONTA_CORRENTE)\r\n"
               " WHERE t.DATA_BAIXA IS NULL AND e.TIPO = 'CO'\r\n"
               "   AND (:SEM_SERVICO = 0 OR NVL(c.TIPO_REMESSA, ' ') NOT IN ('PM', 'PA'))");
    q.ParamByName("SEM_SERVICO").SetAsInteger(semServicoRegistro ? 1 : 0);
    for (q.Open(); !q.Eof(); q.Next()) InsereClausulaIn(10, q.Fields()[0]->Value());
}

}  // namespace vorna
