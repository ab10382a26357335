#pragma once

namespace vorna {

// Raises a flag for a scope and gives it its earlier value back when the scope ends, also when the
// scope throws: the "while this runs" markers handlers check to tell their own doings apart.
class TScopedFlag {
public:
    explicit TScopedFlag(bool& flag) : flag_(flag), antes_(flag) { flag_ = true; }
    ~TScopedFlag() { flag_ = antes_; }
    TScopedFlag(const TScopedFlag&) = delete;
    TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
    bool& flag_;
    bool antes_;
};

}  // namespace vorna
