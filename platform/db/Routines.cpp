/*
 * Stores routines in a vector, with a map from upper-case name to position, and resolves the names
 * that SQL and blocks call. The shorthands build a TRoutine and pass it to Add, which moves the
 * version on. Find searches this registry before its fallback.
 */
#include "platform/db/Routines.h"

#include "platform/base/Text.h"

namespace vorna {

const DbValue& TRoutineCall::Missing() {
    static const DbValue null;
    return null;
}

// Growing `args` can move its elements, so a reference taken earlier from Arg or Out may no longer
// be valid.
DbValue& TRoutineCall::Out(size_t i) {
    if (i >= args.size()) args.resize(i + 1);
    return args[i];
}

int TRoutine::IndexOfParam(std::string_view n) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (SameText(params[i].name, n)) return static_cast<int>(i);
    return -1;
}

void TRoutineRegistry::Add(TRoutine routine) {
    ++version_;
    routine.name = UpperCase(routine.name);
    if (auto it = index_.find(routine.name); it != index_.end()) {
        // The new routine takes the old one's position, so the index stays right.
        routines_[it->second] = std::move(routine);
        return;
    }
    // The name is copied into the index before the move below empties it. That push_back may also
    // move the stored routines, so a pointer from Find should not be kept across an Add.
    index_.emplace(routine.name, routines_.size());
    routines_.push_back(std::move(routine));
}

static std::vector<TRoutineParam> InParams(std::vector<std::string> names) {
    std::vector<TRoutineParam> ps;
    for (std::string& n : names) {
        TRoutineParam p;
        p.name = std::move(n);
        ps.push_back(std::move(p));
    }
    return ps;
}

void TRoutineRegistry::AddFunction(std::string name, std::vector<std::string> params, TRoutineBody body) {
    Add(TRoutine{std::move(name), true, InParams(std::move(params)), std::move(body)});
}

void TRoutineRegistry::AddProcedure(std::string name, std::vector<std::string> params, TRoutineBody body) {
    Add(TRoutine{std::move(name), false, InParams(std::move(params)), std::move(body)});
}

void TRoutineRegistry::AddTableFunction(std::string name, std::vector<std::string> params, std::vector<std::string> columns,
                                        TRoutineRowsBody rows) {
    TRoutine r{std::move(name), true, InParams(std::move(params)), {}};
    for (std::string& c : columns) r.columns.push_back(UpperCase(c));
    r.rows = std::move(rows);
    Add(std::move(r));
}

const TRoutine* TRoutineRegistry::FindHere(std::string_view name) const {
    auto it = index_.find(UpperCase(std::string(name)));
    return it == index_.end() ? nullptr : &routines_[it->second];
}

const TRoutine* TRoutineRegistry::Find(std::string_view name) const {
    if (const TRoutine* r = FindHere(name)) return r;
    // "PKG_X.F" is retried as "VORNA.PKG_X.F" here before the fallback is asked, so a local
    // routine wins over the fallback's.
    if (!StartsText("VORNA.", name))
        if (const TRoutine* r = FindHere("VORNA." + std::string(name))) return r;
    return fallback_ ? fallback_->Find(name) : nullptr;
}

TRoutineRegistry& GlobalRoutines() {
    static TRoutineRegistry registry;
    return registry;
}

}  // namespace vorna
