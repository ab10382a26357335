#include "platform/base/Settings.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/IniFiles.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

std::string ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "./";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string SettingsFileName() {
    const char* env = std::getenv("VORNA_SETTINGS");
    if (env && *env) return env;
    return ExecutableFolder() + "vorna.ini";
}

namespace {

std::string CheckedSettingsFileName() {
    const std::string name = SettingsFileName();
    const char* env = std::getenv("VORNA_SETTINGS");
    if (!env || !*env) return name;
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(name, ec);
    if (st.type() == std::filesystem::file_type::not_found)
        throw EInOutError("O arquivo de configurações \"" + name + "\" indicado em VORNA_SETTINGS não existe");
    if (std::filesystem::is_directory(st))
        throw EInOutError("VORNA_SETTINGS indica \"" + name + "\", que é uma pasta e não um arquivo de configurações");
    return name;
}

}  // namespace

TSettings::TSettings() : TSettings(CheckedSettingsFileName()) {}
TSettings::TSettings(std::string fileName) : ini_(std::make_unique<TMemIniFile>(std::move(fileName))) {}
TSettings::~TSettings() = default;
TSettings::TSettings(TSettings&&) noexcept = default;

const std::string& TSettings::FileName() const { return ini_->FileName(); }

std::string TSettings::Read(std::string_view section, std::string_view key, std::string_view def) const {
    return ini_->ReadString(section, key, def);
}

std::string TSettings::Require(std::string_view section, std::string_view key) const {
    std::string value = ini_->ReadString(section, key, "");
    if (value.empty())
        throw Exception("Configuração ausente: chave " + std::string(key) + " da seção [" +
                        std::string(section) + "] do arquivo " + FileName());
    return value;
}

std::string MaskSecret(std::string_view text, std::string_view secret) {
    if (secret.empty()) return std::string(text);
    return StringReplace(text, secret, "********");
}

}  // namespace vorna
