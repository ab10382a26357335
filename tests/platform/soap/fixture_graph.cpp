/*
 * Builds sample objects for the SOAP tests, with values picked to expose losses in conversion.
 * Leaves are created on their own and then moved into the holder, which owns them from then on;
 * the caller owns the returned holder.
 */
#include "tests/platform/soap/fixture_graph.h"

#include "platform/soap/XMLDoc.h"

namespace fixture {

std::unique_ptr<Fixture::Leaf2> NewLeaf(const std::string& name, int code) {
    auto leaf = std::make_unique<Fixture::Leaf2>();
    leaf->Nome.Set(name);
    leaf->Codigo.Set(code);
    return leaf;
}

std::unique_ptr<Fixture::Holder2> FilledHolder() {
    using namespace vorna::soap;
    auto h = std::make_unique<Fixture::Holder2>();
    h->Obrigatorio.value = "sempre";
    // The ampersand and angle brackets need escaping in XML, and the accented letter takes more
    // than one byte in UTF-8.
    h->Texto.Set("Olá & <mundo>");
    h->Numero.Set(-42);
    h->Curto.Set(-300);
    h->Byte.Set(255);
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change it.
    h->Longo.Set(9007199254740993LL);
    h->Real.Set(0.1);
    h->Flag.Set(true);
    (void)h->Quando.Set(MakeXSDateTime("2024-03-04T10:15:30.250-03:00"));
    (void)h->Valor.Set(MakeXSDecimal("123456789012345678901234.5678"));
    h->Tipo.Set(Fixture::TipoConta::Poupanca);
    h->TipoConta.Set(Fixture::TipoConta::Investimento);
    h->Qualquer.Set(vorna::Variant(7));
    // Starts with a zero byte, so code that stops at a terminator would lose the content.
    h->Corpo.Set({0x00, 0xFF, 0x10, 0x41});
    h->Doc.Set(IXMLDocument::Parse("<schema xmlns=\"urn:s\"><e a=\"1\">t</e></schema>"));
    (void)h->Folha.Set(NewLeaf("c", 3));
    auto derived = std::make_unique<Fixture::Leaf3>();
    derived->Nome.Set("d");
    derived->Extra.Set("x");
    (void)h->Outra.Set(std::move(derived));
    h->Folhas.Add(NewLeaf("a1", 1));
    h->Folhas.Add(NewLeaf("a2", 2));
    h->Mais.Add(NewLeaf("b1", 11));
    (void)h->Nomes.Set({"um", "dois"});
    h->Repetidos.Add(NewLeaf("r1", 21));
    h->Repetidos.Add(NewLeaf("r2", 22));
    h->Solto.Set("livre");
    (void)h->Tipos.Set({Fixture::TipoConta::Corrente, Fixture::TipoConta::Poupanca});
    return h;
}

}  // namespace fixture
