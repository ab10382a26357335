/*
 * Converts between a TAttributeText and text such as [ReturnName="r", Namespace="n"]. The parser
 * moves one position forward through the text and stops at the first item that breaks the form,
 * keeping the values read before it. The formatter writes the non-empty fields in a fixed order.
 */
#include "platform/soap/Attributes.h"

namespace vorna::soap {
namespace {

void SkipSpaces(std::string_view s, size_t& p) {
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
}

}  // namespace

TAttributeText ParseAttributeText(std::string_view text) {
    TAttributeText out;
    size_t p = 0;
    SkipSpaces(text, p);
    if (p >= text.size() || text[p] != '[') return out;
    ++p;
    while (p < text.size()) {
        SkipSpaces(text, p);
        const size_t nameStart = p;
        while (p < text.size() && text[p] != '=' && text[p] != ']' && text[p] != ' ') ++p;
        const std::string_view name = text.substr(nameStart, p - nameStart);
        SkipSpaces(text, p);
        if (p >= text.size() || text[p] != '=') break;
        ++p;
        SkipSpaces(text, p);
        if (p >= text.size() || text[p] != '"') break;
        const size_t valueStart = ++p;
        while (p < text.size() && text[p] != '"') ++p;
        // A value without its closing quote is dropped.
        if (p >= text.size()) break;
        const std::string value(text.substr(valueStart, p - valueStart));
        ++p;
        // An unknown name is passed over with its value; for a repeated name the last value stays.
        if (name == "ReturnName") out.ReturnName = value;
        else if (name == "Namespace") out.Namespace = value;
        else if (name == "ArrayItemName") out.ArrayItemName = value;
        SkipSpaces(text, p);
        if (p < text.size() && text[p] == ',') ++p;
        else break;
    }
    return out;
}

std::string FormatAttributeText(const TAttributeText& a) {
    std::string out;
    auto add = [&](const char* name, const std::string& v) {
        if (v.empty()) return;
        if (!out.empty()) out += ", ";
        out += std::string(name) + "=\"" + v + "\"";
    };
    add("ReturnName", a.ReturnName);
    add("Namespace", a.Namespace);
    add("ArrayItemName", a.ArrayItemName);
    // With no field set the result is empty text, not "[]".
    return out.empty() ? out : "[" + out + "]";
}

}  // namespace vorna::soap
