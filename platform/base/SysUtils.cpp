#include "platform/base/SysUtils.h"

namespace vorna {

void Abort() { throw EAbort("Operation aborted"); }

}  // namespace vorna
