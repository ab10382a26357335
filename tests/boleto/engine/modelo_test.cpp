// The title model, its list and the bank registry.
#include <gtest/gtest.h>

#include <algorithm>

#include "Titulos.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

using namespace vorna;
using teste::Mensagem;
using teste::GarantirBancos;

namespace {

// Checks the data side of the engine: the bank code value, the registry that maps a code to a bank
// class, the title with its address parts, and the list that owns titles. A code is normalised
// first and the class is then looked up by it, which is how a name is found or refused. Copying is
// selective, and the list's Add follows the same rule as Assign, while Insert and SetItems take
// over the object itself. Tests that need bank classes call GarantirBancos beforehand.
TEST(TkvBanco, CodigoIsNormalisedToThreeDigits) {
    struct Caso { const char* escrito; const char* codigo; const char* digito; };
    // Blanks go, short codes gain zeros on the left, long ones keep their last three characters,
    // and zero alone counts as no bank. The digit is modulo 11 over the normalised code: 041 sums
    // 1*2 + 4*3 = 14, remainder 3, digit 8; 345 sums 34, remainder 1, and the resulting 10 is
    // written as 0.
    const Caso casos[] = {
        {"41", "041", "8"}, {"12345", "345", "0"}, {" 237 ", "237", "2"}, {"0", "", ""}, {"00", "", ""},
        {"", "", ""}, {"001", "001", "9"}, {"104", "104", "0"}, {"341", "341", "7"}, {"748", "748", "0"},
    };
    for (const auto& c : casos) {
        TkvBanco b;
        b.SetCodigo(c.escrito);
        EXPECT_EQ(b.Codigo(), c.codigo) << c.escrito;
        EXPECT_EQ(b.Digito(), c.digito) << c.escrito;
    }
}

TEST(TkvBanco, NomeComesFromTheBankClass) {
    GarantirBancos();
    TkvBanco b;
    b.SetCodigo("212");
    // The leading blank is part of the expected name; trimming it would fail here.
    EXPECT_EQ(b.Nome(), " Banco Original S/A");
    b.SetCodigo("341");
    EXPECT_EQ(b.Nome(), "Banco Itaú S.A.");
    b.SetCodigo("999");
    EXPECT_EQ(Mensagem([&] { (void)b.Nome(); }), "O banco 999 não está disponível");
    b.SetCodigo("");
    // An empty code is padded to 000 in the message, though Codigo itself stays empty.
    EXPECT_EQ(Mensagem([&] { (void)b.Nome(); }), "O banco 000 não está disponível");
}

TEST(Registry, HoldsExactlyTheTwentyEightBanksInStartUpOrder) {
    GarantirBancos();
    kvCobrancaInitialization();   // a second call changes nothing
    std::vector<std::string> bancos;
    // The registry can hold classes of other kinds, so only the bank names are compared, in the
    // order they were registered.
    for (const auto& n : RegisteredClassNames())
        if (StartsText("TkvBanco", n)) bancos.push_back(n);
    const std::vector<std::string> esperado = {
        "TkvBanco707", "TkvBanco237", "TkvBanco001", "TkvBanco004", "TkvBanco275", "TkvBanco356", "TkvBanco033",
        "TkvBanco341", "TkvBanco453", "TkvBanco422", "TkvBanco399", "TkvBanco479", "TkvBanco409", "TkvBanco347",
        "TkvBanco653", "TkvBanco745", "TkvBanco748", "TkvBanco756", "TkvBanco104", "TkvBanco246", "TkvBanco212",
        "TkvBanco643", "TkvBanco224", "TkvBanco021", "TkvBanco604", "TkvBanco329", "TkvBanco457", "TkvBanco094"};
    EXPECT_EQ(bancos, esperado);
    for (const auto& n : esperado) {
        auto obj = CreateRegistered(n);
        ASSERT_NE(obj, nullptr) << n;
        EXPECT_STREQ(obj->ClassName(), n.c_str());
        EXPECT_TRUE(obj->InheritsFrom("TPersistent"));
        // The bank classes share the prefix TkvBanco with the class that holds a title's bank
        // code, but do not descend from it.
        EXPECT_FALSE(obj->InheritsFrom("TkvBanco"));
    }
    // An unknown code gives null here instead of raising; the callers turn that into their own
    // message.
    EXPECT_EQ(CriarClasseBanco("229"), nullptr);
}

TEST(TkvTitulo, NewTitleHasTheDefaults) {
    TkvTitulo t;
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_FALSE(t.Cedente.Cedente7posicoes);
    EXPECT_EQ(t.DataVencimento, 0);
    EXPECT_EQ(t.ValorDocumento, Currency(0));
    EXPECT_EQ(t.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
}

// The numbers are fixed because a value inserted or moved shifts every later one. The remittance
// occurrences checked here end at 13 and the return ones start at 14, so one more remittance value
// would renumber the returns.
TEST(TkvTitulo, EnumerationsKeepTheirOrdinals) {
    EXPECT_EQ(static_cast<int>(edDuplicataMercantil), 9);
    EXPECT_EQ(static_cast<int>(edDuplicataMercantialIndicacao), 10);
    EXPECT_EQ(static_cast<int>(edOutros), 25);
    EXPECT_EQ(static_cast<int>(edWarrant), 30);
    EXPECT_EQ(static_cast<int>(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(static_cast<int>(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(static_cast<int>(toRetornoDebitoTarifas), 68);
    EXPECT_EQ(static_cast<int>(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(static_cast<int>(ebBancoNaoReemite), 3);
    EXPECT_EQ(static_cast<int>(tmOutro), 4);
}

TEST(TkvEndereco, EstadoAndCEPKeepTheirFirstCharacters) {
    TkvEndereco e;
    // Text that is too long is cut without an error: the third letter and the ninth digit are
    // dropped.
    e.SetEstado("SPX");
    e.SetCEP("013101009");
    EXPECT_EQ(e.Estado(), "SP");
    EXPECT_EQ(e.CEP(), "01310100");
}

// A title with every field the copy must carry, and the ones it must leave behind.
std::unique_ptr<TkvTitulo> TituloPreenchido() {
    // The shared fixture already supplies the number 123456, the branch 1234 and the agreement
    // 123456, which the copy test expects although they are not set here.
    auto t = teste::TituloCompleto("104");
    t->SetName("kvBoleto");
    t->Tag = 7;
    t->TipoOcorrencia = toRemessaBaixar;
    t->OcorrenciaOriginal = "02";
    t->SeuNumero = "77";
    t->DataJuliana = "1005";
    t->ChaveASBACE = "X";
    t->ValorDesconto = Currency(3);
    t->Instrucoes.Add("linha 1");
    t->Sacado.Nome = "Maria";
    t->Sacado.Endereco.SetCEP("01310100");
    t->Cedente.IdentificacaoEmpresa = "ID";
    t->Cedente.Cedente7posicoes = true;
    t->Cedente.ContaBancaria.BancoCorrespondente = "422";
    t->Cedente.ContaBancaria.CIP = "130";
    t->Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    t->GeraObsevacaoPadraoVariaveis = 1;
    return t;
}

TEST(TkvTitulo, AssignCopiesAllButTheFieldsItMustLeave) {
    auto origem = TituloPreenchido();
    // A new title has these fields empty or at their defaults, so a value found later can only
    // have come from Assign.
    TkvTitulo copia;
    copia.Assign(*origem);
    EXPECT_EQ(copia.TipoOcorrencia, toRemessaBaixar);
    EXPECT_EQ(copia.OcorrenciaOriginal, "02");
    EXPECT_EQ(copia.NossoNumero, "123456");
    EXPECT_EQ(copia.ValorDesconto, Currency(3));
    EXPECT_EQ(copia.Instrucoes.Count(), 1);
    EXPECT_EQ(copia.Sacado.Nome, "Maria");
    EXPECT_EQ(copia.Sacado.Endereco.CEP(), "01310100");
    EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(copia.Cedente.ContaBancaria.CodigoAgencia, "1234");
    // The text for the bank's use travels with the copy, while the CIP code itself is among the
    // fields left behind.
    EXPECT_EQ(copia.Cedente.ContaBancaria.UsoBanco, " CIP ");
    EXPECT_EQ(copia.Cedente.CodigoConvenio, "123456");
    EXPECT_TRUE(copia.Cedente.Cedente7posicoes);
    EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);
    // Not copied.
    EXPECT_EQ(copia.DataJuliana, "");
    EXPECT_EQ(copia.ChaveASBACE, "");
    EXPECT_EQ(copia.Name(), "");
    EXPECT_EQ(copia.Tag, 0);
    EXPECT_EQ(copia.Cedente.IdentificacaoEmpresa, "");
    EXPECT_EQ(copia.Cedente.CodigoEmpresaBanco, "");
    EXPECT_EQ(copia.Cedente.ContaBancaria.BancoCorrespondente, "");
    EXPECT_EQ(copia.Cedente.ContaBancaria.CIP, "");
    EXPECT_EQ(copia.Cedente.ContaBancaria.ImprimirDigitoBoleto, 0);
}

TEST(TkvTituloList, AddKeepsACopyAndTheCallerKeepsItsTitle) {
    TkvTituloList lista;
    auto t = TituloPreenchido();
    // The copy follows the rules of Assign, so the ASBACE key and the company code are empty in
    // the list as well. The return value is the new item's index.
    EXPECT_EQ(lista.Add(*t), 0);
    t->NossoNumero = "999";
    EXPECT_EQ(lista[0].NossoNumero, "123456");
    EXPECT_EQ(lista[0].Owner(), nullptr);
    EXPECT_EQ(lista[0].ChaveASBACE, "");
    EXPECT_EQ(lista[0].Cedente.CodigoEmpresaBanco, "");
    EXPECT_EQ(lista.IndexOf(t.get()), -1);
}

TEST(TkvTituloList, InsertAndWritingItemsTakeOwnership) {
    TkvTituloList lista;
    auto a = std::make_unique<TkvTitulo>();
    // The raw pointers are kept because the list takes the objects over and the unique_ptr is
    // empty after the move.
    TkvTitulo* pa = a.get();
    lista.Insert(0, std::move(a));
    auto b = std::make_unique<TkvTitulo>();
    TkvTitulo* pb = b.get();
    // Inserting at 0 pushes the first title to index 1.
    lista.Insert(0, std::move(b));
    EXPECT_EQ(lista.IndexOf(pa), 1);
    EXPECT_EQ(lista.IndexOf(pb), 0);
    // Writing the item it already holds changes nothing (and frees nothing).
    lista.SetItems(1, std::unique_ptr<TkvTitulo>(pa));
    EXPECT_EQ(&lista[1], pa);
    pa->NossoNumero = "ainda vivo";
    // Writing another frees the replaced one (the sanitizer reports a leak or double free).
    lista.SetItems(1, std::make_unique<TkvTitulo>());
    // The object behind pa is gone by now; the pointer is only compared as an address and must not
    // be dereferenced.
    EXPECT_EQ(lista.IndexOf(pa), -1);
    EXPECT_EQ(lista.Count(), 2);
    // Remove reports the index the item had, and -1 once it is no longer in the list.
    EXPECT_EQ(lista.Remove(pb), 0);
    EXPECT_EQ(lista.Remove(pb), -1);
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_THROW(lista.Items(1), EListError);
    // With one item left, position 3 lies beyond the end and is refused instead of leaving a gap.
    EXPECT_THROW(lista.Insert(3, std::make_unique<TkvTitulo>()), EListError);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

class TTituloEspecial : public TkvTitulo {
    VORNA_CLASS(TTituloEspecial, TkvTitulo)
public:
    using TkvTitulo::TkvTitulo;
};

TEST(TkvTituloList, FindInstanceOfExactOrDescendant) {
    TkvTituloList lista;
    lista.Insert(0, std::make_unique<TkvTitulo>());
    lista.Insert(1, std::make_unique<TTituloEspecial>());
    EXPECT_EQ(lista.FindInstanceOf(TkvTitulo::StaticClass(), true, 0), 0);
    // The search starts at index 1, where only the descendant stands, and an exact match does not
    // accept it.
    EXPECT_EQ(lista.FindInstanceOf(TkvTitulo::StaticClass(), true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf(TkvTitulo::StaticClass(), false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf(TTituloEspecial::StaticClass(), true, 0), 1);
    // A start index past the last item means not found, not an error.
    EXPECT_EQ(lista.FindInstanceOf(TkvTitulo::StaticClass(), false, 2), -1);
}

TEST(TkvTitulo, CanBeOwnedByAComponentAndCarryAName) {
    TComponent dono;
    // No delete follows: the title belongs to the component, which frees it when it is destroyed.
    auto* t = new TkvTitulo(&dono);
    t->SetName("kvBoleto");
    EXPECT_EQ(dono.FindComponent("kvBoleto"), t);
}

}  // namespace
