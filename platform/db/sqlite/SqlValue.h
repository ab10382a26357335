// Conversions between SQLite's values and the driver's DbValue, shared by the functions and the
// block runner: a float with the date subtype reads back as a date.
#pragma once
#include <string>

#include "platform/db/Value.h"

struct sqlite3_value;
struct sqlite3_context;

namespace vorna::sqlite {

DbValue ValueOf(sqlite3_value* v);
// The same into `out`, keeping its text buffer for a value read after another.
void ReadValue(sqlite3_value* v, DbValue& out);
void ResultOf(sqlite3_context* c, const DbValue& v);
// Whether Oracle would read the text as a number.
bool ParseableNumber(const std::string& s);

}  // namespace vorna::sqlite
