// TWorkUnit: one piece of database work that stands or falls as a whole. With no transaction
// active it runs in a transaction of its own, which Complete commits; inside a transaction someone
// else opened it runs under a savepoint, which Complete releases and leaves that transaction open
// for its owner. Left without Complete (an exception on the way out), it undoes only its own work.
#pragma once
#include <string>

namespace vorna {

class TDatabase;

class TWorkUnit {
public:
    // The savepoint name is used only inside a caller's transaction.
    TWorkUnit(TDatabase& db, std::string savepoint);
    ~TWorkUnit();
    TWorkUnit(const TWorkUnit&) = delete;
    TWorkUnit& operator=(const TWorkUnit&) = delete;

    // True when the unit started the transaction it runs in.
    bool Own() const { return own_; }
    // Commits its own transaction, or releases the savepoint.
    void Complete();

private:
    TDatabase& db_;
    std::string savepoint_;
    bool own_ = false;
    bool done_ = false;
};

}  // namespace vorna
