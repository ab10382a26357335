/*
 * Turns the short namespace notation of the binding data into full URIs by way of one table of
 * roots. The same routine resolves when given an output string and only checks when given null, so
 * both follow the same rules. Provider notations are the exception: they pass the check but raise
 * an error when resolved here.
 */
#include "platform/soap/Namespaces.h"

#include "platform/base/SysUtils.h"

namespace vorna::soap {

// Must stay in the order of TNamespaceRoot, because NamespaceURI uses the enum's value as the
// index.
const TNamespaceRootEntry kNamespaceRoots[4] = {
    {TNamespaceRoot::DataContract, "", "http://schemas.datacontract.org/2004/07/"},
    {TNamespaceRoot::DefaultService, "@service", "http://tempuri.org/"},
    {TNamespaceRoot::SerializationArrays, "@arrays", "http://schemas.microsoft.com/2003/10/Serialization/Arrays"},
    {TNamespaceRoot::StreamMessage, "@stream", "http://schemas.microsoft.com/Message"},
};

const std::string& NamespaceURI(TNamespaceRoot root) {
    // Built once, on the first call, so that references to the strings can be handed out.
    static const std::string uris[4] = {kNamespaceRoots[0].uri, kNamespaceRoots[1].uri, kNamespaceRoots[2].uri,
                                        kNamespaceRoots[3].uri};
    return uris[static_cast<int>(root)];
}

namespace {

bool Resolve(std::string_view n, std::string* out) {
    // Tested first, because "@provider:key" also begins with '@' and would fail below as an
    // unknown root word.
    if (IsProviderNotation(n)) return out == nullptr;   // only the run time knows the setting
    if (n.empty()) {
        if (out) out->clear();
        return true;
    }
    if (n.starts_with("urn:") || n.starts_with("http://") || n.starts_with("https://")) {
        if (out) *out = std::string(n);
        return true;
    }
    if (n[0] == '@') {
        const size_t plus = n.find('+');
        const std::string_view word = n.substr(0, plus);
        for (const auto& e : kNamespaceRoots) {
            if (word != e.notation || !*e.notation) continue;
            if (out) {
                *out = e.uri;
                if (plus != std::string_view::npos) *out += n.substr(plus + 1);
            }
            return true;
        }
        return false;
    }
    for (char c : n)
        if (c == ' ' || c == '"' || c == '<' || c == '>' || c == '@') return false;
    if (out) *out = std::string(kNamespaceRoots[0].uri) + std::string(n);
    return true;
}

}  // namespace

bool SplitProviderNotation(std::string_view n, std::string_view& key, std::string_view& path) {
    // key and path are set only on success and are views into n, so its text must outlive them.
    constexpr std::string_view kWord = "@provider:";
    if (!n.starts_with(kWord)) return false;
    const std::string_view rest = n.substr(kWord.size());
    const size_t plus = rest.find('+');
    const std::string_view k = rest.substr(0, plus);
    const std::string_view p = plus == std::string_view::npos ? std::string_view() : rest.substr(plus + 1);
    // A '+' must be followed by a path: "@provider:ravex+" is refused, "@provider:ravex" gives an
    // empty path.
    if (k.empty() || (plus != std::string_view::npos && p.empty())) return false;
    for (char c : k)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    for (char c : p)
        if (c == ' ' || c == '\t' || c == '"' || c == '<' || c == '>') return false;
    key = k;
    path = p;
    return true;
}

bool IsProviderNotation(std::string_view n) {
    std::string_view key, path;
    return SplitProviderNotation(n, key, path);
}

std::string ResolveNamespace(std::string_view notation) {
    std::string out;
    if (IsProviderNotation(notation))
        throw EArgumentError("the provider namespace \"" + std::string(notation) + "\" is read from the settings");
    if (!Resolve(notation, &out)) throw EArgumentError("unknown namespace notation \"" + std::string(notation) + "\"");
    return out;
}

bool IsValidNamespaceNotation(std::string_view notation) { return Resolve(notation, nullptr); }

}  // namespace vorna::soap
