// Menus: items with captions and short cuts ("Ctrl+S", "Esc"), the form's main menu and pop-up
// menus. A short cut pressed on a control runs the first enabled item that carries it, looking at
// the pop-up menus of the control and its parents, then the form's main menu.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Keys.h"
#include "platform/base/Classes.h"

namespace vorna {

class TMenuItem : public TComponent {
    VORNA_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TMenuItem() override;

    std::string Caption;
    std::string Hint;
    TShortCut ShortCut = scNone;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    TNotifyEvent OnClick;

    // Adds a sub-item (the owner keeps owning it).
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(i); }
    TMenuItem* Parent() const { return parent_; }

    // Runs OnClick through the layer's event dispatch, when enabled.
    void Click();
    // Finds and clicks the enabled, visible item with the short cut, depth first.
    bool IsShortCut(TShortCut sc);

private:
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

class TMenu : public TComponent {
    VORNA_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner = nullptr);
    ~TMenu() override;
    TMenuItem& Items() { return *items_; }
    bool IsShortCut(TShortCut sc) { return items_->IsShortCut(sc); }

private:
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
    VORNA_CLASS(TMainMenu, TMenu)
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
    VORNA_CLASS(TPopupMenu, TMenu)
public:
    using TMenu::TMenu;
    TNotifyEvent OnPopup;
    void Popup();
};

}  // namespace vorna
