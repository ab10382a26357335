// vorna-host: the stand-in host program. It loads libvorna.so beside itself and runs the jobs the
// real host runs; "demo" runs every job that exists on a fresh demo database.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: vorna-host [--db FILE] COMMAND [ARGS]\n"
                 "\n"
                 "commands:\n"
                 "  demo [--out DIR]   run every job on a fresh demo database; outputs go to DIR\n"
                 "  help               show this text\n");
}

int Demo(const std::string& out) {
    std::filesystem::create_directories(out);
    std::printf("vorna-host demo: no jobs yet; outputs folder %s\n", std::filesystem::absolute(out).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db;
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--db") == 0) { db = argv[i + 1]; i += 2; }
    if (i >= argc) { Usage(stderr); return 2; }
    std::string cmd = argv[i++];
    if (cmd == "help" || cmd == "--help") { Usage(stdout); return 0; }
    if (cmd == "demo") {
        std::string out = "demo-out";
        if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        return Demo(out);
    }
    std::fprintf(stderr, "vorna-host: unknown command '%s'\n", cmd.c_str());
    Usage(stderr);
    return 2;
}
