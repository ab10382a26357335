// `vorna-host tela` for a person under a real X server: xvfb-run gives the display, the view's test
// hook (VORNA_QTVIEW_SONDA) clicks as a person would with the mouse, grabs the screen and closes
// the window with Esc. Skipped, saying why, where xvfb-run is missing or its server cannot start.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/imagem_png.h"
#include "tests/support/paths.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgramasTela = kBinDir;

// The reason the machine cannot run a screen under xvfb-run, "" when it can.
std::string SemXvfb() {
    if (Executa("command -v xvfb-run").status != 0) return "xvfb-run não está instalado (scripts/install-deps instala o xvfb)";
    const TExecucao e = Executa("xvfb-run -a true");
    if (e.status != 0) return "o servidor do xvfb-run não inicia aqui: " + e.saida;
    return "";
}

std::string XvfbRun(const std::string& comando) {
    return "xvfb-run -a -s '-screen 0 1280x1024x24' " + comando;
}

TEST(VornaHostTela, TheReceivableListOpensForAPersonUnderARealXServer) {
    const std::string motivo = SemXvfb();
    if (!motivo.empty()) {
        std::printf("skipped: %s\n", motivo.c_str());
        GTEST_SKIP() << motivo;
    }
    TempDir pasta("vorna-host-tela");
    const std::string demo = pasta.Path("demo.db"), copia = pasta.Path("copia.db");
    ASSERT_EQ(Executa(kProgramasTela + "/vorna-host --db " + demo + " --demo-data session").status, 0);
    fs::copy_file(demo, copia);

    // The person ticks "Vencidos", runs the search, and the list shows the open and overdue titles.
    const TExecucao e = Executa("cd '" + pasta.path.string() + "' && VORNA_QTVIEW_SONDA='" + pasta.path.string() +
                                "' VORNA_QTVIEW_SONDA_CLIQUES=CheckBox3,B_Pesquisa " +
                                XvfbRun(kProgramasTela + "/vorna-host --db " + copia + " tela titulos-receber"));
    EXPECT_EQ(e.status, 0) << e.saida;
    const std::string visto = LeArquivo(pasta.path / "sonda.txt");
    EXPECT_NE(visto.find("clique: CheckBox3\nclique: B_Pesquisa\njanela: Títulos a Receber\n"), std::string::npos) << visto;
    const size_t grade = visto.find("grade: ");
    ASSERT_NE(grade, std::string::npos) << visto;
    EXPECT_GT(std::stoi(visto.substr(grade + 7)), 0) << visto;
    EXPECT_NE(visto.find(" Número "), std::string::npos) << visto;
    const TImagemPng tela = LeImagemPng((pasta.path / "sonda.png").string());
    ASSERT_TRUE(tela.lida);
    EXPECT_EQ(tela.largura, 1280);
    EXPECT_EQ(tela.altura, 1024);
    EXPECT_GE(tela.cores, 16) << "the screen grab is blank";

    // A screen only the library's own code opens comes up through vorna-telas, on the same database.
    const TExecucao bancos = Executa("cd '" + pasta.path.string() + "' && VORNA_QTVIEW_SONDA='" + pasta.path.string() + "' " +
                                     XvfbRun(kProgramasTela + "/vorna-host --db " + copia + " tela bancos"));
    EXPECT_EQ(bancos.status, 0) << bancos.saida;
    const std::string cadastro = LeArquivo(pasta.path / "sonda.txt");
    EXPECT_NE(cadastro.find("janela: Cadastro de Bancos\n"), std::string::npos) << cadastro;
    EXPECT_NE(cadastro.find("grade: "), std::string::npos) << cadastro;

    // A library error under the display ends the command as every other: printed, status 1.
    std::FILE* texto = std::fopen(pasta.Path("texto.db").c_str(), "w");
    ASSERT_NE(texto, nullptr);
    std::fputs("isto não é um banco de dados\n", texto);
    std::fclose(texto);
    const TExecucao erro = Executa("cd '" + pasta.path.string() + "' && " +
                                   XvfbRun(kProgramasTela + "/vorna-host --db " + pasta.Path("texto.db") + " tela titulos-receber"));
    EXPECT_EQ(erro.status, 1) << erro.saida;
    EXPECT_NE(erro.saida.find("não é um banco de dados SQLite"), std::string::npos) << erro.saida;
}

// The host's own screens come up for a person with their lists filled from the demo's data.
TEST(VornaHostTela, TheHostsBatchAndReturnsScreensOpenWithTheirListsUnderARealXServer) {
    const std::string motivo = SemXvfb();
    if (!motivo.empty()) {
        std::printf("skipped: %s\n", motivo.c_str());
        GTEST_SKIP() << motivo;
    }
    TempDir pasta("vorna-host-tela-host");
    const std::string demo = pasta.Path("demo.db");
    ASSERT_EQ(Executa(kProgramasTela + "/vorna-host --db " + demo + " --demo-data session").status, 0);
    struct Caso {
        const char* tela;
        const char* janela;
        std::vector<const char*> colunas;   // of the window's first grid
        int linhas;                          // the rows it lists
    };
    const Caso casos[] = {
        {"remessa", "Enviar Pagamento Eletrônico para o Banco", {" Lote |", " Gerador |", " Valor Total |", " Situação |"}, 14},
        {"devolucao", "Devolução de Mercadorias", {" Nota |", " Pedido |", " Razão Social |", " Devoluções |"}, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela);
        const std::string copia = pasta.Path(std::string(c.tela) + ".db");
        fs::copy_file(demo, copia);
        fs::remove(pasta.path / "sonda.txt");
        const TExecucao e = Executa("cd '" + pasta.path.string() + "' && VORNA_QTVIEW_SONDA='" + pasta.path.string() + "' " +
                                    XvfbRun(kProgramasTela + "/vorna-host --db " + copia + " tela " + c.tela));
        EXPECT_EQ(e.status, 0) << e.saida;
        const std::string visto = LeArquivo(pasta.path / "sonda.txt");
        EXPECT_EQ(visto.rfind(std::string("janela: ") + c.janela + "\n", 0), 0u) << visto;
        const size_t grade = visto.find("grade: ");
        ASSERT_NE(grade, std::string::npos) << visto;
        EXPECT_EQ(std::stoi(visto.substr(grade + 7)), c.linhas) << visto;
        const std::string primeira = visto.substr(grade, visto.find('\n', grade) - grade);
        for (const char* coluna : c.colunas) EXPECT_NE(primeira.find(coluna), std::string::npos) << primeira;
        const TImagemPng tela = LeImagemPng((pasta.path / "sonda.png").string());
        ASSERT_TRUE(tela.lida);
        EXPECT_GE(tela.cores, 16) << "the screen grab is blank";
    }
}

}  // namespace
}  // namespace vorna::test
