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

#include "host/HostRetornoRun.h"
#include "tests/support/processo.h"

namespace {

namespace fs = std::filesystem;

// Runs vorna-host as a child process on demo return files and checks the exit status, the console
// text and the semicolon-separated rows, then checks CampoCsv by calling it directly. The wrapper
// hands back the output and puts the exit status in the caller's variable, so an assertion can
// test one and print the other.
std::string Executa(const std::string& command, int& status) {
    vorna::test::TExecucao e = vorna::test::Executa(command);
    status = e.status;
    return e.saida;
}

TEST(VornaHostRetorno, ProcessesADemoReturnFileIntoRows) {
    // The process id keeps test processes that run at once apart. Clearing the folder first drops
    // what a failed ASSERT, which returns before the cleanup at the end, may have left under a
    // reused id.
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
    EXPECT_NE(saida.find("tipo do arquivo: Confirmação de Agendamento"), std::string::npos) << saida;
    EXPECT_EQ(saida.find("ConfirmacaoAgendamento"), std::string::npos) << saida;

    Executa(bin + "retorno nenhum " + arquivo, status);
    EXPECT_NE(status, 0);

    // A payee's name with the separator and a quote keeps every later column in its place.
    std::ifstream demo(std::string(vorna::test::kTestDir) + "/../../host/demo/retorno/bradesco.ret", std::ios::binary);
    std::stringstream bytes;
    bytes << demo.rdbuf();
    std::string pagfor = bytes.str();
    const size_t detalhe = pagfor.find('\n') + 1;
    std::string nome = "ACOS; \"PAULISTA\" S/A";
    // The name has 20 characters, so 10 blanks fill the field. A replacement of equal length
    // leaves the rest of the record at its positions.
    nome.resize(30, ' ');   // positions 18-47
    // Position 18 counted from 1 is offset 17 within the record.
    pagfor.replace(detalhe + 17, 30, nome);
    std::ofstream(dir / "nome.ret", std::ios::binary) << pagfor;
    const std::string linhas = Executa(bin + "retorno bradesco " + (dir / "nome.ret").string(), status);
    ASSERT_EQ(status, 0) << linhas;
    // The name loses its padding, gains outer quotes and has its inner quotes doubled, so 341
    // still opens the next column.
    EXPECT_NE(linhas.find("\n1;OK;61234987000101;\"ACOS; \"\"PAULISTA\"\" S/A\";341;01234;5;123456;07;"
                          "341/01234-5/123456-07;000000000090001;1500,00;1500,00;"),
              std::string::npos)
        << linhas;
    fs::remove_all(dir);
}

TEST(VornaHostRetorno, CsvFieldsAreQuotedWhenTheyHoldTheSeparatorAQuoteOrALineEnd) {
    struct Caso {
        const char* texto;
        const char* campo;
    };
    for (const Caso& c : {Caso{"ACOS PAULISTA S/A", "ACOS PAULISTA S/A"}, Caso{"", ""}, Caso{"A;B", "\"A;B\""},
                          Caso{"DIZ \"OI\"", "\"DIZ \"\"OI\"\"\""}, Caso{"A\r\nB", "\"A\r\nB\""},
                          Caso{"A\nB", "\"A\nB\""}})
        EXPECT_EQ(vorna::CampoCsv(c.texto), c.campo) << c.texto;
}

}  // namespace
