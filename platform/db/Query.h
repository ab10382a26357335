// TQuery: an SQL text (lines joined with CR LF) with ":NAME" parameters, run on the database named
// by DatabaseName. A statement with result rows opens as a data set; others run with ExecSQL.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/base/StringList.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSetSql.h"
#include "platform/db/Params.h"

namespace vorna {

class TDataSource;
class TDbStatement;

// The data sets of the platform's engine layer, kept for their class names.
class TBDEDataSet : public TDataSet {
    VORNA_CLASS(TBDEDataSet, TDataSet)
public:
    using TDataSet::TDataSet;
};

class TDBDataSet : public TBDEDataSet {
    VORNA_CLASS(TDBDataSet, TBDEDataSet)
public:
    explicit TDBDataSet(TComponent* owner = nullptr) : TBDEDataSet(owner) {}
    ~TDBDataSet() override;
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& name);
    std::string SessionName = "Default";
    // The database object found by name (raises when there is none).
    TDatabase& Database() const;

private:
    std::string databaseName_;
};

class TQuery : public TDBDataSet {
    VORNA_CLASS(TQuery, TDBDataSet)
public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;

    TStringList SQL;
    TParams& Params();
    TParam& ParamByName(std::string_view name) { return Params().ParamByName(name); }
    int ParamCount() { return Params().Count(); }
    bool ParamCheck = true;
    bool RequestLive = false;
    // The table a live query writes to (found from the SQL's first FROM when empty).
    std::string UpdateTableName;
    bool UniDirectional = false;

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return stmt_ != nullptr; }
    // Runs a statement that gives no rows (DML, DDL, a block).
    void ExecSQL();
    long long RowsAffected() const { return rowsAffected_; }
    // The text as sent (for error messages): SQL.Text().
    std::string Text() const { return SQL.Text(); }

    // A master: every parameter given no value of its own takes the value of the master's field
    // of the same name in its current record, and an open query opens again when the master
    // opens, or when a move or a post gives those fields other values, so it follows the master.
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* ds);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool FetchRow(TRowSink& keep) override;
    bool WritesThrough() const override { return true; }
    void WriteRecord(TUpdateKind kind) override;
    bool CanModify() const override;

private:
    void SyncParams();
    void CheckInactiveForExec();
    bool FindDatabaseObject(TDatabase* db);
    // Statements built from the provider flags of the fields, on the table the SQL reads.
    void WriteGenerated(TUpdateKind kind);
    void BindParams();
    void ReadOutParams();
    class MasterLink;
    friend class MasterLink;
    // The values the parameters take from the master now (empty without a master).
    std::vector<DbValue> MasterValues() const;
    void MasterMoved(bool opened);
    std::unique_ptr<MasterLink> master_;
    std::vector<DbValue> masterValues_;   // the values of the last open
    std::string parsedText_;
    TParams params_;
    std::unique_ptr<TDbStatement> stmt_;
    TDatabase* stmtDb_ = nullptr;
    unsigned long long stmtGeneration_ = 0;
    TStatementRows rows_;
    long long rowsAffected_ = 0;
};

// TStoredProc: a stored procedure of the host's packages called by name with the parameters of
// its Params list, IN values bound and OUT values read back. ExecProc runs it as a call block
// with named arguments, so the list's order need not follow the procedure's.
class TStoredProc : public TDBDataSet {
    VORNA_CLASS(TStoredProc, TDBDataSet)
public:
    explicit TStoredProc(TComponent* owner = nullptr);
    ~TStoredProc() override;

    std::string StoredProcName;   // "VORNA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO"
    TParams& Params() { return params_; }
    TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }
    int ParamCount() const { return params_.Count(); }
    void ExecProc();
    // The block ExecProc runs: "BEGIN NAME(P_A => :P_A, ...); END;".
    std::string CallText() const;

protected:
    void InternalOpen() override;

private:
    TParams params_;
    std::unique_ptr<TQuery> call_;
};

}  // namespace vorna
