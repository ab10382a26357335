/*
 * Holds the chosen item of combo boxes, list boxes and radio groups, and keeps a program's choice
 * apart from a user's. Texts and, in combos and list boxes, arrow keys lead to UserSelect, which
 * checks the index, sets the item through SetItemIndex and sees that the events fire. SetItemIndex
 * itself is silent for combos and list boxes, but in a radio group it fires the click. Items is a
 * public list that can change without the control being told, so indexes are checked against its
 * count when used.
 */
#include "platform/ui/Lists.h"

#include <algorithm>

namespace vorna {

namespace {
std::string ItemDump(const TStringList& items, int index) {
    return index >= 0 && index < items.Count() ? "[" + std::to_string(index) + "] \"" + items[index] + "\"" : "(none)";
}
}  // namespace

// ---------------------------------------------------------------- combo boxes

void TCustomComboBox::SetItemIndex(int index) {
    // An index outside the items clears the choice instead of failing.
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    text_ = index >= 0 ? Items[index] : "";
}

void TCustomComboBox::SetText(const std::string& value) {
    int i = Items.IndexOf(value);
    // An empty value passes even for a drop-down list, as the way to clear it.
    if (Style == TComboBoxStyle::csDropDownList && i < 0 && !value.empty()) return;
    // Text and index are both compared because Items may have changed. If "Red" was typed before
    // it was an item and is then added at 0, setting "Red" again moves the index from -1 to 0 and
    // reports a change.
    if (value == text_ && i == itemIndex_) return;
    itemIndex_ = i;
    text_ = value;
    Changed();
}

bool TCustomComboBox::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return false;
    // True although nothing is chosen: the item exists, and false is kept for an index outside the
    // list.
    if (ReadOnly()) { Beep(); return true; }
    // Has to be worked out before SetItemIndex overwrites the old index.
    bool changed = index != itemIndex_;
    SetItemIndex(index);
    // The item is already set when handlers run. OnSelect and the click come even when the same
    // item is picked again; Changed comes only for a new index.
    DispatchEvent(this, [this] { if (OnSelect) OnSelect(this); });
    if (changed) Changed();
    Click();
    return true;
}

bool TCustomComboBox::UserSelectText(const std::string& itemText) {
    return UserSelect(Items.IndexOf(itemText));
}

void TCustomComboBox::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // With nothing chosen (-1), Down picks item 0. There is no wrapping at either end.
    if (key == VK_DOWN && itemIndex_ + 1 < Items.Count()) UserSelect(itemIndex_ + 1);
    else if (key == VK_UP && itemIndex_ > 0) UserSelect(itemIndex_ - 1);
}

std::string TCustomComboBox::DumpValue() const {
    return "\"" + text_ + "\"" + (itemIndex_ >= 0 ? " " + ItemDump(Items, itemIndex_) : "");
}

// ---------------------------------------------------------------- list boxes

void TCustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    // A single-select list holds at most one entry in selected_; a multi-select list keeps the
    // others and adds this one.
    if (!MultiSelect) selected_.clear();
    // The Selected test keeps duplicates out, which SelCount relies on.
    if (index >= 0 && !Selected(index)) selected_.push_back(index);
}

bool TCustomListBox::Selected(int index) const {
    return std::find(selected_.begin(), selected_.end(), index) != selected_.end();
}

void TCustomListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Items.Count()) return;
    // Goes through SetItemIndex so that the previous selection is dropped and ItemIndex follows.
    if (!MultiSelect && value) { SetItemIndex(index); return; }
    selected_.erase(std::remove(selected_.begin(), selected_.end(), index), selected_.end());
    if (value) selected_.push_back(index);
}

int TCustomListBox::SelCount() const { return static_cast<int>(selected_.size()); }

// Checked against the count again because Items may have shrunk since the choice.
std::string TCustomListBox::Text() const { return itemIndex_ >= 0 && itemIndex_ < Items.Count() ? Items[itemIndex_] : ""; }

bool TCustomListBox::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return false;
    SetItemIndex(index);
    Click();
    return true;
}

bool TCustomListBox::UserSelectText(const std::string& itemText) { return UserSelect(Items.IndexOf(itemText)); }

void TCustomListBox::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == VK_DOWN && itemIndex_ + 1 < Items.Count()) UserSelect(itemIndex_ + 1);
    else if (key == VK_UP && itemIndex_ > 0) UserSelect(itemIndex_ - 1);
}

std::string TCustomListBox::DumpValue() const { return ItemDump(Items, itemIndex_); }

// ---------------------------------------------------------------- radio groups

void TCustomRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    // Checking the same item again fires no click, which also ends the recursion when a click
    // handler sets the same index.
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Click();
}

TGroupButton* TCustomRadioGroup::Buttons(int index) {
    Items[index];   // the list's own bounds check
    // Compares the item texts themselves, so any difference resets all buttons to enabled. With
    // item 1 disabled, adding a third item gives three enabled buttons on the next call. The reset
    // also makes pointers handed out earlier invalid, so don't keep them across a change of Items.
    if (buttonItems_ != Items.Items()) {
        buttonItems_ = Items.Items();
        buttons_.assign(buttonItems_.size(), TGroupButton{});
    }
    return &buttons_[static_cast<size_t>(index)];
}

bool TCustomRadioGroup::ItemEnabled(int index) const {
    if (index < 0 || index >= Items.Count()) return false;
    // Buttons made for other items than the current ones are gone: the items' buttons are fresh.
    return buttonItems_ != Items.Items() || buttons_[static_cast<size_t>(index)].Enabled();
}

bool TCustomRadioGroup::RefuseChoice(int index) const {
    if (!ReadOnly() && ItemEnabled(index)) return false;
    Beep();
    return true;
}

bool TCustomRadioGroup::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return false;
    // No Click here, unlike the list box: SetItemIndex fires it. A refused choice has beeped and
    // still answers true.
    if (!RefuseChoice(index)) SetItemIndex(index);
    return true;
}

bool TCustomRadioGroup::UserSelectText(const std::string& itemText) { return UserSelect(Items.IndexOf(itemText)); }

std::string TCustomRadioGroup::DumpValue() const {
    std::string disabled;
    // Lists the disabled indexes after the chosen item, as in: [1] "Two" disabled items 0,2.
    for (int i = 0; i < Items.Count(); ++i)
        if (!ItemEnabled(i)) disabled += (disabled.empty() ? "" : ",") + std::to_string(i);
    return ItemDump(Items, itemIndex_) + (disabled.empty() ? "" : " disabled items " + disabled);
}

}  // namespace vorna
