// A host routine's statement prepared on its connection once and run again for every call: the
// lists call their value routines for each of their rows, and a statement prepared per call costs
// more than the answer. Also what a routine keeps of its answers while the connection's read stamp
// says nothing they were read from changed.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/Routines.h"
#include "platform/db/Value.h"

namespace vorna::host {

// The statement of one routine on the connection it was last prepared on.
struct TConsulta {
    TConsulta() = default;
    explicit TConsulta(std::string texto) : sql(std::move(texto)) {}
    std::string sql;
    TDbConnection* conexao = nullptr;
    std::unique_ptr<TDbStatement> st;
    bool emUso = false;
};

// The statement of `c` for one call, bound to `parametros` in the order they first appear in it,
// and reset when the call is done, so that it holds no lock.
class TUso {
public:
    TUso(TConsulta& c, TRoutineCall& k, std::initializer_list<const DbValue*> parametros) : c_(c) {
        // A call made while another runs (a routine inside this one's statement) gets its own.
        if (c.emUso) {
            propria_ = k.connection.Prepare(c.sql);
            st_ = propria_.get();
        } else {
            if (!c.st || c.conexao != &k.connection) {
                c.st = k.connection.Prepare(c.sql);
                c.conexao = &k.connection;
            }
            st_ = c.st.get();
            c.emUso = true;
        }
        int i = 1;
        for (const DbValue* p : parametros) st_->Bind(i++, *p);
    }
    ~TUso() {
        st_->Reset();
        if (!propria_) c_.emUso = false;
    }
    TUso(const TUso&) = delete;
    TUso& operator=(const TUso&) = delete;
    TDbStatement& operator*() const { return *st_; }
    TDbStatement* operator->() const { return st_; }

private:
    TConsulta& c_;
    std::unique_ptr<TDbStatement> propria_;
    TDbStatement* st_ = nullptr;
};

// Whose answers a routine keeps: one connection at one read stamp. A call that comes with another
// connection or stamp, or with none (0: the connection cannot tell), finds nothing kept.
class TLeitura {
public:
    // True when what was kept for the last call still answers this one; otherwise the kept
    // answers are to be dropped and this call's connection and stamp are kept instead.
    bool Vale(const TRoutineCall& k) {
        if (k.readStamp != 0 && k.readStamp == stamp_ && &k.connection == conexao_) return true;
        conexao_ = &k.connection;
        stamp_ = k.readStamp;
        return false;
    }
    // Keeps nothing for the next call (after a call that failed half-way).
    void Esquece() { stamp_ = 0; }

private:
    const TDbConnection* conexao_ = nullptr;
    unsigned long long stamp_ = 0;
};

}  // namespace vorna::host
