// vorna-bindings: links the library, whose load runs the start-up table, and writes bindings.txt:
// one line of registration metadata per binding unit that started, in start-up order, then the
// totals over both registries (never an object value). Run after the host's demo into its folder,
// it adds its file to the demo's INDEX.txt.
#include <cstddef>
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
    txt.close();
    if (!txt) {
        std::fprintf(stderr, "vorna-bindings: não foi possível gravar %s\n", file.c_str());
        return 1;
    }
    const std::filesystem::path index = std::filesystem::path(out) / "INDEX.txt";
    const std::string linha = "bindings.txt: as ligações dos serviços externos registradas ao carregar a biblioteca";
    if (std::filesystem::exists(index)) {
        // The file's line joins the index's file lines, ahead of the notes that follow them.
        std::ifstream in(index);
        std::vector<std::string> linhas;
        bool tem = false;
        for (std::string l; std::getline(in, l);) {
            tem |= l.rfind("bindings.txt:", 0) == 0;
            linhas.push_back(l);
        }
        in.close();
        if (!tem) {
            size_t onde = linhas.size();
            for (size_t i = 0; i + 1 < linhas.size(); ++i)
                if (linhas[i].empty() && linhas[i + 1].rfind("Notas da demonstração", 0) == 0) {
                    onde = i;
                    break;
                }
            linhas.insert(linhas.begin() + static_cast<std::ptrdiff_t>(onde), linha);
            std::ofstream saida(index, std::ios::trunc);
            for (const std::string& l : linhas) saida << l << "\n";
            saida.close();
            if (!saida) {
                std::fprintf(stderr, "vorna-bindings: não foi possível gravar %s\n", index.c_str());
                return 1;
            }
        }
    }
    std::printf("vorna-bindings: %zu binding units; %s\n", units.size(), std::filesystem::absolute(file).c_str());
    return 0;
}
