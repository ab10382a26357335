// Table functions of the host's packages read in a FROM clause as TABLE(pkg.fn(args)): rows and
// columns as the routine gives them, arguments bound, correlated with the tables before them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Routines.h"

namespace vorna::test {

class TableFunctionTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // PARCELAS(n, valor, prefixo): n instalments of valor, numbered; the last row has no
        // DESCRICAO (a short row). A negative n fails as a host package would.
        conn->Routines().AddTableFunction(
            "VORNA_FIN.PKG_TESTE.PARCELAS", {"N", "VALOR", "PREFIXO"}, {"numero", "valor", "descricao"},
            [this](TRoutineCall& c) {
                calls.push_back(c.args);
                if (c.Arg(0).AsInt64() < 0) throw EDatabaseError("ORA-20001: quantidade inválida");
                TRoutineRows rows;
                for (long long i = 1; i <= c.Arg(0).AsInt64(); ++i) {
                    std::vector<DbValue> row{DbValue::FromInt(i), c.Arg(1)};
                    if (i < c.Arg(0).AsInt64()) row.push_back(DbValue::FromText(c.Arg(2).s + std::to_string(i)));
                    rows.push_back(std::move(row));
                }
                return rows;
            });
        Exec("create table vorna_fin.pedido (pedido number, parcelas number)");
        Exec("insert into vorna_fin.pedido values (10, 2)");
        Exec("insert into vorna_fin.pedido values (11, 0)");
        Exec("insert into vorna_fin.pedido values (12, 3)");
    }
    // Every row of the query, its columns joined by "|".
    std::vector<std::string> Rows(TQuery& q) {
        std::vector<std::string> out;
        for (q.Open(); !q.Eof(); q.Next()) {
            std::string line;
            for (int i = 0; i < q.FieldCount(); ++i) line += (i ? "|" : "") + q.Fields()[i]->AsString();
            out.push_back(line);
        }
        q.Close();
        return out;
    }
    std::vector<std::vector<DbValue>> calls;
};

VORNA_DOIS_DRIVERS(TableFunctionTest);

TEST_P(TableFunctionTest, RowsAndColumnsOfTheRoutineWithBoundArguments) {
    auto q = Query("SELECT * FROM TABLE(vorna_fin.pkg_teste.parcelas(:N, :VALOR, 'P'))");
    q->ParamByName("N").SetAsInteger(3);
    q->ParamByName("VALOR").SetAsFloat(12.5);
    EXPECT_EQ(Rows(*q), (std::vector<std::string>{"1|12,5|P1", "2|12,5|P2", "3|12,5|"}));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][0].AsInt64(), 3);
    EXPECT_EQ(calls[0][2].s, "P");
    // Bound again: the routine runs again with the new values.
    q->ParamByName("N").SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->FieldCount(), 3);
    EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "");
    EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 12.5);
    EXPECT_EQ(q->RecordCount(), 1);
}

TEST_P(TableFunctionTest, ReadLikeATableAliasedFilteredJoinedAndCorrelated) {
    struct Case { const char* sql; std::vector<std::string> want; bool correlated = false; };
    const Case cases[] = {
        {"select p.numero, p.descricao from table(vorna_fin.pkg_teste.parcelas(3, 1, 'x')) p "
         "where p.numero > 1 order by p.numero desc",
         {"3|", "2|x2"}},
        {"select count(*), sum(valor) from table(vorna_fin.pkg_teste.parcelas(4, 2.5))", {"4|10"}},
        // The arguments come from the row of the table before it, per row; no rows for 0.
        {"select d.pedido, p.numero from vorna_fin.pedido d, table(vorna_fin.pkg_teste.parcelas(d.parcelas, d.pedido)) p "
         "order by d.pedido, p.numero",
         {"10|1", "10|2", "12|1", "12|2", "12|3"}, true},
        {"select d.pedido, (select max(valor) from table(vorna_fin.pkg_teste.parcelas(d.parcelas, d.pedido * 2))) m "
         "from vorna_fin.pedido d order by 1",
         {"10|20", "11|", "12|24"}, true},
        // Missing trailing arguments arrive as nulls.
        {"select numero || '/' || nvl(descricao, '-') from table(vorna_fin.pkg_teste.parcelas(2))", {"1/1", "2/-"}},
    };
    for (const Case& c : cases) {
        auto q = Query(c.sql);
        // The server would have to call the routine for each row: refused, naming it.
        if (NoPostgres() && c.correlated) {
            try {
                Rows(*q);
                ADD_FAILURE() << c.sql;
            } catch (const EDatabaseError& e) {
                EXPECT_NE(e.Message().find("VORNA_FIN.PKG_TESTE.PARCELAS"), std::string::npos) << e.Message();
            }
            continue;
        }
        EXPECT_EQ(Rows(*q), c.want) << c.sql;
    }
}

TEST_P(TableFunctionTest, InsideABlockLoopAndAFailureOfTheRoutineReachesTheCaller) {
    Exec("create table vorna_fin.log_parcela (numero number)");
    Exec("BEGIN\n"
         "  FOR r IN (SELECT numero FROM TABLE(vorna_fin.pkg_teste.parcelas(2, 0))) LOOP\n"
         "    INSERT INTO vorna_fin.log_parcela VALUES (r.numero);\n"
         "  END LOOP;\n"
         "END;");
    EXPECT_EQ(Value("select listagg(numero, ',') within group (order by numero) from vorna_fin.log_parcela"), "1,2");
    try {
        Value("select * from table(vorna_fin.pkg_teste.parcelas(-1, 0))");
        FAIL() << "the routine's error was lost";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(e.Message().find("ORA-20001: quantidade inválida"), std::string::npos) << e.Message();
    }
    // TABLE over anything that is not a table function stays SQLite's to refuse.
    EXPECT_THROW(Value("select * from table(vorna_fin.pkg_teste.nada(1))"), EDatabaseError);
}

}  // namespace vorna::test
