// The PostgreSQL compatibility schema (platform/db/postgres/schema) against the embedded driver:
// each Oracle expression the library may send gives on the server, in the PostgreSQL text the
// server driver sends for it, the value the SQLite driver gives (its functions are the reference),
// or the same ORA error; and the schema installs, upgrades and refuses a newer version as a
// database owner without superuser rights does it. Needs the throw-away server (VORNA_PG_TEST).
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "platform/db/postgres/CompatSchema.h"

namespace vorna::test {

namespace {

// The server's type ids of the results the cases give.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kFloat4 = 700, kFloat8 = 701,
              kBpchar = 1042, kVarchar = 1043, kTimestamp = 1114, kNumeric = 1700;

// Frees a result on every way out, including when Exec throws; the message has been copied into a
// string by then.
struct PgResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

// The outcome of one statement: its first column's first value as the cases write it, or the
// server's error message.
struct Outcome {
    std::string value;   // "N 2,5", "T abc", "D 05/03/2024 14:00:00", "null"
    std::string error;   // the message, when it failed
};

// Takes the parts from year to second but writes the day first, which is how the cases write a
// date. Both drivers' dates pass through here, so they differ only when the instants do.
std::string DateText(int y, int mo, int d, int h, int mi, int s) {
    char out[32];
    std::snprintf(out, sizeof out, "%02d/%02d/%04d %02d:%02d:%02d", d, mo, y, h, mi, s);
    return out;
}

// A libpq connection, closed with the object.
class PgSession {
public:
    explicit PgSession(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
        // PQconnectdb hands back an object even when it cannot connect, so the status has to be
        // asked for. Once the constructor returns, the session is connected.
        if (PQstatus(conn_) != CONNECTION_OK) throw Exception("PostgreSQL: " + std::string(PQerrorMessage(conn_)));
    }
    ~PgSession() { PQfinish(conn_); }
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    PGconn* Raw() const { return conn_; }
    // Runs the text (any number of statements); throws with the server's message when it fails.
    void Exec(const std::string& sql) {
        // PQexec accepts several statements in one text and runs them as a single transaction
        // unless the text controls transactions itself. A script that fails halfway therefore
        // leaves nothing of itself behind.
        PgResult r(PQexec(conn_, sql.c_str()));
        const ExecStatusType st = PQresultStatus(r.get());
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) throw Exception(ErrorOf(r.get()));
    }
    // The first value of a statement with typed parameters (type 0: the server infers it; a null
    // text pointer: a null).
    Outcome Value(const std::string& sql, const std::vector<Oid>& types = {},
                  const std::vector<const char*>& values = {}) {
        // Null lengths and formats, with a final 0, mean that parameters and result all travel as
        // text. An empty types list lets the server infer each type; otherwise it must be as long
        // as values. Unlike Exec, this call takes one statement only.
        PgResult r(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), types.empty() ? nullptr : types.data(),
                                values.data(), nullptr, nullptr, 0));
        if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) return {"", ErrorOf(r.get())};
        if (PQntuples(r.get()) < 1 || PQnfields(r.get()) < 1) return {"no row", ""};
        // Must be tested before the value is read, since libpq gives an empty string for a null
        // and the two would look alike.
        if (PQgetisnull(r.get(), 0, 0)) return {"null", ""};
        return {Shown(PQftype(r.get(), 0), PQgetvalue(r.get(), 0, 0)), ""};
    }

private:
    static std::string ErrorOf(const PGresult* r) {
        // The primary message has no severity in front and no detail or context after it. That
        // lets Check and Same look for the whole of it inside the embedded driver's message.
        const char* primary = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
        return primary ? primary : PQresultErrorMessage(r);
    }
    // The server's text of a value as the cases write it.
    static std::string Shown(Oid type, const std::string& text) {
        // The type of the result decides the letter in front, so a number returned as text, "T 5",
        // does not pass for the number "N 5".
        switch (type) {
            case kNumeric: case kInt2: case kInt4: case kInt8: case kFloat4: case kFloat8: {
                std::string n = text;
                // Trailing zeros go only when there is a decimal point: "2.50" becomes "2.5" and
                // "3.00" becomes "3", while "10" keeps its zero.
                if (n.find('.') != std::string::npos) {
                    while (n.back() == '0') n.pop_back();
                    if (n.back() == '.') n.pop_back();
                }
                for (char& c : n)
                    if (c == '.') c = ',';
                return "N " + n;
            }
            case kTimestamp: {
                // Expects the server's ISO order, year first. Parts missing from the text stay at
                // zero, and fractions of a second are not read.
                int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
                std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
                return "D " + DateText(y, mo, d, h, mi, s);
            }
            case kText: case kVarchar: case kBpchar: return "T " + text;
            case kBool: return "B " + text;
            // A type the cases do not foresee is marked with a question mark, so it shows up as a
            // mismatch instead of passing for a text.
            default: return "? " + text;
        }
    }

    PGconn* conn_;
};

// A value of the embedded driver as the cases write it.
std::string Shown(const DbValue& v) {
    // Writes the same forms as PgSession::Shown, so that the two results can be compared as
    // strings. A date is told from a number by its flag, as both are held as floats.
    switch (v.kind) {
        case DbValue::Null: return "null";
        case DbValue::Int: return "N " + std::to_string(v.i);
        case DbValue::Float: {
            if (v.isDate) {
                int y, mo, d, h, mi, s, ms;
                // A time kept as a fraction of a day can fall just short of its second. Half a
                // millisecond is added first, so that 14:07:09 is not decoded as 14:07:08 and 999
                // milliseconds.
                DecodeDateTime(v.d + 0.5 / MSecsPerDay, y, mo, d, h, mi, s, ms);
                return "D " + DateText(y, mo, d, h, mi, s);
            }
            char out[64];
            // Fifteen significant digits hide the noise of a double: 5 / 100 is written 0.05, and
            // 1 / 3 stops at 0.333333333333333.
            std::snprintf(out, sizeof out, "%.15g", v.d);
            std::string n = out;
            for (char& c : n)
                if (c == '.') c = ',';
            return "N " + n;
        }
        default: return "T " + v.s;
    }
}

// Two values alike: numbers within 1e-12 of each other (the embedded driver's numbers are
// doubles, the server's exact decimals), anything else by its text.
bool Alike(const std::string& a, const std::string& b) {
    if (a == b) return true;
    // Only two numbers get any tolerance; texts, dates and nulls must match exactly. A number
    // written out by TO_CHAR is a text, so its digits are compared one by one.
    if (a.rfind("N ", 0) != 0 || b.rfind("N ", 0) != 0) return false;
    auto number = [](std::string s) {
        for (char& c : s)
            if (c == ',') c = '.';
        // Skips the "N " in front, after the comma has been turned into the point strtold reads.
        return std::strtold(s.c_str() + 2, nullptr);
    };
    const long double x = number(a), y = number(b);
    // The margin is absolute up to 1 and grows with the value beyond it. The server's
    // 0.33333333333333333333 and the expected 0,333333333333333 differ by about 3e-16, so they
    // agree. A negative zero from a double also equals zero here.
    return std::fabs(x - y) <= 1e-12L * std::fmax(1.0L, std::fabs(x));
}

// The fixed instant the cases' SYSDATE gives, on both drivers.
const TDateTime kNow = EncodeDateTime(2025, 3, 12, 8, 9, 10);
// Must name the same instant as kNow: the server sessions get this text, while the embedded
// driver's clock is set from kNow.
const char* const kNowText = "2025-03-12 08:09:10";

}  // namespace

// One database per test program on the throw-away server, owned by a role of its own that is no
// superuser (as a DBA's createdb leaves it), with the schema installed by that role; and the
// embedded driver beside it.
class CompatSchemaTest : public ::testing::Test {
protected:
    // Runs once for the suite, because creating a database and installing the schema for every
    // test would be slow. The administrator's session creates the role and its databases; the
    // sessions from Open belong to that role.
    static void SetUpTestSuite() {
        const char* server = std::getenv("VORNA_PG_TEST");
        // Without a server nothing is created and pg_ stays null, which is what SetUp looks at to
        // skip each test.
        if (!server || !*server) return;
        serverInfo_ = server;
        // The process id keeps test programs running at the same time out of each other's database
        // and role.
        name_ = "vorna_compat_" + std::to_string(getpid());
        admin_ = std::make_unique<PgSession>(serverInfo_);
        admin_->Exec("SET client_min_messages = warning");
        // Clears what an interrupted run with the same process id may have left. The database goes
        // before the role, since a role that owns a database cannot be dropped. Each command is
        // sent by itself because the server refuses to create or drop a database inside a
        // transaction.
        admin_->Exec("DROP DATABASE IF EXISTS " + name_);
        admin_->Exec("DROP ROLE IF EXISTS " + name_);
        admin_->Exec("CREATE ROLE " + name_ + " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE");
        // template0 is the template that allows an encoding other than the server's default, so
        // UTF8 can be asked for whatever that default is.
        admin_->Exec("CREATE DATABASE " + name_ + " OWNER " + name_ + " ENCODING 'UTF8' TEMPLATE template0");
        pg_ = Open(name_);
        pg_->Exec(std::string(postgres::CompatSchemaSql()));
    }
    // The order matters: the suite's own session closes first, then the databases go, then the
    // role that owns them, and the administrator's session last. FORCE ends sessions still
    // connected to a database, which would otherwise block the drop. With no server there is no
    // administrator and nothing to drop.
    static void TearDownTestSuite() {
        pg_.reset();
        if (admin_) {
            admin_->Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            for (const std::string& extra : extraDatabases_) admin_->Exec("DROP DATABASE IF EXISTS " + extra + " WITH (FORCE)");
            admin_->Exec("DROP ROLE IF EXISTS " + name_);
        }
        admin_.reset();
    }
    // A session of the schema's owner on a database of the server, set up as the server driver
    // sets its sessions up.
    static std::unique_ptr<PgSession> Open(const std::string& database) {
        // The settings are appended to the text of VORNA_PG_TEST, so that text must be in the
        // keyword=value form.
        auto s = std::make_unique<PgSession>(serverInfo_ + " dbname=" + database + " user=" + name_ + " client_encoding=UTF8");
        s->Exec("SET client_min_messages = warning");
        // Naming pg_catalog after vorna_ora makes the schema's functions and operators win over
        // built-in ones with the same name and argument types; left out, pg_catalog would be
        // searched first. The path is accepted even when vorna_ora does not exist yet, so a
        // session can be opened on an empty database and then install the schema.
        s->Exec("SET search_path = vorna_ora, pg_catalog, public");
        // The last argument, false, makes the values last for the session and not just for this
        // transaction. They match the name and number SetUp gives the embedded connection, so USER
        // and UID agree.
        s->Exec("SELECT set_config('vorna.user', 'ANA', false), set_config('vorna.uid', '7', false)");
        s->Exec(std::string("SELECT set_config('vorna.sysdate', '") + kNowText + "', false)");
        return s;
    }
    // A fresh database of the same owner, dropped with the suite.
    static std::string NewDatabase(const std::string& suffix, const std::string& options = "") {
        // The suffix follows the suite's own name, so these databases are as separate between
        // programs as the main one. The administrator's session creates them, because the role
        // itself may not.
        const std::string db = name_ + "_" + suffix;
        admin_->Exec("DROP DATABASE IF EXISTS " + db);
        admin_->Exec("CREATE DATABASE " + db + " OWNER " + name_ + " TEMPLATE template0 " + options);
        // Noted only once the database exists; TearDownTestSuite drops the ones in this list
        // before the role.
        extraDatabases_.push_back(db);
        return db;
    }

    void SetUp() override {
        if (!pg_) GTEST_SKIP() << "VORNA_PG_TEST is not set: run under scripts/pg-test-server run -- ...";
        // The embedded database is new for each test, while the server's is shared by the whole
        // suite. A test that creates tables or changes the schema on the server has to put things
        // back itself.
        sqlite_ = OpenSqliteConnection(":memory:");
        sqlite_->SetUserName("ANA", 7);
        // The clock is set by a free function and not on the connection, so TearDown has to reset
        // it for the tests that follow.
        SetServerClock(kNow);
    }
    void TearDown() override {
        ResetServerClock();
        sqlite_.reset();
    }

    // The first value of an Oracle statement on the embedded driver, or its error.
    Outcome Sqlite(const std::string& sql, const std::vector<DbValue>& binds = {}) {
        try {
            // Errors from preparing, binding and stepping all end in the same catch, so a
            // statement refused early and one that fails on its row are reported alike.
            auto st = sqlite_->Prepare(sql);
            // Bind counts positions from 1, the vector from 0.
            for (size_t i = 0; i < binds.size(); ++i) st->Bind(static_cast<int>(i) + 1, binds[i]);
            if (!st->Step()) return {"no row", ""};
            DbValue v;
            st->ReadColumn(0, v);
            return {Shown(v), ""};
        } catch (const Exception& e) {
            return {"", e.Message()};
        }
    }

    // An expression on both drivers (`oracle` on the embedded one, `postgres` on the server; null:
    // the same text) is `want`, or fails on both with the message the server gives, which holds
    // `wantError` ("ORA-01843").
    void Check(const char* oracle, const char* postgres, const std::string& want, const std::string& wantError = "") {
        // The server text differs only where the server driver would send something else, as with
        // ora_trim for TRIM. Both statements read from dual, which the schema therefore has to
        // offer as well.
        const std::string pgExpr = postgres ? postgres : oracle;
        const Outcome lite = Sqlite(std::string("select ") + oracle + " from dual");
        const Outcome server = pg_->Value("select " + pgExpr + " from dual");
        // With an error expected, want is not looked at, so the callers leave it empty.
        if (wantError.empty()) {
            EXPECT_TRUE(lite.error.empty() && Alike(lite.value, want)) << oracle << ": SQLite " << lite.value << lite.error;
            EXPECT_TRUE(server.error.empty() && Alike(server.value, want))
                << pgExpr << ": PostgreSQL " << server.value << server.error;
            return;
        }
        // This line proves that the server failed with the expected code. The next one then asks
        // for the server's whole message inside the embedded driver's, so the wording has to agree
        // too and not just the number.
        EXPECT_NE(server.error.find(wantError), std::string::npos) << pgExpr << ": PostgreSQL " << server.value << server.error;
        EXPECT_NE(lite.error.find(server.error), std::string::npos)
            << oracle << ": SQLite " << lite.value << lite.error << " / PostgreSQL " << server.error;
    }
    // An expression on the server alone is `want`, or fails with `wantError`.
    void CheckServer(const char* postgres, const std::string& want, const std::string& wantError = "") {
        // For what the two drivers do not share. There is no dual here, so the expression stands
        // alone.
        const Outcome server = pg_->Value(std::string("select ") + postgres);
        if (wantError.empty())
            EXPECT_TRUE(server.error.empty() && Alike(server.value, want)) << postgres << ": " << server.value << server.error;
        else
            EXPECT_NE(server.error.find(wantError), std::string::npos) << postgres << ": " << server.value << server.error;
    }
    // Both drivers give the same value, or the same error.
    void Same(const std::string& oracle, const std::string& postgres) {
        // Has no expected value: the embedded driver's result is the reference. That suits the
        // tests that cross long lists of values and models, where writing each result by hand
        // would not be practical.
        const Outcome lite = Sqlite("select " + oracle + " from dual");
        const Outcome server = pg_->Value("select " + postgres + " from dual");
        if (server.error.empty()) {
            EXPECT_TRUE(lite.error.empty() && Alike(lite.value, server.value))
                << oracle << ": SQLite " << lite.value << lite.error << " / PostgreSQL " << server.value;
        } else {
            // When only the server fails, the embedded driver's error is empty and cannot contain
            // the message, so a disagreement about failing is caught as well.
            EXPECT_NE(lite.error.find(server.error), std::string::npos)
                << oracle << ": SQLite " << lite.value << lite.error << " / PostgreSQL " << server.error;
        }
    }

    // The static fields belong to the suite and live from SetUpTestSuite to TearDownTestSuite;
    // sqlite_ belongs to one test.
    static std::string serverInfo_;
    static std::string name_;
    static std::vector<std::string> extraDatabases_;
    static std::unique_ptr<PgSession> admin_;
    static std::unique_ptr<PgSession> pg_;
    std::unique_ptr<TDbConnection> sqlite_;
};

std::string CompatSchemaTest::serverInfo_;
std::string CompatSchemaTest::name_;
std::vector<std::string> CompatSchemaTest::extraDatabases_;
std::unique_ptr<PgSession> CompatSchemaTest::admin_;
std::unique_ptr<PgSession> CompatSchemaTest::pg_;

struct CompatCase {
    const char* oracle;
    const char* postgres;   // the server driver's text of it; null: the same
    const char* want;
};

// Oracle treats an empty text as null, so SUBSTR('abc', 5) and a TRIM of blanks expect null.
// PostgreSQL keeps the two apart, which is why literals written '' appear as null in the server's
// text. Negative positions count from the end: SUBSTR('abcdef', -3, 2) starts at d and gives 'de',
// and INSTR('banana', 'an', -1) searches backwards and finds 4. Fractions in positions and lengths
// are cut, so 2.7 and 2.9 both act as 2.
TEST_F(CompatSchemaTest, TextsAsOracleHasThem) {
    const CompatCase cases[] = {
        {"'a' || null || 'b'", nullptr, "T ab"},
        {"null || ''", "null || null", "null"},
        {"'a' || 1.5", nullptr, "T a1,5"},
        {"'n=' || 0.5 || '/' || -0.5", nullptr, "T n=,5/-,5"},
        {"'x' || 7 || 'y'", nullptr, "T x7y"},
        {"7 || 'x'", nullptr, "T 7x"},
        {"'d=' || to_date('05/03/2024 10:00', 'dd/mm/yyyy hh24:mi')", nullptr, "T d=05/03/2024"},
        {"to_date('05/03/2024', 'dd/mm/yyyy') || '!'", nullptr, "T 05/03/2024!"},
        {"nvl(null || null, 'vazio')", nullptr, "T vazio"},
        {"UPPER('ção')", nullptr, "T ÇÃO"},
        {"lower('ÁGUA')", nullptr, "T água"},
        {"upper('straße ÿ œ')", nullptr, "T STRAßE Ÿ Œ"},
        {"lower('İI Ÿ')", nullptr, "T İi ÿ"},
        {"initcap('joão DA silva-2x')", nullptr, "T João Da Silva-2x"},
        {"upper('')", "upper(null)", "null"},
        {"SUBSTR('abcdef', 0, 2)", nullptr, "T ab"},
        {"SUBSTR('abcdef', -3, 2)", nullptr, "T de"},
        {"SUBSTR('abcdef', -3)", nullptr, "T def"},
        {"SUBSTR('ação', 2, 2)", nullptr, "T çã"},
        {"SUBSTR('abc', 5)", nullptr, "null"},
        {"SUBSTR('abc', -5)", nullptr, "null"},
        {"SUBSTR('abc', 2, 0)", nullptr, "null"},
        {"SUBSTR('abcdef', 2.7, 2.9)", nullptr, "T bc"},
        {"SUBSTR(12345, 2, 3)", nullptr, "T 234"},
        {"SUBSTR(1.5, 1)", nullptr, "T 1,5"},
        {"INSTR('banana', 'an')", nullptr, "N 2"},
        {"INSTR('banana', 'an', 1, 2)", nullptr, "N 4"},
        {"INSTR('banana', 'an', -1)", nullptr, "N 4"},
        {"INSTR('banana', 'an', -3, 2)", nullptr, "N 0"},
        {"INSTR('banana', 'a', 3)", nullptr, "N 4"},
        {"INSTR('banana', 'a', 0)", nullptr, "N 0"},
        {"INSTR('banana', 'x')", nullptr, "N 0"},
        {"INSTR('ação', 'ão')", nullptr, "N 3"},
        {"LPAD('7', 3, '0')", nullptr, "T 007"},
        {"LPAD('12345', 3)", nullptr, "T 123"},
        {"LPAD(42, 5, '0')", nullptr, "T 00042"},
        {"LPAD(1.5, 5, '0')", nullptr, "T 001,5"},
        {"LPAD('ab', 5, 'xy')", nullptr, "T xyxab"},
        {"LPAD('x', 3.9, '*')", nullptr, "T **x"},
        {"LPAD('x', 0)", nullptr, "null"},
        {"RPAD('Dinheiro',12,' ') || '|'", nullptr, "T Dinheiro    |"},
        {"RPAD('Transferência',5)", nullptr, "T Trans"},
        {"RPAD('ação',6,'*')", nullptr, "T ação**"},
        {"RPAD('ab',7,'xy')", nullptr, "T abxyxyx"},
        {"RPAD('abc',4.7) || '|'", nullptr, "T abc |"},
        {"RPAD(12.5,6,'0')", nullptr, "T 12,500"},
        {"RPAD(TO_DATE('05/03/2025','DD/MM/YYYY'),12,'*')", nullptr, "T 05/03/2025**"},
        {"NVL(RPAD(NULL,5,' '),'nulo')", nullptr, "T nulo"},
        {"NVL(RPAD('abc',0),'nulo')", nullptr, "T nulo"},
        {"NVL(RPAD('abc',5,''),'nulo')", "NVL(RPAD('abc',5,NULL),'nulo')", "T nulo"},
        {"'Tipo: '||rpad(NULL,30,' ')", nullptr, "T Tipo: "},
        {"TRIM('  x  ')", "ora_trim('  x  ')", "T x"},
        {"TRIM('   ')", "ora_trim('   ')", "null"},
        {"LTRIM('0012', '0')", nullptr, "T 12"},
        {"LTRIM('  x ')", nullptr, "T x "},
        {"LTRIM('000', '0')", nullptr, "null"},
        {"RTRIM('x  ')", nullptr, "T x"},
        {"RTRIM('xyxy', 'y')", nullptr, "T xyx"},
        {"REPLACE('a.b.c', '.')", nullptr, "T abc"},
        {"REPLACE('a.b.c', '.', '-')", nullptr, "T a-b-c"},
        {"REPLACE('abc', null, 'x')", nullptr, "T abc"},
        {"REPLACE('abc', 'b', null)", nullptr, "T ac"},
        {"REPLACE('aaa', 'a')", nullptr, "null"},
        {"REPLACE('abc', '')", "REPLACE('abc', NULL)", "T abc"},
        {"LENGTH('ação')", nullptr, "N 4"},
        {"LENGTH(12.5)", nullptr, "N 4"},
        {"LENGTH('')", "LENGTH(NULL)", "null"},
        {"ASCII('A') || CHR(66)", nullptr, "T 65B"},
        {"CHR(128) || CHR(150) || CHR(233) || CHR(8364)", nullptr, "T €–é€"},
        {"ASCII('€')", nullptr, "N 128"},
        {"ASCII('é')", nullptr, "N 233"},
        {"ASCII('Ωx')", nullptr, "N 937"},
        {"TO_CHAR('abc')", nullptr, "T abc"},
        {"TO_CHAR('1300,5','FM99G999G990D00')", nullptr, "T 1.300,50"},
    };
    // Where blanks at the end matter, the case adds a bar to show them: padding 'abc' to 4.7 gives
    // four characters, "abc |". Accented letters count as one character each, so LENGTH('ação') is
    // 4 and not its number of bytes.
    for (const CompatCase& c : cases) Check(c.oracle, c.postgres, c.want);
}

// Dividing two whole numbers must not cut the result: 5 / 100 is 0,05, where both databases' own
// integer division gives 0. ROUND takes halves away from zero (2.5 to 3, -2.5 to -3), TRUNC goes
// towards zero, and MOD keeps the sign of its first argument and returns it unchanged for a zero
// divisor. TO_CHAR(5, '09') has a blank in front, the place of the sign, which FM removes; 123
// does not fit '99' and becomes ###.
TEST_F(CompatSchemaTest, NumbersAsOracleHasThem) {
    const CompatCase cases[] = {
        {"5 / 100", nullptr, "N 0,05"},
        {"2 + 7 / 2 * 3", nullptr, "N 12,5"},
        {"10 / 4 / 5", nullptr, "N 0,5"},
        {"(1 + 2) / 2", nullptr, "N 1,5"},
        {"6 / 3", nullptr, "N 2"},
        {"1 / 3", nullptr, "N 0,333333333333333"},
        {"TO_CHAR(5)", nullptr, "T 5"},
        {"TO_CHAR(-12)", nullptr, "T -12"},
        {"TO_CHAR(2.5)", nullptr, "T 2,5"},
        {"TO_CHAR(0.5)", nullptr, "T ,5"},
        {"TO_CHAR(-0.5)", nullptr, "T -,5"},
        {"TO_CHAR(0)", nullptr, "T 0"},
        {"TO_CHAR(1234567890123456789)", nullptr, "T 1234567890123456789"},
        {"TO_CHAR(TO_NUMBER('1234567890123456789'))", nullptr, "T 1234567890123456789"},
        {"TO_CHAR(1234.5,'FM99G999G990D00')", nullptr, "T 1.234,50"},
        {"TO_CHAR(0,'FM99G999G990D00')", nullptr, "T 0,00"},
        {"TO_CHAR(-1234567.891,'FM999G999G990D00')", nullptr, "T -1.234.567,89"},
        {"TO_CHAR(5,'09')", nullptr, "T  05"},
        {"TO_CHAR(5,'fm00')", nullptr, "T 05"},
        {"TO_CHAR(123,'99')", nullptr, "T ###"},
        {"TO_CHAR(12.5,'999D99')", nullptr, "T   12,50"},
        {"TO_CHAR(1, 'FM9990D000')", nullptr, "T 1,000"},
        {"TO_CHAR(2.345,'FM99G999G990D00')", nullptr, "T 2,35"},
        {"TO_CHAR(99999999.99,'FM99G999G990D00')", nullptr, "T 99.999.999,99"},
        {"TO_CHAR(-800,'FM99G999G990D00')", nullptr, "T -800,00"},
        {"TO_CHAR(1300,'FM99G999G990D00','NLS_NUMERIC_CHARACTERS='',.''')", nullptr, "T 1.300,00"},
        {"TO_CHAR(null, 'FM9990D00')", nullptr, "null"},
        {"TO_CHAR(7, null)", nullptr, "T 7"},
        {"TO_NUMBER('12,5') * 2", nullptr, "N 25"},
        {"TO_NUMBER('1.234,56','999G999D99')", nullptr, "N 1234,56"},
        {"TO_NUMBER('1,234.56','9,999.99')", nullptr, "N 1234,56"},
        {"TO_NUMBER(' -0,5 ')", nullptr, "N -0,5"},
        {"TO_NUMBER(',5')", nullptr, "N 0,5"},
        {"TO_NUMBER('$12')", nullptr, "N 12"},
        {"TO_NUMBER('1,5e3')", nullptr, "N 1500"},
        {"TO_NUMBER('   ')", nullptr, "null"},
        {"TO_NUMBER(7)", nullptr, "N 7"},
        {"TO_NUMBER('7', '9', 'NLS_NUMERIC_CHARACTERS='',.''')", nullptr, "N 7"},
        {"TRUNC(15.79, 1)", nullptr, "N 15,7"},
        {"TRUNC(-15.79)", nullptr, "N -15"},
        {"TRUNC(45726.75) - 1", nullptr, "N 45725"},
        {"TRUNC(-0.25)", nullptr, "N 0"},
        {"TRUNC(1259, -2)", nullptr, "N 1200"},
        {"TRUNC(5)", nullptr, "N 5"},
        {"TRUNC('7.5')", nullptr, "N 7"},
        {"ROUND(7.0, 2)", nullptr, "N 7"},
        {"ROUND(2.5)", nullptr, "N 3"},
        {"ROUND(-2.5)", nullptr, "N -3"},
        {"ROUND(9.755, 2)", nullptr, "N 9,76"},
        {"ROUND(1234.5678, 2)", nullptr, "N 1234,57"},
        {"ROUND(1250, -2)", nullptr, "N 1300"},
        {"ROUND(5, 2)", nullptr, "N 5"},
        {"ROUND('2,5')", nullptr, "N 3"},
        {"ROUND(2.345, 2.9)", nullptr, "N 2,35"},
        {"MOD(10, 3)", nullptr, "N 1"},
        {"MOD(5, 0)", nullptr, "N 5"},
        {"MOD(-7, 3)", nullptr, "N -1"},
        {"MOD(7.5, 2)", nullptr, "N 1,5"},
        {"ABS(-4)", nullptr, "N 4"},
        {"ABS('-2,5')", nullptr, "N 2,5"},
        {"FLOOR(-1.5)", nullptr, "N -2"},
        {"CEIL(1.2)", nullptr, "N 2"},
        {"SIGN(-3)", nullptr, "N -1"},
        {"POWER(2, 10)", nullptr, "N 1024"},
        {"SQRT(16)", nullptr, "N 4"},
    };
    // The 19-digit numbers go through TO_CHAR so that they are compared as text: a double cannot
    // hold every digit of 1234567890123456789, and as numbers a rounded value would pass within
    // the tolerance.
    for (const CompatCase& c : cases) Check(c.oracle, c.postgres, c.want);
}

// A number given as text in arithmetic and comparisons is read as a number, as Oracle reads it
// with the session's decimal comma. The embedded driver leaves these to SQLite's own rules
// ('12,5' + 1 is 13 there, the text '10' is not the number 10), so they are checked on the server
// against Oracle's results.
TEST_F(CompatSchemaTest, NumbersGivenAsTextMixWithNumbersAsOracleMixesThem) {
    // The texts mostly come from SUBSTR, because PostgreSQL gives a quoted literal no type of its
    // own and could read it straight as a number. SUBSTR('x12,5', 2) is a real text, '12,5', so
    // adding 1 has to go through the schema's operators to give 13,5. Comma and point are both
    // accepted: '9' plus '0.5' is 9,5. Between two texts the order is that of texts, so '9' < '10'
    // is false.
    const CompatCase cases[] = {
        {nullptr, "SUBSTR('x12,5', 2) + 1", "N 13,5"},
        {nullptr, "2 * SUBSTR('x12,5', 2)", "N 25"},
        {nullptr, "10 - SUBSTR('x2', 2)", "N 8"},
        {nullptr, "SUBSTR('x9', 2) / 2", "N 4,5"},
        {nullptr, "SUBSTR('x9', 2) + SUBSTR('x0.5', 2)", "N 9,5"},
        {nullptr, "SUBSTR('x9', 2) * SUBSTR('x2', 2) - SUBSTR('x1', 2) / SUBSTR('x4', 2)", "N 17,75"},
        {nullptr, "'1' + '2'", "N 3"},
        {nullptr, "case when SUBSTR('x10', 2) = 10 then 'sim' else 'nao' end", "T sim"},
        {nullptr, "case when 10.0 = SUBSTR('x10', 2) then 'sim' else 'nao' end", "T sim"},
        {nullptr, "case when SUBSTR('x010', 2) <> 10 then 'sim' else 'nao' end", "T nao"},
        {nullptr, "case when SUBSTR('x9', 2) < 10 then 'sim' else 'nao' end", "T sim"},
        {nullptr, "case when 3 >= SUBSTR('x3', 2) then 'sim' else 'nao' end", "T sim"},
        {nullptr, "case when SUBSTR('x2,5', 2) > 2 then 'sim' else 'nao' end", "T sim"},
        // Two texts still compare as texts.
        {nullptr, "case when SUBSTR('x9', 2) < SUBSTR('x10', 2) then 'sim' else 'nao' end", "T nao"},
    };
    for (const CompatCase& c : cases) CheckServer(c.postgres, c.want);
    // A text that is no number raises Oracle's error both in arithmetic and in a comparison; the
    // comparison does not just turn out false.
    CheckServer("SUBSTR('x5', 2) + SUBSTR('xa', 2)", "", "ORA-01722: invalid number");
    CheckServer("case when SUBSTR('xa', 2) = 1 then 1 end", "", "ORA-01722: invalid number");
}

TEST_F(CompatSchemaTest, DatesAsOracleHasThem) {
    // A Tuesday afternoon with every part different, so that swapped fields or a wrong cut show up
    // in the result.
    const std::string d = "to_date('05/03/2024 14:07:09', 'dd/mm/yyyy hh24:mi:ss')";
    struct Case {
        // Held as std::string because many cases are joined from pieces, and a pointer into such a
        // temporary would not outlive the line.
        std::string oracle;
        const char* want;
    };
    // Weeks start on Sunday, so truncating Tuesday 05/03/2024 to 'D' gives 03/03. ADD_MONTHS clips
    // to the month's length, 31/01 to 29/02, and keeps a last day last, 29/02 to 31/03.
    // MONTHS_BETWEEN counts odd days in thirty-firsts: 15/03 against 01/02 is 1 + 14/31 = 1,4516.
    // Missing date parts come from the fixed clock: '05/03' gets the year 2025, and a time alone
    // gets 01/03/2025. With two-digit years, 'rr' reads 75 as 1975 and 'yy' as 2075.
    const Case cases[] = {
        {"to_date('10/01/2024','dd/mm/yyyy') - to_date('01/01/2024','dd/mm/yyyy')", "N 9"},
        {"to_date('01/01/2024 18:00','dd/mm/yyyy hh24:mi') - to_date('01/01/2024','dd/mm/yyyy')", "N 0,75"},
        {"to_date('31/01/2024','dd/mm/yyyy') + 1", "D 01/02/2024 00:00:00"},
        {"2 + to_date('31/01/2024','dd/mm/yyyy') - 1", "D 01/02/2024 00:00:00"},
        {"to_date('31/01/2024','dd/mm/yyyy') - 0.5", "D 30/01/2024 12:00:00"},
        {"to_date('31/01/2024','dd/mm/yyyy') + 1 / 24", "D 31/01/2024 01:00:00"},
        {"trunc(" + d + ")", "D 05/03/2024 00:00:00"},
        {"trunc(" + d + ", 'MM')", "D 01/03/2024 00:00:00"},
        {"trunc(" + d + ", 'yyyy')", "D 01/01/2024 00:00:00"},
        {"trunc(" + d + ", 'Q')", "D 01/01/2024 00:00:00"},
        {"trunc(" + d + ", 'HH24')", "D 05/03/2024 14:00:00"},
        {"trunc(" + d + ", 'MI')", "D 05/03/2024 14:07:00"},
        {"trunc(" + d + ", 'D')", "D 03/03/2024 00:00:00"},
        {"trunc(" + d + ", ' day ')", "D 03/03/2024 00:00:00"},
        {"trunc(" + d + ", null)", "D 05/03/2024 00:00:00"},
        {"round(" + d + ")", "D 06/03/2024 00:00:00"},
        {"round(to_date('15/08/2024 11:59','dd/mm/yyyy hh24:mi'))", "D 15/08/2024 00:00:00"},
        {"round(to_date('15/08/2024','dd/mm/yyyy'), 'MM')", "D 01/08/2024 00:00:00"},
        {"round(to_date('16/08/2024','dd/mm/yyyy'), 'MM')", "D 01/09/2024 00:00:00"},
        {"round(to_date('30/06/2024','dd/mm/yyyy'), 'YYYY')", "D 01/01/2024 00:00:00"},
        {"round(to_date('01/07/2024','dd/mm/yyyy'), 'YYYY')", "D 01/01/2025 00:00:00"},
        {"round(to_date('15/05/2024','dd/mm/yyyy'), 'Q')", "D 01/04/2024 00:00:00"},
        {"round(to_date('16/05/2024','dd/mm/yyyy'), 'Q')", "D 01/07/2024 00:00:00"},
        {"round(" + d + ", 'D')", "D 03/03/2024 00:00:00"},
        {"round(to_date('09/03/2024 13:00','dd/mm/yyyy hh24:mi'), 'D')", "D 10/03/2024 00:00:00"},
        {"round(" + d + ", 'HH')", "D 05/03/2024 14:00:00"},
        {"round(to_date('05/03/2024 14:30','dd/mm/yyyy hh24:mi'), 'HH')", "D 05/03/2024 15:00:00"},
        {"round(" + d + ", 'MI')", "D 05/03/2024 14:07:00"},
        {"add_months(to_date('31/01/2024','dd/mm/yyyy'), 1)", "D 29/02/2024 00:00:00"},
        {"add_months(to_date('29/02/2024','dd/mm/yyyy'), 1)", "D 31/03/2024 00:00:00"},
        {"add_months(to_date('30/04/2024 10:00','dd/mm/yyyy hh24:mi'), -2)", "D 29/02/2024 10:00:00"},
        {"add_months(" + d + ", 1.9)", "D 05/04/2024 14:07:09"},
        {"add_months(" + d + ", -14)", "D 05/01/2023 14:07:09"},
        {"last_day(" + d + ")", "D 31/03/2024 14:07:09"},
        {"last_day(to_date('10/02/2023','dd/mm/yyyy'))", "D 28/02/2023 00:00:00"},
        {"months_between(to_date('31/03/2024','dd/mm/yyyy'), to_date('29/02/2024','dd/mm/yyyy'))", "N 1"},
        {"months_between(to_date('15/03/2024','dd/mm/yyyy'), to_date('15/01/2024','dd/mm/yyyy'))", "N 2"},
        {"months_between(to_date('15/03/2024','dd/mm/yyyy'), to_date('01/02/2024','dd/mm/yyyy'))", "N 1,45161290322581"},
        {"months_between(to_date('01/02/2024','dd/mm/yyyy'), to_date('15/03/2024 12:00','dd/mm/yyyy hh24:mi'))",
         "N -1,46774193548387"},
        {"to_char(" + d + ", 'dd/mm/yyyy hh24:mi:ss')", "T 05/03/2024 14:07:09"},
        {"to_char(" + d + ")", "T 05/03/2024"},
        {"to_char(" + d + ", 'ddd d')", "T 065 3"},
        {"to_char(" + d + ", 'FMMonth')", "T Março"},
        {"to_char(" + d + ", 'MON/yy')", "T MAR/24"},
        {"to_char(" + d + ", 'Day, dd \"de\" month') || '|'", "T Terça-feira  , 05 de março    |"},
        {"to_char(" + d + ", 'fmDY dd/mm hh:mi AM')", "T TER 5/3 2:7 PM"},
        {"to_char(" + d + ", 'HH12 a.m. J Q WW W')", "T 02 p.m. 2460375 1 10 1"},
        {"to_char(" + d + ", 'SSSSS YYY Y')", "T 50829 024 4"},
        {"to_char(" + d + ", 'FMDD/FMMM/YYYY')", "T 5/03/2024"},
        {"to_char(" + d + ", 'YYYYMMDDHH24MISS')", "T 20240305140709"},
        {"to_char(" + d + ", 'FM')", "null"},
        {"to_char(" + d + ", null)", "T 05/03/2024"},
        {"TO_CHAR(TO_DATE('20/03/2025','DD/MM/YYYY'),'MONTH','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "T MARÇO    |"},
        {"TO_CHAR(TO_DATE('20/03/2025','DD/MM/YYYY'),'Month','nls_date_language = portuguese') || '|'", "T Março    |"},
        {"TO_CHAR(TO_DATE('20/03/2025','DD/MM/YYYY'),'MONTH','NLS_DATE_LANGUAGE=''BRAZILIAN PORTUGUESE''') || '|'",
         "T MARÇO    |"},
        {"TO_CHAR(TO_DATE('20/03/2025','DD/MM/YYYY'),'DAY','NLS_DATE_LANGUAGE=PORTUGUESE') || '|'", "T QUINTA-FEIRA |"},
        {"TO_CHAR(TO_DATE('01/05/2025','DD/MM/YYYY'),'MONTH') || '|'", "T MAIO     |"},
        {"TO_CHAR(TO_DATE('10/02/2025','DD/MM/YYYY'),'MONTH') || '|'", "T FEVEREIRO|"},
        {"TO_CHAR(TO_DATE('05/03/2025 14:30','DD/MM/YYYY HH24:MI'),'dd/mm/rrrr')", "T 05/03/2025"},
        {"to_date('05/03/24','DD/MM/RRRR')", "D 05/03/2024 00:00:00"},
        {"to_date('5/3/1975','dd/mm/rrrr')", "D 05/03/1975 00:00:00"},
        {"to_date('05/03/75','dd/mm/rr')", "D 05/03/1975 00:00:00"},
        {"to_date('05/03/75','dd/mm/yy')", "D 05/03/2075 00:00:00"},
        {"to_date('5 dezembro 2024','DD MONTH YYYY')", "D 05/12/2024 00:00:00"},
        {"to_date('5-dez-2024','DD-MON-YYYY')", "D 05/12/2024 00:00:00"},
        {"to_date('05 Dec 2024','DD MON YYYY')", "D 05/12/2024 00:00:00"},
        {"to_date('05 março 2024','DD MONTH YYYY')", "D 05/03/2024 00:00:00"},
        {"to_date('05/03','dd/mm')", "D 05/03/2025 00:00:00"},
        {"to_date('14:30','hh24:mi')", "D 01/03/2025 14:30:00"},
        {"to_date('05/03/2024 02:15 PM','dd/mm/yyyy hh:mi am')", "D 05/03/2024 14:15:00"},
        {"to_date('05/03/2024 12:15 a.m.','dd/mm/yyyy hh12:mi a.m.')", "D 05/03/2024 00:15:00"},
        {"to_date('ter 05/03/2024','dy dd/mm/yyyy')", "D 05/03/2024 00:00:00"},
        {"to_date('2024 065','yyyy ddd')", "D 05/03/2024 00:00:00"},
        {"to_date('2460375','j')", "D 05/03/2024 00:00:00"},
        {"to_date('20240305','yyyymmdd')", "D 05/03/2024 00:00:00"},
        {"to_date('05.03.2024','dd/mm/yyyy')", "D 05/03/2024 00:00:00"},
        {"to_date('05/03/2024 x','dd/mm/yyyy \"x\"')", "D 05/03/2024 00:00:00"},
        {"to_date('05/03/2024 10:11:12')", "D 05/03/2024 10:11:12"},
        {"to_date('05/03/2024', 'dd/mm/yyyy', 'NLS_DATE_LANGUAGE=PORTUGUESE')", "D 05/03/2024 00:00:00"},
        {"to_date(" + d + ")", "D 05/03/2024 00:00:00"},
        {"to_date(" + d + ", 'dd/mm/rrrr')", "D 05/03/2024 00:00:00"},
        {"to_date(null, 'dd/mm/yyyy')", "null"},
    };
    // No separate server text is needed: each of these expressions is sent to the server as it
    // stands.
    for (const Case& c : cases) Check(c.oracle.c_str(), nullptr, c.want);
}

// PostgreSQL's own GREATEST and LEAST skip nulls, where Oracle gives null if any argument is, so
// the server text calls ora_greatest and ora_least. The first argument sets the type: greatest(1,
// '5') compares numbers and gives 5, while greatest('10', '9') compares texts and gives '9'. USER,
// UID and SYSDATE become calls that read what Open stored in the session.
TEST_F(CompatSchemaTest, NullsChoicesAndTheSession) {
    const CompatCase cases[] = {
        {"nvl(null, 'x')", nullptr, "T x"},
        {"nvl('', 5)", "nvl(null, 5)", "N 5"},
        {"nvl(2.5, 0)", nullptr, "N 2,5"},
        {"nvl(null, to_date('05/03/2024','dd/mm/yyyy'))", nullptr, "D 05/03/2024 00:00:00"},
        {"nvl2(null, 'a', 'b')", nullptr, "T b"},
        {"nvl2('x', 1, 2)", nullptr, "N 1"},
        {"nvl2(3, 'tem', null)", nullptr, "T tem"},
        {"greatest(3, 10, 2)", "ora_greatest(3, 10, 2)", "N 10"},
        {"greatest(2, 7)", "ora_greatest(2, 7)", "N 7"},
        {"least('b', 'a', 'c')", "ora_least('b', 'a', 'c')", "T a"},
        {"least(1.5, 1, 7)", "ora_least(1.5, 1, 7)", "N 1"},
        {"greatest(1, null, 3)", "ora_greatest(1, null, 3)", "null"},
        {"least(null, 1)", "ora_least(null, 1)", "null"},
        {"greatest(1, '5')", "ora_greatest(1, '5')", "N 5"},
        {"greatest('10', '9')", "ora_greatest('10', '9')", "T 9"},
        {"greatest(to_date('05/03/2024','dd/mm/yyyy'), to_date('05/03/2024','dd/mm/yyyy') - 1)",
         "ora_greatest(to_date('05/03/2024','dd/mm/yyyy'), to_date('05/03/2024','dd/mm/yyyy') - 1)", "D 05/03/2024 00:00:00"},
        {"user", "ora_user()", "T ANA"},
        {"uid", "ora_uid()", "N 7"},
        {"sysdate", "ora_sysdate()", "D 12/03/2025 08:09:10"},
        {"trunc(sysdate) - 1", "trunc(ora_sysdate()) - 1", "D 11/03/2025 00:00:00"},
        {"dummy", nullptr, "T X"},
    };
    for (const CompatCase& c : cases) Check(c.oracle, c.postgres, c.want);
}

// The errors the functions raise: the same ORA code and text on both drivers.
TEST_F(CompatSchemaTest, BadValuesRaiseTheSameOracleErrors) {
    // Here want holds the ORA code. Several cases are near misses of texts that do convert:
    // '1.234,56' fails without a model because of its grouping point, yet is read with
    // '999G999D99'. In '31/02/2024' each number is in range by itself, and it is the day of that
    // month that does not exist.
    const CompatCase cases[] = {
        {"to_number('abc')", nullptr, "ORA-01722"},
        {"to_number('1.234,56')", nullptr, "ORA-01722"},
        {"to_number('1,5,5')", nullptr, "ORA-01722"},
        {"to_number('12x', '999')", nullptr, "ORA-01722"},
        {"to_date('31/02/2024','dd/mm/yyyy')", nullptr, "ORA-01847"},
        {"to_date('10/13/2024','dd/mm/yyyy')", nullptr, "ORA-01843"},
        {"to_date('05 foo 2024','dd month yyyy')", nullptr, "ORA-01843"},
        {"to_date('x','dd')", nullptr, "ORA-01858"},
        {"to_date('01/01/2024 9','dd/mm/yyyy')", nullptr, "ORA-01830"},
        {"to_date('13','hh')", nullptr, "ORA-01849"},
        {"to_date('25','hh24')", nullptr, "ORA-01850"},
        {"to_date('61','mi')", nullptr, "ORA-01851"},
        {"to_date('61','ss')", nullptr, "ORA-01852"},
        {"to_date('0000','yyyy')", nullptr, "ORA-01841"},
        {"to_date('1','q')", nullptr, "ORA-01821"},
        {"to_char(sysdate,'dd/xx')", "to_char(ora_sysdate(),'dd/xx')", "ORA-01821"},
        {"trunc(sysdate,'XX')", "trunc(ora_sysdate(),'XX')", "ORA-01899"},
        {"TO_CHAR(SYSDATE,'MONTH','NLS_DATE_LANGUAGE=KLINGON')", "TO_CHAR(ora_sysdate(),'MONTH','NLS_DATE_LANGUAGE=KLINGON')",
         "ORA-12702"},
        {"TO_CHAR(SYSDATE,'MONTH','PORTUGUESE')", "TO_CHAR(ora_sysdate(),'MONTH','PORTUGUESE')", "ORA-12702"},
        {"TO_CHAR(1,'FM990D00','NLS_NUMERIC_CHARACTERS=''.,''')", nullptr, "ORA-12702"},
        {"TO_NUMBER('1','9','NLS_DATE_LANGUAGE=PORTUGUESE')", nullptr, "ORA-12702"},
    };
    // The code goes in as the expected error, so both drivers must fail, and with the same
    // message.
    for (const CompatCase& c : cases) Check(c.oracle, c.postgres, "", c.want);
}

// TO_CHAR of numbers: the models PostgreSQL writes itself and the ones the schema lays out digit
// by digit, over values around their edges (zero, signs, rounding, too many digits).
TEST_F(CompatSchemaTest, NumberModelsWriteWhatTheEmbeddedDriverWrites) {
    // Every value meets every model, 500 pairs in all. Among them, 9.999 needs one more digit once
    // rounded to two decimals, -0.004 rounds to zero and brings up the question of its sign, and
    // 123456789012 is too wide for all the models.
    const char* values[] = {"0", "0.5", "-0.5", "1", "-1", "5", "12.5", "123", "1234.5", "-1234567.891", "99999999.99",
                            "2.345", "0.004", "-0.004", "0.005", "1000000", "123456789012", "-12", "9.999", "-999.995"};
    const char* models[] = {"FM99G999G990D00", "FM999G999G990D00", "99G999G990D00", "990D00", "FM9990D000", "09", "fm00",
                            "99", "999D99", "FM990D99", "9999", "FM0000", "000000", "9G999", "FM9G999", "999.99",
                            "FM999,999.00", "0000D0", "FM90D9", "FM9", "L999D99", "9909D9", "FMG990", "D99", "FM990D"};
    for (const char* v : values)
        for (const char* m : models) {
            // The bar at the end makes trailing blanks visible in a failure message and turns a
            // null result into a plain "|".
            const std::string expr = std::string("to_char(") + v + ", '" + m + "') || '|'";
            Same(expr, expr);
        }
}

// TO_CHAR of dates: the models PostgreSQL writes itself (numeric elements) and the ones with
// names, AM/PM and quotes, over days and times at the edges of their fields.
TEST_F(CompatSchemaTest, DateModelsWriteWhatTheEmbeddedDriverWrites) {
    // Among the moments are midnight and half past midnight, which a 12-hour clock writes as 12,
    // noon on a leap day, and the last second of a year.
    const char* days[] = {"01/01/2024 00:00:00", "29/02/2024 12:00:00", "31/12/2023 23:59:59", "05/03/2024 14:07:09",
                          "10/09/1999 09:05:01", "07/07/2007 00:30:00"};
    // Some models are odd on purpose, such as "SSSS", "DDDD" and "YYYYY". Whether they yield a
    // text or an error, the two drivers have to do the same.
    const char* models[] = {"DD/MM/YYYY", "dd/mm/rrrr", "FMDD/MM/YYYY", "DDMMYYYY", "YYYYMMDD", "HH24MISS", "HH24:MI:SS",
                            "hh:mi:ss", "FMHH24:MI", "FMHH12", "DDD D Q WW W J", "YYY YY Y RR", "SSSSS", "fmSSSSS",
                            "DD-MM-YYYY HH24\"h\"MI", "HH12:MI AM", "hh12 pm", "A.M.", "a.m.", "Mon", "mon", "MON",
                            "Month", "FMMONTH", "month", "Day", "fmDay", "DY", "dy", "\"Dia\" dd", "DD.MM.YYYY",
                            "FMDD \"de\" FMMonth \"de\" YYYY", "SSSS", "DDDD", "YYYYY"};
    for (const char* day : days)
        for (const char* m : models) {
            const std::string expr = std::string("to_char(to_date('") + day + "', 'dd/mm/yyyy hh24:mi:ss'), '" + m + "') || '|'";
            Same(expr, expr);
        }
}

// TO_DATE over texts and models that pass, default a part or fail.
TEST_F(CompatSchemaTest, DateTextsReadAsTheEmbeddedDriverReadsThem) {
    // The texts include blanks around the parts, signs, missing parts, days that do not exist and
    // an hour past 23. Each one is read with all the models, including those it was not written
    // for.
    const char* texts[] = {"05/03/2024", "5/3/24", "05/03/2024 14:07", " 05 / 03 / 2024 ", "05-mar-2024", "05 MARÇO 2024",
                           "31/04/2024", "29/02/2023", "00/01/2024", "05/03", "2024", "", "x", "05/03/2024 25:00",
                           "05/03/-2024", "+5/3/2024", "123/03/2024"};
    const char* models[] = {"dd/mm/yyyy", "dd/mm/rr", "dd/mm/yyyy hh24:mi", "dd-mon-yyyy", "dd month yyyy", "yyyy", "DD/MM"};
    for (const char* t : texts)
        for (const char* m : models) {
            const std::string oracle = std::string("to_date('") + t + "', '" + m + "')";
            // An empty text is null for Oracle but not for PostgreSQL, so the server is given a
            // null, as in the other cases with ''.
            const std::string postgres = *t ? oracle : std::string("to_date(null, '") + m + "')";
            Same(*t ? oracle : "to_date('', '" + std::string(m) + "')", postgres);
        }
}

// The parameter shapes the library's statements use, with the parameters bound as the server
// driver binds them (a number as numeric, a text as text, a null untyped): a number against a
// text column, a text against a number column, a number compared twice.
TEST_F(CompatSchemaTest, BoundNumbersAndTextsCompareAsOracleComparesThem) {
    // Both drivers get the same table and rows. '02' is the telling one: it equals 2 as a number
    // but not as a text. The fourth row has no text at all.
    sqlite_->Execute("create table conta (codigo number(10), numero varchar2(10))");
    pg_->Exec("DROP TABLE IF EXISTS conta; CREATE TABLE conta (codigo numeric(10,0), numero varchar(10))");
    for (const char* row : {"1, '10'", "2, '02'", "3, '3'", "4, null"}) {
        sqlite_->Execute(std::string("insert into conta values (") + row + ")");
        pg_->Exec(std::string("INSERT INTO conta VALUES (") + row + ")");
    }
    const Oid numeric = kNumeric, text = kText, untyped = 0;
    struct Case {
        const char* oracle;
        const char* postgres;
        Oid type;
        const char* value;   // null: a null
        const char* want;    // Oracle's result
        // The embedded driver compares a text column with a bound number, and a number column with a
        // text holding a decimal comma, by SQLite's rules: checked on the server only.
        bool sqliteAgrees = true;
    };
    // With 0 the first half of the condition holds for all four rows; with 2 only one row matches;
    // with a null neither half is true, so the count is 0. The number 2 finds '02', which is code
    // 2. Above 2.5 come '10' and '3', codes 1 and 3, so the maximum is 3. Comparing the columns
    // matches codes 2 and 3. The text '2,0' admits codes 1 and 2, and the greater of the texts
    // '10' and '02' is '10'.
    const Case cases[] = {
        {"select count(*) from conta where (:p = 0 or codigo = :p)", "select count(*) from conta where ($1 = 0 or codigo = $1)",
         numeric, "0", "N 4"},
        {"select count(*) from conta where (:p = 0 or codigo = :p)", "select count(*) from conta where ($1 = 0 or codigo = $1)",
         numeric, "2", "N 1"},
        {"select count(*) from conta where (:p = 0 or codigo = :p)", "select count(*) from conta where ($1 = 0 or codigo = $1)",
         text, "2", "N 1"},
        {"select count(*) from conta where (:p = 0 or codigo = :p)", "select count(*) from conta where ($1 = 0 or codigo = $1)",
         untyped, nullptr, "N 0"},
        {"select max(codigo) from conta where numero = :n", "select max(codigo) from conta where numero = $1", numeric, "2",
         "N 2", false},
        {"select max(codigo) from conta where numero = :n", "select max(codigo) from conta where numero = $1", numeric, "10",
         "N 1", false},
        {"select max(codigo) from conta where numero > :n", "select max(codigo) from conta where numero > $1", numeric, "2.5",
         "N 3"},
        {"select max(numero) from conta where codigo = :t", "select max(numero) from conta where codigo = $1", text, "3",
         "T 3"},
        {"select max(numero) from conta where codigo <= :t", "select max(numero) from conta where codigo <= $1", text, "2,0",
         "T 10", false},
        {"select max(codigo) from conta where codigo = numero", "select max(codigo) from conta where codigo = numero", 0, "",
         "N 3"},
    };
    for (const Case& c : cases) {
        std::vector<DbValue> binds;
        std::vector<Oid> types;
        std::vector<const char*> values;
        // The colon tells whether the statement takes a parameter; the last case has none, and its
        // three lists stay empty. A name used twice, as :p is, takes a single bind, just as $1
        // does on the server.
        if (c.oracle && std::string(c.oracle).find(':') != std::string::npos) {
            binds.push_back(!c.value ? DbValue{} : c.type == numeric ? DbValue::FromFloat(std::strtod(c.value, nullptr))
                                                                       : DbValue::FromText(c.value));
            types.push_back(c.type);
            values.push_back(c.value);
        }
        const Outcome server = pg_->Value(c.postgres, types, values);
        // Where the drivers are known to differ, only the server is held to Oracle's result.
        if (c.sqliteAgrees) {
            const Outcome lite = Sqlite(c.oracle, binds);
            EXPECT_TRUE(lite.error.empty() && Alike(lite.value, c.want)) << c.oracle << ": SQLite " << lite.value << lite.error;
        }
        EXPECT_TRUE(server.error.empty() && Alike(server.value, c.want))
            << c.postgres << " (" << (c.value ? c.value : "null") << "): PostgreSQL " << server.value << server.error;
    }
    // The server's database is shared by the suite, so the table must not stay behind.
    pg_->Exec("DROP TABLE conta");
}

// Views over the operators: a date minus a date in days, a NUMBER column joined to a VARCHAR2
// one; they keep working when the schema is installed again over them.
TEST_F(CompatSchemaTest, ViewsOverTheOperatorsOutliveAnUpgrade) {
    // The view goes first, since PostgreSQL refuses to drop a table that a view depends on.
    pg_->Exec("DROP VIEW IF EXISTS prazo_conta; DROP TABLE IF EXISTS prazo; DROP TABLE IF EXISTS banco");
    pg_->Exec("CREATE TABLE prazo (codigo numeric(5,0), emissao timestamp(0), vencimento timestamp(0), valor numeric(15,2))");
    pg_->Exec("CREATE TABLE banco (codigo varchar(5), nome varchar(20))");
    pg_->Exec("INSERT INTO prazo VALUES (341, '2024-03-05', '2024-04-04 12:00', 10.5), (1, '2024-03-05', '2024-03-06', 1)");
    pg_->Exec("INSERT INTO banco VALUES ('341', 'Itaú'), ('001', 'Brasil')");
    // The view is stored with the operators it was created with, here the date subtraction, the
    // division, the concatenation and the comparison of a number with a text. Installing again
    // therefore has to replace their functions in place: dropping an operator would fail or take
    // the view along.
    pg_->Exec("CREATE VIEW prazo_conta AS SELECT b.nome, p.vencimento - p.emissao AS dias, p.emissao + 30 AS limite,"
              " p.valor / 2 AS metade, b.nome || ' ' || p.codigo AS rotulo FROM prazo p JOIN banco b ON p.codigo = b.codigo");
    // Joins all the rows into one text, because Value returns just the first column of the first
    // row. Numbers and dates pass through the schema's || and come out in Oracle's form.
    auto rows = [&] {
        return pg_->Value("SELECT string_agg(nome || ';' || dias || ';' || limite || ';' || metade || ';' || rotulo, '|'"
                          " ORDER BY nome) FROM prazo_conta");
    };
    // Code 1 joins '001' because the two are compared as numbers. For 341, from 05/03 to 04/04 at
    // noon is 30,5 days, thirty days after the issue is 04/04/2024, and half of 10.5 is 5,25.
    const std::string want = "T Brasil;1;04/04/2024;,5;Brasil 1|Itaú;30,5;04/04/2024;5,25;Itaú 341";
    // Either the value or the error is empty, so adding them shows the server's message when the
    // view fails.
    EXPECT_EQ(rows().value + rows().error, want);
    pg_->Exec(std::string(postgres::CompatSchemaSql()));
    EXPECT_EQ(rows().value + rows().error, want);
    pg_->Exec("DROP VIEW prazo_conta; DROP TABLE prazo; DROP TABLE banco");
}

// The version row: recorded on the first install, brought up from an older version by the same
// text, and a newer version refused with nothing changed.
TEST_F(CompatSchemaTest, TheVersionRowIsInstalledUpgradedAndANewerOneRefused) {
    const std::string version = std::to_string(postgres::CompatSchemaVersion());
    EXPECT_EQ(pg_->Value("select numero from vorna_ora.versao").value, "N " + version);
    EXPECT_EQ(pg_->Value("select count(*) from vorna_ora.versao").value, "N 1");
    // Shows that the installation needed no superuser: the role that ran it is not one.
    EXPECT_EQ(pg_->Value("select rolsuper from pg_roles where rolname = current_user").value, "B f");

    // Passes the installed schema off as an older one, so the same text has to take the upgrade
    // path and write the current number again without adding a row.
    pg_->Exec("UPDATE vorna_ora.versao SET numero = 0");
    pg_->Exec(std::string(postgres::CompatSchemaSql()));
    EXPECT_EQ(pg_->Value("select numero from vorna_ora.versao").value, "N " + version);

    const std::string newer = std::to_string(postgres::CompatSchemaVersion() + 1);
    // The schema now claims to come from a later version, which the text must refuse. The changed
    // function below serves as a marker: if the refusal came too late, ora_user would already be
    // back to its usual body.
    pg_->Exec("UPDATE vorna_ora.versao SET numero = " + newer);
    // What an older library would have changed: a function of the schema, redefined here as a
    // newer version of it might have.
    pg_->Exec("CREATE OR REPLACE FUNCTION vorna_ora.ora_user() RETURNS text LANGUAGE sql STABLE AS $$ SELECT 'NOVA' $$");
    try {
        pg_->Exec(std::string(postgres::CompatSchemaSql()));
        ADD_FAILURE() << "a newer version was overwritten";
    } catch (const Exception& e) {
        // The message must name both versions, the one found and the one this text would install.
        EXPECT_NE(e.Message().find("é da versão " + newer + ", mais nova que a " + version), std::string::npos) << e.Message();
    }
    EXPECT_EQ(pg_->Value("select numero from vorna_ora.versao").value, "N " + newer);
    EXPECT_EQ(pg_->Value("select ora_user()").value, "T NOVA");
    // Puts the shared schema back for the other tests. With the number equal again the text is
    // accepted, and it replaces the marked function, as the last check shows.
    pg_->Exec("UPDATE vorna_ora.versao SET numero = " + version);
    pg_->Exec(std::string(postgres::CompatSchemaSql()));
    EXPECT_EQ(pg_->Value("select ora_user()").value, "T ANA");
}

// Two first sessions on an empty database install the schema at the same time: both succeed.
TEST_F(CompatSchemaTest, TwoSessionsInstallAtOnce) {
    // Needs a database without the schema, as the suite's own already has it.
    const std::string db = NewDatabase("duas");
    auto first = Open(db);
    auto second = Open(db);
    const std::string sql(postgres::CompatSchemaSql());
    // Each thread writes its own entry, so no lock is needed; they are read only after the join.
    std::string errors[2];
    // Each thread has a connection to itself, since libpq does not allow two threads to use one at
    // the same time. The error is caught inside the thread because an exception leaving it would
    // end the program.
    std::thread other([&] {
        try {
            second->Exec(sql);
        } catch (const Exception& e) {
            errors[1] = e.Message();
        }
    });
    // Caught here too, so that the join is reached: destroying a thread that was not joined ends
    // the program as well.
    try {
        first->Exec(sql);
    } catch (const Exception& e) {
        errors[0] = e.Message();
    }
    other.join();
    EXPECT_EQ(errors[0], "");
    EXPECT_EQ(errors[1], "");
    // Neither session failing is not enough: the schema must also work afterwards, which one
    // concatenation with a null and a decimal shows.
    EXPECT_EQ(first->Value("select 'a' || null || 1.5").value, "T a1,5");
}

// A database in another encoding is refused, saying why.
TEST_F(CompatSchemaTest, ADatabaseNotInUtf8IsRefused) {
    // The C locale goes with any encoding, so the server accepts LATIN1 here even where its
    // default locale is a UTF8 one.
    const std::string db = NewDatabase("latin1", "ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'");
    // Opening the session works, since the client's encoding may differ from the database's; it is
    // the installation that has to refuse.
    auto s = Open(db);
    try {
        s->Exec(std::string(postgres::CompatSchemaSql()));
        ADD_FAILURE() << "installed into a LATIN1 database";
    } catch (const Exception& e) {
        // The message must give both the encoding needed and the one found.
        EXPECT_NE(e.Message().find("precisa de uma base em UTF8; esta base usa LATIN1"), std::string::npos) << e.Message();
    }
}

}  // namespace vorna::test
