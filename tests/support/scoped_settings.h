// A settings file for a test's duration, named by $VORNA_SETTINGS and removed with its scope.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vorna::test {

struct ScopedSettings {
    std::filesystem::path path;
    explicit ScopedSettings(const std::string& text, const std::string& prefixo = "vorna_settings")
        : path(std::filesystem::temp_directory_path() / (prefixo + "_" + std::to_string(::getpid()) + ".ini")) {
        std::ofstream(path) << text;
        ::setenv("VORNA_SETTINGS", path.c_str(), 1);
    }
    ~ScopedSettings() {
        ::unsetenv("VORNA_SETTINGS");
        std::filesystem::remove(path);
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;
};

}  // namespace vorna::test
