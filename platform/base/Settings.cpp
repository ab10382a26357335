#include "platform/base/Settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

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
// ("[name]") or a key ("key=value"), in UTF-8 without NUL bytes, and no key is given twice in one
// section. A line that breaks this raises EInOutError naming the file and the line, for a setting
// mistyped would otherwise be silently absent, and of a key given twice only one value is taken.
// Returns whether a key of a secret has a value.
bool ConfereTexto(const std::string& fileName, std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    bool segredo = false;
    int numero = 0;
    std::string secao;
    std::map<std::string, int> linhaDaChave;   // "SECTION\nKEY", upper case -> its line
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
            secao = Trim(line.substr(1, line.size() - 2));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) falha("\"" + line + "\" não é uma seção [nome] nem uma chave=valor");
        const std::string chave = Trim(line.substr(0, eq));
        const auto [onde, nova] = linhaDaChave.emplace(UpperCase(secao) + "\n" + UpperCase(chave), numero);
        if (!nova)
            falha("a chave " + chave + " da seção [" + secao + "] já foi dada na linha " + std::to_string(onde->second));
        segredo |= ChaveSecreta(chave) && !Trim(line.substr(eq + 1)).empty();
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

// The most a settings file may hold: a few kilobytes are usual; what is larger is no settings
// file (a device that never ends, a value pasted by mistake) and is refused before it is held.
constexpr std::size_t kTamanhoMaximo = 1024 * 1024;

// The settings file's text, read up to kTamanhoMaximo.
std::string LeTexto(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível ler o arquivo de configurações \"" + fileName + "\": " + SysErrorMessage(errno));
    std::string text;
    char bloco[16384];
    while (in.read(bloco, sizeof bloco) || in.gcount() > 0) {
        text.append(bloco, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kTamanhoMaximo)
            throw EInOutError("O arquivo de configurações \"" + fileName + "\" tem mais de 1 MiB: não é um arquivo de configurações");
    }
    if (in.bad()) throw EInOutError("Não foi possível ler o arquivo de configurações \"" + fileName + "\": " + SysErrorMessage(errno));
    return text;
}

// The settings file read and checked; a file that does not exist reads as empty, a device as
// what it gives, within the same bound.
std::unique_ptr<TMemIniFile> LeConfiguracoes(std::string fileName) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(fileName, ec);
    if (std::filesystem::is_directory(st))
        throw EInOutError("\"" + fileName + "\" é uma pasta, não um arquivo de configurações");
    if (!std::filesystem::exists(st)) return std::make_unique<TMemIniFile>(std::move(fileName));
    const std::string text = LeTexto(fileName);
    if (ConfereTexto(fileName, text)) AvisaSeLegivel(fileName);
    return std::make_unique<TMemIniFile>(std::move(fileName), text);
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

int64_t TSettings::ReadWholeNumber(std::string_view section, std::string_view key, int64_t def, int64_t min,
                                   int64_t max) const {
    const std::string text = Trim(Read(section, key, ""));
    if (text.empty()) return def;
    const bool digitos = text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int64_t value = digitos ? std::stoll(text) : 0;
    if (!digitos || value < min || value > max)
        throw Exception("Configuração inválida: chave " + std::string(key) + " da seção [" + std::string(section) +
                        "] do arquivo " + FileName() + ": \"" + text + "\" não é um número inteiro de " +
                        std::to_string(min) + " a " + std::to_string(max));
    return value;
}

std::string MaskSecret(std::string_view text, std::string_view secret) {
    if (secret.empty()) return std::string(text);
    return StringReplace(text, secret, "********");
}

}  // namespace vorna
