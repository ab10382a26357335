// The serial port on a Linux terminal device: names mapped to devices through the settings
// file, the descriptor watched by the application while open, its input split into packets, the
// lamps kept in step with the connection.
#include "platform/serial/ComPort.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/Cp1252.h"
#include "platform/base/Settings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/serial/Termios.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

// ---------------------------------------------------------------- port names

namespace {
// n of "COMn", or 0 when the name is not one.
int ComNumber(const std::string& port) {
    if (port.size() < 4 || port.size() > 7 || !SameText(port.substr(0, 3), "COM")) return 0;
    int n = 0;
    for (char c : port.substr(3)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return port[3] == '0' ? 0 : n;
}
}  // namespace

std::string SerialDevicePath(const std::string& port) {
    int n = ComNumber(port);
    if (n == 0) throw Exception("Nome de porta serial inválido: \"" + port + "\"");
    std::string key = "COM" + std::to_string(n);
    std::string path = Trim(TSettings().Read("serial", key, ""));
    return path.empty() ? "/dev/ttyS" + std::to_string(n - 1) : path;
}

// ---------------------------------------------------------------- settings as text

namespace {
struct Named {
    const char* name;
    int value;
};
constexpr Named kStopBitNames[] = {{"1", int(TStopBits::One)}, {"1.5", int(TStopBits::OneAndHalf)},
                                   {"2", int(TStopBits::Two)}};
constexpr Named kParityNames[] = {{"None", int(TParity::None)}, {"Odd", int(TParity::Odd)},
                                  {"Even", int(TParity::Even)}, {"Mark", int(TParity::Mark)},
                                  {"Space", int(TParity::Space)}};
constexpr Named kFlowNames[] = {{"None", int(TFlowControl::None)}, {"Hardware", int(TFlowControl::RtsCts)},
                                {"Software", int(TFlowControl::XonXoff)}};

template <size_t N> const char* NameOf(const Named (&table)[N], int value) {
    for (const Named& n : table)
        if (n.value == value) return n.name;
    return "?";
}

template <size_t N> int ValueOf(const Named (&table)[N], const std::string& key, const std::string& text) {
    for (const Named& n : table)
        if (SameText(n.name, text)) return n.value;
    throw Exception("Valor inválido para " + key + ": \"" + text + "\"");
}

int PositiveOf(const std::string& key, const std::string& text) {
    int v = 0;
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        (v = std::stoi(text)) <= 0)
        throw Exception("Valor inválido para " + key + ": \"" + text + "\"");
    return v;
}
}  // namespace

std::string TComPort::SettingsText() const {
    return "Port=" + Port + ";BaudRate=" + std::to_string(BaudRate) + ";DataBits=" + std::to_string(DataBits) +
           ";StopBits=" + NameOf(kStopBitNames, int(StopBits)) + ";Parity=" + NameOf(kParityNames, int(Parity)) +
           ";FlowControl=" + NameOf(kFlowNames, int(FlowControl));
}

void TComPort::ApplySettingsText(const std::string& text) {
    // Every item is checked before any is taken: a bad answer changes nothing.
    std::string port = Port;
    int baud = BaudRate, dataBits = DataBits;
    TStopBits stopBits = StopBits;
    TParity parity = Parity;
    TFlowControl flow = FlowControl;
    for (const std::string& item : SplitString(text, ";")) {
        if (Trim(item).empty()) continue;
        size_t eq = item.find('=');
        std::string key = Trim(item.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : Trim(item.substr(eq + 1));
        if (SameText(key, "Port")) port = value;
        else if (SameText(key, "BaudRate")) baud = PositiveOf(key, value);
        else if (SameText(key, "DataBits")) dataBits = PositiveOf(key, value);
        else if (SameText(key, "StopBits")) stopBits = TStopBits(ValueOf(kStopBitNames, key, value));
        else if (SameText(key, "Parity")) parity = TParity(ValueOf(kParityNames, key, value));
        else if (SameText(key, "FlowControl")) flow = TFlowControl(ValueOf(kFlowNames, key, value));
        else throw Exception("Configuração de porta desconhecida: \"" + key + "\"");
    }
    Port = port;
    BaudRate = baud;
    DataBits = dataBits;
    StopBits = stopBits;
    Parity = parity;
    FlowControl = flow;
}

// ---------------------------------------------------------------- TComPort

TComPort::TComPort(TComponent* owner) : TComponent(owner) {}

TComPort::~TComPort() { CloseDescriptor(); }

template <class T> std::vector<T*> TComPort::Partners() const {
    std::vector<T*> out;
    for (TComponent* c : partners_)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

TermiosRequest TComPort::LineRequest() const {
    TermiosRequest r;
    r.baud = static_cast<unsigned>(std::max(BaudRate, 0));
    r.dataBits = DataBits;
    // A UART sends one and a half stop bits where two are asked with five data bits; with more
    // it sends two. termios has no other way to ask.
    r.twoStopBits = StopBits != TStopBits::One;
    r.parity = Parity != TParity::None;
    r.oddParity = Parity == TParity::Odd || Parity == TParity::Mark;
    r.stickParity = Parity == TParity::Mark || Parity == TParity::Space;
    r.rtsCts = FlowControl == TFlowControl::RtsCts;
    r.xonXoff = FlowControl == TFlowControl::XonXoff;
    return r;
}

namespace {
// Raises or lowers a modem line. A pseudo-terminal has none and refuses the call: not an error.
bool SetModemLine(int fd, int line, bool on) {
    if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return true;
    return errno == ENOTTY || errno == EINVAL;
}
}  // namespace

void TComPort::Open() {
    if (Connected()) return;
    const std::string path = SerialDevicePath(Port);
    const std::string where = "A porta " + Port + " (" + path + ")";
    // Non-blocking and without becoming the controlling terminal; nothing is written to the
    // device here, so a path that turns out to be no terminal is left as it was.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw Exception(where + " não pôde ser aberta: " + strerror(errno));
    if (!::isatty(fd)) {
        ::close(fd);
        throw Exception(where + " não é um terminal");
    }
    std::string refused = ApplyTermios(fd, LineRequest());
    if (refused.empty()) {
        if (!SetModemLine(fd, TIOCM_DTR, DTR)) refused = std::string("DTR: ") + strerror(errno);
        else if (FlowControl != TFlowControl::RtsCts && !SetModemLine(fd, TIOCM_RTS, RTS))
            refused = std::string("RTS: ") + strerror(errno);
    }
    if (!refused.empty()) {
        ::close(fd);
        throw Exception(where + " recusou as configurações: " + refused);
    }
    fd_ = fd;
    Application.AddReadable(fd_, [this] { ReadInput(); });
    for (TComDataPacket* p : Partners<TComDataPacket>()) p->ResetPacket();
    SetLeds(true);
    DispatchEvent(this, [this] { if (OnAfterOpen) OnAfterOpen(this); });
}

void TComPort::Close() {
    if (!Connected()) return;
    CloseDescriptor();
    for (TComDataPacket* p : Partners<TComDataPacket>()) p->ResetPacket();
    SetLeds(false);
    DispatchEvent(this, [this] { if (OnAfterClose) OnAfterClose(this); });
}

void TComPort::CloseDescriptor() {
    if (fd_ < 0) return;
    Application.RemoveReadable(fd_);
    ::close(fd_);
    fd_ = -1;
}

void TComPort::ReadInput() {
    // At most this much per turn: a device that never stops sending leaves the rest for the next
    // turn of the application instead of growing one read without bound.
    constexpr size_t kMaxPerTurn = 64 * 1024;
    std::string bytes;
    bool hungUp = false;
    char chunk[512];
    while (bytes.size() < kMaxPerTurn) {
        ssize_t n = ::read(fd_, chunk, std::min(sizeof chunk, kMaxPerTurn - bytes.size()));
        if (n > 0) {
            bytes.append(chunk, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN: all read. End of input or an error: the device went away.
        hungUp = n == 0 || errno != EAGAIN;
        break;
    }
    if (!bytes.empty())
        for (TComDataPacket* p : Partners<TComDataPacket>()) {
            if (!Connected()) break;
            p->Receive(bytes);
        }
    // A device that is gone would be reported ready for ever: the port closes.
    if (hungUp) Close();
}

bool TComPort::ShowSetupDialog() {
    DialogRecord rec;
    rec.kind = "Setup";
    rec.caption = "Configuração da porta " + Port;
    rec.initial = SettingsText();
    std::string answer;
    if (!RequireScreenUser("o diálogo de configuração da porta " + Port).SetupDialog(std::move(rec), answer)) return false;
    const std::string before = SettingsText();
    ApplySettingsText(answer);
    if (Connected() && SettingsText() != before) {
        Close();
        Open();
    }
    return true;
}

void TComPort::SetLeds(bool on) {
    for (TComLed* l : Partners<TComLed>()) l->SetState(on ? TLedState::On : TLedState::Off);
}

bool TComPort::Rebind(TComPort*& slot, TComponent* partner, TComPort* next) {
    if (slot == next) return false;
    if (slot) {
        auto& v = slot->partners_;
        v.erase(std::remove(v.begin(), v.end(), partner), v.end());
        slot->RemoveFreeNotification(partner);
    }
    slot = next;
    if (slot) {
        slot->partners_.push_back(partner);
        slot->FreeNotification(partner);
    }
    return true;
}

void TComPort::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove) partners_.erase(std::remove(partners_.begin(), partners_.end(), c), partners_.end());
}

// ---------------------------------------------------------------- TComDataPacket

TComDataPacket::TComDataPacket(TComponent* owner) : TComponent(owner) {}

TComDataPacket::~TComDataPacket() { TComPort::Rebind(port_, this, nullptr); }

void TComDataPacket::SetComPort(TComPort* port) {
    if (TComPort::Rebind(port_, this, port)) ResetPacket();
}

void TComDataPacket::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove && c == port_) port_ = nullptr;
}

void TComDataPacket::ResetPacket() {
    buffer_.clear();
    inPacket_ = false;
    dropping_ = false;
    ++resets_;
}

void TComDataPacket::DropOverflow(size_t keep) {
    if (buffer_.size() > keep) buffer_.erase(0, buffer_.size() - keep);
    if (StartString.empty() && !StopString.empty()) {
        // No start to wait for: what comes up to the stop string is still the dropped packet.
        dropping_ = true;
    } else {
        inPacket_ = false;
    }
}

void TComDataPacket::Receive(const std::string& bytes) {
    const std::string start = EncodeCp1252(StartString), stop = EncodeCp1252(StopString);
    buffer_ += bytes;
    // The packets completed by these bytes, taken out before any event runs, so that a handler
    // sees the splitter in a consistent state.
    std::vector<std::string> done;
    for (;;) {
        if (!inPacket_) {
            if (!start.empty()) {
                size_t at = buffer_.find(start);
                if (at == std::string::npos) {
                    // Keep what could be the beginning of a start string split across reads.
                    if (buffer_.size() >= start.size()) buffer_.erase(0, buffer_.size() - (start.size() - 1));
                    break;
                }
                buffer_.erase(0, at + start.size());
            }
            inPacket_ = true;
        }
        size_t end = stop.empty() ? std::string::npos : buffer_.find(stop);
        size_t again = start.empty() ? std::string::npos : buffer_.find(start);
        if (again != std::string::npos && (end == std::string::npos || again < end)) {
            buffer_.erase(0, again + start.size());
            continue;
        }
        // Without its end yet, a packet may hold the first bytes of the stop string.
        const size_t gathered = end != std::string::npos ? end
                                : stop.empty()           ? buffer_.size()
                                                         : buffer_.size() - std::min(buffer_.size(), stop.size() - 1);
        const bool tooLong = MaxSize > 0 && gathered > MaxSize;
        if (end == std::string::npos) {
            if (tooLong) {
                // Keep what could begin the string that ends the dropping.
                const std::string& next = start.empty() ? stop : start;
                DropOverflow(next.empty() ? 0 : next.size() - 1);
                break;
            }
            if (stop.empty() && !buffer_.empty()) {
                if (!dropping_) done.push_back(std::move(buffer_));
                buffer_.clear();
                inPacket_ = false;
                dropping_ = false;
            }
            break;
        }
        if (!tooLong && !dropping_) done.push_back(buffer_.substr(0, end));
        buffer_.erase(0, end + stop.size());
        inPacket_ = false;
        dropping_ = false;
    }
    const unsigned resets = resets_;
    for (const std::string& packet : done) {
        // A handler that closed the port (or cleared the splitter) ends the delivery.
        if (resets_ != resets) break;
        std::string text = DecodeCp1252(packet);
        DispatchEvent(this, [&] { if (OnPacket) OnPacket(this, text); });
    }
}

// ---------------------------------------------------------------- TComLed

TComLed::TComLed(TComponent* owner) : TGraphicControl(owner) {}

TComLed::~TComLed() { TComPort::Rebind(port_, this, nullptr); }

void TComLed::SetComPort(TComPort* port) {
    if (TComPort::Rebind(port_, this, port)) SetState(port_ && port_->Connected() ? TLedState::On : TLedState::Off);
}

void TComLed::SetState(TLedState state) {
    if (state == state_) return;
    state_ = state;
    DispatchEvent(this, [this] { if (OnStateChange) OnStateChange(this, state_); });
}

void TComLed::Notification(TComponent* c, TOperation op) {
    if (op == TOperation::opRemove && c == port_) port_ = nullptr;
}

}  // namespace vorna
