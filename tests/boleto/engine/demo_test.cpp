// The engine's demo outputs: one bar code per bank, and an Itaú picture a reader decodes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "boleto/engine/kvCobrancaDemo.h"
#include "platform/base/StringList.h"

using namespace vorna;

TEST(Demo, WritesOneBarCodePerBankAndTheItauPicture) {
    const auto pasta = std::filesystem::temp_directory_path() / "engine-demo-test";
    std::filesystem::remove_all(pasta);
    kvCobrancaDemo(pasta.string());
    TStringList linhas;
    linhas.LoadFromFile((pasta / "codigos-de-barras.txt").string());
    ASSERT_EQ(linhas.Count(), 28 * 4);
    EXPECT_EQ(linhas[0], "001 - Banco do Brasil SA");
    EXPECT_EQ(linhas[2], "  Código de barras: 00195104700001500000000012345612340000456718");
    std::string lido;
    std::unique_ptr<FILE, int (*)(FILE*)> p(
        popen(("zbarimg -q --raw '" + (pasta / "codigo-barras-341.png").string() + "' 2>/dev/null").c_str(), "r"),
        pclose);
    char buf[128];
    while (p && fgets(buf, sizeof buf, p.get())) lido += buf;
    EXPECT_EQ(lido.substr(0, 3), "341");
    EXPECT_EQ(lido.size(), 45u);
    std::filesystem::remove_all(pasta);
}
