// TNumEdit: a single-line edit for numbers. Without the focus it shows its value formatted
// (thousand separators, fixed decimals, right-aligned); while edited it shows the plain number,
// filters the keys, toggles the sign with "-", limits the decimals, and on leaving checks a range.
// Nothing is drawn: the text shown without focus, its alignment and colour are properties.
#pragma once
#include <string>

#include "platform/ui/Edits.h"

namespace vorna {

class TNumEdit : public TCustomEdit {
    VORNA_CLASS(TNumEdit, TCustomEdit)
public:
    explicit TNumEdit(TComponent* owner = nullptr);

    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    bool ShowSeparator = true;
    long double MinValue = 0;
    long double MaxValue = 0;   // both 0: no range
    void SetAlignment(TAlignment alignment);

    // Read from the text: its digits and first decimal separator, negative when it starts with "-".
    long double Value() const;
    // The value in fixed notation with Decimals decimals; all selected when focused.
    void SetValue(long double value);

    TNotifyEvent OnOutOfRange;

    // What the control shows without the focus: the value with Decimals decimals, with thousand
    // separators when ShowSeparator is on; while focused, the text being edited.
    std::string DisplayText() const;
    // The colour of that text: grey when the control is disabled.
    TColor DisplayColor() const;

    void KeyPress(char& key) override;
    void DoEnter() override;
    void DoExit() override;
    std::string DumpValue() const override;

private:
    std::string Fixed(long double value) const;
    bool InRange(long double value) const;
    // Each returns true when the key is used up (discarded) by its rule.
    bool FilterKey(char& key);
    bool ToggleSign(char key);
    bool DecimalSeparatorKey(char key);
    bool DecimalLimit(char key);
    bool AllSelected() const;
    // Refuses the focus move: the platform keeps the focus when an exit step raises the silent abort.
    [[noreturn]] void KeepFocus();

    int decimals_ = 2;
};

}  // namespace vorna
