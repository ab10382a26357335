// The stand-in host's view of the plug-in: libvorna.so loaded with dlopen from beside the host's
// executable and its entry points resolved by name with dlsym, as the real host does.
#pragma once
#include <string>

#include "vorna/vorna.h"

namespace vorna {

class TPlugin {
public:
    using DBSyncFn = void (*)(void*, VornaHostConnection*);
    using LibExitFn = void (*)();
    using FormEntryFn = void (*)(void*, unsigned char);

    // Loads the library (ExecutableFolder() + "libvorna.so" unless a path is given) and resolves
    // DBSync and LibExit; raises Exception with dlerror's text when either fails.
    explicit TPlugin(std::string path = "");
    // dlclose: runs the library's unload sequence.
    ~TPlugin();
    TPlugin(const TPlugin&) = delete;
    TPlugin& operator=(const TPlugin&) = delete;

    const std::string& Path() const { return path_; }
    // The address of an export, or none when the library has no such symbol.
    void* Find(const char* name) const;
    // The address of an export; raises Exception naming it when it is missing.
    void* Require(const char* name) const;

    DBSyncFn DBSync = nullptr;
    LibExitFn LibExit = nullptr;

private:
    std::string path_;
    void* handle_ = nullptr;
};

}  // namespace vorna
