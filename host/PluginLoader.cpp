/*
 * Holds a dynamic library open for one object's lifetime; construction yields both required entry
 * points or throws with the handle closed.
 */
#include "host/PluginLoader.h"

#include <dlfcn.h>

#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"

namespace vorna {

TPlugin::TPlugin(std::string path) : path_(path.empty() ? ExecutableFolder() + "libvorna.so" : std::move(path)) {
    // RTLD_NOW makes unresolved functions fail here, not at their first call.
    handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw Exception("Não foi possível carregar " + path_ + ": " + (why ? why : "?"));
    }
    // A throwing constructor never runs the destructor, so the handle is closed here.
    try {
        DBSync = reinterpret_cast<DBSyncFn>(Require("DBSync"));
        LibExit = reinterpret_cast<LibExitFn>(Require("LibExit"));
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

TPlugin::~TPlugin() {
    if (handle_) dlclose(handle_);
}

void* TPlugin::Find(const char* name) const {
    // Drops any older error, so a later dlerror concerns this lookup.
    dlerror();
    return dlsym(handle_, name);
}

void* TPlugin::Require(const char* name) const {
    void* sym = Find(name);
    if (!sym) throw Exception("Ponto de entrada " + std::string(name) + " ausente em " + path_);
    return sym;
}

}  // namespace vorna
