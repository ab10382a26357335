// A result column that is a bare parameter is handed over from the value bound to it rather than
// read back from SQLite on every row: what a row's cells give must stay exactly what reading each
// column gives, for every kind of value bound, after a rebind, and where the column is not bare.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DbFixture.h"
#include "platform/base/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"

namespace vorna::test {
namespace {

// A cell as text that tells every difference: kind, date flag, exact number or bytes.
std::string CellShown(const DbCell& c) {
    std::string s = std::to_string(static_cast<int>(c.kind)) + (c.isDate ? "d:" : ":");
    switch (c.kind) {
        case DbValue::Int: return s + std::to_string(c.i);
        case DbValue::Float: {
            uint64_t bits;
            std::memcpy(&bits, &c.d, sizeof bits);
            return s + std::to_string(bits);
        }
        case DbValue::Text:
        case DbValue::Blob: return s + std::string(c.bytes, c.size);
        default: return s;
    }
}

// Every row's cells as ReadCells gives them next to what ReadColumn gives for each column.
void ExpectCellsAsColumns(TDbStatement& st, const std::string& what, size_t expectedRows) {
    const int n = st.ColumnCount();
    std::vector<DbCell> cells(static_cast<size_t>(n));
    std::vector<DbValue> room;
    size_t rows = 0;
    while (st.Step()) {
        ++rows;
        st.ReadCells(cells.data(), room);
        for (int i = 0; i < n; ++i) {
            DbValue v;
            st.ReadColumn(i, v);
            EXPECT_EQ(CellShown(cells[static_cast<size_t>(i)]), CellShown(DbCell::Of(v)))
                << what << ", row " << rows << ", column " << st.Column(i).name;
        }
    }
    EXPECT_EQ(rows, expectedRows) << what;
}

class BoundColumnsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec("create table vorna_fin.linha (n number(5), s varchar2(10))");
        for (int i = 1; i <= 3; ++i) Exec("insert into vorna_fin.linha values (" + std::to_string(i) + ", 'l" + std::to_string(i) + "')");
    }
};

VORNA_DOIS_DRIVERS(BoundColumnsTest);

TEST_P(BoundColumnsTest, BareParameterColumnsReadAsTheirColumnsForEveryKindBound) {
    if (NoPostgres()) GTEST_SKIP() << "NVL and COALESCE of a number and a text that is no number fail on Oracle and on the server";
    // Bare (alone, in parentheses), passed through a function, and next to table columns.
    const char* sql =
        "select :a p_a, (:a) p_par, nvl(:a, 'x') p_nvl, :b p_b, coalesce(:b, :a) p_cb, l.n, l.s "
        "from vorna_fin.linha l order by l.n";
    struct Case {
        const char* what;
        DbValue a, b;
    };
    DbValue blob;
    blob.kind = DbValue::Blob;
    blob.s = std::string("\x00\x01z", 3);
    DbValue emptyBlob;
    emptyBlob.kind = DbValue::Blob;
    DbValue dateAsInt = DbValue::FromInt(45000);
    dateAsInt.isDate = true;
    const Case cases[] = {
        {"integers", DbValue::FromInt(42), DbValue::FromInt(-7)},
        {"floats", DbValue::FromFloat(2.5), DbValue::FromFloat(-0.0)},
        {"a date and a day count marked as a date", DbValue::FromDate(45361.375), dateAsInt},
        {"number-like texts", DbValue::FromText("12"), DbValue::FromText("0012.50")},
        {"texts", DbValue::FromText("FORNECEDOR"), DbValue::FromText(std::string(5000, 'x'))},
        {"nulls", DbValue{}, DbValue{}},
        {"empty text and empty blob", DbValue::FromText(""), emptyBlob},
        {"a blob and a NaN", blob, DbValue::FromFloat(std::numeric_limits<double>::quiet_NaN())},
        {"a text against a number", DbValue::FromText("abc"), DbValue::FromInt(3)},
    };
    for (const Case& c : cases) {
        auto st = conn->Prepare(sql);
        st->Bind(1, c.a);
        st->Bind(2, c.b);
        ExpectCellsAsColumns(*st, c.what, 3);
    }
}

TEST_P(BoundColumnsTest, RebindingBetweenRunsHandsOverTheNewValue) {
    auto st = conn->Prepare("select :a p_a, l.n from vorna_fin.linha l where l.n <= :lim order by l.n");
    const DbValue values[] = {DbValue::FromInt(1), DbValue::FromText("dois"), DbValue::FromDate(45000.5), DbValue{},
                              DbValue::FromFloat(7.25), DbValue::FromText("")};
    int round = 0;
    for (const DbValue& v : values) {
        ++round;
        st->Bind(1, v);
        st->Bind(2, DbValue::FromInt(round % 3 + 1));
        ExpectCellsAsColumns(*st, "round " + std::to_string(round), static_cast<size_t>(round % 3 + 1));
    }
    // Only the limit rebound: the column keeps the value bound before.
    st->Bind(2, DbValue::FromInt(2));
    std::vector<DbCell> cells(2);
    std::vector<DbValue> room;
    ASSERT_TRUE(st->Step());
    st->ReadCells(cells.data(), room);
    EXPECT_EQ(cells[0].kind, DbValue::Null);
    st->Reset();
    ExpectCellsAsColumns(*st, "limit rebound", 2);
}

TEST_P(BoundColumnsTest, AParameterColumnOfAUnionIsReadFromItsRows) {
    // Only the first branch's column is the parameter: the second's rows have their own value.
    auto st = conn->Prepare("select :a x, l.n from vorna_fin.linha l union all select l.s, l.n from vorna_fin.linha l order by 2, 1");
    st->Bind(1, DbValue::FromText("p"));
    ExpectCellsAsColumns(*st, "union", 6);
    auto q = Query("select :a x from vorna_fin.linha union all select s from vorna_fin.linha order by 1");
    q->ParamByName("A").SetAsString("a");
    q->Open();
    std::vector<std::string> seen;
    for (q->First(); !q->Eof(); q->Next()) seen.push_back(q->Fields()[0]->AsString());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a", "a", "l1", "l2", "l3"}));
}

TEST_P(BoundColumnsTest, AQueryReadsItsParameterColumnsWithTheirBoundValuesAndTypes) {
    auto q = Query("select :hoje p_hoje, :usuario usuario, :aberto p_aberto, l.n from vorna_fin.linha l order by l.n");
    for (int open = 0; open < 2; ++open) {
        q->Close();
        q->ParamByName("HOJE").SetAsDateTime(EncodeDate(2025, 3, 10 + open));
        q->ParamByName("USUARIO").SetAsString(open ? "" : "ANA");
        q->ParamByName("ABERTO").SetAsInteger(open);
        q->Open();
        int rows = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            ++rows;
            EXPECT_EQ(q->FieldByName("P_HOJE")->AsDateTime(), EncodeDate(2025, 3, 10 + open));
            EXPECT_EQ(q->FieldByName("USUARIO")->IsNull(), open == 1);
            if (!open) {
                EXPECT_EQ(q->FieldByName("USUARIO")->AsString(), "ANA");
            }
            EXPECT_EQ(q->FieldByName("P_ABERTO")->AsInteger(), open);
        }
        EXPECT_EQ(rows, 3);
    }
}

}  // namespace
}  // namespace vorna::test
