// The statements of the payment receipts. A title's party is the client it pays back when it
// has one, else its supplier: a kind ('C' or 'F') and a code, since a client and a supplier may
// share a code. The receipts read the titles chosen in the payables browser (key list 0) of the
// companies the user may see.
#include <string>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamentoKit.h"

namespace vorna::recibo_pagar {

namespace {

constexpr const char* kEscolhidos =
    "   AND T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)\r\n";

// The party of the title T: its kind and its code.
constexpr const char* kTipoFavorecido = "CASE WHEN T.CODIGO_CLIENTE IS NULL THEN 'F' ELSE 'C' END";
constexpr const char* kCodigoFavorecido = "NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)";

// The chosen titles of the party :TIPO_FAVORECIDO, :CODIGO_FORNECEDOR.
std::string DoFavorecido() {
    return std::string(kEscolhidos) + "   AND " + kCodigoFavorecido + " = :CODIGO_FORNECEDOR\r\n   AND " +
           kTipoFavorecido + " = :TIPO_FAVORECIDO\r\n";
}

// The settlement kinds whose payments the receipts of a date count.
constexpr const char* kTipoPaga = "TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')";

// The company's columns; the report's query adds its formatted numbers.
constexpr const char* kEmpresa =
    "SELECT E.CODIGO_EMPRESA,\r\n"
    "       E.RAZAO_SOCIAL,\r\n"
    "       E.UF,\r\n"
    "       E.ENDERECO || ' ' || E.NUMERO \"Filial\",\r\n"
    "       E.CIDADE || '-' || E.CEP \"Endereço\",\r\n"
    "       E.CIDADE,\r\n"
    "       E.CIDADE || ' - ' || E.UF CIDADE_UF,\r\n"
    "       E.FONE FAX,\r\n"
    "       E.CGC,\r\n"
    "       E.INSCRICAO_ESTADUAL";

constexpr const char* kEmpresaFormatada =
    ",\r\n"
    "       CASE WHEN E.TIPO_PESSOA = 'J' THEN VORNA.FORMATA_CNPJ(E.CGC) ELSE VORNA.FORMATA_CPF(E.CGC) END CGC_FORMATADO,\r\n"
    "       VORNA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, E.TIPO_PESSOA, E.UF) INSCRICAO_ESTADUAL_FORMATADO";

constexpr const char* kDaEmpresa =
    "\r\n  FROM VORNA_FIS.EMPRESA E\r\n"
    " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The party of a title (T) and its company (E): the client's data for a title that pays a
// client back (no bank account then), else the supplier's.
std::string Favorecido() {
    return std::string("       ") + kCodigoFavorecido + " CODIGO_FORNECEDOR,\r\n       " + kTipoFavorecido +
           " TIPO_FAVORECIDO,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.TIPO_PESSOA ELSE C.TIPO_PESSOA END TIPO_PESSOA,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.RAZAO_SOCIAL ELSE C.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.ENDERECO || ' ' || F.NUMERO\r\n"
           "            ELSE C.ENDERECO || ' ' || C.NUMERO END ENDERECO_FORNECEDOR,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.UF ELSE C.UF END UF,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CIDADE ELSE C.CIDADE END CIDADE_FORNECEDOR,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CGC ELSE C.CGC END CNPJ,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.FONE ELSE C.FONE END FONE,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END\r\n"
           "            CONTA_CORRENTE_FORNECEDOR,\r\n"
           "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\r\n"
           "       E.CIDADE CIDADE_EMPRESA,\r\n";
}

// The net value: the title's payments while the form lists the net values ("N").
constexpr const char* kLiquido =
    "DECODE(:LISTA_VALOR_LIQUIDADO, 'N', VORNA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR))";

// A late title's charges and an early one's daily discount, counted from today.
std::string Encargos() {
    return std::string(
               "       CASE WHEN TRUNC(SYSDATE) > TRUNC(T.DATA_VENCIMENTO_ORIGINAL)\r\n"
               "            THEN (TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO_ORIGINAL)) * NVL(T.MORA_DIARIA, 0) ELSE 0 END MORA,\r\n"
               "       NVL(T.VALOR_JUROS, 0) JUROS,\r\n"
               "       CASE WHEN T.VALOR = ") +
           kLiquido +
           " THEN 0\r\n"
           "            ELSE (NVL(T.DATA_BAIXA, SYSDATE) - T.DATA_VENCIMENTO) * NVL(T.DESCONTO, 0) END DESCONTO,\r\n"
           "       NVL(T.ABATIMENTO, 0) ABATIMENTO,\r\n"
           "       CASE WHEN TRUNC(T.DATA_VENCIMENTO_ORIGINAL) > TRUNC(SYSDATE)\r\n"
           "            THEN NVL(T.DESCONTO_DIARIO, 0) * (TRUNC(T.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE)) ELSE 0 END\r\n"
           "            DESCONTO_DIARIO,\r\n";
}

// The title's party, company and permission joins.
std::string Juncoes(const char* titulos) {
    return std::string("  FROM ") + titulos +
           " T\r\n"
           "  JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
           "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
           " WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS)\r\n" +
           kEscolhidos;
}

constexpr const char* kCgc =
    "       CASE WHEN X.TIPO_PESSOA = 'J' THEN VORNA.FORMATA_CNPJ(X.CNPJ) ELSE VORNA.FORMATA_CPF(X.CNPJ) END CGC,\r\n";

constexpr const char* kColunasFavorecido =
    "X.CODIGO_FORNECEDOR, X.TIPO_FAVORECIDO, X.TIPO_PESSOA, X.RAZAO_SOCIAL_FORNECEDOR, X.ENDERECO_FORNECEDOR, X.UF, X.CIDADE_FORNECEDOR,\r\n"
    "       X.CNPJ, X.FONE, X.CODIGO_BANCO, X.CODIGO_AGENCIA, X.CONTA_CORRENTE_FORNECEDOR, X.RAZAO_SOCIAL_EMPRESA,\r\n"
    "       X.CIDADE_EMPRESA";

// A payment by bank movement (P) of a title (T): its kind (TB), movement (M) and bank (B).
constexpr const char* kPagamentoBanco =
    "  FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  LEFT JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\r\n"
    "  LEFT JOIN VORNA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\r\n"
    "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\r\n";

// A payment without bank movement (PF) of a title (T): its kind (TB) and the title's species (ET).
constexpr const char* kPagamentoFatura =
    "  FROM VORNA_FIN.PAGAMENTO_FATURA PF\r\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  LEFT JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PF.CODIGO_TIPO_BAIXA\r\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n";

// The payments of a title (alias T), by bank movement and without one, of the kinds that pay
// titles: their DATA and kind, one row each.
constexpr const char* kPagamentosQuePagam =
    "SELECT P.SEQUENCIAL_TITULO_PAGAR, P.DATA, P.CODIGO_TIPO_BAIXA FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
    " UNION ALL\r\n"
    "SELECT F.SEQUENCIAL_TITULO_PAGAR, F.DATA, F.CODIGO_TIPO_BAIXA FROM VORNA_FIN.PAGAMENTO_FATURA F";

// How many of them there are: `condicao` over their DATA (alias P2).
std::string PagamentosDoTitulo(const std::string& condicao) {
    return std::string("(SELECT COUNT(*) FROM (") + kPagamentosQuePagam +
           ") P2\r\n"
           "          JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P2.CODIGO_TIPO_BAIXA\r\n"
           "         WHERE P2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND " +
           kTipoPaga + condicao + ")";
}

// The species of the title (T) and its number: the document of a payment without movement.
constexpr const char* kDocumentoTitulo = "'(' || ET.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO";

// A reversal of payments of a title (EPT, EP) and one of its movements (alias M, joined on `movimento`).
std::string Estorno(const char* movimento, const char* data, const char* sinal) {
    return std::string("SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO DOCUMENTO, ") + data +
           " DATA, " + sinal +
           "EPT.VALOR_LIQUIDO VALOR_LIQUIDO\r\n"
           "  FROM VORNA_FIN.ESTORNO_PAGAMENTO_TITULO EPT\r\n"
           "  JOIN VORNA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO\r\n"
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  LEFT JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = EPT.CODIGO_TIPO_BAIXA\r\n"
           "  LEFT JOIN VORNA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP." +
           movimento + "\r\n WHERE 1 = 1\r\n" + DoFavorecido();
}

// Every payment event of the party's chosen titles: description, document, date, net value.
// The payments by bank movement and without one, the reversed payments (with the reversed
// movement) and their reversals (with the movement they generated, taking the value back), and
// the occurrences that add a value to the title.
std::string Eventos() {
    return std::string("SELECT TB.DESCRICAO, '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO DOCUMENTO,\r\n"
                       "       P.DATA, P.VALOR_LIQUIDO\r\n") +
           kPagamentoBanco + " WHERE 1 = 1\r\n" + DoFavorecido() +
           "UNION ALL\r\n"
           "SELECT TB.DESCRICAO, " + kDocumentoTitulo + " DOCUMENTO, PF.DATA, PF.VALOR_LIQUIDO\r\n" + kPagamentoFatura +
           " WHERE 1 = 1\r\n" + DoFavorecido() + "UNION ALL\r\n" + Estorno("ID_MOVIMENTO_ESTORNADO", "M.DATA", "") +
           "UNION ALL\r\n" + Estorno("ID_MOVIMENTO_GERADO", "EP.DATA", "-") +
           "UNION ALL\r\n"
           "SELECT OP.DESCRICAO, '(OCOR.)' DOCUMENTO, HO.DATA, " + titulo_pagar::SqlValorComplemento("HO.COMPLEMENTO") +
           " VALOR_LIQUIDO\r\n"
           "  FROM VORNA_FIN.HISTORICO_OCORRENCIA HO\r\n"
           "  JOIN VORNA_FIN.OCORRENCIA_PAGAR OP ON OP.ID_OCORRENCIA_PAGAR = HO.ID_OCORRENCIA_PAGAR\r\n"
           "  JOIN VORNA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = HO.SEQUENCIAL_TITULO_PAGAR\r\n"
           " WHERE OP.COMPLEMENTO = 1 AND OP.TIPO_COMPLEMENTO = 'N' AND OP.ATUALIZA_TITULO = 1\r\n"
           "   AND OP.CAMPO_MODIFICACAO = 'A'\r\n" +
           DoFavorecido();
}

// The party's (X) chosen titles' `coluna` (alias T), in the order they were entered, joined by
// ", "; with :data, only the titles paid that day.
std::string ListaDoFavorecido(const char* coluna) {
    return std::string("(SELECT LISTAGG(") + coluna +
           ", ', ') WITHIN GROUP (ORDER BY T.SEQUENCIAL_TITULO_PAGAR)\r\n"
           "          FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "         WHERE " + kCodigoFavorecido + " = X.CODIGO_FORNECEDOR AND " + kTipoFavorecido +
           " = X.TIPO_FAVORECIDO\r\n" + kEscolhidos +
           "           AND (:data IS NULL OR EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
           "                WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = :data)))";
}

}  // namespace

std::string SqlEmpresa() { return std::string(kEmpresa) + kEmpresaFormatada + kDaEmpresa; }

std::string SqlFirma() { return std::string(kEmpresa) + kDaEmpresa; }

std::string SqlRecibo() {
    return std::string(
               "SELECT TO_CHAR( nvl(:data, SYSDATE) ,'DD') ||' de '||trim(TO_CHAR( nvl(:data, SYSDATE),'MONTH',"
               "'NLS_DATE_LANGUAGE=PORTUGUESE')) ||' de '|| TO_CHAR(nvl(:data, sysdate),'YYYY') ATUAL_EMISSAO,\r\n"
               "       X.CODIGO_EMPRESA,\r\n"
               "       SUM(X.VALOR_LIQUIDO) VALOR_LIQUIDO,\r\n"
               "       ") +
           kColunasFavorecido + ",\r\n" + kCgc +
           "       SUM(X.MULTA + X.MORA + X.JUROS) ACRESCIMOS,\r\n"
           "       SUM(X.DESCONTO + X.ABATIMENTO + X.DESCONTO_DIARIO) DESCONTOS,\r\n"
           "       " + ListaDoFavorecido("T.NUMERO_TITULO") + " NUMERO_TITULO,\r\n"
           "       TRIM(" + ListaDoFavorecido("TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY')") + ") EMISSAO,\r\n"
           "       " + ListaDoFavorecido("TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY')") + " VENCIMENTO,\r\n"
           "       TRIM(" + ListaDoFavorecido("T.OBSERVACAO") + ") OBSERVACAO,\r\n"
           "       SUM(X.VALOR) VALOR_TOTAL,\r\n"
           "       SUM(SUM(X.VALOR)) OVER (PARTITION BY X.TIPO_FAVORECIDO, X.CODIGO_FORNECEDOR) VALOR_TITULO,\r\n"
           "       X.BAIXA_LIQUIDADA,\r\n"
           "       0 SEQUENCIAL_TITULO_PAGAR\r\n"
           "  FROM (SELECT T.CODIGO_EMPRESA, T.VALOR,\r\n" +
           Favorecido() + "       " + kLiquido +
           " VALOR_LIQUIDO,\r\n"
           "       CASE WHEN TRUNC(SYSDATE) > TRUNC(T.DATA_VENCIMENTO_ORIGINAL) THEN NVL(T.MULTA, 0) ELSE 0 END MULTA,\r\n" +
           Encargos() + "       CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA\r\n" +
           Juncoes("VORNA_FIN.TITULO_PAGAR") +
           "/*CRITERIO-DATA(I)*/\r\n"
           "   AND EXISTS (SELECT 1 FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
           "                WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = :data)\r\n"
           "/*CRITERIO-DATA(F)*/\r\n"
           "       ) X\r\n"
           " GROUP BY X.CODIGO_EMPRESA, " +
           kColunasFavorecido +
           ", X.BAIXA_LIQUIDADA\r\n"
           " ORDER BY X.CODIGO_FORNECEDOR, X.TIPO_FAVORECIDO, X.BAIXA_LIQUIDADA DESC";
}

std::string SqlReciboLayoutA() {
    return std::string("SELECT X.*,\r\n") + kCgc +
           "       upper(x.cidade_empresa)||', '||TO_CHAR(x.data_vencimento,'DD') ||' de '|| "
           "TO_CHAR(x.data_vencimento,'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE') ||' de '|| TO_CHAR(x.data_vencimento,'YYYY') "
           "DATA_VENCIMENTO_DESC,\r\n"
           "       'Recebemos de '||upper(x.razao_social_empresa) RECEBEMOS_DE,\r\n"
           "       X.MULTA + X.MORA + X.JUROS ACRESCIMOS,\r\n"
           "       X.DESCONTO + X.ABATIMENTO + X.DESCONTO_DIARIO DESCONTOS\r\n"
           "  FROM (SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,\r\n" +
           Favorecido() + "       " + kLiquido + " VALOR_LIQUIDO,\r\n" + Encargos() +
           "       CASE WHEN T.VALOR = " + kLiquido +
           " THEN 0\r\n"
           "            ELSE (NVL(T.DATA_BAIXA, SYSDATE) - T.DATA_VENCIMENTO) * NVL(T.MULTA, 0) END MULTA\r\n" +
           Juncoes("VORNA_FIN.V_TITULO_PAGAR") +
           "       ) X\r\n"
           " ORDER BY X.NUMERO_TITULO";
}

// A payment's description: its kind, the document (not for kind 29) and the bank, and its value
// when `comValor` holds.
std::string Descricao(const char* tipo, const char* documento, const char* banco, const char* nomeBanco,
                      const std::string& comValor, const char* valor, const char* cifra) {
    return std::string("CASE WHEN ") + tipo + " = 29\r\n"
           "                    THEN TB.DESCRICAO || ' do Banco ' || " + banco + " || ' - ' || " + nomeBanco + "\r\n"
           "                    ELSE TB.DESCRICAO || ' Nº ' || " + documento + " || ' do Banco ' || " + banco + " || ' - ' || " +
           nomeBanco + " END ||\r\n"
           "               CASE WHEN " + comValor + " THEN ' no valor de ' || " + cifra + " || TO_CHAR(" + valor +
           ", 'FM99G999G990D00') END DESCRICAO,\r\n";
}

std::string SqlHistoricoPagamento() {
    return std::string("SELECT H.*, SUM(H.VALOR_LIQUIDO) OVER () TOTAL_VALOR_LIQUIDO\r\n"
                       "  FROM (SELECT P.DATA DATA_PAGAMENTO, T.DATA_BAIXA, P.VALOR_LIQUIDO,\r\n"
                       "               ") +
           PagamentosDoTitulo("") +
           " QTD_BAIXAS,\r\n               " +
           Descricao("P.CODIGO_TIPO_BAIXA", "M.DOCUMENTO", "B.CODIGO_BANCO", "B.NOME",
                     PagamentosDoTitulo(" AND TRUNC(P2.DATA) = TRUNC(P.DATA)") + " > 1", "P.VALOR_LIQUIDO", "I.CIFRA") +
           "               T.SEQUENCIAL_TITULO_PAGAR,\r\n"
           "               'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO,\r\n"
           "               P.OBSERVACAO,\r\n"
           "               P.SEQUENCIAL_MOVIMENTO_BANCARIO ORDEM\r\n" +
           kPagamentoBanco +
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = NVL(P.MOEDA_PAGAMENTO, T.CODIGO_INDICE)\r\n"
           " WHERE TRUNC(P.DATA) = :Data AND " +
           kTipoPaga + "\r\n" + DoFavorecido() +
           "         UNION ALL\r\n"
           "        SELECT PF.DATA, T.DATA_BAIXA, PF.VALOR_LIQUIDO,\r\n"
           "               " +
           PagamentosDoTitulo("") + " QTD_BAIXAS,\r\n               " +
           Descricao("PF.CODIGO_TIPO_BAIXA", "T.NUMERO_TITULO", "NULL", "NULL", "1 = 1", "PF.VALOR_LIQUIDO", "I.CIFRA") +
           "               T.SEQUENCIAL_TITULO_PAGAR,\r\n"
           "               'Título No. ' || T.NUMERO_TITULO || ': ' NUMERO_TITULO,\r\n"
           "               PF.OBSERVACAO,\r\n"
           "               PF.SEQUENCIAL_PAGAMENTO_FATURA ORDEM\r\n" +
           kPagamentoFatura +
           "  LEFT JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
           " WHERE TRUNC(PF.DATA) = :Data AND " +
           kTipoPaga + "\r\n" + DoFavorecido() +
           "       ) H\r\n"
           " ORDER BY H.SEQUENCIAL_TITULO_PAGAR, H.ORDEM";
}

std::string SqlFormaPagamento() {
    return "SELECT ('Tipo: '||rpad(tabela.descricao,30,' '))tipo,\r\n"
           "       ('Documento: '||rpad(tabela.Documento,35,' '))documento,\r\n"
           "       ('Data: '||to_char(Tabela.Data,'dd/mm/rrrr'))data,\r\n"
           "       ('Valor : '||TO_CHAR(tabela.Valor_Liquido,'FM99G999G990D00'))valor\r\n"
           "  FROM (" +
           Eventos() +
           "       ) tabela\r\n"
           " ORDER BY tabela.Data";
}

std::string SqlPagamento() {
    return "SELECT NVL(SUM(tabela.Valor_Liquido), 0) VALOR_PAGO\r\n"
           "  FROM (" +
           Eventos() + "       ) tabela";
}

std::string SqlUltimoPagamento() {
    return std::string("SELECT MAX(P.DATA) DATA\r\n"
                       "  FROM (") +
           kPagamentosQuePagam +
           ") P\r\n"
           "  JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA\r\n"
           " WHERE P.SEQUENCIAL_TITULO_PAGAR = :TITULO AND " +
           kTipoPaga;
}

}  // namespace vorna::recibo_pagar
