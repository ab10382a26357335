// TMemIniFile: an INI file held in memory. Sections and keys are found without regard to case and
// keep the order of the file; "; " and "# " lines are comments. Used for the deployment settings
// file and for translation files.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

class TMemIniFile {
public:
    TMemIniFile() = default;
    // Reads the file when it exists; a missing file gives an empty INI. A file that exists but
    // cannot be read raises EInOutError naming it.
    explicit TMemIniFile(std::string fileName);
    // The INI of TEXT, already read from the file, that UpdateFile writes back to FILENAME.
    TMemIniFile(std::string fileName, std::string_view text);

    const std::string& FileName() const { return fileName_; }
    void SetText(std::string_view text);
    std::string Text() const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // A section, key or value with a line end (CR or LF) raises EArgumentError naming the key and
    // the file, for the file could not hold it.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;
    // Writes the file back (UTF-8, LF line ends); EInOutError when it cannot be written.
    void UpdateFile() const;
    // The same for a file that holds a secret: readable and writable by its owner only (0600),
    // from its creation on, also when it existed with a wider mode.
    void UpdatePrivateFile() const;

private:
    struct Entry { std::string key, value; };
    struct Section { std::string name; std::vector<Entry> entries; };
    const Section* Find(std::string_view section) const;
    Section& FindOrAdd(std::string_view section);

    std::string fileName_;
    std::vector<Section> sections_;
};

}  // namespace vorna
