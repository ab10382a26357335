// The sweep over the library's screens: every form class opened as its entry point or its caller
// opens it, on the host database with the demo data, drawn by the view under Qt's offscreen
// platform and held to the rules of tests/ui/revisao.h. The routes run once for the program. A
// finding the table of known findings does not hold fails, and so does a known finding no longer
// seen. With VORNA_TELAS_REVISAO set, each drawing also goes to
// build/.../telas-revisao/<subsystem of the form>/<form>[-<page>].png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Library.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "host/api/HostConnection.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "tests/support/paths.h"
#include "tests/ui/revisao.h"
#include "tests/ui/rotas.h"

namespace vorna::test {
namespace {

// The paying banks of the modality editor's router, registered for electronic payments as an
// administrator registers them in the bank register (the demo registers only those its jobs pay).
constexpr const char* kBancosPagadores[][2] = {
    {"1", "Banco do Brasil"}, {"33", "Santander"}, {"41", "Banrisul"}, {"237", "Bradesco"}, {"341", "Itaú"},
    {"356", "Banco Real"}, {"399", "HSBC"}, {"409", "Unibanco"}, {"422", "Safra"}, {"637", "Sofisa"},
    {"745", "Citibank"}, {"756", "Sicoob"},
};

void RegistraBancosPagadores(TDbConnection& c) {
    for (const auto& [codigo, nome] : kBancosPagadores) {
        c.Execute(std::string("insert into vorna_fin.banco (codigo_banco, nome) select ") + codigo + ", '" + nome +
                  "' from dual where not exists (select 1 from vorna_fin.banco where codigo_banco = " + codigo + ")");
        c.Execute(std::string("update vorna_fin.banco set remessa_pagamento_eletronico = nvl(remessa_pagamento_eletronico, "
                              "'ex_gera_pagamento_eletronico_cnab240'), leiaute_pagfor = nvl(leiaute_pagfor, 'CNAB 240')"
                              " where codigo_banco = ") + codigo);
    }
}

// What the sweep saw: every route run once for the program.
struct TVarredura {
    std::vector<std::string> falhas;                 // routes that went wrong
    std::map<std::string, std::string> abertas;      // form class -> the route that drew it
    std::vector<TAchado> achados;
};

// Where the pictures of a form class go, when they are asked for.
std::string PastaDe(const std::string& classe) {
    if (!std::getenv("VORNA_TELAS_REVISAO")) return {};
    std::string subsistema = "outros";
    for (const TClasseTela& c : ClassesTela())
        if (classe == c.classe) subsistema = c.subsistema;
    return (std::filesystem::path(kBinDir).parent_path() / "telas-revisao" / subsistema).string();
}

const TVarredura& Varredura() {
    static const TVarredura v = [] {
        TVarredura out;
        std::set<std::string> desenhadas;
        for (const TRota& r : Rotas()) {
            TRevisor revisor(PastaDe, desenhadas);
            try {
                r.percorre(revisor);
            } catch (const std::exception& e) {
                out.falhas.push_back(r.subsistema + "/" + r.nome + " raised: " + e.what());
            }
            if (revisor.Failed()) out.falhas.push_back(r.subsistema + "/" + r.nome + " went wrong: " + revisor.Failure());
            if (revisor.Telas().empty()) out.falhas.push_back(r.subsistema + "/" + r.nome + " drew no form");
            for (const std::string& c : revisor.Classes()) out.abertas.emplace(c, r.nome);
            std::printf("[telas] %s/%s: %zu desenho(s)\n", r.subsistema.c_str(), r.nome.c_str(), revisor.Telas().size());
            out.achados.insert(out.achados.end(), revisor.Achados().begin(), revisor.Achados().end());
        }
        return out;
    }();
    return v;
}

// A known finding names the screen (or, ending in "*", the screens that begin so), the control
// (or "*": any) and the rule.
bool Cobre(const TAchadoConhecido& k, const TAchado& a) {
    const std::string tela = k.tela;
    const bool telaOk = !tela.empty() && tela.back() == '*' ? a.tela.rfind(tela.substr(0, tela.size() - 1), 0) == 0 : a.tela == tela;
    return telaOk && a.regra == k.regra && (std::string(k.controle) == "*" || a.controle == k.controle);
}

// The demo's database, built once for the program, with the session of the demo host (company 1,
// user VORNA), the paying banks registered and the library attached.
class Telas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (banco_) return;
        ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
        banco_ = new THostDatabase(OpenHostDatabase(":memory:"));
        TDbConnection& c = *banco_->connection;
        RunSqlFolder(c, HostDemoFolder());
        RegistraBancosPagadores(c);
        c.SetUserName("VORNA", 100);
        SetHostSessionCompany(c, 1);
        WriteSessionRows(c, {});
        handle_ = new VornaHostConnection(MakeHostConnection(c));
        DBSync(handle_);
    }

    static THostDatabase* banco_;
    static VornaHostConnection* handle_;
};

THostDatabase* Telas::banco_ = nullptr;
VornaHostConnection* Telas::handle_ = nullptr;

TEST_F(Telas, EveryRouteOpensItsScreens) {
    for (const std::string& f : Varredura().falhas) ADD_FAILURE() << "the route " << f;
}

// Each drawing holds to the rules, but for the findings of the table, each with its reason; a
// known finding no longer seen fails too, so that the table stays true.
TEST_F(Telas, EveryDrawnControlKeepsTheRules) {
    std::set<TAchado> vistos(Varredura().achados.begin(), Varredura().achados.end());
    std::set<const TAchadoConhecido*> usados;
    for (const TAchado& a : vistos) {
        const auto& conhecidos = AchadosConhecidos();
        auto k = std::find_if(conhecidos.begin(), conhecidos.end(), [&](const TAchadoConhecido& c) { return Cobre(c, a); });
        if (k == conhecidos.end()) {
            ADD_FAILURE() << Texto(a);
            continue;
        }
        usados.insert(&*k);
        std::printf("[telas] conhecido: %s — %s\n", Texto(a).c_str(), k->motivo);
    }
    for (const TAchadoConhecido& k : AchadosConhecidos())
        if (!usados.count(&k))
            ADD_FAILURE() << "a known finding is no longer seen (take it out of the table): " << k.tela << " / " << k.controle
                          << ": " << k.regra;
}

// Every form class of the table was drawn by some route, or the table says why no route opens it;
// a form drawn that the table does not list fails too.
TEST_F(Telas, EveryFormClassIsSweptOrSaysWhyNot) {
    const TVarredura& v = Varredura();
    std::map<std::string, int> porSubsistema;
    std::set<std::string> listadas;
    for (const TClasseTela& c : ClassesTela()) {
        listadas.insert(c.classe);
        const bool aberta = v.abertas.count(c.classe) > 0;
        if (c.motivo) {
            std::printf("[telas] não aberta: %s/%s: %s\n", c.subsistema, c.classe, c.motivo);
            EXPECT_FALSE(aberta) << c.classe << " is drawn by " << v.abertas.at(c.classe) << ": take its reason out of the table";
        } else {
            EXPECT_TRUE(aberta) << c.classe << " (" << c.subsistema << ") was drawn by no route";
            if (aberta) ++porSubsistema[c.subsistema];
        }
    }
    for (const auto& [classe, rota] : v.abertas)
        EXPECT_TRUE(listadas.count(classe)) << classe << " (drawn by " << rota << ") is missing from the table of form classes";
    for (const auto& [s, n] : porSubsistema) std::printf("[telas] %s: %d classe(s) de formulário varrida(s)\n", s.c_str(), n);
}

}  // namespace
}  // namespace vorna::test
