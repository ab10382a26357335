// The person at the screen: a window for each form shown, modal loops that wait for Qt's events,
// the person's input turned into gestures (FormView), every window brought up to date after each
// input, timer tick and loop round, and the model's errors carried out of Qt's event handlers to
// the loop that can pass them on.
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include <algorithm>

#include "platform/ui/Forms.h"
#include "platform/ui/qt/Dialogs.h"
#include "platform/ui/qt/FormView.h"
#include "platform/ui/qt/Probe.h"
#include "platform/ui/qt/QtBase.h"
#include "platform/ui/qt/QtView.h"
#include "platform/ui/qt/ViewAccess.h"

namespace vorna {

using qtview::FormView;

// Keeps one window per form and moves state both ways between forms and Qt. Qt events reach the
// views through the application-wide filter, and what they change in the model is shown by
// SyncAll. An error caught during an event waits in `pending` until the round's processEvents has
// returned, then is thrown to the loop's caller. RunModal and RunUntilClosed both advance by
// Round, while the dialogs bring the windows up to date first and then run on their own. A closed
// form's window is only hidden; a destroyed form's view moves to `going` until it is no longer
// busy.
struct QtPerson::Impl : qtview::WindowHost, QObject {
    std::vector<std::unique_ptr<FormView>> windows;
    std::vector<std::unique_ptr<FormView>> going;   // detached, freed once no input of theirs runs
    // Innermost modal form at the back. Closing or destroying a form takes it out wherever it
    // stands.
    std::vector<TCustomForm*> modal;
    std::exception_ptr pending;
    QTimer heartbeat;

    FormView* Find(const TCustomForm* f) const {
        for (auto& w : windows)
            if (&w->Form() == f) return w.get();
        return nullptr;
    }
    void AfterInput() override { SyncAll(); }
    void Caught(std::exception_ptr e) override {
        // The first error wins: later ones are dropped until Rethrow has emptied the slot.
        if (!pending) pending = e;
    }
    void SyncAll() {
        // The size and element are read afresh on each turn, so a window added or removed during a
        // Sync cannot leave a stale iterator here.
        for (size_t i = 0; i < windows.size(); ++i) {
            FormView& w = *windows[i];
            if (w.Form().Visible()) w.Sync();
            else if (w.Window()->isVisible()) w.Window()->hide();
        }
    }
    void Sweep() {
        going.erase(std::remove_if(going.begin(), going.end(), [](auto& w) { return !w->Busy(); }), going.end());
    }
    void Rethrow() {
        if (!pending) return;
        std::exception_ptr e = pending;
        // Emptied before throwing, otherwise the next round would throw the same error again.
        pending = nullptr;
        std::rethrow_exception(e);
    }
    // One round of a loop: what is pending is drawn, then Qt waits for the person (the heartbeat
    // wakes it for the platform's own work: a port's input, released forms).
    void Round() {
        // Views are freed here, before events are handled; one whose input is still running
        // further up the stack reports Busy and stays for a later round.
        Sweep();
        SyncAll();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Only now is Qt's event code off the stack, so the exception does not pass through it.
        Rethrow();
    }
    // Sees every event of the application's objects. The first view that returns true consumes the
    // event, and neither later views nor the target get it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        for (size_t i = 0; i < windows.size(); ++i)
            if (windows[i]->Filter(watched, event)) return true;
        return false;
    }
    void Show(FormView& w, bool isModal) {
        TCustomForm& f = w.Form();
        QWidget* win = w.Window();
        Qt::WindowFlags flags = Qt::Window;
        switch (f.BorderStyle) {
            case TBorderStyle::bsNone: flags |= Qt::FramelessWindowHint; break;
            // Replaces the flags instead of adding to them, so that a dialog gets a title and a
            // close button only.
            case TBorderStyle::bsDialog: flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
            case TBorderStyle::bsToolWindow: case TBorderStyle::bsSizeToolWin: flags = Qt::Tool; break;
            default: break;
        }
        // Changing the flags hides a window that is already visible, so this and the modality come
        // before ShowInState.
        win->setWindowFlags(flags);
        win->setWindowModality(isModal ? Qt::ApplicationModal : Qt::NonModal);
        w.Sync();
        const QSize size = w.WantedSize();
        win->resize(size);
        if (f.BorderStyle == TBorderStyle::bsSingle || f.BorderStyle == TBorderStyle::bsDialog) win->setFixedSize(size);
        const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect(0, 0, 1280, 800);
        // A designed position of 0,0 counts as none and is centred. On a 1280x800 screen the
        // centre is (639, 399), so a 400x300 window goes to (439, 249).
        if (f.Position == TPosition::poDesigned && (f.Left != 0 || f.Top != 0)) win->move(f.Left, f.Top);
        else win->move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
        w.ShowInState();
        win->raise();
        win->activateWindow();
        w.Sync();
    }
};

QtPerson::QtPerson() : impl_(std::make_unique<Impl>()) {
    // The application must exist before the filter can be installed on it and before the timer can
    // start.
    qtview::EnsureApplication();
    qApp->installEventFilter(impl_.get());
    // No slot is connected: the timeout only ends the wait in processEvents, so an idle round
    // lasts about 50 ms at most.
    impl_->heartbeat.setInterval(50);
    impl_->heartbeat.start();
    Impl* impl = impl_.get();
    qtview::ArmProbe(*this, impl, [impl]() -> TCustomForm* { return impl->modal.empty() ? nullptr : impl->modal.back(); });
}

QtPerson::~QtPerson() {
    // The filter goes first, so that no event reaches a view while the views are being detached
    // and freed.
    qApp->removeEventFilter(impl_.get());
    impl_->heartbeat.stop();
    for (auto& w : impl_->windows) w->Detach();
    impl_->windows.clear();
    impl_->going.clear();
}

// A form shown again gets the window it had before, with flags, size and position set anew by
// Show.
void QtPerson::FormShown(TCustomForm& form, bool modal) {
    FormView* w = impl_->Find(&form);
    if (!w) {
        impl_->windows.push_back(std::make_unique<FormView>(form, impl_.get()));
        w = impl_->windows.back().get();
    }
    if (modal) impl_->modal.push_back(&form);
    impl_->Show(*w, modal);
}

void QtPerson::FormClosed(TCustomForm& form, int) {
    impl_->modal.erase(std::remove(impl_->modal.begin(), impl_->modal.end(), &form), impl_->modal.end());
    if (FormView* w = impl_->Find(&form)) w->Window()->hide();
}

// Runs at most one round, so the caller repeats it until ModalResult is set. A result already set
// returns at once, without waiting for an event.
void QtPerson::RunModal(TCustomForm& form) {
    if (form.ModalResult != mrNone) return;
    impl_->Round();
}

void QtPerson::RunUntilClosed() {
    // Modal forms do not count: the loop ends when no visible non-modal form is left.
    auto shown = [this] {
        for (auto& w : impl_->windows)
            if (w->Form().Visible() && !w->Form().Modal()) return true;
        return false;
    };
    while (shown()) {
        impl_->Round();
        Application.ProcessMessages();
    }
    // The last round may have closed a form after its windows were synced; this hides that window.
    impl_->SyncAll();
}

// May be called from within the form's own input handler, so the view is detached from the form
// now but freed later by Sweep.
void QtPerson::FormDestroyed(TCustomForm* form) {
    impl_->modal.erase(std::remove(impl_->modal.begin(), impl_->modal.end(), form), impl_->modal.end());
    auto& ws = impl_->windows;
    auto it = std::find_if(ws.begin(), ws.end(), [form](auto& w) { return &w->Form() == form; });
    if (it == ws.end()) return;
    (*it)->Detach();
    impl_->going.push_back(std::move(*it));
    ws.erase(it);
}

TMsgDlgBtn QtPerson::ShowMessageBox(MessageRecord rec) {
    // The windows behind the dialog show the model's current state while it is open; the other
    // dialogs do the same.
    impl_->SyncAll();
    return qtview::RunMessageBox(rec);
}

bool QtPerson::FileDialog(DialogRecord rec, std::string& path) {
    impl_->SyncAll();
    return qtview::RunFileDialog(rec, path);
}

bool QtPerson::PrintDialog(DialogRecord rec, int& copies) {
    impl_->SyncAll();
    return qtview::RunPrintDialog(rec, copies);
}

bool QtPerson::InputDialog(DialogRecord rec, std::string& value) {
    impl_->SyncAll();
    return qtview::RunInputDialog(rec, value);
}

bool QtPerson::SetupDialog(DialogRecord rec, std::string& settings) {
    impl_->SyncAll();
    return qtview::RunSetupDialog(rec, settings);
}

void QtPerson::Preview(PreviewRecord rec, const PreviewSaver& saver) {
    impl_->SyncAll();
    qtview::RunPreview(rec, saver);
}

void QtPerson::Fail(const std::string& what) { throw EUiScriptFailure(what); }

namespace qtview {

QWidget* WindowOf(QtPerson& person, const TCustomForm& form) {
    FormView* w = person.Internals().Find(&form);
    return w ? w->Window() : nullptr;
}

// Gives nullptr if any step fails: a control without a form, a form without a window, or a control
// without a view.
QWidget* WidgetOf(QtPerson& person, const TControl& control) {
    TCustomForm* form = control.ParentForm();
    FormView* w = form ? person.Internals().Find(form) : nullptr;
    ControlView* v = w ? w->ViewOf(&control) : nullptr;
    return v ? v->Widget() : nullptr;
}

QWidget* FocusWidgetOf(QtPerson& person, const TControl& control) {
    TCustomForm* form = control.ParentForm();
    FormView* w = form ? person.Internals().Find(form) : nullptr;
    ControlView* v = w ? w->ViewOf(&control) : nullptr;
    return v ? v->FocusWidget() : nullptr;
}

void SyncWindows(QtPerson& person) { person.Internals().SyncAll(); }

}  // namespace qtview

}  // namespace vorna
