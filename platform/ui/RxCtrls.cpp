/*
 * Edits a number as formatted text: SetValue writes through DisplayFormat, KeyPress swallows other
 * printable characters, and Value strips the thousand separators, parses again and limits the
 * result, giving 0 for unreadable text.
 */
#include "platform/ui/RxCtrls.h"

#include <algorithm>

#include "platform/base/FormatSettings.h"
#include "platform/base/Numbers.h"
#include "platform/base/Text.h"

namespace vorna {

TCustomNumEdit::TCustomNumEdit(TComponent* owner) : TCustomComboEdit(owner) {
    Alignment = TAlignment::taRightJustify;
    text_ = FormatFloat(DisplayFormat, 0);
}

double TCustomNumEdit::Value() const {
    std::string t = Trim(StringReplace(Text(), std::string(1, FormatSettings().ThousandSeparator), ""));
    double v = 0;
    if (!t.empty() && !TryStrToFloat(t, v)) v = 0;
    // std::clamp needs ordered bounds, so MinValue 5 with MaxValue 0 uses 5 for both.
    if (MinValue != 0 || MaxValue != 0) v = std::clamp(v, MinValue, std::max(MinValue, MaxValue));
    return v;
}

void TCustomNumEdit::SetValue(double v) { SetText(FormatFloat(DisplayFormat, v)); }

void TCustomNumEdit::KeyPress(char& key) {
    const unsigned char c = static_cast<unsigned char>(key);
    if (c >= 32 && !(c >= '0' && c <= '9') && key != '-' && key != FormatSettings().DecimalSeparator) {
        TWinControl::KeyPress(key);
        if (key != 0) Beep();
        key = 0;
        return;
    }
    TCustomComboEdit::KeyPress(key);
}

}  // namespace vorna
