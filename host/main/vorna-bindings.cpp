// vorna-bindings: links the library, whose load runs the start-up table, and writes bindings.txt:
// one line of registration metadata per binding unit that started, in start-up order, then the
// totals over both registries (never an object value).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/U_Library.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/Runtime.h"
#include "platform/soap/Totals.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/TypeRegistry.h"

int main(int argc, char** argv) {
    std::string out = "demo-out";
    if (argc == 3 && std::strcmp(argv[1], "--out") == 0) out = argv[2];
    std::filesystem::create_directories(out);
    if (!vorna::LibraryLoadError().empty()) {
        std::fprintf(stderr, "vorna-bindings: %s\n", vorna::LibraryLoadError().c_str());
        return 1;
    }
    using namespace vorna::soap;
    // Each unit registers its port type first, so the invokable registry gives the start order.
    std::vector<std::string> units;
    for (const TIntfEntry& e : InvRegistry().Entries())
        if (units.empty() || units.back() != e.unit) units.push_back(e.unit);
    const std::filesystem::path file = std::filesystem::path(out) / "bindings.txt";
    std::ofstream txt(file);
    for (const std::string& u : units) txt << DescribeUnit(u, RemClassRegistry(), InvRegistry()) << "\n";
    txt << "Totals: " << DescribeTotals(CountRegistrations(RemClassRegistry(), InvRegistry())) << "\n";
    std::printf("vorna-bindings: %zu binding units; %s\n", units.size(), std::filesystem::absolute(file).c_str());
    return txt ? 0 : 1;
}
