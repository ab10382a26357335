// The XML layer of the run time: IXMLDocument, a parsed document held by counted handles
// (IXMLDocumentPtr). The parser loads no DTD, resolves no entity and refuses a DOCTYPE outright.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/SysUtils.h"

namespace vorna::soap {

VORNA_EXCEPTION_CLASS(EDOMParseError, Exception)
VORNA_EXCEPTION_CLASS(ESOAPDomConvertError, Exception)

class IXMLDocument;
using IXMLDocumentPtr = std::shared_ptr<IXMLDocument>;

class IXMLDocument {
public:
    ~IXMLDocument();
    IXMLDocument(const IXMLDocument&) = delete;
    IXMLDocument& operator=(const IXMLDocument&) = delete;

    // Parses UTF-8 text; raises EDOMParseError with the parser's reason.
    static IXMLDocumentPtr Parse(std::string_view xml);
    // A document without a root yet.
    static IXMLDocumentPtr Create();
    // Takes over a libxml2 document (xmlDocPtr).
    static IXMLDocumentPtr Adopt(void* xmlDoc);

    void* Doc() const { return doc_; }                // xmlDocPtr
    void* DocumentElement() const;                    // xmlNodePtr, null when empty
    std::string RootName() const;
    std::string RootNamespace() const;
    // The document as UTF-8 text with its XML declaration.
    std::string SaveToXML() const;

private:
    explicit IXMLDocument(void* doc) : doc_(doc) {}
    void* doc_;
};

}  // namespace vorna::soap
