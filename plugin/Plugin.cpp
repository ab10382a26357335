// The plug-in libvorna.so: the subsystems' static libraries are linked into it whole; the exported
// entry points are declared in include/vorna/vorna.h and defined by the frame. Loading the shared
// object runs the library's load sequence, unloading it its teardown.
#include "frame/U_Library.h"
#include "vorna/vorna.h"

namespace {

__attribute__((constructor)) void VornaLibraryLoaded() { vorna::LibraryLoad(); }
__attribute__((destructor)) void VornaLibraryUnloaded() { vorna::LibraryUnload(); }

}  // namespace
