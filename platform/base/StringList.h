// TStringList: an ordered list of texts with the platform's Text and CommaText forms.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const;
    std::string& operator[](int i);
    const std::string& Strings(int i) const { return (*this)[i]; }
    void SetString(int i, std::string s) { (*this)[i] = std::move(s); }
    const std::vector<std::string>& Items() const { return items_; }

    int Add(std::string s);
    void Insert(int index, std::string s);
    void Delete(int index);
    void Clear() { items_.clear(); }
    void Append(const TStringList& other);
    // Case-blind unless CaseSensitive is set, as the platform's list does by default.
    int IndexOf(std::string_view s) const;
    bool CaseSensitive = false;

    // Lines each followed by CR LF, the last included. Setting splits on CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);

    // Items separated by commas; an item holding a blank, a control character, a comma or a double
    // quote is double-quoted with its quotes doubled. Setting also splits on blanks outside quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);
    std::string DelimitedText(char delimiter, char quote = '"') const;
    void SetDelimitedText(std::string_view text, char delimiter, char quote = '"');

    // NAME=VALUE lines.
    std::string Names(int i) const;
    std::string ValueFromIndex(int i) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);
    int IndexOfName(std::string_view name) const;

    void LoadFromFile(const std::string& path);   // UTF-8 file
    void SaveToFile(const std::string& path) const;

    bool operator==(const TStringList& o) const { return items_ == o.items_; }

private:
    std::vector<std::string> items_;
};

}  // namespace vorna
