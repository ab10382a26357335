/*
 * Builds the unit table by including the .def list twice, first to declare each unit's functions
 * and then to fill the table in the same order, and runs it forwards and backwards.
 */
#include "frame/U_Library_Units.h"

namespace vorna {

#define VORNA_UNIT(Name) void Name##Initialization(); void Name##Finalization();
#define VORNA_UNIT_INIT(Name) void Name##Initialization();
#include "frame/U_Library_Units.def"
#undef VORNA_UNIT
#undef VORNA_UNIT_INIT

const std::vector<TUnitStartup>& LibraryUnits() {
#define VORNA_UNIT(Name) {#Name, &Name##Initialization, &Name##Finalization},
#define VORNA_UNIT_INIT(Name) {#Name, &Name##Initialization, nullptr},
    static const std::vector<TUnitStartup> units{
#include "frame/U_Library_Units.def"
    };
#undef VORNA_UNIT
#undef VORNA_UNIT_INIT
    return units;
}

TUnitSequence::~TUnitSequence() { Finalize(); }

void TUnitSequence::Initialize() {
    try {
        // started_ grows only after a start-up returns, so the unit that raised is not finalised.
        for (; started_ < static_cast<int>(units_.size()); ++started_) units_[started_].initialization();
    } catch (...) {
        Finalize();
        throw;
    }
}

void TUnitSequence::Finalize() {
    while (started_ > 0) {
        // Counted down before the call, so no unit is finalised twice.
        const TUnitStartup& u = units_[--started_];
        if (u.finalization) u.finalization();
    }
}

}  // namespace vorna
