// The line settings of an open terminal, applied through the kernel's termios2 interface so that
// any speed (14400, which has no B-constant) can be set; a speed with a B-constant is set through
// it, as every other program on the machine sees it. Kept apart from <termios.h>, whose
// definitions clash with the kernel's.
#pragma once
#include <string>

namespace vorna {

struct TermiosRequest {
    unsigned baud = 9600;
    int dataBits = 8;       // 5..8
    bool twoStopBits = false;
    bool parity = false;
    bool oddParity = false;
    bool stickParity = false;   // mark (with odd) or space (with even)
    bool rtsCts = false;
    bool xonXoff = false;
};

// The framing bits the request asks for: CSIZE, CSTOPB, PARENB, PARODD, CMSPAR and CRTSCTS of
// c_cflag, IXON and IXOFF of c_iflag (the values <termios.h> gives them on Linux). A
// pseudo-terminal keeps only some of them (it reads back CS8 and no PARENB whatever was set).
struct TermiosFraming {
    unsigned cflag = 0, iflag = 0;
};
TermiosFraming FramingOf(const TermiosRequest& request);

// Raw mode (no echo, no line editing, no translation; reads return what has arrived) with the
// request's framing. Returns an empty text on success, else the reason the line refused it.
std::string ApplyTermios(int fd, const TermiosRequest& request);
// The speed the line is set to (the arbitrary one when set so), or 0 when it cannot be read.
unsigned TermiosSpeed(int fd);

}  // namespace vorna
