// Numbers stored at their column's scale, as Oracle stores them: NUMBER(p,s) rounds half away
// from zero on the decimal value and refuses a value with more than p - s integer digits, on
// every path a value takes to a table and on every database, however it was made or opened.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DbFixture.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

const char* const kTable =
    "create table vorna_fin.encargo (id number(10), multa number(15,2), dias number(5), taxa number(3,1),"
    " livre number, fator float)";

struct Case {
    const char* column;
    const char* value;
    const char* stored;   // as Oracle's text shows it; "" when the value is refused
};
const Case kCases[] = {
    {"multa", "24.6912", "24,69"},
    {"multa", "2.675", "2,68"},   // the double is 2,67499999...: the decimal value decides
    {"multa", "-2.675", "-2,68"},
    {"multa", "1.005", "1,01"},
    {"multa", "0.125", ",13"},
    {"multa", "12", "12"},
    {"multa", "9999999999999.99", "9999999999999,99"},
    {"multa", "99999999999999", ""},
    {"multa", "-10000000000000", ""},
    {"dias", "2.5", "3"},
    {"dias", "-2.5", "-3"},
    {"dias", "99999", "99999"},
    {"dias", "99999.4", "99999"},
    {"dias", "99999.5", ""},
    {"dias", "100000", ""},
    {"taxa", "12.34", "12,3"},
    {"taxa", "-12.35", "-12,4"},
    {"taxa", "99.94", "99,9"},
    {"taxa", "99.95", ""},
    {"taxa", "100", ""},
    {"livre", "1.23456789", "1,23456789"},
    {"livre", "123456789012345", "123456789012345"},
    {"fator", "1.23456789", "1,23456789"},
};

class NumberScaleTest : public DbTest {
public:
    // For the ways of writing below.
    void Sql(const std::string& sql) { Exec(sql); }
    std::unique_ptr<TQuery> Prepara(const std::string& sql) { return Query(sql); }
    TDatabase& Banco() { return *db; }

protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        Exec(kTable);
    }
    // What the row's column holds after the write, or the error the write raised.
    std::string Stored(const std::string& column) {
        return Value("select nvl(to_char(" + column + "), '(null)') || ' ' || count(*) from vorna_fin.encargo group by " +
                     column);
    }
};

// Each path writes `value` to `column` of the row with id 1.
using Path = std::function<void(NumberScaleTest&, const std::string& column, const std::string& value)>;

struct Way {
    const char* name;
    Path write;
};

}  // namespace

VORNA_DOIS_DRIVERS(NumberScaleTest);

TEST_P(NumberScaleTest, EveryWayAValueIsWrittenStoresItAtTheColumnsScaleOrRefusesIt) {
    const Way ways[] = {
        {"literal", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             t.Sql("insert into vorna_fin.encargo (id, " + c + ") values (1, " + v + ")");
         }},
        {"parameter", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             auto q = t.Prepara("insert into vorna_fin.encargo (id, " + c + ") values (:id, :valor)");
             q->ParamByName("id").SetAsInteger(1);
             q->ParamByName("valor").SetAsFloat(std::stod(v));
             q->ExecSQL();
         }},
        {"text parameter", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             auto q = t.Prepara("insert into vorna_fin.encargo (id, " + c + ") values (1, :valor)");
             q->ParamByName("valor").SetAsString(v);
             q->ExecSQL();
         }},
        {"every column", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             std::string values = "1";
             for (const char* k : {"multa", "dias", "taxa", "livre", "fator"}) values += ", " + (c == k ? v : "null");
             t.Sql("insert into vorna_fin.encargo values (" + values + ")");
         }},
        {"update", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             t.Sql("insert into vorna_fin.encargo (id) values (1)");
             auto q = t.Prepara("update vorna_fin.encargo e set e." + c + " = :valor, id = id where id = 1");
             q->ParamByName("valor").SetAsFloat(std::stod(v));
             q->ExecSQL();
         }},
        {"insert select", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             t.Sql("insert into vorna_fin.encargo (" + c + ", id) select " + v + ", 1 from dual");
         }},
        {"block", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             auto q = t.Prepara("begin\n  insert into vorna_fin.encargo (id, " + c + ") values (1, :valor);\nend;");
             q->ParamByName("valor").SetAsFloat(std::stod(v));
             q->ExecSQL();
         }},
        {"cached update", [](NumberScaleTest& t, const std::string& c, const std::string& v) {
             TUpdateSQL upd;
             upd.InsertSQL.Add("insert into vorna_fin.encargo (id, " + c + ") values (:id, :" + c + ")");
             auto q = t.Prepara("select * from vorna_fin.encargo");
             q->SetCachedUpdates(true);
             q->SetUpdateObject(&upd);
             q->Open();
             q->Append();
             q->FieldByName("ID")->SetAsInteger(1);
             q->FieldByName(c)->SetAsFloat(std::stod(v));
             q->Post();
             t.Banco().StartTransaction();
             try {
                 q->ApplyUpdates();
             } catch (...) {
                 t.Banco().Rollback();
                 throw;
             }
             t.Banco().Commit();
         }},
    };
    for (const Way& way : ways) {
        for (const Case& k : kCases) {
            Exec("delete vorna_fin.encargo");
            std::string error;
            try {
                way.write(*this, k.column, k.value);
            } catch (const EDatabaseError& e) {
                error = e.Message();
            }
            const std::string at = std::string(way.name) + ": " + k.column + " = " + k.value;
            if (*k.stored) {
                EXPECT_EQ(error, "") << at;
                EXPECT_EQ(Stored(k.column), std::string(k.stored) + " 1") << at;
                continue;
            }
            EXPECT_EQ(error.substr(0, error.find(" (")),
                      "ORA-01438: value larger than specified precision allowed for this column") << at;
            EXPECT_NE(error.find("(VORNA_FIN.ENCARGO." + UpperCase(k.column) + ")"), std::string::npos) << at << ": " << error;
            // Nothing of the refused statement stays (the update's row is the insert before it).
            const bool update = std::string(way.name) == "update";
            EXPECT_EQ(Value("select count(*) || '/' || count(" + std::string(k.column) + ") from vorna_fin.encargo"),
                      update ? "1/0" : "0/0") << at;
        }
    }
}

TEST_P(NumberScaleTest, AStatementOfManyRowsIsRefusedWholeWhenOneDoesNotFit) {
    EXPECT_THROW(Exec("insert into vorna_fin.encargo (id, taxa) values (1, 1.25), (2, 99.99)"), EDatabaseError);
    EXPECT_EQ(Value("select count(*) from vorna_fin.encargo"), "0");
    Exec("insert into vorna_fin.encargo (id, taxa) values (1, 1.25), (2, 9.99)");
    EXPECT_THROW(Exec("update vorna_fin.encargo set taxa = taxa * 10"), EDatabaseError);
    EXPECT_EQ(Value("select listagg(taxa, ' ') within group (order by id) from vorna_fin.encargo"), "1,3 10");
}

// A database's declarations come from the database itself: a table made by another connection,
// a column added later, a copied database and a file opened again all scale alike. SQLite keeps
// no scale of its own, so this is the embedded driver's case; the server's numeric keeps its own.
TEST(NumberScale, EveryDatabaseScalesAsItsStoredDeclarationsSay) {
    TempDir dir;
    const std::string file = dir.Path("escala.db");
    auto read = [](TDbConnection& c) {
        auto st = c.Prepare("select listagg(id || '=' || multa || '/' || mora, ' ') within group (order by id)"
                            " from vorna_fin.titulo");
        DbValue v;
        if (st->Step()) st->ReadColumn(0, v);
        return v.IsNull() ? std::string("(null)") : v.AsText();
    };
    auto a = OpenSqliteConnection(file);
    auto b = OpenSqliteConnection(file);   // open before the table exists
    a->Execute("create table vorna_fin.titulo (id number(10), multa number(15,2))");
    b->Execute("insert into vorna_fin.titulo (id, multa) values (1, 24.6912)");
    b->Execute("update vorna_fin.titulo set multa = multa where id = 1");   // b knows the table now
    a->Execute("alter table vorna_fin.titulo add mora number(15,2)");
    b->Execute("update vorna_fin.titulo set mora = 1.23456");
    auto copy = OpenSqliteConnection(":memory:");
    CopySqliteDatabase(*a, *copy);
    copy->Execute("insert into vorna_fin.titulo values (2, 2.675, 0.005)");
    a.reset();
    b.reset();
    auto again = OpenSqliteConnection(file);
    again->Execute("insert into vorna_fin.titulo values (3, 7.125, 9.995)");
    EXPECT_EQ(read(*copy), "1=24,69/1,23 2=2,68/,01");
    EXPECT_EQ(read(*again), "1=24,69/1,23 3=7,13/10");
}

}  // namespace vorna::test
