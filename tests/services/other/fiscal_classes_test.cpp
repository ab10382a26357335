// The fiscal bindings' classes: field shapes and flags, what partly set objects write, the copies
// of a shared contract in several units writing alike, what an object frees, and a sweep over
// every class with every field filled.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XSTypes.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/WSCargasTypes.h"
#include "services/other/WSCTe.h"
#include "services/other/WSCTeTypes.h"
#include "services/other/WSMDFe.h"
#include "services/other/WSNFe.h"
#include "services/other/WSNFeTypes.h"
#include "services/other/WSMDFeTypes.h"
#include "support/remotable_fill.h"

using namespace vorna::soap;
using vorna::test::ChildNames;
using vorna::test::Fill;

namespace {

using RegisterFn = void (*)(TRemotableTypeRegistry&, TInvokableClassRegistry&);

// One unit's registrations on registries of its own.
struct Registries {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    // The registration function runs at once on the two members, which are already built when the
    // constructor's body starts. Several units can thus be loaded side by side without sharing
    // entries.
    explicit Registries(RegisterFn all) { all(types, inv); }
    // Keeps the registration order and leaves out whatever is not a class. Classes derived from
    // another are included, so a test that wants just the declaring ones has to look at the base
    // itself.
    std::vector<const TTypeInfo*> Classes() const {
        std::vector<const TTypeInfo*> out;
        for (const auto& e : types.Entries())
            if (e.isClass) out.push_back(e.info);
        return out;
    }
};

// The units covered by the comparison of shared contracts and by the final sweep. WSCargas is not
// in the table; it serves only as the reference for the truck.
const struct {
    const char* name;
    RegisterFn all;
} kUnitsClasses[] = {
    {"WSNFe", &WSNFe::RegisterAll},
    {"WSCTe", &WSCTe::RegisterAll},
    {"WSMDFe", &WSMDFe::RegisterAll},
};

// Dates and decimals pass as values here. The check of the nil flags excludes them by name, since
// it wants just the remaining value kinds.
bool IsValueKind(TValueKind k) {
    return k != TValueKind::String && k != TValueKind::Object && k != TValueKind::List;
}

// Filled by the probes' destructors. A test empties it before building its objects and compares it
// once they have gone out of scope.
std::vector<std::string> gFreed;

}  // namespace

TEST(FiscalClasses, FieldShapes) {
    const struct {
        const TTypeInfo* cls;
        uint32_t count;
        const char* first;
        const char* last;
    } shapes[] = {
        {WSNFe::NotaFiscal4::Info(), 90, nullptr, nullptr},
        {WSNFe::Pedido2::Info(), 88, nullptr, nullptr},
        {WSNFe::Produto2::Info(), 63, nullptr, nullptr},
        {WSNFe::Veiculo2::Info(), 54, "Anexos", "XTexto"},
        {WSCTe::CTe3::Info(), 67, nullptr, nullptr},
        {WSCTe::CTe4::Info(), 127, nullptr, nullptr},
        {WSCTe::Veiculo2::Info(), 54, "Anexos", "XTexto"},
        {WSMDFe::Veiculo2::Info(), 54, "Anexos", "XTexto"},
        {WSMDFe::Pessoa2::Info(), 43, "AdicionarComoOutroEndereco", "TipoPessoa"},
        {WSMDFe::Motorista2::Info(), 30, "Ativo", "tipoMotorista"},
        {WSMDFe::MDFe2::Info(), 16, "Chave", "XMLAutorizacao"},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.cls->name);
        // Has to end the test on a mismatch, because the last field is read at count - 1, which is
        // index 53 for a Veiculo2 with its 54 fields.
        ASSERT_EQ(s.cls->fieldCount, s.count);
        // Rows with null names check the number of fields alone.
        if (s.first) {
            EXPECT_STREQ(s.cls->fields[0].name, s.first);
            EXPECT_STREQ(s.cls->fields[s.count - 1].name, s.last);
        }
    }
    // Fields stand in the byte order of their names, capitals first; every one is optional. The
    // value fields marked nil are the shared contracts' nineteen and each unit's own.
    const std::set<std::string> sharedNils = {
        "DivisaoCapacidadeModeloVeicular2.Coluna", "DivisaoCapacidadeModeloVeicular2.Piso", "ValePedagio2.TipoCompra",
        "Pessoa2.ExigeAgendamento", "Pessoa2.GerarCIOT", "Pessoa2.IndicadorIE",
        "Pessoa2.NaoEObrigatorioInformarNfeNaColeta", "Pessoa2.NaoExigePreenchimentoDeChecklistEntrega",
        "Pessoa2.TipoFavorecidoCIOT", "Pessoa2.TipoPagamentoCIOT", "Veiculo2.PossuiTagValePedagio",
        "Veiculo2.TipoTagValePedagio", "Porto2.DiasAntesDoPodParaEnvioDaDocumentacao", "Motorista2.Ativo",
        "Motorista2.Escolaridade", "Motorista2.EstadoCivil", "Motorista2.OrgaoEmissorRG"};
    // The set above holds seventeen of the nineteen shared names. The other two,
    // OptanteSimplesNacional and Ativo, sit in classes whose numbers are swapped between the
    // units: Empresa4 and Empresa3 in WSNFe, Empresa3 and Empresa4 in WSMDFe. That makes 17 + 8 =
    // 25 names for WSNFe and 17 + 2 = 19 for WSMDFe.
    const struct {
        RegisterFn all;
        std::set<std::string> own;   // with the two "Empresa" contracts under the unit's names
    } nils[] = {
        {&WSNFe::RegisterAll, {"Empresa4.OptanteSimplesNacional", "Empresa3.Ativo", "NotaFiscal4.ClassificacaoNFe",
                               "Pedido2.ExecaoCap", "Pedido2.TipoServicoCarga", "ProdutoDivisaoCapacidade2.Coluna",
                               "ProdutoDivisaoCapacidade2.Piso", "Produto2.Imuno"}},
        {&WSMDFe::RegisterAll, {"Empresa3.OptanteSimplesNacional", "Empresa4.Ativo"}},
    };
    for (const auto& n : nils) {
        Registries r(n.all);
        std::set<std::string> valueNils;
        for (const TTypeInfo* c : r.Classes()) {
            // Classes with a base are passed over, so that the names gathered belong to the
            // contracts that stand at the root of their chain.
            if (c->base) continue;
            for (uint32_t i = 0; i < c->fieldCount; ++i) {
                const TFieldInfo& f = c->fields[i];
                SCOPED_TRACE(std::string(c->name) + "." + f.name);
                EXPECT_NE(f.flags & xoOpt, 0);
                if (i > 0) {
                    // A strict comparison, so a repeated name fails too. Bytes are compared, which
                    // is why Motorista2 can begin with "Ativo" and end with "tipoMotorista": the
                    // small t sorts after all capitals.
                    EXPECT_LT(std::string(c->fields[i - 1].name), std::string(f.name));
                }
                // Gathers fields that hold a plain value and yet carry the nil flag. Searching
                // backwards from position 0 can match only at the start of the name, so the last
                // condition drops the classes that begin with "RetornoOf".
                if (IsValueKind(f.kind) && f.kind != TValueKind::DateTime && f.kind != TValueKind::Decimal &&
                    (f.flags & xoNil) && std::string(c->name).rfind("RetornoOf", 0) != 0)
                    valueNils.insert(std::string(c->name) + "." + f.name);
            }
        }
        // Works on a copy, because the shared names are needed unchanged for the next unit.
        std::set<std::string> expected = sharedNils;
        expected.insert(n.own.begin(), n.own.end());
        EXPECT_EQ(valueNils, expected);
    }
    // A field typed by a class of this unit holds that class, whatever its XML name.
    const TTypeInfo* mdfe = WSMDFe::MDFe2::Info();
    // Both Empresa classes exist in this unit, and the field must point at the right one of the
    // two. The indexes here and in the next line depend on the sorted order of the fields.
    EXPECT_EQ(mdfe->fields[11].type, WSMDFe::Empresa4::Info());   // TransportadoraEmitente
    EXPECT_EQ(WSMDFe::MDFeAquaviario2::Info()->fields[8].type, WSMDFe::Empresa3::Info());
}

TEST(FiscalClasses, WhatPartlySetObjectsWrite) {
    Registries r(&WSMDFe::RegisterAll);
    Registries nfe(&WSNFe::RegisterAll);
    WSNFe::NotaFiscal4 nota;
    // Numero is set before Chave, yet Chave is written first: the output follows the field table
    // and not the order of the calls.
    nota.Numero.Set(42);
    nota.Chave.Set("3519");
    EXPECT_EQ(ChildNames(ObjectToXML(nota, nfe.types)), (std::vector<std::string>{"ns1:Chave", "ns1:Numero"}));

    Registries cte(&WSCTe::RegisterAll);
    WSCTe::InformacaoModal2 modal;
    for (auto* f : {&modal.CodigoDocumentacaoPortoPassagemUm, &modal.CodigoDocumentacaoPortoPassagemDois,
                    &modal.CodigoDocumentacaoPortoPassagemTres, &modal.CodigoDocumentacaoPortoPassagemQuatro,
                    &modal.CodigoDocumentacaoPortoPassagemCinco})
        f->Set("x");
    // The fields were set from one to five, but their names sort as Cinco, Dois, Quatro, Tres, Um,
    // and that is the order in the document.
    EXPECT_EQ(ChildNames(ObjectToXML(modal, cte.types)),
              (std::vector<std::string>{"ns1:CodigoDocumentacaoPortoPassagemCinco", "ns1:CodigoDocumentacaoPortoPassagemDois",
                                        "ns1:CodigoDocumentacaoPortoPassagemQuatro", "ns1:CodigoDocumentacaoPortoPassagemTres",
                                        "ns1:CodigoDocumentacaoPortoPassagemUm"}));

    WSMDFe::Pessoa2 pessoa;
    pessoa.CPFCNPJ.Set("12345678909");
    EXPECT_EQ(ChildNames(ObjectToXML(pessoa, r.types)), (std::vector<std::string>{"ns1:CPFCNPJ"}));

    WSMDFe::Veiculo2 veiculo;
    // False is a value like any other. What makes the field appear is that it was set, not that it
    // differs from a default.
    veiculo.Ativo.Set(false);
    const std::string v = ObjectToXML(veiculo, r.types);
    EXPECT_NE(v.find(">false</ns1:Ativo>"), std::string::npos) << v;

    WSMDFe::MDFeManual2 manual;
    (void)manual.ProtocolosDasCargas.Set({7, 8});
    const std::string m = ObjectToXML(manual, r.types);
    EXPECT_EQ(ChildNames(m), (std::vector<std::string>{"ns1:ProtocolosDasCargas"}));
    EXPECT_NE(m.find(">7</"), std::string::npos) << m;
    // The second number is matched together with the end of its tag, so the items are known to be
    // written as int elements whatever prefix they carry.
    EXPECT_NE(m.find(":int>8</"), std::string::npos) << m;

    WSMDFe::DadosBancarios2 conta;
    // The C++ enumerator has no cedilla, while the text in the document does. The written text
    // therefore cannot be the identifier itself.
    conta.TipoContaBanco.Set(WSMDFe::TipoContaBanco::Poupanca);
    const std::string c = ObjectToXML(conta, r.types);
    EXPECT_NE(c.find(">Poupança</"), std::string::npos) << c;
    WSMDFe::Navio2 navio;
    // Picks the enumerator by its number, and the document must show the text that belongs to 50,
    // again with its accent.
    navio.TipoEmbarcacao.Set(static_cast<WSMDFe::TipoEmbarcacao>(50));
    const std::string n = ObjectToXML(navio, r.types);
    EXPECT_NE(n.find(">LançamentoDeLinhas</"), std::string::npos) << n;
}

namespace {

// A vehicle with two trailers and a driver, built alike from any unit's classes.
template <class Veiculo, class Motorista> std::unique_ptr<Veiculo> Truck() {
    // The units' classes are unrelated types in C++ that share member names, so a template can
    // fill any of them with the same statements.
    auto v = std::make_unique<Veiculo>();
    v->Placa.Set("ABC1D23");
    v->Ativo.Set(false);
    v->Tara.Set(7200);
    // Each unit has its own enumeration for this field. Taking the type from the getter lets the
    // same number be used without naming the enumeration.
    v->TipoVeiculo.Set(decltype(v->TipoVeiculo.Get())(0));
    for (const char* plate : {"REB0001", "REB0002"}) {
        auto trailer = std::make_unique<Veiculo>();
        trailer->Placa.Set(plate);
        // Trailers get value 1 and the truck keeps 0, so the two kinds of vehicle differ in the
        // output.
        trailer->TipoVeiculo.Set(decltype(trailer->TipoVeiculo.Get())(1));
        v->Reboques.Add(std::move(trailer));
    }
    auto driver = std::make_unique<Motorista>();
    driver->Nome.Set("Maria");
    driver->CPF.Set("12345678909");
    v->Motoristas.Add(std::move(driver));
    return v;
}

}  // namespace

TEST(FiscalClasses, SharedContractsWriteAlikeInEveryUnit) {
    Registries mdfe(&WSMDFe::RegisterAll);
    Registries cargo(&WSCargas::RegisterAll);
    // The truck is a temporary that lives until the end of the full statement, long enough for the
    // writer to finish with it.
    const std::string fromCargo = ObjectToXML(*Truck<WSCargas::Veiculo4, WSCargas::Motorista6>(), cargo.types);
    const std::string fromMdfe = ObjectToXML(*Truck<WSMDFe::Veiculo2, WSMDFe::Motorista2>(), mdfe.types);
    // Compares whole documents as text, namespaces and prefixes included. The numbers in the class
    // names, Veiculo4 here and Veiculo2 there, must not show in the output.
    EXPECT_EQ(fromMdfe, fromCargo);
    Registries nfe(&WSNFe::RegisterAll);
    EXPECT_EQ(ObjectToXML(*Truck<WSNFe::Veiculo2, WSNFe::Motorista2>(), nfe.types), fromCargo);
    Registries cte(&WSCTe::RegisterAll);
    EXPECT_EQ(ObjectToXML(*Truck<WSCTe::Veiculo2, WSCTe::Motorista4>(), cte.types), fromCargo);

    // Every XML type that several fiscal units declare has the same fields, flags, item names and
    // field types (a contract-typed field compared by its XML type).
    std::vector<std::unique_ptr<Registries>> all;
    for (const auto& u : kUnitsClasses) all.push_back(std::make_unique<Registries>(u.all));
    // Gives one line per field with name, kind, flags, type and item name. The type is described
    // by its XML name because each unit has its own type information, and pointers would differ
    // even for equal contracts.
    auto describe = [](Registries& r, const TTypeInfo* c) {
        std::string d;
        for (uint32_t i = 0; i < c->fieldCount; ++i) {
            const TFieldInfo& f = c->fields[i];
            std::string uri, name;
            // A field without a type leaves both strings empty, which gives a bare ":" in every
            // unit alike.
            if (f.type) r.types.InfoToURI(f.type, uri, name);
            d += std::string(f.name) + " " + std::to_string(static_cast<int>(f.kind)) + " " + std::to_string(f.flags) + " " +
                 uri + ":" + name + " " + r.types.GetExternalPropName(c, f.name) + "\n";
        }
        return d;
    };
    // Equal descriptions fall together in the set, so a type on which all units agree ends with
    // exactly one form.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> shapes;
    // The number of declarations is kept apart, since a set of one cannot tell several units that
    // agree from a single unit that declares the type.
    std::map<std::pair<std::string, std::string>, size_t> declaredBy;
    for (auto& r : all)
        for (const auto& e : r->types.Entries()) {
            // Leaves out lists and enumerations, and also derived classes, which would otherwise
            // add a second description under an XML name they share with their base.
            if (e.info->kind != TTypeKind::Class || e.info->base) continue;
            shapes[{e.uri, e.XmlName()}].insert(describe(*r, e.info));
            declaredBy[{e.uri, e.XmlName()}]++;
        }
    size_t compared = 0;
    for (const auto& [key, forms] : shapes) {
        if (declaredBy[key] < 2) continue;
        ++compared;
        EXPECT_EQ(forms.size(), 1u) << key.first << " " << key.second;
    }
    // Makes sure that the loop had something to compare; with no shared names found it would pass
    // without checking anything.
    EXPECT_GT(compared, 40u);
    // Shows that the second trailer really reached the document, so the equalities above cover the
    // nested vehicles too.
    EXPECT_NE(fromMdfe.find("REB0002"), std::string::npos);
}

namespace {

class ProbeAquaviario : public WSMDFe::MDFeAquaviario2 {
public:
    // The body runs before the base's fields are destroyed, so this name is noted ahead of the
    // document that the object holds. The other probes here rely on the same order.
    ~ProbeAquaviario() override { gFreed.push_back("MDFeAquaviario"); }
};
class ProbeMDFe : public WSMDFe::MDFe2 {
public:
    ~ProbeMDFe() override { gFreed.push_back("MDFe"); }
};
class ProbeDateClasses : public TXSDateTime {
public:
    ~ProbeDateClasses() override { gFreed.push_back("DataAutorizacao"); }
};
class ProbeEmpresa : public WSMDFe::Empresa4 {
public:
    ~ProbeEmpresa() override { gFreed.push_back("TransportadoraEmitente"); }
};

}  // namespace

namespace {

class ProbePedido : public WSNFe::Pedido2 {
public:
    ~ProbePedido() override { gFreed.push_back("Pedido"); }
};
class ProbeNotaClasses : public WSNFe::NotaFiscal3 {
public:
    // Takes its tag from the caller, because the test creates two notes and must be able to tell
    // them apart. The products below are tagged for the same reason.
    explicit ProbeNotaClasses(std::string t) : tag_(std::move(t)) {}
    ~ProbeNotaClasses() override { gFreed.push_back(tag_); }
    std::string tag_;
};
class ProbeProduto : public WSNFe::Produto2 {
public:
    explicit ProbeProduto(std::string t) : tag_(std::move(t)) {}
    ~ProbeProduto() override { gFreed.push_back(tag_); }
    std::string tag_;
};
class ProbePessoa : public WSNFe::Pessoa2 {
public:
    ~ProbePessoa() override { gFreed.push_back("Destinatario"); }
};

}  // namespace

TEST(FiscalClasses, AnOrderFreesItsNotesFirst) {
    gFreed.clear();
    {
        ProbePedido pedido;
        (void)pedido.Destinatario.Set(std::make_unique<ProbePessoa>());
        pedido.ProdutosPedido.Add(std::make_unique<ProbeProduto>("pedido.p"));
        // The loop variable is a std::string and not a plain literal, which is what makes n +
        // ".p1" a concatenation.
        for (const std::string n : {"nf1", "nf2"}) {
            auto nota = std::make_unique<ProbeNotaClasses>(n);
            nota->Produtos.Add(std::make_unique<ProbeProduto>(n + ".p1"));
            nota->Produtos.Add(std::make_unique<ProbeProduto>(n + ".p2"));
            pedido.NotasFiscais.Add(std::move(nota));
        }
    }
    // The recipient was set first and goes last. The order frees its lists before its single
    // objects, notes ahead of ordered products, and each note is followed by its own two products
    // before the next note begins.
    EXPECT_EQ(gFreed, (std::vector<std::string>{"Pedido", "nf1", "nf1.p1", "nf1.p2", "nf2", "nf2.p1", "nf2.p2",
                                                "pedido.p", "Destinatario"}));
}

TEST(FiscalClasses, OwnedObjectsAreFreedWithTheirHolder) {
    gFreed.clear();
    {
        ProbeAquaviario aquaviario;
        auto mdfe = std::make_unique<ProbeMDFe>();
        (void)mdfe->TransportadoraEmitente.Set(std::make_unique<ProbeEmpresa>());
        (void)mdfe->DataAutorizacao.Set(std::make_unique<ProbeDateClasses>());
        (void)aquaviario.MDFe.Set(std::move(mdfe));
    }
    // The date was set after the carrier but is freed before it, so again the order of setting
    // plays no part. Each holder still precedes what it holds.
    EXPECT_EQ(gFreed, (std::vector<std::string>{"MDFeAquaviario", "MDFe", "DataAutorizacao", "TransportadoraEmitente"}));
}

TEST(FiscalClasses, WhatTheCTeDocumentsOwn) {
    // Owned fields: lists of objects, then objects (the dates and decimals among them).
    auto owned = [](const TTypeInfo* c) {
        // The first number counts the lists and the second the single owned fields.
        std::pair<size_t, size_t> n{0, 0};
        for (uint32_t i = 0; i < c->fieldCount; ++i) {
            const TFieldInfo& f = c->fields[i];
            // A list counts only when its items are objects, dates or decimals.
            // ProtocolosDePedidos, a list of ints, is therefore not among the six lists of CTe4.
            if (f.kind == TValueKind::List && (f.type->itemKind == TValueKind::Object || f.type->itemKind == TValueKind::DateTime ||
                                               f.type->itemKind == TValueKind::Decimal))
                ++n.first;
            if (f.kind == TValueKind::Object || f.kind == TValueKind::DateTime || f.kind == TValueKind::Decimal) ++n.second;
        }
        return n;
    };
    EXPECT_EQ(owned(WSCTe::CTe3::Info()), (std::pair<size_t, size_t>{11, 25}));
    EXPECT_EQ(owned(WSCTe::CTe4::Info()), (std::pair<size_t, size_t>{6, 37}));
    {
        // A full document frees cleanly, its list of ints included.
        WSCTe::CTe4 cte;
        Fill(cte, 2);
        // Confirms that the list of ints was really filled, so that the end of this block does
        // free a document with such a list in it.
        EXPECT_TRUE(cte.ProtocolosDePedidos.Specified());
    }
}

TEST(FiscalClasses, EveryClassWritesReadsAndRewritesTheSameBytes) {
    for (const auto& u : kUnitsClasses) {
        SCOPED_TRACE(u.name);
        // New registries for each unit, so that a class is written and read with the entries of
        // its own unit alone.
        Registries r(u.all);
        for (const TTypeInfo* c : r.Classes()) {
            vorna::test::WritesReadsAndRewritesTheSameBytes(c, r.types);
            // Fatal failures end only the helper in which they occur. The return stops the sweep
            // at the first class that fails, and the trace above names its unit.
            if (HasFatalFailure()) return;
        }
    }
}
