// The server driver's statements: a statement the server runs (its rows read whole, typed from the
// server's own types), a DDL statement under Oracle's DDL rule, and the statements whose host
// routines run here, on the client, before the server runs what is left.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/oracle/Dialect.h"
#include "platform/db/oracle/Statements.h"
#include "platform/db/postgres/PgConnection.h"
#include "platform/db/postgres/PgValues.h"

namespace vorna::postgres {

class PgStatement : public TDbStatement {
public:
    // `text` is the statement as the library gave it (Oracle SQL).
    PgStatement(PgConnection& c, oracle::Rewritten r, std::string_view text);
    int ParamCount() const override { return static_cast<int>(params_.size()); }
    const std::vector<std::string>& ParamNames() const override { return params_; }
    void Bind(int index, const DbValue& value) override;
    bool Step() override;
    void Reset() override;
    // The statement runs when its first row or its columns are asked for.
    int ColumnCount() const override;
    const TDbColumn& Column(int i) const override;
    void ReadColumn(int i, DbValue& out) const override;
    bool ColumnIsDate(int i) const override;
    size_t ReadCells(DbCell* out, std::vector<DbValue>& room) const override;
    long long RowsAffected() const override { return changes_; }
    const std::string& Text() const override { return shown_; }
    bool InsertedRowId(DbValue& out) const override;

private:
    void Run() const;
    void ReadColumns(bool returning) const;
    PgConnection& conn_;
    std::string text_;
    mutable std::string sql_;   // PostgreSQL text
    std::vector<std::string> params_;
    std::string shown_;
    int lockMode_ = 0;
    int waitSeconds_ = -1;
    bool returning_ = false;   // the text returns the written row's ctid (TTable's key)
    std::vector<DbValue> bound_;
    mutable PgParams sent_;
    mutable bool textsTyped_ = false;
    mutable bool run_ = false;
    mutable Result result_;
    mutable int rows_ = 0;
    mutable int row_ = -1;
    mutable long long changes_ = 0;
    mutable std::vector<TDbColumn> columns_;
    mutable std::vector<PgKind> kinds_;
    mutable bool typed_ = false;   // columns_ read from a result
    mutable std::vector<Oid> typedFor_;   // the parameter types of that result
    mutable DbValue rowId_;
    mutable std::vector<std::string> blobs_;   // the current row's blobs, decoded
};

class PgDdlStatement : public oracle::NoopStatement {
public:
    // `sessionTable` and `stored`: see PgConnection::RunDdl.
    PgDdlStatement(PgConnection& c, oracle::Rewritten r, std::string sessionTable = {}, std::string stored = {})
        : NoopStatement(std::move(r.params), std::move(r.shown)), conn_(c), sql_(std::move(r.sql)),
          sessionTable_(std::move(sessionTable)), stored_(std::move(stored)) {}
    bool Step() override;
    void Reset() override { done_ = false; }

private:
    PgConnection& conn_;
    std::string sql_;
    std::string sessionTable_, stored_;
    bool done_ = false;
};

// SAVEPOINT x, ROLLBACK TO [SAVEPOINT] x or RELEASE [SAVEPOINT] x sent as a statement: through
// the connection's own savepoint calls, which the statement's own savepoint must not wrap.
class PgSavepointStatement : public oracle::NoopStatement {
public:
    enum class Kind { Make, Undo, Release };
    PgSavepointStatement(TDbConnection& c, Kind kind, std::string name, std::string shown)
        : NoopStatement({}, std::move(shown)), conn_(c), kind_(kind), name_(std::move(name)) {}
    bool Step() override;
    void Reset() override { done_ = false; }

private:
    TDbConnection& conn_;
    Kind kind_;
    std::string name_;
    bool done_ = false;
};

// A statement that calls host routines (Rewritten::routines, tableFunctions): a SELECT of one row
// from DUAL alone runs each routine here with its arguments read from the server, then the rest
// of the statement with the routines' values bound in their place; any other is refused with an
// error naming the routines, for the server cannot call back into the program row by row.
std::unique_ptr<TDbStatement> PrepareClientRoutines(PgConnection& c, std::string_view text, const oracle::Rewritten& r,
                                                    const oracle::TDialectTarget& dialect);

}  // namespace vorna::postgres
