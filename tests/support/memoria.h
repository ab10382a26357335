// The test program's peak resident size, for tests that bound the memory a hostile input may
// take: the peak is reset where the kernel allows it (/proc/self/clear_refs), so that it counts
// from the start of the case, and read back from /proc/self/status (VmHWM).
#pragma once
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace vorna::test {

// Starts the peak again at the present resident size; false where the kernel refuses (the peak
// then counts from the program's start, a stricter bound).
inline bool ZeraPicoMemoria() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

// The peak resident size in bytes (0 when it cannot be read).
inline int64_t PicoMemoria() {
    std::ifstream in("/proc/self/status");
    std::string linha;
    while (std::getline(in, linha)) {
        if (linha.rfind("VmHWM:", 0) != 0) continue;
        std::istringstream campos(linha.substr(6));
        int64_t kb = 0;
        campos >> kb;
        return kb * 1024;
    }
    return 0;
}

}  // namespace vorna::test
