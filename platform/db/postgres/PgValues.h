// Values between the driver and the server in the server's text forms: numbers in exact decimal
// text, dates as "YYYY-MM-DD HH:MI:SS" of whole seconds, blobs as bytes (bytea's hex text read
// back), and the server's error codes in Oracle's words.
#pragma once
#include <libpq-fe.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace vorna::postgres {

struct ResultCloser {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

// What a result column holds, by its server type.
enum class PgKind : unsigned char { Number, Float, Date, Text, Blob, Bool };
PgKind KindOfType(Oid type);
// The declared type of a result column in Oracle's words (TDbColumn::declType), from the server's
// type and modifier: numeric(15,2) "NUMBER(15,2)", timestamp "DATE", varchar(40) "VARCHAR2(40)",
// text "CLOB" for a table's column and "VARCHAR2" for an expression's.
std::string OracleDeclType(Oid type, int modifier, bool tableColumn);

// The server's text of a value, as a parameter takes it; false for a null (an empty text or a NaN
// included, as Oracle keeps neither).
bool ParamText(const DbValue& v, std::string& out);
// A TDateTime as "YYYY-MM-DD HH:MI:SS", rounded to the second.
std::string DateText(double dt);

// Reads a number's text ("12", "-1.50", "1e+20"): an integer when it has no fraction but zeros and
// fits, else a float.
void ReadNumber(std::string_view text, DbValue::Kind& kind, int64_t& i, double& d);
// Reads a timestamp's or date's text as a TDateTime.
double ReadTimestamp(std::string_view text);
// Decodes bytea's hex text ("\x0a1b").
std::string ReadBytea(std::string_view text);

// The server's error in the words of the Oracle errors the library's handlers know. `lockMode`
// is the failed statement's row lock (0 none, 1 FOR UPDATE, 2 NOWAIT, 3 WAIT n) and `database`
// the database's name, for the busy message; `sql`, the PostgreSQL text that failed, tells a
// missing sequence from a missing table.
std::string OracleMessage(const PGresult* r, int lockMode, const std::string& database, std::string_view sql = {});
// The error's SQLSTATE ("23505"), empty for none.
std::string SqlState(const PGresult* r);

}  // namespace vorna::postgres
