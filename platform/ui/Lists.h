// Item lists: combo boxes, list boxes, group boxes and radio groups. Items are a string list; the
// chosen item is ItemIndex (-1 for none). A user's choice fires OnChange (combos) or OnClick.
#pragma once
#include <string>
#include <vector>

#include "platform/base/StringList.h"
#include "platform/ui/Controls.h"

namespace vorna {

enum class TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TCustomComboBox : public TWinControl {
    VORNA_CLASS(TCustomComboBox, TWinControl)
public:
    using TWinControl::TWinControl;
    TStringList Items;
    TComboBoxStyle Style = TComboBoxStyle::csDropDown;
    int DropDownCount = 8;
    bool Sorted = false;
    int MaxLength = 0;
    TNotifyEvent OnSelect, OnDropDown, OnCloseUp;

    int ItemIndex() const { return itemIndex_; }
    // Selects an item (-1 for none); the text follows. No event: a program's choice.
    void SetItemIndex(int index);
    std::string Text() const override { return text_; }
    // A drop-down-list combo takes only an item's text; other styles any text.
    void SetText(const std::string& value) override;
    std::string Caption() const override { return text_; }
    bool HasCaption() const override { return false; }

    bool UserSelect(int index) override;
    bool UserSelectText(const std::string& itemText) override;
    std::string DumpValue() const override;
    bool WantsKey(unsigned short key) const override { return key == VK_UP || key == VK_DOWN; }
    void KeyDown(unsigned short& key, TShiftState shift) override;

protected:
    std::string text_;
    int itemIndex_ = -1;
};

class TComboBox : public TCustomComboBox {
    VORNA_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

class TCustomListBox : public TWinControl {
    VORNA_CLASS(TCustomListBox, TWinControl)
public:
    using TWinControl::TWinControl;
    TStringList Items;
    bool MultiSelect = false;
    bool Sorted = false;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int SelCount() const;
    std::string Text() const override;
    std::string Caption() const override { return ""; }

    bool UserSelect(int index) override;
    bool UserSelectText(const std::string& itemText) override;
    std::string DumpValue() const override;
    bool WantsKey(unsigned short key) const override { return key == VK_UP || key == VK_DOWN; }
    void KeyDown(unsigned short& key, TShiftState shift) override;

private:
    int itemIndex_ = -1;
    std::vector<int> selected_;
};

class TListBox : public TCustomListBox {
    VORNA_CLASS(TListBox, TCustomListBox)
public:
    using TCustomListBox::TCustomListBox;
};

class TCustomGroupBox : public TCustomControl {
    VORNA_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* owner = nullptr) : TCustomControl(owner) { TabStop = false; }
};

class TGroupBox : public TCustomGroupBox {
    VORNA_CLASS(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
};

// One item of a radio group seen as a button of its own: the item's enabled state.
class TGroupButton {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }

private:
    bool enabled_ = true;
};

// A group of radio choices, one per item; ItemIndex is the checked one. Each item has a button
// (Buttons(i)) that can be disabled: the user cannot choose a disabled item, a program still can.
class TCustomRadioGroup : public TCustomGroupBox {
    VORNA_CLASS(TCustomRadioGroup, TCustomGroupBox)
public:
    explicit TCustomRadioGroup(TComponent* owner = nullptr) : TCustomGroupBox(owner) { TabStop = true; }
    TStringList Items;
    int Columns = 1;
    int ItemIndex() const { return itemIndex_; }
    // Checking another item fires OnClick, as the platform does.
    virtual void SetItemIndex(int index);
    // The button of item `index` (EListError outside the items). Buttons belong to the items as
    // they stand: once Items changes, every item has a fresh, enabled button again.
    TGroupButton* Buttons(int index);
    // Whether the user may choose item `index`: its button is enabled.
    bool ItemEnabled(int index) const;
    bool UserSelect(int index) override;
    bool UserSelectText(const std::string& itemText) override;
    std::string DumpValue() const override;
    bool CanFocus() const override { return TWinControl::CanFocus(); }

protected:
    // A user's choice of an item that the group refuses (read-only group, disabled item): beeps.
    bool RefuseChoice(int index) const;

private:
    int itemIndex_ = -1;
    std::vector<std::string> buttonItems_;   // the items the buttons were made for
    std::vector<TGroupButton> buttons_;
};

class TRadioGroup : public TCustomRadioGroup {
    VORNA_CLASS(TRadioGroup, TCustomRadioGroup)
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};

}  // namespace vorna
