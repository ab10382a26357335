// What the data sets over SQL (the query, the table) share: the field a result column reads back
// as, and the writing of one changed record to its table as an INSERT, UPDATE or DELETE (the two
// differ only in how they find the row).
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DB.h"
#include "platform/db/Value.h"

namespace vorna {

class TDBDataSet;
class TDbStatement;
class TField;
struct TDbColumn;
struct TFieldDef;

// The field a result column reads back as: from its declared Oracle type, else its first value.
TFieldDef ColumnFieldDef(const TDbColumn& col, const DbValue& first, bool firstIsDate);

// The rows of a statement as a data set reads them. A column of no declared type (an expression)
// takes its field from its first value, or, when that is null, from the kind of value its shape
// gives (TDbColumn::kind), so NVL(...) or CASE columns whose first rows are null still read back
// as numbers or dates. A column of neither takes its field from its first value that is not null:
// the rows before it are read ahead and handed over first. The look-ahead stops after kLookAhead
// rows; a column null that far stays a text.
class TStatementRows {
public:
    static constexpr size_t kLookAhead = 1000;
    // Runs the bound statement to its first row and gives the field definitions of its columns.
    void Open(TDbStatement& st, std::vector<TFieldDef>& defs);
    // Hands the next row to `keep`; false past the last.
    bool Fetch(TRowSink& keep);
    void Close();

private:
    // A row read ahead: its cells, the texts among them pointing into its own bytes.
    struct TAhead {
        std::vector<DbCell> cells;
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
    };
    // Keeps `count` cells and the texts they point to as the next row read ahead.
    void KeepAhead(const DbCell* cells, size_t count, size_t bytes);
    TDbStatement* st_ = nullptr;
    bool pending_ = false;   // the statement stands on a row not yet handed over
    std::deque<TAhead> ahead_;
    std::vector<DbCell> cells_;   // the row being handed over
    std::vector<DbValue> room_;   // its values, for a driver that reads cells through values
};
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
