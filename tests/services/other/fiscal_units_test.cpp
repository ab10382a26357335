// The fiscal bindings as their start-ups leave fresh registries, after the cargo unit's: the counts
// per unit, the order of the entries, the port types' method and parameter information, and the
// lookups by XML name within a unit and across the units.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/WSCargasTypes.h"
#include "services/other/WSCTe.h"
#include "services/other/WSCTeTypes.h"
#include "services/other/WSMDFe.h"
#include "services/other/WSNFe.h"
#include "services/other/WSNFeTypes.h"
#include "services/other/WSMDFeTypes.h"

using namespace vorna::soap;

namespace {

using StartupFn = void (*)(TRemotableTypeRegistry&, TInvokableClassRegistry&);

// One row holds the figures expected of a unit once its start-up has run. The four kinds must add
// up to the entries: for WSNFe 87 type classes, 87 element classes, 30 lists and 50 enums make
// 254. A type added to a binding changes both its kind's figure and the sum.
struct UnitCase {
    const char* name;
    StartupFn startup;
    void (*finalize)();
    const TPortTypeDesc* port;
    // `items` counts registered item names (the `propNames` of the entries), not types, so it
    // stands outside the sum. `paramInfos` is added up over the methods of the port type and
    // includes their result elements.
    size_t entries, typeClasses, elementClasses, lists, enums, items, operations, paramInfos;
    // Registered names, not XML names, of the unit's first and last entry in registration order.
    const char* first;
    const char* last;
};

// The fiscal units in start-up order.
const UnitCase kUnitsFiscal[] = {
    {"WSNFe", &WSNFe::Startup, &WSNFe::Finalize, &WSNFe::ti::INFe, 254, 87, 87, 30, 50, 32, 34, 82,
     "ArrayOfNotaFiscal", "Viagem"},
    {"WSCTe", &WSCTe::Startup, &WSCTe::Finalize, &WSCTe::ti::ICTe, 349, 119, 119, 49, 62, 53, 42, 110,
     "ArrayOfCTeAnterior", "Componente"},
    {"WSMDFe", &WSMDFe::Startup, &WSMDFe::Finalize, &WSMDFe::ti::IMDFe, 143, 47, 47, 17, 32, 21, 11, 28,
     "ArrayOfValePedagio", "GrupoPessoa"},
};

// Fresh registries filled by the cargo start-up and then the fiscal ones, as the library's load
// runs them. The load has already started every unit, so each counter is brought back first.
struct LoadedFiscal {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    LoadedFiscal() {
        // Startup does its work only when the counter rises from zero, so Finalize has to come
        // first; without it the two registries would stay empty. The counter goes from 1 to 0 and
        // back to 1, which leaves the next test the same starting point.
        WSCargas::Finalize();
        WSCargas::Startup(types, inv);
        // The order matters beyond the counts: a lookup by namespace and XML name answers the
        // first registration, so cargo goes before the fiscal units, and WSNFe before WSMDFe.
        for (const UnitCase& u : kUnitsFiscal) {
            u.finalize();
            u.startup(types, inv);
        }
    }
    // Gives a copy of the entry. A caller that wants a pointer into its methods has to keep the
    // copy in a local first.
    TIntfEntry Port(const UnitCase& u) const { return inv.GetInterfaceEntry(u.port).value(); }
};

// Nothing is put between the two parts, so the root must bring its own closing separator.
std::string Dc(const std::string& dotted) { return NamespaceURI(TNamespaceRoot::DataContract) + dotted; }

// The namespace text of a parameter info; empty when it names none.
std::string NsText(const std::string& uri) { return uri.empty() ? "" : "[Namespace=\"" + uri + "\"]"; }

// Filters by the unit's name and keeps registration order, which is why the front and back of the
// result can be held against a row's `first` and `last`. The entries are copies; the type infos
// they point to are the shared ones.
std::vector<TRemRegEntry> EntriesOf(const TRemotableTypeRegistry& types, const std::string& unit) {
    std::vector<TRemRegEntry> out;
    for (const auto& e : types.Entries())
        if (unit == e.info->unit) out.push_back(e);
    return out;
}

// The result points into `port` and is good only as long as that entry lives. Null stands for an
// unknown operation as well as for a parameter without information, so a row expecting null needs
// its operation spelled exactly.
const TParamInfoEntry* ParamInfo(const TIntfEntry& port, const std::string& op, const std::string& param) {
    for (const auto& m : port.methods)
        if (m.name == op)
            for (const auto& p : m.params)
                if (p.name == param) return &p;
    return nullptr;
}

// Matches by the address of the type info, since a name such as Empresa2 occurs in more than one
// unit. The pointer goes into `entries`, which must neither be a temporary nor grow while it is
// used.
const TRemRegEntry* EntryOf(const std::vector<TRemRegEntry>& entries, const TTypeInfo* info) {
    for (const auto& e : entries)
        if (e.info == info) return &e;
    return nullptr;
}

}  // namespace

// Counts what the start-ups left by walking the entries and the method infos, then runs start-up
// and finalization once more and compares the totals.
TEST(FiscalUnits, CountsPerUnitAndASecondStartupChangesNothing) {
    LoadedFiscal l;
    EXPECT_EQ(l.types.DroppedCalls(), 0);
    EXPECT_EQ(l.inv.DroppedCalls(), 0);
    for (const UnitCase& u : kUnitsFiscal) {
        SCOPED_TRACE(u.name);
        const auto entries = EntriesOf(l.types, u.name);
        size_t typeClasses = 0, elementClasses = 0, lists = 0, enums = 0, items = 0;
        // Collects type infos by address. Its size equals the number of entries only if no type
        // was registered twice, which the plain count alone would not show.
        std::set<const TTypeInfo*> distinct;
        for (const auto& e : entries) {
            distinct.insert(e.info);
            // An element class derives from its type class, so a base in the type info is what
            // tells the two apart. Whatever is neither class nor list is counted as an enum.
            if (e.info->kind == TTypeKind::Class) (e.info->base ? elementClasses : typeClasses)++;
            else if (e.info->kind == TTypeKind::List) lists++;
            else enums++;
            items += e.propNames.size();
        }
        EXPECT_EQ(entries.size(), u.entries);
        EXPECT_EQ(distinct.size(), u.entries);
        EXPECT_EQ(typeClasses, u.typeClasses);
        EXPECT_EQ(elementClasses, u.elementClasses);
        EXPECT_EQ(lists, u.lists);
        EXPECT_EQ(enums, u.enums);
        EXPECT_EQ(items, u.items);
        // Stops here on an empty unit, because front() and back() of an empty vector are
        // undefined.
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries.front().name, u.first);
        EXPECT_EQ(entries.back().name, u.last);
        EXPECT_EQ(l.types.DroppedCalls(u.name), 0);

        const TIntfEntry port = l.Port(u);
        // The operation count is taken from both sides: the static description of the port type
        // and the method infos that start-up registered for it. An operation described but not
        // registered fails the second check.
        EXPECT_EQ(u.port->operationCount, u.operations);
        EXPECT_EQ(port.methods.size(), u.operations);
        size_t paramInfos = 0;
        for (const auto& m : port.methods) paramInfos += m.params.size();
        // Each method contributes its result element, so the rest belongs to parameters: WSMDFe
        // has 28 infos for 11 operations, which leaves 17 for parameters.
        EXPECT_EQ(paramInfos, u.paramInfos);
        EXPECT_EQ(port.ns, NamespaceURI(TNamespaceRoot::DefaultService));
        EXPECT_EQ(port.encoding, "utf-8");
        // Tests the one bit only; other options may be set beside it.
        EXPECT_NE(port.options & ioDocument, 0u);
        // The placeholder is kept literally in the entry. It is filled in when an action is asked
        // for, as in "INFe/VincularNotaFiscal" in the parameter test below.
        EXPECT_EQ(port.defaultAction, NamespaceURI(TNamespaceRoot::DefaultService) + u.port->name + "/%operationName%");
        // Every method info comes with its result element's parameter info, last.
        for (const auto& m : port.methods) {
            SCOPED_TRACE(m.name);
            // The checks below read the last info, so a method without any must end the test
            // first.
            ASSERT_FALSE(m.params.empty());
            EXPECT_EQ(m.params.back().name, m.name + "Result");
            EXPECT_EQ(m.params.back().namespaceText, NsText(Dc("ZAZ.WebService")));
            EXPECT_EQ(m.params.back().flags, xoNil);
        }
    }
    const size_t before = l.types.Count(), ports = l.inv.Count();
    // Start-up has to precede finalization here. The other way round the counter would reach zero
    // and the start-up after it would register the whole unit a second time.
    for (const UnitCase& u : kUnitsFiscal) {
        u.startup(l.types, l.inv);   // started already: nothing happens
        u.finalize();                // and the counter stands as the load left it
    }
    EXPECT_EQ(l.types.Count(), before);
    EXPECT_EQ(l.inv.Count(), ports);
    EXPECT_EQ(l.types.DroppedCalls(), 0);
}

// Runs the type routines one at a time and checks how many entries each adds and which comes last.
// The sizes of a unit add up to its entries in the table above: 100 + 100 + 54 = 254 for WSNFe,
// and 349 and 143 for the others.
TEST(FiscalUnits, RoutinesCutWhereTheirSequencesEnd) {
    const struct {
        const vorna::soap::TUnitRoutine* routines;
        size_t count;   // the port type's routine, then the type routines
        std::vector<size_t> sizes;
        std::vector<const char*> lasts;
    } rows[] = {
        {WSNFe::kRoutines, WSNFe::kRoutineCount, {100, 100, 54}, {"CanhotoNotaFiscal2", "ArrayOfMotoristaContato", "Viagem"}},
        {WSCTe::kRoutines, WSCTe::kRoutineCount, {100, 100, 100, 49},
         {"FaturasCTe2", "Observacao3", "ContaContabil", "Componente"}},
        {WSMDFe::kRoutines, WSMDFe::kRoutineCount, {143}, {"GrupoPessoa"}},
    };
    for (const auto& r : rows) {
        // Routine 0 registers the port type and has no size in the row, hence the one extra. The
        // loop's index `i + 1` stays inside the array only if this holds.
        ASSERT_EQ(r.count, r.sizes.size() + 1);
        for (size_t i = 0; i < r.sizes.size(); ++i) {
            SCOPED_TRACE(r.routines[i + 1].name);
            // Fresh registries for each routine keep the count to its own entries, and show that
            // it runs without the routines before it.
            TRemotableTypeRegistry types;
            TInvokableClassRegistry inv;
            r.routines[i + 1].run(types, inv);
            EXPECT_EQ(types.Count(), r.sizes[i]);
            EXPECT_EQ(types.Entries().back().name, r.lasts[i]);
            EXPECT_EQ(types.DroppedCalls(), 0);
        }
    }
}

// Reads the process-wide registries that the library's load filled, not a fixture's. For WSMDFe
// the line is "WSMDFe: IMDFe; 11 operations; 143 type entries; 21 item names; 0 dropped calls".
TEST(FiscalUnits, TheLibraryLoadRegistersEachUnit) {
    for (const UnitCase& u : kUnitsFiscal) {
        const std::string line = DescribeUnit(u.name, RemClassRegistry(), InvRegistry());
        EXPECT_EQ(line, std::string(u.name) + ": " + u.port->name + "; " + std::to_string(u.operations) + " operations; " +
                            std::to_string(u.entries) + " type entries; " + std::to_string(u.items) +
                            " item names; 0 dropped calls");
    }
}

// Walks each unit's classes and holds an element class against the entry of the type class it
// derives from.
TEST(FiscalUnits, ElementClassesAreRegisteredWithTheirTypeClassName) {
    LoadedFiscal l;
    for (const UnitCase& u : kUnitsFiscal) {
        SCOPED_TRACE(u.name);
        const auto entries = EntriesOf(l.types, u.name);
        for (const auto& e : entries) {
            if (e.info->kind != TTypeKind::Class) continue;
            SCOPED_TRACE(e.name);
            EXPECT_EQ(e.name, e.info->name);
            // A type class has no base and is compared with itself, so for it the weight lies on
            // the external name checked at the end of the loop.
            const TTypeInfo* type = e.info->base ? e.info->base : e.info;
            // Only the unit's own entries are searched, so an element class whose type class was
            // registered by another unit would fail here.
            const TRemRegEntry* t = EntryOf(entries, type);
            ASSERT_NE(t, nullptr);
            // In WSMDFe, for instance, Empresa3 carries the external name Empresa, while its
            // element class Empresa has none and uses its own name; both answer Empresa.
            EXPECT_EQ(e.XmlName(), t->XmlName());   // an element class keeps its type class's XML type
            EXPECT_EQ(e.uri, t->uri);
            if (!e.info->base) {
                EXPECT_FALSE(e.extName.empty());   // a type class: its class name, its XML name as ExtName
            }
        }
    }
}

// Looks up single parameters, then walks all infos of INFe to find those without the nil flag.
TEST(FiscalPortTypes, ParameterInformation) {
    LoadedFiscal l;
    const std::string stream = NamespaceURI(TNamespaceRoot::StreamMessage);
    const struct {
        const TPortTypeDesc* port;
        const char* op;
        const char* param;
        std::string text;   // the namespace text; empty: none
        // Three cases are told apart: -1 expects no info at all, 0 expects an info without nil,
        // and xoNil an info that allows nil.
        int flags;        // -1: the parameter has no information of its own
    } rows[] = {
        {&WSNFe::ti::INFe, "EnvioNFeColeta", "taraContainer", "", -1},
        {&WSNFe::ti::INFe, "EnvioNFeColeta", "listaLacres", "[Namespace=\"" + NamespaceURI(TNamespaceRoot::SerializationArrays) + "\", ArrayItemName=\"string\"]", xoNil},
        {&WSNFe::ti::INFe, "BuscarCanhoto", "protocolo", "", -1},
        {&WSNFe::ti::INFe, "VincularNotaFiscal", "protocolo", NsText(Dc("Dominio.ObjetosDeValor.WebService.Carga")), xoNil},
        {&WSCTe::ti::ICTe, "BuscarCTes", "tipoDocumentoRetorno", NsText(Dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores")), 0},
        {&WSMDFe::ti::IMDFe, "EnviarArquivoXMLMDFe", "arquivo", NsText(stream), 0},
        {&WSMDFe::ti::IMDFe, "AtualizarSituacaoMDFeAquaviario", "statusMDFe", NsText(Dc("Dominio.Enumeradores")), 0},
        {&WSMDFe::ti::IMDFe, "AtualizarSituacaoMDFeAquaviario", "dataEvento", "", -1},
        {&WSMDFe::ti::IMDFe, "AtualizarSituacaoMDFeAquaviario", "chaveMDFe", "", xoNil},
        {&WSMDFe::ti::IMDFe, "BuscarMDFes", "tipoDocumentoRetorno", NsText(Dc("Dominio.ObjetosDeValor.Embarcador.Enumeradores")), 0},
        {&WSMDFe::ti::IMDFe, "BuscarMDFes", "inicio", "", -1},
        {&WSMDFe::ti::IMDFe, "SolicitarEmissaoMDFe", "mdfeManual", NsText(Dc("Dominio.ObjetosDeValor.WebService.MDFe")), xoNil},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.port->name) + "." + r.op + "." + r.param);
        // Kept in a local because `p` points into it.
        const TIntfEntry port = l.inv.GetInterfaceEntry(r.port).value();
        const TParamInfoEntry* p = ParamInfo(port, r.op, r.param);
        // Handled before the assertion below, which demands an info, and before `p` is
        // dereferenced.
        if (r.flags < 0) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        // An empty text with an info present is a case of its own: chaveMDFe is listed only for
        // its nil flag and names no namespace.
        EXPECT_EQ(p->namespaceText, r.text);
        EXPECT_EQ(p->flags, r.flags);
    }
    // INFe: the four stream bodies are the only infos without nil; counts of a few operations.
    const TIntfEntry nfe = l.inv.GetInterfaceEntry(&WSNFe::ti::INFe).value();
    // Holds "operation.parameter" keys, so the set comparison shows both a stream body that is
    // missing and an info that lost its nil flag.
    std::set<std::string> withoutNil;
    std::map<std::string, size_t> infos;
    for (const auto& m : nfe.methods) {
        infos[m.name] = m.params.size();
        for (const auto& p : m.params)
            if (!(p.flags & xoNil)) {
                withoutNil.insert(m.name + "." + p.name);
                EXPECT_EQ(p.namespaceText, NsText(stream));
                EXPECT_EQ(p.flags, 0);
            }
    }
    EXPECT_EQ(withoutNil, (std::set<std::string>{"EnviarStreamImagemCanhoto.imagem", "EnviarArquivoXMLNFe.arquivo",
                                                 "EnviarStreamImagemOcorrencia.imagem", "EnviarXMLNotaFiscal.arquivo"}));
    // The single info is the result element's, as `protocolo` has none of its own. A name that is
    // not in the map would be inserted with 0 and fail the comparison.
    EXPECT_EQ(infos["BuscarCanhoto"], 1u);
    EXPECT_EQ(infos["EnvioNFeColeta"], 5u);
    EXPECT_EQ(l.inv.GetActionURIOfInfo(&WSNFe::ti::INFe, "VincularNotaFiscal"),
              NamespaceURI(TNamespaceRoot::DefaultService) + "INFe/VincularNotaFiscal");
    EXPECT_EQ(l.inv.GetActionURIOfInfo(&WSMDFe::ti::IMDFe, "BuscarMDFes"),
              NamespaceURI(TNamespaceRoot::DefaultService) + "IMDFe/BuscarMDFes");
}

// The first half checks entries by type info, the second resolves XML names in registries that
// hold one unit's types only.
TEST(FiscalLookups, NamesWithinEachUnit) {
    LoadedFiscal l;
    const auto mdfe = EntriesOf(l.types, "WSMDFe");
    const auto nfe = EntriesOf(l.types, "WSNFe");
    const auto cte = EntriesOf(l.types, "WSCTe");
    const struct {
        const std::vector<TRemRegEntry>* entries;
        const TTypeInfo* info;
        const char* name;
        const char* extName;
        std::string uri;
    } rows[] = {
        {&nfe, WSNFe::Empresa2::Info(), "Empresa2", "Empresa", Dc("Dominio.ObjetosDeValor")},
        {&nfe, WSNFe::NotaFiscal2::Info(), "NotaFiscal2", "NotaFiscal", Dc("Dominio.ObjetosDeValor.Embarcador.NFe")},
        {&nfe, &WSNFe::ti::ArrayOfNotaFiscal2, "ArrayOfNotaFiscal2", "ArrayOfNotaFiscal", Dc("Dominio.ObjetosDeValor.WebService.Carga")},
        {&cte, WSCTe::CentroResultado2::Info(), "CentroResultado2", "CentroResultado", Dc("Dominio.ObjetosDeValor.Embarcador.Financeiro")},
        {&cte, &WSCTe::ti::UnidadeMedida2, "UnidadeMedida2", "UnidadeMedida", Dc("Dominio.Enumeradores")},
        {&cte, WSCTe::Motorista2::Info(), "Motorista2", "Motorista", Dc("Dominio.ObjetosDeValor.Embarcador.Carga")},
        {&mdfe, WSMDFe::Empresa2::Info(), "Empresa2", "Empresa", Dc("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {&mdfe, WSMDFe::Empresa4::Info(), "Empresa4", "Empresa", Dc("Dominio.ObjetosDeValor.Embarcador.Pessoas")},
        {&mdfe, WSMDFe::Empresa::Info(), "Empresa", "", Dc("Dominio.ObjetosDeValor")},
        {&mdfe, WSMDFe::Empresa3::Info(), "Empresa3", "Empresa", Dc("Dominio.ObjetosDeValor")},
        {&mdfe, &WSMDFe::ti::StreamBody, "StreamBody", "", NamespaceURI(TNamespaceRoot::StreamMessage)},
        {&mdfe, &WSMDFe::ti::ArrayOfint, "ArrayOfint", "", NamespaceURI(TNamespaceRoot::SerializationArrays)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Searching by type info in the unit's own entries keeps the two Empresa2 apart: WSNFe's
        // and WSMDFe's have different namespaces.
        const TRemRegEntry* e = EntryOf(*r.entries, r.info);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->name, r.name);
        EXPECT_EQ(e->extName, r.extName);
        EXPECT_EQ(e->uri, r.uri);
    }
    // Within the NF-e unit one XML name stands for two contracts; the namespace tells them apart.
    TRemotableTypeRegistry alone;
    TInvokableClassRegistry aloneInv;
    // Cargo is left out on purpose: in a shared registry an earlier unit's registration could
    // answer in place of this one's. RegisterAll fills the registries although the unit's counter
    // has not been brought back.
    WSNFe::RegisterAll(alone, aloneInv);
    // NotaFiscal2 has the same namespace and XML name, yet the lookup answers the type class,
    // NotaFiscal4, from which NotaFiscal2 derives.
    EXPECT_EQ(alone.URIToClass(Dc("Dominio.ObjetosDeValor.Embarcador.NFe"), "NotaFiscal"), WSNFe::NotaFiscal4::Info());
    EXPECT_EQ(alone.URIToClass(Dc("Dominio.ObjetosDeValor.WebService.Carga"), "NotaFiscal"), WSNFe::NotaFiscal3::Info());
    EXPECT_EQ(WSNFe::NotaFiscal2::Info()->base, WSNFe::NotaFiscal4::Info());
    TRemotableTypeRegistry cteAlone;
    // The type registry is new, while `aloneInv` already holds the NF-e port type; only type
    // lookups are checked from here on.
    WSCTe::RegisterAll(cteAlone, aloneInv);
    EXPECT_EQ(cteAlone.URIToClass(Dc("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe"), WSCTe::CTe3::Info());
    EXPECT_EQ(cteAlone.URIToClass(Dc("Dominio.ObjetosDeValor.WebService.CTe"), "CTe"), WSCTe::CTe4::Info());
    EXPECT_EQ(WSCTe::CentroResultado2::Info()->base, WSCTe::CentroResultado4::Info());
    EXPECT_EQ(WSCTe::ti::UnidadeMedida2.valueCount, 7u);
    EXPECT_STREQ(WSCTe::ti::UnidadeMedida2.values[6], "M3_ST");
    for (uint32_t i = 0; i < WSCTe::Equipamento2::Info()->fieldCount; ++i) {
        if (std::string(WSCTe::Equipamento2::Info()->fields[i].name) == "CentroResultado") {
            // The field refers to the type class, not to the element class CentroResultado2
            // derived from it.
            EXPECT_EQ(WSCTe::Equipamento2::Info()->fields[i].type, WSCTe::CentroResultado4::Info());
        }
    }
    // The element class of a contract is the registered one, not a name with its digit dropped.
    EXPECT_EQ(WSMDFe::Empresa2::Info()->base, WSMDFe::Empresa4::Info());
    EXPECT_EQ(WSMDFe::Empresa::Info()->base, WSMDFe::Empresa3::Info());
}

// Type classes are filtered out because they all carry an external name. What remains are element
// classes, lists and enums whose registered name differs from the XML name, such as UnidadeMedida2
// for UnidadeMedida.
TEST(FiscalLookups, OnlyTheListedNamesCarryAnExternalNameBesideTheTypeClasses) {
    LoadedFiscal l;
    const struct {
        const char* unit;
        std::set<std::string> names;
    } rows[] = {
        {"WSNFe", {"NotaFiscal2", "Empresa2", "ArrayOfNotaFiscal2"}},
        {"WSCTe", {"CTe2", "CTeComplementar2", "Observacao2", "Motorista2", "CentroResultado2", "UnidadeMedida2",
                   "ArrayOfMotorista2", "ArrayOfCTe2", "ArrayOfObservacao2"}},
        {"WSMDFe", {"Empresa2"}},
    };
    for (const auto& r : rows) {
        std::set<std::string> named;
        for (const auto& e : EntriesOf(l.types, r.unit))
            if (!e.extName.empty() && !(e.info->kind == TTypeKind::Class && !e.info->base)) named.insert(e.name);
        // Whole sets are compared, so an external name too many fails just as a missing one does.
        EXPECT_EQ(named, r.names) << r.unit;
    }
}

TEST(FiscalLookups, XmlTypesAcrossTheUnits) {
    LoadedFiscal l;
    // Cargo was started first, so its class answers for a name that the fiscal units register as
    // well.
    EXPECT_EQ(l.types.URIToClass(Dc("ZAZ.WebService"), "RetornoOfboolean"), WSCargas::RetornoOfboolean2::Info());
    size_t retornos = 0;
    for (const auto& e : l.types.Entries()) retornos += e.uri == Dc("ZAZ.WebService") && e.XmlName() == "RetornoOfboolean";
    // Each unit registers the type class and the element class under this name: two for cargo and
    // two for each of the three fiscal units, eight in all.
    EXPECT_EQ(retornos, 2u + 2u * std::size(kUnitsFiscal));
    // Pairs of namespace and XML name that more than one unit registers.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> units;
    // The set of unit names folds a type class and its element class into one, so only a second
    // unit makes a pair count as shared.
    for (const auto& e : l.types.Entries()) units[{e.uri, e.XmlName()}].insert(e.info->unit);
    size_t shared = 0, withCargo = 0;
    for (const auto& [key, us] : units) {
        shared += us.size() > 1;
        withCargo += us.size() > 1 && us.count("WSCargas");
    }
    EXPECT_EQ(shared, 231u);
    // The difference of four pairs is shared among fiscal units alone. StreamBody is one of them:
    // WSNFe and WSMDFe register it and cargo does not.
    EXPECT_EQ(withCargo, 227u);
    // A list type resolves as a class does: the first unit to register the XML type wins.
    const TTypeInfo* stream = nullptr;
    // Entries come in registration order, and the check for null keeps the first match.
    for (const auto& e : l.types.Entries())
        if (!stream && e.uri == NamespaceURI(TNamespaceRoot::StreamMessage) && e.XmlName() == "StreamBody") stream = e.info;
    EXPECT_EQ(stream, &WSNFe::ti::StreamBody);
}
