// The click guard of the print-parameter forms: the handlers a descendant binds to the preview and
// print buttons are moved aside and called through a guard, so that a click while the previous one
// still runs is ignored and a failure of the first does not block the next.
#pragma once
#include "platform/ui/Controls.h"

namespace vorna {

class TCustomForm;

// Ends the pending edit (the active control is cleared, so its exit check runs); a second click
// while `clicado` is set ends in a silent abort; otherwise runs `evento` with `clicado` set.
void ChamaEventoGuardado(TCustomForm& form, bool& clicado, const TNotifyEvent& evento, TObject* sender);

}  // namespace vorna
