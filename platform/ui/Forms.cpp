// Forms (show, modal loop under the driver, close protocol, focus and keys) and the application
// object with its exception hook.
#include "platform/ui/Forms.h"

#include <poll.h>

#include <algorithm>

#include "platform/base/SysUtils.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

// Screen is defined first so that it outlives the application's forms at exit.
TScreen Screen;
TApplication Application;

// ---------------------------------------------------------------- TCustomForm

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner), alive_(std::make_shared<bool>(true)) {
    // A form starts hidden: Show returns at once for a visible form and ShowModal raises for one.
    SetVisible(false);
    Color = clBtnFace;
    Screen.forms_.push_back(this);
}

// The alive_ flag falls before anything else is torn down. A ShowModal of this form still on the
// stack holds its own share of the flag, so it can tell that the form is gone without reading a
// member.
TCustomForm::~TCustomForm() {
    destroyed_ = true;
    *alive_ = false;
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (const EUiScriptFailure&) {
            // a destructor cannot pass a failure on; the driver has recorded it
        } catch (...) {
            Application.HandleException(this, std::current_exception());
        }
    }
    if (ScreenUser* u = CurrentScreenUser()) u->FormDestroyed(this);
    // The components go first: their destructors still find this form alive.
    DestroyComponents();
    activeControl_ = nullptr;
    // A form deleted directly may still be queued by Release; left in the queue, it would be
    // deleted a second time by the next ProcessMessages.
    Application.CancelRelease(this);
    auto& forms = Screen.forms_;
    forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    // Both globals are plain pointers that do not own the form, so they are cleared here rather
    // than left pointing at freed memory.
    if (Screen.ActiveForm == this) Screen.ActiveForm = nullptr;
    if (Application.MainForm == this) Application.MainForm = nullptr;
}

void TCustomForm::DoCreate() {
    DispatchEvent(this, [this] { if (OnCreate) OnCreate(this); });
}

// OnActivate runs before the default focus is chosen, so a handler that sets the active control
// keeps its choice. Otherwise the first tab stop gets the focus; a form without one stays without
// an active control.
void TCustomForm::Activate() {
    active_ = true;
    Screen.ActiveForm = this;
    if (OnActivate) OnActivate(this);
    if (!activeControl_) {
        std::vector<TControl*> order = TabOrderList(true);
        if (!order.empty()) SetActiveControl(order.front());
    }
}

void TCustomForm::Show() {
    DispatchEvent(this, [this] {
        // Showing a visible form again runs neither OnShow nor OnActivate.
        if (Visible()) return;
        SetVisible(true);
        // ShowModal sets modal_ before it calls Show, so the user is told here which kind of
        // showing this is, ahead of the form's own OnShow.
        if (ScreenUser* u = CurrentScreenUser()) u->FormShown(*this, modal_);
        if (OnShow) OnShow(this);
        Activate();
    });
}

// Each pass first looks at ModalResult, then gives the user a round. A result set in OnShow
// therefore closes the form before the user acts at all, and a result set during a round is
// handled at the top of the next pass.
TModalResult TCustomForm::ShowModal() {
    // Both checks come before any member changes, so a call that raises here leaves ModalResult
    // and modal_ as they were.
    if (Visible() || modal_) throw Exception("Cannot make a visible window modal");
    ScreenUser& user = RequireScreenUser("o formulário modal " + (Name().empty() ? ClassName() : Name()));
    std::shared_ptr<bool> alive = alive_;
    ModalResult = mrNone;
    modal_ = true;
    // Clears modal_ on each way out, exceptions included, but only while the form exists; writing
    // to f after its destructor ran would touch freed memory.
    struct Unmodal {
        TCustomForm* f;
        std::shared_ptr<bool> alive;
        ~Unmodal() { if (*alive) f->modal_ = false; }
    } unmodal{this, alive};
    RunAsMessageLoop([&] {
        Show();
        // The loop: the user's rounds until the form closes itself.
        while (*alive) {
            if (ModalResult != mrNone) {
                bool closed = false;
                // OnCloseQuery or OnClose may destroy the form, so the flag is read again before
                // any member is used.
                DispatchEvent(this, [&] { closed = CloseModal(); });
                if (!*alive) break;
                if (closed) break;
                // The close was refused. Without this reset the next pass would ask to close again
                // before the user had a round to change anything.
                ModalResult = mrNone;
            }
            user.RunModal(*this);
            // This deletes forms queued by Release, possibly this one, hence the check that
            // follows.
            Application.ProcessMessages();
            if (!*alive) break;
            // A form hidden without a result counts as cancelled; the next pass still takes it
            // through CloseModal, where the close can be refused.
            if (ModalResult == mrNone && !Visible()) ModalResult = mrCancel;
        }
    });
    if (!*alive) user.Fail("A modal form was freed during its own modal loop");
    user.FormClosed(*this, ModalResult);
    return ModalResult;
}

// Returns false when OnCloseQuery refuses or OnClose answers caNone, and the form then stays as it
// is. ModalResult is left to ShowModal, which resets it after a refusal.
bool TCustomForm::CloseModal() {
    if (!CloseQuery()) return false;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    if (action == TCloseAction::caNone) return false;
    SetVisible(false);
    active_ = false;
    // The deletion is only queued, so the form still exists when ShowModal reads ModalResult to
    // return it.
    if (action == TCloseAction::caFree) Release();
    return true;
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // A modal form only records the result here. Its loop in ShowModal then runs the close events
    // through CloseModal; running them here too would ask the user twice.
    if (modal_) {
        ModalResult = mrCancel;
        return;
    }
    DispatchEvent(this, [this] {
        if (!CloseQuery()) return;
        TCloseAction action = TCloseAction::caHide;
        if (OnClose) OnClose(this, action);
        if (action == TCloseAction::caNone) return;
        // Reached only once both events have let the close through, so a refused close of the main
        // form does not end the application.
        if (Application.MainForm == this) Application.Terminate();
        SetVisible(false);
        active_ = false;
        // Close is often called from a handler of a control on this very form; deleting at once
        // would destroy objects whose methods are still running.
        if (action == TCloseAction::caFree) Release();
    });
}

void TCustomForm::Release() { Application.ReleaseLater(this); }

void TCustomForm::ControlGone(TControl* c) {
    if (activeControl_ == c) activeControl_ = nullptr;
}

void TCustomForm::SetActiveControl(TControl* control) {
    // An OnExit that moves the focus itself (to another control, or back to its own) decides
    // where it goes: the move it interrupts is dropped, and its own OnExit does not run again.
    if (exiting_) {
        redirect_ = control;
        redirected_ = true;
        return;
    }
    // Focusing the control that already has the focus runs no OnExit or OnEnter.
    if (control == activeControl_) return;
    // The old control's OnExit may refuse the move by raising; the focus then stays, unless the
    // refusal sent it to another control itself (the field to fill first), which it then reaches.
    if (activeControl_) {
        struct Saida {
            bool& exiting;
            ~Saida() { exiting = false; }
        } saida{exiting_};
        exiting_ = true;
        redirected_ = false;
        try {
            activeControl_->DoExit();
        } catch (...) {
            // Cleared before DoEnter below; while it is set, a focus move made by that OnEnter
            // would only be recorded, not carried out.
            exiting_ = false;
            // For example, the focus goes from A to B, and A's OnExit focuses C and raises: C
            // becomes active and gets its DoEnter, B gets nothing, and the exception still reaches
            // the caller.
            if (redirected_ && redirect_ && redirect_ != activeControl_) {
                activeControl_ = redirect_;
                redirect_->DoEnter();
            }
            throw;
        }
        exiting_ = false;
        // The separate flag is needed because redirect_ may be null, which is a request to leave
        // no control focused.
        if (redirected_) control = redirect_;
        // The handler sent the focus back to its own control, which never lost it, so no OnEnter
        // runs.
        if (control == activeControl_) return;
    }
    // Set before DoEnter, so that a handler that moves the focus again starts from the new control
    // and runs its OnExit.
    activeControl_ = control;
    if (control) control->DoEnter();
}

namespace {
// Walks depth first along each parent's TabList, so a container's children take its place in the
// order. A hidden or disabled container leaves out its whole subtree, and controls that are not
// windowed are passed over.
void CollectTabOrder(const TWinControl& parent, bool checkTabStop, std::vector<TControl*>& out) {
    for (TControl* c : parent.TabList()) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || !w->Visible() || !w->Enabled()) continue;
        // Containers (panels, group boxes, pages) pass the focus on to their children.
        if (w->ControlCount() > 0) CollectTabOrder(*w, checkTabStop, out);
        else if (w->CanFocus() && (!checkTabStop || w->TabStop)) out.push_back(w);
    }
}
}  // namespace

std::vector<TControl*> TCustomForm::TabOrderList(bool checkTabStop) const {
    std::vector<TControl*> out;
    CollectTabOrder(*this, checkTabStop, out);
    return out;
}

void TCustomForm::SelectNext(TControl* current, bool forward, bool checkTabStop) {
    std::vector<TControl*> order = TabOrderList(checkTabStop);
    // An empty order would make the modulo below divide by zero.
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), current);
    size_t n = order.size();
    size_t pos;
    // A control outside the order, or null, starts at the first entry going forward and at the
    // last going back.
    if (it == order.end()) pos = forward ? 0 : n - 1;
    else {
        size_t i = static_cast<size_t>(it - order.begin());
        // With n = 3, forward from 2 gives 3 % 3 = 0, and back from 0 gives (0 + 3 - 1) % 3 = 2.
        // Adding n first keeps the unsigned index from wrapping below zero.
        pos = forward ? (i + 1) % n : (i + n - 1) % n;
    }
    SetActiveControl(order[pos]);
}

// The nearest owner wins: popup menus from the target outwards, then OnShortCut, then the main
// menu. The first one to accept ends the search, and PressKey then drops the key.
bool TCustomForm::TryShortCut(TControl* target, TShortCut sc) {
    for (TControl* c = target; c; c = c->Parent())
        if (c->PopupMenu && c->PopupMenu->IsShortCut(sc)) return true;
    if (PopupMenu && target != this && PopupMenu->IsShortCut(sc)) return true;
    bool handled = false;
    if (OnShortCut) OnShortCut(sc, handled);
    if (handled) return true;
    return Menu && Menu->IsShortCut(sc);
}

bool TCustomForm::TryDialogKey(TControl* target, unsigned short key, TShiftState shift) {
    // A control that wants the key for itself keeps it from moving the focus or pressing a button;
    // PressKey goes on to deliver it as an ordinary key.
    if (target && target->WantsKey(key)) return false;
    if (key == VK_TAB) {
        SelectNext(target, !(shift & ssShift), true);
        // Tab is used up even when the form has no tab stop to go to.
        return true;
    }
    if (key != VK_RETURN && key != VK_ESCAPE) return false;
    // The focused button takes Enter; else the default button Enter, the cancel button Esc.
    if (target && target->DialogKey(key, true)) return true;
    for (TControl* c : ComponentsOf<TControl>())
        if (c != target && c->Showing() && c->DialogKey(key, false)) return true;
    return false;
}

// Each stage can end the key's path: short cuts, dialog keys, then the containers between the
// control and the form. Only a key that none of them takes reaches KeyDown and KeyPress.
void TCustomForm::PressKey(unsigned short key, TShiftState shift) {
    DispatchEvent(this, [&] {
        TControl* target = activeControl_ ? activeControl_ : this;
        if (TryShortCut(target, ShortCut(key, shift))) return;
        if (TryDialogKey(activeControl_, key, shift)) return;
        if (target != this)
            for (TWinControl* p = target->Parent(); p && p != this; p = p->Parent())
                if (p->ChildKey(target, key, shift)) return;
        // The handlers work on a copy. An OnKeyDown of the form that sets it to 0 keeps the key
        // from the control's KeyDown, but the character below still comes from the original key.
        unsigned short k = key;
        if (KeyPreview && target != this && OnKeyDown) OnKeyDown(this, k, shift);
        if (k != 0) target->KeyDown(k, shift);
        char ch = KeyToChar(key, shift);
        if (ch != 0) {
            // KeyDown may have moved the focus, so the target is looked up again and the character
            // goes to the control that is active now.
            target = activeControl_ ? activeControl_ : this;
            if (KeyPreview && target != this && OnKeyPress) OnKeyPress(this, ch);
            if (ch != 0) target->KeyPress(ch);
        }
    });
}

void TCustomForm::TypeChar(char c) {
    DispatchEvent(this, [&] {
        TControl* target = activeControl_ ? activeControl_ : this;
        if (KeyPreview && target != this && OnKeyPress) OnKeyPress(this, c);
        // Tested after the form's handler, which can swallow the character by setting it to 0.
        if (c != 0) target->KeyPress(c);
    });
}

// ---------------------------------------------------------------- TApplication

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
    // Done here and not left to the base class: the destructors of the owned forms use MainForm
    // and released_, which are gone by the time the base destructor runs.
    DestroyComponents();
    released_.clear();
}

void TApplication::HandleException(TObject* sender, std::exception_ptr error) {
    try {
        // Rethrown so that the catch clauses can sort it by type.
        std::rethrow_exception(error);
    } catch (const EUiScriptFailure&) {
        // A script failure goes on to the caller and reaches neither OnException nor a message
        // box.
        throw;
    } catch (const EAbort&) {
        // the silent abort: the message (if any) was shown before it was raised
    } catch (const Exception& e) {
        if (OnException) OnException(sender, e);
        else ShowException(e);
    } catch (const std::exception& e) {
        // Wrapped because OnException and ShowException take an Exception.
        Exception wrapped(e.what());
        if (OnException) OnException(sender, wrapped);
        else ShowException(wrapped);
    }
}

void TApplication::ShowException(const Exception& e) {
    MessageBox(e.Message(), Title, MB_OK | MB_ICONERROR);
}

namespace {
TMsgDlgType IconOfFlags(unsigned flags) {
    // The icon sits in the second hex digit and the buttons in the lowest. MB_YESNO |
    // MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124: masked with 0xF0 it gives 0x20, a confirmation,
    // and with 0x0F it gives 4, Yes and No. The 0x100 falls outside both masks.
    switch (flags & 0xF0) {
        case MB_ICONERROR: return mtError;
        case MB_ICONQUESTION: return mtConfirmation;
        case MB_ICONWARNING: return mtWarning;
        case MB_ICONINFORMATION: return mtInformation;
        default: return mtCustom;
    }
}
TMsgDlgButtons ButtonsOfFlags(unsigned flags) {
    switch (flags & 0x0F) {
        case MB_OKCANCEL: return {mbOK, mbCancel};
        case MB_ABORTRETRYIGNORE: return {mbAbort, mbRetry, mbIgnore};
        case MB_YESNOCANCEL: return {mbYes, mbNo, mbCancel};
        case MB_YESNO: return {mbYes, mbNo};
        case MB_RETRYCANCEL: return {mbRetry, mbCancel};
        default: return {mbOK};
    }
}
}  // namespace

int TApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MessageRecord rec;
    rec.kind = "MessageBox";
    rec.caption = caption;
    rec.text = text;
    rec.icon = IconOfFlags(flags);
    rec.buttons = ButtonsOfFlags(flags);
    ScreenUser& u = RequireScreenUser("a caixa de mensagem \"" + text + "\"");
    return ModalResultOf(u.ShowMessageBox(std::move(rec)));   // IDOK.. equal mrOk..
}

void TApplication::ProcessMessages() {
    ++processCount_;
    std::vector<TCustomForm*> now;
    // Each form's destructor calls CancelRelease, which erases from released_, so the loop must
    // not walk that list itself. A form released during the loop waits for the next call.
    now.swap(released_);
    for (TCustomForm* f : now) delete f;
    PollReadables();
}

// Held by shared_ptr, so a round in progress can still read an entry that has left readables_;
// removed tells it to skip that entry, and busy keeps a running handler from being entered again.
struct TApplication::Readable {
    int fd;
    std::function<void()> handler;
    bool removed = false;
    bool busy = false;
};

void TApplication::AddReadable(int fd, std::function<void()> handler) {
    // Keeps one entry per descriptor. The replaced entry is marked removed, so a round already
    // under way does not run the old handler.
    RemoveReadable(fd);
    readables_.push_back(std::make_shared<Readable>(Readable{fd, std::move(handler)}));
}

void TApplication::RemoveReadable(int fd) {
    for (auto it = readables_.begin(); it != readables_.end(); ++it)
        if ((*it)->fd == fd) {
            (*it)->removed = true;
            readables_.erase(it);
            return;
        }
}

bool TApplication::IsReadable(int fd) const {
    return std::any_of(readables_.begin(), readables_.end(), [fd](const auto& r) { return r->fd == fd; });
}

bool TApplication::PollReadables() {
    // A handler may add or remove descriptors (a port closed by its own handler): the round works
    // on a copy, and an entry removed meanwhile is skipped.
    std::vector<std::shared_ptr<Readable>> round;
    std::vector<pollfd> fds;
    for (const auto& r : readables_) {
        // A handler that calls ProcessMessages comes back here while its own entry is busy; that
        // entry is left out, and the other descriptors are still served.
        if (r->busy) continue;
        round.push_back(r);
        // Pushed in step with round, so fds[i] always belongs to round[i].
        fds.push_back(pollfd{r->fd, POLLIN, 0});
    }
    if (fds.empty()) return false;
    // A timeout of 0 makes poll return at once. A result of 0 (nothing ready) and a negative one
    // (an error) both end the round with no handler run.
    int n = ::poll(fds.data(), fds.size(), 0);
    if (n <= 0) return false;
    bool ran = false;
    for (size_t i = 0; i < round.size(); ++i) {
        Readable& r = *round[i];
        // Any event counts, not just POLLIN: poll also reports hang-ups and errors unasked, and
        // the handler has to hear of those too.
        if (fds[i].revents == 0 || r.removed || r.busy) continue;
        // Holds its own share of the entry, so a handler that removes its descriptor does not free
        // it midway, and clears busy even when an exception passes.
        struct Busy {
            std::shared_ptr<Readable> r;
            Busy(std::shared_ptr<Readable> p) : r(std::move(p)) { r->busy = true; }
            ~Busy() { r->busy = false; }
        } busy(round[i]);
        std::function<void()> handler = r.handler;
        ran = true;
        DispatchEvent(this, handler);
    }
    return ran;
}

void TApplication::ReleaseLater(TCustomForm* form) {
    // Queued once however often it is released, for instance by Release and then caFree, since
    // each queued pointer is deleted.
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
}

void TApplication::CancelRelease(TCustomForm* form) {
    released_.erase(std::remove(released_.begin(), released_.end(), form), released_.end());
}

}  // namespace vorna
