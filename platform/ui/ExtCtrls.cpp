/*
 * Holds the state behind tabbed pages, the notebook, status bar, timer, progress bar, spin edit
 * and date picker. A tab sheet and its page control point at each other, and SetPageControl
 * changes both links together. Choosing a page sets which pages are visible first and runs the
 * handlers through DispatchEvent after that. The spin edit keeps its number as text, read back and
 * clamped on demand, while the date picker keeps a single value with the day in the whole part and
 * the time in the fraction.
 */
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <cmath>

#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/ui/Forms.h"

namespace vorna {

// ---------------------------------------------------------------- pages

TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

void TTabSheet::SetPageControl(TPageControl* pc) {
    if (pc == pageControl_) return;
    if (pageControl_) {
        auto& v = pageControl_->pages_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        // The active page must be one the control still holds, so the first remaining page takes
        // over, or null when none is left.
        if (pageControl_->active_ == this) pageControl_->active_ = v.empty() ? nullptr : v.front();
    }
    pageControl_ = pc;
    SetParent(pc);
    if (pc) {
        pc->pages_.push_back(this);
        // The first page to join an empty control becomes the active one.
        if (!pc->active_) pc->active_ = this;
    }
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    auto& v = pageControl_->pages_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

TPageControl::~TPageControl() {
    // Clears the pages' back links, so a sheet destroyed later does not reach into a page control
    // that is gone.
    for (TTabSheet* p : pages_) p->pageControl_ = nullptr;
}

// A page belonging to another control is ignored; null is accepted and hides every page.
// Visibility is set again even when the page is already active, but OnShow fires only on a real
// change.
void TPageControl::SetActivePage(TTabSheet* page) {
    if (page && page->pageControl_ != this) return;
    const bool mudou = page != active_;
    active_ = page;
    // Only the active page shows its controls.
    for (TTabSheet* p : pages_) p->SetVisible(p == active_);
    if (mudou && page && page->OnShow) DispatchEvent(page, [page] { page->OnShow(page); });
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int i) {
    // An index out of range, such as -1, leaves no page active.
    SetActivePage(i >= 0 && i < PageCount() ? pages_[i] : nullptr);
}

// The user's way to a page: a hidden tab is refused, and the current one is accepted without
// events. OnChanging may veto the switch, and the result is true even then. Code that calls
// SetActivePage directly skips both OnChanging and OnChange.
bool TPageControl::UserSelect(int index) {
    if (index < 0 || index >= PageCount() || !pages_[index]->TabVisible) return false;
    if (pages_[index] == active_) return true;
    DispatchEvent(this, [&] {
        bool allow = true;
        if (OnChanging) OnChanging(this, allow);
        if (!allow) return;
        SetActivePageIndex(index);
        if (OnChange) OnChange(this);
    });
    return true;
}

// The first caption that matches, ignoring case, decides: if that tab is hidden the answer is
// false, even when a later tab has the same caption.
bool TPageControl::UserSelectText(const std::string& caption) {
    for (int i = 0; i < PageCount(); ++i)
        if (SameText(pages_[i]->Caption(), caption)) return UserSelect(i);
    return false;
}

std::string TPageControl::DumpValue() const { return active_ ? "page \"" + active_->Caption() + "\"" : ""; }

// ---------------------------------------------------------------- notebook

TPage::TPage(TNotebook* notebook) : TCustomControl(notebook), notebook_(notebook) {
    TabStop = false;
    SetParent(notebook);
}

int TPage::PageIndex() const {
    for (int i = 0; i < notebook_->PageCount(); ++i)
        if (notebook_->Pages(i) == this) return i;
    return -1;
}

TPage* TNotebook::AddPage(const std::string& name) {
    auto* page = new TPage(this);
    page->SetCaption(name);
    pages_.push_back(page);
    // Tested before the index is set below: the first page added is shown and becomes page 0,
    // later ones start hidden.
    page->SetVisible(pageIndex_ < 0);
    if (pageIndex_ < 0) pageIndex_ = 0;
    return page;
}

// An index out of range or equal to the current one changes nothing and fires nothing. Past this
// test there is at least one page, so AddPage has already made pageIndex_ valid for the lookup
// below.
void TNotebook::SetPageIndex(int i) {
    if (i < 0 || i >= PageCount() || i == pageIndex_) return;
    // The focus does not stay on a control of a page that goes out of sight.
    TCustomForm* form = ParentForm();
    TControl* focused = form ? form->ActiveControl() : nullptr;
    // Climbs from the focused control through its parents; meeting the outgoing page means the
    // focus lies inside it. This has to run while pageIndex_ still names that page.
    for (const TControl* c = focused; c; c = c->Parent())
        if (c == pages_[pageIndex_]) {
            form->SetActiveControl(nullptr);
            break;
        }
    pageIndex_ = i;
    for (int p = 0; p < PageCount(); ++p) pages_[p]->SetVisible(p == i);
    if (OnPageChanged) DispatchEvent(this, [&] { OnPageChanged(this); });
}

std::string TNotebook::ActivePage() const { return pageIndex_ < 0 ? "" : pages_[pageIndex_]->Caption(); }

// The name must match exactly, case included; an unknown name keeps the current page.
void TNotebook::SetActivePage(const std::string& name) {
    for (int i = 0; i < PageCount(); ++i)
        if (pages_[i]->Caption() == name) return SetPageIndex(i);
}

std::string TNotebook::DumpValue() const {
    return pageIndex_ < 0 ? "" : "page " + std::to_string(pageIndex_) + " \"" + ActivePage() + "\"";
}

// ---------------------------------------------------------------- bars

std::string TStatusBar::DumpValue() const {
    if (SimplePanel || Panels.empty()) return "\"" + SimpleText + "\"";
    std::string out;
    // Panels "A" and "B" come out as "A" | "B", each in its own quotes.
    for (const TStatusPanel& p : Panels) out += (out.empty() ? "\"" : " | \"") + p.Text + "\"";
    return out;
}

bool TTimer::Tick() {
    // An interval of 0 stops the timer as disabling it does.
    if (!Enabled || Interval <= 0) return false;
    // True means the timer was running, whether or not a handler is set.
    DispatchEvent(this, [this] { if (OnTimer) OnTimer(this); });
    return true;
}

// std::clamp needs its lower bound not above the upper, so a Max below Min counts as Min.
void TProgressBar::SetPosition(int p) { position_ = std::clamp(p, Min, std::max(Min, Max)); }

// ---------------------------------------------------------------- spin edit

// Out of line: inlined into a caller, GCC 12 warns falsely (-Wrestrict) on the text's assignment.
TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) { text_ = "0"; }

int TSpinEdit::Clamp(int v) const {
    // Both limits at 0 mean no limits. Otherwise a MaxValue below MinValue counts as MinValue,
    // which keeps std::clamp's bounds in order.
    if (MinValue == 0 && MaxValue == 0) return v;
    return std::clamp(v, MinValue, std::max(MinValue, MaxValue));
}

int TSpinEdit::Value() const {
    try {
        // std::stol reads the leading number, so "12x" gives 12. Text without one, such as "" or
        // "-", throws and counts as 0, which is then clamped: with limits 5 to 10 the value is 5.
        return Clamp(static_cast<int>(std::stol(Trim(text_))));
    } catch (const std::exception&) {
        return Clamp(0);
    }
}

void TSpinEdit::SetValue(int v) { SetText(std::to_string(Clamp(v))); }

void TSpinEdit::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomEdit::KeyDown(key, shift);
    if (ReadOnly()) return;
    // Steps from the value as read, not from the raw text, and SetValue clamps the result: 9 with
    // Increment 2 and MaxValue 10 gives 10.
    if (key == VK_UP) SetValue(Value() + Increment);
    else if (key == VK_DOWN) SetValue(Value() - Increment);
}

void TSpinEdit::KeyPress(char& key) {
    // A printable character that is neither a digit nor a minus still goes to the base handler,
    // but never into the text; a handler that sets the key to 0 also silences the beep. Control
    // codes such as Backspace and paste go on to the edit.
    if (key >= 32 && !(key >= '0' && key <= '9') && key != '-') {
        TWinControl::KeyPress(key);
        if (key != 0) Beep();
        return;
    }
    TCustomEdit::KeyPress(key);
}

// ---------------------------------------------------------------- date/time picker

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner), value_(vorna::Date()) {}

void TDateTimePicker::SetDateTime(TDateTime v) {
    // Setting the same value again fires no change.
    if (v == value_) return;
    value_ = v;
    Changed();
}

TDateTime TDateTimePicker::Date() const { return std::floor(value_); }
// Replaces the day and keeps the time of day: 2.75 set to day 10 becomes 10.75.
void TDateTimePicker::SetDate(TDateTime d) { SetDateTime(std::floor(d) + (value_ - std::floor(value_))); }
TDateTime TDateTimePicker::Time() const { return value_ - std::floor(value_); }
// The counterpart of SetDate: only the fraction of t is used, so 2.75 set to 5.25 becomes 2.25.
void TDateTimePicker::SetTime(TDateTime t) { SetDateTime(std::floor(value_) + (t - std::floor(t))); }

std::string TDateTimePicker::Text() const {
    // A set Format wins over Kind for the shown text; SetText parses by Kind alone.
    if (!Format.empty()) return FormatDateTime(Format, value_);
    return Kind == TDateTimeKind::dtkDate ? DateToStr(value_) : TimeToStr(value_);
}

void TDateTimePicker::SetText(const std::string& value) {
    // Text replaces only the half that Kind names, so typing a date keeps the stored time and
    // typing a time keeps the stored day.
    if (Kind == TDateTimeKind::dtkDate) SetDate(StrToDate(value));
    else SetTime(StrToTime(value));
}

}  // namespace vorna
