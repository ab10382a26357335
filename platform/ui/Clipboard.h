// The in-process clipboard (text only): edits cut, copy and paste through it; tests read it.
#pragma once
#include <string>

namespace vorna {

class TClipboard {
public:
    std::string AsText() const { return text_; }
    void SetAsText(const std::string& text) { text_ = text; }
    bool HasText() const { return !text_.empty(); }
    void Clear() { text_.clear(); }

private:
    std::string text_;
};

TClipboard& Clipboard();

}  // namespace vorna
