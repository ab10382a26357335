#include "platform/db/oracle/Statements.h"

#include <cctype>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna::oracle {

// The first `n` words of a statement, upper-case, past blanks and comments, up to the first token
// that is no word: what a statement's kind is read from, without tokenizing the rest of it. `ends`,
// when given, gets where each word ends in the text.
std::vector<std::string> LeadingWords(std::string_view text, size_t n, std::vector<size_t>* ends) {
    std::vector<std::string> words;
    size_t i = 0;
    auto palavra = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; };
    while (i < text.size() && words.size() < n) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (text.substr(i, 2) == "--") {
            const size_t fim = text.find('\n', i);
            i = fim == std::string_view::npos ? text.size() : fim + 1;
        } else if (text.substr(i, 2) == "/*") {
            const size_t fim = text.find("*/", i + 2);
            i = fim == std::string_view::npos ? text.size() : fim + 2;
        } else if (palavra(c) && !std::isdigit(static_cast<unsigned char>(c))) {
            const size_t inicio = i;
            while (i < text.size() && palavra(text[i])) ++i;
            words.push_back(UpperCase(std::string(text.substr(inicio, i - inicio))));
            if (ends) ends->push_back(i);
        } else {
            break;
        }
    }
    return words;
}

// Oracle's DDL: the words that open a statement which commits before and after itself.
bool IsDdl(std::string_view text) {
    const std::vector<std::string> w = LeadingWords(text, 1);
    if (w.empty()) return false;
    for (const char* ddl : {"CREATE", "DROP", "ALTER", "TRUNCATE", "RENAME", "COMMENT", "GRANT", "REVOKE"})
        if (w[0] == ddl) return true;
    return false;
}

std::string SavepointName(const std::string& name) {
    std::string n;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') n += c;
    if (n.empty()) throw EDatabaseError("Invalid savepoint name \"" + name + "\"");
    return n;
}

bool TransactionEndStatement::Step() {
    if (done_) return false;
    done_ = true;
    if (commit_) conn_.Commit();
    else conn_.Rollback();
    return false;
}

const TDbColumn& NoopStatement::Column(int) const {
    static const TDbColumn none;
    return none;
}

}  // namespace vorna::oracle
