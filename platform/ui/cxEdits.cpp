/*
 * Gives the editors their typed values, key handling and field binding. Date, time and number
 * editors hold no value of their own: getters parse the current text and setters format into it,
 * so what is shown is what is read back. Bound editors pass edits on to a field, while the toggle
 * switch keeps its own state and reports changes through an event.
 */
#include "platform/ui/cxEdits.h"

#include <algorithm>

#include "platform/base/DateTime.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/db/Fields.h"

namespace vorna {

TcxStyle* TcxStyleRepository::CreateItem(const std::string& name) {
    auto* s = new TcxStyle(this);
    if (!name.empty()) s->SetName(name);
    return s;
}

// The index is checked here, but an owned component of another class comes back as nullptr from
// the cast.
TcxEditRepositoryItem* TcxEditRepository::Items(int i) const {
    if (i < 0 || i >= Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return dynamic_cast<TcxEditRepositoryItem*>(Components(i));
}

TDateTime TcxCustomDateEdit::Date() const {
    std::string t = Trim(Text());
    return t.empty() ? 0 : StrToDate(t);
}

// Zero stands for no date in both directions: it empties the text, and Date reads an empty text as
// 0.
void TcxCustomDateEdit::SetDate(TDateTime d) { SetText(d == 0 ? "" : DateToStr(d)); }

namespace {
// "hh:nn" and nothing more: StrToTime would also take seconds.
TDateTime ParseHoursMinutes(const std::string& text) {
    std::string t = Trim(text);
    // Exactly one separator is required: "14:30" passes, while "14" (none) and "14:30:15" (two)
    // raise.
    if (std::count(t.begin(), t.end(), FormatSettings().TimeSeparator) != 1)
        throw EConvertError("'" + text + "' não é uma hora válida");
    return StrToTime(t);
}
}  // namespace

TDateTime TcxCustomTimeEdit::Time() const {
    std::string t = Trim(Text());
    return t.empty() ? 0 : ParseHoursMinutes(t);
}

// Unlike SetDate, zero is a real value here: it shows "00:00", not an empty text.
void TcxCustomTimeEdit::SetTime(TDateTime t) { SetText(FormatDateTime("hh:nn", t)); }

TcxDBTimeEdit::TcxDBTimeEdit(TComponent* owner) : TDataEdit<TcxCustomTimeEdit>(owner) {
    binding_.FieldToText = [](const TField& f) { return f.IsNull() ? std::string() : FormatDateTime("hh:nn", f.AsDateTime()); };
    binding_.TextToField = [](TField& f, const std::string& text) {
        if (Trim(text).empty()) {
            f.Clear();
            return;
        }
        TDateTime time = ParseHoursMinutes(text);
        // Only the fraction is replaced: a field at 45000.25 given "12:00" becomes 45000.5. A null
        // field gets the time on day 0.
        f.SetAsDateTime((f.IsNull() ? 0 : DateOf(f.AsDateTime())) + time);
    };
}

double TcxCustomNumberEdit::Value() const {
    // Thousand separators go before parsing: with '.' for thousands and ',' for decimals,
    // "1.234,5" is read as 1234.5.
    std::string t = Trim(StringReplace(Text(), std::string(1, FormatSettings().ThousandSeparator), ""));
    if (t.empty()) return 0;
    try {
        return StrToFloat(t);
    } catch (const std::exception&) {
        return 0;
    }
}

void TcxCustomNumberEdit::SetValue(double v) {
    SetText(DisplayFormat.empty() ? FloatToStr(v) : FormatFloat(DisplayFormat, v));
}

void TcxCustomSpinEdit::KeyDown(unsigned short& key, TShiftState shift) {
    TcxCustomNumberEdit::KeyDown(key, shift);
    // The inherited handler ran first, so a key it has set to 0 no longer steps the value.
    if (ReadOnly() || (key != VK_UP && key != VK_DOWN)) return;
    double v = Value() + (key == VK_UP ? Increment : -Increment);
    // Both limits at 0 mean no limits. The inner max keeps the upper bound from falling below the
    // lower, which std::clamp requires. With limits 1 and 10, Down at 1 gives 0 and is brought
    // back to 1.
    if (MinValue != 0 || MaxValue != 0) v = std::clamp(v, MinValue, std::max(MinValue, MaxValue));
    SetValue(v);
}

void TcxCustomMemo::KeyPress(char& key) {
    if (key == VK_RETURN && WantReturns) {
        TWinControl::KeyPress(key);
        // A handler that zeroes the key has consumed the Return, so no line break is inserted.
        if (key == 0) return;
        if (ReadOnly()) { Beep(); return; }
        SetSelText("\r\n");
        return;
    }
    TcxCustomEdit::KeyPress(key);
}

TcxDBImageComboBox::TcxDBImageComboBox(TComponent* owner) : TDBComboBox(owner) {
    Style = TComboBoxStyle::csDropDownList;
}

void TcxDBImageComboBox::SetImageItems(std::vector<TcxImageComboBoxItem> items) {
    items_ = std::move(items);
    Items.Clear();
    // Same order as items_, so an index in the shown list is also an index into items_.
    for (const auto& i : items_) Items.Add(i.Description);
}

std::string TcxDBImageComboBox::Text() const {
    TField* f = Field();
    if (!f) return "";
    std::string v = f->Text();
    // The first item with the field's value wins; a value not listed shows as empty.
    for (const auto& i : items_)
        if (i.Value == v) return i.Description;
    return "";
}

bool TcxDBImageComboBox::UserSelect(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return false;
    if (TCustomComboBox::ReadOnly()) { Beep(); return true; }
    std::string v = items_[index].Value;
    // Index and text change only once the write succeeds; the result is true either way, since it
    // tells that the index was valid.
    if (b_.Write([&](TField& f) { f.SetAsString(v); })) {
        itemIndex_ = index;
        text_ = items_[index].Description;
        Changed();
    }
    return true;
}

void TdxToggleSwitch::SetChecked(bool value) {
    // Setting the same state again fires no event, so a handler that repeats the current state
    // does not recurse.
    if (checked_ == value) return;
    checked_ = value;
    if (Properties.OnChange) DispatchEvent(this, [this] { Properties.OnChange(this); });
}

bool TdxToggleSwitch::UserCheck(bool checked) {
    if (!Enabled()) return false;
    SetChecked(checked);
    return true;
}

void TdxToggleSwitch::KeyPress(char& key) {
    if (key == ' ') {
        key = 0;
        UserClick();
    }
}

}  // namespace vorna
