// The headless control: everything a user would see of a screen element (caption, text, state,
// geometry, font) as plain properties, and its events as std::function members bound to the
// form's handlers. This is the model: nothing here draws; whoever sits at the screen (the scripted
// user, or a person through the view of platform/ui/qt/) reads and drives these.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Alignment.h"
#include "platform/base/Classes.h"
#include "platform/base/Color.h"
#include "platform/ui/Keys.h"

namespace vorna {

class TWinControl;
class TCustomForm;
class TPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                        clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                        clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                        clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                        clWhite = 0xFFFFFF, clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6,
                        clCream = 0xF0FBFF, clMedGray = 0xA4A0A0, clNone = 0x1FFFFFFF;
// The workstation's system colours, as the platform encodes them (high byte set).
inline constexpr TColor clScrollBar = static_cast<TColor>(0xFF000000u),
                        clMenu = static_cast<TColor>(0xFF000004u),
                        clWindow = static_cast<TColor>(0xFF000005u),
                        clWindowText = static_cast<TColor>(0xFF000008u),
                        clHighlight = static_cast<TColor>(0xFF00000Du),
                        clBtnFace = static_cast<TColor>(0xFF00000Fu),
                        clGrayText = static_cast<TColor>(0xFF000011u),
                        clInfoBk = static_cast<TColor>(0xFF000018u);

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    unsigned Style = 0;   // TFontStyle bits
    TColor Color = clWindowText;
    bool operator==(const TFont&) const = default;
};

using TKeyEvent = std::function<void(TObject* sender, unsigned short& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;

// Runs a handler the way the platform's message loop does: an exception escaping the outermost
// handler goes to Application.HandleException; inside a handler (a handler clicking another
// button, say) it travels on to the caller, as a direct call would.
void DispatchEvent(TObject* sender, const std::function<void()>& body);
// Runs a nested message loop (a modal form's): handlers it runs are outermost again.
void RunAsMessageLoop(const std::function<void()>& body);

class TControl : public TComponent {
    VORNA_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form the control sits on: through its parents, else through its owners.
    TCustomForm* ParentForm() const;

    virtual std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& value);
    virtual std::string Text() const { return Caption(); }
    virtual void SetText(const std::string& value) { SetCaption(value); }

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Above its siblings: last among its parent's children (the tab order stays).
    void BringToFront();
    virtual bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool value) { readOnly_ = value; }
    // Visible and enabled, with every parent up to the form.
    bool Showing() const;

    std::string Hint;
    bool ShowHint = false;
    bool TabStop = false;
    TColor Color = clWindow;
    TFont Font;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    TAlign Align = TAlign::alNone;
    TPopupMenu* PopupMenu = nullptr;
    int HelpContext = 0;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);

    TNotifyEvent OnClick, OnDblClick, OnChange, OnEnter, OnExit;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // A user's click (or a program's): runs OnClick through DispatchEvent.
    virtual void Click();
    virtual void DblClick();

    // Focus: only windowed controls take it.
    virtual bool CanFocus() const { return false; }
    void SetFocus();
    bool Focused() const;

    // Key delivery, called by the form after previews and short cuts.
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // Keys the control takes itself instead of the form's dialog handling (Tab, Enter, Esc, arrows).
    virtual bool WantsKey(unsigned short key) const { return false; }
    // Enter and Esc as dialog keys: a push button clicks itself (focused, default or cancel
    // button) and answers true.
    virtual bool DialogKey(unsigned short key, bool focused) { return false; }

    // Set a property by name, as a translator or a stored form does; false when unknown.
    virtual bool SetProperty(const std::string& name, const std::string& value);
    virtual bool GetProperty(const std::string& name, std::string& value) const;
    // A one-line view of the value for Dump (text, checked state, item index...).
    virtual std::string DumpValue() const;
    // False for controls whose caption is their text (edits), so Dump shows it once.
    virtual bool HasCaption() const { return true; }
    // The scripted user's gestures that depend on the kind of control; false when the control
    // has no such gesture (a label cannot be checked).
    virtual bool UserCheck(bool checked) { return false; }
    // A user's click: OnClick for most controls; check boxes toggle, radio buttons check.
    virtual void UserClick() { Click(); }
    virtual bool UserSelect(int index) { return false; }
    // A grid's row chosen with the shift state of the click (Ctrl adds to a multi-selection).
    virtual bool UserSelectRow(int row, TShiftState shift) { return UserSelect(row); }
    // A click in a grid's cell (visible column index).
    virtual bool UserClickCell(int row, int column) { return false; }
    virtual bool UserSelectText(const std::string& itemText) { return false; }
    // A click on a grid's column title (visible column index).
    virtual bool UserTitleClick(int column) { return false; }
    // A grid's column title dragged to another visible index; false when there is no such column
    // or place (a grid that refuses the move still answers true).
    virtual bool UserMoveColumn(int from, int to) { return false; }

    // Called by the focus model.
    virtual void DoEnter();
    virtual void DoExit();

protected:
    virtual void Changed();   // fires OnChange through DispatchEvent
    std::string caption_;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    bool readOnly_ = false;
    int tabOrder_ = 0;
};

// A control without a window (labels, speed buttons, images): never takes the focus.
class TGraphicControl : public TControl {
    VORNA_CLASS(TGraphicControl, TControl)
public:
    using TControl::TControl;
};

// A control with a window: takes the focus and parents other controls.
class TWinControl : public TControl {
    VORNA_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner = nullptr);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(i); }
    // Children sorted by tab order.
    std::vector<TControl*> TabList() const;

    bool CanFocus() const override;
    // A key pressed in a control inside this one, offered here before that control sees it;
    // true when this one took it (a control grid moves between records on its edits' arrows).
    virtual bool ChildKey(TControl* child, unsigned short key, TShiftState shift) { return false; }

private:
    friend class TControl;
    std::vector<TControl*> controls_;
};

class TCustomControl : public TWinControl {
    VORNA_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* owner = nullptr) : TWinControl(owner) { TabStop = true; }
};

// Creates a component owned by owner with a name, and a control also parented: the way a form
// class builds its components in its constructor.
template <class T>
T* CreateComponent(TComponent* owner, const std::string& name, TWinControl* parent = nullptr) {
    T* c = new T(owner);
    c->SetName(name);
    if constexpr (std::is_base_of_v<TControl, T>) {
        if (parent) c->SetParent(parent);
    }
    return c;
}

// The platform's beep: counted so that tests see that a control refused a key.
void Beep();
int BeepCount();
void ResetBeepCount();

}  // namespace vorna
