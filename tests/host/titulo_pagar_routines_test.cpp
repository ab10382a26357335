// The host's value functions of a payable title over its payments: what is open on a day, what was
// settled up to it and in all, and the amount due with the fine and the daily late interest.
// Server date 10/03/2025. Title 1: 1.000,00 due 01/03/2025, fine 20,00, 1,50 a day, paid 300,00
// gross (290,00 net) on 05/03 and 200,00 gross (210,00 net) on 12/03. Title 2: 100,00 overpaid by
// 150,00. Title 3: like title 1 but settled, without payments. Then the texts and document numbers
// the payment receipts print.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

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
    // TESTE.PAGA(title, amount), for a statement to call: a payment of the title on 06/03/2025, its
    // bank movement `movimento` (over :t, the title).
    void PagaNaConsulta(const std::string& movimento) {
        const std::string sql = "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario,"
                                " valor_bruto, valor_liquido, data) values (:t, " + movimento +
                                ", :v, :v, to_date('06/03/2025', 'dd/mm/yyyy'))";
        db.connection->Routines().AddFunction("TESTE.PAGA", {"P_TITULO", "P_VALOR"}, [sql](TRoutineCall& k) {
            auto st = k.connection.Prepare(sql);
            st->Bind(1, k.Arg(0));
            st->Bind(2, k.Arg(1));
            st->Step();
            return DbValue::FromInt(0);
        });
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
    PagaNaConsulta("9");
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

// A list of many titles asks for their values in the order it walks them: up the keys, down,
// every fifth, or with keys asked again and keys of no title. Each title gets what a statement
// asking for it alone gets, and a payment written while the list runs counts from the next row on.
TEST_F(TituloPagarHost, AListOfManyTitlesGetsEachTitlesOwnValuesInWhateverOrderItWalksThem) {
    TDbConnection& c = *db.connection;
    c.Execute("delete from vorna_fin.pagamento_titulo");
    c.Execute("delete from vorna_fin.titulo_pagar");
    c.Execute("create table vorna.teste_chaves (caso number, chave number)");
    auto titulo = c.Prepare(
        "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, valor, data_vencimento, multa, mora_diaria, data_baixa)"
        " values (:k, 100 + :k * 0.5, to_date('20/02/2025', 'dd/mm/yyyy') + mod(:k, 20), decode(mod(:k, 5), 0, null, 20),"
        " 0.25, decode(mod(:k, 9), 0, to_date('02/03/2025', 'dd/mm/yyyy')))");
    auto pagamento = c.Prepare(
        "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
        " valor_liquido, data) values (:k, :m, :v, :v - 0.5, :d)");
    auto paga = [&](long long k, long long m, double v, double d) {
        pagamento->Bind(1, DbValue::FromInt(k));
        pagamento->Bind(2, DbValue::FromInt(m));
        pagamento->Bind(3, DbValue::FromFloat(v));
        pagamento->Bind(4, DbValue::FromDate(d));
        pagamento->Step();
        pagamento->Reset();
    };
    for (long long k = 10; k < 3010; ++k) {
        if (k % 7 == 0) {   // no title, some with payments all the same
            if (k % 2 == 0) paga(k, 20000 + k, 25, EncodeDate(2025, 3, 5));
            continue;
        }
        titulo->Bind(1, DbValue::FromInt(k));
        titulo->Step();
        titulo->Reset();
        if (k % 3 == 0) paga(k, k, 30.5, EncodeDate(2025, 3, 5));
        if (k % 4 == 0) paga(k, 10000 + k, 40, EncodeDate(2025, 3, 12));   // after the day
    }
    // Payments without a gross amount.
    c.Execute("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
              " valor_liquido, data) select sequencial_titulo_pagar, 30000 + sequencial_titulo_pagar, null, 3,"
              " to_date('04/03/2025', 'dd/mm/yyyy') from vorna_fin.titulo_pagar where mod(sequencial_titulo_pagar, 13) = 0");
    auto chaves = c.Prepare("insert into vorna.teste_chaves values (:c, :k)");
    auto lista = [&](int caso, long long k) {
        chaves->Bind(1, DbValue::FromInt(caso));
        chaves->Bind(2, DbValue::FromInt(k));
        chaves->Step();
        chaves->Reset();
    };
    for (long long k = 8; k <= 3012; ++k) lista(1, k);
    for (long long k = 3012; k >= 8; --k) lista(2, k);
    for (long long k = 10; k <= 3012; k += 5) lista(3, k);
    for (long long k = 8; k <= 3012; ++k) {
        lista(4, k);
        if (k % 100 == 0) lista(4, k - 50);
        if (k % 250 == 0) lista(4, 100000 + k);
    }
    const std::string pkg = "vorna_fin.pkg_titulo_pagar.";
    auto valores = [&](const std::string& k) {
        return pkg + "valor_atualizado(" + k + ", sysdate) || ' ' || " + pkg + "valor_liquidado(" + k + ", sysdate, 1) || ' ' || " +
               pkg + "valor_aberto(" + k + ", sysdate)";
    };
    auto linhas = [&](const std::string& sql) {
        std::vector<std::string> texto;
        auto st = c.Prepare(sql);
        while (st->Step()) {
            DbValue v;
            st->ReadColumn(0, v);
            texto.push_back(v.IsNull() ? "<null>" : v.AsText());
        }
        return texto;
    };
    std::map<long long, std::string> sozinho;   // each key in a statement of its own
    for (long long k = 8; k <= 3012; ++k) sozinho[k] = Valor(valores(std::to_string(k)));
    EXPECT_EQ(sozinho[11], "127,25 0 105,5");   // the fine and 7 days late from 03/03
    EXPECT_EQ(sozinho[12], "97 30 75,5");       // paid 30,50 gross; the payment of 12/03 not yet
    EXPECT_EQ(sozinho[14], "  ");               // no title: three nulls
    EXPECT_EQ(sozinho[3012], "  ");
    EXPECT_EQ(sozinho[26], "136 3 113");        // a payment without a gross amount, 3 net; 12 days late
    EXPECT_EQ(sozinho[39], "89 33 89");         // that and 30,50 gross, due tomorrow
    // Every title's values as their definition gives them, written out in the statement.
    const std::string pago = "(select sum(p.valor_# ) from vorna_fin.pagamento_titulo p"
                             " where p.sequencial_titulo_pagar = t.sequencial_titulo_pagar and p.data < trunc(sysdate) + 1)";
    auto soma = [&](const char* coluna) { return std::string(pago).replace(pago.find('#'), 1, coluna); };
    const std::string aberto = "greatest(0, nvl(t.valor, 0) - nvl(" + soma("bruto") + ", 0))";
    const std::string encargos = "case when t.data_baixa is null and trunc(sysdate) > trunc(t.data_vencimento) then nvl(t.multa, 0)"
                                 " + nvl(t.mora_diaria, 0) * (trunc(sysdate) - trunc(t.data_vencimento)) else 0 end";
    {
        auto st = c.Prepare("select t.sequencial_titulo_pagar, (" + aberto + " + " + encargos + ") || ' ' || nvl(" +
                            soma("liquido") + ", 0) || ' ' || " + aberto + " from vorna_fin.titulo_pagar t");
        size_t titulos = 0;
        for (; st->Step(); ++titulos) {
            DbValue k, v;
            st->ReadColumn(0, k);
            st->ReadColumn(1, v);
            ASSERT_EQ(sozinho[k.AsInt64()], v.AsText()) << "title " << k.AsInt64();
        }
        EXPECT_EQ(titulos, 2572u);
    }
    for (int caso = 1; caso <= 4; ++caso) {
        const std::string onde = " from vorna.teste_chaves where caso = " + std::to_string(caso);
        const std::vector<std::string> ks = linhas("select chave" + onde);
        const std::vector<std::string> vs = linhas("select " + valores("chave") + onde);
        ASSERT_EQ(vs.size(), ks.size());
        for (size_t i = 0; i < vs.size(); ++i) {
            const long long k = std::stoll(ks[i]);
            if (!sozinho.count(k)) sozinho[k] = Valor(valores(std::to_string(k)));
            ASSERT_EQ(vs[i], sozinho[k]) << "list " << caso << ", key " << k;
        }
    }

    // Each row pays 100 of the next title while the list runs (in a transaction, where a write
    // beside a running read is allowed): the next row's title is open for 100 less (never below 0).
    c.StartTransaction();
    PagaNaConsulta("90000 + :t");
    EXPECT_EQ(linhas("select " + pkg + "valor_aberto(chave, sysdate) || ' ' || teste.paga(chave + 1, 100)" +
                     " from vorna.teste_chaves where caso = 1 and chave between 15 and 19"),
              (std::vector<std::string>{"77 0", "8 0", "8,5 0", "0 0", "9,5 0"}));
    c.Rollback();
}

// The three values keep the kind of number their sums and charges come to (a whole number stays
// whole, a float a float), for whole and fractional amounts, missing amounts and charges, settled
// and open titles, and due dates with hours, one of them so close to the next day that its day
// must be worked out from its decimal digits.
TEST_F(TituloPagarHost, TheDatedValuesKeepTheKindOfNumberTheyComeTo) {
    TDbConnection& c = *db.connection;
    c.Execute("delete from vorna_fin.pagamento_titulo");
    c.Execute("delete from vorna_fin.titulo_pagar");
    struct Titulo {
        int chave;
        const char* valor;
        const char* vencimento;   // a day count
        const char* multa;
        const char* mora;
        const char* baixa;
        const char* pagamentos;   // gross, net of each payment on 05/03/2025
    } titulos[] = {
        {1, "100", "45717", "20", "1.5", "null", ""},                 // late since 01/03, 9 days
        {2, "100.5", "45717", "20", "1.5", "null", "30.25 30"},        // fractional amounts
        {3, "100", "45717", "2.5", "0.1", "null", "150 150"},          // overpaid, still late
        {4, "100", "45717", "20", "1.5", "45718", "40 40"},            // settled
        {5, "null", "45717", "20", "1.5", "null", "40 39.5"},          // no face value
        {6, "100", "45717", "null", "null", "null", ""},               // no charges given
        {7, "100", "45725.9995", "20", "1.5", "null", ""},             // due nearly at the day's end
        {8, "100", "null", "20", "1.5", "null", ""},                   // no due date
        {9, "100", "45725.75", "20", "1.5", "null", "10 10"},          // due at 18:00, a day late
        {10, "250", "45800", "20", "1.5", "null", "100 100"},          // not due yet
        {11, "100", "45717.5", "3", "0", "null", "100 100"},           // paid, fine only
    };
    for (const Titulo& t : titulos) {
        c.Execute("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, valor, data_vencimento, multa, mora_diaria,"
                  " data_baixa) values (" + std::to_string(t.chave) + ", " + t.valor + ", " + t.vencimento + ", " + t.multa +
                  ", " + t.mora + ", " + t.baixa + ")");
        if (*t.pagamentos) {
            const std::string p = t.pagamentos;
            const size_t espaco = p.find(' ');
            c.Execute("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario,"
                      " valor_bruto, valor_liquido, data) values (" + std::to_string(t.chave) + ", " + std::to_string(t.chave) +
                      ", " + p.substr(0, espaco) + ", " + p.substr(espaco + 1) + ", 45721)");
        }
    }
    auto tipo = [&](const std::string& expressao) {
        auto st = c.Prepare("select " + expressao + " from dual");
        st->Step();
        DbValue v;
        st->ReadColumn(0, v);
        if (v.IsNull()) return std::string("null");
        return std::string(v.kind == DbValue::Int ? "I " : "F ") + v.AsText();
    };
    const std::string pkg = "vorna_fin.pkg_titulo_pagar.";
    // Owed | settled | open, on the server's day 10/03/2025.
    const char* esperados[] = {
        "F 133.5 | I 0 | I 100",         // 100 + 20 + 9 days of 1,50
        "F 103.75 | I 30 | F 70.25",
        "F 3.4 | I 150 | I 0",
        "I 60 | I 40 | I 60",
        "F 33.5 | F 39.5 | I 0",
        "I 100 | I 0 | I 100",           // late, but with no charges given
        "F 121.5 | I 0 | I 100",         // due on 09/03
        "I 100 | I 0 | I 100",
        "F 111.5 | I 10 | I 90",
        "I 150 | I 100 | I 150",
        "I 3 | I 100 | I 0",             // the fine and 9 days of nothing
    };
    for (size_t i = 0; i < std::size(titulos); ++i) {
        const std::string k = std::to_string(titulos[i].chave);
        EXPECT_EQ(tipo(pkg + "valor_atualizado(" + k + ", sysdate)") + " | " + tipo(pkg + "valor_liquidado(" + k + ", sysdate, 1)") +
                      " | " + tipo(pkg + "valor_aberto(" + k + ", sysdate)"),
                  esperados[i])
            << "title " << k;
    }
    // The same for all of them in one list, which works them out together.
    std::string lista;
    auto st = c.Prepare("select " + pkg + "valor_atualizado(sequencial_titulo_pagar, sysdate), " + pkg +
                        "valor_liquidado(sequencial_titulo_pagar, sysdate, 1), " + pkg +
                        "valor_aberto(sequencial_titulo_pagar, sysdate) from vorna_fin.titulo_pagar order by sequencial_titulo_pagar");
    for (size_t i = 0; st->Step(); ++i) {
        std::string linha;
        for (int j = 0; j < 3; ++j) {
            DbValue v;
            st->ReadColumn(j, v);
            linha += std::string(j ? " | " : "") + (v.IsNull() ? "null" : (v.kind == DbValue::Int ? "I " : "F ") + v.AsText());
        }
        ASSERT_LT(i, std::size(esperados));
        EXPECT_EQ(linha, esperados[i]) << "row " << i;
    }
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
