/*
 * Builds and runs the entry screen of one order, usually tied to a merchandise return. The order
 * row belongs to the return assistant and is reached through MainTable, while the items, weight,
 * credit and permission queries are created here before the controls that bind to them. FormShow
 * sets the screen from the order's state, the company's parameters and the user's rights. Items
 * enter by direct SQL from the return's list or a product's composition; later edits go through
 * the cached item query, which writes and reopens after a post. Closing reads novo_ to decide
 * whether the order may be deleted and efetivado to decide whether a load list is made.
 */
#include "sales/returns/U_DevolucaoDigitacaoPedido.h"

#include <memory>
#include <string>
#include <vector>

#include "frame/U_Funcoes.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "frame/forms/FormKit.h"
#include "host/api/HostDevolucao.h"
#include "platform/base/Numbers.h"
#include "platform/base/ScopedFlag.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Lists.h"
#include "platform/ui/cxEdits.h"
#include "sales/returns/DevolucaoKit.h"
#include "sales/returns/U_AprovacaoTituloPagarDetalhe.h"
#include "sales/returns/U_DevolucaoMercadoriaAssistente.h"

namespace vorna {

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

// A row's Total: boxes ("U", shown "UN") count units of the product's net weight.
#define VORNA_TOTAL_ITEM(I, P)                                                                       \
    "DECODE(" I ".TIPO_UNIDADE_MEDIDA, 'U', " I ".QUANTIDADE * " P ".PESO_LIQUIDO * " I ".VALOR_UNITARIO,\r\n" \
    "              " I ".QUANTIDADE * " I ".VALOR_UNITARIO)"

// The order's items. No subquery of the select list carries a WHERE: the title-click ordering
// splits the statement at its first one.
constexpr const char* kItens =
    "SELECT /*PRG #5122*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PEDIDO, I.QUANTIDADE,\r\n"
    "       I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.ACRESCIMO_FINANCEIRO, I.DESCONTO, I.DATA_VALIDADE,\r\n"
    "       I.MODO_EMBARQUE, I.PRECO_CUSTO, I.EXPEDIDO EXPEDIDO_ITEM, I.ROTULO, I.QUANTIDADE_FATURAMENTO,\r\n"
    "       I.UNIDADE_MEDIDA_FATURAMENTO, I.VALOR_UNITARIO_FATURAMENTO, I.PESO_MINIMO_NEGOCIADO,\r\n"
    "       I.VALOR_UNITARIO_MINIMO,\r\n"
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG') TIPO_UNIDADE_MEDIDA,\r\n"
    "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'QUILOS') DESC_UNIDADE,\r\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO NOME, P.SEQUENCIAL_LINHA, P.PESO_BRUTO, P.PESO_LIQUIDO,\r\n"
    "       NVL(ROUND(" VORNA_TOTAL_ITEM("I", "P") ", 2), 0) VALOR_TOTAL,\r\n"
    "       NVL(ROUND(SUM(" VORNA_TOTAL_ITEM("I", "P") ") OVER (), 2), 0) VALOR_TOTAL_GERAL,\r\n"
    "       (I.VALOR_UNITARIO_US - I.ACRESCIMO_FINANCEIRO) * I.QUANTIDADE VALOR_TOTAL_US,\r\n"
    "       NVL(L.CAIXAS, 0) EXPEDIDO\r\n"
    "  FROM VORNA_VEN.ITEM_PEDIDO I\r\n"
    "  JOIN VORNA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\r\n"
    "  LEFT JOIN (SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, COUNT(*) CAIXAS\r\n"
    "               FROM VORNA_VEN.ITEM_PEDIDO_LOTE GROUP BY SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO) L\r\n"
    "    ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\r\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\r\n"
    "   AND I.SEQUENCIAL_ITEM_PEDIDO > 0\r\n"
    " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

#undef VORNA_TOTAL_ITEM

// Runs for an edited row of the cached item query; :OLD_ is the key as it was before the edit.
// kItens shows the unit as "UN" or "KG", while the table is read everywhere here by "U" and "P",
// so the row's unit has to be in its stored form when this statement runs. VALOR_TOTAL and the
// other computed columns are left out because they don't exist in the table.
constexpr const char* kAlteraItem =
    "UPDATE /*PRG #5122*/ VORNA_VEN.ITEM_PEDIDO\r\n"
    "   SET QUANTIDADE = :QUANTIDADE,\r\n"
    "       VALOR_UNITARIO = :VALOR_UNITARIO,\r\n"
    "       VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA,\r\n"
    "       PRECO_CUSTO = :PRECO_CUSTO,\r\n"
    "       TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA,\r\n"
    "       VALOR_UNITARIO_FATURAMENTO = :VALOR_UNITARIO_FATURAMENTO,\r\n"
    "       UNIDADE_MEDIDA_FATURAMENTO = :UNIDADE_MEDIDA_FATURAMENTO,\r\n"
    "       QUANTIDADE_FATURAMENTO = :QUANTIDADE_FATURAMENTO,\r\n"
    "       PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,\r\n"
    "       VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO\r\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

constexpr const char* kExcluiItem =
    "DELETE /*PRG #5122*/ FROM VORNA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

// Sums the weight of the stored items. The quantity of an item in "P" is already a weight; for
// other units it is multiplied by the product's net weight. Ten boxes of 12.5 plus 30 in "P" give
// 10 * 12.5 + 30 = 155. The result is named PESO_BRUTO although it is built from net weights. An
// order without items still returns one row, with a null sum.
constexpr const char* kPeso =
    "SELECT /*PRG #5122*/ SUM(DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', I.QUANTIDADE, P.PESO_LIQUIDO * I.QUANTIDADE)) PESO_BRUTO\r\n"
    "  FROM VORNA_VEN.ITEM_PEDIDO I\r\n"
    "  JOIN VORNA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\r\n"
    " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The outer join keeps an entity that has no customer row: it comes back with a null CGC_MATRIZ
// and a TEM_SECAO of 0, not as an empty result.
constexpr const char* kCliente =
    "SELECT /*PRG #5122*/ E.ID_ENTIDADE, C.CGC_MATRIZ,\r\n"
    "       (SELECT COUNT(*) FROM VORNA_VEN.SECAO_COMERCIAL_CLIENTE S WHERE S.CODIGO_CLIENTE = C.CODIGO_CLIENTE) TEM_SECAO\r\n"
    "  FROM VORNA_VEN.ENTIDADE E\r\n"
    "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\r\n"
    " WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE";

constexpr const char* kEntidade =
    "SELECT /*PRG #5122*/ ID_ENTIDADE FROM VORNA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE";

// The user's own row only: the name is compared whole (as a pattern "_" would match other users).
constexpr const char* kPermissao =
    "SELECT /*PRG #5122*/ NVL(VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS, NVL(ALTERAR_PEDIDOS, 0) ALTERAR_PEDIDOS\r\n"
    "  FROM VORNA_RH.FUNCIONARIO\r\n"
    " WHERE USERNAME = :USERNAME";

// The debit is the open receivable titles plus the open pre-dated cheques. Each sum has its own
// NVL, since a customer without titles would otherwise turn the whole addition into null. The
// outer SELECT exists so that the balance can use the inner aliases: a limit of 10000, a debit of
// 3500 and pending orders of 1200 leave a SALDO of 5300. A customer whose situation has no match
// in SITUACAO_CLIENTE returns no row.
constexpr const char* kCredito =
    "SELECT /*PRG#270*/ X.*, X.LIMITE_CREDITO - X.LIMITE_DEBITO - X.PEDIDOS_PENDENTES SALDO\r\n"
    "  FROM (SELECT S.DESCRICAO,\r\n"
    "               NVL(C.LIMITE_PEDIDO, 0) LIMITE_PEDIDO,\r\n"
    "               NVL(C.LIMITE_CREDITO, 0) LIMITE_CREDITO,\r\n"
    "               NVL(NVL((SELECT SUM(VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER))\r\n"
    "                          FROM VORNA_FIN.TITULO_RECEBER T WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0) +\r\n"
    "                   NVL((SELECT SUM(VORNA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(H.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE)))\r\n"
    "                          FROM VORNA_FIN.CHEQUE_PRE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE), 0), 0) LIMITE_DEBITO,\r\n"
    "               VORNA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, :CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO)\r\n"
    "                 PEDIDOS_PENDENTES\r\n"
    "          FROM VORNA_FIN.CLIENTE C\r\n"
    "          JOIN VORNA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE\r\n"
    "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X";

constexpr const char* kComposicao =
    "SELECT /*PRG# 271*/ SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE FROM VORNA_VEN.COMPOSICAO\r\n"
    " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO";

// Finds the agent behind the database session: USER is the connected login, matched to the
// employee's USERNAME and from there to the entity they share. No row means that the person typing
// is not an agent, and FormShow then leaves the choice of agent open.
constexpr const char* kRepresentanteConectado =
    "SELECT /*PRG #5122*/ E.CODIGO_ENTIDADE, R.CODIGO_REPRESENTANTE, E.FANTASIA, R.TIPO_AGENTE\r\n"
    "  FROM VORNA_VEN.ENTIDADE E\r\n"
    "  JOIN VORNA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\r\n"
    "  JOIN VORNA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE\r\n"
    " WHERE F.USERNAME = USER";

// Tells whether the product is already in the order, so that b_adicionaClick doesn't insert it
// twice.
constexpr const char* kItemDoProduto =
    "SELECT /*PRG #5122*/ SEQUENCIAL_ITEM_PEDIDO FROM VORNA_VEN.ITEM_PEDIDO\r\n"
    " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// Ties the order to the return. The order row has to be stored first, as b_adicionaClick does;
// kApagaPedido removes the same link by both keys.
constexpr const char* kInsereVinculo =
    "INSERT /*PRG #5122*/ INTO VORNA_VEN.DEVOLUCAO_PEDIDO_REFATURADO\r\n"
    "  (ID_DEVOLUCAO_PEDIDO_REFATURADO, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO)\r\n"
    "VALUES (VORNA_VEN.SQ_DEVOLUCAO_PEDIDO_REFATURADO.NEXTVAL, :ID_DEVOLUCAO_PEDIDO, :SEQUENCIAL_PEDIDO)";

// The insert for one returned item. comTabela adds the list price to the column list and to the
// values together, so the caller must pass the VALOR_UNITARIO_TABELA parameter exactly when it
// asks for it. The shipping mode 'B' and EXPEDIDO 1 are the same for all returned items.
std::string InsercaoItemDevolvido(bool comTabela) {
    return std::string("INSERT /*PRG #5122*/ INTO VORNA_VEN.ITEM_PEDIDO\r\n"
                       "  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,\r\n"
                       "   TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA, EXPEDIDO,\r\n"
                       "   UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO, QUANTIDADE_FATURAMENTO") +
           (comTabela ? ", VALOR_UNITARIO_TABELA" : "") +
           ")\r\nVALUES\r\n"
           "  (:SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO,\r\n"
           "   :TIPO_UNIDADE_MEDIDA, 'B', :PERMITE_CARREGAR_PRODUCAO_DIA, 1,\r\n"
           "   :UNIDADE_MEDIDA_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO, :QUANTIDADE_FATURAMENTO" +
           (comTabela ? ", :VALOR_UNITARIO_TABELA" : "") + ")";
}

// A component enters with quantity and price 0, to be typed in the grid afterwards. While its
// price stays at 0, closing a new order brings up the question in kPerguntaZerado.
constexpr const char* kInsereComponente =
    "INSERT /*PRG# 271*/ INTO VORNA_VEN.ITEM_PEDIDO\r\n"
    "  (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO,\r\n"
    "   TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, PERMITE_CARREGAR_PRODUCAO_DIA)\r\n"
    "VALUES\r\n"
    "  (VORNA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_PRODUTO, 0, 0,\r\n"
    "   :TIPO_UNIDADE_MEDIDA, 'B', :PERMITE_CARREGAR_PRODUCAO_DIA)";

// An order given up: its items (when asked), its links to the return and the order itself.
constexpr const char* kApagaPedido =
    "BEGIN /*PRG#5122*/\r\n"
    "  DELETE FROM VORNA_VEN.DEVOLUCAO_PEDIDO_REFATURADO\r\n"
    "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO;\r\n"
    "  DELETE FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;\r\n"
    "END;";
// Kept apart from kApagaPedido because an order without items doesn't need it. When it is needed,
// ApagaPedido runs it first, so the items go before their order.
constexpr const char* kApagaItens =
    "DELETE /*PRG#5122*/ FROM VORNA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";

// The orders of the current list, held as rows with CHAVE 0 in CLAUSULA_IN. The count and the
// update share this condition, so GeraRomaneio links the same set of orders that it has just
// counted. The list must be filled before the form closes.
#define VORNA_PEDIDOS_DA_LISTA \
    "SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)"
constexpr const char* kPedidosDaLista = "SELECT /*PRG#5122*/ COUNT(*) FROM VORNA_VEN.PEDIDO WHERE " VORNA_PEDIDOS_DA_LISTA;
// Reaches all orders of the list, not just the one on the screen, and sets their loading position
// back to 0 as they join the new load list.
constexpr const char* kLigaRomaneio =
    "UPDATE /*PRG#5122*/ VORNA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\r\n"
    " WHERE " VORNA_PEDIDOS_DA_LISTA;
#undef VORNA_PEDIDOS_DA_LISTA

// DATA comes from the database clock, while DATA_SAIDA is handed in by GeraRomaneio from the
// order. The load list is created with LIBERADO already 1.
constexpr const char* kInsereRomaneio =
    "INSERT /*PRG#5122*/ INTO VORNA_VEN.ROMANEIO\r\n"
    "  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SEQUENCIAL_REGIAO_VENDA, USUARIO_VISTO, OBSERVACOES,\r\n"
    "   PLACA_VEICULO, NUMERO_LACRE, SEQUENCIAL_TRANSPORTADORA, LIBERADO)\r\n"
    "VALUES\r\n"
    "  (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, SYSDATE, :DATA_SAIDA, :SEQUENCIAL_REGIAO_VENDA, :USUARIO_VISTO,\r\n"
    "   :OBSERVACOES, :PLACA_VEICULO, :NUMERO_LACRE, :SEQUENCIAL_TRANSPORTADORA, 1)";

constexpr const char* kPerguntaZerado =
    "Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. Deseja continuar?";

// The item grid's columns, in order.
struct TColunaItem {
    const char* campo;
    const char* titulo;
    // Passed on to the grid column. The user can type in the quantity, the unit price and the
    // three invoicing columns; the others show values of the product or computed ones. The unit is
    // closed here too, but DBGrid1KeyDown changes it by single keys.
    bool somenteLeitura;
};
// The position counts: FormShow shows or hides all columns from kPrimeiraColunaFaturamento to the
// end as one block, so a column that must stay visible has to stand before the invoicing ones.
constexpr TColunaItem kColunasItem[] = {
    {"CODIGO_PRODUTO", "Produto", true},
    {"NOME", "Descrição", true},
    {"DATA_VALIDADE", "Validade", true},
    {"QUANTIDADE", "Quantidade", false},
    {"TIPO_UNIDADE_MEDIDA", "Und", true},
    {"VALOR_UNITARIO", "Unitário", false},
    {"VALOR_TOTAL", "Total", true},
    {"UNIDADE_MEDIDA_FATURAMENTO", "Unidade Faturamento", false},
    {"QUANTIDADE_FATURAMENTO", "Quantidade Faturamento", false},
    {"VALOR_UNITARIO_FATURAMENTO", "Vr. Unitário Faturamento", false},
};
// The zero-based place of UNIDADE_MEDIDA_FATURAMENTO in kColunasItem: CODIGO_PRODUTO is 0,
// QUANTIDADE is 3, VALOR_TOTAL is 6, and so the invoicing block starts at 7. Adding or removing a
// column before it means changing this number.
constexpr int kPrimeiraColunaFaturamento = 7;

// Sets the display format only; the values stay as they are. A name that the dataset lacks, or
// whose field is not numeric, is passed over without an error, so a misspelt column shows up just
// as a missing format.
void Formata(TDataSet& d, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<TNumericField*>(d.FindField(c))) f->DisplayFormat = formato;
}

// A flag of a row where only 1 counts.
bool Sinal(const Variant& v) { return Numero(v) == 1; }

}  // namespace

// The assistant is taken from its global pointer before the body runs, because the header and the
// pages bind their controls to its order source. It may be null, and the form does not own it.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(TComponent* owner)
    : TF_DetailGrid2(owner), assistente_(F_DevolucaoMercadoriaAssistente) {
    SetName("F_DevolucaoDigitacaoPedido");
    SetCaption("Digitação Pedido");
    // The data must come first: the header binds to DS_Credito_Cliente and the pages to
    // DS_Item_Pedido and DS_Peso, which would still be unset pointers otherwise.
    CriaDados();
    CriaCabecalho();
    CriaPaginas();
    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Grava->OnClick = [this](TObject* s) { B_GravaClick(s); };
    b_devolucao->OnClick = [this](TObject* s) { b_devolucaoClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    LigaCampos();
    // Called by hand, not hooked as an event. It has to follow CriaCabecalho, since it takes
    // DBEdit2 as the first tab stop.
    FormCreate(this);
    F_DevolucaoDigitacaoPedido = this;
}

// The handlers capture this form, so they are removed before the base destructors run; a close or
// show raised during the teardown would otherwise call into an object already half destroyed.
TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido() {
    OnClose = nullptr;
    OnShow = nullptr;
    // A newer form may have taken over the global pointer in the meantime, and its entry must
    // survive the end of this one.
    if (F_DevolucaoDigitacaoPedido == this) F_DevolucaoDigitacaoPedido = nullptr;
}

void TF_DevolucaoDigitacaoPedido::CriaDados() {
    auto query = [this](const char* nome, const char* sql) {
        auto* q = CreateComponent<TQuery>(this, nome);
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(sql);
        return q;
    };
    auto fonte = [this](const char* nome, TDataSet* d) {
        auto* s = CreateComponent<TDataSource>(this, nome);
        s->SetDataSet(d);
        return s;
    };
    Q_Item_Pedido = query("Q_Item_Pedido", kItens);
    // The item query is a join with computed columns, so an edit is held in the cache at Post and
    // written to ITEM_PEDIDO by the statements of UpdQ_Item_Pedido. Nothing reaches the table
    // until ApplyUpdates, which the AfterPost and AfterDelete handlers call.
    Q_Item_Pedido->SetCachedUpdates(true);
    UpdQ_Item_Pedido = CreateComponent<TUpdateSQL>(this, "UpdQ_Item_Pedido");
    // Just the change and the removal get a statement. New rows are inserted directly with
    // ExecutaSQL, and an insert begun in the dataset is cancelled by Q_Item_PedidoAfterInsert.
    UpdQ_Item_Pedido->ModifySQL.SetText(kAlteraItem);
    UpdQ_Item_Pedido->DeleteSQL.SetText(kExcluiItem);
    Q_Item_Pedido->SetUpdateObject(UpdQ_Item_Pedido);
    DS_Item_Pedido = fonte("DS_Item_Pedido", Q_Item_Pedido);
    Q_Peso = query("Q_Peso", kPeso);
    DS_Peso = fonte("DS_Peso", Q_Peso);
    Q_Cliente = query("Q_Cliente", kCliente);
    Q_Entidade = query("Q_Entidade", kEntidade);
    Q_VerificaPermissao = query("Q_VerificaPermissao", kPermissao);
    Q_Credito_Cliente = query("Q_Credito_Cliente", kCredito);
    DS_Credito_Cliente = fonte("DS_Credito_Cliente", Q_Credito_Cliente);
    Q_Composicao = query("Q_Composicao", kComposicao);
    CriaDadosPreco();

    Q_Item_Pedido->AfterOpen = [this](TDataSet* d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido->AfterInsert = [this](TDataSet* d) { Q_Item_PedidoAfterInsert(d); };
    Q_Item_Pedido->BeforePost = [this](TDataSet* d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](TDataSet* d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido->AfterDelete = [this](TDataSet* d) { Q_Item_PedidoAfterDelete(d); };
    Q_Credito_Cliente->AfterOpen = [this](TDataSet* d) { Q_Credito_ClienteAfterOpen(d); };
}

void TF_DevolucaoDigitacaoPedido::CriaCabecalho() {
    // Without an assistant the order's controls are still created, but with no data source from
    // here.
    TDataSource* pedido = assistente_ ? assistente_->DS_Pedido : nullptr;
    Panel_Cabecalho = CriaControle<TPanel>(this, "Panel_Cabecalho", this);
    Panel_Cabecalho->Align = TAlign::alTop;
    auto linha = [this](const char* nome) {
        auto* p = CriaControle<TPanel>(this, nome, Panel_Cabecalho);
        p->Align = TAlign::alTop;
        return p;
    };
    auto texto = [this](const char* nome, TWinControl* pai, TDataSource* ds, const char* campo) {
        auto* t = CriaControle<TDBText>(this, nome, pai);
        t->Font.Style = fsBold;
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    // One header row: the caption, the code editor on the order row, its pick button, the name.
    struct TLinha {
        TPanel* painel;
        TLabel* rotulo;
        TDBEdit* editor;
        TSpeedButton* botao;
        TDBText* nome;
    };
    // Creates one row and returns its pointers. The editor takes the code column and the text
    // beside it the name column of the same order row, so the two agree only when both columns are
    // written together. The caller copies the pointers into the form's members at once, because
    // `l` is used again for the next row.
    auto campo = [&](const char* painel, const char* rotulo, const char* caption, const char* editor,
                     const char* coluna, const char* botao, const char* nome, const char* colunaNome) {
        TLinha l;
        l.painel = linha(painel);
        l.rotulo = CriaControle<TLabel>(this, rotulo, l.painel, caption);
        l.editor = CriaControle<TDBEdit>(this, editor, l.painel);
        l.editor->SetDataSource(pedido);
        l.editor->SetDataField(coluna);
        l.botao = CriaControle<TSpeedButton>(this, botao, l.painel);
        l.nome = texto(nome, l.painel, pedido, colunaNome);
        return l;
    };

    TLinha l = campo("Panel_Empresa", "Label_Empresa", "Empresa", "DBEdit2", "CODIGO_EMPRESA", "SpeedButton1",
                     "DBText_Empresa", "RAZAO_SOCIAL");
    Panel_Empresa = l.painel, Label_Empresa = l.rotulo, DBEdit2 = l.editor, SpeedButton1 = l.botao, DBText_Empresa = l.nome;
    Label_Pedido = CriaControle<TLabel>(this, "Label_Pedido", Panel_Empresa, "Pedido");
    DBText_Pedido = texto("DBText_Pedido", Panel_Empresa, pedido, "NUMERO_PEDIDO");
    DBText_Pedido->Font.Size = 18;
    DBText_Pedido->Font.Color = clRed;

    l = campo("Panel_Regiao", "Label_Regiao", "Região de Venda", "DBEdit7", "SEQUENCIAL_REGIAO_VENDA", "SpeedButton2",
              "DBText_Regiao", "REGIAO_VENDA");
    Panel_Regiao = l.painel, Label_Regiao = l.rotulo, DBEdit7 = l.editor, SpeedButton2 = l.botao, DBText_Regiao = l.nome;

    Panel_Data = linha("Panel_Data");
    Label_Data = CriaControle<TLabel>(this, "Label_Data", Panel_Data, "Data");
    DBText_Data = texto("DBText_Data", Panel_Data, pedido, "DATA_EMISSAO");
    CheckBox1 = CriaControle<TCheckBox>(this, "CheckBox1", Panel_Data, "Data Entrega");
    DBDateEdit1 = CriaControle<TDBDateEdit>(this, "DBDateEdit1", Panel_Data);
    DBDateEdit1->SetDataSource(pedido);
    DBDateEdit1->SetDataField("DATA_ENTREGA");

    l = campo("Panel_Equipe", "Label_Equipe", "Equipe de Venda", "dbEquipeVenda", "CODIGO_EQUIPE_VENDA", "b_EquipeVenda",
              "DBText_Equipe", "DESCRICAO_EQUIPE_VENDA");
    Panel_Equipe = l.painel, Label_Equipe = l.rotulo, dbEquipeVenda = l.editor, b_EquipeVenda = l.botao, DBText_Equipe = l.nome;
    l = campo("Panel_Representante", "Label_Representante", "Agente", "DBEdit1", "CODIGO_ENTIDADE_REPRESENTANTE",
              "b_representante", "DBText_Representante", "NOME_FANTASIA_REPRESENTANTE");
    Panel_Representante = l.painel, Label_Representante = l.rotulo, DBEdit1 = l.editor, b_representante = l.botao;
    DBText_Representante = l.nome;
    l = campo("Panel_Cliente", "Label_Cliente", "Cliente", "DBEdit4", "CODIGO_ENTIDADE_CLIENTE", "b_Cliente",
              "DBText_Cliente", "NOME_FANTASIA_CLIENTE");
    Panel_Cliente = l.painel, Label_Cliente = l.rotulo, DBEdit4 = l.editor, b_Cliente = l.botao, DBText_Cliente = l.nome;
    l = campo("Panel_Secao", "Label_Secao", "Seção", "DBEdit9", "ID_SECAO_COMERCIAL", "b_secao", "DBText_Secao",
              "DESCRICAO_SECAO_COMERCIAL");
    Panel_Secao = l.painel, Label_Secao = l.rotulo, DBEdit9 = l.editor, b_secao = l.botao, DBText_Secao = l.nome;
    l = campo("Panel_Categoria", "Label_Categoria", "Categoria", "DBEdit3", "SEQUENCIAL_CATEGORIA_PEDIDO", "B_Categoria",
              "DBText_Categoria", "DESCRICAO_CATEGORIA");
    Panel_Categoria = l.painel, Label_Categoria = l.rotulo, DBEdit3 = l.editor, B_Categoria = l.botao;
    DBText_Categoria = l.nome;
    l = campo("Panel_TabelaPreco", "Label_TabelaPreco", "Tabela Preço", "DBEdit5", "NUMERO_TABELA", "B_TabelaPreco",
              "DBText_TabelaPreco", "DESCRICAO_TABELA_PRECO");
    Panel_TabelaPreco = l.painel, Label_TabelaPreco = l.rotulo, DBEdit5 = l.editor, B_TabelaPreco = l.botao;
    DBText_TabelaPreco = l.nome;
    l = campo("Panel_CondicaoPagamento", "Label_CondicaoPagamento", "Condição Pagamento", "DBEdit6",
              "CODIGO_CONDICAO_PAGAMENTO", "B_CondicaoPagamento", "DBText_CondicaoPagamento",
              "DESCRICAO_CONDICAO_PAGAMENTO");
    Panel_CondicaoPagamento = l.painel, Label_CondicaoPagamento = l.rotulo, DBEdit6 = l.editor;
    B_CondicaoPagamento = l.botao, DBText_CondicaoPagamento = l.nome;
    l = campo("Panel_EspeciePagamento", "Label_EspeciePagamento", "Espécie Pagamento", "DBEdit11", "ID_ESPECIE_COBRANCA",
              "B_EspeciePagamento", "DBText_EspeciePagamento", "DESCRICAO_ESPECIE_COBRANCA");
    Panel_EspeciePagamento = l.painel, Label_EspeciePagamento = l.rotulo, DBEdit11 = l.editor;
    B_EspeciePagamento = l.botao, DBText_EspeciePagamento = l.nome;

    b_adiciona = CriaControle<TBitBtn>(this, "b_adiciona", Panel_Cabecalho, "&Adiciona Itens");
    b_Composicao = CriaControle<TBitBtn>(this, "b_Composicao", Panel_Cabecalho, "&Composição");
    b_Composicao->Hint = "Inclui Produto Composição";
    b_Composicao->ShowHint = true;
    // Stays off until b_adicionaClick has loaded the items, as a composition replaces an item that
    // is already in the order.
    b_Composicao->SetEnabled(false);
    b_adiciona->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    b_Composicao->OnClick = [this](TObject* s) { b_ComposicaoClick(s); };

    GroupBox_Situacao = CriaControle<TGroupBox>(this, "GroupBox_Situacao", Panel_Cabecalho, "Situação do Cliente ");
    DBText_Situacao = texto("DBText_Situacao", GroupBox_Situacao, DS_Credito_Cliente, "DESCRICAO");
    DBText_Situacao->Alignment = TAlignment::taCenter;
    struct TValorCredito {
        const char* rotulo;
        const char* caption;
        const char* texto;
        const char* coluna;
        // The addresses of the form's own members, so that the loop below can fill them while it
        // creates the controls.
        TLabel** label;
        TDBText** valor;
    };
    for (const TValorCredito& v : {TValorCredito{"Label_LimitePedido", "Limite p/ Pedido", "DBText_LimitePedido",
                                                 "LIMITE_PEDIDO", &Label_LimitePedido, &DBText_LimitePedido},
                                   {"Label_LimiteCredito", "Limite Crédito", "DBText_LimiteCredito", "LIMITE_CREDITO",
                                    &Label_LimiteCredito, &DBText_LimiteCredito},
                                   {"Label_Debito", "Débito", "DBText_Debito", "LIMITE_DEBITO", &Label_Debito,
                                    &DBText_Debito},
                                   {"Label_Saldo", "Saldo", "DBText_Saldo", "SALDO", &Label_Saldo, &DBText_Saldo}}) {
        *v.label = CriaControle<TLabel>(this, v.rotulo, GroupBox_Situacao, v.caption);
        *v.valor = texto(v.texto, GroupBox_Situacao, DS_Credito_Cliente, v.coluna);
    }
    DBText_Debito->Font.Color = clRed;

    // Created for all modes; FormShow makes it visible for a history order only.
    b_devolucao = CriaBotao(this, ToolBar1, "b_devolucao", "&Devolução", "Detalhes da devolução");
}

void TF_DevolucaoDigitacaoPedido::CriaPaginas() {
    TDataSource* pedido = assistente_ ? assistente_->DS_Pedido : nullptr;
    PageControl1 = CriaControle<TPageControl>(this, "PageControl1", this);
    PageControl1->Align = TAlign::alClient;
    auto pagina = [this](const char* nome, const char* caption) {
        auto* t = CriaControle<TTabSheet>(this, nome, PageControl1, caption);
        t->SetPageControl(PageControl1);
        return t;
    };

    TabSheet_Produtos = pagina("TabSheet_Produtos", "&Produtos");
    DBGrid1 = CriaControle<TDBGrid>(this, "DBGrid1", TabSheet_Produtos);
    DBGrid1->SetDataSource(DS_Item_Pedido);
    DBGrid1->DBOptions = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                         dgConfirmDelete | dgCancelOnExit;
    for (const TColunaItem& c : kColunasItem) DBGrid1->AddColumn(c.campo, c.titulo).ReadOnly = c.somenteLeitura;
    DBGrid1->OnColEnter = [this](TColumn* c) { DBGrid1ColEnter(c); };
    DBGrid1->OnColExit = [this](TColumn* c) { DBGrid1ColExit(c); };
    DBGrid1->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    SpeedButton4 = CriaControle<TSpeedButton>(this, "SpeedButton4", TabSheet_Produtos);
    SpeedButton4->Hint = "Exclui o item";
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    Label_ValorTotal = CriaControle<TLabel>(this, "Label_ValorTotal", TabSheet_Produtos, "Valor Total Pedido");
    DBText_ValorTotal = CriaControle<TDBText>(this, "DBText_ValorTotal", TabSheet_Produtos);
    DBText_ValorTotal->SetDataSource(DS_Item_Pedido);
    // VALOR_TOTAL_GERAL is a sum over the whole result that kItens repeats on each row, so the
    // order's total can be read whichever item is current. It changes when the query is opened
    // again, not while a cell is being typed.
    DBText_ValorTotal->SetDataField("VALOR_TOTAL_GERAL");
    Label_PesoTotal = CriaControle<TLabel>(this, "Label_PesoTotal", TabSheet_Produtos, "Peso Total Pedido");
    DBText_PesoTotal = CriaControle<TDBText>(this, "DBText_PesoTotal", TabSheet_Produtos);
    DBText_PesoTotal->SetDataSource(DS_Peso);
    // This total comes from a query of its own over the stored items, so Q_Peso has to be opened
    // again after a change to show the new weight.
    DBText_PesoTotal->SetDataField("PESO_BRUTO");

    TabSheet_Observacoes = pagina("TabSheet_Observacoes", "&Observações");
    // Hands back the memo as its result and the group box through `g`, since the form keeps both.
    auto memo = [&](const char* grupo, const char* caption, const char* nome, const char* coluna, TGroupBox** g) {
        *g = CriaControle<TGroupBox>(this, grupo, TabSheet_Observacoes, caption);
        auto* m = CriaControle<TDBMemo>(this, nome, *g);
        m->SetDataSource(pedido);
        m->SetDataField(coluna);
        return m;
    };
    DBMemo_ObsFaturamento = memo("GroupBox_ObsFaturamento", " Obs. Faturamento ", "DBMemo_ObsFaturamento",
                                 "OBSERVACAO_NOTA", &GroupBox_ObsFaturamento);
    DBMemo_ObsExpedicao = memo("GroupBox_ObsExpedicao", " Obs. Expedição ", "DBMemo_ObsExpedicao", "OBSERVACAO",
                               &GroupBox_ObsExpedicao);
    GroupBox_ObsRomaneio = CriaControle<TGroupBox>(this, "GroupBox_ObsRomaneio", TabSheet_Observacoes, " Obs. Romaneio ");
    // Unlike the two memos above it is not bound to the order row. Its text goes to the
    // OBSERVACOES of the load list when GeraRomaneio runs.
    Memo_ObsRomaneio = CriaControle<TMemo>(this, "Memo_ObsRomaneio", GroupBox_ObsRomaneio);

    TabSheet_Descontos = pagina("TabSheet_Descontos", "Descontos");
    struct TDesconto {
        const char* painel;
        const char* rotulo;
        const char* caption;
        const char* editor;
        const char* coluna;
        const char* percentual;
        TPanel** p;
        TLabel** l;
        TcxDBSpinEdit** e;
        TLabel** pc;
    };
    // The captions and the columns don't share their names throughout: the financial discount is
    // stored in DESCONTO_DUPLICATA. The three editors write to the order row, and
    // Visualiza_Descontos decides which of them the user gets to see.
    for (const TDesconto& d :
         {TDesconto{"Panel_DescontoPromocional", "Label_DescontoPromocional", "Desconto Promocional",
                    "cxDBSpinEdit_Promocional", "DESCONTO_PROMOCIONAL", "Label_PercentualPromocional",
                    &Panel_DescontoPromocional, &Label_DescontoPromocional, &cxDBSpinEdit_Promocional,
                    &Label_PercentualPromocional},
          {"Panel_DescontoEspecial", "Label_DescontoEspecial", "Desconto Especial", "cxDBSpinEdit_Especial",
           "DESCONTO_ESPECIAL", "Label_PercentualEspecial", &Panel_DescontoEspecial, &Label_DescontoEspecial,
           &cxDBSpinEdit_Especial, &Label_PercentualEspecial},
          {"Panel_DescontoFinanceiro", "Label_DescontoFinanceiro", "Desconto Financeiro", "cxDBSpinEdit_Financeiro",
           "DESCONTO_DUPLICATA", "Label_PercentualFinanceiro", &Panel_DescontoFinanceiro, &Label_DescontoFinanceiro,
           &cxDBSpinEdit_Financeiro, &Label_PercentualFinanceiro}}) {
        *d.p = CriaControle<TPanel>(this, d.painel, TabSheet_Descontos);
        *d.l = CriaControle<TLabel>(this, d.rotulo, *d.p, d.caption);
        *d.e = CriaControle<TcxDBSpinEdit>(this, d.editor, *d.p);
        (*d.e)->SetDataSource(pedido);
        (*d.e)->SetDataField(d.coluna);
        *d.pc = CriaControle<TLabel>(this, d.percentual, *d.p, "%");
    }
    PageControl1->SetActivePage(TabSheet_Produtos);
}

// The assistant that owns the current order table comes first, as it is the one whose return this
// order belongs to. The pointer kept at construction is the fallback and may itself be null, so
// callers have to test the result.
TF_DevolucaoMercadoriaAssistente* TF_DevolucaoDigitacaoPedido::Assistente() const {
    if (MainTable)
        if (auto* a = dynamic_cast<TF_DevolucaoMercadoriaAssistente*>(MainTable->Owner())) return a;
    return assistente_;
}

// Null without an assistant, or with one that carries no return. The code that uses it then falls
// back to the order's own company, to null parameters or to adding no items.
ContextoDevolucao* TF_DevolucaoDigitacaoPedido::Contexto() const {
    TF_DevolucaoMercadoriaAssistente* a = Assistente();
    return a ? a->Contexto : nullptr;
}

// MainTable must be set before this is called: FormShow and Visualiza_Descontos test it and return
// early, the other methods rely on a form shown with an order.
TDataSet& TF_DevolucaoDigitacaoPedido::Pedido() const { return *MainTable; }

// Rounds a tie to the even digit: 0.125 to two places gives 0.12, and 0.375 gives 0.38.
double TF_DevolucaoDigitacaoPedido::ArredondaValor(double valor, int casas) { return RoundHalfEven(valor, casas); }

// A column of the user's permission row; a user without a row reads as 0.
double TF_DevolucaoDigitacaoPedido::Permissao(const char* coluna) const {
    TQuery& q = *Q_VerificaPermissao;
    return q.Active() && !q.IsEmpty() ? Numero(q.FieldByName(coluna)->AsVariant()) : 0;
}

// Any value but 0 counts as a permission here, while the payment term in FormShow asks for exactly
// 1.
bool TF_DevolucaoDigitacaoPedido::VisualizaPedidos() const { return Permissao("VISUALIZAR_PEDIDOS") != 0; }

// The parameters have the same names as the order's columns, so one loop copies them. The query
// keeps the values of this moment: after a change of customer or company it must be called again
// for the panel to follow.
void TF_DevolucaoDigitacaoPedido::AbreCredito() {
    TDataSet& p = Pedido();
    TQuery& q = *Q_Credito_Cliente;
    q.Close();
    for (const char* c : {"CODIGO_CLIENTE", "SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA"})
        q.ParamByName(c).SetAsVariant(p.FieldByName(c)->AsVariant());
    q.Open();
}

// The check box decides about the delivery date. Switched off, it empties DATA_ENTREGA, but only
// in a row being edited, so looking at an order does not change it; the editor is greyed and
// locked to match.
void TF_DevolucaoDigitacaoPedido::MostraDataEntrega() {
    TDataSet& p = Pedido();
    const bool entrega = CheckBox1->Checked();
    if (!entrega && EmEdicao(p)) Escreve(p, "DATA_ENTREGA", Variant::Null());
    DBDateEdit1->SetEnabled(entrega);
    DBDateEdit1->Color = entrega ? clWindow : clMenu;
    if (entrega && DBDateEdit1->CanFocus()) DBDateEdit1->SetFocus();
}

// The starting state of a form. With efetivado false, closing makes no load list; Historico_Pedido
// has to be set by the opener before the showing if the return details are to be offered.
void TF_DevolucaoDigitacaoPedido::FormCreate(TObject*) {
    FirstTabField = DBEdit2;
    efetivado = false;
    Historico_Pedido = false;
}

void TF_DevolucaoDigitacaoPedido::Novo() {
    // Marks the order as one made on this screen. FormClose deletes orders only under this flag,
    // so it must be set for new rows and for nothing else.
    novo_ = true;
    TF_DetailGrid2::Novo();
}

// Runs at the showing and again from B_NovoClick for the next order on the same form. For that
// reason it sets both sides of its choices, visible or hidden, open or locked, and doesn't count
// on the controls being fresh.
void TF_DevolucaoDigitacaoPedido::FormShow(TObject* sender) {
    TF_DetailGrid2::FormShow(sender);
    if (!MainTable) return;   // shown without an order: nothing to show
    TDataSet& p = Pedido();
    const Variant empresaPedido = p.FieldByName("CODIGO_EMPRESA")->AsVariant();
    // Without a return (an order opened for viewing) the order's own company decides.
    const Variant empresa = Contexto() ? Variant(Contexto()->codigo_empresa) : empresaPedido;
    // Reads one column of a company's row in PARAMETROS. The parameter `empresa` hides the
    // variable of the same name on purpose of use: each call names the company it means.
    auto parametro = [](const char* coluna, const Variant& empresa) {
        return RetornaValorCampo("VORNA_VEN.PARAMETROS", coluna, "CODIGO_EMPRESA", "", empresa);
    };
    // The two entry filters follow the company of the return when there is one. The price table
    // and invoicing parameters further down follow the company of the order, so the two must not
    // be swapped.
    vFiltroCategoriaVenda = static_cast<int>(Numero(parametro("FILTRO_CATEGORIA_PEDIDO", empresa)));
    vFiltro_digitacao_pedido = VarToStr(parametro("FILTRO_DIGITACAO_PEDIDO", empresa));

    // "E" enters orders by sales team. Any other value, an empty one included, shows the sales
    // region, so exactly one of the two rows is visible.
    Panel_Equipe->SetVisible(vFiltro_digitacao_pedido == "E");
    Panel_Regiao->SetVisible(!Panel_Equipe->Visible());
    Panel_Cabecalho->Height = 262;

    tabela_preco_descentralizada = static_cast<int>(Numero(parametro("TABELA_PRECO_DESCENTRALIZADA", empresaPedido)));
    LimiteItensPedido = static_cast<int>(Numero(RetornaConfiguracao("LIMITE_ITENS_PEDIDO")));

    if (p.State() == dsEdit) {
        // The box must mirror the stored date before MostraDataEntrega is called below. Left
        // unchecked, it would make that method wipe the delivery date of an order opened for
        // editing.
        CheckBox1->SetChecked(!p.FieldByName("DATA_ENTREGA")->IsNull());
        Visualiza_Descontos();
    } else {
        TabSheet_Descontos->TabVisible = false;
    }
    MostraDataEntrega();

    // Comes after MostraDataEntrega, which may have moved the focus to the delivery date; the
    // entry starts at the company.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    Panel_Secao->SetVisible(false);

    Reabre(*Q_Cliente, "CODIGO_ENTIDADE", p.FieldByName("CODIGO_ENTIDADE_CLIENTE")->AsVariant());
    AbreCredito();
    AbreItens();
    Reabre(*Q_VerificaPermissao, "USERNAME", RetornaUsuarioBanco());

    Habilita(DBEdit5, B_TabelaPreco, Q_Item_Pedido->IsEmpty());
    Reabre(*Q_Peso, "SEQUENCIAL_PEDIDO", p.FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
    sair = false;
    // An order whose row carries a TABELA_CLIENTE keeps its price table: the editor and its button
    // open only when that column is null.
    Habilita(DBEdit5, B_TabelaPreco, p.FieldByName("TABELA_CLIENTE")->IsNull());

    // Free for a new order; on an existing one the user needs VISUALIZAR_PEDIDOS equal to 1. The
    // permission query has to be open by now, because Permissao answers 0 on a closed one and
    // would lock the term for everybody.
    Habilita(DBEdit6, B_CondicaoPagamento, p.State() == dsInsert || Permissao("VISUALIZAR_PEDIDOS") == 1);

    PageControl1->SetActivePage(TabSheet_Produtos);
    b_devolucao->SetVisible(Historico_Pedido);
    b_devolucao->SetEnabled(Historico_Pedido);

    const bool faturamento = Numero(parametro("HABILITA_CRITERIO_FATURAMENTO", empresaPedido)) == 1;
    // Covers the columns 7, 8 and 9 of kColunasItem. Hidden columns also drop out of the visible
    // positions that FocaQuantidade counts.
    for (int i = kPrimeiraColunaFaturamento; i < DBGrid1->ColumnCount(); ++i) DBGrid1->Columns(i).Visible = faturamento;

    auto agente = AbreSQL(kRepresentanteConectado);
    vRepresentanteDigitando = !agente->Eof();
    // Cleared first, so that a user without an agent row doesn't keep the values of an earlier
    // showing.
    vCodigoRepresentanteConectado = 0;
    vTipoRepresentante.clear();
    const bool novo = p.State() == dsInsert;
    if (vRepresentanteDigitando) {
        vCodigoRepresentanteConectado = agente->FieldByName("CODIGO_ENTIDADE")->AsFloat();
        vTipoRepresentante = agente->FieldByName("TIPO_AGENTE")->AsString();
        // An agent is bound to his own code only when the entry goes by sales team. With another
        // filter neither the order's agent nor the state of the editor is touched here.
        if (vFiltro_digitacao_pedido == "E") {
            if (novo) {
                // The entity code, the agent code and the name are written together, because the
                // header shows the first and the last while the discounts are looked up by the
                // middle one.
                p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsVariant(agente->FieldByName("CODIGO_ENTIDADE")->AsVariant());
                p.FieldByName("CODIGO_REPRESENTANTE")->SetAsVariant(agente->FieldByName("CODIGO_REPRESENTANTE")->AsVariant());
                p.FieldByName("NOME_FANTASIA_REPRESENTANTE")->SetAsVariant(agente->FieldByName("FANTASIA")->AsVariant());
            }
            // Agents of type "S" or "G" may enter the order for another agent; for the other types
            // the editor and the pick button are locked on the one filled in.
            const bool escolhe = vTipoRepresentante == "S" || vTipoRepresentante == "G";
            DBEdit1->SetReadOnly(!escolhe);
            DBEdit1->Color = escolhe ? clWindow : clMenu;
            b_representante->SetEnabled(escolhe);
        }
    } else {
        if (novo) {
            // A user who is not an agent must choose one, so whatever the new row was given is
            // removed from all three columns.
            p.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->Clear();
            p.FieldByName("NOME_FANTASIA_REPRESENTANTE")->Clear();
            p.FieldByName("CODIGO_REPRESENTANTE")->Clear();
        }
        DBEdit1->SetReadOnly(false);
        DBEdit1->Color = clWindow;
        b_representante->SetEnabled(true);
    }
}

// Works out which discounts the order's agent and customer allow. It depends on
// CODIGO_REPRESENTANTE and CODIGO_CLIENTE, so it has to run again when one of them changes.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos() {
    if (!MainTable) return;
    TDataSet& p = Pedido();
    const Variant representante = p.FieldByName("CODIGO_REPRESENTANTE")->AsVariant();
    auto flag = [&](const char* coluna) {
        return Sinal(RetornaValorCampo("VORNA_FIN.REPRESENTANTE", coluna, "CODIGO_REPRESENTANTE", "", representante));
    };
    const bool promocional = flag("DESCONTO_PROMOCIONAL");
    const bool concedido = flag("DESCONTO_CONCEDIDO");
    // The special discount needs two permits, the agent's and the customer's. The customer is not
    // looked up when the agent's flag is already missing.
    const bool especial = flag("DESCONTO_ESPECIAL") &&
                          Sinal(RetornaValorCampo("VORNA_FIN.CLIENTE", "PERMITIR_DESCONTO_ESPECIAL", "CODIGO_CLIENTE", "",
                                                  p.FieldByName("CODIGO_CLIENTE")->AsVariant()));
    if (!promocional && !concedido && !especial) {
        TabSheet_Descontos->TabVisible = false;
        return;
    }
    TabSheet_Descontos->TabVisible = true;
    struct TDesconto {
        TPanel* painel;
        bool permitido;
        const char* coluna;
    };
    for (const TDesconto& d : {TDesconto{Panel_DescontoPromocional, promocional, "DESCONTO_PROMOCIONAL"},
                               {Panel_DescontoFinanceiro, concedido, "DESCONTO_DUPLICATA"},
                               {Panel_DescontoEspecial, especial, "DESCONTO_ESPECIAL"}}) {
        d.painel->SetVisible(d.permitido);
        // A discount that is hidden must not go on counting unseen, so its column is set to 0.
        // With just the promotional one allowed, DESCONTO_DUPLICATA and DESCONTO_ESPECIAL both
        // become 0.
        if (!d.permitido) Escreve(p, d.coluna, 0);
    }
}

// ---- the order row

void TF_DevolucaoDigitacaoPedido::GravaPedido() {
    // A row that is merely being browsed is put in edit first, so that the saving call has an open
    // row to work on.
    if (!EmEdicao(Pedido())) Pedido().Edit();
    GravaLinhaSemCommit();
}

// For saving in the middle of the work: the row is stored and opened for editing again, so the
// header's controls stay usable. An order that isn't being edited is left untouched.
void TF_DevolucaoDigitacaoPedido::GravaPedidoEEdita() {
    if (!EmEdicao(Pedido())) return;
    GravaLinhaSemCommit();
    Pedido().Edit();
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick(TObject* sender) {
    GravaPedido();
    Novo();
    // The form is already on the screen, so a new showing won't come by itself. Calling the
    // handler repeats the set-up for the new row: items, credit, permissions and the agent.
    if (OnShow) OnShow(sender);
    // b_adicionaClick switched the button off for the previous order, and the new one has no items
    // yet.
    b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(TObject*) {
    // Must be set before Close, since FormClose reads it to decide whether the load list is made.
    efetivado = true;
    GravaPedido();
    Close();
}

// ---- items

void TF_DevolucaoDigitacaoPedido::AbreItens() {
    // Items inserted with ExecutaSQL go past the dataset, so reopening the query is what brings
    // them into the grid.
    Reabre(*Q_Item_Pedido, "SEQUENCIAL_PEDIDO", Pedido().FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
}

// Puts the current item in edit, and does nothing when the query is closed or empty, when the row
// is already being edited or inserted, or when the result can't be changed. It can therefore be
// called freely from the grid's events.
void TF_DevolucaoDigitacaoPedido::EditaItem() {
    TDataSet& i = *Q_Item_Pedido;
    if (i.Active() && !i.IsEmpty() && i.State() == dsBrowse && i.CanModify()) i.Edit();
}

// The grid's selected index counts visible columns, so the place of QUANTIDADE is searched among
// those and not taken from kColunasItem. If it isn't visible, the selection stays where it was.
void TF_DevolucaoDigitacaoPedido::FocaQuantidade() {
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    const std::vector<TColumn*> colunas = DBGrid1->VisibleColumns();
    for (size_t c = 0; c < colunas.size(); ++c) {
        if (colunas[c]->FieldName != "QUANTIDADE") continue;
        // Moving the index raises the column events. While the flag is up, DBGrid1ColEnter and
        // DBGrid1ColExit return at once, so this move by code does not start an edit or
        // recalculate a total.
        const TScopedFlag reposicionando(reposiciona_);
        DBGrid1->SetSelectedIndex(static_cast<int>(c));
        return;
    }
}

// Copies the return's items into the order, then reloads the grid. The copying is skipped when the
// button is disabled or hidden, but the items and the weight are still opened again, so the method
// also serves as a refresh.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick(TObject*) {
    ContextoDevolucao* contexto = Contexto();
    const Variant pedido = Pedido().FieldByName("SEQUENCIAL_PEDIDO")->AsVariant();
    if (b_adiciona->Enabled() && b_adiciona->Visible()) {
        // The order has to be in the table before the link and the items that carry its key. An
        // order that is not being edited is taken as stored, and no second link is written for it.
        if (EmEdicao(Pedido())) {
            GravaLinhaSemCommit();
            ExecutaSQL(kInsereVinculo, {{"ID_DEVOLUCAO_PEDIDO", contexto ? Variant(contexto->id_devolucao_pedido) : Variant::Null()},
                                        {"SEQUENCIAL_PEDIDO", pedido}});
            Pedido().Edit();
        }
        TClientDataSet* itens = contexto ? contexto->itens_devolucao : nullptr;
        if (itens && itens->Active()) {
            // Operation 1 also carries the list price over. The flag picks the statement here and
            // the matching parameter below, and the two must agree.
            const bool refaturamento = contexto->tipo_operacao == 1;
            const std::string insercao = InsercaoItemDevolvido(refaturamento);
            for (itens->First(); !itens->Eof(); itens->Next()) {
                const Variant produto = itens->FieldByName("SEQUENCIAL_PRODUTO")->AsVariant();
                const Variant permite = RetornaValorCampo("VORNA_VEN.PRODUTO", "PERMITE_CARREGAR_PRODUCAO_DIA",
                                                          "SEQUENCIAL_PRODUTO", "", produto);
                Variant existente;
                // One item per product: a product found in the order is passed over. After the
                // user has deleted one of three items, pressing the button again brings back that
                // one and leaves the other two, with their typed prices, alone. A product repeated
                // in the list is likewise entered once.
                try {
                    existente = PrimeiroValor(kItemDoProduto, {{"SEQUENCIAL_PRODUTO", produto}, {"SEQUENCIAL_PEDIDO", pedido}});
                } catch (const Exception&) {
                    existente = Variant::Null();   // a failed look-up counts as no item
                }
                if (!Vazio(existente)) continue;
                auto campo = [itens](const char* nome) { return itens->FieldByName(nome)->AsVariant(); };
                // The list keeps the stored unit code here. With "U" the item takes the number of
                // boxes, otherwise the plain quantity: a row with 10 boxes and a quantity of 125
                // enters as 10 in "U" and as 125 in "P". The product's net weight later turns
                // boxes into a value.
                const std::string unidade = VarToStr(campo("TIPO_UNIDADE_MEDIDA"));
                // The key is drawn from the sequence before the insert. An item without an
                // invoicing unit enters with price 0, which the user then has to fill in:
                // FormClose asks about items of a new order whose price is not above 0.
                TParametrosSQL valores{
                    {"SEQUENCIAL_ITEM_PEDIDO", ProximoSequencial("VORNA_VEN.SQ_ITEM_PEDIDO")},
                    {"SEQUENCIAL_PEDIDO", pedido},
                    {"SEQUENCIAL_PRODUTO", produto},
                    {"QUANTIDADE", unidade == "U" ? campo("QUANTIDADE_CAIXAS") : campo("QUANTIDADE")},
                    {"VALOR_UNITARIO", Vazio(campo("UNIDADE_MEDIDA_FATURAMENTO")) ? Variant(0) : campo("VALOR_UNITARIO")},
                    {"TIPO_UNIDADE_MEDIDA", campo("TIPO_UNIDADE_MEDIDA")},
                    {"PERMITE_CARREGAR_PRODUCAO_DIA", permite},
                    {"UNIDADE_MEDIDA_FATURAMENTO", campo("UNIDADE_MEDIDA_FATURAMENTO")},
                    {"VALOR_UNITARIO_FATURAMENTO", campo("VALOR_UNITARIO_FATURAMENTO")},
                    {"QUANTIDADE_FATURAMENTO", campo("QUANTIDADE_FATURAMENTO")},
                };
                // Added for operation 1 alone, since the other form of the statement has no such
                // parameter.
                if (refaturamento) valores.emplace_back("VALOR_UNITARIO_TABELA", campo("VALOR_UNITARIO_TABELA"));
                ExecutaSQL(insercao, valores);
            }
        }
    }
    AbreItens();
    Reabre(*Q_Peso, "SEQUENCIAL_PEDIDO", pedido);
    EditaItem();
    FocaQuantidade();
    // Off until there is something to add again: a deleted item, or the next order.
    b_adiciona->SetEnabled(false);
    b_Composicao->SetEnabled(true);
}

// Replaces the current item with the components of its product. The order matters: save the order,
// read what is needed from the item, check that a composition exists, delete the item, insert the
// components and reload the grid.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(TObject*) {
    TQuery& i = *Q_Item_Pedido;
    if (!i.Active() || i.IsEmpty() || i.State() == dsInsert) return;
    GravaPedidoEEdita();
    // Read before the deletion, after which the dataset no longer stands on this item.
    const Variant produto = i.FieldByName("SEQUENCIAL_PRODUTO")->AsVariant();
    // The unit the replaced item is stored with (the grid shows it as "UN" or "KG").
    const Variant unidade = RetornaValorCampo("VORNA_VEN.ITEM_PEDIDO", "TIPO_UNIDADE_MEDIDA", "SEQUENCIAL_ITEM_PEDIDO", "",
                                              i.FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsVariant());
    Reabre(*Q_Composicao, "SEQUENCIAL_PRODUTO", produto);
    // Tested before anything is deleted, so a product without a composition keeps its item. Abort
    // ends the click silently, as the user has already been told.
    if (Q_Composicao->IsEmpty()) {
        MessageDlg("Este produto não possui composição!", mtInformation, {mbOK});
        Abort();
    }
    // Q_Item_PedidoAfterDelete writes the removal to the table at once, so the item is gone before
    // its components go in.
    i.Delete();
    const Variant pedido = Pedido().FieldByName("SEQUENCIAL_PEDIDO")->AsVariant();
    for (Q_Composicao->First(); !Q_Composicao->Eof(); Q_Composicao->Next()) {
        const Variant filho = Q_Composicao->FieldByName("SEQUENCIAL_PRODUTO_FILHO")->AsVariant();
        // The component takes over the unit of the item it replaces. A product with three
        // components thus turns one item into three, all in that unit and with quantity and price
        // 0.
        ExecutaSQL(kInsereComponente,
                   {{"SEQUENCIAL_PEDIDO", pedido},
                    {"SEQUENCIAL_PRODUTO", filho},
                    {"TIPO_UNIDADE_MEDIDA", unidade},
                    {"PERMITE_CARREGAR_PRODUCAO_DIA",
                     RetornaValorCampo("VORNA_VEN.PRODUTO", "PERMITE_CARREGAR_PRODUCAO_DIA", "SEQUENCIAL_PRODUTO", "", filho)}});
    }
    AbreItens();
    EditaItem();
    FocaQuantidade();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(TObject*) {
    TQuery& i = *Q_Item_Pedido;
    if (i.Active() && (!i.IsEmpty() || i.State() == dsInsert)) i.Delete();
}

// Repeats in memory the formula that kItens uses, so the row shows its new total before it is
// saved and read again. Ten boxes of net weight 12.5 at 8.00 give 1000.00; 30 in "KG" at 8.00 give
// 240.00. Both "UN" and "U" mean boxes, as the row may hold the shown or the stored form. Outside
// an edit nothing is done.
void TF_DevolucaoDigitacaoPedido::RecalculaTotal() {
    TQuery& i = *Q_Item_Pedido;
    if (!EmEdicao(i)) return;
    const std::string unidade = i.FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    const double quantidade = Numero(i.FieldByName("QUANTIDADE")->AsVariant());
    const double unitario = Numero(i.FieldByName("VALOR_UNITARIO")->AsVariant());
    const double peso = Numero(i.FieldByName("PESO_LIQUIDO")->AsVariant());
    const double total = unidade == "UN" || unidade == "U" ? quantidade * peso * unitario : quantidade * unitario;
    i.FieldByName("VALOR_TOTAL")->SetAsFloat(ArredondaValor(total, 2));
}

void TF_DevolucaoDigitacaoPedido::DBGrid1ColEnter(TColumn*) {
    // Entering a cell by hand opens the row for typing at once; a move made by FocaQuantidade
    // doesn't.
    if (!reposiciona_) EditaItem();
}

void TF_DevolucaoDigitacaoPedido::DBGrid1ColExit(TColumn* column) {
    if (reposiciona_) return;
    // The row must be in edit before the total is worked out, because RecalculaTotal returns
    // without a result otherwise.
    EditaItem();
    if (column && (column->FieldName == "VALOR_UNITARIO" || column->FieldName == "QUANTIDADE")) RecalculaTotal();
}

// The unit column is read-only in the grid, so its value is changed here by one key: G, K or P for
// "KG", N or U for "UN". The codes are those of the keys, not of the typed characters, so no
// lower-case letters are needed. Other keys, other columns and a row not in edit are left alone.
void TF_DevolucaoDigitacaoPedido::DBGrid1KeyDown(TObject*, unsigned short& key, TShiftState) {
    TColumn* coluna = DBGrid1->SelectedColumn();
    if (!coluna || coluna->FieldName != "TIPO_UNIDADE_MEDIDA" || !EmEdicao(*Q_Item_Pedido)) return;
    const char* unidade = nullptr;
    switch (key) {
        case 'G': case 'K': case 'P': unidade = "KG"; break;
        case 'N': case 'U': unidade = "UN"; break;
        default: return;
    }
    Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(unidade);
}

void TF_DevolucaoDigitacaoPedido::DBGrid1TitleClick(TColumn* column) { AlternaOrdemColuna(DBGrid1, column); }

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterOpen(TDataSet* d) {
    Formata(*d, {"VALOR_TOTAL", "DESCONTO"}, "#,###,###,##0.00");
    Formata(*d, {"VALOR_UNITARIO", "VALOR_TOTAL_GERAL", "PRECO_CUSTO", "QUANTIDADE", "VALOR_UNITARIO_FATURAMENTO",
                 "QUANTIDADE_FATURAMENTO"},
            "###,##0.00");
}

// Items are made only by "&Adiciona Itens" and "&Composição": a row started in the grid is dropped.
void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterInsert(TDataSet* d) {
    d->Cancel();
    // Cancel removes the row; the silent exception then stops the action that started the insert,
    // which would otherwise go on as if it had a new row.
    Abort();
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(TDataSet* d) {
    // Kept before the reload, since reopening the query loses the position.
    const Variant chave = d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsVariant();
    // Writes the change through UpdQ_Item_Pedido; CommitUpdates then empties the cache. If the
    // write fails, the exception skips the rest, and the change stays in the cache.
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    // The totals are computed by the database, so the rows are read again, the item just saved is
    // found by its key and its quantity is opened for further typing.
    AbreItens();
    Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", chave);
    FocaQuantidade();
    EditaItem();
    Reabre(*Q_Peso, "SEQUENCIAL_PEDIDO", Pedido().FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterDelete(TDataSet*) {
    Q_Item_Pedido->ApplyUpdates();
    Q_Item_Pedido->CommitUpdates();
    // The deleted product can now be fetched again from the return's list; b_adicionaClick skips
    // those still in the order.
    b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::Q_Credito_ClienteAfterOpen(TDataSet* d) {
    Formata(*d, {"LIMITE_PEDIDO", "LIMITE_CREDITO", "LIMITE_DEBITO", "SALDO"}, "#,###,###,##0.00");
}

// ---- closing

void TF_DevolucaoDigitacaoPedido::ApagaPedido(double sequencial, bool comItens) {
    ContextoDevolucao* contexto = Contexto();
    // The items go first and only on request: FormClose passes false for an order that has none.
    if (comItens) ExecutaSQL(kApagaItens, {{"SEQUENCIAL_PEDIDO", sequencial}});
    ExecutaSQL(kApagaPedido, {{"SEQUENCIAL_PEDIDO", sequencial},
                              {"ID_DEVOLUCAO_PEDIDO", contexto ? Variant(contexto->id_devolucao_pedido) : Variant::Null()}});
}

void TF_DevolucaoDigitacaoPedido::GeraRomaneio() {
    // The orders of the list may all be gone (a zero-priced order given up): no load list then.
    if (Numero(PrimeiroValor(kPedidosDaLista)) == 0) return;
    TDataSet& p = Pedido();
    ContextoDevolucao* contexto = Contexto();
    // Drawn once and used twice, for the new load list and for the orders that point to it.
    const double romaneio = ProximoSequencial("Vorna_Ven.SQ_Romaneio");
    ExecutaSQL(kInsereRomaneio,
               {{"SEQUENCIAL_ROMANEIO", romaneio},
                {"CODIGO_EMPRESA", p.FieldByName("CODIGO_EMPRESA")->AsVariant()},
                {"DATA_SAIDA", p.FieldByName("DATA_EMISSAO")->AsVariant()},
                {"SEQUENCIAL_REGIAO_VENDA", p.FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsVariant()},
                {"USUARIO_VISTO", RetornaUsuarioBanco()},
                {"OBSERVACOES", Memo_ObsRomaneio->Text()},
                {"PLACA_VEICULO", contexto ? Variant(contexto->placa_veiculo) : Variant::Null()},
                {"NUMERO_LACRE", contexto ? Variant(contexto->numero_lacre) : Variant::Null()},
                {"SEQUENCIAL_TRANSPORTADORA", contexto ? Variant(contexto->sequencial_transportadora) : Variant::Null()}});
    // Follows the insert, so that the orders refer to a load list that already exists.
    ExecutaSQL(kLigaRomaneio, {{"SEQUENCIAL_ROMANEIO", romaneio}});
}

void TF_DevolucaoDigitacaoPedido::FormClose(TObject* sender, TCloseAction& action) {
    // The base close runs first and may question the user; its answer comes back in `action`, and
    // nothing is deleted or created before it is known.
    TDetailGridBase::FormClose(sender, action);
    // Cancel to the question keeps the dialog, and the order, as they are.
    if (action == TCloseAction::caNone) return;
    // An order opened for viewing is never given up here.
    if (novo_) {
        TF_DevolucaoMercadoriaAssistente* a = Assistente();
        const double pedido = a ? a->pedido : 0;
        // A new order left without items is removed with its link to the return, so no empty order
        // stays behind.
        if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) ApagaPedido(pedido, false);
        if (Q_Item_Pedido->Active()) {
            // The key comes from the item query's own parameter, which names the order whose rows
            // are checked below.
            const double doItens = Numero(Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO").AsVariant());
            for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
                // A priced item passes without a question. With prices of 8.00 and 0, the first
                // row is skipped and the second brings up the message.
                if (Numero(Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsVariant()) > 0) continue;
                // "No" raises the silent abort, so neither the deletion nor the load list below is
                // reached. "Yes" gives up the order together with its items.
                if (MessageDlg(kPerguntaZerado, mtConfirmation, {mbYes, mbNo}) != mrYes) Abort();
                ApagaPedido(doItens, true);
            }
        }
    }
    // Comes after the deletions, so that GeraRomaneio counts the orders that are left and makes no
    // load list when none remain.
    if (efetivado) GeraRomaneio();
}

// ---- return details

void TF_DevolucaoDigitacaoPedido::b_devolucaoClick(TObject*) {
    // Refused before the details form is created; 0 means that the order has no history title.
    if (sequencial_titulo_historico == 0) {
        MessageDlg(kSemTituloHistorico, mtError, {mbOK});
        Abort();
    }
    // The pointer destroys the form when the method ends, after the modal showing or on an
    // exception. The global pointer refers to the same object and does not own it.
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhe(F_AprovacaoTituloPagarDetalhe =
                                                                 new TF_AprovacaoTituloPagarDetalhe(this));
    // The mode and both keys are set before ShowModal, because in history mode the details form
    // takes its title and its order from this screen.
    detalhe->titulo_historico = true;
    detalhe->AbreTitulo(sequencial_titulo_historico);
    detalhe->AbrePedido(Pedido().FieldByName("SEQUENCIAL_PEDIDO")->AsVariant());
    detalhe->ShowModal();
}

}  // namespace vorna
