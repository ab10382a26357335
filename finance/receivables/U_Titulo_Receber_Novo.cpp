/*
 * Searches, lists, marks and maintains receivable titles over one query with cached updates. A
 * search restores the full SQL text, sets the parameters and opens the query; the before-open
 * handler then switches the optional conditions on or off, binds their values and puts in the
 * order. Rows are edited through a detail form on the same query, whose post handlers check the
 * title, fill derived fields and move the due date. The "Gerar" mark shares that query, so the
 * vSelecao flag keeps marking apart from editing. Any reopening, also by sorting or a change of
 * company, passes through the same before-open handler.
 */
#include "finance/receivables/U_Titulo_Receber_Novo.h"

#include <memory>
#include <string>
#include <vector>

#include "frame/U_Funcoes.h"
#include "frame/U_Library.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "frame/forms/FormKit.h"
#include "platform/base/DateTime.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"
#include "platform/ui/Menus.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

// Points to the list opened last. A form clears it on destruction only if it still points to that
// form, so closing an older list leaves a newer one reachable.
TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

// How a block's value reaches its parameter.
enum class TLigacao {
    Texto,          // as text
    Numero,         // a number, strictly converted
    Data,           // a date "dd/mm/yyyy", strictly converted
    NumeroOuZero,   // a number, 0 when it does not convert
    Nenhuma,        // the block has no value of its own
};

// A condition written with "==" takes the operator chosen on the screen, since MontaCondicaoTexto
// replaces that pair of signs. One written with a plain "=", ">=" or BETWEEN is fixed. Blocks
// without a parameter name here have no parameter or get theirs bound apart in the before-open
// handler.
struct TBloco {
    const char* nome;       // "CRITERIO-" + this
    const char* condicao;   // "==" stands for the operator
    const char* parametro;
    TLigacao ligacao;
};

// The optional conditions over the inner select's columns. Index n of the field list is block n.
constexpr TBloco kBlocos[] = {
    {"00", "NUMERO_TITULO == :NUMERO_TITULO", "NUMERO_TITULO", TLigacao::Texto},
    {"01", "CHAVE == :CHAVE", "CHAVE", TLigacao::Numero},
    {"02", "CODIGO_ESPECIE == :CODIGO_ESPECIE", "CODIGO_ESPECIE", TLigacao::Texto},
    {"03", "NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", TLigacao::Texto},
    {"04", "RAZAO_SOCIAL_CLIENTE == :FAVORECIDO", "FAVORECIDO", TLigacao::Texto},
    {"05", "NOME_FANTASIA_CLIENTE == :NOME_FANTAZIA", "NOME_FANTAZIA", TLigacao::Texto},
    {"06", "NOTA_SAIDA == :nota_saida", "nota_saida", TLigacao::Numero},
    {"07", "DATA_EMISSAO == :DATA_EMISSAO", "DATA_EMISSAO", TLigacao::Data},
    {"08", "DATA_VENCIMENTO == :DATA_VENCIMENTO", "DATA_VENCIMENTO", TLigacao::Data},
    {"09", "DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO_ORIGINAL", TLigacao::Data},
    {"10", "DATA_BAIXA == :DATA_BAIXA", "DATA_BAIXA", TLigacao::Data},
    {"11", "VALOR == :VALOR", "VALOR", TLigacao::Numero},
    {"12", "RAZAO_SOCIAL_REPRESENTANTE == :AGENTE", "AGENTE", TLigacao::Texto},
    {"13", "DESCRICAO_EMPENHO == :EMPENHO", "EMPENHO", TLigacao::Texto},
    {"14", "SEQUENCIAL_BORDERO == :BORDERO", "BORDERO", TLigacao::NumeroOuZero},
    {"15", "CODIGO_CLIENTE == :CODIGO_CLIENTE", "CODIGO_CLIENTE", TLigacao::Texto},
    {"16", "NUMERO_INVOICE == :NUMERO_INVOICE", "NUMERO_INVOICE", TLigacao::Texto},
    {"17", "NUMERO_ORDEM_VENDA == :NUMERO_ORDEM_VENDA", "NUMERO_ORDEM_VENDA", TLigacao::NumeroOuZero},
    {"18", "NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO", TLigacao::Texto},
    {"19", "NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE", TLigacao::Texto},
    {"20", "GERADO == :GERADO", "GERADO", TLigacao::Texto},
    {"A", "DATA_BAIXA IS NULL", "", TLigacao::Nenhuma},
    {"B", "DATA_VENCIMENTO >= :HOJE", "", TLigacao::Nenhuma},
    {"C", "DATA_VENCIMENTO < :HOJE", "", TLigacao::Nenhuma},
    {"D", "DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')", "", TLigacao::Nenhuma},
    {"U", "USUARIO_CRIACAO = :USUARIO", "", TLigacao::Nenhuma},
    {"E", "CODIGO_EMPRESA = :EMPRESA", "", TLigacao::Nenhuma},
    {"F", "((DATA_VENCIMENTO >= :HOJE) OR (DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')))", "", TLigacao::Nenhuma},
    {"21", "DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL", "", TLigacao::Nenhuma},
};
// Positions in kCampos. Up to 20 the position is also the index in kBlocos, but the period's block
// "21" stands at the end, after the lettered ones: kBlocos[21] is block "A". That is why the
// period is handled apart from the other fields.
constexpr int kCampoBoletoGerado = 20, kCampoPeriodo = 21;

// The order is a contract: the before-open handler uses the chosen position as an index into
// kBlocos, and ComboBox1Change lists by number the positions that hold numbers and dates. A new
// field in the middle shifts both.
constexpr const char* kCampos[] = {
    "Numero Titulo", "Chave", "Codigo Especie", "Numero Titulo Banco", "Favorecido", "Nome Fantasia Cliente",
    "Nota Saida", "Data Emissao", "Data Vencimento", "Vencimento Original", "Data Baixa", "Valor", "Agente",
    "Conta Contabil - Empenho", "Borderô", "Código Cliente", "Invoice", "No. Ordem Venda",
    "No. Referência Frigorífico", "No. Referência Cliente", "Boleto Gerado", "Data Vencimento (Período)",
};
// The first three become LIKE with wildcards around the typed text; the others go into the SQL as
// they stand, so an entry here must be one of those three words or a valid SQL operator.
constexpr const char* kOperadoresTexto[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
// For number and date fields. The LIKE words are left out because their wildcards would reach the
// conversion: "%10%" is not a number.
constexpr const char* kOperadoresValor[] = {"=", "<", "<=", ">", ">=", "<>"};

// The marker that brackets a block in the SQL text. Blocks are found by searching for this text
// inside a line, so no block name may be the beginning of another: a block "2" would also be found
// in the lines of "20" and "21".
std::string Criterio(const char* nome) { return std::string("CRITERIO-") + nome; }

// The rate of the title's index at a date, as the list shows it: "dd/mm/yyyy - 9,99999".
std::string Cotacao(const char* data) {
    // The argument is a piece of SQL, not a date value: ":HOJE" or "T.DATA_EMISSAO". The format
    // keeps five decimals, so a rate of 5.4321 shows as 5,43210 where the session's decimal sign
    // is a comma. Oracle joins a NULL as empty text, so a date without a rate shows as the date
    // and the dash alone.
    return std::string("TO_CHAR(") + data + ", 'DD/MM/YYYY') || ' - ' || TO_CHAR(VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, " + data +
           "), 'FM9990D00000')";
}

// The title's value in national currency at a date.
std::string Convertido(const char* data) {
    // The branches are tried in order. A profit or loss in an index other than the title's goes to
    // the database function with the given date. Otherwise a title in a foreign index is
    // multiplied by the rate of its issue date: 100 at a rate of 5 gives 500, and a missing rate
    // counts as 0. What is left is already in national currency. A NULL index makes its comparison
    // unknown, so that branch is passed over.
    return std::string("CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND T.CODIGO_INDICE_LUCRO_PERDA <> T.CODIGO_INDICE\r\n"
                       "                 THEN VORNA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, ") + data + ")\r\n"
           "            WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL\r\n"
           "                 THEN T.VALOR * NVL(VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 0)\r\n"
           "            ELSE T.VALOR END";
}

// VALOR_ATUALIZADO / VALOR_ABERTO and their foreign-currency forms: an index that is none of the
// configured currencies converts what is still open at today's rate; the others take the package.
std::string Atualizado(const char* rotina, bool dolar) {
    // In SQL a NOT IN is never true once its list holds a NULL, so an unset currency in the
    // configuration would switch this test off for all titles. The -1 prevents that. It also makes
    // a title without an index equal to an unset configured currency, and such a title goes to the
    // package.
    const std::string outra = "NVL(T.CODIGO_INDICE, -1) NOT IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), "
                              "NVL(CFG.MOEDA_ESTRANGEIRA2, -1))";
    // What is still open, in the title's own index: its value less what was settled up to today,
    // rounded to cents. The routine name plays no part in this branch, so for such an index the
    // updated and the open amount come out equal.
    const std::string aberto =
        "(T.VALOR - ROUND(VORNA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, :HOJE, T.CODIGO_INDICE), 2))";
    const std::string pacote = std::string("VORNA_FIN.PKG_TITULO_RECEBER.") + rotina + "(T.SEQUENCIAL_TITULO_RECEBER)";
    if (!dolar)
        return "CASE WHEN " + outra + " THEN " + aberto + " * VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE) ELSE " + pacote + " END";
    // The package's amount is divided by the rate of the issue date, or of today when the title
    // has none: 500 at a rate of 5 gives 100. NULLIF turns a zero rate into NULL, so the column is
    // empty for that title instead of the whole search failing on a division by zero.
    return "CASE WHEN " + outra + " THEN " + aberto + " ELSE " + pacote +
           " / NULLIF(VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, :HOJE)), 0) END";
}

// Builds the list's SELECT with all optional conditions in place. The outer SELECT exists so that
// conditions and the grid's order can use names the inner one makes, such as CHAVE, FAVORECIDO or
// GERADO; Oracle does not accept such names in the WHERE of the same level. Each block is put on a
// line of its own between its two markers, because MontaCondicaoTexto changes the operator line by
// line.
std::string SqlTitulos() {
    std::string blocos;
    for (const TBloco& b : kBlocos)
        blocos += "   /*" + Criterio(b.nome) + "(I)*/ AND " + b.condicao + " /*" + Criterio(b.nome) + "(F)*/\r\n";
    // The "check" column starts as 0 at each opening, so marks do not outlive a new search. The
    // status, company and key parameters also stand in the select list, which keeps them in the
    // text when their conditions are off; the before-open handler reads them there. CONFIG_VORNA
    // is cross joined and must hold exactly one row: none would empty the list and two would
    // double it. The limit to permitted companies sits in the inner WHERE, out of reach of the
    // blocks. "WHERE 1 = 1" lets each block begin with AND.
    return "SELECT /*PRG #4049*/ TITULO_RECEBER.*\r\n"
           "  FROM (\r\n"
           "SELECT 0 \"check\", T.*,\r\n"
           "       T.SEQUENCIAL_TITULO_RECEBER CHAVE,\r\n"
           "       EMI.RAZAO_SOCIAL EMITENTE,\r\n"
           "       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\r\n"
           "       SUBSTR(NVL(C.RAZAO_SOCIAL, EMP.DESCRICAO), 1, 40) DESCRICAO_TITULO,\r\n"
           "       SUBSTR(NVL(C.RAZAO_SOCIAL, EMP.DESCRICAO), 1, 40) FAVORECIDO,\r\n"
           "       C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.ID_ENTIDADE, C.CGC CLIENTE_CNPJ,\r\n"
           "       CED.NOME_FANTAZIA NOME_FANTASIA_CEDENTE, CED.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,\r\n"
           "       CID.NOME CIDADE_CLIENTE,\r\n"
           "       REP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, EMP.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,\r\n"
           "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,\r\n"
           "       NVL(T.VALOR - T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,\r\n"
           "       EC.TIPO TIPO_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\r\n"
           "       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, I.CIFRA,\r\n"
           "       " + Cotacao(":HOJE") + " COTACAO_DIA,\r\n"
           "       " + Cotacao("T.DATA_EMISSAO") + " COTACAO_EMISSAO,\r\n"
           "       CASE WHEN T.DATA_BAIXA IS NULL THEN " + Convertido(":HOJE") + "\r\n"
           "            ELSE " + Convertido("TRUNC(T.DATA_BAIXA)") + " END VALOR_CONVERTIDO,\r\n"
           "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,\r\n"
           "       " + Atualizado("VALOR_ATUALIZADO", false) + " VALOR_ATUALIZADO,\r\n"
           "       " + Atualizado("VALOR_ATUALIZADO", true) + " VALOR_ATUALIZADO_DOLAR,\r\n"
           "       " + Atualizado("VALOR_ABERTO", false) + " VALOR_ABERTO,\r\n"
           "       " + Atualizado("VALOR_ABERTO", true) + " VALOR_ABERTO_DOLAR,\r\n"
           "       VORNA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE, T.CODIGO_INDICE) VALOR_RECEBIDO_GRID,\r\n"
           "       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, CCR.NUMERO_CONTA NUMERO_CONTA_CORRES, CCR.NOME NOME_CONTA_CORRES,\r\n"
           "       B.NOME NOME_BANCO, BCR.NOME NOME_BANCO_CORRESPONDENTE,\r\n"
           "       NS.NOTA_SAIDA, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,\r\n"
           "       (SELECT MAX(NE.NOTA_ENTRADA) FROM VORNA_MAT.NOTA_DEVOLUCAO ND\r\n"
           "          JOIN VORNA_MAT.ENTRADA_NOTA_DEVOLUCAO END_ ON END_.SEQUENCIAL_NOTA_DEVOLUCAO = ND.SEQUENCIAL_NOTA_DEVOLUCAO\r\n"
           "          JOIN VORNA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = END_.SEQUENCIAL_NOTA_ENTRADA\r\n"
           "         WHERE ND.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA) NOTA_ENTRADA,\r\n"
           "       (SELECT MAX(NE.ESPECIE) FROM VORNA_MAT.NOTA_DEVOLUCAO ND\r\n"
           "          JOIN VORNA_MAT.ENTRADA_NOTA_DEVOLUCAO END_ ON END_.SEQUENCIAL_NOTA_DEVOLUCAO = ND.SEQUENCIAL_NOTA_DEVOLUCAO\r\n"
           "          JOIN VORNA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = END_.SEQUENCIAL_NOTA_ENTRADA\r\n"
           "         WHERE ND.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA) ESPECIE,\r\n"
           "       (SELECT MAX(NE.SERIE) FROM VORNA_MAT.NOTA_DEVOLUCAO ND\r\n"
           "          JOIN VORNA_MAT.ENTRADA_NOTA_DEVOLUCAO END_ ON END_.SEQUENCIAL_NOTA_DEVOLUCAO = ND.SEQUENCIAL_NOTA_DEVOLUCAO\r\n"
           "          JOIN VORNA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = END_.SEQUENCIAL_NOTA_ENTRADA\r\n"
           "         WHERE ND.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA) SERIE,\r\n"
           "       INV.NUMERO_INVOICE, OV.ID_ORDEM_VENDA NUMERO_ORDEM_VENDA,\r\n"
           "       OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,\r\n"
           "       E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP,\r\n"
           "       E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE,\r\n"
           "       IN_.CIFRA CIFRA_MOEDA_NACIONAL,\r\n"
           "       CASE WHEN T.ORIGEM = 'F' THEN NVL(T.VALOR_CAMBIO_FATURAMENTO, VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO))\r\n"
           "            ELSE VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) END VALOR_CAMBIO,\r\n"
           "       CASE WHEN NVL(VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 0) = 0\r\n"
           "            THEN VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE - 1))\r\n"
           "            ELSE VORNA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE) END COTACAO_HOJE,\r\n"
           "       CASE WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND T.CODIGO_INDICE_LUCRO_PERDA <> T.CODIGO_INDICE\r\n"
           "            THEN VORNA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER,\r\n"
           "                                                   CASE WHEN T.DATA_BAIXA IS NULL THEN :HOJE ELSE TRUNC(T.DATA_BAIXA) END)\r\n"
           "            ELSE T.VALOR END VALOR_TOTAL_CONVERTIDO,\r\n"
           "       DECODE(NVL(T.SITUACAO_APROVACAO, 'X'), 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', 'Reprovado', 'Aprovado')\r\n"
           "         DESCRICAO_SITUACAO_APROVACAO,\r\n"
           "       NVL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,\r\n"
           "       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.DATA_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL\r\n"
           "            ELSE T.DATA_APROVACAO END DATA_APROVA,\r\n"
           "       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.USUARIO_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL\r\n"
           "            ELSE T.USUARIO_APROVACAO END USUARIO_APROVA,\r\n"
           "       NVL(T.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,\r\n"
           "       CASE WHEN NOT EXISTS (SELECT 1 FROM VORNA_FIN.TITULO_RECEB_INCONSISTENCIA TI\r\n"
           "                              WHERE TI.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
           "             AND EXISTS (SELECT 1 FROM VORNA_FIN.TITULO_RECEBER_BOLETO TB\r\n"
           "                          WHERE TB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\r\n"
           "            THEN 'Sim' ELSE 'Não' END GERADO,\r\n"
           "       (SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEB_INCONSISTENCIA TI\r\n"
           "         WHERE TI.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,\r\n"
           "       (SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER_BOLETO TB\r\n"
           "         WHERE TB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS,\r\n"
           "       :ABERTO P_ABERTO, :LIQUIDADO P_LIQUIDADO, :VENCIDO P_VENCIDO, :EMPRESA P_EMPRESA, :CHAVE P_CHAVE\r\n"
           "  FROM VORNA_FIN.TITULO_RECEBER T\r\n"
           "  JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
           "  JOIN VORNA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\r\n"
           "  JOIN VORNA_GER.EMPENHO EMP ON EMP.CODIGO_EMPENHO = T.CODIGO_EMPENHO\r\n"
           "  JOIN VORNA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE IN_ ON IN_.CODIGO_INDICE = CFG.MOEDA_NACIONAL\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BCR ON BCR.CODIGO_BANCO = T.BANCO_CORRESPONDENTE\r\n"
           "  LEFT JOIN VORNA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE CED ON CED.CODIGO_CLIENTE = T.CODIGO_CEDENTE\r\n"
           "  LEFT JOIN VORNA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO\r\n"
           "  LEFT JOIN VORNA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\r\n"
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE\r\n"
           "  LEFT JOIN VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
           "  LEFT JOIN VORNA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\r\n"
           "  LEFT JOIN VORNA_VEN.CONTAINER CT ON CT.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\r\n"
           "  LEFT JOIN VORNA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE\r\n"
           "  LEFT JOIN VORNA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA\r\n"
           "  LEFT JOIN VORNA_FIN.BORDERO BO ON BO.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO\r\n"
           "  LEFT JOIN VORNA_FIN.CEP CP ON CP.CEP = C.CEP\r\n"
           "  LEFT JOIN VORNA_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE\r\n"
           " WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS EP)\r\n"
           "       ) TITULO_RECEBER\r\n"
           " WHERE 1 = 1\r\n" +
           blocos + "/*ORDENACAO*/";
}

// The written columns in the insert's order and how each statement writes them.
enum class TRegra { Simples, Zero, Dia, SoInsercao, SoInsercaoZero, Manual };
// A column with its way into the table: Simples as it is, Zero with NULL turned to 0, Dia without
// its time of day. The two SoInsercao rules and Manual write at insertion only, so an update
// leaves the stored value alone.
struct TColuna {
    const char* nome;
    TRegra regra;
};
// Both the insert and the update are made from this one table, so names and values cannot get out
// of step. A field that is missing here can be changed on the screen but is not stored by this
// form.
constexpr TColuna kColunas[] = {
    {"SEQUENCIAL_COBRANCA", TRegra::Simples}, {"SEQUENCIAL_NOTA_SAIDA", TRegra::Simples},
    {"SEQUENCIAL_TRANSPORTADORA", TRegra::Simples}, {"CODIGO_EMPENHO", TRegra::Simples},
    {"CODIGO_CLIENTE", TRegra::Simples}, {"SEQUENCIAL_ESPECIE_TITULO", TRegra::Simples},
    {"CODIGO_TIPO_BAIXA", TRegra::Simples}, {"CODIGO_REPRESENTANTE", TRegra::Simples},
    {"CODIGO_EMPRESA", TRegra::Simples}, {"SEQUENCIAL_TITULO_ANTERIOR", TRegra::Simples},
    {"SEQUENCIAL_BORDERO", TRegra::Simples}, {"DATA_EMISSAO", TRegra::Dia}, {"DATA_VENCIMENTO_ORIGINAL", TRegra::Dia},
    {"DATA_VENCIMENTO", TRegra::Dia}, {"VALOR", TRegra::Zero}, {"NUMERO_TITULO", TRegra::Simples},
    {"MULTA", TRegra::Zero}, {"MORA_DIARIA", TRegra::Zero}, {"DESCONTO", TRegra::Zero}, {"DATA_DESCONTO", TRegra::Dia},
    {"DATA_BAIXA", TRegra::SoInsercao}, {"VALOR_RECEBIDO", TRegra::Zero}, {"ORIGEM", TRegra::Simples},
    {"JUSTIFICATIVA", TRegra::Simples}, {"USUARIO_BAIXA", TRegra::Simples}, {"COMISSAO", TRegra::Zero},
    {"TERMO_RESPONSABILIDADE", TRegra::Zero}, {"USUARIO_REABERTURA", TRegra::Simples},
    {"DATA_REABERTURA", TRegra::Simples}, {"DATA_COMISSAO", TRegra::Simples}, {"ABATIMENTO", TRegra::SoInsercaoZero},
    {"DESPESAS", TRegra::Zero}, {"NUMERO_COBRANCA", TRegra::Zero}, {"NUMERO_RECNO_DATAFLEX", TRegra::Simples},
    {"CODIGO_REPRESENTANTE_BAIXA", TRegra::Simples}, {"SEQUENCIAL_AD", TRegra::Simples},
    {"CODIGO_INDICE", TRegra::Simples}, {"CODIGO_BANCO", TRegra::Simples}, {"DATA_LUCRO_PERDA", TRegra::Dia},
    {"CODIGO_INDICE_LUCRO_PERDA", TRegra::Simples}, {"VALOR_LUCRO_PERDA", TRegra::Zero},
    {"ID_CONTRATO", TRegra::SoInsercao}, {"ID_ESPECIE_COBRANCA", TRegra::Simples},
    {"CODIGO_EMPRESA_LOCAL", TRegra::Simples}, {"OBSERVACAO", TRegra::Simples},
    {"CODIGO_CLIENTE_EMITENTE", TRegra::Simples}, {"CODIGO_OBJETO_CUSTO", TRegra::Simples},
    {"SEQUENCIAL_CONTA_CORRENTE", TRegra::Simples}, {"SEQ_CONTA_CORRESPONDENTE", TRegra::Simples},
    {"BANCO_CORRESPONDENTE", TRegra::Simples}, {"DATA_FECHAMENTO_CAMBIO", TRegra::Simples},
    {"VALOR_FECHAMENTO_CAMBIO", TRegra::Zero}, {"SEQUENCIAL_ROMANEIO", TRegra::SoInsercao},
    {"MANUAL", TRegra::Manual}, {"CODIGO_CEDENTE", TRegra::Simples},
};

// Gives the SQL expression for one column: VALOR becomes "NVL(:VALOR, 0)" and DATA_EMISSAO becomes
// "TRUNC(:DATA_EMISSAO)". The Manual rule does not read its own field; it derives 1 or 0 from
// whether the title's origin is 'D'.
std::string ValorColuna(const TColuna& c) {
    const std::string p = std::string(":") + c.nome;
    switch (c.regra) {
        case TRegra::Zero: case TRegra::SoInsercaoZero: return "NVL(" + p + ", 0)";
        case TRegra::Dia: return "TRUNC(" + p + ")";
        case TRegra::Manual: return "DECODE(:ORIGEM, 'D', 1, 0)";
        case TRegra::Simples: case TRegra::SoInsercao: break;
    }
    return p;
}

// Picks the columns the update must not touch: DATA_BAIXA, ABATIMENTO, ID_CONTRATO,
// SEQUENCIAL_ROMANEIO and MANUAL. Changing one of them in an existing row of the list does not
// reach the table.
bool SoNaInsercao(TRegra r) {
    return r == TRegra::SoInsercao || r == TRegra::SoInsercaoZero || r == TRegra::Manual;
}

// Makes the three statements the cached updates run. A new row takes its key from CHAVE, which the
// after-insert handler has already drawn from the sequence; an existing one is found by
// :OLD_CHAVE, the key as it was read. A new column needs an entry in kColunas and nothing here.
void PreparaUpdTitulo(TUpdateSQL& u) {
    std::string nomes = "SEQUENCIAL_TITULO_RECEBER", valores = ":CHAVE", atribuicoes;
    for (const TColuna& c : kColunas) {
        nomes += std::string(", ") + c.nome;
        valores += ", " + ValorColuna(c);
        // The update has no leading column as the insert has with its key, so the first assignment
        // must go without a comma.
        if (!SoNaInsercao(c.regra))
            atribuicoes += std::string(atribuicoes.empty() ? "" : ",\r\n       ") + c.nome + " = " + ValorColuna(c);
    }
    u.InsertSQL.SetText("INSERT /*PRG #4049*/ INTO VORNA_FIN.TITULO_RECEBER\r\n  (" + nomes + ")\r\nVALUES\r\n  (" + valores + ")");
    u.ModifySQL.SetText("UPDATE /*PRG #4049*/ VORNA_FIN.TITULO_RECEBER\r\n   SET " + atribuicoes +
                        "\r\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
    u.DeleteSQL.SetText("DELETE /*PRG #4049*/ FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
}

// Only companies the user is allowed to see are offered, plus the row 0 for all of them. That 0 is
// the same value the before-open handler takes as "no company condition" and FormCreate selects at
// the start. TO_CHAR keeps a place for the sign, so company 1 reads "( 01)" before its name.
constexpr const char* kEmpresas =
    "SELECT /*PRG #4049*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL DESCRICAO\r\n"
    "  FROM VORNA_FIS.EMPRESA\r\n"
    " WHERE VORNA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\r\n"
    "UNION ALL\r\n"
    "SELECT 0, '<Todas>' FROM DUAL\r\n"
    " ORDER BY 2";

// The id comes from a sequence, and the message list sorts by that id to show the messages in the
// order they were written.
constexpr const char* kInsereInconsistencia =
    "INSERT INTO VORNA_FIN.TITULO_RECEB_INCONSISTENCIA\r\n"
    "  (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM)\r\n"
    "VALUES (VORNA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :MENSAGEM)";

// Amounts shown with two decimals. A name that the query does not return, or that is not numeric,
// is skipped when the formats are set.
constexpr const char* kMoney[] = {"VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO",
                                  "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID",
                                  "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR", "VALOR_ABERTO_DOLAR", "VALOR"};
constexpr const char* kTaxas[] = {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"};

// The bands and columns of the grid: band, caption, field.
struct TColunaGrade {
    // The band, counted from 0. With -1 the column is made but stays hidden, so that its value can
    // still be read through the view.
    int banda;
    const char* nome;
    const char* caption;
    const char* campo;
};
// Columns of one band must stand together, since the position inside a band starts again at 0 when
// the band changes. The drawing handler looks up DATA_BAIXA and DATA_VENCIMENTO by field name and
// uses the result without a test, so both must remain in the table.
constexpr TColunaGrade kGrade[] = {
    {0, "view_TituloReceberEmpresa", "Empresa", "CODIGO_EMPRESA"},
    {0, "view_TituloReceberChave", "Chave", "CHAVE"},
    {0, "view_TituloReceberEspecie", "Esp.", "CODIGO_ESPECIE"},
    {0, "view_TituloReceberNumero", "Número", "NUMERO_TITULO"},
    {0, "view_TituloReceberCliente", "Cliente", "CODIGO_CLIENTE"},
    {0, "view_TituloReceberFavorecido", "Favorecido", "DESCRICAO_TITULO"},
    {0, "view_TituloReceberCidade", "Cidade", "CIDADE_CLIENTE"},
    {0, "view_TituloReceberVencimento", "Vencimento", "DATA_VENCIMENTO"},
    {0, "view_TituloReceberMoeda", "Moeda", "CIFRA"},
    {0, "view_TituloReceberValor", "Valor", "VALOR"},
    {1, "view_TituloReceberCheck", "Gerar", "check"},
    {1, "view_TituloReceberGerado", "Gerado", "GERADO"},
    {1, "view_TituloReceberEspecieCobranca", "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA"},
    {2, "view_TituloReceberValorCancelado", "Valor Cancelado", "VALOR_CANCELADO"},
    {2, "view_TituloReceberValorRecebido", "Valor Recebido", "VALOR_RECEBIDO_GRID"},
    {2, "view_TituloReceberValorAtualizado", "Valor Atualizado", "VALOR_ATUALIZADO"},
    {2, "view_TituloReceberEmissao", "Emissão", "DATA_EMISSAO"},
    {2, "view_TituloReceberTipoBaixa", "Tipo Baixa", "CODIGO_TIPO_BAIXA"},
    {2, "view_TituloReceberEmpenho", "Empenho", "CODIGO_EMPENHO"},
    {2, "view_TituloReceberLiquidacao", "Liquidacao", "DATA_BAIXA"},
    {2, "view_TituloReceberBordero", "Borderô", "SEQUENCIAL_BORDERO"},
    {3, "view_TituloReceberOrdemVenda", "No. Ordem Venda", "NUMERO_ORDEM_VENDA"},
    {3, "view_TituloReceberRefFrigorifico", "No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO"},
    {3, "view_TituloReceberRefCliente", "No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE"},
    {-1, "view_TituloReceberDataBaixa", "", "DATA_BAIXA"},
    {-1, "view_TituloReceberTipoCobranca", "", "TIPO_COBRANCA"},
    {-1, "view_TituloReceberQtdeInconsistencias", "", "QTDE_INCONSISTENCIAS"},
    {-1, "view_TituloReceberQtdeBoletos", "", "QTDE_BOLETOS"},
};

}  // namespace

// Components are made first and put to use last: the query with its handlers, then search panel,
// grid, boletos and reports, and FormCreate at the end.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_Titulo_Receber_Novo");
    SetCaption("Títulos a Receber");
    KeyPreview = true;
    Q_Titulo_Receber = CreateComponent<TQuery>(this, "Q_Titulo_Receber");
    Q_Titulo_Receber->SetDatabaseName("Data_Base");
    Q_Titulo_Receber->SQL.SetText(SqlTitulos());
    Upd_Titulo_Receber = CreateComponent<TUpdateSQL>(this, "Upd_Titulo_Receber");
    PreparaUpdTitulo(*Upd_Titulo_Receber);
    Upd_Titulo_Receber->SetDataSet(Q_Titulo_Receber);
    // Posts stay in memory until ApplyUpdates, which hands the pending rows to the update handler.
    // That is what allows marks to be posted row by row without a write to the database.
    Q_Titulo_Receber->SetCachedUpdates(true);
    Q_Titulo_Receber->SetUpdateObject(Upd_Titulo_Receber);
    Q_Titulo_Receber->BeforeOpen = [this](TDataSet* d) { Q_Titulo_ReceberBeforeOpen(d); };
    Q_Titulo_Receber->AfterOpen = [this](TDataSet* d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Titulo_Receber->AfterInsert = [this](TDataSet* d) { Q_Titulo_ReceberAfterInsert(d); };
    Q_Titulo_Receber->AfterEdit = [this](TDataSet* d) { Q_Titulo_ReceberAfterEdit(d); };
    Q_Titulo_Receber->BeforePost = [this](TDataSet* d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber->AfterPost = [this](TDataSet* d) { Q_Titulo_ReceberAfterPost(d); };
    Q_Titulo_Receber->OnUpdateRecord = [this](TDataSet* d, TUpdateKind k, TUpdateAction& a) { Q_Titulo_ReceberUpdateRecord(d, k, a); };
    DS_Titulo_Receber = CreateComponent<TDataSource>(this, "DS_Titulo_Receber");
    DS_Titulo_Receber->SetDataSet(Q_Titulo_Receber);
    Q_Empresa = CreateComponent<TQuery>(this, "Q_Empresa");
    Q_Empresa->SetDatabaseName("Data_Base");
    Q_Empresa->SQL.SetText(kEmpresas);
    DSEmpresa = CreateComponent<TDataSource>(this, "DSEmpresa");
    DSEmpresa->SetDataSet(Q_Empresa);

    b_reabertura = CriaBotao(this, ToolBar1, "b_reabertura", "&Reabertura", "", [this](TObject* s) { b_reaberturaClick(s); });
    b_reabertura->SetVisible(false);
    b_reabertura->SetEnabled(false);
    b_exportar = CriaBotao(this, ToolBar1, "b_exportar", "E&xportar", "");
    b_Boleto = CriaBotao(this, ToolBar1, "b_Boleto", "&Boleto", "");
    // The menu item goes through the button's own click, and only while the button could be
    // clicked, so both follow the same rule and run the same action.
    Exportar1 = CriaItemMenu(this, PopupMenu1, "Exportar1", "Exportar", "", [this](TObject*) {
        if (b_exportar->Enabled() && b_exportar->Visible()) b_exportar->Click();
    });
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    CriaPesquisa();
    CriaGrade();
    CriaBoletos();
    CriaRelatorios();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // Must come last: it opens the company query, selects a value in the company box and makes the
    // detail form on this list, all of which need the components created above.
    FormCreate(this);
}

// FormDestroy runs while the query and the controls still exist; the global pointer is released
// after it.
TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    FormDestroy(this);
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
}

// Builds the search panel. The starting state matters as well as the layout: open titles only,
// text in capitals, and no period shown until the period field is chosen.
void TF_Titulo_Receber_Novo::CriaPesquisa() {
    pnlPesquisa = CriaControle<TPanel>(this, "pnlPesquisa", this);
    pnlPesquisa->Align = TAlign::alTop;
    lblCampo = CriaControle<TLabel>(this, "lblCampo", pnlPesquisa, "&Campo");
    ComboBox1 = CriaControle<TComboBox>(this, "ComboBox1", pnlPesquisa);
    ComboBox1->Style = TComboBoxStyle::csDropDownList;
    for (const char* c : kCampos) ComboBox1->Items.Add(c);
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    lblOperador = CriaControle<TLabel>(this, "lblOperador", pnlPesquisa, "&Operador");
    ComboBox2 = CriaControle<TComboBox>(this, "ComboBox2", pnlPesquisa);
    ComboBox2->Style = TComboBoxStyle::csDropDownList;
    for (const char* o : kOperadoresTexto) ComboBox2->Items.Add(o);
    // This first list mixes "Entre" with the text operators. ComboBox1Change replaces it with the
    // fitting list once a field is chosen; until then MontaCondicaoTexto treats "Entre" as "=".
    ComboBox2->Items.Add("Entre");
    ComboBox2->SetItemIndex(0);
    lblConteudo = CriaControle<TLabel>(this, "lblConteudo", pnlPesquisa, "Con&teúdo");
    Word_Search = CriaControle<TEdit>(this, "Word_Search", pnlPesquisa);
    Word_Search->OnExit = [this](TObject* s) { Word_SearchExit(s); };
    pnlPeriodo = CriaControle<TPanel>(this, "pnlPeriodo", pnlPesquisa);
    pnlPeriodo->SetVisible(false);
    edtDataInicial = CriaControle<TcxDateEdit>(this, "edtDataInicial", pnlPeriodo);
    lblPeriodoE = CriaControle<TLabel>(this, "lblPeriodoE", pnlPeriodo, "e");
    edtDataFinal = CriaControle<TcxDateEdit>(this, "edtDataFinal", pnlPeriodo);
    edtDataInicial->OnExit = [this](TObject* s) { Word_SearchExit(s); };
    edtDataFinal->OnExit = [this](TObject* s) { Word_SearchExit(s); };
    RadioMaiuscula = CriaControle<TRadioButton>(this, "RadioMaiuscula", pnlPesquisa, "&Maiúsculas");
    RadioMaiuscula->SetChecked(true);
    RadioMinuscula = CriaControle<TRadioButton>(this, "RadioMinuscula", pnlPesquisa, "Minúsc&ulas");
    RadioIdentico = CriaControle<TRadioButton>(this, "RadioIdentico", pnlPesquisa, "I&dêntico");
    CheckBox1 = CriaControle<TCheckBox>(this, "CheckBox1", pnlPesquisa, "Abertos");
    CheckBox1->SetChecked(true);
    CheckBox2 = CriaControle<TCheckBox>(this, "CheckBox2", pnlPesquisa, "Liquidados");
    CheckBox3 = CriaControle<TCheckBox>(this, "CheckBox3", pnlPesquisa, "Vencidos");
    // The three boxes share one handler, which keeps at least one of them checked.
    for (TCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) c->OnClick = [this](TObject* s) { CliqueCheck(s); };
    lblEmpresa = CriaControle<TLabel>(this, "lblEmpresa", pnlPesquisa, "Em&presa");
    DBLookupComboBox1 = CriaControle<TDBLookupComboBox>(this, "DBLookupComboBox1", pnlPesquisa);
    DBLookupComboBox1->SetListSource(DSEmpresa);
    DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1->SetListField("DESCRICAO");
    DBLookupComboBox1->OnChange = [this](TObject* s) { DBLookupComboBox1Click(s); };
    B_Pesquisa = CriaBotao(this, pnlPesquisa, "B_Pesquisa", "&Pesquisar", "", [this](TObject* s) { B_PesquisaClick(s); });
    ToggleSwitchFiltros = CriaControle<TdxToggleSwitch>(this, "ToggleSwitchFiltros", pnlPesquisa, "Opções de filtragem");
    ToggleSwitchFiltros->Properties.OnChange = [this](TObject* s) { ToggleSwitchFiltrosPropertiesChange(s); };
}

// Builds the grid from kGrade, the check box column with its handlers, the colours of the cells
// and the three buttons that mark rows.
void TF_Titulo_Receber_Novo::CriaGrade() {
    grd_TituloReceber = CriaControle<TcxGrid>(this, "grd_TituloReceber", this);
    grd_TituloReceber->Align = TAlign::alClient;
    view_TituloReceber = CreateComponent<TcxGridDBBandedTableView>(this, "view_TituloReceber");
    view_TituloReceber->SetDataSource(DS_Titulo_Receber);
    view_TituloReceber->MultiSelect = true;
    view_TituloReceber->Bands = {{"", true, 0}, {"Boleto", true, 0}, {"", true, 0}, {"Ordem Venda", true, 0}};
    cxStyleSelecao = CreateComponent<TcxStyle>(this, "cxStyleSelecao");
    cxStyleSelecao->Color = clNavy;
    cxStyleSelecao->TextColor = clWhite;
    view_TituloReceber->Styles.Selection = cxStyleSelecao;
    // The start value -2 matches no band, so the first column begins at position 0. In band 0 the
    // positions then run from 0 for "Empresa" to 9 for "Valor", and "Gerar" starts again at 0 in
    // band 1.
    int posicao = 0, banda = -2;
    for (const TColunaGrade& g : kGrade) {
        auto* c = CreateComponent<TcxGridDBBandedColumn>(this, g.nome);
        posicao = g.banda == banda ? posicao + 1 : 0;
        banda = g.banda;
        c->Caption = g.caption;
        c->FieldName = g.campo;
        c->BandIndex = g.banda < 0 ? 0 : g.banda;
        c->ColIndex = posicao;
        c->Visible = g.banda >= 0;
        c->Editing = false;
        view_TituloReceber->AddColumn(c);
        // These two are kept because later code uses them without a test: the check box setup just
        // below, and FormShow for the caption of the cost object column. Both fields must
        // therefore stay in kGrade.
        if (c->FieldName == "check") view_TituloReceberCheck = c;
        if (c->FieldName == "CODIGO_EMPENHO") view_TituloReceberEmpenho = c;
    }
    view_TituloReceberCheck->Editing = true;
    // Sorting is done by the database with the bare field name. This one is a quoted lower-case
    // alias, and unquoted it is a reserved word in Oracle, so an order by it would fail.
    view_TituloReceberCheck->Sorting = false;
    TcxCheckBoxProperties& marca = view_TituloReceberCheck->UseCheckBox();
    marca.ValueChecked = Variant(1);
    marca.ValueUnchecked = Variant(0);
    // A click posts the row at once. The two change handlers raise vSelecao, and the post handlers
    // then leave early, so a mark does not go through the checks of a title.
    marca.ImmediatePost = true;
    marca.OnChange = [this](TObject* s) { view_TituloReceberCheckPropertiesChange(s); };
    marca.OnEditValueChanged = [this](TObject* s) { view_TituloReceberCheckPropertiesEditValueChanged(s); };
    view_TituloReceber->OnCellDblClick = [this](TcxGridDBTableView* v, int, TcxGridColumn* c, bool&) {
        view_TituloReceberCellDblClick(v, c);
    };
    view_TituloReceber->OnEditDblClick = [this](TcxGridDBTableView* v, TcxGridColumn* c) { view_TituloReceberEditDblClick(v, c); };
    view_TituloReceber->OnColumnHeaderClick = [](TcxGridDBTableView*, TcxGridColumn*) {};
    // A new sort order is not worked out among the rows already read; the handler puts it into the
    // SQL and reads the list again.
    view_TituloReceber->DataController.OnSortingChanged = [this](TObject* s) {
        view_TituloReceberDataControllerSortingChanged(s);
    };
    view_TituloReceber->OnCustomDrawCell = [this](TcxGridDBTableView* v, int row, TcxGridColumn*, const TGridDrawState& st,
                                                  TCellStyle& style, bool&) {
        // Settled black, open overdue red, other open blue; a selected record white on navy.
        style.FontColor = clBlack;
        const Variant baixa = v->Value(row, *v->GetColumnByFieldName("DATA_BAIXA"));
        if (baixa.IsNull() || baixa.IsEmpty()) {
            const Variant vencimento = v->Value(row, *v->GetColumnByFieldName("DATA_VENCIMENTO"));
            // The comparison is strict and by whole days: a title due on the 10th is still blue on
            // the 10th and turns red on the 11th. An open title without a due date counts as not
            // overdue.
            const bool vencido = !vencimento.IsNull() && !vencimento.IsEmpty() &&
                                 vencimento.AsDouble() < static_cast<double>(static_cast<long long>(Date()));
            style.FontColor = vencido ? clRed : clBlue;
        }
        // Comes last so that the selection's white text replaces the status colour, which would be
        // hard to read on navy.
        if (st.selected) {
            style.Color = clNavy;
            style.FontColor = clWhite;
        }
    };
    lvl_TituloReceber = CreateComponent<TcxGridLevel>(this, "lvl_TituloReceber");
    lvl_TituloReceber->SetGridView(view_TituloReceber);
    grd_TituloReceber->AddLevel(lvl_TituloReceber);

    pnlSelecao = CriaControle<TPanel>(this, "pnlSelecao", this);
    pnlSelecao->Align = TAlign::alBottom;
    b_SelecionarTodos = CriaBotao(this, pnlSelecao, "b_SelecionarTodos", "", "Selecionar Todos",
                                  [this](TObject* s) { b_SelecionarTodosClick(s); });
    b_DesmarcarTodos = CriaBotao(this, pnlSelecao, "b_DesmarcarTodos", "", "Desmarcar Todos",
                                 [this](TObject* s) { b_DesmarcarTodosClick(s); });
    b_InverterSelecao = CriaBotao(this, pnlSelecao, "b_InverterSelecao", "", "Inverter Seleção",
                                  [this](TObject* s) { b_InverterSelecaoClick(s); });
}

// Sets the starting values a calling screen may change, makes the two dependent forms and keeps
// the untouched SQL text. It runs once, before the first search.
void TF_Titulo_Receber_Novo::FormCreate(TObject*) {
    cte = false;
    id_cte = 0;
    telaAdiantamentoFornecedor = 0;
    ConsultaParametrosCobranca = false;
    id_adiantamento_fornecedor = 0;
    vSeqPedido = 0;
    vSeqNotaSaida = 0;
    // The list owns both dependent forms. The message form finds its list through that owner, so
    // with several lists open each one shows the messages of its own current row.
    F_Titulo_Receber_Novo_Detalhe = F_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this);
    F_Titulo_Receber_Inconsistencias = F_Inconsistencias = new TF_Titulo_Receber_Inconsistencias(this);
    MainTable = Q_Titulo_Receber;
    // The text as built, with all conditions, "==" signs and the order marker in place. Each
    // opening alters the query's text, so a search has to start from this copy; it must be taken
    // before the query is first opened.
    sql_anterior = Q_Titulo_Receber->SQL.Text();
    // The parameters a calling screen may leave as they are (the boxes' design-time state).
    Q_Titulo_Receber->ParamByName("ABERTO").SetAsString("S");
    Q_Titulo_Receber->ParamByName("LIQUIDADO").SetAsString("N");
    Q_Titulo_Receber->ParamByName("VENCIDO").SetAsString("N");
    Q_Titulo_Receber->ParamByName("EMPRESA").SetAsFloat(0);
    Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(0);
    cxcampoGrid.clear();
    Q_Empresa->Open();
    // 0 is the "<Todas>" row, so the first search is not limited to one company.
    DBLookupComboBox1->SetKeyValue(Variant(0));
    // 33 is the number of the list whose titles FormDestroy links to an outgoing note. A caller
    // that wants its titles linked has to use this same number.
    LimpaClausulaIn(33);
}

// Resets the search and runs it at once, so the list is filled when the window appears. The order
// matters: sorting, field, period and filter switch are set before the search because it reads
// them.
void TF_Titulo_Receber_Novo::FormShow(TObject* sender) {
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    fg_OrdenacaoGrid = true;
    ComboBox1->SetItemIndex(0);
    const TDateTime hoje = RetornaDataHoraServidor();
    // A date is a day number with the time as its fraction, so the cast to a whole number cuts the
    // time off: 45000.75 becomes 45000, the start of the same day.
    edtDataInicial->SetDate(static_cast<double>(static_cast<long long>(hoje)));
    edtDataFinal->SetDate(static_cast<double>(static_cast<long long>(hoje)));
    ToggleSwitchFiltros->SetChecked(false);
    B_Pesquisa->Click();
    TF_EntryGrid2::FormShow(sender);
    ComboBox2->SetItemIndex(0);
    consulta = false;
    CALCULO_FATURAMENTO = RetornaConfiguracao("CALCULO_FATURAMENTO").AsString();
    // The same column holds an accounting account or a cost object, depending on whether the
    // unified chart of accounts is in use; the base form's FormShow has run by now.
    view_TituloReceberEmpenho->Caption = plano_contas_unificado != 0 ? "Conta Contábil" : "Empenho";
    WindowState = TWindowState::wsMaximized;
}

void TF_Titulo_Receber_Novo::FormDestroy(TObject* sender) {
    // Only a caller that set a note number gets its titles linked. It is done here, once, so that
    // titles added while the list was open are included.
    if (vSeqNotaSaida > 0) AtualizaRelacionamentoNotaSaida(vSeqNotaSaida, vSeqPedido, 33);
    TF_EntryGrid2::FormDestroy(sender);
    // A newer list may already have put its own forms into the globals, so they are cleared only
    // when they still point to the ones made here.
    if (F_Titulo_Receber_Novo_Detalhe == F_Detalhe) F_Titulo_Receber_Novo_Detalhe = nullptr;
    if (F_Titulo_Receber_Inconsistencias == F_Inconsistencias) F_Titulo_Receber_Inconsistencias = nullptr;
    delete F_Detalhe;
    // The query's handlers test this pointer, so a late event finds null instead of a deleted
    // form.
    F_Detalhe = nullptr;
}

// Receives keys before the focused control does, because the form has KeyPreview set.
void TF_Titulo_Receber_Novo::FormKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key == VK_F9) B_PesquisaClick(B_Pesquisa);
    // Esc leaves the list as its "&Sair" does.
    if (key == VK_ESCAPE) {
        // Clearing the key marks it as used, so no other control reacts to Esc while the form is
        // closing.
        key = 0;
        B_Sair->Click();
    }
}

// Stores one message for a title, by a query of its own and apart from the list's cached updates.
// It starts no transaction, and a database error passes to the caller.
void TF_Titulo_Receber_Novo::InsereInconsistencia(const std::string& mensagem, double sequencial_titulo_receber) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(kInsereInconsistencia);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(sequencial_titulo_receber);
    q->ParamByName("MENSAGEM").SetAsString(mensagem);
    q->ExecSQL();
}

void TF_Titulo_Receber_Novo::B_NovoClick(TObject*) {
    // Instalments are offered for a new title only.
    F_Detalhe->B_GerarParcelas->SetEnabled(true);
    F_Detalhe->NovoRegistro(*Q_Titulo_Receber);
}

// The detail form is shared by new and existing titles, so the instalment button has to be set on
// both ways: B_NovoClick enables it and this method disables it again.
void TF_Titulo_Receber_Novo::B_AlteraClick(TObject* sender) {
    TF_EntryGrid2::B_AlteraClick(sender);
    F_Detalhe->B_GerarParcelas->SetEnabled(false);
    F_Detalhe->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(TObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    F_Detalhe->ExcluiRegistro(*Q_Titulo_Receber);
}

// Starts from the kept SQL text, hands the screen's choices to the query as parameters and opens
// it. Which conditions these choices switch on is decided later, by the before-open handler that
// Open calls.
void TF_Titulo_Receber_Novo::B_PesquisaClick(TObject*) {
    // F9 starts a search while the cursor is still in the text box, so its exit handler has not
    // run; calling it here makes "sim" into "Sim" before the text is compared.
    if (!Trim(Word_Search->Text()).empty()) Word_SearchExit(Word_Search);
    vSelecao = false;
    TCursorGuard espera;
    // Brings back the conditions, "==" signs and order marker that the last opening replaced. The
    // parameters are set only after this, because they belong to the text.
    Q_Titulo_Receber->SQL.SetText(sql_anterior);
    Q_Titulo_Receber->Close();
    const Variant empresa = DBLookupComboBox1->KeyValue();
    // An empty company box counts as 0, the same as "<Todas>".
    Q_Titulo_Receber->ParamByName("EMPRESA").SetAsFloat(empresa.IsNull() || empresa.IsEmpty() ? 0 : empresa.AsDouble());
    Q_Titulo_Receber->ParamByName("CHAVE").SetAsFloat(chave_exibicao);
    // A key set from outside holds for one search. Cleared here, it does not narrow the next one
    // the user starts.
    chave_exibicao = 0;
    Q_Titulo_Receber->ParamByName("ABERTO").SetAsString(CheckBox1->Checked() ? "S" : "N");
    Q_Titulo_Receber->ParamByName("LIQUIDADO").SetAsString(CheckBox2->Checked() ? "S" : "N");
    Q_Titulo_Receber->ParamByName("VENCIDO").SetAsString(CheckBox3->Checked() ? "S" : "N");
    // In grid mode the view reads rows as they are needed. With the filter options on, it is
    // switched off so that the view works on all rows instead of those read so far.
    view_TituloReceber->DataController.GridMode = !ToggleSwitchFiltros->Checked();
    Q_Titulo_Receber->Open();
}

// Puts the chosen operator into the block's condition: with "Iniciado", "NUMERO_TITULO ==
// :NUMERO_TITULO" becomes "NUMERO_TITULO LIKE :NUMERO_TITULO". Only lines that hold the block's
// marker are touched, so the "==" of other blocks stay.
void TF_Titulo_Receber_Novo::MontaCondicaoTexto(const std::string& bloco) {
    const std::string op = ComboBox2->Text();
    const bool like = op == "Contendo" || op == "Iniciado" || op == "Finalizado";
    // "Entre" belongs to the period field, whose block has its own BETWEEN: elsewhere it compares
    // with "=" (an operator the database would refuse otherwise).
    const std::string texto = like ? "LIKE" : op == "Entre" ? "=" : op;
    TStringList& sql = Q_Titulo_Receber->SQL;
    for (int i = 0; i < sql.Count(); ++i)
        if (sql[i].find(bloco) != std::string::npos) sql.SetString(i, SubstituiTexto(sql[i], "==", texto));
}

// True means the user sees only titles they created. That is also the answer when no employee
// record carries the user name or its flag is empty; seeing all titles takes a record with a value
// other than 0.
bool TF_Titulo_Receber_Novo::RestringeTitulosUsuario() {
    const Variant v = RetornaValorCampo("VORNA_RH.FUNCIONARIO", "VISUALIZAR_TITULO_RECEBER", "USERNAME", "",
                                        Variant(Trim(RetornaUsuarioBanco())));
    return v.IsNull() || v.IsEmpty() || v.AsDouble() == 0;
}

// Turns the screen's state into the final SQL at each opening, whoever caused it. First all blocks
// go off, then those for user, company, key or status, typed field and period come on, and the
// order is put in last. A condition that should hold after a resort or a change of company has to
// be decided here, not in the search button.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(TDataSet*) {
    TQuery& q = *Q_Titulo_Receber;
    std::vector<std::string> todos;
    for (const TBloco& b : kBlocos) todos.push_back(Criterio(b.nome));
    // The text may still carry the blocks of the last opening, since sorting and a change of
    // company reopen the query without restoring it.
    AlternaBlocosSQL(q, todos, false);
    auto liga = [&](const char* nome) { AlternaBlocosSQL(q, {Criterio(nome)}, true); };
    const TDateTime hoje = static_cast<double>(static_cast<long long>(RetornaDataHoraServidor()));
    if (RestringeTitulosUsuario()) liga("U");
    if (q.ParamByName("EMPRESA").AsFloat() != 0) liga("E");
    // A search by key passes over the three status boxes, so a settled title is found even with
    // only "Abertos" checked. The operator box is set first because MontaCondicaoTexto reads the
    // operator from there.
    if (q.ParamByName("CHAVE").AsFloat() != 0) {
        ComboBox2->SetItemIndex(ComboBox2->Items.IndexOf("="));
        liga("01");
        MontaCondicaoTexto(Criterio("01"));
    } else {
        const std::string situacao = q.ParamByName("ABERTO").AsString() + q.ParamByName("LIQUIDADO").AsString() +
                                     q.ParamByName("VENCIDO").AsString();
        struct TSituacao {
            const char* chave;
            std::vector<const char*> blocos;
        };
        // The letters stand for open, settled and overdue. "Abertos" alone (SNN) means not settled
        // and not yet past due; adding "Vencidos" (SNS) drops the due date test. "Vencidos" alone
        // (NNS) takes open titles past due. With all three checked (SSS) no row matches, so no
        // status condition applies and all titles are listed.
        static const TSituacao kSituacoes[] = {
            {"SNN", {"A", "B"}}, {"SSN", {"F"}}, {"SNS", {"A"}}, {"NSN", {"D"}}, {"NSS", {"C"}}, {"NNS", {"A", "C"}},
        };
        for (const TSituacao& s : kSituacoes)
            if (situacao == s.chave)
                for (const char* b : s.blocos) liga(b);
    }
    const int campo = ComboBox1->ItemIndex();
    const std::string texto = Trim(Word_Search->Text());
    // An empty text means no field condition. The period is excluded because its position in the
    // list is not its index in kBlocos and its values come from the two date boxes.
    if (!texto.empty() && campo >= 0 && campo < kCampoPeriodo) {
        const TBloco& b = kBlocos[campo];
        liga(b.nome);
        MontaCondicaoTexto(Criterio(b.nome));
        std::string valor = texto;
        // GERADO holds "Sim" or "Não" in mixed case, so changing the text to capitals or small
        // letters would find nothing.
        if (campo != kCampoBoletoGerado) {
            if (RadioMaiuscula->Checked()) valor = AnsiUpperCase(valor);
            else if (RadioMinuscula->Checked()) valor = AnsiLowerCase(valor);
        }
        const std::string op = ComboBox2->Text();
        // For "AB" the value becomes "%AB%", "AB%" or "%AB". The case has been settled before
        // this.
        if (op == "Contendo") valor = "%" + valor + "%";
        else if (op == "Iniciado") valor += "%";
        else if (op == "Finalizado") valor = "%" + valor;
        TParam& p = q.ParamByName(b.parametro);
        // The strict conversions raise an error on a text such as "abc", so the query does not
        // open. For the two fields that convert with a default, the search goes on with 0 instead.
        switch (b.ligacao) {
            case TLigacao::Texto: p.SetAsString(valor); break;
            case TLigacao::Numero: p.SetAsFloat(StrToFloat(valor)); break;
            case TLigacao::Data: p.SetAsDateTime(StrToDate(valor)); break;
            case TLigacao::NumeroOuZero: p.SetAsFloat(StrToFloatDef(valor, 0)); break;
            case TLigacao::Nenhuma: break;
        }
    }
    if (campo == kCampoPeriodo) {
        liga("21");
        // Both ends belong to the period. This form stores due dates without a time, so whole days
        // as limits include the titles due on the last day.
        q.ParamByName("DATA_INICIAL").SetAsDateTime(static_cast<double>(static_cast<long long>(edtDataInicial->Date())));
        q.ParamByName("DATA_FINAL").SetAsDateTime(static_cast<double>(static_cast<long long>(edtDataFinal->Date())));
    }
    // Parameters of switched-off blocks are gone from the text.
    if (TParam* p = q.Params().FindParam("HOJE")) p->SetAsDateTime(hoje);
    if (TParam* p = q.Params().FindParam("USUARIO")) p->SetAsString(Trim(RetornaUsuarioBanco()));
    // The order goes where the marker stands; a text that lost it (an earlier order) gets it back.
    std::string texto_sql = q.SQL.Text();
    // After a sorted opening the marker has been replaced by, say, " ORDER BY VALOR DESC ". The
    // text is cut at the first "ORDER BY" and the marker set in its place, so orders do not pile
    // up. This relies on the base SELECT having no ORDER BY of its own.
    if (texto_sql.find("/*ORDENACAO*/") == std::string::npos) {
        const size_t order = texto_sql.find("ORDER BY");
        if (order == std::string::npos) {
            texto_sql += "\r\n/*ORDENACAO*/";
        } else {
            // When the select is wrapped and closed by ") X", that ending stands behind the order
            // and has to be kept, or the cut would leave the bracket open.
            const size_t x = texto_sql.find(") X");
            const std::string resto = x == std::string::npos ? "" : texto_sql.substr(x);
            texto_sql = texto_sql.substr(0, order) + "\r\n\r\n/*ORDENACAO*/";
            if (!resto.empty()) texto_sql += "\r\n\r\n" + resto;
        }
        q.SQL.SetText(texto_sql);
    }
    // Without a chosen order the marker stays, which the database reads as a comment.
    if (!OrdenacaoCxGrid.empty()) SubstituiTextoSQL(q, "/*ORDENACAO*/", " ORDER BY " + OrdenacaoCxGrid + "  ");
}

// Display formats belong to the field objects, so they are set again after each opening. The cast
// gives null for a missing or non-numeric field, and that field is left alone.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(TDataSet* dataSet) {
    for (const char* f : kMoney)
        if (auto* n = dynamic_cast<TNumericField*>(dataSet->FindField(f))) n->DisplayFormat = ",0.00";
    for (const char* f : kTaxas)
        if (auto* n = dynamic_cast<TNumericField*>(dataSet->FindField(f))) n->DisplayFormat = ",0.0000";
    // The detail's commission and cancelled-settlement views follow the list's current row.
    if (F_Detalhe) F_Detalhe->AbreConsultasDaLista();
}

// Called once for each pending row while the cached updates are applied. Inserts and deletions are
// written directly; a changed row is first compared with the values it was read with.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberUpdateRecord(TDataSet* dataSet, TUpdateKind kind, TUpdateAction& action) {
    // A row whose only change is its "Gerar" mark is not written: the mark lives in the list only,
    // and writing the row would put back the values it was searched with.
    if (kind == TUpdateKind::ukModify) {
        bool outra = false;
        for (int i = 0; i < dataSet->FieldCount() && !outra; ++i) {
            TField* f = dataSet->Fields()[i];
            if (f->FieldName() == "check") continue;
            const Variant antes = f->OldValue(), agora = f->AsVariant();
            // Null and empty count as the same, so a field that went from one to the other is no
            // change. A value on one side only is a change, and Compare is reached only with
            // values on both sides.
            const bool nulos = (antes.IsNull() || antes.IsEmpty()) && (agora.IsNull() || agora.IsEmpty());
            outra = !nulos && (antes.IsNull() || antes.IsEmpty() || agora.IsNull() || agora.IsEmpty() ||
                               Variant::Compare(antes, agora) != 0);
        }
        if (!outra) {
            // Reporting the row as applied takes it off the pending work although nothing was
            // written. A row whose mark went from 0 to 1 and back to the user ends here.
            action = TUpdateAction::uaApplied;
            return;
        }
    }
    Upd_Titulo_Receber->Apply(kind);
    action = TUpdateAction::uaApplied;
}

// Serves only the "Boleto Gerado" field, whose text must equal "Sim" or "Não" as the query writes
// them. The word is accepted in any case, and "nao" also without its accent; other text is left as
// typed.
void TF_Titulo_Receber_Novo::Word_SearchExit(TObject*) {
    if (ComboBox1->ItemIndex() != kCampoBoletoGerado) return;
    const std::string v = AnsiLowerCase(Trim(Word_Search->Text()));
    if (v == "sim") Word_Search->SetText("Sim");
    else if (v == "não" || v == "nao") Word_Search->SetText("Não");
}

// Fits operators and input to the chosen field. The old text is cleared, because a name typed for
// one field could not be converted for a number or date field.
void TF_Titulo_Receber_Novo::ComboBox1Change(TObject*) {
    const int campo = ComboBox1->ItemIndex();
    Word_Search->SetText("");
    Word_Search->SetVisible(true);
    pnlPeriodo->SetVisible(false);
    ComboBox2->Items.Clear();
    // These are the fields that kBlocos binds as numbers or dates: key, note, the four dates and
    // the value (6 to 11), borderô and sales order. A change of binding there has to be repeated
    // here, or the LIKE operators are offered for a value that must convert.
    const bool valor = campo == 1 || (campo >= 6 && campo <= 11) || campo == 14 || campo == 17;
    if (campo == kCampoPeriodo) {
        ComboBox2->Items.Add("Entre");
        const TDateTime hoje = static_cast<double>(static_cast<long long>(RetornaDataHoraServidor()));
        edtDataInicial->SetDate(hoje);
        edtDataFinal->SetDate(hoje);
        Word_Search->SetVisible(false);
        pnlPeriodo->SetVisible(true);
    } else if (valor) {
        for (const char* o : kOperadoresValor) ComboBox2->Items.Add(o);
    } else {
        for (const char* o : kOperadoresTexto) ComboBox2->Items.Add(o);
    }
    ComboBox2->SetItemIndex(0);
}

// Keeps at least one status checked. Clearing the last one turns on another: "Liquidados" when
// "Abertos" was cleared, otherwise "Abertos". Should that setting call the handler again, it
// returns at its first line.
void TF_Titulo_Receber_Novo::CliqueCheck(TObject* sender) {
    if (CheckBox1->Checked() || CheckBox2->Checked() || CheckBox3->Checked()) return;
    if (sender == CheckBox1) CheckBox2->SetChecked(true);
    else CheckBox1->SetChecked(true);
}

// Reads the list again for the chosen company, but only if it is open; before the first search the
// choice just waits. The other criteria are read again from the screen by the before-open handler.
void TF_Titulo_Receber_Novo::DBLookupComboBox1Click(TObject*) {
    if (!Q_Titulo_Receber->Active()) return;
    const Variant empresa = DBLookupComboBox1->KeyValue();
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->ParamByName("EMPRESA").SetAsFloat(empresa.IsNull() || empresa.IsEmpty() ? 0 : empresa.AsDouble());
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::ToggleSwitchFiltrosPropertiesChange(TObject*) {
    view_TituloReceber->DataController.GridMode = !ToggleSwitchFiltros->Checked();
}

// Every row of the view in turn, to the last: in grid mode the view reads on as the focus moves
// past the rows read so far, so the walk goes on until no row is left to focus. The linked
// controls hear of the marks once, at the end.
void TF_Titulo_Receber_Novo::MarcaLinhas(int (*marca)(int atual)) {
    TcxGridDBTableView& v = *view_TituloReceber;
    // Groups are expanded first so that the walk also meets the rows inside them.
    v.DataController.Groups.FullExpand();
    TField* check = Q_Titulo_Receber->FieldByName("check");
    Q_Titulo_Receber->DisableControls();
    // Reconnects the controls when the block is left, also when a post fails halfway; otherwise
    // the grid would stay frozen.
    struct Religa {
        TQuery& q;
        ~Religa() { q.EnableControls(); }
    } religa{*Q_Titulo_Receber};
    for (int row = 0; v.FocusRow(row); ++row) {
        Q_Titulo_Receber->Edit();
        check->SetAsInteger(marca(check->AsInteger()));
        // Has to be set again for each row, because the after-post handler clears the flag after
        // every post. Without it, a row whose mark does not change would go through the full
        // checks of a title.
        vSelecao = true;
        Q_Titulo_Receber->Post();
    }
}

void TF_Titulo_Receber_Novo::MarcaTodos(int marca) {
    // The lambdas capture nothing, which is what lets them be passed as plain function pointers.
    if (marca) MarcaLinhas([](int) { return 1; });
    else MarcaLinhas([](int) { return 0; });
}

void TF_Titulo_Receber_Novo::InverteSelecao() { MarcaLinhas([](int atual) { return atual == 0 ? 1 : 0; }); }

void TF_Titulo_Receber_Novo::b_SelecionarTodosClick(TObject*) {
    vSelecao = true;
    MarcaTodos(1);
}

void TF_Titulo_Receber_Novo::b_DesmarcarTodosClick(TObject*) {
    vSelecao = true;
    MarcaTodos(0);
}

void TF_Titulo_Receber_Novo::b_InverterSelecaoClick(TObject*) {
    vSelecao = true;
    InverteSelecao();
}

void TF_Titulo_Receber_Novo::view_TituloReceberCellDblClick(TcxGridDBTableView*, TcxGridColumn*) {
    B_AlteraClick(B_Altera);
}

// A double click on a cell that is being edited reaches the editor, not the cell, so the same
// action is bound a second time for it.
void TF_Titulo_Receber_Novo::view_TituloReceberEditDblClick(TcxGridDBTableView*, TcxGridColumn*) {
    B_AlteraClick(B_Altera);
}

// Makes an ORDER BY list from the sorted columns, in their order: "VALOR DESC ,CHAVE ASC". The
// field names are valid there because they are column names of the outer select. When no column is
// sorted any more, the last order is kept.
void TF_Titulo_Receber_Novo::view_TituloReceberDataControllerSortingChanged(TObject*) {
    std::string ordem;
    for (TcxGridColumn* c : view_TituloReceber->SortedColumns())
        ordem += (ordem.empty() ? "" : ",") + c->FieldName + (c->SortOrder == TcxDataSortOrder::soDescending ? " DESC " : " ASC");
    if (!ordem.empty()) OrdenacaoCxGrid = ordem;
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->Open();
}

// Announces that the coming post is only a mark. The before-post handler then leaves at once, and
// the after-post handler lowers the flag again.
void TF_Titulo_Receber_Novo::view_TituloReceberCheckPropertiesChange(TObject*) { vSelecao = true; }

void TF_Titulo_Receber_Novo::view_TituloReceberCheckPropertiesEditValueChanged(TObject*) { vSelecao = true; }

// Makes a new list on each call, owned by the application, and lets the global point to it. The
// library check comes first, so that no form is made if it fails.
void ExibeTitulosReceber(bool modal) {
    CheckLibraryLoaded();
    F_Titulo_Receber_Novo = new TF_Titulo_Receber_Novo(&Application);
    ExibeFormulario(F_Titulo_Receber_Novo, modal);
}


// --- record rules of the title query ---

namespace {

using TParametros = TParametrosNomeados;

// Returns the first column of the first row. Null stands both for no row and for an empty column,
// so callers use it where the two mean the same.
Variant PrimeiroValor(const std::string& sql, const TParametros& parametros = {}) {
    auto q = AbreComParametros(sql, parametros);
    return q->IsEmpty() ? Variant::Null() : q->Fields().Fields(0)->AsVariant();
}

bool Vazio(const TField& f) { return f.IsNull() || Trim(f.AsString()).empty(); }

// Shows the message and then aborts. Abort raises an exception without a message of its own, so a
// post is cancelled with just this one dialog. Nothing after a call runs, and the checks count on
// that.
[[noreturn]] void Recusa(const std::string& mensagem, TMsgDlgType tipo = mtError) {
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

// The day of this computer's clock, as a whole day number without time.
TDateTime Hoje() { return static_cast<double>(static_cast<long long>(static_cast<double>(Date()))); }

// The entities a title names, each checked active before a post.
struct TEntidadeAtiva {
    // The first two name fields of the list: the code, and the name shown for it. The table and
    // its key column lead to the entity, and the message is shown when that entity is inactive.
    const char* campo;
    const char* nome;
    const char* tabela;
    const char* chave;
    const char* mensagem;
};
// Emitter and client are both looked up in the client table and differ only in the field that
// holds the code.
constexpr TEntidadeAtiva kEntidades[] = {
    {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "VORNA_FIN.Cliente", "CODIGO_CLIENTE",
     "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "VORNA_FIN.Cliente", "CODIGO_CLIENTE",
     "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "VORNA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE",
     "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
};

// Reads the advance with what was paid against it and the sum of its refund titles. The title
// being saved is left out of that sum, because its stored value may be outdated;
// VerificaAdiantamento adds the new one itself.
constexpr const char* kAdiantamento =
    "SELECT a.id_adiantamento_fornecedor, a.data_criacao, a.valor_adiantamento,\r\n"
    "       ROUND(NVL((SELECT SUM(v.valor_pago) FROM VORNA_MAT.VENCIMENTOS_NOTA v\r\n"
    "                   WHERE v.sequencial_titulo_pagar = a.sequencial_titulo_pagar), 0), 2) valor_pago,\r\n"
    "       ROUND(NVL((SELECT SUM(t.valor) FROM VORNA_FIN.ADIANTAMENTO_RESARCIMENTO r\r\n"
    "                   JOIN VORNA_FIN.TITULO_RECEBER t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber\r\n"
    "                  WHERE r.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor\r\n"
    "                    AND r.sequencial_titulo_receber <> :chave), 0), 2) total_titulo\r\n"
    "  FROM VORNA_FIN.ADIANTAMENTO_FORNECEDOR a\r\n"
    " WHERE a.id_adiantamento_fornecedor = :id";

// Counts 0 unless the account is active, open to the financial module, held by the title's company
// or by the company it is a branch of, and without accounts below it.
constexpr const char* kContaContabilValida =
    "SELECT COUNT(1) FROM VORNA_GER.EMPENHO e\r\n"
    "  JOIN VORNA_FIS.CONTA_CONTABIL c ON c.conta = e.codigo_empenho\r\n"
    " WHERE e.codigo_empenho = :empenho AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1\r\n"
    "   AND (c.codigo_empresa = :empresa\r\n"
    "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM VORNA_FIS.FILIAL f WHERE f.codigo_empresa_filial = :empresa))\r\n"
    "   AND VORNA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(c.codigo_conta_contabil) = 0";

// The update sets the value it already has; its purpose is to find out whether the link exists.
// Only when it touches no row is the link inserted, so saving the same title twice does not make a
// second one.
constexpr const char* kVinculoCte =
    "begin\r\n"
    "  update VORNA_FIS.CTE_TITULO_RECEBER set id_cte = :id_cte\r\n"
    "   where id_cte = :id_cte and sequencial_titulo_receber = :chave;\r\n"
    "  if SQL%ROWCOUNT = 0 then\r\n"
    "    insert into VORNA_FIS.CTE_TITULO_RECEBER (id_cte_titulo_receber, sequencial_titulo_receber, id_cte)\r\n"
    "    values (VORNA_FIS.SQ_CTE_TITULO_RECEBER.NEXTVAL, :chave, :id_cte);\r\n"
    "  end if;\r\n"
    "end;";

// For each title in the numbered list, the existing relation to the note gets the order, and a
// missing relation is inserted. An order of 0 means none and is stored as NULL.
constexpr const char* kRelacionamentoLista =
    "begin\r\n"
    "  for r in (select numero from VORNA.CLAUSULA_IN where chave = :lista) loop\r\n"
    "    update VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER set sequencial_pedido = decode(:pedido, 0, null, :pedido)\r\n"
    "     where sequencial_nota_saida = :nota and sequencial_titulo_receber = r.numero;\r\n"
    "    if SQL%ROWCOUNT = 0 then\r\n"
    "      insert into VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER\r\n"
    "        (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)\r\n"
    "      values (VORNA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, r.numero, decode(:pedido, 0, null, :pedido), :nota);\r\n"
    "    end if;\r\n"
    "  end loop;\r\n"
    "end;";

void Executa(const std::string& sql, const TParametros& parametros) { ExecutaComParametros(sql, parametros); }

void Travado(TControl* c) {
    c->SetReadOnly(true);
    c->Color = clBtnFace;
}

}  // namespace

// Fills a new row before the user sees it. Code that inserts by itself, such as the reopening,
// gets these values too and writes its own over them afterwards.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(TDataSet* dataSet) {
    TDataSet& d = *dataSet;
    // The key is drawn now and not at saving, so that links and follow-up queries can use it while
    // the row is still pending. A title that is given up leaves a gap in the numbers.
    d.FieldByName("CHAVE")->SetAsFloat(
        PrimeiroValor("SELECT /*PRG #4049*/ VORNA_FIN.SQ_TITULO_RECEBER.NEXTVAL SEQUENCIAL FROM DUAL").AsDouble());
    const Variant combo = DBLookupComboBox1->KeyValue();
    // With "<Todas>" (0) or nothing selected, the new title goes to the user's current company.
    const double empresa = !combo.IsNull() && !combo.IsEmpty() && combo.AsDouble() != 0
                               ? combo.AsDouble()
                               : RetornaEmpresaAtual().AsDouble();
    d.FieldByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
    d.FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsFloat(empresa);
    // A value set by code does not trigger the editor's exit event, so it is called by hand to run
    // what normally follows the entry of a local company.
    if (!AdiantamentoFornecedorDetalhe && F_Detalhe) {
        TControl* local = F_Detalhe->Editores[TF_Titulo_Receber_Novo_Detalhe::cLocal];
        if (local->OnExit) local->OnExit(local);
    }
    d.FieldByName("ORIGEM")->SetAsString("D");
    d.FieldByName("MANUAL")->SetAsInteger(1);
    // The approval fields are not in kColunas, so the insert does not write them; here they serve
    // the display of the pending row.
    d.FieldByName("SITUACAO_APROVACAO")->SetAsString("P");
    d.FieldByName("DESCRICAO_SITUACAO_APROVACAO")->SetAsString("Pendente");
    d.FieldByName("CODIGO_INDICE")->SetAsVariant(
        PrimeiroValor("SELECT codigo_indice FROM VORNA_FIS.EMPRESA WHERE codigo_empresa = :e", {{"e", Variant(empresa)}}));
    d.FieldByName("DATA_EMISSAO")->SetAsDateTime(Hoje());
    // Proposes the species with the highest code. Only the code and its description are set; the
    // before-post handler looks up the key that is stored.
    auto especie = AbreComParametros(
        "SELECT codigo_especie, descricao FROM VORNA_FIN.ESPECIE_TITULO\r\n"
        " WHERE codigo_especie = (SELECT MAX(codigo_especie) FROM VORNA_FIN.ESPECIE_TITULO)");
    if (!especie->IsEmpty()) {
        d.FieldByName("CODIGO_ESPECIE")->SetAsString(especie->Fields().Fields(0)->AsString());
        d.FieldByName("DESCRICAO_ESPECIE_TITULO")->SetAsString(especie->Fields().Fields(1)->AsString());
    }
    d.FieldByName("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    const Variant cifra = PrimeiroValor(
        "SELECT i.cifra FROM VORNA_FIN.INDICE i JOIN VORNA.CONFIG_VORNA c ON c.moeda_nacional = i.codigo_indice");
    if (!cifra.IsNull()) d.FieldByName("CIFRA_MOEDA_NACIONAL")->SetAsVariant(cifra);
    d.FieldByName("NUMERO_TITULO_BANCO")->SetAsString(".");
}

// Limits the origins that can be chosen while an existing title is edited.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit(TDataSet* dataSet) {
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Detalhe;
    if (!detalhe) return;
    TCustomRadioGroup& origem = *detalhe->rgOrigem;
    const int itens = origem.Items.Count();
    const bool academico = RetornaConfiguracao("UTILIZA_ACADEMICO").AsString() == "1";
    // The bound on the item count matters because the group may hold fewer buttons than the
    // numbers used here.
    for (int i = 2; i <= 5 && i < itens; ++i) origem.Buttons(i)->SetEnabled(false);
    // A title that came from invoicing keeps that origin: the first two choices are closed too,
    // and the seventh where the academic module is in use.
    if (detalhe->Showing() && dataSet->FieldByName("ORIGEM")->AsString() == "F") {
        origem.Buttons(0)->SetEnabled(false);
        origem.Buttons(1)->SetEnabled(false);
        if (academico && itens > 6) origem.Buttons(6)->SetEnabled(false);
    }
}

// Checks a title and fills its derived fields. Any refusal aborts the post and leaves the row in
// editing. The order counts: the parameters of the title's company are opened before the account
// check that reads them.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(TDataSet* dataSet) {
    TDataSet& d = *dataSet;
    // Two kinds of post are not an edit by the user and pass unchecked: the due date moved by
    // ProrrogaVencimento, whose title was checked a moment before, and marks in the grid.
    if (movendoVencimento_ || vSelecao) return;
    const TField& marca = *d.FieldByName("check");
    // Catches a changed mark even when the flag was not raised.
    if (!marca.IsNull() && !(marca.OldValue() == marca.NewValue())) return;
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Detalhe;
    const bool inserindo = d.State() == dsInsert;
    // The origin may have been changed since the row was inserted, so the value set at that time
    // is worked out again.
    if (inserindo) d.FieldByName("MANUAL")->SetAsInteger(d.FieldByName("ORIGEM")->AsString() == "D" ? 1 : 0);
    // The user enters the species by its code, but the table stores the key, so the key is looked
    // up at each post.
    d.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsVariant(RetornaValorCampo(
        "VORNA_FIN.ESPECIE_TITULO", "sequencial_especie_titulo", "Codigo_especie", "",
        d.FieldByName("CODIGO_ESPECIE")->AsVariant()));
    detalhe.Q_Parametro->Close();
    detalhe.Q_Parametro->ParamByName("codigo_empresa").SetAsVariant(d.FieldByName("CODIGO_EMPRESA")->AsVariant());
    detalhe.Q_Parametro->Open();
    // Titles with this origin come from invoicing; by hand they may be changed but not added.
    if (inserindo && d.FieldByName("ORIGEM")->AsString() == "F")
        Recusa("Não é possível incluir títulos com a Origem Faturamento!", mtInformation);
    const TField& cliente = *d.FieldByName("CODIGO_CLIENTE");
    // Follows the rule of the search: the client's name if there is a client, otherwise the
    // description of the cost object. The row thus reads the same before and after a new search.
    d.FieldByName("DESCRICAO_TITULO")->SetAsVariant(
        !cliente.IsNull()
            ? RetornaValorCampo("VORNA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cliente.AsVariant())
            : RetornaValorCampo("VORNA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                d.FieldByName("CODIGO_EMPENHO")->AsVariant()));
    // Finds a row only if the cost object's group is of type 'R' or 'I'. A missing cost object
    // also gives null and is refused.
    const Variant grupo = PrimeiroValor(
        "SELECT g.tipo FROM VORNA_GER.EMPENHO e JOIN VORNA_GER.GRUPO_EMPENHO g\r\n"
        "    ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\r\n"
        " WHERE e.codigo_empenho = :empenho AND g.tipo IN ('R', 'I')",
        {{"empenho", d.FieldByName("CODIGO_EMPENHO")->AsVariant()}});
    if (grupo.IsNull())
        Recusa(detalhe.plano_contas_unificado != 0
                   ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !"
                   : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
    VerificaContaContabil(d, inserindo);
    d.FieldByName("TIPO_COBRANCA")->SetAsVariant(
        RetornaValorCampo("VORNA_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", "",
                          d.FieldByName("ID_ESPECIE_COBRANCA")->AsVariant()));
    detalhe.ValidaContaCorrente();
    detalhe.pnlCorrespondente->SetVisible(!d.FieldByName("SEQ_CONTA_CORRESPONDENTE")->IsNull());
    VerificaAdiantamento(d);
    for (const TEntidadeAtiva& e : kEntidades) {
        const TField& codigo = *d.FieldByName(e.campo);
        // No check without a code, with code 0 or without a name shown for it.
        if (codigo.IsNull() || codigo.AsFloat() == 0 || Vazio(*d.FieldByName(e.nome))) continue;
        const Variant entidade = RetornaValorCampo(e.tabela, "ID_ENTIDADE", e.chave, "", codigo.AsVariant());
        // A code that leads to no entity is checked as entity 0.
        if (EntidadeAtiva(entidade.IsNull() ? 0 : entidade.AsDouble()) == 0) Recusa(e.mensagem);
    }
    if (!ValidaDataEmissao(&d)) Abort();
    // Titles that did not come from invoicing show their creator and creation date as approver and
    // approval date while those are empty. Values already there are kept.
    if (d.FieldByName("ORIGEM")->AsString() != "F") {
        if (Vazio(*d.FieldByName("USUARIO_APROVA")) && !Vazio(*d.FieldByName("USUARIO_CRIACAO")))
            d.FieldByName("USUARIO_APROVA")->SetAsString(d.FieldByName("USUARIO_CRIACAO")->AsString());
        if (Vazio(*d.FieldByName("DATA_APROVA")) && !Vazio(*d.FieldByName("DATA_CRIACAO")))
            d.FieldByName("DATA_APROVA")->SetAsVariant(d.FieldByName("DATA_CRIACAO")->AsVariant());
    }
}

// Decides whether the title needs a cost object and may use its account. Without the unified chart
// of accounts only the first question applies, and the method ends early.
void TF_Titulo_Receber_Novo::VerificaContaContabil(TDataSet& d, bool inserindo) {
    TF_Titulo_Receber_Novo_Detalhe& detalhe = *F_Detalhe;
    const bool objetoObrigatorio = detalhe.Q_Parametro->Active() && !detalhe.Q_Parametro->IsEmpty() &&
                                   detalhe.Q_Parametro->FieldByName("OBRIGATORIO_OBJETO_CUSTO")->AsInteger() == 1;
    // Asks for a cost object only on a new title, and only if the company's parameters make it
    // obligatory. It looks at the text in the editor, not at the field.
    const auto exigeObjeto = [&] {
        if (inserindo && objetoObrigatorio &&
            Trim(detalhe.Editores[TF_Titulo_Receber_Novo_Detalhe::cObjetoCusto]->Text()).empty())
            Recusa("Objeto de Custo Obrigatório", mtInformation);
    };
    if (detalhe.plano_contas_unificado != 1) {
        exigeObjeto();
        return;
    }
    const Variant empenho = d.FieldByName("CODIGO_EMPENHO")->AsVariant();
    detalhe.verifica_conta_contabil(empenho.IsNull() ? std::string() : empenho.AsString());
    TQuery& conta = *detalhe.Q_ContaContabil;
    const bool temConta = !conta.IsEmpty();
    if (temConta && conta.FieldByName("possui_objeto_custo")->AsInteger() >= 1) {
        exigeObjeto();
        // With such an account, the cost object must be active and linked to it. An empty cost
        // object finds no row either, so it is refused here even when the parameters do not demand
        // one.
        const Variant permitido = PrimeiroValor(
            "SELECT 1 FROM VORNA_GER.OBJETO_CUSTO o JOIN VORNA_FIS.CONTA_CONTABIL_OBJETO_CUSTO co\r\n"
            "    ON co.codigo_objeto_custo = o.codigo_objeto_custo\r\n"
            " WHERE o.codigo_objeto_custo = :objeto AND o.ativo = 1 AND co.codigo_conta_contabil = :conta",
            {{"objeto", d.FieldByName("CODIGO_OBJETO_CUSTO")->AsVariant()},
             {"conta", conta.FieldByName("codigo_conta_contabil")->AsVariant()}});
        if (permitido.IsNull())
            Recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    }
    // An account without a cost centre cannot keep a cost object, so a code left over from an
    // earlier choice is removed without a message.
    if ((!temConta || conta.FieldByName("possui_centro_custo")->AsInteger() == 0) &&
        !d.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull())
        d.FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
    if (!empenho.IsNull() &&
        PrimeiroValor(kContaContabilValida, {{"empenho", empenho}, {"empresa", d.FieldByName("CODIGO_EMPRESA")->AsVariant()}})
                .AsInteger() == 0)
        Recusa("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
               "É necessário configurá-la no cadastro de Plano de Contas! ");
}

// Refuses a refund title that would bring paid amounts and refunds together above the supplier's
// advance. A title that belongs to no advance passes at once.
void TF_Titulo_Receber_Novo::VerificaAdiantamento(TDataSet& d) {
    const Variant chave = d.FieldByName("CHAVE")->AsVariant();
    const Variant id = PrimeiroValor(
        "SELECT id_adiantamento_fornecedor FROM VORNA_FIN.ADIANTAMENTO_RESARCIMENTO WHERE sequencial_titulo_receber = :chave",
        {{"chave", chave}});
    // A link stored in the database wins over the id a calling screen has set; that id serves a
    // new title, which has no link yet.
    if (!id.IsNull()) id_adiantamento_fornecedor = id.AsDouble();
    if (id_adiantamento_fornecedor == 0) return;
    auto a = AbreComParametros(kAdiantamento, {{"id", Variant(id_adiantamento_fornecedor)}, {"chave", chave}});
    if (a->IsEmpty()) return;
    const double valor = d.FieldByName("VALOR")->AsFloat();
    const double pago = a->FieldByName("valor_pago")->AsFloat();
    const double outros = a->FieldByName("total_titulo")->AsFloat();
    const double adiantamento = a->FieldByName("valor_adiantamento")->AsFloat();
    const double total = ArredondaValor(2, pago + outros);
    // With an advance of 1000, 400 paid and 350 in other titles, a value of 250 makes exactly 1000
    // and passes, while 250.01 is refused. Both sides are rounded to cents so that tiny binary
    // remainders do not refuse an exact match.
    if (ArredondaValor(2, valor + total) <= ArredondaValor(2, adiantamento)) return;
    std::string texto = "A somatória dos ressarcimentos: " + FormatFloat("####0.00", valor + outros) +
                        " com valor compensado :" + FormatFloat("####0.00", pago) +
                        ", ultrapassa o valor do adiantamento:" + FormatFloat("####0.00", adiantamento) +
                        ". Por Favor, verifique!";
    // Someone who did not come from the advance screen may not know that the title belongs to an
    // advance, so the message says so first and gives its date.
    if (telaAdiantamentoFornecedor != 1)
        texto = "Este título pertence a um Adiantamento de Fornecedores do dia " +
                DateToStr(a->FieldByName("data_criacao")->AsDateTime()) + "." + texto;
    Recusa(texto);
}

// Does what follows a checked post: links, locked fields and the due date. Marks and the nested
// post of the due date do nothing here beyond clearing the flag.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(TDataSet* dataSet) {
    // Lowers vSelecao on every way out, also on an error. The flag therefore covers a single post,
    // and the next real edit is checked again.
    struct Limpa {
        bool& v;
        ~Limpa() { v = false; }
    } limpa{vSelecao};
    if (vSelecao || movendoVencimento_) return;
    TDataSet& d = *dataSet;
    // The advance belonged to the title just saved; left in place, it would limit the next one as
    // well.
    id_adiantamento_fornecedor = 0;
    const Variant chave = d.FieldByName("CHAVE")->AsVariant();
    if (cte && id_cte > 0) Executa(kVinculoCte, {{"id_cte", Variant(id_cte)}, {"chave", chave}});
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Detalhe;
    if (detalhe) {
        // Where data are replicated, the company can no longer be changed once the title has been
        // posted with it.
        if (RetornaConfiguracao("UTILIZA_REPLICACAO_DADOS").AsString() == "1" && !d.FieldByName("CODIGO_EMPRESA")->IsNull()) {
            Travado(detalhe->Editores[TF_Titulo_Receber_Novo_Detalhe::cEmpresa]);
            detalhe->b_empresa->SetEnabled(false);
        }
        detalhe->old_banco = d.FieldByName("CODIGO_BANCO")->AsFloat();
        detalhe->old_conta = d.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
    }
    // Must stay last, since it can post the row again and so call the post handlers a second time.
    ProrrogaVencimento(d);
}

// The due date moved to the next business day of the local company. Inside a save the moved date
// joins the pending row, which the save applies and commits once; a post outside a save applies
// it at once.
void TF_Titulo_Receber_Novo::ProrrogaVencimento(TDataSet& d) {
    const TField& vencimento = *d.FieldByName("DATA_VENCIMENTO");
    if (vencimento.IsNull()) return;
    const Variant movido = PrimeiroValor(
        "SELECT /*PRG #4049*/ vorna_fin.pkg_financeiro.vencimento_prorrogado(:local, :vencimento) DATA_VENCIMENTO FROM DUAL",
        {{"local", d.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()}, {"vencimento", Variant(vencimento.AsDateTime())}});
    // No answer or the same date ends the matter without a second post. If the function returns
    // Monday the 9th for a title due on Saturday the 7th, the steps below write the 9th.
    if (movido.IsNull() || static_cast<double>(movido.AsDateTime()) == static_cast<double>(vencimento.AsDateTime())) return;
    // Lowers the flag even if the post fails; left up, it would let later edits through unchecked.
    struct Guarda {
        bool& v;
        ~Guarda() { v = false; }
    } guarda{movendoVencimento_};
    movendoVencimento_ = true;
    // After a post the row is normally in browse state and has to be opened for editing again; a
    // row already being edited is used as it is.
    if (d.State() == dsBrowse) d.Edit();
    d.FieldByName("DATA_VENCIMENTO")->SetAsDateTime(movido.AsDateTime());
    d.Post();
    if (!Q_Titulo_Receber->Database().InTransaction()) {
        Q_Titulo_Receber->ApplyUpdates();
        Q_Titulo_Receber->CommitUpdates();
    }
}

// The number of days back that a manual title may be dated. A missing parameter gives 0, which
// switches the free choice of date off.
short TF_Titulo_Receber_Novo::DiasEmissaoTituloAvulso() {
    const Variant dias = PrimeiroValor("SELECT valor_n FROM VORNA_FIS.PARAMETRO_CONTABIL WHERE nome = :nome",
                                       {{"nome", Variant(std::string("p$dias_emissao_titulo_avulso"))}});
    return dias.IsNull() ? 0 : static_cast<short>(dias.AsInteger());
}

// The issue date is open to choice only for a new title of origin 'D', and only if the parameter
// allows at least one day.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao(TDataSet* dataSet) {
    return dataSet->State() == dsInsert && dataSet->FieldByName("ORIGEM")->AsString() == "D" &&
           DiasEmissaoTituloAvulso() > 0;
}

// Accepts dates from today less the allowed days up to today, both included: with 5 days, day
// 45000 allows 44995 to 45000. Where the date cannot be chosen, there is nothing to check and the
// answer is true.
bool TF_Titulo_Receber_Novo::ValidaDataEmissao(TDataSet* dataSet) {
    if (!habilitarDataEmissao(dataSet)) return true;
    const double hoje = Hoje();
    const double inicio = hoje - DiasEmissaoTituloAvulso();
    const TField& emissao = *dataSet->FieldByName("DATA_EMISSAO");
    // A missing date becomes a number far below any limit, so it is refused like a date that is
    // too old.
    const double data = emissao.IsNull() ? -1e9 : static_cast<double>(emissao.AsDateTime());
    if (data <= hoje && data >= inicio) {
        // Once accepted, the date is locked in the editor.
        if (F_Detalhe)
            Travado(F_Detalhe->Editores[TF_Titulo_Receber_Novo_Detalhe::cEmissao]);
        return true;
    }
    MessageDlgCaption("Atenção", "Data de Emissão não permitida!\r Informe uma data entre " + DateToStr(inicio) +
                                     " e " + DateToStr(hoje),
                      mtWarning, {mbOK});
    return false;
}

// Knows two precisions: 4 decimals when asked for 4, and 2 for any other number. An exact half
// goes to the even neighbour, so 0.125 gives 0.12 and 0.375 gives 0.38.
double TF_Titulo_Receber_Novo::ArredondaValor(unsigned char casas, double valor) {
    return RoundHalfEven(valor, casas == 4 ? 4 : 2);
}

// The third argument is the number of the list that holds the titles. Without a note number
// nothing is done.
void TF_Titulo_Receber_Novo::AtualizaRelacionamentoNotaSaida(double notaSaida, double pedido, double chave) {
    if (notaSaida <= 0) return;
    Executa(kRelacionamentoLista, {{"lista", Variant(chave)}, {"pedido", Variant(pedido)}, {"nota", Variant(notaSaida)}});
}

// Opens a new title as the successor of the current one. Amounts, dates and parties are copied,
// the old key is kept as a reference, and the old title itself is not changed.
void TF_Titulo_Receber_Novo::b_reaberturaClick(TObject*) {
    const Variant uid = PrimeiroValor("SELECT /*PRG #4049*/ uid usuario FROM DUAL");
    TQuery& lista = *Q_Titulo_Receber;
    // Reads the stored title and not the list's row, so changes still pending in the list are not
    // copied. If the title is no longer in the table, nothing happens.
    auto velho = AbreComParametros(
        "SELECT NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA,\r\n"
        "       MORA_DIARIA, DESCONTO, DATA_DESCONTO, ABATIMENTO, DESPESAS, NUMERO_TITULO_BANCO, CODIGO_EMPRESA_ORIGEM,\r\n"
        "       CODIGO_REPRESENTANTE, COMISSAO, TERMO_RESPONSABILIDADE, SEQUENCIAL_ESPECIE_TITULO\r\n"
        "  FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :chave",
        {{"chave", lista.FieldByName("CHAVE")->AsVariant()}});
    if (velho->IsEmpty()) return;
    // Both values must be taken before Insert, since after it the list's fields belong to the new
    // row.
    const Variant chaveVelha = lista.FieldByName("CHAVE")->AsVariant();
    const Variant especie = lista.FieldByName("CODIGO_ESPECIE")->AsVariant();
    // Runs the after-insert handler, which draws the new key and sets the defaults. The
    // assignments below must follow it, or the defaults would overwrite them.
    lista.Insert();
    // Title 500 becomes 500-1, and reopening that one gives 500-1-1.
    lista.FieldByName("NUMERO_TITULO")->SetAsString(velho->FieldByName("NUMERO_TITULO")->AsString() + "-1");
    lista.FieldByName("CODIGO_ESPECIE")->SetAsVariant(especie);
    for (const char* campo : {"SEQUENCIAL_ESPECIE_TITULO", "CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO",
                              "DATA_VENCIMENTO_ORIGINAL", "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO",
                              "DESPESAS", "NUMERO_TITULO_BANCO", "CODIGO_EMPRESA_ORIGEM", "CODIGO_REPRESENTANTE",
                              "COMISSAO", "TERMO_RESPONSABILIDADE"})
        lista.FieldByName(campo)->SetAsVariant(velho->FieldByName(campo)->AsVariant());
    if (!velho->FieldByName("DATA_DESCONTO")->IsNull())
        lista.FieldByName("DATA_DESCONTO")->SetAsVariant(velho->FieldByName("DATA_DESCONTO")->AsVariant());
    lista.FieldByName("SEQUENCIAL_TITULO_ANTERIOR")->SetAsVariant(chaveVelha);
    lista.FieldByName("DATA_REABERTURA")->SetAsDateTime(Hoje());
    lista.FieldByName("DATA_EMISSAO")->SetAsDateTime(Hoje());
    lista.FieldByName("ORIGEM")->SetAsString("D");
    lista.FieldByName("USUARIO_REABERTURA")->SetAsVariant(uid);
    // Replaces the company that the after-insert handler may have taken from the search box.
    lista.FieldByName("CODIGO_EMPRESA")->SetAsVariant(RetornaEmpresaAtual());
    // The row is handed over still unposted, so its checks run when it is posted.
    F_Detalhe->AlteraRegistro(lista);
}

}  // namespace vorna
