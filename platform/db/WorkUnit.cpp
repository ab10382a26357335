#include "platform/db/WorkUnit.h"

#include <utility>

#include "platform/db/Database.h"

namespace vorna {

TWorkUnit::TWorkUnit(TDatabase& db, std::string savepoint) : db_(db), savepoint_(std::move(savepoint)) {
    own_ = !db_.InTransaction();
    if (own_) db_.StartTransaction();
    else db_.Savepoint(savepoint_);
}

TWorkUnit::~TWorkUnit() { Undo(); }

void TWorkUnit::Undo() noexcept {
    if (done_) return;
    done_ = true;
    try {
        if (own_) {
            if (db_.InTransaction()) db_.Rollback();
        } else if (db_.InTransaction()) {
            db_.RollbackToSavepoint(savepoint_);
            db_.ReleaseSavepoint(savepoint_);
        }
    } catch (...) {
        // the error that ends the unit is the one to report
    }
}

void TWorkUnit::Complete() {
    if (done_) return;
    if (own_) {
        if (db_.InTransaction()) db_.Commit();
    } else {
        db_.ReleaseSavepoint(savepoint_);
    }
    done_ = true;
}

TWriteLock::TWriteLock(TDatabase& db) : db_(db), own_(!db.InTransaction()) {
    if (own_) db_.StartTransaction();
}

void TWriteLock::Release() noexcept {
    if (!own_) return;
    own_ = false;
    try {
        if (db_.InTransaction()) db_.Rollback();
    } catch (...) {
        // the error that ends the scope is the one to report
    }
}

}  // namespace vorna
