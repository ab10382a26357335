// Edit behaviour on text counted in characters (UTF-8 underneath): caret, selection, typing,
// the clipboard, the case rule and the length limit.
#include "platform/ui/Edits.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "platform/base/Text.h"
#include "platform/ui/Clipboard.h"

namespace vorna {

// One clipboard serves the whole process, built on the first call, so text cut in one edit can be
// pasted in another.
TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

// ---------------------------------------------------------------- TCustomEdit

std::string TEditControl::ApplyCase(const std::string& s) const {
    switch (CharCase) {
        case TEditCharCase::ecUpperCase: return AnsiUpperCase(s);
        case TEditCharCase::ecLowerCase: return AnsiLowerCase(s);
        case TEditCharCase::ecNormal: break;
    }
    return s;
}

void TEditControl::StoreText(const std::string& value) {
    std::string v = ApplyCase(value);
    // The comparison comes first, so storing the same text neither asks EditStarting nor fires a
    // change. A refusal leaves text, caret and Modified untouched.
    if (v == text_ || !EditStarting()) return;
    text_ = v;
    int len = Length(text_);
    // Shorter text pulls the selection in, start before length because the length depends on it:
    // start 4, length 2 in "abcdef" becomes start 3, length 0 when "abc" is stored.
    selStart_ = std::min(selStart_, len);
    selLength_ = std::min(selLength_, len - selStart_);
    Modified = true;
    Changed();
}

void TEditControl::SetText(const std::string& value) {
    StoreText(value);
    selStart_ = Length(text_);
    selLength_ = 0;
}

void TEditControl::SetSelStart(int pos) {
    selStart_ = std::clamp(pos, 0, Length(text_));
    selLength_ = 0;
}

void TEditControl::SetSelLength(int len) { selLength_ = std::clamp(len, 0, Length(text_) - selStart_); }

// The caret counts from 0 and Copy from 1, hence the +1: start 1, length 2 in "abcd" gives "bc".
std::string TEditControl::SelText() const { return Copy(text_, selStart_ + 1, selLength_); }

// Joins what lies before the selection, the new text and what lies after it: "abcd" with "bc"
// selected and "X" put in gives "aXd", caret 2. Typing, pasting, cutting and deleting all end
// here.
void TEditControl::SetSelText(const std::string& text) {
    std::string add = ApplyCase(text);
    std::string next = Copy(text_, 1, selStart_) + add + Copy(text_, selStart_ + selLength_ + 1, Length(text_));
    int caret = selStart_ + Length(add);
    selLength_ = 0;
    StoreText(next);
    // Measured against the text really stored, which may still be the old one if EditStarting
    // refused: the caret then cannot pass its end.
    selStart_ = std::min(caret, Length(text_));
}

void TEditControl::SelectAll() {
    selStart_ = 0;
    selLength_ = Length(text_);
}

void TEditControl::CopyToClipboard() {
    if (selLength_ > 0) Clipboard().SetAsText(SelText());
}

void TEditControl::CutToClipboard() {
    if (selLength_ == 0) return;
    CopyToClipboard();
    // On a read-only edit, cutting amounts to copying.
    if (!ReadOnly()) SetSelText("");
}

void TEditControl::PasteFromClipboard() {
    if (ReadOnly()) {
        Beep();
        return;
    }
    std::string t = Clipboard().AsText();
    // The selection is about to go, so its characters count as free room: MaxLength 10 with 8
    // characters, 3 of them selected, lets 5 in. The floor of 0 covers text already over the
    // limit, which SetText does not check.
    if (MaxLength > 0) t = Copy(t, 1, std::max(0, MaxLength - (Length(text_) - selLength_)));
    SetSelText(t);
}

void TEditControl::DoEnter() {
    if (AutoSelect) SelectAll();
    TWinControl::DoEnter();
}

void TEditControl::KeyDown(unsigned short& key, TShiftState shift) {
    // The base class goes first and gets the key by reference, so a key it changes is acted on as
    // changed. The length is read afterwards, in case the text changed meanwhile.
    TWinControl::KeyDown(key, shift);
    int len = Length(text_);
    switch (key) {
        case VK_DELETE:
            if (ReadOnly()) break;
            // With nothing selected, Delete selects the character after the caret and removes
            // that. At the end of the text nothing is selected and the stored text stays equal, so
            // no change fires.
            if (selLength_ == 0 && selStart_ < len) selLength_ = 1;
            SetSelText("");
            break;
        case VK_HOME: SetSelStart(0); break;
        case VK_END: SetSelStart(len); break;
        case VK_LEFT: SetSelStart(selStart_ - 1); break;
        // Right leaves a selection at its end (start 2, length 3 goes to 5) and otherwise steps
        // one character; SetSelStart clamps at the end of the text.
        case VK_RIGHT: SetSelStart(selStart_ + selLength_ + (selLength_ ? 0 : 1)); break;
        default: break;
    }
}

void TEditControl::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    // Without the unsigned cast, bytes above 127 would be negative where char is signed, and the
    // control-code test below would swallow them.
    const unsigned char c = static_cast<unsigned char>(key);
    // The clipboard codes come before the read-only test because copying must work there too; cut
    // and paste check ReadOnly themselves.
    if (c == 3) { CopyToClipboard(); return; }
    if (c == 24) { CutToClipboard(); return; }
    if (c == 22) { PasteFromClipboard(); return; }
    if (c == VK_RETURN || c == VK_ESCAPE) { Beep(); return; }
    if (c < 32 && c != VK_BACK) return;
    if (ReadOnly()) { Beep(); return; }
    if (c == VK_BACK) {
        // Backspace selects the character before the caret and deletes it as a selection. It is
        // handled ahead of the length test, so a full edit can still be shortened.
        if (selLength_ == 0 && selStart_ > 0) {
            --selStart_;
            selLength_ = 1;
        }
        SetSelText("");
        return;
    }
    if (MaxLength > 0 && Length(text_) - selLength_ >= MaxLength) { Beep(); return; }
    const std::string typed = TypedText(std::string(1, key));
    if (typed.empty()) { Beep(); return; }
    SetSelText(typed);
}

// ---------------------------------------------------------------- masks and memos

std::string TCustomMaskEdit::EditText() const {
    return EditMask.empty() ? text_ : FormatMaskText(EditMask, text_);
}

std::string TCustomMaskEdit::TypedText(const std::string& typed) const {
    if (EditMask.empty()) return typed;
    // Literals at the caret come first, unless the user typed the literal itself.
    const std::string literals = EditMaskLiteralsAt(EditMask, selStart_);
    // With "/" as the literal at the caret, typing 3 puts in "/3", while typing "/" puts in just
    // "/", not two of them.
    const std::string piece = !literals.empty() && literals.compare(0, typed.size(), typed) == 0
                                  ? typed
                                  : literals + EditMaskCase(EditMask, selStart_ + Length(literals), typed);
    // The mask judges the whole text as it would be stored, case rule included, not the typed
    // character alone.
    const std::string next = Copy(text_, 1, selStart_) + piece + Copy(text_, selStart_ + selLength_ + 1, Length(text_));
    return EditMaskAccepts(EditMask, ApplyCase(next)) ? piece : std::string();
}

TStringList TCustomMemo::Lines() const {
    TStringList l;
    l.SetText(text_);
    return l;
}

void TCustomMemo::SetLines(const TStringList& lines) {
    std::string t = lines.Text();
    // One trailing line break is taken off, so "a\r\nb\r\n" is stored as "a\r\nb" and the memo
    // gains no empty last line.
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
    else if (!t.empty() && t.back() == '\n') t.pop_back();
    SetText(t);
}

void TCustomMemo::AddLine(const std::string& line) {
    SetText(text_.empty() ? line : text_ + "\r\n" + line);
}

void TCustomMemo::KeyPress(char& key) {
    // Enter is taken here because the single-line edit would beep at it. The base handler is
    // called directly, so it sees the key once and can still cancel it by setting it to 0.
    if (key == VK_RETURN && WantReturns) {
        TWinControl::KeyPress(key);
        if (key == 0) return;
        if (ReadOnly()) { Beep(); return; }
        SetSelText("\r\n");
        return;
    }
    TEditControl::KeyPress(key);
}

}  // namespace vorna
