// The namespace roots the bindings build their namespaces on, in one table, and the notation the
// binding data uses for namespaces:
//   Dotted.Name            the data-contract root followed by that name
//   @service @arrays @stream    the default service, serialization-arrays and stream-message namespaces
//   @root+suffix           a root with text appended ("@service+ICargas/%operationName%")
//   urn:..., http(s)://... as written
//   @provider:key          an outside provider's namespace, a deployment setting that the run time
//                          reads when it registers (see Providers.h)
//   @provider:key+path     that namespace with a path after it ("@provider:ravex+/svc/Service.asmx")
#pragma once
#include <string>
#include <string_view>

namespace vorna::soap {

enum class TNamespaceRoot { DataContract, DefaultService, SerializationArrays, StreamMessage };

struct TNamespaceRootEntry {
    TNamespaceRoot root;
    const char* notation;   // "@..." word of the notation; the data-contract root has none
    const char* uri;
};

extern const TNamespaceRootEntry kNamespaceRoots[4];

const std::string& NamespaceURI(TNamespaceRoot root);
// The namespace a notation stands for; raises EArgumentError for an unknown "@" word.
std::string ResolveNamespace(std::string_view notation);
// True when the notation is well formed (the generator checks data with it).
bool IsValidNamespaceNotation(std::string_view notation);
// True for "@provider:key" with a key of letters, digits and "_", optionally followed by "+" and a
// path (no spaces, quotes or angle brackets).
bool IsProviderNotation(std::string_view notation);
// Splits a provider notation into its key and its path (empty when none); false for any other.
bool SplitProviderNotation(std::string_view notation, std::string_view& key, std::string_view& path);

// XML Schema and its instance namespace.
inline constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

}  // namespace vorna::soap
