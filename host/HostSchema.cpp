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
#include "platform/db/sqlite/Rewriter.h"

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
        CreateMasterSet(c);
    } catch (...) {
        if (own) c.Rollback();
        throw;
    }
    if (own) c.Commit();
}

namespace {

struct TMasterTable {
    const char* schema;
    const char* table;
};
constexpr TMasterTable kMasterTables[] = {
    {"VORNA_VEN", "PEDIDO"},           {"VORNA_FIN", "CLIENTE"},       {"VORNA_VEN", "ITEM_PEDIDO"},
    {"VORNA_VEN", "ITEM_PEDIDO_LOTE"}, {"VORNA_VEN", "PRODUTO"},       {"VORNA_VEN", "COMPOSICAO"},
    {"VORNA_VEN", "GRUPO_PRODUTO"},    {"VORNA_PCP", "LOTE_ENTRADA"},  {"VORNA_PCP", "ITEM_TABELA_PCP"},
};

// The local table's CREATE TABLE as the database keeps it (its added columns included).
std::string TableDefinition(TDbConnection& c, const std::string& mapped) {
    auto st = c.Prepare("select sql from sqlite_master where type = 'table' and name = :NAME");
    st->Bind(1, DbValue::FromText(mapped));
    DbValue sql;
    if (st->Step()) st->ReadColumn(0, sql);
    if (sql.IsNull()) throw EDatabaseError("master set: the local table " + mapped + " does not exist");
    return sql.AsText();
}

// The same definition under the name "SCHEMA.TABLE@MASTER": the driver maps it to the link's table.
std::string MasterTwin(const std::string& definition, const std::string& mapped, const std::string& linked) {
    std::vector<sql::Token> tokens = sql::Tokenize(definition);
    for (sql::Token& t : tokens)
        if (t.kind == sql::Tok::Word && SameText(t.text, mapped)) {
            t.text = linked;
            return sql::Join(tokens);
        }
    throw EDatabaseError("master set: no table name in " + definition);
}

}  // namespace

void CreateMasterSet(TDbConnection& c) {
    for (const TMasterTable& m : kMasterTables) {
        const std::string mapped = sqlite::MapTableName(m.schema, m.table);
        const std::string linked = std::string(m.schema) + "." + m.table + "@MASTER";
        c.Execute(MasterTwin(TableDefinition(c, mapped), mapped, linked));
    }
    c.Execute("create sequence vorna_ven.sq_item_pedido_lote@master start with 50001 increment by 1");
}

}  // namespace vorna::host
