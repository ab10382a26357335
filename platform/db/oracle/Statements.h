// Statements of the Oracle dialect that no driver sends to its database: accepted and ignored
// (SET ROLE, UPDATE DUAL ...), or a COMMIT or ROLLBACK that ends the connection's transaction; and
// the reading of a statement's kind from its first words.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"

namespace vorna::oracle {

// The first `n` words of a statement, upper-case, past blanks and comments, up to the first token
// that is no word; `ends`, when given, gets where each word ends in the text.
std::vector<std::string> LeadingWords(std::string_view text, size_t n, std::vector<size_t>* ends = nullptr);

// Oracle's DDL: a statement that opens with CREATE, DROP, ALTER, TRUNCATE, RENAME, COMMENT, GRANT
// or REVOKE, which commits before and after itself.
bool IsDdl(std::string_view text);

// A savepoint's name as the caller gave it, of its letters, digits and underscores (raises
// EDatabaseError when none is left).
std::string SavepointName(const std::string& name);

// A statement accepted and ignored (SET ROLE, UPDATE DUAL ...).
class NoopStatement : public TDbStatement {
public:
    NoopStatement(std::vector<std::string> params, std::string shown, long long rows = 0)
        : params_(std::move(params)), shown_(std::move(shown)), rows_(rows) {}
    int ParamCount() const override { return static_cast<int>(params_.size()); }
    const std::vector<std::string>& ParamNames() const override { return params_; }
    void Bind(int, const DbValue&) override {}
    bool Step() override { return false; }
    void Reset() override {}
    int ColumnCount() const override { return 0; }
    const TDbColumn& Column(int) const override;
    void ReadColumn(int, DbValue& out) const override { out = DbValue{}; }
    bool ColumnIsDate(int) const override { return false; }
    long long RowsAffected() const override { return rows_; }
    const std::string& Text() const override { return shown_; }

private:
    std::vector<std::string> params_;
    std::string shown_;
    long long rows_;
};

// COMMIT or ROLLBACK sent as a statement: ends the connection's open transaction, as Oracle
// does; with none open nothing happens (SQLite itself would refuse).
class TransactionEndStatement : public NoopStatement {
public:
    TransactionEndStatement(TDbConnection& c, bool commit, std::string shown)
        : NoopStatement({}, std::move(shown)), conn_(c), commit_(commit) {}
    bool Step() override;
    void Reset() override { done_ = false; }

private:
    TDbConnection& conn_;
    bool commit_;
    bool done_ = false;
};

}  // namespace vorna::oracle
