// Qt stays in the view's own library: the plug-in and the platform library load no Qt library,
// directly or through another; the view's library does.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/support/paths.h"

namespace vorna::test {
namespace {

// What ldd lists for a library of the build.
std::string Ldd(const std::string& library) {
    const std::string command = "ldd '" + std::string(kBinDir) + "/" + library + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    while (out && fgets(buffer, sizeof buffer, out.get())) text += buffer;
    return text;
}

TEST(ViewLibrary, OnlyTheViewsLibraryLoadsQt) {
    for (const char* library : {"libvorna.so", "libvorna-platform.so"}) {
        const std::string listed = Ldd(library);
        EXPECT_NE(listed.find("libc.so"), std::string::npos) << library << ":\n" << listed;
        EXPECT_EQ(listed.find("libQt"), std::string::npos) << library << ":\n" << listed;
    }
    const std::string view = Ldd("libvorna-qtview.so");
    EXPECT_NE(view.find("libQt6Widgets"), std::string::npos) << view;
}

}  // namespace
}  // namespace vorna::test
