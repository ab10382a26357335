// A record of the statements that start running on a connection of the embedded driver, as SQLite
// runs them (after the Oracle rewrite), so that a test can check that a query did or did not run.
// One trace per connection at a time: it installs the connection's trace callback for its lifetime.
#pragma once
#include <sqlite3.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Connection.h"

namespace vorna::test {

class StatementTrace {
public:
    explicit StatementTrace(TDbConnection& conn) : db_(static_cast<sqlite3*>(conn.NativeHandle())) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementTrace::OnTrace, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // Every statement run since the trace began (or was cleared), in order; a statement run
    // again is listed again. Statements of triggers are not listed.
    const std::vector<std::string>& Statements() const { return statements_; }
    void Clear() { statements_.clear(); }

    // The statements holding `fragment`, compared case-blind with double quotes dropped, runs of
    // blanks taken as one and a qualified name as the driver maps it: "update vorna_fin.titulo_receber"
    // finds UPDATE "VORNA_FIN__TITULO_RECEBER" SET ...
    std::vector<std::string> Matching(std::string_view fragment) const {
        std::vector<std::string> out;
        std::string want = Normal(fragment);
        for (const std::string& s : statements_)
            if (Normal(s).find(want) != std::string::npos) out.push_back(s);
        return out;
    }
    int Count(std::string_view fragment) const { return static_cast<int>(Matching(fragment).size()); }
    bool Ran(std::string_view fragment) const { return Count(fragment) > 0; }

    // All statements, one a line: for a failing expectation's message.
    std::string Listing() const {
        std::string out;
        for (const std::string& s : statements_) out += s + "\n";
        return out;
    }

private:
    static int OnTrace(unsigned kind, void* self, void* stmt, void* text) {
        if (kind != SQLITE_TRACE_STMT) return 0;
        const char* sql = static_cast<const char*>(text);
        // A trigger's statements come as a "-- " comment naming the trigger.
        if (sql && sql[0] == '-' && sql[1] == '-') return 0;
        const char* full = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        static_cast<StatementTrace*>(self)->statements_.emplace_back(full ? full : "");
        return 0;
    }

    static std::string Normal(std::string_view s) {
        std::string out;
        bool blank = false;
        for (char c : s) {
            if (c == '"') continue;
            if (c == '.') {
                out += "__";
                blank = false;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                blank = true;
                continue;
            }
            if (blank && !out.empty()) out += ' ';
            blank = false;
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return out;
    }

    sqlite3* db_;
    std::vector<std::string> statements_;
};

}  // namespace vorna::test
