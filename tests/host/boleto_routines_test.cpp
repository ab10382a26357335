// The host's boleto routines as SQL and blocks call them: a title's open, fine, interest and updated
// values at a date, the nosso-número counters, the instalment text, the small text routines and
// the boleto service's exchange log.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "support/boleto_fixture.h"

namespace vorna::test {
namespace {

class BoletoRoutines : public BoletoFixture {
protected:
    void SetUp() override {
        BoletoFixture::SetUp();
        AlteraTitulo(5001, {{"valor", "1000"}, {"data_vencimento", Data("10/03/2025")}, {"multa", "20"}, {"mora_diaria", "0.33"}});
    }
    std::string Valor(const std::string& rotina, const std::string& data) {
        return Scalar("select vorna_fin.pkg_titulo_receber." + rotina + "(5001" + (data.empty() ? "" : ", " + Data(data.c_str())) +
                      ") from dual");
    }
};

TEST_F(BoletoRoutines, UpdatedValueAddsFineAndInterestOnceDue) {
    struct Caso {
        const char* data;
        const char* aberto;
        const char* multa;
        const char* mora;
        const char* atualizado;
    } casos[] = {
        {"10/03/2025", "1000", "0", "0", "1000"},
        {"11/03/2025", "1000", "20", "0.33", "1020.33"},
        {"20/03/2025", "1000", "20", "3.3", "1023.3"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Valor("valor_aberto", c.data), c.aberto) << c.data;
        EXPECT_EQ(Valor("valor_multa", c.data), c.multa) << c.data;
        EXPECT_EQ(Valor("valor_mora", c.data), c.mora) << c.data;
        EXPECT_EQ(Valor("valor_atualizado", c.data), c.atualizado) << c.data;
    }
    // Without a date: the server's.
    SetServerClock(EncodeDateTime(2025, 3, 20, 18, 0, 0));
    EXPECT_EQ(Valor("valor_atualizado", ""), "1023.3");
    // A settled title has nothing open, so no fine or interest either.
    AlteraTitulo(5001, {{"valor_recebido", "1000"}, {"data_baixa", Data("15/03/2025")}});
    EXPECT_EQ(Valor("valor_atualizado", "20/03/2025"), "0");
    AlteraTitulo(5001, {{"valor_recebido", "1200"}});
    EXPECT_EQ(Valor("valor_aberto", "20/03/2025"), "0");
}

TEST_F(BoletoRoutines, DiscountRunsUntilItsDate) {
    AlteraTitulo(5001, {{"desconto", "10"}, {"data_desconto", Data("05/03/2025")}, {"valor_recebido", "400"}});
    EXPECT_EQ(Valor("valor_atualizado", "05/03/2025"), "540");
    EXPECT_EQ(Valor("valor_atualizado", "06/03/2025"), "600");
}

TEST_F(BoletoRoutines, NossoNumeroCountsAtTheAccountOrTheBank) {
    auto gera = [this](int titulo) {
        Exec("begin vorna_fin.pkg_titulo_receber.geranossonumero(" + std::to_string(titulo) + "); end;");
        return Scalar("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = " +
                      std::to_string(titulo));
    };
    EXPECT_EQ(gera(5001), "1234");
    EXPECT_EQ(gera(5002), "1235");
    // The correspondent's bank and account number the boleto when there is a correspondent.
    Exec("insert into vorna_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto) values (320, 'BIC', 'C', 5)");
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, numero_boleto) values (320, 70)");
    AlteraTitulo(5003, {{"banco_correspondente", "320"}, {"seq_conta_correspondente", "320"}});
    EXPECT_EQ(gera(5003), "71");
    Exec("update vorna_fin.banco set tipo_numeracao_boleto = 'B' where codigo_banco = 320");
    EXPECT_EQ(gera(5003), "6");
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1235");
    EXPECT_THROW(gera(9999), EDatabaseError);
}

TEST_F(BoletoRoutines, TextRoutines) {
    struct Caso {
        const char* numero;
        const char* parcela;
    } casos[] = {{"4567-8/3", "003"}, {"4567/12", "012"}, {"4567-1234", "1234"}, {"4567", "001"}, {"4567-A", "001"}};
    for (const Caso& c : casos) {
        AlteraTitulo(5001, {{"numero_titulo", std::string("'") + c.numero + "'"}});
        EXPECT_EQ(Scalar("select vorna_fin.parcela(5001) from dual"), c.parcela) << c.numero;
    }
    EXPECT_EQ(Scalar("select vorna.so_numero('01310-100') from dual"), "01310100");
    EXPECT_EQ(Scalar("select vorna.so_numero('sem') from dual"), "<null>");
    EXPECT_EQ(Scalar("select vorna.retira_espacos(' 1 2 3 ') from dual"), "123");
    EXPECT_EQ(Scalar("select vorna_fin.pkg_remessa.formata_codigo_cedente(341, '045677') from dual"), "045677");
}

TEST_F(BoletoRoutines, TheServiceLogKeepsOneRowPerCallStampedWithTheDatabasesDateAndUser) {
    SetServerClock(EncodeDateTime(2025, 4, 2, 9, 30, 0));
    for (const char* resultado : {"Sucesso", "Erro"}) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText("begin vorna_fin.pkg_historico_plugboleto.inserir_log(p_mensagem => :m, p_resultado => :r,"
                      " p_json_retorno => :jr, p_json => :j, p_sequencial_titulo_receber => :t); end;");
        q.ParamByName("m").SetAsString(std::string("mensagem ") + resultado);
        q.ParamByName("r").SetAsString(resultado);
        q.ParamByName("jr").SetAsString("{\"_dados\":[]}");
        q.ParamByName("j").SetAsString("[{\"SacadoNome\":\"José\"}]");
        q.ParamByName("t").SetAsFloat(5001);
        q.ExecSQL();
    }
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.historico_plugboleto"), "2");
    EXPECT_EQ(Scalar("select sequencial_titulo_receber || '|' || json || '|' || json_retorno || '|' || resultado || '|' ||"
                     " mensagem || '|' || to_char(data, 'dd/mm/yyyy hh24:mi') from vorna_fin.historico_plugboleto"
                     " where id_historico_plugboleto = 2"),
              "5001|[{\"SacadoNome\":\"José\"}]|{\"_dados\":[]}|Erro|mensagem Erro|02/04/2025 09:30");
    EXPECT_EQ(Scalar("select usuario from vorna_fin.historico_plugboleto where id_historico_plugboleto = 1"),
              Scalar("select user from dual"));
}

}  // namespace
}  // namespace vorna::test
