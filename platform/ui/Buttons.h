// Buttons and check marks: the push button that gives its form a modal result and answers Enter
// and Esc as default or cancel button, the bitmap and speed buttons, check boxes and radio buttons.
#pragma once
#include "platform/ui/Controls.h"

namespace vorna {

class TButtonControl : public TWinControl {
    VORNA_CLASS(TButtonControl, TWinControl)
public:
    using TWinControl::TWinControl;
};

class TButton : public TButtonControl {
    VORNA_CLASS(TButton, TButtonControl)
public:
    using TButtonControl::TButtonControl;
    int ModalResult = 0;
    bool Default = false;
    bool Cancel = false;
    // Gives the form the button's modal result, then runs OnClick.
    void Click() override;
    bool DialogKey(unsigned short key, bool focused) override;
    void KeyPress(char& key) override;
    bool GetProperty(const std::string& name, std::string& value) const override;
};

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                         bkIgnore, bkAll };
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
    VORNA_CLASS(TBitBtn, TButton)
public:
    using TButton::TButton;
    TBitBtnKind Kind = TBitBtnKind::bkCustom;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    std::string Glyph;   // the image's name; nothing is drawn
    // Sets Kind and, as the platform does, the matching modal result and flags.
    void SetKind(TBitBtnKind kind);
};

class TSpeedButton : public TGraphicControl {
    VORNA_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner = nullptr) : TGraphicControl(owner) { Color = clBtnFace; }
    bool Flat = false;
    bool Down = false;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    TButtonLayout Layout = TButtonLayout::blGlyphLeft;
    std::string Glyph;
    void Click() override;
};

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TButtonControl {
    VORNA_CLASS(TCustomCheckBox, TButtonControl)
public:
    using TButtonControl::TButtonControl;
    bool Checked() const { return state_ == TCheckBoxState::cbChecked; }
    // Changing the state fires OnClick, as the platform does.
    virtual void SetChecked(bool value);
    TCheckBoxState State() const { return state_; }
    virtual void SetState(TCheckBoxState s);
    bool AllowGrayed = false;
    TAlignment Alignment = TAlignment::taRightJustify;
    // A user's click toggles (unchecked, checked, grayed when allowed).
    void Toggle();

    void KeyPress(char& key) override;
    bool UserCheck(bool checked) override;
    void UserClick() override { Toggle(); }
    std::string DumpValue() const override;
    bool SetProperty(const std::string& name, const std::string& value) override;

private:
    TCheckBoxState state_ = TCheckBoxState::cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
    VORNA_CLASS(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

// Checking one radio button unchecks the others of the same parent.
class TRadioButton : public TButtonControl {
    VORNA_CLASS(TRadioButton, TButtonControl)
public:
    using TButtonControl::TButtonControl;
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool UserCheck(bool checked) override;
    void UserClick() override { SetChecked(true); }
    std::string DumpValue() const override { return checked_ ? "checked" : ""; }

private:
    bool checked_ = false;
};

}  // namespace vorna
