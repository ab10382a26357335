/*
 * Runs a stored handler under the caller's flag, which is cleared even when the handler raises.
 */
#include "frame/forms/PrintKit.h"

#include "platform/base/SysUtils.h"
#include "platform/ui/Forms.h"

namespace vorna {

void ChamaEventoGuardado(TCustomForm& form, bool& clicado, const TNotifyEvent& evento, TObject* sender) {
    form.SetActiveControl(nullptr);
    if (clicado) Abort();
    // Built after the test above, so a refused click leaves the running one's flag set.
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{clicado};
    clicado = true;
    if (evento) evento(sender);
}

}  // namespace vorna
