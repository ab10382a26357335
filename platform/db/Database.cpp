/*
 * Opens connections from a text name, keeps the list of live database objects, and runs
 * transactions and cached updates on the connection an object holds. An object joins the list when
 * constructed and leaves it when destroyed. Its connection comes from the current connector on
 * first use or from the host; connection_ points at it either way, while own_ is filled only by
 * Connect. Attaching and detaching both advance generation_, and detaching closes the data sets
 * and unprepares the queries before the connection is let go.
 */
#include "platform/db/Database.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

namespace vorna {

// The caller keeps room between rows, so its storage is reused; it is resized to the column count
// and filled before CellsOf builds the cells from it.
size_t TDbStatement::ReadCells(DbCell* out, std::vector<DbValue>& room) const {
    const int n = ColumnCount();
    room.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ReadColumn(i, room[static_cast<size_t>(i)]);
    return CellsOf(room.data(), room.size(), out);
}

// Steps until no row is left, dropping rows if there are some. The unique_ptr frees the statement
// even when a step throws.
void TDbConnection::Execute(std::string_view sql) {
    std::unique_ptr<TDbStatement> st = Prepare(sql);
    while (st->Step()) {}
}

bool IsServerConnectionName(std::string_view name) {
    const std::string n = LowerCase(Trim(std::string(name)));
    if (StartsStr("postgresql://", n) || StartsStr("postgres://", n)) return true;
    // "host=/tmp dbname=vorna user=x": keyword=value pairs, one of them the host or the database.
    const size_t eq = n.find('=');
    // Everything before the first '=' must look like a keyword. "/data/a=b.db" stops at its '/'
    // and is taken as a file name.
    if (eq == std::string::npos || eq == 0) return false;
    for (size_t i = 0; i < eq; ++i)
        if (!std::isalpha(static_cast<unsigned char>(n[i])) && n[i] != '_') return false;
    // A key counts only at the start or after white space. In "myhost=1 host=/tmp" the match at 2
    // is refused because 'y' precedes it, and the search goes on to the one at 9.
    for (const char* key : {"host", "hostaddr", "dbname", "service"}) {
        const std::string k = std::string(key) + "=";
        for (size_t at = n.find(k); at != std::string::npos; at = n.find(k, at + 1))
            if (at == 0 || std::isspace(static_cast<unsigned char>(n[at - 1]))) return true;
    }
    return false;
}

std::unique_ptr<TDbConnection> OpenDatabaseConnection(const std::string& name, const std::string& sessionName) {
    // The test above ignores outer spaces, so they are trimmed here too; a file name is passed on
    // unchanged.
    if (IsServerConnectionName(name)) return OpenPostgresConnection(Trim(name), sessionName);
    return OpenSqliteConnection(name, sessionName);
}

int DatabaseBusyWaitMs() {
    constexpr int kDefault = 5000;
    try {
        return static_cast<int>(TSettings().ReadWholeNumber("database", "BUSY TIMEOUT", kDefault, 0, 24L * 3600 * 1000));
    } catch (const EInOutError&) {
        return kDefault;   // a settings file that cannot be read is the host's to report
    }
}

namespace {
// A function-local static is built on first use, so database objects constructed during static
// initialisation can already register.
std::vector<TDatabase*>& AllDatabases() {
    static std::vector<TDatabase*> list;
    return list;
}

std::unique_ptr<TDbConnection> DefaultConnector(TDatabase& db) {
    std::string path = db.Params.Values("SERVER NAME");
    if (Trim(path).empty()) DatabaseError("Database '" + db.DatabaseName() + "': no SERVER NAME to connect to");
    auto c = OpenDatabaseConnection(path, db.SessionName);
    std::string user = db.Params.Values("USER NAME");
    if (!user.empty()) c->SetUserName(UpperCase(user), 0);
    return c;
}

TDatabase::Connector& CurrentConnector() {
    static TDatabase::Connector c = DefaultConnector;
    return c;
}
}  // namespace

// An empty function brings the default back. Connections already open are not touched; the next
// Connect uses the new one.
void TDatabase::SetConnector(Connector c) { CurrentConnector() = c ? std::move(c) : DefaultConnector; }

TDatabase* FindDatabase(std::string_view name) {
    // The object created last wins: a program's own "Data_Base" shadows the one the loaded
    // library created earlier, for as long as it exists.
    const auto& all = AllDatabases();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (AnsiSameText((*it)->DatabaseName(), name)) return *it;
    return nullptr;
}

TDatabase& DatabaseByName(std::string_view name) {
    TDatabase* d = FindDatabase(name);
    if (!d) DatabaseError("Database '" + std::string(name) + "' not found");
    return *d;
}

TDatabase::TDatabase(TComponent* owner) : TComponent(owner) { AllDatabases().push_back(this); }

TDatabase::~TDatabase() {
    // Event handlers may throw while closing, and an exception leaving a destructor would end the
    // program.
    try { Close(); } catch (...) {}
    // Needed even after Close, which does nothing on an unconnected object and may have stopped
    // partway. The loop walks a copy, so data sets may unregister meanwhile.
    for (TDataSet* ds : std::vector<TDataSet*>(dataSets_))
        if (auto* q = dynamic_cast<TQuery*>(ds)) q->UnPrepare();
    auto& l = AllDatabases();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void TDatabase::SetDatabaseName(const std::string& name) {
    if (Connected()) DatabaseError("Cannot perform this operation on an open database", this);
    databaseName_ = name;
}

void TDatabase::SetConnected(bool on) {
    if (on == Connected()) return;
    if (on) Connect();
    else Disconnect();
}

// If the connector throws, connection_ stays null and the generation does not move. AfterConnect
// runs last, so its handler can already use the connection.
void TDatabase::Connect() {
    if (BeforeConnect) BeforeConnect(this);
    own_ = CurrentConnector()(*this);
    connection_ = own_.get();
    borrowed_ = false;
    ++generation_;
    if (AfterConnect) AfterConnect(this);
}

void TDatabase::Disconnect() {
    if (BeforeDisconnect) BeforeDisconnect(this);
    // Data sets and queries let go of their statements while the connection is still alive; only
    // then is it cleared and, if owned, destroyed.
    CloseDataSets();
    for (TDataSet* ds : std::vector<TDataSet*>(dataSets_))
        if (auto* q = dynamic_cast<TQuery*>(ds)) q->UnPrepare();
    connection_ = nullptr;
    borrowed_ = false;
    ++generation_;
    own_.reset();   // a borrowed handle is never closed here
    if (AfterDisconnect) AfterDisconnect(this);
}

// Passing null just disconnects. The session check follows the disconnect, so a refused handle
// leaves the object closed. The connect events do not run for an adopted handle.
void TDatabase::SetHandle(TDbConnection* handle) {
    if (handle == connection_ && handle) return;
    if (Connected()) Disconnect();
    if (!handle) return;
    if (!SameText(handle->SessionName(), SessionName)) DatabaseError("Database handle owned by a different session");
    connection_ = handle;
    borrowed_ = true;
    ++generation_;
}

TDbConnection& TDatabase::Connection() {
    if (!connection_) Connect();
    return *connection_;
}

void TDatabase::CloseDataSets() {
    for (TDataSet* ds : std::vector<TDataSet*>(dataSets_)) ds->Close();
}

// Registering twice keeps one entry, so CloseDataSets meets each data set once.
void TDatabase::RegisterDataSet(TDataSet* ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TDatabase::UnregisterDataSet(TDataSet* ds) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

bool TDatabase::InTransaction() const { return connection_ && connection_->InTransaction(); }

void TDatabase::StartTransaction() {
    TDbConnection& c = Connection();
    if (c.InTransaction()) DatabaseError("A transaction is already active", this);
    c.StartTransaction();
}

// Does nothing without an active transaction and, unlike StartTransaction, does not open a
// connection; Rollback behaves the same way.
void TDatabase::Commit() {
    if (connection_ && connection_->InTransaction()) connection_->Commit();
}

void TDatabase::Rollback() {
    if (connection_ && connection_->InTransaction()) connection_->Rollback();
}

void TDatabase::Savepoint(const std::string& name) { Connection().Savepoint(name); }
void TDatabase::RollbackToSavepoint(const std::string& name) { Connection().RollbackToSavepoint(name); }
void TDatabase::ReleaseSavepoint(const std::string& name) { Connection().ReleaseSavepoint(name); }

void TDatabase::ApplyUpdates(const std::vector<TDataSet*>& dataSets) {
    // Stays outside the try: if the caller already has a transaction open, the error raised here
    // must not roll that one back.
    StartTransaction();
    try {
        for (TDataSet* ds : dataSets) ds->ApplyUpdates();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
    // Cached changes are cleared only after the commit. If the second of three data sets fails,
    // the first one's writes are rolled back, the third is not tried, and all three keep their
    // pending changes.
    for (TDataSet* ds : dataSets) ds->CommitUpdates();
}

void TDatabase::Execute(const std::string& sql) { Connection().Execute(sql); }

}  // namespace vorna
