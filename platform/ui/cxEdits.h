// The grid pack's editors and styles. Its editors are a family of their own (not the platform's
// TCustomEdit): text, mask, date, spin, calc, currency and memo edits, check box, radio group and
// combo boxes, each with a data-aware form bound through a data source and field. An edit
// repository holds editor properties that grid cells take up (a text with buttons); a cell can
// also show its text as a link.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/DBCtrls.h"

namespace vorna {

class TcxControl : public TCustomControl {
    VORNA_CLASS(TcxControl, TCustomControl)
public:
    using TCustomControl::TCustomControl;
};

// A style: colours and font a view or editor takes for a part of itself.
class TcxStyle : public TComponent {
    VORNA_CLASS(TcxStyle, TComponent)
public:
    using TComponent::TComponent;
    TColor Color = clWindow;
    TColor TextColor = clWindowText;
    TFont Font;
};

class TcxStyleRepository : public TComponent {
    VORNA_CLASS(TcxStyleRepository, TComponent)
public:
    using TComponent::TComponent;
    // A style owned by the repository.
    TcxStyle* CreateItem(const std::string& name = "");
    int Count() const { return ComponentCount(); }
};

// An editor's properties, as a grid cell or a repository item carries them.
class TcxCustomEditProperties {
public:
    virtual ~TcxCustomEditProperties() = default;
    bool ReadOnly = false;   // the text cannot be changed (buttons still answer)
};

struct TcxEditButton {
    std::string Caption;
    std::string Hint;
    int ImageIndex = -1;     // the glyph
    bool Visible = true;
};

// A text with buttons beside it. A click on a button runs OnButtonClick with the button's index
// (the sender is the grid column when the button is a cell's).
class TcxButtonEditProperties : public TcxCustomEditProperties {
public:
    std::vector<TcxEditButton> Buttons{TcxEditButton{}};   // a new editor has one button
    std::function<void(TObject* sender, int buttonIndex)> OnButtonClick;
};

// A text shown as a link: a user's click on it runs OnStartClick (the sender is the grid column
// when the link is a cell's). Nothing is opened by itself.
class TcxHyperLinkEditProperties : public TcxCustomEditProperties {
public:
    TNotifyEvent OnStartClick;
};

class TcxEditRepositoryItem : public TComponent {
    VORNA_CLASS(TcxEditRepositoryItem, TComponent)
public:
    using TComponent::TComponent;
};

class TcxEditRepositoryButtonItem : public TcxEditRepositoryItem {
    VORNA_CLASS(TcxEditRepositoryButtonItem, TcxEditRepositoryItem)
public:
    using TcxEditRepositoryItem::TcxEditRepositoryItem;
    TcxButtonEditProperties Properties;
};

// Editor properties kept apart from any control: its items are the components it owns.
class TcxEditRepository : public TComponent {
    VORNA_CLASS(TcxEditRepository, TComponent)
public:
    using TComponent::TComponent;
    int Count() const { return ComponentCount(); }
    TcxEditRepositoryItem* Items(int i) const;
};

// The editors take the edit behaviour of TEditControl; their class chain starts at TcxControl.
class TcxCustomEdit : public TEditControl {
    VORNA_CLASS(TcxCustomEdit, TcxControl)
public:
    using TEditControl::TEditControl;
};

class TcxCustomTextEdit : public TcxCustomEdit {
    VORNA_CLASS(TcxCustomTextEdit, TcxCustomEdit)
public:
    using TcxCustomEdit::TcxCustomEdit;
};

class TcxTextEdit : public TcxCustomTextEdit {
    VORNA_CLASS(TcxTextEdit, TcxCustomTextEdit)
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
};

class TcxDBTextEdit : public TDataEdit<TcxCustomTextEdit> {
    VORNA_CLASS(TcxDBTextEdit, TcxCustomTextEdit)
public:
    using TDataEdit<TcxCustomTextEdit>::TDataEdit;
};

class TcxCustomMaskEdit : public TcxCustomTextEdit {
    VORNA_CLASS(TcxCustomMaskEdit, TcxCustomTextEdit)
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
    std::string EditMask;
};

class TcxCustomDropDownEdit : public TcxCustomMaskEdit {
    VORNA_CLASS(TcxCustomDropDownEdit, TcxCustomMaskEdit)
public:
    using TcxCustomMaskEdit::TcxCustomMaskEdit;
};

class TcxCustomDateEdit : public TcxCustomDropDownEdit {
    VORNA_CLASS(TcxCustomDateEdit, TcxCustomDropDownEdit)
public:
    using TcxCustomDropDownEdit::TcxCustomDropDownEdit;
    // The text read as a date; 0 (no date) for an empty text. Raises for an invalid date.
    TDateTime Date() const;
    void SetDate(TDateTime d);
};

class TcxDateEdit : public TcxCustomDateEdit {
    VORNA_CLASS(TcxDateEdit, TcxCustomDateEdit)
public:
    using TcxCustomDateEdit::TcxCustomDateEdit;
};

class TcxDBDateEdit : public TDataEdit<TcxCustomDateEdit> {
    VORNA_CLASS(TcxDBDateEdit, TcxCustomDateEdit)
public:
    using TDataEdit<TcxCustomDateEdit>::TDataEdit;
};

// A time of day typed as "hh:nn" (hours 0 to 23, minutes 0 to 59).
class TcxCustomTimeEdit : public TcxCustomMaskEdit {
    VORNA_CLASS(TcxCustomTimeEdit, TcxCustomMaskEdit)
public:
    using TcxCustomMaskEdit::TcxCustomMaskEdit;
    // The text read as a time of day; 0 for an empty text. Raises EConvertError for any other
    // text than hours and minutes.
    TDateTime Time() const;
    void SetTime(TDateTime t);   // the time of day of t, as "hh:nn"
};

class TcxTimeEdit : public TcxCustomTimeEdit {
    VORNA_CLASS(TcxTimeEdit, TcxCustomTimeEdit)
public:
    using TcxCustomTimeEdit::TcxCustomTimeEdit;
};

// Bound to a date-time field: shows the field's time of day and writes the typed time into the
// field, keeping the field's date; an empty text empties the field. A bad time is refused when
// written (EConvertError), the text and the focus kept.
class TcxDBTimeEdit : public TDataEdit<TcxCustomTimeEdit> {
    VORNA_CLASS(TcxDBTimeEdit, TcxCustomTimeEdit)
public:
    explicit TcxDBTimeEdit(TComponent* owner = nullptr);
};

// Numbers: the text read as a number with the decimal separator of the format settings.
class TcxCustomNumberEdit : public TcxCustomMaskEdit {
    VORNA_CLASS(TcxCustomNumberEdit, TcxCustomMaskEdit)
public:
    using TcxCustomMaskEdit::TcxCustomMaskEdit;
    double Value() const;
    void SetValue(double v);
    std::string DisplayFormat;   // FormatFloat mask for SetValue; empty: plain
};

class TcxCustomSpinEdit : public TcxCustomNumberEdit {
    VORNA_CLASS(TcxCustomSpinEdit, TcxCustomNumberEdit)
public:
    using TcxCustomNumberEdit::TcxCustomNumberEdit;
    double MinValue = 0, MaxValue = 0, Increment = 1;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool WantsKey(unsigned short key) const override { return key == VK_UP || key == VK_DOWN; }
};

class TcxSpinEdit : public TcxCustomSpinEdit {
    VORNA_CLASS(TcxSpinEdit, TcxCustomSpinEdit)
public:
    using TcxCustomSpinEdit::TcxCustomSpinEdit;
};

class TcxDBSpinEdit : public TDataEdit<TcxCustomSpinEdit> {
    VORNA_CLASS(TcxDBSpinEdit, TcxCustomSpinEdit)
public:
    using TDataEdit<TcxCustomSpinEdit>::TDataEdit;
};

class TcxCustomCalcEdit : public TcxCustomNumberEdit {
    VORNA_CLASS(TcxCustomCalcEdit, TcxCustomNumberEdit)
public:
    using TcxCustomNumberEdit::TcxCustomNumberEdit;
};

class TcxCalcEdit : public TcxCustomCalcEdit {
    VORNA_CLASS(TcxCalcEdit, TcxCustomCalcEdit)
public:
    using TcxCustomCalcEdit::TcxCustomCalcEdit;
};

class TcxDBCalcEdit : public TDataEdit<TcxCustomCalcEdit> {
    VORNA_CLASS(TcxDBCalcEdit, TcxCustomCalcEdit)
public:
    using TDataEdit<TcxCustomCalcEdit>::TDataEdit;
};

class TcxCustomCurrencyEdit : public TcxCustomNumberEdit {
    VORNA_CLASS(TcxCustomCurrencyEdit, TcxCustomNumberEdit)
public:
    using TcxCustomNumberEdit::TcxCustomNumberEdit;
};

class TcxCurrencyEdit : public TcxCustomCurrencyEdit {
    VORNA_CLASS(TcxCurrencyEdit, TcxCustomCurrencyEdit)
public:
    using TcxCustomCurrencyEdit::TcxCustomCurrencyEdit;
};

class TcxDBCurrencyEdit : public TDataEdit<TcxCustomCurrencyEdit> {
    VORNA_CLASS(TcxDBCurrencyEdit, TcxCustomCurrencyEdit)
public:
    using TDataEdit<TcxCustomCurrencyEdit>::TDataEdit;
};

class TcxCustomMemo : public TcxCustomEdit {
    VORNA_CLASS(TcxCustomMemo, TcxCustomEdit)
public:
    using TcxCustomEdit::TcxCustomEdit;
    bool WantReturns = true;
    void KeyPress(char& key) override;
    bool WantsKey(unsigned short key) const override { return key == VK_RETURN && WantReturns; }
};

class TcxMemo : public TcxCustomMemo {
    VORNA_CLASS(TcxMemo, TcxCustomMemo)
public:
    using TcxCustomMemo::TcxCustomMemo;
};

class TcxDBMemo : public TDataEdit<TcxCustomMemo> {
    VORNA_CLASS(TcxDBMemo, TcxCustomMemo)
public:
    using TDataEdit<TcxCustomMemo>::TDataEdit;
};

// Check box, radio group and combos reuse the platform's behaviour under the pack's names.
class TcxCustomCheckBox : public TCustomCheckBox {
    VORNA_CLASS(TcxCustomCheckBox, TcxCustomEdit)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

class TcxCheckBox : public TcxCustomCheckBox {
    VORNA_CLASS(TcxCheckBox, TcxCustomCheckBox)
public:
    using TcxCustomCheckBox::TcxCustomCheckBox;
};

class TcxDBCheckBox : public TDBCheckBox {
    VORNA_CLASS(TcxDBCheckBox, TcxCustomCheckBox)
public:
    using TDBCheckBox::TDBCheckBox;
};

class TcxCustomRadioGroup : public TCustomRadioGroup {
    VORNA_CLASS(TcxCustomRadioGroup, TcxCustomEdit)
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};

class TcxRadioGroup : public TcxCustomRadioGroup {
    VORNA_CLASS(TcxRadioGroup, TcxCustomRadioGroup)
public:
    using TcxCustomRadioGroup::TcxCustomRadioGroup;
};

class TcxDBRadioGroup : public TDBRadioGroup {
    VORNA_CLASS(TcxDBRadioGroup, TcxCustomRadioGroup)
public:
    using TDBRadioGroup::TDBRadioGroup;
};

class TcxCustomComboBox : public TCustomComboBox {
    VORNA_CLASS(TcxCustomComboBox, TcxCustomDropDownEdit)
public:
    using TCustomComboBox::TCustomComboBox;
};

class TcxComboBox : public TcxCustomComboBox {
    VORNA_CLASS(TcxComboBox, TcxCustomComboBox)
public:
    using TcxCustomComboBox::TcxCustomComboBox;
};

class TcxDBComboBox : public TDBComboBox {
    VORNA_CLASS(TcxDBComboBox, TcxCustomComboBox)
public:
    using TDBComboBox::TDBComboBox;
};

// Image combo items: the stored value and the description shown.
struct TcxImageComboBoxItem {
    std::string Value;
    std::string Description;
    int ImageIndex = -1;
};

class TcxDBImageComboBox : public TDBComboBox {
    VORNA_CLASS(TcxDBImageComboBox, TcxCustomComboBox)
public:
    explicit TcxDBImageComboBox(TComponent* owner = nullptr);
    // Setting the items fills the shown list with their descriptions.
    void SetImageItems(std::vector<TcxImageComboBoxItem> items);
    const std::vector<TcxImageComboBoxItem>& ImageItems() const { return items_; }
    bool UserSelect(int index) override;
    std::string Text() const override;

private:
    std::vector<TcxImageComboBoxItem> items_;
};

class TcxCustomLookupComboBox : public TDBLookupControl {
    VORNA_CLASS(TcxCustomLookupComboBox, TcxCustomDropDownEdit)
public:
    using TDBLookupControl::TDBLookupControl;
};

class TcxLookupComboBox : public TcxCustomLookupComboBox {
    VORNA_CLASS(TcxLookupComboBox, TcxCustomLookupComboBox)
public:
    using TcxCustomLookupComboBox::TcxCustomLookupComboBox;
};

class TcxDBLookupComboBox : public TcxCustomLookupComboBox {
    VORNA_CLASS(TcxDBLookupComboBox, TcxCustomLookupComboBox)
public:
    using TcxCustomLookupComboBox::TcxCustomLookupComboBox;
};

// The toggle switch: a check box drawn as a switch; Properties.OnChange runs whenever its state
// changes, by the user or by the program.
struct TdxToggleSwitchProperties {
    TNotifyEvent OnChange;
};

class TdxToggleSwitch : public TcxControl {
    VORNA_CLASS(TdxToggleSwitch, TcxControl)
public:
    using TcxControl::TcxControl;
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    TdxToggleSwitchProperties Properties;

    bool UserCheck(bool checked) override;
    void UserClick() override { SetChecked(!checked_); }
    void KeyPress(char& key) override;
    std::string DumpValue() const override { return checked_ ? "on" : "off"; }

private:
    bool checked_ = false;
};

}  // namespace vorna
