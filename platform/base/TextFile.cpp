// The text file's writes: runs of ASCII go out as they are, other characters through the code page.
#include "platform/base/TextFile.h"

#include <cerrno>
#include <stdio_ext.h>

#include "platform/base/Cp1252.h"
#include "platform/base/SysUtils.h"

namespace vorna {

namespace {

bool AllAscii(std::string_view s) {
    unsigned char any = 0;
    for (char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace

TextFile::~TextFile() {
    if (!file_) return;
    WritePending();
    std::fclose(file_);
}

void TextFile::Assign(std::string path) {
    Close();
    path_ = std::move(path);
}

void TextFile::Fail(const char* what) const {
    throw EInOutError(std::string(what) + " " + path_ + ": " + SysErrorMessage(errno));
}

void TextFile::Rewrite() {
    Close();
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) Fail("Não foi possível criar o arquivo");
    // One writer per file: the stream needs no lock around each record, and a large buffer
    // sends a remittance to the system in few writes.
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
    if (!streamBuffer_) streamBuffer_ = std::make_unique<char[]>(kStreamBuffer);
    std::setvbuf(file_, streamBuffer_.get(), _IOFBF, kStreamBuffer);
}

// Lines gather in a block of the stream buffer's size, handed to the stream in one call.
void TextFile::Put(std::string_view bytes) {
    if (pending_.size() + bytes.size() > kStreamBuffer) Flush();
    pending_.append(bytes);
}

bool TextFile::WritePending() {
    const size_t size = pending_.size();
    const bool written = size == 0 || std::fwrite(pending_.data(), 1, size, file_) == size;
    pending_.clear();
    return written;
}

void TextFile::Flush() {
    if (!WritePending()) Fail("Não foi possível gravar o arquivo");
}

void TextFile::WriteLine(std::string_view utf8) {
    if (!file_) throw EInOutError("File not open for writing: " + path_);
    // A record of plain ASCII, the usual case once accents are stripped, goes as it is.
    if (AllAscii(utf8)) {
        Put(utf8);
        Put("\r\n");
        return;
    }
    buffer_.clear();
    size_t i = 0;
    while (i < utf8.size()) {
        // Runs of ASCII go as they are; other characters one at a time.
        size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
        buffer_.append(utf8, i, j - i);
        if (j == utf8.size()) break;
        size_t k = j + 1;
        while (k < utf8.size() && (static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80) ++k;
        buffer_ += EncodeCp1252(utf8.substr(j, k - j));
        i = k;
    }
    buffer_ += "\r\n";
    Put(buffer_);
}

void TextFile::Reset() {
    Close();
    file_ = std::fopen(path_.c_str(), "rb");
    if (!file_) Fail("Não foi possível abrir o arquivo");
    __fsetlocking(file_, FSETLOCKING_BYCALLER);
}

bool TextFile::ReadLine(std::string& utf8) {
    if (!file_) throw EInOutError("File not open for reading: " + path_);
    buffer_.clear();
    int c = std::getc(file_);
    if (c == EOF) { utf8.clear(); return false; }
    while (c != EOF && c != '\r' && c != '\n') {
        buffer_.push_back(static_cast<char>(c));
        c = std::getc(file_);
    }
    if (c == '\r') {
        int d = std::getc(file_);
        if (d != '\n' && d != EOF) std::ungetc(d, file_);
    }
    utf8 = DecodeCp1252(buffer_);
    return true;
}

void TextFile::Close() {
    if (!file_) return;
    const bool written = WritePending();
    const bool failed = std::fclose(file_) != 0;
    file_ = nullptr;
    if (!written) Fail("Não foi possível gravar o arquivo");
    if (failed) Fail("Não foi possível fechar o arquivo");
}

}  // namespace vorna
