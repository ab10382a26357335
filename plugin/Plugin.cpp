// The plug-in libvorna.so: the subsystems' static libraries are linked into it whole; the exported
// entry points are declared in include/vorna/vorna.h and defined by the frame.
#include "vorna/vorna.h"
