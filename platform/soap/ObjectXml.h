// Object XML: a data-contract object graph as one XML element and back, driven by the class
// descriptors and the type registry (XML names, namespaces, item names). Values use the XML Schema
// forms, never the library's format settings.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/soap/XMLDoc.h"

namespace vorna::soap {

class TRemotable;
class TRemotableTypeRegistry;

// Objects nested deeper than this are refused, on writing and on reading.
inline constexpr int kMaxObjectDepth = 64;

IXMLDocumentPtr ObjectToSOAP(const TRemotable& object, TRemotableTypeRegistry& registry);
std::string ObjectToXML(const TRemotable& object, TRemotableTypeRegistry& registry);

// Builds the class that the registry gives for the root's namespace and name, and reads it.
// Raises ESOAPDomConvertError (unknown root type, bad value) or EDOMParseError (bad XML); nothing
// half-built survives an error.
std::unique_ptr<TRemotable> SOAPToObject(const IXMLDocument& doc, TRemotableTypeRegistry& registry);
std::unique_ptr<TRemotable> XMLToObject(std::string_view xml, TRemotableTypeRegistry& registry);

// Reads the root element's children into an existing object.
void ReadObjectInto(TRemotable& object, const IXMLDocument& doc, TRemotableTypeRegistry& registry);

}  // namespace vorna::soap
