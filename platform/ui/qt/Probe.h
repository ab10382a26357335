// The view's test hook for a whole program under a real X server (Probe.cpp).
#pragma once
#include <functional>

class QObject;

namespace vorna {
class QtPerson;
class TCustomForm;
}

namespace vorna::qtview {

// Arms the hook for the person when VORNA_QTVIEW_SONDA is set; does nothing otherwise. Its timers
// live as long as `context`; `innermostModal` gives the person's innermost modal form, or nullptr.
void ArmProbe(QtPerson& person, QObject* context, std::function<TCustomForm*()> innermostModal);

}  // namespace vorna::qtview
