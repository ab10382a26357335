// The boleto tests' database: a fresh in-memory host database with the host's schema and
// routines, the demo's companies and its boleto data (host/demo/60_boleto.sql: company 1 and
// company 3, Itaú 341 numbering by account 341 at agency 1500, last nosso número 1233, client 1001,
// species 1 'CO' with wallet 109, open titles 5001 to 5004 of 1.234,56 due 10/04/2025 on invoices
// 1002 and 1001), the library attached through DBSync, and both clocks at 10/03/2025 09:00.
// The database is built once per test program and copied for each test, which then owns its copy.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "boleto/issuing/U_EdocImpressaoBoleto.h"
#include "frame/U_Funcoes.h"
#include "frame/frame_fixture.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/base/Variant.h"

namespace vorna::test {

// The boleto service form with its working state and operations open to the tests.
struct TFormBoletoTeste : TF_eDocImpressaoBoleto {
    using TF_eDocImpressaoBoleto::TF_eDocImpressaoBoleto;
    using TF_eDocImpressaoBoleto::AbreAgenciaBoleto;
    using TF_eDocImpressaoBoleto::AbreConsultaBoleto;
    using TF_eDocImpressaoBoleto::AbreParametrosEmpresa;
    using TF_eDocImpressaoBoleto::Banco_Correspondente;
    using TF_eDocImpressaoBoleto::Calculo_Mora;
    using TF_eDocImpressaoBoleto::Calculo_Multa;
    using TF_eDocImpressaoBoleto::Codigo_Banco;
    using TF_eDocImpressaoBoleto::GerarNossoNumero;
    using TF_eDocImpressaoBoleto::Metodo_Faturamento;
    using TF_eDocImpressaoBoleto::NumeroBoletoTitulo;
    using TF_eDocImpressaoBoleto::ObservacaoDiasProtesto;
    using TF_eDocImpressaoBoleto::ObservacaoValorAbatimento;
    using TF_eDocImpressaoBoleto::PreencheTituloBoleto;
    using TF_eDocImpressaoBoleto::RetornaHtmlBoletoCobreBemX;
    using TF_eDocImpressaoBoleto::sql_boleto_laser;
    using TF_eDocImpressaoBoleto::V_DadosAgenciaBoleto;
    using TF_eDocImpressaoBoleto::V_ObservacaoBoleto;
    using TF_eDocImpressaoBoleto::V_PostoAgencia;
};

class BoletoFixture : public FrameDatabase {
protected:
    void SetUp() override { Prepara(Modelo()); }
    // This test's own copy of the model, the host's routines, the library attached, the clocks set.
    void Prepara(TDbConnection& modelo) {
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        db_.connection = OpenSqliteConnection(":memory:", "Default");
        db_.created = true;
        CopySqliteDatabase(modelo, Conn());
        host::RegisterHostRoutines(Conn());
        handle_ = MakeHostConnection(Conn());
        Attach();
        SetServerClock(EncodeDateTime(2025, 3, 10, 9, 0, 0));
        SetWorkstationClock(EncodeDateTime(2025, 3, 10, 9, 0, 0));
    }
    void TearDown() override {
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }

    // The schema and the boleto data, loaded once; kept until the program ends.
    static TDbConnection& Modelo() {
        static TDbConnection& modelo = NovoModelo({"01_empresa.sql", "60_boleto.sql"});
        return modelo;
    }
    // A database with the schema and these files of the demo data, kept until the program ends.
    static TDbConnection& NovoModelo(std::initializer_list<const char*> arquivos) {
        TDbConnection& db = *OpenHostDatabase(":memory:").connection.release();
        for (const char* arquivo : arquivos) RunSqlFile(db, HostDemoFolder() + "/" + arquivo);
        return db;
    }

    // Sets columns of one row: `valores` are SQL value texts ("'C'", "12.5", "null").
    void Altera(const std::string& tabela, const std::string& condicao, const std::map<std::string, std::string>& valores) {
        std::string set;
        for (const auto& [coluna, valor] : valores) set += (set.empty() ? "" : ", ") + coluna + " = " + valor;
        Exec("update " + tabela + " set " + set + " where " + condicao);
    }
    void AlteraTitulo(int titulo, const std::map<std::string, std::string>& valores) {
        Altera("vorna_fin.titulo_receber", "sequencial_titulo_receber = " + std::to_string(titulo), valores);
    }
    void AlteraConta(const std::map<std::string, std::string>& valores) {
        Altera("vorna_fin.conta_corrente", "sequencial_conta_corrente = 341", valores);
    }
    void AlteraBanco(const std::map<std::string, std::string>& valores) {
        Altera("vorna_fin.banco", "codigo_banco = 341", valores);
    }
    // Key list `chave` holding exactly these numbers.
    void Chaves(int chave, std::initializer_list<int> valores) {
        LimpaClausulaIn(chave);
        for (int v : valores) InsereClausulaIn(chave, Variant(v));
    }
    static std::string Data(const char* ddmmyyyy) { return std::string("to_date('") + ddmmyyyy + "', 'dd/mm/yyyy')"; }
};

// The same database with a boleto service form created after the library was attached.
class BoletoFormFixture : public BoletoFixture {
protected:
    std::unique_ptr<TFormBoletoTeste> form;
    void SetUp() override {
        BoletoFixture::SetUp();
        form = std::make_unique<TFormBoletoTeste>();
    }
    void TearDown() override {
        form.reset();
        BoletoFixture::TearDown();
    }
};

}  // namespace vorna::test
