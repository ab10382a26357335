/*
 * Wraps a libxml2 document in an object that owns it and frees it in the destructor. Parse, Create
 * and Adopt each hand the tree to a new counted handle, and the other methods read from that tree.
 * Node pointers from DocumentElement are therefore valid only while some handle keeps the document
 * alive.
 */
#include "platform/soap/XMLDoc.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <climits>

namespace vorna::soap {
namespace {

// libxml2 ends its messages with a newline, which would otherwise end up inside the exception
// text; null becomes an empty string.
std::string Trimmed(const char* s) {
    std::string out = s ? s : "";
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

}  // namespace

IXMLDocument::~IXMLDocument() { xmlFreeDoc(static_cast<xmlDocPtr>(doc_)); }

IXMLDocumentPtr IXMLDocument::Parse(std::string_view xml) {
    // Works on the raw text before parsing, so the sequence is refused even inside a comment or
    // CDATA section. The later subset check looks at the parsed tree instead.
    if (xml.find("<!DOCTYPE") != std::string_view::npos)
        throw EDOMParseError("XML with a DOCTYPE is refused");
    // The parser takes the length as an int, so a larger size would not survive the cast below.
    if (xml.size() > INT_MAX) throw EDOMParseError("XML text too large");
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw EDOMParseError("out of memory");
    // No network, no DTD loading, no entity substitution; errors come back to us, not to stderr.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", options);
    // The error record belongs to the parser context, so its text is copied before the context is
    // freed.
    std::string reason;
    if (!doc) {
        const xmlError* err = xmlCtxtGetLastError(ctxt);
        reason = err ? "line " + std::to_string(err->line) + ": " + Trimmed(err->message) : "unreadable XML";
    }
    xmlFreeParserCtxt(ctxt);
    if (!doc) throw EDOMParseError("malformed XML: " + reason);
    // The handle takes ownership before the last two checks, so a throw from either one still
    // frees the tree.
    IXMLDocumentPtr out(new IXMLDocument(doc));
    if (doc->intSubset || doc->extSubset) throw EDOMParseError("XML with a DOCTYPE is refused");
    if (!xmlDocGetRootElement(doc)) throw EDOMParseError("malformed XML: no root element");
    return out;
}

IXMLDocumentPtr IXMLDocument::Create() {
    return IXMLDocumentPtr(new IXMLDocument(xmlNewDoc(BAD_CAST "1.0")));
}

IXMLDocumentPtr IXMLDocument::Adopt(void* xmlDoc) { return IXMLDocumentPtr(new IXMLDocument(xmlDoc)); }

void* IXMLDocument::DocumentElement() const { return xmlDocGetRootElement(static_cast<xmlDocPtr>(doc_)); }

std::string IXMLDocument::RootName() const {
    auto* root = static_cast<xmlNodePtr>(DocumentElement());
    return root ? reinterpret_cast<const char*>(root->name) : "";
}

std::string IXMLDocument::RootNamespace() const {
    auto* root = static_cast<xmlNodePtr>(DocumentElement());
    return root && root->ns && root->ns->href ? reinterpret_cast<const char*>(root->ns->href) : "";
}

std::string IXMLDocument::SaveToXML() const {
    xmlChar* buf = nullptr;
    int size = 0;
    // The final 0 turns off indentation, so no whitespace is added to the content. libxml2
    // allocates the buffer, hence xmlFree after the copy.
    xmlDocDumpFormatMemoryEnc(static_cast<xmlDocPtr>(doc_), &buf, &size, "UTF-8", 0);
    std::string out(reinterpret_cast<const char*>(buf), static_cast<size_t>(size));
    xmlFree(buf);
    return out;
}

}  // namespace vorna::soap
