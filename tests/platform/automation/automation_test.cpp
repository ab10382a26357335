// Late-bound automation: objects created by ProgID from registered factories, their members by
// name, and the errors of an unregistered component or a member its server does not have.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/automation/Automation.h"
#include "support/gravador_automacao.h"

namespace vorna::test {
namespace {

// Runs f and hands back the message of the EOleError it raises. Any other exception type passes
// through and fails the test, and a call that raises nothing yields a text no test expects, so a
// missing error shows up as a mismatch.
std::string Erro(const std::function<void()>& f) {
    try {
        f();
    } catch (const EOleError& e) {
        return e.Message();
    }
    return "(nenhum erro)";
}

TEST(Automacao, AnUnregisteredProgIdRaisesTheServersError) {
    EXPECT_EQ(Erro([] { CreateOleObject("Teste.NaoExiste"); }), "Componente de automação não registrado: Teste.NaoExiste");
    {
        // The registration lasts as long as this object, so the inner block matters: once it
        // closes, the same ProgID must fail again below.
        TComponenteGravado componente("Teste.Componente");
        EXPECT_NE(CreateOleObject("Teste.Componente"), nullptr);
    }
    EXPECT_EQ(Erro([] { CreateOleObject("Teste.Componente"); }), "Componente de automação não registrado: Teste.Componente");
}

TEST(Automacao, EachCreationGivesANewObjectAndProgIdsIgnoreCase) {
    TComponenteGravado componente("Teste.Componente");
    auto a = CreateOleObject("teste.COMPONENTE");
    auto b = CreateOleObject("Teste.Componente");
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(componente.gravacao->criados, 2);
    a->SetProperty("Nome", Variant("A"));
    EXPECT_EQ(VarToStr(a->GetProperty("Nome")), "A");
    // Setting Nome on a must not reach b; a recorded object reads a property nobody set as empty
    // instead of raising.
    EXPECT_TRUE(b->GetProperty("Nome").IsEmpty());

    // Registering again replaces the factory.
    int outros = 0;
    // The factory keeps a reference to the local outros, so it must not run after this test ends.
    RegisterAutomationFactory("Teste.Componente", [&outros] {
        ++outros;
        return std::make_unique<TAutomationObject>();
    });
    CreateOleObject("Teste.Componente");
    EXPECT_EQ(outros, 1);
    // Still 2: the third creation went to the new factory alone.
    EXPECT_EQ(componente.gravacao->criados, 2);
}

TEST(Automacao, ChildrenAndCollectionItemsBelongToTheirParent) {
    TComponenteGravado componente("Teste.Componente");
    auto raiz = CreateOleObject("Teste.Componente");
    // The parent owns its children, so raiz must outlive the references smtp and lista.
    TAutomationObject& smtp = raiz->Object("Padroes").Object("SMTP");
    smtp.SetProperty("Porta", Variant(25));
    EXPECT_EQ(&raiz->Object("Padroes").Object("SMTP"), &smtp);   // the same child each time
    TAutomationObject& lista = raiz->Object("Documentos");
    lista.Clear();
    lista.Add().SetProperty("Numero", Variant("1"));
    lista.Add().SetProperty("Numero", Variant("2"));
    raiz->Invoke("Imprime");
    // The log is compared entry by entry, in call order. Each path is built from the root down,
    // and items count from 0, so the second Add's Numero is Documentos[1].Numero. Fetching a child
    // with Object leaves no entry, and the integer 25 is logged as text.
    const std::vector<TChamadaAutomacao> esperadas{
        {"Padroes.SMTP.Porta", "set", "25"}, {"Documentos", "clear", ""},           {"Documentos", "add", ""},
        {"Documentos[0].Numero", "set", "1"}, {"Documentos", "add", ""},            {"Documentos[1].Numero", "set", "2"},
        {"Imprime", "invoke", ""}};
    EXPECT_EQ(componente.gravacao->chamadas, esperadas);
}

TEST(Automacao, MembersAServerDoesNotHaveRaiseNamingThem) {
    // A plain TAutomationObject has no members of its own, so each access below raises.
    RegisterAutomationFactory("Teste.Vazio", [] { return std::make_unique<TAutomationObject>(); });
    auto o = CreateOleObject("Teste.Vazio");
    EXPECT_EQ(Erro([&] { o->GetProperty("Cor"); }), "Membro de automação desconhecido: Cor");
    EXPECT_EQ(Erro([&] { o->SetProperty("Cor", Variant(1)); }), "Membro de automação desconhecido: Cor");
    EXPECT_EQ(Erro([&] { o->Invoke("Pinta"); }), "Membro de automação desconhecido: Pinta");
    EXPECT_EQ(Erro([&] { o->Object("Filho"); }), "Membro de automação desconhecido: Filho");
    // Clear and Add take no member name, so the message carries the method's own.
    EXPECT_EQ(Erro([&] { o->Clear(); }), "Membro de automação desconhecido: Clear");
    EXPECT_EQ(Erro([&] { o->Add(); }), "Membro de automação desconhecido: Add");
    // Registered directly, without a TComponenteGravado, so it has to be removed by hand or it
    // would stay for later tests in the same process.
    UnregisterAutomationFactory("Teste.Vazio");

    // A refused value reaches the caller as the server raised it.
    TComponenteGravado componente("Teste.Componente");
    // Maps a member's name to the error raised when it is set.
    componente.gravacao->recusas["Codigo"] = "Valor inválido para Codigo";
    auto g = CreateOleObject("Teste.Componente");
    EXPECT_EQ(Erro([&] { g->SetProperty("Codigo", Variant("x")); }), "Valor inválido para Codigo");
    // A refused set leaves no entry in the log.
    EXPECT_TRUE(componente.gravacao->chamadas.empty());
}

}  // namespace
}  // namespace vorna::test
