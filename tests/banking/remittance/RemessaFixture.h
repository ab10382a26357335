// A fresh in-memory host database with the payment schema, one company, a bank of 400-position
// files (422, "CNAB 400"), three accounts and batch 17 paid on 12/03/2025 from the second, the
// host's two forms on it, and the workstation clock at 10/03/2025.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/HostDatabase.h"
#include "host/api/HostPagamento.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace vorna::test {

// Columns of a row and their SQL value texts ("'01'", "150.5", "to_date(...)", "null").
using Colunas = std::vector<std::pair<std::string, std::string>>;

// Base for the remittance tests: SetUp builds a fresh database, a folder and the two host forms,
// and the helpers write rows or read results back. A test adds title items to batch 17, calls
// Seleciona, runs a bank's generator on the forms, then compares Lote, Sequencias and the file's
// records with what it expects. The fixture owns connection, database and forms, and both setup
// and teardown depend on their order. A derived SetUp must call this one before its own SQL.
class RemessaTest : public ::testing::Test {
protected:
    std::unique_ptr<TDbConnection> conn;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TF_Enviar_Pagamento_Banco> pagamento;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha> senha;
    // Remittance folder of the running test, kept with its trailing slash because file names are
    // appended to it directly.
    std::string pasta;

    void SetUp() override {
        // An SQLite in-memory database lasts as long as its connection, so every test starts empty
        // and leaves no rows behind.
        conn = OpenSqliteConnection(":memory:");
        db = std::make_unique<TDatabase>();
        // Valor and Coluna find the database by this name, so the text must stay the same in all
        // three places.
        db->SetDatabaseName("Data_Base");
        // The database gets a bare pointer while conn keeps ownership, so conn has to outlive db.
        db->SetHandle(conn.get());
        CopyHostSchema(*conn);
        // Process id and test name keep test processes running side by side apart, as in
        // <temp>/vorna_remessa_<pid>_<test>/Remessa/. The folder must be settled before Dados,
        // which writes it into the accounts' parameters.
        pasta = (std::filesystem::temp_directory_path() /
                 ("vorna_remessa_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "Remessa").string() + "/";
        std::filesystem::create_directories(pasta);
        // A pinned clock keeps dates taken from the workstation the same on every run; TearDown
        // gives the clock back.
        SetWorkstationClock(EncodeDate(2025, 3, 10));
        Dados();
        pagamento = std::make_unique<TF_Enviar_Pagamento_Banco>();
        senha = std::make_unique<TF_Enviar_Pagamento_Banco_Senha>();
    }
    void TearDown() override {
        // Released in the reverse of the order of creation: the forms before the database they
        // were set up on, and the database before the connection it points to.
        senha.reset();
        pagamento.reset();
        db.reset();
        conn.reset();
        ResetWorkstationClock();
        // Two steps up, because the trailing slash counts as an empty last name: the first
        // parent_path turns ".../vorna_remessa_1_X/Remessa/" into ".../vorna_remessa_1_X/Remessa",
        // the second into ".../vorna_remessa_1_X". The per-test folder goes with everything in it.
        std::filesystem::remove_all(std::filesystem::path(pasta).parent_path().parent_path());
    }

    void Exec(const std::string& sql) { conn->Execute(sql); }
    std::string Valor(const std::string& sql) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
        q.Open();
        return q.IsEmpty() ? "<none>" : q.Fields()[0]->AsString();
    }

    // The records of a bank file as its bytes stand, split at CR LF; a last record without its
    // CR LF ends in "<no CR LF>", so that no check of it passes.
    static std::vector<std::string> RegistrosBrutos(const std::string& caminho) {
        // Binary mode keeps CR LF as written on every platform. A file that can't be opened reads
        // as no bytes and gives an empty list.
        std::ifstream in(caminho, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> out;
        // "AB\r\nCD" gives "AB" and "CD<no CR LF>", while "AB\r\n" gives just "AB", with no empty
        // record after the last separator. A lone CR or LF stays inside its record.
        for (size_t i = 0; i < bytes.size();) {
            const size_t fim = bytes.find("\r\n", i);
            if (fim == std::string::npos) {
                out.push_back(bytes.substr(i) + "<no CR LF>");
                break;
            }
            out.push_back(bytes.substr(i, fim - i));
            i = fim + 2;
        }
        return out;
    }

    // The first column of every row of `sql`, in order.
    std::vector<std::string> Coluna(const std::string& sql) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(sql);
        q.Open();
        std::vector<std::string> out;
        // Rows come as the query delivers them; a test that depends on their order needs an "order
        // by" in its SQL.
        for (; !q.Eof(); q.Next()) out.push_back(q.Fields()[0]->AsString());
        return out;
    }
    // One row of `tabela`: column -> SQL value text ("'01'", "150.5", "to_date(...)", "null").
    void Insere(const std::string& tabela, const std::map<std::string, std::string>& colunas) {
        // Names and values grow in the same pass, so they stay paired. Values are pasted in as
        // SQL, so texts must bring their own quotes, and the map needs at least one column.
        std::string nomes, valores;
        for (const auto& [c, v] : colunas) {
            nomes += (nomes.empty() ? "" : ", ") + c;
            valores += (valores.empty() ? "" : ", ") + v;
        }
        Exec("insert into " + tabela + " (" + nomes + ") values (" + valores + ")");
    }
    // The batch's file name ("-" for none) and state.
    std::string Lote(int sequencial = 17) {
        // Reads "-/A" before a job has run, since Dados stores state A and no file name.
        return Valor("select nvl(nome_arquivo, '-') || '/' || situacao from vorna_fin.pagamento_eletronico "
                     "where sequencial_pagamento = " + std::to_string(sequencial));
    }
    // The remittance sequence of the accounts 10, 11 and 12 ("null" where there is none).
    std::string Sequencias() {
        std::string out;
        for (int c : {10, 11, 12})
            out += (out.empty() ? "" : ",") +
                   Valor("select nvl(to_char(sequencial_paga_eletronico), 'null') from vorna_fin.parametro_pagamento_eletronico "
                         "where sequencial_conta_corrente = " + std::to_string(c));
        return out;
    }

    // The rows shared by all tests. Derived fixtures and tests change them afterwards, for example
    // by moving account 11 to another bank.
    void Dados() {
        Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social, tipo_pessoa, cnpj, endereco, numero, cidade, cep, uf) "
             "values (1, 'Metalúrgica São João Ltda', 'J', '11.222.333/0001-81', 'Rua do Ferro', '100', 'Osasco', '06010-120', 'SP')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, codigo_ispb) values (422, 'Banco Safra', 'CNAB 400', '58160789')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, codigo_ispb) values (399, 'HSBC', 'CNAB 240', '01701201')");
        Exec("insert into vorna_fin.banco (codigo_banco, nome, leiaute_pagfor, codigo_ispb) values (341, 'Itaú', 'CNAB 240', '60701190')");
        // The account number ends in the account's key: account 11 becomes 0045611, digit 7. All
        // three start at bank 422.
        for (int c : {10, 11, 12})
            Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, codigo_banco, codigo_agencia, "
                 "numero_conta, digito_conta, cnpj, identificacao_empresa) values (" + std::to_string(c) +
                 ", 1, 422, '0123', '00456" + std::to_string(c) + "', '7', '11.222.333/0001-81', '4455')");
        Exec("insert into vorna_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa, sequencial_paga_eletronico) "
             "values (10, '" + pasta + "', 5)");
        // The paying account starts without a sequence, unlike its two neighbours.
        Exec("insert into vorna_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa, sequencial_paga_eletronico) "
             "values (11, '" + pasta + "', null)");
        Exec("insert into vorna_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa, sequencial_paga_eletronico) "
             "values (12, '" + pasta + "', 9)");
        // Batch 17 belongs to account 11, starts in state A and isn't a PIX remittance; a PIX test
        // switches remessa_pix on itself.
        Exec("insert into vorna_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa, "
             "sequencial_conta_corrente, data, data_pagamento, situacao, tipo, remessa_pix) "
             "values (17, 17, 1, 11, to_date('01/03/2025', 'dd/mm/yyyy'), to_date('12/03/2025', 'dd/mm/yyyy'), 'A', 'E', 0)");
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, cep) "
             "values (500, 'José da Silva', 'F', '529.982.247-25', 'Rua A', '1', '01310-100')");
        Exec("insert into vorna_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, cep) "
             "values (501, 'Aços Paulista S/A', 'J', '11.222.333/0001-81', 'Av. B', '2', '01310-200')");
    }

    // A title item of batch 17: title `t`, supplier, amount, original due date and modality bank.
    void Titulo(int t, int fornecedor, double valor, const std::string& vencimento, int bancoModalidade = 422,
                const std::string& extraTitulo = "", const std::string& extraModalidade = "") {
        const std::string ts = std::to_string(t);
        // An extra is cut at its first "=": "multa=2.25" adds multa to the column list and 2.25 to
        // the values. Several columns fit as "a, b=1, 2". Extras add to the fixed columns and
        // can't replace them.
        Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, "
             "data_emissao, data_vencimento, data_vencimento_original" + std::string(extraTitulo.empty() ? "" : ", ") +
             (extraTitulo.empty() ? "" : extraTitulo.substr(0, extraTitulo.find('='))) + ") values (" + ts + ", 1, " +
             std::to_string(fornecedor) + ", 'NF-" + ts + "', to_date('01/03/2025','dd/mm/yyyy'), to_date('" + vencimento +
             "','dd/mm/yyyy'), to_date('" + vencimento + "','dd/mm/yyyy')" +
             (extraTitulo.empty() ? "" : ", " + extraTitulo.substr(extraTitulo.find('=') + 1)) + ")");
        // The modality row takes the title's own key and is always of modality 01; the due date
        // given also serves as the boleto's.
        Exec("insert into vorna_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, "
             "modalidade_pagamento, finalidade_doc, codigo_banco_fornecedor, valor_documento, valor, data_vencimento_boleto" +
             std::string(extraModalidade.empty() ? "" : ", ") +
             (extraModalidade.empty() ? "" : extraModalidade.substr(0, extraModalidade.find('='))) + ") values (" + ts +
             ", " + ts + ", '01', '01', " + std::to_string(bancoModalidade) + ", " + std::to_string(valor) + ", " +
             std::to_string(valor) + ", to_date('" + vencimento + "','dd/mm/yyyy')" + (extraModalidade.empty() ? "" : ", " + extraModalidade.substr(extraModalidade.find('=') + 1)) + ")");
        // Item keys are 1000 + t, so title 3 becomes item 1003 and both numbers can be told apart
        // in a result.
        Exec("insert into vorna_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
             "sequencial_titulo_pagar, id_titulo_pagar_modalidade) values (" + std::to_string(1000 + t) + ", 17, " + ts + ", " + ts + ")");
    }

    // Puts the host form on batch 17. Call it once the test's rows are in place, just before the
    // generator runs.
    void Seleciona() { pagamento->SelecionaPagamento(17); }
};

}  // namespace vorna::test
