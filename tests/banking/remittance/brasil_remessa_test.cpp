// The Banco do Brasil CNAB 240 payment remittance, driven through its entry routine on the host
// schema: the records of each modality at the positions that matter, the lot and file counts,
// the item rules at the gate and the closing of the batch.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "RemessaFixture.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "banking/remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
using namespace vorna::test;

namespace {

// (line, first position, expected text), 1-based as the bank's layout counts.
struct TrechoBrasil {
    int linha;
    int inicio;
    std::string texto;
};

// Quotes inside the text are not doubled, so it must not hold any.
std::string Aspas(const std::string& s) { return "'" + s + "'"; }

}  // namespace

// Batch 17 of account 11 moved to Banco do Brasil: agency 3210-7, account 45678-9, agreement
// 123456, the company in São Paulo; the workstation at 10/03/2025 14:05:09.
class BrasilRemessaTest : public RemessaTest {
protected:
    // Holds the queued answers and the boxes shown during one test. Tests that loop over cases
    // build a driver of their own for each case, so that messages of one case are not counted in
    // the next; GeraSemFalha takes the driver as a parameter for them.
    UiDriver ui;

    void SetUp() override {
        // The base set-up has to come first: the updates below change the company, the account and
        // the batch it created, and an update of a missing row would change nothing without an
        // error.
        RemessaTest::SetUp();
        // The fixed clock gives the header its date and time, the file its name PG1003, and the
        // daily discount the day it counts from.
        SetWorkstationClock(EncodeDateTime(2025, 3, 10, 14, 5, 9, 0));
        Exec("update vorna_fis.empresa set endereco = 'Rua das Acácias', numero = '120', cidade = 'São Paulo', "
             "cep = '01310-100', uf = 'SP' where codigo_empresa = 1");
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor) values (1, 'Banco do Brasil', 'CNAB 240')");
        Exec("insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia) values (1, 1, '3210', '7')");
        Exec("update vorna_fin.conta_corrente set codigo_banco = 1, codigo_agencia = '3210', numero_conta = '45678', "
             "digito_conta = '9', codigo_convenio_pagfor = '123456', cnpj = '11222333000181' where sequencial_conta_corrente = 11");
        // The number 42 is what the file header must show at position 158, as 000042; it is not
        // the batch key 17.
        Exec("update vorna_fin.pagamento_eletronico set numero_pagamento = 42 where sequencial_pagamento = 17");
        // The accents and the lower-case "sp" are deliberate input: segment B must show this
        // address in plain capitals, with SP as the state.
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, "
             "cidade, cep, uf) values (600, 'José Antônio Peçanha', 'F', '123.456.789-09', 'Rua Itápolis', '9', 'Pacaembu', "
             "'São Paulo', '01245-000', 'sp')");
    }

    // The columns of `base` with those of `extra` put over them or added.
    static Colunas Mescla(Colunas base, const Colunas& extra) {
        // A column name has to stay single, because Lista turns the result into one insert and SQL
        // refuses a repeated column. If `extra` itself repeats a name, its later value wins, since
        // the first one is by then part of `base`.
        for (const auto& e : extra) {
            bool trocado = false;
            for (auto& b : base)
                if (b.first == e.first) { b.second = e.second; trocado = true; }
            if (!trocado) base.push_back(e);
        }
        return base;
    }
    // Appends name and value in step, so the nth value belongs to the nth column. It continues
    // whatever the two strings already hold, which is why Titulo clears them between its two
    // inserts.
    static void Lista(const Colunas& c, std::string& colunas, std::string& valores) {
        for (const auto& [nome, valor] : c) {
            colunas += (colunas.empty() ? "" : ", ") + nome;
            valores += (valores.empty() ? "" : ", ") + valor;
        }
    }

    // A title item of a batch: title and item key `t`, its modality row with the given columns.
    void Titulo(int t, const std::string& finalidade, const std::string& modalidade, double valor,
                const std::string& vencimento, const Colunas& modalidadeExtra = {}, const Colunas& tituloExtra = {},
                int lote = 17) {
        const std::string ts = std::to_string(t);
        // One date serves as due date and as original due date; a test that needs them to differ
        // overrides data_vencimento_original in tituloExtra.
        const std::string data = "to_date('" + vencimento + "','dd/mm/yyyy')";
        std::string colunas, valores;
        Lista(Mescla({{"sequencial_titulo_pagar", ts}, {"codigo_empresa", "1"}, {"codigo_fornecedor", "600"},
                      {"numero_titulo", "'NF-" + ts + "'"}, {"data_emissao", "to_date('01/03/2025','dd/mm/yyyy')"},
                      {"data_vencimento", data}, {"data_vencimento_original", data}},
                     tituloExtra),
              colunas, valores);
        Exec("insert into vorna_fin.titulo_pagar (" + colunas + ") values (" + valores + ")");
        colunas.clear();
        valores.clear();
        // An empty modality or purpose becomes null, while a single blank is stored as a blank, so
        // the two can be tested apart. Other column values go in as raw SQL, with quotes supplied
        // by the caller.
        Lista(Mescla({{"id_titulo_pagar_modalidade", ts}, {"sequencial_titulo_pagar", ts},
                      {"modalidade_pagamento", modalidade.empty() ? "null" : Aspas(modalidade)},
                      {"finalidade_doc", finalidade.empty() ? "null" : Aspas(finalidade)},
                      {"valor", std::to_string(valor)}},
                     modalidadeExtra),
              colunas, valores);
        Exec("insert into vorna_fin.titulo_pagar_modalidade (" + colunas + ") values (" + valores + ")");
        // The item comes last because it refers to the title and to the modality row, both stored
        // under the same key.
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (" + ts + ", " + std::to_string(lote) + ", " + ts +
             ", " + ts + ")");
    }

    // A credit to the payee's account at bank `banco`.
    void Credito(int t, const std::string& modalidade, double valor, const Colunas& extra = {}, const Colunas& titulo = {}) {
        // Payee at bank 1 by default, with purpose 20 and due on the payment date, 12/03/2025; a
        // test changes the bank or the clearing code through `extra`.
        const Colunas c{{"codigo_banco_fornecedor", "1"},           {"codigo_agencia_fornecedor", "'4321'"},
                        {"digito_agencia_fornecedor", "'0'"},       {"conta_corrente_fornecedor", "'12345'"},
                        {"digito_conta_fornecedor", "'6'"}, {"razao_social_favorecido", "'José Antônio Peçanha'"},
                        {"tipo_pessoa_favorecido", "'F'"}, {"cnpj_cpf_favorecido", "'123.456.789-09'"}};
        Titulo(t, "20", modalidade, valor, "12/03/2025", Mescla(c, extra), titulo);
    }

    // A boleto of bank 341 read without its amount, due 20/03/2025.
    void Boleto(int t, double valor, const Colunas& extra = {}, const Colunas& titulo = {}) {
        // With valor_documento at 0 the job builds the bar code from bank, due date, amount and
        // free field. Giving it an amount switches to the stored digit and factor, which must then
        // be supplied.
        const Colunas c{{"codigo_banco_fornecedor", "341"},
                  {"valor_documento", "0"},
                  {"campo_livre", "'1091234567800057123457000'"},
                  {"razao_social_favorecido", "'Papelaria Estrela Ltda'"},
                  {"tipo_pessoa_favorecido", "'J'"},
                  {"cnpj_cpf_favorecido", "'60.701.190/0001-04'"},
                  {"nosso_numero", "'12345678'"},
                  {"codigo_indice", "9"},
                  {"razao_social_pagador", "'Metalúrgica São João Ltda'"},
                  {"tipo_pessoa_pagador", "'J'"},
                  {"cnpj_cpf_pagador", "'11.222.333/0001-81'"}};
        Titulo(t, "98", "31", valor, "20/03/2025", Mescla(c, extra), titulo);
    }

    void Gera() {
        // Selects the fixture's own batch before each run; a test that needs another batch selects
        // it and calls the routine directly.
        Seleciona();
        TF_Enviar_Pagamento_Banco* form = pagamento.get();
        GeraPagamentoEletronicoBrasil(&form, senha.get());
    }

    std::string Caminho(const std::string& nome = "PG100300.REM") { return pasta + nome; }

    std::vector<std::string> Linhas(const std::string& caminho) { return RegistrosBrutos(caminho); }

    void Confere(const std::vector<std::string>& linhas, const std::vector<TrechoBrasil>& trechos) {
        for (const TrechoBrasil& t : trechos) {
            // A missing line ends this function only, not the calling test, so callers that go on
            // to index the lines assert the number of lines themselves.
            ASSERT_LE(t.linha, static_cast<int>(linhas.size())) << "line " << t.linha;
            // Turns the 1-based line and position of the layout into 0-based indexes. The failure
            // text keeps the 1-based ones.
            EXPECT_EQ(linhas[t.linha - 1].substr(t.inicio - 1, t.texto.size()), t.texto)
                << "line " << t.linha << " at " << t.inicio;
        }
    }

    std::string Log() {
        std::string out;
        // Several entries are joined by " | ", so comparing with a single text also proves that no
        // second rule was logged. No entries give an empty string.
        for (const std::string& l : Coluna("select observacao from vorna_fin.log_remessa_pagfor")) out += (out.empty() ? "" : " | ") + l;
        return out;
    }

    // Generates the batch, expects only the closing box and returns the file's lines.
    std::vector<std::string> GeraSemFalha(UiDriver& d) {
        // Queued before the job, because the box comes up while Gera is running.
        d.AnswerMessage(mbOK);
        Gera();
        EXPECT_EQ(d.Messages().size(), 1u) << d.Trail();
        // EXPECT does not leave the function, so without this test back() would be called on an
        // empty vector when no box came up.
        if (!d.Messages().empty()) {
            EXPECT_EQ(d.Messages().back().text, "Arquivo " + Caminho() + " gerado !");
        }
        return Linhas(Caminho());
    }
    std::vector<std::string> GeraSemFalha() { return GeraSemFalha(ui); }

    // Puts the batch back as it was before a job, without items, log or files.
    void Limpa() {
        // The rows go in the reverse order of their insertion by Titulo, those that refer to
        // others first. Transfer items are not deleted, so a test that adds them cannot count on
        // this function to remove them.
        for (const char* t : {"log_remessa_pagfor", "item_pagamento_eletronico", "titulo_pagar_modalidade", "titulo_pagar"})
            Exec(std::string("delete from vorna_fin.") + t);
        // Reopens the batch. With the file name cleared and the folder emptied the next job writes
        // PG100300.REM again, the name GeraSemFalha expects.
        Exec("update vorna_fin.pagamento_eletronico set situacao = 'A', nome_arquivo = null");
        for (const auto& e : std::filesystem::directory_iterator(pasta)) std::filesystem::remove(e.path());
    }
};

TEST_F(BrasilRemessaTest, ACreditAndABoletoMakeTwoLotsWithTheirCountsAndTheBatchIsSent) {
    Credito(201, "01", 800);
    Boleto(202, 350);
    const std::vector<std::string> l = GeraSemFalha();
    // File header, lot header, segments A and B, lot trailer, then lot header, segments J and
    // J-52, lot trailer, and the file trailer. A lot is formed for each pair of service type and
    // modality, here 20 with 01 and 98 with 31.
    ASSERT_EQ(l.size(), 10u);
    for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 240u) << "line " << i + 1;
    const std::string b = " ";
    Confere(l, {
        {1, 1, "00100000" + std::string(9, ' ')},
        {1, 18, "2" "11222333000181" "0001234560126" + std::string(7, ' ')},
        {1, 53, "03210" "7" "000000045678" "9" + b},
        {1, 73, "METALuRGICA SaO JOaO LTDA" + std::string(5, ' ')},
        {1, 103, "BANCO DO BRASIL" + std::string(15, ' ')},
        {1, 143, "1" "10032025" "140509" "000042" "030" "00000"},
        {1, 172, std::string(54, ' ') + "000" + std::string(12, ' ')},
        {2, 1, "00100011C2001020" + b},
        {2, 18, "2" "11222333000181" "0001234560126" + std::string(7, ' ') + "03210" "7" "000000045678" "9" + b},
        {2, 143, "RUA DAS ACaCIAS 120" + std::string(11, ' ')},
        {2, 193, "SaO PAULO" + std::string(11, ' ') + "01310100SP" + std::string(18, ' ')},
        {3, 1, "0010001300001A000"},
        {3, 18, "0000010432100000000123456" + b},
        {3, 44, "JOSe ANToNIO PEcANHA" + std::string(10, ' ')},
        {3, 74, "201" + std::string(17, ' ')},
        {3, 94, "12032025BRL" + std::string(15, '0') + "000000000080000"},
        {3, 178, std::string(52, ' ') + "0" + std::string(10, ' ')},
        {4, 1, "0010001300002"},
        {4, 14, "B" + std::string(3, ' ') + "1" + "00012345678909"},
        {4, 33, "RUA ITAPOLIS 9" + std::string(16, ' ')},
        {4, 83, "PACAEMBU       SAO PAULO           "},
        {4, 118, "01245000SP12032025"},
        {4, 136, "000000000080000" "000000000000000" "000000000000000" "000000000000000"},
        {4, 196, std::string(15, '0') + std::string(30, ' ')},
        {5, 1, "00100015"},
        {5, 18, "000004000000000000080000"},
        {5, 60, std::string(6, ' ')},
        {6, 1, "00100021C9831020" + b},
        {7, 1, "0010002300001J000"},
        {7, 18, "34197102600000350001091234567800057123457000"},
        {7, 62, "PAPELARIA ESTRELA LTDA" + std::string(8, ' ')},
        {7, 92, "20032025" "000000000035000"},
        {7, 145, "12032025" "000000000035000"},
        {7, 183, "202" + std::string(17, ' ')},
        {7, 203, "12345678" + std::string(12, ' ') + "09"},
        {8, 1, "0010002300002J" + b + "005220"},
        {8, 21, "011222333000181"},
        {8, 36, "METALURGICA SAO JOAO LTDA" + std::string(15, ' ')},
        {8, 76, "2060701190000104"},
        {8, 92, "PAPELARIA ESTRELA LTDA"},
        {8, 132, "2" + std::string(15, '0')},
        {9, 1, "00100025"},
        {9, 18, "000004000000000000035000"},
        {9, 60, "000000"},
        {10, 1, "00199999" + std::string(9, ' ') + "000002" "000010" "000000"},
    });
    EXPECT_EQ(senha->QtdeRegistrosGerada, 10);
    // The 10 records are 6 headers and trailers, two for the file and four for the lots, plus the
    // 4 segments A, B, J and J-52.
    EXPECT_EQ(senha->QtdeRegistrosEsperada, 6);
    EXPECT_EQ(QtdeDetalhesRemessa, 4);
    EXPECT_DOUBLE_EQ(senha->ValorTotalGerado, 1150);
    EXPECT_DOUBLE_EQ(senha->ValorTotalPagar, 1150);
    EXPECT_EQ(Lote(), "PG100300/E");
    EXPECT_EQ(Sequencias(), "5,1,9");
}

TEST_F(BrasilRemessaTest, TheSameJobRunsForASecondBatchOnTheSameForms) {
    Credito(201, "01", 800);
    Exec("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
         "sequencial_conta_corrente, data, data_pagamento, situacao, tipo, remessa_pix) "
         "values (18, 43, 1, 11, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('12/03/2025', 'dd/mm/yyyy'), 'A', 'E', 0)");
    // The last argument puts the item into batch 18, so the first job must not pick it up.
    Titulo(203, "20", "01", 75.5, "12/03/2025", {{"codigo_banco_fornecedor", "1"}, {"conta_corrente_fornecedor", "'777'"}}, {}, 18);
    // Both answers are queued now because the two jobs run before the messages are looked at.
    ui.AnswerMessage(mbOK).AnswerMessage(mbOK);
    Gera();
    // Gera would select batch 17 again, so the second batch is chosen here and the routine is
    // called on the same two form objects. What the first job left in them must not reach the
    // second file.
    pagamento->SelecionaPagamento(18);
    TF_Enviar_Pagamento_Banco* form = pagamento.get();
    GeraPagamentoEletronicoBrasil(&form, senha.get());
    ASSERT_EQ(ui.Messages().size(), 2u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[1].text, "Arquivo " + Caminho("PG100301.REM") + " gerado !");
    EXPECT_EQ(Lote(17), "PG100300/E");
    EXPECT_EQ(Lote(18), "PG100301/E");
    EXPECT_EQ(Sequencias(), "5,2,9");
    Confere(Linhas(Caminho("PG100301.REM")), {{1, 158, "000043"}, {3, 120, "000000000007550"}, {6, 1, "00199999"}});
}

// Each faulty item stops the job at the gate with its text: no file, the batch as it was.
TEST_F(BrasilRemessaTest, EachItemRuleStopsTheJobAtTheGateWithItsText) {
    struct Caso {
        const char* nome;
        std::string finalidade, modalidade;
        Colunas extra;
        std::string texto;
    };
    // Each row breaks one rule and satisfies the others, because the log must hold exactly one
    // text. The boleto with service 20, for instance, gets a free field so that the free-field
    // rule stays silent, and the stored bar code has its factor but no digit.
    const std::vector<Caso> casos = {
        {"card salary outside salaries", "20", "04", {},
         "Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!"},
        {"savings for suppliers", "20", "05", {},
         "Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!"},
        {"boleto outside sundry payments", "20", "30", {{"campo_livre", "'123'"}, {"valor_documento", "0"}},
         "Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!"},
        {"boleto without free field", "98", "31", {{"valor_documento", "0"}},
         "Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!"},
        {"blank modality", "20", " ", {}, "Modalidade de pagamento inválida ou não preenchida!"},
        {"modality without records", "20", "41", {}, "Modalidade de pagamento inválida ou não preenchida!"},
        {"no service type", "", "01", {}, "\"Tipo de Serviço\" inválido ou não preenchido!"},
        {"DARF Simples with zero revenue", "20", "18", {{"valor_receita_bruta_acumulada", "0"}},
         "Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!"},
        {"DARF Simples without revenue", "20", "18", {},
         "Para a modalidade de pagamento 18 é necessário informar a Receita Bruta Acumulada!"},
        {"stored bar code without its digit", "98", "31",
         {{"valor_documento", "100"}, {"campo_livre", "'1091234567800057123457000'"}, {"fator_vencimento", "'1026'"}},
         "A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears first, so the item of the previous case cannot add its own text to the log or a
        // file to the folder.
        Limpa();
        UiDriver d;
        // The preview of the log closes before the cancel box appears, so the answers are queued
        // in that order. The preview is not among the messages, hence the count of one below.
        d.ClosePreview().AnswerMessage(mbOK, "Envio do arquivo cancelado !");
        Titulo(301, c.finalidade, c.modalidade, 10, "12/03/2025", c.extra);
        EXPECT_THROW(Gera(), EAbort);
        EXPECT_EQ(Log(), c.texto);
        EXPECT_EQ(d.Messages().size(), 1u) << d.Trail();
        EXPECT_TRUE(std::filesystem::is_empty(pasta));
        EXPECT_EQ(Lote(), "-/A");
    }
}

TEST_F(BrasilRemessaTest, TheTitleRulesLeaveTransfersAloneAndNoDocumentIsChecked) {
    // Checking is switched on and the supplier's CPF ends in 00 where the valid digits are 09, yet
    // the job has to go through without a log entry.
    Exec("update vorna.config_vorna set validar_cnpj_cpf = '1'");
    Exec("update vorna_mat.fornecedor set cgc = '123.456.789-00' where codigo_fornecedor = 600");
    Credito(201, "01", 10);
    // Modality 04 with service 20 would be refused for a title, as the rules above show; for a
    // transfer it must pass and form a lot of its own.
    Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, valor, "
         "sequencial_conta_corrente_dest, documento, complemento, modalidade_pagamento, finalidade_doc) "
         "values (901, 17, 40, 10, 'TR', '1', '04', '20')");
    const std::vector<std::string> l = GeraSemFalha();
    EXPECT_EQ(Log(), "");
    ASSERT_EQ(l.size(), 10u);
    Confere(l, {{3, 14, "A"}, {6, 12, "04"}, {7, 14, "A"}, {7, 74, "901 "}, {9, 24, "000000000000004000"}});
}

TEST_F(BrasilRemessaTest, ClearingHouseAndPayeeAccountFollowBankAmountAndModality) {
    struct Caso {
        const char* nome;
        std::string modalidade;
        Colunas extra;
        std::vector<std::pair<int, std::string>> trechos;   // positions of segment A
    };
    // Bank 1 and modality 02 give 000 whatever code is stored. For another bank 018 holds only
    // from 5000.00 upward and falls back to 700 below it, and a short code such as 7 is filled to
    // 007. Modality 10 leaves positions 21 to 43 blank, up to the name at 44, and modality 03
    // blanks only the agency digit at 29. A two-character account digit is trimmed and takes
    // positions 42 and 43.
    const std::vector<Caso> casos = {
        {"payee at bank 1", "01", {{"codigo_compensacao", "'018'"}}, {{18, "000001"}}},
        {"below 5000.00", "01", {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'018'"}, {"valor_documento", "4999.99"}},
         {{18, "700341"}}},
        {"document of 5000.00", "01",
         {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'018'"}, {"valor_documento", "5000"}}, {{18, "018"}}},
        {"salary credit", "02", {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'700'"}}, {{18, "000"}}},
        {"other code", "01", {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'7'"}}, {{18, "007"}}},
        {"card credit", "10", {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'700'"}},
         {{18, "700" + std::string(23, ' ') + "JOSe"}}},
        {"order of payment", "03", {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'700'"}},
         {{21, "34104321 000000012345"}}},
        {"two-character account digit", "01", {{"digito_conta_fornecedor", "' 6x'"}}, {{42, "6x"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        UiDriver d;
        Credito(201, c.modalidade, 4999.99, c.extra);
        const std::vector<std::string> l = GeraSemFalha(d);
        // Segment A is the third line, so the count is asserted before l[2] is read.
        ASSERT_EQ(l.size(), 6u);
        for (const auto& [inicio, texto] : c.trechos) EXPECT_EQ(l[2].substr(inicio - 1, texto.size()), texto) << inicio;
    }
    // The amount to pay alone reaches the limit too.
    Limpa();
    // Here the document is below the limit and the payment on it, the reverse of the case above;
    // either amount reaching 5000.00 is enough for 018.
    Credito(201, "01", 5000, {{"codigo_banco_fornecedor", "341"}, {"codigo_compensacao", "'018'"}, {"valor_documento", "4999.99"}});
    EXPECT_EQ(GeraSemFalha()[2].substr(17, 3), "018");
}

TEST_F(BrasilRemessaTest, DiscountsAndChargesReachSegmentsBAndJ) {
    // 2 % of 500.00 on a discount date equal to the payment date, and 1.00 a day from today
    // (10/03) to the original due date 15/03: 10.00 + 5.00 besides the 3.00 rebate.
    Credito(201, "01", 500, {},
            {{"tipo_desconto", "'P'"}, {"desconto", "2"}, {"data_desconto", "to_date('12/03/2025','dd/mm/yyyy')"},
             {"abatimento", "3"}, {"desconto_diario", "1"}, {"data_vencimento_original", "to_date('15/03/2025','dd/mm/yyyy')"}});
    // Paid 1050.00 with a 50.00 fine: face value 1000.00.
    Boleto(202, 1050, {}, {{"multa", "50"}});
    const std::vector<std::string> l = GeraSemFalha();
    // In segment B the 18.00 is the 10.00 and 5.00 of discounts plus the 3.00 rebate, which also
    // has its own field before it. In segment J the bar code and the payment carry the full
    // 1050.00, while the face value at 100 is 1050.00 less the 50.00 fine.
    Confere(l, {
        {4, 136, "000000000050000" "000000000000300" "000000000001800" "000000000000000"},
        {7, 18, "3419"},
        {7, 27, "0000105000"},
        {7, 100, "000000000100000" "000000000000000" "000000000005000"},
        {7, 153, "000000000105000"},
    });
}

TEST_F(BrasilRemessaTest, AStoredBarCodeIsWrittenAsItStands) {
    // A document value other than zero makes the stored parts count: digit 4 and factor 999,
    // filled to 0999, go out unchanged, where the built code of the same boleto has 7 and 1026.
    Boleto(202, 350, {{"valor_documento", "350"}, {"digito_codigo_barra", "'4'"}, {"fator_vencimento", "'999'"}});
    Confere(GeraSemFalha(), {{3, 18, "34194" "0999" "0000035000" "1091234567800057123457000"}});
}

TEST_F(BrasilRemessaTest, ALotWhoseItemsTheQueryMissesHasHeaderAndTrailerOnly) {
    Credito(201, "01", 10);
    // A transfer to an account that no longer exists forms a lot but loads no item.
    Exec("insert into vorna_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento, valor, "
         "sequencial_conta_corrente_dest, documento, complemento, modalidade_pagamento, finalidade_doc) "
         "values (901, 17, 40, 999, 'TR', '1', '03', '20')");
    const std::vector<std::string> l = GeraSemFalha();
    ASSERT_EQ(l.size(), 8u);
    // The empty lot still takes number 2 and its trailer counts 000002, header and trailer, with a
    // sum of zero. The file trailer includes it: 2 lots and 8 records.
    Confere(l, {{6, 1, "00100021C2003020"}, {7, 1, "00100025" + std::string(9, ' ') + "000002" + std::string(18, '0')},
                {8, 18, "000002" "000008"}});
}

TEST_F(BrasilRemessaTest, AnEmptyBatchWritesTheTrailerAloneAndTheCheckRefusesIt) {
    ui.AnswerMessage(mbOK);
    // GeraSemFalha does not fit here, since the box shows another text. The job does not throw
    // either: the file with its single trailer stays in the folder while the batch remains open.
    Gera();
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Trail();
    EXPECT_EQ(ui.Messages()[0].text, "Problemas com o Header do arquivo, tente gerá-lo novamente!");
    const std::vector<std::string> l = Linhas(Caminho());
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].substr(0, 35), "00199999" + std::string(9, ' ') + "000000" "000001" "000000");
    EXPECT_EQ(Lote(), "-/A");
}

TEST_F(BrasilRemessaTest, BillsWriteOWithWOnlyForFgtsAndKeepTheNumbering) {
    // The bar code has 44 digits, so segment O holds it from 18 to 61 and the name follows at 62.
    const Colunas conta{{"codigo_barra_boleto", "'85890000001234500481000000000000000000000001'"},
                        {"razao_social_favorecido", "'Caixa Econômica'"},
                        {"codigo_receita_tributo", "'0115'"},
                        {"tipo_contribuinte", "'1'"},
                        {"id_contribuinte", "'AB.12-3/4'"},
                        {"id_fgts", "'ID-FGTS-1'"},
                        {"numero_lacre_conect_social", "'123'"},
                        {"digito_lacre_conect_social", "'7'"}};
    // Only the FGTS flag differs between the titles, so a missing segment W can come from nothing
    // else.
    auto com = [&](const std::string& fgts) {
        Colunas c = conta;
        c.emplace_back("pagamento_fgts", fgts);
        return c;
    };
    Titulo(401, "98", "11", 123.45, "20/03/2025", com("'1'"));
    Titulo(402, "98", "11", 10, "20/03/2025", com("'2'"));
    Titulo(403, "98", "11", 20, "20/03/2025", com("null"));
    Titulo(404, "98", "11", 30, "20/03/2025", com("'1'"));
    // Leaves the last title without a contributor, to show that its segment W gets 14 blanks at
    // 187 and not zeros.
    Exec("update vorna_fin.titulo_pagar_modalidade set id_contribuinte = null where id_titulo_pagar_modalidade = 404");
    const std::vector<std::string> l = GeraSemFalha();
    ASSERT_EQ(l.size(), 10u);
    for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 240u) << "line " << i + 1;
    // Titles 401 and 404 have flag 1 and write O and W; 402 with flag 2 and 403 without a flag
    // write O alone. The segment number runs on through the lot from 1 to 6, and the lot trailer
    // adds header and trailer to reach 8. In segment W the contributor loses its punctuation but
    // keeps its letters, so AB.12-3/4 becomes AB1234.
    Confere(l, {
        {2, 1, "00100011C9811020"},
        {3, 1, "0010001300001O000" "85890000001234500481000000000000000000000001"},
        {3, 62, "CAIXA ECONoMICA" + std::string(15, ' ') + "20032025" "12032025" "000000000012345"},
        {3, 123, "401" + std::string(17, ' ')},
        {4, 1, "0010001300002W11"},
        {4, 177, "01" "0115  " "1 " "AB1234        " "ID-FGTS-1       " "000000123" "07" + std::string(13, ' ')},
        {5, 1, "0010001300003O"},
        {6, 1, "0010001300004O"},
        {7, 1, "0010001300005O"},
        {8, 1, "0010001300006W"},
        {8, 187, std::string(14, ' ')},
        {9, 18, "000008"},
    });
}

TEST_F(BrasilRemessaTest, TaxesWriteSegmentNWithTheVariantOfTheirModality) {
    const Colunas comum{{"nome_contribuinte", "'Metalúrgica São João'"}, {"codigo_receita_tributo", "'6106'"},
                        {"tipo_contribuinte", "'1'"},                      {"id_contribuinte", "'11.222.333/0001-81'"},
                        {"exercicio", "'2025'"},                           {"valor_outras_entidades", "2.25"}};
    const Colunas multa{{"multa", "1.5"}};
    auto com = [&](const Colunas& mais) {
        Colunas c = comum;
        // A column of `comum` can be repeated here, as id_contribuinte is for title 502. Mescla
        // settles it inside Titulo, where the later value overwrites the earlier one.
        c.insert(c.end(), mais.begin(), mais.end());
        return c;
    };
    Titulo(501, "20", "16", 99.9, "20/03/2025", com({{"numero_referencia_tributo", "'REF-77'"}}), multa);
    Titulo(502, "20", "17", 40, "20/03/2025", com({{"id_contribuinte", "null"}}), multa);
    // 150.00 of 10,000.00 is 1.50 %; 0.01 of 200.00 is 0.5 (to 0), 0.03 is 1.5 and 0.05 is 2.5 (to 2).
    Titulo(503, "20", "18", 150, "20/03/2025", com({{"valor_receita_bruta_acumulada", "10000"}}), multa);
    // These three titles sit exactly between two hundredths of a percent, and ties go to the even
    // neighbour: 0, 2 and 2. Rounding halves up would give 1, 2 and 3.
    Titulo(504, "20", "18", 0.01, "20/03/2025", com({{"valor_receita_bruta_acumulada", "200"}}), multa);
    Titulo(505, "20", "18", 0.03, "20/03/2025", com({{"valor_receita_bruta_acumulada", "200"}}), multa);
    Titulo(506, "20", "18", 0.05, "20/03/2025", com({{"valor_receita_bruta_acumulada", "200"}}), multa);
    Titulo(507, "20", "21", 60, "20/03/2025", com({{"inscricao_estadual", "'12.345.678-9'"}}), multa);
    Titulo(508, "20", "22", 70, "20/03/2025",
           com({{"inscricao_estadual", "'110.042.490.114'"}, {"codigo_divida_ativa", "'DA-9'"},
                {"numero_parcela_notificacao", "'5'"}}),
           multa);
    const std::vector<std::string> l = GeraSemFalha();
    // Lots "16" (lines 2-4), "17" (5-7), "18" (8-13), "21" (14-16), "22" (17-19), trailer 20.
    ASSERT_EQ(l.size(), 20u);
    for (size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 240u) << "line " << i + 1;
    // From position 133 the fields depend on the modality. A missing contributor becomes 14 zeros
    // in segment N, unlike the blanks of segment W. Modality 17 carries the 2.25 but not the fine
    // of 1.50, while 22 writes both in 14 digits, the 2.25 first. For 21 the state registration is
    // cut to its first eight digits and the title key 507 fills the next field; for 22 only the 9
    // of DA-9 is kept.
    Confere(l, {
        {3, 1, "0010001300001N000" "501" + std::string(17, ' ') + std::string(20, ' ') + "METALuRGICA SaO JOaO"},
        {3, 88, "12032025" "000000000009990" "006106" "01" "11222333000181"},
        {3, 133, "16" "00002025" "00000000000REF-77" "000000000009990" "000000000000150" "000000000000225" "20032025"},
        {6, 119, std::string(14, '0') + "17" "002025" "000000000004000" "000000000000225" + std::string(15, '0')},
        {9, 133, "18" "00002025" "000000001000000" "0000150" "000000000015000" "000000000000150" "000000000000225"},
        {10, 158, "0000000"},
        {11, 158, "0000002"},
        {12, 158, "0000002"},
        {15, 133, "12345678" "0000000000000507" "000000000006000" + std::string(15, '0') + "000000000000000" "000000000000150" "20032025" "002025"},
        {18, 133, "22" "20032025" "110042490114" "0000000000009" "002025" "0000000000005" "000000000007000" "00000000000225" "00000000000150" " "},
    });
}
