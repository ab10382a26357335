// Reads a terminal's speed as the kernel holds it, also a speed without a B-constant. Apart from
// the tests, since the kernel's termios definitions cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace vorna::test {

unsigned LineSpeed(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct termios2 t {};
    unsigned speed = ioctl(fd, TCGETS2, &t) == 0 ? t.c_ospeed : 0;
    ::close(fd);
    return speed;
}

}  // namespace vorna::test
