// What the data sets over SQL (the query, the table) share: the field a result column reads back
// as, and the writing of one changed record to its table as an INSERT, UPDATE or DELETE (the two
// differ only in how they find the row).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"

namespace vorna {

class TDBDataSet;
class TDbStatement;
class TField;
struct DbValue;
struct TDbColumn;
struct TFieldDef;

// The field a result column reads back as: from its declared Oracle type, else its first value.
TFieldDef ColumnFieldDef(const TDbColumn& col, const DbValue& first, bool firstIsDate);
// The field definitions of a statement stepped to its first row (`row`: there is one).
void ReadFieldDefs(const TDbStatement& st, bool row, std::vector<TFieldDef>& defs);
// The row the statement stands on into `row`, the statement stepped on; false past the last.
bool FetchStatementRow(TDbStatement& st, bool& pendingRow, std::vector<DbValue>& row);
// A plain dotted name ("VORNA_FIN.BANCO", "DOCUMENTO"): nothing else is put into generated SQL.
bool IsPlainSqlName(const std::string& name);

// Gives the parameter mark (":V1" ...) that binds a value into the statement being built.
using TMarkValue = std::function<std::string(DbValue)>;

// Writes the record being written of `ds` to `table`. An insert writes the fields that `written`
// accepts; an update those of them whose value changed (nothing changed: nothing runs, null comes
// back); `where` gives the condition (" WHERE ...") that finds the row. The statement must touch
// exactly one row, else it is undone and "Update failed" raised. Returns the statement run.
std::unique_ptr<TDbStatement> WriteRecordTo(TDBDataSet& ds, TUpdateKind kind, const std::string& table,
                                            const std::function<bool(const TField*)>& written,
                                            const std::function<std::string(const TMarkValue&)>& where);

}  // namespace vorna
