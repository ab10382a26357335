/*
 * Keeps an ordered vector of texts and turns it into lines, delimited text or NAME=VALUE pairs and
 * back. The pair methods store nothing of their own: they split or build an item at its first "="
 * whenever they are called. Files use the line form, so loading is SetText on the file's bytes and
 * saving writes what Text gives. Indexes passed in by a caller are checked by CheckIndex, which
 * raises EListError before the vector is touched.
 */
#include "platform/base/StringList.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

static void CheckIndex(int i, size_t n) {
    if (i < 0 || static_cast<size_t>(i) >= n)
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}

const std::string& TStringList::operator[](int i) const { CheckIndex(i, items_.size()); return items_[i]; }
std::string& TStringList::operator[](int i) { CheckIndex(i, items_.size()); return items_[i]; }

int TStringList::Add(std::string s) { items_.push_back(std::move(s)); return Count() - 1; }

void TStringList::Insert(int index, std::string s) {
    // An index equal to Count() is a valid place and appends. CheckIndex would refuse it, so it is
    // called just for indexes that are really outside, where it throws.
    if (index < 0 || index > Count()) CheckIndex(index, items_.size());
    items_.insert(items_.begin() + index, std::move(s));
}

void TStringList::Delete(int index) { CheckIndex(index, items_.size()); items_.erase(items_.begin() + index); }

void TStringList::Append(const TStringList& other) {
    items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

int TStringList::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (CaseSensitive ? items_[i] == s : AnsiSameText(items_[i], s)) return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& s : items_) { out += s; out += "\r\n"; }
    return out;
}

void TStringList::SetText(std::string_view text) {
    items_.clear();
    size_t i = 0, start = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            items_.emplace_back(text.substr(start, i - start));
            // CR LF counts as one separator; without this skip the LF would add an empty item
            // after each line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text after the last separator is an item only when there is some: "a\r\n" gives one item and
    // "a\n\nb" gives three, the middle one empty. This is what lets the output of Text read back
    // without an extra item.
    if (start < text.size()) items_.emplace_back(text.substr(start));
}

std::string TStringList::DelimitedText(char delimiter, char quote) const {
    // A single empty item is written as two quotes, because writing nothing would read back as an
    // empty list.
    if (Count() == 1 && items_[0].empty()) return std::string(2, quote);
    std::string out;
    for (size_t k = 0; k < items_.size(); ++k) {
        const std::string& s = items_[k];
        bool needQuote = false;
        // The unsigned cast keeps the bytes of accented UTF-8 letters above ' ', so they do not
        // force quotes.
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == quote || c == delimiter) { needQuote = true; break; }
        if (k) out.push_back(delimiter);
        if (!needQuote) { out += s; continue; }
        out.push_back(quote);
        for (char c : s) {
            if (c == quote) out.push_back(quote);
            out.push_back(c);
        }
        out.push_back(quote);
    }
    return out;
}

void TStringList::SetDelimitedText(std::string_view v, char delimiter, char quote) {
    items_.clear();
    size_t p = 0, n = v.size();
    auto blank = [&](size_t i) { return i < n && static_cast<unsigned char>(v[i]) <= ' '; };
    while (blank(p)) ++p;
    while (p < n) {
        std::string s;
        if (v[p] == quote) {
            ++p;
            while (p < n) {
                if (v[p] == quote) {
                    // Inside quotes a doubled quote stands for one; a lone quote ends the item.
                    // Without a closing quote the item runs to the end of the input.
                    if (p + 1 < n && v[p + 1] == quote) { s.push_back(quote); p += 2; continue; }
                    ++p;
                    break;
                }
                s.push_back(v[p++]);
            }
        } else {
            size_t b = p;
            while (p < n && static_cast<unsigned char>(v[p]) > ' ' && v[p] != delimiter) ++p;
            s = std::string(v.substr(b, p - b));
        }
        items_.push_back(std::move(s));
        while (blank(p)) ++p;
        if (p < n && v[p] == delimiter) {
            // "a," holds two items, but the loop would stop after the comma, so the empty last one
            // is added here.
            if (p + 1 == n) items_.emplace_back();
            do { ++p; } while (blank(p));
        }
    }
}

std::string TStringList::CommaText() const { return DelimitedText(','); }
void TStringList::SetCommaText(std::string_view text) { SetDelimitedText(text, ','); }

std::string TStringList::Names(int i) const {
    const std::string& s = (*this)[i];
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int i) const {
    const std::string& s = (*this)[i];
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// Ignores case whatever CaseSensitive says. A line without "=" has no name and is passed over; of
// duplicates the first wins.
int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        size_t p = items_[i].find('=');
        if (p != std::string::npos && AnsiSameText(std::string_view(items_[i]).substr(0, p), name)) return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    // Built before the list changes, since name or value may point into one of its items.
    std::string line = std::string(name) + "=" + std::string(value);
    if (value.empty()) { if (i >= 0) Delete(i); return; }
    if (i < 0) Add(line); else items_[i] = line;
}

void TStringList::LoadFromFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw EInOutError("Não foi possível abrir o arquivo \"" + path + "\": " + SysErrorMessage(errno));
    std::stringstream ss;
    // An empty file sets the fail bit on ss, yet ss.str() is still "" and the list ends up empty.
    ss << f.rdbuf();
    SetText(ss.str());
}

void TStringList::SaveToFile(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) throw EInOutError("Não foi possível criar o arquivo \"" + path + "\": " + SysErrorMessage(errno));
    // Cleared so that a failure below is not reported with the code of some earlier call.
    errno = 0;
    f << Text();
    // Closing flushes the buffer, so a full disk may show only here; the stream is tested
    // afterwards for that reason.
    f.close();
    if (!f)
        throw EInOutError("Não foi possível gravar o arquivo \"" + path + "\"" +
                          (errno ? ": " + SysErrorMessage(errno) : std::string()));
}

}  // namespace vorna
