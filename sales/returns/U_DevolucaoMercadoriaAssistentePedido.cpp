// The assistant's sales order dataset: the order with its display columns and totals, the update
// statements with their null rules, the key, defaults and occurrence of a new order, and the order
// rules that run before every post (each refusal shows its message and ends the post silently).
#include <string>
#include <vector>

#include "frame/U_Funcoes.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

namespace {

// One branch of the order statement; the two branches differ only in the sales-team filter.
std::string RamoPedido(const char* filtroEquipe) {
    // Everything but the order itself is outer-joined, so an order with no items, invoice or
    // shipment still comes back, its amounts made 0 by NVL. A line of type 'U' is priced by
    // weight: quantity 10, unit value 2 and net weight 0.5 give a value of 10 and a weight of 5.
    // Type 'P' gives 20 and 10 for the same numbers, because the quantity already is the weight.
    // SITUACAO_PEDIDO becomes 'C' only with at least one item and a total that reaches the
    // minimum. The filter text lands right after the column name, so it must complete that
    // condition.
    return std::string(
               "SELECT P.*,\r\n"
               "       TRUNC(P.DATA_EMISSAO) EMISSAO,\r\n"
               "       RV.NOME REGIAO_VENDA,\r\n"
               "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,\r\n"
               "       C.CGC CGC_CLIENTE,\r\n"
               "       EC.FANTASIA NOME_FANTASIA_CLIENTE,\r\n"
               "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\r\n"
               "       C.SEQUENCIAL_SITUACAO_CLIENTE,\r\n"
               "       C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE,\r\n"
               "       SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,\r\n"
               "       TP.NUMERO_TABELA,\r\n"
               "       TP.DESCRICAO DESCRICAO_TABELA_PRECO,\r\n"
               "       CP.CODIGO_CONDICAO_PAGAMENTO,\r\n"
               "       CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\r\n"
               "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,\r\n"
               "       R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,\r\n"
               "       R.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,\r\n"
               "       ES.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\r\n"
               "       CA.DESCRICAO DESCRICAO_CATEGORIA,\r\n"
               "       NVL(IT.VALOR_TOTAL, 0) VALOR_TOTAL,\r\n"
               "       NVL(EP.PEDIDO_MINIMO, 0) PEDIDO_MINIMO,\r\n"
               "       NVL(IT.QUANTIA_ITENS, 0) QUANTIA_ITENS,\r\n"
               "       NVL(NF.NOTA_SAIDA, 0) NOTA_SAIDA,\r\n"
               "       NVL(IT.PESO, 0) PESO,\r\n"
               "       RO.NUMERO_LACRE,\r\n"
               "       EM.RAZAO_SOCIAL,\r\n"
               "       SE.DESCRICAO DESCRICAO_SECAO_COMERCIAL,\r\n"
               "       SC.PERCENTUAL_LIMITE_PEDIDO,\r\n"
               "       EV.CODIGO_EQUIPE_VENDA,\r\n"
               "       EV.DESCRICAO DESCRICAO_EQUIPE_VENDA,\r\n"
               "       CASE WHEN NVL(IT.QUANTIA_ITENS, 0) > 0 AND NVL(IT.VALOR_TOTAL, 0) >= NVL(EP.PEDIDO_MINIMO, 0)\r\n"
               "            THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,\r\n"
               "       CASE WHEN NVL(NF.NOTA_SAIDA, 0) > 0 THEN 'FATURADO'\r\n"
               "            WHEN P.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\r\n"
               "            ELSE 'EXPEDIDO' END CONDICAO_PEDIDO\r\n"
               "  FROM VORNA_VEN.PEDIDO P\r\n"
               "  LEFT JOIN VORNA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\r\n"
               "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\r\n"
               "  LEFT JOIN VORNA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\r\n"
               "  LEFT JOIN VORNA_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\r\n"
               "  LEFT JOIN VORNA_VEN.CATEGORIA_PEDIDO CA ON CA.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
               "  LEFT JOIN VORNA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\r\n"
               "  LEFT JOIN VORNA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\r\n"
               "  LEFT JOIN VORNA_VEN.ENTIDADE ER ON ER.ID_ENTIDADE = R.ID_ENTIDADE\r\n"
               "  LEFT JOIN VORNA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE\r\n"
               "  LEFT JOIN VORNA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\r\n"
               "  LEFT JOIN VORNA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA\r\n"
               "  LEFT JOIN VORNA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = P.CODIGO_EMPRESA\r\n"
               "  LEFT JOIN VORNA_VEN.SECAO_COMERCIAL SE ON SE.ID_SECAO_COMERCIAL = P.ID_SECAO_COMERCIAL\r\n"
               "  LEFT JOIN VORNA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA\r\n"
               "  LEFT JOIN VORNA_FIN.ESPECIE_COBRANCA_REPRES EP\r\n"
               "    ON EP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE AND EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\r\n"
               "  LEFT JOIN (SELECT N.SEQUENCIAL_PEDIDO, COUNT(*) NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA N\r\n"
               "              GROUP BY N.SEQUENCIAL_PEDIDO) NF ON NF.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\r\n"
               "  LEFT JOIN (SELECT I.SEQUENCIAL_PEDIDO,\r\n"
               "                    SUM(I.QUANTIDADE * I.VALOR_UNITARIO * DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', PR.PESO_LIQUIDO, 1)) VALOR_TOTAL,\r\n"
               "                    SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, PR.PESO_LIQUIDO * I.QUANTIDADE)) PESO,\r\n"
               "                    COUNT(*) QUANTIA_ITENS\r\n"
               "               FROM VORNA_VEN.ITEM_PEDIDO I\r\n"
               "               JOIN VORNA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\r\n"
               "              GROUP BY I.SEQUENCIAL_PEDIDO) IT ON IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\r\n"
               " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\r\n"
               "   AND P.SITUACAO <> 'C'\r\n"
               "   AND P.ID_EQUIPE_VENDA ") +
           filtroEquipe;
}

// Orders without a sales team, then orders with one; the totals run over the whole result.
std::string SqlPedido() {
    // An order's team is either null or not null, so it falls in exactly one branch and UNION ALL
    // cannot repeat it. The window totals sit outside the union so that they add up the rows of
    // both branches; inside a branch they would cover only that half. Both branches must keep the
    // same column list.
    return "SELECT /* PRG #5123 */ X.*,\r\n"
           "       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL,\r\n"
           "       SUM(X.PESO) OVER () TOTAL_PESO,\r\n"
           "       COUNT(*) OVER () TOTAL_PEDIDO\r\n"
           "  FROM (" +
           RamoPedido("IS NULL") + "\r\n        UNION ALL\r\n" + RamoPedido("IS NOT NULL") + ") X";
}

// The order columns the update object writes, and what a null becomes.
struct TColunaPedido {
    // Serves both as the table column and as the bind parameter name, so it must also match the
    // dataset field that feeds the parameter.
    const char* nome;
    // A column with only insere is fixed once the order exists, as the key, number and company
    // are; one with only altera is left out of the INSERT and first written by an update.
    bool insere, altera;
    const char* seNulo;   // an SQL literal, or nullptr
};

// The statements for insert and update are both generated from this table, so a column added here
// reaches them without touching any SQL text. A field that is missing here can be edited in the
// dataset but is not written to the order.
constexpr TColunaPedido kColunasPedido[] = {
    {"SEQUENCIAL_PEDIDO", true, false, nullptr},
    {"NUMERO_PEDIDO", true, false, nullptr},
    {"CODIGO_EMPRESA", true, false, nullptr},
    {"DATA_EMISSAO", true, true, nullptr},
    {"SEQUENCIAL_CATEGORIA_PEDIDO", true, true, nullptr},
    {"CODIGO_CLIENTE", true, true, nullptr},
    {"SEQUENCIAL_TABELA_PRECO", true, true, nullptr},
    {"SEQUENCIAL_CONDICAO_PAGAMENTO", true, true, nullptr},
    {"CODIGO_REPRESENTANTE", true, true, nullptr},
    {"COMISSAO", false, true, "0"},
    {"DATA_CHEGADA", true, true, nullptr},
    {"SEQUENCIAL_COTA", false, true, nullptr},
    {"SEQUENCIAL_REDESPACHO", false, true, nullptr},
    {"DESCONTO_PROMOCIONAL", true, true, "0"},
    {"DESCONTO_CONCEDIDO", true, true, "0"},
    {"DESCONTO_DUPLICATA", true, true, "0"},
    {"DESCONTO_ESPECIAL", true, true, "0"},
    {"PEDIDO_CLIENTE", true, true, "'S/N'"},
    {"PREFERENCIA_FATURAMENTO", false, true, nullptr},
    {"MERCADO", true, true, "'I'"},
    {"OBSERVACAO", true, true, nullptr},
    {"OBSERVACAO_NOTA", true, true, nullptr},
    {"VALOR_FRETE", false, true, nullptr},
    {"CODIGO_NATUREZA_OPERACAO", false, true, nullptr},
    {"CODIGO_NATUREZA_REMESSA", false, true, nullptr},
    {"USUARIO_DIGITACAO", true, true, nullptr},
    {"FORMA_PEDIDO", true, true, nullptr},
    {"ID_ESPECIE_COBRANCA", true, true, nullptr},
    {"SITUACAO", true, false, nullptr},
    {"ORDEM_CARREGAMENTO", true, false, nullptr},
    {"SEQUENCIAL_REGIAO_VENDA", true, true, nullptr},
    {"DATA_CANCELAMENTO", true, true, nullptr},
    {"DATA_ENTREGA", true, true, nullptr},
    {"ID_SECAO_COMERCIAL", true, true, nullptr},
    {"ID_EQUIPE_VENDA", true, true, nullptr},
};

// The null literal is pasted in as it stands, so a text value must bring its own SQL quotes.
// DESCONTO_ESPECIAL gives "NVL(:DESCONTO_ESPECIAL, 0)", PEDIDO_CLIENTE gives "NVL(:PEDIDO_CLIENTE,
// 'S/N')" and DATA_EMISSAO, without a literal, gives just ":DATA_EMISSAO". The replacement happens
// in the database, so the field in the dataset stays null.
std::string ValorColuna(const TColunaPedido& c) {
    const std::string p = std::string(":") + c.nome;
    return c.seNulo ? "NVL(" + p + ", " + c.seNulo + ")" : p;
}

// Names and values grow in the same pass and skip the same entries, which keeps the nth value
// under the nth column.
std::string InsercaoPedido() {
    std::string colunas, valores;
    for (const TColunaPedido& c : kColunasPedido) {
        if (!c.insere) continue;
        // The separator goes in front of every entry except the first, found by the list still
        // being empty; testing the loop position instead would go wrong if the first entry were
        // one that is skipped.
        colunas += std::string(colunas.empty() ? "" : ",\r\n   ") + c.nome;
        valores += std::string(valores.empty() ? "" : ",\r\n   ") + ValorColuna(c);
    }
    return "INSERT /* PRG #5123 */ INTO VORNA_VEN.PEDIDO\r\n  (" + colunas + ")\r\nVALUES\r\n  (" + valores + ")";
}

// The row is found by the OLD_ parameter, which TUpdateSQL fills with the value the field had
// before the edit. The key itself is not in the SET list, so an update cannot move an order to
// another key.
std::string AlteracaoPedido() {
    std::string sets;
    for (const TColunaPedido& c : kColunasPedido)
        if (c.altera) sets += std::string(sets.empty() ? "" : ",\r\n       ") + c.nome + " = " + ValorColuna(c);
    return "UPDATE /* PRG #5123 */ VORNA_VEN.PEDIDO\r\n   SET " + sets +
           "\r\n WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";
}

// Removes only the order row, by the key it had when it was read; items and occurrences are not
// touched by this statement.
constexpr const char* kExclusaoPedido =
    "DELETE /* PRG #5123 */ FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO";

// The four bind parameters are filled in Q_PedidoAfterInsert just before it runs; both dates come
// from the database clock and both status columns start at 0.
constexpr const char* kOcorrenciaPedido =
    "BEGIN /* PRG #5123 */\r\n"
    "  INSERT INTO VORNA_VEN.OCORRENCIA_PEDIDO\r\n"
    "    (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,\r\n"
    "     usuario_ult_alt_pedido, status_faturamento, DATA_PEDIDO)\r\n"
    "  VALUES\r\n"
    "    (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SYSDATE, 0,\r\n"
    "     :usuario_ult_alt_pedido, 0, SYSDATE);\r\n"
    "END;";

// Used when the company's PARAMETROS row names no sequence of its own.
constexpr const char* kSequenciaPadrao = "Vorna_Ven.SQ_Pedido";

// ---- the order rules' statements and texts

// The sales teams the database user may enter orders in.
#define VORNA_EQUIPES_DO_USUARIO                                                         \
    "  FROM VORNA_VEN.EQUIPE_VENDA E\r\n"                                                \
    "  JOIN VORNA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA\r\n" \
    " WHERE U.USERNAME = USER"

// Returns a row only if the team exists and the database user is linked to it, so an empty result
// covers both cases and the message in RegraEquipe names both.
constexpr const char* kEquipeDoUsuario =
    "SELECT /* PRG #5123 */ E.ID_EQUIPE_VENDA, E.DESCRICAO\r\n" VORNA_EQUIPES_DO_USUARIO
    "\r\n   AND E.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA";

// DISTINCT runs in the inner query so that a team linked twice to the user counts once. The window
// count then puts the number of teams on every row: a user with three teams gets three rows, each
// with QTDE_EQP 3, and reading the first row is enough to tell one team from several.
constexpr const char* kEquipesDoUsuario =
    "SELECT /* PRG #5123 */ T.ID_EQUIPE_VENDA, T.CODIGO_EQUIPE_VENDA, T.DESCRICAO, COUNT(*) OVER () QTDE_EQP\r\n"
    "  FROM (SELECT DISTINCT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO\r\n" VORNA_EQUIPES_DO_USUARIO ") T";

#undef VORNA_EQUIPES_DO_USUARIO

// The category statement: the category among the agent's or the client's, allowed for the company
// (PERMISSAO_EMPRESA 1 asks for a row of the company; any other value allows every company).
constexpr const char* kCategoriaDoAgente =
    "EXISTS (SELECT 1 FROM VORNA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R\r\n"
    "                WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
    "                  AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)";
// Refers to the alias C of the statement it is placed in, so it works only inside SqlCategoria.
// The alias of the agent's condition is likewise bound to that outer query.
constexpr const char* kCategoriaDoCliente =
    "EXISTS (SELECT 1 FROM VORNA_VEN.CATEGORIA_PEDIDO_CLIENTE L\r\n"
    "                WHERE L.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
    "                  AND L.CODIGO_CLIENTE = :CODIGO_CLIENTE)";

// At least one flag has to be true: with both false, SqlCategoria would still apply the client's
// condition.
struct TFiltroCategoria {
    bool doAgente, doCliente;
    const char* recusa;
};
// By FILTRO_CATEGORIA_PEDIDO 0 to 3.
constexpr TFiltroCategoria kFiltrosCategoria[] = {
    {true, false, "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
    {false, true, "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!"},
    {true, true, "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
    {true, true, "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!"},
};

// Builds a count that is above 0 when the category passes both the owner condition and the company
// condition.
std::string SqlCategoria(const TFiltroCategoria& f) {
    // The parentheses around the OR are needed because AND binds tighter in SQL; without them a
    // category of the agent would pass without the company condition, and one of the client would
    // pass whatever its key.
    std::string de = f.doAgente && f.doCliente ? std::string("(") + kCategoriaDoAgente + "\r\n        OR " +
                                                     kCategoriaDoCliente + ")"
                                               : (f.doAgente ? kCategoriaDoAgente : kCategoriaDoCliente);
    return "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_VEN.CATEGORIA_PEDIDO C\r\n"
           " WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
           "   AND " + de + "\r\n"
           "   AND (NVL(C.PERMISSAO_EMPRESA, 0) <> 1\r\n"
           "        OR EXISTS (SELECT 1 FROM VORNA_VEN.CATEGORIA_PEDIDO_EMPRESA E\r\n"
           "                    WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO\r\n"
           "                      AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA))";
}

// Turns the table number typed by the user into its key. With DESCENTRALIZADA 1 the number is
// looked up only among the company's own tables; with any other number the company plays no part.
constexpr const char* kTabelaPreco =
    "SELECT /* PRG #5123 */ SEQUENCIAL_TABELA_PRECO FROM VORNA_VEN.TABELA_PRECO\r\n"
    " WHERE NUMERO_TABELA = :NUMERO_TABELA\r\n"
    "   AND (:DESCENTRALIZADA <> 1 OR CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Applies the same company condition as kTabelaPreco, so both must change together or a table
// could be found by one and refused by the other.
constexpr const char* kTabelaDoRepresentante =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_VEN.TABELA_PRECO T\r\n"
    "  JOIN VORNA_VEN.TABELA_PRECO_REPRESENTANTE R ON R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\r\n"
    " WHERE T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\r\n"
    "   AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\r\n"
    "   AND (:DESCENTRALIZADA <> 1 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Payment terms are allowed per client situation, not per client, so the client is joined through
// its situation. A null term matches no row and counts 0.
constexpr const char* kCondicaoDoCliente =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.CONDICAO_SITUACAO S\r\n"
    "  JOIN VORNA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE\r\n"
    " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE\r\n"
    "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO";

// Used instead of the agent's list when especieDoCliente is set; the two lists are never both
// asked in one post.
constexpr const char* kEspecieDoCliente =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.ESPECIE_COBRANCA_CLIENTE\r\n"
    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_CLIENTE = :CODIGO_CLIENTE";

constexpr const char* kEspecieDoRepresentante =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.ESPECIE_COBRANCA_REPRES\r\n"
    " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";

// The agent entity serves the region, a region with users; with VISUALIZAR_PEDIDOS 0 one of them
// is the database user.
constexpr const char* kAgenteDaRegiao =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.REPRESENTANTE R\r\n"
    "  JOIN VORNA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\r\n"
    "  JOIN VORNA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE\r\n"
    "  JOIN VORNA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA\r\n"
    " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_REPRESENTANTE\r\n"
    "   AND RV.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA\r\n"
    "   AND EXISTS (SELECT 1 FROM VORNA_FIN.REGIAO_USUARIO U\r\n"
    "                WHERE U.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\r\n"
    "                  AND (:TODOS_USUARIOS <> 0 OR U.USUARIO = USER))";

// The client is matched by its entity code, the agent by its own code, so the two parameters come
// from different code ranges and cannot be swapped.
constexpr const char* kClienteDoAgente =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_FIN.CLIENTE C\r\n"
    "  JOIN VORNA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\r\n"
    "  JOIN VORNA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\r\n"
    " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE_CLIENTE\r\n"
    "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE";

// A count of 0 means the client has no sections registered, in which case the order's section is
// cleared rather than checked.
constexpr const char* kSecoesDoCliente =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE";

constexpr const char* kSecaoDoCliente =
    "SELECT /* PRG #5123 */ COUNT(*) FROM VORNA_VEN.SECAO_COMERCIAL_CLIENTE\r\n"
    " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE AND ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL";

// Meant for COUNT(*) statements without GROUP BY: these return exactly one row, so "nothing found"
// arrives as the number 0 and not as an empty result.
double Conta(const std::string& sql, const TParametrosSQL& parametros) { return Numero(PrimeiroValor(sql, parametros)); }

// FieldByName raises an error for an unknown name, so each name passed here must be a column of
// the order statement, display columns included.
Variant Campo(TDataSet& d, const char* nome) { return d.FieldByName(nome)->AsVariant(); }

// The order entry's state the rules read; defaults while no order entry is open.
struct TEstadoDigitacao {
    // Two values matter to the rules here: "E" makes the sales team compulsory and "R" adds the
    // check of the agent against the region. Any other value, the empty default included, does
    // neither and clears the team.
    std::string filtro;
    // Chooses which list must allow the payment kind: the client's when true, the agent's when
    // false.
    bool especieDoCliente = false;
    // Follows the price table button of the order entry; while it is false the table is not
    // checked against the agent.
    bool tabelaPrecoHabilitada = false;
    // Sent to kAgenteDaRegiao as 1 or 0; when false, the region must have the database user among
    // its users.
    bool todosUsuarios = false;
    // A borrowed pointer to the form's control, used only to place the focus; it stays null while
    // the form is not open.
    TDBEdit* equipe = nullptr;
};

// Takes one snapshot at the start of the post, so the rules need not test for the form themselves.
// With no form the defaults mean: team cleared, payment kind checked by agent, no check of table
// or region against the agent.
TEstadoDigitacao EstadoDigitacao() {
    TEstadoDigitacao e;
    TF_DevolucaoDigitacaoPedido* d = F_DevolucaoDigitacaoPedido;
    if (!d) return e;
    e.filtro = d->vFiltro_digitacao_pedido;
    e.especieDoCliente = d->especie_pagamento_cliente == 1;
    e.tabelaPrecoHabilitada = d->B_TabelaPreco->Enabled();
    e.todosUsuarios = d->VisualizaPedidos();
    e.equipe = d->dbEquipeVenda;
    return e;
}

// SetFocus raises an error on a control that is hidden or disabled, which would replace the
// intended silent end of the post, hence the test first.
void FocaEquipe(const TEstadoDigitacao& e) {
    if (e.equipe && e.equipe->CanFocus()) e.equipe->SetFocus();
}

std::string TextoUsuario() { return "O usuário \"" + RetornaUsuarioBanco() + "\""; }

// Settles the order's team in one of four ways: cleared when the filter is not "E", checked when a
// code was typed, filled in when the user has exactly one team, and refused otherwise.
void RegraEquipe(TDataSet& p, const TEstadoDigitacao& e) {
    // A cleared team puts the order in the "IS NULL" branch of the order statement.
    if (e.filtro != "E") {
        p.FieldByName("ID_EQUIPE_VENDA")->Clear();
        return;
    }
    const Variant codigo = Campo(p, "CODIGO_EQUIPE_VENDA");
    if (Definido(codigo)) {
        auto q = AbreSQL(kEquipeDoUsuario, {{"CODIGO_EQUIPE_VENDA", codigo}});
        if (q->Eof()) {
            MessageDlg(TextoUsuario() + " não possui permissão de cadastro de pedidos\r"
                                        "na Equipe de Venda informada ou a equipe de venda não existe.\r\r"
                                        "Informe uma Equipe de Venda válida!",
                       mtInformation, {mbOK});
            // The focus has to move before Abort, which raises an exception and so leaves the
            // function at once.
            FocaEquipe(e);
            Abort();
        }
        // The user types the code, but only ID_EQUIPE_VENDA is written to the order, so the key
        // must be taken from the row found. The description is set just for display.
        p.FieldByName("ID_EQUIPE_VENDA")->SetAsVariant(q->FieldByName("ID_EQUIPE_VENDA")->AsVariant());
        p.FieldByName("DESCRICAO_EQUIPE_VENDA")->SetAsVariant(q->FieldByName("DESCRICAO")->AsVariant());
        return;
    }
    auto q = AbreSQL(kEquipesDoUsuario);
    // With no team there is no row to read QTDE_EQP from, so the empty result is turned into 0
    // here.
    const double equipes = q->Eof() ? 0 : q->FieldByName("QTDE_EQP")->AsFloat();
    // The refusal must not return, since the lines after it read the team from the first row.
    if (equipes == 0)
        Recusa(TextoUsuario() + " não possui permissão de cadastro de pedidos\r"
                                "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.",
               mtInformation);
    if (equipes > 1) {
        MessageDlg(TextoUsuario() + " possui permissão de cadastro de pedidos \r"
                                    "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.",
                   mtInformation, {mbOK});
        FocaEquipe(e);
        Abort();
    }
    // Exactly one team is left at this point, so the choice is made for the user without asking.
    for (const char* c : {"ID_EQUIPE_VENDA", "CODIGO_EQUIPE_VENDA"}) p.FieldByName(c)->SetAsVariant(q->FieldByName(c)->AsVariant());
    p.FieldByName("DESCRICAO_EQUIPE_VENDA")->SetAsVariant(q->FieldByName("DESCRICAO")->AsVariant());
}

// Reads one column of the company's sales parameters as a number, whatever type the column has.
double ParametroVendas(const Variant& empresa, const char* coluna) {
    return Numero(RetornaValorCampo("VORNA_VEN.PARAMETROS", coluna, "CODIGO_EMPRESA", "", empresa));
}

}  // namespace

// Creates and wires the order's data components. The form owns each of them, and the handlers call
// back into the form, so they depend on it staying alive as long as the query.
void TF_DevolucaoMercadoriaAssistente::CriaDados() {
    Q_Pedido = CreateComponent<TQuery>(this, "Q_Pedido");
    Q_Pedido->SetDatabaseName("Data_Base");
    Q_Pedido->SQL.SetText(SqlPedido());
    // With cached updates a post only changes the local cache; the statements of UPD_Pedido run
    // when the updates are applied. The rules in BeforePost therefore run earlier than the write
    // to the database.
    Q_Pedido->SetCachedUpdates(true);
    UPD_Pedido = CreateComponent<TUpdateSQL>(this, "UPD_Pedido");
    UPD_Pedido->InsertSQL.SetText(InsercaoPedido());
    UPD_Pedido->ModifySQL.SetText(AlteracaoPedido());
    UPD_Pedido->DeleteSQL.SetText(kExclusaoPedido);
    Q_Pedido->SetUpdateObject(UPD_Pedido);
    DS_Pedido = CreateComponent<TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);
    I_OcorrenciaPedido = CreateComponent<TQuery>(this, "I_OcorrenciaPedido");
    I_OcorrenciaPedido->SetDatabaseName("Data_Base");
    I_OcorrenciaPedido->SQL.SetText(kOcorrenciaPedido);
    Q_Pedido->AfterOpen = [this](TDataSet* d) { Q_PedidoAfterOpen(d); };
    Q_Pedido->AfterInsert = [this](TDataSet* d) { Q_PedidoAfterInsert(d); };
    // The rules hang on the dataset and not on a button, so every path that posts the order goes
    // through them.
    Q_Pedido->BeforePost = [this](TDataSet* d) { Q_PedidoBeforePost(d); };
}

// The company of the return; without a return (the approval detail's view), the session's.
double TF_DevolucaoMercadoriaAssistente::EmpresaDaDevolucao() const {
    return Contexto ? Contexto->codigo_empresa : Numero(RetornaEmpresaAtual());
}

void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterOpen(TDataSet* d) {
    // FindField gives null for a missing column and the cast gives null for a field that is not
    // numeric, so either is skipped without an error. The format affects display only: 1234.5 is
    // shown with a thousands separator and two decimals, while the field keeps its value.
    for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
        if (auto* f = dynamic_cast<TNumericField*>(d->FindField(c))) f->DisplayFormat = ",0.00";
    if (auto* f = dynamic_cast<TNumericField*>(d->FindField("TOTAL_PESO"))) f->DisplayFormat = ",0.0";
}

// Prepares a new order as soon as the insert starts, so the key exists before the user types
// anything.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(TDataSet* d) {
    const double empresa = EmpresaDaDevolucao();
    // Each company may name its own sequence; the name is trimmed before use, and an empty one
    // falls back to kSequenciaPadrao.
    const Variant nomeSequencia = PrimeiroValor(
        "SELECT /* PRG #5123 */ SQ_PEDIDO FROM VORNA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
        {{"CODIGO_EMPRESA", empresa}});
    // The key is also kept in the form's member, from where the occurrence below takes it.
    pedido = ProximoSequencial(Vazio(nomeSequencia) ? kSequenciaPadrao : Trim(VarToStr(nomeSequencia)));
    TDataSet& p = *d;
    p.FieldByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
    p.FieldByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
    p.FieldByName("USUARIO_DIGITACAO")->SetAsString(RetornaUsuarioBanco());
    // The same value the null rule in kColunasPedido gives, so a new order shows at once what
    // would be stored.
    p.FieldByName("MERCADO")->SetAsString("I");
    p.FieldByName("SITUACAO")->SetAsString("A");
    // Date() carries no time of day, so both dates start at midnight.
    p.FieldByName("DATA_CHEGADA")->SetAsDateTime(Date());
    p.FieldByName("DATA_EMISSAO")->SetAsDateTime(Date());
    p.FieldByName("PERCENTUAL_FATURAMENTO")->SetAsString("0");
    p.FieldByName("PERCENTUAL_RECEBIMENTO")->SetAsString("0");
    // The order number starts as a copy of the key, so this must come after the key is set: key
    // 1234 gives number "1234".
    p.FieldByName("NUMERO_PEDIDO")->SetAsString(p.FieldByName("SEQUENCIAL_PEDIDO")->AsString());
    p.FieldByName("ORDEM_CARREGAMENTO")->SetAsInteger(0);

    v_controla_numeracao_pedido = static_cast<int>(Numero(RetornaConfiguracao("controla_numeracao_pedido")));
    // Only the setting 1 records an occurrence; for any other value the new order is complete
    // here.
    if (v_controla_numeracao_pedido != 1) return;
    TQuery& o = *I_OcorrenciaPedido;
    o.ParamByName("id_ocorrencia_pedido").SetAsFloat(ProximoSequencial("VORNA_VEN.SQ_OCORRENCIA_PEDIDO"));
    o.ParamByName("sequencial_pedido").SetAsFloat(pedido);
    o.ParamByName("codigo_empresa").SetAsFloat(empresa);
    o.ParamByName("usuario_ult_alt_pedido").SetAsString(RetornaUsuarioBanco());
    // Runs at once, while the order is still being typed and has not been posted; it does not wait
    // for the cached updates.
    o.ExecSQL();
}

// Runs the rules in a fixed order, because several fill in a field that a later one reads. A
// refusal raises an exception, so the dataset stays in edit or insert state and the user can
// correct the order. Fields already filled in by earlier rules keep their new values, and the next
// post goes through all rules again.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(TDataSet* d) {
    TDataSet& p = *d;
    const TEstadoDigitacao digitacao = EstadoDigitacao();
    // These three are read once and no rule here changes them; fields that a rule does fill in are
    // read again with Campo where they are needed.
    const Variant cliente = Campo(p, "CODIGO_CLIENTE");
    const Variant representante = Campo(p, "CODIGO_REPRESENTANTE");
    const Variant empresa = Campo(p, "CODIGO_EMPRESA");

    // Replaced on every post by the agent's own default, so a value set elsewhere does not
    // survive.
    p.FieldByName("FORMA_PEDIDO")
        ->SetAsVariant(RetornaValorCampo("VORNA_FIN.REPRESENTANTE", "VENDA_PADRAO", "CODIGO_REPRESENTANTE", "", representante));

    // The last argument tells a new order from an edited one.
    VerificaClientePedido(cliente, representante, Campo(p, "SEQUENCIAL_PEDIDO"), p.State() == dsInsert);

    // A region already on the order is kept; only a missing one is taken from the client. This has
    // to happen before the check of the agent against the region further down, which reads the
    // field.
    if (!Definido(Campo(p, "SEQUENCIAL_REGIAO_VENDA"))) {
        const Variant regiao = RetornaValorCampo("VORNA_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE", "", cliente);
        if (Vazio(regiao))
            Recusa(" Este cliente não tem uma região de venda cadastrada.\r"
                   " Cadastre uma região para o cliente ou informe uma região \r"
                   " na tela de seleção de pedidos.",
                   mtInformation);
        p.FieldByName("SEQUENCIAL_REGIAO_VENDA")->SetAsVariant(regiao);
    }

    RegraEquipe(p, digitacao);

    // A filter outside 0 to 3 acts as 0, the agent's categories.
    const double filtro = ParametroVendas(empresa, "FILTRO_CATEGORIA_PEDIDO");
    // The range is tested on the number before the cast, so the index always stays inside the four
    // entries: 2 picks entry 2, while 7 or -1 picks entry 0.
    const TFiltroCategoria& categoria = kFiltrosCategoria[filtro >= 0 && filtro <= 3 ? static_cast<int>(filtro) : 0];
    if (Conta(SqlCategoria(categoria), {{"SEQUENCIAL_CATEGORIA_PEDIDO", Campo(p, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                                        {"CODIGO_REPRESENTANTE", representante},
                                        {"CODIGO_CLIENTE", cliente},
                                        {"CODIGO_EMPRESA", empresa}}) == 0)
        Recusa(categoria.recusa, mtInformation);

    // Read once and passed to both price table statements, so the lookup and the check follow the
    // same company rule.
    const double descentralizada = ParametroVendas(empresa, "TABELA_PRECO_DESCENTRALIZADA");
    // Always derived again from the typed number, so the key cannot be out of step with it. The
    // check below reads the new key back from the field and must stay after this line.
    p.FieldByName("SEQUENCIAL_TABELA_PRECO")
        ->SetAsVariant(PrimeiroValor(kTabelaPreco, {{"NUMERO_TABELA", Campo(p, "NUMERO_TABELA")},
                                                    {"DESCENTRALIZADA", descentralizada},
                                                    {"CODIGO_EMPRESA", empresa}}));
    if (digitacao.tabelaPrecoHabilitada &&
        Conta(kTabelaDoRepresentante, {{"SEQUENCIAL_TABELA_PRECO", Campo(p, "SEQUENCIAL_TABELA_PRECO")},
                                       {"CODIGO_REPRESENTANTE", representante},
                                       {"DESCENTRALIZADA", descentralizada},
                                       {"CODIGO_EMPRESA", empresa}}) == 0)
        Recusa("Essa Tabela de Preço não pertence a este Representante!", mtError);

    // The key again follows from the typed code. If it ends up null, the count below is 0, since a
    // comparison with null is never true in SQL, and the order is refused.
    p.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        ->SetAsVariant(RetornaValorCampo("VORNA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                         "CODIGO_CONDICAO_PAGAMENTO", "", Campo(p, "CODIGO_CONDICAO_PAGAMENTO")));
    if (Conta(kCondicaoDoCliente, {{"CODIGO_CLIENTE", cliente},
                                   {"SEQUENCIAL_CONDICAO_PAGAMENTO", Campo(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")}}) == 0)
        Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", mtError);

    // Null is not handled apart: it matches no row in either list, so an order without a payment
    // kind is refused.
    const Variant especie = Campo(p, "ID_ESPECIE_COBRANCA");
    if (digitacao.especieDoCliente) {
        if (Conta(kEspecieDoCliente, {{"ID_ESPECIE_COBRANCA", especie}, {"CODIGO_CLIENTE", cliente}}) == 0)
            Recusa("Essa Espécie de Pagamento não é autorizada para este Cliente!", mtError);
    } else if (Conta(kEspecieDoRepresentante, {{"ID_ESPECIE_COBRANCA", especie}, {"CODIGO_REPRESENTANTE", representante}}) == 0) {
        Recusa("Essa Espécie de Pagamento não é desse Representante!", mtError);
    }

    // Only the region filter asks for this. The region read here may be the one just taken from
    // the client above.
    if (digitacao.filtro == "R" &&
        Conta(kAgenteDaRegiao, {{"CODIGO_ENTIDADE_REPRESENTANTE", Campo(p, "CODIGO_ENTIDADE_REPRESENTANTE")},
                                {"SEQUENCIAL_REGIAO_VENDA", Campo(p, "SEQUENCIAL_REGIAO_VENDA")},
                                {"TODOS_USUARIOS", digitacao.todosUsuarios ? 1 : 0}}) == 0)
        Recusa("Este não é um agente válido! ", mtInformation);

    // The entity code is a display column of the order, so it must be up to date with the client
    // code when the order is posted.
    if (Conta(kClienteDoAgente, {{"CODIGO_ENTIDADE_CLIENTE", Campo(p, "CODIGO_ENTIDADE_CLIENTE")},
                                 {"CODIGO_REPRESENTANTE", representante}}) == 0)
        Recusa("Este Cliente não pertence ao Agente informado! ", mtInformation);

    // Placed after the refusals above, so an order that one of them turns down does not get this
    // far; the section check still follows.
    InsereClausulaIn(0, Campo(p, "SEQUENCIAL_PEDIDO"));

    const Variant secao = Campo(p, "ID_SECAO_COMERCIAL");
    // A section is checked only when the client has sections and the order names one. With two
    // sections registered and a third one on the order, the count below is 0 and the post is
    // refused.
    if (Conta(kSecoesDoCliente, {{"CODIGO_CLIENTE", cliente}}) > 0 && !Vazio(secao)) {
        if (Conta(kSecaoDoCliente, {{"CODIGO_CLIENTE", cliente}, {"ID_SECAO_COMERCIAL", secao}}) == 0)
            Recusa("Seção inválida para o cliente informado !", mtError);
    } else {
        // Reached when the client has no sections or the order names none; a section left over
        // from another client is removed this way instead of being stored.
        p.FieldByName("ID_SECAO_COMERCIAL")->Clear();
    }
}

}  // namespace vorna
