// The host's boleto routines as SQL and blocks call them: a title's open, fine, interest and updated
// values at a date, the nosso-número counters, the instalment text, the small text routines and
// the boleto service's exchange log.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Query.h"
#include "host/HostRoutines.h"
#include "support/boleto_fixture.h"
#include "support/concorrencia.h"

namespace vorna::test {
namespace {

// Each test starts from title 5001 worth 1000, due 10/03/2025, with a fine of 20 and 0.33 of
// interest a day, and overrides just the columns it is about.
class BoletoRoutines : public BoletoFixture {
protected:
    void SetUp() override {
        BoletoFixture::SetUp();
        // The values are SQL expressions placed in the statement as they stand, so a text needs
        // its own quotes, as in "'obs'" further down, and a date goes through Data.
        AlteraTitulo(5001, {{"valor", "1000"}, {"data_vencimento", Data("10/03/2025")}, {"multa", "20"}, {"mora_diaria", "0.33"}});
    }
    // Calls one routine of the title package for 5001. An empty date leaves the second argument
    // out altogether, so the routine falls back on its own default instead of receiving a null.
    std::string Valor(const std::string& rotina, const std::string& data) {
        return Scalar("select vorna_fin.pkg_titulo_receber." + rotina + "(5001" + (data.empty() ? "" : ", " + Data(data.c_str())) +
                      ") from dual");
    }
};

TEST_F(BoletoRoutines, UpdatedValueAddsFineAndInterestOnceDue) {
    // The due date itself is not late. One day after it the whole fine of 20 applies with one day
    // of interest; ten days after, the fine is still 20 and the interest is 10 x 0.33 = 3.3.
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
    // The clock stands at 18:00, yet the result equals the one for the plain date 20/03: the time
    // of day must not add a fraction of a day of interest.
    EXPECT_EQ(Valor("valor_atualizado", ""), "1023.3");
    // A settled title has nothing open, so no fine or interest either.
    AlteraTitulo(5001, {{"valor_recebido", "1000"}, {"data_baixa", Data("15/03/2025")}});
    EXPECT_EQ(Valor("valor_atualizado", "20/03/2025"), "0");
    // More received than the title is worth still leaves 0 open, not -200.
    AlteraTitulo(5001, {{"valor_recebido", "1200"}});
    EXPECT_EQ(Valor("valor_aberto", "20/03/2025"), "0");
}

TEST_F(BoletoRoutines, DiscountRunsUntilItsDate) {
    // 1000 less 400 received leaves 600 open. The discount is 10 percent of that open amount, 60,
    // and still holds on its last day, giving 540. The next day it is gone, and as the title is
    // not due yet nothing is added to the 600.
    AlteraTitulo(5001, {{"desconto", "10"}, {"data_desconto", Data("05/03/2025")}, {"valor_recebido", "400"}});
    EXPECT_EQ(Valor("valor_atualizado", "05/03/2025"), "540");
    EXPECT_EQ(Valor("valor_atualizado", "06/03/2025"), "600");
}

// Processes numbering titles of one account at the same moment never give two titles one number,
// and the account's counter ends past every number given.
TEST_F(BoletoRoutines, NossoNumeroIsGivenOnceAcrossProcesses) {
    TempDir dir;
    // The database has to be a file here, because several processes must open the same one.
    const std::string file = dir.Path("boletos.db");
    CopySqliteDatabase(Modelo(), *OpenSqliteConnection(file));
    constexpr int kProcessos = 4, kVezes = 60;
    // Each process hands its numbers back as one text separated by blanks, since what it collects
    // in its own memory is not visible to the parent.
    auto textos = EmProcessos(kProcessos, [&](int i) {
        auto c = OpenSqliteConnection(file);
        // SQL functions in SQLite belong to one connection, so each process registers the routines
        // on the connection it opened.
        host::RegisterHostRoutines(*c);
        // One title per process: nobody else overwrites the number between the call and the read
        // below it.
        const std::string titulo = std::to_string(5001 + i);
        std::string out;
        // Numbering the same title again replaces its number with a fresh one, so reading after
        // each call is what collects all of them.
        for (int n = 0; n < kVezes; ++n) {
            c->Execute("begin vorna_fin.pkg_titulo_receber.geranossonumero(" + titulo + "); end;");
            auto st = c->Prepare("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = " + titulo);
            DbValue v;
            if (st->Step()) st->ReadColumn(0, v);
            out += v.AsText() + " ";
        }
        return out;
    });
    std::set<std::string> numeros;
    for (const std::string& t : textos) {
        // A text containing "ERRO" counts as a failed process; it is checked first so that its
        // words are not taken for numbers.
        ASSERT_EQ(t.find("ERRO"), std::string::npos) << t;
        std::istringstream in(t);
        for (std::string n; in >> n;) numeros.insert(n);
    }
    // The set drops duplicates, so reaching the full 4 x 60 = 240 entries shows that no number was
    // handed out twice.
    EXPECT_EQ(numeros.size(), static_cast<size_t>(kProcessos * kVezes));
    auto c = OpenSqliteConnection(file);
    auto st = c->Prepare("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341");
    DbValue v;
    st->Step();
    st->ReadColumn(0, v);
    // The account's counter starts at 1233 and moves by one per call, so it ends at 1233 + 240 =
    // 1473, with no number skipped either.
    EXPECT_EQ(v.AsText(), std::to_string(1233 + kProcessos * kVezes));
}

TEST_F(BoletoRoutines, NossoNumeroCountsAtTheAccountOrTheBank) {
    // Numbers the title and reads back what was stored on it. The counters hold the last number
    // given, so the first title gets 1234 from a counter at 1233.
    auto gera = [this](int titulo) {
        Exec("begin vorna_fin.pkg_titulo_receber.geranossonumero(" + std::to_string(titulo) + "); end;");
        return Scalar("select numero_titulo_banco from vorna_fin.titulo_receber where sequencial_titulo_receber = " +
                      std::to_string(titulo));
    };
    EXPECT_EQ(gera(5001), "1234");
    EXPECT_EQ(gera(5002), "1235");
    // The correspondent's bank and account number the boleto when there is a correspondent.
    Exec("insert into vorna_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto) values (320, 'BIC', 'C', 5)");
    // The account counter (70) and the bank counter (5) are far apart, so the number received
    // tells which of them was used.
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, numero_boleto) values (320, 70)");
    AlteraTitulo(5003, {{"banco_correspondente", "320"}, {"seq_conta_correspondente", "320"}});
    EXPECT_EQ(gera(5003), "71");
    // Type 'C' took 71 from the account; type 'B' takes 6 from the bank. The title already had a
    // number and is simply given another.
    Exec("update vorna_fin.banco set tipo_numeracao_boleto = 'B' where codigo_banco = 320");
    EXPECT_EQ(gera(5003), "6");
    // Account 341 stays at 1235: numbering through a correspondent must not use up a number of the
    // title's own account.
    EXPECT_EQ(Scalar("select numero_boleto from vorna_fin.conta_corrente where sequencial_conta_corrente = 341"), "1235");
    // An unknown title is an error, not a call that quietly does nothing.
    EXPECT_THROW(gera(9999), EDatabaseError);
}

// The instalment is the digits after the last separator, padded to three: "4567-8/3" gives 003,
// not 008. Longer ones are kept whole (1234), and a number without a separator, or with a letter
// behind it, counts as instalment 001.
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
    // A text without digits gives null, not an empty text, in line with Oracle, where the two are
    // the same. Scalar shows a null as "<null>".
    EXPECT_EQ(Scalar("select vorna.so_numero('sem') from dual"), "<null>");
    EXPECT_EQ(Scalar("select vorna.retira_espacos(' 1 2 3 ') from dual"), "123");
    // The leading zero must survive, so the code has to be handled as text all the way.
    EXPECT_EQ(Scalar("select vorna_fin.pkg_remessa.formata_codigo_cedente(341, '045677') from dual"), "045677");
}

TEST_F(BoletoRoutines, TheServiceLogKeepsOneRowPerCallStampedWithTheDatabasesDateAndUser) {
    SetServerClock(EncodeDateTime(2025, 4, 2, 9, 30, 0));
    // Two calls with different results, so that rows 1 and 2 can be told apart and an overwritten
    // row would show in the count.
    for (const char* resultado : {"Sucesso", "Erro"}) {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        // The arguments are passed by name, so their order here need not follow the declaration of
        // the routine.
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
    // Neither date nor user is among the parameters. The minutes are compared too, to show that
    // the stamp keeps the time of day.
    EXPECT_EQ(Scalar("select sequencial_titulo_receber || '|' || json || '|' || json_retorno || '|' || resultado || '|' ||"
                     " mensagem || '|' || to_char(data, 'dd/mm/yyyy hh24:mi') from vorna_fin.historico_plugboleto"
                     " where id_historico_plugboleto = 2"),
              "5001|[{\"SacadoNome\":\"José\"}]|{\"_dados\":[]}|Erro|mensagem Erro|02/04/2025 09:30");
    EXPECT_EQ(Scalar("select usuario from vorna_fin.historico_plugboleto where id_historico_plugboleto = 1"),
              Scalar("select user from dual"));
}

// The complementary title of 5001: number "000777-2", commitment 10, species 1, bank 341, the
// account given, due 30/04/2025, valued by `tipo`.
void GeraComplementar(const std::string& conta, const std::string& tipo) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL.SetText("begin vorna_fin.pkg_titulo_receber.gera_titulo_complementar(p_sequencial_titulo_receber => :s,"
                  " p_numero_titulo => :n, p_conta_contabil => :cc, p_especie_cobranca => :e, p_banco => :b,"
                  " p_conta_corrente => :c, p_data_vencimento => :d, p_origem_processo => :o, p_tipo_valor => :t); end;");
    q.ParamByName("s").SetAsFloat(5001);
    q.ParamByName("n").SetAsString("000777-2");
    q.ParamByName("cc").SetAsString("10");   // a commitment code is text
    q.ParamByName("e").SetAsFloat(1);
    q.ParamByName("b").SetAsFloat(341);
    // The account goes in as a number, so conta has to be numeric text; "0" stands for no account.
    q.ParamByName("c").SetAsFloat(std::stod(conta));
    // The time is there on purpose: the stored due date is expected at 00:00, so the routine must
    // cut it off.
    q.ParamByName("d").SetAsDateTime(EncodeDateTime(2025, 4, 30, 15, 45, 0));
    q.ParamByName("o").SetAsString("C");
    q.ParamByName("t").SetAsString(tipo);
    q.ExecSQL();
}

TEST_F(BoletoRoutines, AComplementaryTitleCopiesTheSourceWithItsNewBookingsAndValue) {
    // This date is both the day the source is settled and the day up to which interest runs, so
    // the 923.3 and the 20/03/2025 below depend on it.
    SetServerClock(EncodeDateTime(2025, 3, 20, 18, 0, 0));
    AlteraTitulo(5001, {{"codigo_representante", "12"}, {"observacao", "'obs'"}});
    // 100 of the source already received.
    Exec("insert into vorna_fin.recebimento_fatura (sequencial_titulo_receber, data, valor_bruto, valor_liquido)"
         " values (5001, to_date('15/03/2025', 'dd/mm/yyyy'), 100, 100)");
    struct Caso {
        const char* tipo;
        const char* conta;
        const char* valor;   // open 900; updated 900 + 20 fine + 10 days of 0.33
        const char* contaGravada;
    } casos[] = {{"VA", "341", "900", "341"}, {"VT", "0", "923.3", "<null>"}};
    // Each turn creates, checks and undoes one complementary title, so both kinds of value start
    // from the same open source.
    for (const Caso& c : casos) {
        GeraComplementar(c.conta, c.tipo);
        // The undo at the end of each turn leaves the title just created as the one found here.
        // Were none created, Scalar would return "<null>" and stoi would throw, ending the test.
        const int chave =
            std::stoi(Scalar("select max(sequencial_titulo_receber) from vorna_fin.titulo_receber where origem = 'O'"));
        const std::string novo = "from vorna_fin.titulo_receber where sequencial_titulo_receber = " + std::to_string(chave);
        EXPECT_EQ(Scalar("select numero_titulo || '|' || codigo_empenho || '|' || id_especie_cobranca || '|' || codigo_banco"
                         " || '|' || to_char(data_vencimento, 'dd/mm/yyyy hh24:mi') || '|' ||"
                         " to_char(data_vencimento_original, 'dd/mm/yyyy') || '|' || sequencial_titulo_anterior || '|' ||"
                         " codigo_cliente || '|' || codigo_representante || '|' || observacao " + novo),
                  "000777-2|10|1|341|30/04/2025 00:00|30/04/2025|5001|1001|12|obs")
            << c.tipo;
        EXPECT_EQ(Scalar("select valor " + novo), c.valor) << c.tipo;
        // Account 0 is stored as null, not as an account numbered 0.
        EXPECT_EQ(Scalar("select sequencial_conta_corrente " + novo), c.contaGravada) << c.tipo;
        // One conversion, with its origin and its destination item marked 'B'; it settles the
        // source until the complementary title is undone.
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.conversao_titulo_receber where codigo_cliente = 1001"), "1");
        // Origin and destination are two separate item rows, so the table is joined with itself on
        // the conversion to prove that both hang on the same one.
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.item_conversao_receber o join vorna_fin.item_conversao_receber d"
                         " on d.sequencial_conversao = o.sequencial_conversao"
                         " where o.sequencial_titulo_origem = 5001 and o.origem = 'B' and d.sequencial_titulo_destino = " +
                         std::to_string(chave) + " and d.origem = 'B'"),
                  "1")
            << c.tipo;
        EXPECT_EQ(Scalar("select to_char(data_baixa, 'dd/mm/yyyy') from vorna_fin.titulo_receber"
                         " where sequencial_titulo_receber = 5001"),
                  "20/03/2025")
            << c.tipo;
        // The undo reopens the source. Without it the second turn would find 5001 settled, with
        // nothing open to value, and the client would have two conversions.
        Exec("begin vorna_fin.pkg_titulo_receber.exclui_titulo_complementar(5001); end;");
    }
    EXPECT_THROW(Exec("begin vorna_fin.pkg_titulo_receber.gera_titulo_complementar(9999, 'x', 10, 1, 341, 0, sysdate, 'C',"
                      " 'VA'); end;"),
                 EDatabaseError);
}

TEST_F(BoletoRoutines, UndoingRemovesTheBoletoConversionsOfTheSourceOnly) {
    GeraComplementar("341", "VA");
    // Made while the source is already settled by the first one. A single undo has to remove both.
    GeraComplementar("341", "VT");
    // A conversion of another kind from the same source, and a boleto conversion of another title.
    Exec("insert into vorna_fin.conversao_titulo_receber (sequencial_conversao, codigo_cliente) values (90, 1001)");
    // Conversion 90 shares the source but is marked 'R'; conversion 91, added next, is marked 'B'
    // but comes from 5002. An undo that looked at the source alone or at the mark alone would
    // delete one of them.
    Exec("insert into vorna_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao,"
         " sequencial_titulo_origem, sequencial_titulo_destino, origem) values (90, 90, 5001, null, 'R'), (91, 90, null, 5003, 'R')");
    Exec("insert into vorna_fin.conversao_titulo_receber (sequencial_conversao, codigo_cliente) values (91, 1001)");
    Exec("insert into vorna_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao,"
         " sequencial_titulo_origem, sequencial_titulo_destino, origem) values (92, 91, 5002, null, 'B'), (93, 91, null, 5004, 'B')");
    Exec("begin vorna_fin.pkg_titulo_receber.exclui_titulo_complementar(5001); end;");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where origem = 'O'"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.conversao_titulo_receber"), "2");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.conversao_titulo_receber where sequencial_conversao in (90, 91)"), "2");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.item_conversao_receber"), "4");
    // The destination titles of the conversions that stay must be left in place as well.
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where sequencial_titulo_receber in (5003, 5004)"), "2");
}

TEST_F(BoletoRoutines, AnAccountHasChildrenWhenALongerAccountOfItsCompanyBeginsWithIt) {
    // Account 4 ('12') has '1201' below it only in company 2, so it has no children. Accounts 6
    // and 7 are both '2': an equal code is not a longer one, so neither is a child of the other.
    // The unknown account 99 answers 0 without an error.
    Exec("insert into vorna_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta) values "
         "(1, 1, '1'), (2, 1, '11'), (3, 1, '1101'), (4, 1, '12'), (5, 2, '1201'), (6, 1, '2'), (7, 1, '2')");
    struct Caso {
        int conta;
        const char* filhos;
    } casos[] = {{1, "1"}, {2, "1"}, {3, "0"}, {4, "0"}, {6, "0"}, {99, "0"}};
    for (const Caso& c : casos)
        EXPECT_EQ(Scalar("select vorna_fis.pkg_conta_contabil.possui_filhos(" + std::to_string(c.conta) + ") from dual"),
                  c.filhos)
            << c.conta;
}

TEST_F(BoletoRoutines, TheTitleNumberTakesTheCompanysSeparatorWhenNoneIsGiven) {
    // Formats title '000123', instalment 3, for company 1. The separator is the one argument that
    // varies, and an empty one asks for the company's.
    auto numero = [this](const char* separador) {
        return Scalar(std::string("select vorna_fin.pkg_titulo_receber.formatanumerotituloreceber(1, '000123', 3, '") +
                      separador + "', '') from dual");
    };
    EXPECT_EQ(numero(""), "0001233");
    Exec("update vorna_fin.parametros set separador_sufixo_parcela = '-' where codigo_empresa = 1");
    EXPECT_EQ(numero(""), "000123-3");
    // A separator that is given wins over the one set for the company.
    EXPECT_EQ(numero("/"), "000123/3");
}

}  // namespace
}  // namespace vorna::test
