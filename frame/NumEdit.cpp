// Number edit: the key rules run after OnKeyPress and before the edit inserts the key, so a key
// that a rule uses up (the sign toggle, a jump to the decimals) never reaches the text.
#include "frame/NumEdit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/FormatSettings.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

// Clipboard keys and backspace arrive as characters below 32; DecimalLimit counts on that to let
// them through.
constexpr char kCtrlC = 3, kBackspace = 8, kCtrlV = 22, kCtrlX = 24;

char DecimalSeparator() { return FormatSettings().DecimalSeparator; }

// Thousand separators into the integer part of a fixed-notation text.
std::string WithThousands(const std::string& fixed) {
    // A leading "-" is copied first and kept out of the digit count.
    size_t start = fixed.empty() || fixed[0] != '-' ? 0 : 1;
    size_t end = fixed.find(DecimalSeparator());
    if (end == std::string::npos) end = fixed.size();
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out.push_back(fixed[i]);
        // A separator goes in wherever the digits left before the decimals are a multiple of
        // three: in "-1234567,89" after the 1 (6 left) and the 4 (3 left), giving "-1.234.567,89"
        // with "." as the thousand separator.
        size_t left = end - i - 1;
        if (left > 0 && left % 3 == 0) out.push_back(FormatSettings().ThousandSeparator);
    }
    out += fixed.substr(end);
    return out;
}

// OnKeyPress has already run for the key: the edit's own step must not fire it again.
class KeyPressMuted {
public:
    // The handler is cleared explicitly because a moved-from object need not be empty. The
    // destructor puts it back even when the key step throws.
    explicit KeyPressMuted(TControl& c) : c_(c), saved_(std::move(c.OnKeyPress)) { c.OnKeyPress = nullptr; }
    ~KeyPressMuted() { c_.OnKeyPress = std::move(saved_); }
    KeyPressMuted(const KeyPressMuted&) = delete;
    KeyPressMuted& operator=(const KeyPressMuted&) = delete;
private:
    TControl& c_;
    TKeyPressEvent saved_;
};

}  // namespace

TNumEdit::TNumEdit(TComponent* owner) : TCustomEdit(owner) {
    Alignment = TAlignment::taRightJustify;
    TabStop = true;
    text_ = Fixed(0);
}

void TNumEdit::SetDecimals(int decimals) {
    // The value is read before the decimals change, then written back with the new count. Digits
    // cut here are lost: "1,27" becomes "1,3" with one decimal and "1,30" when set back to two.
    long double v = Value();
    decimals_ = decimals < 0 ? 0 : decimals > 255 ? 255 : decimals;
    SetValue(v);
}

void TNumEdit::SetAlignment(TAlignment alignment) {
    Alignment = alignment;
    if (Focused()) SelectAll();
}

std::string TNumEdit::Fixed(long double value) const {
    if (value == 0) value = 0;   // no "-0,00"
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals_, value);
    std::string s(buf);
    for (char& c : s)
        if (c == '.') c = DecimalSeparator();
    return s;
}

long double TNumEdit::Value() const {
    const std::string& t = text_;
    // A text equal to the component's name is no number; without this test a name like "Edit1"
    // would read as 1.
    if (!Name().empty() && t == Name()) return 0;
    // The leading 0 lets an empty text read as 0 and ",5" as 0.5. Characters other than digits and
    // the first decimal separator are skipped, so with "," as that separator "1.234,56" gives
    // 1234.56.
    std::string digits = "0";
    bool separator = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c == DecimalSeparator() && !separator) {
            digits.push_back('.');
            separator = true;
        }
    }
    long double v = std::strtold(digits.c_str(), nullptr);
    if (digits != "0" && !t.empty() && t[0] == '-') v = -v;
    return v;
}

// MinValue and MaxValue are not applied here; the range is checked in DoExit.
void TNumEdit::SetValue(long double value) {
    SetText(Fixed(value));
    if (Focused()) SelectAll();
}

// Both limits count as inside.
bool TNumEdit::InRange(long double value) const {
    return (MinValue == 0 && MaxValue == 0) || (MinValue <= value && value <= MaxValue);
}

std::string TNumEdit::DisplayText() const {
    if (Focused()) return text_;
    std::string fixed = Fixed(Value());
    return ShowSeparator ? WithThousands(fixed) : fixed;
}

TColor TNumEdit::DisplayColor() const { return Enabled() ? Font.Color : clGrayText; }

std::string TNumEdit::DumpValue() const { return "\"" + DisplayText() + "\""; }

// The selection comes last, so it covers the text as the inherited step leaves it, and the first
// key typed replaces the whole number.
void TNumEdit::DoEnter() {
    SetText(Fixed(Value()));
    TCustomEdit::DoEnter();
    SelectAll();
}

// The inherited exit step runs only for a value in range. KeepFocus raises, so it must stay last;
// the focus stays even if OnOutOfRange has corrected the value.
void TNumEdit::DoExit() {
    if (InRange(Value())) {
        TCustomEdit::DoExit();
        return;
    }
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        Beep();
    SelectAll();
    KeepFocus();
}

void TNumEdit::KeepFocus() { Abort(); }

// Also true for an empty text (0 equals 0), so "-" or the separator can be typed there as an
// ordinary character.
bool TNumEdit::AllSelected() const { return SelLength() == Length(text_); }

bool TNumEdit::FilterKey(char& key) {
    if (key == ',' || key == '.') key = DecimalSeparator();
    const char sep = DecimalSeparator();
    bool known = key == kCtrlC || key == kBackspace || key == kCtrlV || key == kCtrlX ||
                 key == sep || key == '-' || (key >= '0' && key <= '9');
    // With the caret ahead of the sign, a digit would turn "-5" into "3-5". Only "-" passes there,
    // so that ToggleSign can remove the sign.
    bool beforeSign = Value() < 0 && SelStart() == 0 && SelLength() == 0 && key != '-';
    if (known && !beforeSign && !(key == sep && decimals_ == 0)) return false;
    Beep();
    key = 0;
    return true;
}

// Turns "12,00" with the caret at 2 into "-12,00" with the caret at 3, and back, so the caret
// keeps its place among the digits. At zero the key is used up without effect; with everything
// selected it goes on and replaces the text.
bool TNumEdit::ToggleSign(char key) {
    if (key != '-' || AllSelected()) return false;
    long double v = Value();
    int caret = SelStart();
    if (v > 0) {
        StoreText("-" + text_);
        SetSelStart(caret + 1);
    } else if (v < 0) {
        StoreText(Delete(text_, 1, 1));
        SetSelStart(caret > 0 ? caret - 1 : 0);
    }
    return true;
}

bool TNumEdit::DecimalSeparatorKey(char key) {
    const char sep = DecimalSeparator();
    if (key != sep) return false;
    int p = Pos(std::string(1, sep), text_);
    if (AllSelected()) return false;
    // Pos counts from 1 and the caret from 0, so p is the place just after the separator: 3 in
    // "12,34".
    if (p > 0) {
        SetSelStart(p);
        return true;
    }
    int caret = SelStart();
    // The digits right of the caret are about to become decimals, so the surplus is cut: "12345"
    // with the caret at 1 and two decimals becomes "123", and the inserted separator makes it
    // "1,23".
    if (Length(text_) - caret > decimals_) {
        StoreText(Copy(text_, 1, caret + decimals_));
        SetSelStart(caret);
    }
    return false;
}

bool TNumEdit::DecimalLimit(char key) {
    // Backspace and the clipboard keys insert nothing, so they are never limited.
    if (static_cast<unsigned char>(key) < 32) return false;
    int p = Pos(std::string(1, DecimalSeparator()), text_);
    int len = Length(text_);
    if (p == 0 || SelStart() < p || SelLength() != 0 || len - p < decimals_) return false;
    // Inside full decimals the last digit gives way: typing 7 right after the separator of "1,25"
    // first leaves "1,2", then gives "1,72". At the end of the text there is no room and the key
    // is refused.
    if (SelStart() < len) {
        int caret = SelStart();
        StoreText(Copy(text_, 1, len - 1));
        SetSelStart(caret);
        return false;
    }
    Beep();
    return true;
}

void TNumEdit::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    // The order matters. FilterKey first turns "," and "." into the separator the later rules
    // compare with. ToggleSign comes before DecimalLimit, which would otherwise refuse a "-" typed
    // at the end of "1,25" as a third decimal.
    if (FilterKey(key) || ToggleSign(key) || DecimalSeparatorKey(key) || DecimalLimit(key)) {
        key = 0;
        return;
    }
    KeyPressMuted muted(*this);
    TCustomEdit::KeyPress(key);
}

}  // namespace vorna
