// The window of one form: its controls' views built from the control tree and laid out by the
// layout rules (Layout.cpp), brought up to date from the model by Sync, and, when a person sits
// at it, the way the person's input reaches the controls as gestures. A form's picture is a form
// view that is never shown.
#pragma once
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtWidgets/QWidget>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/qt/ControlView.h"

class QMenuBar;
class QTimer;

namespace vorna {
class TCustomForm;
class TMenuItem;
class TTimer;
}  // namespace vorna

namespace vorna::qtview {

// The side of the view that runs the windows (the person): every window brought up to date after
// an input, and an error of the model's kept until the person's loop can pass it on.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void AfterInput() = 0;
    virtual void Caught(std::exception_ptr error) = 0;
};

// A labelled input's cell in the flow: shown while its label or its input is.
struct PairBox {
    QWidget* box;
    ControlView* label;
    ControlView* input;
};

class FormView {
public:
    // host is nullptr for a picture: nothing is run and no input is taken.
    FormView(TCustomForm& form, WindowHost* host);
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    TCustomForm& Form() const { return form_; }
    QWidget* Window() const { return window_.get(); }
    bool Interactive() const { return host_ != nullptr; }

    // Brings the window up to date; builds it again when the control tree or the layout's inputs
    // changed since the last build.
    void Sync();
    // The size the window is shown with: the form's own, else what its controls need.
    QSize WantedSize() const;

    ControlView* ViewOf(const TControl* c) const;
    // The control a widget (or one of its parts) draws, nullptr for none.
    ControlView* ViewAt(QWidget* w) const;
    // The label the layout put beside a control.
    const TControl* LabelOf(const TControl* c) const;
    void SetLabel(const TControl* input, const TControl* label) { labels_[input] = label; }
    std::vector<PairBox>& Pairs() { return pairs_; }
    // Counts the window's builds: a gesture after which it changed has lost its widgets.
    int Generation() const { return generation_; }
    // Held while the person's input runs in this window: the form view is not freed meanwhile.
    bool Busy() const { return busy_ > 0; }
    // The form is going: the window drops its controls' views and draws nothing more.
    void Detach();
    bool Detached() const { return detached_; }

    // A person's gesture: runs it (an error of the model goes to the host), then every window is
    // brought up to date. Does nothing in a picture.
    void Gesture(const std::function<void()>& gesture);
    // The person's input as Qt delivers it to a widget of this window; true when taken.
    bool Filter(QObject* watched, QEvent* event);
    // The window's close box.
    void CloseAsked();
    // Shows the window in the form's window state (normal, maximized, minimized); after that,
    // each sync follows a state that a handler changes (an OnShow that maximizes, say).
    void ShowInState();

private:
    void Build();
    void BuildChildren(TWinControl& parent, QWidget* host);
    void BuildMenu();
    void SyncTimers();
    void SyncFocus();
    std::string Fingerprint() const;
    bool KeyPressed(QWidget* receiver, QKeyEvent& e);
    bool MousePressed(QWidget* receiver, QMouseEvent& e);
    bool ContextMenu(QWidget* receiver, const QPoint& globalPos);

    TCustomForm& form_;
    WindowHost* host_;
    std::unique_ptr<QWidget> window_;
    QWidget* content_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::map<const TControl*, ControlView*> byControl_;
    std::map<const QWidget*, ControlView*> byWidget_;
    std::map<const TControl*, const TControl*> labels_;
    std::vector<PairBox> pairs_;
    std::vector<std::pair<TTimer*, QTimer*>> timers_;
    std::string built_;     // the fingerprint the window was built for
    bool syncing_ = false;
    bool detached_ = false;
    int generation_ = 0;
    int busy_ = 0;
    int shownState_ = -1;   // the window state last shown, -1 before the window is
};

// Lays out a container's children (their views built, their widgets children of host) by the
// layout rules: docks for aligned children, the rest in creation order in a flow with each label
// beside the control it labels and buttons in runs, lines of their own for boxes and grids, and
// explicit positions where the form gives them.
void LayOutChildren(FormView& form, TWinControl& container, QWidget* host, int margin);

}  // namespace vorna::qtview
