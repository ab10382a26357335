// The boleto service form on the boleto test database: the configuration it reads at creation,
// which titles its boleto query selects and in which order, the columns it computes, its auxiliary
// queries, and the nosso-número assignment with its transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Buttons.h"
#include "support/boleto_fixture.h"

namespace vorna::test {
namespace {

// A test writes its data, fills a key list with Chaves, opens the query through the form and reads
// the columns. List 10 holds titles and list 9 holds invoices; filling a list again replaces what
// it held.
class ConsultaBoleto : public BoletoFormFixture {
protected:
    TQuery& Q() { return *form->Q_Impressao_Boleto_Laser; }
    // Origin M selects from the title list and A from the invoice list. Option 0 gives the face
    // value, 1 the open value, and 2 the open value updated to base, which then also becomes the
    // due date.
    void Abre(const std::string& origem = "M", int opcao = 0, TDateTime base = EncodeDate(2025, 3, 10)) {
        form->AbreConsultaBoleto(origem, opcao, base);
    }
    // Reads the current row as text, with a comma in decimals. A null also comes out as empty
    // text, so tests that care about the difference ask IsNull instead.
    std::string Col(const char* coluna) { return Q().FieldByName(coluna)->AsString(); }
    std::string Vencimento() { return FormatDateTime("dd/mm/yyyy", Q().FieldByName("DATA_VENCIMENTO")->AsDateTime()); }
    // The column of every row, in the query's order.
    std::vector<std::string> Todas(const char* coluna) {
        // The loop leaves the query at its end. Another call starts again from First, but Col
        // after this would not read the first row.
        std::vector<std::string> out;
        for (Q().First(); !Q().Eof(); Q().Next()) out.push_back(Col(coluna));
        return out;
    }
    // The title's row of a selection of that title alone.
    void SoTitulo(int titulo, int opcao = 0, TDateTime base = EncodeDate(2025, 3, 10)) {
        // Replaces the title list, so earlier selections do not leak in. The ASSERT ends only this
        // helper: the calling test goes on after a failure.
        Chaves(10, {titulo});
        Abre("M", opcao, base);
        ASSERT_FALSE(Q().IsEmpty());
    }
};

using Linhas = std::vector<std::string>;

TEST_F(ConsultaBoleto, CreationReadsTheBillingConfigurationAndKeepsTheDesignedQuery) {
    EXPECT_EQ(form->Caption(), "Detalhe Nota Faturada");
    EXPECT_FALSE(form->B_ImpressaoLaser->Visible());
    EXPECT_EQ(form->Metodo_Faturamento, "");
    EXPECT_EQ(form->Imprimir, 1);
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_B', calculo_mora = 'METODO_C', calculo_multa = 'M2'");
    // The configuration is read in the constructor, so the update above shows only in a form
    // created after it.
    TFormBoletoTeste outro;
    EXPECT_EQ(outro.Metodo_Faturamento, "METODO_B");
    EXPECT_EQ(outro.Calculo_Mora, "METODO_C");
    EXPECT_EQ(outro.Calculo_Multa, "M2");
    // The form's copy of the query text must still carry its marker comments.
    EXPECT_NE(outro.sql_boleto_laser.find("/*CRITERIO-00(I)*/"), std::string::npos);
    EXPECT_NE(outro.sql_boleto_laser.find("/*PRG# 9070*/"), std::string::npos);
}

TEST_F(ConsultaBoleto, TitleListGivesItsTitlesInKeyOrder) {
    // The keys are given out of order, so the ascending result can only come from the query's own
    // sorting.
    Chaves(10, {5003, 5001, 5002});
    Chaves(9, {7001});   // ignored: the invoice block is off
    Abre();
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5002", "5003"}));
}

TEST_F(ConsultaBoleto, InvoiceListGivesTheTitlesOfEachInvoiceInInvoiceThenTitleOrder) {
    Chaves(9, {7001, 7002});
    Abre("A");
    // Invoice 1001 has key 7002 and invoice 1002 has key 7001. Sorting by key would put 5002 and
    // 5004 first; the expected order shows that the invoice number decides.
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5003", "5002", "5004"}));
    EXPECT_EQ(Todas("NOTA_SAIDA"), (Linhas{"1001", "1001", "1002", "1002"}));
    Chaves(9, {7002});
    Abre("A");
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5003"}));
}

// Title 5001 belongs to invoice 1001 (key 7002) and also to invoice 1002 (key 7001): it comes
// once, with the lowest of the invoices the selection holds.
TEST_F(ConsultaBoleto, ATitleOfTwoInvoicesComesOnceWithTheLowestInvoiceSelected) {
    Exec("insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber, "
         "sequencial_pedido, sequencial_nota_saida) values (vorna_fin.sq_relacionamento_titulo_receb.nextval, 5001, 8001, 7001)");
    Chaves(10, {5001, 5002});
    Abre();
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5002"}));
    // Title 5001 is linked to both invoices and takes the lower number, 1001, even though no
    // invoice list is in use here.
    EXPECT_EQ(Todas("NOTA_SAIDA"), (Linhas{"1001", "1002"}));
    Chaves(9, {7001, 7002});
    Abre("A");
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5003", "5002", "5004"}));
    EXPECT_EQ(Todas("NOTA_SAIDA"), (Linhas{"1001", "1001", "1002", "1002"}));
    Chaves(9, {7001});
    Abre("A");
    // With only key 7001 selected, invoice 1001 is out of reach, so 5001 appears under 1002 and
    // sorts ahead of 5002 and 5004.
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5002", "5004"}));
    EXPECT_EQ(Todas("NOTA_SAIDA"), (Linhas{"1002", "1002", "1002"}));
}

TEST_F(ConsultaBoleto, SettledTitlesAndOtherSpeciesAreLeftOut) {
    Exec("insert into vorna_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) values (2, 'Carteira', 'CA')");
    // A received amount without a settlement date does not drop a title: ValueOptions gives 5001 a
    // part payment and still finds it.
    AlteraTitulo(5002, {{"data_baixa", Data("12/03/2025")}, {"valor_recebido", "1234.56"}});
    // The new species differs in its tipo, CA, and that is enough to keep 5003 out although it is
    // open and selected.
    AlteraTitulo(5003, {{"id_especie_cobranca", "2"}});
    Chaves(10, {5001, 5002, 5003});
    Abre();
    EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001"}));
}

TEST_F(ConsultaBoleto, AClientsInstructionRowsGiveOneRowPerTitleWithTheLowestCodesComplement) {
    // The client's instruction rows have no key: each title still comes once, with the
    // complement of the instruction of the lowest code (then the lowest complement; no code last).
    struct Caso {
        const char* nome;
        // Each text is pasted into the values list of an insert, so it carries its own SQL quotes
        // and may say null.
        std::vector<const char*> linhas;   // "codigo_instrucao_cobranca, complemento" of client 1001
        const char* complemento;
    };
    // The winning row is never the first one inserted, and in the last case it is the middle one,
    // so picking by insertion order cannot pass. With codes 30, 12 and 45 the complement of 12
    // wins.
    const Caso casos[] = {
        {"two instructions", {"30, '5'", "12, '.'"}, "."},
        {"one code twice", {"12, 'b'", "12, 'a'"}, "a"},
        {"a row without code", {"null, 'x'", "30, '5'"}, "5"},
        {"three rows", {"30, '5'", "12, '.'", "45, '9'"}, "."},
    };
    Chaves(10, {5001, 5002, 5003});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the rows of the previous case must go first; the title
        // list set before the loop stays valid.
        Exec("delete from vorna_fin.instrucao_cliente");
        for (const char* l : c.linhas)
            Exec(std::string("insert into vorna_fin.instrucao_cliente (codigo_cliente, codigo_instrucao_cobranca, "
                             "complemento) values (1001, ") + l + ")");
        Abre();
        EXPECT_EQ(Todas("SEQUENCIAL_TITULO_RECEBER"), (Linhas{"5001", "5002", "5003"}));
        // All three titles take the complement from the same client, so one value repeats on every
        // row.
        EXPECT_EQ(Todas("COMPLEMENTO"), (Linhas{c.complemento, c.complemento, c.complemento}));
    }
}

TEST_F(ConsultaBoleto, DueDateColumns) {
    AlteraTitulo(5001, {{"data_vencimento", Data("15/03/2025")}});
    SoTitulo(5001);
    EXPECT_EQ(Col("DIAS_PROTESTO"), "5");
    // The due date of 15/03 plus the 5 protest days gives 20/03.
    EXPECT_EQ(Col("DATA_PROTESTO"), "20/03/2025");
    // Day of the year in three digits followed by the last digit of the year: 15 March 2025 is day
    // 31 + 28 + 15 = 74, so 074 and then 5.
    EXPECT_EQ(Col("VENCIMENTO_JULIANO"), "0745");
    EXPECT_EQ(Col("DATA_VENCIMENTO_HSBC"), "150325");
    Exec("update vorna_fin.carteira set dias_protesto = 0");
    SoTitulo(5001);
    // Zero protest days means no protest, so the date is null and does not fall on the due date.
    EXPECT_TRUE(Q().FieldByName("DATA_PROTESTO")->IsNull());
    // The species may print the original due date; the base date wins with the updated value.
    Exec("update vorna_fin.especie_cobranca set impressao_vencimento_fat = 'O'");
    SoTitulo(5001);
    // The title's current due date is still 15/03; with the species set to O the original date,
    // 10/04, is shown in its place.
    EXPECT_EQ(Vencimento(), "10/04/2025");
    EXPECT_EQ(Col("DATA_VENCIMENTO_HSBC"), "100425");
    SoTitulo(5001, 2, EncodeDate(2025, 4, 25));
    EXPECT_EQ(Vencimento(), "25/04/2025");
    // The base date replaces the due date only in DATA_VENCIMENTO; the HSBC column keeps the
    // original date.
    EXPECT_EQ(Col("DATA_VENCIMENTO_HSBC"), "100425");
}

TEST_F(ConsultaBoleto, FineAndDiscountAmountsFromTheTitlesPercentages) {
    AlteraTitulo(5001, {{"multa", "2"}, {"desconto", "3"}, {"data_desconto", Data("01/04/2025")}});
    SoTitulo(5001);
    // Both percentages apply to the face value and are rounded to cents: 2% of 1234.56 is 24.6912,
    // giving 24.69, and 3% is 37.0368, giving 37.04.
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_MULTA")->AsFloat(), 24.69);
    EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_DESCONTO")->AsFloat(), 37.04);
    EXPECT_EQ(Col("MULTA"), "2,5");   // the species'
}

// Of the four instructions on the title only the first two count. Number 3 is marked as not sent
// for bank 341, and number 4 modifies another field, P in place of A.
TEST_F(ConsultaBoleto, AbatementSumsTheTitlesAbatementInstructionsTheBankTakes) {
    Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, tipo_modificacao) values (1, 'Abatimento', 'A', 'N', 'A')");
    Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, tipo_modificacao) values (2, 'Cancela abatimento', 'A', 'N', 'S')");
    Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, tipo_modificacao) values (3, 'Abatimento não enviado', 'A', 'N', 'A')");
    Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, tipo_modificacao) values (4, 'Protesto', 'P', 'N', 'A')");
    Exec("insert into vorna_fin.instrucao_banco (codigo_instrucao_cobranca, codigo_banco, nao_enviar) values (3, 341, 1)");
    // The complement is free text, so the surrounding spaces must not stop it from being read as a
    // number.
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values (5001, 1, ' 1.5 ')");
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values (5001, 2, '0.5')");
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values (5001, 3, '7')");
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca, complemento) values (5001, 4, '9')");
    SoTitulo(5001);
    // Type A adds and type S subtracts: 1.5 - 0.5 = 1. Letting in instruction 3 or 4 would add 7
    // or 9.
    EXPECT_DOUBLE_EQ(Q().FieldByName("DESCONTO_ABATIMENTO")->AsFloat(), 1);
    SoTitulo(5002);
    EXPECT_DOUBLE_EQ(Q().FieldByName("DESCONTO_ABATIMENTO")->AsFloat(), 0);
}

TEST_F(ConsultaBoleto, ValueOptions) {
    AlteraTitulo(5001, {{"valor_recebido", "234.56"}, {"multa", "10"}});
    SoTitulo(5001, 0);
    EXPECT_EQ(Col("VALOR"), "1234,56");
    SoTitulo(5001, 1);
    // The open value is what remains after the part payment: 1234.56 - 234.56 = 1000.
    EXPECT_EQ(Col("VALOR"), "1000");
    // Updated to a base date past the due date: open value plus the fine.
    SoTitulo(5001, 2, EncodeDate(2025, 4, 20));
    // The base date is ten days after the due date of 10/04, so the title's multa of 10 is added
    // to the open 1000.
    EXPECT_EQ(Col("VALOR"), "1010");
    EXPECT_EQ(Vencimento(), "20/04/2025");
}

TEST_F(ConsultaBoleto, DocumentNumberByTheBanksChoice) {
    struct Caso {
        const char* escolha;
        const char* numero;
    } casos[] = {{"'P'", "502"}, {"'N'", "1001"}, {"null", "1001/1"}, {"'X'", "1001/1"}};
    // P prints the order number and N the invoice number. Null and the unknown letter X both fall
    // back to the title's own number.
    for (const Caso& c : casos) {
        AlteraBanco({{"numero_documento_boleto", c.escolha}});
        SoTitulo(5001);
        EXPECT_EQ(Col("NUMERO_TITULO"), c.numero) << c.escolha;
        EXPECT_EQ(Col("NUMERO_DOCUMENTO"), c.numero) << c.escolha;
    }
    // A title without invoice or order keeps its own number.
    Exec("delete from vorna_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 5001");
    AlteraBanco({{"numero_documento_boleto", "'P'"}});
    SoTitulo(5001);
    EXPECT_EQ(Col("NUMERO_TITULO"), "1001/1");
    EXPECT_EQ(Col("NUMERO_DOCUMENTO"), "1001/1");
}

TEST_F(ConsultaBoleto, AccountColumnsComeFromTheTitlesAccountOrTheBanksDefault) {
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, "
         "digito, codigo_cedente, digito_cedente, cip, nome) values (342, 341, 1, '9999', '1', '777', '2', '123', 'Conta 342')");
    // Title 5002 now names account 342 while 5001 names none, so each pair below holds the bank's
    // default account 341 first and the title's own account second.
    AlteraTitulo(5002, {{"sequencial_conta_corrente", "342"}});
    Chaves(10, {5001, 5002});
    Abre();
    EXPECT_EQ(Todas("SEQ_CONTA_CORRENTE_DEFAULT"), (Linhas{"341", "342"}));
    EXPECT_EQ(Todas("CONTA_CORRENTE_DEFAULT"), (Linhas{"4567", "9999"}));
    EXPECT_EQ(Todas("CODIGO_CEDENTE"), (Linhas{"04567", "777"}));
    // The default account gives the fallback 000, while account 342 shows the cip stored on it.
    EXPECT_EQ(Todas("CIP"), (Linhas{"000", "123"}));
    EXPECT_EQ(Todas("NOME_CEDENTE"), (Linhas{"", "Conta 342"}));
    EXPECT_EQ(Todas("NOSSO_NUMERO_FIM"), (Linhas{"99999", ""}));
    // A bank that numbers boletos itself gives its own beneficiary code.
    AlteraBanco({{"tipo_numeracao_boleto", "'B'"}, {"codigo_empresa_banco", "'55'"}, {"digito_empresa_banco", "'6'"}});
    Abre();
    EXPECT_EQ(Todas("CODIGO_CEDENTE"), (Linhas{"55", "55"}));
    // The formatted code is the code followed by its digit, 55 and 6 giving 556. The accounts' own
    // codes no longer show, not even for the title that names its account.
    EXPECT_EQ(Todas("CODIGO_CEDENTE_FORMATADO"), (Linhas{"556", "556"}));
}

TEST_F(ConsultaBoleto, NullsGiveTheirDefaults) {
    SoTitulo(5001);
    EXPECT_EQ(Col("CIP"), "000");
    EXPECT_EQ(Col("SITUACAO_APROVACAO"), "A");
    EXPECT_EQ(Col("TIPO_IDENTIFICADOR_BOLETO"), "4");
    EXPECT_EQ(Col("COBRANCA_REGISTRADA"), "1");
    EXPECT_EQ(Col("BOLETO_RESPONSABILIDADE"), "B");
    EXPECT_EQ(Col("NAO_EMITE_BOLETO_FATURAMENTO"), "0");
    EXPECT_EQ(Col("TIPO_COBRANCA_CARTEIRA"), "0");
    EXPECT_EQ(Col("SACADOR_AVALISTA_CNPJ"), "11.222.333/0001-81");
    // A stored value must win over the default A that the same column gave above.
    AlteraTitulo(5001, {{"situacao_aprovacao", "'P'"}});
    SoTitulo(5001);
    EXPECT_EQ(Col("SITUACAO_APROVACAO"), "P");
}

TEST_F(ConsultaBoleto, ClientAndCompanyColumns) {
    Exec("update vorna_fin.cliente set endereco_cobranca = 'Rua do Ferro', numero_cobranca = '7', bairro_cobranca = 'Centro', "
         "cep_cobranca = '06010-120', utiliza_mora_diaria = 1, percentual_mora_diaria = 5");
    SoTitulo(5001);
    EXPECT_EQ(Col("CNPJ_CLIENTE"), "60701190000104");
    // The columns ending in CLIENTE keep the main street and district, while ENDERECO and CEP
    // below take the billing address, the latter without its hyphen.
    EXPECT_EQ(Col("ENDERECO_BAIRRO_CLIENTE"), "Avenida Paulista 1500 - Bela Vista");
    EXPECT_EQ(Col("CEP_CIDADE_CLIENTE"), "CEP: 06010-120 - Osasco");
    EXPECT_EQ(Col("ENDERECO"), "Rua do Ferro");
    EXPECT_EQ(Col("CEP"), "06010120");
    EXPECT_EQ(Col("CIDADE"), "Osasco");
    EXPECT_EQ(Col("UF"), "SP");
    // The client's own daily rate applies because utiliza_mora_diaria is 1, and 5 percent is
    // returned as the fraction 0.05.
    EXPECT_DOUBLE_EQ(Q().FieldByName("MORA")->AsFloat(), 0.05);
    EXPECT_EQ(Col("CODIGO_CLIENTE_REPRESENTANTE"), "1001/12");
    EXPECT_EQ(Col("COMPLEMENTO_CEDENTE"), "06010-120 Osasco SP");
    // This is not the client's billing address, though the street is the same: the number is 100
    // and the client's is 7.
    EXPECT_EQ(Col("ENDERECO_CEDENTE"), "Rua do Ferro, 100 Centro");
    // A billing address without its number falls back to the main address.
    Exec("update vorna_fin.cliente set numero_cobranca = ' ', utiliza_mora_diaria = 0");
    SoTitulo(5001);
    EXPECT_EQ(Col("ENDERECO"), "Avenida Paulista");
    EXPECT_EQ(Col("BAIRRO"), "Bela Vista");
    EXPECT_EQ(Col("CIDADE"), "São Paulo");
    EXPECT_DOUBLE_EQ(Q().FieldByName("MORA")->AsFloat(), 0.033);
    // With this flag set, the beneficiary's address is built from the columns of the account.
    AlteraConta({{"imprime_endereco_cedente", "1"}, {"endereco", "'Rua A'"}, {"numero", "'1'"}, {"bairro", "'B'"},
                 {"cidade", "'C'"}, {"uf", "'SP'"}, {"cep", "'01000-000'"}});
    SoTitulo(5001);
    EXPECT_EQ(Col("ENDERECO_CEDENTE"), "Rua A,1 - B - C - SP - CEP: 01000-000");
}

TEST_F(ConsultaBoleto, InstalmentTextAndBank756) {
    AlteraTitulo(5001, {{"numero_titulo", "'4567-8/12'"}});
    SoTitulo(5001);
    // The instalment is the part after the slash, padded to three digits: 12 becomes 012. A number
    // without a slash counts as instalment 001.
    EXPECT_EQ(Col("PARCELA"), "012");
    AlteraTitulo(5001, {{"numero_titulo", "'4567'"}});
    SoTitulo(5001);
    EXPECT_EQ(Col("PARCELA"), "001");
    AlteraTitulo(5001, {{"numero_titulo", "'4567-3'"}, {"codigo_banco", "756"}});
    SoTitulo(5001);
    // The 3 after the hyphen is not taken as the instalment, so this title is 001 as well.
    EXPECT_EQ(Col("PARCELA"), "001");
    // The title still comes back without a matching bank, with its account columns null; a query
    // that dropped it would already fail inside SoTitulo.
    EXPECT_TRUE(Q().FieldByName("CONTA_CORRENTE_DEFAULT")->IsNull());   // no such bank row
}

TEST_F(ConsultaBoleto, BeneficiaryDataOfMethodEBillsCompanyOneAsCompanyThree) {
    SoTitulo(5001);
    form->AbreParametrosEmpresa();
    EXPECT_EQ(form->Q_DadosCedente->FieldByName("CEDENTE")->AsString(), "Vorna Demonstração Indústria e Comércio Ltda");
    EXPECT_EQ(form->Q_Parametros->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsString(), "1");
    EXPECT_EQ(form->Q_ParametrosFinanceiro->FieldByName("IMPRIME_COMPROVANTE_ENTREGA")->AsString(), "0");
    // The form was created before this update and still follows it, so AbreParametrosEmpresa does
    // not depend on the method read at creation.
    Exec("update vorna.config_vorna set calculo_faturamento = 'METODO_E'");
    form->AbreParametrosEmpresa();
    EXPECT_EQ(form->Q_DadosCedente->FieldByName("CEDENTE")->AsString(), "Vorna Cobrança Centralizada Ltda");
    EXPECT_EQ(form->Q_DadosCedente->FieldByName("CGC")->AsString(), "44.555.666/0001-30");
}

TEST_F(ConsultaBoleto, AgencyDataOfTheAccountAndOfTheCorrespondent) {
    Exec("insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito) values (320, 320, '0077', '3')");
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, numero_conta, digito, "
         "prefixo_boleto, posto_agencia) values (320, 320, '55555', '4', 'PX', '09')");
    // The title points to a second bank and account next to its own, so the query has to return
    // both sets side by side.
    AlteraTitulo(5001, {{"banco_correspondente", "320"}, {"seq_conta_correspondente", "320"}});
    SoTitulo(5001);
    form->AbreAgenciaBoleto();
    // The title's bank stays 341; the correspondent is kept apart in its own member.
    EXPECT_DOUBLE_EQ(form->Codigo_Banco, 341);
    EXPECT_EQ(VarToStr(form->Banco_Correspondente), "320");
    TQuery& a = *form->Q_AgenciaBoleto;
    EXPECT_EQ(a.FieldByName("CODIGO_AGENCIA_DEFAULT")->AsString(), "1500");
    EXPECT_EQ(a.FieldByName("NUMERO_CONTA_DEFAULT")->AsString(), "4567");
    EXPECT_EQ(a.FieldByName("CODIGO_AGENCIA_CORRESPONDENTE")->AsString(), "0077");
    EXPECT_EQ(a.FieldByName("NUMERO_CONTA_CORRESPONDENTE")->AsString(), "55555");
    EXPECT_EQ(a.FieldByName("PREFIXO_BOLETO_CORRESPONDENTE")->AsString(), "PX");
    // The value 09 was stored on the correspondent's account, so this column comes from there even
    // though its name does not say so.
    EXPECT_EQ(a.FieldByName("POSTO_AGENCIA")->AsString(), "09");
}

TEST_F(ConsultaBoleto, NossoNumeroIsTheAccountsNextNumberAndIsCommitted) {
    SoTitulo(5001);
    EXPECT_EQ(form->GerarNossoNumero(), "1234");
    // The number is written in two places, on the title and as the account's last number used,
    // which moves from 1233 to 1234.
    EXPECT_EQ(Scalar("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = 5001"), "1234");
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1234");
    // A transaction the caller had open is committed with the number.
    TDatabase& db = Q().Database();
    // GerarNossoNumero ends the caller's transaction too, so after it returns the caller can no
    // longer roll back its own earlier changes.
    db.StartTransaction();
    Exec("update vorna_fin.titulo_receber set observacao = 'do chamador' where sequencial_titulo_receber = 5002");
    SoTitulo(5002);
    EXPECT_EQ(form->GerarNossoNumero(), "1235");
    EXPECT_FALSE(db.InTransaction());
    // Rolling back a fresh transaction discards whatever was still pending, so the observation
    // read next can only be there if it was really committed.
    db.StartTransaction();
    db.Rollback();
    EXPECT_EQ(Scalar("select observacao from vorna_fin.titulo_receber where sequencial_titulo_receber = 5002"), "do chamador");
    // A bank numbering boletos itself counts at bank level.
    AlteraBanco({{"tipo_numeracao_boleto", "null"}, {"numero_boleto", "41"}});
    SoTitulo(5003);
    EXPECT_EQ(form->GerarNossoNumero(), "42");
}

TEST_F(ConsultaBoleto, AFailingNossoNumeroRoutineChangesNothingAndRaises) {
    // The routine is registered again under the name the form calls. It changes the counter before
    // it throws, so the test can tell a real rollback from a routine that did nothing.
    Conn().Routines().AddProcedure("VORNA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO", {"P_SEQUENCIAL_TITULO_RECEBER"},
                                   [](TRoutineCall& k) -> DbValue {
                                       k.connection.Execute("update vorna_fin.conta_corrente set numero_boleto = 9999");
                                       throw EDatabaseError("Faixa de nosso número esgotada");
                                   });
    SoTitulo(5001);
    EXPECT_THROW(form->GerarNossoNumero(), EDatabaseError);
    EXPECT_FALSE(Q().Database().InTransaction());
    // The 9999 written by the routine is gone, the title has no number, and the transaction is
    // closed before the error reaches the caller.
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1233");
    EXPECT_EQ(Scalar("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = 5001"), "<null>");
}

TEST_F(ConsultaBoleto, CobreBemXPageOfTheBank) {
    // A bank without a page of its own gives empty text and raises no error.
    EXPECT_EQ(form->RetornaHtmlBoletoCobreBemX(341), "");
    AlteraBanco({{"html_boleto_cobrebemx", "'<html>boleto</html>'"}});
    EXPECT_EQ(form->RetornaHtmlBoletoCobreBemX(341), "<html>boleto</html>");
}

}  // namespace
}  // namespace vorna::test
