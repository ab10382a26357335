// The data module: its own connection's set-up (role, company), the settings it reads, and the
// grid translation file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "frame/U_Library.h"
#include "host/FrameRoutines.h"
#include "host/HostDatabase.h"
#include "platform/db/Routines.h"
#include "platform/base/Settings.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/ui/Translator.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// The process id in the name keeps two test runs on one machine from sharing files.
fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("vorna_dm_" + std::to_string(::getpid()) + "_" + name);
}

// A host database file of its own and a settings file with the role password. The file is a copy
// of one the suite creates once: creating the host schema in a file takes far longer than a case.
class OwnConnection : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fs::remove(ModelFile());
        OpenHostDatabase(ModelFile().string());   // creates the schema, then closes
    }
    static void TearDownTestSuite() { fs::remove(ModelFile()); }
    static fs::path ModelFile() { return TempPath("model.db"); }

    void SetUp() override {
        // The tests work on the global data module, so without it nothing below could run; the
        // fatal assertion stops the set-up here.
        ASSERT_NE(DataModule_Library, nullptr);
        dbFile_ = TempPath("own.db").string();
        // copy_file without an overwrite option fails when the target exists, so a leftover from
        // an aborted run goes first.
        fs::remove(dbFile_);
        fs::copy_file(ModelFile(), dbFile_);
        settings_ = TempPath("vorna.ini").string();
        WriteSettings("[role]\nPASSWORD=" + std::string(kPassword) + "\n");
        ::setenv("VORNA_SETTINGS", settings_.c_str(), 1);
        // Drops any handle lent by another fixture before closing, so that the next use has to
        // open a connection of its own from Params. The first test confirms this through
        // HandleBorrowed.
        db().SetHandle(nullptr);
        db().Close();
    }
    void TearDown() override {
        // Closed before the parameters change and before the database file is deleted.
        db().Close();
        db().Params = DesignTimeParameters();
        ::unsetenv("VORNA_SETTINGS");
        fs::remove(dbFile_);
        fs::remove(settings_);
    }
    // Opening the stream truncates the file, so a call replaces all earlier settings. The
    // temporary stream is flushed and closed at the end of the statement, before anything reads
    // the file.
    void WriteSettings(const std::string& text) { std::ofstream(settings_) << text; }
    TDatabase& db() { return *DataModule_Library->Database1; }
    void UseParams(const std::string& company) {
        TStringList p;
        p.Add("SERVER NAME=" + dbFile_);
        // An empty company leaves the line out altogether, which is a different case from a line
        // with an unusable value.
        if (!company.empty()) p.Add("DEFAULT COMPANY=" + company);
        db().Params = p;
    }

    static constexpr const char* kPassword = "ROLEPASSWORD0123456789ABCDEF";
    std::string dbFile_, settings_;
};

}  // namespace

TEST_F(OwnConnection, DefaultCompanyBecomesTheSessionCompany) {
    struct Case { const char* company; int want; };
    // 7 is taken as it is; a missing line and the non-numeric "abc" both fall back to company 1.
    for (const Case& c : {Case{"7", 7}, Case{"", 1}, Case{"abc", 1}}) {
        UseParams(c.company);

        // There is no explicit open: asking for the current company is what connects and runs the
        // set-up.
        EXPECT_EQ(RetornaEmpresaAtual().AsInteger(), c.want) << c.company;
        EXPECT_FALSE(db().HandleBorrowed());
        // The parameters count when connecting, so the next company needs a closed database.
        db().Close();
    }
}

TEST_F(OwnConnection, AMissingRolePasswordNamesFileSectionAndKey) {
    // Replaces the whole file, so the role section written by SetUp is gone.
    WriteSettings("[database]\nSERVER NAME=x\n");
    UseParams("1");
    try {
        RetornaEmpresaAtual();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Configuração ausente: chave PASSWORD da seção [role] do arquivo " + settings_);
    }
}

TEST_F(OwnConnection, AFailingConnectionSetUpNeverShowsThePassword) {
    // A password that the statement's own masking cannot isolate as one word.
    const std::string password = "QUOTE'D0123456789ABCDEFGHIJKL";
    // The quote splits the password for anything that parses the statement. The searches below
    // look for a piece from behind the quote, so a tail that escaped masking is found too.
    WriteSettings("[role]\nPASSWORD=" + password + "\n");
    UseParams("1");
    TRoutineRegistry& routines = GlobalRoutines();
    // Takes the place of the real routine in the global registry, which makes the connection's
    // set-up fail.
    routines.AddProcedure("VORNA.SET_NLS_PARAMETERS", {}, [](TRoutineCall&) -> DbValue {
        throw EDatabaseError("ORA-12705: invalid or unknown NLS parameter value specified");
    });
    try {
        RetornaEmpresaAtual();
        // Non-fatal on purpose of order: FAIL would return here and skip the registration at the
        // end, leaving the raising routine for later tests.
        ADD_FAILURE() << "the connection's set-up did not fail";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()).find("D0123456789"), std::string::npos) << e.what();
        EXPECT_EQ(e.Detail().find("D0123456789"), std::string::npos) << e.Detail();
    }
    // Puts the real routines back for the tests that follow.
    RegisterFrameRoutines(routines);
}

TEST(DesignTime, ParametersComeFromTheSettingsFile) {
    const fs::path ini = TempPath("design.ini");
    std::ofstream(ini) << "[database]\nSERVER NAME=dev.db\nUSER NAME=dev\nPASSWORD=pw\n";
    ::setenv("VORNA_SETTINGS", ini.c_str(), 1);
    const TStringList p = DesignTimeParameters();
    ::unsetenv("VORNA_SETTINGS");
    fs::remove(ini);
    EXPECT_EQ(p.Values("SERVER NAME"), "dev.db");
    EXPECT_EQ(p.Values("USER NAME"), "dev");
    EXPECT_EQ(p.Values("PASSWORD"), "pw");
    // Neither this mode nor the company is in the file, so both come from built-in values.
    EXPECT_EQ(p.Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(p.Values("DEFAULT COMPANY"), "1");
    // Pins the size of the list, so a parameter added or dropped is noticed even if it is not
    // named above.
    EXPECT_EQ(p.Count(), 21);
}

TEST(DataModule, ComponentsAndTheTranslationFile) {
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->LangNames,
              (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(TranslationFileName(), ExecutableFolder() + "traducaodevexpress.ini");
    // Whether a translation file lies beside the executable depends on the installation, so the
    // inactive state is checked only when there is none.
    if (!fs::exists(TranslationFileName())) {
        EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
    }

    TcxLocalizer localizer;
    // A missing file is no error: the localizer just stays inactive.
    CarregaTraducao(localizer, TempPath("none.ini").string());
    EXPECT_FALSE(localizer.Active());

    const fs::path one = TempPath("one.ini");
    std::ofstream(one) << "[Portuguese]\nsOk=OK\n";
    CarregaTraducao(localizer, one.string());
    EXPECT_TRUE(localizer.Active());
    EXPECT_EQ(localizer.LanguageIndex(), 0);

    const fs::path three = TempPath("three.ini");
    // Portuguese is second in file order, so index 1 shows that the language is found by name and
    // not taken from the first section.
    std::ofstream(three) << "[English]\na=1\n[Portuguese]\na=2\n[Spanish]\na=3\n";
    CarregaTraducao(localizer, three.string());
    EXPECT_EQ(localizer.LanguageIndex(), 1);

    // A path that exists but cannot be read as a file raises, unlike a missing one.
    const fs::path folder = TempPath("folder.ini");
    fs::create_directories(folder);
    EXPECT_THROW(CarregaTraducao(localizer, folder.string()), EInOutError);
    fs::remove(one);
    fs::remove(three);
    fs::remove(folder);
}
