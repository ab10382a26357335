/*
 * Links menu items into a tree and runs the item that a click or short cut picks. Parent and child
 * point at each other, and Add, Remove and the destructor keep both sides in step. A parent does
 * not own its items; a menu deletes just its root.
 */
#include "platform/ui/Menus.h"

#include <algorithm>

#include "platform/ui/Controls.h"

namespace vorna {

TMenuItem::~TMenuItem() {
    // Cleared so that a child destroyed later does not call Remove on a parent that is gone.
    for (TMenuItem* i : items_) i->parent_ = nullptr;
    if (parent_) parent_->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) {
    // Taken out of its old parent first, so an item is in one list at a time; adding it again to
    // the same parent moves it to the end.
    if (item->parent_) item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    if (item->parent_ == this) item->parent_ = nullptr;
}

void TMenuItem::Click() {
    if (!Enabled) return;
    DispatchEvent(this, [this] { if (OnClick) OnClick(this); });
}

bool TMenuItem::IsShortCut(TShortCut sc) {
    if (!Enabled || !Visible) return false;
    for (TMenuItem* i : std::vector<TMenuItem*>(items_)) {
        // A disabled or hidden item also shuts off the short cuts of everything below it.
        if (!i->Enabled || !i->Visible) continue;
        // scNone matches nothing, not even an item whose ShortCut is scNone.
        if (i->ShortCut == sc && sc != scNone) {
            i->Click();
            return true;
        }
        if (i->IsShortCut(sc)) return true;
    }
    return false;
}

// The root item belongs to the menu itself (no owner), so a form's FindComponent never sees it.
TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {}

TMenu::~TMenu() { delete items_; }

void TPopupMenu::Popup() { DispatchEvent(this, [this] { if (OnPopup) OnPopup(this); }); }

}  // namespace vorna
