// The serial port on a real pseudo-terminal: COM7 is mapped to the slave in the test's settings
// file, the test plays the device on the master and reads the line settings back from the slave.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SysUtils.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/Termios.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scoped_settings.h"

using namespace vorna;

namespace vorna::test {
// Gives the speed as a plain number, such as 14400, where termios has just a code for speeds
// without a constant.
unsigned LineSpeed(const std::string& path);
}

namespace {

using vorna::test::PseudoTerminal;
using vorna::test::ScopedSettings;

// The speed code of a line set to a speed without a constant (the kernel's BOTHER).
constexpr tcflag_t kOtherSpeed = 0010000;

struct SlaveLine {
    tcflag_t cflag = 0, iflag = 0, lflag = 0;
    speed_t speed = 0;
};

// Opens the slave a second time to read its settings. They belong to the terminal and not to one
// descriptor, so this sees what the port has set. O_NOCTTY keeps the slave from becoming the
// test's controlling terminal, and O_NONBLOCK keeps the open from waiting for a carrier. The
// checks are EXPECT because the fatal ones cannot be used in a function that returns a value.
SlaveLine ReadLine(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(fd, 0) << path;
    termios t{};
    EXPECT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    return {t.c_cflag, t.c_iflag, t.c_lflag, cfgetospeed(&t)};
}

// Returns the message of a library exception, or an empty text when the body raises nothing, so a
// check for part of a message also fails if no error came. Other exception types pass through.
std::string ErrorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A pseudo-terminal and a settings file that maps COM7 to its slave.
class ComPortTest : public ::testing::Test {
protected:
    // The order of these members matters: the settings text is built from the slave's path, so the
    // terminal must exist first. Destruction runs backwards, so the port goes while its terminal
    // and settings are still there.
    PseudoTerminal pty;
    ScopedSettings settings{"[serial]\nCOM7=" + pty.slave + "\n", "serial_test"};
    std::unique_ptr<TComPort> port = std::make_unique<TComPort>();

    void SetUp() override { port->Port = "COM7"; }
    // What the device sends, one read at a time, as the application's loop hands it over.
    void Feed(const std::vector<std::string>& pieces) {
        // Waiting and dispatching after each piece keeps the pieces apart as separate reads; sent
        // together they could arrive as one. The port has to be open, since the wait uses its
        // handle.
        for (const std::string& p : pieces) {
            pty.Send(p);
            WaitForInput();
            Application.ProcessMessages();
        }
    }
    // The pseudo-terminal passes bytes on asynchronously: waits until the port has input.
    void WaitForInput() {
        // Gives up after five seconds instead of hanging. Poll also returns 1 for a hang-up that
        // was not asked for, which the test of the vanishing device relies on. A failed assertion
        // leaves only this helper, not the calling test.
        pollfd fd{port->Handle(), POLLIN, 0};
        ASSERT_EQ(::poll(&fd, 1, 5000), 1) << "no input reached the port";
    }
};

TEST_F(ComPortTest, PortNamesMapThroughTheSettingsElseToTheSerialDevices) {
    EXPECT_EQ(SerialDevicePath("COM7"), pty.slave);
    EXPECT_EQ(SerialDevicePath("com7"), pty.slave);
    // Without a mapping, the device number is one less than the port number, as COM ports count
    // from 1: COM12 becomes ttyS11.
    EXPECT_EQ(SerialDevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath("COM12"), "/dev/ttyS11");
    // Near misses are refused, not corrected: a leading zero, a trailing blank, port 0 and a bare
    // device path. The message must show the name in quotes, which makes a blank or an empty name
    // visible.
    for (const char* bad : {"", "COM", "COM0", "COM07", "COM7 ", "LPT1", "COM-1", "/dev/ttyS0"}) {
        std::string error = ErrorOf([&] { SerialDevicePath(bad); });
        EXPECT_TRUE(Contains(error, std::string("\"") + bad + "\"")) << bad << ": " << error;
    }
}

TEST_F(ComPortTest, SettingsReachTheLineInRawMode) {
    // Each case pairs the port's properties with the termios bits they must become. One and a half
    // stop bits share CSTOPB with two. Mark and space parity use CMSPAR, where PARODD selects mark
    // and its absence space.
    struct Case {
        int baud, dataBits;
        TStopBits stop;
        TParity parity;
        TFlowControl flow;
        speed_t speed;
        tcflag_t cflag, iflag;   // the framing bits asked for
    } cases[] = {
        {9600, 8, TStopBits::One, TParity::Even, TFlowControl::RtsCts, B9600, CS8 | PARENB | CRTSCTS, 0},
        {2400, 7, TStopBits::Two, TParity::Odd, TFlowControl::None, B2400, CS7 | CSTOPB | PARENB | PARODD, 0},
        {19200, 5, TStopBits::OneAndHalf, TParity::Mark, TFlowControl::XonXoff, B19200,
         CS5 | CSTOPB | PARENB | PARODD | CMSPAR, IXON | IXOFF},
        {38400, 6, TStopBits::One, TParity::Space, TFlowControl::None, B38400, CS6 | PARENB | CMSPAR, 0},
        {4800, 8, TStopBits::One, TParity::None, TFlowControl::None, B4800, CS8, 0},
    };
    // A pseudo-terminal reads back CS8 and no PARENB whatever was set (recent kernels force
    // them): those two are checked in what the port asks, the others on the line as well.
    const tcflag_t kept = CSTOPB | PARODD | CMSPAR | CRTSCTS;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        port->BaudRate = c.baud;
        port->DataBits = c.dataBits;
        port->StopBits = c.stop;
        port->Parity = c.parity;
        port->FlowControl = c.flow;
        port->DTR = port->RTS = true;   // the pseudo-terminal has no modem lines: not an error
        // Taken from the request before the port is opened, so the character size and the parity
        // bit are checked even where the pseudo-terminal would not show them.
        TermiosFraming asked = FramingOf(port->LineRequest());
        EXPECT_EQ(asked.cflag, c.cflag);
        EXPECT_EQ(asked.iflag, c.iflag);
        port->Open();
        ASSERT_TRUE(port->Connected());
        SlaveLine line = ReadLine(pty.slave);
        EXPECT_EQ(line.speed, c.speed);
        EXPECT_EQ(line.cflag & kept, c.cflag & kept);
        EXPECT_EQ(line.iflag & (IXON | IXOFF), c.iflag);
        // Raw mode: no waiting for whole lines, no echo to the device and no signal characters.
        // With ISIG on, a byte 0x03, which ends the packets in the tests below, could be taken as
        // an interrupt and never reach the reader.
        EXPECT_EQ(line.lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(port->StopBits, c.stop);   // one and a half stays what was asked
        // Closing makes the next round's Open apply its own settings, since opening a port that is
        // already open does nothing.
        port->Close();
    }
}

TEST_F(ComPortTest, SpeedWithoutAConstantGoesThroughTheArbitrarySpeedCall) {
    port->BaudRate = 14400;
    port->Open();
    // The code in the flags says merely that the speed is given elsewhere, so the number itself is
    // read separately in the next check.
    EXPECT_EQ(ReadLine(pty.slave).cflag & CBAUD, kOtherSpeed);
    EXPECT_EQ(vorna::test::LineSpeed(pty.slave), 14400u);
}

TEST_F(ComPortTest, OpenAndCloseRaiseTheirEventsTurnTheLampAndWatchTheDescriptor) {
    std::vector<std::string> log;
    TComLed led;
    // The lamp and the port's events write to one log, which fixes their relative order: the lamp
    // changes first, then the event runs, and by then Connected already shows the new state.
    led.OnStateChange = [&](TObject*, TLedState s) { log.push_back(s == TLedState::On ? "led on" : "led off"); };
    led.SetComPort(port.get());
    port->OnAfterOpen = [&](TObject*) { log.push_back("after open " + std::to_string(port->Connected())); };
    port->OnAfterClose = [&](TObject*) { log.push_back("after close " + std::to_string(port->Connected())); };

    port->Open();
    // The descriptor is saved while the port is open, so that after Close the test can still ask
    // whether the application watches it.
    const int fd = port->Handle();
    EXPECT_TRUE(Application.IsReadable(fd));
    port->Open();   // already open: nothing
    TComLed late;   // bound to an open port, it is on at once
    late.SetComPort(port.get());
    EXPECT_EQ(late.State(), TLedState::On);
    port->Close();
    // The second Close, like the second Open, must leave no trace: the log below holds each event
    // once. The late lamp has no handler and so adds nothing to it.
    port->Close();
    EXPECT_FALSE(Application.IsReadable(fd));
    EXPECT_EQ(late.State(), TLedState::Off);
    EXPECT_EQ(log, (std::vector<std::string>{"led on", "after open 1", "led off", "after close 0"}));
}

TEST_F(ComPortTest, WhatIsNoTerminalIsRefusedWithTheReasonAndLeftUntouched) {
    // The process id in the name keeps test runs going on at the same time from using each other's
    // files.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("serial_plain_" + std::to_string(::getpid()));
    std::ofstream(file) << "conteúdo";
    ::mkfifo((file.string() + ".fifo").c_str(), 0600);
    struct Case {
        std::string mapping;   // what COM7 is in the settings
        std::string reason;
    } cases[] = {
        {file.string(), "não é um terminal"},
        {file.string() + ".fifo", "não é um terminal"},
        {file.string() + ".missing", "não pôde ser aberta"},
    };
    bool opened = false;
    port->OnAfterOpen = [&](TObject*) { opened = true; };
    port->Port = "LPT1";
    EXPECT_TRUE(Contains(ErrorOf([&] { port->Open(); }), "\"LPT1\""));
    port->Port = "COM7";
    // The port is mapped to the real slave at this point, so the refusal can only come from the
    // data bits. They are put back to 8 so that the errors below come from the mapping.
    port->DataBits = 9;
    EXPECT_TRUE(Contains(ErrorOf([&] { port->Open(); }), "recusou"));
    port->DataBits = 8;
    // Each case's settings replace the fixture's (and take them away at its end).
    for (const Case& c : cases) {
        // Port stays "COM7" throughout; what changes is the device behind it. The error must give
        // the port, the mapped path and the reason.
        ScopedSettings other("[serial]\nCOM7=" + c.mapping + "\n", "serial_test_other");
        std::string error = ErrorOf([&] { port->Open(); });
        EXPECT_TRUE(Contains(error, "COM7") && Contains(error, c.mapping) && Contains(error, c.reason)) << error;
        EXPECT_FALSE(port->Connected());
    }
    // One flag covers every attempt above: no failed open may raise the event.
    EXPECT_FALSE(opened);
    std::ifstream in(file);
    // Unchanged contents show that the refused open neither truncated the file nor wrote to it,
    // and the next check shows that a missing path is not created.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "conteúdo");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".missing"));
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".fifo");

}

TEST_F(ComPortTest, PacketsAreCutBetweenStartAndStopStrings) {
    // Both marks are two bytes long. In the first case the text contains a lone '<', which does
    // not restart the packet because the 0x02 before it is missing.
    const std::string stx = "\x02<", etx = ":\x03";
    struct Case {
        const char* what;
        std::string start, stop;
        // Every piece is one read. In the first case the stop string in the noise is ignored
        // because no packet has begun, and the other three pieces join into a single packet.
        std::vector<std::string> pieces;
        std::vector<std::string> packets;
        // Zero sets no limit: the long packet of the first case passes with it. A limit counts the
        // packet's text without the stop string. With 5, "12345:" already holds six bytes when the
        // read ends, yet it must wait for the 0x03 and deliver "12345".
        size_t max = 0;
    } cases[] = {
        {"noise, then a packet in three reads", stx, etx,
         {"ru\xed" "do:\x03", stx + "2370001", "2<0180000015>6001", "00065987" + etx},
         {"23700012<0180000015>600100065987"}},
        {"two packets in one read, bytes between them dropped", stx, etx,
         {stx + "um" + etx + "lixo" + stx + "dois" + etx}, {"um", "dois"}},
        {"a new start string restarts the packet", stx, etx, {stx + "abc" + stx + "def" + etx}, {"def"}},
        {"start and stop strings split across reads", stx, etx, {"x\x02", "<ab:", "\x03"}, {"ab"}},
        {"Windows-1252 decoded", stx, etx, {stx + "S\xe3o \x80 \xc7" + etx}, {"São € Ç"}},
        {"no start string: every line is a packet", "", "\r\n", {"  123\r\n45", "6\r\n"}, {"  123", "456"}},
        {"a packet begun is forgotten at close", stx, etx, {stx + "meio"}, {}},
        {"a packet past the limit is dropped, the next start begins anew", stx, etx,
         {stx + "0123456789" + etx, stx + "abc" + etx}, {"abc"}, 5},
        {"a packet without end is dropped until the next start", stx, etx,
         {stx + std::string(50, '9'), std::string(50, '9') + etx, stx + "ok" + etx}, {"ok"}, 10},
        {"a packet of the limit passes, its stop string split", stx, etx, {stx + "12345:", "\x03"}, {"12345"}, 5},
        {"no start string: a line past the limit is dropped up to its end", "", "\r\n",
         {"xxxxxxxxxx", "xxxxxxxx", "yy\r\n", "123\r\n"}, {"123"}, 5},
        {"no start string: a line of the limit passes, its stop string split", "", "\r\n", {"12345\r", "\n"}, {"12345"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new packet object for each case, gone at the end of the round, so the next case is not
        // also delivered to the previous one.
        TComDataPacket packet;
        packet.SetComPort(port.get());
        packet.StartString = c.start;
        packet.StopString = c.stop;
        packet.MaxSize = c.max;
        std::vector<std::string> got;
        packet.OnPacket = [&](TObject* sender, const std::string& s) {
            EXPECT_EQ(sender, &packet);
            got.push_back(s);
        };
        port->Open();
        Feed(c.pieces);
        port->Close();
        // Compared after Close, so a packet wrongly delivered by closing would be caught; the case
        // with an unfinished packet expects none.
        EXPECT_EQ(got, c.packets);
    }
    // The half packet of the last case is gone: the next open starts clean.
    TComDataPacket packet;
    packet.SetComPort(port.get());
    packet.StartString = stx;
    packet.StopString = etx;
    std::vector<std::string> got;
    packet.OnPacket = [&](TObject*, const std::string& s) { got.push_back(s); };
    port->Open();
    // The first piece has a stop string but no start, so it is noise unless some earlier beginning
    // survived; only "novo" may arrive.
    Feed({"fim" + etx, stx + "novo" + etx});
    EXPECT_EQ(got, std::vector<std::string>{"novo"});
}

TEST_F(ComPortTest, OnePacketsHandlerEndsBeforeTheNextStarts) {
    TComDataPacket packet;
    packet.SetComPort(port.get());
    // With no start string set, a packet begins right after the previous separator.
    packet.StopString = ";";
    std::vector<std::string> log;
    packet.OnPacket = [&](TObject*, const std::string& s) {
        log.push_back("begin " + s);
        if (s == "a") {
            // The device sends again while the handler runs, and the handler lets messages run.
            pty.Send("b;");
            // Makes sure that "b;" has reached the port before messages run. Otherwise the nested
            // call might find nothing to deliver and the test would prove nothing.
            WaitForInput();
            Application.ProcessMessages();
        }
        log.push_back("end " + s);
    };
    port->Open();
    Feed({"a;"});
    // The input that came during the first handler is still unread, so this wait succeeds and the
    // next dispatch delivers "b".
    WaitForInput();
    Application.ProcessMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"begin a", "end a", "begin b", "end b"}));
}

TEST_F(ComPortTest, AHandlerThatClosesThePortEndsTheDelivery) {
    TComDataPacket packet;
    packet.SetComPort(port.get());
    packet.StopString = ";";
    std::vector<std::string> got;
    packet.OnPacket = [&](TObject*, const std::string& s) {
        got.push_back(s);
        // Both packets came in one read, so "b" is complete when the first handler closes the
        // port. It must be dropped, as nothing may be delivered from a closed port.
        port->Close();
    };
    port->Open();
    Feed({"a;b;"});
    EXPECT_EQ(got, std::vector<std::string>{"a"});
    EXPECT_FALSE(port->Connected());
}

TEST_F(ComPortTest, TheScriptedUserHandlesInputBeforeEachFormStep) {
    TComDataPacket packet;
    packet.SetComPort(port.get());
    packet.StopString = "\r\n";
    std::vector<std::string> got;
    packet.OnPacket = [&](TObject*, const std::string& s) {
        // Noting the active form shows that the packet was handled while the modal form was up,
        // not before or after it.
        got.push_back(s + " on " + (Screen.ActiveForm ? Screen.ActiveForm->Name() : "nothing"));
    };
    port->Open();
    auto form = std::make_unique<TForm>();
    form->SetName("F_Leitura");
    UiDriver driver;
    // The first step only sends the bytes and waits for them; it does not dispatch messages. The
    // second step passes only if the driver lets the application handle input between steps.
    driver.Do("the device sends", [&](TCustomForm&) {
              pty.Send("1234\r\n");
              WaitForInput();
          })
        .Do("the packet came first", [&](TCustomForm&) { EXPECT_EQ(got, std::vector<std::string>{"1234 on F_Leitura"}); })
        .Close(mrOk);
    EXPECT_EQ(form->ShowModal(), mrOk);
    // A problem in a scripted step is kept by the driver, so it has to be asked for once the form
    // has closed.
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
}

TEST_F(ComPortTest, TheDeviceGoingAwayClosesThePort) {
    bool closed = false;
    port->OnAfterClose = [&](TObject*) { closed = true; };
    port->Open();
    // Closing the master hangs up the slave. The port must notice this in its next dispatch, close
    // itself and raise the usual event, although the program never called Close.
    pty.CloseMaster();
    WaitForInput();
    Application.ProcessMessages();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(port->Connected());
}

TEST_F(ComPortTest, APortFreedOpenLeavesNoWatchAndNoDanglingPartner) {
    auto packet = std::make_unique<TComDataPacket>();
    auto led = std::make_unique<TComLed>();
    packet->SetComPort(port.get());
    led->SetComPort(port.get());
    bool closedEvent = false;
    port->OnAfterClose = [&](TObject*) { closedEvent = true; };
    port->Open();
    const int fd = port->Handle();
    // Destroying an open port must stop the watch on its descriptor and clear the pointers its
    // partners hold, but raises no close event, unlike Close.
    port.reset();
    EXPECT_FALSE(Application.IsReadable(fd));
    EXPECT_FALSE(closedEvent);
    EXPECT_EQ(packet->ComPort(), nullptr);
    EXPECT_EQ(led->ComPort(), nullptr);
    // And the other way round: a packet freed first is no longer fed.
    port = std::make_unique<TComPort>();
    port->Port = "COM7";
    packet->SetComPort(port.get());
    port->Open();
    // The packet goes while the port is open and bound to it. The port must have dropped its
    // reference, or the input fed next would be handed to a destroyed object.
    packet.reset();
    Feed({"x\r\n"});
}

TEST_F(ComPortTest, TheSetupDialogIsRecordedAndAppliesWhatTheScriptChanges) {
    port->BaudRate = 2400;
    port->DataBits = 7;
    port->Open();
    UiDriver driver;
    // The four answers are used in order, one per ShowSetupDialog: a change, a cancel, an invalid
    // value and an acceptance without changes.
    driver.AnswerSetupDialog("BaudRate=19200;Parity=Odd;StopBits=1.5")
        .CancelSetupDialog()
        .AnswerSetupDialog("Parity=Purple")
        .AnswerSetupDialog();
    EXPECT_TRUE(port->ShowSetupDialog());
    ASSERT_EQ(driver.Dialogs().size(), 1u);
    EXPECT_EQ(driver.Dialogs()[0].kind, "Setup");
    EXPECT_EQ(driver.Dialogs()[0].initial,
              "Port=COM7;BaudRate=2400;DataBits=7;StopBits=1;Parity=None;FlowControl=None");
    EXPECT_TRUE(driver.Dialogs()[0].accepted);
    // The open port was reopened with the new settings.
    EXPECT_TRUE(port->Connected());
    // Read from the line itself: updating only the port's properties would leave the old 2400
    // here.
    SlaveLine line = ReadLine(pty.slave);
    EXPECT_EQ(line.speed, static_cast<speed_t>(B19200));
    EXPECT_EQ(line.cflag & (PARODD | CSTOPB), static_cast<tcflag_t>(PARODD | CSTOPB));
    // Settings the answer does not mention keep their values, such as the 7 data bits set above.
    EXPECT_EQ(port->SettingsText(), "Port=COM7;BaudRate=19200;DataBits=7;StopBits=1.5;Parity=Odd;FlowControl=None");

    const std::string before = port->SettingsText();
    EXPECT_FALSE(port->ShowSetupDialog());
    EXPECT_FALSE(driver.Dialogs()[1].accepted);
    // An unknown value raises an error that names it, and the comparison after it shows that no
    // setting was changed.
    EXPECT_TRUE(Contains(ErrorOf([&] { port->ShowSetupDialog(); }), "Purple"));
    EXPECT_EQ(port->SettingsText(), before);
    EXPECT_TRUE(port->ShowSetupDialog());
    EXPECT_EQ(port->SettingsText(), before);
    // No step may be left over: each call to the dialog used up exactly one answer.
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST(ComPortSetup, WithoutAScriptedUserTheDialogFailsClearly) {
    TComPort port;
    // With no driver to answer, the call must raise an error; waiting for a user would hang the
    // test run.
    EXPECT_THROW(port.ShowSetupDialog(), EUiScriptFailure);
}

}  // namespace
