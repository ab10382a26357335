/*
 * Implements how push buttons, speed buttons, check boxes and radio buttons react to clicks, keys
 * and changes of state. Keyboard and user actions funnel into Click or into a state setter. The
 * setters for check boxes and radio buttons ignore an unchanged value and store the new one before
 * calling Click, so a handler sees the new state, and a change made from code raises a click just
 * as a user's does.
 */
#include "platform/ui/Buttons.h"

#include "platform/base/Text.h"
#include "platform/ui/Forms.h"

namespace vorna {

void TButton::Click() {
    DispatchEvent(this, [this] {
        // The form gets its result before OnClick runs, so the handler can still replace it.
        if (TCustomForm* f = ParentForm()) f->ModalResult = ModalResult;
        if (OnClick) OnClick(this);
    });
}

bool TButton::DialogKey(unsigned short key, bool focused) {
    // Enter clicks the focused button or the default one; Escape clicks a Cancel button whether or
    // not it has the focus. The result is true only when a click was made.
    if ((key == VK_RETURN && (focused || Default)) || (key == VK_ESCAPE && Cancel)) {
        Click();
        return true;
    }
    return false;
}

void TButton::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    // The base class gets the key first and by reference, so this test sees whatever it left
    // there.
    if (key == ' ') Click();
}

bool TButton::GetProperty(const std::string& name, std::string& value) const {
    if (SameText(name, "ModalResult")) value = std::to_string(ModalResult);
    else return TButtonControl::GetProperty(name, value);
    return true;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    Kind = kind;
    switch (kind) {
        case TBitBtnKind::bkOK: ModalResult = mrOk; Default = true; break;
        case TBitBtnKind::bkCancel: ModalResult = mrCancel; Cancel = true; break;
        case TBitBtnKind::bkYes: ModalResult = mrYes; Default = true; break;
        case TBitBtnKind::bkNo: ModalResult = mrNo; Cancel = true; break;
        // From here on the kinds set only ModalResult; Default and Cancel keep their values.
        case TBitBtnKind::bkAbort: ModalResult = mrAbort; break;
        case TBitBtnKind::bkRetry: ModalResult = mrRetry; break;
        case TBitBtnKind::bkIgnore: ModalResult = mrIgnore; break;
        case TBitBtnKind::bkAll: ModalResult = mrAll; break;
        default: break;
    }
}

void TSpeedButton::Click() {
    // With GroupIndex 0 the button does not latch. In a group, clicking a pressed button releases
    // it only if AllowAllUp is set; otherwise it stays down. Down is updated before the inherited
    // Click.
    if (GroupIndex != 0) Down = AllowAllUp ? !Down : true;
    TGraphicControl::Click();
}

void TCustomCheckBox::SetState(TCheckBoxState s) {
    if (s == state_) return;
    state_ = s;
    Click();
}

void TCustomCheckBox::SetChecked(bool value) {
    SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

// Cycles unchecked, checked, grayed and back to unchecked, leaving out grayed unless AllowGrayed
// is set.
void TCustomCheckBox::Toggle() {
    switch (state_) {
        case TCheckBoxState::cbUnchecked: SetState(TCheckBoxState::cbChecked); break;
        case TCheckBoxState::cbChecked:
            SetState(AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
            break;
        case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbUnchecked); break;
    }
}

void TCustomCheckBox::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == ' ') Toggle();
}

bool TCustomCheckBox::UserCheck(bool checked) {
    // A read-only box beeps and keeps its state, yet the method still returns true.
    if (ReadOnly()) Beep();
    else SetChecked(checked);
    return true;
}

std::string TCustomCheckBox::DumpValue() const {
    switch (state_) {
        case TCheckBoxState::cbChecked: return "checked";
        case TCheckBoxState::cbGrayed: return "grayed";
        case TCheckBoxState::cbUnchecked: break;
    }
    return "unchecked";
}

bool TCustomCheckBox::SetProperty(const std::string& name, const std::string& value) {
    if (!SameText(name, "Checked")) return TButtonControl::SetProperty(name, value);
    SetChecked(SameText(value, "True"));
    return true;
}

void TRadioButton::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    // Unchecks the other radio buttons directly under the same parent. The nested calls pass
    // false, so they neither search siblings nor click, and the recursion ends there.
    if (value && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); r && r != this)
                r->SetChecked(false);
    // Only the button being turned on clicks, after its siblings are cleared, so its handler finds
    // a single one checked.
    if (value) Click();
}

bool TRadioButton::UserCheck(bool checked) {
    SetChecked(checked);
    return true;
}

}  // namespace vorna
