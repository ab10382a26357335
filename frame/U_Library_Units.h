// The ordered list of unit start-ups run when the library is loaded, and the runner that
// finalises, in reverse, exactly the units whose start-up ran.
#pragma once
#include <vector>

namespace vorna {

struct TUnitStartup {
    const char* name;
    void (*initialization)();
    void (*finalization)();   // may be none
};

// The library's units in load order (U_Library_Units.def).
const std::vector<TUnitStartup>& LibraryUnits();

class TUnitSequence {
public:
    explicit TUnitSequence(const std::vector<TUnitStartup>& units) : units_(units) {}
    ~TUnitSequence();
    // Runs the start-ups in order. When one raises, the units already started are finalised in
    // reverse and the error is raised again.
    void Initialize();
    // Finalises the started units in reverse order; a second call does nothing.
    void Finalize();
    int Started() const { return started_; }

private:
    const std::vector<TUnitStartup>& units_;
    int started_ = 0;
};

}  // namespace vorna
