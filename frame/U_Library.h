// The library's life: what runs when the host loads it (the units' start-ups, then the main
// block), DBSync (taking over the host's connection), LibExit, and the teardown when the host
// unloads it (the application object's remaining forms, then the units' finalisations in reverse).
#pragma once
#include <string>
#include <vector>

#include "vorna/vorna.h"

namespace vorna {

class TComponent;
class TCustomForm;

// An object of the main block: created at load in table order, with the library's application
// object as owner, into its library-wide reference. LibExit frees, in table order, those with a
// release routine (which clears the reference before freeing); the others go with the
// application object.
struct TLibraryObject {
    const char* name;
    TComponent* (*create)(TComponent* owner);
    void (*release)();
};
const std::vector<TLibraryObject>& LibraryObjects();

// The error of a use of a library-wide object (a search form, the data module) that is not there:
// before the library's load or after LibExit freed it. It names the object.
[[noreturn]] void FaltaObjetoDaBiblioteca(const char* nome);

// Called once when libvorna.so is loaded. An error is kept (the entry points raise it), since
// nothing can be raised out of the loader.
void LibraryLoad();
// Called once when libvorna.so is unloaded.
void LibraryUnload();
// The error of the load, empty when it went well; CheckLibraryLoaded raises it.
const std::string& LibraryLoadError();
void CheckLibraryLoaded();

// The entry points' bodies (the exports forward to them).
void DBSync(VornaHostConnection* handle);
void LibExit();
// The host's connection parameters as "NAME=VALUE" lines (in N_VALUE order), their session rows
// deleted; no commit of its own.
std::string CarregaParametrosSessao();
// Modal: refuses with a warning when the server's and the workstation's clocks differ by more
// than 0.125 day, else shows the form modally; frees it in both cases. Otherwise shows it without
// waiting, and the form lives until the application object goes.
void ExibeFormulario(TCustomForm* form, bool modal);
// Whether two clock readings are at most 0.125 day apart, compared in whole milliseconds.
bool RelogiosCompativeis(double servidor, double estacao);

}  // namespace vorna
