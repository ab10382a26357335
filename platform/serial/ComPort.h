// The serial port as the screens use it: a port named "COMn", its line settings, open and close
// with their events, and the setup dialog; a packet splitter that cuts the port's input into
// texts between a start and a stop string; a status lamp that follows the connection. Input is
// read on the user-interface thread only: an open port's descriptor is watched by the
// application (ProcessMessages, and the scripted user before each form step).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Classes.h"
#include "platform/ui/Controls.h"

namespace vorna {

class TComDataPacket;
class TComLed;
struct TermiosRequest;

enum class TStopBits { One, OneAndHalf, Two };
enum class TParity { None, Odd, Even, Mark, Space };
enum class TFlowControl { None, RtsCts, XonXoff };

// The device behind a port name: "COMn" (case aside, n from 1) is the path in [serial] COMn of
// the settings file, else /dev/ttyS<n-1>. Any other name raises, naming it.
std::string SerialDevicePath(const std::string& port);

class TComPort : public TComponent {
    VORNA_CLASS(TComPort, TComponent)
public:
    explicit TComPort(TComponent* owner = nullptr);
    // Closes the descriptor without events: the owner's other components may be gone already.
    ~TComPort() override;

    // Settings take effect at Open.
    std::string Port = "COM1";
    int BaudRate = 9600;
    int DataBits = 8;
    TStopBits StopBits = TStopBits::One;
    TParity Parity = TParity::None;
    TFlowControl FlowControl = TFlowControl::None;
    bool DTR = false;   // the line raised at open, else lowered
    bool RTS = false;   // likewise, unless RTS/CTS flow control drives it

    // Opens the device as a terminal with the settings, then OnAfterOpen. Raises with the reason
    // (a name that is no port, a device that is missing or no terminal, settings the line
    // refuses) and leaves the port closed; nothing is written to the device. Does nothing on a
    // connected port.
    void Open();
    // OnAfterClose after the descriptor is closed; nothing on a closed port.
    void Close();
    bool Connected() const { return fd_ >= 0; }
    // The open descriptor, or -1.
    int Handle() const { return fd_; }
    // What Open asks of the line for these settings.
    TermiosRequest LineRequest() const;

    // The port's setup dialog through the scripted user (kind "Setup"); true when accepted. The
    // dialog shows the settings as "Port=COM2;BaudRate=2400;DataBits=7;StopBits=1;Parity=None;
    // FlowControl=None"; an answer names the ones it changes. A connected port is reopened with
    // the new settings.
    bool ShowSetupDialog();
    std::string SettingsText() const;
    // Applies "Name=value;..." as the dialog does; raises on an unknown name or value.
    void ApplySettingsText(const std::string& text);

    TNotifyEvent OnAfterOpen, OnAfterClose;

    void Notification(TComponent* c, TOperation op) override;

private:
    friend class TComDataPacket;
    friend class TComLed;
    // Moves a splitter or a lamp from the port in slot to next; false when it is there already.
    static bool Rebind(TComPort*& slot, TComponent* partner, TComPort* next);
    template <class T> std::vector<T*> Partners() const;
    void CloseDescriptor();
    void ReadInput();
    void SetLeds(bool on);

    int fd_ = -1;
    std::vector<TComponent*> partners_;   // the splitters and lamps bound to the port
};

// Cuts the port's input into packets: the bytes after StartString up to StopString, without
// either, decoded from Windows-1252. Bytes outside a packet are dropped; a start string inside a
// packet starts it again. Without a start string a packet begins at once; without a stop string
// it ends with the input read at one time. A packet that grows past MaxSize bytes is dropped
// whole: the splitter waits for the next start string, or without one for the end of that packet,
// so a line that never ends takes no more memory than the limit.
class TComDataPacket : public TComponent {
    VORNA_CLASS(TComDataPacket, TComponent)
public:
    explicit TComDataPacket(TComponent* owner = nullptr);
    ~TComDataPacket() override;

    TComPort* ComPort() const { return port_; }
    void SetComPort(TComPort* port);
    // Texts of the code page (control characters as they are: "\x02<").
    std::string StartString, StopString;
    size_t MaxSize = 0;   // bytes of one packet; 0 takes no limit
    std::function<void(TObject* sender, const std::string& str)> OnPacket;

    // Bytes from the port, in the order they came; raises the packet events they complete.
    void Receive(const std::string& bytes);
    // Forgets a packet begun (at open and close of the port).
    void ResetPacket();

    void Notification(TComponent* c, TOperation op) override;

private:
    TComPort* port_ = nullptr;
    // What a new limit-breaking piece leaves: the tail that may begin a start or stop string.
    void DropOverflow(size_t keep);
    std::string buffer_;
    bool inPacket_ = false;
    bool dropping_ = false;   // the packet being gathered broke the limit and goes unseen
    unsigned resets_ = 0;
};

enum class TLedState { Off, On };

// A lamp on a form that is on while its port is connected.
class TComLed : public TGraphicControl {
    VORNA_CLASS(TComLed, TGraphicControl)
public:
    explicit TComLed(TComponent* owner = nullptr);
    ~TComLed() override;

    TComPort* ComPort() const { return port_; }
    // Binds the lamp and takes the port's state at once.
    void SetComPort(TComPort* port);
    TLedState State() const { return state_; }
    // Raises OnStateChange when the state differs.
    void SetState(TLedState state);
    std::function<void(TObject* sender, TLedState state)> OnStateChange;

    void Notification(TComponent* c, TOperation op) override;
    std::string DumpValue() const override { return state_ == TLedState::On ? "on" : "off"; }

private:
    TComPort* port_ = nullptr;
    TLedState state_ = TLedState::Off;
};

}  // namespace vorna
