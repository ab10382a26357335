// The kind of value an expression column gives (number, text, blob) read from its shape, so that
// a column whose first rows are null is typed without reading rows ahead: the result stays the
// field its first value would make, and a column null for longer than any look-ahead is still
// typed right.
#include <gtest/gtest.h>

#include <string>

#include "DbFixture.h"
#include "platform/db/Fields.h"

namespace vorna::test {

class ExpressionKindsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec("create table vorna_fin.prazo (d date, n number(5), s varchar2(10), v number(15,2), b blob)");
        Exec("insert into vorna_fin.prazo (d, n, s, v) values (to_date('15/03/2024','dd/mm/yyyy'), 1, 'a', 7.5)");
    }
    DbValue::Kind KindOf(const std::string& item, const std::string& from = "from vorna_fin.prazo p") {
        return conn->Prepare("select " + item + " x " + from)->Column(0).kind;
    }
};

VORNA_DOIS_DRIVERS(ExpressionKindsTest);

TEST_P(ExpressionKindsTest, TheShapeGivesTheKindOfValue) {
    struct Case {
        const char* item;
        DbValue::Kind kind;
    };
    const DbValue::Kind number = DbValue::Float, text = DbValue::Text, none = DbValue::Null;
    const Case cases[] = {
        {"nvl(p.v, 0)", number},
        {"p.v - p.n", number},
        {"nvl(s, null)", text},
        {"nvl(d, n)", number},
        {"count(*)", number},
        {"sum(v)", number},
        {"max(distinct s)", text},
        {"case when n = 1 then 'um' when n = 2 then s end", text},
        {"case n when 1 then v else null end", number},
        {"decode(n, 1, 'um', 2, s, 'outro')", text},
        {"decode(n, 1, v, 2, n)", number},
        {"nvl2(s, v, n)", number},
        {"substr(n, 1, 2)", text},
        {"to_char(d, 'dd')", text},
        {"s || n", text},
        {"length(s)", number},
        {"cast(n as varchar2(10))", text},
        {"(select max(q.s) from vorna_fin.prazo q where q.n = p.n)", text},
        {"(select count(*) from vorna_fin.prazo q where q.n = p.n)", number},
        {"''", none},
        // Left to the rows: a parameter, the date functions, kinds that differ, a blob column
        // (SQLite keeps whatever it is given there), a null.
        {":p", none},
        {"nvl(:p, 0)", none},
        {"to_date(s, 'dd/mm/yyyy')", none},
        {"add_months(d, 1)", none},
        {"case when n = 1 then 1 else 'a' end", none},
        {"nvl(b, null)", none},
        {"null", none},
    };
    for (const Case& c : cases) {
        // The server types every column itself, so nothing is left to its rows; NVL of a date and
        // a number is an error there, as on Oracle.
        if (NoPostgres() && (c.kind == none || std::string(c.item) == "nvl(d, n)")) continue;
        EXPECT_EQ(KindOf(c.item), c.kind) << c.item;
    }
    // Through a FROM subquery, named or under a star; a union is left to its rows.
    EXPECT_EQ(KindOf("w.y", "from (select nvl(s, null) y from vorna_fin.prazo) w"), text);
    EXPECT_EQ(conn->Prepare("select w.* from (select n, nvl(v, 0) y from vorna_fin.prazo) w")->Column(1).kind, number);
    EXPECT_EQ(conn->Prepare("select nvl(v, 0) x from vorna_fin.prazo union select 1 from dual")->Column(0).kind,
              NoPostgres() ? number : none);
}

// A column null in more rows than a look-ahead would read: a number through NVL and through a
// scalar subquery, a text through CASE, each the field its values need, every row in its order.
TEST_P(ExpressionKindsTest, ColumnsNullInTheirFirstRowsAreFieldsOfTheirKind) {
    Exec("delete from vorna_fin.prazo");
    conn->StartTransaction();
    for (int i = 1; i <= 1200; ++i)
        Exec("insert into vorna_fin.prazo (n, s, v) values (" + std::to_string(i) + ", 'x" + std::to_string(i) + "', " +
             (i == 1200 ? "7.5" : "null") + ")");
    conn->Commit();
    auto q = Query("select p.n, nvl(p.v, null) valor, case when p.v is not null then p.s end nome,"
                   " (select max(q.v) from vorna_fin.prazo q where q.n = p.n) maior"
                   " from vorna_fin.prazo p order by p.n");
    q->Open();
    EXPECT_STREQ(q->FieldByName("VALOR")->ClassName(), "TFloatField");
    EXPECT_STREQ(q->FieldByName("NOME")->ClassName(), "TStringField");
    EXPECT_STREQ(q->FieldByName("MAIOR")->ClassName(), "TFloatField");
    EXPECT_TRUE(q->FieldByName("VALOR")->IsNull());
    int rows = 0;
    for (; !q->Eof(); q->Next()) EXPECT_EQ(q->FieldByName("N")->AsInteger(), ++rows);
    EXPECT_EQ(rows, 1200);
    q->Last();
    EXPECT_EQ(q->FieldByName("VALOR")->AsString(), "7,5");
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "x1200");
    EXPECT_DOUBLE_EQ(q->FieldByName("MAIOR")->AsFloat(), 7.5);
}

}  // namespace vorna::test
