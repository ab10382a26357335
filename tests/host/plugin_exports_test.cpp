// What the plug-in shows the process that loads it: its entry points and nothing else, so that none
// of its names (classes, templates of the standard library, statics) can take the place of a name
// of the host or of another plug-in, and the loader resolves a few dozen names instead of tens of
// thousands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/paths.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

std::string Texto(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names a header declares, by the pattern of their declarations.
std::set<std::string> Declarados(const fs::path& header, const std::regex& declaracao) {
    const std::string texto = Texto(header);
    std::set<std::string> nomes;
    for (std::sregex_iterator it(texto.begin(), texto.end(), declaracao), fim; it != fim; ++it) nomes.insert((*it)[1]);
    return nomes;
}

TEST(PlugInExports, AreItsDeclaredEntryPointsOnly) {
    const fs::path include = fs::path(kTestDir) / "../../include/vorna";
    const std::set<std::string> entradas = Declarados(include / "vorna.h", std::regex(R"(VORNA_EXPORT\s+void\s+(\w+)\s*\()"));
    ASSERT_TRUE(entradas.count("DBSync") && entradas.count("LibExit"));

    const TExecucao nm = Executa("nm -D --defined-only '" + std::string(kBinDir) + "/libvorna.so'");
    ASSERT_EQ(nm.status, 0) << nm.saida;
    std::istringstream linhas(nm.saida);
    int exportados = 0;
    for (std::string linha; std::getline(linhas, linha);) {
        std::istringstream campos(linha);
        std::string endereco, tipo, nome;
        if (!(campos >> endereco >> tipo >> nome)) continue;
        ++exportados;
        EXPECT_TRUE(entradas.count(nome)) << nome << " (" << tipo << ") is exported but is no entry point";
    }
    EXPECT_GT(exportados, 2);
}

// Qt is the view's alone (libvorna-qtview.so): the plug-in and the libraries that the host and the
// plug-in share load in an ERP's process that has no Qt, or another build of it.
TEST(PlugInExports, TheLibrariesAHostLoadsNeedNoQt) {
    for (const char* biblioteca : {"libvorna.so", "libvorna-platform.so", "libvorna-hostapi.so"}) {
        const TExecucao readelf = Executa("readelf -d '" + std::string(kBinDir) + "/" + biblioteca + "'");
        ASSERT_EQ(readelf.status, 0) << readelf.saida;
        EXPECT_NE(readelf.saida.find("(NEEDED)"), std::string::npos) << biblioteca;
        EXPECT_EQ(readelf.saida.find("libQt"), std::string::npos) << biblioteca << " needs Qt:\n" << readelf.saida;
    }
}

}  // namespace
}  // namespace vorna::test
