// Table functions read in a FROM clause: each routine that returns rows gets an eponymous virtual
// table of its columns, with one hidden column per parameter, so that "VORNA$TF$PKG$FN(?1, ?2)"
// (the rewriter's form of TABLE(pkg.fn(:a, :b))) binds the arguments and runs the routine once
// per scan, correlated arguments included.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Routines.h"
#include "platform/db/sqlite/Rewriter.h"
#include "platform/db/sqlite/SqlValue.h"
#include "platform/db/sqlite/SqliteConnection.h"

namespace vorna::sqlite {

namespace {

struct Module {
    SqliteConnection* conn;
    std::string routine;
};

struct Table : sqlite3_vtab {
    const Module* module = nullptr;
    int columns = 0;   // the routine's own columns; the parameters follow as hidden columns
    int params = 0;
};

struct Cursor : sqlite3_vtab_cursor {
    std::vector<DbValue> args;
    TRoutineRows rows;
    size_t at = 0;
};

const TRoutine* RoutineOf(const Module& m) {
    const TRoutine* r = m.conn->Routines().Find(m.routine);
    return r && r->ReturnsRows() ? r : nullptr;
}

std::string Quoted(const std::string& name) { return "\"" + StringReplace(name, "\"", "\"\"", rfReplaceAll) + "\""; }

int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** err) {
    const auto* m = static_cast<const Module*>(aux);
    const TRoutine* r = RoutineOf(*m);
    if (!r) {
        *err = sqlite3_mprintf("ORA-00904: \"%s\": invalid identifier", m->routine.c_str());
        return SQLITE_ERROR;
    }
    std::string ddl;
    for (const std::string& c : r->columns) ddl += (ddl.empty() ? "" : ", ") + Quoted(c);
    for (size_t i = 0; i < r->params.size(); ++i) ddl += ", " + Quoted("ARG$" + std::to_string(i + 1)) + " HIDDEN";
    int rc = sqlite3_declare_vtab(db, ("CREATE TABLE x(" + ddl + ")").c_str());
    if (rc != SQLITE_OK) return rc;
    auto t = std::make_unique<Table>();
    t->module = m;
    t->columns = static_cast<int>(r->columns.size());
    t->params = static_cast<int>(r->params.size());
    *out = t.release();
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* v) {
    delete static_cast<Table*>(v);
    return SQLITE_OK;
}

// Every argument given is an equality on its hidden column; idxNum tells which ones came, in the
// order xFilter receives them. An argument that cannot be used yet (a column of a table later in
// the join) makes the plan unusable, so SQLite reads that table first.
int BestIndex(sqlite3_vtab* v, sqlite3_index_info* info) {
    const auto* t = static_cast<const Table*>(v);
    std::vector<int> constraintOf(t->params, -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int arg = c.iColumn - t->columns;
        if (arg < 0 || arg >= t->params || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
        if (!c.usable) return SQLITE_CONSTRAINT;
        constraintOf[arg] = i;
    }
    int mask = 0, next = 1;
    for (int arg = 0; arg < t->params && arg < 31; ++arg) {
        if (constraintOf[arg] < 0) continue;
        mask |= 1 << arg;
        info->aConstraintUsage[constraintOf[arg]].argvIndex = next++;
        info->aConstraintUsage[constraintOf[arg]].omit = 1;
    }
    info->idxNum = mask;
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = new Cursor();
    *out = c;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* c) {
    delete static_cast<Cursor*>(c);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* cur, int mask, const char*, int argc, sqlite3_value** argv) {
    auto* c = static_cast<Cursor*>(cur);
    auto* t = static_cast<Table*>(cur->pVtab);
    c->rows.clear();
    c->at = 0;
    const TRoutine* r = RoutineOf(*t->module);
    try {
        if (!r) throw EDatabaseError("ORA-00904: \"" + t->module->routine + "\": invalid identifier");
        c->args.assign(r->params.size(), DbValue{});
        for (size_t i = 0; i < r->params.size(); ++i)
            if (r->params[i].hasDefault) c->args[i] = r->params[i].defaultValue;
        int given = 0;
        for (int arg = 0; arg < t->params && given < argc; ++arg)
            if (mask & (1 << arg)) c->args[arg] = ValueOf(argv[given++]);
        TRoutineCall call{*t->module->conn, c->args, 0};
        c->rows = r->rows(call);
        return SQLITE_OK;
    } catch (const Exception& e) {
        sqlite3_free(t->zErrMsg);
        t->zErrMsg = sqlite3_mprintf("%s", e.Message().c_str());
    } catch (const std::exception& e) {
        sqlite3_free(t->zErrMsg);
        t->zErrMsg = sqlite3_mprintf("%s", e.what());
    }
    return SQLITE_ERROR;
}

int Next(sqlite3_vtab_cursor* cur) {
    ++static_cast<Cursor*>(cur)->at;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* cur) {
    const auto* c = static_cast<const Cursor*>(cur);
    return c->at >= c->rows.size();
}

int Column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int i) {
    const auto* c = static_cast<const Cursor*>(cur);
    const auto* t = static_cast<const Table*>(cur->pVtab);
    static const DbValue null;
    const std::vector<DbValue>& row = c->rows[c->at];
    const size_t col = static_cast<size_t>(i);
    if (i < t->columns) ResultOf(ctx, col < row.size() ? row[col] : null);
    else ResultOf(ctx, col - t->columns < c->args.size() ? c->args[col - t->columns] : null);
    return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* cur, sqlite3_int64* id) {
    *id = static_cast<sqlite3_int64>(static_cast<const Cursor*>(cur)->at) + 1;
    return SQLITE_OK;
}

// xCreate left out: the table is eponymous only, named by the function and never created.
sqlite3_module MakeModule() {
    sqlite3_module m{};
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = Rowid;
    return m;
}
const sqlite3_module kModule = MakeModule();

}  // namespace

void SqliteConnection::EnsureTableFunction(const std::string& routine) {
    if (!tableFunctions_.insert(routine).second) return;
    const std::string name = TableFunctionName(routine);
    int rc = sqlite3_create_module_v2(db_.get(), name.c_str(), &kModule, new Module{this, routine},
                                      [](void* p) { delete static_cast<Module*>(p); });
    if (rc != SQLITE_OK) {
        tableFunctions_.erase(routine);
        Fail("table function " + routine);
    }
}

}  // namespace vorna::sqlite
