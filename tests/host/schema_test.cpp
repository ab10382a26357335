// The host schema loads into a fresh database and holds the tables and columns the library reads;
// the host's stored packages answer as the library's blocks and queries expect.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/HostDatabase.h"
#include "host/HostRoutines.h"
#include "host/HostSchema.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/erro.h"
#include "tests/support/processo.h"

namespace vorna::test {

// Every test starts from its own in-memory database, since the test framework builds a new fixture
// object for each one. Nothing a test inserts, and no sequence value it draws, reaches the next.
// The connection holds the data. The TDatabase put over it gives it the name by which the queries
// find it, so the helpers below never pass a connection pointer. SQL text goes through Query or
// Value and is run by the same connection that tests also hand directly to the host functions,
// which is how both sides see the same state.
class HostDb : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy of the schema built once for the program; the loaders' own test below checks
        // that loading the files into a fresh database gives the same schema.
        conn = OpenSqliteConnection(":memory:");
        CopyHostSchema(*conn);
        // The stored packages that the tests call from SQL, such as VORNA.PKG_VORNA, are host
        // routines made known to this one connection. A second connection opened by a test does
        // not get them unless it registers them too.
        host::RegisterHostRoutines(*conn);
        db = std::make_unique<TDatabase>();
        // This name must stay equal to the one Query sets, because the name is the only link
        // between a query and this connection.
        db->SetDatabaseName("Data_Base");
        // Only the raw pointer is passed on, and the fixture's unique_ptr keeps ownership of the
        // connection.
        db->SetHandle(conn.get());
    }
    // Gives back a query that is not yet run. The caller first sets any parameters, then chooses
    // Open for a select or ExecSQL for a block or an insert. In one-line uses the returned
    // temporary lives until the end of the full statement, so the query outlasts its own ExecSQL.
    std::unique_ptr<TQuery> Query(const std::string& text) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(text);
        return q;
    }
    // Reads the first column of the first row as text, which is why the tests compare numbers with
    // strings such as "1". It does not check that a row came back, so it is meant for queries that
    // give one: a count, a select from dual, or a table the test has just filled.
    std::string Value(const std::string& text) {
        auto q = Query(text);
        q->Open();
        return q->Fields()[0]->AsString();
    }
    // Declared before db on purpose of lifetime: members are destroyed in reverse order, so the
    // TDatabase that holds the raw pointer goes first, while the connection still exists.
    std::unique_ptr<TDbConnection> conn;
    std::unique_ptr<TDatabase> db;
};

// Both loaders of the schema files (the host program's and the stand-alone one) build the same
// tables, views, indexes and triggers, statement for statement.
TEST_F(HostDb, BothLoadersBuildTheSameSchema) {
    // Describes a schema as a map from type and name to the stored SQL text. The map sorts its
    // keys, so two databases compare equal even when their objects were created in a different
    // order, while a difference in the text of one statement still shows.
    auto objetos = [](TDbConnection& c) {
        std::map<std::string, std::string> r;
        // SQLite stores a null text for the indexes it makes by itself for primary key and unique
        // constraints. The ifnull turns that into an empty string, so these indexes still take
        // part in the comparison by name.
        auto st = c.Prepare("select type || ' ' || name, ifnull(sql, '') from sqlite_master");
        DbValue nome, sql;
        while (st->Step()) {
            st->ReadColumn(0, nome);
            st->ReadColumn(1, sql);
            r[nome.AsText()] = sql.AsText();
        }
        return r;
    };
    // The second database is filled from the schema files, while conn holds the copy made in
    // SetUp. Comparing the two is what allows the other tests to rely on the quicker copy.
    auto carregado = OpenSqliteConnection(":memory:");
    host::LoadHostSchema(*carregado);
    const auto esperado = objetos(*conn);
    // Without this lower bound, two empty schemas would compare equal and the test would pass with
    // nothing loaded.
    EXPECT_GT(esperado.size(), 100u);
    EXPECT_EQ(objetos(*carregado), esperado);
}

// Works without any data: a select that can match no row still has to resolve its table and
// describe its columns. A missing table therefore shows as an exception on Open and a missing
// column as a field that is not found.
TEST_F(HostDb, TheSchemaHoldsTheTablesAndColumnsTheLibraryReads) {
    const std::map<std::string, std::vector<std::string>> expected = {
        {"VORNA.VORNA_SESSION", {"NAME", "C_VALUE", "N_VALUE"}},
        {"VORNA.CONFIG_VORNA", {"VALIDAR_CNPJ_CPF", "MOEDA_NACIONAL", "UTILIZA_REPLICACAO_DADOS", "GERA_DOC_SEQUENCIAL_BANCARIO", "CODIGO_PAIS_EMPRESA",
                                 "CALCULO_FATURAMENTO", "CALCULO_MORA", "CALCULO_MULTA", "CODIGO_COOPERATIVA", "IMPRESSAO_VENCIMENTO_FAT",
                                 "MOEDA_ESTRANGEIRA1", "MOEDA_ESTRANGEIRA2"}},
        {"VORNA.CLAUSULA_IN", {"CHAVE", "NUMERO", "CARACTER", "DATA"}},
        {"VORNA.NOTIFICACAO", {"ID_NOTIFICACAO", "ID_PROCESSO_NOTIFICACAO", "DATA_CRIACAO", "USUARIO_CRIACAO", "TIPO", "REMETENTE",
                               "DESTINATARIO", "ASSUNTO", "MENSAGEM", "ENVIADO", "TABELA", "CHAVE", "CODIGO_EMPRESA"}},
        {"VORNA.NOTIFICACAO_ANEXO", {"ID_NOTIFICACAO_ANEXO", "ID_NOTIFICACAO", "ANEXO", "NOME_ARQUIVO"}},
        {"VORNA.PROCESSO_NOTIFICACAO", {"REMETENTE_DEFAULT"}},
        {"VORNA_FIS.EMPRESA", {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO", "RAMO_ATIVIDADE", "CGC", "EMAIL_FINANCEIRO", "ENDERECO",
                               "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP"}},
        {"VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO", {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"}},
        {"VORNA_VEN.ENTIDADE", {"ID_ENTIDADE", "ATIVA", "CODIGO_ENTIDADE", "NOME", "E_MAIL"}},
        {"VORNA_VEN.ENTIDADE_EMAIL", {"ID_ENTIDADE_EMAIL", "ID_ENTIDADE", "TIPO_MAIL", "EMAIL"}},
        {"VORNA_RH.FUNCIONARIO", {"ID_ENTIDADE", "USERNAME", "MODO_EMISSAO_DOCUMENTO_EDOC", "VISUALIZAR_TITULO_RECEBER"}},
        {"VORNA_FIN.ESPECIE_TITULO", {"SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "DESCRICAO"}},
        {"VORNA_FIN.INDICE", {"CODIGO_INDICE", "DESCRICAO", "MASCARA", "CIFRA"}},
        {"VORNA_FIN.COTACAO_INDICE", {"CODIGO_INDICE", "DATA", "VALOR"}},
        {"VORNA_FIN.BORDERO", {"SEQUENCIAL_BORDERO", "CODIGO_CARTEIRA"}},
        {"VORNA_GER.EMPENHO", {"CODIGO_EMPENHO", "DESCRICAO", "CODIGO_GRUPO_EMPENHO", "ATIVO", "TIPO_EMPENHO_FINANCEIRO"}},
        {"VORNA_GER.GRUPO_EMPENHO", {"CODIGO_GRUPO_EMPENHO", "TIPO"}},
        {"VORNA_GER.OBJETO_CUSTO", {"CODIGO_OBJETO_CUSTO", "DESCRICAO", "ATIVO"}},
        {"VORNA_MAT.NOTA_DEVOLUCAO", {"SEQUENCIAL_NOTA_DEVOLUCAO", "SEQUENCIAL_NOTA_SAIDA"}},
        {"VORNA_MAT.ENTRADA_NOTA_DEVOLUCAO", {"SEQUENCIAL_NOTA_DEVOLUCAO", "SEQUENCIAL_NOTA_ENTRADA"}},
        {"VORNA_MAT.NOTA_ENTRADA", {"SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA", "ESPECIE", "SERIE"}},
        {"VORNA_VEN.CONTAINER", {"ID_CONTAINER", "SEQUENCIAL_PEDIDO", "ID_INVOICE"}},
        {"VORNA_VEN.INVOICE", {"ID_INVOICE", "NUMERO_INVOICE", "ID_ORDEM_VENDA"}},
        {"VORNA_VEN.ORDEM_VENDA", {"ID_ORDEM_VENDA", "NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_CLIENTE"}},
        {"VORNA_FIN.TITULO_RECEB_INCONSISTENCIA", {"SEQUENCIAL_TITULO_RECEBER", "MENSAGEM"}},
        {"VORNA.USUARIO_EMPRESA", {"USUARIO", "CODIGO_EMPRESA"}},
        {"VORNA_FIN.PERMISSAO_NEGADA", {"ROTINA", "USUARIO", "CODIGO"}},
        {"VORNA_FIN.RECEBIMENTO_TITULO", {"SEQUENCIAL_TITULO_RECEBER", "DATA", "USUARIO", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO"}},
        {"VORNA_FIN.RECEBIMENTO_FATURA", {"SEQUENCIAL_TITULO_RECEBER", "DATA", "USUARIO", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO"}},
        {"VORNA_FIN.RECEBIMENTO_TITULO_CHEQUE", {"SEQUENCIAL_TITULO_RECEBER", "DATA", "USUARIO", "CODIGO_TIPO_BAIXA", "VALOR_BRUTO", "VALOR_LIQUIDO"}},
        {"VORNA_FIN.CHEQUE_PRE", {"SEQUENCIAL_CHEQUE_PRE", "SEQUENCIAL_TITULO_RECEBER"}},
        {"VORNA_FIN.TIPO_BAIXA", {"CODIGO_TIPO_BAIXA", "DESCRICAO", "TIPO", "RECEBER", "SEQUENCIAL_CONTA_CORRENTE",
                                  "PERMITE_ALTERAR_CONTA", "CODIGO_HISTORICO_BANCARIO", "PERMITE_ALTERAR_HISTORICO"}},
        {"VORNA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA", {"ID_ESPECIE_COBRANCA", "CODIGO_TIPO_BAIXA"}},
        {"VORNA_FIN.TITULO_RECEBER_ANEXO", {"ID_TITULO_RECEBER_ANEXO", "SEQUENCIAL_TITULO_RECEBER", "NOME_RELATORIO", "RELATORIO_APROVACAO"}},
        {"VORNA_MAT.FORNECEDOR", {"CODIGO_FORNECEDOR", "TIPO_PESSOA", "CGC_FORNECEDOR", "RAZAO_SOCIAL"}},
        {"VORNA_FIN.PAGAMENTO_ELETRONICO", {"SEQUENCIAL_PAGAMENTO", "NOME_ARQUIVO", "SITUACAO", "DATA_PAGAMENTO", "REMESSA_PIX"}},
        {"VORNA_FIN.ITEM_PAGAMENTO_ELETRONICO", {"SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR", "ID_TITULO_PAGAR_MODALIDADE", "RETORNO"}},
        {"VORNA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA", {"ID_ITEM_PAGAMENTO_TRANSF", "RETORNO"}},
        {"VORNA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO", {"SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_PAGA_ELETRONICO", "DIRETORIO_ARQUIVO_REMESSA",
                                                      "DIRETORIO_ARQUIVO_RETORNO", "QUANTIDADE_APROVACAO", "CODIGO_TIPO_BAIXA"}},
        {"VORNA_FIN.LOG_REMESSA_PAGFOR", {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_FORNECEDOR", "OBSERVACAO"}},
        {"VORNA_FIN.BANCO", {"CODIGO_BANCO", "NOME", "TIPO_NUMERACAO_BOLETO", "NUMERO_BOLETO", "SEQUENCIAL_CONTA_CORRENTE"}},
        {"VORNA_FIN.AGENCIA", {"SEQUENCIAL_AGENCIA", "CODIGO_BANCO", "CODIGO_AGENCIA", "DIGITO", "NOME"}},
        {"VORNA_FIN.CONTA_CORRENTE", {"SEQUENCIAL_CONTA_CORRENTE", "SEQUENCIAL_AGENCIA", "CODIGO_EMPRESA", "NUMERO_CONTA", "DIGITO", "TIPO_REMESSA"}},
        {"VORNA_FIN.TITULO_PAGAR", {"SEQUENCIAL_TITULO_PAGAR", "CODIGO_FORNECEDOR", "DATA_BAIXA"}},
        {"VORNA_FIN.TITULO_PAGAR_MODALIDADE", {"ID_TITULO_PAGAR_MODALIDADE", "CODIGO_RASTREAMENTO"}},
        {"VORNA_FIN.OCORRENCIA_RETORNO", {"CODIGO_BANCO", "DIGITO_BANCARIO", "DESCRICAO", "NIVEL"}},
        {"VORNA_FIN.TITULO_RECEBER", {"SEQUENCIAL_TITULO_RECEBER", "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "DATA_VENCIMENTO",
                                      "DATA_VENCIMENTO_ORIGINAL", "VALOR", "VALOR_RECEBIDO", "MULTA", "MORA_DIARIA", "DESCONTO",
                                      "DATA_DESCONTO", "DATA_BAIXA", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE",
                                      "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE", "ID_ESPECIE_COBRANCA", "SITUACAO",
                                      "SITUACAO_DUPLICATA", "SITUACAO_APROVACAO", "LINHA_DIGITAVEL_BOLETO",
                                      "ID_INTEGRACAO_PLUGBOLETO", "TIPO_REMESSA", "SUPPLIER_CODIGO_AUTORIZACAO", "CODIGO_CEDENTE"}},
        {"VORNA_FIN.CLIENTE", {"CODIGO_CLIENTE", "RAZAO_SOCIAL", "CGC", "TIPO_PESSOA", "ID_ENTIDADE", "ENDERECO", "NUMERO", "BAIRRO",
                               "CEP", "ENDERECO_COBRANCA", "NUMERO_COBRANCA", "BAIRRO_COBRANCA", "CEP_COBRANCA",
                               "UTILIZA_MORA_DIARIA", "PERCENTUAL_MORA_DIARIA", "INSCRICAO_ESTADUAL"}},
        {"VORNA_FIN.CEP", {"CEP", "CODIGO_CIDADE"}},
        {"VORNA_FIN.CIDADE", {"CODIGO_CIDADE", "NOME", "UF"}},
        {"VORNA_FIN.INSTRUCAO_CLIENTE", {"CODIGO_CLIENTE", "CODIGO_INSTRUCAO_COBRANCA", "COMPLEMENTO"}},
        {"VORNA_FIN.INSTRUCAO_TITULO", {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_INSTRUCAO_COBRANCA", "COMPLEMENTO"}},
        {"VORNA_FIN.INSTRUCAO_COBRANCA", {"CODIGO_INSTRUCAO_COBRANCA", "CAMPO_MODIFICACAO", "TIPO_COMPLEMENTO", "TIPO_MODIFICACAO"}},
        {"VORNA_FIN.INSTRUCAO_BANCO", {"CODIGO_INSTRUCAO_COBRANCA", "CODIGO_BANCO", "NAO_ENVIAR"}},
        {"VORNA_FIN.ESPECIE_COBRANCA", {"ID_ESPECIE_COBRANCA", "DESCRICAO", "TIPO", "CODIGO_BANCO", "CODIGO_CARTEIRA", "MULTA",
                                        "PERCENTUAL_MORA_DIARIA", "COBRANCA_ELETRONICA", "IMPRESSAO_VENCIMENTO_FAT",
                                        "NAO_EMITE_BOLETO_FATURAMENTO", "TIPO_IDENTIFICADOR_BOLETO", "COBRANCA_REGISTRADA", "OBSERVACAO"}},
        {"VORNA_FIN.CARTEIRA", {"CODIGO_CARTEIRA", "CARTEIRA_IMPRESSAO", "ESPECIE_BOLETO", "DIAS_PROTESTO", "TIPO_COBRANCA"}},
        {"VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER", {"ID_RELACIONAMENTO_TITULO_RECEB", "SEQUENCIAL_TITULO_RECEBER",
                                                     "SEQUENCIAL_PEDIDO", "SEQUENCIAL_NOTA_SAIDA", "ID_VENDA_PDV"}},
        {"VORNA_FIN.PARAMETROS", {"CODIGO_EMPRESA", "IMPRIME_COMPROVANTE_ENTREGA", "CAMINHO_IMAGENS_COBREBEMX",
                                  "ENVIAR_EMAIL_BOLETO", "ID_AUTO_TEXTO"}},
        {"VORNA_VEN.PARAMETROS", {"CODIGO_EMPRESA", "VALOR_MINIMO_BOLETO", "TAXA_ADICIONAL", "DESCONTO_ABATIMENTO_BOLETO",
                                  "CODIGO_INSTRUCAO_CANCELAMENTO"}},
        {"VORNA_VEN.PEDIDO", {"SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_REPRESENTANTE"}},
        {"VORNA_FIN.HOMOLOGACAO_BOLETO", {"ID_HOMOLOGACAO_BOLETO", "SEQUENCIAL_CONTA_CORRENTE", "ID_ESPECIE_COBRANCA",
                                          "HOMOLOGADO", "CHAVE_BOLETO", "DATA_CHAVE_BOLETO", "USUARIO_CHAVE_BOLETO",
                                          "VERSAO_CHAVE_BOLETO", "VERSAO_PATCH"}},
        {"VORNA_FIN.HISTORICO_HOMOLOGACAO", {"ID_HISTORICO_HOMOLOGACAO", "SEQUENCIAL_CONTA_CORRENTE", "ID_ESPECIE_COBRANCA",
                                             "TIPO", "SEQUENCIAL_TITULO_RECEBER", "USUARIO", "DATA"}},
        {"VORNA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO", {"SEQUENCIAL_CONTA_CORRENTE", "ID_ESPECIE_COBRANCA",
                                                      "SEQUENCIAL_TITULO_RECEBER", "CAMPO_ALTERADO", "VALOR_ANTIGO",
                                                      "VALOR_NOVO"}},
        {"VORNA_FIN.TITULO_RECEBER_BOLETO", {"ID_TITULO_RECEBER_BOLETO", "SEQUENCIAL_TITULO_RECEBER", "NOME_ARQUIVO",
                                             "BOLETO_IMPRESSO", "USUARIO_CRIACAO", "DATA_CRIACAO", "ORIGEM", "VALOR_BOLETO",
                                             "LINHA_INSTRUCAO_1", "LINHA_INSTRUCAO_8", "MENSAGEM_COMPLETA", "JUSTIFICATIVA"}},
        {"VORNA_FIN.HISTORICO_PLUGBOLETO", {"ID_HISTORICO_PLUGBOLETO", "SEQUENCIAL_TITULO_RECEBER", "JSON", "JSON_RETORNO",
                                            "RESULTADO", "MENSAGEM", "DATA", "USUARIO"}},
        {"VORNA_FIN.SERASA_PEFIN_ITEM", {"ID_SERASA_PEFIN_ITEM", "BOLETO_IMPRESSO", "NOME_ARQUIVO", "LINHA_DIGITAVEL",
                                         "LINHA_INSTRUCAO_1", "LINHA_INSTRUCAO_8", "LOCAL_PAGAMENTO"}},
        {"VORNA_MAT.NOTA_SAIDA", {"SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "SEQUENCIAL_ROMANEIO", "DATA_SAIDA"}},
        {"VORNA_FIN.TITULO_RECEBER_OBSERVACAO", {"ID_TITULO_RECEBER_OBSERVACAO", "SEQUENCIAL_TITULO_RECEBER", "OBSERVACAO1",
                                                 "OBSERVACAO2", "OBSERVACAO3", "OBSERVACAO4"}},
        {"VORNA_FIN.REPRESENTANTE", {"CODIGO_REPRESENTANTE", "ID_ENTIDADE", "RAZAO_SOCIAL", "NOME_FANTASIA", "TIPO_AGENTE"}},
        {"VORNA_FIN.VENDA_PDV", {"ID_VENDA_PDV", "ID_PROPRIEDADE_RURAL"}},
        {"VORNA_COOP.PROPRIEDADE_RURAL", {"ID_PROPRIEDADE_RURAL", "INSCRICAO_PRODUTOR", "ENDERECO", "CIDADE", "CEP", "UF"}},
        {"VORNA_VEN.ITEM_PEDIDO", {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "DESCONTO_CONTRATUAL"}},
        {"VORNA_FIN.BANCO", {"HOME_PAGE", "LINHA_VALOR", "COLUNA_ANO_CHEQUE3", "ANO_QUANTIDADE_CASAS", "DESCRICAO_VENCIMENTO",
                             "BANCO_CORRESPONDENTE", "REMESSA_PAGAMENTO_ELETRONICO", "RETORNO_PAGAMENTO_ELETRONICO",
                             "LEIAUTE_PAGFOR", "CODIGO_ISPB", "NUMERO_INICIAL_REMESSA_PAGFOR", "PREFIXO_BOLETO"}},
        {"VORNA_FIN.CONTA_CORRENTE", {"SEQ_CONTA_CORRESPONDENTE", "ATIVA", "CODIGO_CONVENIO_PAGFOR"}},
        {"VORNA_FIN.ESPECIE_MOVIMENTO", {"CODIGO_ESPECIE_MOVIMENTO", "DESCRICAO", "TIPO"}},
        {"VORNA_FIN.HISTORICO_BANCARIO", {"CODIGO_HISTORICO_BANCARIO", "DESCRICAO", "CODIGO_ESPECIE_MOVIMENTO"}},
        {"VORNA_FIN.HISTORICO_CONCILIACAO_EXTRATO", {"ID_HISTOR_CONCILIACAO_EXTRATO", "CODIGO_BANCO", "HISTORICO_CORRESPONDENTE",
                                                     "CODIGO_HISTORICO_BANCARIO", "CODIGO_HISTORICO_BANCARIO_DEB",
                                                     "ATUALIZA_EXTRATO", "FORMA_BUSCA_HIST_BANCARIO"}},
        {"VORNA_FIN.PRODUTO_FINANCEIRO", {"ID_PRODUTO_FINANCEIRO", "DESCRICAO"}},
        {"VORNA_FIN.BANCO_PRODUTO_FINANCEIRO", {"ID_BANCO_PRODUTO_FINANCEIRO", "ID_PRODUTO_FINANCEIRO", "CODIGO_BANCO"}},
        {"VORNA_FIN.TIPO_CODBAR", {"ID_TIPO_CODBAR", "CODIGO_BANCO", "DESCRICAO", "CODIGO_BARRA_PADRAO"}},
        {"VORNA_FIN.V_CONFIG_BOLETO", {"SEQUENCIAL_CONFIG_BOLETO", "ID_TIPO_CODBAR", "CODIGO_BANCO", "ORDEM", "DESCRICAO",
                                       "NOME_CAMPO", "POSICAO", "TAMANHO", "TIPO", "DESCRICAO_TIPO"}},
        {"VORNA_VEN.PEDIDO", {"SITUACAO", "CODIGO_CLIENTE", "CODIGO_EMPRESA", "DATA_EMISSAO", "SEQUENCIAL_CATEGORIA_PEDIDO"}},
        {"VORNA_VEN.ITEM_PEDIDO", {"SEQUENCIAL_PRODUTO", "EXPEDIDO", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"}},
        {"VORNA_VEN.ITEM_PEDIDO_LOTE", {"ID_ITEM_PEDIDO_LOTE", "SEQUENCIAL_ITEM_PEDIDO", "ID_LOTE", "PESO", "NUMERO_CAIXA",
                                        "DATA_PRODUCAO", "SEQUENCIAL_PRODUTO", "SEQUENCIAL_CONTA_CORRENTE", "QUANTIDADE",
                                        "DATA_MOVIMENTACAO", "PESO_EMBALAGEM", "DATA_DEVOLUCAO", "ID_ITEM_RECEPCAO_PRODUTO",
                                        "DISTRIBUIDO", "ID_ITEM_SAIDA_PRODUTO", "CONTA_CORRENTE_CANCELADA", "LIBERADO",
                                        "ID_LOTE_VALIDADE", "USUARIO_CRIACAO", "ID_ITEM_PRATELEIRA", "CODIGO_ALMOXARIFADO"}},
        {"VORNA_VEN.PRODUTO", {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "ROMANEIO_COMPOSICAO", "CODIGO_MATERIAL"}},
        {"VORNA_VEN.COMPOSICAO", {"SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO_FILHO"}},
        {"VORNA_VEN.GRUPO_PRODUTO", {"SEQUENCIAL_PRODUTO", "PRODUTO_SUBSTITUIDO"}},
        {"VORNA_VEN.CATEGORIA_PEDIDO", {"SEQUENCIAL_CATEGORIA_PEDIDO", "GERA_CONSISTENCIA_ENTRADA"}},
        {"VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {"ID_CONSISTENCIA_ITEM_RECEPCAO", "NUMERO_CAIXA", "SEQUENCIAL_PEDIDO"}},
        {"VORNA_VEN.CONTROLE_ETIQUETA", {"ID_CONTROLE_ETIQUETA", "NUMERO_CAIXA", "SEQUENCIAL_PEDIDO_ORIGEM",
                                         "SEQUENCIAL_PEDIDO_DESTINO", "DATA_TRANSFERENCIA", "USUARIO_TRANSFERENCIA"}},
        {"VORNA_PCP.LOTE_ENTRADA", {"NUMERO_CAIXA", "ID_ITEM_TABELA_PCP", "CODIGO_SIF"}},
        {"VORNA_PCP.ITEM_TABELA_PCP", {"ID_ITEM_TABELA_PCP", "SIF"}},
        {"VORNA_FIN.CUSTO_TITULO_PAGAR", {"ID_CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "CODIGO_EMPENHO",
                                          "DESCRICAO_EMPENHO", "CODIGO_OBJETO_CUSTO", "DESCRICAO_OBJETO_CUSTO", "OBSERVACAO",
                                          "ID_HISTORICO", "CODIGO_HISTORICO", "DESCRICAO_HISTORICO", "ORIGEM"}},
        {"VORNA_GER.EMPENHO_CONTA", {"CODIGO_EMPENHO", "CODIGO_EMPRESA", "CODIGO_OBJETO_CUSTO", "CODIGO_CONTA_CONTABIL"}},
        {"VORNA_GER.OBJETO_CUSTO_FUNCIONARIO", {"CODIGO_OBJETO_CUSTO", "ID_FUNCIONARIO"}},
        {"VORNA_FIS.HISTORICO", {"ID_HISTORICO", "CODIGO_HISTORICO", "DESCRICAO"}},
    };
    for (const auto& [table, columns] : expected) {
        // The condition is false for every row, so the result is empty however many rows the table
        // holds, but the query still builds its list of fields.
        auto q = Query("select * from " + table + " where 1 = 2");
        // A table that cannot be opened ends the test here, because without an open result there
        // are no fields to look up. The message carries the table's name, which the loop would
        // otherwise hide.
        ASSERT_NO_THROW(q->Open()) << table;
        // A missing column does not stop the loop, so one run reports the missing columns of a
        // table together. FindField is used because its null result can be tested.
        for (const std::string& c : columns) EXPECT_NE(q->FindField(c), nullptr) << table << "." << c;
    }
    // The test inserts no title, so the class of the field cannot be derived from a stored value.
    // SQLite has no date type of its own either, which leaves the column's declared type as the
    // source. Losing that type while loading or copying the schema would show here.
    auto q = Query("select data_baixa, codigo_fornecedor from vorna_fin.titulo_pagar");
    q->Open();
    EXPECT_STREQ(q->FieldByName("DATA_BAIXA")->ClassName(), "TDateTimeField");
}

// SQLite has no sequences, so NEXTVAL and DUAL work only through what the connection adds. A first
// value of 1 shows both that the sequence exists and that the copied schema starts unused. Each
// sequence is read once, since a second read would already give 2. The first line is in lower case
// and the others in upper case, so both spellings must reach their sequence.
TEST_F(HostDb, SequencesOfTheSchemaGiveKeys) {
    EXPECT_EQ(Value("select vorna.sq_notificacao.nextval from dual"), "1");
    EXPECT_EQ(Value("select VORNA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL from dual"), "1");
    EXPECT_EQ(Value("select VORNA_FIN.SQ_TITULO_RECEBER.NEXTVAL from dual"), "1");
    EXPECT_EQ(Value("select VORNA_FIN.SQ_HISTORICO_HOMOLOGACAO.NEXTVAL from dual"), "1");
    EXPECT_EQ(Value("select VORNA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL from dual"), "1");
    EXPECT_EQ(Value("select VORNA_FIN.SQ_HISTORICO_PLUGBOLETO.NEXTVAL from dual"), "1");
    EXPECT_EQ(Value("select VORNA_FIN.SQ_TITULO_RECEBER_OBSERVACAO.NEXTVAL from dual"), "1");
    for (const char* sq : {"SQ_HISTOR_CONCILIACAO_EXTRATO", "SQ_BANCO_PRODUTO_FINANCEIRO", "SQ_TIPO_CODBAR", "SQ_CONFIG_BOLETO"})
        EXPECT_EQ(Value(std::string("select VORNA_FIN.") + sq + ".NEXTVAL from dual"), "1") << sq;
}

// The payables list asks three things of every title it shows: whether an electronic payment item
// still awaits its return, how many exchange contracts it has and whether the user may see its
// kind. Each is answered from an index alone, without reading the rows it finds.
TEST_F(HostDb, ThePayablesListsQuestionsOfEachTitleAreAnsweredFromIndexesAlone) {
    // The plain SQLite handle bypasses the connection's handling of Oracle-style text. That is why
    // these statements use the stored names, with two underscores between schema and table,
    // instead of the dotted names used elsewhere.
    auto* h = static_cast<sqlite3*>(conn->NativeHandle());
    // Pairs a statement with the exact plan SQLite must report for it. SEARCH means the index is
    // entered by key and not scanned, and COVERING INDEX means the table itself is not read. The
    // columns in brackets show how much of the key is used: in the first case both the title and
    // the null RETORNO are found through the index.
    struct Caso {
        const char* sql;
        const char* plano;
    } casos[] = {
        {"SELECT 1 FROM VORNA_FIN__ITEM_PAGAMENTO_ELETRONICO IE WHERE IE.SEQUENCIAL_TITULO_PAGAR = ?1 AND IE.RETORNO IS NULL",
         "SEARCH IE USING COVERING INDEX VORNA_FIN__IX_ITEM_PAGAMENTO_TITULO (SEQUENCIAL_TITULO_PAGAR=? AND RETORNO=?)"},
        {"SELECT COUNT(*) FROM VORNA_FIN__CONTRATO_CAMBIO X WHERE X.SEQUENCIAL_TITULO_PAGAR = ?1",
         "SEARCH X USING COVERING INDEX VORNA_FIN__IX_CONTRATO_CAMBIO_TITULO (SEQUENCIAL_TITULO_PAGAR=?)"},
        {"SELECT 1 FROM VORNA_FIN__ESPECIE_TITULO_USUARIO EU WHERE EU.ID_ESPECIE_TITULO = ?1 AND EU.USUARIO = ?2",
         "SEARCH EU USING COVERING INDEX VORNA_FIN__IX_ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO=? AND USUARIO=?)"},
    };
    for (const Caso& c : casos) {
        sqlite3_stmt* st = nullptr;
        // EXPLAIN QUERY PLAN describes the statement without running it, so the numbered
        // parameters can stay unbound. When preparing fails, SQLite leaves the statement pointer
        // null, so leaving the test at this point loses no statement.
        ASSERT_EQ(sqlite3_prepare_v2(h, (std::string("EXPLAIN QUERY PLAN ") + c.sql).c_str(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(h);
        // Column 3 of each plan row holds its description. The rows are joined without a
        // separator, so a plan with an additional step, such as a sort, gives a longer text and
        // fails the comparison.
        std::string plano;
        while (sqlite3_step(st) == SQLITE_ROW) plano += reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
        sqlite3_finalize(st);
        // The whole text is compared, including index and column names, so renaming an index means
        // changing the expected plan as well. SQLite does not promise stable wording for plans, so
        // a newer library can also make this fail with the same access path.
        EXPECT_EQ(plano, c.plano) << c.sql;
    }
}

TEST_F(HostDb, TheFieldViewNamesTheKindOfEachFieldAndAnAccountIsActiveByDefault) {
    // One insert is run twice with new parameter values. The key is the type plus one, so type 0
    // gets key 1 and type 1 gets key 2, and each later select by type finds exactly one row.
    auto ins = Query("insert into vorna_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, tipo) values (:s, 1, :t)");
    for (int tipo : {0, 1}) {
        ins->ParamByName("s").SetAsInteger(tipo + 1);
        ins->ParamByName("t").SetAsInteger(tipo);
        ins->ExecSQL();
    }
    // The description is not among the inserted columns, so the view has to derive it from the
    // type. The comparison is byte by byte, which means the accented letters must come back in the
    // encoding of this source file.
    EXPECT_EQ(Value("select descricao_tipo from vorna_fin.v_config_boleto where tipo = 0"), "Código Barra");
    EXPECT_EQ(Value("select descricao_tipo from vorna_fin.v_config_boleto where tipo = 1"), "Linha Digitável");
    // Only the key is given, so the "S" read back below comes from the schema and not from the
    // insert.
    Query("insert into vorna_fin.conta_corrente (sequencial_conta_corrente) values (1)")->ExecSQL();
    EXPECT_EQ(Value("select ativa from vorna_fin.conta_corrente"), "S");
    Query("insert into vorna_fin.especie_movimento (codigo_especie_movimento, tipo) values ('CHE', 'D')")->ExecSQL();
    EXPECT_EQ(Value("select codigo_especie_movimento from vorna_fin.especie_movimento where tipo = 'D'"), "CHE");
}

// Sets the company through a block and reads it through a function in a separate query, which
// works only if both reach the same session state on this connection.
TEST_F(HostDb, SetEmpresaMakesTheSessionCompany) {
    auto q = Query("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(:empresa); END;");
    // The company goes in as a floating-point number and must come back as "7", without a decimal
    // part.
    q->ParamByName("empresa").SetAsFloat(7);
    q->ExecSQL();
    EXPECT_EQ(Value("select VORNA.PKG_VORNA.Get_Empresa EMPRESA from dual"), "7");
    // There is no value to compare here: the test only requires that the block is accepted and
    // runs without an exception.
    Query("BEGIN VORNA.SET_NLS_PARAMETERS; END;")->ExecSQL();
}

// The same query object is opened before and after the rights change, so the test also shows that
// the package functions are evaluated again at each opening.
TEST_F(HostDb, UserRightsComeFromThePackage) {
    const char* rights = "SELECT NVL(vorna.pkg_vorna.get_NO_INSERT,0) NO_INSERT, NVL(vorna.pkg_vorna.get_NO_UPDATE,0) NO_UPDATE, "
                         "NVL(vorna.pkg_vorna.get_NO_DELETE,0) NO_DELETE from DUAL";
    auto q = Query(rights);
    q->Open();
    // A sum of zero stands for no restriction at the start. The NVL in the query makes an unset
    // right count as 0.
    EXPECT_EQ(q->FieldByName("NO_INSERT")->AsInteger() + q->FieldByName("NO_UPDATE")->AsInteger() +
                  q->FieldByName("NO_DELETE")->AsInteger(), 0);
    // The arguments follow the order insert, update, delete, and true means the operation is
    // forbidden: true, false, true must read back as 1, 0, 1.
    host::SetUserRights(*conn, true, false, true);
    // The open result still holds the values from before the change, so it has to be closed for
    // the next Open to run the select again.
    q->Close();
    q->Open();
    EXPECT_EQ(q->FieldByName("NO_INSERT")->AsInteger(), 1);
    EXPECT_EQ(q->FieldByName("NO_UPDATE")->AsInteger(), 0);
    EXPECT_EQ(q->FieldByName("NO_DELETE")->AsInteger(), 1);
}

// Follows an inconsistency through its whole life. The host call only makes it pending,
// grava_inconsistencia writes it to the table, and the clearing block removes it from both places.
// The last booking then shows that nothing pending was left to be written a second time.
TEST_F(HostDb, InconsistenciesAreRecordedByTheBookingPackageAndClearedByTheClearingBlock) {
    // The values follow the order company, date, key, kind, document and error text, so this is
    // company 3 with document 123 of kind NF.
    host::AddInconsistencia(*conn, {3, EncodeDate(2024, 6, 30), "TP-10", "NF", "123", "Conta contábil inexistente"});
    Query("BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;")->ExecSQL();
    EXPECT_EQ(Value("select descricao_erro from vorna_fis.inconsistencia_contabilizacao"), "Conta contábil inexistente");
    // Formatting through to_char checks that the stored value is treated as a date: 30 June 2024
    // must give day 30 and month 06, not a shifted day or swapped parts.
    EXPECT_EQ(Value("select to_char(data, 'dd/mm/yyyy') from vorna_fis.inconsistencia_contabilizacao"), "30/06/2024");
    // The block holds a package call and a plain DELETE, and both must take effect. If only the
    // DELETE ran, the pending entry could be written again by the next booking.
    Query("BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;")->ExecSQL();
    EXPECT_EQ(Value("select count(*) from vorna_fis.inconsistencia_contabilizacao"), "0");
    // Run after the clearing, this has nothing to write, so the count below must still be 0.
    Query("BEGIN  VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;")->ExecSQL();
    EXPECT_EQ(Value("select count(*) from vorna_fis.inconsistencia_contabilizacao"), "0");
}

// Covers the two ways the text is treated. For an error raised by the application, code 20001
// here, the prefix and the stack line after the line break are removed and only the message
// remains. A database error such as 00942 comes back whole, with its code.
TEST_F(HostDb, TheErrorPackageGivesTheTextToShow) {
    auto q = Query("select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual");
    // The parameter is written :1 in the SQL, so its name is the text "1" and not a position.
    q->ParamByName("1").SetAsString("ORA-20001: Empresa bloqueada\nORA-06512: at line 1");
    q->Open();
    EXPECT_EQ(q->FieldByName("MENSAGEM")->AsString(), "Empresa bloqueada");
    // Closed before the parameter changes, so that the next Open runs the select with the second
    // text.
    q->Close();
    q->ParamByName("1").SetAsString("ORA-00942: table or view does not exist");
    q->Open();
    EXPECT_EQ(q->FieldByName("MENSAGEM")->AsString(), "ORA-00942: table or view does not exist");
}

// The text has five semicolons and only two of them end a statement. The others lie in a string
// literal, in a line comment and in a block comment. The first result also shows that the
// terminator is dropped and that the comment after it does not become part of the statement.
TEST(HostSchemaText, StatementsSplitOutsideStringsAndComments) {
    auto st = host::SplitStatements("create table a (x varchar2(5) default ';'); -- c;\n/* ; */ create table b (y number);");
    ASSERT_EQ(st.size(), 2u);
    EXPECT_EQ(st[0], "create table a (x varchar2(5) default ';')");
}

// Both loaders keep their DDL in one transaction: a load that fails half-way, or that a caller's
// transaction rolls back, leaves no table behind (DDL elsewhere commits as it runs).
TEST(HostSchemaLoad, ALoadIsAllOrNothing) {
    TempDir dir;
    // The stream is a temporary that is destroyed at the end of the statement, so each file is
    // flushed and closed before a loader opens it.
    auto write = [&](const char* name, const char* text) { std::ofstream(dir.Path(name)) << text; };
    write("a.sql", "create table vorna_fin.carga_a (n number(3));\n");
    // The first statement is valid and the second is not, so the failure comes after at least one
    // table of this very file has been created. There is something to undo whatever order the
    // files are read in.
    write("b.sql", "create table vorna_fin.carga_b (n number);\ncreate tabel quebrada;\n");
    // Counts what is left under the stored names, where the schema and the table are joined by two
    // underscores. The common CARGA prefix catches the tables of both files with one query.
    auto tables = [](TDbConnection& c) {
        auto st = c.Prepare("select count(*) from sqlite_master where name like 'VORNA_FIN__CARGA%'");
        st->Step();
        DbValue v;
        st->ReadColumn(0, v);
        return v.AsInt64();
    };
    auto c = OpenSqliteConnection(":memory:");
    EXPECT_THROW(host::LoadHostSchema(*c, dir.path.string()), EDatabaseError);
    // The failed load must also end the transaction it opened; otherwise the StartTransaction
    // further down would meet one still running.
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(tables(*c), 0);
    // With the broken file gone the folder loads without error, so in the second half only the
    // caller's rollback can remove the table.
    std::filesystem::remove(dir.Path("b.sql"));
    // Here the transaction belongs to the caller. The loader has to work inside it and must not
    // commit at its end, or the rollback would come too late.
    c->StartTransaction();
    RunSqlFolder(*c, dir.path.string());
    c->Rollback();
    EXPECT_EQ(tables(*c), 0);
    // Holding DDL inside a transaction applies to the load alone. After one failed and one
    // completed load, the connection must be back to its usual behaviour, in which DDL commits.
    EXPECT_TRUE(c->DdlCommits());
}

// Each "alter table ... add" column written into its table's CREATE TABLE must give the tables
// that running the statements one by one gives: the same columns in the same order, with their
// declared types (read back from the stored DDL), defaults and keys, and the same rows where a
// statement in between sees the columns there are (an INSERT without its column list, a table
// made from a "select *"; a view is compiled where it is used).
TEST(HostSchemaLoad, AddedColumnsFoldedIntoTheirTablesGiveTheSameTables) {
    std::vector<host::TSchemaStatement> statements;
    // Each table stands for one case. The three columns added to dobra_a, one of them from the
    // second file, can all be folded. For dobra_b, the insert of a single value without a column
    // list would no longer fit a table that already had two columns. For dobra_c, folding would
    // hand the extra column on to dobra_d, which copies its columns with "select *". The view over
    // dobra_c is no obstacle, as it sees the columns present when it is read.
    for (const auto& [file, text] : std::vector<std::pair<std::string, std::string>>{
             {"a.sql",
              "create table vorna_fin.dobra_a (id number(9) not null, nome varchar2(40),\n"
              "  constraint pk_dobra_a primary key (id));\n"
              "alter table vorna_fin.dobra_a add valor number(12,2) default 0;\n"
              "alter table vorna_fin.dobra_a add situacao varchar2(1) default 'A' not null; -- ativo\n"
              "create table vorna_fin.dobra_b (id number(9));\n"
              "insert into vorna_fin.dobra_b values (7);\n"
              "alter table vorna_fin.dobra_b add quando date;\n"
              "create table vorna_fin.dobra_c (id number(9));\n"
              "create view vorna_fin.v_dobra_c as select * from vorna_fin.dobra_c;\n"
              "create table vorna_fin.dobra_d as select * from vorna_fin.dobra_c;\n"
              "alter table vorna_fin.dobra_c add extra varchar2(3);\n"
              "insert into vorna_fin.dobra_a (id, nome) values (1, 'UM');\n"},
             {"b.sql", "alter table vorna_fin.dobra_a add observacao varchar2(200);\n"}})
        for (std::string& st : host::SplitStatements(text)) statements.push_back({std::move(st), file});
    // Runs a list of statements in a database of its own and returns the outcome as lines of text:
    // first one line per column of the four tables, then the result of three reads. Two lists of
    // statements can then be compared by comparing their lines, column order included.
    auto tables = [](const std::vector<host::TSchemaStatement>& run) {
        auto c = OpenSqliteConnection(":memory:");
        for (const host::TSchemaStatement& st : run) c->Execute(st.text);
        std::vector<std::string> out;
        for (const char* t : {"VORNA_FIN__DOBRA_A", "VORNA_FIN__DOBRA_B", "VORNA_FIN__DOBRA_C", "VORNA_FIN__DOBRA_D"}) {
            // The column name notnull is quoted because SQLite also knows it as an operator. A
            // missing default is written as "-", and pk is 0 for a column outside the primary key.
            auto st = c->Prepare(std::string("select name, type, \"notnull\", ifnull(dflt_value, '-'), pk "
                                             "from pragma_table_info('") + t + "')");
            DbValue v;
            while (st->Step()) {
                std::string linha = t;
                for (int i = 0; i < 5; ++i) {
                    st->ReadColumn(i, v);
                    linha += " | " + v.AsText();
                }
                out.push_back(linha);
            }
        }
        // The reads show the effect on rows. The row of dobra_a, inserted after its first two
        // ALTERs, takes the defaults of both columns; the row of dobra_b is older than its column
        // and has no value there. The view has no rows, but naming extra proves that it exposes a
        // column added after the view was made.
        for (const char* sql : {"select id || '/' || ifnull(valor, '-') || '/' || situacao from vorna_fin__dobra_a",
                                "select id || '/' || ifnull(quando, '-') from vorna_fin__dobra_b",
                                "select count(*) || '/' || ifnull(max(extra), '-') from vorna_fin__v_dobra_c"}) {
            auto st = c->Prepare(sql);
            DbValue v;
            while (st->Step()) {
                st->ReadColumn(0, v);
                out.push_back(v.AsText());
            }
        }
        return out;
    };
    // The expected lines come from running the statements unfolded, so the fold is measured
    // against what the database itself does and not against a hand-written list.
    const std::vector<std::string> expected = tables(statements);
    ASSERT_EQ(expected.size(), 13u);   // 5 + 2 + 2 + 1 columns, and the three reads
    // Index 2 is the third column of dobra_a, after id and nome, and so the first one added by an
    // ALTER. The size check above ends the test before this access if lines are missing. The type
    // must still read NUMBER, as declared, and upper-casing makes the check independent of letter
    // case.
    EXPECT_NE(UpperCase(expected[2]).find("| VALOR | NUMBER"), std::string::npos) << expected[2];
    // The fold changes its argument in place, so it works on a copy and the original list stays
    // available for the count.
    std::vector<host::TSchemaStatement> folded = statements;
    host::FoldAddedColumns(folded);
    // The two files hold twelve statements, so nine must remain.
    EXPECT_EQ(folded.size(), statements.size() - 3);   // dobra_a's three ALTERs; b and c keep theirs
    EXPECT_EQ(tables(folded), expected);
}

// The trigger contains semicolons after the update, the delete and its own end, and only the last
// one closes the statement. The "end" of the case expression, also followed by a semicolon, must
// not be taken for the end of the body.
TEST(HostSchemaText, ATriggerStaysWholeUpToTheEndOfItsBody) {
    auto st = host::SplitStatements(
        "create trigger t after insert on a begin\n"
        "  update b set y = case when new.x > 0 then 1 else 0 end;\n"
        "  delete from c;\n"
        "end;\n"
        "create table d (z number);");
    ASSERT_EQ(st.size(), 2u);
    // The statement keeps its closing "end" but not the semicolon after it.
    EXPECT_EQ(st[0].substr(st[0].size() - 3), "end");
    EXPECT_EQ(st[1], "create table d (z number)");
}

// A file made by an older program gets, in one go, what the newer schema added: a table now each
// session's own, columns (those a fold wrote into the CREATE TABLE too), an index, a table with
// its first rows and a view. Its rows and its sequences' values stay. A file brought up to date
// is opened again without a write; what cannot be added is named and nothing of that step stays.
class HostSchemaUpgrade : public ::testing::Test {
protected:
    // Holds one subfolder per schema version, with the database file beside them. Each test gets
    // its own folder, so the files of one test do not meet those of another.
    TempDir dir_{"vorna-esquema"};
    // Writes a version as a single file in a folder named after it. The text is the complete
    // schema of that version and not a list of changes; the upgrade has to find the differences
    // itself.
    void Escreve(const std::string& versao, const std::string& texto) {
        std::filesystem::create_directories(dir_.path / versao);
        std::ofstream(dir_.Path(versao + "/a.sql")) << texto;
    }
    std::string Pasta(const std::string& versao) { return dir_.Path(versao); }
    // Takes the connection as an argument because these tests keep several open on the same file.
    // A null is returned as "null", so it cannot be confused with an empty text.
    static std::string Valor(TDbConnection& c, const std::string& sql) {
        auto st = c.Prepare(sql);
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v.IsNull() ? "null" : v.AsText();
    }
    // Writes two complete versions. From v1 to v2 the session table becomes temporary, lote gains
    // nome inside its CREATE TABLE and valor through an ALTER, and an index, a table with one row
    // and a view are new. The sequence is the same in both, so the upgrade must leave it alone.
    void SetUp() override {
        Escreve("v1",
                "create table vorna.vorna_session (name varchar2(100), c_value varchar2(4000), n_value number);\n"
                "create table vorna_fin.lote (n number(3) primary key);\n"
                "create sequence vorna_fin.sq_lote start with 1 increment by 1;\n");
        Escreve("v2",
                "create global temporary table vorna.vorna_session (name varchar2(100), c_value varchar2(4000), n_value number)"
                " on commit preserve rows;\n"
                "create table vorna_fin.lote (n number(3) primary key, nome varchar2(20) default 'x');\n"
                "alter table vorna_fin.lote add valor number(12,2);\n"
                "create sequence vorna_fin.sq_lote start with 1 increment by 1;\n"
                "create index vorna_fin.ix_lote_nome on vorna_fin.lote (nome);\n"
                "create table vorna_fin.reserva (chave varchar2(40) not null, constraint pk_reserva primary key (chave));\n"
                "insert into vorna_fin.reserva (chave) values ('inicial');\n"
                "create view vorna_fin.v_lote as select n, nome from vorna_fin.lote;\n");
    }
};

TEST_F(HostSchemaUpgrade, AnOlderFileGetsWhatTheSchemaAddedAndKeepsItsRows) {
    const std::string arquivo = dir_.Path("antigo.db");
    {
        // The inner block closes this connection before the file is opened again, so the upgrade
        // works from what is stored in the file and not from the state of an open session.
        auto c = OpenSqliteConnection(arquivo);
        RunSqlFolder(*c, Pasta("v1"));
        c->Execute("insert into vorna_fin.lote (n) values (7)");
        c->Execute("insert into vorna.vorna_session values ('*BDE*X', 'y', 1)");
        // Draws the first value under the old schema. The later expectation of 2 depends on this
        // call.
        EXPECT_EQ(Valor(*c, "select vorna_fin.sq_lote.nextval from dual"), "1");
    }
    auto c = OpenSqliteConnection(arquivo);
    // The returned list names what was added, with both columns of lote in one entry. The sequence
    // does not appear because it was already there. The texts and their order are compared
    // exactly, so changing a message of the upgrade means changing this list.
    EXPECT_EQ(host::UpgradeHostSchema(*c, Pasta("v2")),
              (std::vector<std::string>{"tabela VORNA.VORNA_SESSION (de cada sessão)", "coluna VORNA_FIN.LOTE.NOME, coluna VORNA_FIN.LOTE.VALOR",
                                        "índice VORNA_FIN.IX_LOTE_NOME", "tabela VORNA_FIN.RESERVA",
                                        "visão VORNA_FIN.V_LOTE"}));
    // Row 7 was inserted before either column existed. The default fills nome with "x", while
    // valor has no default, so it is null and shown as "-". Reading through the view also proves
    // that the view works on the upgraded table.
    EXPECT_EQ(Valor(*c, "select v.n || ' ' || v.nome || ' ' || nvl(to_char(l.valor), '-') from vorna_fin.v_lote v, vorna_fin.lote l"
                        " where v.n = l.n"),
              "7 x -");
    // Continues from the value drawn before the upgrade; a sequence created anew would give 1
    // again.
    EXPECT_EQ(Valor(*c, "select vorna_fin.sq_lote.nextval from dual"), "2");
    EXPECT_EQ(Valor(*c, "select chave from vorna_fin.reserva"), "inicial");
    EXPECT_EQ(Valor(*c, "select count(*) from sqlite_master where name = 'VORNA_FIN__IX_LOTE_NOME'"), "1");
    // The session rows are each session's: another one neither sees nor waits for them.
    c->Execute("insert into vorna.vorna_session values ('*BDE*X', 'y', 1)");
    auto outra = OpenSqliteConnection(arquivo, "Outra");
    EXPECT_EQ(Valor(*outra, "select count(*) from vorna.vorna_session"), "0");

    // Current now: opened beside another session's write transaction, nothing is written.
    outra->StartTransaction();
    // SQLite allows one writer at a time on a file, and this insert makes outra that writer until
    // its rollback. An upgrade that tried to write now would be held up or fail.
    outra->Execute("insert into vorna_fin.lote (n) values (8)");
    auto terceira = OpenSqliteConnection(arquivo, "Terceira");
    // An empty list means that the comparison found nothing to add.
    EXPECT_TRUE(host::UpgradeHostSchema(*terceira, Pasta("v2")).empty());
    outra->Rollback();
}

// The new version holds one table that could be added and one column that could not. The test
// checks that the error names the column and that the table did not survive the failed step.
TEST_F(HostSchemaUpgrade, WhatCannotBeAddedIsNamedAndNothingOfItStays) {
    // The column obrigatorio is NOT NULL and has no default, so there is no value for rows that
    // already exist.
    Escreve("v3",
            "create table vorna.vorna_session (name varchar2(100), c_value varchar2(4000), n_value number);\n"
            "create table vorna_fin.outra (n number);\n"
            "create table vorna_fin.lote (n number(3) primary key, obrigatorio number not null);\n");
    const std::string arquivo = dir_.Path("antigo.db");
    auto c = OpenSqliteConnection(arquivo);
    RunSqlFolder(*c, Pasta("v1"));
    // This row is what makes the new column impossible: after the upgrade it would hold a null in
    // a NOT NULL column.
    c->Execute("insert into vorna_fin.lote (n) values (7)");
    const std::string erro = ErroDe([&] { host::UpgradeHostSchema(*c, Pasta("v3")); });
    // Searching only at position 0 tests for a prefix. The reason after the colon is left open,
    // and the full text is printed if the prefix differs.
    EXPECT_EQ(erro.rfind("coluna VORNA_FIN.LOTE.OBRIGATORIO: ", 0), 0u) << erro;
    EXPECT_FALSE(c->InTransaction());
    // The table outra is valid by itself, so its absence shows that the whole step was undone and
    // not just the statement that failed.
    EXPECT_EQ(Valor(*c, "select count(*) from sqlite_master where name = 'VORNA_FIN__OUTRA'"), "0");
    // The undo must reach only what the upgrade did: the row inserted before it is still there.
    EXPECT_EQ(Valor(*c, "select count(*) from vorna_fin.lote"), "1");
}

}  // namespace vorna::test
