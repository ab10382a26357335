#include "platform/db/postgres/PgStatement.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/oracle/Statements.h"

namespace vorna::postgres {

namespace {

// The row lock of a statement as the error mapping reads it (see OracleMessage).
int LockModeOf(const oracle::Rewritten& r) {
    switch (r.forUpdate) {
        case oracle::Rewritten::Lock::NoWait: return 2;
        case oracle::Rewritten::Lock::Wait: return r.waitSeconds >= 0 ? 3 : 1;
        default: return 0;
    }
}

// A write whose row TTable may go on editing: an INSERT ... VALUES, or an UPDATE of a row found
// by its ctid. Its text returns the row's new ctid.
bool ReturnsRowId(const std::string& sql) {
    const std::vector<std::string> w = oracle::LeadingWords(sql, 1);
    if (w.empty()) return false;
    const std::string upper = UpperCase(sql);
    if (w[0] == "INSERT") return upper.find(" VALUES") != std::string::npos && upper.find("SELECT") == std::string::npos;
    if (w[0] == "UPDATE") return sql.find("ctid = $") != std::string::npos;
    return false;
}

// A column's name as Oracle gives it: the server folds unquoted names to lower case, Oracle to
// upper case; a name with capitals was quoted so and stays.
std::string ColumnName(const char* name) {
    for (const char* p = name; *p; ++p)
        if (std::isupper(static_cast<unsigned char>(*p))) return name;
    return UpperCase(name);
}

}  // namespace

PgStatement::PgStatement(PgConnection& c, oracle::Rewritten r, std::string_view text)
    : conn_(c), text_(text), sql_(std::move(r.sql)), params_(std::move(r.params)), shown_(std::move(r.shown)), lockMode_(LockModeOf(r)),
      waitSeconds_(r.waitSeconds), bound_(params_.size()) {
    returning_ = ReturnsRowId(sql_);
}

void PgStatement::Bind(int index, const DbValue& value) {
    if (run_) Reset();
    if (index < 1 || index > static_cast<int>(bound_.size())) return;
    bound_[static_cast<size_t>(index - 1)] = value;
}

void PgStatement::Reset() {
    run_ = false;
    result_.reset();
    rows_ = 0;
    row_ = -1;
}

void PgStatement::Run() const {
    for (int attempt = 0;; ++attempt) {
        sent_.Set(bound_, textsTyped_);
        const bool returning = returning_ && !conn_.WritesNoRowId(sql_);
        const std::string sql = returning ? sql_ + " RETURNING ctid" : sql_;
        PgRun run{&sql, &sent_, waitSeconds_, lockMode_ != 0};
        bool failed = false;
        Result r = conn_.Run(run, failed);
        if (failed && attempt < 2) {
            const std::string state = SqlState(r.get());
            // A parameter whose type the statement cannot tell: its texts and nulls typed text.
            if ((state == "42P18" || state == "42P08") && !textsTyped_) {
                textsTyped_ = true;
                continue;
            }
            // A global temporary table another session made since this one connected: the
            // session's own made, and the statement written for it.
            if (state == "42P01" && conn_.RefreshSessionTables()) {
                sql_ = conn_.RewriteOf(text_).sql;
                continue;
            }
            // A view has no ctid: its writes keep no key.
            const char* m = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
            if (returning && state == "42703" && m && std::strstr(m, "ctid")) {
                conn_.SetWritesNoRowId(sql_);
                continue;
            }
        }
        if (failed) conn_.Fail(r.get(), shown_, lockMode_, sql);
        result_ = std::move(r);
        run_ = true;
        row_ = -1;
        const char* tuples = PQcmdTuples(result_.get());
        if (returning) {
            rows_ = 0;
            rowId_ = PQntuples(result_.get()) == 1 ? DbValue::FromText(PQgetvalue(result_.get(), 0, 0)) : DbValue{};
            changes_ = std::atoll(tuples);
        } else {
            rows_ = PQntuples(result_.get());
            const bool query = PQresultStatus(result_.get()) == PGRES_TUPLES_OK;
            changes_ = query ? 0 : std::atoll(tuples);
            rowId_ = DbValue{};
        }
        // Other parameter types may give other column types (a bare parameter selected).
        if (!typed_ || typedFor_ != sent_.types || static_cast<int>(columns_.size()) != (returning ? 0 : PQnfields(result_.get())))
            ReadColumns(returning);
        return;
    }
}

void PgStatement::ReadColumns(bool returning) const {
    columns_.clear();
    kinds_.clear();
    const PGresult* r = result_.get();
    const int n = returning ? 0 : PQnfields(r);   // the ctid a write returns is the driver's
    for (int i = 0; i < n; ++i) {
        const Oid type = PQftype(r, i);
        TDbColumn col;
        col.name = ColumnName(PQfname(r, i));
        col.declType = OracleDeclType(type, PQfmod(r, i), PQftable(r, i) != InvalidOid);
        const PgKind kind = KindOfType(type);
        col.kind = kind == PgKind::Text ? DbValue::Text : kind == PgKind::Blob ? DbValue::Blob : DbValue::Float;
        columns_.push_back(std::move(col));
        kinds_.push_back(kind);
    }
    blobs_.assign(static_cast<size_t>(n), {});
    typed_ = true;
    typedFor_ = sent_.types;
}

bool PgStatement::Step() {
    if (!run_) Run();
    if (row_ + 1 >= rows_) {
        row_ = rows_;
        return false;
    }
    ++row_;
    return true;
}

int PgStatement::ColumnCount() const {
    if (!typed_) Run();
    return static_cast<int>(columns_.size());
}

const TDbColumn& PgStatement::Column(int i) const {
    if (!typed_) Run();
    return columns_.at(static_cast<size_t>(i));
}

bool PgStatement::ColumnIsDate(int i) const {
    if (!typed_) Run();
    return kinds_.at(static_cast<size_t>(i)) == PgKind::Date;
}

void PgStatement::ReadColumn(int i, DbValue& out) const {
    out = DbValue{};
    if (!result_ || row_ < 0 || row_ >= rows_) return;
    const int length = PQgetlength(result_.get(), row_, i);
    if (length == 0) return;   // a null, or an empty text: null as Oracle keeps it
    const char* text = PQgetvalue(result_.get(), row_, i);
    switch (kinds_[static_cast<size_t>(i)]) {
        case PgKind::Number:
        case PgKind::Float: {
            DbValue::Kind kind;
            int64_t n = 0;
            double d = 0;
            ReadNumber(std::string_view(text, static_cast<size_t>(length)), kind, n, d);
            out = kind == DbValue::Int ? DbValue::FromInt(n) : DbValue::FromFloat(d);
            return;
        }
        case PgKind::Date: out = DbValue::FromDate(ReadTimestamp(std::string_view(text, static_cast<size_t>(length)))); return;
        case PgKind::Bool: out = DbValue::FromInt(text[0] == 't' ? 1 : 0); return;
        case PgKind::Blob: {
            std::string bytes = ReadBytea(std::string_view(text, static_cast<size_t>(length)));
            if (!bytes.empty()) out = DbValue::FromBlob(std::move(bytes));
            return;
        }
        case PgKind::Text: out = DbValue::FromText(std::string(text, static_cast<size_t>(length))); return;
    }
}

// The row's cells straight from the result: texts point into it, numbers and dates are read from
// their text, blobs decoded into the statement's own buffers.
size_t PgStatement::ReadCells(DbCell* out, std::vector<DbValue>&) const {
    const int n = static_cast<int>(columns_.size());
    const PGresult* r = result_.get();
    size_t bytes = 0;
    const PgKind* kinds = kinds_.data();
    for (int i = 0; i < n; ++i) {
        DbCell& c = out[i];
        c = DbCell{};
        // A null has no bytes, and no value of another kind has none but the empty text, which
        // Oracle keeps as null as well.
        const size_t length = static_cast<size_t>(PQgetlength(r, row_, i));
        if (length == 0) continue;
        const char* text = PQgetvalue(r, row_, i);
        switch (kinds[i]) {
            case PgKind::Number:
            case PgKind::Float: {
                DbValue::Kind kind;
                int64_t v = 0;
                double d = 0;
                ReadNumber(std::string_view(text, length), kind, v, d);
                c.kind = kind;
                if (kind == DbValue::Int) c.i = v;
                else c.d = d;
                break;
            }
            case PgKind::Date:
                c.kind = DbValue::Float;
                c.isDate = true;
                c.d = ReadTimestamp(std::string_view(text, length));
                break;
            case PgKind::Bool:
                c.kind = DbValue::Int;
                c.i = text[0] == 't' ? 1 : 0;
                break;
            case PgKind::Blob: {
                std::string& b = blobs_[static_cast<size_t>(i)];
                b = ReadBytea(std::string_view(text, length));
                if (b.empty()) break;
                c.kind = DbValue::Blob;
                c.bytes = b.data();
                c.size = static_cast<uint32_t>(b.size());
                bytes += b.size();
                break;
            }
            case PgKind::Text:
                c.kind = DbValue::Text;
                c.bytes = text;
                c.size = static_cast<uint32_t>(length);
                bytes += length;
                break;
        }
    }
    return bytes;
}

bool PgStatement::InsertedRowId(DbValue& out) const {
    if (rowId_.IsNull()) return false;
    out = rowId_;
    return true;
}

bool PgDdlStatement::Step() {
    if (done_) return false;
    done_ = true;
    conn_.RunDdl(sql_, Text(), sessionTable_, stored_);
    return false;
}

bool PgSavepointStatement::Step() {
    if (done_) return false;
    done_ = true;
    switch (kind_) {
        case Kind::Make: conn_.Savepoint(name_); break;
        case Kind::Undo: conn_.RollbackToSavepoint(name_); break;
        case Kind::Release: conn_.ReleaseSavepoint(name_); break;
    }
    return false;
}

}  // namespace vorna::postgres
