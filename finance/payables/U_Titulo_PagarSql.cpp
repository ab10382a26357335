// The payables browser's statements: the list (every stored column, then the computed ones, the
// optional condition blocks in the outer query and again in the sales-order summary on its own
// aliases) and the update statements of UpdateSQL1, generated from the column table.
#include <string>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "platform/base/Text.h"
#include "platform/db/UpdateSQL.h"

namespace vorna::titulo_pagar {

namespace {

// Generates the SQL text of the payables list and of its insert, update and delete from two
// tables, one of stored columns and one of condition blocks. SqlLista joins the stored columns,
// the computed ones, the joins and the marked block lines into one select, while
// PreparaAtualizacao walks the same column table to write the three update statements. The
// fragments are plain strings that rely on fixed aliases (T, F, ET, CC, CFG, COT, OV), so an alias
// renamed in the FROM clause must be renamed in each fragment using it. Both tables are constant
// and can be read through Colunas and Blocos.
constexpr const char* kEtiqueta = "/*PRG #4043*/";

using A = TArmazena;

// Each row gives the column name, whether the insert writes it, whether the update writes it, and
// how its bind is wrapped. Rows with both flags false, such as DATA_BAIXA, are only listed. The
// key is inserted but never updated, since the update finds its row by it, and OBSERVACAO_PAGFOR
// is written by the update alone. The names go into the SQL as they stand and must be unique,
// because Oracle rejects an insert that names a column twice.
const std::vector<TColuna> kColunas = {
    {"SEQUENCIAL_TITULO_PAGAR", true, false, A::Valor},
    {"CODIGO_OBJETO_CUSTO", true, true, A::Valor},
    {"CODIGO_EMPENHO", true, true, A::Valor},
    {"CODIGO_FORNECEDOR", true, true, A::Valor},
    {"DATA_EMISSAO", true, true, A::Dia},
    {"DATA_VENCIMENTO_ORIGINAL", true, true, A::Dia},
    {"DATA_VENCIMENTO", true, true, A::Dia},
    {"VALOR", true, true, A::Valor},
    {"NUMERO_TITULO", true, true, A::Valor},
    {"MULTA", true, true, A::Zero},
    {"MORA_DIARIA", true, true, A::Zero},
    {"DESCONTO", true, true, A::Valor},
    {"DATA_DESCONTO", true, true, A::Dia},
    {"DATA_BAIXA", false, false, A::Valor},
    {"VALOR_PAGO", false, false, A::Valor},
    {"SEQUENCIAL_ESPECIE_TITULO", true, true, A::Valor},
    {"ORIGEM", true, true, A::Valor},
    {"JUSTIFICATIVA", false, false, A::Valor},
    {"USUARIO_BAIXA", false, false, A::Valor},
    {"ABATIMENTO", true, true, A::Zero},
    {"DESPESAS", true, true, A::Zero},
    {"CODIGO_EMPRESA", true, true, A::Valor},
    {"CODIGO_INDICE", true, true, A::Valor},
    {"NUMERO_TITULO_BANCO", true, true, A::Ponto},
    {"CODIGO_TIPO_BAIXA", false, false, A::Valor},
    {"NUMERO_RECNO_DATAFLEX", false, false, A::Valor},
    {"CODIGO_USUARIO", true, false, A::Valor},
    {"CODIGO_BANCO", true, true, A::Valor},
    {"DESCONTO_DIARIO", true, true, A::Zero},
    {"SEQUENCIAL_NOTA_ENTRADA", true, false, A::Valor},
    {"JUROS_MULTA", true, true, A::Zero},
    {"JUROS_MORA", true, true, A::Zero},
    {"FINALIDADE_CHEQUE", false, false, A::Valor},
    {"OBSERVACAO", true, true, A::Valor},
    {"FINALIDADE_TITULO", false, false, A::Valor},
    {"CODIGO_REPRESENTANTE", false, false, A::Valor},
    {"CODIGO_CLIENTE", false, false, A::Valor},
    {"PEDIDO_CHEQUE", false, false, A::Valor},
    {"CODIGO_BANCO_FORNECEDOR", true, true, A::Valor},
    {"CODIGO_AGENCIA_FORNECEDOR", true, true, A::Valor},
    {"DIGITO_AGENCIA_FORNECEDOR", true, true, A::Valor},
    {"CONTA_CORRENTE_FORNECEDOR", true, true, A::Valor},
    {"DIGITO_CONTA_FORNECEDOR", true, true, A::Valor},
    {"NOSSO_NUMERO", true, true, A::Valor},
    {"ANO_NOSSO_NUMERO", false, false, A::Valor},
    {"STATUS_PAGFOR", false, false, A::Valor},
    {"DATA_BAIXA_PAGFOR", false, false, A::Valor},
    {"CARTEIRA", true, true, A::Valor},
    {"VALOR_DOCUMENTO", true, true, A::ZeroInsercao},
    {"FATOR_VENCIMENTO", true, true, A::Valor},
    {"MODALIDADE_PAGAMENTO", true, true, A::Valor},
    {"CAMPO_LIVRE", true, true, A::Valor},
    {"FINALIDADE_DOC", true, true, A::Valor},
    {"DIGITO_CODIGO_BARRA", true, true, A::Valor},
    {"TIPO_DOCUMENTO", true, true, A::Valor},
    {"USUARIO_APROVACAO_PAGTO", false, false, A::Valor},
    {"DATA_APROVACAO_PAGTO", false, false, A::Valor},
    {"INSTRUCAO", true, true, A::Valor},
    {"ID_CONTRATO", true, true, A::Valor},
    {"VALOR_JUROS", true, true, A::Zero},
    {"SITUACAO_APROVACAO", false, false, A::Valor},
    {"DOCUMENTO", true, true, A::Valor},
    {"USUARIO_CRIACAO", true, true, A::Valor},
    {"CODIGO_EMPRESA_LOCAL", true, true, A::Valor},
    {"TIPO_CONTA", true, true, A::Valor},
    {"USUARIO_REDIRECIONAMENTO", false, false, A::Valor},
    {"DATA_INTEGRACAO", false, false, A::Valor},
    {"DATA_ENVIO", false, false, A::Valor},
    {"DATA_CRIACAO", false, false, A::Valor},
    {"RAZAO_SOCIAL_FAVORECIDO", true, true, A::Valor},
    {"TIPO_PESSOA_FAVORECIDO", true, true, A::Valor},
    {"CNPJ_CPF_FAVORECIDO", true, true, A::Valor},
    {"VALOR_CARTEIRA", true, true, A::Valor},
    {"EXCLUIR_FLUXO_CAIXA", false, false, A::Valor},
    {"DATA_REDIRECIONAMENTO", false, false, A::Valor},
    {"TAXA_BOLETO", true, true, A::Valor},
    {"TIPO_DESCONTO", true, true, A::Valor},
    {"DATA_FECHAMENTO_CAMBIO", true, true, A::Valor},
    {"VALOR_FECHAMENTO_CAMBIO", true, true, A::ZeroAlteracao},
    {"COMPRA_GADO_APROVADA", true, true, A::Valor},
    {"ID_INTEGRACAO_CONTABIL", false, false, A::Valor},
    {"ID_BOLETIM_OCORRENCIA_DEV", true, true, A::Valor},
    {"ID_BOLETIM_OCORRENCIA_GNRE", true, true, A::Valor},
    {"SEQUENCIAL_TRIBUTACAO_ENTRADA", true, true, A::Valor},
    {"CODIGO_FAVORECIDO", true, true, A::Valor},
    {"ID_CTE_VIAGEM", true, true, A::Valor},
    {"TITULO_ICMS_FRETE", false, false, A::Valor},
    {"ID_ADIANTAMENTO_FORNECEDOR", true, false, A::Valor},
    {"PAGAMENTO_ANTECIPADO_LIBERADO", false, false, A::Valor},
    {"SEQUENCIAL_ROMANEIO", true, false, A::Valor},
    {"OBSERVACAO_PAGFOR", false, true, A::Valor},
    {"ID_CONTA_CORRENTE_ENTIDADE", true, true, A::Valor},
    {"ID_CONTRATO_CAMBIO", true, true, A::Valor},
    {"ID_ORDEM_VENDA", true, true, A::Valor},
};

using L = TLigacao;

// "Today" is :HOJE; a settled title has a settlement date after 01/01/1500.
const std::vector<TBloco> kBlocos = {
    {"CRITERIO-00", "$T.NUMERO_TITULO = :NUMERO_TITULO", "NUMERO_TITULO", L::Texto, false},
    {"CRITERIO-01", "$T.SEQUENCIAL_TITULO_PAGAR = :CHAVE", "CHAVE", L::Numero, false},
    {"CRITERIO-02", "$E.CODIGO_ESPECIE = :CODIGO_ESPECIE", "CODIGO_ESPECIE", L::Texto, false},
    {"CRITERIO-03", "$T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO", "NUMERO_TITULO_BANCO", L::Texto, false},
    {"CRITERIO-04", "$F.RAZAO_SOCIAL = :FAVORECIDO", "FAVORECIDO", L::Texto, false},
    {"CRITERIO-05", "$F.NOME_FANTASIA = :NOME_FANTASIA", "NOME_FANTASIA", L::Texto, false},
    {"CRITERIO-06", "$T.DATA_EMISSAO = :DATA_EMISSAO", "DATA_EMISSAO", L::Data, false},
    {"CRITERIO-07", "$T.DATA_VENCIMENTO = :DATA_VENCIMENTO", "DATA_VENCIMENTO", L::Data, false},
    {"CRITERIO-08", "$T.DATA_BAIXA = :DATA_BAIXA", "DATA_BAIXA", L::Data, false},
    {"CRITERIO-09", "$T.VALOR = :VALOR", "VALOR", L::Numero, false},
    {"CRITERIO-10", "$T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR", "CODIGO_FORNECEDOR", L::Texto, false},
    {"CRITERIO-11", "OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA", "NUMERO_ORDEM_VENDA", L::Texto, true},
    {"CRITERIO-12", "OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO",
     L::Texto, true},
    {"CRITERIO-13", "OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE", L::Texto, true},
    {"CRITERIO-A", "$T.DATA_BAIXA IS NULL", "", L::Nenhuma, false},
    {"CRITERIO-B", "$T.DATA_VENCIMENTO >= :HOJE", "", L::Nenhuma, false},
    {"CRITERIO-C", "$T.DATA_VENCIMENTO < :HOJE", "", L::Nenhuma, false},
    {"CRITERIO-D", "$T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')", "", L::Nenhuma, false},
    {"CRITERIO-E", "$T.CODIGO_EMPRESA = :EMPRESA", "", L::Nenhuma, false},
    {"CRITERIO-U", "$T.USUARIO_CRIACAO = :USUARIO", "", L::Nenhuma, false},
    {"CRITERIO-U2",
     "EXISTS (SELECT 1 FROM VORNA_FIN.ESPECIE_TITULO_USUARIO EU WHERE EU.ID_ESPECIE_TITULO = $T.SEQUENCIAL_ESPECIE_TITULO"
     " AND EU.USUARIO = :USUARIO)",
     "", L::Nenhuma, false},
    {"CRITERIO-R",
     "$T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO IR"
     " WHERE IR.SEQUENCIAL_TITULO_PAGAR = $T.SEQUENCIAL_TITULO_PAGAR AND IR.RETORNO IS NULL)",
     "", L::Nenhuma, false},
    {"CRITERIO-F", "($T.DATA_VENCIMENTO >= :HOJE OR $T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY'))", "", L::Nenhuma,
     false},
};

// The block lines of one query, each condition on its own line with the query's aliases.
std::string LinhasDosBlocos(const char* t, const char* f, const char* e, bool externa, const char* recuo) {
    // Conditions come out in table order, each opened and closed by its block name with (I) and
    // (F), so that a single block can be found in the text. CRITERIO-01 for the alias T2 becomes
    // AND T2.SEQUENCIAL_TITULO_PAGAR = :CHAVE between its two marks. All blocks are written, even
    // ones that exclude each other: A wants no settlement date and D wants one, so the full text
    // is a template to choose from rather than a filter to run whole.
    std::string linhas;
    for (const TBloco& b : kBlocos) {
        // The external blocks test columns of OV, which exists only in the outer query; inside the
        // summary that builds OV the alias would be unknown.
        if (b.externo && !externa) continue;
        // CRITERIO-R and CRITERIO-F hold $T twice and rely on each occurrence being replaced. OV
        // is written out in its conditions because it has the same name wherever it is used.
        std::string condicao = StringReplace(b.condicao, "$T", t);
        condicao = StringReplace(condicao, "$F", f);
        condicao = StringReplace(condicao, "$E", e);
        // Each line begins with AND, so the text before it must already hold a condition, and a
        // line can go without breaking its neighbours. For the same reason a condition with OR,
        // like CRITERIO-F, needs its own parentheses.
        linhas += std::string(recuo) + "/*" + b.nome + "(I)*/ AND " + condicao + " /*" + b.nome + "(F)*/\r\n";
    }
    return linhas;
}

// The title's rate today: the exchange contract's of a contract title, else the index's. Today's
// rate of each currency (COT) is worked out once per currency, in a grouped sub-select, however
// often the columns use it. The package's values of a title are asked for where the columns use
// them: the host works out the three of a title together and answers the repeated calls of its row.
constexpr const char* kTaxa = "CASE WHEN T.ORIGEM = 'T' AND CC.VALOR_CAMBIO IS NOT NULL THEN CC.VALOR_CAMBIO ELSE COT.COTACAO END";
// Compares the title's currency with the configured national one; it needs both T and the
// cross-joined CFG in scope.
constexpr const char* kNacional = "T.CODIGO_INDICE = CFG.MOEDA_NACIONAL";

constexpr const char* kAtualizado = "VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)";
// Subtracted from T.VALOR in Valores, so it has to be in the title's own currency, which is why
// the currency is passed along. It is rounded to cents before the subtraction.
constexpr const char* kLiquidado =
    "ROUND(VORNA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)";
constexpr const char* kAberto = "VORNA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)";

// Builds the value columns, choosing between national and foreign titles. Take a foreign title of
// 100 with 40 settled and a rate today of 5: VALOR_TITULO is 500 and VALOR_ATUALIZADO is (100 -
// 40) * 5 = 300. If it is a contract title with a rate of 6, VALOR_TITULO becomes 600 and
// VALOR_CAMBIO 6, but VALOR_ATUALIZADO stays at 300, because it uses today's rate of the currency
// and not the contract's.
std::string Valores() {
    const std::string nacional = kNacional, taxa = kTaxa, atualizado = kAtualizado, liquidado = kLiquidado;
    return "       CASE WHEN " + nacional + " THEN T.VALOR ELSE T.VALOR * " + taxa + " END VALOR_TITULO,\r\n"
           "       CASE WHEN " + nacional + " THEN 1 ELSE " + taxa + " END VALOR_CAMBIO,\r\n"
           "       COT.COTACAO COTACAO_HOJE,\r\n"
           "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(COT.COTACAO, 'FM9990D000') COTACAO_DIA,\r\n"
           "       " + atualizado + " VALOR_LIQUIDO,\r\n"
           "       CASE WHEN " + nacional + " THEN " + atualizado + "\r\n"
           "            ELSE (T.VALOR - " + liquidado + ") * COT.COTACAO END VALOR_ATUALIZADO,\r\n"
           // A currency without a rate today gives no value in national terms rather than failing the list.
           "       CASE WHEN " + nacional + " THEN " + atualizado + " / NULLIF(COT.COTACAO, 0)\r\n"
           "            ELSE T.VALOR - " + liquidado + " END VALOR_ATUALIZADO_DOLAR,\r\n"
           "       " + liquidado + " VALOR_LIQUIDO_DOLAR,\r\n"
           "       " + kAberto + " VALOR_ABERTO,\r\n"
           "       T.VALOR VALOR_TOTAL,\r\n";
}

// A payee account column: the account's value, else the payee supplier's.
std::string Favorecido(const char* conta, const char* fornecedor, const char* nome) {
    // The fallback works column by column: a null in the account's column takes the supplier's
    // value for that column alone. The text ends in a comma, so another column has to follow it.
    return std::string("       NVL(CCE.") + conta + ", FE." + fornecedor + ") " + nome + ",\r\n";
}

// "a-b" of two parts, empty when the first is.
std::string Par(const std::string& a, const std::string& b, const char* nome) {
    // Oracle joins a null as empty text, so a missing second part leaves "a-", while a missing
    // first part gives null instead of a lone "-b".
    return "       CASE WHEN " + a + " IS NOT NULL THEN " + a + " || '-' || " + b + " END " + nome + ",\r\n";
}

// One value of a title's rows when they all share it, else the word for several. The values
// differ exactly when the least and the greatest do, which needs no set of distinct values per
// title.
std::string UmOuDiversos(const std::string& valor, const char* diversos) {
    // MIN and MAX skip nulls, so a null beside one value yields that value, and a group of nulls
    // only yields null. Where a missing value has to count as different, the caller turns it into
    // '0' first. The argument must be text, as the CASE returns it from the same expression as the
    // word for several; hence the TO_CHAR around the bank code.
    return "CASE WHEN MIN(" + valor + ") <> MAX(" + valor + ") THEN '" + diversos + "' ELSE MAX(" + valor + ") END";
}

// Returns the columns that follow the stored ones, starting with Valores. Each piece ends in a
// comma except the last line, which the FROM clause follows, so new columns belong before the OV
// line. Their names must not repeat a stored column's, which is why the payee account columns
// carry endings such as _CCE and _FAV.
std::string Computadas() {
    // The date key of an approval has 14 digits, so the user starts at position 15; changing the
    // format in SqlLista means changing this offset. RETORNO makes the same test as CRITERIO-R,
    // and the two should change together. The binds repeated as columns keep the search values in
    // each row and stay in the text even without their block. :CODIGO_FORNECEDOR is not among
    // them, so it appears only with CRITERIO-10. DECODE gives null for a situation code it does
    // not list.
    return Valores() +
           "       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,\r\n"
           "       I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,\r\n"
           "       F.RAZAO_SOCIAL FAVORECIDO, F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR,\r\n"
           "       F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA DIGITO_AGENCIA_F,\r\n"
           "       F.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,\r\n"
           "       FF.RAZAO_SOCIAL RAZAO_FAVORECIDO,\r\n"
           "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL, B.NOME NOME_BANCO,\r\n"
           // A title that pays a client back names the client instead of a supplier.
           "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CGC ELSE NVL(F.CGC, F.CGC_FORNECEDOR) END CGC_FORNECEDOR,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END RAZAO_SOCIAL_FORNECEDOR,\r\n"
           "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA END TIPO_PESSOA_FORNECEDOR,\r\n"
           "       NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,\r\n"
           // The latest row of each approval type leads its key with the date, so that MAX finds it.
           "       SUBSTR(AP.VISTO, 15) USUARIO_VISTO,\r\n"
           "       TO_CHAR(AP.DATA_VISTO, 'DD/MM/YYYY HH24:MI:SS') DATA_VISTO,\r\n"
           "       SUBSTR(AP.APROVACAO, 15) USUARIO_APROVACAO,\r\n"
           "       TO_CHAR(AP.DATA_APROVACAO, 'DD/MM/YYYY HH24:MI:SS') DATA_APROVACAO,\r\n"
           "       NVL(AP.EXISTE_APROVACAO, 0) EXISTE_APROVACAO, NVL(AP.EXISTE_VISTO, 0) EXISTE_VISTO,\r\n"
           "       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado') SITUACAO,\r\n"
           "       CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO IE\r\n"
           "                                                  WHERE IE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "                                                    AND IE.RETORNO IS NULL)\r\n"
           "            THEN 1 ELSE 0 END RETORNO,\r\n"
           "       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,\r\n"
           "       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,\r\n"
           "       MO.DESCRICAO_MODALIDADE_PAGAMENTO,\r\n"
           "       PG.CODIGO_BANCO_PAGAMENTO, PG.CODIGO_AGENCIA_PAGAMENTO, PG.NUMERO_CONTA_PAGAMENTO, PG.DOCUMENTO_PAGAMENTO,\r\n"
           "       (SELECT COUNT(*) FROM VORNA_FIN.CONTRATO_CAMBIO X WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n"
           "         CONTRATO_CAMBIO,\r\n"
           "       NVL(CCE.CNPJ_CPF, NVL(FE.CGC, FE.CGC_FORNECEDOR)) CGC_FAVORECIDO,\r\n" +
           Par("NVL(CCE.CODIGO_BANCO, FE.CODIGO_BANCO)", "NVL(BC.NOME, BF.NOME)", "BANCO_FAV") +
           Par("NVL(CCE.AGENCIA, FE.CODIGO_AGENCIA)", "NVL(CCE.DIGITO_AGENCIA, FE.DIGITO_AGENCIA)", "CODIGO_AGENCIA_FAV") +
           Par("NVL(CCE.CONTA, FE.CONTA_CORRENTE_FORNECEDOR)", "NVL(CCE.DIGITO_CONTA, FE.DIGITO_CONTA_CORRENTE)",
               "CONTA_CORRENTE_FAV") +
           Favorecido("TIPO_PESSOA", "TIPO_PESSOA", "TIPO_PESSOA_FAVORECIDO_CCE") +
           Favorecido("CODIGO_BANCO", "CODIGO_BANCO", "CODIGO_BANCO_FAVORECIDO_CCE") +
           Favorecido("CONTA", "CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE") +
           Favorecido("DIGITO_CONTA", "DIGITO_CONTA_CORRENTE", "DIGITO_CONTA_FAVORECIDO_CCE") +
           Favorecido("AGENCIA", "CODIGO_AGENCIA", "AGENCIA_FAVORECIDO_CCE") +
           Favorecido("DIGITO_AGENCIA", "DIGITO_AGENCIA", "DIGITO_AGENCIA_CCE") +
           "       :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE, :HOJE P_HOJE,\r\n"
           "       :USUARIO USUARIO, :EMPRESA P_EMPRESA, :NUMERO_TITULO P_NUMERO_TITULO, :CODIGO_ESPECIE P_CODIGO_ESPECIE,\r\n"
           "       :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO, :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA P_NOME_FANTASIA,\r\n"
           "       :DATA_EMISSAO P_DATA_EMISSAO, :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA P_DATA_BAIXA,\r\n"
           "       :VALOR P_VALOR, :RETORNO_PAGFOR P_RETORNO_PAGFOR, :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA,\r\n"
           "       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO,\r\n"
           "       :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE,\r\n"
           "       OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE\r\n";
}

// The titles the blocks let through, again on aliases of their own (T2, its supplier F2, its kind
// ET2), joined to `juncoes`, one row per title with `colunas`.
std::string PorTitulo(const std::string& colunas, const std::string& juncoes, const char* alias) {
    // The joins in `juncoes` may give several rows per title, and the GROUP BY folds them into
    // one, so the outer join does not multiply the list. `colunas` may therefore hold only
    // aggregates and must end without a comma. F2 and ET2 are joined because the blocks test them,
    // and 1 = 1 gives the first AND something to follow. The blocks only narrow the work here,
    // since the outer query filters again; a block applied here but not outside would leave listed
    // titles without their orders.
    return "  LEFT JOIN (SELECT T2.SEQUENCIAL_TITULO_PAGAR,\r\n" + colunas +
           "               FROM VORNA_FIN.TITULO_PAGAR T2\r\n"
           "               JOIN VORNA_FIN.ESPECIE_TITULO ET2 ON ET2.SEQUENCIAL_ESPECIE_TITULO = T2.SEQUENCIAL_ESPECIE_TITULO\r\n"
           "               LEFT JOIN VORNA_MAT.FORNECEDOR F2 ON F2.CODIGO_FORNECEDOR = T2.CODIGO_FORNECEDOR\r\n" +
           juncoes + "              WHERE 1 = 1\r\n" + LinhasDosBlocos("T2", "F2", "ET2", false, "                ") +
           "              GROUP BY T2.SEQUENCIAL_TITULO_PAGAR) " + alias + " ON " + alias +
           ".SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n";
}

// Per listed title, the sales-order summary (OV): the distinct export orders reached from its
// incoming invoice (from the invoice of its due-date rows when it has any), each list in order.
// Today's rate of each currency (COT).
std::string Resumos() {
    // DISTINCT is needed because several invoices or due-date rows can lead to the same order: 12,
    // 12 and 15 give "12,15". The sort uses the listed column itself, and the cast cuts a list
    // longer than 100 characters.
    auto lista = [](const char* coluna, const char* nome) {
        return std::string("CAST(LISTAGG(DISTINCT OV2.") + coluna + ", ',') WITHIN GROUP (ORDER BY OV2." + coluna +
               ") AS VARCHAR2(100)) " + nome;
    };
    // The first list is made of ID_ORDEM_VENDA values but is named NUMERO_ORDEM_VENDA, the name
    // that CRITERIO-11 and Computadas read. No comma follows the third list, because PorTitulo
    // puts FROM right after it.
    const std::string ordens = "                    " + lista("ID_ORDEM_VENDA", "NUMERO_ORDEM_VENDA") + ",\r\n" +
                               "                    " + lista("NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO") +
                               ",\r\n" + "                    " +
                               lista("NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE") + "\r\n";
    // The due-date rows come first and by outer join, so that a title without any still reaches
    // NVL and uses its own incoming invoice. The joins after that are inner: a title with no
    // invoice or order leaves the summary, gets no OV row, and is still listed with empty order
    // columns.
    const std::string cadeia =
        "               LEFT JOIN VORNA_MAT.VENCIMENTOS_NOTA VN2 ON VN2.SEQUENCIAL_TITULO_PAGAR = T2.SEQUENCIAL_TITULO_PAGAR\r\n"
        "               JOIN VORNA_MAT.NOTA_ENTRADA_INVOICE NI2\r\n"
        "                 ON NI2.SEQUENCIAL_NOTA_ENTRADA = NVL(VN2.SEQUENCIAL_NOTA_ENTRADA, T2.SEQUENCIAL_NOTA_ENTRADA)\r\n"
        "               JOIN VORNA_VEN.INVOICE INV2 ON INV2.ID_INVOICE = NI2.ID_INVOICE\r\n"
        "               JOIN VORNA_VEN.ORDEM_VENDA OV2 ON OV2.ID_ORDEM_VENDA = INV2.ID_ORDEM_VENDA\r\n";
    // COT starts from the currency table and not from the titles, so the rate function is asked
    // per currency, however many titles share it. MAX is there only because the query is grouped
    // by the currency code.
    return PorTitulo(ordens, cadeia, "OV") +
           "  LEFT JOIN (SELECT I2.CODIGO_INDICE, MAX(VORNA_FIN.VALOR_INDICE(I2.CODIGO_INDICE, :HOJE)) COTACAO\r\n"
           "               FROM VORNA_FIN.INDICE I2\r\n"
           "              GROUP BY I2.CODIGO_INDICE) COT ON COT.CODIGO_INDICE = T.CODIGO_INDICE\r\n";
}

}  // namespace

// Returned by reference to the constant table, so callers see the very columns and order the
// statements are made from, without a copy.
const std::vector<TColuna>& Colunas() { return kColunas; }
const std::vector<TBloco>& Blocos() { return kBlocos; }

// A comma is the decimal point, so the points before it group thousands; so do two points or
// more, or a single one followed by three digits ("1.002"); a single other point ("10.5") is the
// decimal point.
std::string SqlValorComplemento(const std::string& coluna) {
    // The currency sign and the outer blanks go first, since the tests below count characters.
    // `coluna` is placed in the SQL unchanged and several times, so it should be a column or a
    // cheap expression, never a raw value.
    const std::string c = "TRIM(REPLACE(" + coluna + ", 'R$', ''))";
    // "1.234,56" has a comma and loses its point, giving "1234,56". "1.234.567" has a second point
    // and becomes "1234567". "12.345" has 6 characters with the point at 3, and 6 - 3 = 3 makes it
    // a thousands point, giving "12345". "7.25" leaves 4 - 2 = 2 and is passed on as it is. For a
    // null no test is true, so the ELSE branch returns null.
    return "CASE WHEN INSTR(" + c + ", ',') > 0 OR INSTR(" + c + ", '.', 1, 2) > 0\r\n"
           "          OR (INSTR(" + c + ", '.') > 0 AND LENGTH(" + c + ") - INSTR(" + c + ", '.') = 3)\r\n"
           "     THEN TO_NUMBER(REPLACE(" + c + ", '.', '')) ELSE TO_NUMBER(" + c + ") END";
}

// Assembles the whole select: tag, stored columns in table order, computed columns, joins, company
// filter and block lines. It depends on no state but the constant tables, so each call returns the
// same text.
std::string SqlLista() {
    std::string colunas;
    for (const TColuna& c : kColunas) {
        // Held as a std::string so that the comparison below is between texts and not between
        // pointers.
        const std::string nome = c.nome;
        // The shortened OBSERVACAO repeats its name as an alias, because an expression would
        // otherwise not come out under the column's name. The comma after each column is safe
        // because the computed ones always follow.
        colunas += "       " + (nome == "OBSERVACAO" ? "SUBSTR(T.OBSERVACAO, 1, 255) OBSERVACAO" : "T." + nome) + ",\r\n";
    }
    // The inner joins on currency, kind and both companies drop a title that lacks one of them;
    // supplier, client, bank and account are optional. CFG is cross-joined and must hold exactly
    // one row, or the list would be empty or repeated. Approvals, payment modes and payments are
    // grouped by title before joining, so three payments do not list a title three times. MIN
    // picks one supplier when an entity has several. The permitted-company tests stand outside the
    // blocks, so they apply whichever blocks are used.
    return std::string("SELECT ") + kEtiqueta + "\r\n" + colunas + Computadas() +
           "  FROM VORNA_FIN.TITULO_PAGAR T\r\n"
           "  JOIN VORNA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
           "  JOIN VORNA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           "  JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
           "  JOIN VORNA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\r\n"
           "  CROSS JOIN VORNA.CONFIG_VORNA CFG\r\n"
           "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
           "  LEFT JOIN VORNA_MAT.FORNECEDOR FF ON FF.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO\r\n"
           "  LEFT JOIN VORNA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
           "  LEFT JOIN VORNA_FIN.CONTRATO_CAMBIO CC ON CC.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE\r\n"
           // The payee's supplier record: the supplier of the account's payee entity, or, for a
           // title without account, the payee supplier itself.
           "  LEFT JOIN VORNA_MAT.FORNECEDOR FE\r\n"
           "    ON FE.CODIGO_FORNECEDOR = CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NULL THEN T.CODIGO_FAVORECIDO\r\n"
           "                                   ELSE (SELECT MIN(X.CODIGO_FORNECEDOR) FROM VORNA_MAT.FORNECEDOR X\r\n"
           "                                          WHERE X.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO) END\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BF ON BF.CODIGO_BANCO = FE.CODIGO_BANCO\r\n"
           "  LEFT JOIN VORNA_FIN.BANCO BC ON BC.CODIGO_BANCO = CCE.CODIGO_BANCO\r\n"
           "  LEFT JOIN (SELECT A.SEQUENCIAL_TITULO_PAGAR,\r\n"
           "                    MAX(CASE WHEN A.TIPO = 'V' THEN TO_CHAR(A.DATA, 'YYYYMMDDHH24MISS') || A.USUARIO END) VISTO,\r\n"
           "                    MAX(CASE WHEN A.TIPO = 'V' THEN A.DATA END) DATA_VISTO,\r\n"
           "                    MAX(CASE WHEN A.TIPO = 'A' THEN TO_CHAR(A.DATA, 'YYYYMMDDHH24MISS') || A.USUARIO END) APROVACAO,\r\n"
           "                    MAX(CASE WHEN A.TIPO = 'A' THEN A.DATA END) DATA_APROVACAO,\r\n"
           "                    SUM(CASE WHEN A.TIPO = 'A' THEN 1 ELSE 0 END) EXISTE_APROVACAO,\r\n"
           "                    SUM(CASE WHEN A.TIPO = 'V' THEN 1 ELSE 0 END) EXISTE_VISTO\r\n"
           "               FROM VORNA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
           "              GROUP BY A.SEQUENCIAL_TITULO_PAGAR) AP ON AP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  LEFT JOIN (SELECT M.SEQUENCIAL_TITULO_PAGAR,\r\n"
           "                    " + UmOuDiversos("M.DESCRICAO_MODALIDADE", "DIVERSAS") + " DESCRICAO_MODALIDADE_PAGAMENTO\r\n"
           "               FROM VORNA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
           "              GROUP BY M.SEQUENCIAL_TITULO_PAGAR) MO ON MO.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  LEFT JOIN (SELECT P.SEQUENCIAL_TITULO_PAGAR,\r\n"
           "                    " + UmOuDiversos("TO_CHAR(NVL(AG.CODIGO_BANCO, 0))", "DIVERSOS") + " CODIGO_BANCO_PAGAMENTO,\r\n"
           "                    " + UmOuDiversos("NVL(AG.CODIGO_AGENCIA, '0')", "DIVERSAS") + " CODIGO_AGENCIA_PAGAMENTO,\r\n"
           "                    " + UmOuDiversos("NVL(CT.NUMERO_CONTA, '0')", "DIVERSAS") + " NUMERO_CONTA_PAGAMENTO,\r\n"
           "                    " +
           UmOuDiversos("'(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0')", "DIVERSOS") +
           " DOCUMENTO_PAGAMENTO\r\n"
           "               FROM VORNA_FIN.PAGAMENTO_TITULO P\r\n"
           "               LEFT JOIN VORNA_FIN.MOVIMENTO_BANCARIO MB\r\n"
           "                 ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
           "               LEFT JOIN VORNA_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\r\n"
           "               LEFT JOIN VORNA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CT.SEQUENCIAL_AGENCIA\r\n"
           "              GROUP BY P.SEQUENCIAL_TITULO_PAGAR) PG ON PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n" +
           Resumos() +
           " WHERE T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS EP)\r\n"
           "   AND T.CODIGO_EMPRESA_LOCAL IN (SELECT EP.CODIGO_EMPRESA FROM VORNA.EMPRESAS_PERMITIDAS EP)\r\n" +
           LinhasDosBlocos("T", "F", "ET", true, "   ");
}

namespace {

// Returns the bind named after the column, wrapped as its rule asks. `insercao` matters only for
// the two rules that treat insert and update differently.
std::string Parametro(const TColuna& c, bool insercao) {
    const std::string p = std::string(":") + c.nome;
    switch (c.regra) {
        // Dropping the time stores the date at midnight, which lets the equality in CRITERIO-06
        // and CRITERIO-07 match by day. A null date stays null.
        case A::Dia: return "TRUNC(" + p + ")";
        case A::Zero: return "NVL(" + p + ", 0)";
        case A::Ponto: return "NVL(" + p + ", '.')";
        // A null VALOR_DOCUMENTO is inserted as 0, but an update may set it back to null.
        case A::ZeroInsercao: return insercao ? "NVL(" + p + ", 0)" : p;
        // The reverse case: a null VALOR_FECHAMENTO_CAMBIO is inserted as null and turns into 0 at
        // the first update that still has it null.
        case A::ZeroAlteracao: return insercao ? p : "NVL(" + p + ", 0)";
        case A::Valor: break;
    }
    // Reached by the Valor rule, whose bind goes in unchanged, nulls included.
    return p;
}

}  // namespace

// Fills the three statements of the given component, replacing the text of each. A new column
// needs only its row in kColunas, provided the dataset has a field of that name to feed the bind.
void PreparaAtualizacao(TUpdateSQL& upd) {
    std::string nomes, valores, atribuicoes;
    for (const TColuna& c : kColunas) {
        // Names and values grow in the same branch, which keeps the nth value under the nth name.
        // DATA_EMISSAO, for instance, adds its name to one list and TRUNC(:DATA_EMISSAO) to the
        // other.
        if (c.insere) {
            nomes += std::string(nomes.empty() ? "" : ", ") + c.nome;
            valores += (valores.empty() ? "" : ", ") + Parametro(c, true);
        }
        // The update sets all changeable columns, edited or not, so their binds must carry the
        // row's current values; one left null would overwrite the stored value. MULTA becomes
        // MULTA = NVL(:MULTA, 0).
        if (c.altera)
            atribuicoes += std::string(atribuicoes.empty() ? "" : ",\r\n       ") + c.nome + " = " + Parametro(c, false);
    }
    // Shared by update and delete, which find the row by its key alone. The bind has the OLD_
    // prefix, apart from the plain :SEQUENCIAL_TITULO_PAGAR that the insert uses for a new key.
    const std::string porChave = "\r\n WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR";
    upd.InsertSQL.SetText(std::string("INSERT ") + kEtiqueta + " INTO VORNA_FIN.TITULO_PAGAR\r\n  (" + nomes +
                          ")\r\nVALUES\r\n  (" + valores + ")");
    upd.ModifySQL.SetText(std::string("UPDATE ") + kEtiqueta + " VORNA_FIN.TITULO_PAGAR\r\n   SET " + atribuicoes + porChave);
    // The delete needs nothing from the column table, only the tag and the key condition.
    upd.DeleteSQL.SetText(std::string("DELETE ") + kEtiqueta + " FROM VORNA_FIN.TITULO_PAGAR" + porChave);
}

}  // namespace vorna::titulo_pagar
