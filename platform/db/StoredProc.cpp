// TStoredProc runs its procedure through a query holding the call block, so binding, the block
// runner and the reading back of OUT values are TQuery's.
#include <cctype>
#include <memory>
#include <string>

#include "platform/db/DataSetSql.h"
#include "platform/db/Query.h"

#include "platform/db/DB.h"

namespace vorna {

TStoredProc::TStoredProc(TComponent* owner) : TDBDataSet(owner) {}

TStoredProc::~TStoredProc() { DestroyComponents(); }

// A name put into generated SQL (a procedure, a table, a column) is a dotted chain of plain
// identifiers: nothing else reaches the statement text.
bool IsPlainSqlName(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '.' ? name[i - 1] == '.' : !(std::isalnum(c) || c == '_' || c == '$' || c == '#')) return false;
    }
    return true;
}

std::string TStoredProc::CallText() const {
    if (StoredProcName.empty()) DatabaseError("No stored procedure name", this);
    if (!IsPlainSqlName(StoredProcName)) DatabaseError("Invalid stored procedure name '" + StoredProcName + "'", this);
    std::string args;
    for (int i = 0; i < params_.Count(); ++i) {
        const std::string& n = params_[i].Name();
        if (!IsPlainSqlName(n) || n.find('.') != std::string::npos) DatabaseError("Invalid parameter name '" + n + "'", this);
        args += (i ? ", " : "") + n + " => :" + n;
    }
    return "BEGIN " + StoredProcName + "(" + args + "); END;";
}

void TStoredProc::ExecProc() {
    const std::string text = CallText();
    if (!call_) call_ = std::make_unique<TQuery>();
    call_->SessionName = SessionName;
    call_->SetDatabaseName(DatabaseName());
    call_->SQL.SetText(text);
    for (int i = 0; i < params_.Count(); ++i) call_->ParamByName(params_[i].Name()).Assign(params_[i]);
    call_->ExecSQL();
    for (int i = 0; i < params_.Count(); ++i) {
        TParam& p = params_[i];
        if (p.ParamType == TParamType::ptOutput || p.ParamType == TParamType::ptInputOutput)
            p.SetData(call_->ParamByName(p.Name()).Data(), p.DataType);
    }
}

void TStoredProc::InternalOpen() { DatabaseError("Error creating cursor handle", this); }

}  // namespace vorna
