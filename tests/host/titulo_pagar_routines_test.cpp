// The host's value functions of a payable title over its payments: what is open on a day, what was
// settled up to it and in all, and the amount due with the fine and the daily late interest.
// Server date 10/03/2025. Title 1: 1.000,00 due 01/03/2025, fine 20,00, 1,50 a day, paid 300,00
// gross (290,00 net) on 05/03 and 200,00 gross (210,00 net) on 12/03. Title 2: 100,00 overpaid by
// 150,00. Title 3: like title 1 but settled, without payments.
#include <gtest/gtest.h>

#include <string>

#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"

namespace vorna::test {
namespace {

class TituloPagarHost : public ::testing::Test {
protected:
    void SetUp() override {
        db = OpenHostDatabase(":memory:");
        SetServerClock(EncodeDateTime(2025, 3, 10, 10, 0, 0));
        for (const char* sql : {
                 "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, valor, data_vencimento, multa, mora_diaria,"
                 " data_baixa) values (1, 1000, to_date('01/03/2025', 'dd/mm/yyyy'), 20, 1.5, null),"
                 " (2, 100, to_date('01/03/2025', 'dd/mm/yyyy'), 0, 0, null),"
                 " (3, 1000, to_date('01/03/2025', 'dd/mm/yyyy'), 20, 1.5, to_date('09/03/2025', 'dd/mm/yyyy'))",
                 "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
                 " valor_liquido, data) values (1, 1, 300, 290, to_date('05/03/2025 15:00', 'dd/mm/yyyy hh24:mi')),"
                 " (1, 2, 200, 210, to_date('12/03/2025', 'dd/mm/yyyy')),"
                 " (2, 3, 150, 150, to_date('05/03/2025', 'dd/mm/yyyy'))",
             })
            db.connection->Execute(sql);
    }
    void TearDown() override { ResetServerClock(); }
    std::string Valor(const std::string& expressao) {
        auto st = db.connection->Prepare("select " + expressao + " from dual");
        st->Step();
        DbValue v;
        st->ReadColumn(0, v);
        return v.IsNull() ? "<null>" : v.AsText();
    }
    THostDatabase db;
};

TEST_F(TituloPagarHost, TheValueFunctionsSumThePaymentsUpToTheDayAndChargeALateOpenTitle) {
    const std::string pkg = "vorna_fin.pkg_titulo_pagar.";
    struct Caso {
        std::string chamada;
        const char* valor;
    } casos[] = {
        {"valor_aberto(1)", "700"},   // the server's date
        {"valor_aberto(1, to_date('04/03/2025', 'dd/mm/yyyy'))", "1000"},
        {"valor_aberto(1, to_date('05/03/2025', 'dd/mm/yyyy'))", "700"},   // a payment of the day counts, whatever its hour
        {"valor_aberto(1, to_date('31/12/2025', 'dd/mm/yyyy'))", "500"},
        {"valor_aberto(2, sysdate)", "0"},   // never below 0
        {"valor_liquidado(1, to_date('10/03/2025', 'dd/mm/yyyy'), 1)", "290"},
        {"valor_liquidado(1, to_date('31/12/2025', 'dd/mm/yyyy'), 1)", "500"},
        {"valor_pago(1)", "500"},
        {"valor_pago(3)", "0"},
        {"valor_atualizado(1, to_date('10/03/2025', 'dd/mm/yyyy'))", "733.5"},   // 700 + 20 + 9 days of 1,50
        {"valor_atualizado(1, to_date('01/03/2025', 'dd/mm/yyyy'))", "1000"},    // not late on its due date
        {"valor_atualizado(3, to_date('10/03/2025', 'dd/mm/yyyy'))", "1000"},    // settled: no charges
        {"valor_aberto(99)", "<null>"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Valor(pkg + c.chamada), c.valor) << c.chamada;
}

// The right on an occurrence type is given per user: only the types listed for the session's user.
TEST_F(TituloPagarHost, AnOccurrenceTypeIsOpenOnlyToTheUsersGivenIt) {
    db.connection->SetUserName("VORNA_TESTE", 1);
    db.connection->Execute("insert into vorna_fin.ocorrencia_pagar_usuario (id_ocorrencia_pagar, usuario)"
                           " values (7, 'VORNA_TESTE'), (8, 'OUTRO')");
    const std::string pkg = "vorna_fin.pkg_ocorrencia_pagar.permissao_usuario";
    EXPECT_EQ(Valor(pkg + "(7)"), "1");
    EXPECT_EQ(Valor(pkg + "(8)"), "0");   // another user's
    EXPECT_EQ(Valor(pkg + "(12)"), "0");  // nobody's
}

}  // namespace
}  // namespace vorna::test
