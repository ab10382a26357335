// The host's value functions of a payable title over its payments: what is open on a day, what was
// settled up to it and in all, and the amount due with the fine and the daily late interest.
// Server date 10/03/2025. Title 1: 1.000,00 due 01/03/2025, fine 20,00, 1,50 a day, paid 300,00
// gross (290,00 net) on 05/03 and 200,00 gross (210,00 net) on 12/03. Title 2: 100,00 overpaid by
// 150,00. Title 3: like title 1 but settled, without payments. Then the texts and document numbers
// the payment receipts print.
#include <gtest/gtest.h>

#include <string>

#include "host/HostDatabase.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Routines.h"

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

// A list asks for the three dated values of every title in one statement, some of them more than
// once: each answer is the title's own on its own day, and a change of its payments in between (a
// routine inside the statement paying, an UPDATE that reads the values row by row, a savepoint
// taken back) is seen by the next call.
TEST_F(TituloPagarHost, TheDatedValuesOfAStatementFollowEveryChangeOfThePayments) {
    const std::string pkg = "vorna_fin.pkg_titulo_pagar.";
    const std::string dia = "to_date('31/12/2025', 'dd/mm/yyyy')";
    auto valores = [&](const std::string& titulo) {
        return pkg + "valor_atualizado(" + titulo + ", " + dia + ") || ' ' || " + pkg + "valor_liquidado(" + titulo + ", " +
               dia + ", 1) || ' ' || " + pkg + "valor_aberto(" + titulo + ", " + dia + ") || ' ' || " + pkg +
               "valor_atualizado(" + titulo + ", " + dia + ")";
    };
    auto linhas = [&](const std::string& sql) {
        auto st = db.connection->Prepare(sql);
        std::string texto;
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            texto += (texto.empty() ? "" : "; ") + (v.IsNull() ? "<null>" : v.AsText());
        }
        return texto;
    };
    // Title 1 owes 500 open plus the fine and 305 days of interest; title 2 is overpaid.
    EXPECT_EQ(linhas("select " + valores("t.sequencial_titulo_pagar") +
                     " from vorna_fin.titulo_pagar t order by t.sequencial_titulo_pagar"),
              "977,5 500 500 977,5; 0 150 0 0; 1000 0 1000 1000");
    // Another day of the same title in the same row.
    EXPECT_EQ(Valor(pkg + "valor_aberto(1, " + dia + ") || ' ' || " + pkg +
                    "valor_aberto(1, to_date('04/03/2025', 'dd/mm/yyyy')) || ' ' || " + pkg + "valor_aberto(1, " + dia + ")"),
              "500 1000 500");

    // A routine inside the statement pays 100 more of title 1 between two calls of the same row
    // (in a transaction, where a write beside a running read is allowed).
    db.connection->StartTransaction();
    db.connection->Routines().AddFunction("TESTE.PAGA", {"P_TITULO", "P_VALOR"}, [](TRoutineCall& k) {
        auto st = k.connection.Prepare(
            "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
            " valor_liquido, data) values (:t, 9, :v, :v, to_date('06/03/2025', 'dd/mm/yyyy'))");
        st->Bind(1, k.Arg(0));
        st->Bind(2, k.Arg(1));
        st->Step();
        return DbValue::FromInt(0);
    });
    EXPECT_EQ(Valor(pkg + "valor_aberto(1, " + dia + ") || ' ' || teste.paga(1, 100) || ' ' || " + pkg + "valor_aberto(1, " +
                    dia + ")"),
              "500 0 400");
    EXPECT_EQ(Valor(pkg + "valor_aberto(1, " + dia + ")"), "400");   // the next statement too

    // An UPDATE that reads the open value for each of the title's payments sees the one it just wrote:
    // 1000 less 300 + 200 + 100 is 400 for the first, then 1000 less 400 + 200 + 100 is 300.
    db.connection->Execute("update vorna_fin.pagamento_titulo set valor_bruto = " + pkg +
                           "valor_aberto(sequencial_titulo_pagar, " + dia + ") where sequencial_titulo_pagar = 1"
                           " and sequencial_movimento_bancario in (1, 2)");
    EXPECT_EQ(linhas("select valor_bruto from vorna_fin.pagamento_titulo where sequencial_titulo_pagar = 1"
                     " order by sequencial_movimento_bancario"),
              "400; 300; 100");

    // A payment taken back with its savepoint is gone for the next call.
    EXPECT_EQ(Valor(pkg + "valor_aberto(1, " + dia + ")"), "200");
    db.connection->Savepoint("ANTES");
    db.connection->Execute("delete from vorna_fin.pagamento_titulo where sequencial_titulo_pagar = 1");
    EXPECT_EQ(Valor(pkg + "valor_aberto(1, " + dia + ")"), "1000");
    db.connection->RollbackToSavepoint("ANTES");
    EXPECT_EQ(Valor(pkg + "valor_aberto(1, " + dia + ")"), "200");
    db.connection->Rollback();
}

// The receipts' texts: titles 1 and 3 of supplier 7 and title 4 of client 7 are chosen (key
// list 0), title 2 of supplier 7 is not; only title 1 has payments, on 05/03 and 12/03 (title 2
// has a bank payment of 150,00 and one of 40,00 without movement).
TEST_F(TituloPagarHost, TheReceiptTextsListTheChosenTitlesOfTheirPartyAndTheDocumentsTakeTheirMasks) {
    for (const char* sql : {
             "update vorna_fin.titulo_pagar set codigo_fornecedor = 7, numero_titulo = 'N' || sequencial_titulo_pagar,"
             " data_emissao = to_date('0' || sequencial_titulo_pagar || '/02/2025', 'dd/mm/yyyy'),"
             " observacao = decode(sequencial_titulo_pagar, 3, 'Obs três', null)",
             "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, numero_titulo, codigo_fornecedor, codigo_cliente,"
             " valor) values (4, 'C4', 8, 7, 50)",
             "insert into vorna.clausula_in (chave, numero) values (0, 3), (0, 1), (0, 4), (1, 2)",
             "insert into vorna_fin.pagamento_fatura (sequencial_pagamento_fatura, sequencial_titulo_pagar, valor_liquido,"
             " data) values (1, 2, 40, to_date('05/03/2025', 'dd/mm/yyyy'))",
         })
        db.connection->Execute(sql);
    const std::string pkg = "vorna_fin.pkg_titulo_pagar.";
    struct Caso {
        std::string chamada;
        const char* valor;
    } casos[] = {
        {"vorna_fin.valor_liquido_pagar(1)", "500"},    // the net values of its payments
        {"vorna_fin.valor_liquido_pagar(3)", "1000"},   // no payment: the face value
        {"vorna_fin.valor_liquido_pagar(2)", "190"},    // and the payments without bank movement
        {pkg + "concatena_numero_titulo(7, null)", "N1, N3, C4"},   // a client's title is the client's
        {pkg + "concatena_numero_titulo(8, null)", "<null>"},
        {pkg + "concatena_numero_titulo(7, to_date('05/03/2025', 'dd/mm/yyyy'))", "N1"},
        {pkg + "concatena_numero_titulo(7, to_date('06/03/2025', 'dd/mm/yyyy'))", "<null>"},
        {pkg + "concatena_data_emissao(7, null)", "01/02/2025, 03/02/2025"},
        {pkg + "concatena_data_vencimento(7, null)", "01/03/2025, 01/03/2025"},
        {pkg + "concatena_obs_titulo_recibo(7, null)", "Obs três"},
        {"vorna.formata_cnpj('22333444000105')", "22.333.444/0001-05"},
        {"vorna.formata_cnpj('2.333.444/0001-05')", "02.333.444/0001-05"},
        {"vorna.formata_cnpj(null)", "<null>"},
        {"vorna.formata_cpf('12345678909')", "123.456.789-09"},
        {"vorna.formata_cpf('123456789012')", "123456789012"},   // too long for the mask: as it came
        {"vorna.formata_rg_inscricao('110.042.490.114', 'J', 'SP')", "110.042.490.114"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Valor(c.chamada), c.valor) << c.chamada;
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
