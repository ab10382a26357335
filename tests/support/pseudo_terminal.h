// A pseudo-terminal pair for serial-port tests: the test writes to the master as a device would
// send, the code under test opens the slave by its path (mapped to a port name in the settings).
#pragma once
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace vorna::test {

struct PseudoTerminal {
    int master = -1;
    std::string slave;   // the slave's path, /dev/pts/N

    PseudoTerminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        slave = ::ptsname(master);
    }
    ~PseudoTerminal() { CloseMaster(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Bytes as the device sends them.
    void Send(std::string_view bytes) const {
        if (::write(master, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write to the pseudo-terminal failed");
    }
    // The device goes away: the slave's reader sees the hang-up.
    void CloseMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
};

}  // namespace vorna::test
