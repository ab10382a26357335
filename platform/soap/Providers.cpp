/*
 * Reads a provider's namespace from the settings afresh on each call, falling back to the table's
 * placeholder, and can join a path to it.
 */
#include "platform/soap/Providers.h"

#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"

namespace vorna::soap {

const TProviderDefault kProviderDefaults[3] = {
    {"ravex", "http://ravex.invalid/"},          // trip monitoring
    {"safetrace", "http://safetrace.invalid/"},  // traceability: a host followed by "/"
    {"pamcard", "http://pamcard.invalid"},       // freight payment: a host
};

std::string ProviderNamespace(std::string_view key) {
    for (const TProviderDefault& p : kProviderDefaults) {
        if (key != p.key) continue;
        const std::string value = TSettings().Read("services", key, "");
        return value.empty() ? p.placeholder : value;
    }
    throw EArgumentError("unknown service provider \"" + std::string(key) + "\"");
}

std::string ProviderNamespace(std::string_view key, std::string_view path) {
    std::string ns = ProviderNamespace(key);
    if (!ns.empty() && ns.back() == '/' && path.starts_with('/')) path.remove_prefix(1);
    return ns + std::string(path);
}

}  // namespace vorna::soap
