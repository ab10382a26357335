// The trip-monitoring binding as its start-up leaves fresh registries: the three port types, the
// 51 type registrations with their external and item names, what its objects write (service
// spellings, fields without opt, the schema document in place), what freeing frees, the provider
// namespace from the settings, the load order, and a sweep over every class.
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
#include "platform/soap/Namespaces.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XMLDoc.h"
#include "services/other/WSIntegracaoRavex.h"
#include "services/other/WSIntegracaoRavexTypes.h"
#include "tests/support/remotable_fill.h"

using namespace vorna::soap;
namespace R = WSIntegracaoRavex;

namespace {

// The namespace expected when no settings name a provider. The settings test further down replaces
// the scheme and host only; the path /sivirafull/Service.asmx stays the same.
const std::string kNs = "http://ravex.invalid/sivirafull/Service.asmx";

// Fresh registries filled by the unit's start-up. The library's load has already started it, so the
// counter is brought back first; it ends as the load left it.
struct LoadedRavex {
    // Each test owns its pair of registries, so what it registers or reads does not touch the
    // process-wide ones.
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    LoadedRavex() {
        R::Finalize();
        // The provider's address goes into the namespaces during this call, so settings meant for
        // a test must be in force before the fixture is built.
        R::Startup(types, inv);
    }
    TIntfEntry Port(const TPortTypeDesc* p) const { return inv.GetInterfaceEntry(p).value(); }
};

// Compares names as text and points into the port type's own table. Null is a result the tests
// use: it shows that an operation does not exist on a port type.
const TOperationDesc* Op(const TPortTypeDesc& port, const std::string& name) {
    for (uint32_t i = 0; i < port.operationCount; ++i)
        if (name == port.operations[i].name) return &port.operations[i];
    return nullptr;
}

// The element `path` ("A/B") below the root, or null.
xmlNodePtr Find(xmlNodePtr from, const std::vector<std::string>& path, size_t at = 0) {
    // Once the path is used up the node reached is the answer, so an empty path gives back the
    // starting element itself.
    if (at == path.size()) return from;
    // Compares names without prefix or namespace and follows the first match at each level. It
    // does not turn back: if the first A has no B, a later A is not tried.
    for (xmlNodePtr c = from->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && path[at] == reinterpret_cast<const char*>(c->name))
            return Find(c, path, at + 1);
    return nullptr;
}

// Accepts null and answers an empty list, so a path that Find could not follow shows up as a
// failed comparison, not a crash. Text and comment nodes are skipped.
std::vector<std::string> LocalChildNames(xmlNodePtr el) {
    std::vector<std::string> out;
    for (xmlNodePtr c = el ? el->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out.push_back(reinterpret_cast<const char*>(c->name));
    return out;
}

// With the default path it lists the root's children. The names are copied into strings, so the
// document may be a temporary of the calling expression.
std::vector<std::string> Children(const IXMLDocumentPtr& doc, const std::vector<std::string>& path = {}) {
    return LocalChildNames(Find(static_cast<xmlNodePtr>(doc->DocumentElement()), path));
}

using vorna::test::ScopedSettings;

}  // namespace

TEST(Ravex, ThreePortTypesInOneNamespace) {
    LoadedRavex l;
    const struct {
        const TPortTypeDesc* port;
        const char* guid;
        bool document;
        uint32_t operations;
        std::string autenticar;   // the action of Autenticar
    } rows[] = {
        {&R::ti::SiviraFullWebServiceSoap, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", true, 27, kNs + "/Autenticar"},
        {&R::ti::SiviraFullWebServiceHttpGet, "{B967EE7D-5068-8102-A688-E873E4CF59D9}", false, 11, ""},
        {&R::ti::SiviraFullWebServiceHttpPost, "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", false, 11, ""},
    };
    // The fixed count ends the test before the loop below indexes the entries by row.
    ASSERT_EQ(l.inv.Count(), 3u);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        SCOPED_TRACE(r.port->name);
        EXPECT_EQ(l.inv.Entries()[i].info, r.port);   // registered in this order
        const TIntfEntry e = l.Port(r.port);
        EXPECT_EQ(e.guid, r.guid);
        EXPECT_EQ(e.unit, "WSIntegracaoRavex");
        EXPECT_EQ(e.ns, kNs);
        EXPECT_EQ(e.encoding, "utf-8");
        // Reduced to a yes or no, because the row says only whether the document bit is set, not
        // which other options are.
        EXPECT_EQ((e.options & ioDocument) != 0, r.document);
        EXPECT_EQ(r.port->operationCount, r.operations);
        // The two plain-request port types have no SOAP action and answer an empty string, even
        // for an operation they do have.
        EXPECT_EQ(l.inv.GetActionURIOfInfo(r.port, "Autenticar"), r.autenticar);
        EXPECT_TRUE(e.methods.empty());   // no method or parameter information
        // Asking for an operation without registered information gives empty text and no flags; it
        // is not an error.
        const TElementInfo m = l.inv.GetMethodInfo(r.port, "Autenticar");
        EXPECT_EQ(m.text, "");
        EXPECT_EQ(m.flags, 0);
        // Every operation takes the caller's credentials first; GravarLog returns nothing.
        for (uint32_t k = 0; k < r.port->operationCount; ++k) {
            const TOperationDesc& op = r.port->operations[k];
            // Guards the two fixed indexes that follow.
            ASSERT_GE(op.paramCount, 2u) << op.name;
            EXPECT_STREQ(op.params[0].name, "Login");
            EXPECT_STREQ(op.params[1].name, "Senha");
            for (uint32_t p = 0; p < op.paramCount; ++p) EXPECT_EQ(op.params[p].kind, TParamKind::In);
            // Comparing two truth values checks both directions: GravarLog must have no result
            // type, and any other operation must have one.
            EXPECT_EQ(op.resultType == nullptr, std::string(op.name) == "GravarLog") << op.name;
        }
    }
    EXPECT_EQ(l.inv.DroppedCalls() + l.types.DroppedCalls(), 0);
}

// Compares each operation of the two plain port types with its namesake on the SOAP one. Where a
// result comes in two forms, the SOAP side names the one ending in 2, and the plain side the one
// without the digit.
TEST(Ravex, PlainRequestPortTypesTakeTextAndAnswerElementClasses) {
    const TPortTypeDesc& soap = R::ti::SiviraFullWebServiceSoap;
    const struct {
        const char* op;
        const char* soapResult;
        const char* plainResult;
    } rows[] = {
        {"sgrCancelaProgramacao", "sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
        {"sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
        {"Autenticar", "Retorno2", "Retorno"},
        {"GravarLog", nullptr, nullptr},
        {"RetornarViagemDevolucao", "ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"},
        {"CancelarViagem", "Retorno2", "Retorno"},
        {"RetornarAnomalias", "ArrayOfAnomalia2", "ArrayOfAnomalia"},
        {"RetornarNFsEntregues", "ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
        {"RetornarStatusVeiculo", "StatusVeiculo2", "StatusVeiculo"},
        {"ConsultarPlacaDisponivel", "StatusVeiculo2", "StatusVeiculo"},
        {"CancelarViagemPlanejada", "Retorno2", "Retorno"},
    };
    for (const TPortTypeDesc* plain : {&R::ti::SiviraFullWebServiceHttpGet, &R::ti::SiviraFullWebServiceHttpPost}) {
        // The rows are read by index against the port type's operations, so the sizes must agree.
        // It also rules out an operation that the table does not list.
        ASSERT_EQ(plain->operationCount, std::size(rows));
        for (size_t i = 0; i < std::size(rows); ++i) {
            const auto& r = rows[i];
            SCOPED_TRACE(std::string(plain->name) + "." + r.op);
            const TOperationDesc& op = plain->operations[i];
            EXPECT_STREQ(op.name, r.op);
            const TOperationDesc* typed = Op(soap, r.op);
            ASSERT_NE(typed, nullptr);
            // GravarLog has no result on either side, so there are no names to compare.
            if (r.plainResult) {
                EXPECT_STREQ(op.resultType, r.plainResult);
                EXPECT_STREQ(typed->resultType, r.soapResult);
            }
            // The same parameters as on the SOAP port type, every one of them text.
            ASSERT_EQ(op.paramCount, typed->paramCount);
            // Only the type changes between the port types. The int and the two dateTime
            // parameters of sgrRetornaReservasCliente, for example, arrive here as strings under
            // the same names.
            for (uint32_t p = 0; p < op.paramCount; ++p) {
                EXPECT_STREQ(op.params[p].name, typed->params[p].name);
                EXPECT_STREQ(op.params[p].type, "string");
            }
        }
    }
    const struct {
        const char* op;
        std::vector<std::string> types;   // after Login and Senha
    } typed[] = {
        {"sgrRetornaReservasCliente", {"string", "int", "dateTime", "dateTime"}},
        {"RetornarViagemDevolucao", {"string", "boolean", "boolean", "int"}},
        {"ImportarVendedor", {"Pessoa"}},
        {"ImportarRoteiroViagem", {"RoteiroViagem"}},
        {"ConsultaIndicadores", {"int", "string", "string", "dateTime", "dateTime"}},
    };
    for (const auto& t : typed) {
        SCOPED_TRACE(t.op);
        const TOperationDesc* op = Op(soap, t.op);
        ASSERT_NE(op, nullptr);
        // The two extra are Login and Senha, which also shift the index below: ImportarVendedor
        // has three parameters, and its Pessoa is at index 2.
        ASSERT_EQ(op->paramCount, t.types.size() + 2);
        for (size_t p = 0; p < t.types.size(); ++p) EXPECT_EQ(op->params[p + 2].type, t.types[p]);
    }
    // These two results are registered in one form only, so the SOAP port type names them without
    // a digit.
    EXPECT_STREQ(Op(soap, "sgrImportarProgramacao")->resultType, "sgrAdicionarProgramacaoResult");
    EXPECT_STREQ(Op(soap, "sgrEditarProgramacao")->resultType, "sgrEditarProgramacaoResult");
    // Operations that send a data contract, and ConsultaIndicadores, exist on the SOAP port type only.
    for (const char* only : {"ConsultaIndicadores", "ImportarViagem", "sgrImportarProgramacao", "ImportarProduto"})
        EXPECT_EQ(Op(R::ti::SiviraFullWebServiceHttpGet, only), nullptr) << only;
}

// Row i describes entry i, so the table fixes the registration order as well as the names. A type
// added to the binding needs its row at the same place and changes the totals at the end.
TEST(Ravex, FiftyOneTypeRegistrationsInOrder) {
    LoadedRavex l;
    const struct {
        const TTypeInfo* info;
        const char* ext;   // "" when the XML name is the type's own name
        const char* item;  // the one item name registered for the class, or ""
    } rows[] = {
        {R::sgrRetornaReservasClienteResult2::Info(), "sgrRetornaReservasClienteResult", ""},
        {R::ReturnDataset::Info(), "", ""},
        {R::ReturnDataset2::Info(), "ReturnDataset", ""},
        {&R::ti::ArrayOfEntrega, "", ""},
        {&R::ti::ArrayOfTable1, "", ""},
        {R::sgrRetornaReservasCliente::Info(), "", "Table1"},
        {R::sgrRetornaReservasClienteResult::Info(), "", ""},
        {&R::ti::ArrayOfDestinatarioProgramacao, "", ""},
        {R::sgrAdicionarProgramacaoResult::Info(), "", ""},
        {R::Retorno2::Info(), "Retorno", ""},
        {R::Retorno::Info(), "", ""},
        {R::Table1::Info(), "", ""},
        {R::sgrCancelaProgramacaoResult2::Info(), "sgrCancelaProgramacaoResult", ""},
        {R::sgrCancelaProgramacaoResult::Info(), "", ""},
        {R::sgrEditarProgramacaoResult::Info(), "", ""},
        {R::programacao::Info(), "", "DestinatarioProgramacao"},
        {R::DestinatarioProgramacao::Info(), "", ""},
        {R::Viagem::Info(), "", ""},
        {&R::ti::ArrayOfAnomalia2, "ArrayOfAnomalia", ""},
        {&R::ti::ArrayOfAnomalia, "", ""},
        {&R::ti::ArrayOfItemAnomalia, "", ""},
        {R::Anomalia::Info(), "", "ItemAnomalia"},
        {R::CoordenadaRoteiro::Info(), "", ""},
        {R::Indicadores::Info(), "", ""},
        {&R::ti::ArrayOfCoordenadaRoteiro, "", ""},
        {R::RoteiroViagem::Info(), "", "CoordenadaRoteiro"},
        {&R::ti::ArrayOfEntregaPlanejada, "", ""},
        {R::ViagemPlanejada::Info(), "", "EntregaPlanejada"},
        {R::EntregaPlanejada::Info(), "", ""},
        {R::StatusVeiculo2::Info(), "StatusVeiculo", ""},
        {R::StatusVeiculo::Info(), "", ""},
        {R::ItemAnomalia::Info(), "", ""},
        {&R::ti::ArrayOfNotaEntregue2, "ArrayOfNotaEntregue", ""},
        {&R::ti::ArrayOfNotaEntregue, "", ""},
        {R::NotaEntregue::Info(), "", ""},
        {&R::ti::ArrayOfIndicadores, "", ""},
        {R::Pessoa::Info(), "", ""},
        {R::Motorista::Info(), "", ""},
        {R::Item::Info(), "", ""},
        {&R::ti::ArrayOfNotaFiscal, "", ""},
        {R::Entrega::Info(), "", ""},
        {&R::ti::ArrayOfItem, "", ""},
        {R::NotaFiscal::Info(), "", ""},
        {&R::ti::ArrayOfItemDevolucao, "", ""},
        {R::RetornoDevolucao::Info(), "", "ItemDevolucao"},
        {R::ItemDevolucao::Info(), "", ""},
        {&R::ti::ArrayOfRetornoDevolucao2, "ArrayOfRetornoDevolucao", ""},
        {&R::ti::ArrayOfRetornoDevolucao, "", ""},
        {R::Cliente::Info(), "", ""},
        {R::Transportadora::Info(), "", ""},
        {R::Produto::Info(), "", ""},
    };
    const std::vector<TRemRegEntry> entries = l.types.Entries();
    // The table has 51 rows too; the assertion keeps both indexes in range.
    ASSERT_EQ(entries.size(), 51u);
    size_t classes = 0, withExt = 0, items = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const TRemRegEntry& e = entries[i];
        SCOPED_TRACE(rows[i].info->name);
        EXPECT_EQ(e.info, rows[i].info);
        EXPECT_EQ(e.uri, kNs);
        EXPECT_EQ(e.name, rows[i].info->name);
        EXPECT_EQ(e.extName, rows[i].ext);
        EXPECT_EQ(e.isClass, rows[i].info->kind == TTypeKind::Class);
        EXPECT_FALSE(e.isScalar);
        EXPECT_EQ(e.multiRef, TObjMultiOptions::ocDefault);
        if (*rows[i].item) {
            // The pair's second part holds the options as text, for Anomalia
            // [ArrayItemName="ItemAnomalia"].
            ASSERT_EQ(e.propNames.size(), 1u);
            EXPECT_EQ(e.propNames[0].second, std::string("[ArrayItemName=\"") + rows[i].item + "\"]");
        } else {
            EXPECT_TRUE(e.propNames.empty());
        }
        classes += e.isClass;
        withExt += !e.extName.empty();
        items += e.propNames.size();
    }
    // The other 16 entries are lists; the binding registers no enum.
    EXPECT_EQ(classes, 35u);
    // Five classes and three lists.
    EXPECT_EQ(withExt, 8u);
    EXPECT_EQ(items, 6u);
    // Reading by XML name finds the type class of a pair and the first of two datasets; both list
    // types of a pair write the same XML name.
    size_t datasets = 0;
    for (const TRemRegEntry& e : entries) datasets += e.XmlName() == "ReturnDataset";
    EXPECT_EQ(datasets, 2u);
    // Both datasets go by this XML name. ReturnDataset is registered directly before
    // ReturnDataset2, so changing their order would change the class that reading creates.
    EXPECT_EQ(l.types.URIToClass(kNs, "ReturnDataset"), R::ReturnDataset::Info());
    EXPECT_EQ(l.types.URIToClass(kNs, "Retorno"), R::Retorno2::Info());
    EXPECT_EQ(l.types.URIToClass(kNs, "StatusVeiculo"), R::StatusVeiculo2::Info());
    for (const TTypeInfo* list : {&R::ti::ArrayOfRetornoDevolucao2, &R::ti::ArrayOfRetornoDevolucao}) {
        std::string uri, name;
        // The outputs are read only after the call reports success. The first list gets the name
        // from its external name, the second from its own.
        ASSERT_TRUE(l.types.InfoToURI(list, uri, name));
        EXPECT_EQ(name, "ArrayOfRetornoDevolucao");
    }
}

// Writes objects with few or no fields set and checks which elements appear, in which order and
// spelling.
TEST(Ravex, ObjectsWriteTheServiceSpellingsAndFieldsWithoutOpt) {
    LoadedRavex l;
    R::Retorno2 bare;   // only Id, never set: written all the same, as 0
    IXMLDocumentPtr doc = ObjectToSOAP(bare, l.types);
    EXPECT_EQ(Children(doc), (std::vector<std::string>{"Id"}));
    EXPECT_NE(doc->SaveToXML().find("<ns1:Id>0</ns1:Id>"), std::string::npos) << doc->SaveToXML();

    R::CoordenadaRoteiro point;
    (void)point.Latitude.Set(MakeXSDecimal("-23.5"));
    (void)point.Longitude.Set(MakeXSDecimal("-46.6"));
    // Orderm was not set and is still written. The spelling is the one the service uses, so
    // correcting it would change the message.
    EXPECT_EQ(Children(ObjectToSOAP(point, l.types)), (std::vector<std::string>{"Latitude", "Longitude", "Orderm"}));

    R::ItemDevolucao returned;   // the absent nillable decimals travel as nil elements
    (void)returned.CubagemDevolida.Set(MakeXSDecimal("1.25"));
    const std::string devolucao = ObjectToXML(returned, l.types);
    // The order is the class's, not that of the assignments: the one decimal that was set comes
    // last, after four nil elements.
    EXPECT_EQ(Children(IXMLDocument::Parse(devolucao)),
              (std::vector<std::string>{"QtdeDevolvida", "ValorDevolvido", "PesoBrutoDevolvido", "PesoLiquidoDevolvido",
                                        "CubagemDevolida"}));
    EXPECT_NE(devolucao.find("<ns1:CubagemDevolida>1.25</ns1:CubagemDevolida>"), std::string::npos) << devolucao;

    R::Table1 row;
    // Text fields behave differently from the decimals above: those not set are left out entirely,
    // so only these four appear.
    row.NRCONTROLEPROGRAMACAO3.Set("3");
    row.NRCONTROLEPROGRAMACAO4.Set("4");
    row.NRCONTROLEPROGRAMACAO6.Set("6");
    row.CARACTERISTICAVEICULO.Set("bau");
    EXPECT_EQ(Children(ObjectToSOAP(row, l.types)),
              (std::vector<std::string>{"NRCONTROLEPROGRAMACAO3", "NRCONTROLEPROGRAMACAO4", "NRCONTROLEPROGRAMACAO6",
                                        "CARACTERISTICAVEICULO"}));

    // A type class and its element class holding the same values write the same bytes.
    R::sgrCancelaProgramacaoResult2 typeClass;
    R::sgrCancelaProgramacaoResult element;
    // The element class derives from the type class, so one loop over base pointers gives both
    // objects the same values.
    for (R::sgrCancelaProgramacaoResult2* r : {&typeClass, static_cast<R::sgrCancelaProgramacaoResult2*>(&element)}) {
        r->Codigo.value = 3;
        r->Mensagem.Set("cancelada");
    }
    // The outputs can only match because both classes write the same XML name, one as its external
    // name and the other as its own.
    EXPECT_EQ(ObjectToXML(typeClass, l.types), ObjectToXML(element, l.types));
}

TEST(Ravex, ListItemsCarryTheirRegisteredNameOrTheFieldsOwn) {
    LoadedRavex l;
    R::sgrRetornaReservasCliente reservas;
    // Add takes ownership and hands back the stored item, which is what allows the field to be set
    // in the same statement.
    for (const char* code : {"M1", "M2"}) reservas.Table.Add(std::make_unique<R::Table1>())->CDMONIT.Set(code);
    // The items are called Table1 and not Table because the class was registered with that item
    // name.
    EXPECT_EQ(Children(ObjectToSOAP(reservas, l.types), {"Table"}), (std::vector<std::string>{"Table1", "Table1"}));

    R::Viagem trip;
    trip.Entregas.Add(std::make_unique<R::Entrega>())->Codigo.Set("E1");
    IXMLDocumentPtr doc = ObjectToSOAP(trip, l.types);
    // Viagem has no item name registered, so the items repeat the name of the field: Entregas
    // inside Entregas.
    EXPECT_EQ(Children(doc, {"Entregas"}), (std::vector<std::string>{"Entregas"}));
    EXPECT_EQ(l.types.GetExternalPropName(R::Entrega::Info(), "NotasFiscais"), "NotasFiscais");
    EXPECT_EQ(l.types.GetExternalPropName(R::NotaFiscal::Info(), "Itens"), "Itens");
    // The element class finds the item name registered for its type class.
    EXPECT_EQ(l.types.GetExternalPropName(R::sgrRetornaReservasClienteResult::Info(), "Table"), "Table");
    // The temporary document lives until the end of this statement, by which time the object has
    // been read from it.
    std::unique_ptr<TRemotable> back = SOAPToObject(*ObjectToSOAP(reservas, l.types), l.types);
    // Reading picks the class by its XML name, and the cast checks that it picked the right one.
    // `read` only borrows the object; `back` owns it.
    auto* read = dynamic_cast<R::sgrRetornaReservasCliente*>(back.get());
    ASSERT_NE(read, nullptr);
    // Must hold before the second item is indexed.
    ASSERT_EQ(read->Table.Length(), 2u);
    EXPECT_EQ(read->Table[1]->CDMONIT.Get(), "M2");
}

TEST(Ravex, TheSchemaDocumentIsWrittenInPlaceAndReadBack) {
    LoadedRavex l;
    const std::string schema =
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
        "<xs:element name=\"NewDataSet\"/></xs:schema>";
    R::ReturnDataset dataset;
    dataset.schema.value = IXMLDocument::Parse(schema);
    IXMLDocumentPtr doc = ObjectToSOAP(dataset, l.types);
    auto* root = static_cast<xmlNodePtr>(doc->DocumentElement());
    // Looked for directly below the dataset's root: the document's own root element takes the
    // place of the field's element.
    xmlNodePtr el = Find(root, {"schema"});
    ASSERT_NE(el, nullptr) << doc->SaveToXML();
    ASSERT_NE(el->ns, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(el->ns->href), kXsdNamespace);   // its own element, not a wrapper
    EXPECT_EQ(LocalChildNames(el), (std::vector<std::string>{"element"}));

    // The second half nests a dataset in a result and takes it through text and back.
    R::sgrEditarProgramacaoResult result;
    result.ReturnID.value = 7;
    auto edited = std::make_unique<R::ReturnDataset2>();
    edited->schema.value = IXMLDocument::Parse(schema);
    // Set takes over the object and answers null here, where the field held nothing before.
    EXPECT_EQ(result.ReturnDataset.Set(std::move(edited)), nullptr);
    const std::string xml = ObjectToXML(result, l.types);
    std::unique_ptr<TRemotable> back = XMLToObject(xml, l.types);
    auto* read = dynamic_cast<R::sgrEditarProgramacaoResult*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->ReturnDataset.Get(), nullptr);
    // A reference to the field inside the object that was read, so it is valid while `back` lives.
    const IXMLDocumentPtr& kept = read->ReturnDataset.Get()->schema.value;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->RootName(), "schema");
    EXPECT_EQ(kept->RootNamespace(), kXsdNamespace);
    // Writing the object again must give the same text, which covers the nested schema and
    // ReturnID together.
    EXPECT_EQ(ObjectToXML(*read, l.types), xml);

    // No document: nothing to write, nothing read.
    EXPECT_TRUE(Children(ObjectToSOAP(R::ReturnDataset(), l.types)).empty());
}

TEST(Ravex, ADatasetDropsOnlyItsReferenceToTheDocument) {
    IXMLDocumentPtr kept = IXMLDocument::Parse("<schema><x/></schema>");
    {
        auto first = std::make_unique<R::ReturnDataset>();
        auto second = std::make_unique<R::ReturnDataset2>();
        first->schema.value = kept;
        second->schema.value = kept;
        // One reference is held here and one by each dataset. Freeing the first dataset leaves
        // two, and the end of the block leaves one.
        EXPECT_EQ(kept.use_count(), 3);
        first.reset();
        EXPECT_EQ(kept.use_count(), 2);
    }
    EXPECT_EQ(kept.use_count(), 1);
    // Reading the document after both datasets are gone shows that it is still whole, not just
    // that the count is right.
    EXPECT_EQ(kept->RootName(), "schema");
    EXPECT_NE(kept->SaveToXML().find("<x/>"), std::string::npos);
    R::ReturnDataset empty;   // an empty field frees nothing
    EXPECT_EQ(empty.schema.value, nullptr);
}

namespace {

// Shared by the probes below. A test must clear it before building objects and read it only after
// they have gone out of scope.
std::vector<std::string> gFreedRavex;

// The probe is freed through a pointer to its base, so the base destructor has to be virtual;
// `override` makes the compiler insist on it. The derived destructor body runs before the base's,
// so the tag is recorded before the base frees anything it holds.
class ProbeItem : public R::Item {
public:
    explicit ProbeItem(std::string t) : tag_(std::move(t)) {}
    ~ProbeItem() override { gFreedRavex.push_back(tag_); }
    std::string tag_;
};
class ProbeNota : public R::NotaFiscal {
public:
    explicit ProbeNota(std::string t) : tag_(std::move(t)) {}
    ~ProbeNota() override { gFreedRavex.push_back(tag_); }
    std::string tag_;
};
class ProbeEntrega : public R::Entrega {
public:
    explicit ProbeEntrega(std::string t) : tag_(std::move(t)) {}
    ~ProbeEntrega() override { gFreedRavex.push_back(tag_); }
    std::string tag_;
};
// Unlike the other probes this one is put into single owned fields, not lists, and so shows when
// those are freed.
class ProbeDate : public TXSDateTime {
public:
    explicit ProbeDate(std::string t) : tag_(std::move(t)) {}
    ~ProbeDate() override { gFreedRavex.push_back(tag_); }
    std::string tag_;
};

}  // namespace

// Builds two deliveries with two invoices each and two items per invoice. With the start date that
// makes 2 + 4 + 8 + 1 = 15 tags, and each must appear exactly once and in the expected order.
TEST(Ravex, FreeingATripFreesEveryDeliveryInvoiceAndItem) {
    gFreedRavex.clear();
    {
        R::Viagem trip;
        (void)trip.EstimativaInicio.Set(std::make_unique<ProbeDate>("inicio"));
        for (const std::string e : {"e1", "e2"}) {
            auto entrega = std::make_unique<ProbeEntrega>(e);
            for (const std::string& n : {e + ".n1", e + ".n2"}) {
                auto nota = std::make_unique<ProbeNota>(n);
                nota->Itens.Add(std::make_unique<ProbeItem>(n + ".i1"));
                nota->Itens.Add(std::make_unique<ProbeItem>(n + ".i2"));
                // The invoice is complete before it is moved, since `nota` is null afterwards. The
                // same goes for `entrega` below.
                entrega->NotasFiscais.Add(std::move(nota));
            }
            trip.Entregas.Add(std::move(entrega));
        }
    }
    // A holder's destructor runs before its own fields go: each probe records itself, then frees
    // what it holds; list elements first, then the owned objects.
    EXPECT_EQ(gFreedRavex, (std::vector<std::string>{"e1", "e1.n1", "e1.n1.i1", "e1.n1.i2", "e1.n2", "e1.n2.i1", "e1.n2.i2",
                                                "e2", "e2.n1", "e2.n1.i1", "e2.n1.i2", "e2.n2", "e2.n2.i1", "e2.n2.i2",
                                                "inicio"}));

    // Cleared so that the second part sees only its own tags.
    gFreedRavex.clear();
    {
        // Here the dates hang four levels down: result, reservation object, table row, date. Their
        // tags show that freeing the result reaches through all of them, row by row.
        R::sgrRetornaReservasClienteResult2 result;
        auto reservas = std::make_unique<R::sgrRetornaReservasCliente>();
        (void)reservas->Table.Add(std::make_unique<R::Table1>())->DTINCL.Set(std::make_unique<ProbeDate>("row1"));
        (void)reservas->Table.Add(std::make_unique<R::Table1>())->DTINCL.Set(std::make_unique<ProbeDate>("row2"));
        EXPECT_EQ(result.sgrRetornaReservasCliente.Set(std::move(reservas)), nullptr);
    }
    EXPECT_EQ(gFreedRavex, (std::vector<std::string>{"row1", "row2"}));
}

TEST(Ravex, ProviderNamespaceComesFromTheSettings) {
    // The address is given with and without a closing slash, and both must lead to the same
    // namespace, without a doubled slash.
    for (const char* address : {"https://sivira.example.com.br", "https://sivira.example.com.br/"}) {
        SCOPED_TRACE(address);
        // Declared before the fixture, whose start-up reads the address, and therefore also the
        // last of the two to be undone.
        ScopedSettings ini(std::string("[services]\nravex=") + address + "\n");
        LoadedRavex l;
        const std::string ns = "https://sivira.example.com.br/sivirafull/Service.asmx";
        EXPECT_EQ(l.Port(&R::ti::SiviraFullWebServiceHttpPost).ns, ns);
        EXPECT_EQ(l.inv.GetActionURIOfInfo(&R::ti::SiviraFullWebServiceSoap, "GravarLog"), ns + "/GravarLog");
        std::string uri, name;
        l.types.ClassToURI(R::Viagem::Info(), uri, name);
        EXPECT_EQ(uri, ns);
    }
}

TEST(Ravex, SecondStartupChangesNothingAndFinalizationUnregistersNothing) {
    LoadedRavex l;
    const size_t types = l.types.Count(), ports = l.inv.Count();
    R::Startup(l.types, l.inv);   // counted, nothing done
    EXPECT_EQ(l.types.Count(), types);
    EXPECT_EQ(l.inv.Count(), ports);
    // Matches the start-up above and takes the counter from 2 back to 1. The registrations stay in
    // place.
    R::Finalize();
    EXPECT_EQ(l.types.Count(), types);
    EXPECT_EQ(l.inv.Count(), ports);
    TRemotableTypeRegistry t;   // the load's start-up still counts: nothing runs
    TInvokableClassRegistry i;
    R::Startup(t, i);
    EXPECT_EQ(i.Count(), 0u);
    // Undoes the count of the start-up that did nothing, so later tests find the counter as the
    // load left it.
    R::Finalize();
}

TEST(Ravex, TheLibraryLoadStartsTheUnitRightAfterThePostalCodeUnit) {
    const std::vector<vorna::TUnitStartup>& units = vorna::LibraryUnits();
    size_t at = 0;
    while (at < units.size() && std::string(units[at].name) != "WSIntegracaoRavex") ++at;
    // If the unit is not listed, the search ends at the size of the list.
    ASSERT_LT(at, units.size());
    // `at` is unsigned, so looking at the unit before index 0 would wrap around.
    ASSERT_GT(at, 0u);
    EXPECT_STREQ(units[at - 1].name, "WS_CEP");
    // Asks the process-wide registry, so this shows the load's own work and needs no fixture.
    for (const TPortTypeDesc* p :
         {&R::ti::SiviraFullWebServiceSoap, &R::ti::SiviraFullWebServiceHttpGet, &R::ti::SiviraFullWebServiceHttpPost})
        EXPECT_TRUE(InvRegistry().HasRegisteredInterface(p)) << p->name;
}

// Takes the classes from the registry itself, so a newly registered class joins the sweep without
// a change here; only the final count has to follow.
TEST(Ravex, EveryClassWritesReadsAndRewritesTheSameBytes) {
    LoadedRavex l;
    size_t swept = 0;
    for (const TRemRegEntry& e : l.types.Entries()) {
        if (!e.isClass) continue;
        vorna::test::WritesReadsAndRewritesTheSameBytes(e.info, l.types);
        // A fatal assertion inside the helper leaves only the helper. Without this check the sweep
        // would go on with the next class.
        if (HasFatalFailure()) return;
        ++swept;
    }
    // The same 35 classes as in the registration test. It also makes sure that the loop did not
    // pass by finding nothing to sweep.
    EXPECT_EQ(swept, 35u);
}
