/*
 * Parses INI text into a list of sections, each with its own list of key and value pairs, and
 * turns that list back into text. Loading goes through SetText, reads go through Find and writes
 * through FindOrAdd, so lookups share one case-blind match and the first match wins. Changes stay
 * in memory until UpdateFile or UpdatePrivateFile replaces the file's content with Text(). Comment
 * lines and lines without '=' are not stored, so they are gone after a write back.
 */
#include "platform/base/IniFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

TMemIniFile::TMemIniFile(std::string fileName) : fileName_(std::move(fileName)) {
    std::error_code ec;
    if (!std::filesystem::exists(fileName_, ec)) return;
    // An empty file has no sections (reading its nothing would look like a failed read).
    if (std::filesystem::is_regular_file(fileName_, ec) && std::filesystem::file_size(fileName_, ec) == 0 && !ec) return;
    std::ifstream in(fileName_, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()) || in.bad())
        throw EInOutError("Não foi possível ler o arquivo " + fileName_);
    SetText(text.str());
}

TMemIniFile::TMemIniFile(std::string fileName, std::string_view text) : fileName_(std::move(fileName)) { SetText(text); }

void TMemIniFile::SetText(std::string_view text) {
    sections_.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Points into sections_, whose elements may move when a section is added. Each header sets it
    // anew, so it is not used after such a move.
    Section* current = nullptr;
    for (const std::string& raw : SplitString(text, "\n")) {
        std::string line = Trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            // A repeated header returns to the section already there, so its entries are merged
            // under the first spelling of the name.
            current = &FindOrAdd(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c". Entries before the
        // first header are dropped.
        std::size_t eq = line.find('=');
        if (!current || eq == std::string::npos) continue;
        // Repeated keys are all kept; ReadString and WriteString use the first.
        current->entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
    }
}

std::string TMemIniFile::Text() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out += "\n";
        out += "[" + s.name + "]\n";
        for (const Entry& e : s.entries) out += e.key + "=" + e.value + "\n";
    }
    return out;
}

const TMemIniFile::Section* TMemIniFile::Find(std::string_view section) const {
    for (const Section& s : sections_)
        if (SameText(s.name, section)) return &s;
    return nullptr;
}

TMemIniFile::Section& TMemIniFile::FindOrAdd(std::string_view section) {
    for (Section& s : sections_)
        if (SameText(s.name, section)) return s;
    sections_.push_back({std::string(section), {}});
    return sections_.back();
}

bool TMemIniFile::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameText(e.key, key)) return true;
    return false;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameText(e.key, key)) return e.value;
    return std::string(def);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A line end would end the line the file keeps the key on: what follows it would read back as
    // another line, or as none.
    for (std::string_view parte : {section, key, value})
        if (parte.find_first_of("\r\n") != std::string_view::npos)
            throw EArgumentError("A chave " + std::string(key) + " da seção [" + std::string(section) +
                                 "] não pode ser gravada no arquivo " + fileName_ + ": tem uma quebra de linha");
    // Comes after the check above, so a refused write does not leave a new empty section behind.
    Section& s = FindOrAdd(section);
    for (Entry& e : s.entries)
        if (SameText(e.key, key)) { e.value = value; return; }
    s.entries.push_back({std::string(key), std::string(value)});
}

std::vector<std::string> TMemIniFile::Sections() const {
    std::vector<std::string> out;
    for (const Section& s : sections_) out.push_back(s.name);
    return out;
}

std::vector<std::string> TMemIniFile::Keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries) out.push_back(e.key);
    return out;
}

void TMemIniFile::UpdateFile() const {
    std::ofstream out(fileName_, std::ios::binary | std::ios::trunc);
    // The flush pushes the buffered bytes out here, where a failure can still be reported; the
    // destructor would swallow it.
    if (!out || !(out << Text()) || !out.flush())
        throw EInOutError("Não foi possível gravar o arquivo " + fileName_);
}

void TMemIniFile::UpdatePrivateFile() const {
    // The mode given here applies only to a file being created. The fchmod has to come before the
    // first write, so that no text is written under a wider mode.
    const int fd = ::open(fileName_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int err = fd < 0 ? errno : 0;
    if (!err && ::fchmod(fd, 0600) != 0) err = errno;   // a file that existed keeps its mode otherwise
    const std::string text = Text();
    // write may take only part of the text, so feito counts the bytes done; an interrupted call is
    // tried again. An error ends the loop but still reaches the close below.
    for (size_t feito = 0; !err && feito < text.size();) {
        const ssize_t n = ::write(fd, text.data() + feito, text.size() - feito);
        if (n > 0) feito += static_cast<size_t>(n);
        else if (n == 0) err = EIO;
        else if (errno != EINTR) err = errno;
    }
    // Closes after an error too, and keeps the first errno as the one to report.
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno;
    if (err) throw EInOutError("Não foi possível gravar o arquivo " + fileName_ + ": " + SysErrorMessage(err));
}

}  // namespace vorna
