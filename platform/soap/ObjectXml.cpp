// Writes and reads data-contract objects through their descriptors. Every namespace is declared on
// the root with a prefix given in order of first use, so the same graph always gives the same
// bytes. Each field's element is qualified in the namespace of the class that declares the field.
#include "platform/soap/ObjectXml.h"

#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "platform/soap/Namespaces.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XSTypes.h"

namespace vorna::soap {
namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return X(s.c_str()); }
// Null gives an empty string, so callers need not test for missing libxml2 text.
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

// Reaches a field's value inside the object through its descriptor. T must be the C++ type that
// belongs to f.kind, as paired in the switches below. The const is cast away so that writer and
// reader can share one accessor.
template <class T> T& At(const TRemotable& obj, const TFieldInfo& f) {
    return PropAt<T>(const_cast<TRemotable&>(obj), f).value;
}

// The same access for the flag that says a value was given. The writer reads it to leave out
// optional fields, and the reader sets it when the field's element occurs.
template <class T> bool& Flag(const TRemotable& obj, const TFieldInfo& f) {
    return PropAt<T>(const_cast<TRemotable&>(obj), f).specified;
}

// A character's position is its 6-bit value. The encoder indexes this string and the decoder
// searches it, so its order must not change.
const char* const kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as one 24-bit number and cuts it into four 6-bit indexes. Missing
// bytes at the end count as zero and show as '='. The single byte 0x4D becomes 0x4D0000, with
// indexes 19 and 16, which gives "TQ==".
std::string Base64Encode(const std::vector<uint8_t>& in) {
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = in[i] << 16;
        if (i + 1 < in.size()) n |= in[i + 1] << 8;
        if (i + 2 < in.size()) n |= in[i + 2];
        out += kBase64[(n >> 18) & 63];
        out += kBase64[(n >> 12) & 63];
        out += i + 1 < in.size() ? kBase64[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kBase64[n & 63] : '=';
    }
    return out;
}

// Value errors raised here carry the element's name and its text. Being noreturn, it lets
// ParseBool and EnumOrdinal end with this call and no return statement.
[[noreturn]] void BadValue(const std::string& element, const std::string& value, const std::string& what) {
    throw ESOAPDomConvertError("element \"" + element + "\": \"" + value + "\" is not " + what);
}

// Gathers 6 bits per character and gives out a byte as soon as 8 are there. For "TQ==" the values
// 19 and 16 make the 12 bits 0x4D0; shifting right by 4 gives 0x4D, and the 4 bits left over are
// dropped. An empty text gives no bytes.
std::vector<uint8_t> Base64Decode(const std::string& element, const std::string& in) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') break;
        const char* p = std::strchr(kBase64, c);
        // strchr also finds the string's closing zero, so a zero character has to be refused
        // separately.
        if (!p || !c) BadValue(element, in, "valid base64");
        acc = (acc << 6) | static_cast<uint32_t>(p - kBase64);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// XML Schema spells the special values NaN, INF and -INF, which to_chars does not. For the rest,
// to_chars without a precision gives the shortest text that reads back as the same double,
// whatever the locale.
std::string DoubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

// The raw value counts ten-thousandths. Raw -12500 has the magnitude 12500, giving "-1" and the
// fraction "2500", which is trimmed to "25", so the text is "-1.25". A whole amount gets no
// decimal point.
std::string CurrencyText(Currency c) {
    const int64_t raw = c.Raw();
    // The negation is done in unsigned arithmetic, because the lowest int64_t has no positive
    // counterpart and negating it as signed would overflow.
    const uint64_t a = raw < 0 ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
    std::string out = (raw < 0 ? "-" : "") + std::to_string(a / 10000);
    // Adding 10000 keeps the leading zeros: a remainder of 500 gives "10500", then "0500", and
    // after trimming "05".
    std::string frac = std::to_string(10000 + a % 10000).substr(1);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    return frac.empty() ? out : out + "." + frac;
}

// from_chars takes no leading '+', which XML Schema allows, so it is skipped first. The whole text
// must be used up: an empty text, surrounding blanks or a number outside I, such as "300" for
// uint8_t, end in BadValue.
template <class I> I ParseInt(const std::string& element, const std::string& text, const char* word) {
    I v{};
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, v);
    if (b == e || r.ec != std::errc() || r.ptr != e) BadValue(element, text, std::string("a valid ") + word);
    return v;
}

// Reads what DoubleText writes. The schema's special words are matched before from_chars sees the
// text, and the general format takes both "0.5" and "5e-1". Empty text, trailing characters and
// numbers out of range end in BadValue.
double ParseDouble(const std::string& element, const std::string& text) {
    if (text == "INF") return std::numeric_limits<double>::infinity();
    if (text == "-INF") return -std::numeric_limits<double>::infinity();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (b == e || r.ec != std::errc() || r.ptr != e) BadValue(element, text, "a valid double");
    return v;
}

// Takes the four forms XML Schema allows, in lower case only; the writer uses just "true" and
// "false".
bool ParseBool(const std::string& element, const std::string& text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    BadValue(element, text, "a valid boolean");
}

// The ordinal is a position in the descriptor's value names. The negative test comes before the
// cast, which would turn -1 into a huge unsigned number. With three values, 0 to 2 are accepted
// and 3 raises.
std::string EnumName(const TTypeInfo* e, int32_t ordinal) {
    if (!e || ordinal < 0 || static_cast<uint32_t>(ordinal) >= e->valueCount)
        throw ESOAPDomConvertError("enumeration " + std::string(e ? e->name : "?") + " has no value " +
                                   std::to_string(ordinal));
    return e->values[ordinal];
}

// The reverse of EnumName, matching the exact spelling. The position found is the ordinal stored
// in the field, so the order of the descriptor's values is part of its meaning.
int32_t EnumOrdinal(const std::string& element, const TTypeInfo* e, const std::string& text) {
    for (uint32_t i = 0; i < e->valueCount; ++i)
        if (text == e->values[i]) return static_cast<int32_t>(i);
    BadValue(element, text, "a value of enumeration " + std::string(e->name));
}

// A child element in exactly the namespace given (xmlNewChild would inherit the parent's when none).
xmlNodePtr NewChild(xmlNodePtr parent, xmlNsPtr ns, const char* name, const std::string* text = nullptr) {
    xmlNodePtr el = xmlNewDocNode(parent->doc, ns, X(name), nullptr);
    // The text is added as a node of its own, because the content argument of xmlNewDocNode would
    // take '&' as the start of an entity. An empty text leaves the element without children, which
    // the reader's list code relies on.
    if (text && !text->empty()) xmlAddChild(el, xmlNewDocText(parent->doc, X(*text)));
    return xmlAddChild(parent, el);
}

// The kinds held through a unique_ptr to TRemotable, as a field or as list items. ReleaseOwned
// picks what to free by it.
bool IsOwnedObjectKind(TValueKind k) {
    return k == TValueKind::Object || k == TValueKind::DateTime || k == TValueKind::Decimal;
}

// ---------------------------------------------------------------------------------------------

class Writer {
public:
    // A Writer serves one document: root_, ns_ and nsCount_ belong to that document and are not
    // reset.
    explicit Writer(TRemotableTypeRegistry& reg) : reg_(reg) {}

    IXMLDocumentPtr Write(const TRemotable& obj) {
        const TTypeInfo* cls = RequireInfo(obj);
        xmlDocPtr doc = xmlNewDoc(X("1.0"));
        // The document goes to its handle before the steps that can throw, such as a missing
        // descriptor deeper in the graph.
        IXMLDocumentPtr handle = IXMLDocument::Adopt(doc);
        std::string uri, name;
        reg_.ClassToURI(cls, uri, name);
        // Made without a namespace at first, because Ns declares prefixes on root_ and so needs
        // the node to exist. The root's own namespace is set two steps later.
        root_ = xmlNewDocNode(doc, nullptr, X(name), nullptr);
        xmlDocSetRootElement(doc, root_);
        xmlSetNs(root_, Ns(uri));
        WriteObject(root_, obj, 0);
        return handle;
    }

private:
    // The fields to write come from the class descriptor, so an object without one cannot be
    // written and raises an error naming its class.
    static const TTypeInfo* RequireInfo(const TRemotable& obj) {
        const TTypeInfo* cls = obj.RemotableInfo();
        if (!cls || cls->kind != TTypeKind::Class)
            throw ESOAPDomConvertError(std::string("class ") + obj.ClassName() + " has no data-contract descriptor");
        return cls;
    }

    // Gives one declaration per URI for the whole document, made on the root at first use. An
    // empty URI gives null, which leaves the node in no namespace.
    xmlNsPtr Ns(const std::string& uri) {
        if (uri.empty()) return nullptr;
        auto it = ns_.find(uri);
        if (it != ns_.end()) return it->second;
        // The two schema namespaces have fixed prefixes and take no number, so the first other URI
        // is ns1 even when xsi was declared before it.
        const std::string prefix = uri == kXsiNamespace ? "xsi" : uri == kXsdNamespace ? "xs" : "ns" + std::to_string(++nsCount_);
        xmlNsPtr ns = xmlNewNs(root_, X(uri), X(prefix));
        ns_[uri] = ns;
        return ns;
    }

    void MarkNil(xmlNodePtr el) { xmlNewNsProp(el, Ns(kXsiNamespace), X("nil"), X("true")); }

    // The attribute's value is a qualified name in plain text, so libxml2 does not tie it to a
    // declaration. Calling Ns first makes sure the prefix is declared on the root; the name int in
    // the schema namespace gives "xs:int".
    void SetXsiType(xmlNodePtr el, const std::string& uri, const std::string& name) {
        xmlNsPtr ns = Ns(uri);
        const std::string qname = ns ? S(ns->prefix) + ":" + name : name;
        xmlNewNsProp(el, Ns(kXsiNamespace), X("type"), X(qname));
    }

    std::string ClassUri(const TTypeInfo* cls) {
        std::string uri, name;
        reg_.ClassToURI(cls, uri, name);
        return uri;
    }

    void WriteObject(xmlNodePtr el, const TRemotable& obj, int depth) {
        // Bounds the recursion and with it the stack used. The root has depth 0 and each nested
        // object adds one; an object exactly at kMaxObjectDepth is still written.
        if (depth > kMaxObjectDepth) throw ESOAPDomConvertError("object graph nested too deep");
        WriteFields(el, obj, RequireInfo(obj), obj.RemotableInfo(), depth);
    }

    // Writes the fields of the base classes first, then those of cls. While cls moves up the
    // chain, actual stays the object's own class, because list item names are looked up by it.
    void WriteFields(xmlNodePtr el, const TRemotable& obj, const TTypeInfo* cls, const TTypeInfo* actual, int depth) {
        if (cls->base) WriteFields(el, obj, cls->base, actual, depth);
        const std::string uri = ClassUri(cls);
        for (uint32_t i = 0; i < cls->fieldCount; ++i) {
            const TFieldInfo& f = cls->fields[i];
            if ((f.flags & xoOpt) && !IsSpecified(obj, f)) continue;
            // Ns is called only for a field that is really written, so a class whose fields are
            // all left out declares no prefix here. An xoUnq field gets null and so has no
            // namespace.
            WriteField(el, obj, f, (f.flags & xoUnq) ? nullptr : Ns(uri), actual, depth);
        }
    }

    // The flag sits beside a value of a certain C++ type, so it has to be fetched with that type.
    // Enumerations share int32_t with Int because the ordinal is what is stored. Lists are told
    // apart by the kind of their items.
    static bool IsSpecified(const TRemotable& obj, const TFieldInfo& f) {
        switch (f.kind) {
            case TValueKind::String: return Flag<std::string>(obj, f);
            case TValueKind::Int: case TValueKind::Enum: return Flag<int32_t>(obj, f);
            case TValueKind::Short: return Flag<int16_t>(obj, f);
            case TValueKind::UnsignedByte: return Flag<uint8_t>(obj, f);
            case TValueKind::Long: return Flag<int64_t>(obj, f);
            case TValueKind::Double: return Flag<double>(obj, f);
            case TValueKind::Boolean: return Flag<bool>(obj, f);
            case TValueKind::AnyType: return Flag<Variant>(obj, f);
            case TValueKind::StreamBody: return Flag<std::vector<uint8_t>>(obj, f);
            case TValueKind::XmlDocument: return Flag<IXMLDocumentPtr>(obj, f);
            case TValueKind::DateTime: case TValueKind::Decimal: case TValueKind::Object:
                return Flag<std::unique_ptr<TRemotable>>(obj, f);
            case TValueKind::List: break;
        }
        switch (f.type->itemKind) {
            case TValueKind::String: return Flag<std::vector<std::string>>(obj, f);
            case TValueKind::Int: case TValueKind::Enum: return Flag<std::vector<int32_t>>(obj, f);
            case TValueKind::Short: return Flag<std::vector<int16_t>>(obj, f);
            case TValueKind::UnsignedByte: return Flag<std::vector<uint8_t>>(obj, f);
            case TValueKind::Long: return Flag<std::vector<int64_t>>(obj, f);
            case TValueKind::Double: return Flag<std::vector<double>>(obj, f);
            case TValueKind::Boolean: return Flag<std::vector<bool>>(obj, f);
            case TValueKind::AnyType: return Flag<std::vector<Variant>>(obj, f);
            default: return Flag<TObjVector>(obj, f);
        }
    }

    xmlNodePtr Text(xmlNodePtr parent, xmlNsPtr ns, const char* name, const std::string& text) {
        return NewChild(parent, ns, name, &text);
    }

    // The text of a simple value, or false when the value is absent.
    bool SimpleText(TValueKind kind, const TTypeInfo* type, const void* p, std::string& out) {
        // p must point to the C++ type that belongs to kind, since the casts below do not check
        // it. An Enum is read as int32_t and turned into its name.
        switch (kind) {
            case TValueKind::String: out = *static_cast<const std::string*>(p); return true;
            case TValueKind::Int: out = std::to_string(*static_cast<const int32_t*>(p)); return true;
            case TValueKind::Short: out = std::to_string(*static_cast<const int16_t*>(p)); return true;
            case TValueKind::UnsignedByte: out = std::to_string(*static_cast<const uint8_t*>(p)); return true;
            case TValueKind::Long: out = std::to_string(*static_cast<const int64_t*>(p)); return true;
            case TValueKind::Double: out = DoubleText(*static_cast<const double*>(p)); return true;
            case TValueKind::Boolean: out = *static_cast<const bool*>(p) ? "true" : "false"; return true;
            case TValueKind::Enum: out = EnumName(type, *static_cast<const int32_t*>(p)); return true;
            default: return false;
        }
    }

    // Each value carries its xsi:type, from which ReadVariant rebuilds the variant type: a
    // Smallint 5 goes out as "5" with xs:short and comes back as a Smallint, not an Integer. Null
    // and empty both become nil, so an empty variant is read back as null.
    void WriteVariant(xmlNodePtr parent, xmlNsPtr ns, const char* name, const Variant& v) {
        if (v.IsNull() || v.IsEmpty()) {
            MarkNil(NewChild(parent, ns, name));
            return;
        }
        const char* type = "string";
        std::string text;
        switch (v.Type()) {
            case VarType::Boolean: type = "boolean"; text = v.AsBoolean() ? "true" : "false"; break;
            case VarType::Smallint: type = "short"; text = std::to_string(v.AsInteger()); break;
            case VarType::Integer: type = "int"; text = std::to_string(v.AsInteger()); break;
            case VarType::Int64: type = "long"; text = std::to_string(v.AsInt64()); break;
            case VarType::Double: type = "double"; text = DoubleText(v.AsDouble()); break;
            case VarType::Currency: type = "decimal"; text = CurrencyText(v.AsCurrency()); break;
            case VarType::Date: {
                // The conversion goes through TXSDateTime, so a date in a variant gets its text
                // from the same class that reads it back.
                TXSDateTime dt;
                dt.SetAsDateTime(v.AsDateTime());
                type = "dateTime";
                text = dt.NativeToXS();
                break;
            }
            // Here type is still "string", so other variant types go out as their string form.
            default: text = v.AsString(); break;
        }
        xmlNodePtr el = Text(parent, ns, name, text);
        SetXsiType(el, kXsdNamespace, type);
    }

    // One owned object (or XS value) as the element `name`; nothing or a nil element when absent.
    void WriteOwned(xmlNodePtr parent, xmlNsPtr ns, const char* name, const TRemotable* obj, const TTypeInfo* declared,
                    bool nillable, int depth) {
        if (!obj) {
            if (nillable) MarkNil(NewChild(parent, ns, name));
            return;
        }
        // Tested before RequireInfo, because XS values write themselves as plain text and need no
        // field list.
        if (auto* xs = dynamic_cast<const TRemotableXS*>(obj)) {
            Text(parent, ns, name, xs->NativeToXS());
            return;
        }
        xmlNodePtr el = NewChild(parent, ns, name);
        const TTypeInfo* cls = RequireInfo(*obj);
        // A receiver assumes the declared class, so an xsi:type is needed only when the object is
        // of another one.
        if (declared && cls != declared) {
            std::string u1, n1, u2, n2;
            reg_.ClassToURI(cls, u1, n1);
            reg_.ClassToURI(declared, u2, n2);
            // Compares the registered names as well: two descriptors with the same URI and name
            // would give an attribute that tells the reader nothing new.
            if (u1 != u2 || n1 != n2) SetXsiType(el, u1, n1);
        }
        WriteObject(el, *obj, depth + 1);
    }

    // Cases that return have written their element themselves. Those that break leave a simple
    // value in text for the one call at the end. The caller has already dealt with optional
    // fields, so an empty string still gives an element.
    void WriteField(xmlNodePtr el, const TRemotable& obj, const TFieldInfo& f, xmlNsPtr ns, const TTypeInfo* actual,
                    int depth) {
        const bool nillable = f.flags & xoNil;
        std::string text;
        switch (f.kind) {
            case TValueKind::AnyType: WriteVariant(el, ns, f.name, At<Variant>(obj, f)); return;
            case TValueKind::StreamBody: Text(el, ns, f.name, Base64Encode(At<std::vector<uint8_t>>(obj, f))); return;
            case TValueKind::XmlDocument: {
                const IXMLDocumentPtr& doc = At<IXMLDocumentPtr>(obj, f);
                // A null handle and a document without a root element both count as absent.
                auto* docRoot = doc ? static_cast<xmlNodePtr>(doc->DocumentElement()) : nullptr;
                if (!docRoot) {
                    if (nillable) MarkNil(NewChild(el, ns, f.name));
                    return;
                }
                if (f.flags & xoRef) {
                    // The element refers to a global declaration: the document's root is the
                    // element itself, in its own namespace, under the field's name.
                    xmlNodePtr copy = xmlAddChild(el, xmlDocCopyNode(docRoot, el->doc, 1));
                    if (S(copy->name) != f.name) xmlNodeSetName(copy, X(f.name));
                    return;
                }
                xmlNodePtr holder = NewChild(el, ns, f.name);
                // A node belongs to one document, so the tree is copied into the target. The
                // field's own document stays whole and can be written again.
                xmlAddChild(holder, xmlDocCopyNode(docRoot, el->doc, 1));
                return;
            }
            case TValueKind::DateTime: case TValueKind::Decimal: case TValueKind::Object:
                WriteOwned(el, ns, f.name, At<std::unique_ptr<TRemotable>>(obj, f).get(), f.type, nillable, depth);
                return;
            case TValueKind::List: WriteList(el, obj, f, ns, actual, depth); return;
            case TValueKind::Int: SimpleText(f.kind, f.type, &At<int32_t>(obj, f), text); break;
            case TValueKind::Enum: SimpleText(f.kind, f.type, &At<int32_t>(obj, f), text); break;
            case TValueKind::String: text = At<std::string>(obj, f); break;
            case TValueKind::Short: SimpleText(f.kind, f.type, &At<int16_t>(obj, f), text); break;
            case TValueKind::UnsignedByte: SimpleText(f.kind, f.type, &At<uint8_t>(obj, f), text); break;
            case TValueKind::Long: SimpleText(f.kind, f.type, &At<int64_t>(obj, f), text); break;
            case TValueKind::Double: SimpleText(f.kind, f.type, &At<double>(obj, f), text); break;
            case TValueKind::Boolean: SimpleText(f.kind, f.type, &At<bool>(obj, f), text); break;
        }
        Text(el, ns, f.name, text);
    }

    // With unb set, each item becomes an element with the field's name and namespace right under
    // parent, and into is null. Otherwise the items go into the wrapper under itemName. The values
    // 1 and 2 in a field Ids give two Ids elements, or one Ids that holds two item elements.
    template <class T> void WriteValues(const std::vector<T>& items, const TTypeInfo* list, xmlNodePtr into,
                                        xmlNsPtr itemNs, const char* itemName, bool unb, xmlNodePtr parent,
                                        xmlNsPtr fieldNs, const char* fieldName) {
        for (size_t i = 0; i < items.size(); ++i) {
            std::string text;
            // Copied into a real T, because an element of a vector of bool is a proxy, not a bool
            // whose address SimpleText could read.
            T v = items[i];
            if constexpr (std::is_same_v<T, Variant>) {
                WriteVariant(unb ? parent : into, unb ? fieldNs : itemNs, unb ? fieldName : itemName, v);
                continue;
            } else {
                SimpleText(list->itemKind, list->itemType, &v, text);
            }
            Text(unb ? parent : into, unb ? fieldNs : itemNs, unb ? fieldName : itemName, text);
        }
    }

    void WriteList(xmlNodePtr el, const TRemotable& obj, const TFieldInfo& f, xmlNsPtr ns, const TTypeInfo* actual,
                   int depth) {
        const TTypeInfo* list = f.type;
        const bool unb = f.flags & xoUnb;
        size_t count = 0;
        switch (list->itemKind) {
            case TValueKind::String: count = At<std::vector<std::string>>(obj, f).size(); break;
            case TValueKind::Int: case TValueKind::Enum: count = At<std::vector<int32_t>>(obj, f).size(); break;
            case TValueKind::Short: count = At<std::vector<int16_t>>(obj, f).size(); break;
            case TValueKind::UnsignedByte: count = At<std::vector<uint8_t>>(obj, f).size(); break;
            case TValueKind::Long: count = At<std::vector<int64_t>>(obj, f).size(); break;
            case TValueKind::Double: count = At<std::vector<double>>(obj, f).size(); break;
            case TValueKind::Boolean: count = At<std::vector<bool>>(obj, f).size(); break;
            case TValueKind::AnyType: count = At<std::vector<Variant>>(obj, f).size(); break;
            default: {
                // Null slots do not count, as the write loop below skips them. A list of nothing
                // but nulls is therefore written like an empty one.
                for (const auto& p : At<TObjVector>(obj, f)) count += p != nullptr;
                break;
            }
        }
        // An empty list still gives one element, marked nil when xoNil is set, and this holds for
        // repeated fields too. The reader takes such an element as a list without items.
        if (count == 0) {
            xmlNodePtr empty = NewChild(el, ns, f.name);
            if (f.flags & xoNil) MarkNil(empty);
            return;
        }
        std::string listUri, listName;
        // Items of a list type that has no registered URI go into the field's own namespace, or
        // into none when the field has none.
        if (!reg_.InfoToURI(list, listUri, listName)) listUri = ns ? S(ns->href) : "";
        const std::string itemName = reg_.GetExternalPropName(actual, f.name);
        xmlNodePtr into = unb ? nullptr : NewChild(el, ns, f.name);
        // Runs for repeated lists too, though they do not use the result. It may declare a prefix,
        // so moving or skipping it would change the prefix numbers and thus the output.
        xmlNsPtr itemNs = Ns(listUri);
        const char* item = itemName.c_str();
        switch (list->itemKind) {
            case TValueKind::String: WriteValues(At<std::vector<std::string>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            case TValueKind::Int: case TValueKind::Enum: WriteValues(At<std::vector<int32_t>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            case TValueKind::Short: WriteValues(At<std::vector<int16_t>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            case TValueKind::UnsignedByte: WriteValues(At<std::vector<uint8_t>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            case TValueKind::Long: WriteValues(At<std::vector<int64_t>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            case TValueKind::Double: WriteValues(At<std::vector<double>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            case TValueKind::Boolean: {
                const auto& bits = At<std::vector<bool>>(obj, f);
                WriteValues(std::vector<bool>(bits.begin(), bits.end()), list, into, itemNs, item, unb, el, ns, f.name);
                break;
            }
            case TValueKind::AnyType: WriteValues(At<std::vector<Variant>>(obj, f), list, into, itemNs, item, unb, el, ns, f.name); break;
            default:
                // Nillable is passed as false because null slots are skipped before the call. The
                // depth goes on unchanged, since WriteOwned adds the one for the nested object.
                for (const auto& p : At<TObjVector>(obj, f))
                    if (p) WriteOwned(unb ? el : into, unb ? ns : itemNs, unb ? f.name : item, p.get(), list->itemType, false, depth);
                break;
        }
    }

    TRemotableTypeRegistry& reg_;
    // Must be set before the first call to Ns, which hangs its declarations on it.
    xmlNodePtr root_ = nullptr;
    // Finds a declaration by URI; the declarations themselves belong to the document's root node.
    std::map<std::string, xmlNsPtr> ns_;
    // The last number given to an ns prefix; xs and xsi do not count.
    int nsCount_ = 0;
};

// ---------------------------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(TRemotableTypeRegistry& reg) : reg_(reg) {}

    // Walks the elements, not the fields, so their order in the XML does not matter. Elements that
    // match no field are skipped, and fields without an element keep the value and flag they had.
    // Depth is counted as in the writer.
    void ReadObject(xmlNodePtr el, TRemotable& obj, int depth) {
        if (depth > kMaxObjectDepth) throw ESOAPDomConvertError("XML nested too deep");
        const TTypeInfo* cls = obj.RemotableInfo();
        std::vector<const TFieldInfo*> fields;
        Collect(cls, fields);
        for (xmlNodePtr c = el->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            const TFieldInfo* f = Find(fields, S(c->name));
            if (f) ReadField(c, obj, *f, depth);
        }
    }

private:
    // Puts base class fields first, in the writer's order. A null descriptor adds nothing, which
    // also ends the recursion.
    static void Collect(const TTypeInfo* cls, std::vector<const TFieldInfo*>& out) {
        if (!cls) return;
        Collect(cls->base, out);
        for (uint32_t i = 0; i < cls->fieldCount; ++i) out.push_back(&cls->fields[i]);
    }

    // Compares the local name only, with case. The first match wins, so a base class field comes
    // before a derived one of the same name.
    static const TFieldInfo* Find(const std::vector<const TFieldInfo*>& fields, const std::string& name) {
        for (const TFieldInfo* f : fields)
            if (name == f->name) return f;
        return nullptr;
    }

    static bool IsNil(xmlNodePtr el) {
        xmlChar* v = xmlGetNsProp(el, X("nil"), X(kXsiNamespace));
        // Must be worked out before v is released: xmlGetNsProp returns an allocated copy that
        // belongs to the caller, or null when the attribute is missing.
        const bool nil = v && (S(v) == "true" || S(v) == "1");
        xmlFree(v);
        return nil;
    }

    // xmlNodeGetContent joins the text of the element and everything below it into an allocated
    // buffer, which is copied and then freed. An empty element gives an empty string.
    static std::string Content(xmlNodePtr el) {
        xmlChar* c = xmlNodeGetContent(el);
        std::string s = S(c);
        xmlFree(c);
        return s;
    }

    // The namespace and local name of the element's xsi:type, when it has one.
    static bool XsiType(xmlNodePtr el, std::string& uri, std::string& name) {
        xmlChar* v = xmlGetNsProp(el, X("type"), X(kXsiNamespace));
        if (!v) return false;
        const std::string q = S(v);
        xmlFree(v);
        const size_t colon = q.find(':');
        const std::string prefix = colon == std::string::npos ? "" : q.substr(0, colon);
        name = colon == std::string::npos ? q : q.substr(colon + 1);
        // The prefix is only text inside the attribute, so it is looked up here, from the element
        // outwards. "xs:int" splits into "xs" and "int"; without a colon, null asks for the
        // default namespace. An undeclared prefix leaves the URI empty.
        xmlNsPtr ns = xmlSearchNs(el->doc, el, prefix.empty() ? nullptr : X(prefix));
        uri = ns ? S(ns->href) : "";
        return true;
    }

    template <class T> void Mark(TRemotable& obj, const TFieldInfo& f) { Flag<T>(obj, f) = true; }

    // A nil element gives null, which empties a single field and adds nothing to a list. DateTime
    // and Decimal are parsed from the text; any other kind is created from its descriptor and
    // filled by ReadObject, one level deeper.
    std::unique_ptr<TRemotable> ReadOwned(xmlNodePtr el, TValueKind kind, const TTypeInfo* declared, int depth) {
        if (IsNil(el)) return nullptr;
        const std::string name = S(el->name);
        if (kind == TValueKind::DateTime || kind == TValueKind::Decimal) {
            const std::string text = Content(el);
            try {
                if (kind == TValueKind::DateTime) return MakeXSDateTime(text);
                return MakeXSDecimal(text);
            } catch (const EConvertError&) {
                // Turns the conversion error into one that names the element and shows its text.
                BadValue(name, text, kind == TValueKind::DateTime ? "a valid dateTime" : "a valid decimal");
            }
        }
        const TTypeInfo* cls = declared;
        std::string uri, local;
        if (XsiType(el, uri, local)) {
            // An xsi:type may name only a registered class that passes InheritsFromInfo against
            // the declared one. Otherwise the field would end up holding an object of a type it
            // was not declared for.
            const TTypeInfo* named = reg_.URIToClass(uri, local);
            if (!named || !InheritsFromInfo(named, declared))
                BadValue(name, local, "a type that fits " + std::string(declared->name));
            cls = named;
        }
        std::unique_ptr<TRemotable> obj = cls->create();
        // obj already owns the new object, so if a nested element raises, the half-filled object
        // is freed.
        ReadObject(el, *obj, depth + 1);
        return obj;
    }

    // The reverse of WriteVariant. With no xsi:type, or with one outside the schema namespace, the
    // text is kept as a string, and so is a schema type not listed here. A listed type whose text
    // does not parse raises instead of falling back to a string.
    Variant ReadVariant(xmlNodePtr el) {
        if (IsNil(el)) return Variant::Null();
        const std::string text = Content(el);
        const std::string name = S(el->name);
        std::string uri, type;
        if (!XsiType(el, uri, type) || uri != kXsdNamespace || type == "string") return Variant(text);
        if (type == "boolean") return Variant(ParseBool(name, text));
        if (type == "int") return Variant(ParseInt<int32_t>(name, text, "int"));
        if (type == "short") return Variant::FromSmallint(ParseInt<int16_t>(name, text, "short"));
        if (type == "long") return Variant(static_cast<long long>(ParseInt<int64_t>(name, text, "long")));
        if (type == "double") return Variant(ParseDouble(name, text));
        if (type == "decimal") return Variant(Currency::FromString(MakeXSDecimal(text)->DecimalString()));
        if (type == "dateTime") return Variant::FromDate(MakeXSDateTime(text)->AsDateTime());
        return Variant(text);
    }

    // Simple item values of a list, by item kind.
    template <class T> T ReadSimple(const std::string& name, const std::string& text, TValueKind kind,
                                    const TTypeInfo* type) {
        if constexpr (std::is_same_v<T, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(name, text);
        } else if constexpr (std::is_same_v<T, double>) {
            return ParseDouble(name, text);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            return ParseInt<uint8_t>(name, text, "unsignedByte");
        } else if constexpr (std::is_same_v<T, int16_t>) {
            return ParseInt<int16_t>(name, text, "short");
        } else if constexpr (std::is_same_v<T, int64_t>) {
            return ParseInt<int64_t>(name, text, "long");
        } else {
            // Only int32_t needs the kind, because it holds both plain numbers and enumeration
            // ordinals. The other types settle the parser by themselves at compile time.
            if (kind == TValueKind::Enum) return EnumOrdinal(name, type, text);
            return ParseInt<int32_t>(name, text, "int");
        }
    }

    // Calls `each` for every item element of a list field's occurrence.
    template <class F> void Items(xmlNodePtr el, bool unb, F&& each) {
        // In a repeated field the element itself is the item, so each is called at most once per
        // occurrence. A childless element counts only when it has a type attribute, as an object
        // of a derived class with no fields written does.
        if (unb) {
            if (!IsNil(el) && (el->children || xmlHasProp(el, X("type")))) each(el);
            return;
        }
        for (xmlNodePtr c = el->children; c; c = c->next)
            if (c->type == XML_ELEMENT_NODE) each(c);
    }

    // Appends to the list and does not replace it, because a repeated field arrives as several
    // elements and ReadField runs once for each. Items already in the object stay in front.
    template <class T> void ReadValues(xmlNodePtr el, TRemotable& obj, const TFieldInfo& f) {
        auto& items = At<std::vector<T>>(obj, f);
        // Set before the early returns, so a nil or empty list counts as given, unlike one whose
        // element is missing.
        Flag<std::vector<T>>(obj, f) = true;
        const bool unb = f.flags & xoUnb;
        if (unb && IsNil(el)) return;
        if (unb && !el->children) {
            // An empty occurrence of a repeated simple element is an empty value, except for the
            // single empty element that stands for an empty list.
            return;
        }
        Items(el, unb, [&](xmlNodePtr item) {
            if constexpr (std::is_same_v<T, Variant>) {
                items.push_back(ReadVariant(item));
            } else {
                // The item element's own name is passed along for the error message, which would
                // otherwise name only the list.
                items.push_back(ReadSimple<T>(S(item->name), Content(item), f.type->itemKind, f.type->itemType));
            }
        });
    }

    void ReadList(xmlNodePtr el, TRemotable& obj, const TFieldInfo& f, int depth) {
        switch (f.type->itemKind) {
            case TValueKind::String: ReadValues<std::string>(el, obj, f); return;
            case TValueKind::Int: case TValueKind::Enum: ReadValues<int32_t>(el, obj, f); return;
            case TValueKind::Short: ReadValues<int16_t>(el, obj, f); return;
            case TValueKind::UnsignedByte: ReadValues<uint8_t>(el, obj, f); return;
            case TValueKind::Long: ReadValues<int64_t>(el, obj, f); return;
            case TValueKind::Double: ReadValues<double>(el, obj, f); return;
            case TValueKind::Boolean: ReadValues<bool>(el, obj, f); return;
            case TValueKind::AnyType: ReadValues<Variant>(el, obj, f); return;
            default: break;
        }
        // The remaining item kinds are all held as owned objects, so one vector type serves them.
        auto& items = At<TObjVector>(obj, f);
        Flag<TObjVector>(obj, f) = true;
        const bool unb = f.flags & xoUnb;
        if (IsNil(el)) return;
        // A childless element without attributes is what WriteList leaves for an empty repeated
        // list. One with attributes may be an object with an xsi:type and goes on to Items.
        if (unb && !el->children && !el->properties) return;
        Items(el, unb, [&](xmlNodePtr item) {
            // A nil item comes back as null and is left out, so reading never puts a null slot
            // into the list.
            if (auto p = ReadOwned(item, f.type->itemKind, f.type->itemType, depth)) items.push_back(std::move(p));
        });
    }

    template <class T> void SetSimple(xmlNodePtr el, TRemotable& obj, const TFieldInfo& f) {
        // Nil counts as given too, so an optional field read as nil is written again later, with
        // the value it kept.
        Flag<T>(obj, f) = true;
        if (IsNil(el)) return;   // a nil value field keeps its default value
        At<T>(obj, f) = ReadSimple<T>(f.name, Content(el), f.kind, f.type);
    }

    void ReadField(xmlNodePtr el, TRemotable& obj, const TFieldInfo& f, int depth) {
        switch (f.kind) {
            case TValueKind::String: SetSimple<std::string>(el, obj, f); return;
            case TValueKind::Int: case TValueKind::Enum: SetSimple<int32_t>(el, obj, f); return;
            case TValueKind::Short: SetSimple<int16_t>(el, obj, f); return;
            case TValueKind::UnsignedByte: SetSimple<uint8_t>(el, obj, f); return;
            case TValueKind::Long: SetSimple<int64_t>(el, obj, f); return;
            case TValueKind::Double: SetSimple<double>(el, obj, f); return;
            case TValueKind::Boolean: SetSimple<bool>(el, obj, f); return;
            case TValueKind::AnyType:
                // The value is read before the field is marked, so when reading raises, the flag
                // stays as it was. SetSimple does it the other way round.
                At<Variant>(obj, f) = ReadVariant(el);
                Mark<Variant>(obj, f);
                return;
            case TValueKind::StreamBody:
                // Nil gives an empty byte vector, in place of whatever the field held before.
                At<std::vector<uint8_t>>(obj, f) = IsNil(el) ? std::vector<uint8_t>{} : Base64Decode(f.name, Content(el));
                Mark<std::vector<uint8_t>>(obj, f);
                return;
            case TValueKind::XmlDocument: {
                Mark<IXMLDocumentPtr>(obj, f);
                // A referring element is the document itself; any other holds the document's root.
                xmlNodePtr inner = (f.flags & xoRef) ? el : el->children;
                while (inner && inner->type != XML_ELEMENT_NODE) inner = inner->next;
                // The search has passed over line breaks and other nodes ahead of the first
                // element. When no element is found, or the field is nil, an earlier document is
                // dropped while the field stays marked.
                if (!inner || IsNil(el)) {
                    At<IXMLDocumentPtr>(obj, f).reset();
                    return;
                }
                xmlDocPtr doc = xmlNewDoc(X("1.0"));
                IXMLDocumentPtr handle = IXMLDocument::Adopt(doc);
                // A deep copy into a document of its own, because the source nodes belong to the
                // document being read, which may be gone while the object lives on.
                xmlDocSetRootElement(doc, xmlDocCopyNode(inner, doc, 1));
                At<IXMLDocumentPtr>(obj, f) = std::move(handle);
                return;
            }
            case TValueKind::DateTime: case TValueKind::Decimal: case TValueKind::Object:
                At<std::unique_ptr<TRemotable>>(obj, f) = ReadOwned(el, f.kind, f.type, depth);
                Mark<std::unique_ptr<TRemotable>>(obj, f);
                return;
            case TValueKind::List: ReadList(el, obj, f, depth); return;
        }
    }

    TRemotableTypeRegistry& reg_;
};

}  // namespace

IXMLDocumentPtr ObjectToSOAP(const TRemotable& object, TRemotableTypeRegistry& registry) {
    return Writer(registry).Write(object);
}

std::string ObjectToXML(const TRemotable& object, TRemotableTypeRegistry& registry) {
    return ObjectToSOAP(object, registry)->SaveToXML();
}

// The root's namespace and name choose the class, so the caller gets whatever registered type the
// document names, and an unregistered one raises. The object's fields are then filled from the
// root element at depth 0.
std::unique_ptr<TRemotable> SOAPToObject(const IXMLDocument& doc, TRemotableTypeRegistry& registry) {
    const std::string uri = doc.RootNamespace();
    const std::string name = doc.RootName();
    const TTypeInfo* cls = registry.URIToClass(uri, name);
    if (!cls) throw ESOAPDomConvertError("no class is registered for \"" + name + "\" in \"" + uri + "\"");
    std::unique_ptr<TRemotable> obj = cls->create();
    Reader(registry).ReadObject(static_cast<xmlNodePtr>(doc.DocumentElement()), *obj, 0);
    return obj;
}

std::unique_ptr<TRemotable> XMLToObject(std::string_view xml, TRemotableTypeRegistry& registry) {
    IXMLDocumentPtr doc = IXMLDocument::Parse(xml);
    // The parsed document has to live until reading ends, as the reader walks its nodes directly.
    return SOAPToObject(*doc, registry);
}

// Fills an object the caller already has, by its own class, without comparing the root's name.
// Fields that do not occur keep their values, and list items are added after those already there.
void ReadObjectInto(TRemotable& object, const IXMLDocument& doc, TRemotableTypeRegistry& registry) {
    if (!object.RemotableInfo()) throw ESOAPDomConvertError("object has no data-contract descriptor");
    Reader(registry).ReadObject(static_cast<xmlNodePtr>(doc.DocumentElement()), object, 0);
}

IXMLDocumentPtr TRemotable::ObjectToSOAP(TRemotableTypeRegistry& registry) const {
    // The leading qualification is needed because the member function of the same name hides the
    // free one inside the class.
    return ::vorna::soap::ObjectToSOAP(*this, registry);
}

void TRemotable::SOAPToObject(const IXMLDocument& doc, TRemotableTypeRegistry& registry) {
    ReadObjectInto(*this, doc, registry);
}

// Frees what the fields declared by cls itself own; fields of its base classes are not touched.
// Lists go first, then single objects and documents, each in the order of declaration. Afterwards
// the fields are empty, so a second call finds nothing to free.
void ReleaseOwned(TRemotable& object, const TTypeInfo& cls) {
    for (uint32_t i = 0; i < cls.fieldCount; ++i) {
        const TFieldInfo& f = cls.fields[i];
        if (f.kind != TValueKind::List || !IsOwnedObjectKind(f.type->itemKind)) continue;
        TObjVector& items = At<TObjVector>(object, f);
        for (auto& slot : items) {
            // The slot is emptied before the item's destructor runs, so code reached from that
            // destructor finds null there and not an object being destroyed. Items go from first
            // to last.
            std::unique_ptr<TRemotable> item = std::move(slot);
            item.reset();
        }
        // Swapping with an empty vector also gives back the storage, which clear would keep.
        TObjVector().swap(items);
    }
    for (uint32_t i = 0; i < cls.fieldCount; ++i) {
        const TFieldInfo& f = cls.fields[i];
        if (IsOwnedObjectKind(f.kind)) {
            // As with list items, the field is null before the object's destructor runs.
            std::unique_ptr<TRemotable> owned = std::move(At<std::unique_ptr<TRemotable>>(object, f));
            owned.reset();
        } else if (f.kind == TValueKind::XmlDocument) {
            At<IXMLDocumentPtr>(object, f).reset();
        }
    }
}

}  // namespace vorna::soap
