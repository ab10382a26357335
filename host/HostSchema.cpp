#include "host/HostSchema.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostDatabase.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlLexer.h"

namespace vorna::host {

std::string SchemaDir() {
    if (const char* env = std::getenv("VORNA_SCHEMA_DIR")) return env;
    return HostSchemaFolder();
}

namespace {

// Follows one statement's words to tell whether a ";" ends it: inside the body of a CREATE
// TRIGGER (from its BEGIN to the END that closes it, CASE ... END counted on the way) the ";"
// only ends the statements of the body.
class TStatementEnd {
public:
    void Word(const sql::Token& t) {
        if (words_ < 4) {
            ++words_;
            if (words_ == 1) trigger_ = t.Is("CREATE");
            else if (trigger_ && !sawTrigger_) sawTrigger_ = t.Is("TRIGGER");
        }
        if (!sawTrigger_) return;
        if (t.Is("BEGIN") || t.Is("CASE")) ++depth_;
        else if (t.Is("END") && depth_ > 0) --depth_;
    }
    bool EndsAtSemicolon() const { return depth_ == 0; }
    void Reset() { *this = TStatementEnd(); }

private:
    int words_ = 0;
    bool trigger_ = false, sawTrigger_ = false;
    int depth_ = 0;
};

}  // namespace

std::vector<std::string> SplitStatements(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    TStatementEnd end;
    for (const sql::Token& t : sql::Tokenize(text)) {
        if (t.IsOp(";") && end.EndsAtSemicolon()) {
            if (!Trim(cur).empty()) out.push_back(Trim(cur));
            cur.clear();
            end.Reset();
            continue;
        }
        if (t.kind == sql::Tok::Comment) continue;
        if (t.kind == sql::Tok::Word) end.Word(t);
        cur += t.text;
    }
    if (!Trim(cur).empty()) out.push_back(Trim(cur));
    return out;
}

void LoadHostSchema(TDbConnection& c, const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    TDdlInTransaction joined(c);   // the DDL stays inside the load's one transaction
    bool own = !c.InTransaction();
    if (own) c.StartTransaction();   // one transaction: fast, and all or nothing
    try {
        for (const auto& f : files) {
            std::ifstream in(f);
            std::stringstream ss;
            ss << in.rdbuf();
            for (const std::string& st : SplitStatements(ss.str())) {
                try {
                    c.Execute(st);
                } catch (EDatabaseError& e) {
                    e.SetMessage(f.filename().string() + ": " + e.Message());
                    throw;
                }
            }
        }
    } catch (...) {
        if (own) c.Rollback();
        throw;
    }
    if (own) c.Commit();
}

}  // namespace vorna::host
