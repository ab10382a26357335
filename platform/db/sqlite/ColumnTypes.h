// Which result columns of a query are dates although SQLite gives them no declared type: Oracle
// types an expression of dates as a date, while here a stored date is a bare day count and a
// value keeps its date mark neither through a stored column nor through a sort. The shape of each
// select-list item decides, as Oracle's typing would.
#pragma once
#include <string>
#include <vector>

#include "platform/db/Value.h"

struct sqlite3;

namespace vorna::sqlite {

// For a SELECT of `columns` result columns in SQLite SQL, one flag per column: true when the item
// is SYSDATE, TO_DATE, ADD_MONTHS, LAST_DAY, NEXT_DAY or CAST(... AS DATE); a column declared
// DATE or TIMESTAMP; NVL, COALESCE, NULLIF, TRUNC, ROUND, MAX, MIN, GREATEST or LEAST of a date
// as first argument, NVL2 or DECODE whose first result is one; or a date plus or minus numbers (a
// date minus a date is a number). Column types are read by preparing their names over the
// statement's own FROM clause; a column of a FROM subquery, named or under a star, takes the type
// of that subquery's item. Empty when the text is no plain SELECT or its items cannot be matched
// to the columns (more than one star).
// `param`, one number per column: k when the item is the statement's parameter "?k" itself, or
// one of the functions above of it as first argument, so that the column is a date exactly when
// the value bound to it is one; 0 otherwise.
// `bare`, one number per column: k when the item is "?k" itself (or in parentheses) in a select
// that no UNION, INTERSECT or EXCEPT joins, so that every row's value is the one bound; 0 otherwise.
// `kind`, one per column: the kind of every value of the item that is not null (Float for a
// number, Text, Blob) when its shape tells, Null when only its rows can. Typed are table columns
// by their declared type, literals, arithmetic, the text and number functions, NVL, COALESCE,
// NULLIF, NVL2, DECODE, CASE, MAX and MIN of these (one kind among their results), COUNT, SUM and
// AVG, CAST, and a scalar subquery of one such item; parameters, host routines and the date
// functions are left to the rows. None of the typed shapes gives a value the date mark, so a
// number typed here is a date exactly when `date` says so. Only a plain SELECT (no UNION) is typed.
struct ExpressionTypes {
    std::vector<bool> date;
    std::vector<int> param;
    std::vector<int> bare;
    std::vector<DbValue::Kind> kind;
};
ExpressionTypes ExpressionColumnTypes(sqlite3* db, const std::string& sql, int columns);

}  // namespace vorna::sqlite
