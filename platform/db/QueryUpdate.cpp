// Update statements built from a data set's fields, for the live query (its fields' provider
// flags: fields in update are written, key fields or, with none, fields in where find the row by
// their old values) and for the table data set (which finds the row by its ROWID).
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/DB.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/DataSetSql.h"
#include "platform/db/SqlLexer.h"

namespace vorna {

// Scans the non-blank tokens for the first FROM that has a token after it and returns the name
// there with its dotted parts. The result is empty when there is none, which WriteGenerated
// refuses.
static std::string TableOfSelect(const std::string& text) {
    std::vector<sql::Token> toks;
    for (sql::Token& t : sql::Tokenize(text))
        if (!t.Blank()) toks.push_back(std::move(t));
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        if (!toks[i].Is("FROM")) continue;
        std::string name = toks[i + 1].text;
        // Each pass takes a dot and the name after it: "FROM VORNA . PEDIDO P" gives
        // "VORNA.PEDIDO", and the alias stops the loop because it is not a dot.
        for (size_t j = i + 2; j + 1 < toks.size() && toks[j].IsOp("."); j += 2) name += "." + toks[j + 1].text;
        return name;
    }
    return {};
}

// Builds one statement, runs it and requires that it touch exactly one row. `where` must return
// either nothing or text starting with " WHERE ", and must pass its values through the mark it is
// given. The result is null when a modify finds no changed field.
std::unique_ptr<TDbStatement> WriteRecordTo(TDBDataSet& ds, TUpdateKind kind, const std::string& table,
                                            const std::function<bool(const TField*)>& written,
                                            const std::function<std::string(const TMarkValue&)>& where) {
    std::vector<DbValue> values;
    // The number in each mark is the value's position in `values`, which the binding loop below
    // relies on: the first value becomes :V1 and is bound at 1.
    const TMarkValue mark = [&](DbValue v) {
        values.push_back(std::move(v));
        return ":V" + std::to_string(values.size());
    };
    auto writes = [&](const TField* f) { return !f->Calculated() && written(f); };
    std::string text;
    if (kind == TUpdateKind::ukInsert) {
        std::string cols, marks;
        for (TField* f : ds.Fields()) {
            if (!writes(f)) continue;
            cols += (cols.empty() ? "" : ", ") + f->FieldName();
            marks += (marks.empty() ? "" : ", ") + mark(f->Data());
        }
        // Null fields are listed too, so the row gets an explicit null there and not the column's
        // default.
        text = "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    } else if (kind == TUpdateKind::ukModify) {
        std::string sets;
        std::vector<const TField*> changed;
        for (TField* f : ds.Fields()) {
            if (!writes(f) || f->Data() == ds.OldFieldData(f)) continue;
            sets += (sets.empty() ? "" : ", ") + f->FieldName() + " = " + mark(f->Data());
            changed.push_back(f);
        }
        // Nothing to write: no statement is sent and no row check is made.
        if (sets.empty()) return nullptr;
        text = "UPDATE " + table + " SET " + sets;
        text += where(mark);
        // The row must still hold what this record read in the columns it changes: a value another
        // session wrote meanwhile is not overwritten unseen.
        for (const TField* f : changed) {
            // Changing QTD from 5 to 7 in the row with ID 10 gives "SET QTD = :V1 WHERE ID = :V2
            // AND QTD = :V3", bound to 7, 10 and 5. A null old value needs IS NULL, since "= null"
            // matches no row. The first test opens the WHERE itself when `where` returned nothing.
            DbValue old = ds.OldFieldData(f);
            text += text.find(" WHERE ") == std::string::npos ? " WHERE " : " AND ";
            text += old.IsNull() ? f->FieldName() + " IS NULL" : f->FieldName() + " = " + mark(std::move(old));
        }
    } else {
        text = "DELETE FROM " + table;
        text += where(mark);
    }
    TDbConnection& c = ds.Database().Connection();
    std::unique_ptr<TDbStatement> st = c.Prepare(text);
    for (size_t i = 0; i < values.size(); ++i) st->Bind(static_cast<int>(i) + 1, values[i]);
    // A condition that finds no row or several changes nothing.
    static const std::string kPoint = "VORNA_RECORD_WRITE";
    // The row count is known only after the statement has run, so the savepoint lets a wrong count
    // be undone without losing the caller's earlier work in the transaction.
    c.Savepoint(kPoint);
    try {
        st->Step();
        if (st->RowsAffected() == 0 && kind != TUpdateKind::ukInsert) DatabaseError(kRecordChanged);
        if (st->RowsAffected() != 1) DatabaseError("Update failed", &ds);
    } catch (...) {
        // Rolling back to a savepoint leaves it in place, hence the release after it. A failure
        // here is swallowed so that the caller gets the first error.
        try {
            c.RollbackToSavepoint(kPoint);
            c.ReleaseSavepoint(kPoint);
        } catch (...) {}
        throw;
    }
    c.ReleaseSavepoint(kPoint);
    return st;
}

// Turns the provider flags into the two callbacks of WriteRecordTo, after settling the table and
// refusing a query that is not live.
void TQuery::WriteGenerated(TUpdateKind kind) {
    std::string table = UpdateTableName.empty() ? TableOfSelect(SQL.Text()) : UpdateTableName;
    if (!RequestLive || table.empty()) DatabaseError("Cannot modify a read-only dataset", this);
    bool anyKey = false;
    for (TField* f : Fields()) anyKey = anyKey || (!f->Calculated() && (f->ProviderFlags & pfInKey));
    // A single key field is enough to leave the pfInWhere fields out of the condition.
    const unsigned whereFlag = anyKey ? pfInKey : pfInWhere;
    WriteRecordTo(*this, kind, table, [](const TField* f) { return (f->ProviderFlags & pfInUpdate) != 0; },
                  [&](const TMarkValue& mark) {
                      std::string where;
                      for (TField* f : Fields()) {
                          if (f->Calculated() || !(f->ProviderFlags & whereFlag)) continue;
                          // An edited key must be sought by its old value: ID changed from 10 to
                          // 11 is set to 11 where ID = 10.
                          DbValue old = OldFieldData(f);
                          where += where.empty() ? " WHERE " : " AND ";
                          if (old.IsNull()) where += f->FieldName() + " IS NULL";
                          else where += f->FieldName() + " = " + mark(std::move(old));
                      }
                      return where;
                  });
}

}  // namespace vorna
