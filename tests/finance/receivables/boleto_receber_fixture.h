// The receivable boleto tests' database: company 7 "EMPRESA DEMO LTDA" billing through Itaú (341),
// whose default account 341 ("4567", digit 7, agency 1500, last nosso número 1233) is homologated
// for species 1 ('CO', wallet 109); account 342 ("4567-8") and species 12 ('CO') have no
// homologation, species 3 is not of type 'CO'. Client 1001 "CLIENTE DEMO LTDA" (entity 1, finance
// address), invoice 4711 (authorised), the boleto e-mail process 1 with its auto-text 1, withdrawal
// instruction 12 and value instruction 30. Titles 5001 to 5005, open, 100,00 due 10/04/2025, all
// on account 341 and species 1; 5001 on invoice 4711. User DEMO, both clocks at 02/04/2025 09:00;
// the desktop's opener and printer recorded.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/db/Query.h"
#include "platform/ui/UiDriver.h"
#include "support/gravador_shell.h"
#include "tests/finance/receivables/receber_fixture.h"

namespace vorna::test {

// Each element is one statement, written as adjacent string literals that the compiler joins; the
// comma after a statement ends it, so a dropped comma would fuse two statements into one. The
// titles come from a select over n = 1 to 5, which gives key 5000 + n and number '500' || n, so n
// = 3 yields 5003 and '5003'. The two agree only for one-digit n: n = 10 would give key 5010 but
// number '50010'. Tests rely on these literal keys, so change them here and there together.
inline constexpr const char* kDadosBoleto[] = {
    "insert into vorna_fis.empresa (codigo_empresa, razao_social, cgc, endereco, numero, bairro, cidade, uf, cep,"
    " email_financeiro) values (7, 'EMPRESA DEMO LTDA', '11.222.333/0001-81', 'Rua do Ferro', '100', 'Centro', 'Osasco',"
    " 'SP', '06010-120', 'financeiro@empresa-demo.com.br')",
    "insert into vorna.usuario_empresa values ('DEMO', 7)",
    "insert into vorna_rh.funcionario (id_funcionario, username, visualizar_titulo_receber, alterar_titulo)"
    " values (1, 'DEMO', 1, '1')",
    "insert into vorna_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) values (1, 'DM', 'DUPLICATA')",
    "insert into vorna_ger.grupo_empenho values (1, 'RECEITAS', 'R')",
    "insert into vorna_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
    " values (3101, 'VENDAS', 1, 1, 1)",
    "insert into vorna_fin.indice (codigo_indice, descricao, cifra) values (1, 'REAL', 'R$')",
    "insert into vorna_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) values (1, 'DINHEIRO', 'D', 1)",
    "insert into vorna_fin.cidade (codigo_cidade, nome, uf) values (3550308, 'São Paulo', 'SP')",
    "insert into vorna_fin.cep (cep, codigo_cidade, logradouro, bairro) values ('01310-100', 3550308, 'Avenida Paulista',"
    " 'Bela Vista')",
    "insert into vorna_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto, sequencial_conta_corrente)"
    " values (341, 'ITAU', 'C', 0, 341)",
    "insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito, nome)"
    " values (341, 341, '1500', '0', 'Agência 1500')",
    "insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, codigo_banco,"
    " numero_conta, digito, nome, numero_boleto, nosso_numero_ini, nosso_numero_fim, flag_mensagem, quantidade_resta_msg,"
    " codigo_cedente, digito_cedente, aceite_cobranca, utiliza_cobrebemx, utiliza_observacao_boleto) values"
    " (341, 341, 7, 341, '4567', '7', 'CONTA ITAU', 1233, 1, 99999, 1, 100, '04567', '7', 'N', 0, 0),"
    " (342, 341, 7, 341, '4567-8', '0', 'CONTA ITAU 2', 0, 1, 99999, 1, 100, '04567', '8', 'N', 0, 0)",
    "insert into vorna_ven.entidade (id_entidade, ativa, codigo_entidade, nome) values (1, 1, 1001, 'CLIENTE DEMO LTDA')",
    "insert into vorna_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)"
    " values (1, 1, 'FI', 'financeiro@cliente-demo.com.br')",
    "insert into vorna_fin.cliente (codigo_cliente, razao_social, cgc, tipo_pessoa, id_entidade, endereco, numero, bairro, cep)"
    " values (1001, 'CLIENTE DEMO LTDA', '60.701.190/0001-04', 'J', 1, 'Avenida Paulista', '1500', 'Bela Vista', '01310-100')",
    "insert into vorna.processo_notificacao (id_processo_notificacao, descricao, remetente_default)"
    " values (1, 'Boletos e cobrança', 'cobranca@empresa-demo.com.br')",
    "insert into vorna.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) values"
    " (1, 1, 'Boleto <TITULO_NUMERO_NOTA> - <CLIENTE_RAZAO_SOCIAL>', 'Vencimento <TITULO_DATA_VENCIMENTO><CLIENTE_TOTAL_ATRASADOS>.')",
    "insert into vorna_fin.carteira (codigo_carteira, descricao, especie_boleto, dias_protesto, tipo_cobranca)"
    " values ('109', 'Carteira 109 Itaú', 'DM', 5, 0)",
    "insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, codigo_carteira,"
    " percentual_mora_diaria, multa) values (1, 'COBRANCA ITAU', 'CO', 341, '109', 0, 0),"
    " (12, 'COBRANCA NOVA', 'CO', 341, '109', 0, 0), (3, 'CARTEIRA', 'CA', 341, '109', 0, 0)",
    "insert into vorna_fin.homologacao_boleto (id_homologacao_boleto, sequencial_conta_corrente, id_especie_cobranca,"
    " homologado, versao_chave_boleto) values (1, 341, 1, 1, 2)",
    "insert into vorna_fin.parametros (codigo_empresa, imprime_comprovante_entrega, enviar_email_boleto, id_auto_texto)"
    " values (7, 0, 0, 1)",
    "insert into vorna_ven.parametros (codigo_empresa, desconto_abatimento_boleto, codigo_instrucao_cancelamento)"
    " values (7, 0, 12)",
    "insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento,"
    " atualiza_titulo) values (12, 'RETIRADA DO BANCO', null, 'N', 0), (30, 'ALTERA VALOR', 'V', 'N', 1)",
    "insert into vorna_nfe.nota_fiscal (id_nota_fiscal, numero_documento, situacao) values (9001, 4711, 'A')",
    "insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, serie, codigo_empresa, codigo_cliente, data_emissao,"
    " id_nota_fiscal) values (8001, 4711, '1', 7, 1001, date '2025-03-10', 9001)",
    "insert into vorna_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_empresa, codigo_empresa_local,"
    " codigo_empenho, sequencial_especie_titulo, codigo_cliente, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,"
    " valor, multa, mora_diaria, desconto, data_emissao, data_vencimento, data_vencimento_original, origem, codigo_indice)"
    " select 5000 + n, '500' || n, 7, 7, 3101, 1, 1001, 1, 341, 341, 100, 0, 0, 0, date '2025-03-10', date '2025-04-10',"
    " date '2025-04-10', 'F', 1 from (select 1 n from dual union all select 2 from dual union all select 3 from dual"
    " union all select 4 from dual union all select 5 from dual)",
    "insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,"
    " sequencial_nota_saida) values (1, 5001, 8001)",
};

// Adds the boleto data and the helpers for the detail's "Boleto" tab to the receivables list
// fixture. A test changes rows with GuardaBoleto and AlteraTitulo, drives the screen with
// NoBoleto, then reads the outcome with Conta and Mensagens.
class BoletoReceberDatabase : public ListaReceberDatabase {
protected:
    // The data is prepared before the list form is created, so the form starts on a database that
    // already holds the company, the account and the titles. A fixture that derives from this one
    // and overrides SetUp has to call it first.
    void SetUp() override {
        Prepara(Modelo());
        CriaLista();
    }
    // The function static is initialised on the first call, so the statements of kDadosBoleto are
    // loaded once per process and later tests in the same run start from the same model. A test's
    // own changes therefore belong in its own connection, not in this one.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo(kDadosBoleto);
        return modelo;
    }
    // The argument is whatever follows "from", so it can carry a where clause as well as a table
    // name. A count yields a row even when nothing matches, so std::stoi gets "0" and not an empty
    // text.
    int Conta(const std::string& deOnde) { return std::stoi(Scalar("select count(*) from " + deOnde)); }
    // A boleto stored for the title, created at the given day and hour of 01/04/2025.
    void GuardaBoleto(int titulo, const std::string& nome, const std::string& bytes, int hora) {
        // The values are spliced into the SQL text, so nome and bytes must not contain a single
        // quote. The hour goes in without padding, 9 becoming '01/04/2025 9:00', and has to stay
        // within 0 to 23 for the hh24 mask. Calls with different hours give one title several
        // boletos whose order of creation is known. The stored amount is fixed at 100, the value
        // the titles start with.
        Exec("insert into vorna_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,"
             " boleto_impresso, usuario_criacao, data_criacao, origem, valor_boleto) values"
             " (vorna_fin.sq_titulo_receber_boleto.nextval, " + std::to_string(titulo) + ", '" + nome + "', '" + bytes +
             "', 'DEMO', to_date('01/04/2025 " + std::to_string(hora) + ":00', 'dd/mm/yyyy hh24:mi'), 'M', 100)");
    }
    // Takes the whole SET list, so one call can change several columns, for example "valor = 50,
    // multa = 2". An unknown key updates no row and raises nothing, which would leave the test
    // running on unchanged data.
    void AlteraTitulo(int titulo, const std::string& atribuicoes) {
        Exec("update vorna_fin.titulo_receber set " + atribuicoes + " where sequencial_titulo_receber = " + std::to_string(titulo));
    }
    // The title opened in the detail through "&Altera" on its tab "Boleto", the user's steps,
    // then "Sair" (answering No when it asks to save).
    void NoBoleto(int chave, const std::function<void(UiDriver&)>& roteiro, UiDriver& driver) {
        // This opens the list at once, while the driver calls below it only queue steps. The steps
        // that roteiro adds land between choosing the tab and "Sair", so a script must leave the
        // detail open and on a state where that button can be clicked.
        Abre(chave);
        driver.SelectItem("PageControl1", "Boleto");
        roteiro(driver);
        // The answer No covers whatever messages are still to come once "Sair" is clicked, so a
        // script that expects a particular message has to answer it itself before this point.
        driver.Click("B_Sair").AnswerRemaining(mbNo);
        // The queued steps run inside this call, while the detail is open, so anything the test
        // reads from the database after NoBoleto is the state left by the whole script.
        lista->B_AlteraClick(nullptr);
        // A fatal assertion leaves this method but not the test that called it, so the test's
        // later checks still run and may fail as a consequence. The check on the steps left
        // catches a script that ended early without an error, for instance because the form closed
        // too soon.
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.StepsLeft(), 0) << driver.Trail();
    }
    // The texts of the messages shown, in order, but for the detail's question when it closes
    // (asked after a script changed the row).
    static std::vector<std::string> Mensagens(const UiDriver& d) {
        // The closing question is dropped by comparing its exact text, so a change of wording in
        // the detail would make it appear in the lists that tests compare.
        std::vector<std::string> textos;
        for (const MessageRecord& m : d.Messages())
            if (m.text != "Dados alterados. Deseja gravar o registro?") textos.push_back(m.text);
        return textos;
    }

    // A member of the fixture, so GoogleTest builds a new recorder for each test, before SetUp
    // runs, and the calls kept in this object start out empty.
    TGravadorShell programas;
};

}  // namespace vorna::test
