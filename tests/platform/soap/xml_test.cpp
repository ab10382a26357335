// Object XML: exact value forms, lists, nil and xsi:type, and the reader's round trip and refusals.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XSTypes.h"
#include "tests/platform/soap/fixture_graph.h"

using namespace vorna::soap;

namespace {

// Each test builds its own filled pair. Writing an unregistered class can add an entry, and this
// keeps such an entry from reaching the next test.
struct Registries {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry invokables;
    Registries() { Fixture::RegisterAll(types, invokables); }
};

// A plain substring test, so a check can look at one element without fixing the rest of the
// document.
bool Has(const std::string& xml, const std::string& part) { return xml.find(part) != std::string::npos; }

// The root namespace is resolved from the short notation, as the bindings' namespaces are, so no
// full URI is repeated here.
std::string Raiz() { return ResolveNamespace("Test.Raiz"); }

// A Holder document with the given children in Test.Raiz (prefix r).
std::string HolderXml(const std::string& children) {
    // The children go in unescaped, so a case can pass broken markup on purpose. Both prefixes are
    // declared on the root and can be used by any child.
    return "<r:Holder xmlns:r=\"" + Raiz() + "\" xmlns:xsi=\"" + kXsiNamespace + "\">" + children + "</r:Holder>";
}

// Returns the message of the refusal, or an empty text if the document was read. An exception
// outside the vorna hierarchy is not caught and fails the test itself.
std::string ErrorOf(const std::string& xml, TRemotableTypeRegistry& types) {
    try {
        XMLToObject(xml, types);
    } catch (const vorna::Exception& e) {
        return e.Message();
    }
    return "";
}

}  // namespace

TEST(ObjectXml, RootIsTheXmlTypeNameInItsNamespace) {
    Registries r;
    IXMLDocumentPtr doc = ObjectToSOAP(Fixture::Holder(), r.types);
    EXPECT_EQ(doc->RootName(), "Holder");
    EXPECT_EQ(doc->RootNamespace(), Raiz());
}

TEST(ObjectXml, ValuesUseTheXmlSchemaForms) {
    Registries r;
    // The check on 1.5 means something only while the program's own separator is a comma: it shows
    // that the writer does not use these settings.
    ASSERT_EQ(vorna::FormatSettings().DecimalSeparator, ',');
    Fixture::Holder2 h;
    h.Real.Set(1.5);
    h.Tipo.Set(Fixture::TipoConta::Poupanca);
    h.Flag.Set(true);
    const std::string xml = ObjectToXML(h, r.types);
    EXPECT_TRUE(Has(xml, ">1.5<")) << xml;
    EXPECT_TRUE(Has(xml, ">true<"));
    // The expected text is spelled byte by byte, so the encoding of this source file cannot alter
    // it. It is the value's XML text and not its C++ name, which the reader refuses below.
    EXPECT_TRUE(Has(xml, std::string(">") + "\x50\x6F\x75\x70\x61\x6E\xC3\xA7\x61" + "<"));
}

TEST(ObjectXml, ListsNilAndDerivedTypes) {
    Registries r;
    // The checks below name the generated prefixes ns1 to ns4, so a change in how prefixes are
    // numbered breaks them even if the XML still means the same.
    const std::string xml = ObjectToXML(*fixture::FilledHolder(), r.types);
    // a unb list repeats the field's element, without a wrapper
    EXPECT_TRUE(Has(xml, "<ns1:Repetidos><ns2:Nome>r1</ns2:Nome><ns2:Codigo>21</ns2:Codigo></ns1:Repetidos>"
                         "<ns1:Repetidos><ns2:Nome>r2</ns2:Nome>")) << xml;
    // list items carry the registered item name, in the list type's namespace
    EXPECT_TRUE(Has(xml, "<ns1:Folhas><ns2:Leaf><ns2:Nome>a1</ns2:Nome>"));
    EXPECT_TRUE(Has(xml, "<ns1:Nomes><ns4:string>um</ns4:string><ns4:string>dois</ns4:string></ns1:Nomes>"));
    // an object of another XML type than its field's gets xsi:type; each field in its class's namespace
    EXPECT_TRUE(Has(xml, "<ns1:Outra xsi:type=\"ns3:LeafDerivada\"><ns2:Nome>d</ns2:Nome><ns3:Extra>x</ns3:Extra>"));
    // an unqualified field has no namespace
    EXPECT_TRUE(Has(xml, "<Solto>livre</Solto>"));

    // Every field below is set, but to null or to an empty list. What is written then depends on
    // how the field is declared: an xsi:nil element, an empty element or nothing.
    Fixture::Holder2 h;
    (void)h.Folha.Set(nullptr);
    (void)h.Outra.Set(nullptr);
    (void)h.Folhas.Set({});
    (void)h.Mais.Set({});
    (void)h.Quando.Set(nullptr);
    const std::string empty = ObjectToXML(h, r.types);
    EXPECT_TRUE(Has(empty, "<ns1:Folha xsi:nil=\"true\"/>")) << empty;
    EXPECT_FALSE(Has(empty, "Outra"));   // not nillable: left out
    EXPECT_TRUE(Has(empty, "<ns1:Folhas xsi:nil=\"true\"/>"));
    // Also an empty list, but this one keeps an empty element where Folhas becomes nil.
    EXPECT_TRUE(Has(empty, "<ns1:Mais/>"));
    EXPECT_TRUE(Has(empty, "<ns1:Quando xsi:nil=\"true\"/>"));
}

TEST(ObjectXml, WriteReadWriteGivesTheSameBytes) {
    Registries r;
    const std::string first = ObjectToXML(*fixture::FilledHolder(), r.types);
    std::unique_ptr<TRemotable> back = XMLToObject(first, r.types);
    // Guards the static_cast below: with any other class the test must stop here.
    ASSERT_STREQ(back->ClassName(), "Holder2");   // the type class is found for the XML name
    // Equal bytes show that nothing was lost on the way. The field checks that follow are still
    // needed, since a value misread and written back the same way would pass this line.
    EXPECT_EQ(ObjectToXML(*back, r.types), first);
    auto* h = static_cast<Fixture::Holder2*>(back.get());
    // These 28 digits are more than a double can hold, so the decimal cannot have passed through
    // one.
    EXPECT_EQ(h->Valor.Get()->DecimalString(), "123456789012345678901234.5678");
    EXPECT_EQ(h->Quando.Get()->NativeToXS(), "2024-03-04T10:15:30.250-03:00");
    EXPECT_EQ(h->Texto.Get(), "Olá & <mundo>");
    // This is 2^53 + 1, the first whole number a double cannot represent; read through one it
    // would end in 992.
    EXPECT_EQ(h->Longo.Get(), 9007199254740993LL);
    // Exact equality is intended: the written form must read back as the very same double.
    EXPECT_EQ(h->Real.Get(), 0.1);
    // The field's own type is another one; the class was chosen from the xsi:type that the writer
    // added.
    EXPECT_STREQ(h->Outra.Get()->ClassName(), "Leaf3");
    EXPECT_EQ(h->Corpo.Get(), (std::vector<uint8_t>{0x00, 0xFF, 0x10, 0x41}));
    EXPECT_EQ(h->Qualquer.Get().AsInteger(), 7);
}

TEST(ObjectXml, ReaderSetsSpecifiedOnlyForElementsPresentAndSkipsUnknownOnes) {
    Registries r;
    // The unknown element contains a Numero of its own. It is skipped together with its content,
    // and the 4 of the sibling after it is what the field holds.
    auto back = XMLToObject(HolderXml("<r:Desconhecido><r:Numero>9</r:Numero></r:Desconhecido><r:Numero>4</r:Numero>"
                                      "<r:Real xsi:nil=\"true\"/>"),
                            r.types);
    auto* h = static_cast<Fixture::Holder2*>(back.get());
    EXPECT_EQ(h->Numero.Get(), 4);
    EXPECT_TRUE(h->Numero.Specified());
    EXPECT_TRUE(h->Real.Specified());   // a nil value field is present with its default value
    EXPECT_EQ(h->Real.Get(), 0.0);
    EXPECT_FALSE(h->Texto.Specified());
    // An absent list is told apart from an empty one by this flag, not by its size.
    EXPECT_FALSE(h->Folhas.Specified());
}

TEST(ObjectXml, ReaderRefusals) {
    Registries r;
    // The range cases must be refused and not wrapped: unsignedByte ends at 255, so 256 would
    // become 0, and short ends at 32767, so 40000 would become -25536. The decimal with a comma is
    // refused although the program's own separator is a comma.
    const struct {
        const char* what;
        std::string xml;
        std::string message;   // a part of the error
    } cases[] = {
        {"DOCTYPE", "<!DOCTYPE r [<!ENTITY e \"x\">]>" + HolderXml("<r:Texto>&e;</r:Texto>"), "DOCTYPE"},
        {"malformed", HolderXml("<r:Texto>"), "malformed XML"},
        {"unknown root", "<x:Nada xmlns:x=\"urn:x\"/>", "no class is registered for \"Nada\""},
        {"bad enumeration value", HolderXml("<r:Tipo>Poupanca</r:Tipo>"),
         "element \"Tipo\": \"Poupanca\" is not a value of enumeration TipoConta"},
        {"unsignedByte 256", HolderXml("<r:Byte>256</r:Byte>"), "element \"Byte\": \"256\" is not a valid unsignedByte"},
        {"short 40000", HolderXml("<r:Curto>40000</r:Curto>"), "element \"Curto\": \"40000\" is not a valid short"},
        {"not a number", HolderXml("<r:Numero>12a</r:Numero>"), "element \"Numero\": \"12a\" is not a valid int"},
        {"bad boolean", HolderXml("<r:Flag>yes</r:Flag>"), "element \"Flag\": \"yes\" is not a valid boolean"},
        {"bad decimal", HolderXml("<r:Valor>1,5</r:Valor>"), "element \"Valor\": \"1,5\" is not a valid decimal"},
        {"bad date-time", HolderXml("<r:Quando>2024-02-30T00:00:00</r:Quando>"), "is not a valid dateTime"},
        {"value of an enumeration without values", HolderXml("<r:Vazios><r:V>x</r:V></r:Vazios>"),
         "enumeration Vazio"},
        {"a bad value deep in a list item (the half-built graph is freed)",
         HolderXml("<r:Folhas><f:Leaf xmlns:f=\"" + ResolveNamespace("Test.Folhas") + "\"><f:Codigo>x</f:Codigo></f:Leaf></r:Folhas>"),
         "element \"Codigo\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A document that is wrongly accepted gives an empty error text, which contains none of
        // the expected parts, so the case fails. The second call runs only to print a failure.
        EXPECT_TRUE(Has(ErrorOf(c.xml, r.types), c.message)) << ErrorOf(c.xml, r.types);
    }
}

TEST(ObjectXml, DeepNestingIsAnErrorNotACrash) {
    Registries r;
    std::string xml;
    // The document is well formed, so depth is the only thing to refuse. The reader has to stop
    // with an exception before its recursion uses up the stack, which would end the whole test
    // program.
    for (int i = 0; i < 10000; ++i) xml += "<r:Folha>";
    for (int i = 0; i < 10000; ++i) xml += "</r:Folha>";
    EXPECT_THROW(XMLToObject(HolderXml(xml), r.types), EDOMParseError);
}

TEST(ObjectXml, WritingAValueAnEnumerationLacksIsAnError) {
    Registries r;
    Fixture::Holder2 h;
    (void)h.Vazios.Set({Fixture::Vazio{}});
    try {
        ObjectToXML(h, r.types);
        // Reached only if the writer raised nothing; without it the test would pass silently in
        // that case.
        FAIL() << "written";
    } catch (const ESOAPDomConvertError& e) {
        EXPECT_TRUE(Has(e.Message(), "enumeration Vazio has no value 0"));
    }
}

TEST(XSTypes, DateTimeAndDecimalForms) {
    const struct {
        const char* text;
        bool ok;
    } dates[] = {
        {"2024-03-04T10:15:30", true},         {"2024-03-04T10:15:30Z", true},
        {"2024-03-04T10:15:30.1234567+05:30", true}, {"2024-03-04", false},
        {"2024-13-04T10:15:30", false},        {"2024-03-04T10:15:30.", false},
        {"2024-03-04T10:15:30-3:00", false},   {"2024-03-04T25:00:00", false},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        // Valid texts come back exactly as given: seven fraction digits, "Z" and the offset all
        // survive, with no rounding or conversion.
        if (c.ok) EXPECT_EQ(MakeXSDateTime(c.text)->NativeToXS(), c.text);
        else EXPECT_THROW(MakeXSDateTime(c.text), vorna::EConvertError);
    }
    const struct {
        const char* text;
        bool ok;
    } decimals[] = {{"-0.5", true}, {"+12", true}, {"7.", true}, {".5", true}, {"1e3", false}, {"", false}, {"1.2.3", false}};
    for (const auto& c : decimals) {
        SCOPED_TRACE(c.text);
        // Decimals keep their spelling too: "+12" and "7." are not normalised. Exponents, empty
        // text and a second point are refused.
        if (c.ok) EXPECT_EQ(MakeXSDecimal(c.text)->DecimalString(), c.text);
        else EXPECT_THROW(MakeXSDecimal(c.text), vorna::EConvertError);
    }
    auto dt = MakeXSDateTime("2024-03-04T10:15:30.250-03:00");
    // The clock time as written; the offset is not applied to it but reported separately, -3 hours
    // as -180 minutes.
    EXPECT_EQ(dt->AsDateTime(), vorna::EncodeDateTime(2024, 3, 4, 10, 15, 30, 250));
    EXPECT_EQ(dt->OffsetMinutes(), -180);
    TXSDateTime back;
    back.SetAsDateTime(vorna::EncodeDateTime(2024, 3, 4, 10, 15, 30, 250));
    // A value set from a date-time carries no offset, so none is written.
    EXPECT_EQ(back.NativeToXS(), "2024-03-04T10:15:30.250");
}
