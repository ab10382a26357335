// DBSync, LibExit, the load order of the main block, and the modal-form clock check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/U_Datamodule_Library.h"
#include "frame/U_Funcoes.h"
#include "frame/U_Library.h"
#include "frame_fixture.h"
#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Translator.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/erro.h"
#include "tests/support/sem_objeto_biblioteca.h"
#include "vorna/vorna.h"

using namespace vorna;

namespace {

// Reads through the live data module, so it is usable only while DataModule_Library is not null.
// LibExit sets that pointer to null, and a call after it would dereference null.
std::vector<std::string> ParamLines() {
    const TStringList& p = DataModule_Library->Database1->Params;
    return p.Items();
}

int ActiveLanguage() { return DataModule_Library->siLangDispatcher_Main->ActiveLanguage(); }

}  // namespace

class SessionRows : public FrameDatabase {};

TEST_F(SessionRows, BecomeParameterLinesInPositionOrderAndAreDeleted) {
    // The rows go in out of n_value order (2, 1, 0, 3), so the expected USER NAME before LANGUAGE
    // can come only from sorting by n_value, not from insertion order. OTHER lacks the marker and
    // the last name has it in lower case, so neither becomes a parameter.
    Exec("insert into vorna.vorna_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '3', 2)");
    Exec("insert into vorna.vorna_session (name, c_value, n_value) values ('*BDE*USER NAME', 'x', 1)");
    Exec("insert into vorna.vorna_session (name, c_value, n_value) values ('OTHER', 'y', 0)");
    Exec("insert into vorna.vorna_session (name, c_value, n_value) values ('*bde*LOWER', 'z', 3)");
    DBSync(&handle_);
    EXPECT_EQ(ParamLines(), (std::vector<std::string>{"USER NAME=x", "LANGUAGE=3"}));
    // The two counts together need a case-sensitive LIKE on this connection. If it ignored case,
    // the lower-case row that must survive would be counted here and give 1.
    EXPECT_EQ(Scalar("select count(*) from vorna.vorna_session where name like '*BDE*%'"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna.vorna_session where name in ('OTHER', '*bde*LOWER')"), "2");
    EXPECT_EQ(ActiveLanguage(), 3);
    // The database object works on the host's own connection, not on a copy, and marks it as
    // borrowed. That mark goes with the later test in which the connection still answers after
    // LibExit.
    EXPECT_EQ(DataModule_Library->Database1->Handle(), &Conn());
    EXPECT_TRUE(DataModule_Library->Database1->HandleBorrowed());
}

TEST_F(SessionRows, MarkerIsRemovedCaseSensitivelyAndRepeatedNamesKeepBothLines) {
    // The lower-case marker inside the first name is kept whole, and a repeated LANGUAGE is
    // appended instead of overwriting the earlier line.
    Attach({{"X*bde*Y", "1"}, {"LANGUAGE", "2"}, {"LANGUAGE", "3"}});
    EXPECT_EQ(ParamLines(), (std::vector<std::string>{"X*bde*Y=1", "LANGUAGE=2", "LANGUAGE=3"}));
    EXPECT_EQ(ActiveLanguage(), 2);   // the lookup takes the first
}

TEST_F(SessionRows, NoRowsGiveEmptyParametersAndPortuguese) {
    // Starting from language 3 makes the reset visible. Without it, a DBSync that left the old
    // parameters in place could pass unnoticed.
    Attach({{"LANGUAGE", "3"}});
    ASSERT_EQ(ActiveLanguage(), 3);
    Exec("insert into vorna.vorna_session (name, c_value, n_value) values ('OTHER', 'y', 0)");
    DBSync(&handle_);   // the host wrote no rows this time
    EXPECT_TRUE(ParamLines().empty());
    EXPECT_EQ(ActiveLanguage(), 1);
    EXPECT_EQ(Scalar("select count(*) from vorna.vorna_session"), "1");
}

TEST_F(SessionRows, ALanguageThatIsNoNumberIsPortuguese) {
    // The value cannot be converted to a number, and the attach still succeeds with language 1
    // instead of raising.
    Attach({{"LANGUAGE", "abc"}});
    EXPECT_EQ(ActiveLanguage(), 1);
}

TEST_F(SessionRows, DBSyncTwiceTheHostConnectionOutlivesLibExitAndALaterDBSyncIsRefused) {
    Attach({{"USER NAME", "a"}});
    Attach({{"USER NAME", "b"}});
    // The second attach replaces the first list. If it appended, both USER NAME lines would be
    // here.
    EXPECT_EQ(ParamLines(), (std::vector<std::string>{"USER NAME=b"}));
    // The user name is compared with the connection's own, not with the USER NAME parameter, which
    // is b at this point.
    EXPECT_EQ(RetornaUsuarioBanco(), Conn().UserName());
    ::LibExit();
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(Scalar("select 1 + 1 from dual"), "2");
    // A DBSync after LibExit is refused by name and leaves the host's connection alone.
    EXPECT_EQ(test::ErroDe([&] { DBSync(&handle_); }), test::FaltaDe("DataModule_Library"));
    EXPECT_EQ(Scalar("select 3 + 3 from dual"), "6");
    // LibExit left no data module, so the library is unloaded and loaded again to give later tests
    // in the same process a working one.
    LibraryUnload();
    LibraryLoad();
    EXPECT_EQ(Scalar("select 2 + 2 from dual"), "4");
}

TEST_F(SessionRows, AHandleOfAnotherSessionIsRefused) {
    auto other = OpenSqliteConnection(":memory:", "Other");
    // A valid handle, but built on a second in-memory connection, so the refusal is about whose
    // session it is and not about a broken handle.
    VornaHostConnection foreign = MakeHostConnection(*other);
    try {
        DBSync(&foreign);
        // Reached only when DBSync returns normally. An exception of another type is not caught
        // here and fails the test as well.
        FAIL() << "adopted a foreign handle";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Database handle owned by a different session"), std::string::npos);
    }
    // The refusal must come before anything is adopted, so the database object is still
    // unconnected afterwards.
    EXPECT_FALSE(DataModule_Library->Database1->Connected());
}

namespace {

// Records the names of the watched components as they are freed.
class TFreeRecorder : public TComponent {
public:
    // Registers the recorder with the component, which then calls Notification when it is
    // destroyed. The recorder has to outlive that moment.
    void Watch(TComponent* c) { c->FreeNotification(this); }
    void Notification(TComponent* c, TOperation op) override {
        // Notifications also arrive for insertions, so only removals are logged. The name is
        // copied, because the component is gone soon after.
        if (op == TOperation::opRemove) freed.push_back(c->Name());
    }
    std::vector<std::string> freed;
};

}  // namespace

TEST(LibraryLoad, MainBlockCreatesInOrderAndLibExitFreesInOrder) {
    ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
    ::LibExit();
    LibraryUnload();
    // A different format is set while the library is unloaded, so finding dd/mm/yyyy afterwards
    // proves that the load itself sets it.
    FormatSettings().ShortDateFormat = "yyyy-mm-dd";
    LibraryLoad();
    ASSERT_TRUE(LibraryLoadError().empty()) << LibraryLoadError();
    EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");

    std::vector<std::string> created, expectedFreed;
    TFreeRecorder recorder;
    // Components are listed in the order they were added to Application, so this loop captures the
    // creation order and subscribes to each one before LibExit runs.
    for (int i = 0; i < Application.ComponentCount(); ++i) {
        TComponent* c = Application.Components(i);
        created.push_back(c->Name());
        recorder.Watch(c);
    }
    std::vector<std::string> expected;
    // One table gives both expectations. Creation covers each entry, while freeing covers those
    // flagged release, in the same forward order and not in reverse.
    for (const TLibraryObject& o : LibraryObjects()) {
        expected.push_back(o.name);
        if (o.release) expectedFreed.push_back(o.name);
    }
    EXPECT_EQ(created, expected);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(DataModule_Library->Owner(), &Application);
    EXPECT_EQ(DataModule_Library->Database1->DatabaseName(), "Data_Base");
    // The lookup uses lower case against the registered Data_Base, so database names are matched
    // without regard to case.
    EXPECT_EQ(&DatabaseByName("data_base"), DataModule_Library->Database1);

    ::LibExit();
    // Compared before LibraryUnload, so the list holds just what LibExit freed.
    EXPECT_EQ(recorder.freed, expectedFreed);
    EXPECT_EQ(DataModule_Library, nullptr);
    LibraryUnload();
    LibraryLoad();
}

class ModalForm : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
        // Pins the server at 10:00, so the workstation times in the tests have a known distance
        // from it.
        SetServerClock(EncodeDateTime(2025, 3, 10, 10, 0, 0));
    }
    // The clock overrides outlive a single test, so they are dropped here before the base fixture
    // is taken down.
    void TearDown() override {
        ResetServerClock();
        ResetWorkstationClock();
        FrameDatabase::TearDown();
    }
    // A form that notes its own end.
    struct TProbe : TForm {
        // The flag belongs to the caller and must outlive the form, since the destructor writes
        // through this pointer.
        explicit TProbe(TComponent* owner, bool* freed) : TForm(owner), freed_(freed) { SetName("F_Probe"); }
        ~TProbe() override { *freed_ = true; }
        bool* freed_;
    };
};

// The limit is inclusive on both sides of 10:00. 13:00 and 07:00 are 180 minutes away and the form
// opens; 13:01 and 06:59 are 181 minutes away and the warning appears instead.
TEST_F(ModalForm, ClockTable) {
    const std::string warning = "Data/hora do servidor é muito diferente do computador local.";
    struct Case { int hour, minute; bool shown; };
    const Case cases[] = {
        {12, 59, true}, {7, 1, true}, {13, 0, true}, {7, 0, true},   // exactly 3 hours is accepted
        {13, 1, false}, {6, 59, false},
    };
    for (const Case& c : cases) {
        SetWorkstationClock(EncodeDateTime(2025, 3, 10, c.hour, c.minute, 0));
        // The script has to be in place before the call below, because the modal form or the
        // message is answered while that call is still running.
        UiDriver driver;
        if (c.shown) driver.ExpectForm("F_Probe").Close(mrOk);
        else driver.AnswerMessage(mbOK, warning);
        bool freed = false;
        // A modal call takes over the form and frees it whether it was shown or refused, so
        // nothing here deletes it.
        ExibeFormulario(new TProbe(&Application, &freed), true);
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        EXPECT_TRUE(freed);
        EXPECT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.FormsShown().size(), c.shown ? 1u : 0u);
        if (!c.shown) {
            ASSERT_EQ(driver.Messages().size(), 1u);
            EXPECT_EQ(driver.Messages()[0].text, warning);
            EXPECT_EQ(driver.Messages()[0].icon, mtWarning);
            EXPECT_EQ(driver.Messages()[0].buttons, (TMsgDlgButtons{mbOK}));
        } else {
            EXPECT_TRUE(driver.Messages().empty());
        }
    }
}

TEST_F(ModalForm, ANonModalFormIsNeverComparedAndStaysAlive) {
    SetWorkstationClock(EncodeDateTime(2025, 3, 11, 10, 0, 0));   // a day apart
    UiDriver driver;
    bool freed = false;
    auto* form = new TProbe(&Application, &freed);
    ExibeFormulario(form, false);
    EXPECT_FALSE(freed);
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(form->Owner(), &Application);
    // A non-modal form stays with its owner after the call. It is deleted here because its
    // destructor writes to the local flag, which would no longer exist if Application freed the
    // form later.
    delete form;
}

TEST(ClockCheck, ComparesWholeMilliseconds) {
    const double server = EncodeDateTime(2025, 3, 10, 10, 0, 0);
    // 0.125 of a day is exactly 3 hours, or 10800000 ms. Adding 1.5 ms leaves at least one whole
    // millisecond over the limit however the value is rounded, so tiny floating-point errors
    // cannot decide the result.
    EXPECT_TRUE(RelogiosCompativeis(server, server + 0.125));
    EXPECT_TRUE(RelogiosCompativeis(server, server - 0.125));
    EXPECT_FALSE(RelogiosCompativeis(server, server + 0.125 + 1.5 / MSecsPerDay));
    EXPECT_FALSE(RelogiosCompativeis(server, server - 0.125 - 1.5 / MSecsPerDay));
}
