// The detail's read-only queries around the shown title, opened by the show: its incoming invoices
// (the invoice it names, the invoices whose due-date rows point to it, those of a livestock
// settlement), an advance's balance and the titles it settled, the advance titles that paid it,
// its cancelled electronic payments, the approval history, its conversion, the collection place
// proposed to the user, the emission editor and the sales-order panel.
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/receivables/DetalheReceberKit.h"
#include "frame/U_Funcoes.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/base/Variant.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Lists.h"

namespace vorna {

namespace {

using namespace receber_detalhe;

// The columns of an incoming invoice as the invoice grid shows them (alias N; C its category).
constexpr const char* kColunasNota =
    "N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\r\n"
    "       C.NUMERO_CATEGORIA || ' - ' || C.DESCRICAO DESC_CATEGORIA, N.VALOR_TOTAL";
// The outer join keeps an invoice without a category in the grid; its DESC_CATEGORIA then reads
// just ' - ', since Oracle concatenates null as nothing.
constexpr const char* kCategoria =
    "  LEFT JOIN VORNA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA = N.SEQUENCIAL_CATEGORIA_NOTA\r\n";
// The concatenated list is cut to 250 characters, so an invoice with many purchase orders shows
// only the beginning. The expression relies on alias N.
constexpr const char* kOrdemCompra =
    "SUBSTR(VORNA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(NVL(N.SEQUENCIAL_NOTA_ENTRADA, 0)), 1, 250) ORDEM_COMPRA";
// The test looks at the title alone, not at the invoice: one settlement row for the title empties
// both selects that carry it and leaves the settlement select as the only source.
constexpr const char* kSemAcerto =
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_PEC.ACERTO_FORMA_PAGAMENTO AF\r\n"
    "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)\r\n";

// The three selects are joined by position, so their columns must keep the same order. The first
// takes the invoice the title names, if that invoice has no due-date rows; the second takes the
// due-date rows of the title; the third takes the settlement's invoices. In the second, an invoice
// paid 300 by an origin A title and 700 by another shows ADIANTAMENTO 300 on its rows. In the
// third, a title with VALOR 500 in a settlement of two invoices shows 500 on both.
std::string SqlNotaEntrada() {
    const std::string colunas = kColunasNota;
    return "SELECT " + colunas + ", N.VALOR_TOTAL VALOR_PAGO,\r\n"
           "       CASE WHEN T.ORIGEM = 'A' AND NOT EXISTS (SELECT 1 FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
           "                                                  WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n"
           "            THEN T.VALOR ELSE 0 END ADIANTAMENTO,\r\n"
           "       " + kOrdemCompra + "\r\n"
           "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "  JOIN VORNA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\r\n" + kCategoria +
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
           "   AND NOT EXISTS (SELECT 1 FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
           "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\r\n" + kSemAcerto +
           "UNION ALL\r\n"
           "SELECT " + colunas + ", V.VALOR_PAGO,\r\n"
           "       NVL((SELECT SUM(V2.VALOR_PAGO) FROM VORNA_MAT.VENCIMENTOS_NOTA V2\r\n"
           "              JOIN VORNA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR\r\n"
           "             WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND A.ORIGEM = 'A'), 0) ADIANTAMENTO,\r\n"
           "       " + kOrdemCompra + "\r\n"
           "  FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
           "  JOIN VORNA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\r\n" + kCategoria +
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n" + kSemAcerto +
           "UNION ALL\r\n"
           "SELECT " + colunas + ", AF.VALOR VALOR_PAGO,\r\n"
           "       NVL((SELECT SUM(AF2.VALOR_ADIANTAMENTO) FROM VORNA_PEC.ACERTO_FORMA_PAGAMENTO AF2\r\n"
           "             WHERE AF2.ID_ACERTO = A.ID_ACERTO), 0) ADIANTAMENTO,\r\n"
           "       A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA_ACERTO, 'DD/MM/YYYY') ORDEM_COMPRA\r\n"
           "  FROM VORNA_PEC.ACERTO_FORMA_PAGAMENTO AF\r\n"
           "  JOIN VORNA_PEC.ACERTO A ON A.ID_ACERTO = AF.ID_ACERTO\r\n"
           "  JOIN VORNA_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO\r\n"
           "  JOIN VORNA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\r\n" + kCategoria +
           " WHERE AF.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
}

// An advance title the balance counts: origin A, not refused, distributed over existing
// commitments, and no travel advance.
constexpr const char* kAdiantamento =
    " WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\r\n"
    "   AND EXISTS (SELECT 1 FROM VORNA_FIN.CUSTO_TITULO_PAGAR CT\r\n"
    "                 JOIN VORNA_GER.EMPENHO E ON E.CODIGO_EMPENHO = CT.CODIGO_EMPENHO\r\n"
    "                WHERE CT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VORNA_VEN.ADIANTAMENTO_VIAGEM AV\r\n"
    "                    WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n";
// Written to follow EXISTS or NOT EXISTS, and tied to the outer title through alias T, which the
// enclosing select must provide.
constexpr const char* kVencimentosDoTitulo =
    "(SELECT 1 FROM VORNA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";
// Same use as the one above. An advance row that has no refund row linked to it does not count,
// because the inner join drops it.
constexpr const char* kResarcimentos =
    "(SELECT 1 FROM VORNA_FIN.ADIANTAMENTO_FORNECEDOR AF\r\n"
    "          JOIN VORNA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\r\n"
    "         WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";

// The six sources of the balance, each giving the advance value and what it compensated or had
// refunded; summed per advance value.
std::string SqlTotal() {
    // This filter ends each branch's joins with a WHERE, so further conditions are added after it
    // with AND. The fifth branch, over PAGAMENTO_TIT_COM_ADIANTAMENTO, filters by key only and
    // does not test origin, approval or commitments.
    const std::string a = kAdiantamento;
    // Used negated in the fourth and sixth branches. Due-date payments are already summed by the
    // second branch, so without this test the named invoice would be counted on top of them.
    const std::string vencimentos = kVencimentosDoTitulo;
    // UNION ALL matters: a plain UNION would merge two equal payments of 300 into one. An advance
    // of 1000 with due-date payments of 300 and 200 gives T_COMPENSADO 500 and SALDO 500; if the
    // company's advance occurrence is recorded, the third branch adds the remaining 500 and SALDO
    // becomes 0. A named invoice of 1200 compensates at most the 1000, one of 800 leaves 200. A
    // refund receivable of 400 with 150 open counts 250. The last branch adds zeros, so an
    // untouched advance still gets a row.
    return "SELECT VALOR_ADIANTAMENTO, SUM(T_COMPENSADO) T_COMPENSADO, SUM(T_RESARCIDO) T_RESARCIDO,\r\n"
           "       VALOR_ADIANTAMENTO - (SUM(T_COMPENSADO) + SUM(T_RESARCIDO)) SALDO\r\n"
           "  FROM (SELECT AF.VALOR_ADIANTAMENTO, 0 T_COMPENSADO,\r\n"
           "               TR.VALOR - VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER, SYSDATE) T_RESARCIDO\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "          JOIN VORNA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "          JOIN VORNA_FIN.ADIANTAMENTO_RESARCIMENTO AR ON AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\r\n"
           "          JOIN VORNA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER\r\n" + a +
           "        UNION ALL\r\n"
           "        SELECT T.VALOR, V.VALOR_PAGO, 0\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "          JOIN VORNA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n" + a +
           "        UNION ALL\r\n"
           "        SELECT T.VALOR, T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO) FROM VORNA_MAT.VENCIMENTOS_NOTA V\r\n"
           "                                        WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0), 0\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "          JOIN VORNA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n" + a +
           "           AND EXISTS (SELECT 1 FROM VORNA_FIN.HISTORICO_OCORRENCIA H\r\n"
           "                        WHERE H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "                          AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO)\r\n"
           "        UNION ALL\r\n"
           "        SELECT T.VALOR, LEAST(N.VALOR_TOTAL, T.VALOR), 0\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "          JOIN VORNA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\r\n" + a +
           "           AND NOT EXISTS " + vencimentos + "\r\n"
           "        UNION ALL\r\n"
           "        SELECT T.VALOR, PA.VALOR_PAGO, 0\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "          JOIN VORNA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA ON PA.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "         WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave\r\n"
           "        UNION ALL\r\n"
           "        SELECT T.VALOR, 0, 0\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n" + a +
           "           AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL AND NOT EXISTS " + vencimentos + "\r\n"
           "           AND NOT EXISTS " + kResarcimentos + ")\r\n"
           " GROUP BY VALOR_ADIANTAMENTO";
}

// Read from the advance's side: the parameter is the advance, and the rows are the titles it paid.
// A title whose supplier is not found stays in the list with an empty name.
constexpr const char* kTipoBaixa =
    "SELECT PA.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, PA.DATA DATA_BAIXA, F.RAZAO_SOCIAL, PA.VALOR_PAGO\r\n"
    "  FROM VORNA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
    " WHERE PA.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE\r\n"
    " ORDER BY PA.DATA, PA.SEQUENCIAL_TITULO_PAGAR";

// The opposite direction of kTipoBaixa: the parameter is the paid title and the rows are the
// advances. TOTAL_PAGO is the title's sum repeated on each row, so advances of 200 and 300 both
// show 500.
constexpr const char* kTitulosAdiantamento =
    "SELECT A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO, A.VALOR, PA.DATA DATA_BAIXA, F.RAZAO_SOCIAL, PA.VALOR_PAGO,\r\n"
    "       (SELECT SUM(P2.VALOR_PAGO) FROM VORNA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P2\r\n"
    "         WHERE P2.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_PAGAR) TOTAL_PAGO\r\n"
    "  FROM VORNA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO PA\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = PA.SEQUENCIAL_TITULO_ADIANTAMENTO\r\n"
    "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\r\n"
    " WHERE PA.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    " ORDER BY PA.DATA, A.SEQUENCIAL_TITULO_PAGAR";

// A DATA_BAIXA before 1900 is shown as empty. A RETORNO code outside the four listed gives null,
// because DECODE has no default here.
constexpr const char* kHistoricoCancelamentoPagFor =
    "SELECT H.SEQUENCIAL_PAGAMENTO, H.DATA_PAGAMENTO, H.MODALIDADE_PAGAMENTO,\r\n"
    "       DECODE(H.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado') RETORNO,\r\n"
    "       H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO,\r\n"
    "       CASE WHEN H.DATA_BAIXA < TO_DATE('01/01/1900', 'DD/MM/YYYY') THEN NULL ELSE H.DATA_BAIXA END DATA_BAIXA\r\n"
    "  FROM VORNA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\r\n"
    " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    " ORDER BY H.DATA_CANCELAMENTO DESC";

// Creation has order 0 and an approval 1 plus its key, so creation comes first and the approvals
// follow in key order; key 57 sorts as 58. The date only separates equal orders. A null or
// unlisted TIPO reads 'Pendente'.
constexpr const char* kHistoricoAprovacao =
    "SELECT 0 ORDEM, 'Criação' TIPO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    "UNION ALL\r\n"
    "SELECT 1 + NVL(A.ID_TITULO_PAGAR_APROVACAO, 0),\r\n"
    "       DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),\r\n"
    "       A.USUARIO, A.DATA\r\n"
    "  FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    " ORDER BY 1, 4";

// A null or zero company matches all the parameter rows and takes the highest count. MAX without
// grouping returns one row even when nothing matches, and the outer NVL makes it 1, so the caller
// can read the field without testing for an empty result.
constexpr const char* kParametros =
    "SELECT /*PRG #4044*/ NVL(MAX(NVL(P.QTDE_APROVACAO_FINANCEIRA, 1)), 1) QTDE_APROVACAO_FINANCEIRA\r\n"
    "  FROM VORNA_FIN.PARAMETROS P\r\n"
    " WHERE NVL(:CODIGO_EMPRESA, 0) = 0 OR P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Only the destination side is searched, so a row here means that the title came out of a
// conversion. PrazoMinimoVencimento uses that to exempt it.
constexpr const char* kConversao =
    "SELECT /*PRG #4044*/ I.SEQUENCIAL_ITEM_CONVERSAO, I.SEQUENCIAL_CONVERSAO, I.SEQUENCIAL_TITULO_ORIGEM,\r\n"
    "       I.SEQUENCIAL_TITULO_DESTINO, I.VALOR\r\n"
    "  FROM VORNA_FIN.ITEM_CONVERSAO_PAGAR I WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR";

// The titles of one side of a conversion: `lado` names the item's title column, `valor` the
// value shown (the item's for origins, the title's for destinations).
std::string SqlConversao(const char* lado, const char* valor) {
    // Both arguments are pasted into the SQL text and not bound, so they must stay constants from
    // the code, as in CriaConsultas. The quoted aliases are the field names: "Chave" is used by
    // the Locate in AbreConversao and by the row painting, "Valor" by the number format, and
    // renaming one here breaks those lookups.
    return std::string(
               "SELECT T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\", T.DATA_EMISSAO \"Emissão\",\r\n"
               "       T.DATA_VENCIMENTO \"Vencimento\", ") + valor +
           " \"Valor\", T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\",\r\n"
           "       T.NUMERO_TITULO \"Número Título\", C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\"\r\n"
           "  FROM VORNA_FIN.ITEM_CONVERSAO_PAGAR I\r\n"
           "  JOIN VORNA_FIN.CONVERSAO_TITULO_PAGAR C ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO\r\n"
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I." + lado + "\r\n"
           "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           " WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO\r\n"
           " ORDER BY T.SEQUENCIAL_TITULO_PAGAR";
}

// Gives the CNPJ mask for 'J', the CPF mask for 'F' and null for other values.
constexpr const char* kAux =
    "SELECT DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF) MASCARA FROM VORNA.CONFIG_VORNA";

// User names are compared in upper case on both sides. The outer join still returns the place when
// its company row is not found, with an empty name.
constexpr const char* kLocalCobranca =
    "SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL\r\n"
    "  FROM VORNA_FIN.PARAMETRO_LOCAL_COBRANCA P\r\n"
    "  LEFT JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL\r\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND UPPER(P.USUARIO) = UPPER(:USUARIO)";

// Payable transactions of the title set against a receivable of the supplier (as client) under a
// compensation ('CD') settlement kind.
constexpr const char* kCompensacoes =
    "SELECT /*PRG #4044*/ COUNT(*)\r\n"
    "  FROM VORNA_FIN.TRANSACAO_TITULO_PAGAR TTP\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = TTP.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VORNA_FIN.TRANSACAO_LIQUIDACAO TL ON TL.ID_TRANSACAO_LIQUIDACAO = TTP.ID_TRANSACAO_LIQUIDACAO\r\n"
    "  JOIN VORNA_FIN.TRANSACAO_RECEBER_PAGAR TRP ON TRP.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO\r\n"
    "  JOIN VORNA_FIN.RECEBIMENTO_FATURA RF ON RF.SEQUENCIAL_RECEBIMENTO_FATURA = TRP.SEQUENCIAL_RECEBIMENTO_FATURA\r\n"
    "  JOIN VORNA_FIN.TRANSACAO_TIPO_BAIXA TTB ON TTB.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO\r\n"
    "                                        AND TTB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA\r\n"
    "  JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA\r\n"
    "  JOIN VORNA_FIN.TITULO_RECEBER TR ON TR.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\r\n"
    "  JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR AND F.ID_ENTIDADE = C.ID_ENTIDADE\r\n"
    " WHERE TTP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND TB.TIPO = 'CD'";

// The shortest term of the company's parameters, and of the commitments of the stored cost rows
// (-1 when none has one).
constexpr const char* kPrazoEmpresa =
    "SELECT /*PRG #4044*/ NVL(P.DIAS_MINIMO_VENCIMENTO, 0) DIAS_MINIMO_VENCIMENTO,\r\n"
    "       TRUNC(T.DATA_VENCIMENTO) - TRUNC(T.DATA_EMISSAO) DIAS\r\n"
    "  FROM VORNA_FIN.PARAMETROS P, VORNA_FIN.TITULO_PAGAR T\r\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA_LOCAL AND T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
// The -1 is needed because 0 is a valid answer: a commitment term of 0 replaces the company's
// term, while -1 leaves it in force. Cost rows whose commitment has no parameter row are dropped
// by the inner join.
constexpr const char* kPrazoEmpenho =
    "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)\r\n"
    "  FROM VORNA_FIN.CUSTO_TITULO_PAGAR C\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VORNA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
    "  JOIN VORNA_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO\r\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";

// A title without a key yields null here, and an SQL equality with null matches no row, so queries
// filtered by the key alone come back empty.
Variant Chave(TDataSet& titulo) { return titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant(); }

}  // namespace

// Nothing is opened here; the Abre methods below do that with the title's key. Number formats are
// set in AfterOpen because the fields exist only once the query is open, and so they are applied
// again after a reopen.
void TF_Titulo_Pagar_Detalhe::CriaConsultas() {
    Q_NotaEntrada = Consulta(this, "Q_NotaEntrada", SqlNotaEntrada(), &DS_NotaEntrada, "DS_NotaEntrada");
    Q_NotaEntrada->AfterOpen = [](TDataSet* d) { Formata(d, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, ",0.00"); };
    Q_Total = Consulta(this, "Q_Total", SqlTotal(), &DS_Total, "DS_Total");
    Q_Total->AfterOpen = [](TDataSet* d) {
        Formata(d, {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"}, "##,###,##0.00");
    };
    Q_TipoBaixa = Consulta(this, "Q_TipoBaixa", kTipoBaixa, &DS_TipoBaixa, "DS_TipoBaixa");
    Q_TipoBaixa->AfterOpen = [](TDataSet* d) { Formata(d, {"VALOR_PAGO"}, ",0.00"); };
    Q_TitulosAdiantamento =
        Consulta(this, "Q_TitulosAdiantamento", kTitulosAdiantamento, &DS_TitulosAdiantamento, "DS_TitulosAdiantamento");
    // The part after the semicolon is the format for negative values, which keeps the minus sign
    // in front.
    Q_TitulosAdiantamento->AfterOpen = [](TDataSet* d) { Formata(d, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, ",0.00;-,0.00"); };
    Q_HistoricoCancelamentoPagFor = Consulta(this, "Q_HistoricoCancelamentoPagFor", kHistoricoCancelamentoPagFor,
                                             &DS_HistoricoCancelamentoPagFor, "DS_HistoricoCancelamentoPagFor");
    Q_HistoricoAprovacao = Consulta(this, "Q_HistoricoAprovacao", kHistoricoAprovacao, &DS_HistoricoAprovacao, "DS_HistoricoAprovacao");
    // Created without a data source, as are Q_Conversao and Q_Aux: their values are read by code
    // and not shown by bound controls.
    Q_Parametros = Consulta(this, "Q_Parametros", kParametros);
    Q_Conversao = Consulta(this, "Q_Conversao", kConversao);
    Q_ConversaoOrigem = Consulta(this, "Q_ConversaoOrigem", SqlConversao("SEQUENCIAL_TITULO_ORIGEM", "I.VALOR"),
                                 &DS_ConversaoOrigem, "DS_ConversaoOrigem");
    Q_ConversaoDestino = Consulta(this, "Q_ConversaoDestino", SqlConversao("SEQUENCIAL_TITULO_DESTINO", "T.VALOR"),
                                  &DS_ConversaoDestino, "DS_ConversaoDestino");
    // Both sides carry the same quoted "Valor" field, whatever expression feeds it, so one format
    // serves the two.
    for (TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino})
        q->AfterOpen = [](TDataSet* d) { Formata(d, {"Valor"}, ",0.00;-,0.00"); };
    Q_Aux = Consulta(this, "Q_Aux", kAux);
}

// A title that meets none of the six sources, such as an ordinary one never used as an advance,
// opens this query without rows.
void TF_Titulo_Pagar_Detalhe::AbreTotal() { Reabre(*Q_Total, "Chave", Chave(*MainTable)); }

// Also decides whether the invoice attachments button can be used. The titles settled by an
// advance are opened for any title; LayoutNotaEntrada hides their box when the title is not an
// advance.
void TF_Titulo_Pagar_Detalhe::AbreNotaEntrada() {
    Reabre(*Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", Chave(*MainTable));
    B_AnexosNotaEntrada->SetEnabled(!Q_NotaEntrada->IsEmpty());
    Reabre(*Q_TipoBaixa, "CHAVE", Chave(*MainTable));
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricoCancelamentoPagFor() {
    Reabre(*Q_HistoricoCancelamentoPagFor, "SEQUENCIAL_TITULO_PAGAR", Chave(*MainTable));
    TabSheet7->TabVisible = !Q_HistoricoCancelamentoPagFor->IsEmpty();
}

void TF_Titulo_Pagar_Detalhe::AbreHistoricoAprovacao() {
    // The parameters are opened first because they alone decide whether the tab is seen: with 1
    // approval required it is hidden even if the history has rows, with 2 it is shown.
    Reabre(*Q_Parametros, "CODIGO_EMPRESA", MainTable->FieldByName("CODIGO_EMPRESA")->AsVariant());
    Reabre(*Q_HistoricoAprovacao, "SEQUENCIAL_TITULO_PAGAR", Chave(*MainTable));
    tbsHistoricoAprovacao->TabVisible = Q_Parametros->FieldByName("QTDE_APROVACAO_FINANCEIRA")->AsFloat() > 1;
}

// The conversion the title is part of (the first by its key). A conversion always has destination
// titles, so the page shows only to one of them: an origin title does not see it.
void TF_Titulo_Pagar_Detalhe::AbreConversao() {
    // MIN returns null when the title is in no conversion. Both queries then open empty, the
    // Locate below fails and the page is hidden, so no separate test is needed.
    const Variant conversao =
        Valor("SELECT /*PRG #4044*/ MIN(SEQUENCIAL_CONVERSAO) FROM VORNA_FIN.ITEM_CONVERSAO_PAGAR\r\n"
              " WHERE SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL_TITULO_PAGAR OR SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_PAGAR",
              "SEQUENCIAL_TITULO_PAGAR", Chave(*MainTable));
    Reabre(*Q_ConversaoOrigem, "SEQUENCIAL_CONVERSAO", conversao);
    Reabre(*Q_ConversaoDestino, "SEQUENCIAL_CONVERSAO", conversao);
    // Locate serves as the test and also leaves the destination grid on the title's own row.
    tbs_Conversao->TabVisible = Q_ConversaoDestino->Locate("Chave", Chave(*MainTable));
}

void TF_Titulo_Pagar_Detalhe::AbreTitulosAdiantamento() {
    Reabre(*Q_TitulosAdiantamento, "SEQUENCIAL_TITULO_PAGAR", Chave(*MainTable));
    tabTitulosAdiantamento->TabVisible = !Q_TitulosAdiantamento->IsEmpty();
}

// An advance shows its balance and the titles it settled under the invoices; any other title
// only its invoices.
void TF_Titulo_Pagar_Detalhe::LayoutNotaEntrada() {
    // The boxes' visibility, the invoice box's alignment and the caption are set for either kind
    // of title, so the method can run again when another title is shown.
    const bool adiantamento = MainTable->FieldByName("ORIGEM")->AsString() == "A";
    p_Total->SetVisible(adiantamento);
    gbTipoBaixa->SetVisible(adiantamento);
    if (adiantamento) {
        gbNotaEntrada->Align = TAlign::alTop;
        // A top-aligned box keeps its own height, which is why it is set here; the settled titles'
        // box then fills what is left below it.
        gbNotaEntrada->Height = 132;
        gbTipoBaixa->Align = TAlign::alClient;
        TabSheet6->SetCaption("Compensação");
    } else {
        gbNotaEntrada->Align = TAlign::alClient;
        TabSheet6->SetCaption("Nota Entrada");
    }
}

// COUNT returns a row even when nothing matches, so a title without compensations gives 0 and
// hides the panel.
void TF_Titulo_Pagar_Detalhe::MostraOrdemVenda() {
    pnlOrdemVenda->SetVisible(Numero(Valor(kCompensacoes, "SEQUENCIAL_TITULO_PAGAR", Chave(*MainTable))) > 0);
}

void TF_Titulo_Pagar_Detalhe::HabilitaDataEmissao() {
    // Without a list form to ask, the date stays disabled. The colour follows the same flag, so
    // the editor looks as it behaves.
    const bool habilita = Lista() && Lista()->habilitarDataEmissao(MainTable);
    DBDateEdit1->SetEnabled(habilita);
    DBDateEdit1->Color = habilita ? clWindow : clBtnFace;
}

// An invoice title of a company with a collection place set for the user takes it (a new title,
// or one without a place) and keeps it locked; without one the place stays free.
void TF_Titulo_Pagar_Detalhe::SugereLocalCobranca() {
    TDataSet& t = *MainTable;
    // Titles of another origin leave here, before the query, with the place's editor and button
    // untouched.
    if (t.FieldByName("ORIGEM")->AsString() != "M") return;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kLocalCobranca);
    q.ParamByName("CODIGO_EMPRESA").SetAsVariant(t.FieldByName("CODIGO_EMPRESA")->AsVariant());
    q.ParamByName("USUARIO").SetAsString(Trim(RetornaUsuarioBanco()));
    q.Open();
    // The flag decides the lock, and only in part the copy: if the parameter says place 3 and a
    // stored title already has 7, the title keeps 7 but the editor and button are locked all the
    // same.
    const bool sugerido = !q.IsEmpty();
    if (sugerido && (t.State() == dsInsert || Numero(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant()) == 0)) {
        // A stored title without a place is put in edit by this, so merely showing it can leave a
        // change waiting to be saved.
        if (!Editando()) t.Edit();
        t.FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsVariant(q.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
        // The name is copied together with the code so that the two shown values belong to the
        // same place.
        t.FieldByName("RAZAO_SOCIAL_LOCAL")->SetAsVariant(q.FieldByName("RAZAO_SOCIAL")->AsVariant());
    }
    DBEdit13->SetEnabled(!sugerido);
    DBEdit13->Color = sugerido ? clMenu : clWindow;
    B_Local->SetEnabled(!sugerido);
}

// Returns 0 when there is nothing to object to, otherwise the minimum term in days that the title
// misses. The days are counted from the dates stored in the table, not from those on screen, so
// values not yet saved do not take part.
int TF_Titulo_Pagar_Detalhe::PrazoMinimoVencimento() {
    TDataSet& t = *MainTable;
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText(kPrazoEmpresa);
    q.ParamByName("CODIGO_EMPRESA_LOCAL").SetAsVariant(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsVariant());
    q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsVariant(Chave(t));
    q.Open();
    // With no parameter row for the place's company, both the minimum and the days start at 0.
    int minimo = q.IsEmpty() ? 0 : static_cast<int>(Numero(q.Fields().Fields(0)->AsVariant()));
    const int dias = q.IsEmpty() ? 0 : static_cast<int>(Numero(q.Fields().Fields(1)->AsVariant()));
    if (!TemAlteracoes()) return 0;
    const int empenho = static_cast<int>(Numero(Valor(kPrazoEmpenho, "SEQUENCIAL_TITULO_PAGAR", Chave(t))));
    // The commitment's term replaces the company's, even when it is shorter. With 7 days and a
    // company term of 10, no commitment term (-1) returns 10, a term of 5 passes and returns 0, a
    // term of 15 returns 15, and a term of 0 switches the check off.
    if (empenho >= 0) minimo = empenho;
    if (minimo <= 0 || dias >= minimo) return 0;
    Reabre(*Q_Conversao, "SEQUENCIAL_TITULO_PAGAR", Chave(t));
    // A title that came out of a conversion is exempt. So is one with edits not yet posted, since
    // the stored dates just compared may no longer be the ones the user sees.
    if (!Q_Conversao->IsEmpty() || t.Modified()) return 0;
    return minimo;
}

void TF_Titulo_Pagar_Detalhe::ConversaoDrawColumnCell(TObject* sender, int, TColumn*, const TGridDrawState& state,
                                                       TCellStyle& style) {
    // The cast gives null for a sender that is not a grid; the tests below allow for that and the
    // cell gets the plain style.
    auto* grade = dynamic_cast<TDBGrid*>(sender);
    // The focused selected cell gets white text to stand out on the highlight, and leaving here
    // keeps the navy of the title's own row from being applied over it.
    if (grade && state.selected && state.focused) {
        style.FontColor = clWhite;
        return;
    }
    // While a row is painted, the grid's dataset stands on that row, so "Chave" read below is the
    // key of the row being drawn and not of the one the user selected.
    TDataSet* d = grade && grade->DataSource() ? grade->DataSource()->DataSet() : nullptr;
    const bool proprio = d && MainTable && Numero(d->FieldByName("Chave")->AsVariant()) ==
                                               Numero(MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
    // Both outcomes set colour and weight, so a row of another title is drawn in plain black even
    // if the style arrives with other values.
    style.FontColor = proprio ? clNavy : clBlack;
    style.FontStyle = proprio ? static_cast<unsigned>(fsBold) : 0u;
}

}  // namespace vorna
