// The risk-monitoring binding as its start-up leaves fresh registries: the port type and its
// operations, the order of the type registrations, the item names of every list field (found up
// the base chains), what derived results and rescheduled points write, what freeing a result frees,
// and a sweep over every class.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <libxml/tree.h>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XMLDoc.h"
#include "platform/soap/XSTypes.h"
#include "services/other/ApisulLog.h"
#include "services/other/ApisulLogTypes.h"
#include "tests/support/remotable_fill.h"

using namespace vorna::soap;
using namespace ApisulLog;

namespace {

// Fresh registries filled by the unit's start-up. The library's load has already started the unit,
// so its counter is brought back first; it ends as the load left it.
struct Loaded {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    Loaded() {
        // Without this call the start-up would find the counter already raised, count itself and
        // register nothing, and both registries here would stay empty.
        ApisulLog::Finalize();
        ApisulLog::Startup(types, inv);
    }
    // The entry comes back as a copy, so a test can keep it in a local and read it without asking
    // the registry again.
    TIntfEntry Port() const { return inv.GetInterfaceEntry(&ti::ISMP).value(); }
};

// Joins the two parts with nothing in between, so the root has to end with its own separator and
// the dotted name must start without one.
std::string DcApisul(const std::string& dotted) { return NamespaceURI(TNamespaceRoot::DataContract) + dotted; }

// Namespace of the contracts that most tests below build: the points, the coordinates and the
// rescheduling among them.
const char* const kModelo = "ApisulLog.Integracao.Modelo";
// Holds the results of the operations, apart from the result of InserePreSMP, which has the
// namespace in the next constant.
const char* const kRetorno = "ApisulLog.Integracao.Modelo.Retorno";
const char* const kNegocioRetorno = "ApisulLog.Negocio.Integracao.Modelo.Retorno";
// The messages and the shared base results live here. A field inherited from such a base,
// TransacaoOk for one, is therefore written in this namespace even inside a result that belongs to
// another.
const char* const kModeloRetorno = "ApisulLog.Modelo.Retorno";

// The registration order of the unit's types, step by step. "X2+" stands for the type class X2
// followed at once by its element class X.
const char* const kOrder[] = {
    // list types
    "ArrayOfPreSMPPontoModeloIntegracao ArrayOfPreSMPVeiculoModeloIntegracao ArrayOfPreSMPRastreadorModeloIntegracao "
    "ArrayOfPreSMPMotoristaModeloIntegracao ArrayOfPreSMPPontoCargaModeloIntegracao ArrayOfSMPPlanoViagemModeloIntegracao "
    "ArrayOfSMPPlanoViagemPontoInteresseModeloIntegracao ArrayOfSMPResumidaModeloIntegracao ArrayOfTipoCargaModeloIntegracao "
    "ArrayOfSMPPontoReprogramacaoModeloIntegracao ArrayOfMotoristaModeloIntegracao ArrayOfSMPPontoModeloIntegracao "
    "ArrayOfVeiculoModeloIntegracao ArrayOfRastreadorModeloIntegracao",
    // the SMP and the contracts registered without their element classes
    "BaseModeloIntegracao2+ SMPModeloIntegracao2+ ReprogramaSMPModeloIntegracao2 SMPResumidaModeloIntegracao2 "
    "TipoCargaModeloIntegracao2 SMPPlanoViagemPontoInteresseModeloIntegracao2 PreSMPCarregamentoModeloIntegracao2 "
    "SMPPlanoViagemModeloIntegracao2",
    // the pre-SMP and the parts of both
    "PreSMPModeloIntegracao2+ PreSMPMotoristaModeloIntegracao2+ PreSMPPontoCargaModeloIntegracao2+ "
    "SMPPontoCargaModeloIntegracao2+ Coordenada2+ MotoristaModeloIntegracao2+ RastreadorModeloIntegracao2+ "
    "VeiculoModeloIntegracao2+ PreSMPVeiculoModeloIntegracao2+ PreSMPRastreadorModeloIntegracao2+",
    // points and documents
    "ArrayOfSMPPontoCargaModeloIntegracao ArrayOfSMPPontoDocumentoSMPModeloIntegracao SMPPontoDocumentoSMPModeloIntegracao2+ "
    "ArrayOfCoordenada SMPPontoModeloIntegracao2+ SMPPontoReprogramacaoModeloIntegracao2 PreSMPPontoModeloIntegracao2+",
    // calls and the filter
    "BuscaTiposCargaModeloIntegracao2+ FinalizaSMPModeloIntegracao2+ BuscaTipoCargaModeloIntegracao2+ "
    "CancelaSMPModeloIntegracao2+ ArrayOfFiltroBuscaSMPPlanoViagem BuscaSMPPlanoViagemModeloIntegracao2+ "
    "FiltroBuscaSMPPlanoViagem2 BuscaSMPModeloIntegracao2+ FiltroBuscaSMPPlanoViagem SMPPontoReprogramacaoModeloIntegracao",
    // messages and the first results
    "RetornoMensagem2 ArrayOfRetornoMensagem RetornoModelo2 RetornoMensagemModelo2 RetornoInserePreSMP2+ "
    "RetornoReprogramaSMP2+ RetornoAtualizaPreSMPCarregamento2+",
    // element classes registered late
    "ReprogramaSMPModeloIntegracao TipoCargaModeloIntegracao SMPResumidaModeloIntegracao SMPPlanoViagemModeloIntegracao "
    "PreSMPCarregamentoModeloIntegracao SMPPlanoViagemPontoInteresseModeloIntegracao RetornoMensagemModelo",
    // the other results
    "RetornoFinalizaSMP2+ RetornoInserePontoSMP2+ RetornoBuscaTiposCarga2+ RetornoBuscaSMPPlanoViagem2+ "
    "RetornoBuscaTipoCarga2+ RetornoCancelaSMP2+ RetornoMensagem RetornoModelo RetornoInsereSMP2+ "
    "RetornoBuscaListaSMP2+ RetornoBuscaSMP2+",
};

// Turns the steps into the flat list of names that the registry is compared with. "Coordenada2+"
// gives two entries, "Coordenada2" and then "Coordenada", while "ArrayOfCoordenada" gives itself.
std::vector<std::string> ExpectedOrder() {
    std::vector<std::string> out;
    for (const char* step : kOrder) {
        // Splitting at white space lets a step run over several string literals, as long as each
        // literal that is continued ends with a space.
        std::istringstream in(step);
        for (std::string w; in >> w;) {
            if (w.back() != '+') {
                out.push_back(w);
                continue;
            }
            w.pop_back();
            out.push_back(w);
            // With the plus gone, one more character is cut without a look at what it is. A plus
            // may therefore stand only after a name that ends in "2".
            out.push_back(w.substr(0, w.size() - 1));
        }
    }
    return out;
}

// The XML name of a type as the unit registers it: its own name without the final "2".
std::string XmlNameOf(const TTypeInfo* t) {
    // RetornoBuscaSMP2 gives "RetornoBuscaSMP", while a list such as ArrayOfCoordenada, with no
    // final "2", comes back whole. Just one character is removed, and the name must not be empty
    // because its last character is read.
    std::string n = t->name;
    return n.back() == '2' ? n.substr(0, n.size() - 1) : n;
}

// Namespace and local name of each child element of the root (or of the child named `under`).
std::vector<std::pair<std::string, std::string>> Children(const std::string& xml, const std::string& under = "") {
    // The result holds copies of the strings, so it stays valid after the parsed document is gone.
    // The nodes themselves belong to that document and are used only inside this function.
    std::vector<std::pair<std::string, std::string>> out;
    IXMLDocumentPtr doc = IXMLDocument::Parse(xml);
    xmlNodePtr parent = static_cast<xmlNodePtr>(doc->DocumentElement());
    if (!under.empty()) {
        // Walks the direct children of the root and stops at the first element with the wanted
        // name. Deeper elements of the same name are not looked at.
        xmlNodePtr c = parent->children;
        while (c && !(c->type == XML_ELEMENT_NODE && under == reinterpret_cast<const char*>(c->name))) c = c->next;
        // An absent child and a child without elements both give an empty result. A test that
        // expects an empty list must first check that the list element itself was written.
        if (!c) return out;
        parent = c;
    }
    for (xmlNodePtr c = parent->children; c; c = c->next) {
        // Text between the elements forms nodes of its own in libxml2, which must not be counted
        // as fields.
        if (c->type != XML_ELEMENT_NODE) continue;
        // An element outside any namespace has a null ns pointer, and it is reported with an empty
        // string in that place.
        out.emplace_back(c->ns ? reinterpret_cast<const char*>(c->ns->href) : "", reinterpret_cast<const char*>(c->name));
    }
    return out;
}

// Drops the namespaces and keeps the order, for the checks that care just about which elements
// appear and in what sequence.
std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& children) {
    std::vector<std::string> out;
    for (const auto& c : children) out.push_back(c.second);
    return out;
}

// Shared by all the probes of this file and not emptied by them. A test clears it before it builds
// its objects, then reads it after their scope has closed, when the destructors have run.
std::vector<std::string> gFreedApisul;

// A contract (or date) that notes its tag when it is freed, before its own fields go.
template <class Base> class Probe : public Base {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    // A derived destructor's body runs before the base's members are destroyed, so a holder's tag
    // lands ahead of the tags of what it holds. The tag itself is still alive at this point.
    ~Probe() override { gFreedApisul.push_back(tag_); }

private:
    std::string tag_;
};

// Hands the probe out as a pointer to the plain contract, which the fields accept as they would
// any other. The virtual destructor makes sure that the probe's part runs when the holder deletes
// it.
template <class X> std::unique_ptr<X> Tagged(const std::string& tag) { return std::make_unique<Probe<X>>(tag); }

}  // namespace

TEST(ApisulLog, PortTypeWithTwelveOperationsTokenFirst) {
    Loaded l;
    const TIntfEntry port = l.Port();
    EXPECT_EQ(port.name, "ISMP");
    EXPECT_EQ(port.unit, "ApisulLog");
    EXPECT_EQ(port.guid, "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}");
    EXPECT_EQ(port.ns, NamespaceURI(TNamespaceRoot::DefaultService));
    EXPECT_EQ(port.encoding, "utf-8");
    EXPECT_EQ(port.options, static_cast<uint32_t>(ioHasNamespace | ioHasDefaultSOAPAction | ioDocument));
    EXPECT_EQ(l.inv.GetActionURIOfInfo(&ti::ISMP, "InserePreSMP"),
              NamespaceURI(TNamespaceRoot::DefaultService) + "ISMP/InserePreSMP");
    // Stops the test on any other count, since the loop below reads twelve descriptions by index.
    ASSERT_EQ(ti::ISMP.operationCount, 12u);
    const char* const ops[] = {"InsereSMP", "BuscaSMP", "BuscaListaSMP", "CancelaSMP", "InserePontoSMP", "FinalizaSMP",
                               "BuscaTiposCarga", "BuscaTipoCarga", "BuscaSMPPlanoViagem", "AtualizaPreSMPCarregamento",
                               "ReprogramaSMP", "InserePreSMP"};
    for (uint32_t i = 0; i < 12; ++i) {
        const TOperationDesc& op = ti::ISMP.operations[i];
        SCOPED_TRACE(op.name);
        EXPECT_STREQ(op.name, ops[i]);
        // Guards the reads of params[0] in the lines that follow.
        ASSERT_GE(op.paramCount, 1u);
        EXPECT_STREQ(op.params[0].name, "token");
        EXPECT_STREQ(op.params[0].type, "int");
        // The result class follows from the operation's name: InsereSMP gives "Retorno" +
        // "InsereSMP" + "2", that is RetornoInsereSMP2.
        EXPECT_EQ(std::string(op.resultType), "Retorno" + std::string(op.name) + "2");
    }
    // Index 4 is InserePontoSMP in the table above. It differs from its neighbours by taking a
    // bare list and an id in place of a single contract.
    const TOperationDesc& pontos = ti::ISMP.operations[4];
    ASSERT_EQ(pontos.paramCount, 3u);
    EXPECT_STREQ(pontos.params[1].type, "ArrayOfSMPPontoModeloIntegracao");
    EXPECT_STREQ(pontos.params[2].name, "idSMP");
    EXPECT_STREQ(pontos.params[2].type, "long");
    EXPECT_EQ(ti::ISMP.operations[2].paramCount, 1u);   // BuscaListaSMP sends the token alone
}

TEST(ApisulLog, MethodAndParameterInformation) {
    Loaded l;
    const TIntfEntry port = l.Port();
    ASSERT_EQ(port.methods.size(), 12u);
    size_t params = 0;
    for (const TMethodInfoEntry& m : port.methods) {
        SCOPED_TRACE(m.name);
        // Adds up the entries of all operations for the total checked after the loop.
        params += m.params.size();
        // For InsereSMP the text is [ReturnName="InsereSMPResult"]. The same "Result" name is then
        // used to look up the result's entry among the parameters.
        EXPECT_EQ(m.returnName, "[ReturnName=\"" + m.name + "Result\"]");
        EXPECT_EQ(m.flags, xoOpt | xoNil);
        // The result element: InserePreSMP alone answers in the business namespace.
        const TElementInfo result = l.inv.GetParamInfo(&ti::ISMP, m.name, m.name + "Result");
        const std::string ns = m.name == "InserePreSMP" ? kNegocioRetorno : kRetorno;
        EXPECT_EQ(result.text, "[Namespace=\"" + DcApisul(ns) + "\"]");
        EXPECT_EQ(result.flags, xoNil);
        // Neither token nor idSMP may have an entry of its own, and this is why looking them up
        // further down yields an empty text and no flags.
        for (const TParamInfoEntry& p : m.params) EXPECT_TRUE(p.name != "token" && p.name != "idSMP") << p.name;
    }
    // The number agrees with one result for each of the twelve operations and one contract or list
    // for each operation but BuscaListaSMP: 12 + 11 = 23.
    EXPECT_EQ(params, 23u);
    // The bare point list carries its namespace and item name.
    const TElementInfo list = l.inv.GetParamInfo(&ti::ISMP, "InserePontoSMP", "listPontoSMP");
    EXPECT_EQ(list.text, "[Namespace=\"" + DcApisul(kModelo) + "\", ArrayItemName=\"SMPPontoModeloIntegracao\"]");
    EXPECT_EQ(list.flags, xoNil);
    // Each row gives an operation, its contract parameter and the dotted part of the namespace
    // that DcApisul completes. The namespace follows the contract, so it differs between
    // operations of the same port.
    const struct {
        const char* op;
        const char* param;
        const char* ns;
    } contracts[] = {
        {"InsereSMP", "smp", kModelo},
        {"BuscaSMP", "buscaSMPModeloIntegracao", "ApisulLog.Integracao.Modelo.Chamada"},
        {"BuscaSMPPlanoViagem", "buscaSMPPlanoViagem", "ApisulLog.Integracao.Modelo.Chamada"},
        {"AtualizaPreSMPCarregamento", "preSMPModeloIntegracao", kModelo},
        {"ReprogramaSMP", "reprogramacaoModeloIntegracao", kModelo},
        {"InserePreSMP", "preSMP", "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"},
    };
    for (const auto& c : contracts) {
        const TElementInfo p = l.inv.GetParamInfo(&ti::ISMP, c.op, c.param);
        EXPECT_EQ(p.text, "[Namespace=\"" + DcApisul(c.ns) + "\"]") << c.op;
        EXPECT_EQ(p.flags, xoNil) << c.op;
    }
    // token and idSMP keep the run time's defaults.
    EXPECT_EQ(l.inv.GetParamInfo(&ti::ISMP, "InsereSMP", "token").text, "");
    EXPECT_EQ(l.inv.GetParamInfo(&ti::ISMP, "InserePontoSMP", "idSMP").flags, 0);
}

TEST(ApisulLog, TypesRegisteredOnceInTheirOrder) {
    Loaded l;
    // A registration the registry turned down would be counted here. Zero on both sides shows that
    // the order compared below comes from calls that all took effect.
    EXPECT_EQ(l.types.DroppedCalls(), 0);
    EXPECT_EQ(l.inv.DroppedCalls(), 0);
    std::vector<std::string> order;
    size_t classes = 0, elements = 0, lists = 0;
    for (const TRemRegEntry& e : l.types.Entries()) {
        order.push_back(e.name);
        // Lists are told apart by kind first, so an entry is counted either as a list or as a
        // class, not as both.
        if (e.info->kind == TTypeKind::List) ++lists;
        else if (e.isClass) ++classes;
        // An element class adds no field to its base and is named like the base without the "2",
        // as Coordenada is to Coordenada2. A derived result such as RetornoInserePontoSMP2 fails
        // the name test, because its own name is not its base's XML name.
        const bool element = e.isClass && e.info->base && e.info->fieldCount == 0 && XmlNameOf(e.info->base) == e.name;
        elements += element;
        // A type class carries its XML name as ExtName; element classes and lists are named as they travel.
        EXPECT_EQ(e.XmlName(), XmlNameOf(e.info)) << e.name;
    }
    EXPECT_EQ(order, ExpectedOrder());
    EXPECT_EQ(classes, 88u);
    // Half of the 88 classes are element classes, so there is one for each of the 44 type classes,
    // including those whose element class is registered much later.
    EXPECT_EQ(elements, 44u);
    EXPECT_EQ(lists, 19u);
}

TEST(ApisulLog, NamespacesOfTheTypes) {
    Loaded l;
    const struct {
        const TTypeInfo* type;
        const char* ns;
    } cases[] = {
        {BaseModeloIntegracao::Info(), kModelo},
        {SMPPontoReprogramacaoModeloIntegracao2::Info(), kModelo},
        {&ti::ArrayOfCoordenada, kModelo},
        {PreSMPVeiculoModeloIntegracao2::Info(), "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"},
        {&ti::ArrayOfPreSMPPontoCargaModeloIntegracao, "ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"},
        {CancelaSMPModeloIntegracao2::Info(), "ApisulLog.Integracao.Modelo.Chamada"},
        {FiltroBuscaSMPPlanoViagem2::Info(), "ApisulLog.Modelo.Filtro.SMPPlanoViagem"},
        {&ti::ArrayOfFiltroBuscaSMPPlanoViagem, "ApisulLog.Modelo.Filtro.SMPPlanoViagem"},
        {RetornoMensagemModelo::Info(), kModeloRetorno},
        {&ti::ArrayOfRetornoMensagem, kModeloRetorno},
        {RetornoInserePreSMP2::Info(), kNegocioRetorno},
        {RetornoInserePontoSMP2::Info(), kRetorno},
        {RetornoBuscaSMP::Info(), kRetorno},
    };
    for (const auto& c : cases) {
        std::string uri, name;
        // The lookup fills uri and name. If it failed, uri would stay empty and the comparison
        // after it would say nothing useful, so the test ends here instead.
        ASSERT_TRUE(l.types.InfoToURI(c.type, uri, name)) << c.type->name;
        EXPECT_EQ(uri, DcApisul(c.ns)) << c.type->name;
    }
    // Reading an XML name yields the type class, registered before its element class.
    EXPECT_EQ(l.types.URIToClass(DcApisul(kRetorno), "RetornoInserePontoSMP"), RetornoInserePontoSMP2::Info());
    // This pair is registered far apart, the type class among the points and the element class
    // after the filter, and the earlier one still answers.
    EXPECT_EQ(l.types.URIToClass(DcApisul(kModelo), "SMPPontoReprogramacaoModeloIntegracao"),
              SMPPontoReprogramacaoModeloIntegracao2::Info());
}

// Every list field of every class finds the XML name of its item contract, registered once on the
// class that declares the field and found from derived and element classes up the chain.
TEST(ApisulLog, ItemNamesOfEveryListFieldAlongTheBaseChains) {
    Loaded l;
    size_t pairs = 0;
    for (const TRemRegEntry& e : l.types.Entries()) {
        if (!e.isClass) continue;
        SCOPED_TRACE(e.name);
        // Counts the list fields met so far in this class, so that own - 1 is the index of the
        // matching item name.
        size_t own = 0;
        // Covers just the fields that the class itself declares. An element class has none, so for
        // it the loop does nothing and own stays 0.
        for (uint32_t i = 0; i < e.info->fieldCount; ++i) {
            const TFieldInfo& f = e.info->fields[i];
            if (f.kind != TValueKind::List) continue;
            ++own;
            // Must stop the test, because the next two lines index the pairs at own - 1.
            ASSERT_GE(e.propNames.size(), own);
            // The item names were registered in the order of the fields, which is what allows the
            // comparison by position.
            EXPECT_EQ(e.propNames[own - 1].first, f.name);
            EXPECT_EQ(e.propNames[own - 1].second, "[ArrayItemName=\"" + XmlNameOf(f.type->itemType) + "\"]");
        }
        // Rules out surplus pairs, for instance one repeated on a derived class for a list that
        // its base declares.
        EXPECT_EQ(e.propNames.size(), own);
        pairs += own;
        // This second pass takes in the inherited fields as well, and here the name must be found
        // by climbing from the class asked to the one that declares the list.
        for (const TFieldInfo* f : vorna::test::FieldsOf(e.info)) {
            if (f->kind != TValueKind::List) continue;
            EXPECT_EQ(l.types.GetExternalPropName(e.info, f->name), XmlNameOf(f->type->itemType)) << f->name;
        }
    }
    // Counts declarations, not lookups: a list inherited by several results adds one pair in all.
    EXPECT_EQ(pairs, 29u);
}

TEST(ApisulLog, AResultWritesItsBasesFieldsFirstEachInItsNamespace) {
    Loaded l;
    RetornoInserePreSMP2 pre;
    pre.TransacaoOk.Set(true);
    pre.AnoSMP.Set(2024);
    // The two fields that were set are the whole output. The base's field stands first, and the
    // two elements differ in namespace although they are children of the same result.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {DcApisul(kModeloRetorno), "TransacaoOk"}, {DcApisul(kNegocioRetorno), "AnoSMP"}};
    const std::string xml = ObjectToXML(pre, l.types);
    EXPECT_EQ(Children(xml), expected) << xml;
    EXPECT_NE(xml.find(">2024<"), std::string::npos);

    // A point insert with a warning: the item name comes from RetornoMensagemModelo2.
    RetornoInserePontoSMP2 pontos;
    // The list owns the message, and the returned pointer merely borrows it for setting the
    // fields. It is valid as long as the result keeps the item.
    RetornoMensagem2* aviso = pontos.MensagensAviso.Add(std::make_unique<RetornoMensagem2>());
    aviso->Codigo.Set(7);
    aviso->Mensagem.Set("ponto repetido");
    const std::string written = ObjectToXML(pontos, l.types);
    EXPECT_EQ(Names(Children(written)), std::vector<std::string>{"MensagensAviso"});
    EXPECT_EQ(Names(Children(written, "MensagensAviso")), std::vector<std::string>{"RetornoMensagem"});
    for (const TRemRegEntry& e : l.types.Entries()) {
        if (e.info != RetornoInserePontoSMP2::Info()) continue;
        // The derived result has no item name of its own, so the "RetornoMensagem" seen above can
        // have come only from a base class.
        EXPECT_TRUE(e.propNames.empty());
    }
    std::string uri, name;
    l.types.ClassToURI(RetornoInserePontoSMP2::Info(), uri, name);
    EXPECT_EQ(name, "RetornoInserePontoSMP");

    // Written back and read, the result keeps its classes.
    std::unique_ptr<TRemotable> back = XMLToObject(written, l.types);
    // Reading yields a pointer to the common base. The cast succeeds only if the root's XML name
    // led back to the type class, and the object remains owned by back.
    auto* read = dynamic_cast<RetornoInserePontoSMP2*>(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->MensagensAviso.Length(), 1u);
    EXPECT_EQ(read->MensagensAviso[0]->Mensagem.Get(), "ponto repetido");
}

TEST(ApisulLog, ARescheduledPointWritesTheWholePointThenItsStatus) {
    Loaded l;
    ReprogramaSMPModeloIntegracao2 reprograma;
    auto ponto = std::make_unique<SMPPontoReprogramacaoModeloIntegracao2>();
    vorna::test::Fill(*ponto, 1);
    // The list takes the point over, so ponto is empty from here on and a second object is filled
    // for the check of the point by itself.
    reprograma.Pontos.Add(std::move(ponto));
    const std::string xml = ObjectToXML(reprograma, l.types);
    EXPECT_EQ(Names(Children(xml, "Pontos")), std::vector<std::string>{"SMPPontoReprogramacaoModeloIntegracao"});

    SMPPontoReprogramacaoModeloIntegracao2 alone;
    vorna::test::Fill(alone, 1);
    const std::string written = ObjectToXML(alone, l.types);
    const auto children = Children(written);
    // The 23 fields of the base point and StatusPonto make 24. The exact size is asserted because
    // the loop reads the children by index.
    ASSERT_EQ(children.size(), 24u);
    for (size_t i = 0; i < 23; ++i) {
        // The inherited fields are written in the order of the base's field table, so position i
        // on both sides names the same field.
        EXPECT_EQ(children[i].second, SMPPontoModeloIntegracao2::Info()->fields[i].name);
        EXPECT_EQ(children[i].first, DcApisul(kModelo));
    }
    EXPECT_EQ(children.back().second, "StatusPonto");
    EXPECT_EQ(Names(Children(written, "Cargas")),
              (std::vector<std::string>{"SMPPontoCargaModeloIntegracao", "SMPPontoCargaModeloIntegracao"}));
    EXPECT_EQ(Names(Children(written, "Coordenadas")), (std::vector<std::string>{"Coordenada", "Coordenada"}));
}

TEST(ApisulLog, AListIsWrittenOnceAssignedEvenEmpty) {
    Loaded l;
    PreSMPModeloIntegracao2 never;
    // An empty string that was set still gives an element. Pontos was not assigned on this object,
    // and so it leaves no trace in the output.
    never.NomeRota.Set("");
    EXPECT_EQ(Names(Children(ObjectToXML(never, l.types))), std::vector<std::string>{"NomeRota"});

    PreSMPModeloIntegracao2 assigned;
    (void)assigned.Pontos.Set(TObjList<PreSMPPontoModeloIntegracao2>{});
    const std::string xml = ObjectToXML(assigned, l.types);
    EXPECT_EQ(Names(Children(xml)), std::vector<std::string>{"Pontos"}) << xml;
    // An unwritten list would give the same empty answer, so this check has meaning only together
    // with the one before it, which finds the Pontos element.
    EXPECT_TRUE(Children(xml, "Pontos").empty());
}

TEST(ApisulLog, FreeingAQueryResultFreesTheWholeSMPThenTheErrors) {
    gFreedApisul.clear();
    {
        RetornoBuscaSMP2 busca;
        // The error is added first and yet freed last, which shows that the order of adding does
        // not decide the order of freeing.
        RetornoMensagem2* erro = busca.MensagensErro.Add(Tagged<RetornoMensagem2>("erro"));
        erro->Codigo.Set(1);
        auto smp = Tagged<SMPModeloIntegracao2>("smp");
        smp->Motoristas.Add(Tagged<MotoristaModeloIntegracao2>("motorista"));
        SMPPontoModeloIntegracao2* ponto = smp->Pontos.Add(Tagged<SMPPontoModeloIntegracao2>("ponto"));
        ponto->Cargas.Add(Tagged<SMPPontoCargaModeloIntegracao2>("carga"));
        ponto->Coordenadas.Add(Tagged<Coordenada2>("coordenada"));
        ponto->Documentos.Add(Tagged<SMPPontoDocumentoSMPModeloIntegracao2>("documento"));
        (void)ponto->PrevisaoChegada.Set(Tagged<TXSDateTime>("previsao"));
        smp->Rastreadores.Add(Tagged<RastreadorModeloIntegracao2>("rastreador"));
        VeiculoModeloIntegracao2* veiculo = smp->Veiculos.Add(Tagged<VeiculoModeloIntegracao2>("veiculo"));
        // This tracker belongs to the vehicle, not to the SMP, so its tag has to follow the
        // vehicle's and not that of the other tracker.
        veiculo->Rastreadores.Add(Tagged<RastreadorModeloIntegracao2>("rastreador do veiculo"));
        (void)smp->DataInicioViagem.Set(Tagged<TXSDateTime>("inicio"));
        (void)busca.SMP.Set(std::move(smp));
    }
    // Each holder comes before its contents. Within the SMP the lists go first, drivers, points,
    // trackers and vehicles, and the start date follows them. The point does the same on a smaller
    // scale: three lists, then its expected arrival.
    EXPECT_EQ(gFreedApisul, (std::vector<std::string>{"smp", "motorista", "ponto", "carga", "coordenada", "documento",
                                                "previsao", "rastreador", "veiculo", "rastreador do veiculo", "inicio",
                                                "erro"}));
    // The tags of the first block must go, or they would stand in front of those of the second.
    gFreedApisul.clear();
    {
        RetornoInsereSMP2 insere;
        insere.MensagensErro.Add(Tagged<RetornoMensagem2>("erro"));
        insere.MensagensSucesso.Add(Tagged<RetornoMensagem2>("sucesso"));
        insere.MensagensAviso.Add(Tagged<RetornoMensagem2>("aviso"));
    }
    EXPECT_EQ(gFreedApisul, (std::vector<std::string>{"aviso", "sucesso", "erro"}));
}

TEST(ApisulLog, NestedPointDocumentsAreFreedAtEveryDepth) {
    gFreedApisul.clear();
    {
        auto outer = Tagged<SMPPontoDocumentoSMPModeloIntegracao2>("0");
        // Borrowed pointer that moves down one level per turn, while outer keeps ownership of the
        // whole chain.
        SMPPontoDocumentoSMPModeloIntegracao2* at = outer.get();
        for (int depth = 1; depth <= 4; ++depth) {
            // The list returns the document it has just taken, which becomes the holder for the
            // next turn.
            at = at->ListDocumentoSMP.Add(Tagged<SMPPontoDocumentoSMPModeloIntegracao2>(std::to_string(depth)));
            (void)at->Valor.Set(Tagged<TXSDecimal>("valor " + std::to_string(depth)));
        }
        // After the loop the pointer stands on document 4, so "4b" is nested below it at depth
        // five and has no value of its own.
        at->ListDocumentoSMP.Add(Tagged<SMPPontoDocumentoSMPModeloIntegracao2>("4b"));
    }
    // A document notes itself, then frees its nested list, then its value. The tags therefore run
    // down from 0 to 4b, and the values come out on the way back up, the deepest first. Document 0
    // was given no value.
    EXPECT_EQ(gFreedApisul, (std::vector<std::string>{"0", "1", "2", "3", "4", "4b", "valor 4", "valor 3", "valor 2",
                                                "valor 1"}));
}

TEST(ApisulLog, EveryClassWritesReadsAndRewritesTheSameBytes) {
    Loaded l;
    size_t classes = 0;
    for (const TRemRegEntry& e : l.types.Entries()) {
        if (!e.isClass) continue;
        ++classes;
        vorna::test::WritesReadsAndRewritesTheSameBytes(e.info, l.types);
        // A fatal assertion inside the helper leaves the helper alone, not this test. Without this
        // check the sweep would go on through the remaining classes after the first failure.
        if (HasFatalFailure()) return;
    }
    // The same number as in the registration test, so a sweep that skipped classes would not pass.
    EXPECT_EQ(classes, 88u);
}
