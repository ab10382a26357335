// A text file of lines (bank files, printer files): written in Windows-1252 with CR LF line ends,
// read back decoding Windows-1252. Errors raise EInOutError naming the file.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vorna {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    void Assign(std::string path);
    const std::string& Name() const { return path_; }
    void Rewrite();                          // creates the file empty, replacing one there
    void WriteLine(std::string_view utf8);   // one record and CR LF
    void Reset();                            // opens for reading from the start
    bool ReadLine(std::string& utf8);        // false at the end; CR LF, CR or LF end a line
    void Close();                            // nothing when not open
    bool IsOpen() const { return file_ != nullptr; }
private:
    void Fail(const char* what) const;
    void Put(std::string_view bytes);
    bool WritePending();   // false when the stream refused them
    void Flush();
    std::string path_;
    static constexpr size_t kStreamBuffer = 1 << 16;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> streamBuffer_;   // the open stream's buffer; outlives it
    std::string buffer_;
    std::string pending_;   // lines written and not yet handed to the stream
};

}  // namespace vorna
