// A form's window: built from the control tree, synchronised from the model, and the person's
// keys, clicks and menus turned into gestures on the controls.
#include "platform/ui/qt/FormView.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>

#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/QtBase.h"

namespace vorna::qtview {

namespace {
constexpr int kWidestForm = 1000;
}  // namespace

namespace {

// The window: its close box asks the form to close, and the form decides.
class FormWindow : public QWidget {
public:
    explicit FormWindow(FormView& view) : view_(view) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        // Ignored, so that Qt leaves the window open whatever the form answers.
        e->ignore();
        view_.CloseAsked();
    }

private:
    FormView& view_;
};

// Fills a menu from the model's items and calls itself for submenus. The actions hold the items by
// pointer, so a menu must not be used after its items are freed; Build makes the menu bar anew
// when the printed menu changes.
void AddMenuItems(FormView& view, QMenu& menu, TMenuItem& parent) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem* item = parent.Items(i);
        if (!item->Visible) continue;
        if (item->Caption == "-") {
            menu.addSeparator();
            continue;
        }
        QString text = ButtonText(item->Caption);
        // Qt shows what follows the tab in the shortcut column. It is text only and registers no
        // shortcut with Qt.
        if (item->ShortCut != scNone) text += "\t" + Q(ShortCutToText(item->ShortCut));
        if (item->Count() > 0) {
            QMenu* sub = menu.addMenu(text);
            sub->setEnabled(item->Enabled);
            AddMenuItems(view, *sub, *item);
            continue;
        }
        QAction* a = menu.addAction(text);
        a->setEnabled(item->Enabled);
        // Only a checked item becomes checkable; the others stay plain entries.
        a->setCheckable(item->Checked);
        a->setChecked(item->Checked);
        QObject::connect(a, &QAction::triggered, [&view, item] { view.Gesture([item] { GestureClickMenu(*item); }); });
    }
}

// The menu as text, for Fingerprint: "~" marks a disabled item, "!" a hidden one, "*" a checked
// one. Save beside a disabled, checked Grid prints as "[Save[];Grid~*[];]".
std::string MenuPrint(const TMenuItem& m) {
    std::string out = "[";
    for (int i = 0; i < m.Count(); ++i) {
        const TMenuItem* item = m.Items(i);
        out += item->Caption + (item->Enabled ? "" : "~") + (item->Visible ? "" : "!") + (item->Checked ? "*" : "") +
               MenuPrint(*item) + ";";
    }
    return out + "]";
}

}  // namespace

bool ControlView::DoubleClick(QMouseEvent& e, QWidget* receiver) {
    if (e.button() != Qt::LeftButton || !control_.OnDblClick) return false;
    // The gesture holds the control and not this view, because the sync after the handler can
    // rebuild the window and free the view.
    TControl* c = &control_;
    form_.Gesture([c] { GestureDblClick(*c); });
    return true;
}

FormView::FormView(TCustomForm& form, WindowHost* host) : form_(form), host_(host), window_(std::make_unique<FormWindow>(*this)) {
    if (!host_) window_->setAttribute(Qt::WA_DontShowOnScreen);
    // The window belongs to window_, so Qt must not delete it on closing.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QVBoxLayout(window_.get());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Build();
}

FormView::~FormView() {
    // The views go while the widgets they point to still exist.
    views_.clear();
    if (QWidget* w = window_.release()) {
        w->hide();
        // Deleted on a later turn of the event loop, as an event of one of its widgets may still
        // be on the stack.
        w->deleteLater();
    }
}

void FormView::Detach() {
    // Set first: from here on Sync, Gesture and Filter return at once, whatever the steps below
    // set off.
    detached_ = true;
    for (auto& [t, q] : timers_) q->stop();
    timers_.clear();
    // The maps and pairs hold plain pointers into views_, so they are emptied before the views are
    // freed.
    byControl_.clear();
    byWidget_.clear();
    pairs_.clear();
    views_.clear();
    window_->hide();
    if (content_) {
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
}

ControlView* FormView::ViewOf(const TControl* c) const {
    auto it = byControl_.find(c);
    return it == byControl_.end() ? nullptr : it->second;
}

// Climbs from the widget to the nearest ancestor that has a view, so a part such as a table's
// viewport leads to its grid. The window itself ends the search with nullptr.
ControlView* FormView::ViewAt(QWidget* w) const {
    for (; w && w != window_.get(); w = w->parentWidget()) {
        auto it = byWidget_.find(w);
        if (it != byWidget_.end()) return it->second;
    }
    return nullptr;
}

const TControl* FormView::LabelOf(const TControl* c) const {
    auto it = labels_.find(c);
    return it == labels_.end() ? nullptr : it->second;
}

void FormView::Build() {
    // Tells a caller such as MousePressed that the widgets it was working with are gone.
    ++generation_;
    views_.clear();
    byControl_.clear();
    byWidget_.clear();
    labels_.clear();
    pairs_.clear();
    auto* lay = static_cast<QVBoxLayout*>(window_->layout());
    if (content_) {
        lay->removeWidget(content_);
        // Hidden at once but deleted later, since the rebuild can be running inside an event of
        // one of these widgets. The QTimers are children of the window and not of content_, so
        // they run on through a rebuild.
        content_->hide();
        content_->deleteLater();
    }
    if (menuBar_) {
        lay->removeWidget(menuBar_);
        menuBar_->hide();
        menuBar_->deleteLater();
        menuBar_ = nullptr;
    }
    content_ = new QWidget(window_.get());
    BuildMenu();
    lay->addWidget(content_, 1);
    BuildChildren(form_, content_);
    // A layout shows a widget added to a visible window only on the next turn of the event loop;
    // the person must see the rebuilt form now.
    if (window_->isVisible()) {
        content_->show();
        if (menuBar_) menuBar_->show();
    }
    // Taken last, because the print includes the Shape of each view and the views exist only now.
    built_ = Fingerprint();
}

// Builds depth first: a control's view, then its children's, then the layout of the container once
// all of them exist. pv is nullptr for the form alone, which has no view of its own and puts its
// children on host.
void FormView::BuildChildren(TWinControl& parent, QWidget* host) {
    ControlView* pv = ViewOf(&parent);
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        QWidget* at = pv ? pv->HostFor(*c) : host;
        // A container that offers no place for a child leaves it, and everything inside it,
        // without a view.
        if (!at) continue;
        std::unique_ptr<ControlView> view = MakeControlView(*this, *c, at);
        ControlView* v = view.get();
        // The widget shows what the model holds before the layout measures it.
        try {
            v->Sync();
        } catch (...) {
        }
        // Entered before the recursion, which finds the parent's view through byControl_.
        views_.push_back(std::move(view));
        byControl_[c] = v;
        byWidget_[v->Widget()] = v;
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ControlCount() > 0 && v->ChildHost())
            BuildChildren(*w, v->ChildHost());
        if (pv) pv->Adopt(*v);
    }
    // The form's own children get a margin of 4. Other containers are laid out here only if they
    // do not place their children themselves.
    if (!pv) LayOutChildren(*this, parent, host, 4);
    else if (!pv->PlacesChildren() && pv->ChildHost()) LayOutChildren(*this, parent, pv->ChildHost(), pv->Margin());
}

void FormView::BuildMenu() {
    if (!form_.Menu) return;
    menuBar_ = new QMenuBar(window_.get());
    TMenuItem& root = form_.Menu->Items();
    for (int i = 0; i < root.Count(); ++i) {
        TMenuItem* item = root.Items(i);
        if (!item->Visible) continue;
        // A top item without children acts like a button in the bar; one with children opens a
        // menu.
        if (item->Count() == 0) {
            QAction* a = menuBar_->addAction(ButtonText(item->Caption));
            a->setEnabled(item->Enabled);
            QObject::connect(a, &QAction::triggered, [this, item] { Gesture([item] { GestureClickMenu(*item); }); });
            continue;
        }
        QMenu* m = menuBar_->addMenu(ButtonText(item->Caption));
        m->setEnabled(item->Enabled);
        AddMenuItems(*this, *m, *item);
    }
    // Put at index 0 so that the bar stands above the content.
    static_cast<QVBoxLayout*>(window_->layout())->insertWidget(0, menuBar_);
}

namespace {
void PrintTree(const TWinControl& parent, const FormView& view, std::string& out) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        // The address tells a control from another of the same class and position that took its
        // place, so replacing one leads to a rebuild.
        out += std::to_string(reinterpret_cast<uintptr_t>(c)) + ':' + c->ClassName() + ':' +
               std::to_string(static_cast<int>(c->Align)) + ':' + std::to_string(c->Left) + ',' + std::to_string(c->Top) +
               ',' + std::to_string(c->Width) + ',' + std::to_string(c->Height);
        if (auto* l = dynamic_cast<const TCustomLabel*>(c))
            out += ":f" + std::to_string(reinterpret_cast<uintptr_t>(l->FocusControl));
        if (ControlView* v = view.ViewOf(c)) out += ':' + v->Shape();
        out += '{';
        if (auto* w = dynamic_cast<const TWinControl*>(c)) PrintTree(*w, view, out);
        out += '}';
    }
}
}  // namespace

std::string FormView::Fingerprint() const {
    std::string out;
    PrintTree(form_, *this, out);
    if (form_.Menu) out += MenuPrint(form_.Menu->Items());
    return out;
}

void FormView::Sync() {
    // A sync reached from inside a sync, say through a widget's change signal, returns here
    // instead of starting over.
    if (syncing_ || detached_) return;
    syncing_ = true;
    // Clears the flag on every way out, also when Build throws; otherwise the window would stay as
    // it is for good.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{syncing_};
    // Compared before the views are walked, so that the loop below does not sync views of controls
    // that have left the tree.
    if (Fingerprint() != built_) Build();
    for (auto& v : views_) {
        try {
            v->Sync();
        } catch (...) {
            // A value the model cannot give now (a field that fails to convert) leaves the widget
            // as it was; the next change tries again.
        }
    }
    for (const PairBox& p : pairs_) p.box->setVisible(p.label->Control().Visible() || p.input->Control().Visible());
    const QString title = Q(form_.Caption());
    if (window_->windowTitle() != title) window_->setWindowTitle(title);
    if (host_) {
        // Acts only on a visible window whose state differs from the one last shown; a state the
        // model left alone is not forced on the window again.
        if (window_->isVisible() && shownState_ != static_cast<int>(form_.WindowState)) ShowInState();
        SyncTimers();
        SyncFocus();
    }
}

void FormView::ShowInState() {
    // Noted before the show call, so that a sync reached during it finds nothing left to change.
    shownState_ = static_cast<int>(form_.WindowState);
    switch (form_.WindowState) {
        case TWindowState::wsMaximized: window_->showMaximized(); break;
        case TWindowState::wsMinimized: window_->showMinimized(); break;
        default: window_->showNormal(); break;
    }
}

void FormView::SyncTimers() {
    for (TTimer* t : form_.ComponentsOf<TTimer>()) {
        auto it = std::find_if(timers_.begin(), timers_.end(), [t](auto& p) { return p.first == t; });
        if (it == timers_.end()) {
            auto* q = new QTimer(window_.get());
            QObject::connect(q, &QTimer::timeout, [this, t] { Gesture([t] { t->Tick(); }); });
            timers_.emplace_back(t, q);
            it = timers_.end() - 1;
        }
        QTimer* q = it->second;
        const bool runs = t->Enabled && t->Interval > 0;
        // Started only when it is stopped or its interval changed. start() begins the count again,
        // so with an interval of 1000 ms and a sync every 500 ms an unconditional start would keep
        // it from ever firing.
        if (runs && (!q->isActive() || q->interval() != t->Interval)) q->start(t->Interval);
        if (!runs && q->isActive()) q->stop();
    }
    // A timer freed with its owner's other components stops with it.
    std::vector<TTimer*> alive = form_.ComponentsOf<TTimer>();
    for (auto it = timers_.begin(); it != timers_.end();) {
        // The stored pointer may belong to a freed timer, so it is compared here and not followed.
        if (std::find(alive.begin(), alive.end(), it->first) == alive.end()) {
            it->second->stop();
            it->second->deleteLater();
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

void FormView::SyncFocus() {
    TControl* active = form_.ActiveControl();
    ControlView* v = active ? ViewOf(active) : nullptr;
    QWidget* w = v ? v->FocusWidget() : nullptr;
    // Skipped when the widget has the focus already, so that a sync does not disturb it.
    if (w && w->isVisible() && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

QSize FormView::WantedSize() const {
    QSize hint = window_->sizeHint();
    if (form_.WindowState == TWindowState::wsMaximized) {
        const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableSize() : QSize(1280, 800);
        // At least 1280 by 800 and at most 1600 by 1000: an available 1920 by 1040 gives 1600 by
        // 1000, and 1024 by 740 gives 1280 by 800.
        return screen.expandedTo(QSize(1280, 800)).boundedTo(QSize(1600, 1000));
    }
    // A form that gives no width gets what its controls need, up to the width a screen of its
    // kind has: past that the flowing controls wrap, and the height follows.
    const int w = form_.Width > 0 ? form_.Width : std::clamp(hint.width(), 320, kWidestForm);
    int h = form_.Height > 0 ? form_.Height : hint.height();
    // Even a height the form gives is raised to what the controls need at this width: 400 by 300
    // becomes 400 by 420 if they wrap to 420.
    if (window_->layout() && window_->layout()->hasHeightForWidth()) h = std::max(h, window_->layout()->totalHeightForWidth(w));
    return {w, std::max(h, 120)};
}

void FormView::Gesture(const std::function<void()>& gesture) {
    if (!host_ || detached_) return;
    // A count and not a flag, because gestures nest: a timer can tick while a handler runs a loop
    // of its own.
    ++busy_;
    try {
        gesture();
    } catch (...) {
        // Caught here, as an exception must not pass through Qt's event delivery.
        host_->Caught(std::current_exception());
    }
    --busy_;
    // Runs after a failed gesture too, since the handler may have changed the model before it
    // threw.
    host_->AfterInput();
}

void FormView::CloseAsked() {
    TCustomForm* f = &form_;
    Gesture([f] { f->Close(); });
}

// Turns a key into a key press or typed text on the model. It returns true in every case, so the
// widget does not act on the key itself; the person sees the result through the sync that follows
// the gesture.
bool FormView::KeyPressed(QWidget* receiver, QKeyEvent& e) {
    const unsigned short vk = VirtualKey(e);
    const TShiftState shift = ShiftOf(e.modifiers());
    const QString text = e.text();
    const bool printable = !text.isEmpty() && text[0].isPrint() && !(shift & (ssCtrl | ssAlt));
    TCustomForm* f = &form_;
    ControlView* v = ViewAt(receiver);
    TControl* target = v ? &v->Control() : nullptr;
    // A key sent to a control that is not the focused one (a click the model did not see) focuses
    // it first, as the click would have.
    if (target && target->CanFocus() && !target->Focused()) {
        Gesture([target] { GestureFocus(*target); });
        // The focus handlers may have closed the form, and then the key has nowhere to go.
        if (detached_) return true;
    }
    // The character the key stands for by KeyToChar. If the keyboard produced a different one, the
    // branch below sends the text instead of the key, so the person gets the character typed.
    const char expected = vk ? KeyToChar(vk, shift) : 0;
    // The cast to unsigned char keeps a character above 127 from comparing as a negative number.
    if (vk && (!printable || (text.size() == 1 && text[0].unicode() == static_cast<unsigned char>(expected)))) {
        Gesture([f, vk, shift] { GesturePressKey(*f, vk, shift); });
    } else if (printable) {
        const std::string typed = S(text);
        // Without an active control the form itself receives the text.
        TControl* into = f->ActiveControl() ? f->ActiveControl() : f;
        Gesture([f, into, typed] { GestureTypeText(*f, *into, typed); });
    }
    return true;
}

bool FormView::MousePressed(QWidget* receiver, QMouseEvent& e) {
    ControlView* v = ViewAt(receiver);
    if (!v) return false;
    TControl* c = &v->Control();
    // Remembered to find out whether the focus gesture rebuilt the window, in which case v is no
    // longer valid.
    const int generation = generation_;
    if (e.button() == Qt::LeftButton && c->CanFocus() && !c->Focused()) {
        Gesture([c] { GestureFocus(*c); });
        // A focus the model refused (an exit handler kept it), or a window built anew: the press
        // goes no further.
        if (detached_ || generation != generation_ || !c->Focused()) return true;
    }
    return v->MousePress(e, receiver);
}

bool FormView::ContextMenu(QWidget* receiver, const QPoint& globalPos) {
    ControlView* v = ViewAt(receiver);
    TPopupMenu* popup = nullptr;
    // The nearest popup wins: the control's own, then that of each parent in turn.
    for (TControl* c = v ? &v->Control() : &form_; c && !popup; c = c->Parent()) popup = c->PopupMenu;
    if (!popup) popup = form_.PopupMenu;
    if (!popup) return false;
    // Run before the menu is built, so that the menu shows the items as this call leaves them.
    Gesture([popup] { popup->Popup(); });
    if (detached_) return true;
    QMenu menu;
    AddMenuItems(*this, menu, popup->Items());
    if (!menu.isEmpty()) menu.exec(globalPos);
    return true;
}

bool FormView::Filter(QObject* watched, QEvent* event) {
    if (!host_ || detached_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: case QEvent::ContextMenu: case QEvent::InputMethod: break;
        // Every other kind of event is turned away before the costlier checks on the widget.
        default: return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    // A popup or dialog is a window of its own, and its events are left to Qt.
    if (!w || w->window() != window_.get()) return false;
    // The menu bar keeps Qt's own handling of mouse and keys.
    if (menuBar_ && (w == menuBar_ || menuBar_->isAncestorOf(w))) return false;
    switch (event->type()) {
        case QEvent::KeyPress: return KeyPressed(w, *static_cast<QKeyEvent*>(event));
        // Swallowed, because the press has already been turned into the whole gesture.
        case QEvent::KeyRelease: return true;
        case QEvent::MouseButtonPress: return MousePressed(w, *static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick: {
            ControlView* v = ViewAt(w);
            return v && v->DoubleClick(*static_cast<QMouseEvent*>(event), w);
        }
        case QEvent::ContextMenu: return ContextMenu(w, static_cast<QContextMenuEvent*>(event)->globalPos());
        case QEvent::InputMethod: {
            // A composed character (a dead key's accent): typed as the script types text.
            const std::string typed = S(static_cast<QInputMethodEvent*>(event)->commitString());
            TCustomForm* f = &form_;
            TControl* into = f->ActiveControl() ? f->ActiveControl() : f;
            if (!typed.empty()) Gesture([f, into, typed] { GestureTypeText(*f, *into, typed); });
            return true;
        }
        default: return false;
    }
}

}  // namespace vorna::qtview
