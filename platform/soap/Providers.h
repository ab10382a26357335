// The namespaces of outside providers whose address belongs to the deployment: the settings file's
// section [services] holds one key per provider; a missing key gives a placeholder host under the
// reserved ".invalid" domain, so nothing real is ever addressed by default.
#pragma once
#include <string>
#include <string_view>

namespace vorna::soap {

struct TProviderDefault {
    const char* key;         // key in [services]
    const char* placeholder; // namespace used when the key is absent or empty
};

extern const TProviderDefault kProviderDefaults[3];

// The provider's namespace; raises EArgumentError for a key not in the table.
std::string ProviderNamespace(std::string_view key);
// The provider's namespace with `path` after it; a "/" ending the address and one starting the
// path count once, so an address given with or without its final "/" gives the same namespace.
std::string ProviderNamespace(std::string_view key, std::string_view path);

}  // namespace vorna::soap
