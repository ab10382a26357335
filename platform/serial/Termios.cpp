// termios2 with the kernel's own definitions (asm/termbits.h): the only way to ask for a speed
// without a B-constant. This file must not include <termios.h>.
#include "platform/serial/Termios.h"

#include <asm/termbits.h>
#include <errno.h>
#include <string.h>
#include <sys/ioctl.h>

namespace vorna {

namespace {
struct SpeedCode {
    unsigned baud;
    unsigned code;
};
constexpr SpeedCode kSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},         {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},         {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},       {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},   {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000},
};

unsigned SpeedCodeOf(unsigned baud) {
    for (const SpeedCode& s : kSpeeds)
        if (s.baud == baud) return s.code;
    return BOTHER;
}

tcflag_t SizeFlag(int dataBits) {
    switch (dataBits) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        default: return CS8;
    }
}

std::string Reason(const char* what) { return std::string(what) + ": " + strerror(errno); }
}  // namespace

TermiosFraming FramingOf(const TermiosRequest& rq) {
    TermiosFraming f;
    f.cflag = SizeFlag(rq.dataBits);
    if (rq.twoStopBits) f.cflag |= CSTOPB;
    if (rq.parity) {
        f.cflag |= PARENB;
        if (rq.oddParity) f.cflag |= PARODD;
        if (rq.stickParity) f.cflag |= CMSPAR;
    }
    if (rq.rtsCts) f.cflag |= CRTSCTS;
    if (rq.xonXoff) f.iflag |= IXON | IXOFF;
    return f;
}

std::string ApplyTermios(int fd, const TermiosRequest& rq) {
    if (rq.baud == 0) return "velocidade 0";
    if (rq.dataBits < 5 || rq.dataBits > 8) return "bits de dados " + std::to_string(rq.dataBits);
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return Reason("TCGETS2");
    // Raw mode, as cfmakeraw gives it.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
    const TermiosFraming framing = FramingOf(rq);
    t.c_cflag |= CREAD | CLOCAL | framing.cflag;
    t.c_iflag |= framing.iflag;
    // The descriptor is non-blocking: with VMIN 1 a read without input fails with EAGAIN, and a
    // read of 0 bytes means the line hung up (VMIN 0 would return 0 for both).
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // Input speed follows the output speed (no separate input code).
    t.c_cflag |= SpeedCodeOf(rq.baud);
    t.c_ispeed = t.c_ospeed = rq.baud;
    if (ioctl(fd, TCSETS2, &t) != 0) return Reason("TCSETS2");
    // A driver may round or refuse a speed without saying so: read back what it took.
    struct termios2 back {};
    if (ioctl(fd, TCGETS2, &back) != 0) return Reason("TCGETS2");
    if (back.c_ospeed != rq.baud) return "velocidade " + std::to_string(rq.baud) + " recusada";
    return "";
}

unsigned TermiosSpeed(int fd) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return 0;
    return t.c_ospeed;
}

}  // namespace vorna
