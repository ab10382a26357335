// TControl and TWinControl: properties, parent links, tab order, the focus hand-off to the form,
// and the event dispatch that routes escaping exceptions to the application.
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

namespace {
// How many dispatched handlers are running inside one another; 0 means the next DispatchEvent is
// the outermost.
int g_dispatchDepth = 0;
int g_beeps = 0;
}  // namespace

void DispatchEvent(TObject* sender, const std::function<void()>& body) {
    if (!body) return;
    struct Depth {
        Depth() { ++g_dispatchDepth; }
        ~Depth() { --g_dispatchDepth; }
    };
    // Inside another handler nothing is caught: the exception travels through the outer body, and
    // Depth's destructor still counts the level down.
    if (g_dispatchDepth > 0) {
        Depth d;
        body();
        return;
    }
    try {
        Depth d;
        body();
    } catch (const EUiScriptFailure&) {
        // This one type leaves even the outermost dispatch instead of going to the application's
        // handler.
        throw;
    } catch (...) {
        // Depth is already destroyed here, so the count is back at 0 and events dispatched while
        // the exception is handled are outermost themselves.
        Application.HandleException(sender, std::current_exception());
    }
}

void RunAsMessageLoop(const std::function<void()>& body) {
    struct Reset {
        // A modal loop started from a click runs at depth 1; without the reset its handlers would
        // count as nested and their exceptions would unwind the loop. The old depth comes back
        // even when body throws.
        Reset() : saved(g_dispatchDepth) { g_dispatchDepth = 0; }
        ~Reset() { g_dispatchDepth = saved; }
        int saved;
    } reset;
    body();
}

void Beep() { ++g_beeps; }
int BeepCount() { return g_beeps; }
void ResetBeepCount() { g_beeps = 0; }

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    // The form is told first, while the parent links still lead to it; SetParent(nullptr) cuts
    // them.
    if (TCustomForm* f = ParentForm()) f->ControlGone(this);
    SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& v = parent_->controls_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = parent;
    if (parent_) {
        // The newcomer goes last in the tab order: beside siblings with orders 0, 1 and 5 it gets
        // 6, in an empty parent 0.
        tabOrder_ = 0;
        for (TControl* c : parent_->controls_) tabOrder_ = std::max(tabOrder_, c->tabOrder_ + 1);
        parent_->controls_.push_back(this);
    }
}

void TControl::BringToFront() {
    if (!parent_) return;
    auto& v = parent_->controls_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
}

TCustomForm* TControl::ParentForm() const {
    // The walk starts at the control itself, so a form answers with itself. The owners serve a
    // control that has no parent yet.
    for (const TControl* c = this; c; c = c->parent_)
        if (auto* f = dynamic_cast<TCustomForm*>(const_cast<TControl*>(c))) return f;
    for (TComponent* o = Owner(); o; o = o->Owner())
        if (auto* f = dynamic_cast<TCustomForm*>(o)) return f;
    return nullptr;
}

void TControl::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
}

void TControl::SetEnabled(bool value) {
    enabled_ = value;
    if (!value && Focused())
        if (TCustomForm* f = ParentForm()) f->ControlGone(this);
}

void TControl::SetVisible(bool value) {
    visible_ = value;
    if (!value && Focused())
        if (TCustomForm* f = ParentForm()) f->ControlGone(this);
}

bool TControl::Showing() const {
    // The walk stops before the form, whose own visible and enabled state therefore doesn't count.
    for (const TControl* c = this; c && !dynamic_cast<const TCustomForm*>(c); c = c->parent_)
        if (!c->visible_ || !c->enabled_) return false;
    return true;
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = order;
}

// The lambda itself is never empty, so it has to test OnClick; calling an empty std::function
// would throw.
void TControl::Click() { DispatchEvent(this, [this] { if (OnClick) OnClick(this); }); }

void TControl::DblClick() { DispatchEvent(this, [this] { if (OnDblClick) OnDblClick(this); }); }

void TControl::Changed() { DispatchEvent(this, [this] { if (OnChange) OnChange(this); }); }

void TControl::SetFocus() {
    TCustomForm* f = ParentForm();
    if (!CanFocus() || !f) throw Exception("Cannot focus a disabled or invisible window");
    f->SetActiveControl(this);
}

bool TControl::Focused() const {
    TCustomForm* f = ParentForm();
    return f && f->ActiveControl() == this;
}

// Focus and key handlers are called directly, not through DispatchEvent, so their exceptions reach
// the caller.
void TControl::DoEnter() { if (OnEnter) OnEnter(this); }
void TControl::DoExit() { if (OnExit) OnExit(this); }

void TControl::KeyDown(unsigned short& key, TShiftState shift) {
    // The handler gets the key by reference and can set it to 0 to keep later code from acting on
    // it.
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

namespace {
std::string BoolText(bool b) { return b ? "True" : "False"; }
// Any other text, an empty one included, reads as false.
bool TextBool(const std::string& s) { return SameText(s, "True") || s == "1"; }
}  // namespace

bool TControl::SetProperty(const std::string& name, const std::string& value) {
    if (SameText(name, "Caption")) SetCaption(value);
    else if (SameText(name, "Text")) SetText(value);
    else if (SameText(name, "Hint")) Hint = value;
    else if (SameText(name, "Enabled")) SetEnabled(TextBool(value));
    else if (SameText(name, "Visible")) SetVisible(TextBool(value));
    else if (SameText(name, "ReadOnly")) SetReadOnly(TextBool(value));
    else return false;
    return true;
}

bool TControl::GetProperty(const std::string& name, std::string& value) const {
    if (SameText(name, "Caption")) value = Caption();
    else if (SameText(name, "Text")) value = Text();
    else if (SameText(name, "Hint")) value = Hint;
    else if (SameText(name, "Enabled")) value = BoolText(enabled_);
    else if (SameText(name, "Visible")) value = BoolText(visible_);
    else if (SameText(name, "ReadOnly")) value = BoolText(ReadOnly());
    else return false;
    return true;
}

std::string TControl::DumpValue() const { return Text() == Caption() ? "" : Text(); }

// ---------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) { TabStop = true; }

TWinControl::~TWinControl() {
    // Children are unlinked, not deleted. With parent_ cleared, a child destroyed later doesn't
    // reach into this control's list.
    for (TControl* c : std::vector<TControl*>(controls_)) c->parent_ = nullptr;
    controls_.clear();
}

std::vector<TControl*> TWinControl::TabList() const {
    std::vector<TControl*> out(controls_);
    // Stable, because SetTabOrder allows duplicates: equal orders keep the order of controls_.
    std::stable_sort(out.begin(), out.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return out;
}

bool TWinControl::CanFocus() const { return Showing(); }

}  // namespace vorna
