// The remittance file's name and path, and the dialog loop while the path is taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "banking/remittance/U_NomeArquivoRemessa.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {
// Checks how a day and a sequence number become a remittance file name, and how
// DefineArquivoRemessa settles on a path. A free path is taken at once; a taken one leads to a
// warning box and then a file dialog, repeated until the choice is free or cancelled. Answers must
// be queued in UiDriver before the call, and what was shown is read from it afterwards. The files
// are real ones in a temporary folder, which the fixture creates and removes around each test.
const TDateTime kHojeNomeArquivo = EncodeDate(2025, 3, 10);

class NomeArquivoTest : public ::testing::Test {
protected:
    std::string pasta;
    TOpenDialog dialogo;
    void SetUp() override {
        pasta = (fs::temp_directory_path() / ("vorna_nome_" + std::to_string(::getpid())) / "Remessa").string() + "/";
        fs::create_directories(pasta);
        dialogo.DefaultExt = "REM";
    }
    // The path ends in a slash, so the first parent_path only drops that slash and the second
    // reaches the folder named after the process. A third would delete the system's temporary
    // folder.
    void TearDown() override { fs::remove_all(fs::path(pasta).parent_path().parent_path()); }
    void Cria(const std::string& caminho, const std::string& conteudo) { std::ofstream(caminho) << conteudo; }
    std::string Le(const std::string& caminho) {
        std::ifstream in(caminho);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Aviso(const std::string& caminho) {
        return "O arquivo " + caminho + " já existe no diretório! Por favor, digite outro nome!";
    }
};
}  // namespace

TEST(NomeArquivoRemessa, DayMonthAndTheDaySequence) {
    EXPECT_EQ(NomeArquivoProposto(kHojeNomeArquivo, 0), "PG100300");
    // The sequence is padded to two digits but never cut: 8 gives 08, while 100 lengthens the name
    // to nine characters.
    EXPECT_EQ(NomeArquivoProposto(kHojeNomeArquivo, 8), "PG100308");
    EXPECT_EQ(NomeArquivoProposto(kHojeNomeArquivo, 100), "PG1003100");
    EXPECT_EQ(CaminhoComNomeMaiusculo("/x/Remessa/lote7.rem"), "/x/Remessa/LOTE7.REM");
    EXPECT_EQ(NomeSemExtensao("/x/Remessa/lote7.rem"), "lote7");
    EXPECT_EQ(NomeSemExtensao("lote7"), "lote7");
}

TEST_F(NomeArquivoTest, AFreePathIsTakenWithoutAsking) {
    UiDriver ui;
    ArquivoRemessaDefinido r = DefineArquivoRemessa(pasta, false, kHojeNomeArquivo, 0, dialogo);
    EXPECT_EQ(r.caminho, pasta + "PG100300.REM");
    EXPECT_EQ(r.nomePuro, "PG100300");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(NomeArquivoTest, AFolderWithoutSeparatorIsGluedToTheName) {
    UiDriver ui;
    const std::string sem = pasta.substr(0, pasta.size() - 1);
    // No separator is added, so the file would land beside the folder, as "RemessaPG100304.REM".
    EXPECT_EQ(DefineArquivoRemessa(sem, false, kHojeNomeArquivo, 4, dialogo).caminho, sem + "PG100304.REM");
}

TEST_F(NomeArquivoTest, AnExistingFileAsksUntilAFreePathIsChosen) {
    Cria(pasta + "PG100300.REM", "old");
    Cria(pasta + "TAKEN.REM", "other");
    UiDriver ui;
    // The choice is typed in lower case but the file on disk is TAKEN.REM. On a case-sensitive
    // file system it is refused only because the name is upper-cased before the check.
    ui.AnswerMessage(mbOK).AnswerFileDialog(pasta + "taken.rem");
    ui.AnswerMessage(mbOK).AnswerFileDialog(pasta + "lote7.rem");
    ArquivoRemessaDefinido r = DefineArquivoRemessa(pasta, false, kHojeNomeArquivo, 0, dialogo);
    EXPECT_EQ(r.caminho, pasta + "LOTE7.REM");
    // The bare name keeps the case typed in the dialog, although the path is upper-cased.
    EXPECT_EQ(r.nomePuro, "lote7");
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, Aviso(pasta + "PG100300.REM"));
    EXPECT_EQ(ui.Messages()[0].icon, mtWarning);
    EXPECT_EQ(ui.Messages()[1].text, Aviso(pasta + "TAKEN.REM"));
    ASSERT_EQ(ui.Dialogs().size(), 2u);
    EXPECT_EQ(ui.Dialogs()[0].initial, pasta + "PG100300.REM");
    // The second dialog starts from the path just refused, not from the first proposal.
    EXPECT_EQ(ui.Dialogs()[1].initial, pasta + "TAKEN.REM");
}

TEST_F(NomeArquivoTest, CancellingTheDialogAbortsAndLeavesTheOldFile) {
    Cria(pasta + "PG100300.REM", "old remittance");
    UiDriver ui;
    ui.AnswerMessage(mbOK).AnswerFileDialog(pasta + "PG100300.REM");
    ui.AnswerMessage(mbOK).CancelFileDialog();
    EXPECT_THROW(DefineArquivoRemessa(pasta, false, kHojeNomeArquivo, 0, dialogo), EAbort);
    EXPECT_EQ(ui.Messages().size(), 2u);   // the same path chosen again is refused again
    EXPECT_EQ(Le(pasta + "PG100300.REM"), "old remittance");
}

TEST_F(NomeArquivoTest, AnEmptyFolderStopsWithAnErrorBox) {
    struct Caso { const char* pasta; bool aparada; };
    // With the flag set, a folder of three blanks counts as empty.
    for (const Caso& c : {Caso{"", false}, Caso{"   ", true}}) {
        UiDriver ui;
        ui.AnswerMessage(mbOK);
        EXPECT_THROW(DefineArquivoRemessa(c.pasta, c.aparada, kHojeNomeArquivo, 0, dialogo), EAbort);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "É necessário parametrizar o diretório do arquivo de remessa!");
        EXPECT_EQ(ui.Messages()[0].icon, mtError);
    }
}
