// The registry of the host database's stored packages, procedures and functions. The host defines
// them in C++ (the stand-in for its PL/SQL packages); SQL calls them with or without parentheses
// and blocks call them with positional or named arguments, IN and OUT. A table function returns
// rows of declared columns and is read in a FROM clause as TABLE(pkg.fn(args)).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/Value.h"

namespace vorna {

class TDbConnection;

enum class TArgMode { In, Out, InOut };

struct TRoutineParam {
    TRoutineParam() = default;
    TRoutineParam(std::string n, TArgMode m = TArgMode::In) : name(std::move(n)), mode(m) {}
    std::string name;
    TArgMode mode = TArgMode::In;
    bool hasDefault = false;
    DbValue defaultValue;
};

struct TRoutineCall {
    TDbConnection& connection;
    std::vector<DbValue> args;   // in declared order; OUT and IN OUT slots are written back
    // The same non-zero number for two calls means that nothing the calls can read changed in
    // between, so a routine may answer the second from what it read for the first; 0 when the
    // connection cannot tell (the call is not made from a running read).
    unsigned long long readStamp = 0;
    // A null for a missing trailing argument. Inline: a routine reads its arguments on every call.
    const DbValue& Arg(size_t i) const { return i < args.size() ? args[i] : Missing(); }
    DbValue& Out(size_t i);

private:
    static const DbValue& Missing();
};

using TRoutineBody = std::function<DbValue(TRoutineCall&)>;
// The rows of one call of a table function, each with a value per declared column.
using TRoutineRows = std::vector<std::vector<DbValue>>;
using TRoutineRowsBody = std::function<TRoutineRows(TRoutineCall&)>;

struct TRoutine {
    std::string name;   // qualified, upper-case: "VORNA.PKG_VORNA.GET_EMPRESA"
    bool isFunction = true;
    std::vector<TRoutineParam> params;
    TRoutineBody body;
    // A table function: its result columns (upper-case) and its rows; `body` is unused.
    std::vector<std::string> columns = {};
    TRoutineRowsBody rows = {};
    bool ReturnsRows() const { return static_cast<bool>(rows); }
    int IndexOfParam(std::string_view name) const;
};

class TRoutineRegistry {
public:
    explicit TRoutineRegistry(const TRoutineRegistry* fallback = nullptr) : fallback_(fallback) {}
    // Replaces a routine of the same name.
    void Add(TRoutine routine);
    // Shorthands: a function or procedure whose parameters are all IN, named for calls with "=>".
    void AddFunction(std::string name, std::vector<std::string> params, TRoutineBody body);
    void AddProcedure(std::string name, std::vector<std::string> params, TRoutineBody body);
    // A table function whose parameters are all IN; a row shorter than the columns reads null
    // in the missing ones.
    void AddTableFunction(std::string name, std::vector<std::string> params, std::vector<std::string> columns,
                          TRoutineRowsBody rows);
    // Case-blind; an unqualified name is also looked up in the VORNA schema.
    const TRoutine* Find(std::string_view name) const;
    void Clear() {
        routines_.clear();
        index_.clear();
        ++version_;
    }
    // Moves on with every change here or in the fallback: what a statement's rewrite depends on.
    unsigned long long Version() const { return version_ + (fallback_ ? fallback_->Version() : 0); }

private:
    const TRoutine* FindHere(std::string_view name) const;
    std::vector<TRoutine> routines_;
    std::unordered_map<std::string, size_t> index_;   // upper-case name -> position in routines_
    const TRoutineRegistry* fallback_;
    unsigned long long version_ = 0;
};

// The library-wide registry that every connection falls back to.
TRoutineRegistry& GlobalRoutines();

}  // namespace vorna
