// The process's peak resident memory over a stretch of a benchmark (Linux): the peak is set back to
// what the process holds when the stretch begins, and read in megabytes when it ends.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace vorna::bench {

class PicoDeMemoria {
public:
    // From now on the peak counts from what the process holds now.
    static void Zera() {
        std::ofstream refs("/proc/self/clear_refs");
        refs << "5";
    }
    // The peak since the last Zera, in megabytes; 0 when the system does not tell.
    static double Mb() { return Campo("VmHWM:") / 1024.0; }
    // What the process holds now, in megabytes.
    static double AgoraMb() { return Campo("VmRSS:") / 1024.0; }

private:
    // A line of /proc/self/status in kB.
    static double Campo(const char* nome) {
        std::ifstream status("/proc/self/status");
        std::string linha;
        const size_t n = std::strlen(nome);
        while (std::getline(status, linha))
            if (linha.compare(0, n, nome) == 0) return std::atof(linha.c_str() + n);
        return 0;
    }
};

}  // namespace vorna::bench
