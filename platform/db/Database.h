// TDatabase: the named database object queries run on. It connects with its own parameters (then
// AfterConnect runs) or adopts the open connection of the host, which it borrows and never closes.
// Names are found without regard to case in the library-wide list of database objects.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/base/StringList.h"
#include "platform/db/DB.h"

namespace vorna {

class TDatabase : public TComponent {
    VORNA_CLASS(TDatabase, TComponent)
public:
    explicit TDatabase(TComponent* owner = nullptr);
    ~TDatabase() override;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);
    std::string DriverName = "ORACLE";
    std::string AliasName;
    std::string SessionName = "Default";
    bool LoginPrompt = false;
    bool KeepConnection = true;
    TStringList Params;   // NAME=VALUE lines

    // Connects with Params when it holds no handle (AfterConnect runs then).
    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool on);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }
    TNotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // The open connection: adopting one closes this object first; the handle stays the host's.
    // A handle of another session raises "Database handle owned by a different session".
    TDbConnection* Handle() const { return connection_; }
    void SetHandle(TDbConnection* handle);
    bool HandleBorrowed() const { return borrowed_; }
    // The connection, connecting first if needed.
    TDbConnection& Connection();
    // Counts attach and close events, so statements prepared earlier know to prepare again.
    unsigned long long Generation() const { return generation_; }

    // Data sets open on this database.
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    TDataSet* DataSets(int i) const { return dataSets_.at(i); }
    void CloseDataSets();
    void RegisterDataSet(TDataSet* ds);
    void UnregisterDataSet(TDataSet* ds);

    // Transactions; outside one every statement commits on its own.
    bool InTransaction() const;
    void StartTransaction();   // raises when one is already active
    void Commit();
    void Rollback();
    // Savepoints inside or outside a transaction, for code that must not end its caller's.
    void Savepoint(const std::string& name);
    void RollbackToSavepoint(const std::string& name);
    void ReleaseSavepoint(const std::string& name);
    // Applies the cached updates of the data sets in one transaction, commits, then clears them.
    void ApplyUpdates(const std::vector<TDataSet*>& dataSets);

    // Runs one statement (no rows) on this database.
    void Execute(const std::string& sql);

    // How a database object opens a connection of its own: the host may replace it. The default
    // opens the SQLite file named by the parameter "SERVER NAME".
    using Connector = std::function<std::unique_ptr<TDbConnection>(TDatabase& db)>;
    static void SetConnector(Connector c);

private:
    void Connect();
    void Disconnect();
    std::string databaseName_;
    TDbConnection* connection_ = nullptr;
    std::unique_ptr<TDbConnection> own_;
    bool borrowed_ = false;
    unsigned long long generation_ = 0;
    std::vector<TDataSet*> dataSets_;
};

// The library-wide list of database objects (the session's); of two with the same name, the one
// created last.
TDatabase* FindDatabase(std::string_view name);
// Finds it or raises "Database 'X' not found".
TDatabase& DatabaseByName(std::string_view name);

}  // namespace vorna
