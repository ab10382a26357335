// The library's life: what runs when the host loads it (the units' start-ups, then the main
// block) and what runs when the host unloads it (the application object's forms, then the units'
// finalisations in reverse).
#pragma once
#include <string>

namespace vorna {

// Called once when libvorna.so is loaded. An error is kept (the entry points raise it), since
// nothing can be raised out of the loader.
void LibraryLoad();
// Called once when libvorna.so is unloaded.
void LibraryUnload();
// The error of the load, empty when it went well; CheckLibraryLoaded raises it.
const std::string& LibraryLoadError();
void CheckLibraryLoaded();

}  // namespace vorna
