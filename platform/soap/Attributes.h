// The attribute texts the bindings pass to the registries: [ReturnName="X"], [Namespace="N"],
// [Namespace="N", ArrayItemName="X"] and [ArrayItemName="X"].
#pragma once
#include <string>
#include <string_view>

namespace vorna::soap {

struct TAttributeText {
    std::string ReturnName;
    std::string Namespace;
    std::string ArrayItemName;
};

// Reads the named values; unknown names are ignored, a text without brackets gives nothing.
TAttributeText ParseAttributeText(std::string_view text);
// The text for the values that are set, in the order ReturnName, Namespace, ArrayItemName.
std::string FormatAttributeText(const TAttributeText& a);

}  // namespace vorna::soap
