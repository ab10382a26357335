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
#include "services/other/WSMDFe.h"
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
    explicit Registries(RegisterFn all) { all(types, inv); }
    std::vector<const TTypeInfo*> Classes() const {
        std::vector<const TTypeInfo*> out;
        for (const auto& e : types.Entries())
            if (e.isClass) out.push_back(e.info);
        return out;
    }
};

const struct {
    const char* name;
    RegisterFn all;
} kUnits[] = {
    {"WSMDFe", &WSMDFe::RegisterAll},
};

bool IsValueKind(TValueKind k) {
    return k != TValueKind::String && k != TValueKind::Object && k != TValueKind::List;
}

std::vector<std::string> gFreed;

}  // namespace

TEST(FiscalClasses, FieldShapes) {
    const struct {
        const TTypeInfo* cls;
        uint32_t count;
        const char* first;
        const char* last;
    } shapes[] = {
        {WSMDFe::Veiculo2::Info(), 54, "Anexos", "XTexto"},
        {WSMDFe::Pessoa2::Info(), 43, "AdicionarComoOutroEndereco", "TipoPessoa"},
        {WSMDFe::Motorista2::Info(), 30, "Ativo", "tipoMotorista"},
        {WSMDFe::MDFe2::Info(), 16, "Chave", "XMLAutorizacao"},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.cls->name);
        ASSERT_EQ(s.cls->fieldCount, s.count);
        EXPECT_STREQ(s.cls->fields[0].name, s.first);
        EXPECT_STREQ(s.cls->fields[s.count - 1].name, s.last);
    }
    // Fields stand in the byte order of their names, capitals first; every one is optional.
    Registries r(&WSMDFe::RegisterAll);
    std::set<std::string> valueNils;
    for (const TTypeInfo* c : r.Classes()) {
        if (c->base || std::string(c->name).rfind("Retorno", 0) == 0) continue;
        for (uint32_t i = 0; i < c->fieldCount; ++i) {
            SCOPED_TRACE(std::string(c->name) + "." + c->fields[i].name);
            EXPECT_NE(c->fields[i].flags & xoOpt, 0);
            if (i > 0) {
                EXPECT_LT(std::string(c->fields[i - 1].name), std::string(c->fields[i].name));
            }
            if (IsValueKind(c->fields[i].kind) && c->fields[i].kind != TValueKind::DateTime &&
                c->fields[i].kind != TValueKind::Decimal && (c->fields[i].flags & xoNil))
                valueNils.insert(std::string(c->name) + "." + c->fields[i].name);
        }
    }
    EXPECT_EQ(valueNils, (std::set<std::string>{
                             "Empresa3.OptanteSimplesNacional", "DivisaoCapacidadeModeloVeicular2.Coluna",
                             "DivisaoCapacidadeModeloVeicular2.Piso", "ValePedagio2.TipoCompra",
                             "Empresa4.Ativo", "Pessoa2.ExigeAgendamento", "Pessoa2.GerarCIOT",
                             "Pessoa2.IndicadorIE", "Pessoa2.NaoEObrigatorioInformarNfeNaColeta",
                             "Pessoa2.NaoExigePreenchimentoDeChecklistEntrega", "Pessoa2.TipoFavorecidoCIOT",
                             "Pessoa2.TipoPagamentoCIOT", "Veiculo2.PossuiTagValePedagio",
                             "Veiculo2.TipoTagValePedagio", "Porto2.DiasAntesDoPodParaEnvioDaDocumentacao",
                             "Motorista2.Ativo", "Motorista2.Escolaridade", "Motorista2.EstadoCivil",
                             "Motorista2.OrgaoEmissorRG"}));
    // A field typed by a class of this unit holds that class, whatever its XML name.
    const TTypeInfo* mdfe = WSMDFe::MDFe2::Info();
    EXPECT_EQ(mdfe->fields[11].type, WSMDFe::Empresa4::Info());   // TransportadoraEmitente
    EXPECT_EQ(WSMDFe::MDFeAquaviario2::Info()->fields[8].type, WSMDFe::Empresa3::Info());
}

TEST(FiscalClasses, WhatPartlySetObjectsWrite) {
    Registries r(&WSMDFe::RegisterAll);
    WSMDFe::Pessoa2 pessoa;
    pessoa.CPFCNPJ.Set("12345678909");
    EXPECT_EQ(ChildNames(ObjectToXML(pessoa, r.types)), (std::vector<std::string>{"ns1:CPFCNPJ"}));

    WSMDFe::Veiculo2 veiculo;
    veiculo.Ativo.Set(false);
    const std::string v = ObjectToXML(veiculo, r.types);
    EXPECT_NE(v.find(">false</ns1:Ativo>"), std::string::npos) << v;

    WSMDFe::MDFeManual2 manual;
    (void)manual.ProtocolosDasCargas.Set({7, 8});
    const std::string m = ObjectToXML(manual, r.types);
    EXPECT_EQ(ChildNames(m), (std::vector<std::string>{"ns1:ProtocolosDasCargas"}));
    EXPECT_NE(m.find(">7</"), std::string::npos) << m;
    EXPECT_NE(m.find(":int>8</"), std::string::npos) << m;

    WSMDFe::DadosBancarios2 conta;
    conta.TipoContaBanco.Set(WSMDFe::TipoContaBanco::Poupanca);
    const std::string c = ObjectToXML(conta, r.types);
    EXPECT_NE(c.find(">Poupança</"), std::string::npos) << c;
    WSMDFe::Navio2 navio;
    navio.TipoEmbarcacao.Set(static_cast<WSMDFe::TipoEmbarcacao>(50));
    const std::string n = ObjectToXML(navio, r.types);
    EXPECT_NE(n.find(">LançamentoDeLinhas</"), std::string::npos) << n;
}

namespace {

// A vehicle with two trailers and a driver, built alike from any unit's classes.
template <class Veiculo, class Motorista> std::unique_ptr<Veiculo> Truck() {
    auto v = std::make_unique<Veiculo>();
    v->Placa.Set("ABC1D23");
    v->Ativo.Set(false);
    v->Tara.Set(7200);
    v->TipoVeiculo.Set(decltype(v->TipoVeiculo.Get())(0));
    for (const char* plate : {"REB0001", "REB0002"}) {
        auto trailer = std::make_unique<Veiculo>();
        trailer->Placa.Set(plate);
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
    const std::string fromCargo = ObjectToXML(*Truck<WSCargas::Veiculo4, WSCargas::Motorista6>(), cargo.types);
    const std::string fromMdfe = ObjectToXML(*Truck<WSMDFe::Veiculo2, WSMDFe::Motorista2>(), mdfe.types);
    EXPECT_EQ(fromMdfe, fromCargo);
    EXPECT_NE(fromMdfe.find("REB0002"), std::string::npos);
}

namespace {

class ProbeAquaviario : public WSMDFe::MDFeAquaviario2 {
public:
    ~ProbeAquaviario() override { gFreed.push_back("MDFeAquaviario"); }
};
class ProbeMDFe : public WSMDFe::MDFe2 {
public:
    ~ProbeMDFe() override { gFreed.push_back("MDFe"); }
};
class ProbeDate : public TXSDateTime {
public:
    ~ProbeDate() override { gFreed.push_back("DataAutorizacao"); }
};
class ProbeEmpresa : public WSMDFe::Empresa4 {
public:
    ~ProbeEmpresa() override { gFreed.push_back("TransportadoraEmitente"); }
};

}  // namespace

TEST(FiscalClasses, OwnedObjectsAreFreedWithTheirHolder) {
    gFreed.clear();
    {
        ProbeAquaviario aquaviario;
        auto mdfe = std::make_unique<ProbeMDFe>();
        (void)mdfe->TransportadoraEmitente.Set(std::make_unique<ProbeEmpresa>());
        (void)mdfe->DataAutorizacao.Set(std::make_unique<ProbeDate>());
        (void)aquaviario.MDFe.Set(std::move(mdfe));
    }
    EXPECT_EQ(gFreed, (std::vector<std::string>{"MDFeAquaviario", "MDFe", "DataAutorizacao", "TransportadoraEmitente"}));
}

TEST(FiscalClasses, EveryClassWritesReadsAndRewritesTheSameBytes) {
    for (const auto& u : kUnits) {
        SCOPED_TRACE(u.name);
        Registries r(u.all);
        for (const TTypeInfo* c : r.Classes()) {
            SCOPED_TRACE(c->name);
            std::unique_ptr<TRemotable> obj = c->create();
            Fill(*obj, 2);
            const std::string first = ObjectToXML(*obj, r.types);
            std::unique_ptr<TRemotable> back = XMLToObject(first, r.types);
            ASSERT_EQ(ObjectToXML(*back, r.types), first);
        }
    }
}
