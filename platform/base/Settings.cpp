#include "platform/base/Settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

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

// Keys whose values are secrets: a file that holds one must be readable by its owner only.
bool ChaveSecreta(std::string_view key) {
    for (const char* nome : {"PASSWORD", "SENHA", "TOKEN", "CHAVE"})
        if (ContainsText(key, nome)) return true;
    return false;
}

// The settings file's text, its lines checked: each is blank, a comment (";" or "#"), a section
// ("[name]") or a key ("key=value"), in UTF-8 without NUL bytes. A line that is none of these
// raises EInOutError naming the file and the line, for a setting mistyped would otherwise be
// silently absent. Returns whether a key of a secret has a value.
bool ConfereTexto(const std::string& fileName, std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool segredo = false;
    int numero = 0;
    for (const std::string& raw : SplitString(text, "\n")) {
        ++numero;
        auto falha = [&](const std::string& porque) {
            throw EInOutError("O arquivo de configurações \"" + fileName + "\", linha " + std::to_string(numero) + ": " + porque);
        };
        if (raw.find('\0') != std::string::npos) falha("contém um byte NUL");
        if (!Utf8Valid(raw)) falha("não é texto UTF-8 válido");
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']') falha("a seção \"" + line + "\" não termina com \"]\"");
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) falha("\"" + line + "\" não é uma seção [nome] nem uma chave=valor");
        segredo |= ChaveSecreta(line.substr(0, eq)) && !Trim(line.substr(eq + 1)).empty();
    }
    return segredo;
}

// A file holding a secret that the group or others may read: said once per file and process, on
// the error output (the file is used all the same: the deployment decides who reads it).
void AvisaSeLegivel(const std::string& fileName) {
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0 || (st.st_mode & (S_IRGRP | S_IROTH)) == 0) return;
    static std::mutex guarda;
    static std::set<std::string> avisados;
    const std::lock_guard<std::mutex> lock(guarda);
    if (!avisados.insert(fileName).second) return;
    std::fprintf(stderr,
                 "Atenção: o arquivo de configurações \"%s\" guarda senhas ou chaves e pode ser lido por outros "
                 "usuários (permissões %03o); restrinja-o ao dono: chmod 600 '%s'\n",
                 fileName.c_str(), static_cast<unsigned>(st.st_mode & 0777), fileName.c_str());
}

// The settings file read and checked; a file that does not exist reads as empty, a device as
// what it gives.
std::unique_ptr<TMemIniFile> LeConfiguracoes(std::string fileName) {
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec))
        throw EInOutError("\"" + fileName + "\" é uma pasta, não um arquivo de configurações");
    if (!std::filesystem::is_regular_file(fileName, ec)) return std::make_unique<TMemIniFile>(std::move(fileName));
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível ler o arquivo de configurações \"" + fileName + "\": " + SysErrorMessage(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw EInOutError("Não foi possível ler o arquivo de configurações \"" + fileName + "\": " + SysErrorMessage(errno));
    if (ConfereTexto(fileName, text.str())) AvisaSeLegivel(fileName);
    return std::make_unique<TMemIniFile>(std::move(fileName));
}

}  // namespace

TSettings::TSettings() : TSettings(CheckedSettingsFileName()) {}
TSettings::TSettings(std::string fileName) : ini_(LeConfiguracoes(std::move(fileName))) {}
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
