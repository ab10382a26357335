// Helpers for tests of generated remotable classes: the fields of a class chain, the child
// element names of written XML, and filling every field of an object down to a given depth.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "platform/base/Variant.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/Remotable.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/XMLDoc.h"
#include "platform/soap/XSTypes.h"

namespace vorna::test {

using namespace vorna::soap;

inline std::vector<const TFieldInfo*> FieldsOf(const TTypeInfo* cls) {
    std::vector<const TFieldInfo*> out;
    if (!cls) return out;
    out = FieldsOf(cls->base);
    for (uint32_t i = 0; i < cls->fieldCount; ++i) out.push_back(&cls->fields[i]);
    return out;
}

// Child element names of the root, with their prefixes, in order.
inline std::vector<std::string> ChildNames(const std::string& xml) {
    std::vector<std::string> out;
    IXMLDocumentPtr doc = IXMLDocument::Parse(xml);
    for (xmlNodePtr c = static_cast<xmlNodePtr>(doc->DocumentElement())->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        const std::string prefix = c->ns && c->ns->prefix ? reinterpret_cast<const char*>(c->ns->prefix) + std::string(":") : "";
        out.push_back(prefix + reinterpret_cast<const char*>(c->name));
    }
    return out;
}

// Fills every field of `obj`: one object per class-typed field and two items per list, down to
// `depth` levels of objects.
inline void Fill(TRemotable& obj, int depth) {
    for (const TFieldInfo* f : FieldsOf(obj.RemotableInfo())) {
        const TFieldInfo& field = *f;
        switch (field.kind) {
            case TValueKind::String: PropAt<std::string>(obj, field).Set("texto"); break;
            case TValueKind::Int: PropAt<int32_t>(obj, field).Set(-7); break;
            case TValueKind::Short: PropAt<int16_t>(obj, field).Set(-12); break;
            case TValueKind::UnsignedByte: PropAt<uint8_t>(obj, field).Set(250); break;
            case TValueKind::XmlDocument:
                // a document whose root bears the field's name, as a referring element carries it
                PropAt<IXMLDocumentPtr>(obj, field).Set(IXMLDocument::Parse(
                    std::string("<xs:") + field.name + " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"d\">"
                    "<xs:element name=\"Tabela\"/></xs:" + field.name + ">"));
                break;
            case TValueKind::Long: PropAt<int64_t>(obj, field).Set(1234567890123LL); break;
            case TValueKind::Double: PropAt<double>(obj, field).Set(2.5); break;
            case TValueKind::Boolean: PropAt<bool>(obj, field).Set(true); break;
            case TValueKind::AnyType: PropAt<vorna::Variant>(obj, field).Set(vorna::Variant("v")); break;
            case TValueKind::Enum:
                if (field.type->valueCount) PropAt<int32_t>(obj, field).Set(static_cast<int32_t>(field.type->valueCount - 1));
                break;
            case TValueKind::DateTime:
                PropAt<std::unique_ptr<TRemotable>>(obj, field).Set(MakeXSDateTime("2024-03-04T10:15:30.250-03:00"));
                break;
            case TValueKind::Decimal:
                PropAt<std::unique_ptr<TRemotable>>(obj, field).Set(MakeXSDecimal("123456789012345678901234.5678"));
                break;
            case TValueKind::Object:
                if (depth > 0) {
                    std::unique_ptr<TRemotable> child = field.type->create();
                    Fill(*child, depth - 1);
                    PropAt<std::unique_ptr<TRemotable>>(obj, field).Set(std::move(child));
                }
                break;
            case TValueKind::List: {
                const TTypeInfo* list = field.type;
                switch (list->itemKind) {
                    case TValueKind::String: PropAt<std::vector<std::string>>(obj, field).Set({"a", "b"}); break;
                    case TValueKind::Int: PropAt<std::vector<int32_t>>(obj, field).Set({1, 2}); break;
                    case TValueKind::AnyType:
                        PropAt<std::vector<vorna::Variant>>(obj, field).Set({vorna::Variant(1), vorna::Variant("x")});
                        break;
                    case TValueKind::Enum:
                        if (list->itemType->valueCount) PropAt<std::vector<int32_t>>(obj, field).Set({0, 0});
                        break;
                    case TValueKind::Object:
                        if (depth > 0) {
                            TObjVector items;
                            for (int i = 0; i < 2; ++i) {
                                items.push_back(list->itemType->create());
                                Fill(*items.back(), depth - 1);
                            }
                            PropAt<TObjVector>(obj, field).Set(std::move(items));
                        }
                        break;
                    default: FAIL() << "unexpected list item kind in " << field.name;
                }
                break;
            }
            default: FAIL() << "unexpected field kind in " << field.name;
        }
    }
}


// A new object of the class, filled to depth 2, written, read back and written again: the second
// text is the first. Callers stop at HasFatalFailure().
inline void WritesReadsAndRewritesTheSameBytes(const TTypeInfo* cls, TRemotableTypeRegistry& types) {
    SCOPED_TRACE(cls->name);
    std::unique_ptr<TRemotable> obj = cls->create();
    Fill(*obj, 2);
    const std::string first = ObjectToXML(*obj, types);
    std::unique_ptr<TRemotable> back = XMLToObject(first, types);
    ASSERT_EQ(ObjectToXML(*back, types), first);
}

}  // namespace vorna::test
