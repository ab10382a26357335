/*
 * Exercises the file helpers on real files and processes: cleaning names, merging PDFs, handing
 * documents to the desktop, and the answers given for Windows duties such as registering a
 * library. Results are judged from outside, by poppler's command-line tools for merged files and
 * by a small shell script that records the arguments it receives. Merged files land in
 * TempFolder(), so their names carry the process number and the tests remove them, while inputs
 * live in a Folder that disappears with its test. The test that changes the shared ShellPrograms()
 * table restores it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame/U_Funcoes.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/shell/Shell.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/pdf_teste.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// Collects standard output until the command ends. A command that cannot be started gives an empty
// string, and the exit status is not looked at.
std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// Page count as poppler reads it.
int PageCount(const std::string& pdf) {
    // The number follows the six characters of "Pages:", and stoi skips the padding blanks.
    // Without such a line the result is -1, which no expected count can match.
    std::istringstream info(Output("pdfinfo '" + pdf + "'"));
    for (std::string line; std::getline(info, line);)
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The process number keeps parallel test runs apart, and the counter keeps folders within one run
// apart. The destructor deletes the folder with everything in it.
struct Folder {
    Folder() {
        path = fs::temp_directory_path() / ("funcoes-arquivos-" + std::to_string(getpid()) + "-" +
                                           std::to_string(counter++));
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    fs::path path;
    static inline int counter = 0;
};

// The same stem gives the same name throughout a run, so a test can work out the expected path
// again.
std::string UniqueName(const std::string& stem) {
    return stem + "-" + std::to_string(getpid()) + ".pdf";
}

}  // namespace

TEST(FuncoesArquivos, FileNamesLoseTheCharactersWindowsForbids) {
    EXPECT_EQ(NomeArquivoValido("a:b/c?.pdf"), "a-b-c-.pdf");
    EXPECT_EQ(NomeArquivoValido("\"x*y<z>w\\v|u\""), "-x-y-z-w-v-u-");
    EXPECT_EQ(NomeArquivoValido("Boleto São Paulo (1).pdf"), "Boleto São Paulo (1).pdf");
}

TEST(FuncoesArquivos, PdfFilesMergeInListOrder) {
    Folder dir;
    test::EscrevePdf(dir / "a.pdf", {"PaginaA1", "PaginaA2"});
    test::EscrevePdf(dir / "b.pdf", {"PaginaB1"});
    // Listed as b before a, so a merge sorted by name would fail the order checks below. One page
    // plus two makes the expected three.
    TStringList list{dir / "b.pdf", dir / "a.pdf"};
    const std::string out = JuntaArquivosPDF(list, UniqueName("junta"));
    EXPECT_EQ(out, TempFolder() + UniqueName("junta"));
    EXPECT_EQ(PageCount(out), 3);
    std::string text = Output("pdftotext '" + out + "' -");
    size_t b1 = text.find("PaginaB1"), a1 = text.find("PaginaA1"), a2 = text.find("PaginaA2");
    ASSERT_NE(b1, std::string::npos);
    ASSERT_NE(a1, std::string::npos);
    ASSERT_NE(a2, std::string::npos);
    EXPECT_LT(b1, a1);
    EXPECT_LT(a1, a2);
    fs::remove(out);
}

TEST(FuncoesArquivos, MergeNameIsKeptInsideThePrivateTemporaryFolder) {
    Folder dir;
    test::EscrevePdf(dir / "a.pdf", {"Um"});
    // The slash becomes a dash, which turns a path leading out of the folder into the plain file
    // name "..-fora-" plus the process number.
    const std::string out = JuntaArquivosPDF(TStringList{dir / "a.pdf"}, "../" + UniqueName("fora"));
    EXPECT_EQ(fs::path(out).parent_path().string() + "/", TempFolder());
    EXPECT_EQ(fs::path(out).filename().string(), "..-" + UniqueName("fora"));
    struct stat st {};
    ASSERT_EQ(stat(TempFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::remove(out);
    // ".." has no character to replace and an empty name would mean the folder itself, so both
    // must raise.
    EXPECT_THROW(JuntaArquivosPDF(TStringList{dir / "a.pdf"}, ".."), EInOutError);
    EXPECT_THROW(JuntaArquivosPDF(TStringList{dir / "a.pdf"}, ""), EInOutError);
}

TEST(FuncoesArquivos, FailedMergeRaisesAndLeavesNoFileAndAnEmptyListRemovesTheOldOne) {
    Folder dir;
    test::EscrevePdf(dir / "a.pdf", {"Um"});
    const std::string name = UniqueName("falha");
    const std::string out = TempFolder() + name;
    fs::remove(out);
    // The first input is valid and the second is missing, so the merge fails with part of its work
    // possible. The loop below looks for the name inside every file name, which also catches a
    // partial file named after the target.
    EXPECT_ANY_THROW(JuntaArquivosPDF(TStringList{dir / "a.pdf", dir / "nao-existe.pdf"}, name));
    EXPECT_FALSE(fs::exists(out));
    for (const auto& entry : fs::directory_iterator(TempFolder()))
        EXPECT_EQ(entry.path().filename().string().find(name), std::string::npos) << entry.path();

    JuntaArquivosPDF(TStringList{dir / "a.pdf"}, name);
    ASSERT_TRUE(fs::exists(out));
    // An empty list still returns the path although the old file is gone, so the returned name
    // does not prove that a file exists.
    EXPECT_EQ(JuntaArquivosPDF(TStringList{}, name), out);
    EXPECT_FALSE(fs::exists(out));
}

TEST(FuncoesArquivos, OpenAndPrintHandTheFileToTheDesktopAsOneArgument) {
    Folder dir;
    const std::string script = dir / "record.sh";
    {
        std::ofstream s(script);
        // The first argument names the record file; the rest are counted and written in brackets.
        // Writing to a .tmp file and renaming it means that a waiting test sees the complete
        // record or none.
        s << "#!/bin/sh\nout=\"$1\"; shift\n{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$out.tmp\"\n"
             "mv \"$out.tmp\" \"$out\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    // Spaces, quotes, a dollar sign and a semicolon would be split or expanded if the path went
    // through a shell unquoted.
    const std::string doc = dir / "Relatório \"final\" 'x' $HOME; ls.pdf";
    std::ofstream(doc) << "x";
    TShellPrograms saved = ShellPrograms();
    ShellPrograms().open = {script, dir / "opened"};
    ShellPrograms().print = {script, dir / "printed"};

    EXPECT_FALSE(AbreArquivo(dir / "nao-existe.pdf"));
    EXPECT_FALSE(ImprimeArquivo(dir / "nao-existe.pdf"));
    EXPECT_TRUE(AbreArquivo(doc));
    EXPECT_TRUE(ImprimeArquivo(doc));
    // The programs run on their own, so poll for up to 200 times 25 ms, five seconds.
    auto waitFor = [](const std::string& f) {
        for (int i = 0; i < 200 && !fs::exists(f); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return ReadFile(f);
    };
    EXPECT_EQ(waitFor(dir / "opened"), "1\n[" + doc + "]\n");
    EXPECT_EQ(waitFor(dir / "printed"), "1\n[" + doc + "]\n");
    ShellPrograms() = saved;
    // Only the two real documents reached the recorder.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The four entries are the script, the document and the two records.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 4);
}

TEST(FuncoesArquivos, NoElevationAndNoRegistrationToolHere) {
    EXPECT_FALSE(ExecutaComoAdministrador("/bin/true", ""));
    // Looking up the registration tool must leave the working directory as it was.
    const fs::path before = fs::current_path();
    EXPECT_EQ(RetornaCaminhoRegsvr32(), "");
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(RetornaPastaSistema(), "/usr/bin");
    EXPECT_FALSE(RetornaPastaDadosComuns().empty());
    EXPECT_EQ(RetornaPastaEspecial(csidl::System), "/usr/bin");
    EXPECT_EQ(RetornaPastaEspecial(0x0004), "");   // a folder number without counterpart
    EXPECT_TRUE(BibliotecaDisponivel("libm.so.6"));
    EXPECT_FALSE(BibliotecaDisponivel("PDFSplitMerge.DLL"));
    EXPECT_FALSE(BibliotecaDisponivel("pdfkit.dll"));
}

TEST(FuncoesArquivos, RegistrationReportsWhatReallyHappened) {
    UiDriver driver;
    // One answer is queued for two calls: the first must show nothing, leaving the answer for the
    // second.
    driver.AnswerMessage(mbOK);
    RegistraDLL("/nao/existe.so", true, true);   // not loadable: silent
    EXPECT_TRUE(driver.Messages().empty());
    RegistraDLL("libm.so.6", true, true);        // loadable, nothing to register
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text,
              "Atenção não foi possível registrar a DLL libm.so.6\rA biblioteca não exporta "
              "DllRegisterServer.");
    EXPECT_EQ(driver.Messages()[0].icon, mtError);

    InstalaComponentesPDF(true);   // the merge is built in: nothing shown, nothing raised
    EXPECT_EQ(driver.Messages().size(), 1u);
}
