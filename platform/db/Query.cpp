#include "platform/db/Query.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetSql.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/UpdateSQL.h"

namespace vorna {

TDBDataSet::~TDBDataSet() = default;

void TDBDataSet::SetDatabaseName(const std::string& name) {
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    databaseName_ = name;
}

TDatabase& TDBDataSet::Database() const { return DatabaseByName(databaseName_); }

// The link to a master data source: the master opening, or its record changing as a whole,
// may reopen the query; a field edited in the master does not.
class TQuery::MasterLink : public TDataLink {
public:
    explicit MasterLink(TQuery& q) : query_(q) {}
    void ActiveChanged() override {
        if (Active()) query_.MasterMoved(true);
    }
    void RecordChanged(TField* field) override {
        if (!field) query_.MasterMoved(false);
    }
    // The master is about to leave its record: a pending edit of this query is posted first.
    void CheckBrowseMode() override {
        if (query_.State() == dsEdit || query_.State() == dsInsert) query_.Post();
    }

private:
    TQuery& query_;
};

TQuery::TQuery(TComponent* owner) : TDBDataSet(owner) {}

TDataSource* TQuery::DataSource() const { return master_ ? master_->DataSource() : nullptr; }

void TQuery::SetDataSource(TDataSource* ds) {
    if (ds && ds->DataSet() == this) DatabaseError("Circular datalinks are not allowed", this);
    if (!master_) master_ = std::make_unique<MasterLink>(*this);
    master_->SetDataSource(ds);
}

// Grids walk their data set with the controls off and come back (footers, sorting, cell
// styles), which tells the links of a change: the query opens again only when the values it
// takes from the master differ, so such a walk neither reruns it nor loses its current row.
void TQuery::MasterMoved(bool opened) {
    if (!Active()) return;
    if (!opened && MasterValues() == masterValues_) return;
    Close();
    Open();
}

std::vector<DbValue> TQuery::MasterValues() const {
    std::vector<DbValue> out;
    TDataSource* source = DataSource();
    TDataSet* master = source && source->DataSet() && source->DataSet()->Active() ? source->DataSet() : nullptr;
    if (!master) return out;
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam& p = params_[i];
        const bool input = p.ParamType != TParamType::ptOutput && p.ParamType != TParamType::ptResult;
        if (!input || p.Bound()) continue;
        if (TField* f = master->FindField(p.Name())) out.push_back(f->IsNull() ? DbValue{} : master->FieldData(f));
    }
    return out;
}

TQuery::~TQuery() {
    master_.reset();
    DestroyComponents();
    if (Active()) {
        // No events while going away: drop the cursor quietly.
        try { InternalClose(); } catch (...) {}
    }
    UnPrepare();
}

void TQuery::SyncParams() {
    std::string text = SQL.Text();
    if (text == parsedText_) return;
    UnPrepare();
    parsedText_ = std::move(text);
    params_.Rebuild(ParamCheck ? sql::ParamNames(sql::Tokenize(parsedText_)) : std::vector<std::string>{});
}

TParams& TQuery::Params() {
    SyncParams();
    return params_;
}

void TQuery::Prepare() {
    SyncParams();
    TDatabase& db = Database();
    if (stmt_ && (stmtDb_ != &db || stmtGeneration_ != db.Generation())) UnPrepare();
    if (stmt_) return;
    if (Trim(parsedText_).empty()) DatabaseError("No SQL statement available", this);
    TDbConnection& c = db.Connection();
    stmt_ = c.Prepare(parsedText_);
    stmtDb_ = &db;
    stmtGeneration_ = db.Generation();
    db.RegisterDataSet(this);
}

void TQuery::UnPrepare() {
    if (Active() && stmt_) {
        // The cursor needs its statement: a closed database closes its data sets first.
        Close();
    }
    rows_.Close();
    stmt_.reset();
    if (stmtDb_) {
        TDatabase* db = stmtDb_;
        stmtDb_ = nullptr;
        if (FindDatabaseObject(db)) db->UnregisterDataSet(this);
    }
}

bool TQuery::FindDatabaseObject(TDatabase* db) {
    // The database object may be gone before the query (it unregistered us then).
    for (int i = 0; i < db->DataSetCount(); ++i)
        if (db->DataSets(i) == this) return true;
    return false;
}

void TQuery::BindParams() {
    masterValues_ = MasterValues();
    const std::vector<std::string>& names = stmt_->ParamNames();
    TDataSource* source = DataSource();
    TDataSet* master = source && source->DataSet() && source->DataSet()->Active() ? source->DataSet() : nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        TParam* p = params_.FindParam(names[i]);
        if (!p) DatabaseError("Parameter '" + names[i] + "' not found", this);
        bool input = p->ParamType != TParamType::ptOutput && p->ParamType != TParamType::ptResult;
        // A parameter without a value of its own reads the master's field, and stays without one,
        // so the next open reads the master again.
        if (TField* f = input && master && !p->Bound() ? master->FindField(p->Name()) : nullptr) {
            p->SetData(f->IsNull() ? DbValue{} : master->FieldData(f), f->DataType());
            p->SetBound(false);
            stmt_->Bind(static_cast<int>(i) + 1, p->Data());
            continue;
        }
        if (input && !p->Bound()) DatabaseError("No value for parameter '" + p->Name() + "'", this);
        stmt_->Bind(static_cast<int>(i) + 1, p->Data());
    }
}

void TQuery::ReadOutParams() {
    const std::vector<std::string>& names = stmt_->ParamNames();
    for (size_t i = 0; i < names.size(); ++i) {
        TParam* p = params_.FindParam(names[i]);
        DbValue v;
        if (p && stmt_->ReadParam(static_cast<int>(i) + 1, v)) p->SetData(std::move(v), p->DataType);
    }
}

void TQuery::ExecSQL() {
    CheckInactiveForExec();
    Prepare();
    stmt_->Reset();
    BindParams();
    try {
        while (stmt_->Step()) {}
    } catch (...) {
        stmt_->Reset();
        throw;
    }
    rowsAffected_ = stmt_->RowsAffected();
    ReadOutParams();
    stmt_->Reset();
}

void TQuery::CheckInactiveForExec() {
    if (Active()) Close();
}

TFieldDef ColumnFieldDef(const TDbColumn& col, const DbValue& first, bool firstIsDate) {
    TFieldDef d;
    d.name = col.name;
    std::string t = UpperCase(Trim(col.declType));
    auto arg = [&](int which) {
        size_t open = t.find('(');
        if (open == std::string::npos) return -1;
        const char* p = t.c_str() + open + 1;
        for (int i = 0; i < which; ++i) {
            p = std::strchr(p, ',');
            if (!p) return -1;
            ++p;
        }
        return std::atoi(p);
    };
    auto starts = [&](const char* w) { return t.rfind(w, 0) == 0; };
    if (!t.empty()) {
        if (starts("VARCHAR") || starts("NVARCHAR") || starts("CHAR") || starts("NCHAR") || starts("TEXT")) {
            d.type = ftString;
            d.size = arg(0) > 0 ? arg(0) : (starts("CHAR") || starts("NCHAR") ? 1 : 4000);
        } else if (starts("NUMBER") || starts("NUMERIC") || starts("DECIMAL")) {
            int p = arg(0), s = arg(1);
            if (p > 0 && s <= 0) d.type = p <= 9 ? ftInteger : (p <= 18 ? ftLargeint : ftFloat);
            else d.type = ftFloat;
            d.precision = p;
            d.size = s > 0 ? s : 0;
        } else if (starts("INTEGER") || starts("INT") || starts("SMALLINT")) {
            d.type = ftInteger;
        } else if (starts("FLOAT") || starts("REAL") || starts("DOUBLE") || starts("BINARY_")) {
            d.type = ftFloat;
        } else if (starts("DATE") || starts("TIMESTAMP")) {
            d.type = ftDateTime;
        } else if (starts("CLOB") || starts("NCLOB") || (starts("LONG") && !starts("LONG RAW"))) {
            d.type = ftMemo;
        } else if (starts("BLOB") || starts("RAW") || starts("LONG RAW")) {
            d.type = ftBlob;
        } else {
            d.type = ftString;
            d.size = 4000;
        }
        return d;
    }
    switch (first.kind) {
        case DbValue::Int: case DbValue::Float: d.type = firstIsDate ? ftDateTime : ftFloat; break;
        case DbValue::Blob: d.type = ftBlob; break;
        default: d.type = ftString; d.size = 4000; break;
    }
    return d;
}

void TQuery::InternalOpen() {
    Prepare();
    stmt_->Reset();
    BindParams();
    if (stmt_->ColumnCount() == 0) {
        DatabaseError("Error creating cursor handle", this);
    }
    rows_.Open(*stmt_, FieldDefs.Items());
}

void TStatementRows::KeepAhead(const DbCell* cells, size_t count, size_t bytes) {
    TAhead row;
    row.cells.assign(cells, cells + count);
    row.bytes.reset(new char[bytes ? bytes : 1]);
    row.size = bytes;
    char* at = row.bytes.get();
    for (DbCell& c : row.cells) {
        if (c.kind != DbValue::Text && c.kind != DbValue::Blob) continue;
        std::memcpy(at, c.bytes, c.size);
        c.bytes = at;
        at += c.size;
    }
    ahead_.push_back(std::move(row));
}

void TStatementRows::Open(TDbStatement& st, std::vector<TFieldDef>& defs) {
    st_ = &st;
    ahead_.clear();
    pending_ = st.Step();
    const int n = st.ColumnCount();
    std::vector<DbValue> first(n);
    std::vector<bool> firstIsDate(n, false);
    std::vector<int> open;   // untyped columns still without a value
    std::vector<DbValue> typed(n);   // a null first value's stand-in, of the kind its shape gives
    if (pending_) {
        for (int i = 0; i < n; ++i) {
            st.ReadColumn(i, first[i]);
            firstIsDate[i] = first[i].IsNumber() && st.ColumnIsDate(i);
            const TDbColumn& col = st.Column(i);
            if (!first[i].IsNull() || !col.declType.empty()) continue;
            // An expression whose shape gives its kind needs no rows to be typed.
            if (col.kind == DbValue::Null) {
                open.push_back(i);
            } else {
                typed[i].kind = col.kind;
                typed[i].isDate = typed[i].IsNumber() && st.ColumnIsDate(i);
            }
        }
    }
    if (!open.empty()) {
        // The rows read ahead are kept as the cells a fetch hands over, each with its own texts.
        cells_.resize(static_cast<size_t>(n));
        KeepAhead(cells_.data(), cells_.size(), CellsOf(first.data(), first.size(), cells_.data()));
        pending_ = st.Step();
        while (pending_ && !open.empty() && ahead_.size() < kLookAhead) {
            const size_t bytes = st.ReadCells(cells_.data(), room_);
            for (auto it = open.begin(); it != open.end();) {
                const DbCell& c = cells_[static_cast<size_t>(*it)];
                if (c.kind == DbValue::Null) { ++it; continue; }
                // The kind of the value is what types the field.
                first[*it] = DbValue{};
                first[*it].kind = c.kind;
                firstIsDate[*it] = c.isDate;
                it = open.erase(it);
            }
            KeepAhead(cells_.data(), cells_.size(), bytes);
            pending_ = st.Step();
        }
    }
    defs.clear();
    for (int i = 0; i < n; ++i)
        defs.push_back(typed[i].IsNull() ? ColumnFieldDef(st.Column(i), first[i], firstIsDate[i])
                                         : ColumnFieldDef(st.Column(i), typed[i], typed[i].isDate));
}

bool TStatementRows::Fetch(TRowSink& keep) {
    if (!ahead_.empty()) {
        const TAhead& row = ahead_.front();
        keep.Keep(row.cells.data(), row.cells.size(), row.size);
        ahead_.pop_front();
        return true;
    }
    if (!pending_ || !st_) return false;
    // The row is kept before the statement steps on: its cells point into the statement's row.
    cells_.resize(static_cast<size_t>(st_->ColumnCount()));
    const size_t bytes = st_->ReadCells(cells_.data(), room_);
    keep.Keep(cells_.data(), cells_.size(), bytes);
    pending_ = st_->Step();
    return true;
}

void TStatementRows::Close() {
    pending_ = false;
    ahead_.clear();
    st_ = nullptr;
}

bool TQuery::FetchRow(TRowSink& keep) { return rows_.Fetch(keep); }

void TQuery::InternalClose() {
    rows_.Close();
    if (stmt_) stmt_->Reset();
}

bool TQuery::CanModify() const {
    return !ReadOnly && (CachedUpdates() || UpdateObject() != nullptr || RequestLive);
}

void TQuery::WriteRecord(TUpdateKind kind) {
    if (UpdateObject()) {
        TDataSet::WriteRecord(kind);
        return;
    }
    WriteGenerated(kind);
}

}  // namespace vorna
