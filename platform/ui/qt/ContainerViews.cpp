// The containers' and passive controls' views: panels (tool bars, the data navigator), group
// boxes, page controls and their sheets, notebooks and their pages, the control grid, status and
// progress bars, bevels, shapes, images, the date/time picker and the port's lamp; and what every
// view shares.
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

#include "platform/base/DateTime.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/DBCGrids.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Lists.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/QtBase.h"
#include "platform/ui/qt/Views.h"

namespace vorna::qtview {

// ---------------------------------------------------------------- what every view does

std::string ControlView::Shown() const { return StripAccelerators(control_.Caption()); }

// Copies the properties common to all controls from the model to the widget, each group compared
// with the copy kept from the last pass, so a pass that finds nothing changed makes no Qt call.
// The Sync overrides below call it before doing their own part.
void ControlView::SyncCommon() {
    // QTabWidget and QStackedWidget show and hide their pages themselves, and a setVisible from
    // here would work against them. Enabling is still passed on to such a page.
    const bool sheet = dynamic_cast<TTabSheet*>(&control_) || dynamic_cast<TPage*>(&control_);
    // Both states are packed into one number so that one comparison covers them: visible but
    // disabled is 1, hidden but enabled is 2, both is 3.
    const int flags = (control_.Visible() ? 1 : 0) | (control_.Enabled() ? 2 : 0);
    if (flags != lastFlags_) {
        lastFlags_ = flags;
        if (!sheet) widget_->setVisible(control_.Visible());
        widget_->setEnabled(control_.Enabled());
    }
    if (control_.Hint != lastHint_) {
        lastHint_ = control_.Hint;
        widget_->setToolTip(Q(control_.Hint));
    }
    // Font and colour are handled as one change because the palette takes roles from both.
    // setPalette replaces what was set before, so a new face colour alone still needs the text
    // roles put in again.
    if (!(control_.Font == lastFont_) || control_.Color != lastColor_) {
        lastFont_ = control_.Font;
        lastColor_ = control_.Color;
        // A font with no attribute set gives the widget back what it inherits.
        widget_->setFont(DefaultFont(control_.Font) ? QFont() : ToQFont(control_.Font));
        // A palette of only the roles the control sets, so that a colour taken away again gives
        // the widget back what it inherits.
        QPalette pal;
        // Used twice as an output: first for the text colour, then for the face. After the
        // FaceColor call it holds the face only if that call returned true.
        QColor c;
        if (ExplicitColor(control_.Font.Color, c)) {
            pal.setColor(QPalette::WindowText, c);
            pal.setColor(QPalette::Text, c);
            pal.setColor(QPalette::ButtonText, c);
        }
        const bool face = FaceColor(c);
        if (face) {
            pal.setColor(QPalette::Window, c);
            pal.setColor(QPalette::Base, c);
            // A drop-down list's face is drawn as a button.
            if (qobject_cast<QComboBox*>(widget_)) pal.setColor(QPalette::Button, c);
        }
        // The fill flag is touched only when there is a face now or there was one on the last
        // pass. A widget that never got a face from here keeps its own setting, and one that loses
        // its face has the fill switched off again.
        if (face || filled_) widget_->setAutoFillBackground(face);
        filled_ = face;
        widget_->setPalette(pal);
    }
}

// Tells whether the control has a face colour to be painted, and writes it to out if so. An
// explicit colour counts for any view; a system colour counts only where InputFace() holds. An
// input set to the button face colour is therefore filled, while a panel with the same colour
// returns false and inherits its background.
bool ControlView::FaceColor(QColor& out) const {
    if (ExplicitColor(control_.Color, out)) return true;
    // An input's face is the window colour by itself; any other system colour (the button face or
    // menu colour that marks a read-only edit) is drawn as such.
    if (!InputFace() || control_.Color == clWindow || control_.Color == clNone) return false;
    out = ToQColor(control_.Color);
    return true;
}

// Enough for the views whose remaining look is settled in their constructor, such as sheets,
// bevels and the navigator.
void ControlView::Sync() { SyncCommon(); }

namespace {

// ---------------------------------------------------------------- containers

// A panel: a frame by its outer bevel, its caption drawn where its alignment puts it.
class CaptionFrame : public QFrame {
public:
    using QFrame::QFrame;
    // Plain fields that trigger nothing when written: whoever changes them must also ask for new
    // geometry and a repaint, as PanelView::Sync does for the caption.
    QString caption;
    Qt::Alignment alignment = Qt::AlignCenter;
    // A panel that holds controls shows its caption as a heading above them (drawn in its middle,
    // behind them, it would read as one of them).
    void SetHeading(bool heading) {
        // Setting the margins makes Qt lay the children out again, so an unchanged state stops
        // here. The top margin reserves the strip into which paintEvent draws the heading.
        if (heading == heading_) return;
        heading_ = heading;
        setContentsMargins(0, heading ? HeadingHeight() : 0, 0, 0);
    }
    // Makes room for the caption on top of what the frame asks for, taking the larger value in
    // each direction. A caption 50 pixels wide in a font 15 high asks for at least 66 by 25.
    QSize sizeHint() const override {
        QSize s = QFrame::sizeHint();
        if (caption.isEmpty()) return s;
        const QFontMetrics fm(font());
        return s.expandedTo(QSize(fm.horizontalAdvance(caption) + 16, fm.height() + 10));
    }
    // With a layout the children decide how small the panel may get. Without one the caption's own
    // size is the minimum, so that a layout does not squeeze the text.
    QSize minimumSizeHint() const override { return layout() ? QFrame::minimumSizeHint() : sizeHint(); }

protected:
    // The base class draws the frame first and the caption goes over it. In heading mode the
    // alignment field is not used: the text is bold and at the left.
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (caption.isEmpty()) return;
        QPainter p(this);
        if (heading_) {
            QFont bold = font();
            bold.setBold(true);
            p.setFont(bold);
            // The strip starts just under the frame line and leaves 6 pixels free on either side.
            // It is as high as the margin set in SetHeading, which keeps the children below it.
            p.drawText(QRect(6, frameWidth(), width() - 12, HeadingHeight()), Qt::AlignLeft | Qt::AlignVCenter, caption);
            return;
        }
        p.drawText(contentsRect().adjusted(4, 0, -4, 0), static_cast<int>(alignment | Qt::AlignVCenter), caption);
    }

private:
    // Serves both the reserved margin and the painted strip, so a change here moves the two
    // together.
    int HeadingHeight() const { return QFontMetrics(font()).height() + 4; }
    bool heading_ = false;
};

// The bevel and the alignment are read once, when the view is built. The caption and the choice
// between heading and centred text are looked at again on each Sync.
class PanelView : public ControlView {
public:
    PanelView(FormView& f, TCustomPanel& p, QWidget* parent) : ControlView(f, p), frame_(new CaptionFrame(parent)) {
        widget_ = frame_;
        // Matters only if a frame is drawn at all: bvNone and bvSpace give no frame, bvLowered a
        // sunken one, and anything else a raised one.
        const auto shadow = p.BevelOuter == TPanelBevel::bvLowered ? QFrame::Sunken : QFrame::Raised;
        frame_->setFrameStyle(p.BevelOuter == TPanelBevel::bvNone || p.BevelOuter == TPanelBevel::bvSpace
                                  ? QFrame::NoFrame
                                  : QFrame::Panel | shadow);
        frame_->alignment = p.Alignment == TAlignment::taLeftJustify ? Qt::AlignLeft
                            : p.Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
    }
    QWidget* ChildHost() const override { return frame_; }
    Place Placement() const override { return Place::Row; }
    bool TakesInput() const override { return false; }
    void Sync() override {
        SyncCommon();
        const QString caption = Q(StripAccelerators(control_.Caption()));
        // Decided anew on each pass, because controls can be added to the panel or its caption
        // cleared later. SetHeading ignores a value it already has.
        frame_->SetHeading(!caption.isEmpty() && static_cast<TCustomPanel&>(control_).ControlCount() > 0);
        if (frame_->caption != caption) {
            frame_->caption = caption;
            frame_->setAccessibleName(caption);
            // sizeHint depends on the caption, so the surrounding layout has to ask for it again.
            // The repaint must be requested too, since QFrame knows nothing of this field.
            frame_->updateGeometry();
            frame_->update();
        }
    }

private:
    CaptionFrame* frame_;
};

class GroupBoxView : public ControlView {
public:
    GroupBoxView(FormView& f, TControl& g, QWidget* parent) : ControlView(f, g), box_(new QGroupBox(parent)) { widget_ = box_; }
    QWidget* ChildHost() const override { return box_; }
    Place Placement() const override { return Place::Row; }
    bool TakesInput() const override { return false; }
    int Margin() const override { return 6; }
    void Sync() override {
        SyncCommon();
        const QString title = Q(StripAccelerators(control_.Caption()));
        // Compared first, because setting a title makes the group box work out its layout again.
        if (box_->title() != title) box_->setTitle(title);
    }

private:
    QGroupBox* box_;
};

// Any other windowed control: a plain area for its children, a sunken frame without any.
class GenericView : public ControlView {
public:
    GenericView(FormView& f, TControl& c, QWidget* parent) : ControlView(f, c), frame_(new QFrame(parent)) {
        widget_ = frame_;
        auto* w = dynamic_cast<TWinControl*>(&c);
        // Settled at construction: a control that is not windowed, or has no children at that
        // moment, counts as a leaf and gets the sunken frame with a minimum size.
        leaf_ = !w || w->ControlCount() == 0;
        if (leaf_) {
            frame_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
            // Each direction falls back by itself: a control with width 120 and height 0 gets a
            // minimum of 120 by 40.
            frame_->setMinimumSize(c.Width > 0 ? c.Width : 80, c.Height > 0 ? c.Height : 40);
        }
    }
    QWidget* ChildHost() const override { return frame_; }
    // A control that is not a TWinControl is placed like an input. A windowed one stretches even
    // when it is empty, although it then wears the frame of a leaf.
    Place Placement() const override { return leaf_ && !dynamic_cast<TWinControl*>(&control_) ? Place::Input : Place::Stretch; }
    bool TakesInput() const override { return false; }

private:
    QFrame* frame_;
    bool leaf_ = true;
};

// A sheet of a page control, a page of a notebook: their container shows the one that is active,
// so they keep no visibility of their own.
class SheetView : public ControlView {
public:
    // Takes a TWinControl because it serves both TTabSheet and TPage. The new widget gets its
    // final parent when the container's view adopts it.
    SheetView(FormView& f, TWinControl& s, QWidget* parent) : ControlView(f, s), page_(new QWidget(parent)) { widget_ = page_; }
    QWidget* ChildHost() const override { return page_; }
    Place Placement() const override { return Place::Stretch; }
    bool TakesInput() const override { return false; }
    int Margin() const override { return 4; }

private:
    QWidget* page_;
};

// The model owns the active page and the tab widget only mirrors it. A tab's index is also its
// index in sheets_, since Adopt appends to both; the model's page number is asked of the sheet
// itself, as the two numberings need not agree.
class PageControlView : public ControlView {
public:
    PageControlView(FormView& f, TPageControl& p, QWidget* parent) : ControlView(f, p), tabs_(new QTabWidget(parent)) {
        widget_ = tabs_;
        // Click focus keeps the page control and its bar out of Qt's Tab key order, while focus
        // can still be set on the bar from code through FocusWidget.
        tabs_->setFocusPolicy(Qt::ClickFocus);
        tabs_->tabBar()->setFocusPolicy(Qt::ClickFocus);
    }
    // A tab click is the control's page change, which its OnChanging may refuse: the press goes
    // to the model alone, and the bar shows the page the model then holds.
    bool MousePress(QMouseEvent& e, QWidget* receiver) override {
        if (receiver != tabs_->tabBar() || e.button() != Qt::LeftButton) return false;
        // tabAt returns -1 for a press beside the tabs. Such a press is still reported as handled,
        // so the bar does not act on it either.
        const int tab = tabs_->tabBar()->tabAt(e.position().toPoint());
        if (tab < 0 || tab >= static_cast<int>(sheets_.size())) return true;
        TControl* c = &control_;
        // Translates the tab into the model's page number. The gesture captures this number and
        // the control rather than the view, so it reads nothing from sheets_ when it runs.
        const int page = sheets_[static_cast<size_t>(tab)]->PageIndex();
        form_.Gesture([c, page] { GestureSelectItem(*c, page); });
        return true;
    }
    bool PlacesChildren() const override { return true; }
    QWidget* ChildHost() const override { return tabs_; }
    // Only sheets can live in the tab widget; any other child gets no host here.
    QWidget* HostFor(TControl& child) const override { return dynamic_cast<TTabSheet*>(&child) ? tabs_ : nullptr; }
    // The cast is unchecked, so the child must be one that HostFor accepted. The tab starts
    // without a label, and the next Sync fills in its text, visibility and enabled state.
    void Adopt(ControlView& child) override {
        sheets_.push_back(static_cast<const TTabSheet*>(&child.Control()));
        tabs_->addTab(child.Widget(), QString());
    }
    Place Placement() const override { return Place::Stretch; }
    // Sync does not add or remove tabs, so a changed number of pages shows up here instead: going
    // from three pages to four turns "3" into "4".
    std::string Shape() const override { return std::to_string(static_cast<TPageControl&>(control_).PageCount()); }
    std::string Shown() const override {
        TTabSheet* a = static_cast<TPageControl&>(control_).ActivePage();
        return a ? StripAccelerators(a->Caption()) : "";
    }
    QWidget* FocusWidget() const override { return tabs_->tabBar(); }
    void Sync() override {
        SyncCommon();
        // May be null when no page is active. No sheet matches then, and the current tab is left
        // as it is.
        const TTabSheet* active = static_cast<TPageControl&>(control_).ActivePage();
        for (int i = 0; i < static_cast<int>(sheets_.size()) && i < tabs_->count(); ++i) {
            const TTabSheet& sheet = *sheets_[static_cast<size_t>(i)];
            const QString text = ButtonText(sheet.Caption());
            // Each setter is guarded by a comparison, because changing a tab's text or state makes
            // the bar lay itself out again.
            if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
            if (tabs_->isTabVisible(i) != sheet.TabVisible) tabs_->setTabVisible(i, sheet.TabVisible);
            if (tabs_->isTabEnabled(i) != sheet.Enabled()) tabs_->setTabEnabled(i, sheet.Enabled());
            // Comes after the sheet's visible and enabled state, because Qt moves to another tab
            // when the current one is hidden or disabled. Selecting the model's page last brings
            // the bar back to it.
            if (&sheet == active && tabs_->currentIndex() != i) tabs_->setCurrentIndex(i);
        }
    }

private:
    QTabWidget* tabs_;
    std::vector<const TTabSheet*> sheets_;   // per tab, in the order built
};

// Works like the page control without the tabs. Sync uses the model's page index directly as the
// index in the stack, so pages have to be adopted in page order.
class NotebookView : public ControlView {
public:
    NotebookView(FormView& f, TNotebook& n, QWidget* parent) : ControlView(f, n), stack_(new QStackedWidget(parent)) {
        widget_ = stack_;
    }
    bool PlacesChildren() const override { return true; }
    QWidget* ChildHost() const override { return stack_; }
    QWidget* HostFor(TControl& child) const override { return dynamic_cast<TPage*>(&child) ? stack_ : nullptr; }
    void Adopt(ControlView& child) override { stack_->addWidget(child.Widget()); }
    Place Placement() const override { return Place::Stretch; }
    bool TakesInput() const override { return false; }
    std::string Shape() const override { return std::to_string(static_cast<TNotebook&>(control_).PageCount()); }
    std::string Shown() const override { return static_cast<TNotebook&>(control_).ActivePage(); }
    void Sync() override {
        SyncCommon();
        const int i = static_cast<TNotebook&>(control_).PageIndex();
        // An index of -1, or one beyond the pages adopted so far, leaves the page on show
        // unchanged.
        if (i >= 0 && i < stack_->count() && stack_->currentIndex() != i) stack_->setCurrentIndex(i);
    }

private:
    QStackedWidget* stack_;
};

// The control grid: a panel per row; the current record's holds the grid's controls, the others
// show what those controls show on their records. A click on another panel moves to its record.
class CtrlGridView : public ControlView {
public:
    // Builds one label per row plus a single live panel, all in one column. The labels never leave
    // the layout; Sync moves the live panel in front of the current row's label and hides that
    // label. With three rows and row 1 current the column is label 0, live panel, hidden label 1,
    // label 2.
    CtrlGridView(FormView& f, TDBCtrlGrid& g, QWidget* parent) : ControlView(f, g), box_(new QFrame(parent)) {
        widget_ = box_;
        box_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        column_ = new QVBoxLayout(box_);
        column_->setContentsMargins(2, 2, 2, 2);
        column_->setSpacing(1);
        live_ = new QFrame(box_);
        live_->setFrameStyle(QFrame::Panel | QFrame::Raised);
        for (int p = 0; p < g.RowCount(); ++p) {
            auto* l = new QLabel(box_);
            l->setFrameStyle(QFrame::Panel | QFrame::Plain);
            l->setMinimumHeight(24);
            others_.push_back(l);
            column_->addWidget(l);
        }
        column_->insertWidget(0, live_);
    }
    // Children are built once, inside the live panel, and travel with it from row to row instead
    // of being created for each record.
    QWidget* ChildHost() const override { return live_; }
    Place Placement() const override { return Place::Stretch; }
    // The labels are made for the row count at construction, so a different count shows as a
    // different string here.
    std::string Shape() const override { return std::to_string(static_cast<TDBCtrlGrid&>(control_).RowCount()); }
    std::string Shown() const override { return control_.DumpValue(); }
    void Sync() override {
        SyncCommon();
        auto& g = static_cast<TDBCtrlGrid&>(control_);
        const int current = g.PanelIndex();
        for (int p = 0; p < static_cast<int>(others_.size()); ++p) {
            std::string line;
            // The separator goes in only once the line has some text, so the line does not start
            // with blanks.
            for (const std::string& t : g.PanelTexts(p)) line += (line.empty() ? "" : "   ") + t;
            others_[static_cast<size_t>(p)]->setText(Q(line));
            others_[static_cast<size_t>(p)]->setVisible(p != current);
        }
        // Without a current row the live panel is parked at the top and then hidden below, which
        // keeps the index valid for the layout.
        const int at = std::max(current, 0);
        if (column_->indexOf(live_) != at) {
            // Taken out first so that the target index counts labels alone. For row 2 of three,
            // removal leaves labels 0, 1 and 2, and inserting at 2 puts the panel just before
            // label 2. The widget keeps its parent throughout.
            column_->removeWidget(live_);
            column_->insertWidget(at, live_);
        }
        live_->setVisible(current >= 0);
    }
    // Only the labels of the other rows are matched. A press on the live panel or a control in it
    // returns false and takes its normal course.
    bool MousePress(QMouseEvent& e, QWidget* receiver) override {
        auto& g = static_cast<TDBCtrlGrid&>(control_);
        for (int p = 0; p < static_cast<int>(others_.size()); ++p)
            if (receiver == others_[static_cast<size_t>(p)] && g.TopRecord() > 0) {
                TControl* c = &control_;
                // Panels count from 0 and the top record is the one in panel 0, so with top record
                // 5 a press on panel 2 goes to record 7. A top record of 0 or less is turned away
                // by the test above.
                const int rec = g.TopRecord() + p;
                form_.Gesture([c, rec] { GestureSelectRow(*c, rec, ssNone); });
                return true;
            }
        return false;
    }

private:
    QFrame* box_;
    QVBoxLayout* column_;
    QFrame* live_;
    std::vector<QLabel*> others_;
};

// ---------------------------------------------------------------- bars

class StatusBarView : public ControlView {
public:
    StatusBarView(FormView& f, TStatusBar& s, QWidget* parent) : ControlView(f, s), bar_(new QFrame(parent)) {
        widget_ = bar_;
        bar_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto* row = new QHBoxLayout(bar_);
        row->setContentsMargins(2, 1, 2, 1);
        row->setSpacing(2);
        // A simple bar, or one without panels, still gets one label, which shows SimpleText. Shape
        // repeats this rule, and the two must stay alike.
        const size_t n = s.SimplePanel || s.Panels.empty() ? 1 : s.Panels.size();
        for (size_t i = 0; i < n; ++i) {
            auto* l = new QLabel(bar_);
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // All but the last label have a fixed width of at least 20 pixels, and the last takes
            // the space left over. Panels of 100, 10 and 50 become 100, 20 and the rest of the
            // bar.
            if (n > 1 && i + 1 < n) l->setFixedWidth(std::max(s.Panels[i].Width, 20));
            row->addWidget(l, i + 1 == n ? 1 : 0);
            labels_.push_back(l);
        }
    }
    Place Placement() const override { return Place::Row; }
    bool TakesInput() const override { return false; }
    std::string Shape() const override {
        auto& s = static_cast<TStatusBar&>(control_);
        return std::to_string(s.SimplePanel || s.Panels.empty() ? 1 : s.Panels.size());
    }
    std::string Shown() const override { return control_.DumpValue(); }
    void Sync() override {
        SyncCommon();
        auto& s = static_cast<TStatusBar&>(control_);
        for (size_t i = 0; i < labels_.size(); ++i) {
            // The index runs over the labels built in the constructor, so reading Panels[i] relies
            // on the model still having at least that many panels.
            const std::string t = s.SimplePanel || s.Panels.empty() ? s.SimpleText : s.Panels[i].Text;
            if (labels_[i]->text() != Q(t)) labels_[i]->setText(Q(t));
        }
    }

private:
    QFrame* bar_;
    std::vector<QLabel*> labels_;
};

class ProgressView : public ControlView {
public:
    ProgressView(FormView& f, TProgressBar& p, QWidget* parent) : ControlView(f, p), bar_(new QProgressBar(parent)) {
        widget_ = bar_;
        bar_->setTextVisible(false);
    }
    bool TakesInput() const override { return false; }
    int PreferredWidth() const override { return 200; }
    std::string Shown() const override { return control_.DumpValue(); }
    void Sync() override {
        SyncCommon();
        auto& p = static_cast<TProgressBar&>(control_);
        // The upper end is raised to Min if the model has it lower, so Qt receives an ordered
        // range. The range goes before the value because QProgressBar ignores a value outside its
        // current range.
        if (bar_->minimum() != p.Min || bar_->maximum() != p.Max) bar_->setRange(p.Min, std::max(p.Min, p.Max));
        if (bar_->value() != p.Position()) bar_->setValue(p.Position());
    }

private:
    QProgressBar* bar_;
};

// ---------------------------------------------------------------- passive controls

class BevelView : public ControlView {
public:
    // Style and shape are read once here. Top and bottom lines look the same, as do left and right
    // ones, and bsBox and bsFrame share one box style.
    BevelView(FormView& f, TBevel& b, QWidget* parent) : ControlView(f, b), frame_(new QFrame(parent)) {
        widget_ = frame_;
        const auto shadow = b.Style == TBevelStyle::bsRaised ? QFrame::Raised : QFrame::Sunken;
        switch (b.Shape) {
            case TBevelShape::bsTopLine: case TBevelShape::bsBottomLine: frame_->setFrameStyle(QFrame::HLine | shadow); break;
            case TBevelShape::bsLeftLine: case TBevelShape::bsRightLine: frame_->setFrameStyle(QFrame::VLine | shadow); break;
            case TBevelShape::bsSpacer: frame_->setFrameStyle(QFrame::NoFrame); break;
            case TBevelShape::bsBox: case TBevelShape::bsFrame: frame_->setFrameStyle(QFrame::Box | shadow); break;
        }
    }
    Place Placement() const override { return Place::Row; }
    bool TakesInput() const override { return false; }

private:
    QFrame* frame_;
};

// Shapes, the port's lamp and tool-bar separators: drawn, never touched.
class PaintedView : public ControlView {
public:
    // A widget that passes its size hint and painting back to the view, so that the drawing code
    // sits beside the control it reads.
    class Area : public QWidget {
    public:
        Area(QWidget* parent, PaintedView& v) : QWidget(parent), view_(v) {}
        QSize sizeHint() const override { return view_.Hint(); }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            view_.Paint(p, rect());
        }

    private:
        PaintedView& view_;
    };
    // The area receives the view while the view is still being constructed. That works because its
    // constructor merely stores the reference, and control_ was already set by the base class.
    PaintedView(FormView& f, TControl& c, QWidget* parent) : ControlView(f, c), area_(new Area(parent, *this)) { widget_ = area_; }
    bool TakesInput() const override { return false; }
    void Sync() override {
        SyncCommon();
        // What is drawn, such as the lamp's state or a shape's colours, is not compared with
        // earlier values, so each pass asks for a repaint. Qt merges several requests into one.
        area_->update();
    }
    // Width and height fall back separately: a shape of width 100 and height 0 asks for 100 by 20.
    QSize Hint() const {
        const QSize standard = dynamic_cast<TShape*>(&control_) ? QSize(40, 20) : dynamic_cast<TComLed*>(&control_) ? QSize(14, 14) : QSize(8, 22);
        return {control_.Width > 0 ? control_.Width : standard.width(), control_.Height > 0 ? control_.Height : standard.height()};
    }
    void Paint(QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        if (auto* s = dynamic_cast<TShape*>(&control_)) {
            p.setPen(QPen(ToQColor(s->PenColor), s->PenWidth));
            p.setBrush(ToQColor(s->BrushColor));
            // A pen draws half its width to each side of the outline, so the box is drawn in by
            // that half, and by one more pixel at the right and bottom. An area of 40 by 20 with a
            // pen of 2 gives a box of 37 by 17 starting at 1, 1.
            QRectF box = QRectF(r).adjusted(s->PenWidth / 2.0, s->PenWidth / 2.0, -s->PenWidth / 2.0 - 1, -s->PenWidth / 2.0 - 1);
            if (s->Shape == TShapeType::stSquare || s->Shape == TShapeType::stRoundSquare || s->Shape == TShapeType::stCircle) {
                // The square and circle shapes use the shorter side and stay centred. The box of
                // 37 by 17 becomes 17 by 17 with its left edge at 11.
                const double side = std::min(box.width(), box.height());
                box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
            }
            if (s->Shape == TShapeType::stEllipse || s->Shape == TShapeType::stCircle) p.drawEllipse(box);
            else if (s->Shape == TShapeType::stRoundRect || s->Shape == TShapeType::stRoundSquare) p.drawRoundedRect(box, 6, 6);
            else p.drawRect(box);
        } else if (auto* led = dynamic_cast<TComLed*>(&control_)) {
            p.setPen(Qt::darkGray);
            // Any state other than On is drawn dark grey.
            p.setBrush(led->State() == TLedState::On ? QColor(0x20, 0xC0, 0x20) : QColor(0x50, 0x50, 0x50));
            // Two pixels less than the shorter side keep the outline inside the area: 14 by 14
            // gives a circle of 12.
            const int side = std::min(r.width(), r.height()) - 2;
            p.drawEllipse(QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side));
        } else {
            // Whatever is neither a shape nor a lamp gets a vertical line in the middle, stopping
            // 2 pixels short of the top and bottom.
            p.setPen(Qt::gray);
            p.drawLine(r.center().x(), r.top() + 2, r.center().x(), r.bottom() - 2);
        }
    }

private:
    Area* area_;
};

class ImageView : public ControlView {
public:
    ImageView(FormView& f, TImage& i, QWidget* parent) : ControlView(f, i), label_(new QLabel(parent)) {
        widget_ = label_;
        label_->setAlignment(Qt::AlignCenter);
    }
    bool TakesInput() const override { return false; }
    std::string Shown() const override { return static_cast<TImage&>(control_).PictureName; }
    void Sync() override {
        SyncCommon();
        auto& img = static_cast<TImage&>(control_);
        // Decoding and scaling are costly and Sync runs repeatedly, so the picture's bytes and
        // name are kept and compared before anything is loaded.
        if (img.Picture == bytes_ && img.PictureName == name_) return;
        bytes_ = img.Picture;
        name_ = img.PictureName;
        QPixmap pm;
        // Qt recognises the image format from the bytes. If there are none, or they cannot be
        // decoded, the picture's name is shown in a frame instead.
        if (!bytes_.empty() && pm.loadFromData(bytes_.data(), static_cast<uint>(bytes_.size()))) {
            // Scaling needs both dimensions. A picture of 200 by 100 in a control of 50 by 50
            // becomes 50 by 25 if proportional, and 50 by 50 otherwise.
            if (img.Stretch && img.Width > 0 && img.Height > 0)
                pm = pm.scaled(img.Width, img.Height, img.Proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
            // A QLabel holds either a pixmap or a text, so setting one here drops the other left
            // from an earlier pass.
            label_->setPixmap(pm);
            label_->setFrameStyle(QFrame::NoFrame);
        } else {
            label_->setText(Q(name_));
            label_->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
        }
        if (img.Width > 0 && img.Height > 0) label_->setFixedSize(img.Width, img.Height);
    }

private:
    QLabel* label_;
    std::vector<unsigned char> bytes_;
    // Starts as a value no ordinary picture name equals, so the first Sync gets past the
    // comparison even for a control without a picture.
    std::string name_ = "\x01";
};

// The data navigator's buttons, each running its action on the data set.
class NavigatorView : public ControlView {
public:
    NavigatorView(FormView& f, TDBNavigator& n, QWidget* parent) : ControlView(f, n), box_(new QFrame(parent)) {
        widget_ = box_;
        auto* row = new QHBoxLayout(box_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(1);
        struct Button {
            TNavigateBtn b;
            const char* text;
            const char* hint;
        };
        // The order of this table is the order of the buttons on the bar.
        static const Button kButtons[] = {
            {TNavigateBtn::nbFirst, "|\u25C0", "Primeiro"}, {TNavigateBtn::nbPrior, "\u25C0", "Anterior"},
            {TNavigateBtn::nbNext, "\u25B6", "Próximo"},    {TNavigateBtn::nbLast, "\u25B6|", "Último"},
            {TNavigateBtn::nbInsert, "+", "Inserir"},       {TNavigateBtn::nbDelete, "\u2212", "Excluir"},
            {TNavigateBtn::nbEdit, "\u25B2", "Editar"},     {TNavigateBtn::nbPost, "\u2713", "Gravar"},
            {TNavigateBtn::nbCancel, "\u2717", "Cancelar"}, {TNavigateBtn::nbRefresh, "\u21BB", "Atualizar"},
        };
        for (const Button& b : kButtons) {
            auto* t = new QToolButton(box_);
            t->setText(QString::fromUtf8(b.text));
            t->setToolTip(QString::fromUtf8(b.hint));
            // Clicking a button leaves the keyboard focus where it was, for instance in the field
            // being edited.
            t->setFocusPolicy(Qt::NoFocus);
            row->addWidget(t);
            const TNavigateBtn which = b.b;
            // With guard_ as the context object, Qt drops the connection when the guard is
            // destroyed, so the lambda is not called with a view that is gone.
            QObject::connect(t, &QToolButton::clicked, guard_.get(), [this, which] {
                auto* nav = static_cast<TDBNavigator*>(&control_);
                form_.Gesture([nav, which] { nav->BtnClick(which); });
            });
        }
    }
    Place Placement() const override { return Place::Button; }
    std::string Shown() const override { return ""; }

private:
    QFrame* box_;
};

class DateTimePickerView : public ControlView {
public:
    // The line only displays the control's text and cannot be typed in; a new date comes from the
    // button's picker, goes to the model as a gesture, and returns to the line through Sync.
    DateTimePickerView(FormView& f, TDateTimePicker& d, QWidget* parent) : ControlView(f, d), box_(new QWidget(parent)) {
        widget_ = box_;
        auto* row = new QHBoxLayout(box_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        line_ = new QLineEdit(box_);
        line_->setReadOnly(true);
        line_->setContextMenuPolicy(Qt::NoContextMenu);
        line_->setFocusPolicy(Qt::ClickFocus);
        row->addWidget(line_, 1);
        auto* b = new QToolButton(box_);
        b->setText("\u25BE");
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        QObject::connect(b, &QToolButton::clicked, guard_.get(), [this, b] {
            auto* picker = static_cast<TDateTimePicker*>(&control_);
            // Tested at the click rather than when the button is made, so the kind the control has
            // at that moment counts. For other kinds the button does nothing.
            if (picker->Kind != TDateTimeKind::dtkDate) return;
            // The callback captures the form and the control instead of this view, so it uses
            // nothing of the view when the date arrives.
            FormView* fv = &form_;
            PickDate(b, picker->Date(), [fv, picker](double d) {
                // A result of 0 is taken as no date chosen and leaves the control alone. Any other
                // value is handed over as text, formatted by DateToStr.
                if (d != 0) fv->Gesture([picker, d] { GestureSetText(*picker, DateToStr(d)); });
            });
        });
    }
    QWidget* FocusWidget() const override { return line_; }
    int PreferredWidth() const override { return 110; }
    std::string Shown() const override { return control_.Text(); }
    void Sync() override {
        SyncCommon();
        const QString t = Q(control_.Text());
        // Writing the same text again would reset the cursor and selection in the line, hence the
        // comparison.
        if (line_->text() != t) line_->setText(t);
    }

private:
    QWidget* box_;
    QLineEdit* line_;
};

}  // namespace

// Returns the view for the first class that matches, or null if none does. A dynamic_cast also
// succeeds for derived classes, so a specialised control has to be tested before its base; a new
// class belongs above any base of it in this list.
std::unique_ptr<ControlView> MakeContainerView(FormView& form, TControl& c, QWidget* parent) {
    if (auto* n = dynamic_cast<TDBNavigator*>(&c)) return std::make_unique<NavigatorView>(form, *n, parent);
    if (auto* p = dynamic_cast<TCustomPanel*>(&c)) return std::make_unique<PanelView>(form, *p, parent);
    if (dynamic_cast<TCustomGroupBox*>(&c)) return std::make_unique<GroupBoxView>(form, c, parent);
    if (auto* pc = dynamic_cast<TPageControl*>(&c)) return std::make_unique<PageControlView>(form, *pc, parent);
    if (auto* s = dynamic_cast<TTabSheet*>(&c)) return std::make_unique<SheetView>(form, *s, parent);
    if (auto* nb = dynamic_cast<TNotebook*>(&c)) return std::make_unique<NotebookView>(form, *nb, parent);
    if (auto* pg = dynamic_cast<TPage*>(&c)) return std::make_unique<SheetView>(form, *pg, parent);
    if (auto* g = dynamic_cast<TDBCtrlGrid*>(&c)) return std::make_unique<CtrlGridView>(form, *g, parent);
    if (auto* sb = dynamic_cast<TStatusBar*>(&c)) return std::make_unique<StatusBarView>(form, *sb, parent);
    if (auto* pb = dynamic_cast<TProgressBar*>(&c)) return std::make_unique<ProgressView>(form, *pb, parent);
    if (auto* b = dynamic_cast<TBevel*>(&c)) return std::make_unique<BevelView>(form, *b, parent);
    if (auto* i = dynamic_cast<TImage*>(&c)) return std::make_unique<ImageView>(form, *i, parent);
    if (auto* d = dynamic_cast<TDateTimePicker*>(&c)) return std::make_unique<DateTimePickerView>(form, *d, parent);
    // These three share one view, which tells them apart again when it measures and paints.
    if (dynamic_cast<TShape*>(&c) || dynamic_cast<TComLed*>(&c) || dynamic_cast<TToolButton*>(&c))
        return std::make_unique<PaintedView>(form, c, parent);
    return nullptr;
}

// Grids are tried first, then inputs, then containers, and the first view returned is used. The
// generic view at the end takes whatever is left, so callers always receive a view.
std::unique_ptr<ControlView> MakeControlView(FormView& form, TControl& c, QWidget* parent) {
    if (auto v = MakeGridView(form, c, parent)) return v;
    if (auto v = MakeInputView(form, c, parent)) return v;
    if (auto v = MakeContainerView(form, c, parent)) return v;
    return std::make_unique<GenericView>(form, c, parent);
}

}  // namespace vorna::qtview
