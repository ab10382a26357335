/*
 * Keeps the rows and the selected index in step, so that deleting or clearing rows never leaves
 * the selection past the end. A user's choice, by index or by caption, selects the row first and
 * then fires the click event.
 */
#include "platform/ui/ComCtrls.h"

namespace vorna {

TListItem& TListView::Add(std::string caption, std::vector<std::string> subItems) {
    items_.push_back({std::move(caption), std::move(subItems)});
    // The reference points into the vector, so it holds only until the next Add, Delete or Clear.
    return items_.back();
}

void TListView::Delete(int index) {
    if (index < 0 || index >= ItemCount()) return;
    items_.erase(items_.begin() + index);
    // With row 3 selected, deleting row 1 leaves the same item selected, now as row 2.
    if (itemIndex_ == index) itemIndex_ = -1;
    else if (itemIndex_ > index) --itemIndex_;
}

void TListView::Clear() {
    items_.clear();
    itemIndex_ = -1;
}

void TListView::SetItemIndex(int index) { itemIndex_ = index >= 0 && index < ItemCount() ? index : -1; }

bool TListView::UserSelect(int index) {
    if (index < 0 || index >= ItemCount()) return false;
    SetItemIndex(index);
    Click();
    return true;
}

bool TListView::UserSelectText(const std::string& itemText) {
    for (int i = 0; i < ItemCount(); ++i)
        if (items_[i].Caption == itemText) return UserSelect(i);
    return false;
}

std::string TListView::DumpValue() const {
    std::string s = "[";
    for (int i = 0; i < ItemCount(); ++i) {
        if (i) s += ", ";
        s += (i == itemIndex_ ? "*" : "") + items_[i].Caption;
        for (const std::string& sub : items_[i].SubItems) s += " | " + sub;
    }
    return s + "]";
}

}  // namespace vorna
