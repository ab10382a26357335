// The host's payment and password forms of a remittance job, with the statements behind their
// queries. The statements deliver the columns the generators read, over the host schema. The
// payment form's list and buttons are the clerk's screen of the approved batches.
#include "host/api/HostPagamento.h"

#include <algorithm>

#include "host/api/HostComponentes.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"

namespace vorna {

// The remittance generators by bank number and layout. A null layout means the bank has one
// generator whatever layout the batch names; bank 0 marks the general generator, used by layout
// alone. The table is built on the first call and never changes afterwards, so pointers to its
// entries stay valid until the program ends. RemessaBancoDe relies on that when it returns one.
const std::vector<TRemessaBanco>& RemessaBancos() {
    static const std::vector<TRemessaBanco> bancos{
        {237, "CNAB 500", "Bradesco Pag-For", "ex_gera_pagamento_eletronico_bradesco"},
        {237, "CNAB 240", "Bradesco CNAB 240", "ex_gera_pagamento_eletronico_bradescocnab240"},
        {422, nullptr, "Safra", "ex_gera_pagamento_eletronico_safra"},
        {1, nullptr, "Banco do Brasil", "ex_gera_pagamento_eletronico_brasil"},
        {399, nullptr, "HSBC", "ex_gera_pagamento_eletronico_hsbc"},
        {341, nullptr, "Itaú", "ex_gera_pagamento_eletronico_itau"},
        {745, nullptr, "Citibank", "ex_gera_pagamento_eletronico_citibank"},
        {356, nullptr, "Real", "ex_gera_pagamento_eletronico_real"},
        {409, nullptr, "Unibanco", "ex_gera_pagamento_eletronico_unibanco"},
        {33, nullptr, "Santander", "ex_gera_pagamento_eletronico_santander"},
        {0, "CNAB 240", "CNAB 240", "ex_gera_pagamento_eletronico_cnab240"},
    };
    return bancos;
}

// Looks for a generator in three passes, from the most specific to the most general, and returns
// null when none fits. Bank 237 with "CNAB 240" stops at the first pass, on its own CNAB 240
// entry. Bank 341 with "CNAB 240" stops at the second, because its entry accepts any layout. Bank
// 104 with "CNAB 240" reaches the third and gets the general entry, while bank 104 with any other
// layout gets null.
const TRemessaBanco* RemessaBancoDe(int banco, const std::string& leiaute) {
    // Blanks around the layout are dropped so that a padded database value still matches; the
    // comparison remains exact in case and inner spacing.
    const std::string l = Trim(leiaute);
    const auto& bancos = RemessaBancos();
    // Returns the address of the first matching entry inside the static table, not a copy, so
    // callers may keep the pointer but do not own it.
    auto find = [&](auto pred) -> const TRemessaBanco* {
        auto it = std::find_if(bancos.begin(), bancos.end(), pred);
        return it == bancos.end() ? nullptr : &*it;
    };
    // First pass: the bank's own entry for exactly this layout. The null test on r.leiaute must
    // stay ahead of the comparison, because comparing a std::string with a null character pointer
    // is undefined.
    if (auto* b = find([&](const TRemessaBanco& r) { return r.banco == banco && r.leiaute && l == r.leiaute; })) return b;
    // Second pass: the bank's entry that accepts any layout. Bank 237 has none, so a 237 batch
    // with a layout other than its two goes on to the next pass and ends with null there.
    if (auto* b = find([&](const TRemessaBanco& r) { return r.banco == banco && !r.leiaute; })) return b;
    // Last pass: the bank no longer matters, only the layout. Putting it earlier would send banks
    // with their own generator to the general one.
    return find([&](const TRemessaBanco& r) { return r.banco == 0 && r.leiaute && l == r.leiaute; });
}

// Both form references start null, and neither constructor below assigns them; that is left to
// whoever creates the forms.
TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco = nullptr;
TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha = nullptr;

// Passes on all the view's columns and adds the payment date as eight digits, year first, the text
// form used for the file. The key parameter is set by SelecionaPagamento.
const char* const kSqlPagamento =
    "SELECT V.*, TO_CHAR(V.DATA_PAGAMENTO, 'YYYYMMDD') DATA_PAGAMENTO_ARQUIVO\n"
    "  FROM VORNA_FIN.V_PAGAMENTO_ELETRONICO V\n"
    " WHERE V.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO";

// Inner-joined to the account, so an account without payment parameters gives no row, while a
// missing company, bank or agency only leaves nulls. The HSBC and BRASIL columns move all but the
// last character of the account digit to the account number: account 4567 with digit "12" gives
// "45671" and "2", and with the single digit "5" gives "4567" and "5". A postal code "12345-678"
// is split into "12345" and "678". TIPO_INSCRICAO_EMPRESA is "02" for person type J and "01" for
// anything else, null included.
const char* const kSqlParametro =
    "SELECT PP.QUANTIDADE_APROVACAO, PP.CODIGO_TIPO_BAIXA, PP.SEQUENCIAL_CONTA_CORRENTE,\n"
    "       PP.CODIGO_ESPECIE_MOVIMENTO, PP.CODIGO_HISTORICO_BANCARIO,\n"
    "       NVL(PP.DIRETORIO_ARQUIVO_REMESSA, :PASTA_REMESSA) DIRETORIO_ARQUIVO_REMESSA,\n"
    "       PP.DIRETORIO_ARQUIVO_RETORNO, PP.NUMERO_PAGAMENTO, PP.SEQUENCIAL_PAGA_ELETRONICO,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, CC.CODIGO_BANCO, B.NOME BANCO, CC.CODIGO_AGENCIA,\n"
    "       AG.DIGITO_AGENCIA, AG.NOME AGENCIA, AG.ENDERECO ENDERECO_AGENCIA, CC.NUMERO_CONTA,\n"
    "       CC.NUMERO_CONTA || SUBSTR(CC.DIGITO_CONTA, 1, LENGTH(CC.DIGITO_CONTA) - 1) NUMERO_CONTA_HSBC,\n"
    "       CC.NUMERO_CONTA || SUBSTR(CC.DIGITO_CONTA, 1, LENGTH(CC.DIGITO_CONTA) - 1) NUMERO_CONTA_BRASIL,\n"
    "       CC.DIGITO_CONTA,\n"
    "       SUBSTR(CC.DIGITO_CONTA, LENGTH(CC.DIGITO_CONTA), 1) DIGITO_CONTA_HSBC,\n"
    "       SUBSTR(CC.DIGITO_CONTA, LENGTH(CC.DIGITO_CONTA), 1) DIGITO_CONTA_BRASIL,\n"
    "       CC.NOME_CONTA, CC.IDENTIFICACAO_EMPRESA, CC.CODIGO_CONVENIO_PAGFOR CODIGO_CONVENIO_PAGAMENTO,\n"
    "       CC.CONTA_COMPLEMENTAR, DECODE(E.TIPO_PESSOA, 'J', '02', '01') TIPO_INSCRICAO_EMPRESA,\n"
    "       CC.CNPJ CNPJ_EMPRESA, HB.DESCRICAO HISTORICO, EM.DESCRICAO TIPO_ESPECIE,\n"
    "       TB.DESCRICAO DESCRICAO_BAIXA, E.ENDERECO || ' ' || E.NUMERO ENDERECO, E.CIDADE,\n"
    "       SUBSTR(REPLACE(E.CEP, '-', ''), 1, 5) CEP, SUBSTR(REPLACE(E.CEP, '-', ''), 6, 4) COMPLEMENTO_CEP,\n"
    "       E.UF,\n"
    "       SUBSTR(CC.CODIGO_BANCO, 1, 3) || SUBSTR(CC.CODIGO_AGENCIA, 1, 5) ||\n"
    "       LPAD(CC.IDENTIFICACAO_EMPRESA, 12, '0') CODIGO_CONVENIO_SANTANDER,\n"
    "       B.VERSAO_LEIAUTE_ARQUIVO_PAGFOR, B.DENSIDADE_GRAVACAO_PAGFOR\n"
    "  FROM VORNA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO PP\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = PP.SEQUENCIAL_CONTA_CORRENTE\n"
    "  LEFT JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
    "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA AG ON AG.CODIGO_BANCO = CC.CODIGO_BANCO AND AG.CODIGO_AGENCIA = CC.CODIGO_AGENCIA\n"
    "  LEFT JOIN VORNA_FIN.HISTORICO_BANCARIO HB ON HB.CODIGO_HISTORICO_BANCARIO = PP.CODIGO_HISTORICO_BANCARIO\n"
    "  LEFT JOIN VORNA_FIN.ESPECIE_MOVIMENTO EM ON EM.CODIGO_ESPECIE_MOVIMENTO = PP.CODIGO_ESPECIE_MOVIMENTO\n"
    "  LEFT JOIN VORNA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = PP.CODIGO_TIPO_BAIXA\n"
    " WHERE PP.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE";

// One more than the highest two-digit ending among the names of the day's batches; names that do
// not end in two digits (a name chosen in the file dialog) count for nothing.
const char* const kSqlRemessa =
    "SELECT NVL(MAX(TO_NUMBER(SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 2))) + 1, 0) REMESSA\n"
    "  FROM VORNA_FIN.PAGAMENTO_ELETRONICO\n"
    " WHERE TRUNC(DATA_PAGAMENTO) = TRUNC(:DATA)\n"
    "   AND LENGTH(NOME_ARQUIVO) >= 2\n"
    "   AND SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO) - 1, 1) BETWEEN '0' AND '9'\n"
    "   AND SUBSTR(NOME_ARQUIVO, LENGTH(NOME_ARQUIVO), 1) BETWEEN '0' AND '9'";

// One lot per pair of service type and modality among the batch's items and transfers that have
// a service type, numbered in the order of the pairs so that a batch always gets the same lots.
const char* const kSqlLote =
    "SELECT L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO,\n"
    "       ROW_NUMBER() OVER (ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO) NUMERO_LOTE,\n"
    "       COUNT(*) OVER () QTDE_LOTES\n"
    "  FROM (SELECT M.FINALIDADE_DOC, M.MODALIDADE_PAGAMENTO\n"
    "          FROM VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "          JOIN VORNA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "         WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND M.FINALIDADE_DOC IS NOT NULL\n"
    "        UNION\n"
    "        SELECT T.FINALIDADE_DOC, T.MODALIDADE_PAGAMENTO\n"
    "          FROM VORNA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA T\n"
    "         WHERE T.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO AND T.FINALIDADE_DOC IS NOT NULL) L\n"
    " ORDER BY L.FINALIDADE_DOC, L.MODALIDADE_PAGAMENTO";

// The items of a batch: title items and transfer items with every column the generators read
// (generated from one column table, so the two branches stay aligned).
const char* const kSqlArquivo =
    "SELECT V.*\n"
    "  FROM (SELECT X.*,\n"
    "               CASE WHEN X.DIAS_ATRASO > 0 THEN X.DIAS_ATRASO * X.MORA_DIARIA ELSE 0 END VALOR_MORA,\n"
    "               COUNT(*) OVER () QTD_PAGAMENTOS,\n"
    "               SUM(X.VALOR_BRUTO) OVER () VALOR_TOTAL\n"
    "          FROM (SELECT\n"
    "       'D' TIPO,\n"
    "       TP.CODIGO_EMPRESA CODIGO_EMPRESA,\n"
    "       I.SEQUENCIAL_ITEM_PAGAMENTO SEQUENCIAL_ITEM_PAGAMENTO,\n"
    "       TP.SEQUENCIAL_TITULO_PAGAR SEQUENCIAL_TITULO_PAGAR,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       E.CNPJ CGC_EMPRESA,\n"
    "       E.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA,\n"
    "       TP.NUMERO_TITULO NUMERO_TITULO,\n"
    "       TP.NUMERO_TITULO_BANCO NUMERO_TITULO_BANCO,\n"
    "       TP.DATA_EMISSAO DATA_EMISSAO_SEM_FORMATO,\n"
    "       TO_CHAR(TP.DATA_EMISSAO, 'YYYYMMDD') DATA_EMISSAO,\n"
    "       TP.DATA_VENCIMENTO DATA_VENCIMENTO_SEM_FORMATO,\n"
    "       CASE WHEN M.CODIGO_BANCO_FORNECEDOR = 399 THEN TO_CHAR(TP.DATA_VENCIMENTO, 'DDMMYYYY') ELSE TO_CHAR(TP.DATA_VENCIMENTO, 'YYYYMMDD') END DATA_VENCIMENTO,\n"
    "       TO_CHAR(TP.DATA_DESCONTO, 'YYYYMMDD') DATA_DESCONTO,\n"
    "       TP.DATA_DESCONTO DATA_DESCONTO1,\n"
    "       TP.DATA_VENCIMENTO_ORIGINAL DATA_VENCIMENTO_ORIGINAL,\n"
    "       TP.TIPO_DESCONTO TIPO_DESCONTO,\n"
    "       NVL(TP.DESCONTO, 0) DESCONTO,\n"
    "       NVL(TP.DESCONTO_DIARIO, 0) DESCONTO_DIARIO,\n"
    "       NVL(TP.DESPESAS, 0) DESPESAS,\n"
    "       NVL(TP.ABATIMENTO, 0) ABATIMENTO,\n"
    "       NVL(TP.MULTA, 0) MULTA,\n"
    "       NVL(TP.MORA_DIARIA, 0) MORA_DIARIA,\n"
    "       TP.TIPO_DOCUMENTO TIPO_DOCUMENTO,\n"
    "       M.DIGITO_CODIGO_BARRA DIGITO_CODIGO_BARRA,\n"
    "       M.DATA_VENCIMENTO_BOLETO DATA_VENCIMENTO_BOLETO,\n"
    "       M.DATA_PAGAMENTO_BOLETO DATA_PAGAMENTO_BOLETO,\n"
    "       DECODE(M.CODIGO_INDICE, 1, 9, M.CODIGO_INDICE) CODIGO_INDICE,\n"
    "       M.CODIGO_INDICE CODIGO_MOEDA,\n"
    "       NVL(M.VALOR_DOCUMENTO, 0) VALOR_DOCUMENTO,\n"
    "       CASE WHEN TP.DATA_VENCIMENTO_ORIGINAL IS NULL OR P.DATA_PAGAMENTO IS NULL THEN 0 WHEN TO_CHAR(P.DATA_PAGAMENTO, 'D') = '2' AND TO_CHAR(TP.DATA_VENCIMENTO_ORIGINAL, 'D') = '7' THEN TRUNC(P.DATA_PAGAMENTO) - (TRUNC(TP.DATA_VENCIMENTO_ORIGINAL) + 2) WHEN TO_CHAR(P.DATA_PAGAMENTO, 'D') = '2' AND TO_CHAR(TP.DATA_VENCIMENTO_ORIGINAL, 'D') = '1' THEN TRUNC(P.DATA_PAGAMENTO) - (TRUNC(TP.DATA_VENCIMENTO_ORIGINAL) + 1) ELSE TRUNC(P.DATA_PAGAMENTO) - TRUNC(TP.DATA_VENCIMENTO_ORIGINAL) END DIAS_ATRASO,\n"
    "       M.CARTEIRA CARTEIRA,\n"
    "       M.NOSSO_NUMERO NOSSO_NUMERO,\n"
    "       M.FATOR_VENCIMENTO FATOR_VENCIMENTO,\n"
    "       M.MODALIDADE_PAGAMENTO MODALIDADE_PAGAMENTO,\n"
    "       MP.DESCRICAO DESCRICAO_MODALIDADE,\n"
    "       M.CAMPO_LIVRE CAMPO_LIVRE,\n"
    "       M.INSTRUCAO INSTRUCAO,\n"
    "       M.FINALIDADE_DOC FINALIDADE_DOC,\n"
    "       TP.TIPO_CONTA TIPO_CONTA_TITULO_PAGAR,\n"
    "       F.TIPO_PESSOA TIPO_PESSOA,\n"
    "       TP.CODIGO_FORNECEDOR CODIGO_FORNECEDOR,\n"
    "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,\n"
    "       F.ENDERECO || ' ' || F.NUMERO ENDERECO_FORNECEDOR,\n"
    "       F.BAIRRO BAIRRO_FORNECEDOR,\n"
    "       F.CIDADE CIDADE_FORNECEDOR,\n"
    "       F.CEP CEP_FORNECEDOR,\n"
    "       F.CGC CGC_FORNECEDOR,\n"
    "       F.UF UF_FORNECEDOR,\n"
    "       RPAD(SUBSTR(REPLACE(REPLACE(REPLACE(F.CGC, '-', ''), '.', ''), '/', ''), 1, LENGTH(REPLACE(REPLACE(REPLACE(F.CGC, '-', ''), '.', ''), '/', '')) - 2), 13, '0') || SUBSTR(REPLACE(REPLACE(REPLACE(F.CGC, '-', ''), '.', ''), '/', ''), LENGTH(REPLACE(REPLACE(REPLACE(F.CGC, '-', ''), '.', ''), '/', '')) - 1, 2) CPF_FORNECEDOR,\n"
    "       CASE WHEN M.CODIGO_BANCO_FORNECEDOR = 33 THEN M.TIPO_CONTA WHEN M.TIPO_CONTA = 'CC' THEN '1' WHEN M.TIPO_CONTA = 'PP' THEN '2' ELSE M.TIPO_CONTA END TIPO_CONTA,\n"
    "       M.CODIGO_BANCO_FORNECEDOR CODIGO_BANCO_FORNECEDOR,\n"
    "       M.CODIGO_AGENCIA_FORNECEDOR CODIGO_AGENCIA_FORNECEDOR,\n"
    "       M.DIGITO_AGENCIA_FORNECEDOR DIGITO_AGENCIA_FORNECEDOR,\n"
    "       M.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE,\n"
    "       M.CONTA_CORRENTE_FORNECEDOR || SUBSTR(TRIM(M.DIGITO_CONTA_FORNECEDOR), 1, LENGTH(TRIM(M.DIGITO_CONTA_FORNECEDOR)) - 1) CONTA_CORRENTE_HSBC,\n"
    "       M.DIGITO_CONTA_FORNECEDOR DIGITO_CONTA_CORRENTE,\n"
    "       SUBSTR(TRIM(M.DIGITO_CONTA_FORNECEDOR), LENGTH(TRIM(M.DIGITO_CONTA_FORNECEDOR)), 1) DIGITO_CONTA_CORRENTE_HSBC,\n"
    "       CASE WHEN M.RAZAO_SOCIAL_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.RAZAO_SOCIAL ELSE M.RAZAO_SOCIAL_FAVORECIDO END RAZAO_SOCIAL_FAVORECIDO,\n"
    "       CASE WHEN M.TIPO_PESSOA_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.TIPO_PESSOA ELSE M.TIPO_PESSOA_FAVORECIDO END TIPO_PESSOA_FAVORECIDO,\n"
    "       CASE WHEN M.CNPJ_CPF_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.CGC ELSE M.CNPJ_CPF_FAVORECIDO END CNPJ_FAVORECIDO,\n"
    "       RPAD(SUBSTR(REPLACE(REPLACE(REPLACE(CASE WHEN M.CNPJ_CPF_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.CGC ELSE M.CNPJ_CPF_FAVORECIDO END, '-', ''), '.', ''), '/', ''), 1, LENGTH(REPLACE(REPLACE(REPLACE(CASE WHEN M.CNPJ_CPF_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.CGC ELSE M.CNPJ_CPF_FAVORECIDO END, '-', ''), '.', ''), '/', '')) - 2), 13, '0') || SUBSTR(REPLACE(REPLACE(REPLACE(CASE WHEN M.CNPJ_CPF_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.CGC ELSE M.CNPJ_CPF_FAVORECIDO END, '-', ''), '.', ''), '/', ''), LENGTH(REPLACE(REPLACE(REPLACE(CASE WHEN M.CNPJ_CPF_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.CGC ELSE M.CNPJ_CPF_FAVORECIDO END, '-', ''), '.', ''), '/', '')) - 1, 2) CPF_FAVORECIDO,\n"
    "       TO_CHAR(M.HORA_CONSULTA_SALDO, 'HH24MI') HORA_CONSULTA_SALDO,\n"
    "       NVL(M.VALOR, 0) VALOR_BRUTO,\n"
    "       M.CODIGO_COMPENSACAO CODIGO_COMPENSACAO,\n"
    "       M.ID_PARAMETRO_PAGAMENTO_INSS CODIGO_PARAMETRO_PAG_INSS,\n"
    "       M.TIPO_CONTRIBUINTE TIPO_CONTRIBUINTE,\n"
    "       M.ID_CONTRIBUINTE ID_CONTRIBUINTE,\n"
    "       M.NOME_CONTRIBUINTE NOME_CONTRIBUINTE,\n"
    "       M.CODIGO_RECEITA_TRIBUTO CODIGO_RECEITA_TRIBUTO,\n"
    "       M.NUMERO_REFERENCIA_TRIBUTO NUMERO_REFERENCIA_TRIBUTO,\n"
    "       M.CODIGO_DIVIDA_ATIVA CODIGO_DIVIDA_ATIVA,\n"
    "       M.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRIBUTO,\n"
    "       M.NUMERO_PARCELA_NOTIFICACAO NUMERO_PARCELA_NOTIFICACAO,\n"
    "       M.EXERCICIO EXERCICIO,\n"
    "       M.RENAVAM RENAVAM,\n"
    "       M.NOVO_RENAVAM NOVO_RENAVAM,\n"
    "       M.UNIDADE_FEDERATIVA UNIDADE_FEDERATIVA,\n"
    "       M.CODIGO_MUNICIPIO CODIGO_MUNICIPIO,\n"
    "       M.PLACA PLACA,\n"
    "       M.VALOR_RECEITA_BRUTA_ACUMULADA VALOR_RECEITA_BRUTA_ACUMULADA,\n"
    "       M.PAGAMENTO_FGTS PAGAMENTO_FGTS,\n"
    "       M.ID_FGTS ID_FGTS,\n"
    "       M.NUMERO_LACRE_CONECT_SOCIAL NUMERO_LACRE_CONECT_SOCIAL,\n"
    "       M.DIGITO_LACRE_CONECT_SOCIAL DIGITO_LACRE_CONECT_SOCIAL,\n"
    "       B.NOME NOME_BANCO_FORNECEDOR,\n"
    "       TP.CODIGO_FILIAL CODIGO_FILIAL,\n"
    "       F.EMAIL EMAIL_FORNECEDOR,\n"
    "       F.FONE FONE_FORNECEDOR,\n"
    "       M.LINHA_DIGITAVEL_BOLETO LINHA_DIGITAVEL_BOLETO,\n"
    "       M.CODIGO_BARRA_BOLETO CODIGO_BARRA_BOLETO,\n"
    "       NVL(M.VALOR_HONORARIO, 0) VALOR_HONORARIO,\n"
    "       NVL(M.TAXA_BOLETO, 0) TAXA_BOLETO,\n"
    "       NVL(M.VALOR_NOMINAL_TITULO, 0) VALOR_NOMINAL_TITULO,\n"
    "       NVL(M.VALOR_OUTRAS_ENTIDADES, 0) VALOR_OUTRAS_ENTIDADES,\n"
    "       TP.ORIGEM ORIGEM,\n"
    "       M.CODIGO_RASTREAMENTO CODIGO_RASTREAMENTO,\n"
    "       M.CODIGO_MOTIVO_ALEGACAO CODIGO_MOTIVO_ALEGACAO,\n"
    "       M.RECONHECIMENTO_DIVIDA RECONHECIMENTO_DIVIDA,\n"
    "       M.MOEDA MOEDA,\n"
    "       M.RAZAO_SOCIAL_PAGADOR RAZAO_SOCIAL_PAGADOR,\n"
    "       M.TIPO_PESSOA_PAGADOR TIPO_PESSOA_PAGADOR,\n"
    "       M.CNPJ_CPF_PAGADOR CNPJ_CPF_PAGADOR,\n"
    "       M.RAZAO_SOCIAL_SACADOR RAZAO_SOCIAL_SACADOR,\n"
    "       M.TIPO_PESSOA_SACADOR TIPO_PESSOA_SACADOR,\n"
    "       M.CNPJ_CPF_SACADOR CNPJ_CPF_SACADOR,\n"
    "       M.TIPO_CHAVE TIPO_CHAVE,\n"
    "       M.CHAVE_PIX CHAVE_PIX,\n"
    "       M.PIX_QRCODE PIX_QRCODE,\n"
    "       B.CODIGO_ISPB CODIGO_ISPB,\n"
    "       CASE WHEN M.MODALIDADE_PAGAMENTO IN ('45', '47') THEN 1 ELSE 0 END REMESSA_PIX,\n"
    "       LPAD(REPLACE(REPLACE(REPLACE(CASE WHEN M.CNPJ_CPF_FAVORECIDO IS NULL AND M.CODIGO_BANCO_FORNECEDOR IN (399, 341, 1) THEN F.CGC ELSE M.CNPJ_CPF_FAVORECIDO END, '-', ''), '.', ''), '/', ''), 14, '0') || B.CODIGO_ISPB || M.TIPO_CONTA INFORMACAO_PIX,\n"
    "       M.COMP_TIPO_SERVICO COMP_TIPO_SERVICO,\n"
    "       P.DATA_PAGAMENTO DATA_PAGAMENTO_SEM_FORMATO,\n"
    "       M.OBSERVACAO_PAGFOR OBSERVACAO_PAGFOR,\n"
    "       M.INDICATIVO_FORMA_PAGAMENTO INDICATIVO_FORMA_PAGAMENTO\n"
    "  FROM VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
    "  JOIN VORNA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\n"
    "  JOIN VORNA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\n"
    "  LEFT JOIN VORNA_FIN.MODALIDADE_PAGAMENTO MP ON MP.MODALIDADE_PAGAMENTO = M.MODALIDADE_PAGAMENTO\n"
    "  LEFT JOIN VORNA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = TP.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\n"
    "  LEFT JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TP.CODIGO_EMPRESA\n"
    " WHERE I.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
    "   AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:DATA_PAGAMENTO)\n"
    " UNION ALL\n"
    "SELECT\n"
    "       'T' TIPO,\n"
    "       CC.CODIGO_EMPRESA CODIGO_EMPRESA,\n"
    "       T.ID_ITEM_PAGAMENTO_TRANSF SEQUENCIAL_ITEM_PAGAMENTO,\n"
    "       0 SEQUENCIAL_TITULO_PAGAR,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,\n"
    "       E.CNPJ CGC_EMPRESA,\n"
    "       E.INSCRICAO_ESTADUAL INSCRICAO_EMPRESA,\n"
    "       SUBSTR(T.DOCUMENTO, 1, 35) || '/' || T.COMPLEMENTO NUMERO_TITULO,\n"
    "       T.DOCUMENTO NUMERO_TITULO_BANCO,\n"
    "       NULL DATA_EMISSAO_SEM_FORMATO,\n"
    "       '00000000' DATA_EMISSAO,\n"
    "       P.DATA_PAGAMENTO DATA_VENCIMENTO_SEM_FORMATO,\n"
    "       TO_CHAR(P.DATA_PAGAMENTO, 'YYYYMMDD') DATA_VENCIMENTO,\n"
    "       '00000000' DATA_DESCONTO,\n"
    "       NULL DATA_DESCONTO1,\n"
    "       P.DATA_PAGAMENTO DATA_VENCIMENTO_ORIGINAL,\n"
    "       'P' TIPO_DESCONTO,\n"
    "       0 DESCONTO,\n"
    "       0 DESCONTO_DIARIO,\n"
    "       0 DESPESAS,\n"
    "       0 ABATIMENTO,\n"
    "       0 MULTA,\n"
    "       0 MORA_DIARIA,\n"
    "       NULL TIPO_DOCUMENTO,\n"
    "       NULL DIGITO_CODIGO_BARRA,\n"
    "       NULL DATA_VENCIMENTO_BOLETO,\n"
    "       NULL DATA_PAGAMENTO_BOLETO,\n"
    "       9 CODIGO_INDICE,\n"
    "       9 CODIGO_MOEDA,\n"
    "       T.VALOR VALOR_DOCUMENTO,\n"
    "       0 DIAS_ATRASO,\n"
    "       NULL CARTEIRA,\n"
    "       NULL NOSSO_NUMERO,\n"
    "       NULL FATOR_VENCIMENTO,\n"
    "       T.MODALIDADE_PAGAMENTO MODALIDADE_PAGAMENTO,\n"
    "       MT.DESCRICAO DESCRICAO_MODALIDADE,\n"
    "       T.TIPO_DOCUMENTO CAMPO_LIVRE,\n"
    "       NULL INSTRUCAO,\n"
    "       T.FINALIDADE_DOC FINALIDADE_DOC,\n"
    "       NULL TIPO_CONTA_TITULO_PAGAR,\n"
    "       E.TIPO_PESSOA TIPO_PESSOA,\n"
    "       CC.CODIGO_EMPRESA CODIGO_FORNECEDOR,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,\n"
    "       E.ENDERECO || ' ' || E.NUMERO ENDERECO_FORNECEDOR,\n"
    "       E.BAIRRO BAIRRO_FORNECEDOR,\n"
    "       E.CIDADE CIDADE_FORNECEDOR,\n"
    "       E.CEP CEP_FORNECEDOR,\n"
    "       E.CNPJ CGC_FORNECEDOR,\n"
    "       E.UF UF_FORNECEDOR,\n"
    "       RPAD(SUBSTR(REPLACE(REPLACE(REPLACE(E.CNPJ, '-', ''), '.', ''), '/', ''), 1, LENGTH(REPLACE(REPLACE(REPLACE(E.CNPJ, '-', ''), '.', ''), '/', '')) - 2), 13, '0') || SUBSTR(REPLACE(REPLACE(REPLACE(E.CNPJ, '-', ''), '.', ''), '/', ''), LENGTH(REPLACE(REPLACE(REPLACE(E.CNPJ, '-', ''), '.', ''), '/', '')) - 1, 2) CPF_FORNECEDOR,\n"
    "       '1' TIPO_CONTA,\n"
    "       CC.CODIGO_BANCO CODIGO_BANCO_FORNECEDOR,\n"
    "       CC.CODIGO_AGENCIA CODIGO_AGENCIA_FORNECEDOR,\n"
    "       AG.DIGITO_AGENCIA DIGITO_AGENCIA_FORNECEDOR,\n"
    "       CC.NUMERO_CONTA CONTA_CORRENTE,\n"
    "       CC.NUMERO_CONTA CONTA_CORRENTE_HSBC,\n"
    "       CC.DIGITO_CONTA DIGITO_CONTA_CORRENTE,\n"
    "       CC.DIGITO_CONTA DIGITO_CONTA_CORRENTE_HSBC,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_FAVORECIDO,\n"
    "       E.TIPO_PESSOA TIPO_PESSOA_FAVORECIDO,\n"
    "       E.CNPJ CNPJ_FAVORECIDO,\n"
    "       E.CNPJ CPF_FAVORECIDO,\n"
    "       NULL HORA_CONSULTA_SALDO,\n"
    "       T.VALOR VALOR_BRUTO,\n"
    "       NULL CODIGO_COMPENSACAO,\n"
    "       NULL CODIGO_PARAMETRO_PAG_INSS,\n"
    "       NULL TIPO_CONTRIBUINTE,\n"
    "       NULL ID_CONTRIBUINTE,\n"
    "       NULL NOME_CONTRIBUINTE,\n"
    "       NULL CODIGO_RECEITA_TRIBUTO,\n"
    "       NULL NUMERO_REFERENCIA_TRIBUTO,\n"
    "       NULL CODIGO_DIVIDA_ATIVA,\n"
    "       NULL INSCRICAO_ESTADUAL_TRIBUTO,\n"
    "       NULL NUMERO_PARCELA_NOTIFICACAO,\n"
    "       NULL EXERCICIO,\n"
    "       NULL RENAVAM,\n"
    "       NULL NOVO_RENAVAM,\n"
    "       NULL UNIDADE_FEDERATIVA,\n"
    "       NULL CODIGO_MUNICIPIO,\n"
    "       NULL PLACA,\n"
    "       NULL VALOR_RECEITA_BRUTA_ACUMULADA,\n"
    "       NULL PAGAMENTO_FGTS,\n"
    "       NULL ID_FGTS,\n"
    "       NULL NUMERO_LACRE_CONECT_SOCIAL,\n"
    "       NULL DIGITO_LACRE_CONECT_SOCIAL,\n"
    "       B.NOME NOME_BANCO_FORNECEDOR,\n"
    "       NULL CODIGO_FILIAL,\n"
    "       NULL EMAIL_FORNECEDOR,\n"
    "       NULL FONE_FORNECEDOR,\n"
    "       NULL LINHA_DIGITAVEL_BOLETO,\n"
    "       NULL CODIGO_BARRA_BOLETO,\n"
    "       0 VALOR_HONORARIO,\n"
    "       0 TAXA_BOLETO,\n"
    "       0 VALOR_NOMINAL_TITULO,\n"
    "       0 VALOR_OUTRAS_ENTIDADES,\n"
    "       'X' ORIGEM,\n"
    "       NULL CODIGO_RASTREAMENTO,\n"
    "       NULL CODIGO_MOTIVO_ALEGACAO,\n"
    "       NULL RECONHECIMENTO_DIVIDA,\n"
    "       NULL MOEDA,\n"
    "       NULL RAZAO_SOCIAL_PAGADOR,\n"
    "       NULL TIPO_PESSOA_PAGADOR,\n"
    "       NULL CNPJ_CPF_PAGADOR,\n"
    "       NULL RAZAO_SOCIAL_SACADOR,\n"
    "       NULL TIPO_PESSOA_SACADOR,\n"
    "       NULL CNPJ_CPF_SACADOR,\n"
    "       NULL TIPO_CHAVE,\n"
    "       NULL CHAVE_PIX,\n"
    "       NULL PIX_QRCODE,\n"
    "       B.CODIGO_ISPB CODIGO_ISPB,\n"
    "       P.REMESSA_PIX REMESSA_PIX,\n"
    "       NULL INFORMACAO_PIX,\n"
    "       NULL COMP_TIPO_SERVICO,\n"
    "       P.DATA_PAGAMENTO DATA_PAGAMENTO_SEM_FORMATO,\n"
    "       NULL OBSERVACAO_PAGFOR,\n"
    "       '1' INDICATIVO_FORMA_PAGAMENTO\n"
    "  FROM VORNA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA T\n"
    "  JOIN VORNA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = T.SEQUENCIAL_PAGAMENTO\n"
    "  JOIN VORNA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE_DEST\n"
    "  LEFT JOIN VORNA_FIN.AGENCIA AG ON AG.CODIGO_BANCO = CC.CODIGO_BANCO AND AG.CODIGO_AGENCIA = CC.CODIGO_AGENCIA\n"
    "  LEFT JOIN VORNA_FIN.MODALIDADE_PAGAMENTO MT ON MT.MODALIDADE_PAGAMENTO = T.MODALIDADE_PAGAMENTO\n"
    "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO\n"
    "  LEFT JOIN VORNA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
    " WHERE T.SEQUENCIAL_PAGAMENTO = :SEQUENCIAL_PAGAMENTO\n"
    "   AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:DATA_PAGAMENTO)) X) V";

// The batches a clerk may send: approved electronic payments, in key order.
const char* const kSqlLista =
    "SELECT V.SEQUENCIAL_PAGAMENTO, V.RAZAO_SOCIAL_EMPRESA, V.CODIGO_BANCO, B.NOME NOME_BANCO, V.NUMERO_CONTA,\n"
    "       V.LEIAUTE_PAGFOR, V.DATA, V.DATA_PAGAMENTO, V.USUARIO, V.VALOR_TOTAL,\n"
    "       DECODE(V.SITUACAO, 'A', 'Aprovado', 'E', 'Enviado', V.SITUACAO) DESCRICAO_SITUACAO\n"
    "  FROM VORNA_FIN.V_PAGAMENTO_ELETRONICO V\n"
    "  LEFT JOIN VORNA_FIN.BANCO B ON B.CODIGO_BANCO = V.CODIGO_BANCO\n"
    " WHERE V.SITUACAO = 'A'\n"
    "   AND V.TIPO = 'E'\n"
    " ORDER BY V.SEQUENCIAL_PAGAMENTO";

namespace {

// The list's columns: its fields (the generator's name worked out per row) and their grid columns.
enum class TTipoLista { Numero, Texto, Data, Valor, Gerador };
// One row describes both a field of the list query and its grid column, so the constructor walks
// the same table twice and the two cannot drift apart. A new row needs a matching column in
// kSqlLista, unless it is a calculated one.
struct TColunaLista {
    // Serves as the dataset field name, as the end of the field's component name and as the key of
    // the grid column, so it must equal the column's name in the SELECT.
    const char* campo;
    // Decides which field class CampoDaLista makes; Valor also makes the constructor align the
    // grid column to the right.
    TTipoLista tipo;
    const char* titulo;
    int largura;
};
// The order here is the order of the grid's columns; the SELECT may list its columns differently
// because they are matched by name. GERADOR is the one row with no column in kSqlLista, since its
// text is worked out by Q_ListaCalcFields.
constexpr TColunaLista kColunasLista[] = {
    {"SEQUENCIAL_PAGAMENTO", TTipoLista::Numero, "Lote", 50},
    {"RAZAO_SOCIAL_EMPRESA", TTipoLista::Texto, "Empresa", 180},
    {"CODIGO_BANCO", TTipoLista::Numero, "Banco", 50},
    {"NOME_BANCO", TTipoLista::Texto, "Nome do Banco", 120},
    {"NUMERO_CONTA", TTipoLista::Texto, "Conta", 80},
    {"LEIAUTE_PAGFOR", TTipoLista::Texto, "Leiaute", 70},
    {"GERADOR", TTipoLista::Gerador, "Gerador", 130},
    {"DATA", TTipoLista::Data, "Data", 80},
    {"DATA_PAGAMENTO", TTipoLista::Data, "Data Pagamento", 100},
    {"USUARIO", TTipoLista::Texto, "Usuário", 80},
    {"VALOR_TOTAL", TTipoLista::Valor, "Valor Total", 100},
    {"DESCRICAO_SITUACAO", TTipoLista::Texto, "Situação", 80},
};

// Makes the field for one table row, owned by the given component and not yet attached to a
// dataset; the constructor attaches it. Each TTipoLista value needs a case in the switch: without
// one, f would still be null when its name is set below.
TField* CampoDaLista(TComponent* owner, const TColunaLista& c) {
    TField* f = nullptr;
    switch (c.tipo) {
        case TTipoLista::Numero: f = new TFloatField(owner); break;
        case TTipoLista::Valor: {
            auto* valor = new TFloatField(owner);
            // Grouped thousands and two fixed decimals, so 1234.5 is shown as 1,234.50 with the
            // separators in force. Only the display is rounded, not the field's value.
            valor->DisplayFormat = ",0.00";
            f = valor;
            break;
        }
        case TTipoLista::Data: {
            auto* data = new TDateTimeField(owner);
            // Shows the day alone; a time of day in the value is kept but not displayed.
            data->DisplayFormat = "dd/mm/yyyy";
            f = data;
            break;
        }
        case TTipoLista::Texto: f = new TStringField(owner); break;
        case TTipoLista::Gerador:
            f = new TStringField(owner);
            // Marks the field as filled by the OnCalcFields handler and not by the query. As an
            // ordinary data field it would be looked for in the SELECT, which has no GERADOR
            // column.
            f->FieldKind = TFieldKind::fkCalculated;
            // Room for the longest generator name in RemessaBancos, "Bradesco CNAB 240" with 17
            // characters, and for the "nenhum" shown when there is no generator. A longer name
            // added to that table has to fit in these 40.
            f->Size = 40;
            break;
    }
    // The query's name goes in front, giving for example Q_ListaVALOR_TOTAL, so the component name
    // stays unique among everything the form owns.
    f->SetName(std::string("Q_Lista") + c.campo);
    f->SetFieldName(c.campo);
    f->SetDisplayLabel(c.titulo);
    return f;
}

}  // namespace

// Builds the form in two parts: first the queries that the remittance job reads, then the clerk's
// list with its buttons. No query is opened here. The list is read when the form shows, and the
// payment and its parameters are read by SelecionaPagamento, so a job can use the form's queries
// without showing it.
TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(TComponent* owner) : TForm(owner) {
    SetName("F_Enviar_Pagamento_Banco");
    SetCaption("Enviar Pagamento Eletrônico para o Banco");
    Q_Pagamento = NovaQuery(this, "Q_Pagamento", kSqlPagamento);
    Q_Parametro = NovaQuery(this, "Q_Parametro", kSqlParametro);
    Q_Arquivo = NovaQuery(this, "Q_Arquivo", kSqlArquivo);
    Q_Remessa = NovaQuery(this, "Q_Remessa", kSqlRemessa);
    Q_Lote = NovaQuery(this, "Q_Lote", kSqlLote);
    // Keeps the batch-items statement as plain text beside the query, so the full text is still at
    // hand if the query's own SQL is changed.
    SqlArquivo = kSqlArquivo;

    Q_Lista = NovaQuery(this, "Q_Lista", kSqlLista);
    // The fields are attached while the query is still closed. The calculated GERADOR field exists
    // only because it is made here; opening the query could not produce it from the SELECT.
    for (const TColunaLista& c : kColunasLista) CampoDaLista(this, c)->SetDataSet(Q_Lista);
    // Must be in place before the list is first opened, or the rows would be loaded with an empty
    // generator column.
    Q_Lista->OnCalcFields = [this](TDataSet* d) { Q_ListaCalcFields(d); };
    DS_Lista = CreateComponent<TDataSource>(this, "DS_Lista");
    DS_Lista->SetDataSet(Q_Lista);
    Panel1 = CreateComponent<TPanel>(this, "Panel1", this);
    // The panel keeps its 41 pixels at the bottom, and the grid, aligned to the client area
    // further down, takes whatever is left when the form is resized.
    Panel1->Align = TAlign::alBottom;
    Panel1->Height = 41;
    B_Enviar = NovoBotao(this, Panel1, "B_Enviar", "&Enviar ao Banco");
    // Enter presses this button, so the clerk can send the highlighted batch from the keyboard.
    B_Enviar->Default = true;
    B_Enviar->OnClick = [this](TObject* s) { B_EnviarClick(s); };
    B_Sair = NovoBotao(this, Panel1, "B_Sair", "&Sair");
    // The cancel kind makes Esc press this button and gives it the cancel result, which closes a
    // modally shown form; that is why it needs no click handler.
    B_Sair->SetKind(TBitBtnKind::bkCancel);
    DBGrid1 = CreateComponent<TDBGrid>(this, "DBGrid1", this);
    DBGrid1->Align = TAlign::alClient;
    DBGrid1->SetReadOnly(true);
    // Turns off cell editing and highlights whole rows, since a row stands for one batch. The
    // highlighted row is the query's current record, and that is what B_EnviarClick sends.
    DBGrid1->DBOptions = (DBGrid1->DBOptions & ~dgEditing) | dgRowSelect;
    DBGrid1->SetDataSource(DS_Lista);
    // Second walk over the table, now for the grid: the columns are added explicitly, with the
    // titles and widths of the table.
    for (const TColunaLista& c : kColunasLista) {
        TColumn& coluna = DBGrid1->AddColumn(c.campo, c.titulo);
        coluna.Width = c.largura;
        // Only the money column is moved to the right, so that its decimals line up; the numeric
        // keys and bank codes keep the default of a new column.
        if (c.tipo == TTipoLista::Valor) coluna.Alignment = TAlignment::taRightJustify;
    }
    // The twelve column widths add up to 1120, which leaves 60 pixels for the grid's indicator,
    // scroll bar and borders. Widening a column or adding one calls for a wider form if everything
    // is to be seen without scrolling.
    Width = 1180;
    Height = 420;
    // The list is read on each showing, not once at creation, so batches approved in the meantime
    // appear.
    OnShow = [this](TObject*) { AbreLista(); };
}

TF_Enviar_Pagamento_Banco::~TF_Enviar_Pagamento_Banco() {
    // The handler captures this form and uses Q_Lista, so it is taken off before the components
    // are destroyed; a show event arriving during destruction then finds nothing to run.
    OnShow = nullptr;
    // Frees the queries, fields and controls while this class's members, including the handlers
    // that refer to them, still exist.
    DestroyComponents();
}

// The batch chosen before stays chosen while it is listed (a job that did not send it).
void TF_Enviar_Pagamento_Banco::AbreLista() { ReabreNaLinha(*Q_Lista, "SEQUENCIAL_PAGAMENTO"); }

// Null has two meanings here: no batch is listed, or no generator fits the current one.
// B_EnviarClick tests for the empty list first, so for it null means the second. The entry belongs
// to the static table and remains valid after the list is closed or read again.
const TRemessaBanco* TF_Enviar_Pagamento_Banco::GeradorEscolhido() const {
    // Active is tested first so that a closed list is answered with null and no row is asked of
    // it.
    if (!Q_Lista->Active() || Q_Lista->IsEmpty()) return nullptr;
    return RemessaBancoDe(Q_Lista->FieldByName("CODIGO_BANCO")->AsInteger(),
                          Q_Lista->FieldByName("LEIAUTE_PAGFOR")->AsString());
}

// Runs for each row as it is loaded or calculated, and therefore reads the dataset it is handed
// and does not depend on the clerk's selection. It uses the same lookup as GeradorEscolhido, so
// the name shown in a row is the generator that sending that row would use.
void TF_Enviar_Pagamento_Banco::Q_ListaCalcFields(TDataSet* d) {
    const TRemessaBanco* gerador = RemessaBancoDe(d->FieldByName("CODIGO_BANCO")->AsInteger(),
                                                  d->FieldByName("LEIAUTE_PAGFOR")->AsString());
    // A row showing "nenhum" stays in the list, and the clerk learns why it cannot go from the
    // message in B_EnviarClick.
    d->FieldByName("GERADOR")->SetAsString(gerador ? gerador->nome : "nenhum");
}

// The chosen batch goes through its generator; whatever the job showed and however it ended, the
// list is read again, so a sent batch leaves it and one left unsent stays chosen.
void TF_Enviar_Pagamento_Banco::B_EnviarClick(TObject*) {
    if (!Q_Lista->Active() || Q_Lista->IsEmpty()) {
        MessageDlg("Nenhum lote de pagamento aprovado para enviar.", mtInformation, {mbOK});
        return;
    }
    // The key is copied before the job starts, so the call and the messages do not depend on where
    // the list's cursor stands later.
    const double lote = Q_Lista->FieldByName("SEQUENCIAL_PAGAMENTO")->AsFloat();
    const TRemessaBanco* gerador = GeradorEscolhido();
    // Nothing has been sent at this point, so the method leaves without reading the list again.
    // The message names the bank, the layout and the batch, which are the values to correct; the
    // layout is trimmed as in the lookup and quoted, so an empty one is visible.
    if (!gerador) {
        MessageDlg("Nenhum gerador de remessa escreve o banco " + Q_Lista->FieldByName("CODIGO_BANCO")->AsString() +
                       " com o leiaute \"" + Trim(Q_Lista->FieldByName("LEIAUTE_PAGFOR")->AsString()) + "\" do lote " +
                       FloatToStr(lote) + ".",
                   mtError, {mbOK});
        return;
    }
    // EnviaLote is a hook that has to be filled from outside this form. The throw stands before
    // the try block, so the handlers below do not catch it and the caller of the click gets the
    // exception.
    if (!EnviaLote) throw Exception("Esta tela não envia lotes: a biblioteca de remessas não foi carregada.");
    // A job stopped after its own box ends silently; any other failure is told in a box.
    try {
        // The generator is passed by reference to its entry in the static table. EAbort has to be
        // caught ahead of Exception because it is a kind of Exception; in the other order a silent
        // stop would also open an error box.
        EnviaLote(lote, *gerador);
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        // The box is shown and the method goes on, so a failed job still reaches the list reading
        // below.
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    // The list query admits only batches in situation A, so a batch whose situation the job
    // changed is no longer found by its key, while an unchanged one is selected again.
    AbreLista();
}

// Points the form at one batch: reads the payment, then the parameters of the account it is paid
// from. The two steps cannot be swapped, because the account key comes from the payment row. The
// items, lot and file-number queries are not touched here and need their own parameters and
// opening.
void TF_Enviar_Pagamento_Banco::SelecionaPagamento(double sequencialPagamento) {
    // Closed first so that the query runs again with the new key; opening a query that is already
    // open would keep the previous batch's row.
    Q_Pagamento->Close();
    Q_Pagamento->ParamByName("SEQUENCIAL_PAGAMENTO").SetAsFloat(sequencialPagamento);
    Q_Pagamento->Open();
    Q_Parametro->Close();
    // Read from the payment just opened, which ties the parameters to that batch's account and not
    // to one chosen earlier.
    Q_Parametro->ParamByName("SEQUENCIAL_CONTA_CORRENTE")
        .SetAsFloat(Q_Pagamento->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat());
    // A fallback only: the statement uses this folder when the account's own remittance directory
    // is null, so PastaRemessa must be set before this call to have an effect.
    Q_Parametro->ParamByName("PASTA_REMESSA").SetAsString(PastaRemessa);
    Q_Parametro->Open();
}

// Sets up a form that only carries a file dialog and two checking components; it creates no
// visible controls and no queries.
TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(TComponent* owner) : TForm(owner) {
    SetName("F_Enviar_Pagamento_Banco_Senha");
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    // The dialog adds this extension to a name typed without one. A batch name stored with it ends
    // in letters, so kSqlRemessa leaves it out when it looks for the day's highest two-digit
    // ending.
    OpenDialog1->DefaultExt = "REM";
    // Both checkers are created by class name, so this form needs no declaration of their types.
    // As with the other components made this way, the result can be null while the library that
    // registers the class is not loaded, so it has to be tested before use.
    CheckCGC1 = ComponenteRegistrado(this, "TCheckCGC", "CheckCGC1");
    CheckCPF1 = ComponenteRegistrado(this, "TCheckCPF", "CheckCPF1");
}

// The dialog and the checkers are owned by the form and are released here, before the base
// destructor runs; nobody else should delete them.
TF_Enviar_Pagamento_Banco_Senha::~TF_Enviar_Pagamento_Banco_Senha() { DestroyComponents(); }

}  // namespace vorna
