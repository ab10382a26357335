// The read-only views of a receivable title's past in its detail: every receipt in one history
// with a summary of the amounts received per currency, the bordero that took the title, the
// conversions it was part of, its agents' commission entries and where a conversion moved them,
// and the settlements cancelled. Only the conversion tab writes: the key list of its conversions.
#include <array>
#include <initializer_list>
#include <string>

#include "finance/receivables/DetalheReceberKit.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_EntryGrid2.h"
#include "frame/forms/FormKit.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DB.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

namespace {

using D = TF_Titulo_Receber_Novo_Detalhe;

// Each source of the history yields the same 24 columns; the first one's items name and type them.
constexpr const char* kBaixa =
    "SELECT /*PRG #4051*/ R.DATA, R.USUARIO, R.DATA_CRIACAO, R.CODIGO_TIPO_BAIXA TIPO_BAIXA, TB.DESCRICAO DESCRICAO_BAIXA,\r\n"
    "       M.CODIGO_ESPECIE_MOVIMENTO ESPECIE, NVL(M.DOCUMENTO, '0') DOCUMENTO, NVL(M.DATA, R.DATA) DATA_LIQUIDACAO,\r\n"
    "       NVL(A.CODIGO_BANCO, 0) BANCO, NVL(A.CODIGO_AGENCIA, '0') AGENCIA, NVL(CC.NUMERO_CONTA, '0') CONTA,\r\n"
    "       R.VALOR_BRUTO VALOR, R.ACRESCIMO1 + R.ACRESCIMO2 ACRESCIMOS, R.DESCONTO1 + R.DESCONTO2 DESCONTOS, R.VALOR_LIQUIDO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(R.SEQUENCIAL_TITULO_RECEBER, TB.TIPO) ID_TRANSACAO_LIQUIDACAO,\r\n"
    "       I.CIFRA, R.VALOR_COTACAO, NULL NUMERO_COMPROVANTE_RETENCAO, CAST(NULL AS DATE) DATA_PAGAMENTO,\r\n"
    "       ' ' NUMERO_FATURA, ' ' OBSERVACAO, 'Aprovação' SITUACAO, 'Receber' DESCRICAO_ORIGEM_LANCAMENTO\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_TITULO R\r\n"
    "  JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\r\n"
    "  JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = R.MOEDA_RECEBIMENTO\r\n"
    "  LEFT JOIN VORNA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\r\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "UNION ALL\r\n"
    "SELECT RC.DATA, RC.USUARIO, RC.DATA_CRIACAO, RC.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'PRE', TO_CHAR(CH.NUMERO_CHEQUE), NULL,\r\n"
    "       TO_NUMBER(CH.CODIGO_BANCO), NVL(AG.CODIGO_AGENCIA, CH.CODIGO_AGENCIA), CH.NUMERO_CONTA,\r\n"
    "       RC.VALOR_BRUTO, RC.ACRESCIMO1 + RC.ACRESCIMO2, RC.DESCONTO1 + RC.DESCONTO2, RC.VALOR_LIQUIDO,\r\n"
    "       TT.ID_TRANSACAO_LIQUIDACAO, I.CIFRA, RC.VALOR_COTACAO, NULL, NULL, ' ', ' ', 'Aprovação', 'Receber'\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE RC\r\n"
    "  JOIN VORNA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE\r\n"
    "  LEFT JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = RC.MOEDA_RECEBIMENTO\r\n"
    "  LEFT JOIN VORNA_FIN.CHEQUE_PRE CH ON CH.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CH.SEQUENCIAL_AGENCIA\r\n"
    "  LEFT JOIN VORNA_FIN.TRANSACAO_BAIXAS_EFETUADAS BE ON BE.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE\r\n"
    "  LEFT JOIN VORNA_FIN.TRANSACAO_TIPO_BAIXA TT ON TT.ID_TRANSACAO_TIPO_BAIXA = BE.ID_TRANSACAO_TIPO_BAIXA\r\n"
    " WHERE RC.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "UNION ALL\r\n"
    "SELECT F.DATA, F.USUARIO, F.DATA_CRIACAO, F.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO, NULL, 0, NULL, '0',\r\n"
    "       F.VALOR_BRUTO, NVL(F.ACRESCIMO1, 0) + NVL(F.ACRESCIMO2, 0), NVL(F.DESCONTO1, 0) + NVL(F.DESCONTO2, 0), F.VALOR_LIQUIDO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(F.SEQUENCIAL_TITULO_RECEBER, TB.TIPO), IT.CIFRA, F.VALOR_COTACAO,\r\n"
    "       F.NUMERO_COMPROVANTE_RETENCAO, F.DATA_PAGAMENTO, F.NUMERO_FATURA, SUBSTR(F.OBSERVACAO, 1, 240), 'Aprovação',\r\n"
    "       CASE WHEN NVL(F.ORIGEM_LANCAMENTO, 'LTR') = 'LTR' THEN 'Receber' ELSE 'Pagar' END\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_FATURA F\r\n"
    "  JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE IT ON IT.CODIGO_INDICE =\r\n"
    "       CASE WHEN T.CODIGO_INDICE IN (CFG.MOEDA_ESTRANGEIRA2, CFG.MOEDA_ESTRANGEIRA1) THEN T.CODIGO_INDICE\r\n"
    "            ELSE CFG.MOEDA_NACIONAL END\r\n"
    " WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "UNION ALL\r\n"
    "SELECT W.DATA, W.USUARIO, W.DATA_CRIACAO, W.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'FAT', T.NUMERO_TITULO, NULL, 0, NULL, '0',\r\n"
    "       W.VALOR_BRUTO, NVL(W.ACRESCIMO1, 0) + NVL(W.ACRESCIMO2, 0), NVL(W.DESCONTO1, 0) + NVL(W.DESCONTO2, 0), W.VALOR_LIQUIDO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(W.SEQUENCIAL_TITULO_RECEBER, TB.TIPO), IT.CIFRA, W.VALOR_COTACAO,\r\n"
    "       W.NUMERO_COMPROVANTE_RETENCAO, W.DATA_PAGAMENTO, W.NUMERO_FATURA, SUBSTR(W.OBSERVACAO, 1, 240),\r\n"
    "       'Aguardando Aprovação', 'Receber'\r\n"
    "  FROM VORNA_GER.RECEBIMENTO_FATURA_WF W\r\n"
    "  JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = W.CODIGO_TIPO_BAIXA\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE IT ON IT.CODIGO_INDICE =\r\n"
    "       CASE WHEN T.CODIGO_INDICE IN (CFG.MOEDA_ESTRANGEIRA2, CFG.MOEDA_ESTRANGEIRA1) THEN T.CODIGO_INDICE\r\n"
    "            ELSE CFG.MOEDA_NACIONAL END\r\n"
    " WHERE W.SEQUENCIAL_TITULO_RECEBER = :sequencial AND W.SITUACAO = 'P'\r\n"
    "UNION ALL\r\n"
    "SELECT T.DATA_BAIXA, T.USUARIO_BAIXA, T.DATA_CRIACAO, T.CODIGO_TIPO_BAIXA, TB.DESCRICAO, 'BAI', T.NUMERO_TITULO, NULL, 0,\r\n"
    "       NULL, '0', T.VALOR, 0, 0, T.VALOR_RECEBIDO,\r\n"
    "       VORNA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO(T.SEQUENCIAL_TITULO_RECEBER, TB.TIPO), I.CIFRA, 0, NULL, NULL,\r\n"
    "       ' ', ' ', 'Aprovação', 'Receber'\r\n"
    "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
    "  LEFT JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial AND T.DATA_BAIXA IS NOT NULL\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.RECEBIMENTO_FATURA X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.RECEBIMENTO_TITULO X WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE X\r\n"
    "                    WHERE X.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
    "/* Clausula ORDER BY */\r\n"
    "ORDER BY DATA, BANCO";

using namespace receber_detalhe;

// The settlement grid.
constexpr TColunaGrade kColunasBaixa[] = {
    {"DATA", "Recebimento"}, {"DATA_LIQUIDACAO", "Crédito Conta"}, {"TIPO_BAIXA", "Tipo Baixa"},
    {"DESCRICAO_BAIXA", "Descrição"}, {"ESPECIE", "Espécie"}, {"DOCUMENTO", "Documento"}, {"BANCO", "Banco"},
    {"AGENCIA", "Agência"}, {"CONTA", "Conta"}, {"SITUACAO", "Situação"}, {"ID_TRANSACAO_LIQUIDACAO", "Código Transação"},
    {"CIFRA", "Moeda"}, {"VALOR", "Valor"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
    {"VALOR_LIQUIDO", "Valor Líquido"}, {"VALOR_COTACAO", "Cotação"}, {"USUARIO", "Usuário"},
    {"DATA_CRIACAO", "Data Criação"}, {"NUMERO_COMPROVANTE_RETENCAO", "Comprov. Retenção"},
    {"DATA_PAGAMENTO", "Data Pagto"}, {"NUMERO_FATURA", "Fatura"}, {"OBSERVACAO", "Observação"},
    {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem"},
};

// The title's first two receipts in a currency other than the national one, in the order of
// their bank movements, beside the configured currencies: one row (none without configuration).
constexpr const char* kMoedasTitulo =
    "SELECT C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2, C.CONTA_MOEDA_INTERNACIONAL,\r\n"
    "       MAX(CASE WHEN X.ORDEM = 1 THEN X.MOEDA_RECEBIMENTO END) MOEDA_INTERNACIONAL1,\r\n"
    "       MAX(CASE WHEN X.ORDEM = 2 THEN X.MOEDA_RECEBIMENTO END) MOEDA_INTERNACIONAL2\r\n"
    "  FROM VORNA.CONFIG_VORNA C\r\n"
    "  LEFT JOIN (SELECT R.MOEDA_RECEBIMENTO,\r\n"
    "                    ROW_NUMBER() OVER (ORDER BY R.SEQUENCIAL_MOVIMENTO_BANCARIO) ORDEM\r\n"
    "               FROM VORNA_FIN.RECEBIMENTO_TITULO R\r\n"
    "              CROSS JOIN VORNA.CONFIG_VORNA N\r\n"
    "              WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "                AND R.MOEDA_RECEBIMENTO <> N.MOEDA_NACIONAL) X ON X.ORDEM <= 2\r\n"
    " GROUP BY C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2, C.CONTA_MOEDA_INTERNACIONAL";

// Wraps kMoedasTitulo as a derived table, so this query and CifrasResumo pick the two foreign
// receipts by the same rule. AbreResumo reads MOEDA_INTERNACIONAL1 and MOEDA_INTERNACIONAL2 from
// here under the very names of the parameters of kResumo, so an alias cannot be renamed on one
// side only. The inner text carries :sequencial, which must be set before the query opens.
std::string ConfigVorna() {
    return std::string("SELECT /*PRG #4051*/ M.CONTA_MOEDA_INTERNACIONAL, M.MOEDA_INTERNACIONAL1, M.MOEDA_INTERNACIONAL2\r\n"
                       "  FROM (") +
           kMoedasTitulo + ") M";
}

// The currency symbols of the summary's captions: the configured currencies' and the two
// foreign receipts'.
std::string CifrasResumo() {
    // Every symbol comes through a LEFT JOIN, so a currency that is not set, or is not in INDICE,
    // gives a null symbol and does not cost the row. ExibeMoedasResumo depends on that: it reads a
    // null CIFRA_RECEBIMENTO1 or CIFRA_RECEBIMENTO2 as "no such receipt to show" and an empty
    // result as "no configuration".
    return std::string("SELECT /*PRG #4051*/ N.CIFRA CIFRA_NACIONAL, E1.CIFRA CIFRA_ESTRANGEIRA1, E2.CIFRA CIFRA_ESTRANGEIRA2,\r\n"
                       "       M.CONTA_MOEDA_INTERNACIONAL, R1.CIFRA CIFRA_RECEBIMENTO1, R2.CIFRA CIFRA_RECEBIMENTO2\r\n"
                       "  FROM (") +
           kMoedasTitulo +
           ") M\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE N ON N.CODIGO_INDICE = M.MOEDA_NACIONAL\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE E1 ON E1.CODIGO_INDICE = M.MOEDA_ESTRANGEIRA1\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE E2 ON E2.CODIGO_INDICE = M.MOEDA_ESTRANGEIRA2\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE R1 ON R1.CODIGO_INDICE = M.MOEDA_INTERNACIONAL1\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE R2 ON R2.CODIGO_INDICE = M.MOEDA_INTERNACIONAL2";
}

// The four groups of receipts, one row each with its share of every summary column: N national,
// E1 and E2 the configured foreign currencies, I1 and I2 the first two foreign receipts'
// currencies, DOLAR the amount in the title's own currency. "Neither E1 nor E2" is NOT IN over
// the currency (an unknown currency counts as neither).
constexpr const char* kResumo =
    "SELECT /*PRG #4051*/ SUM(X.N) VALOR_LIQUIDO_N,\r\n"
    "       CASE WHEN NVL(MAX(X.CONTA), 0) = 0 AND NVL(SUM(X.E1), 0) <> 0 THEN SUM(X.E1) ELSE SUM(X.I1) END VALOR_LIQUIDO_E1,\r\n"
    "       CASE WHEN NVL(MAX(X.CONTA), 0) = 0 AND NVL(SUM(X.E2), 0) <> 0 THEN SUM(X.E2) ELSE SUM(X.I2) END VALOR_LIQUIDO_E2,\r\n"
    "       SUM(X.DOLAR) VALOR_LIQUIDO_DOLAR\r\n"
    "  FROM (\r\n"
    "SELECT 1 K, C.CONTA_MOEDA_INTERNACIONAL CONTA,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = C.MOEDA_NACIONAL THEN R.VALOR_LIQUIDO ELSE 0 END N,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = NVL(C.MOEDA_ESTRANGEIRA1, 0) THEN R.VALOR_LIQUIDO ELSE 0 END E1,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = NVL(C.MOEDA_ESTRANGEIRA2, 0) THEN R.VALOR_LIQUIDO ELSE 0 END E2,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = NVL(:moeda_internacional1, 0) THEN R.VALOR_LIQUIDO ELSE 0 END I1,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = NVL(:moeda_internacional2, 0) THEN R.VALOR_LIQUIDO ELSE 0 END I2,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = C.MOEDA_NACIONAL THEN R.VALOR_LIQUIDO ELSE 0 END DOLAR\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_TITULO R CROSS JOIN VORNA.CONFIG_VORNA C\r\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "UNION ALL\r\n"
    "SELECT 1, C.CONTA_MOEDA_INTERNACIONAL,\r\n"
    "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\r\n"
    "            THEN R.VALOR_LIQUIDO ELSE 0 END,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = NVL(C.MOEDA_ESTRANGEIRA1, 0) THEN R.VALOR_LIQUIDO ELSE 0 END,\r\n"
    "       CASE WHEN R.MOEDA_RECEBIMENTO = NVL(C.MOEDA_ESTRANGEIRA2, 0) THEN R.VALOR_LIQUIDO ELSE 0 END, 0, 0,\r\n"
    "       CASE WHEN NVL(R.MOEDA_RECEBIMENTO, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\r\n"
    "            THEN R.VALOR_LIQUIDO ELSE 0 END\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE R CROSS JOIN VORNA.CONFIG_VORNA C\r\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "UNION ALL\r\n"
    "SELECT 1, C.CONTA_MOEDA_INTERNACIONAL,\r\n"
    "       CASE WHEN T.CODIGO_INDICE <> C.MOEDA_NACIONAL THEN ROUND(M.VALOR * M.TAXA_CONVERSAO, 2)\r\n"
    "            WHEN NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\r\n"
    "            THEN F.VALOR_LIQUIDO ELSE 0 END,\r\n"
    "       CASE WHEN T.CODIGO_INDICE = NVL(C.MOEDA_ESTRANGEIRA1, 0) THEN F.VALOR_LIQUIDO ELSE 0 END,\r\n"
    "       CASE WHEN T.CODIGO_INDICE = NVL(C.MOEDA_ESTRANGEIRA2, 0) THEN F.VALOR_LIQUIDO ELSE 0 END, 0, 0,\r\n"
    "       CASE WHEN NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\r\n"
    "            THEN CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN F.VALOR_LIQUIDO ELSE M.VALOR END ELSE 0 END\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_FATURA F\r\n"
    "  JOIN VORNA_FIN.MOVIMENTO_CONTRATO_CAMBIO M ON M.ID_MOVIMENTO_CONTRATO_CAMBIO = F.ID_MOVIMENTO_CONTRATO_CAMBIO\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  CROSS JOIN VORNA.CONFIG_VORNA C\r\n"
    " WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial\r\n"
    "UNION ALL\r\n"
    "SELECT 1, C.CONTA_MOEDA_INTERNACIONAL,\r\n"
    "       CASE WHEN NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\r\n"
    "            THEN F.VALOR_LIQUIDO ELSE 0 END,\r\n"
    "       CASE WHEN T.CODIGO_INDICE = NVL(C.MOEDA_ESTRANGEIRA1, 0) THEN F.VALOR_LIQUIDO ELSE 0 END,\r\n"
    "       CASE WHEN T.CODIGO_INDICE = NVL(C.MOEDA_ESTRANGEIRA2, 0) THEN F.VALOR_LIQUIDO ELSE 0 END, 0, 0,\r\n"
    "       CASE WHEN NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(C.MOEDA_ESTRANGEIRA1, 0), NVL(C.MOEDA_ESTRANGEIRA2, 0))\r\n"
    "            THEN CASE WHEN NVL(T.CODIGO_INDICE, 1) = 1 THEN F.VALOR_LIQUIDO ELSE F.VALOR_LIQUIDO / F.VALOR_COTACAO END\r\n"
    "            ELSE 0 END\r\n"
    "  FROM VORNA_FIN.RECEBIMENTO_FATURA F\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  CROSS JOIN VORNA.CONFIG_VORNA C\r\n"
    " WHERE F.SEQUENCIAL_TITULO_RECEBER = :sequencial AND F.ID_MOVIMENTO_CONTRATO_CAMBIO IS NULL\r\n"
    "       ) X\r\n"
    " GROUP BY X.K";

// The four columns of kResumo. They are also named by the marked cells of kLinhasResumo and by
// ValorResumo's callers, so an alias changed in the query has to change in all of these places.
constexpr const char* kResumoColunas[] = {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"};

// The summary panel: a row's caption and, per group (national, quotation, foreign), the column
// it shows; a column of the summary query is marked, the others are the list row's.
struct TCelula {
    // An empty text, never a null pointer, stands for a group that shows nothing in this row:
    // CriaResumo looks at the first character to decide.
    const char* campo;
    // Selects the data source of the cell: DS_Resumo when true, the list's own source when false.
    bool resumo;
};
// One row of the panel as CriaResumo builds it. The row's index is shared by this table,
// RotulosResumo and CelulasResumo.
struct TLinha {
    // Must start with a three-letter prefix, because CriaResumo drops three characters and builds
    // the cell names from the rest: "lblOriginal" gives "dbtOriginal1" for the first group.
    const char* nome;
    // The bare caption. ExibeMoedasResumo goes back to it each time before adding a currency
    // symbol.
    const char* caption;
    // In the order of the panels in CriaResumo's grupos: national, quotation, foreign.
    TCelula celulas[3];
};
// The rows must stand in the order of the TLinhaResumo values, since ExibeMoedasResumo looks them
// up by lrLiquidadoE1 and lrLiquidadoE2. The three "Liquidado" rows differ in the amount of the
// first group and repeat VALOR_LIQUIDO_DOLAR in the third. None of them has a quotation, so those
// cells stay empty.
constexpr TLinha kLinhasResumo[D::lrLinhas] = {
    {"lblOriginal", "Original", {{"VALOR_CONVERTIDO", false}, {"VALOR_CAMBIO", false}, {"VALOR_TOTAL_CONVERTIDO", false}}},
    {"lblAtualizado", "Atualizado", {{"VALOR_ATUALIZADO", false}, {"COTACAO_HOJE", false}, {"VALOR_ATUALIZADO_DOLAR", false}}},
    {"lblLiquidado", "Liquidado", {{"VALOR_LIQUIDO_N", true}, {"", false}, {"VALOR_LIQUIDO_DOLAR", true}}},
    {"lblLiquidadoMoeda1", "Liquidado", {{"VALOR_LIQUIDO_E1", true}, {"", false}, {"VALOR_LIQUIDO_DOLAR", true}}},
    {"lblLiquidadoMoeda2", "Liquidado", {{"VALOR_LIQUIDO_E2", true}, {"", false}, {"VALOR_LIQUIDO_DOLAR", true}}},
    {"lblEmAberto", "Em Aberto", {{"VALOR_ABERTO", false}, {"COTACAO_HOJE", false}, {"VALOR_ABERTO_DOLAR", false}}},
};
// The vertical step between rows, used by the summary panel, the bordero tab and the list of
// transferred titles.
constexpr int kAlturaLinha = 20;

// Needs two keys: the bordero's selects the row, while the title's goes to CARTEIRA_ATUAL, because
// the portfolio shown is that of the title. The join to CARTEIRA is an inner one, so a title whose
// current portfolio is not found yields no row, and the bordero tab is then hidden. With a null
// code, NOME_BANCO and FACTORING still hold a blank and not null, so whether there is a bank or a
// factoring company has to be read from CODIGO_BANCO and CODIGO_FACTORING.
constexpr const char* kBordero =
    "SELECT /*PRG #4051*/ B.SEQUENCIAL_BORDERO, B.SEQUENCIAL_AGENCIA, B.CODIGO_BANCO, B.CODIGO_EMPRESA_COLIGADA,\r\n"
    "       B.CODIGO_FACTORING, B.CODIGO_EMPRESA, B.TAXA, B.DATA, B.CUSTO_REGISTRO, B.CODIGO_REPRESENTANTE,\r\n"
    "       B.CODIGO_BANCO || ' ' || BC.NOME NOME_BANCO,\r\n"
    "       CA.CODIGO_CARTEIRA || ' ' || CA.DESCRICAO CARTEIRA,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QTD_TITULOS,\r\n"
    "       CASE WHEN NVL(A.CODIGO_AGENCIA, '0') = '0' THEN NULL\r\n"
    "            ELSE 'Agência: ' || A.CODIGO_AGENCIA || ' ' || CC.NOME END CONTA_CORRENTE,\r\n"
    "       CASE WHEN NVL(B.ID_PRODUTO_FINANCEIRO, 0) = 0 THEN NULL\r\n"
    "            ELSE B.ID_PRODUTO_FINANCEIRO || ' - ' || PF.DESCRICAO END PRODUTO_FINANCEIRO,\r\n"
    "       0 VALOR_TAXA_BANCO, NVL(B.VALOR_BRUTO, 0) VALOR_BRUTO, NVL(B.VALOR_JUROS, 0) VALOR_JUROS,\r\n"
    "       NVL(B.VALOR_TARIFA, 0) VALOR_TARIFA, NVL(B.RECOMPRA, 0) RECOMPRA, NVL(B.OUTRAS_TAXAS, 0) OUTRAS_TAXAS,\r\n"
    "       NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO,\r\n"
    "       B.CODIGO_FACTORING || ' ' || F.RAZAO_SOCIAL FACTORING\r\n"
    "  FROM VORNA_FIN.BORDERO B\r\n"
    "  JOIN VORNA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = VORNA_FIN.CARTEIRA_ATUAL(:SEQUENCIAL_TITULO_RECEBER)\r\n"
    "  LEFT JOIN VORNA_FIN.BANCO BC ON BC.CODIGO_BANCO = B.CODIGO_BANCO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\r\n"
    "  LEFT JOIN VORNA_FIN.PRODUTO_FINANCEIRO PF ON PF.ID_PRODUTO_FINANCEIRO = B.ID_PRODUTO_FINANCEIRO\r\n"
    "  LEFT JOIN VORNA_FIN.FACTORING F ON F.CODIGO_FACTORING = B.CODIGO_FACTORING\r\n"
    " WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL";

// The columns that Q_BorderoAfterOpen gives a two-decimal display format. Each must be a column of
// kBordero.
constexpr const char* kBorderoValores[] = {"TAXA",         "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO",  "VALOR_JUROS",
                                           "VALOR_TARIFA", "RECOMPRA",       "OUTRAS_TAXAS",     "VALOR_LIQUIDO"};

// The bordero tab: caption and field of each value, in the header (true) or the footer.
struct TCampoBordero {
    const char* caption;
    // The column of kBordero to show. It also becomes part of the names of the label and the text
    // control, so a column should appear once per panel.
    const char* campo;
    // Chooses the parent panel and, for the footer, adds "Rodape" to the control names.
    bool cabecalho;
};
// Table order is display order. Two entries carry the caption "Taxa": the one in the header shows
// TAXA, the one in the footer VALOR_TAXA_BANCO.
constexpr TCampoBordero kCamposBordero[] = {
    {"Borderô", "SEQUENCIAL_BORDERO", true}, {"Data ", "DATA", true}, {"Carteira ", "CARTEIRA", true},
    {"Quantidade Títulos ", "QTD_TITULOS", true}, {"Factoring ", "FACTORING", true}, {"Taxa ", "TAXA", true},
    {"Custo Registro ", "CUSTO_REGISTRO", true}, {"Banco ", "NOME_BANCO", false},
    {"Conta Corrente ", "CONTA_CORRENTE", false}, {"Produto Financeiro ", "PRODUTO_FINANCEIRO", false},
    {"Valor Bruto ", "VALOR_BRUTO", false}, {"Taxa ", "VALOR_TAXA_BANCO", false}, {"Juros ", "VALOR_JUROS", false},
    {"Tarifa ", "VALOR_TARIFA", false}, {"Recompra ", "RECOMPRA", false}, {"Outras Taxas ", "OUTRAS_TAXAS", false},
    {"Valor Líquido ", "VALOR_LIQUIDO", false},
};

// The conversions the title took part in, as origin or as destination, lowest first: the last is
// the newest.
constexpr const char* kConversao =
    "SELECT /*PRG #4051*/ I.SEQUENCIAL_CONVERSAO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER I\r\n"
    " WHERE I.SEQUENCIAL_TITULO_ORIGEM = :sequencial\r\n"
    "UNION\r\n"
    "SELECT I.SEQUENCIAL_CONVERSAO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER I\r\n"
    " WHERE I.SEQUENCIAL_TITULO_DESTINO = :sequencial\r\n"
    " ORDER BY 1";

// The origin items of all the title's conversions at once. The conversion numbers are not
// parameters: they are read from CLAUSULA_IN under key 50, which AbreConversoes must have filled
// for this title before the query opens. As the filter is on the conversion, other titles given in
// the same conversions are listed as well.
constexpr const char* kOrigem =
    "SELECT /*PRG #4051*/ I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM,\r\n"
    "       I.SEQUENCIAL_TITULO_DESTINO, T.DATA_VENCIMENTO, T.VALOR, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.CODIGO_EMPENHO,\r\n"
    "       T.CODIGO_INDICE, T.CODIGO_EMPRESA, T.CODIGO_REPRESENTANTE, T.CODIGO_REPRESENTANTE_BAIXA, T.ID_ESPECIE_COBRANCA,\r\n"
    "       X.MASCARA, T.CODIGO_BANCO, X.DESCRICAO DESCRICAO_INDICE\r\n"
    "  FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER I\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE X ON X.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
    " WHERE I.SEQUENCIAL_CONVERSAO IN (SELECT C.NUMERO FROM VORNA.CLAUSULA_IN C WHERE C.CHAVE = 50)\r\n"
    " ORDER BY I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_ITEM_CONVERSAO";

// The destination items of a single conversion, unlike kOrigem, which covers them all.
// AbreConversoes passes the last number it read.
constexpr const char* kDestino =
    "SELECT /*PRG #4051*/ I.*, V.*, X.MASCARA\r\n"
    "  FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER I\r\n"
    "  JOIN VORNA_FIN.V_TITULO_RECEBER V ON V.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_DESTINO\r\n"
    "  LEFT JOIN VORNA_FIN.INDICE X ON X.CODIGO_INDICE = V.CODIGO_INDICE\r\n"
    " WHERE I.SEQUENCIAL_CONVERSAO = :sequencial_conversao\r\n"
    " ORDER BY I.SEQUENCIAL_ITEM_CONVERSAO";

// "Chave" is taken from the conversion item here, while the destination grid takes it from the
// title view. The query returns more columns than the grid shows.
constexpr TColunaGrade kColunasOrigem[] = {
    {"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_TITULO_ORIGEM", "Chave"}, {"DESCRICAO_INDICE", "Índice"},
    {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número Título"},   {"DATA_VENCIMENTO", "Vencimento"},
    {"VALOR", "Valor"},
};
// VALOR appears in both conversion tables under the same name because GradeConversao recognises
// the column to be summed by it.
constexpr TColunaGrade kColunasDestino[] = {
    {"CODIGO_EMPRESA_LOCAL", "Local"},  {"CODIGO_EMPRESA", "Empresa"},     {"SEQUENCIAL_TITULO_RECEBER", "Chave"},
    {"DESCRICAO_INDICE", "Índice"},     {"CODIGO_ESPECIE", "Espécie"},     {"NUMERO_TITULO", "Número Título"},
    {"DATA_VENCIMENTO", "Vencimento"}, {"VALOR", "Valor"},
};

// Serves twice: as the columns of the grid and, through Comissao(), as the select list of the
// query. A row added here is therefore fetched and shown without touching the SQL, but its field
// has to exist in V_TITULO_CONTA_CORRENTE_AGENTE. RAZAO_SOCIAL is the exception, as it comes from
// REPRESENTANTE.
constexpr TColunaGrade kColunasComissao[] = {
    {"ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente"},
    {"CODIGO_EMPRESA", "Empresa"},
    {"DATA_CRIACAO", "Criação"},
    {"DATA_LIBERACAO", "Liberação"},
    {"STATUS", "Status"},
    {"CODIGO_REPRESENTANTE", "Agente"},
    {"RAZAO_SOCIAL", "Razão Social"},
    {"ESPECIE_COMISSAO", "Cód. Especie Comissão"},
    {"DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão"},
    {"DOCUMENTO", "Documento"},
    {"VALOR_BASE", "Valor Base"},
    {"ALIQUOTA", "Aliquota"},
    {"VALOR_COMISSAO", "Comissão"},
    {"TIPO_COMISSAO", "Tipo Comissão"},
    {"DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão"},
    {"OPERACAO", "Operação"},
    {"NUMERO_PEDIDO", "Pedido"},
    {"CODIGO_INSTRUCAO", "Cód. Instrução"},
    {"DESCRICAO_INSTRUCAO", "Descrição Instrução"},
    {"TITULO_PAGAR", "Titulo Pagar"},
    {"DATA_EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar"},
    {"DATA_VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar"},
};

// Builds the commission query from the grid's table, so the two cannot drift apart. No method here
// sets :CHAVE. CriaComissao links the query to the list's data source, and the parameter bears the
// name of the list field that holds the title's key.
std::string Comissao() {
    // Grows to "V.ID_CONTA_CORRENTE_AGENTE, V.CODIGO_EMPRESA, ..." with "R.RAZAO_SOCIAL" in its
    // place. The comma is put before each name except the first, while the text is still empty.
    std::string colunas;
    // The table prefix is needed: CODIGO_REPRESENTANTE, for one, exists on both sides of the join
    // and would be ambiguous without it.
    for (const TColunaGrade& c : kColunasComissao)
        colunas += std::string(colunas.empty() ? "" : ", ") + (std::string(c.campo) == "RAZAO_SOCIAL" ? "R." : "V.") + c.campo;
    // The LEFT JOIN keeps an entry whose agent has no REPRESENTANTE row; its name is then null.
    // Ordering by the entry's key gives the same sequence at each opening.
    return "SELECT /*PRG #4051*/ " + colunas +
           "\r\n"
           "  FROM VORNA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V\r\n"
           "  LEFT JOIN VORNA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE\r\n"
           " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE\r\n"
           " ORDER BY V.ID_CONTA_CORRENTE_AGENTE";
}

// The destination titles of the conversions in which the title, as origin, was given under a kind
// that moves the commission.
constexpr const char* kComissaoTransferida =
    "SELECT /*PRG #4051*/ V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER D\r\n"
    "  JOIN VORNA_FIN.V_TITULO_RECEBER V ON V.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO\r\n"
    " WHERE D.SEQUENCIAL_CONVERSAO IN (SELECT O.SEQUENCIAL_CONVERSAO FROM VORNA_FIN.ITEM_CONVERSAO_RECEBER O\r\n"
    "                                    JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = O.TIPO_BAIXA\r\n"
    "                                   WHERE O.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem\r\n"
    "                                     AND TB.GERAR_ESTORNO_COMISSAO = 2)\r\n"
    "   AND V.SEQUENCIAL_TITULO_RECEBER <> :p_sequencial_titulo_origem\r\n"
    " ORDER BY D.SEQUENCIAL_CONVERSAO, D.SEQUENCIAL_ITEM_CONVERSAO";

// Takes :CHAVE from the list row in the same way as the commission query.
constexpr const char* kHistCancelamento =
    "SELECT /*PRG #4051*/ NUMERO_TITULO, DATA_CANCELAMENTO, USUARIO, DATA_BAIXA, VALOR\r\n"
    "  FROM VORNA_FIN.V_CANCELAMENTO_TIT_RECEBER\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE\r\n"
    " ORDER BY DATA_CANCELAMENTO";
// The title number must remain the first entry, because CriaComissao hides the grid's column 0 by
// its position.
constexpr TColunaGrade kColunasHistCancelamento[] = {
    {"NUMERO_TITULO", "Título"}, {"DATA_CANCELAMENTO", "Cancelamento"}, {"USUARIO", "Usuário"},
    {"DATA_BAIXA", "Baixa"},     {"VALOR", "Valor"},
};

// A conversion grid: its columns and the sum of VALOR in the footer.
template <size_t N>
TcxGridDBTableView* GradeConversao(TCustomForm* form, const char* nome, TWinControl* pai, TDataSource* fonte,
                                   const TColunaGrade (&colunas)[N], TcxGrid*& grade) {
    // The grid goes back through the reference parameter and the view through the return value,
    // since the form keeps both.
    grade = CriaControle<TcxGrid>(form, nome, pai);
    grade->Align = TAlign::alTop;
    // Skips the three-letter prefix of the grid's name: "grdOrigem" gives "viewOrigem" here and
    // "lvlOrigem" for the level below. A name shorter than three characters would be read past its
    // end.
    auto* view = CreateComponent<TcxGridDBTableView>(form, (std::string("view") + (nome + 3)).c_str());
    view->SetDataSource(fonte);
    // The grid only displays conversions; nothing can be typed into it.
    view->Editing = false;
    // Without the footer the sum set up for VALOR below would have nowhere to appear.
    view->ShowFooter = true;
    for (const TColunaGrade& c : colunas) {
        TcxGridDBColumn* coluna = view->CreateColumn();
        coluna->Caption = c.titulo;
        coluna->FieldName = c.campo;
        // Compared as std::string so that the characters are compared; == on the two char pointers
        // would compare addresses.
        if (std::string(c.campo) == "VALOR") {
            coluna->FooterKind = TcxSummaryKind::skSum;
            coluna->FooterFormat = ",0.00";
        }
    }
    // A grid of this kind shows a view only through a level, so the view must be tied to the level
    // and the level added to the grid.
    auto* nivel = CreateComponent<TcxGridLevel>(form, (std::string("lvl") + (nome + 3)).c_str());
    nivel->SetGridView(view);
    grade->AddLevel(nivel);
    return view;
}

// A summary row's controls: its caption and its cells (null where a group shows nothing).
std::array<TControl*, 4> ControlesLinha(const D& d, int linha) {
    // The caption comes first and the three groups follow in panel order. Callers use the array to
    // move or hide a row as a whole, and they must test each entry for null.
    return {d.RotulosResumo[linha], d.CelulasResumo[linha][0], d.CelulasResumo[linha][1], d.CelulasResumo[linha][2]};
}

}  // namespace

// Builds the tabs once; the data is loaded later by the Abre... methods. The pages are taken by
// fixed position, so inserting or moving a page in PageControl1 shifts these numbers. tsNegociacao
// and the three summary panels are not assigned here, yet the Cria... methods use them as parents,
// so they must exist before this call.
void TF_Titulo_Receber_Novo_Detalhe::CriaAbasHistorico() {
    tsHistorico = PageControl1->Pages(4);
    tsConversao = PageControl1->Pages(5);
    tsComissao = PageControl1->Pages(10);
    tsHistCancelamento = PageControl1->Pages(11);
    // The list is normally the owner of this form. When the owner is something else, the global
    // list form is used.
    auto* lista = dynamic_cast<TF_Titulo_Receber_Novo*>(Owner());
    if (!lista) lista = F_Titulo_Receber_Novo;
    // Stays null when there is no list at all. CriaResumo then leaves the list-bound cells without
    // a data source.
    TDataSource* fonte = lista ? lista->DS_Titulo_Receber : nullptr;

    // The last source of kBaixa, the settlement recorded on the title itself, is added only when
    // the title has no row in RECEBIMENTO_FATURA, RECEBIMENTO_TITULO or RECEBIMENTO_TITULO_CHEQUE.
    // Otherwise a receipt would show twice. Entries still awaiting approval do not suppress it. In
    // the other branches the columns are matched by position, so a new column has to go into all
    // five at the same place.
    Q_Baixa = Consulta(this, "Q_Baixa", kBaixa, &DS_Baixa, "DS_Baixa");
    // Display formats belong to the fields, which are there once the query is open, so they are
    // applied after each opening and not here.
    Q_Baixa->AfterOpen = [](TDataSet* d) {
        Formata(d, {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO"}, "##,###,##0.00");
    };
    DBGrid1 = GradeLeitura(this, "DBGrid1", tsHistorico, DS_Baixa, kColunasBaixa);
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    // Has no data source because nothing displays it; AbreResumo reads two currencies from it and
    // hands them on to Q_Resumo.
    Q_ConfigVorna = Consulta(this, "Q_ConfigVorna", ConfigVorna());
    // Must come before CriaResumo, which binds the marked cells to DS_Resumo.
    Q_Resumo = Consulta(this, "Q_Resumo", kResumo, &DS_Resumo, "DS_Resumo");
    Q_Resumo->AfterOpen = [this](TDataSet* d) { Q_ResumoAfterOpen(d); };
    CriaResumo(fonte);
    CriaBordero();
    CriaConversao();
    CriaComissao(fonte);
}

// Creates one label per row, in the national panel only, and up to three cells in the panels of
// their groups. Captions and values belong together only through an equal Top, so a row must
// always be moved as a whole.
void TF_Titulo_Receber_Novo_Detalhe::CriaResumo(TDataSource* fonte) {
    TPanel* grupos[] = {pnlMoedaNacional, pnlCotacao, pnlMoedaEstrangeira};
    for (int l = 0; l < lrLinhas; ++l) {
        const TLinha& linha = kLinhasResumo[l];
        RotulosResumo[l] = CriaControle<TLabel>(this, linha.nome, pnlMoedaNacional, linha.caption);
        for (int g = 0; g < 3; ++g) {
            const TCelula& c = linha.celulas[g];
            // Leaves the entry in CelulasResumo untouched. The null tests made on ControlesLinha's
            // result work only if those entries start out null.
            if (!*c.campo) continue;
            // The group number counts from 1: the third cell of "lblEmAberto" is named
            // "dbtEmAberto3".
            TDBText* t = CriaControle<TDBText>(
                this, (std::string("dbt") + (linha.nome + 3) + std::to_string(g + 1)).c_str(), grupos[g]);
            t->SetDataField(c.campo);
            // Settled amounts come from the summary query. Original, updated and open amounts come
            // from the current row of the list, so they follow it without a query of their own.
            if (c.resumo) t->SetDataSource(DS_Resumo);
            else if (fonte) t->SetDataSource(fonte);
            CelulasResumo[l][g] = t;
        }
        // The first row starts one step down, at 20, and the sixth at 120. These are starting
        // positions; ExibeMoedasResumo stacks the rows again once it knows which are visible.
        for (TControl* c : ControlesLinha(*this, l))
            if (c) c->Top = kAlturaLinha * (l + 1);
    }
}

// The label can speak for the whole row because ExibeMoedasResumo switches label and cells
// together.
bool TF_Titulo_Receber_Novo_Detalhe::LinhaResumoVisivel(TLinhaResumo linha) const { return RotulosResumo[linha]->Visible(); }

// Everything goes on tsNegociacao, which AbreHistoricoRecebimento shows or hides according to
// whether the query found a bordero.
void TF_Titulo_Receber_Novo_Detalhe::CriaBordero() {
    Q_Bordero = Consulta(this, "Q_Bordero", kBordero, &DS_Bordero, "DS_Bordero");
    Q_Bordero->AfterOpen = [this](TDataSet* d) { Q_BorderoAfterOpen(d); };
    TPanel* cabecalho = CriaControle<TPanel>(this, "pnlCabecalhoBordero", tsNegociacao);
    cabecalho->Align = TAlign::alTop;
    TPanel* rodape = CriaControle<TPanel>(this, "pnlRodapeBordero", tsNegociacao);
    rodape->Align = TAlign::alBottom;
    // The two partners' buttons, each alone on a disabled panel: they show, the user cannot choose.
    TPanel* factoring = CriaControle<TPanel>(this, "pnlFactoring", cabecalho);
    factoring->SetEnabled(false);
    rbFactoring = CriaControle<TRadioButton>(this, "rbFactoring", factoring, "Factoring");
    TPanel* banco = CriaControle<TPanel>(this, "pnlBanco", rodape);
    banco->SetEnabled(false);
    rbBanco = CriaControle<TRadioButton>(this, "rbBanco", banco, "Banco");
    int linha = 0;
    for (const TCampoBordero& c : kCamposBordero) {
        TPanel* pai = c.cabecalho ? cabecalho : rodape;
        // TAXA gives "BorderoTAXA" in the header and VALOR_BRUTO gives "BorderoVALOR_BRUTORodape"
        // in the footer; "lbl" or "dbt" is then put in front.
        const std::string nome = std::string("Bordero") + c.campo + (c.cabecalho ? "" : "Rodape");
        TLabel* rotulo = CriaControle<TLabel>(this, ("lbl" + nome).c_str(), pai, c.caption);
        TDBText* texto = CriaControle<TDBText>(this, ("dbt" + nome).c_str(), pai);
        texto->SetDataSource(DS_Bordero);
        texto->SetDataField(c.campo);
        // The counter advances once per entry, so caption and value share one height.
        rotulo->Top = texto->Top = kAlturaLinha * linha++;
    }
    // Not bound to a field: AtualizaAbaHistorico sets it from the title's row when the tab becomes
    // active. It is disabled because it only reports a state.
    cbRetornadoCarteira = CriaControle<TCheckBox>(this, "cbRetornadoCarteira", cabecalho,
                                                  "Título retornado para a Carteira de Cobrança");
    cbRetornadoCarteira->SetEnabled(false);
}

// Q_Conversao gets no data source: AbreConversoes walks through it to collect the conversion
// numbers. The two grids show Q_Origem and Q_Destino, whose opening depends on those numbers.
void TF_Titulo_Receber_Novo_Detalhe::CriaConversao() {
    Q_Conversao = Consulta(this, "Q_Conversao", kConversao);
    Q_Origem = Consulta(this, "Q_Origem", kOrigem, &DS_Origem, "DS_Origem");
    Q_Origem->AfterOpen = [this](TDataSet* d) { Q_OrigemAfterOpen(d); };
    Q_Destino = Consulta(this, "Q_Destino", kDestino, &DS_Destino, "DS_Destino");
    Q_Destino->AfterOpen = [this](TDataSet* d) { Q_DestinoAfterOpen(d); };
    CriaControle<TLabel>(this, "lblOrigem", tsConversao, "Origem");
    viewOrigem = GradeConversao(this, "grdOrigem", tsConversao, DS_Origem, kColunasOrigem, grdOrigem);
    CriaControle<TLabel>(this, "lblDestino", tsConversao, "Destino");
    viewDestino = GradeConversao(this, "grdDestino", tsConversao, DS_Destino, kColunasDestino, grdDestino);
}

// Prepares the commission tab and the tab of cancelled settlements, whose two main queries both
// take their key from the list's data source.
void TF_Titulo_Receber_Novo_Detalhe::CriaComissao(TDataSource* fonte) {
    Q_Comissao = Consulta(this, "Q_Comissao", Comissao(), &DS_Comissao, "DS_Comissao");
    // Supplies :CHAVE from the list's current row, so AbreConsultasDaLista can open the query
    // without setting a parameter.
    Q_Comissao->SetDataSource(fonte);
    Q_Comissao->AfterOpen = [this](TDataSet* d) { Q_ComissaoAfterOpen(d); };
    grdComissao = GradeLeitura(this, "grdComissao", tsComissao, DS_Comissao, kColunasComissao);
    Q_Comissao_Transferida = Consulta(this, "Q_Comissao_Transferida", kComissaoTransferida);
    // This query is not linked to the list. The handler fetches the title's key just before each
    // opening, so a reopening cannot keep the key of the previous title.
    Q_Comissao_Transferida->BeforeOpen = [this](TDataSet* d) { Q_Comissao_TransferidaBeforeOpen(d); };
    pnlComissaoTransferida = CriaControle<TPanel>(this, "pnlComissaoTransferida", tsComissao);
    lblComissaoTransferida =
        CriaControle<TLabel>(this, "lblComissaoTransferida", pnlComissaoTransferida, "Comissão transferida para o(s) Título(s)");
    lblComissaoTransferida->SetEnabled(false);
    // Filled by AbreComissaoTransferida with one line per title, below the fixed caption.
    lblTitulosTransferidos = CriaControle<TLabel>(this, "lblTitulosTransferidos", pnlComissaoTransferida);
    lblTitulosTransferidos->Top = kAlturaLinha;
    lblTitulosTransferidos->SetEnabled(false);
    // The panel shares the tab with the commission grid, so it starts folded and leaves the grid
    // in view.
    RecolheComissaoTransferida();

    Q_HistCancelamentoBaixa =
        Consulta(this, "Q_HistCancelamentoBaixa", kHistCancelamento, &DS_HistCancelamentoBaixa, "DS_HistCancelamentoBaixa");
    Q_HistCancelamentoBaixa->SetDataSource(fonte);
    Q_HistCancelamentoBaixa->AfterOpen = [this](TDataSet* d) { Q_HistCancelamentoBaixaAfterOpen(d); };
    grdHistCancelamento = GradeLeitura(this, "grdHistCancelamento", tsHistCancelamento, DS_HistCancelamentoBaixa,
                                kColunasHistCancelamento);
    // Hides NUMERO_TITULO, the first entry of kColunasHistCancelamento, though the query still
    // fetches it.
    grdHistCancelamento->Columns(0).Visible = false;
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid1TitleClick(TColumn* column) { OrdenaColuna(DBGrid1, column); }

void TF_Titulo_Receber_Novo_Detalhe::Q_ResumoAfterOpen(TDataSet* dataSet) {
    for (const char* c : kResumoColunas) Formata(dataSet, {c}, ",0.00");
}

// Returns 0 when the summary is closed or has no row. The latter is a normal case: kResumo groups
// by a constant, so a title without any receipt gives no row at all instead of one row of nulls. A
// result of 0 therefore does not tell "not loaded" from "nothing received", and callers should run
// after AbreResumo.
double TF_Titulo_Receber_Novo_Detalhe::ValorResumo(const char* campo) const {
    if (!Q_Resumo->Active() || Q_Resumo->IsEmpty()) return 0;
    return Numero(Q_Resumo->FieldByName(campo)->AsVariant());
}

// Marks which partner took the bordero. An affiliated company leaves both buttons off, a bank
// comes before a factoring company, and with none of the three codes both stay off. For example,
// with CODIGO_BANCO 1 and CODIGO_FACTORING 7 and no affiliated company, only the bank is marked.
void TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen(TDataSet* dataSet) {
    for (const char* c : kBorderoValores) Formata(dataSet, {c}, "##,###,##0.00");
    // Both are cleared first. The buttons sit on different panels, so checking one does not
    // uncheck the other, and the previous title's mark would otherwise remain.
    rbBanco->SetChecked(false);
    rbFactoring->SetChecked(false);
    // Emptiness is tested first, so the codes are read only when there is a row.
    if (dataSet->IsEmpty() || !dataSet->FieldByName("CODIGO_EMPRESA_COLIGADA")->IsNull()) return;
    if (!dataSet->FieldByName("CODIGO_BANCO")->IsNull()) rbBanco->SetChecked(true);
    else if (!dataSet->FieldByName("CODIGO_FACTORING")->IsNull()) rbFactoring->SetChecked(true);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_OrigemAfterOpen(TDataSet* dataSet) { Formata(dataSet, {"VALOR"}, ",0.00"); }
void TF_Titulo_Receber_Novo_Detalhe::Q_DestinoAfterOpen(TDataSet* dataSet) { Formata(dataSet, {"VALOR"}, ",0.00"); }

// ALIQUOTA is left out on purpose of the list of amounts: only the base and the commission get two
// decimals here, and the rate keeps the field's own display.
void TF_Titulo_Receber_Novo_Detalhe::Q_ComissaoAfterOpen(TDataSet* dataSet) {
    Formata(dataSet, {"VALOR_BASE", "VALOR_COMISSAO"}, ",0.00");
}

void TF_Titulo_Receber_Novo_Detalhe::Q_HistCancelamentoBaixaAfterOpen(TDataSet* dataSet) {
    Formata(dataSet, {"VALOR"}, ",0.00");
}

// The cast holds because this handler is attached to Q_Comissao_Transferida alone. Attached to a
// data set that is not a TQuery, it would be undefined behaviour.
void TF_Titulo_Receber_Novo_Detalhe::Q_Comissao_TransferidaBeforeOpen(TDataSet* dataSet) {
    static_cast<TQuery*>(dataSet)->ParamByName("p_sequencial_titulo_origem").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
}

// Reopens the two queries that depend on the list's data source, so the list must already stand on
// the title to be shown.
void TF_Titulo_Receber_Novo_Detalhe::AbreConsultasDaLista() {
    Reabre(*Q_Comissao);
    Reabre(*Q_HistCancelamentoBaixa);
}

// Each query is closed, given its parameters and opened again, so that the rows belong to the
// current title and not to the one shown before.
void TF_Titulo_Receber_Novo_Detalhe::AbreHistoricoRecebimento() {
    TDataSet& t = Titulo();
    Q_Baixa->Close();
    Q_Baixa->ParamByName("sequencial").SetAsVariant(t.FieldByName("CHAVE")->AsVariant());
    Q_Baixa->Open();
    // A title that never went into a bordero has a null SEQUENCIAL_BORDERO. The comparison in
    // kBordero then matches nothing and the query is empty, which is not an error.
    Q_Bordero->Close();
    Q_Bordero->ParamByName("SEQUENCIAL").SetAsVariant(t.FieldByName("SEQUENCIAL_BORDERO")->AsVariant());
    Q_Bordero->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsVariant(t.FieldByName("CHAVE")->AsVariant());
    Q_Bordero->Open();
    // The tab exists for the user only when there is a bordero, so this has to be set again with
    // each title.
    tsNegociacao->TabVisible = !Q_Bordero->IsEmpty();
}

// Loads the summary in two steps, because kResumo needs to know the currencies of the title's
// first two foreign receipts before it can add them up. Q_ConfigVorna must therefore be open
// before Q_Resumo gets its parameters. In kResumo the configured currency wins if the
// CONTA_MOEDA_INTERNACIONAL flag is 0 and its sum is not zero; otherwise the receipt's currency is
// used. With flag 0, E1 0 and I1 150, VALOR_LIQUIDO_E1 is 150.
void TF_Titulo_Receber_Novo_Detalhe::AbreResumo() {
    const Variant chave = Titulo().FieldByName("CHAVE")->AsVariant();
    Q_ConfigVorna->Close();
    Q_ConfigVorna->ParamByName("sequencial").SetAsVariant(chave);
    Q_ConfigVorna->Open();
    Q_Resumo->Close();
    Q_Resumo->ParamByName("sequencial").SetAsVariant(chave);
    // Each name is used both as parameter and as column. Without a configuration row the value is
    // null, which kResumo turns into currency 0 through NVL.
    for (const char* c : {"moeda_internacional1", "moeda_internacional2"})
        Q_Resumo->ParamByName(c).SetAsVariant(Q_ConfigVorna->IsEmpty() ? Variant::Null()
                                                                       : Q_ConfigVorna->FieldByName(c)->AsVariant());
    Q_Resumo->Open();
}

// The national group names the national currency; the foreign "Liquidado" rows show the
// configured foreign currencies, or those of the title's foreign receipts, or nothing. The
// captions are built from their own texts at each display, so a display run again (a new title
// inside the form) does not add a second suffix.
void TF_Titulo_Receber_Novo_Detalhe::ExibeMoedasResumo() {
    // A query local to this call: the symbols are needed only while the captions are built, and no
    // control is bound to it.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(CifrasResumo());
    q.ParamByName("sequencial").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    q.Open();
    // Shows or hides a row as a whole. The quotation cell of the "Liquidado" rows is null, hence
    // the test.
    const auto mostra = [&](TLinhaResumo linha, bool visivel) {
        for (TControl* c : ControlesLinha(*this, linha))
            if (c) c->SetVisible(visivel);
    };
    // Starts from the caption in kLinhasResumo, so "Liquidado" with the symbol X becomes
    // "Liquidado (X) ". It reads the open query, so it may be called only when there is a row.
    const auto sufixo = [&](TLinhaResumo linha, const char* cifra) {
        RotulosResumo[linha]->SetCaption(std::string(kLinhasResumo[linha].caption) + " (" + q.FieldByName(cifra)->AsString() +
                                         ") ");
    };
    // Both rows go back to the bare caption first, because some of the branches below add no
    // symbol and would leave that of the previous title.
    RotulosResumo[lrLiquidadoE1]->SetCaption(kLinhasResumo[lrLiquidadoE1].caption);
    RotulosResumo[lrLiquidadoE2]->SetCaption(kLinhasResumo[lrLiquidadoE2].caption);
    // Without configuration there is no symbol to name, so the national caption stays plain and
    // both foreign rows are hidden.
    if (q.IsEmpty()) {
        pnlMoedaNacional->SetCaption("Moeda Nacional");
        mostra(lrLiquidadoE1, false);
        mostra(lrLiquidadoE2, false);
    } else {
        pnlMoedaNacional->SetCaption("Moeda Nacional (" + q.FieldByName("CIFRA_NACIONAL")->AsString() + ") ");
        const double conta = Numero(q.FieldByName("CONTA_MOEDA_INTERNACIONAL")->AsVariant());
        // The symbol and not the currency code is tested, so a receipt whose currency is not in
        // INDICE counts as absent too.
        const bool recebimento1 = !q.FieldByName("CIFRA_RECEBIMENTO1")->IsNull();
        const bool recebimento2 = !q.FieldByName("CIFRA_RECEBIMENTO2")->IsNull();
        // No first foreign currency symbol, flag 0 and no foreign receipt: there is nothing to
        // label the two rows with, so they are hidden.
        if (q.FieldByName("CIFRA_ESTRANGEIRA1")->IsNull() && conta == 0 && !recebimento1 && !recebimento2) {
            mostra(lrLiquidadoE1, false);
            mostra(lrLiquidadoE2, false);
        } else if (conta != 1 && !recebimento1 && !recebimento2) {
            // The flag is not 1 and there is no foreign receipt: the configured currencies are
            // shown, both rows at once, even if nothing was received in them.
            sufixo(lrLiquidadoE1, "CIFRA_ESTRANGEIRA1");
            sufixo(lrLiquidadoE2, "CIFRA_ESTRANGEIRA2");
            mostra(lrLiquidadoE1, true);
            mostra(lrLiquidadoE2, true);
        } else {
            // Reached with flag 1 or with at least one foreign receipt. Each row then depends on
            // its own receipt: with only the first present, the first row shows that symbol and
            // the second is hidden; with flag 1 and no foreign receipt, both are hidden.
            mostra(lrLiquidadoE1, recebimento1);
            mostra(lrLiquidadoE2, recebimento2);
            if (recebimento1) sufixo(lrLiquidadoE1, "CIFRA_RECEBIMENTO1");
            if (recebimento2) sufixo(lrLiquidadoE2, "CIFRA_RECEBIMENTO2");
        }
    }
    // "Em Aberto" right below the last row shown.
    int topo = 0;
    // Stacks the visible rows without gaps. With both foreign rows hidden the remaining four stand
    // at 20, 40, 60 and 80; with all six shown the last is at 120. It has to run after the
    // visibility above is settled.
    for (int l = 0; l < lrLinhas; ++l) {
        // A hidden row takes no height and keeps its old Top, which is set again when the row is
        // next shown.
        if (!RotulosResumo[l]->Visible()) continue;
        topo += kAlturaLinha;
        for (TControl* c : ControlesLinha(*this, l))
            if (c) c->Top = topo;
    }
}

// Loads the conversion tab in a fixed order: find the conversions, write their numbers to the key
// list, then open the origins that read this list and the destinations of the newest conversion.
// For conversions 12, 15 and 31 the origin grid covers all three, the destination grid only 31.
void TF_Titulo_Receber_Novo_Detalhe::AbreConversoes() {
    Q_Conversao->Close();
    Q_Conversao->ParamByName("sequencial").SetAsVariant(Titulo().FieldByName("CHAVE")->AsVariant());
    Q_Conversao->Open();
    // The list under key 50 must be emptied first, or the numbers of the title shown before would
    // stay in it and kOrigem would return their items too. This also holds when the new title has
    // no conversion: the list is then left empty and the origin grid with it.
    LimpaClausulaIn(50);
    // Remains 0 when the loop finds nothing, so the destination query still gets a value and can
    // be opened.
    Variant ultima(0);
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next()) {
        // Overwritten on each pass. The query sorts upwards, so the value left after the loop is
        // the highest number; another sort order would change which destinations are shown.
        ultima = Q_Conversao->FieldByName("SEQUENCIAL_CONVERSAO")->AsVariant();
        InsereClausulaIn(50, ultima);
    }
    // Only now, because the query reads the key list while opening and would miss numbers inserted
    // later.
    Reabre(*Q_Origem);
    Q_Destino->Close();
    Q_Destino->ParamByName("sequencial_conversao").SetAsVariant(ultima);
    Q_Destino->Open();
}

// Folds the panel away and gives the tab back to the commission grid.
void TF_Titulo_Receber_Novo_Detalhe::RecolheComissaoTransferida() {
    // The alignment is released first: while the panel fills the tab, its height is governed by
    // the alignment and setting it to 0 would not last.
    pnlComissaoTransferida->Align = TAlign::alNone;
    pnlComissaoTransferida->Height = 0;
}

// Decides what the commission tab shows. If a conversion moved the commission, the grid is hidden
// and the panel with the destination titles takes its place; otherwise the grid is shown. In the
// latter case the panel is left as it is, since folding it is the work of
// RecolheComissaoTransferida.
void TF_Titulo_Receber_Novo_Detalhe::AbreComissaoTransferida() {
    Reabre(*Q_Comissao_Transferida);
    const bool transferida = !Q_Comissao_Transferida->IsEmpty();
    // Set in both cases, so a grid hidden for one title comes back for the next.
    grdComissao->SetVisible(!transferida);
    if (!transferida) return;
    // Undoes RecolheComissaoTransferida: the panel fills the tab again and is raised above the
    // other controls on it.
    pnlComissaoTransferida->Align = TAlign::alClient;
    pnlComissaoTransferida->Height = tsComissao->Height;
    pnlComissaoTransferida->BringToFront();
    std::string texto;
    // One line per row of the query, such as "1001, chave 345" for title number 1001 with key 345.
    // The query does not remove duplicates, so a title that is the destination of several items is
    // listed once for each.
    for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
        texto += Q_Comissao_Transferida->FieldByName("NUMERO_TITULO")->AsString() + ", chave " +
                 Q_Comissao_Transferida->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString() + "\r";
    // Replaces the whole text, so nothing of the previous title's list remains.
    lblTitulosTransferidos->SetCaption(texto);
}

// Loads the conversions and the transferred commission only for the tab in view, which spares the
// other tabs their queries. It must run again when the page or the title changes.
void TF_Titulo_Receber_Novo_Detalhe::AtualizaAbaHistorico() {
    // Compared with the page pointers kept by the form and not with page numbers, so this test
    // does not depend on the order of the tabs.
    TTabSheet* aba = PageControl1->ActivePage();
    if (aba == tsConversao) AbreConversoes();
    else if (aba == tsComissao) AbreComissaoTransferida();
    else if (aba == tsNegociacao)
        cbRetornadoCarteira->SetChecked(Numero(Titulo().FieldByName("RETORNADO_CARTEIRA_COBRANC")->AsVariant()) == 1);
}

// A title settled in full has no rate of today.
void TF_Titulo_Receber_Novo_Detalhe::ZeraCotacaoLiquidado() {
    // All the tests below must pass before the rate is written: nothing open, something received
    // in at least one currency, and the title being edited.
    TDataSet& t = Titulo();
    // A title with an open balance still needs today's rate for its open and updated amounts.
    if (Numero(t.FieldByName("VALOR_ABERTO")->AsVariant()) != 0) return;
    // Tells a title that was paid from one whose open amount is 0 for another reason. The sums
    // come from Q_Resumo, so AbreResumo has to run first: with the query closed all three are 0
    // and the method ends here.
    if (ValorResumo("VALOR_LIQUIDO_N") <= 0 && ValorResumo("VALOR_LIQUIDO_E2") <= 0 && ValorResumo("VALOR_LIQUIDO_E1") <= 0) return;
    // A derived value is written only while the title is being edited; merely looking at it
    // changes nothing.
    if (!Editando()) return;
    // A null rate is written as 0 too, while a rate that is already 0 is left alone, so running
    // the method again causes no further write.
    const TField* cotacao = t.FieldByName("COTACAO_HOJE");
    if (cotacao->IsNull() || cotacao->AsFloat() != 0)
        EscreveDerivado([](TDataSet& d) { d.FieldByName("COTACAO_HOJE")->SetAsFloat(0); });
}

}  // namespace vorna
