// The engine's demo outputs: one bar code per bank, and an Itaú picture a reader decodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "BoletoPdf.h"
#include "boleto/engine/kvCobrancaDemo.h"
#include "platform/base/StringList.h"
#include "tests/support/paths.h"

using namespace vorna;

// Runs the whole demo once into a scratch folder and then inspects what it left there. The
// bar-code list and remittances are checked by line count and width, the picture by an external
// reader, the return report by its occurrence lines and the boletos by page count and a marker
// text. The steps after the demo call only read its files, so that call must come first.
TEST(Demo, WritesTheBarCodesTheItauPictureTheRemittancesTheReturnReportAndTheBoletos) {
    teste::PastaTemporaria temporaria;
    // The process id keeps two test runs at the same time from deleting each other's output.
    const auto pasta = std::filesystem::temp_directory_path() / ("engine-demo-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(pasta);
    const std::filesystem::path dados = std::filesystem::path(vorna::test::kTestDir) / "../../../host/demo";
    kvCobrancaDemo(pasta.string(), (dados / "retorno-104.ret").string());
    TStringList linhas;
    linhas.LoadFromFile((pasta / "codigos-de-barras.txt").string());
    // Four lines for each of the 28 banks; index 0 is the first bank's title line and index 2 its
    // bar code.
    ASSERT_EQ(linhas.Count(), 28 * 4);
    EXPECT_EQ(linhas[0], "001 - Banco do Brasil SA");
    EXPECT_EQ(linhas[2], "  Código de barras: 00195104700001500000000012345612340000456718");
    std::string lido;
    std::unique_ptr<FILE, int (*)(FILE*)> p(
        popen(("zbarimg -q --raw '" + (pasta / "codigo-barras-341.png").string() + "' 2>/dev/null").c_str(), "r"),
        pclose);
    char buf[128];
    while (p && fgets(buf, sizeof buf, p.get())) lido += buf;
    // If the reader cannot start or decodes nothing, the text stays empty and this comparison
    // fails.
    EXPECT_EQ(lido.substr(0, 3), "341");
    // The 44 digits plus the newline the reader prints after them.
    EXPECT_EQ(lido.size(), 45u);

    struct Arquivo { const char* nome; int linhas; int tamanho; };
    for (const Arquivo& a : {Arquivo{"cobranca-104-cnab240.rem", 10, 240}, Arquivo{"cobranca-104-cnab400.rem", 4, 400},
                             Arquivo{"cobranca-341-cnab400.rem", 4, 400}}) {
        TStringList rem;
        rem.LoadFromFile((pasta / a.nome).string());
        EXPECT_EQ(rem.Count(), a.linhas) << a.nome;
        for (const auto& l : rem.Items()) EXPECT_EQ(l.size(), static_cast<size_t>(a.tamanho)) << a.nome;
    }
    TStringList relatorio;
    relatorio.LoadFromFile((pasta / "retorno-104.txt").string());
    EXPECT_EQ(relatorio[5], "Layout do arquivo: CNAB240");
    int liquidados = 0, confirmados = 0;
    for (const auto& l : relatorio.Items()) {
        // The comparison adds 1 for an equal line and 0 otherwise, so exactly one title of each
        // kind must be reported.
        liquidados += l == "Tipo ocorrência  : O título foi liquidado";
        confirmados += l == "Tipo ocorrência  : Registro do título foi confirmado";
    }
    EXPECT_EQ(liquidados, 1);
    EXPECT_EQ(confirmados, 1);
    struct Boleto { const char* nome; int paginas; const char* marca; };
    for (const Boleto& b : {Boleto{"boleto-341.pdf", 2, "341-7"}, Boleto{"boleto-104.pdf", 1, "SAC CAIXA"},
                            Boleto{"boleto-021.pdf", 1, "CHAVE ASBACE"},
                            Boleto{"boleto-399-sem-registro.pdf", 1, "CNR - COBRANÇA NÃO REGISTRADA"}}) {
        const std::string pdf = (pasta / b.nome).string();
        EXPECT_EQ(teste::PaginasPdf(pdf), b.paginas) << b.nome;
        EXPECT_NE(teste::TextoPdf(pdf).find(b.marca), std::string::npos) << b.nome;
    }
    std::filesystem::remove_all(pasta);
}
