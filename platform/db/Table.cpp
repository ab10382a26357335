/*
 * Reads a table through a generated SELECT that adds each row's ROWID as the last, hidden column,
 * and uses that value to address a row in writes and to find it again after a reread. Opening
 * prepares the statement, registers with the database and then starts the row reader on the
 * statement; closing gives these up again. Table and column names are checked before they enter
 * the SQL text.
 */
#include "platform/db/Table.h"

#include <algorithm>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetSql.h"
#include "platform/db/Database.h"

namespace vorna {

// The column that carries each row's ROWID: read with the row, shown by no field.
static const char* const kRowIdColumn = "VORNA$ROWID";

TTable::TTable(TComponent* owner) : TDBDataSet(owner) {}

TTable::~TTable() {
    DestroyComponents();
    if (Active()) {
        // Called here because the base destructor can no longer reach this class's override; an
        // exception must not leave a destructor.
        try { InternalClose(); } catch (...) {}
    }
}

void TTable::SetTableName(const std::string& name) {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    tableName_ = Trim(name);
}

void TTable::SetIndexFieldNames(const std::string& names) {
    indexFieldNames_ = names;
    if (Active()) Refresh();
}

// "ID; NAME" becomes ORDER BY T.ID, T.NAME, and empty parts are skipped. The table name may be
// dotted, an index field may not, since it gets the alias T in front.
std::string TTable::SelectText() const {
    if (tableName_.empty()) DatabaseError("Missing TableName property", this);
    if (!IsPlainSqlName(tableName_)) DatabaseError("Invalid table name '" + tableName_ + "'", this);
    std::string order;
    for (const std::string& part : SplitString(indexFieldNames_, ";")) {
        const std::string field = Trim(part);
        if (field.empty()) continue;
        if (!IsPlainSqlName(field) || field.find('.') != std::string::npos)
            DatabaseError("Invalid index field name '" + field + "'", this);
        order += (order.empty() ? " ORDER BY T." : ", T.") + field;
    }
    return "SELECT T.*, T.ROWID AS " + std::string(kRowIdColumn) + " FROM " + tableName_ + " T" + order;
}

void TTable::InternalOpen() {
    TDatabase& db = Database();
    stmt_ = db.Connection().Prepare(SelectText());
    db_ = &db;
    db.RegisterDataSet(this);
    rows_.Open(*stmt_, FieldDefs.Items());
    HiddenColumns = 1;
}

bool TTable::FetchRow(TRowSink& keep) { return rows_.Fetch(keep); }

void TTable::InternalClose() {
    // The reader was opened on *stmt_, so it is closed before the statement is destroyed.
    rows_.Close();
    stmt_.reset();
    if (db_) {
        db_->UnregisterDataSet(this);
        db_ = nullptr;
    }
}

void TTable::WriteRecord(TUpdateKind kind) {
    const int rowId = RowIdColumn();
    std::unique_ptr<TDbStatement> st = WriteRecordTo(
        *this, kind, tableName_, [](const TField* f) { return f->FieldKind == TFieldKind::fkData; },
        [&](const TMarkValue& mark) { return " WHERE ROWID = " + mark(ColumnData(rowId)); });
    // The driver gives the row's ROWID after an insert, and after an update that moved the row.
    DbValue written;
    if (kind != TUpdateKind::ukDelete && st && st->InsertedRowId(written)) SetColumnData(rowId, written);
}

void TTable::Refresh() {
    CheckActive();
    CheckBrowseMode();
    // The ROWID and position must be taken before Reread replaces the rows they come from.
    const DbValue rowId = IsEmpty() ? DbValue{} : ColumnData(RowIdColumn());
    const int recNo = RecNo();
    Reread();
    Reposition(rowId, recNo);
}

void TTable::Reposition(const DbValue& rowId, int recNo) {
    // Also guards the clamp below, whose upper bound must not be less than 1. With 4 rows left, an
    // old position of 5 becomes 4.
    if (IsEmpty()) return;
    if (!rowId.IsNull() && LocateColumn(RowIdColumn(), rowId)) return;
    SetRecNo(std::clamp(recNo, 1, RecordCount()));
}

}  // namespace vorna
