// The boleto service form: its queries as designed, its configuration read at creation, the
// nosso-número assignment through the database, and the opening of the boleto query and of the
// auxiliary queries that the filling of each title reads.
#include "boleto/issuing/U_EdocImpressaoBoleto.h"

#include "boleto/engine/kvCobranca.h"
#include "frame/U_Funcoes.h"
#include "frame/U_FuncoesTexto.h"
#include "frame/forms/FormKit.h"
#include "platform/automation/Automation.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

// The constructor does not set this pointer, so it stays null until the code that creates the form
// stores the instance here.
TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto = nullptr;

namespace {

// Columns of the title's current account: the bank's default account (cc) when the title has no
// account of its own, else the title's account (ct).
std::string ContaCCCT(const std::string& coluna, const std::string& nome) {
    // ContaCCCT("NOME", "NOME_CEDENTE") gives "CASE WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN
    // cc.NOME ELSE ct.NOME END NOME_CEDENTE,". The test is on the title's account key, not on the
    // column, so a column left null in the title's own account stays null and does not fall back
    // to the bank's account.
    return "       CASE WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc." + coluna + " ELSE ct." + coluna + " END " +
           nome + ",\r\n";
}

// Joins the CASE columns of both tables into one piece of select list. The piece ends in a comma,
// so it can only stand between other columns; SqlBoletoLaser puts it after TIPO_COBRANCA_CARTEIRA
// and before ENDERECO_CEDENTE.
std::string ContasCCCT() {
    static const char* const kMesmoNome[] = {
        "IMPRIME_ENDERECO_CEDENTE", "USO_BANCO_COBRANCA", "IMPRIME_DIGITO_VERIFICADOR", "NOSSO_NUMERO_REGRA_PADRAO",
        "ACEITE_COBRANCA", "CODIGO_EMPRESA_BANCO", "IDENTIFICACAO_EMPRESA_COBRANCA", "UTILIZA_COBREBEMX",
        "NOME_BENEFICIARIO", "LINHA_DIGITAVEL_RECIB_PAGADOR", "NOSSO_NUMERO_INI", "NOSSO_NUMERO_FIM", "PREFIXO_BOLETO",
        "QUANTIDADE_RESTA_MSG", "FLAG_MENSAGEM"};
    // Account column first, result name second. SEQ_CONTA_CORRENTE_DEFAULT is the key
    // AbreAgenciaBoleto reads back from the row, so renaming it here means renaming it there.
    // Despite its ending it holds the title's own account when the title has one.
    static const char* const kRenomeadas[][2] = {
        {"NOME", "NOME_CEDENTE"},
        {"SEQUENCIAL_CONTA_CORRENTE", "SEQ_CONTA_CORRENTE_DEFAULT"},
        {"NUMERO_CONTA", "CONTA_CORRENTE_DEFAULT"},
        {"DIGITO", "DIGITO_CONTA_CORRENTE_DEFAULT"},
        {"ID_TIPO_CONTA", "TIPO_CONTA"}};
    std::string out;
    for (const char* c : kMesmoNome) out += ContaCCCT(c, c);
    for (const auto& r : kRenomeadas) out += ContaCCCT(r[0], r[1]);
    return out;
}

// The boleto query as designed, both selection blocks on. The inner select gives one row per open
// title of a collection species with every column the boleto needs; the outer one adds the
// protest date, the discount amount, the Julian due date and the printed beneficiary code.
// A title of several invoices keeps one of them (the lowest number among those selected), as it
// keeps one client instruction: a second row would make a second boleto, number and e-mail.
// DATA_VENCIMENTO is chosen by an expression inside the DISTINCT select, so it reaches the result
// as a day number, not a date field: it is read with AsDateTime.
std::string SqlBoletoLaser() {
    // The CRITERIO markers are SQL comments around live predicates, so the text runs as it stands
    // and AbreConsultaSelecao can switch each block. CRITERIO-01 appears twice: inside nf it
    // limits the ranking to the selected invoices, and outside it drops titles that the left join
    // kept without one. OPCAO_VALOR 0 takes tr.VALOR, 1 VALOR_ABERTO, anything else
    // VALOR_ATUALIZADO; 2 also puts DATA_BASE in as due date. A 200.00 title with DESCONTO 5 gets
    // VALOR_DESCONTO 10.00, and a due date of 5 February 2024 gives VENCIMENTO_JULIANO "0364": day
    // 036, year digit 4.
    return
        "SELECT /*PRG# 9070*/ t.*,\r\n"
        "       CASE WHEN t.DIAS_PROTESTO > 0 THEN TO_CHAR(t.DATA_VENCIMENTO + t.DIAS_PROTESTO, 'DD/MM/RRRR') END DATA_PROTESTO,\r\n"
        "       ROUND(t.VALOR * t.DESCONTO / 100, 2) VALOR_DESCONTO,\r\n"
        "       TO_CHAR(t.DATA_VENCIMENTO, 'DDD') || TO_CHAR(t.DATA_VENCIMENTO, 'Y') VENCIMENTO_JULIANO,\r\n"
        "       VORNA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(t.CODIGO_BANCO, t.CODIGO_CEDENTE || t.DIGITO_CEDENTE) CODIGO_CEDENTE_FORMATADO\r\n"
        "  FROM (SELECT DISTINCT\r\n"
        "       tr.SEQUENCIAL_TITULO_RECEBER,\r\n"
        "       tr.DATA_EMISSAO,\r\n"
        "       tr.NUMERO_TITULO_BANCO,\r\n"
        "       NVL(DECODE(b.NUMERO_DOCUMENTO_BOLETO, 'P', TO_CHAR(nf.NUMERO_PEDIDO), 'N', TO_CHAR(nf.NOTA_SAIDA), tr.NUMERO_TITULO),\r\n"
        "           tr.NUMERO_TITULO) NUMERO_TITULO,\r\n"
        "       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE\r\n"
        "            WHEN esp.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN tr.DATA_VENCIMENTO_ORIGINAL\r\n"
        "            ELSE tr.DATA_VENCIMENTO END DATA_VENCIMENTO,\r\n"
        "       TO_CHAR(CASE WHEN esp.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN tr.DATA_VENCIMENTO_ORIGINAL\r\n"
        "                    ELSE tr.DATA_VENCIMENTO END, 'DDMMYY') DATA_VENCIMENTO_HSBC,\r\n"
        "       NVL(CASE :OPCAO_VALOR\r\n"
        "             WHEN 0 THEN tr.VALOR\r\n"
        "             WHEN 1 THEN VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(tr.SEQUENCIAL_TITULO_RECEBER,\r\n"
        "                           CASE WHEN NVL(tr.CODIGO_INDICE, 1) = 1 THEN SYSDATE ELSE :DATA_BASE END)\r\n"
        "             ELSE VORNA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(tr.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) END, 0) VALOR,\r\n"
        "       tr.DESCONTO,\r\n"
        "       tr.DATA_DESCONTO,\r\n"
        "       tr.MORA_DIARIA,\r\n"
        "       tr.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL,\r\n"
        "       cl.RAZAO_SOCIAL,\r\n"
        "       cl.RAZAO_SOCIAL NOME_CLIENTE,\r\n"
        "       REPLACE(REPLACE(REPLACE(cl.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,\r\n"
        "       cl.ENDERECO || ' ' || cl.NUMERO || ' - ' || cl.BAIRRO ENDERECO_BAIRRO_CLIENTE,\r\n"
        "       'CEP: ' || cl.CEP_COBRANCA || ' - ' || cidb.NOME CEP_CIDADE_CLIENTE,\r\n"
        "       CASE WHEN ecc.CEP IS NOT NULL THEN ecc.CEP || ' ' || ecc.CIDADE || ' ' || ecc.UF\r\n"
        "            ELSE emp.CEP || ' ' || emp.CIDADE || ' ' || emp.UF END COMPLEMENTO_CEDENTE,\r\n"
        "       CASE WHEN TRIM(cl.ENDERECO_COBRANCA) IS NOT NULL AND TRIM(cl.NUMERO_COBRANCA) IS NOT NULL\r\n"
        "            THEN cl.ENDERECO_COBRANCA ELSE cl.ENDERECO END ENDERECO,\r\n"
        "       CASE WHEN TRIM(cl.ENDERECO_COBRANCA) IS NOT NULL AND TRIM(cl.NUMERO_COBRANCA) IS NOT NULL\r\n"
        "            THEN cl.BAIRRO_COBRANCA ELSE cl.BAIRRO END BAIRRO,\r\n"
        "       VORNA.SO_NUMERO(CASE WHEN TRIM(cl.ENDERECO_COBRANCA) IS NOT NULL AND TRIM(cl.NUMERO_COBRANCA) IS NOT NULL\r\n"
        "                            THEN cl.CEP_COBRANCA ELSE cl.CEP END) CEP,\r\n"
        "       cl.TIPO_PESSOA TIPO_INSCRICAO,\r\n"
        "       cl.CODIGO_CLIENTE || '/' || nf.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,\r\n"
        "       cidc.UF,\r\n"
        "       cidc.NOME CIDADE,\r\n"
        "       emp.CODIGO_EMPRESA,\r\n"
        "       emp.CGC CNPJ,\r\n"
        "       emp.RAZAO_SOCIAL NOME_EMPRESA,\r\n"
        "       emp.EMAIL_FINANCEIRO,\r\n"
        "       nf.CODIGO_REPRESENTANTE,\r\n"
        "       cl.CODIGO_CLIENTE,\r\n"
        "       esp.VALOR_MINIMO_BOLETO,\r\n"
        "       esp.TAXA_ADICIONAL,\r\n"
        "       esp.MULTA,\r\n"
        "       esp.PERCENTUAL_MORA_DIARIA,\r\n"
        "       esp.IMPRESSAO_VENCIMENTO_FAT,\r\n"
        "       esp.ID_ESPECIE_COBRANCA,\r\n"
        "       NVL(esp.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO,\r\n"
        "       ' ' INSTRUCAO,\r\n"
        "       ' ' OBSERVACAO_ESPECIE,\r\n"
        "       CASE WHEN cl.UTILIZA_MORA_DIARIA = 1 THEN cl.PERCENTUAL_MORA_DIARIA\r\n"
        "            ELSE esp.PERCENTUAL_MORA_DIARIA END / 100 MORA,\r\n"
        "       tr.CODIGO_BANCO,\r\n"
        "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN bctc.LOCAL_PAGAMENTO\r\n"
        "            ELSE b.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,\r\n"
        "       esp.CODIGO_CARTEIRA CARTEIRA,\r\n"
        "       car.CARTEIRA_IMPRESSAO,\r\n"
        "       car.ESPECIE_BOLETO,\r\n"
        "       car.DIAS_PROTESTO,\r\n"
        "       NVL(car.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,\r\n" +
        ContasCCCT() +
        "       CASE WHEN (CASE WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.IMPRIME_ENDERECO_CEDENTE\r\n"
        "                       ELSE ct.IMPRIME_ENDERECO_CEDENTE END) = 1\r\n"
        "            THEN CASE WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL\r\n"
        "                      THEN cc.ENDERECO || ',' || cc.NUMERO || ' - ' || cc.BAIRRO || ' - ' || cc.CIDADE || ' - ' ||\r\n"
        "                           cc.UF || ' - CEP: ' || cc.CEP\r\n"
        "                      ELSE ct.ENDERECO || ',' || ct.NUMERO || ' - ' || ct.BAIRRO || ' - ' || ct.CIDADE || ' - ' ||\r\n"
        "                           ct.UF || ' - CEP: ' || ct.CEP END\r\n"
        "            WHEN ecc.ENDERECO IS NOT NULL THEN ecc.ENDERECO || ', ' || ecc.NUMERO || ' ' || ecc.BAIRRO\r\n"
        "            ELSE emp.ENDERECO || ', ' || emp.NUMERO || ' ' || emp.BAIRRO END ENDERECO_CEDENTE,\r\n"
        "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ctc.IMPRIME_SACADOR_AVALISTA\r\n"
        "            WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.IMPRIME_SACADOR_AVALISTA\r\n"
        "            ELSE ct.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,\r\n"
        "       CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ctc.SACADOR_AVALISTA\r\n"
        "            WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.SACADOR_AVALISTA\r\n"
        "            ELSE ct.SACADOR_AVALISTA END SACADOR_AVALISTA,\r\n"
        "       NVL(CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ctc.CPF_CNPJ_AVALISTA\r\n"
        "                WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.CPF_CNPJ_AVALISTA\r\n"
        "                ELSE ct.CPF_CNPJ_AVALISTA END, emp.CGC) SACADOR_AVALISTA_CNPJ,\r\n"
        "       CASE WHEN b.TIPO_NUMERACAO_BOLETO = 'B' THEN b.CODIGO_EMPRESA_BANCO\r\n"
        "            WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.CODIGO_CEDENTE\r\n"
        "            ELSE ct.CODIGO_CEDENTE END CODIGO_CEDENTE,\r\n"
        "       CASE WHEN b.TIPO_NUMERACAO_BOLETO = 'B' THEN b.DIGITO_EMPRESA_BANCO\r\n"
        "            WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.DIGITO_CEDENTE\r\n"
        "            ELSE ct.DIGITO_CEDENTE END DIGITO_CEDENTE,\r\n"
        "       NVL(cc.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,\r\n"
        "       nf.NOTA_SAIDA,\r\n"
        "       nf.SEQUENCIAL_NOTA_SAIDA,\r\n"
        "       tr.SEQ_CONTA_CORRESPONDENTE,\r\n"
        "       tr.BANCO_CORRESPONDENTE,\r\n"
        "       tr.SUPPLIER_CODIGO_AUTORIZACAO,\r\n"
        "       icl.COMPLEMENTO,\r\n"
        "       (SELECT NVL(SUM(DECODE(ic.TIPO_MODIFICACAO, 'S', -1, 1) *\r\n"
        "                       TO_NUMBER(NVL(REPLACE(REPLACE(it.COMPLEMENTO, ' ', ''), '.', ','), '0'))), 0)\r\n"
        "          FROM VORNA_FIN.INSTRUCAO_TITULO it\r\n"
        "          JOIN VORNA_FIN.INSTRUCAO_COBRANCA ic ON ic.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\r\n"
        "         WHERE it.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER\r\n"
        "           AND ic.CAMPO_MODIFICACAO = 'A'\r\n"
        "           AND ic.TIPO_COMPLEMENTO = 'N'\r\n"
        "           AND NOT EXISTS (SELECT 1 FROM VORNA_FIN.INSTRUCAO_BANCO ib\r\n"
        "                            WHERE ib.CODIGO_INSTRUCAO_COBRANCA = it.CODIGO_INSTRUCAO_COBRANCA\r\n"
        "                              AND ib.CODIGO_BANCO = tr.CODIGO_BANCO\r\n"
        "                              AND ib.NAO_ENVIAR = 1)) DESCONTO_ABATIMENTO,\r\n"
        "       NVL(esp.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO,\r\n"
        "       NVL(esp.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,\r\n"
        "       DECODE(tr.CODIGO_BANCO, 756, '001', VORNA_FIN.PARCELA(tr.SEQUENCIAL_TITULO_RECEBER)) PARCELA,\r\n"
        "       NVL(CASE WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.CIP ELSE ct.CIP END, '000') CIP,\r\n"
        "       NVL(DECODE(b.NUMERO_DOCUMENTO_BOLETO,\r\n"
        "                  'P', (SELECT TO_CHAR(MIN(p2.NUMERO_PEDIDO))\r\n"
        "                          FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER r2\r\n"
        "                          JOIN VORNA_VEN.PEDIDO p2 ON p2.SEQUENCIAL_PEDIDO = r2.SEQUENCIAL_PEDIDO\r\n"
        "                         WHERE r2.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER),\r\n"
        "                  'N', (SELECT TO_CHAR(MIN(n2.NOTA_SAIDA))\r\n"
        "                          FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER r2\r\n"
        "                          JOIN VORNA_MAT.NOTA_SAIDA n2 ON n2.SEQUENCIAL_NOTA_SAIDA = r2.SEQUENCIAL_NOTA_SAIDA\r\n"
        "                         WHERE r2.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER),\r\n"
        "                  tr.NUMERO_TITULO), tr.NUMERO_TITULO) NUMERO_DOCUMENTO,\r\n"
        "       ROUND(tr.VALOR * tr.MULTA / 100, 2) VALOR_MULTA,\r\n"
        "       NVL(CASE WHEN tr.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN ctc.BOLETO_RESPONSABILIDADE\r\n"
        "                WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.BOLETO_RESPONSABILIDADE\r\n"
        "                ELSE ct.BOLETO_RESPONSABILIDADE END, 'B') BOLETO_RESPONSABILIDADE,\r\n"
        "       ct.CODIGO_CONVENIO_PAGAMENTO,\r\n"
        "       ct.CODIGO_OPERACAO OPERACAO_DAYCOVAL,\r\n"
        "       NVL(ct.CODIGO_CEDENTE, cc.CODIGO_CEDENTE) CODIGO_CEDENTE_DAYCOVAL,\r\n"
        "       NVL(ct.DIGITO_CEDENTE, cc.DIGITO_CEDENTE) DIGITO_CEDENTE_DAYCOVAL,\r\n"
        "       b.NUMERO_DOCUMENTO_BOLETO,\r\n"
        "       NVL(tr.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO\r\n"
        "  FROM VORNA_FIN.TITULO_RECEBER tr\r\n"
        "  JOIN VORNA_FIN.ESPECIE_COBRANCA esp ON esp.ID_ESPECIE_COBRANCA = tr.ID_ESPECIE_COBRANCA\r\n"
        "  JOIN VORNA_FIN.CLIENTE cl ON cl.CODIGO_CLIENTE = tr.CODIGO_CLIENTE\r\n"
        "  JOIN VORNA_FIS.EMPRESA emp ON emp.CODIGO_EMPRESA = tr.CODIGO_EMPRESA\r\n"
        "  LEFT JOIN " + std::string(kInstrucaoClienteBoleto) + " icl ON icl.CODIGO_CLIENTE = cl.CODIGO_CLIENTE\r\n"
        "  LEFT JOIN VORNA_FIN.BANCO b ON b.CODIGO_BANCO = tr.CODIGO_BANCO\r\n"
        "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE cc ON cc.SEQUENCIAL_CONTA_CORRENTE = b.SEQUENCIAL_CONTA_CORRENTE\r\n"
        "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE ct ON ct.SEQUENCIAL_CONTA_CORRENTE = tr.SEQUENCIAL_CONTA_CORRENTE\r\n"
        "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE ctc ON ctc.SEQUENCIAL_CONTA_CORRENTE = tr.SEQ_CONTA_CORRESPONDENTE\r\n"
        "  LEFT JOIN VORNA_FIN.AGENCIA actc ON actc.SEQUENCIAL_AGENCIA = ctc.SEQUENCIAL_AGENCIA\r\n"
        "  LEFT JOIN VORNA_FIN.BANCO bctc ON bctc.CODIGO_BANCO = actc.CODIGO_BANCO\r\n"
        "  LEFT JOIN VORNA_FIS.EMPRESA ecc\r\n"
        "    ON ecc.CODIGO_EMPRESA = CASE WHEN tr.SEQUENCIAL_CONTA_CORRENTE IS NULL THEN cc.CODIGO_EMPRESA\r\n"
        "                                 ELSE ct.CODIGO_EMPRESA END\r\n"
        "  LEFT JOIN VORNA_FIN.CARTEIRA car ON car.CODIGO_CARTEIRA = esp.CODIGO_CARTEIRA\r\n"
        "  LEFT JOIN VORNA_FIN.CEP cepb ON cepb.CEP = cl.CEP_COBRANCA\r\n"
        "  LEFT JOIN VORNA_FIN.CIDADE cidb ON cidb.CODIGO_CIDADE = cepb.CODIGO_CIDADE\r\n"
        "  LEFT JOIN VORNA_FIN.CEP cepc\r\n"
        "    ON cepc.CEP = CASE WHEN TRIM(cl.ENDERECO_COBRANCA) IS NOT NULL AND TRIM(cl.NUMERO_COBRANCA) IS NOT NULL\r\n"
        "                       THEN cl.CEP_COBRANCA ELSE cl.CEP END\r\n"
        "  LEFT JOIN VORNA_FIN.CIDADE cidc ON cidc.CODIGO_CIDADE = cepc.CODIGO_CIDADE\r\n"
        "  LEFT JOIN (SELECT x.SEQUENCIAL_TITULO_RECEBER, x.SEQUENCIAL_NOTA_SAIDA, x.NOTA_SAIDA,\r\n"
        "                    x.NUMERO_PEDIDO, x.CODIGO_REPRESENTANTE\r\n"
        "               FROM (SELECT r.SEQUENCIAL_TITULO_RECEBER, ns.SEQUENCIAL_NOTA_SAIDA, ns.NOTA_SAIDA,\r\n"
        "                            p.NUMERO_PEDIDO, p.CODIGO_REPRESENTANTE,\r\n"
        "                            ROW_NUMBER() OVER (PARTITION BY r.SEQUENCIAL_TITULO_RECEBER\r\n"
        "                                               ORDER BY ns.NOTA_SAIDA NULLS LAST,\r\n"
        "                                                        r.SEQUENCIAL_NOTA_SAIDA NULLS LAST,\r\n"
        "                                                        p.NUMERO_PEDIDO NULLS LAST) ORDEM\r\n"
        "                       FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER r\r\n"
        "                       LEFT JOIN VORNA_MAT.NOTA_SAIDA ns ON ns.SEQUENCIAL_NOTA_SAIDA = r.SEQUENCIAL_NOTA_SAIDA\r\n"
        "                       LEFT JOIN VORNA_VEN.PEDIDO p ON p.SEQUENCIAL_PEDIDO = r.SEQUENCIAL_PEDIDO\r\n"
        "                      WHERE 1 = 1\r\n"
        "                        /*CRITERIO-01(I)*/ AND r.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/\r\n"
        "                    ) x\r\n"
        "              WHERE x.ORDEM = 1\r\n"
        "            ) nf ON nf.SEQUENCIAL_TITULO_RECEBER = tr.SEQUENCIAL_TITULO_RECEBER\r\n"
        " WHERE tr.DATA_BAIXA IS NULL\r\n"
        "   AND esp.TIPO = 'CO'\r\n"
        "   /*CRITERIO-00(I)*/ AND tr.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/\r\n"
        "       ) t\r\n"
        " WHERE 1 = 1\r\n"
        "   /*CRITERIO-01(I)*/ AND t.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/\r\n";
}

// Read per company: AbreParametrosEmpresa binds the CODIGO_EMPRESA of the current boleto row
// before opening it. A company without a row here gives an empty result, not an error.
constexpr const char* kParametros =
    "SELECT /*PRG# 9070*/ VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO\r\n"
    "  FROM VORNA_VEN.PARAMETROS\r\n"
    " WHERE CODIGO_EMPRESA = :codigo_empresa";

// A different PARAMETROS table from the one above, in the finance schema; both are opened for the
// same company.
constexpr const char* kParametrosFinanceiro =
    "SELECT /*PRG# 9070*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX\r\n"
    "  FROM VORNA_FIN.PARAMETROS\r\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Under the billing method "METODO_E" companies 1 and 2 bill in the name of companies 3 and 4.
constexpr const char* kDadosCedente =
    "SELECT /*PRG# 9070*/ e.RAZAO_SOCIAL CEDENTE, e.CGC, e.ENDERECO, e.CEP, e.BAIRRO, e.CIDADE, e.UF\r\n"
    "  FROM VORNA_FIS.EMPRESA e\r\n"
    " WHERE e.CODIGO_EMPRESA = DECODE((SELECT CALCULO_FATURAMENTO FROM VORNA.CONFIG_VORNA WHERE ROWNUM = 1),\r\n"
    "                                 'METODO_E', DECODE(:EMPRESA, 1, 3, 2, 4, :EMPRESA), :EMPRESA)";

// Folds up to two accounts into one row. Each branch fills its own columns and leaves the other's
// null, and MAX ignores nulls, so each default or correspondent value comes from its own branch.
// Without a GROUP BY the result is one row even when neither key matches, with every column null.
// POSTO_AGENCIA is the exception: both branches fill it, so the greater of the two values wins.
// The second branch is matched to the first by position, so a new column must take the same place
// in both.
constexpr const char* kAgenciaBoleto =
    "SELECT /*PRG# 9070*/ MAX(CODIGO_AGENCIA_DEFAULT) CODIGO_AGENCIA_DEFAULT,\r\n"
    "       MAX(DIGITO_AGENCIA_DEFAULT) DIGITO_AGENCIA_DEFAULT,\r\n"
    "       MAX(NUMERO_CONTA_DEFAULT) NUMERO_CONTA_DEFAULT,\r\n"
    "       MAX(DIGITO_CONTA_DEFAULT) DIGITO_CONTA_DEFAULT,\r\n"
    "       MAX(PREFIXO_BOLETO_DEFAULT) PREFIXO_BOLETO_DEFAULT,\r\n"
    "       MAX(CODIGO_AGENCIA_CORRESPONDENTE) CODIGO_AGENCIA_CORRESPONDENTE,\r\n"
    "       MAX(DIGITO_AGENCIA_CORRESPONDENTE) DIGITO_AGENCIA_CORRESPONDENTE,\r\n"
    "       MAX(NUMERO_CONTA_CORRESPONDENTE) NUMERO_CONTA_CORRESPONDENTE,\r\n"
    "       MAX(DIGITO_CONTA_CORRESPONDENTE) DIGITO_CONTA_CORRESPONDENTE,\r\n"
    "       MAX(PREFIXO_BOLETO_CORRESPONDENTE) PREFIXO_BOLETO_CORRESPONDENTE,\r\n"
    "       MAX(POSTO_AGENCIA) POSTO_AGENCIA\r\n"
    "  FROM (SELECT a.CODIGO_AGENCIA CODIGO_AGENCIA_DEFAULT, a.DIGITO DIGITO_AGENCIA_DEFAULT,\r\n"
    "               c.NUMERO_CONTA NUMERO_CONTA_DEFAULT, c.DIGITO DIGITO_CONTA_DEFAULT,\r\n"
    "               c.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT,\r\n"
    "               NULL CODIGO_AGENCIA_CORRESPONDENTE, NULL DIGITO_AGENCIA_CORRESPONDENTE,\r\n"
    "               NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE,\r\n"
    "               NULL PREFIXO_BOLETO_CORRESPONDENTE, c.POSTO_AGENCIA\r\n"
    "          FROM VORNA_FIN.CONTA_CORRENTE c\r\n"
    "          JOIN VORNA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\r\n"
    "         WHERE c.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\r\n"
    "        UNION ALL\r\n"
    "        SELECT NULL, NULL, NULL, NULL, NULL,\r\n"
    "               a.CODIGO_AGENCIA, a.DIGITO, c.NUMERO_CONTA, c.DIGITO, c.PREFIXO_BOLETO, c.POSTO_AGENCIA\r\n"
    "          FROM VORNA_FIN.CONTA_CORRENTE c\r\n"
    "          JOIN VORNA_FIN.AGENCIA a ON a.SEQUENCIAL_AGENCIA = c.SEQUENCIAL_AGENCIA\r\n"
    "         WHERE c.SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRESPONDENTE)";

// The account's own observation when the account says so, else the bank's.
constexpr const char* kObservacaoBanco =
    "SELECT CASE WHEN c.UTILIZA_OBSERVACAO_BOLETO = 1 THEN c.OBSERVACAO_BOLETO ELSE b.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO,\r\n"
    "       CASE WHEN c.UTILIZA_OBSERVACAO_BOLETO = 1 THEN NVL(c.GERAR_OBS_PADRAO_VARIAVEIS, 0) ELSE 0 END GERAR_OBS_PADRAO_VARIAVEIS\r\n"
    "  FROM VORNA_FIN.BANCO b\r\n"
    "  LEFT JOIN VORNA_FIN.CONTA_CORRENTE c ON c.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\r\n"
    " WHERE b.CODIGO_BANCO = :BANCO";

// The procedure gets only the title's key and hands nothing back, which is why GerarNossoNumero
// reads the number from the title afterwards. The semicolon after "end" belongs to the PL/SQL
// block and has to stay.
constexpr const char* kGeraNossoNumero =
    "begin\r\n"
    "  vorna_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber);\r\n"
    "end;";

// Returns the query closed. Most of the statements here have parameters, so they are bound first
// and the query is opened later, by the method that knows the current title.
TQuery* Consulta(TComponent* dono, const char* nome, const std::string& sql) {
    TQuery* q = CreateComponent<TQuery>(dono, nome);
    q->SetDatabaseName("Data_Base");
    q->SQL.SetText(sql);
    return q;
}

// The engine's title as the form designs it.
TkvTitulo* NovoTituloBoleto(TComponent* dono) {
    // The component takes a fixed name, so the form should own one such title at a time;
    // IniciaTituloBoleto deletes the old one before calling this.
    TkvTitulo* t = CreateComponent<TkvTitulo>(dono, "kvBoleto");
    // From here on these are starting values for a blank title, set before any row of the boleto
    // query has been read.
    t->TipoOcorrencia = toRemessaRegistrar;
    t->LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
    // A braced list in a range loop needs one element type, so the address of Cedente is cast to
    // the TkvPessoa pointer that the other two already are. The loop gives all three parties the
    // same start.
    for (TkvPessoa* p : {static_cast<TkvPessoa*>(&t->Cedente), &t->Sacado, &t->SacadoAvalista}) {
        p->TipoInscricao = tiPessoaFisica;
        p->ContaBancaria.ImprimirDigitoBoleto = 0;
        p->ContaBancaria.NossoNumeroRegraPadrao = 0;
    }
    // Set outside the loop because this field is reached through Cedente itself, not through the
    // common TkvPessoa pointer.
    t->Cedente.Cedente7posicoes = false;
    t->AceiteDocumento = adNao;
    t->ImprimeComprovanteEntrega = aNao;
    t->ImprimeFichaRegistro = tNao;
    t->EspecieDocumento = edRecibo;
    t->EmissaoBoleto = ebClienteEmite;
    // This 4 and the 1 below are the same values the boleto query falls back to, through NVL, when
    // the collection species leaves TIPO_IDENTIFICADOR_BOLETO or COBRANCA_REGISTRADA null. Change
    // them together, or a blank title and a species without settings will differ.
    t->TipoIdentificadorBoleto = 4;
    t->CobrancaRegistrada = 1;
    return t;
}

}  // namespace

// The order matters. The buttons need the toolbar, and FormCreate copies the statement of the
// boleto query, so the queries must exist before it runs. FormCreate is called directly as the
// last step, while FormShow is only hooked up and runs each time the form is shown.
TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto(TComponent* owner) : TFilter(owner) {
    SetName("F_eDocImpressaoBoleto");
    SetCaption("Detalhe Nota Faturada");
    // The handlers capture the form's address, so the buttons must not outlive it; they are
    // created with the form as owner.
    b_Sair = CriaBotao(this, ToolBar1, "b_Sair", "&Sair", "", [this](TObject* s) { b_SairClick(s); });
    B_ImpressaoLaser = CriaBotao(this, ToolBar1, "B_ImpressaoLaser", "&Impressão", "",
                                 [this](TObject* s) { B_ImpressaoLaserClick(s); });
    // Starts hidden: the button exists and has its handler, but a user cannot press it until some
    // code makes it visible.
    B_ImpressaoLaser->SetVisible(false);
    CriaConsultas();
    CriaConsultasNotificacao();
    // Gives the form a blank title from the start, so kvBoleto can be used before the first row is
    // filled in.
    IniciaTituloBoleto();
    OnShow = [this](TObject* s) { FormShow(s); };
    FormCreate(this);
}

// Called here and not left to a base class, so that the owned buttons, queries and title go while
// this class's own members still exist.
TF_eDocImpressaoBoleto::~TF_eDocImpressaoBoleto() { DestroyComponents(); }

// Creates the queries without opening any of them. The later methods rely on this split: each one
// closes its query, binds the values of the current title and opens it again.
void TF_eDocImpressaoBoleto::CriaConsultas() {
    // The text given here has both selection blocks on and no ORDER BY. FormCreate saves it as the
    // pattern for each later opening.
    Q_Impressao_Boleto_Laser = Consulta(this, "Q_Impressao_Boleto_Laser", SqlBoletoLaser());
    Q_Parametros = Consulta(this, "Q_Parametros", kParametros);
    Q_ParametrosFinanceiro = Consulta(this, "Q_ParametrosFinanceiro", kParametrosFinanceiro);
    // Its :EMPRESA parameter appears several times in the statement but is bound once by name,
    // from the row's EMPRESA_LOCAL.
    Q_DadosCedente = Consulta(this, "Q_DadosCedente", kDadosCedente);
    Q_AgenciaBoleto = Consulta(this, "Q_AgenciaBoleto", kAgenciaBoleto);
    // Needs the bank and the account. The account is left-joined, so a bank still gives its own
    // observation when the account key is null or unknown.
    Q_Observacao_Banco = Consulta(this, "Q_Observacao_Banco", kObservacaoBanco);
}

// Replaces the title with a fresh one, so that nothing filled in for an earlier boleto carries
// over to the next. Pointers to the old title or its parts are invalid afterwards.
void TF_eDocImpressaoBoleto::IniciaTituloBoleto() {
    // Deleting null is harmless, but any other value must be a live title, so kvBoleto has to be
    // null before the constructor makes the first call.
    delete kvBoleto;
    kvBoleto = NovoTituloBoleto(this);
}

// Resets the form's state and reads the configuration once. A setting changed while the form
// exists is not seen until another form is created.
void TF_eDocImpressaoBoleto::FormCreate(TObject*) {
    Empresa = 0;
    ID_SERASA_PEFIN_ITEM = 0;
    Imprimir = 1;
    Faturamento = 0;
    // Has to be saved before any selection is opened: AbreConsultaSelecao overwrites the query's
    // text with one block switched off and an ORDER BY added, and this copy is what it starts from
    // each time.
    sql_boleto_laser = Q_Impressao_Boleto_Laser->SQL.Text();
    TQuery config;
    config.SetDatabaseName("Data_Base");
    config.SQL.SetText("SELECT /*PRG# 9070*/ calculo_faturamento FROM vorna.config_vorna");
    config.Open();
    // An empty configuration table leaves the billing method as an empty text instead of failing
    // on a missing row. With several rows, the first one fetched counts.
    Metodo_Faturamento = config.IsEmpty() ? "" : config.Fields()[0]->AsString();
    Calculo_Mora = VarToStr(RetornaConfiguracao("calculo_mora"));
    Calculo_Multa = VarToStr(RetornaConfiguracao("calculo_multa"));
}

// Cleared at each showing, not only at creation, so a value left from an earlier use of the same
// form does not reach the next one.
void TF_eDocImpressaoBoleto::FormShow(TObject*) { ObservacaoDiasProtesto = 0; }

void TF_eDocImpressaoBoleto::b_SairClick(TObject*) { Close(); }

// Works on the result of FormataNumero15. "012345678901234" loses its zero and comes back as the
// 14 digits "12345678901234", while "112345678901234" comes back whole, because cutting it would
// lose a real digit.
std::string TF_eDocImpressaoBoleto::FormataNumero14(std::string_view Texto) {
    // At least 15 digits; one leading zero less makes at least 14, except for a text without digits.
    const std::string n = FormataNumero15(Texto);
    // Three cases return the number uncut: a text without digits, a number already longer than 15,
    // and a first digit other than zero. Past this line n has at most 15 characters and starts
    // with a zero, so only one padding digit is dropped.
    if (ApenasDigitos(Texto).empty() || n.size() > 15 || n[0] != '0') return n;
    return n.substr(1);
}

// Assigns the bank number to the title on the current row of the boleto query and returns it as
// text. The query must be open and standing on that title. The database does the numbering; this
// method supplies the transaction around it and reads the result back. A transaction the caller
// already holds open is used and ended as well, so the caller's pending writes are committed or
// rolled back together with the number.
std::string TF_eDocImpressaoBoleto::GerarNossoNumero() {
    TDatabase& db = Q_Impressao_Boleto_Laser->Database();
    // Starts a transaction only when none is open, so the call also works in the middle of the
    // caller's own work.
    if (!db.InTransaction()) db.StartTransaction();
    // Taken once into a variable because it is used twice: as the block's parameter and, after the
    // commit, as the key for reading the number back.
    const Variant titulo = Q_Impressao_Boleto_Laser->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value();
    TQuery bloco;
    bloco.SetDatabaseName("data_base");
    bloco.SQL.SetText(kGeraNossoNumero);
    bloco.ParamByName("p_sequencial_titulo_receber").SetValue(titulo);
    try {
        bloco.ExecSQL();
        // The commit is inside the try, so a failing commit is handled like a failing block. The
        // state is tested again so that Commit is called only while a transaction is still open.
        if (db.InTransaction()) db.Commit();
    } catch (...) {
        // Undoes the attempt and then rethrows the same exception, so the caller sees the
        // database's own error and no number is returned.
        if (db.InTransaction()) db.Rollback();
        throw;
    }
    // Read from the table, not from the boleto query: that row was fetched before the number was
    // assigned, and nothing here refreshes it.
    return VarToStr(RetornaValorCampo("VORNA_FIN.TITULO_RECEBER", "NUMERO_TITULO_BANCO", "SEQUENCIAL_TITULO_RECEBER", "",
                                      titulo));
}

// Returns the HTML stored for the bank. An unknown bank and a bank without HTML give the same
// empty text, because the statement leaves out rows where the column is null; a caller cannot tell
// the two apart.
std::string TF_eDocImpressaoBoleto::RetornaHtmlBoletoCobreBemX(double Banco) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("SELECT /*PRG# 9070*/ HTML_BOLETO_COBREBEMX FROM VORNA_FIN.BANCO\r\n"
                  " WHERE CODIGO_BANCO = :BANCO AND HTML_BOLETO_COBREBEMX IS NOT NULL");
    q.ParamByName("BANCO").SetAsFloat(Banco);
    q.Open();
    return q.IsEmpty() ? "" : q.Fields()[0]->AsString();
}

namespace {

// The boleto query rebuilt from its design with one selection block on, ordered, and opened.
void AbreConsultaSelecao(TQuery& q, const std::string& sql, const char* bloco, const char* ordem, int OpcaoValor,
                         TDateTime DataBase) {
    // Closed first because the statement is about to be replaced.
    q.Close();
    q.SQL.Clear();
    // Starts again from the saved design each time. Working on the text of the previous opening
    // would stack a second ORDER BY on the first and depend on which block was left on.
    q.SQL.SetText(sql);
    // Both blocks go off first and then the wanted one goes on, so the selection does not depend
    // on how the design text was saved. With neither block on, the statement would return every
    // open title of a collection species.
    AlternaBlocosSQL(q, {"CRITERIO-00", "CRITERIO-01"}, false);
    AlternaBlocosSQL(q, {bloco}, true);
    // Must come after the last line of the design, since the text ends in the outer WHERE clause.
    // The order columns use the alias t of the outer select.
    q.SQL.Add(ordem);
    // Bound after the text is complete, because the parameters belong to the statement that was
    // just set. Each name occurs more than once in the SQL and is bound once.
    q.ParamByName("DATA_BASE").SetAsDateTime(DataBase);
    // For a title of 100.00, option 0 gives VALOR 100.00 whatever the base date is. Option 2 gives
    // the value updated to the base date and prints that date as the due date.
    q.ParamByName("OPCAO_VALOR").SetAsInteger(OpcaoValor);
    q.Open();
    // Leaves the query on its first title. The methods that read the current row, such as
    // GerarNossoNumero and AbreAgenciaBoleto, count on this position.
    q.First();
}

}  // namespace

// "A" selects by invoice, and any other origin, a lowercase "a" included, selects by title. The
// chosen keys must already be in VORNA.CLAUSULA_IN when this runs: invoices under CHAVE 9, titles
// under CHAVE 10. The invoice route sorts by invoice and then by title, so the titles of one
// invoice come out together and in a fixed order.
void TF_eDocImpressaoBoleto::AbreConsultaBoleto(const std::string& Origem, int OpcaoValor, TDateTime DataBase) {
    if (Origem == "A")
        AbreConsultaSelecao(*Q_Impressao_Boleto_Laser, sql_boleto_laser, "CRITERIO-01",
                            " ORDER BY t.nota_saida, t.sequencial_titulo_receber ", OpcaoValor, DataBase);
    else
        AbreConsultaSelecao(*Q_Impressao_Boleto_Laser, sql_boleto_laser, "CRITERIO-00",
                            " ORDER BY t.sequencial_titulo_receber ", OpcaoValor, DataBase);
}

// Selects by invoice with value option 0, so the amounts are the titles' own VALOR. The base date
// still has to be bound because the statement names it, but with option 0 it changes no column.
// Titles of the same invoice have no fixed order among themselves.
void TF_eDocImpressaoBoleto::AbreConsultaBoletoLaser(TDateTime DataBase) {
    AbreConsultaSelecao(*Q_Impressao_Boleto_Laser, sql_boleto_laser, "CRITERIO-01", " ORDER BY t.nota_saida ", 0,
                        DataBase);
}

// Opens the company settings for the title on the current row, so it has to run again when the row
// moves to another company. Each query is closed, bound and opened in that order: an open query
// would keep showing the rows of the earlier company.
void TF_eDocImpressaoBoleto::AbreParametrosEmpresa() {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    Q_ParametrosFinanceiro->Close();
    Q_ParametrosFinanceiro->ParamByName("CODIGO_EMPRESA").SetValue(r.FieldByName("CODIGO_EMPRESA")->Value());
    Q_ParametrosFinanceiro->Open();
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa").SetValue(r.FieldByName("CODIGO_EMPRESA")->Value());
    Q_Parametros->Open();
    Q_DadosCedente->Close();
    // Uses EMPRESA_LOCAL, not the CODIGO_EMPRESA bound above, so the beneficiary can be another
    // company than the one whose parameters apply. Under "METODO_E" a title with EMPRESA_LOCAL 1
    // brings the data of company 3, and one with 5 keeps company 5.
    Q_DadosCedente->ParamByName("EMPRESA").SetValue(r.FieldByName("EMPRESA_LOCAL")->Value());
    Q_DadosCedente->Open();
}

// Notes the bank and correspondent of the current title in the form's fields and opens the agency
// query for its accounts. The boleto query must be open and on the title; the fields keep the
// values of the last title it ran for.
void TF_eDocImpressaoBoleto::AbreAgenciaBoleto() {
    TQuery& r = *Q_Impressao_Boleto_Laser;
    Codigo_Banco = r.FieldByName("CODIGO_BANCO")->AsFloat();
    // Kept as a Variant, like the account below, so that a title without a correspondent stays
    // null and is not mistaken for number 0.
    Banco_Correspondente = r.FieldByName("BANCO_CORRESPONDENTE")->Value();
    conta_correspondente = r.FieldByName("SEQ_CONTA_CORRESPONDENTE")->Value();
    Q_AgenciaBoleto->Close();
    // The row has already chosen this key: the title's own account, or the bank's default account
    // when the title has none.
    Q_AgenciaBoleto->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetValue(r.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value());
    // Null for a title without a correspondent account. A comparison with null matches no row, so
    // the second half of the union stays empty and only the correspondent columns come back null.
    Q_AgenciaBoleto->ParamByName("SEQ_CONTA_CORRESPONDENTE").SetValue(conta_correspondente);
    Q_AgenciaBoleto->Open();
}

}  // namespace vorna
