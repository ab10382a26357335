// Containers and passive controls: panels, tool bars, page controls with tab sheets, images,
// shapes, bevels, the status bar, the progress bar, the spin edit, the date/time picker and the
// timer.
#pragma once
#include <string>
#include <vector>

#include "platform/base/DateTime.h"
#include "platform/ui/Edits.h"

namespace vorna {

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

class TCustomPanel : public TCustomControl {
    VORNA_CLASS(TCustomPanel, TCustomControl)
public:
    explicit TCustomPanel(TComponent* owner = nullptr) : TCustomControl(owner) {
        TabStop = false;
        Color = clBtnFace;
    }
    TPanelBevel BevelInner = TPanelBevel::bvNone;
    TPanelBevel BevelOuter = TPanelBevel::bvRaised;
    TAlignment Alignment = TAlignment::taCenter;
};

class TPanel : public TCustomPanel {
    VORNA_CLASS(TPanel, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
};

class TToolBar : public TCustomPanel {
    VORNA_CLASS(TToolBar, TCustomPanel)
public:
    using TCustomPanel::TCustomPanel;
    int ButtonWidth = 23, ButtonHeight = 22;
    bool Flat = false;
    bool ShowCaptions = false;
};

enum class TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
    VORNA_CLASS(TToolButton, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TToolButtonStyle Style = TToolButtonStyle::tbsButton;
    bool Down = false;
    int ImageIndex = -1;
};

class TPageControl;

class TTabSheet : public TWinControl {
    VORNA_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* owner = nullptr) : TWinControl(owner) { TabStop = false; }
    ~TTabSheet() override;
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    int PageIndex() const;
    bool TabVisible = true;
    int ImageIndex = -1;
    // The sheet became its page control's active page (by the user or a program).
    TNotifyEvent OnShow;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
};

class TPageControl : public TWinControl {
    VORNA_CLASS(TPageControl, TWinControl)
public:
    using TWinControl::TWinControl;
    ~TPageControl() override;
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int i) const { return pages_.at(i); }
    TTabSheet* ActivePage() const { return active_; }
    // A program's change: no OnChanging or OnChange; a sheet that becomes the active page
    // runs its OnShow.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i);
    // OnChanging may refuse a user's change; OnChange follows it.
    std::function<void(TObject* sender, bool& allowChange)> OnChanging;

    bool UserSelect(int index) override;
    bool UserSelectText(const std::string& caption) override;
    std::string DumpValue() const override;

private:
    friend class TTabSheet;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

class TNotebook;

// A page of a notebook: the container its controls sit on; made by the notebook, which owns it.
class TPage : public TCustomControl {
    VORNA_CLASS(TPage, TCustomControl)
public:
    explicit TPage(TNotebook* notebook);
    TNotebook* Notebook() const { return notebook_; }
    int PageIndex() const;

private:
    TNotebook* notebook_;
};

// Pages without tabs, one shown at a time (an assistant's steps): the pages are known by index
// and by name, PageIndex chooses the one shown, and only the shown page's controls are visible
// (to the scripted user too). OnPageChanged follows every change of PageIndex.
class TNotebook : public TCustomControl {
    VORNA_CLASS(TNotebook, TCustomControl)
public:
    explicit TNotebook(TComponent* owner = nullptr) : TCustomControl(owner) { TabStop = false; }
    // A new last page; the first one added is shown.
    TPage* AddPage(const std::string& name);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TPage* Pages(int i) const { return pages_.at(i); }
    int PageIndex() const { return pageIndex_; }
    // An index outside the pages changes nothing.
    void SetPageIndex(int i);
    // The name of the page shown; setting an unknown name changes nothing.
    std::string ActivePage() const;
    void SetActivePage(const std::string& name);
    TNotifyEvent OnPageChanged;

    std::string Caption() const override { return ""; }
    bool HasCaption() const override { return false; }
    std::string DumpValue() const override;

private:
    std::vector<TPage*> pages_;
    int pageIndex_ = -1;
};

// A timer: nothing fires by itself here; a test (or the demo) makes the interval pass with Tick.
class TTimer : public TComponent {
    VORNA_CLASS(TTimer, TComponent)
public:
    using TComponent::TComponent;
    bool Enabled = true;
    int Interval = 1000;   // milliseconds
    TNotifyEvent OnTimer;
    // The interval passing: runs OnTimer, as the message loop does, while the timer is enabled;
    // false when it did not run.
    bool Tick();
};

class TImage : public TGraphicControl {
    VORNA_CLASS(TImage, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    std::string PictureName;             // what the picture shows, for tests and Dump
    std::vector<unsigned char> Picture;  // the image file's bytes, if any
    bool Stretch = false, Center = false, Proportional = false, Transparent = false;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
    VORNA_CLASS(TShape, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TShapeType Shape = TShapeType::stRectangle;
    TColor BrushColor = clWhite;
    TColor PenColor = clBlack;
    int PenWidth = 1;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
    VORNA_CLASS(TBevel, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TBevelShape Shape = TBevelShape::bsBox;
    TBevelStyle Style = TBevelStyle::bsLowered;
};

struct TStatusPanel {
    std::string Text;
    int Width = 50;
    TAlignment Alignment = TAlignment::taLeftJustify;
};

class TStatusBar : public TWinControl {
    VORNA_CLASS(TStatusBar, TWinControl)
public:
    explicit TStatusBar(TComponent* owner = nullptr) : TWinControl(owner) {
        TabStop = false;
        Align = TAlign::alBottom;
    }
    std::vector<TStatusPanel> Panels;
    std::string SimpleText;
    bool SimplePanel = false;
    bool CanFocus() const override { return false; }
    std::string DumpValue() const override;
};

class TProgressBar : public TWinControl {
    VORNA_CLASS(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner = nullptr) : TWinControl(owner) { TabStop = false; }
    int Min = 0, Max = 100, Step = 10;
    int Position() const { return position_; }
    void SetPosition(int p);
    void StepIt() { SetPosition(position_ + Step >= Max ? Min + (position_ + Step - Max) : position_ + Step); }
    void StepBy(int delta) { SetPosition(position_ + delta); }
    bool CanFocus() const override { return false; }
    std::string DumpValue() const override { return std::to_string(position_); }

private:
    int position_ = 0;
};

// An edit of whole numbers with up/down keys; a typed text that is not a number reads as 0.
class TSpinEdit : public TCustomEdit {
    VORNA_CLASS(TSpinEdit, TCustomEdit)
public:
    explicit TSpinEdit(TComponent* owner = nullptr);
    int MinValue = 0, MaxValue = 0;   // both 0: no limits
    int Increment = 1;
    int Value() const;
    void SetValue(int v);
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    bool WantsKey(unsigned short key) const override { return key == VK_UP || key == VK_DOWN; }

private:
    int Clamp(int v) const;
};

enum class TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TWinControl {
    VORNA_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* owner = nullptr);
    TDateTimeKind Kind = TDateTimeKind::dtkDate;
    bool ShowCheckbox = false;
    bool Checked = true;
    std::string Format;   // empty: the short date (or time) format
    TDateTime DateTime() const { return value_; }
    void SetDateTime(TDateTime v);
    TDateTime Date() const;
    void SetDate(TDateTime d);
    TDateTime Time() const;
    void SetTime(TDateTime t);
    std::string Text() const override;
    // Reads a date (or time) in the short format; raises EConvertError for an invalid one.
    void SetText(const std::string& value) override;
    std::string Caption() const override { return ""; }
    std::string DumpValue() const override { return Text(); }

private:
    TDateTime value_ = 0;
};

}  // namespace vorna
