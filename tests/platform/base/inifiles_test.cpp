// The INI reader and the deployment settings file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <unistd.h>

#include "platform/base/IniFiles.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

using namespace vorna;

namespace {
// The process id in the name keeps test runs going on at the same time from sharing a file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("vorna_ini_" + std::to_string(::getpid()) + name);
    // The unnamed stream is closed at the end of this statement, so the whole text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path.string();
}
}  // namespace

TEST(MemIniFile, SectionsAndKeysAreCaseBlindAndKeepOrder) {
    TMemIniFile ini;
    // The text mixes what the reader must cope with: a UTF-8 byte order mark, a comment, both
    // kinds of line end and blanks around the equals sign.
    ini.SetText("\xEF\xBB\xBF; comment\n[Database]\r\nSERVER NAME = demo.db \r\nuser name=x\n\n[role]\npassword=ABC=1\n");
    EXPECT_EQ(ini.ReadString("database", "server name", "?"), "demo.db");
    EXPECT_EQ(ini.ReadString("DATABASE", "USER NAME", "?"), "x");
    // Only the first equals sign splits the line; later ones belong to the value.
    EXPECT_EQ(ini.ReadString("role", "PASSWORD", "?"), "ABC=1");
    EXPECT_EQ(ini.ReadString("role", "missing", "def"), "def");
    EXPECT_EQ(ini.ReadString("nosection", "a", "def"), "def");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Database", "role"}));
    EXPECT_TRUE(ini.ValueExists("Role", "Password"));
    // The key is found in spite of its case and keeps the spelling it had in the file, PASSWORD.
    ini.WriteString("role", "password", "NEW");
    ini.WriteString("extra", "k", "v");
    // The text is rebuilt from the sections and keys: mark and comment are gone, the blanks around
    // the equals sign too, and one empty line separates the sections. The new section comes last.
    EXPECT_EQ(ini.Text(), "[Database]\nSERVER NAME=demo.db\nuser name=x\n\n[role]\npassword=NEW\n\n[extra]\nk=v\n");
}

TEST(MemIniFile, MissingFileIsEmptyAndAWrittenFileReadsBack) {
    std::string path = WriteTemp("rw.ini", "");
    // Only the path is wanted here; the file itself must be missing when the object is made.
    std::filesystem::remove(path);
    TMemIniFile ini(path);
    EXPECT_TRUE(ini.Sections().empty());
    ini.WriteString("database", "SERVER NAME", "a.db");
    ini.UpdateFile();
    // A second object reads the file, so the value must have come from disk and not from ini's
    // memory.
    EXPECT_EQ(TMemIniFile(path).ReadString("DATABASE", "server name", ""), "a.db");
    std::filesystem::remove(path);
}

TEST(MemIniFile, AnEmptyFileReadsAsNoSections) {
    const std::string path = WriteTemp("empty.ini", "");
    TMemIniFile ini(path);
    EXPECT_TRUE(ini.Sections().empty());
    EXPECT_EQ(ini.ReadString("role", "PASSWORD", "def"), "def");
    std::filesystem::remove(path);
}

TEST(MemIniFile, UnreadableFileIsTheFileError) {
    // A folder in place of the file cannot be read.
    auto dir = std::filesystem::temp_directory_path() / ("vorna_ini_dir_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A missing file counts as empty, but a path that exists and cannot be read raises.
    EXPECT_THROW(TMemIniFile(dir.string()), EInOutError);
    std::filesystem::remove(dir);
}

TEST(Settings, FileFromEnvironmentAndClearErrorForAMissingKey) {
    std::string path = WriteTemp("settings.ini", "[role]\nPASSWORD=S3CRET\n");
    ::setenv("VORNA_SETTINGS", path.c_str(), 1);
    EXPECT_EQ(SettingsFileName(), path);
    TSettings s;
    EXPECT_EQ(s.Require("role", "password"), "S3CRET");
    // The section is absent from the file, so Read answers with the default it is given. Require
    // takes no default and raises instead.
    EXPECT_EQ(s.Read("database", "SERVER NAME", "vorna.db"), "vorna.db");
    try {
        s.Require("database", "USER NAME");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Configuração ausente: chave USER NAME da seção [database] do arquivo " + path);
    }
    ::unsetenv("VORNA_SETTINGS");
    // With the variable gone the name falls back to vorna.ini in the program's own folder.
    EXPECT_EQ(SettingsFileName(), ExecutableFolder() + "vorna.ini");
    // Six characters of secret become eight asterisks, so the mask does not follow the secret's
    // length.
    EXPECT_EQ(MaskSecret("SET ROLE VORNA_USER IDENTIFIED BY S3CRET", "S3CRET"),
              "SET ROLE VORNA_USER IDENTIFIED BY ********");
    std::filesystem::remove(path);
}

TEST(MemIniFile, APrivateFileIsTheOwnersOnlyAlsoWhenItExistedWiderOpen) {
    const std::string path = WriteTemp("private.ini", "[role]\nPASSWORD=OLD\n");
    // The file starts out readable by group and others, so the call has to narrow an existing mode
    // and not just create with a narrow one.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const auto soDono = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    TMemIniFile ini(path);
    ini.WriteString("role", "PASSWORD", "S3CRET");
    ini.UpdatePrivateFile();
    // The mask leaves only the permission bits in the comparison.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, soDono);
    EXPECT_EQ(TMemIniFile(path).ReadString("role", "PASSWORD", ""), "S3CRET");
    std::filesystem::remove(path);
    // The object still holds its sections in memory, so it can write the file again after it was
    // removed.
    ini.UpdatePrivateFile();   // a new file is made with that mode
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all, soDono);
    std::filesystem::remove(path);
    // Making the object succeeds, since a missing file reads as empty; the missing folder shows
    // only when writing.
    TMemIniFile semPasta((std::filesystem::temp_directory_path() / "vorna-nao-existe" / "x.ini").string());
    semPasta.WriteString("role", "PASSWORD", "X");
    try {
        semPasta.UpdatePrivateFile();
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        // The end of the message is the text SysErrorMessage gives for ENOENT.
        EXPECT_EQ(e.Message(), "Não foi possível gravar o arquivo " + semPasta.FileName() + ": arquivo ou pasta não encontrado");
    }
}

// A settings file the user named must be there: a missing file or a folder is an error naming it;
// the vorna.ini beside the program may be missing.
TEST(Settings, AFileNamedByTheEnvironmentMustExist) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    struct Caso {
        std::string nome, mensagem;
    };
    for (const Caso& c : {Caso{dir + "/vorna-nao-existe.ini",
                               "O arquivo de configurações \"" + dir + "/vorna-nao-existe.ini\" indicado em VORNA_SETTINGS não existe"},
                          Caso{dir, "VORNA_SETTINGS indica \"" + dir + "\", que é uma pasta e não um arquivo de configurações"}}) {
        ::setenv("VORNA_SETTINGS", c.nome.c_str(), 1);
        try {
            TSettings s;
            // ADD_FAILURE lets the loop go on to the next case and the variable be unset
            // afterwards; FAIL would leave the test at once.
            ADD_FAILURE() << "no error for " << c.nome;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    ::unsetenv("VORNA_SETTINGS");
    // This needs the variable unset, otherwise the folder of the last case would still be named
    // and raise.
    EXPECT_NO_THROW(TSettings());
}

TEST(SysErrorMessage, TheSystemsErrorsInPortuguese) {
    EXPECT_EQ(SysErrorMessage(ENOSPC), "não há espaço no dispositivo");
    EXPECT_EQ(SysErrorMessage(ENOENT), "arquivo ou pasta não encontrado");
    EXPECT_EQ(SysErrorMessage(EACCES), "permissão negada");
    EXPECT_EQ(SysErrorMessage(EROFS), "sistema de arquivos somente para leitura");
    // one without a text of its own keeps the system's words and its number
    EXPECT_EQ(SysErrorMessage(EPIPE), std::string(std::strerror(EPIPE)) + " (erro " + std::to_string(EPIPE) + ")");
}

// What is no settings file, or would be read otherwise than written, is refused naming the file
// (and the line): a key given twice in a section, also in another case or in a second block of
// the section, and what is larger than any settings file, a device that never ends among them.
TEST(Settings, AKeyGivenTwiceAndAFileTooLargeAreRefused) {
    // The section line, the key and the line ends come on top of the 1 MiB of x, so the file is 13
    // bytes over the limit.
    const std::string grande = WriteTemp("grande.ini", "[role]\nNOTA=" + std::string(1024 * 1024, 'x') + "\n");
    struct Caso {
        std::string arquivo, mensagem;
    };
    const std::string duas = WriteTemp("duas.ini", "[database]\nBUSY TIMEOUT=100\n; outra\nbusy timeout = 200\n");
    const std::string blocos = WriteTemp("blocos.ini", "[role]\nUSUARIO=a\n[database]\nX=1\n[Role]\nUsuario=b\n");
    // /dev/zero has no end and reports no useful size, so the limit has to hold while reading;
    // asking for the size beforehand would let it through.
    for (const Caso& c : {Caso{duas, "O arquivo de configurações \"" + duas +
                                         "\", linha 4: a chave busy timeout da seção [database] já foi dada na linha 2"},
                          Caso{blocos, "O arquivo de configurações \"" + blocos +
                                           "\", linha 6: a chave Usuario da seção [Role] já foi dada na linha 2"},
                          Caso{grande, "O arquivo de configurações \"" + grande + "\" tem mais de 1 MiB: não é um arquivo de configurações"},
                          Caso{"/dev/zero", "O arquivo de configurações \"/dev/zero\" tem mais de 1 MiB: não é um arquivo de configurações"}}) {
        try {
            TSettings s(c.arquivo);
            ADD_FAILURE() << "no error for " << c.arquivo;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    // one key in each of two sections, and a device that gives nothing, are settings
    const std::string cada = WriteTemp("cada.ini", "[role]\nUSUARIO=a\n[plugboleto]\nUSUARIO=b\n");
    EXPECT_EQ(TSettings(cada).Read("plugboleto", "usuario", ""), "b");
    EXPECT_EQ(TSettings("/dev/null").Read("role", "USUARIO", "-"), "-");
    // The list names only files made here; the devices read above must stay out of it.
    for (const std::string& f : {grande, duas, blocos, cada}) std::filesystem::remove(f);
}

TEST(Settings, AWholeNumberIsTakenWithinItsBoundsOrRefusedNamingTheKey) {
    const std::string path = WriteTemp("numeros.ini", "[database]\nVAZIO=\nZERO=0\nDIA=86400000\nALEM=86400001\nNEGATIVO=-1\n"
                                                      "TEXTO=5s\nESPACOS= 250 \nENORME=99999999999999999999999\n");
    const TSettings s(path);
    struct Caso {
        const char* chave;
        int64_t valor;      // -1: refused
    };
    // An absent key and an empty value both give the default, 5000. The bounds themselves are
    // accepted, 0 and 86400000, and one more is refused. ENORME has 23 digits, more than an
    // int64_t holds, and must be refused rather than wrapped.
    for (const Caso& c : {Caso{"AUSENTE", 5000}, Caso{"VAZIO", 5000}, Caso{"ZERO", 0}, Caso{"DIA", 86400000},
                          Caso{"ESPACOS", 250}, Caso{"ALEM", -1}, Caso{"NEGATIVO", -1}, Caso{"TEXTO", -1}, Caso{"ENORME", -1}}) {
        try {
            // The arguments after the key are the default, the lowest and the highest value. A
            // refusal leaves this line by exception before anything is compared, so a bad value
            // that is accepted fails here against -1.
            EXPECT_EQ(s.ReadWholeNumber("database", c.chave, 5000, 0, 86400000), c.valor) << c.chave;
        } catch (const Exception& e) {
            // Catches the opposite mistake: a case with a real expected value that was refused.
            EXPECT_EQ(c.valor, -1) << c.chave << ": " << e.Message();
            // The message quotes the value trimmed, hence the Trim around what Read returns.
            EXPECT_EQ(e.Message(), "Configuração inválida: chave " + std::string(c.chave) + " da seção [database] do arquivo " +
                                       path + ": \"" + Trim(s.Read("database", c.chave, "")) +
                                       "\" não é um número inteiro de 0 a 86400000");
        }
    }
    std::filesystem::remove(path);
}

// A line end in what is written would split the key's line in the file: refused, and the file as
// it was.
TEST(MemIniFile, ALineEndIsNeverWrittenIntoTheFile) {
    const std::string path = WriteTemp("quebra.ini", "[demo]\nPASTA=/tmp/a\n");
    TMemIniFile ini(path);
    // The break is tried in each part that reaches the file: the value, with a line feed and with
    // a lone carriage return, then the key, then the section.
    for (const auto& [secao, chave, valor] : {std::tuple{"demo", "PASTA", "/tmp/sai\nda"}, std::tuple{"demo", "PASTA", "/tmp/x\r"},
                                              std::tuple{"demo", "NO\nVA", "1"}, std::tuple{"de\nmo", "PASTA", "1"}}) {
        try {
            ini.WriteString(secao, chave, valor);
            ADD_FAILURE() << "no error for " << valor;
        } catch (const EArgumentError& e) {
            // Section and key are quoted as given, so for the last two cases the message itself
            // holds the line break.
            EXPECT_EQ(e.Message(), "A chave " + std::string(chave) + " da seção [" + secao + "] não pode ser gravada no arquivo " +
                                       path + ": tem uma quebra de linha");
        }
    }
    // Writing after the refusals shows that none of the refused parts stayed in memory: the file
    // comes out as it went in.
    ini.UpdateFile();
    EXPECT_EQ(TMemIniFile(path).Text(), "[demo]\nPASTA=/tmp/a\n");
    std::filesystem::remove(path);
}
