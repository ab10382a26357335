// The cargo classes: their shape (chain, fields, flags), what they write when new or partly set,
// what they free, and a sweep over every class with every field filled.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/ObjectXml.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XMLDoc.h"
#include "platform/soap/XSTypes.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/WSCargasTypes.h"
#include "support/remotable_fill.h"

using namespace vorna::soap;
using vorna::test::ChildNames;
using vorna::test::FieldsOf;
using vorna::test::Fill;

namespace {

// A fresh pair of registries per test, filled in the constructor by the full registration, so no
// test depends on what the library's own load left in the global ones.
struct Registries {
    TRemotableTypeRegistry types;
    TInvokableClassRegistry inv;
    Registries() { WSCargas::RegisterAll(types, inv); }
    // Filters the type entries down to classes and keeps their registration order. Element
    // classes, which have a base, come back along with the plain ones, so callers that treat the
    // two differently must look at base.
    std::vector<const TTypeInfo*> Classes() const {
        std::vector<const TTypeInfo*> out;
        for (const auto& e : types.Entries())
            if (e.isClass) out.push_back(e.info);
        return out;
    }
};

// Written by the probe destructors below as each object dies, so its order is the order of
// destruction. It outlives a scenario and has to be cleared before each one.
std::vector<std::string> gFreed;

}  // namespace

// Walks every registered class through its type information and a created object, totals the
// fields, then pins a few chosen classes, names and enumerations.
TEST(CargasClasses, ChainsAndFields) {
    Registries r;
    size_t fields = 0, opt = 0, elements = 0;
    std::set<std::string> withRequired;
    for (const TTypeInfo* c : r.Classes()) {
        SCOPED_TRACE(c->name);
        std::unique_ptr<TRemotable> obj = c->create();
        EXPECT_STREQ(obj->ClassName(), c->name);
        // A class with a base is an element class: it adds no fields of its own, and its base must
        // be the root of the chain, so inheritance is one level deep. The continue keeps it away
        // from the TRemotable parent check, which holds only for classes without a base.
        if (c->base) {
            ++elements;
            EXPECT_EQ(c->fieldCount, 0u);
            EXPECT_EQ(c->base->base, nullptr);
            EXPECT_TRUE(obj->InheritsFrom(c->base->name));
            continue;
        }
        EXPECT_STREQ(c->classInfo()->parent->name, "TRemotable");
        for (uint32_t i = 0; i < c->fieldCount; ++i) {
            ++fields;
            // A field without xoOpt counts as required. The totals below leave 2203 - 2147 = 56
            // required fields, and the set reduces them to the 10 classes that own them.
            if (c->fields[i].flags & xoOpt) ++opt;
            else withRequired.insert(c->name);
        }
    }
    EXPECT_EQ(elements, 234u);
    EXPECT_EQ(fields, 2203u);
    EXPECT_EQ(opt, 2147u);
    EXPECT_EQ(withRequired.size(), 10u);
    EXPECT_TRUE(withRequired.count("Booking2") && withRequired.count("BookingStatus2"));

    const struct {
        const TTypeInfo* cls;
        uint32_t count;
        const char* first;
        const char* last;
    } shapes[] = {
        {WSCargas::CargaIntegracao2::Info(), 269, "AcondicionamentoCarga", "ZonaTransporte"},
        {WSCargas::CTe4::Info(), 127, nullptr, nullptr},
        {WSCargas::NotaFiscal5::Info(), 90, nullptr, nullptr},
        {WSCargas::Pedido7::Info(), 88, nullptr, nullptr},
        {WSCargas::Veiculo4::Info(), 54, "Anexos", "XTexto"},
        {WSCargas::BookingPortageFreight2::Info(), 18, "BookingDate", "DraftDeadline"},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.cls->name);
        EXPECT_EQ(s.cls->fieldCount, s.count);
        // A null first name means that only the field count is pinned for that class.
        if (s.first) {
            EXPECT_STREQ(s.cls->fields[0].name, s.first);
            EXPECT_STREQ(s.cls->fields[s.cls->fieldCount - 1].name, s.last);
        }
    }
    // Compares the whole flag value, so an extra flag on this field fails as surely as a missing
    // one.
    EXPECT_EQ(WSCargas::CargaIntegracao2::Info()->fields[0].flags, xoOpt | xoNil);

    // Field names are pooled over all classes. The spellings looked up are the ones in the type
    // tables, so tidying one of them there breaks this check.
    std::set<std::string> names;
    for (const TTypeInfo* c : r.Classes())
        for (uint32_t i = 0; i < c->fieldCount; ++i) names.insert(c->fields[i].name);
    for (const char* n : {"DencidadeProduto", "InticativoRetencaoIss", "PortOfoadingLocation", "CodigoIntegradao",
                          "UsuarioDazezidududad", "rotaSemFrete"})
        EXPECT_TRUE(names.count(n)) << n;

    EXPECT_EQ(WSCargas::ti::TipoIntegracao.valueCount, 117u);
    EXPECT_STREQ(WSCargas::ti::TipoIntegracao.values[0], "NaoInformada");
    EXPECT_STREQ(WSCargas::ti::TipoIntegracao.values[116], "Deca");
    EXPECT_EQ(WSCargas::ti::TipoEmbarcacao.valueCount, 56u);
    // The 56 repeats the count checked just above; the two must change together.
    std::set<std::string> embarcacao(WSCargas::ti::TipoEmbarcacao.values, WSCargas::ti::TipoEmbarcacao.values + 56);
    EXPECT_TRUE(embarcacao.count("LançamentoDeLinhas"));
    EXPECT_EQ(WSCargas::ti::DiaSemana.valueCount, 0u);
}

// A new Booking2 writes its eight children although nothing was set: empty elements, zeros and
// three nils, of which Container is one. An optional field left unset writes nothing, as the
// second object shows.
TEST(CargasClasses, WhatNewAndPartlySetObjectsWrite) {
    Registries r;
    const std::string booking = ObjectToXML(WSCargas::Booking2(), r.types);
    const std::vector<std::string> children = ChildNames(booking);
    EXPECT_EQ(children, (std::vector<std::string>{"ns1:ProtocolReferenceIntegration", "ns1:ClientReference",
                                                  "ns1:Reference", "ns1:ModeOfTransport", "ns1:TypeOfTransport",
                                                  "ns1:Status", "ns1:Portage", "ns1:Container"}));
    const std::string b = booking;
    EXPECT_NE(b.find("<ns1:ProtocolReferenceIntegration/><ns1:ClientReference/>"), std::string::npos) << b;
    EXPECT_NE(b.find(">0</ns1:ModeOfTransport><ns1:TypeOfTransport>0</ns1:TypeOfTransport>"), std::string::npos) << b;
    EXPECT_NE(b.find("<ns1:Container xsi:nil=\"true\"/></ns1:Booking>"), std::string::npos) << b;
    size_t nils = 0;
    // Stepping p past the start of each match makes the next search find the following one; the
    // loop ends when find returns npos.
    for (size_t p = 0; (p = b.find("xsi:nil=\"true\"", p)) != std::string::npos; ++p) ++nils;
    EXPECT_EQ(nils, 3u);

    WSCargas::RetornoOfboolean2 ret;
    ret.Status.Set(true);
    EXPECT_EQ(ChildNames(ObjectToXML(ret, r.types)), (std::vector<std::string>{"ns1:Status"}));
}

namespace {

// The destructor body logs the tag before the base destructor runs, so a holder is recorded ahead
// of whatever its base part frees.
class ProbeCarregamento : public WSCargas::Carregamento3 {
public:
    explicit ProbeCarregamento(std::string t) : tag_(std::move(t)) {}
    ~ProbeCarregamento() override { gFreed.push_back(tag_); }
    std::string tag_;
};
class ProbePage : public WSCargas::PaginacaoOfCarregamentoYCIsJlsP2 {
public:
    ~ProbePage() override { gFreed.push_back("page"); }
};
class ProbeDate : public TXSDateTime {
public:
    explicit ProbeDate(std::string t) : tag_(std::move(t)) {}
    ~ProbeDate() override { gFreed.push_back(tag_); }
    std::string tag_;
};

}  // namespace

// Follows ownership through the destruction log, first down a nested wrapper, page and list, then
// across a replaced field.
TEST(CargasClasses, OwnedObjectsAreFreedWithTheirHolder) {
    gFreed.clear();
    {
        WSCargas::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2 wrapper;
        auto page = std::make_unique<ProbePage>();
        page->Itens.Add(std::make_unique<ProbeCarregamento>("c1"));
        // A null item is a legal list entry; it must neither stop the later items from being freed
        // nor add to the log.
        page->Itens.Add(nullptr);
        page->Itens.Add(std::make_unique<ProbeCarregamento>("c2"));
        // Set returns the object it displaces, which is null on the first assignment.
        EXPECT_EQ(wrapper.Objeto.Set(std::move(page)), nullptr);
    }
    EXPECT_EQ(gFreed, (std::vector<std::string>{"page", "c1", "c2"}));

    gFreed.clear();
    {
        WSCargas::BookingPortageFreight2 freight;
        (void)freight.BookingDate.Set(std::make_unique<ProbeDate>("booking"));
        (void)freight.DraftDeadline.Set(std::make_unique<ProbeDate>("draft"));
        // Replacing a value passes the old object back to the caller, who now owns it. Since first
        // is declared after freight, it is destroyed before it: the log gets booking from first,
        // then second and draft from freight's fields.
        std::unique_ptr<TXSDateTime> first = freight.BookingDate.Set(std::make_unique<ProbeDate>("second"));
        EXPECT_EQ(static_cast<ProbeDate*>(first.get())->tag_, "booking");   // handed back, not leaked
    }
    EXPECT_EQ(gFreed, (std::vector<std::string>{"booking", "second", "draft"}));
}

// Sweeps the 234 plain and 234 element classes, 468 in all, through one shared helper.
TEST(CargasClasses, EveryClassWritesReadsAndRewritesTheSameBytes) {
    Registries r;
    size_t swept = 0;
    for (const TTypeInfo* c : r.Classes()) {
        vorna::test::WritesReadsAndRewritesTheSameBytes(c, r.types);
        // A fatal assertion inside the helper leaves only the helper, so the loop has to check for
        // it and stop by itself.
        if (HasFatalFailure()) return;
        ++swept;
    }
    EXPECT_EQ(swept, 468u);
}

// The enumeration's value table is empty, so even a default value has no name to write and the
// conversion must throw, naming the enumeration in its message.
TEST(CargasClasses, DiaSemanaHasNoKnownValues) {
    Registries r;
    WSCargas::CargaIntegracao2 carga;
    (void)carga.DiasRestricaoEntrega.Set({WSCargas::DiaSemana{}});
    try {
        ObjectToXML(carga, r.types);
        // Reached only if nothing was thrown. FAIL records the failure and returns, so the handler
        // below does not see it.
        FAIL() << "a DiaSemana value was written";
    } catch (const ESOAPDomConvertError& e) {
        EXPECT_NE(e.Message().find("enumeration DiaSemana"), std::string::npos) << e.Message();
    }
}
