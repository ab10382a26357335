// The small service bindings as their start-ups leave fresh registries: port types, actions,
// styles, encodings, parameter kinds, the types and their namespaces, the freight-payment unit's
// method and parameter information, the provider namespaces from the settings, and a sweep over
// every class.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <libxml/tree.h>

#include "support/scoped_settings.h"
#include "frame/U_Library_Units.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XMLDoc.h"
#include "services/other/InvoiceCareServices1.h"
#include "services/other/InvoiceCareServices1Types.h"
#include "services/other/U_AverbacaoSeguroATM.h"
#include "services/other/U_AverbacaoSeguroATMTypes.h"
#include "services/other/U_RoterizacaoVisilogWS.h"
#include "services/other/U_RoterizacaoVisilogWSTypes.h"
#include "services/other/WSIntegracaoSafeTrace.h"
#include "services/other/WSIntegracaoSafeTraceTypes.h"
#include "services/other/WS_CEP.h"
#include "services/other/WS_CEPTypes.h"
#include "services/other/WS_MDE.h"
#include "services/other/WS_MDETypes.h"
#include "services/other/WS_PamCard.h"
#include "services/other/WS_PamCardTypes.h"
#include "tests/support/remotable_fill.h"

using namespace vorna::soap;

namespace {

// One row joins a unit's start-up and finalization to the descriptor of its single port type. The
// name is compared with the unit names in the registry entries and in LibraryUnits(), so it must
// match both exactly.
struct SmallUnit {
    const char* name;
    void (*startup)(TRemotableTypeRegistry&, TInvokableClassRegistry&);
    void (*finalize)();
    const TPortTypeDesc* port;
};

// The order of the rows is itself an expected value: the tests match it by index against the
// registered port types and against the order in which the library starts its units. A new row
// also needs the port type count and the expected tables below to change.
const SmallUnit kUnitsSmall[] = {
    {"WS_CEP", &WS_CEP::Startup, &WS_CEP::Finalize, &WS_CEP::ti::ISDMCep},
    {"WSIntegracaoSafeTrace", &WSIntegracaoSafeTrace::Startup, &WSIntegracaoSafeTrace::Finalize,
     &WSIntegracaoSafeTrace::ti::LeitorCarnesWS},
    {"InvoiceCareServices1", &InvoiceCareServices1::Startup, &InvoiceCareServices1::Finalize,
     &InvoiceCareServices1::ti::InvoiceCareServicesSoap},
    {"WS_MDE", &WS_MDE::Startup, &WS_MDE::Finalize, &WS_MDE::ti::ISDM},
    {"U_RoterizacaoVisilogWS", &U_RoterizacaoVisilogWS::Startup, &U_RoterizacaoVisilogWS::Finalize,
     &U_RoterizacaoVisilogWS::ti::VisiLog_Rotas_PRO_WSSoap},
    {"WS_PamCard", &WS_PamCard::Startup, &WS_PamCard::Finalize, &WS_PamCard::ti::WSTransacional},
    {"U_AverbacaoSeguroATM", &U_AverbacaoSeguroATM::Startup, &U_AverbacaoSeguroATM::Finalize,
     &U_AverbacaoSeguroATM::ti::ATMWebSvrPortType},
};

// Fresh registries filled by every small unit's start-up, in load order. The library's own load has
// already started the units, so each counter is brought back first; it ends as the load left it.
struct LoadedSmall {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    LoadedSmall() {
        for (const SmallUnit& u : kUnitsSmall) {
            // A start-up registers only when its unit's counter leaves zero. With the count at 1
            // from the library's load, finalizing takes it to 0 and the next line takes it back to
            // 1 while filling these registries. Without this call the count would go from 1 to 2
            // and the registries would stay empty.
            u.finalize();
            u.startup(types, inv);
        }
    }
    // The entry is returned by value, so an expression such as Port(p).methods[0] reads from a
    // temporary and no reference into it may be kept past that statement.
    TIntfEntry Port(const TPortTypeDesc* p) const { return inv.GetInterfaceEntry(p).value(); }
};

// Finds an operation by exact, case-sensitive name, the first match winning. The result refers
// into the port type's own table, so it doesn't depend on any registry. An unknown name throws,
// which fails the calling test instead of handing it a null to follow.
const TOperationDesc& Op(const TPortTypeDesc* port, const std::string& name) {
    for (uint32_t i = 0; i < port->operationCount; ++i)
        if (name == port->operations[i].name) return port->operations[i];
    throw std::runtime_error("no operation " + name);
}

// The root's child element names without their prefixes, in order.
std::vector<std::string> UnprefixedChildNames(const std::string& xml) {
    std::vector<std::string> out;
    IXMLDocumentPtr doc = IXMLDocument::Parse(xml);
    // libxml2 keeps an element's prefix apart from its name, so c->name is already the local part:
    // ns1:cep gives "cep". Only direct children are visited, and text nodes between them are
    // skipped. The names are copied because the nodes go away with the document.
    for (xmlNodePtr c = static_cast<xmlNodePtr>(doc->DocumentElement())->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out.push_back(reinterpret_cast<const char*>(c->name));
    return out;
}

using vorna::test::ScopedSettings;

}  // namespace

TEST(SmallUnits, PortTypesAsRegistered) {
    LoadedSmall l;
    const std::string tempuri = "http://tempuri.org/";
    // Expected values for each port type. An empty action means that the lookup must give an empty
    // string, as for the two units whose services have no action of their own.
    const struct {
        const TPortTypeDesc* port;
        const char* guid;
        std::string ns, encoding;
        uint32_t options, operations;
        std::string action;   // of the first operation
    } rows[] = {
        {&WS_CEP::ti::ISDMCep, "{FBC15975-7967-BAC4-3087-4AD43087F34B}", "urn:U_SDM-ISDMCep", "utf-8", ioDefault, 9,
         "urn:U_SDM-ISDMCep#AS_ApplyUpdates"},
        {&WSIntegracaoSafeTrace::ti::LeitorCarnesWS, "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}",
         "http://safetrace.invalid/", "UTF-8", ioDocument, 1, ""},
        {&InvoiceCareServices1::ti::InvoiceCareServicesSoap, "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", tempuri,
         "utf-8", ioDocument, 2, tempuri + "ObterDadosNFe"},
        {&WS_MDE::ti::ISDM, "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", "urn:U_SDM-ISDM", "utf-8", ioDefault, 9,
         "urn:U_SDM-ISDM#AS_ApplyUpdates"},
        {&U_RoterizacaoVisilogWS::ti::VisiLog_Rotas_PRO_WSSoap, "{9077118E-58D1-808B-0617-66BCB229FBDB}", tempuri,
         "utf-8", ioDocument, 3, tempuri + "getRotas"},
        {&WS_PamCard::ti::WSTransacional, "{A6A849BF-5D18-B19D-674A-39B261FB9539}", "http://pamcard.invalid", "",
         ioDocument, 1, ""},
        {&U_AverbacaoSeguroATM::ti::ATMWebSvrPortType, "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", "urn:ATMWebSvr",
         "ISO-8859-1", ioDefault, 7, "urn:ATMWebSvr#averbaCTe"},
    };
    // Fatal on purpose: the loop further down uses each entry's position as an index into the
    // seven-row unit table, so a surplus entry would read past its end.
    ASSERT_EQ(l.inv.Count(), 7u);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.port->name);
        const TIntfEntry e = l.Port(r.port);
        EXPECT_EQ(e.guid, r.guid);
        EXPECT_EQ(e.ns, r.ns);
        EXPECT_EQ(e.encoding, r.encoding);
        // The mask keeps just the document and literal bits. A row with ioDocument therefore also
        // demands that literal is off, while differences in other option bits go unnoticed.
        EXPECT_EQ(e.options & (ioDocument | ioLiteral), r.options);
        EXPECT_EQ(r.port->operationCount, r.operations);
        EXPECT_EQ(l.inv.GetActionURIOfInfo(r.port, r.port->operations[0].name), r.action);
        // The freight-payment port type is the one entry that must carry method information; for
        // the other six the list has to be empty.
        EXPECT_EQ(e.methods.empty(), r.port != &WS_PamCard::ti::WSTransacional);
    }
    // The port types register in load order, each under its own unit.
    const std::vector<TIntfEntry> entries = l.inv.Entries();
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].unit, kUnitsSmall[i].name);
    // Adding the two counts lets one check cover both registries.
    EXPECT_EQ(l.inv.DroppedCalls() + l.types.DroppedCalls(), 0);
}

TEST(SmallUnits, TypesLiveInTheirOwnNamespaces) {
    LoadedSmall l;
    // Rows stand in registration order, since the loop below pairs them with the entries by index.
    // Four units account for the nine rows; the other three register no type, so any type they
    // began to register would break the count.
    const struct {
        const TTypeInfo* info;
        const char* uri;
        const char* name;
        bool isClass;
    } rows[] = {
        {WS_CEP::CepStruct::Info(), "urn:ActionWebService", "CepStruct", true},
        {&WS_CEP::ti::CepStructArray, "urn:ActionWebService", "CepStructArray", false},
        {&InvoiceCareServices1::ti::ObterDadosNFeResult, "http://tempuri.org/", "ObterDadosNFeResult", false},
        {&InvoiceCareServices1::ti::ObterListagemNFeResult, "http://tempuri.org/", "ObterListagemNFeResult", false},
        {WS_MDE::NFeStruct::Info(), "urn:U_SDM", "NFeStruct", true},
        {&WS_MDE::ti::NFeStructArray, "urn:U_SDM", "NFeStructArray", false},
        // the freight-payment unit's calls: list type, class, its item name, class
        {&WS_PamCard::ti::responseTO, "http://pamcard.invalid", "responseTO", false},
        {WS_PamCard::requestTO::Info(), "http://pamcard.invalid", "requestTO", true},
        {WS_PamCard::fieldTO::Info(), "http://pamcard.invalid", "fieldTO", true},
    };
    const std::vector<TRemRegEntry> entries = l.types.Entries();
    // Must stop the test on a mismatch, because rows is indexed by the position of each entry.
    ASSERT_EQ(entries.size(), std::size(rows));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(entries[i].info, rows[i].info);
        EXPECT_EQ(entries[i].uri, rows[i].uri);
        EXPECT_EQ(entries[i].name, rows[i].name);
        EXPECT_EQ(entries[i].isClass, rows[i].isClass);
        EXPECT_EQ(entries[i].extName, "");
        EXPECT_FALSE(entries[i].isScalar);
        // Only requestTO has a property name registered separately, the "fields" list that the
        // freight-payment test looks up.
        const bool withItems = rows[i].info == WS_PamCard::requestTO::Info();
        EXPECT_EQ(entries[i].propNames.size(), withItems ? 1u : 0u);
    }
    // The two results are registered under names of their own but are simple types, not classes.
    // The operation refers to its result by that name, and the std::string on the right makes the
    // check compare text instead of pointers.
    EXPECT_EQ(InvoiceCareServices1::ti::ObterDadosNFeResult.kind, TTypeKind::Simple);
    EXPECT_EQ(Op(&InvoiceCareServices1::ti::InvoiceCareServicesSoap, "ObterListagemNFe").resultType,
              std::string("ObterListagemNFeResult"));
}

TEST(SmallUnits, ParametersKeepTheirKindAndOrder) {
    using K = TParamKind;
    // A sample of operations, with parameters in declared order. The kinds matter as much as the
    // names: in AS_ApplyUpdates, OwnerData travels both ways while ErrorCount only comes back.
    const struct {
        const TPortTypeDesc* port;
        const char* op;
        const char* result;   // null: no result
        std::vector<std::pair<std::string, K>> params;
    } rows[] = {
        {&WS_CEP::ti::ISDMCep, "AS_ApplyUpdates", "anyType",
         {{"ProviderName", K::In}, {"Delta", K::In}, {"MaxErrors", K::In}, {"OwnerData", K::InOut}, {"ErrorCount", K::Out}}},
        {&WS_CEP::ti::ISDMCep, "AS_GetRecords", "anyType",
         {{"ProviderName", K::In}, {"Count", K::In}, {"Options", K::In}, {"CommandText", K::In}, {"Params", K::InOut},
          {"OwnerData", K::InOut}, {"RecsOut", K::Out}}},
        {&WS_MDE::ti::ISDM, "AS_Execute", nullptr,
         {{"ProviderName", K::In}, {"CommandText", K::In}, {"Params", K::InOut}, {"OwnerData", K::InOut}}},
        {&WS_MDE::ti::ISDM, "AS_GetProviderNames", "anyType", {}},
        {&WS_MDE::ti::ISDM, "XmlArmazenado", "unsignedByte", {{"grupo", K::In}, {"chave", K::In}}},
        {&WS_CEP::ti::ISDMCep, "ConsultaCep", "CepStructArray", {{"pHashAut", K::In}, {"cep", K::In}, {"pInfo", K::In}}},
        {&WSIntegracaoSafeTrace::ti::LeitorCarnesWS, "xml", "string",
         {{"xml", K::In}, {"codigoEmpresa", K::In}, {"senha", K::In}}},
        {&WS_PamCard::ti::WSTransacional, "execute", "responseTO", {{"arg0", K::In}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.op);
        const TOperationDesc& op = Op(r.port, r.op);
        // Compares whether a result exists before comparing its name. If just one side is null,
        // this line reports it and the guarded check below is skipped.
        EXPECT_EQ(op.resultType == nullptr, r.result == nullptr);
        if (r.result && op.resultType) {
            EXPECT_STREQ(op.resultType, r.result);
        }
        // Equal counts are what make it safe to walk both parameter lists with one index, hence
        // the fatal check.
        ASSERT_EQ(op.paramCount, r.params.size());
        for (size_t i = 0; i < r.params.size(); ++i) {
            EXPECT_EQ(op.params[i].name, r.params[i].first);
            EXPECT_EQ(op.params[i].kind, r.params[i].second);
        }
    }
    // The seven dataset-provider operations are the same in both units.
    for (uint32_t i = 0; i < 7; ++i) {
        // Indexes 0 to 6 cover the shared operations. Both tables hold 9, so the last two of each
        // are left out. Only operation names, parameter counts and parameter names are compared
        // here, not kinds or types.
        const TOperationDesc& a = WS_CEP::ti::ISDMCep.operations[i];
        const TOperationDesc& b = WS_MDE::ti::ISDM.operations[i];
        EXPECT_STREQ(a.name, b.name);
        ASSERT_EQ(a.paramCount, b.paramCount);
        for (uint32_t j = 0; j < a.paramCount; ++j) EXPECT_STREQ(a.params[j].name, b.params[j].name);
    }
    const TOperationDesc& averba = Op(&U_AverbacaoSeguroATM::ti::ATMWebSvrPortType, "averbaATM");
    ASSERT_EQ(averba.paramCount, 49u);
    // Positions picked from the start, middle and end of the 49 parameters, index 48 being the
    // last. One parameter lost after "Serie" would move "ValorContainner" from 33 to 32, so these
    // few names also guard the order between them.
    const struct { uint32_t at; const char* name; } averbaAt[] = {
        {0, "usuario"}, {1, "senha"}, {2, "codatm"}, {3, "Serie"}, {33, "ValorContainner"}, {46, "CNPJDDR"},
        {48, "TipoDeViagem"}};
    for (const auto& a : averbaAt) EXPECT_STREQ(averba.params[a.at].name, a.name) << a.at;
    for (uint32_t i = 0; i < U_AverbacaoSeguroATM::ti::ATMWebSvrPortType.operationCount; ++i) {
        // Every operation of this unit takes and returns plain strings, which is why checking the
        // type names over the whole table is enough.
        const TOperationDesc& op = U_AverbacaoSeguroATM::ti::ATMWebSvrPortType.operations[i];
        EXPECT_STREQ(op.resultType, "string");
        for (uint32_t j = 0; j < op.paramCount; ++j) EXPECT_STREQ(op.params[j].type, "string");
    }
}

TEST(SmallUnits, FreightPaymentMethodAndParameterInformation) {
    LoadedSmall l;
    const TPortTypeDesc* port = &WS_PamCard::ti::WSTransacional;
    const TElementInfo method = l.inv.GetMethodInfo(port, "execute");
    // The registered text names the result "return", and the lookup of the result's own
    // information below uses that same name.
    EXPECT_EQ(method.text, "[ReturnName=\"return\"]");
    EXPECT_EQ(method.flags, xoOpt | xoUnq);
    EXPECT_EQ(method.externalName, "execute");
    const TElementInfo arg0 = l.inv.GetParamInfo(port, "execute", "arg0");
    EXPECT_EQ(arg0.text, "");
    EXPECT_EQ(arg0.flags, xoUnq);
    // The result's information is kept among the parameters under its return name. That is why the
    // method ends up with two entries, arg0 and return, although the operation declares a single
    // parameter.
    const TElementInfo ret = l.inv.GetParamInfo(port, "execute", "return");
    EXPECT_EQ(ret.text, "[ArrayItemName=\"fields\"]");
    EXPECT_EQ(ret.flags, xoUnq);
    EXPECT_EQ(l.Port(port).methods.size(), 1u);
    EXPECT_EQ(l.Port(port).methods[0].params.size(), 2u);

    const TTypeInfo* req = WS_PamCard::requestTO::Info();
    ASSERT_EQ(req->fieldCount, 2u);
    EXPECT_EQ(req->fields[0].flags, xoOpt | xoUnq);
    // The list field is unbounded and nillable as well as optional. The first lets it be written
    // as repeated elements without a wrapper, the second lets an empty list be written as a nil
    // element; the next test shows both forms.
    EXPECT_EQ(req->fields[1].flags, xoOpt | xoUnb | xoNil | xoUnq);
    EXPECT_EQ(req->fields[1].type, &WS_PamCard::ti::responseTO);
    EXPECT_EQ(l.types.GetExternalPropName(req, "fields"), "fields");
}

TEST(SmallUnits, WhatNewAndPartlySetObjectsWrite) {
    LoadedSmall l;
    // Nothing has been set, yet all six members are expected in the output, in this order. An
    // unset string appears as an empty element instead of being left out.
    const std::string cep = ObjectToXML(WS_CEP::CepStruct(), l.types);
    EXPECT_EQ(UnprefixedChildNames(cep), (std::vector<std::string>{"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}));
    EXPECT_NE(cep.find("<ns1:cod_munic/>"), std::string::npos) << cep;
    EXPECT_NE(cep.find("urn:ActionWebService"), std::string::npos) << cep;

    const std::string nfe = ObjectToXML(WS_MDE::NFeStruct(), l.types);
    EXPECT_EQ(UnprefixedChildNames(nfe).size(), 14u);
    // Three members of a new object must be written as 0, unlike unset strings, which give an
    // empty element.
    for (const char* n : {"nnf", "codnf", "eventos"})
        EXPECT_NE(nfe.find(std::string("<ns1:") + n + ">0</ns1:" + n + ">"), std::string::npos) << n << ": " << nfe;

    WS_PamCard::requestTO req;
    // Only context is set, so the optional list must leave no trace in the output. This is the
    // counterpart of the empty but set list that follows.
    req.context.Set("consulta");
    const std::string bare = ObjectToXML(req, l.types);
    EXPECT_EQ(UnprefixedChildNames(bare), (std::vector<std::string>{"context"})) << bare;

    WS_PamCard::requestTO empty;
    (void)empty.fields.Set({});
    // once set, even to no item, the list counts as present
    const std::string emptyXml = ObjectToXML(empty, l.types);
    EXPECT_EQ(UnprefixedChildNames(emptyXml), (std::vector<std::string>{"fields"})) << emptyXml;
    // An unbounded list with no items has no repeated element to show that it is present, so the
    // nil element stands for it.
    EXPECT_NE(emptyXml.find("<fields xsi:nil=\"true\"/>"), std::string::npos) << emptyXml;

    WS_PamCard::requestTO two;
    WS_PamCard::responseTO items;
    for (const char* k : {"viagem.id", "viagem.cartao"}) {
        // Add takes ownership of the new item and hands back a plain pointer for filling it in.
        // The pointer is used only inside this pass, before the list is moved into the request.
        WS_PamCard::fieldTO* f = items.Add(std::make_unique<WS_PamCard::fieldTO>());
        f->key.Set(k);
        f->value.Set("1");
    }
    (void)two.fields.Set(std::move(items));
    const std::string written = ObjectToXML(two, l.types);
    // Two items give two sibling "fields" elements directly under the root, with no element around
    // them.
    EXPECT_EQ(UnprefixedChildNames(written), (std::vector<std::string>{"fields", "fields"})) << written;
    EXPECT_NE(written.find("<fields><key>viagem.id</key>"), std::string::npos) << written;
    // Reading must gather the repeated siblings back into one list of two. The cast relies on the
    // reader having created a requestTO from the root element.
    std::unique_ptr<TRemotable> back = XMLToObject(written, l.types);
    EXPECT_EQ(static_cast<WS_PamCard::requestTO*>(back.get())->fields.Length(), 2u);
}

TEST(SmallUnits, ProviderNamespacesComeFromTheSettings) {
    // Has to come before LoadedSmall, because the start-ups read the provider addresses while
    // registering. Set afterwards, the registries would already hold the default namespaces that
    // the other tests expect.
    ScopedSettings ini("[services]\npamcard=https://frete.example.com.br\nsafetrace=https://rastro.example.com.br/\n");
    LoadedSmall l;
    EXPECT_EQ(l.Port(&WS_PamCard::ti::WSTransacional).ns, "https://frete.example.com.br");
    EXPECT_EQ(l.Port(&WSIntegracaoSafeTrace::ti::LeitorCarnesWS).ns, "https://rastro.example.com.br/");
    std::string uri, name;
    // The setting must reach the unit's types as well as its port type, otherwise the two would be
    // registered under different namespaces.
    l.types.ClassToURI(WS_PamCard::fieldTO::Info(), uri, name);
    EXPECT_EQ(uri, "https://frete.example.com.br");
}

TEST(SmallUnits, SecondStartupChangesNothingAndFinalizationUnregistersNothing) {
    LoadedSmall l;
    const size_t types = l.types.Count(), ports = l.inv.Count();
    // Each counter goes from 1 to 2 here and returns to 1 in the finalize loop below. The counts
    // taken beforehand must hold after both steps, as finalizing doesn't remove what a start-up
    // registered.
    for (const SmallUnit& u : kUnitsSmall) u.startup(l.types, l.inv);   // counted, nothing done
    EXPECT_EQ(l.types.Count(), types);
    EXPECT_EQ(l.inv.Count(), ports);
    for (const SmallUnit& u : kUnitsSmall) u.finalize();
    EXPECT_EQ(l.types.Count(), types);
    EXPECT_EQ(l.inv.Count(), ports);
    for (const SmallUnit& u : kUnitsSmall) {   // back to where the library's load left them
        TRemotableTypeRegistry t;
        TInvokableClassRegistry i;
        // An empty registry after this call proves that the counter was still above zero: it goes
        // from 1 to 2 and registers nothing. Had it dropped to 0, the port type would appear here.
        // The finalize that follows restores 1 for later tests.
        u.startup(t, i);
        EXPECT_EQ(i.Count(), 0u) << u.name;
        u.finalize();
    }
}

TEST(SmallUnits, TheLibraryLoadStartsTheUnitsInOrder) {
    std::vector<std::string> order;
    // The outer loop follows the library's list, so the names are collected in its order and units
    // outside the small table are passed over. A missing unit, a repeated one or a swapped pair
    // makes the vectors differ.
    for (const vorna::TUnitStartup& u : vorna::LibraryUnits())
        for (const SmallUnit& s : kUnitsSmall)
            if (std::string(u.name) == s.name) order.push_back(u.name);
    std::vector<std::string> expected;
    for (const SmallUnit& s : kUnitsSmall) expected.push_back(s.name);
    EXPECT_EQ(order, expected);
    // The load registered every port type into the process-wide registry.
    for (const SmallUnit& s : kUnitsSmall) EXPECT_TRUE(InvRegistry().HasRegisteredInterface(s.port)) << s.name;
}

TEST(SmallUnits, EveryClassWritesReadsAndRewritesTheSameBytes) {
    LoadedSmall l;
    size_t swept = 0;
    for (const TRemRegEntry& e : l.types.Entries()) {
        // List and simple types have no class to create an object from; they are exercised through
        // the classes that use them.
        if (!e.isClass) continue;
        vorna::test::WritesReadsAndRewritesTheSameBytes(e.info, l.types);
        // A fatal assertion inside the helper returns only from the helper, so the sweep has to
        // stop itself here.
        if (HasFatalFailure()) return;
        ++swept;
    }
    // CepStruct, NFeStruct, requestTO and fieldTO. Without the count, a registry holding no
    // classes would let the sweep pass without testing anything.
    EXPECT_EQ(swept, 4u);
}
