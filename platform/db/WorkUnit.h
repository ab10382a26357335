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
    // Undoes its work now rather than on the way out (before a message box, say); the unit is
    // then ended, and its end undoes nothing more.
    void Undo() noexcept;

private:
    TDatabase& db_;
    std::string savepoint_;
    bool own_ = false;
    bool done_ = false;
};

// The database's write lock from here to the commit that ends the transaction (a block's own
// COMMIT, say): outside a transaction it begins one, and what no commit ended is rolled back when
// it goes. Inside a caller's transaction it does nothing: that one holds the lock already.
class TWriteLock {
public:
    explicit TWriteLock(TDatabase& db);
    ~TWriteLock() { Release(); }
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;
    // Rolls back now what no commit ended (before a message box, say).
    void Release() noexcept;

private:
    TDatabase& db_;
    bool own_ = false;
};

}  // namespace vorna
