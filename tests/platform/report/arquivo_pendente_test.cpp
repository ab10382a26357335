// A file that takes its name only once what it stands for is recorded: nothing under the name
// before, nothing left when it is given up, no file found at the name replaced, and the bytes
// kept when the name cannot be given.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/base/SysUtils.h"
#include "platform/report/AtomicFile.h"
#include "support/processo.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Nomes(const fs::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) nomes.insert(fs::relative(e.path(), pasta).string());
    return nomes;
}

TEST(ArquivoPendente, TheNameComesOnlyWithPlaceAndAGivenUpFileLeavesNothing) {
    const TempDir dir("arquivo-pendente");
    const fs::path pasta = dir.path;
    for (const PendingFile::Naming modo : {PendingFile::Naming::Hidden, PendingFile::Naming::KeptName}) {
        SCOPED_TRACE(modo == PendingFile::Naming::Hidden ? "hidden" : "kept name");
        const std::string alvo = (pasta / "PG010100.REM").string();
        {
            PendingFile arquivo(alvo, modo);
            WriteFileAtomically(arquivo.Path(), "lote 1\r\n");
            EXPECT_FALSE(fs::exists(alvo));
            EXPECT_EQ(fs::path(arquivo.Path()).parent_path().parent_path() == pasta, modo == PendingFile::Naming::KeptName);
            EXPECT_EQ(fs::path(arquivo.Path()).filename() == "PG010100.REM", modo == PendingFile::Naming::KeptName);
        }
        EXPECT_EQ(Nomes(pasta), std::set<std::string>{});   // given up: gone, its folder too

        PendingFile primeiro(alvo, modo);
        WriteFileAtomically(primeiro.Path(), "lote 1\r\n");
        primeiro.Sync();
        primeiro.Place();
        EXPECT_EQ(ReadWholeFile(alvo), "lote 1\r\n");
        EXPECT_EQ(Nomes(pasta), std::set<std::string>{"PG010100.REM"});

        // A second file for the name finds it taken: the first stays, the second keeps its bytes
        // where the error says.
        PendingFile segundo(alvo, modo);
        WriteFileAtomically(segundo.Path(), "lote 2\r\n");
        try {
            segundo.Place();
            ADD_FAILURE() << "placed over a file";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Não foi possível dar ao arquivo \"" + segundo.Path() + "\" o nome \"" + alvo +
                                       "\": já existe um arquivo com esse nome");
        }
        EXPECT_EQ(ReadWholeFile(alvo), "lote 1\r\n");
        EXPECT_EQ(ReadWholeFile(segundo.Path()), "lote 2\r\n");
        fs::remove(segundo.Path());

        // Replace is for a file whose older copy may go.
        PendingFile terceiro(alvo, modo);
        WriteFileAtomically(terceiro.Path(), "lote 3\r\n");
        terceiro.Replace();
        EXPECT_EQ(ReadWholeFile(alvo), "lote 3\r\n");
        fs::remove(alvo);
    }
}

TEST(ArquivoPendente, AFolderThatDoesNotExistIsNamedByTheTarget) {
    try {
        PendingFile arquivo("/nao/existe/boleto.pdf", PendingFile::Naming::KeptName);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Não foi possível criar o arquivo \"/nao/existe/boleto.pdf\": arquivo ou pasta não encontrado");
    }
}

}  // namespace
}  // namespace vorna::test
