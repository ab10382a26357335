// The cargo binding as its start-up leaves the registries: the type entries and their order, the
// port type's method and parameter information, the lookups, the classes, and a sweep that writes,
// reads and rewrites one filled object of every class.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Namespaces.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/WSCargasTypes.h"

using namespace vorna::soap;

namespace {

// Fresh registries filled by the unit's start-up. The library's own load has already started the
// unit, so the counter is brought back first; it ends as the load left it.
struct Loaded {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    // The order matters: while the unit still counts as started, Startup registers nothing, and
    // these registries would stay empty. Finalize takes the count down, Startup raises it again,
    // and the pair leaves it unchanged for the next test.
    Loaded() {
        WSCargas::Finalize();
        WSCargas::Startup(types, inv);
    }
    // Looks the port type up by the address of its descriptor and returns the entry by value. It
    // relies on the constructor having registered the interface.
    TIntfEntry Port() const { return inv.GetInterfaceEntry(&WSCargas::ti::ICargas).value(); }
};

// Appends the dotted name directly to the data contract root, with no separator added here.
std::string Dc(const std::string& dotted) { return NamespaceURI(TNamespaceRoot::DataContract) + dotted; }

// A class is an element class when its type information has a base; lists and enumerations are
// ruled out first by kind.
bool IsElementClass(const TTypeInfo* t) { return t->kind == TTypeKind::Class && t->base != nullptr; }

// A tally of type entries by kind; items adds up the item names the entries carry, so it is not a
// number of entries.
struct Counts {
    size_t typeClasses = 0, elementClasses = 0, lists = 0, enums = 0, items = 0;
};

Counts CountOf(const std::vector<TRemRegEntry>& entries) {
    Counts c;
    for (const auto& e : entries) {
        // The conditional picks one of the two counters and the increment applies to the one
        // picked. Whatever is neither a class nor a list falls through to the enumerations.
        if (e.info->kind == TTypeKind::Class) (IsElementClass(e.info) ? c.elementClasses : c.typeClasses)++;
        else if (e.info->kind == TTypeKind::List) c.lists++;
        else c.enums++;
        c.items += e.propNames.size();
    }
    return c;
}

// Finds an operation by its exact name in the static descriptor, not in a registry, and returns
// null when there is none. The caller below dereferences the result directly, so the names it
// passes must exist.
const TOperationDesc* Op(const char* name) {
    for (uint32_t i = 0; i < WSCargas::ti::ICargas.operationCount; ++i)
        if (std::string(WSCargas::ti::ICargas.operations[i].name) == name) return &WSCargas::ti::ICargas.operations[i];
    return nullptr;
}

// Tells whether the registered entry holds extra information for a parameter, not whether the
// operation declares it: a declared parameter may have no information. Names are compared exactly,
// case included.
bool HasParamInfo(const TIntfEntry& port, const std::string& op, const std::string& param) {
    for (const auto& m : port.methods)
        if (m.name == op)
            for (const auto& p : m.params)
                if (p.name == param) return true;
    return false;
}

}  // namespace

// Checks the complete registration as one sequence: 234 + 234 + 89 + 91 = 648 entries, with
// nothing dropped in either registry.
TEST(CargasTypes, StartupRegistersTheTypesInOrder) {
    Loaded l;
    const auto entries = l.types.Entries();
    // Fatal on a mismatch, because the reads of the front and back entries further down need a
    // list that is not empty.
    ASSERT_EQ(entries.size(), 648u);
    const Counts c = CountOf(entries);
    EXPECT_EQ(c.typeClasses, 234u);
    EXPECT_EQ(c.elementClasses, 234u);
    EXPECT_EQ(c.lists, 89u);
    EXPECT_EQ(c.enums, 91u);
    EXPECT_EQ(c.items, 117u);
    size_t withItems = 0, rightAfter = 0;
    std::set<std::string> namespaces;
    for (size_t i = 0; i < entries.size(); ++i) {
        withItems += !entries[i].propNames.empty();
        namespaces.insert(entries[i].uri);
        // Counts element classes registered directly after their own base. With 166 of 234, the
        // other 68 stand elsewhere, so adjacency is not a rule to rely on.
        if (i > 0 && IsElementClass(entries[i].info) && entries[i].info->base == entries[i - 1].info) ++rightAfter;
    }
    // 67 entries share the 117 item names, so an entry can carry more than one.
    EXPECT_EQ(withItems, 67u);
    EXPECT_EQ(namespaces.size(), 36u);
    EXPECT_EQ(rightAfter, 166u);
    EXPECT_EQ(l.types.DroppedCalls(), 0);
    EXPECT_EQ(l.inv.DroppedCalls(), 0);
    EXPECT_EQ(entries.front().name, "ArrayOfDocumentacao");
    EXPECT_EQ(entries.back().name, "Carregamento2");

    WSCargas::Startup(l.types, l.inv);   // a second start-up registers nothing
    // Balances the extra Startup above, so the unit's count is again what Loaded left.
    WSCargas::Finalize();
    EXPECT_EQ(l.types.Count(), 648u);
    EXPECT_EQ(CountOf(l.types.Entries()).items, 117u);
    EXPECT_EQ(l.inv.Count(), 1u);
}

// Pins each type routine by itself, so a moved registration points to the routine concerned. The
// rows add up to the totals of the full start-up: six times 100 plus 48 gives 648 entries, and the
// items column gives 0 + 16 + 22 + 9 + 30 + 33 + 7 = 117.
TEST(CargasTypes, TheSevenRoutinesOneByOne) {
    const struct {
        // Registrations equals the sum of the two class columns, lists and enums; for the last row
        // 12 + 31 + 5 + 0 = 48. Items stands outside that sum.
        size_t registrations, typeClasses, elementClasses, lists, enums, items;
        const char* first;
        const char* last;
    } rows[] = {
        {100, 5, 5, 42, 48, 0, "ArrayOfDocumentacao", "Proprietario"},
        {100, 52, 45, 3, 0, 16, "TipoComunicacaoRastreador2", "AlteracaoPedido"},
        {100, 50, 50, 0, 0, 22, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2", "BookingPortageRoutingInformation"},
        {100, 28, 28, 2, 42, 9, "BookingPortageFreight2", "StatusPedidoEmbarcador"},
        {100, 41, 33, 25, 1, 30, "StatusEXP", "ModalAereoManuseio"},
        {100, 46, 42, 12, 0, 33, "NotaFiscal6", "FreteValor"},
        {48, 12, 31, 5, 0, 7, "ISS2", "Carregamento2"},
    };
    ASSERT_EQ(WSCargas::kRoutineCount, 8u);   // the port type's, then the seven of the types
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(WSCargas::kRoutines[i + 1].name);
        // New registries on every pass keep the counts to one routine. The routine is called
        // directly, without Startup, so the unit's count plays no part.
        TRemotableTypeRegistry types;
        TInvokableClassRegistry inv;
        // The offset of one skips the port type's routine at index 0.
        WSCargas::kRoutines[i + 1].run(types, inv);
        const auto entries = types.Entries();
        const Counts c = CountOf(entries);
        EXPECT_EQ(entries.size(), rows[i].registrations);
        EXPECT_EQ(c.typeClasses, rows[i].typeClasses);
        EXPECT_EQ(c.elementClasses, rows[i].elementClasses);
        EXPECT_EQ(c.lists, rows[i].lists);
        EXPECT_EQ(c.enums, rows[i].enums);
        EXPECT_EQ(c.items, rows[i].items);
        EXPECT_EQ(entries.front().name, rows[i].first);
        EXPECT_EQ(entries.back().name, rows[i].last);
        EXPECT_EQ(types.DroppedCalls(), 0);
    }
}

// Compares the static descriptor of the port type with what was registered for it: operations,
// result types, and the extra information on parameters and methods.
TEST(CargasPortType, InterfaceMethodsAndParameters) {
    Loaded l;
    const TIntfEntry port = l.Port();
    EXPECT_EQ(port.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(port.ns, NamespaceURI(TNamespaceRoot::DefaultService));
    EXPECT_EQ(port.encoding, "utf-8");
    EXPECT_NE(port.options & ioDocument, 0u);
    ASSERT_EQ(WSCargas::ti::ICargas.operationCount, 101u);
    EXPECT_EQ(port.methods.size(), 101u);
    size_t params = 0, paramInfos = 0, noParams = 0;
    std::map<std::string, int> results;
    for (uint32_t i = 0; i < WSCargas::ti::ICargas.operationCount; ++i) {
        const TOperationDesc& op = WSCargas::ti::ICargas.operations[i];
        params += op.paramCount;
        noParams += op.paramCount == 0;
        // Groups the operations by result type. The three types checked below take 54 + 5 + 5 = 64
        // of the 101 operations, leaving 37 for the other 26 types.
        results[op.resultType]++;
    }
    // Counts only parameters that have registered information. Results can be among them, as
    // AdicionarCargaResult shows below.
    for (const auto& m : port.methods) paramInfos += m.params.size();
    EXPECT_EQ(paramInfos, 187u);
    EXPECT_EQ(noParams, 4u);
    EXPECT_EQ(results["RetornoOfboolean2"], 54);
    EXPECT_EQ(results["RetornoOfint2"], 5);
    EXPECT_EQ(results["RetornoOfstring2"], 5);
    EXPECT_EQ(results.size(), 29u);
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        EXPECT_EQ(Op(op)->paramCount, 0u) << op;
    // Pins the position as well as the spelling; the name has to stay exactly as the descriptor
    // has it.
    EXPECT_STREQ(WSCargas::ti::ICargas.operations[1].name, "AtualizarPLPeObejtoPostalCorreios");
    EXPECT_TRUE(HasParamInfo(port, "AverbarCarga", "numeroOrgemServico"));

    // The registry lookups take the descriptor's address as the key of the port type.
    const TPortTypeDesc* p = &WSCargas::ti::ICargas;
    const std::string zaz = "[Namespace=\"" + Dc("ZAZ.WebService") + "\"]";
    // Text and flags vary independently: forma has a namespace text with flags 0, while
    // numeroBooking has flags 4 and an empty text. Both are therefore compared.
    const struct {
        const char* op;
        const char* param;
        std::string text;
        int flags;
    } infos[] = {
        {"AdicionarCarga", "AdicionarCargaResult", zaz, 4},
        {"AverbarCarga", "forma", "[Namespace=\"" + Dc("Dominio.Enumeradores") + "\"]", 0},
        {"AverbarCarga", "numeroBooking", "", 4},
        {"AverbarCarga", "numeroOrgemServico", "", 4},
        {"AtualizarFaixaTemperatura", "faixaInicial", "", 4},
        {"AtualizarFaixaTemperatura", "faixaFinal", "", 4},
        {"AgruparCargas", "ProtocoloCargas",
         "[Namespace=\"" + NamespaceURI(TNamespaceRoot::SerializationArrays) + "\", ArrayItemName=\"int\"]", 4},
    };
    for (const auto& c : infos) {
        SCOPED_TRACE(std::string(c.op) + "." + c.param);
        // Presence is checked separately because several rows expect an empty text, which alone
        // would not show that an entry exists.
        EXPECT_TRUE(HasParamInfo(port, c.op, c.param));
        EXPECT_EQ(l.inv.GetParamInfo(p, c.op, c.param).text, c.text);
        EXPECT_EQ(l.inv.GetParamInfo(p, c.op, c.param).flags, c.flags);
    }
    // These parameters must have no entry. The information belongs to an operation and parameter
    // together: faixaInicial has it under AtualizarFaixaTemperatura but not under
    // CriarFaixaTemperatura.
    for (const auto& [op, param] : std::vector<std::pair<const char*, const char*>>{
             {"AverbarCarga", "protocoloIntegracaoCarga"}, {"AverbarCarga", "codigoBooking"},
             {"AverbarCarga", "codigoOrdemServico"}, {"AverbarCarga", "novoValorMercadoria"},
             {"CriarFaixaTemperatura", "faixaInicial"}, {"CriarFaixaTemperatura", "faixaFinal"}})
        EXPECT_FALSE(HasParamInfo(port, op, param)) << op << "." << param;

    EXPECT_EQ(l.inv.GetActionURIOfInfo(p, "AdicionarCarga"),
              NamespaceURI(TNamespaceRoot::DefaultService) + "ICargas/AdicionarCarga");
    // The lower-case spelling is deliberate: the method lookup has to ignore case, unlike the
    // exact comparison in HasParamInfo.
    const TElementInfo m = l.inv.GetMethodInfo(p, "adicionarcarga");
    EXPECT_EQ(m.text, "[ReturnName=\"AdicionarCargaResult\"]");
    EXPECT_EQ(m.flags, 5);
}

// XML names repeat across namespaces, so a class is found by namespace and name together. Veiculo
// alone leads to Veiculo4 in one namespace and Veiculo3 in another.
TEST(CargasLookups, XmlNamesFindTheRightClasses) {
    Loaded l;
    EXPECT_EQ(l.types.URIToClass(Dc("Dominio.ObjetosDeValor.Embarcador.Frota"), "Veiculo"), WSCargas::Veiculo4::Info());
    EXPECT_EQ(l.types.URIToClass(Dc("Dominio.ObjetosDeValor.WebService.Rest"), "Veiculo"), WSCargas::Veiculo3::Info());
    EXPECT_EQ(l.types.URIToClass(Dc("ZAZ.WebService"), "RetornoOfboolean"), WSCargas::RetornoOfboolean2::Info());
    // Collects each namespace that has a list written as ArrayOfPedido; four are expected, so the
    // local name alone cannot identify the list.
    std::set<std::string> pedidoNamespaces;
    for (const auto& e : l.types.Entries())
        if (e.XmlName() == "ArrayOfPedido") pedidoNamespaces.insert(e.uri);
    EXPECT_EQ(pedidoNamespaces, (std::set<std::string>{Dc("Dominio.ObjetosDeValor.WebService.Carga"),
                                                       Dc("Dominio.ObjetosDeValor.WebService.Rest.Tarsobel"),
                                                       Dc("Dominio.ObjetosDeValor.WebService.Carga.Resumo"),
                                                       Dc("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira")}));
    for (const auto& e : l.types.Entries()) {
        // Protocolos2 is registered under its class name and carries Protocolos as its external
        // name; the class Protocolos itself needs none and keeps it empty.
        if (e.info == WSCargas::Protocolos2::Info()) {
            EXPECT_EQ(e.name, "Protocolos2");
            EXPECT_EQ(e.extName, "Protocolos");
        }
        if (e.info == WSCargas::Protocolos::Info()) {
            EXPECT_EQ(e.extName, "");
        }
        if (e.info == &WSCargas::ti::UnidadeMedida2) {
            EXPECT_EQ(e.XmlName(), "UnidadeMedida");
        }
    }

    // Writes a Veiculo2 holding one empty Veiculo4. The root takes the XML name and namespace
    // rather than the class name, and the list item is named by the external property name of
    // Reboques, which gives an empty Veiculo element inside it.
    WSCargas::Veiculo2 v;
    v.Reboques.Add(std::make_unique<WSCargas::Veiculo4>());
    IXMLDocumentPtr doc = ObjectToSOAP(v, l.types);
    EXPECT_EQ(doc->RootName(), "Veiculo");
    EXPECT_EQ(doc->RootNamespace(), Dc("Dominio.ObjetosDeValor.Embarcador.Frota"));
    EXPECT_EQ(l.types.GetExternalPropName(WSCargas::Veiculo2::Info(), "Reboques"), "Veiculo");
    EXPECT_NE(doc->SaveToXML().find("Reboques><ns1:Veiculo/></ns1:Reboques>"), std::string::npos) << doc->SaveToXML();
}

// Reads the global registries that the library load filled, not the private ones of Loaded. The
// summary is compared as a whole, so a changed count of operations, entries or item names shows up
// here too.
TEST(CargasUnit, TheLibraryLoadRegistersTheUnit) {
    EXPECT_EQ(DescribeUnit("WSCargas", RemClassRegistry(), InvRegistry()),
              "WSCargas: ICargas; 101 operations; 648 type entries; 117 item names; 0 dropped calls");
}
