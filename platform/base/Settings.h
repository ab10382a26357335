// The deployment settings: one INI file, "vorna.ini" beside the host executable or at the path in
// $VORNA_SETTINGS, with a section per area ([database], [role], ...). Values are read when needed;
// a missing key either has the caller's documented default or is an error naming file, section
// and key. Secret values are never part of any text this unit produces.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorna {

// Folder of the running executable, with its trailing '/' (found through /proc/self/exe).
std::string ExecutableFolder();
// $VORNA_SETTINGS when set and not empty, else ExecutableFolder() + "vorna.ini".
std::string SettingsFileName();

class TMemIniFile;

class TSettings {
public:
    // Reads SettingsFileName(); a missing vorna.ini reads as empty (every key takes its default).
    // A file that $VORNA_SETTINGS names must exist: a missing file or a folder there raises
    // EInOutError naming it, for a name the user gave is never ignored. A file of more than 1 MiB,
    // a line that is no section, key or comment, and a key given twice in one section raise
    // EInOutError naming the file (and the line).
    TSettings();
    explicit TSettings(std::string fileName);
    ~TSettings();
    TSettings(TSettings&&) noexcept;

    const std::string& FileName() const;
    std::string Read(std::string_view section, std::string_view key, std::string_view def) const;
    // The value of a key that has no default: raises Exception "Configuração ausente: chave KEY
    // da seção [SECTION] do arquivo FILE" when the key is missing or empty.
    std::string Require(std::string_view section, std::string_view key) const;
    // A whole number of MIN to MAX, DEF when the key is missing or empty; anything else raises
    // Exception "Configuração inválida: chave KEY da seção [SECTION] do arquivo FILE: "TEXT" não é
    // um número inteiro de MIN a MAX".
    int64_t ReadWholeNumber(std::string_view section, std::string_view key, int64_t def, int64_t min, int64_t max) const;

private:
    std::unique_ptr<TMemIniFile> ini_;
};

// The text with every occurrence of the secret replaced by "********" (nothing when it is empty).
std::string MaskSecret(std::string_view text, std::string_view secret);

}  // namespace vorna
