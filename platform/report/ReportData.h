// How reports read their data sets: navigation and field values, with errors that name the
// printable, the data set and the field. Kept apart so the layout code does not depend on the
// database layer's headers.
#pragma once
#include <string>

#include "platform/base/Variant.h"

namespace vorna {

class TDataSet;

namespace reportdata {

// Opens the data set when it is closed and goes to its first record.
void First(TDataSet& ds);
bool Eof(const TDataSet& ds);
void Next(TDataSet& ds);
void Prior(TDataSet& ds);
bool IsEmpty(const TDataSet& ds);
int RecordCount(TDataSet& ds);
std::string Name(const TDataSet& ds);
bool HasField(const TDataSet& ds, const std::string& field);
// The field's text: with a mask, numbers through FormatFloat and dates through FormatDateTime;
// without, its display text. EReportError "<who>: field "<F>" not found in <data set>".
std::string FieldText(const TDataSet& ds, const std::string& field, const std::string& mask, const std::string& who);
// The raw bytes of a blob field (empty for null).
std::string FieldBytes(const TDataSet& ds, const std::string& field, const std::string& who);
Variant FieldValue(const TDataSet& ds, const std::string& field, const std::string& who);

}  // namespace reportdata
}  // namespace vorna
