// Expressions of dates read back as dates, as on Oracle, although SQLite declares no type for
// them and a stored date is a bare day count: through NVL, TRUNC, MAX, CASE, date arithmetic, sorts
// and unions; while a date minus a date, texts and numbers keep their own types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/db/Fields.h"

namespace vorna::test {

class ExpressionDatesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec("create table vorna_fin.prazo (d date, n number(5), s varchar2(10), v number(15,2))");
        Exec("insert into vorna_fin.prazo values (to_date('15/03/2024','dd/mm/yyyy'), 1, 'a', 7.5)");
        Exec("insert into vorna_fin.prazo values (to_date('10/03/2024 10:30','dd/mm/yyyy hh24:mi'), 2, null, 2)");
        SetServerClock(EncodeDateTime(2025, 3, 12, 0, 0, 0));
    }
    void TearDown() override {
        ResetServerClock();
        DbTest::TearDown();
    }
};

VORNA_DOIS_DRIVERS(ExpressionDatesTest);

TEST_P(ExpressionDatesTest, ColumnTypesFollowTheExpressionsShape) {
    struct Case {
        std::string sql;
        std::string text;    // the first row's column X
        bool date;           // read as a date field
    };
    const Case cases[] = {
        {"select nvl(d, sysdate) x from vorna_fin.prazo order by n", "15/03/2024", true},
        {"select trunc(d) x from vorna_fin.prazo where n = 2", "10/03/2024", true},
        {"select max(d) x from vorna_fin.prazo", "15/03/2024", true},
        {"select min(t.d) \"X\" from vorna_fin.prazo t", "10/03/2024 10:30:00", true},
        {"select d + 1 x from vorna_fin.prazo order by n", "16/03/2024", true},
        {"select 2 + d - 1 as x from vorna_fin.prazo order by n", "16/03/2024", true},
        {"select greatest(d, d + 2) x from vorna_fin.prazo order by n", "17/03/2024", true},
        {"select decode(n, 1, d, null) x from vorna_fin.prazo order by n", "15/03/2024", true},
        {"select nvl2(s, d, null) x from vorna_fin.prazo order by n", "15/03/2024", true},
        {"select add_months(d, 1) x from vorna_fin.prazo order by x", "10/04/2024 10:30:00", true},
        {"select sysdate x from vorna_fin.prazo order by 1", "12/03/2025", true},
        {"select (trunc(sysdate)) x from dual", "12/03/2025", true},
        {"select cast(d + 2 as date) x from vorna_fin.prazo order by n", "17/03/2024", true},
        {"select p.*, d + 1 x from vorna_fin.prazo p order by n", "16/03/2024", true},
        {"select d x from vorna_fin.prazo union all select sysdate from dual order by 1", "10/03/2024 10:30:00", true},
        {"select d + 1 x from vorna_fin.prazo union select d from vorna_fin.prazo order by 1", "10/03/2024 10:30:00", true},
        {"select v.x from (select d + 1 x from vorna_fin.prazo) v order by 1", "11/03/2024 10:30:00", true},
        {"select x from (select max(d) x, n from vorna_fin.prazo group by n) order by n desc", "10/03/2024 10:30:00", true},
        {"select w.*, 1 k from (select n, trunc(d) x from vorna_fin.prazo) w order by w.n", "15/03/2024", true},
        {"select * from (select s, nvl(d, sysdate) x from vorna_fin.prazo order by n) order by x desc", "15/03/2024", true},
        {"select case when n = 1 then d when n = 3 then null else d + 1 end x from vorna_fin.prazo order by n", "15/03/2024",
         true},
        {"select case n when 2 then null else trunc(d) end x from vorna_fin.prazo order by n", "15/03/2024", true},
        {"select v.x from (select case when s is null then d end x, n from vorna_fin.prazo) v where v.n = 2",
         "10/03/2024 10:30:00", true},
        {"select case when n = 1 then d + 1 - d else 0 end x from vorna_fin.prazo order by n", "1", false},
        {"select case when n = 1 then n else null end x from vorna_fin.prazo order by n", "1", false},
        {"select v.x + 1 x from (select d - d x from vorna_fin.prazo) v", "1", false},
        // Not dates.
        {"select d - d x from vorna_fin.prazo order by n", "0", false},
        {"select trunc(sysdate) - trunc(d) x from vorna_fin.prazo order by n", "362", false},
        {"select to_char(d, 'dd') x from vorna_fin.prazo order by n", "15", false},
        {"select n + 1 x from vorna_fin.prazo order by n", "2", false},
        {"select round(v, 0) x from vorna_fin.prazo order by n", "8", false},
        {"select nvl(s, 'x') x from vorna_fin.prazo order by n", "a", false},
        {"select max(n) x from vorna_fin.prazo", "2", false},
    };
    for (const Case& c : cases) {
        auto q = Query(c.sql);
        q->Open();
        TField* x = q->FieldByName("X");
        EXPECT_EQ(x->AsString(), c.text) << c.sql;
        EXPECT_EQ(x->InheritsFrom("TDateTimeField"), c.date) << c.sql << " gave " << x->ClassName();
    }
}

// A parameter selected as a column, alone or through NVL, is a date exactly when its bound value
// is one; rebinding it another way changes the column with it.
TEST_P(ExpressionDatesTest, ParameterColumnsTakeTheirBoundType) {
    auto q = Query("select :hoje p_hoje, nvl(:data, sysdate) p_data, :n + 1 p_n from vorna_fin.prazo order by n");
    q->ParamByName("hoje").SetAsDateTime(EncodeDate(2025, 3, 10));
    q->ParamByName("data").SetAsDateTime(EncodeDate(2025, 2, 5));
    q->ParamByName("n").SetAsInteger(4);
    q->Open();
    EXPECT_EQ(q->FieldByName("P_HOJE")->AsString(), "10/03/2025");
    EXPECT_EQ(q->FieldByName("P_DATA")->AsString(), "05/02/2025");
    EXPECT_EQ(q->FieldByName("P_N")->AsString(), "5");
    q->Close();
    q->ParamByName("hoje").SetAsInteger(7);
    q->ParamByName("data").Clear();
    q->Open();
    EXPECT_EQ(q->FieldByName("P_HOJE")->AsString(), "7");
    EXPECT_FALSE(q->FieldByName("P_HOJE")->InheritsFrom("TDateTimeField"));
    EXPECT_EQ(q->FieldByName("P_DATA")->AsString(), "12/03/2025");
}

// A date column stays what the value it holds is: a text in it is still a text, a null is null.
TEST_P(ExpressionDatesTest, NullsAndTextsInADateExpression) {
    auto q = Query("select nvl(d, null) x, nvl2(s, d, null) y from vorna_fin.prazo order by n desc");
    q->Open();
    EXPECT_EQ(q->FieldByName("X")->AsString(), "10/03/2024 10:30:00");
    EXPECT_TRUE(q->FieldByName("Y")->IsNull());
    q->Next();
    EXPECT_EQ(q->FieldByName("Y")->AsDateTime(), EncodeDate(2024, 3, 15));
}

}  // namespace vorna::test
