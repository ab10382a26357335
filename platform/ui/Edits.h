// Edits and labels: the single-line edit with caret and selection (what the number and document
// edits of the library build on), the masked edit, the memo and rich edit, and the label.
#pragma once
#include <string>

#include "platform/base/StringList.h"
#include "platform/ui/Controls.h"

namespace vorna {

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// The edit behaviour, shared by the platform's edits and the grid pack's editors. It has no
// place of its own in the class chain: TCustomEdit and TcxCustomEdit each name their own.
class TEditControl : public TWinControl {
public:
    explicit TEditControl(TComponent* owner = nullptr) : TWinControl(owner) {}

    std::string Text() const override { return text_; }
    // Replaces the text, puts the caret at its end and fires OnChange when it differs.
    void SetText(const std::string& value) override;
    std::string Caption() const override { return text_; }
    void SetCaption(const std::string& value) override { SetText(value); }
    void Clear() { SetText(""); }

    int MaxLength = 0;   // characters; 0 is no limit
    TEditCharCase CharCase = TEditCharCase::ecNormal;
    bool AutoSelect = true;
    char PasswordChar = 0;
    bool Modified = false;
    TAlignment Alignment = TAlignment::taLeftJustify;

    // Caret and selection, in characters from 0.
    int SelStart() const { return selStart_; }
    void SetSelStart(int pos);
    int SelLength() const { return selLength_; }
    void SetSelLength(int len);
    std::string SelText() const;
    // Replaces the selection with the text (as typing or pasting it does) and fires OnChange.
    void SetSelText(const std::string& text);
    void SelectAll();

    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    void KeyDown(unsigned short& key, TShiftState shift) override;
    // After OnKeyPress: inserts printable characters, Backspace deletes, Ctrl+C/V/X use the
    // clipboard; Enter and Esc reaching a single-line edit, and typing into a read-only edit or
    // past MaxLength, beep.
    void KeyPress(char& key) override;
    void DoEnter() override;
    bool CanFocus() const override { return TWinControl::CanFocus(); }
    std::string DumpValue() const override { return "\"" + text_ + "\""; }
    bool HasCaption() const override { return false; }

protected:
    // Called before the text changes; false refuses the change (a data-aware edit starts editing
    // its record here).
    virtual bool EditStarting() { return true; }
    // What a typed character puts in place of the selection; empty refuses it (with a beep).
    virtual std::string TypedText(const std::string& typed) const { return typed; }
    // The text after the case rule, as it is stored.
    std::string ApplyCase(const std::string& s) const;
    // Sets the text without moving the caret to the end (memos and masks).
    void StoreText(const std::string& value);
    std::string text_;
    int selStart_ = 0;
    int selLength_ = 0;
};

class TCustomEdit : public TEditControl {
    VORNA_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* owner = nullptr) : TEditControl(owner) {}
};

class TEdit : public TCustomEdit {
    VORNA_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};

// An edit with an edit mask ("!99/99/0000;1;_"). The text is the value as the mask keeps it
// (with its literals unless the mask's second field is "0"); a set text is kept as set, while
// typing takes only the characters the mask's positions accept, writes the literals that come
// before one for the user, and stops at the mask's end.
class TCustomMaskEdit : public TCustomEdit {
    VORNA_CLASS(TCustomMaskEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
    std::string EditMask;
    // The text shown through the mask (FormatMaskText).
    std::string EditText() const;

protected:
    std::string TypedText(const std::string& typed) const override;
};

class TMaskEdit : public TCustomMaskEdit {
    VORNA_CLASS(TMaskEdit, TCustomMaskEdit)
public:
    using TCustomMaskEdit::TCustomMaskEdit;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo : public TCustomEdit {
    VORNA_CLASS(TCustomMemo, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
    bool WantReturns = true;
    bool WantTabs = false;
    bool WordWrap = true;
    TScrollStyle ScrollBars = TScrollStyle::ssNone;
    // The lines, a copy; SetLines replaces them (Text is the lines joined by CR LF).
    TStringList Lines() const;
    void SetLines(const TStringList& lines);
    void AddLine(const std::string& line);

    void KeyPress(char& key) override;
    bool WantsKey(unsigned short key) const override {
        return (key == VK_RETURN && WantReturns) || (key == VK_TAB && WantTabs);
    }
};

class TMemo : public TCustomMemo {
    VORNA_CLASS(TMemo, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};

// The rich edit holds plain text here: no formatting is kept, read or written; it is a memo
// under its own class names.
class TCustomRichEdit : public TCustomMemo {
    VORNA_CLASS(TCustomRichEdit, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};

class TRichEdit : public TCustomRichEdit {
    VORNA_CLASS(TRichEdit, TCustomRichEdit)
public:
    using TCustomRichEdit::TCustomRichEdit;
};

enum class TTextLayout { tlTop, tlCenter, tlBottom };

class TCustomLabel : public TGraphicControl {
    VORNA_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* owner = nullptr) : TGraphicControl(owner) { Color = clBtnFace; }
    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = false;
    TWinControl* FocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    VORNA_CLASS(TLabel, TCustomLabel)
public:
    using TCustomLabel::TCustomLabel;
};

}  // namespace vorna
