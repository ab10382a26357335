// vorna-host retorno: the host's return screen on a file, one return entry point, the rows out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/support/paths.h"

namespace {

namespace fs = std::filesystem;

std::string Executa(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    char buf[4096];
    for (size_t n; pipe && (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    const int rc = pipe ? ::pclose(pipe) : -1;
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

TEST(VornaHostRetorno, ProcessesADemoReturnFileIntoRows) {
    const fs::path dir = fs::temp_directory_path() / ("vorna_host_retorno_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string bin = std::string(vorna::test::kBinDir) + "/vorna-host --db " + (dir / "host.db").string() + " --demo-data ";
    const std::string arquivo = std::string(vorna::test::kTestDir) + "/../../host/demo/retorno/unibanco.ret";
    int status = -1;
    const std::string saida = Executa(bin + "retorno unibanco " + arquivo + " --out " + (dir / "rows.csv").string(), status);
    ASSERT_EQ(status, 0) << saida;
    std::ifstream in(dir / "rows.csv");
    std::stringstream csv;
    csv << in.rdbuf();
    EXPECT_EQ(csv.str().rfind("ID;SITUACAO;CGC;FORNECEDOR;", 0), 0u);
    EXPECT_NE(csv.str().find("\n2;OK;;JOSE DA SILVA;409;"), std::string::npos) << csv.str();
    EXPECT_NE(saida.find("processar habilitado"), std::string::npos) << saida;

    Executa(bin + "retorno nenhum " + arquivo, status);
    EXPECT_NE(status, 0);
    fs::remove_all(dir);
}

}  // namespace
