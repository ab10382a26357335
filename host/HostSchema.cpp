#include "host/HostSchema.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "host/HostDatabase.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlLexer.h"
#include "platform/db/Value.h"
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

namespace {

// The words of a statement (names joined with their dots, upper-cased), blanks and comments left
// out.
std::vector<std::string> Words(const std::vector<sql::Token>& tokens) {
    std::vector<std::string> out;
    bool joining = false;
    for (const sql::Token& t : tokens) {
        if (t.Blank()) {
            joining = false;
            continue;
        }
        if (t.IsOp(".") && !out.empty()) {
            out.back() += ".";
            joining = true;
            continue;
        }
        const std::string w = t.kind == sql::Tok::Word ? t.name : t.text;
        if (joining) out.back() += w;
        else out.push_back(w);
        joining = false;
    }
    return out;
}

// What "alter table T add <column>" adds, when the statement is that: the column's definition
// as written; empty for any other statement (and for constraints or several columns at once).
std::string AddedColumn(const std::string& text, const std::vector<std::string>& words, std::string& table) {
    if (words.size() < 6 || words[0] != "ALTER" || words[1] != "TABLE" || words[3] != "ADD") return {};
    for (const char* k : {"(", "CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE", "CHECK"})
        if (words[4] == k) return {};
    table = words[2];
    std::vector<sql::Token> tokens = sql::Tokenize(text);
    // From the word after ADD to the end.
    int seen = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].Blank()) continue;
        if (tokens[i].IsOp(".")) continue;
        if (tokens[i].kind == sql::Tok::Word && i > 0 && tokens[i - 1].IsOp(".")) continue;
        if (++seen == 5) return Trim(sql::Join(tokens, i));
    }
    return {};
}

// Where a CREATE TABLE's column definitions end: before its first table constraint, or before the
// closing parenthesis.
size_t ColumnsEnd(const std::string& create) {
    size_t at = 0, comma = std::string::npos;
    int depth = 0;
    bool afterComma = false;
    for (const sql::Token& t : sql::Tokenize(create)) {
        const size_t here = at;
        at += t.text.size();
        if (t.Blank()) continue;
        if (afterComma) {
            afterComma = false;
            for (const char* k : {"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE", "CHECK"})
                if (t.Is(k)) return comma;
        }
        if (t.IsOp("(")) ++depth;
        else if (t.IsOp(")") && --depth == 0) return here;
        else if (t.IsOp(",") && depth == 1) {
            comma = here;
            afterComma = true;
        }
    }
    return create.rfind(')');
}

}  // namespace

// An ALTER TABLE ... ADD of a column makes SQLite read the whole schema again (its triggers and
// views with it), which over the schema's hundreds of added columns costs seconds. Each such
// column is written into its table's CREATE TABLE instead, where it ends up anyway: after the
// other columns, in the order added, with its type and default as written. The stored DDL is the
// same table's, so its declared types read back as before.
void FoldAddedColumns(std::vector<TSchemaStatement>& statements) {
    std::map<std::string, size_t> created;   // table -> its CREATE TABLE (kept open for columns)
    std::vector<bool> dropped(statements.size(), false);
    for (size_t i = 0; i < statements.size(); ++i) {
        const std::vector<sql::Token> tokens = sql::Tokenize(statements[i].text);
        const std::vector<std::string> words = Words(tokens);
        if (words.empty()) continue;
        std::string table;
        const std::string column = AddedColumn(statements[i].text, words, table);
        if (!column.empty()) {
            auto at = created.find(table);
            if (at == created.end()) continue;
            std::string& create = statements[at->second].text;
            create.insert(ColumnsEnd(create), ",\n  " + column);
            dropped[i] = true;
            continue;
        }
        const bool createTable = words.size() > 3 && words[0] == "CREATE" && words[1] == "TABLE" && words[3] == "(" &&
                                 Trim(statements[i].text).back() == ')';
        if (createTable) {
            created[words[2]] = i;
            continue;
        }
        // Views and triggers are compiled where they are used, with the columns there are then.
        const bool tableAsSelect = words[0] == "CREATE" && words.size() > 1 && words[1] == "TABLE";
        if (!tableAsSelect &&
            (words[0] == "CREATE" || words[0] == "DROP" || words[0] == "ALTER" || words[0] == "COMMENT")) {
            if (words[0] == "DROP" && words.size() > 2) created.erase(words[2]);
            continue;
        }
        // Rows written or read here. Rows made by an INSERT that names its columns take the
        // added columns' defaults whether the columns come before or after it, as do the rows an
        // UPDATE or a read leaves; an INSERT without its column list, or a "*" (a table made from
        // a select among them), sees the columns there are: the tables it names keep their later
        // ALTERs.
        const bool star = std::find(words.begin(), words.end(), "*") != words.end();
        const bool namedColumns = words[0] != "INSERT" || (words.size() > 3 && words[1] == "INTO" && words[3] == "(");
        if (star || !namedColumns)
            for (const std::string& w : words) created.erase(w);
    }
    std::vector<TSchemaStatement> kept;
    kept.reserve(statements.size());
    for (size_t i = 0; i < statements.size(); ++i)
        if (!dropped[i]) kept.push_back(std::move(statements[i]));
    statements = std::move(kept);
}


namespace {

// Every statement of the folder's *.sql files in name order, the added columns folded in.
std::vector<TSchemaStatement> SchemaStatements(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<TSchemaStatement> statements;
    for (const auto& f : files) {
        std::ifstream in(f);
        std::stringstream ss;
        ss << in.rdbuf();
        for (std::string& st : SplitStatements(ss.str())) statements.push_back({std::move(st), f.filename().string()});
    }
    FoldAddedColumns(statements);
    return statements;
}

// Runs `work` in one transaction of its own (the caller's when it has one open), DDL joining it.
void InOneTransaction(TDbConnection& c, const std::function<void()>& work) {
    TDdlInTransaction joined(c);
    const bool own = !c.InTransaction();
    if (own) c.StartTransaction();   // one transaction: fast, and all or nothing
    try {
        work();
    } catch (...) {
        if (own) c.Rollback();
        throw;
    }
    if (own) c.Commit();
}

}  // namespace

void LoadHostSchema(TDbConnection& c, const std::string& dir) {
    const std::vector<TSchemaStatement> statements = SchemaStatements(dir);
    InOneTransaction(c, [&] {
        for (const TSchemaStatement& st : statements) {
            try {
                c.Execute(st.text);
            } catch (EDatabaseError& e) {
                e.SetMessage(st.file + ": " + e.Message());
                throw;
            }
        }
        CreateMasterSet(c);
    });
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

// The upper-cased first column of every row of `sql`; nothing when the statement fails (a table
// of the driver's that the file has not needed yet).
std::set<std::string> Names(TDbConnection& c, const std::string& sql) {
    std::set<std::string> names;
    try {
        auto st = c.Prepare(sql);
        DbValue v;
        while (st->Step()) {
            st->ReadColumn(0, v);
            names.insert(UpperCase(v.AsText()));
        }
    } catch (const EDatabaseError&) {
    }
    return names;
}

// The twins the file lacks; `strict`: every local table must be there (a schema just loaded),
// otherwise a twin waits for its local table (a file being brought up to date by a smaller schema).
void CreateMasterTwins(TDbConnection& c, bool strict) {
    const std::set<std::string> tables = Names(c, "select name from sqlite_master where type = 'table'");
    for (const TMasterTable& m : kMasterTables) {
        const std::string mapped = sqlite::MapTableName(m.schema, m.table);
        if (tables.count(sqlite::MapTableName(m.schema, m.table, "MASTER")) || (!strict && !tables.count(mapped))) continue;
        const std::string linked = std::string(m.schema) + "." + m.table + "@MASTER";
        c.Execute(MasterTwin(TableDefinition(c, mapped), mapped, linked));
    }
    if (!strict && !tables.count(sqlite::MapTableName("VORNA_VEN", "ITEM_PEDIDO_LOTE"))) return;
    if (!Names(c, "select name from vorna$sequence where name = 'VORNA_VEN.SQ_ITEM_PEDIDO_LOTE@MASTER'").empty()) return;
    c.Execute("create sequence vorna_ven.sq_item_pedido_lote@master start with 50001 increment by 1");
}

}  // namespace

void CreateMasterSet(TDbConnection& c) { CreateMasterTwins(c, true); }

namespace {

// The driver's name of a schema object named "SCHEMA.NAME" or "NAME".
std::string Mapped(const std::string& word) {
    const size_t dot = word.find('.');
    return dot == std::string::npos ? sqlite::MapTableName({}, word) : sqlite::MapTableName(word.substr(0, dot), word.substr(dot + 1));
}

// What an existing file has, by the driver's names: its tables and views with their columns, its
// indexes, sequences ("SCHEMA.NAME") and the tables each session keeps to itself.
struct TInventory {
    std::map<std::string, std::set<std::string>> columns;
    std::set<std::string> indexes, sequences, sessionTables;
};

TInventory Inventory(TDbConnection& c) {
    TInventory inv;
    auto st = c.Prepare("select m.name, c.name from sqlite_master m, pragma_table_info(m.name) c where m.type in ('table', 'view')");
    DbValue table, column;
    while (st->Step()) {
        st->ReadColumn(0, table);
        st->ReadColumn(1, column);
        inv.columns[UpperCase(table.AsText())].insert(UpperCase(column.AsText()));
    }
    inv.indexes = Names(c, "select name from sqlite_master where type = 'index'");
    inv.sequences = Names(c, "select name from vorna$sequence");
    inv.sessionTables = Names(c, "select name from vorna$session_table");
    return inv;
}

// The column definitions of a CREATE TABLE, as written: the entries of its list that are no
// table constraint.
std::vector<std::string> ColumnDefinitions(const std::string& create) {
    std::vector<std::string> out;
    std::string entry;
    int depth = 0;
    auto flush = [&] {
        const std::vector<std::string> w = Words(sql::Tokenize(entry));
        bool constraint = w.empty();
        for (const char* k : {"CONSTRAINT", "PRIMARY", "FOREIGN", "UNIQUE", "CHECK"})
            constraint = constraint || w[0] == k;
        if (!constraint) out.push_back(Trim(entry));
        entry.clear();
    };
    for (const sql::Token& t : sql::Tokenize(create)) {
        if (t.IsOp("(") && depth++ == 0) continue;
        if (t.IsOp(")") && --depth == 0) {
            flush();
            break;
        }
        if (depth == 0) continue;
        if (t.IsOp(",") && depth == 1) {
            flush();
            continue;
        }
        if (t.kind != sql::Tok::Comment) entry += t.text;
    }
    return out;
}

// One statement of the schema measured against the file: the statements that bring the file to
// it (none when the file has what it makes) and what they add, for the message.
struct TUpgradeStep {
    std::vector<std::string> statements;
    std::string added;
};

TUpgradeStep StepFor(const std::string& text, TInventory& inv, std::set<std::string>& created) {
    const std::vector<std::string> w = Words(sql::Tokenize(text));
    TUpgradeStep step;
    if (w.size() < 3) return step;
    const bool temporary = w.size() > 4 && w[0] == "CREATE" && w[1] == "GLOBAL" && w[2] == "TEMPORARY" && w[3] == "TABLE";
    if (temporary || (w[0] == "CREATE" && w[1] == "TABLE")) {
        const std::string& name = w[temporary ? 4 : 2];
        const std::string mapped = Mapped(name);
        const auto have = inv.columns.find(mapped);
        if (have == inv.columns.end()) {
            step.statements = {text};
            step.added = "tabela " + name;
        } else if (temporary && !inv.sessionTables.count(mapped)) {
            // Now each session's own: its rows were a session's passing ones.
            step.statements = {"drop table " + name, text};
            step.added = "tabela " + name + " (de cada sessão)";
        } else {
            for (const std::string& def : ColumnDefinitions(text)) {
                const std::vector<std::string> cw = Words(sql::Tokenize(def));
                if (cw.empty() || have->second.count(cw[0])) continue;
                step.statements.push_back("alter table " + name + " add " + def);
                step.added += std::string(step.added.empty() ? "" : ", ") + "coluna " + name + "." + cw[0];
            }
            return step;
        }
        created.insert(mapped);
        return step;
    }
    const bool unique = w[0] == "CREATE" && w[1] == "UNIQUE";
    if (w[0] == "CREATE" && w[unique ? 2 : 1] == "INDEX" && w.size() > (unique ? 5u : 4u)) {
        const std::string& name = w[unique ? 3 : 2];
        if (!inv.indexes.count(Mapped(name)) || created.count(Mapped(w[unique ? 5 : 4])))
            step = {{text}, "índice " + name};
        return step;
    }
    if (w[0] == "CREATE" && w[1] == "SEQUENCE") {
        if (!inv.sequences.count(w[2])) step = {{text}, "sequência " + w[2]};
        return step;
    }
    const bool replace = w.size() > 4 && w[0] == "CREATE" && w[1] == "OR" && w[2] == "REPLACE";
    if (w[0] == "CREATE" && w[replace ? 3 : 1] == "VIEW") {
        const std::string& name = w[replace ? 4 : 2];
        if (!inv.columns.count(Mapped(name))) step = {{text}, "visão " + name};
        return step;
    }
    // Rows and the rest: for the tables made here only.
    for (const std::string& word : w)
        if (created.count(Mapped(word))) return {{text}, ""};
    return step;
}

// A fingerprint of the schema files' names and texts, kept in the file's user version: a file
// that carries the current one has nothing to add, and opening it writes nothing.
int32_t SchemaFingerprint(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    uint32_t hash = 2166136261u;
    auto mix = [&](const std::string& bytes) {
        for (unsigned char b : bytes) hash = (hash ^ b) * 16777619u;
    };
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        mix(f.filename().string());
        mix(ss.str());
    }
    return static_cast<int32_t>(hash & 0x7fffffff);
}

int32_t UserVersion(TDbConnection& c) {
    auto st = c.Prepare("PRAGMA user_version");
    DbValue v;
    if (st->Step()) st->ReadColumn(0, v);
    return v.IsNull() ? 0 : static_cast<int32_t>(v.AsInt64());
}

void SetUserVersion(TDbConnection& c, int32_t version) { c.Execute("PRAGMA user_version = " + std::to_string(version)); }

}  // namespace

void MarkSchemaCurrent(TDbConnection& c, const std::string& dir) { SetUserVersion(c, SchemaFingerprint(dir)); }

std::vector<std::string> UpgradeHostSchema(TDbConnection& c, const std::string& dir) {
    const int32_t fingerprint = SchemaFingerprint(dir);
    if (UserVersion(c) == fingerprint) return {};
    std::vector<std::string> added;
    InOneTransaction(c, [&] {
        // Measured under the write lock: a second program opening the file at the same moment
        // finds what the first one added.
        TInventory inv = Inventory(c);
        std::set<std::string> created;
        for (const TSchemaStatement& st : SchemaStatements(dir)) {
            const TUpgradeStep step = StepFor(st.text, inv, created);
            for (const std::string& sql : step.statements) {
                try {
                    c.Execute(sql);
                } catch (EDatabaseError& e) {
                    e.SetMessage((step.added.empty() ? st.file : step.added) + ": " + e.Message());
                    throw;
                }
            }
            if (!step.added.empty()) added.push_back(step.added);
        }
        CreateMasterTwins(c, false);
        SetUserVersion(c, fingerprint);
    });
    return added;
}

}  // namespace vorna::host
