// Oracle's format models for dates and numbers (TO_CHAR, TO_DATE, TO_NUMBER) and the implicit text
// of a number, with the session's Brazilian settings: decimal ",", group ".", dates "DD/MM/YYYY",
// month and day names in Portuguese. Numbers held as integers are exact to 19 digits.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/Value.h"

namespace vorna::oracle {

std::string FormatOracleDate(double dt, std::string_view model);
double ParseOracleDate(std::string_view text, std::string_view model);   // ORA- errors
std::string FormatOracleNumber(const DbValue& v, std::string_view model);
DbValue ParseOracleNumber(std::string_view text, std::string_view model = {});   // ORA-01722
// TO_CHAR(number) with no model: "1234,5", ",5", "-3".
std::string OracleNumberText(const DbValue& v);
// The text Oracle gives a value where a text is expected (dates in DD/MM/YYYY).
std::string OracleText(const DbValue& v);

// The NLS argument of TO_CHAR, TO_DATE and TO_NUMBER ("NLS_DATE_LANGUAGE=PORTUGUESE",
// "NLS_NUMERIC_CHARACTERS=',.'"): the driver has the session's settings only, so a setting that
// names other ones is refused (ORA-12702) rather than ignored.
void CheckNlsParameters(std::string_view nls, bool forDate);

// The whole number a rounding (truncate: a truncation) of d to `digits` >= 0 decimals gives without
// the decimal digits written out: d itself when it is a whole number of at most 15 digits (a day at
// midnight), and d's whole part for a truncation to units of a number below 10^9 whose fraction
// stays clear of the next unit (15 significant digits keep 6 of its decimals). False otherwise.
bool WholeAtOnce(double d, int digits, bool truncate, int64_t& whole);
// Rounds / truncates a number to `digits` decimals (negative: to tens, hundreds ...).
DbValue RoundNumber(const DbValue& v, int digits, bool truncate);
// TRUNC and ROUND of a date by a model (DD, MM, YYYY, HH24, MI, D ...).
double TruncDate(double dt, std::string_view model);
double RoundDate(double dt, std::string_view model);

}  // namespace vorna::oracle
