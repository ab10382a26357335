/*
 * Moves shipped boxes between the items of two orders, either of which may live in the local
 * database or behind the @MASTER link. Leaving an order field finds the order and remembers its
 * side; leaving a product field then fills that side's box list, and the four arrow buttons work
 * only once both lists are open. All transfers end in TransfereCaixas, which picks a target item
 * for a box, moves it, brings the touched items up to date and commits. Invoice cancellation
 * drives the same handlers from code, so its flags and order numbers must be set before FormShow
 * runs.
 */
#include "sales/returns/U_ExportacaoProdutosExpedidos.h"

#include <algorithm>
#include <map>
#include <optional>

#include "frame/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal2.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/WorkUnit.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxGrid.h"

namespace vorna {

// Set back to null by the destructor when it still points at the form being destroyed.
TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace {

// These two values travel as strings through the form's link fields and choose the statement
// variants. An empty link means that no order has been found for that side yet.
const char* const kLocal = "LOCAL";
const char* const kRemoto = "REMOTO";
const char* const kSavepoint = "TRANSFERE_CAIXAS";

// Every statement reads its tables here ("") or through the master link ("@MASTER").
std::string Link(const std::string& link) { return link == kRemoto ? "@MASTER" : ""; }

// One row per box of an order. The product filter looks at the ordered product (I, P), while the
// PRODUTO text comes from the box's own product (PL), and the two may differ. Code 0 switches the
// filter off. PL is left-joined, so a box whose product has no match still appears, and the SIF
// subquery uses MAX to stay at a single value when a box number has several entries.
std::string TextoPedido(const std::string& l, const char* tipo) {
    return "SELECT /*PRG #6174*/ '" + std::string(tipo) +
           "' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO,\n"
           "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE,\n"
           "       SUBSTR(TO_CHAR(PL.CODIGO_PRODUTO, '00000000') || ' - ' || PL.DESCRICAO, 1, 250) PRODUTO,\n"
           "       I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO, L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,\n"
           "       (SELECT MAX(NVL(T.SIF, E.CODIGO_SIF))\n"
           "          FROM VORNA_PCP.LOTE_ENTRADA" + l + " E\n"
           "          LEFT JOIN VORNA_PCP.ITEM_TABELA_PCP" + l + " T ON T.ID_ITEM_TABELA_PCP = E.ID_ITEM_TABELA_PCP\n"
           "         WHERE E.NUMERO_CAIXA = L.NUMERO_CAIXA) CODIGO_SIF\n"
           "  FROM VORNA_VEN.ITEM_PEDIDO_LOTE" + l + " L\n"
           "  JOIN VORNA_VEN.ITEM_PEDIDO" + l + " I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
           "  JOIN VORNA_VEN.PRODUTO" + l + " P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  LEFT JOIN VORNA_VEN.PRODUTO" + l + " PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           "   AND (P.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)";
}

// The target order's items that take a box: the box's own product first, then a product one and
// then two composition levels above it; the lowest item within a level.
std::string TextoItemDestino(const std::string& l) {
    // Shared by the three branches of the union, so that they differ just in their level and in
    // how they reach the box's product.
    const std::string item = "VORNA_VEN.ITEM_PEDIDO" + l + " I";
    // Item 0 lifts the restriction and lets the whole order compete; any other value narrows the
    // choice to the item picked on the receiving side.
    const std::string filtro =
        "   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND (I.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO OR :SEQUENCIAL_ITEM_PEDIDO = 0)\n";
    // An item can match at several levels, so grouping with MIN keeps it once, at its closest. The
    // caller reads the first row alone, which makes the ORDER BY decide the target: with item 50
    // at level 1 and item 40 at level 2, the rows come as 50, 40 and the box goes to item 50.
    return "SELECT /*PRG #6174*/ SEQUENCIAL_ITEM_PEDIDO, MIN(NIVEL) NIVEL FROM (\n"
           "SELECT I.SEQUENCIAL_ITEM_PEDIDO, 0 NIVEL FROM " + item + "\n"
           " WHERE I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_EXPEDIDO\n" + filtro +
           "UNION ALL\n"
           "SELECT I.SEQUENCIAL_ITEM_PEDIDO, 1 NIVEL FROM " + item + "\n"
           "  JOIN VORNA_VEN.COMPOSICAO" + l + " C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           " WHERE C.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO\n" + filtro +
           "UNION ALL\n"
           "SELECT I.SEQUENCIAL_ITEM_PEDIDO, 2 NIVEL FROM " + item + "\n"
           "  JOIN VORNA_VEN.COMPOSICAO" + l + " C1 ON C1.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  JOIN VORNA_VEN.COMPOSICAO" + l + " C2 ON C2.SEQUENCIAL_PRODUTO = C1.SEQUENCIAL_PRODUTO_FILHO\n"
           " WHERE C2.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO\n" + filtro +
           ") GROUP BY SEQUENCIAL_ITEM_PEDIDO\n"
           "ORDER BY 2, 1";
}

// Returns the two composition flags for the product of each item of the order; PossuiComposto
// evaluates them row by row, so the statement itself filters nothing.
std::string TextoComposto(const std::string& l) {
    return "SELECT /*PRG #6174*/ P.SEQUENCIAL_PRODUTO, P.ROMANEIO_COMPOSICAO,\n"
           "       VORNA_MAT.COMPOSICAO_VIRTUAL" + l + "(P.CODIGO_MATERIAL) COMPOSICAO_VIRTUAL\n"
           "  FROM VORNA_VEN.ITEM_PEDIDO" + l + " I\n"
           "  JOIN VORNA_VEN.PRODUTO" + l + " P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
}

// Finds items whose product belongs to a group, either as the member (first half) or as the
// product being substituted (second half). PossuiSimilar asks just whether any row comes back.
std::string TextoSimilar(const std::string& l) {
    return "SELECT /*PRG #6174*/ I.SEQUENCIAL_ITEM_PEDIDO\n"
           "  FROM VORNA_VEN.ITEM_PEDIDO" + l + " I\n"
           "  JOIN VORNA_VEN.GRUPO_PRODUTO" + l + " G ON G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           "UNION\n"
           "SELECT I.SEQUENCIAL_ITEM_PEDIDO\n"
           "  FROM VORNA_VEN.ITEM_PEDIDO" + l + " I\n"
           "  JOIN VORNA_VEN.GRUPO_PRODUTO" + l + " G ON G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO\n"
           " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
}

// The order's client; the origin accepts invoiced orders while an invoice is being cancelled,
// the destination never takes an invoiced or cancelled one.
std::string TextoBuscaPedido(const std::string& l, bool origem) {
    // :CANCELAMENTO exists in the origin text alone, so BuscaPedido must set it for that side and
    // leave it out for the destination. With 1 the condition holds whatever the status; with 0
    // status F is shut out.
    return "SELECT /*PRG #6174*/ C.RAZAO_SOCIAL, P.CODIGO_EMPRESA\n"
           "  FROM VORNA_VEN.PEDIDO" + l + " P\n"
           "  JOIN VORNA_FIN.CLIENTE" + l + " C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
           " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n" +
           std::string(origem ? "   AND (P.SITUACAO <> 'F' OR :CANCELAMENTO = 1)"
                              : "   AND P.SITUACAO NOT IN ('F', 'C')");
}

// The product among the order's items; the destination also finds an order without items (any
// product with the code, item 0).
std::string TextoBuscaProduto(const std::string& l, bool origem) {
    // Inner joins: for the origin a product must really be an item of the order, since boxes can
    // leave only from an existing item. Code 0 accepts the first item found.
    if (origem)
        return "SELECT /*PRG #6174*/ PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO\n"
               "  FROM VORNA_VEN.PEDIDO" + l + " P\n"
               "  JOIN VORNA_VEN.ITEM_PEDIDO" + l + " I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
               "  JOIN VORNA_VEN.PRODUTO" + l + " PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "   AND (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)\n"
               " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
    // With a code given, the product is found even when it is no item of the order, and the item
    // comes back as 0. With code 0, rows without an item pass only if the order has no items at
    // all. The CASE in the ORDER BY puts real items before the 0 rows, because BuscaProduto reads
    // the first row.
    return "SELECT /*PRG #6174*/ PR.DESCRICAO, NVL(I.SEQUENCIAL_ITEM_PEDIDO, 0) SEQUENCIAL_ITEM_PEDIDO\n"
           "  FROM VORNA_VEN.PEDIDO" + l + " P\n"
           "  JOIN VORNA_VEN.PRODUTO" + l + " PR ON (PR.CODIGO_PRODUTO = :CODIGO_PRODUTO OR :CODIGO_PRODUTO = 0)\n"
           "  LEFT JOIN VORNA_VEN.ITEM_PEDIDO" + l + " I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
           "                                 AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
           " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
           "   AND (I.SEQUENCIAL_ITEM_PEDIDO IS NOT NULL OR :CODIGO_PRODUTO <> 0\n"
           "        OR NOT EXISTS (SELECT 1 FROM VORNA_VEN.ITEM_PEDIDO" + l + " X WHERE X.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))\n"
           " ORDER BY CASE WHEN I.SEQUENCIAL_ITEM_PEDIDO IS NULL THEN 1 ELSE 0 END, I.SEQUENCIAL_ITEM_PEDIDO";
}

// The replication variants: switched on before and off after, and off again when anything fails.
std::string ComReplicacao(bool aqui, const std::string& corpo) {
    // The local switch is added when this database takes part in the copy; the @MASTER switch is
    // in every variant built here. Each switch in liga has its counterpart in desliga, and the two
    // must be kept in step.
    const std::string liga = std::string(aqui ? "    VORNA.PKG_RPL.ENABLE_REPLICATION_MODE;\n" : "") +
                             "    VORNA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n";
    const std::string desliga = std::string(aqui ? "    VORNA.PKG_RPL.DISABLE_REPLICATION_MODE;\n" : "") +
                                "    VORNA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n";
    std::string falha = desliga;
    // Layout of the generated text only: lines after the first get two more spaces, the first
    // having them from the literal before it. Stepping by 3 passes the line break and the two
    // inserted spaces, so the same break is not found again. With two switch lines there is one
    // insertion, with one line none.
    for (size_t p = 0; (p = falha.find("\n    ", p)) != std::string::npos; p += 3) falha.insert(p + 1, "  ");
    return "BEGIN /*PRG #6174*/\n  BEGIN\n" + liga + corpo + desliga +
           "  EXCEPTION\n    WHEN OTHERS THEN\n  " + falha + "      RAISE;\n  END;\nEND;";
}

// A box copied across the link: the row's own data kept, the item replaced, released, created by
// this user; account, return, reception and exit references left empty; a key of the side it goes to.
std::string CopiaCaixa(const std::string& de, const std::string& para) {
    // The INSERT reads the source row, so it has to run before the DELETE. The copy receives a new
    // ID_ITEM_PEDIDO_LOTE, which means that the id shown in an open list no longer fits the box
    // afterwards; TransfereCaixas reopens both lists for that reason. The column list and the
    // SELECT list must stay in the same order.
    return "    INSERT INTO VORNA_VEN.ITEM_PEDIDO_LOTE" + para +
           " (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO,\n"
           "           NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE,\n"
           "           DATA_MOVIMENTACAO, PESO_EMBALAGEM, DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, DISTRIBUIDO,\n"
           "           ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO, ID_LOTE_VALIDADE, USUARIO_CRIACAO,\n"
           "           ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO)\n"
           "    SELECT VORNA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL" + para +
           ", :SEQ_ITEM_PEDIDO_DESTINO, ID_LOTE, PESO, NUMERO_CAIXA,\n"
           "           DATA_PRODUCAO, SEQUENCIAL_PRODUTO, NULL, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM, NULL, NULL,\n"
           "           DISTRIBUIDO, NULL, NULL, 1, ID_LOTE_VALIDADE, USER, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO\n"
           "      FROM VORNA_VEN.ITEM_PEDIDO_LOTE" + de + " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
           "    DELETE VORNA_VEN.ITEM_PEDIDO_LOTE" + de + " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n";
}

// Chooses the PL/SQL block that moves one box. All four variants take the same two parameters,
// :ID_ITEM_PEDIDO_LOTE and :SEQ_ITEM_PEDIDO_DESTINO, so the caller binds them without knowing
// which one it got.
std::string TextoMovimento(const std::string& linkOrigem, const std::string& linkDestino) {
    // Both links are expected to hold LOCAL or REMOTO. Whatever is not LOCAL counts as remote
    // here, whereas Link treats whatever is not REMOTO as local.
    const bool origemLocal = linkOrigem == kLocal, destinoLocal = linkDestino == kLocal;
    // Within one database the row stays and just changes its item, so the box keeps its id; the
    // package call afterwards works on that same id.
    if (origemLocal && destinoLocal)
        return "BEGIN /*PRG #6174*/\n"
               "  UPDATE VORNA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO\n"
               "   WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
               "  VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(:ID_ITEM_PEDIDO_LOTE);\n"
               "END;";
    // Between the two databases the row must be copied and deleted, with replication mode switched
    // on both sides around the pair.
    if (origemLocal) return ComReplicacao(true, CopiaCaixa("", "@MASTER"));
    if (destinoLocal) return ComReplicacao(true, CopiaCaixa("@MASTER", ""));
    // Both orders are behind the link: an update in place as in the local case, run wholly on
    // @MASTER, so the local replication switch is left out.
    return ComReplicacao(false,
                         "    UPDATE VORNA_VEN.ITEM_PEDIDO_LOTE@MASTER SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO\n"
                         "     WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
                         "    VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(:ID_ITEM_PEDIDO_LOTE);\n");
}

// The items of key list 1 (sources, here only) and 2 (targets, on the target's side) brought up to date.
std::string TextoAtualizaItens(bool origens, const std::string& linkDestino) {
    // The link applies to the item table and the package, not to CLAUSULA_IN: the key lists are
    // read here even when the items are remote.
    const std::string l = Link(linkDestino);
    std::string t = "BEGIN /*PRG #6174*/\n";
    // The source loop has no link and so can reach local items only; the caller asks for it solely
    // when the source order is local.
    if (origens)
        t += "  FOR R IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM VORNA_VEN.ITEM_PEDIDO\n"
             "             WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 1)) LOOP\n"
             "    VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(R.SEQUENCIAL_ITEM_PEDIDO);\n"
             "  END LOOP;\n";
    // Target items are marked as shipped before the package recalculates them. Several boxes may
    // have put the same item into the key list; the IN condition still yields that item once.
    t += "  FOR R IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM VORNA_VEN.ITEM_PEDIDO" + l + "\n"
         "             WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 2)) LOOP\n"
         "    UPDATE VORNA_VEN.ITEM_PEDIDO" + l + " SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO;\n"
         "    VORNA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO" + l + "(R.SEQUENCIAL_ITEM_PEDIDO);\n"
         "  END LOOP;\n"
         "END;";
    return t;
}

// One record per box moved, telling from which order to which. The user is taken from the database
// session, the other values are bound in GravaControle.
const char* const kControle =
    "BEGIN /*PRG #6174*/\n"
    "  INSERT INTO VORNA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,\n"
    "         SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)\n"
    "  VALUES (:ID_CONTROLE_ETIQUETA, :NUMERO_CAIXA, :SEQUENCIAL_PEDIDO_ORIGEM, :SEQUENCIAL_PEDIDO_DESTINO,\n"
    "         :DATA_TRANSFERENCIA, USER);\n"
    "END;";

// Gives the raw status; the comparison with F is made by the caller.
const char* const kFaturado =
    "SELECT /*PRG #6174*/ SITUACAO FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
// The flag belongs to the order's category. Through the inner join an order without a category
// gives no row, which TransfereCaixas reads as "no".
const char* const kGeraConsistencia =
    "SELECT /*PRG #6174*/ C.GERA_CONSISTENCIA_ENTRADA\n"
    "  FROM VORNA_VEN.PEDIDO P\n"
    "  JOIN VORNA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
const char* const kExcluiConsistencia =
    "DELETE /*PRG #6174*/ FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO\n"
    " WHERE NUMERO_CAIXA = :NUMERO_CAIXA AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
// Newest record first: ExcluiControleEtiquetaInverso looks at the first row alone, so the
// descending order decides which transfer it can cancel out.
const char* const kControleCaixa =
    "SELECT /*PRG #6174*/ ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO\n"
    "  FROM VORNA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :NUMERO_CAIXA\n"
    " ORDER BY ID_CONTROLE_ETIQUETA DESC";
const char* const kExcluiControle =
    "DELETE /*PRG #6174*/ FROM VORNA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID_CONTROLE_ETIQUETA";
// One row per item, without DISTINCT: a product ordered in two items is listed, and then checked
// by FormClose, twice.
const char* const kProdutosPedido =
    "SELECT /*PRG #6174*/ PR.CODIGO_PRODUTO, PR.DESCRICAO\n"
    "  FROM VORNA_VEN.ITEM_PEDIDO I\n"
    "  JOIN VORNA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";
// COUNT without GROUP BY returns exactly one row even for an order without boxes, so the caller
// may read CAIXAS without testing for an empty result.
const char* const kCaixasPedido =
    "SELECT /*PRG #6174*/ COUNT(*) CAIXAS FROM VORNA_VEN.ITEM_PEDIDO_LOTE L\n"
    "  JOIN VORNA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The orders a side's search offers: those its look-up accepts, so a destination is neither
// invoiced nor cancelled.
std::string TextoPesquisaPedido(bool origem, bool cancelamento) {
    // Searches the local tables only. An order that exists just behind the link has to be typed
    // in, and BuscaPedido then finds it there.
    std::string t = "SELECT /*PRG #6174*/ P.SEQUENCIAL_PEDIDO \"Pedido\", ";
    if (origem) t += "P.NUMERO_PEDIDO \"Nr. Pedido\", ";
    t += "P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\"\n"
         "  FROM VORNA_VEN.PEDIDO P JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE";
    // An origin during cancellation gets no WHERE at all, matching the :CANCELAMENTO = 1 case of
    // the look-up.
    if (!origem) t += "\n WHERE P.SITUACAO NOT IN ('F', 'C')";
    else if (!cancelamento) t += "\n WHERE P.SITUACAO <> 'F'";
    return t;
}

std::string TextoPesquisaProduto(double pedido) {
    // The order number is written into the text because the search is handed plain SQL here, with
    // no parameters. The "0" format leaves out decimals and separators: 1234 becomes 1234, and an
    // empty field becomes 0.
    return "SELECT /*PRG #6174*/ DISTINCT PR.CODIGO_PRODUTO \"Produto\", PR.DESCRICAO \"Descrição\"\n"
           "  FROM VORNA_VEN.ITEM_PEDIDO I JOIN VORNA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           " WHERE I.SEQUENCIAL_PEDIDO = " + FormatFloat("0", pedido);
}

// Describes one grid column; both grids are built from the same table, so the two sides show a box
// alike.
struct TColunaCaixa {
    const char* campo;
    const char* titulo;
    int largura;  // wide enough for the title; the product carries code and description
};
// The first value of an entry must be a column returned by TextoPedido. It also becomes part of
// the column component's name, so it may not occur twice.
constexpr TColunaCaixa kColunas[] = {
    {"NUMERO_CAIXA", "Número Caixa", 90}, {"PRODUTO", "Produto", 320}, {"DATA_PRODUCAO", "Data Produção", 95},
    {"PESO", "Peso", 70},                 {"QUANTIDADE", "Qtde", 60},  {"CODIGO_SIF", "SIF", 60},
    {"ID_ITEM_PEDIDO_LOTE", "Seq Item Lote", 95},
};

// The query is owned by the given component. Without a text it is left empty on purpose: the two
// lists and the transfer statements receive theirs later, and TransfereCaixas tells a list never
// loaded by its empty text.
TQuery* NovaQuery(TComponent* dono, const char* nome, const std::string& sql = "") {
    auto* q = CreateComponent<TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    if (!sql.empty()) q->SQL.SetText(sql);
    return q;
}

// A short-lived statement of the form's: runs with its parameters and gives its first row.
struct TConsulta {
    TQuery q;
    explicit TConsulta(const std::string& sql) {
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
    }
    // Returns the object itself so that parameters can be chained, also on a temporary, which
    // lives until the end of the full expression.
    TConsulta& Param(const char* nome, double valor) {
        q.ParamByName(nome).SetAsFloat(valor);
        return *this;
    }
    TConsulta& Param(const char* nome, const std::string& valor) {
        q.ParamByName(nome).SetAsString(valor);
        return *this;
    }
    // The reference points into this object. Keep the TConsulta in a named variable for as long as
    // rows are read; a temporary would take the query with it at the end of the statement.
    TQuery& Abre() {
        q.Open();
        return q;
    }
    void Executa() { q.ExecSQL(); }
};

// Tells a cleared field from one holding 0. For a product the difference matters: 0 means all
// products, a blank field means no look-up.
bool Vazio(TNumEdit* e) { return Trim(e->Text()).empty(); }
double Valor(TNumEdit* e) { return static_cast<double>(e->Value()); }

}  // namespace

// One side of the form, so that the same look-up and search code serves origin and destination.
// Its pointers lead to the form's own controls and fields, which makes a copy cheap to pass by
// value while writes through it still change the form.
struct TF_ExportacaoProdutosExpedidos::TLado {
    bool origem;
    TNumEdit* pedido;
    TSpeedButton* pesquisa;
    TLabel* cliente;
    TNumEdit* produto;
    TLabel* rotuloProduto;
    TQuery* lista;
    // The last order number accepted on this side; BuscaPedido repeats the look-up only when the
    // field differs from it.
    double* antigo;
    // The item chosen on this side, 0 for none in particular. When this side receives boxes, it
    // narrows the choice of target item.
    double* item;
    // LOCAL or REMOTO once the order has been found, empty while a new one is being looked for.
    std::string* link;
};

// The values are matched to the fields of TLado by position, so a change in the order of the
// struct must be repeated here and in Destino.
TF_ExportacaoProdutosExpedidos::TLado TF_ExportacaoProdutosExpedidos::Origem() {
    return {true, nedtPedOrigem, btnPsqPedOrigem, lblPedidoOrigem, Edt_ItemOrigem, lb_ItemOrigem,
            Q_Origem, &pedidoOrigemAntigo, &nSeqItemPedidoOrigem, &link_PedidoOrigem};
}

TF_ExportacaoProdutosExpedidos::TLado TF_ExportacaoProdutosExpedidos::Destino() {
    return {false, nedtPedDestino, btnPsqPedDestino, lblPedidoDestino, Edt_ItemDestino, Lb_ItemDestino,
            Q_Destino, &pedidoDestinoAntigo, &nSeqItemPedidoDestino, &link_PedidoDestino};
}

// Builds the queries first, then the controls, and attaches the list events last, when the buttons
// those events switch already exist.
TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(TComponent* owner) : TF_Single_Form(owner) {
    SetName("F_ExportacaoProdutosExpedidos");
    SetCaption("Exportação de Produtos Expedidos");
    WindowState = TWindowState::wsMaximized;

    // No statement yet: CarregaLista supplies the local or the remote text when an order's boxes
    // are loaded.
    Q_Origem = NovaQuery(this, "Q_Origem");
    Q_Destino = NovaQuery(this, "Q_Destino");
    DS_Origem = CreateComponent<TDataSource>(this, "DS_Origem");
    DS_Origem->SetDataSet(Q_Origem);
    DS_Destino = CreateComponent<TDataSource>(this, "DS_Destino");
    DS_Destino->SetDataSet(Q_Destino);
    // This query and the next hold the two list texts that CarregaLista copies into Q_Origem or
    // Q_Destino.
    Q_Pedido_Normal = NovaQuery(this, "Q_Pedido_Normal", TextoPedido("", kLocal));
    Q_Pedido_DBLink = NovaQuery(this, "Q_Pedido_DBLink", TextoPedido("@MASTER", kRemoto));
    // Receives the text of one of the two queries below at the start of a transfer, depending on
    // where the target order lives.
    Q_Item_Pedido_Destino = NovaQuery(this, "Q_Item_Pedido_Destino");
    Q_Item_Pedido_DestinoLocal = NovaQuery(this, "Q_Item_Pedido_DestinoLocal", TextoItemDestino(""));
    Q_Item_Pedido_DestinoRemoto = NovaQuery(this, "Q_Item_Pedido_DestinoRemoto", TextoItemDestino("@MASTER"));
    Q_Verifica_Composto = NovaQuery(this, "Q_Verifica_Composto", TextoComposto(""));
    Q_Verifica_Composto_DBLink = NovaQuery(this, "Q_Verifica_Composto_DBLink", TextoComposto("@MASTER"));
    Q_Verifica_Similar = NovaQuery(this, "Q_Verifica_Similar", TextoSimilar(""));
    Q_Verifica_Similar_DBLink = NovaQuery(this, "Q_Verifica_Similar_DBLink", TextoSimilar("@MASTER"));
    Q_Controle = NovaQuery(this, "Q_Controle", kControle);
    Q_Controle_Caixa = NovaQuery(this, "Q_Controle_Caixa", kControleCaixa);
    Q_Transfere = NovaQuery(this, "Q_Transfere");
    Q_Atualiza_Itens = NovaQuery(this, "Q_Atualiza_Itens");

    // Hands the group box and panel back through the reference parameters, which are the form's
    // fields.
    auto lado = [this](const char* grupo, const char* caption, const char* painel, TGroupBox*& g, TPanel*& p) {
        g = CriaControle<TGroupBox>(this, grupo, this, caption);
        p = CriaControle<TPanel>(this, painel, g);
    };
    // Starts at "0" and not blank, so an untouched product field already means all products. The
    // key handler brings F3 to the matching search button.
    auto numero = [this](const char* nome, TPanel* p, int decimais) {
        auto* e = CriaControle<TNumEdit>(this, nome, p);
        e->SetDecimals(decimais);
        e->ShowSeparator = false;
        e->SetText("0");
        e->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { FormKeyDown(s, k, sh); };
        return e;
    };
    // Hints are switched on only when a text is given, which leaves the search buttons without
    // one.
    auto botao = [this](const char* nome, TWinControl* p, const char* caption, const char* hint, TNotifyEvent click) {
        auto* b = CriaControle<TSpeedButton>(this, nome, p, caption);
        b->Hint = hint;
        b->ShowHint = *hint != 0;
        b->OnClick = std::move(click);
        return b;
    };
    // Creates grid, view and level and returns the view and level through references. The view is
    // read-only but allows several rows to be selected, since TransfereCaixas works on the
    // selection.
    auto grade = [this](const char* nome, TGroupBox* g, TDataSource* ds, TcxGridDBTableView*& v, TcxGridLevel*& n) {
        auto* grid = CreateComponent<TcxGrid>(this, nome, g);
        grid->Align = TAlign::alClient;
        const std::string base = nome;
        v = CreateComponent<TcxGridDBTableView>(this, (base + "DBTableView1").c_str());
        v->SetDataSource(ds);
        v->Editing = false;
        v->MultiSelect = true;
        v->ColumnMoving = false;
        v->GroupByBox = false;
        for (const TColunaCaixa& c : kColunas) {
            TcxGridDBColumn* col = v->CreateColumn(base + "DBTableView1" + c.campo);
            col->FieldName = c.campo;
            col->Caption = c.titulo;
            col->Width = c.largura;
            col->Editing = false;
        }
        n = CreateComponent<TcxGridLevel>(this, (base + "Level1").c_str());
        // The level is what ties the view to the grid; without it the view has columns and data
        // but no place on screen.
        n->SetGridView(v);
        grid->AddLevel(n);
        return grid;
    };

    lado("GroupBox1", " Origem ", "Panel4", GroupBox1, Panel4);
    nedtPedOrigem = numero("nedtPedOrigem", Panel4, 0);
    nedtPedOrigem->OnExit = [this](TObject* s) { nedtPedOrigemExit(s); };
    btnPsqPedOrigem = botao("btnPsqPedOrigem", Panel4, "", "", [this](TObject* s) { btnPsqPedOrigemClick(s); });
    lblPedidoOrigem = CriaControle<TLabel>(this, "lblPedidoOrigem", Panel4, "-");
    Edt_ItemOrigem = numero("Edt_ItemOrigem", Panel4, 0);
    Edt_ItemOrigem->OnExit = [this](TObject* s) { Edt_ItemOrigemExit(s); };
    b_item_origem = botao("b_item_origem", Panel4, "", "", [this](TObject* s) { b_item_origemClick(s); });
    lb_ItemOrigem = CriaControle<TLabel>(this, "lb_ItemOrigem", Panel4, "<Todos>");
    cxGridOrigem = grade("cxGridOrigem", GroupBox1, DS_Origem, cxGridOrigemDBTableView1, cxGridOrigemLevel1);

    Panel5 = CriaControle<TPanel>(this, "Panel5", this);
    btnOrigemDestino = botao("btnOrigemDestino", Panel5, ">", "Insere o registro selecionado",
                             [this](TObject* s) { btnOrigemDestinoClick(s); });
    btnOrigemDestinoTodos = botao("btnOrigemDestinoTodos", Panel5, ">>", "Insere todos registros",
                                  [this](TObject* s) { btnOrigemDestinoTodosClick(s); });
    btnDestinoOrigem = botao("btnDestinoOrigem", Panel5, "<", "Retorna o registro selecionado",
                             [this](TObject* s) { btnDestinoOrigemClick(s); });
    btnDestinoOrigemTodos = botao("btnDestinoOrigemTodos", Panel5, "<<", "Retorna todos registros",
                                  [this](TObject* s) { btnDestinoOrigemTodosClick(s); });

    lado("GroupBox2", " Destino ", "Panel3", GroupBox2, Panel3);
    nedtPedDestino = numero("nedtPedDestino", Panel3, 0);
    nedtPedDestino->OnExit = [this](TObject* s) { nedtPedDestinoExit(s); };
    btnPsqPedDestino = botao("btnPsqPedDestino", Panel3, "", "", [this](TObject* s) { btnPsqPedDestinoClick(s); });
    lblPedidoDestino = CriaControle<TLabel>(this, "lblPedidoDestino", Panel3, "-");
    Edt_ItemDestino = numero("Edt_ItemDestino", Panel3, 0);
    Edt_ItemDestino->OnExit = [this](TObject* s) { Edt_ItemDestinoExit(s); };
    b_item_destino = botao("b_item_destino", Panel3, "", "", [this](TObject* s) { b_item_destinoClick(s); });
    Lb_ItemDestino = CriaControle<TLabel>(this, "Lb_ItemDestino", Panel3, "<Todos>");
    cxGridDestino = grade("cxGridDestino", GroupBox2, DS_Destino, cxGridDestinoDBTableView1, cxGridDestinoLevel1);

    // Opening, scrolling and closing of either list can change what may be transferred, so both
    // lists refresh the buttons on all three events.
    for (TQuery* q : {Q_Origem, Q_Destino}) {
        q->AfterOpen = [this](TDataSet* ds) {
            // Set after every opening, because the fields belong to the opened result. The cast
            // gives null both for an absent field and for one that is not numeric, and the format
            // is then skipped.
            if (auto* peso = dynamic_cast<TNumericField*>(ds->FindField("PESO"))) peso->DisplayFormat = "##,###,##0.0";
            AtualizaBotoesTransferencia();
        };
        q->AfterScroll = [this](TDataSet*) { AtualizaBotoesTransferencia(); };
        q->AfterClose = [this](TDataSet*) { AtualizaBotoesTransferencia(); };
    }

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    AtualizaBotoesTransferencia();
}

// Detaches the handlers first: the queries are owned components and outlive this body, and an
// event raised while they are torn down would reach a form already partly destroyed.
TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    for (TQuery* q : {Q_Origem, Q_Destino}) {
        q->AfterOpen = nullptr;
        q->AfterScroll = nullptr;
        q->AfterClose = nullptr;
    }
    if (F_ExportacaoProdutosExpedidos == this) F_ExportacaoProdutosExpedidos = nullptr;
}

// Shows the message, puts the focus on the field and ends with Abort, so control does not come
// back to the caller. Look-ups rely on this: whatever follows a refusal, such as storing the link
// or the number, is not reached. Without focaSempre the focus moves only on a visible form, as the
// look-ups also run while it is hidden.
void TF_ExportacaoProdutosExpedidos::Recusa(const std::string& mensagem, TNumEdit* foco, bool focaSempre) {
    MessageDlg(mensagem, mtError, {mbOK});
    if (foco && (focaSempre || Showing()) && foco->CanFocus()) foco->SetFocus();
    Abort();
}

void TF_ExportacaoProdutosExpedidos::FormKeyDown(TObject* sender, unsigned short& key, TShiftState) {
    if (key != VK_F3) return;
    // Picks the button by the field that raised the event; for any other sender F3 keeps its
    // normal effect.
    TSpeedButton* botao = sender == nedtPedOrigem    ? btnPsqPedOrigem
                          : sender == nedtPedDestino ? btnPsqPedDestino
                          : sender == Edt_ItemOrigem ? b_item_origem
                          : sender == Edt_ItemDestino ? b_item_destino
                                                      : nullptr;
    if (!botao) return;
    // Marks the key as handled before the search opens, so that F3 is not processed further.
    key = 0;
    botao->Click();
}

// ---- showing and closing

void TF_ExportacaoProdutosExpedidos::FormShow(TObject*) {
    for (TSpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->SetEnabled(false);
    // Orders filled in beforehand by SetarPedidoOrigemDestino are looked up as if the user had
    // left the field, then locked, since the caller decided them.
    if (Valor(nedtPedOrigem) != 0) {
        nedtPedOrigemExit(nedtPedOrigem);
        nedtPedOrigem->SetEnabled(false);
    }
    if (Valor(nedtPedDestino) != 0) {
        nedtPedDestinoExit(nedtPedDestino);
        nedtPedDestino->SetEnabled(false);
    }
    // An ordinary opening ends here. So does undoing a transfer, where
    // DesfazerTransferenciaPedidoOrigemDestino loads the lists itself and moves the boxes the
    // other way.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
    // Without composed or similar products the cancellation needs no choice by the user: the
    // origin's boxes are loaded and moved at once. The destination list is loaded only after the
    // move, so it opens with the boxes already in it.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->SetEnabled(true);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        btnOrigemDestinoTodos->SetEnabled(true);
        if (Q_Origem->Active() && !Q_Origem->IsEmpty()) btnOrigemDestinoTodosClick(btnOrigemDestinoTodos);
        Edt_ItemDestino->SetEnabled(true);
        Edt_ItemDestinoExit(Edt_ItemDestino);
    }
    // With composed or similar products the user moves the boxes by hand and the controls are
    // opened; otherwise the work is already done and they are locked.
    for (TControl* c : std::initializer_list<TControl*>{nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino,
                                                        Panel4, Panel3, Panel5, btnDestinoOrigemTodos, btnDestinoOrigem,
                                                        btnOrigemDestinoTodos, b_item_origem, b_item_destino})
        c->SetEnabled(vSimilarComposicao);
    // The orders stay as the caller gave them in both cases, so their search buttons are off even
    // when the rest is open.
    btnPsqPedOrigem->SetEnabled(false);
    btnPsqPedDestino->SetEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose(TObject*, TCloseAction&) {
    // Tells the caller of a cancellation whether the origin order was emptied. It starts as false
    // and stays so for an ordinary use of the form.
    vFinalizadaTransferencia = false;
    const double pedido = Valor(nedtPedOrigem);
    if (!executandoCancelamentoNFe || pedido <= 0) return;
    if (!vSimilarComposicao) {
        // Loads the list afresh with product 0, all boxes of the order, regardless of the product
        // filter the user left behind. An empty link falls back to the local side.
        CarregaLista(*Q_Origem, link_PedidoOrigem.empty() ? kLocal : link_PedidoOrigem, pedido, 0);
        vFinalizadaTransferencia = Q_Origem->IsEmpty();
        return;
    }
    // The codes are gathered first and the query is released with its block, before the loop below
    // starts look-ups of its own.
    std::vector<double> produtos;
    {
        TConsulta c(kProdutosPedido);
        TQuery& q = c.Param("SEQUENCIAL_PEDIDO", pedido).Abre();
        for (; !q.Eof(); q.Next()) produtos.push_back(q.FieldByName("CODIGO_PRODUTO")->AsFloat());
    }
    // An order without items does not count as finished. From here one product with boxes left is
    // enough to turn the result to false, and it cannot become true again: products 10 (no boxes)
    // and 20 (3 boxes) give true, then false.
    vFinalizadaTransferencia = !produtos.empty();
    Edt_ItemOrigem->SetEnabled(true);
    // Goes product by product, because BuscaProduto refuses "all products" for an origin with
    // composed or similar items.
    for (double produto : produtos) {
        Edt_ItemOrigem->SetValue(produto);
        Edt_ItemOrigemExit(Edt_ItemOrigem);
        if (vFinalizadaTransferencia) vFinalizadaTransferencia = !Q_Origem->Active() || Q_Origem->IsEmpty();
    }
}

// ---- look-ups

void TF_ExportacaoProdutosExpedidos::BuscaPedido(TLado lado) {
    // Common to both order fields. A blank or zero field only resets the client's name; a new
    // number starts a search; an unchanged one goes straight to the comparison with the other
    // side.
    const double valor = Valor(lado.pedido);
    if (!Vazio(lado.pedido) && valor != 0 && valor != *lado.antigo) {
        // The old list and link are dropped before the search, so boxes of the previous order
        // cannot stay on screen under the new number.
        lado.lista->Close();
        lado.link->clear();
        std::string achado;
        // The local database is asked first and the first hit wins: an order present on both sides
        // is treated as local.
        for (const char* link : {kLocal, kRemoto}) {
            TConsulta c(TextoBuscaPedido(Link(link), lado.origem));
            c.Param("SEQUENCIAL_PEDIDO", valor);
            // The destination text has no such parameter.
            if (lado.origem) c.Param("CANCELAMENTO", executandoCancelamentoNFe ? 1.0 : 0.0);
            TQuery& q = c.Abre();
            if (q.IsEmpty()) continue;
            lado.cliente->SetCaption(q.FieldByName("RAZAO_SOCIAL")->AsString());
            achado = link;
            break;
        }
        if (achado.empty()) {
            // Reached when neither side knows the order or its status is not accepted. For the
            // origin the focus returns to the field even while the form is not shown.
            lado.cliente->SetCaption("");
            Recusa(lado.origem ? "Pedido Inexistente ou já Faturado!" : "Pedido Inexistente, Cancelado ou já Faturado!",
                   lado.pedido, lado.origem);
        }
        *lado.link = achado;
    } else if (Vazio(lado.pedido) || valor == 0) {
        lado.cliente->SetCaption("-");
    }
    // Compared on every exit from the destination, also with an unchanged number, as the origin
    // may have been edited in the meantime.
    if (!lado.origem && valor == Valor(nedtPedOrigem))
        Recusa("Pedido de Origem e Destino iguais, verifique!", nedtPedDestino, false);
    *lado.antigo = valor;
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(TObject*) { BuscaPedido(Origem()); }
void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(TObject*) { BuscaPedido(Destino()); }

// True as soon as one item's product carries either composition flag; an order without items gives
// false. The query is closed first so that the new order number takes effect on opening.
bool TF_ExportacaoProdutosExpedidos::PossuiComposto(double pedido, const std::string& link) {
    TQuery& q = link == kRemoto ? *Q_Verifica_Composto_DBLink : *Q_Verifica_Composto;
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.Open();
    bool composto = false;
    for (q.First(); !q.Eof() && !composto; q.Next())
        composto = q.FieldByName("ROMANEIO_COMPOSICAO")->AsInteger() == 1 ||
                   q.FieldByName("COMPOSICAO_VIRTUAL")->AsInteger() == 1;
    return composto;
}

// The rows themselves are of no interest: one row means that at least one item takes part in a
// product group.
bool TF_ExportacaoProdutosExpedidos::PossuiSimilar(double pedido, const std::string& link) {
    TQuery& q = link == kRemoto ? *Q_Verifica_Similar_DBLink : *Q_Verifica_Similar;
    q.Close();
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.Open();
    return !q.IsEmpty();
}

// Gives the list the text for its side and opens it. Text and parameters stay in the query, which
// lets TransfereCaixas refresh a list later by simply closing and opening it. An order without
// boxes leaves the list open but empty, and an open empty list can still receive boxes.
void TF_ExportacaoProdutosExpedidos::CarregaLista(TQuery& lista, const std::string& link, double pedido, double produto) {
    lista.Close();
    lista.SQL = (link == kRemoto ? Q_Pedido_DBLink : Q_Pedido_Normal)->SQL;
    lista.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    lista.ParamByName("CODIGO_PRODUTO").SetAsFloat(produto);
    lista.Open();
}

void TF_ExportacaoProdutosExpedidos::BuscaProduto(TLado lado) {
    const double pedido = Valor(lado.pedido);
    // Nothing happens without an order or with a blank product field; a product field holding 0
    // goes on and means all products.
    if (Vazio(lado.pedido) || pedido == 0 || Vazio(lado.produto)) return;
    const double produto = Valor(lado.produto);
    // The side is searched for again here, local before remote, and the list is read from the side
    // where the product was found.
    for (const char* link : {kLocal, kRemoto}) {
        TConsulta c(TextoBuscaProduto(Link(link), lado.origem));
        TQuery& q = c.Param("SEQUENCIAL_PEDIDO", pedido).Param("CODIGO_PRODUTO", produto).Abre();
        if (q.IsEmpty()) continue;
        if (produto != 0) {
            lado.rotuloProduto->SetCaption(q.FieldByName("DESCRICAO")->AsString());
            *lado.item = q.FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
        } else {
            // Moving everything at once matches each box to an item by product alone. With
            // composed or similar products the user must name the item instead, so the origin is
            // refused. The destination is free of this check.
            if (lado.origem && PossuiComposto(pedido, link)) {
                lado.rotuloProduto->SetCaption("");
                Recusa("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!", lado.produto);
            }
            if (lado.origem && PossuiSimilar(pedido, link)) {
                lado.rotuloProduto->SetCaption("");
                Recusa("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!", lado.produto);
            }
            lado.rotuloProduto->SetCaption("<Todos>");
            *lado.item = 0;
        }
        // Loaded only after the checks above; a refused "all products" therefore never replaces
        // the list.
        CarregaLista(*lado.lista, link, pedido, produto);
        // Leads the user on to the destination after the origin; skipped while the form is hidden,
        // as in an undo.
        if (lado.origem && Showing() && nedtPedDestino->CanFocus()) nedtPedDestino->SetFocus();
        return;
    }
    // Neither database returned a row for this order and product.
    lado.rotuloProduto->SetCaption("");
    Recusa("Item Pedido inexistente!", lado.produto);
}

void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(TObject*) { BuscaProduto(Origem()); }
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(TObject*) { BuscaProduto(Destino()); }

// ---- searches

void TF_ExportacaoProdutosExpedidos::PesquisaPedido(TLado lado) {
    // The focus goes to the field being filled before the search window opens, whichever control
    // was used to start it.
    if (Showing() && lado.pedido->CanFocus()) lado.pedido->SetFocus();
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaPedido(lado.origem, executandoCancelamentoNFe), 1, 1, 4,
                                              pgWordSearch);
    // A null or empty result leaves the field and its list as they were.
    if (v.IsNull() || v.IsEmpty()) return;
    lado.pedido->SetValue(v.AsDouble());
    // Setting the value from code does not run the exit handler, so the look-up is called here.
    // Leaving the field later finds the number unchanged and does not search again.
    BuscaPedido(lado);
}

void TF_ExportacaoProdutosExpedidos::PesquisaProduto(TLado lado) {
    if (Showing() && lado.produto->CanFocus()) lado.produto->SetFocus();
    // Offers the products of the order entered on the same side, so the order has to be filled in
    // first.
    const Variant v = PesquisaGlobal2().Open(TextoPesquisaProduto(Valor(lado.pedido)), 1, 1, 4, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    lado.produto->SetValue(v.AsDouble());
    BuscaProduto(lado);
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick(TObject*) { PesquisaPedido(Origem()); }
void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick(TObject*) { PesquisaPedido(Destino()); }
void TF_ExportacaoProdutosExpedidos::b_item_origemClick(TObject*) { PesquisaProduto(Origem()); }
void TF_ExportacaoProdutosExpedidos::b_item_destinoClick(TObject*) { PesquisaProduto(Destino()); }

// ---- transfer buttons

void TF_ExportacaoProdutosExpedidos::AtualizaBotoesTransferencia() {
    // Returns while the buttons have not been created.
    if (!btnOrigemDestino) return;
    const bool origemAberta = Q_Origem->Active(), destinoAberta = Q_Destino->Active();
    // Both lists must be open and the giving one must have boxes; the receiving one may be empty.
    // With 5 boxes in the origin and an open, empty destination, the two buttons to the right are
    // on and the two back are off.
    const bool daOrigem = origemAberta && !Q_Origem->IsEmpty() && destinoAberta;
    const bool doDestino = destinoAberta && !Q_Destino->IsEmpty() && origemAberta;
    // Runs on every scroll: only a change is written.
    for (auto [botao, ligado] : {std::pair{btnOrigemDestino, daOrigem}, std::pair{btnOrigemDestinoTodos, daOrigem},
                                 std::pair{btnDestinoOrigem, doDestino}, std::pair{btnDestinoOrigemTodos, doDestino}})
        if (botao->Enabled() != ligado) botao->SetEnabled(ligado);
}

void TF_ExportacaoProdutosExpedidos::Transferir(bool daOrigem, bool todos) {
    // 0 for selected boxes, 1 for all from the origin, 2 for all from the destination.
    nTodos = !todos ? 0 : daOrigem ? 1 : 2;
    // The question is skipped for one case, moving everything during a cancellation, which
    // FormShow and the undo start from code. Moving selected boxes always asks.
    if (!todos || !executandoCancelamentoNFe) {
        const char* pergunta = todos ? "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"
                                     : "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";
        if (MessageDlgCaption(".:: Confirmação ::.", pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    }
    // Views, orders, links and item swap places for the way back. The item passed is always that
    // of the receiving side, so the return uses the origin's.
    if (daOrigem)
        TransfereCaixas(cxGridOrigemDBTableView1, cxGridDestinoDBTableView1, Valor(nedtPedOrigem), Valor(nedtPedDestino),
                        nSeqItemPedidoDestino, link_PedidoOrigem, link_PedidoDestino, todos);
    else
        TransfereCaixas(cxGridDestinoDBTableView1, cxGridOrigemDBTableView1, Valor(nedtPedDestino), Valor(nedtPedOrigem),
                        nSeqItemPedidoOrigem, link_PedidoDestino, link_PedidoOrigem, todos);
}

void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(TObject*) { Transferir(true, false); }
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(TObject*) { Transferir(true, true); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(TObject*) { Transferir(false, false); }
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(TObject*) { Transferir(false, true); }

// ---- the transfer

void TF_ExportacaoProdutosExpedidos::TransfereCaixas(TcxGridDBTableView* origem, TcxGridDBTableView* destino,
                                                     double pedidoOrigem, double pedidoDestino, double itemDestino,
                                                     const std::string& linkOrigem, const std::string& linkDestino,
                                                     bool todos) {
    // Origin and destination here mean giving and receiving, which is the reverse of the form's
    // sides for the "<" buttons. The casts hold because the constructor binds both views to a
    // TQuery.
    TQuery& fonte = static_cast<TQuery&>(*origem->DataSource()->DataSet());
    TQuery& alvo = static_cast<TQuery&>(*destino->DataSource()->DataSet());
    // The key lists are emptied before any check, since items left from an earlier transfer would
    // otherwise be updated again with this one.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    if (!fonte.Active() || fonte.IsEmpty()) {
        // In an undo an order without boxes simply means there is nothing to take back, so no
        // error is shown.
        if (vDesfazerTransferenciaPedido) return;
        MessageDlg("Nenhum Registro encontrado para transferir !", mtError, {mbOK});
        Abort();
    }
    // An origin filtered by product needs a product on the other side too. The check reads the
    // form's fields and not the parameters, so it applies in both directions.
    if (Valor(Edt_ItemOrigem) != 0 && Valor(Edt_ItemDestino) == 0) {
        MessageDlg("Selecione o item de destino!", mtError, {mbOK});
        Abort();
    }
    // Turns "all" into an ordinary selection, so the rest of the method knows a single case.
    if (todos) origem->SelectAll();
    if (origem->SelectedRecordCount() == 0) {
        MessageDlg("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !", mtError, {mbOK});
        Abort();
    }
    if (pedidoOrigem == 0) {
        MessageDlg("É necessário selecionar o pedido onde se encontram as etiquetas !", mtError, {mbOK});
        Abort();
    }
    if (pedidoDestino == 0) {
        MessageDlg("É necessário selecionar o pedido para onde serão movidas as etiquetas !", mtError, {mbOK});
        Abort();
    }
    // Boxes of an invoiced order stay where they are, except during a return or a cancellation,
    // where taking them out is the very purpose.
    if (!executandoDevolucao && !executandoCancelamentoNFe) {
        TConsulta c(kFaturado);
        TQuery& q = c.Param("SEQUENCIAL_PEDIDO", pedidoOrigem).Abre();
        if (!q.IsEmpty() && q.FieldByName("SITUACAO")->AsString() == "F") {
            MessageDlg("Não é permitido exportar caixas de Pedidos já Faturados!", mtError, {mbOK});
            Abort();
        }
    }

    // The records of the boxes chosen, in the order chosen, taken before anything moves; the list
    // is positioned on each by its place, which holds the same box as a search by its key would
    // (and costs no comparison per record).
    std::vector<int> registros;
    for (int linha : origem->SelectedRows()) registros.push_back(origem->RowRecNo(linha));

    TDatabase& db = fonte.Database();
    // A caller's transaction keeps what it did before the transfer: a failed transfer undoes only
    // its own work and leaves that transaction open; a transfer made commits it.
    std::optional<TWorkUnit> unidade;
    // Keeps the grid from following each move of the cursor through the boxes.
    fonte.DisableControls();
    std::string erro;
    // Kept apart from the message, because an error may arrive with an empty text.
    bool falhou = false;
    try {
        // Created inside the try block, so a failure to start is reported like the others; the
        // optional is then still empty and there is nothing to undo.
        unidade.emplace(db, kSavepoint);
        Q_Transfere->Close();
        // The links are fixed for the whole transfer, so the text is set once and only the
        // parameters change from box to box.
        Q_Transfere->SQL.SetText(TextoMovimento(linkOrigem, linkDestino));
        Q_Item_Pedido_Destino->Close();
        Q_Item_Pedido_Destino->SQL =
            (linkDestino == kLocal ? Q_Item_Pedido_DestinoLocal : Q_Item_Pedido_DestinoRemoto)->SQL;
        bool consistencia = false;
        {
            TConsulta c(kGeraConsistencia);
            TQuery& q = c.Param("SEQUENCIAL_PEDIDO", pedidoOrigem).Abre();
            // Read once from the giving order; it decides whether consistency rows are deleted as
            // its boxes leave.
            consistencia = !q.IsEmpty() && q.FieldByName("GERA_CONSISTENCIA_ENTRADA")->AsInteger() == 1;
        }
        std::string faltantes, ultimoFaltante;
        std::vector<std::string> movidas;
        std::map<double, double> itemPorProduto;   // 0: no matching item
        for (int registro : registros) {
            // MoveBy takes a distance and not a position: standing on record 3 with record 7 next,
            // it moves 4 forward, and a negative result moves back. The numbers hold because the
            // list is not reopened until the loop has ended.
            fonte.MoveBy(registro - fonte.RecNo());   // a step from where it stands: the next box, mostly
            const double caixa = fonte.FieldByName("ID_ITEM_PEDIDO_LOTE")->AsFloat();
            const std::string numero = fonte.FieldByName("NUMERO_CAIXA")->AsString();
            // The target's items do not change during the transfer: one look-up per product.
            const double produtoCaixa = fonte.FieldByName("PRODUTO_EXPEDIDO")->AsFloat();
            // Products without a match are remembered too, as 0. With 200 boxes of 3 products the
            // statement runs 3 times.
            auto achado = itemPorProduto.find(produtoCaixa);
            if (achado == itemPorProduto.end()) {
                Q_Item_Pedido_Destino->Close();
                Q_Item_Pedido_Destino->ParamByName("SEQUENCIAL_PRODUTO_EXPEDIDO").SetAsFloat(produtoCaixa);
                Q_Item_Pedido_Destino->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedidoDestino);
                Q_Item_Pedido_Destino->ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetAsFloat(itemDestino);
                Q_Item_Pedido_Destino->Open();
                const double item = Q_Item_Pedido_Destino->IsEmpty()
                                        ? 0
                                        : Q_Item_Pedido_Destino->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat();
                achado = itemPorProduto.emplace(produtoCaixa, item).first;
            }
            const double itemAlvo = achado->second;
            // A box without a target item stays in its order and the loop goes on. Its product is
            // named in the message once per run of equal ones, as the comparison is with the last
            // name added: boxes of A, A, B are listed as A, B.
            if (itemAlvo == 0) {
                const std::string produto = fonte.FieldByName("PRODUTO")->AsString();
                if (faltantes.empty())
                    faltantes = "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos.\r" + produto;
                else if (produto != ultimoFaltante)
                    faltantes += "\r" + produto;
                ultimoFaltante = produto;
                continue;
            }
            // The id and item number are read while the cursor stands on the box; the list still
            // shows the state from before the move.
            Q_Transfere->ParamByName("ID_ITEM_PEDIDO_LOTE").SetAsFloat(caixa);
            Q_Transfere->ParamByName("SEQ_ITEM_PEDIDO_DESTINO").SetAsFloat(itemAlvo);
            Q_Transfere->ExecSQL();
            // The item the box leaves goes into list 1 and the one it joins into list 2, for the
            // update after the loop.
            InsereClausulaIn(1, Variant(fonte.FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat()));
            InsereClausulaIn(2, Variant(itemAlvo));
            movidas.push_back(numero);
            // Rows tying this box to the order it leaves are removed in the same unit of work as
            // the move itself.
            if (consistencia)
                TConsulta(kExcluiConsistencia).Param("NUMERO_CAIXA", numero).Param("SEQUENCIAL_PEDIDO", pedidoOrigem).Executa();
        }
        Q_Item_Pedido_Destino->Close();
        // Runs once after all boxes, not per box, so an item that received many boxes is
        // recalculated a single time.
        if (!movidas.empty()) {
            Q_Atualiza_Itens->Close();
            // Source items are included only when they are local and neither a return nor a
            // cancellation is running; target items are always updated.
            Q_Atualiza_Itens->SQL.SetText(
                TextoAtualizaItens(linkOrigem == kLocal && !executandoDevolucao && !executandoCancelamentoNFe, linkDestino));
            Q_Atualiza_Itens->ExecSQL();
        }
        if (!faltantes.empty())
            MessageDlg(faltantes, mtInformation, {mbOK});
        else
            GravaControle(movidas, pedidoOrigem, pedidoDestino);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        falhou = true;
        // The platform's own exceptions carry their text in Message, others give it through
        // what().
        const auto* ve = dynamic_cast<const Exception*>(&e);
        erro = ve ? ve->Message() : e.what();
        if (unidade) unidade->Undo();
    }
    fonte.EnableControls();
    if (!falhou) {
        // Reached only if no statement failed. The unit of work is closed first and the commit
        // then makes moves, item updates and control records permanent together.
        unidade->Complete();
        db.Commit();
    }
    // A list not loaded yet (no statement) stays closed.
    for (TQuery* q : {&fonte, &alvo}) {
        // Both lists are read again after success and failure alike: boxes may have changed sides,
        // and copies made across the link have new ids.
        q->Close();
        if (!Trim(q->SQL.Text()).empty()) q->Open();
    }
    // Thrown again only now, when the grid is active and the lists show the state after the undo.
    if (falhou) throw Exception(erro);
}

// Keeps the record of where boxes went. It runs inside the transfer's unit of work, so a failure
// here undoes the moves too.
void TF_ExportacaoProdutosExpedidos::GravaControle(const std::vector<std::string>& caixas, double pedidoOrigem,
                                                   double pedidoDestino) {
    for (const std::string& caixa : caixas) {
        // A box coming back cancels its earlier record and gets no new one: moving it from order
        // 100 to 200 writes a record, moving it back deletes that record.
        if (ExcluiControleEtiquetaInverso(caixa, pedidoOrigem, pedidoDestino)) continue;
        // The key is drawn only for a box that really gets a record.
        Q_Controle->ParamByName("ID_CONTROLE_ETIQUETA").SetAsFloat(ProximoSequencial("VORNA_VEN.SQ_CONTROLE_ETIQUETA"));
        Q_Controle->ParamByName("NUMERO_CAIXA").SetAsString(caixa);
        Q_Controle->ParamByName("SEQUENCIAL_PEDIDO_ORIGEM").SetAsFloat(pedidoOrigem);
        Q_Controle->ParamByName("SEQUENCIAL_PEDIDO_DESTINO").SetAsFloat(pedidoDestino);
        Q_Controle->ParamByName("DATA_TRANSFERENCIA").SetAsDateTime(Now());
        Q_Controle->ExecSQL();
    }
}

// Deletes the box's newest control record if it joins the same two orders, in either direction,
// and returns true when it did. Older records are not examined, so a later move to a third order
// hides them.
bool TF_ExportacaoProdutosExpedidos::ExcluiControleEtiquetaInverso(const std::string& caixa, double pedidoA,
                                                                   double pedidoB) {
    // One statement kept prepared for every box of a transfer.
    TQuery& q = *Q_Controle_Caixa;
    q.Close();
    q.ParamByName("NUMERO_CAIXA").SetAsString(caixa);
    q.Open();
    if (q.IsEmpty()) return false;
    // The three values are copied out before the query is closed, because its row is no longer
    // available afterwards.
    const double o = q.FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->AsFloat();
    const double d = q.FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->AsFloat();
    const double id = q.FieldByName("ID_CONTROLE_ETIQUETA")->AsFloat();
    q.Close();
    // Both directions of the pair are accepted, so the caller need not know which way the earlier
    // transfer went. Without a positive id nothing is deleted.
    if (!((o == pedidoA && d == pedidoB) || (o == pedidoB && d == pedidoA)) || id <= 0) return false;
    TConsulta(kExcluiControle).Param("ID_CONTROLE_ETIQUETA", id).Executa();
    return true;
}

// ---- invoice cancellation

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    // Entry point for an invoice cancellation. With either order missing it does nothing and the
    // form is not shown.
    if (AOrigem == 0 || ADestino == 0) return;
    // Set before any look-up, since it makes BuscaPedido accept an invoiced origin and tells
    // FormShow to do its automatic part.
    executandoCancelamentoNFe = true;
    nedtPedOrigem->SetValue(AOrigem);
    Edt_ItemOrigem->SetValue(0);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemDestino->SetValue(0);
    // Needed before the form is shown, because FormShow chooses between the automatic transfer and
    // the manual one by it. The second query runs only if the first finds nothing.
    vSimilarComposicao = PossuiComposto(AOrigem, kLocal) || PossuiSimilar(AOrigem, kLocal);
    // In an undo the form stays hidden; the caller runs FormShow itself for the look-ups.
    if (!vDesfazerTransferenciaPedido) ShowModal();
}

// Takes the boxes back from ADestino to AOrigem without showing the form. It returns false in one
// case, when boxes that the user has to move by hand are still in the destination; with an order
// missing there is nothing to undo and it returns true.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    if (AOrigem == 0 || ADestino == 0) return true;
    // Must be set before the call below, which would otherwise open the form modally.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // An earlier FormShow may have locked these fields, and the form object can be used more than
    // once.
    for (TNumEdit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino}) e->SetEnabled(true);
    nedtPedOrigem->SetValue(AOrigem);
    nedtPedDestino->SetValue(ADestino);
    Edt_ItemOrigem->SetValue(0);
    Edt_ItemDestino->SetValue(0);
    // Called directly, as the hidden form raises no show event. It looks up both orders, which
    // sets their links, and returns before the automatic transfer.
    FormShow(this);
    if (vSimilarComposicao) {
        TConsulta c(kCaixasPedido);
        // Boxes of composed or similar products cannot be matched back automatically, so this only
        // checks that the destination is empty; a count of 0 lets the cancellation go on.
        if (c.Param("SEQUENCIAL_PEDIDO", ADestino).Abre().FieldByName("CAIXAS")->AsInteger() > 0) {
            MessageDlg("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                       "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                       "Expedição\" de todos os Pedidos de Destino",
                       mtError, {mbOK});
            return false;
        }
        return true;
    }
    for (TNumEdit* e : {Edt_ItemOrigem, Edt_ItemDestino}) e->SetEnabled(true);
    // Both lists are loaded for all products, the giving side being the destination this time.
    Edt_ItemOrigemExit(Edt_ItemOrigem);
    Edt_ItemDestinoExit(Edt_ItemDestino);
    btnDestinoOrigemTodos->SetEnabled(true);
    // Moves everything back without a question, since all boxes are taken and a cancellation is
    // running. With no boxes in the destination TransfereCaixas returns quietly.
    btnDestinoOrigemTodosClick(btnDestinoOrigemTodos);
    return true;
}

}  // namespace vorna
