// The binding generator refuses bad data with file, line and reason, before it writes any C++.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The status is the raw value from pclose, not a plain exit code, so the tests compare it with
// zero and nothing else.
struct Result {
    int status;
    std::string output;
};

// Runs the generator on data files of `dir`, writing into dir/out.
Result Generate(const fs::path& dir, const std::vector<std::string>& files) {
    // Created before the run, so a test can check that the directory is still empty after a
    // refusal.
    fs::create_directories(dir / "out");
    // The words are joined with spaces and run through a shell, so paths must hold no spaces or
    // shell characters. Input files keep the order of the vector.
    std::string cmd = std::string(VORNA_BINDGEN) + " --unit Bad --namespace Bad --header Bad.h --out " + (dir / "out").string();
    for (const auto& f : files) cmd += " " + (dir / f).string();
    Result r{0, ""};
    // popen's pipe carries standard output alone; 2>&1 adds the error messages that the tests
    // search for. Lines longer than the buffer arrive in pieces and are joined again in output.
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    // Waits for the generator to end, so its output directory is final when the caller looks at
    // it.
    r.status = pclose(p);
    return r;
}

}  // namespace

// Each case feeds one faulty file to the generator. The expected text starts with the line number:
// in the first case the unknown Pessoa9 stands on the third line, so the message must read "3:
// error: ..." right after the file's path.
TEST(Generator, BadDataStopsTheBuildNamingFileAndLine) {
    const struct {
        const char* what;
        const char* file;
        const char* text;
        const char* error;   // after "<file>:"
    } cases[] = {
        {"unknown type", "a.types", "class A2\nfield Nome string opt\nfield Dono Pessoa9 opt\n",
         "3: error: unknown type \"Pessoa9\" of field Dono"},
        {"duplicate type", "a.types", "class A2\nlist A2 string\n", "2: error: duplicate type \"A2\""},
        {"duplicate field", "a.types", "class A2\nfield X int\nfield X string\n", "3: error: duplicate field \"X\" in A2"},
        {"element before its type class", "a.types", "element A A2\nclass A2\n",
         "1: error: element class \"A\" comes before its type class \"A2\""},
        {"unknown flag", "a.types", "class A2\nfield X int often\n", "2: error: unknown flag \"often\""},
        {"item name before its class", "a.reg", "routine R\nitemname A2 Xs X\n", "2: error: unknown class \"A2\""},
        {"method info before its port type", "a.reg", "routine R\nmethod P Op OpResult\n",
         "2: error: unknown port type \"P\""},
        {"registration outside a routine", "a.reg", "xsclass A2 Ns A2 A\n", "1: error: registration outside a routine"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The process id keeps parallel runs apart and the counter keeps the cases apart, so no
        // case sees another's output.
        const fs::path dir = fs::temp_directory_path() / ("vorna-bindgen-" + std::to_string(getpid()) + "-" + std::to_string(n++));
        fs::create_directories(dir);
        std::ofstream(dir / c.file) << c.text;
        const Result r = Generate(dir, {c.file});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find((dir / c.file).string() + ":" + c.error), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(dir / "out"));
        fs::remove_all(dir);
    }
}

// The types and the port stay valid here and a.reg alone varies, which isolates the order checks.
// With a.port loaded, P is a known port type, so a method placed ahead of its interface line gets
// the "comes before" message instead of "unknown port type".
TEST(Generator, OrderWithinTheRegistrationsIsChecked) {
    const fs::path dir = fs::temp_directory_path() / ("vorna-bindgen-order-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Xs uses L two lines before L is declared. The expected errors all point to a.reg, so such a
    // forward reference within the types must pass.
    std::ofstream(dir / "a.types") << "class A2\nfield Xs L opt\nlist L string\n";
    std::ofstream(dir / "a.port") << "port P {0}\nop Op -> A2\n";
    const struct {
        const char* what;
        const char* reg;
        const char* error;
    } cases[] = {
        {"item name before its class", "routine R\nitemname A2 Xs X\nxsclass A2 Ns A2 A\n",
         "a.reg:2: error: item name of A2.Xs comes before its class is registered"},
        {"method info before its port type", "routine R\nmethod P Op OpResult\ninterface P @service\n",
         "a.reg:2: error: method of P comes before its port type is registered"},
        {"unknown operation", "routine R\ninterface P @service\nmethod P Other R\n", "a.reg:3: error: unknown operation \"Other\""},
        {"unknown namespace word", "routine R\nxsclass A2 @nowhere A2 A\n", "a.reg:2: error: unknown namespace notation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening truncates the former case's text, and the temporary stream closes at the end of
        // the statement, so the generator reads the complete new file.
        std::ofstream(dir / "a.reg") << c.reg;
        const Result r = Generate(dir, {"a.types", "a.port", "a.reg"});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    }
    fs::remove_all(dir);
}

// Checks that an element class and its type class are registered in order and under the same XML
// name. In an xsclass line the fourth word, if present, is the external name and replaces the
// third: "A2 Ns A2 A" gives Ns:A, while "A Ns A B" gives Ns:B and is refused as a mismatch.
TEST(Generator, ExternalNamesAndElementClassRegistrationsAreChecked) {
    const fs::path dir = fs::temp_directory_path() / ("vorna-bindgen-names-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Element A is tied to type class A2, which the pair checks need. The second list, L2, lets
    // the last case register two list types under the one XML name L.
    std::ofstream(dir / "a.types") << "class A2\nfield Xs L opt\nelement A A2\nlist L string\nlist L2 string\n";
    const struct {
        const char* what;
        const char* reg;
        const char* error;   // empty: accepted
    } cases[] = {
        {"external name that repeats the name", "routine R\nxsclass A2 Ns A2 A2\n",
         "a.reg:2: error: the external name of A2 repeats its name; leave it out"},
        {"list type whose external name repeats its name", "routine R\nxsinfo L2 Ns L2 L2\n",
         "a.reg:2: error: the external name of L2 repeats its name; leave it out"},
        {"element class before its type class", "routine R\nxsclass A Ns A\nxsclass A2 Ns A2 A\n",
         "a.reg:2: error: element class A is registered before its type class A2"},
        {"element class under another XML name", "routine R\nxsclass A2 Ns A2 A\nxsclass A Ns A B\n",
         "a.reg:3: error: element class A is registered as Ns:B, its type class A2 as Ns:A"},
        {"element class in another namespace", "routine R\nxsclass A2 Ns A2 A\nxsclass A Other A\n",
         "a.reg:3: error: element class A is registered as Other:A, its type class A2 as Ns:A"},
        {"provider namespace with an empty path", "routine R\nxsclass A2 @provider:ravex+ A2 A\n",
         "a.reg:2: error: unknown namespace notation"},
        {"two list types under one XML name, a pair under a provider path",
         "routine R\nxsclass A2 @provider:ravex+/svc/Service.asmx A2 A\n"
         "xsclass A @provider:ravex+/svc/Service.asmx A\nxsinfo L2 @provider:ravex+/svc/Service.asmx L2 L\n"
         "xsinfo L @provider:ravex+/svc/Service.asmx L\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "a.reg") << c.reg;
        const Result r = Generate(dir, {"a.types", "a.reg"});
        // An accepted case has no message to look for, so its status alone is checked and the
        // output is shown if it fails.
        if (*c.error) {
            EXPECT_NE(r.status, 0);
            EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.status, 0) << r.output;
        }
    }
    fs::remove_all(dir);
}
