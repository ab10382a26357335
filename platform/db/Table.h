// TTable: the rows of one database table (or view) by its name, in the order of IndexFieldNames,
// with the data set's filters and Locate. Edits are written through at once, each row found by
// its ROWID; Refresh reads the rows again and stays on the current one. An unqualified name is a
// table of the connected user's own schema, as the driver makes it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"

namespace vorna {

class TDbStatement;

class TTable : public TDBDataSet {
    VORNA_CLASS(TTable, TDBDataSet)
public:
    explicit TTable(TComponent* owner = nullptr);
    ~TTable() override;

    const std::string& TableName() const { return tableName_; }
    void SetTableName(const std::string& name);   // on a closed table
    // Fields separated by ";", the order of the rows; empty: the table's own order.
    const std::string& IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const std::string& names);   // an open table reads its rows again
    // Reads the rows again (a pending edit posted first) and stays on the current row, or on the
    // same position when that row is gone.
    void Refresh();
    // The statement the table reads with.
    std::string SelectText() const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool FetchRow(TRowSink& keep) override;
    bool WritesThrough() const override { return true; }
    void WriteRecord(TUpdateKind kind) override;

private:
    int RowIdColumn() const { return FieldDefs.Count() - 1; }
    void Reposition(const DbValue& rowId, int recNo);
    std::string tableName_;
    std::string indexFieldNames_;
    std::unique_ptr<TDbStatement> stmt_;
    TDatabase* db_ = nullptr;   // the database the open table is registered with
    TStatementRows rows_;
};

}  // namespace vorna
