// Forms and the application object. A form owns its components, keeps the focus and the tab
// order, sees keys first when KeyPreview is on, and runs modally under the current user at the
// screen (ScreenUser.h).
// The application owns the forms created through it, frees them with itself, and is the one
// place where exceptions escaping event handlers end (OnException / HandleException). It also
// watches the descriptors of devices (serial ports) and runs their handlers on this thread.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"

namespace vorna {

class Exception;
class TMenuItem;
class TMainMenu;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
                       mrClose = 11;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poMainFormCenter, poOwnerFormCenter };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;

class TCustomForm : public TWinControl {
    VORNA_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* owner = nullptr);
    ~TCustomForm() override;

    // Shows the form without a modal loop (OnShow, OnActivate).
    void Show();
    // Hands the form to the current user until ModalResult is set; returns it. Virtual, so
    // that a form can check what it needs before it is shown at all.
    virtual TModalResult ShowModal();
    // OnCloseQuery, then OnClose with its action; a modal form ends with mrCancel.
    void Close();
    // Frees the form at the next message processing (caFree does the same).
    void Release();
    bool CloseQuery();

    TModalResult ModalResult = mrNone;
    bool Modal() const { return modal_; }
    bool Active() const { return active_; }
    bool KeyPreview = false;
    TFormStyle FormStyle = TFormStyle::fsNormal;
    TPosition Position = TPosition::poDesigned;
    TWindowState WindowState = TWindowState::wsNormal;
    TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
    TMainMenu* Menu = nullptr;

    TControl* ActiveControl() const { return activeControl_; }
    // Moves the focus (OnExit of the old control, OnEnter of the new one).
    void SetActiveControl(TControl* control);
    // Focus to the next (or previous) control in tab order, wrapping; the form's
    // "select next control" as Enter conventions use it.
    void SelectNext(TControl* current, bool forward = true, bool checkTabStop = true);
    // Every focusable control of the form in tab order, through nested parents.
    std::vector<TControl*> TabOrderList(bool checkTabStop = true) const;

    // A key from the keyboard: short cuts, dialog keys (Tab, Enter on a button or the default
    // button, Esc on the cancel button), then KeyDown and KeyPress, the form first with KeyPreview.
    void PressKey(unsigned short key, TShiftState shift = ssNone);
    // Types one character into the active control (KeyPress path only).
    void TypeChar(char c);

    TNotifyEvent OnCreate, OnDestroy, OnShow, OnHide, OnActivate, OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    std::function<void(TShortCut sc, bool& handled)> OnShortCut;

    // Runs OnCreate; a form class calls it at the end of its constructor once its
    // components exist, as the platform does after loading a form.
    void DoCreate();

    std::string DumpValue() const override { return ""; }

private:
    bool TryShortCut(TControl* target, TShortCut sc);
    bool TryDialogKey(TControl* target, unsigned short key, TShiftState shift);
    bool CloseModal();
    void Activate();
    TControl* activeControl_ = nullptr;
    // While the active control's OnExit runs: a focus move it makes, taken in place of the one
    // that made it run.
    bool exiting_ = false;
    bool redirected_ = false;
    TControl* redirect_ = nullptr;
    bool modal_ = false;
    bool active_ = false;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_;
    friend class TControl;
    void ControlGone(TControl* c);
};

class TForm : public TCustomForm {
    VORNA_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* owner = nullptr) : TCustomForm(owner) {}
};

// Windows-style message box flags and answers for Application.MessageBox.
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
                   MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10,
                   MB_ICONSTOP = 0x10, MB_ICONHAND = 0x10, MB_ICONQUESTION = 0x20,
                   MB_ICONWARNING = 0x30, MB_ICONEXCLAMATION = 0x30,
                   MB_ICONINFORMATION = 0x40, MB_ICONASTERISK = 0x40, MB_DEFBUTTON2 = 0x100;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

using TExceptionEvent = std::function<void(TObject* sender, const Exception& e)>;

class TApplication : public TComponent {
    VORNA_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;

    std::string Title = "Vorna";
    TCustomForm* MainForm = nullptr;
    TExceptionEvent OnException;

    // Creates a form owned by the application.
    template <class T, class... Args> T* CreateForm(Args&&... args) {
        return new T(this, std::forward<Args>(args)...);
    }

    // Called with an exception that escaped an event handler: EAbort is dropped, others go to
    // OnException, or without a hook to ShowException.
    void HandleException(TObject* sender, std::exception_ptr error);
    // The default presentation: the message in an error box captioned with the title.
    void ShowException(const Exception& e);

    // A Windows-style message box through the current user; returns IDOK, IDYES...
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags = MB_OK);

    // Runs what is pending: frees released forms, then runs the handlers of the watched
    // descriptors that have input.
    void ProcessMessages();

    // A descriptor watched for input (or hang-up). Its handler runs on this thread from
    // ProcessMessages and from the scripted user before each form step; it never runs nested in
    // itself, so one input's handling ends before the next starts. Adding a descriptor again
    // replaces its handler.
    void AddReadable(int fd, std::function<void()> handler);
    void RemoveReadable(int fd);
    bool IsReadable(int fd) const;
    // Looks at every watched descriptor once, without waiting, and runs the handlers of those
    // ready; true when one ran.
    bool PollReadables();
    int ProcessMessagesCount() const { return processCount_; }
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    void ResetTerminated() { terminated_ = false; }

    void ReleaseLater(TCustomForm* form);
    void CancelRelease(TCustomForm* form);

private:
    struct Readable;
    std::vector<std::shared_ptr<Readable>> readables_;
    std::vector<TCustomForm*> released_;
    int processCount_ = 0;
    bool terminated_ = false;
};

extern TApplication Application;

constexpr int crDefault = 0, crHourGlass = -11, crSQLWait = -17, crArrow = -2;

class TScreen {
public:
    int Cursor = crDefault;
    TCustomForm* ActiveForm = nullptr;
    // Every form that exists, in creation order.
    const std::vector<TCustomForm*>& Forms() const { return forms_; }
    int FormCount() const { return static_cast<int>(forms_.size()); }

private:
    friend class TCustomForm;
    std::vector<TCustomForm*> forms_;
};

extern TScreen Screen;

// Sets the wait cursor for a scope and restores the one before, also when an error passes.
class TCursorGuard {
public:
    explicit TCursorGuard(int cursor = crHourGlass) : saved_(Screen.Cursor) { Screen.Cursor = cursor; }
    ~TCursorGuard() { Screen.Cursor = saved_; }
    TCursorGuard(const TCursorGuard&) = delete;
    TCursorGuard& operator=(const TCursorGuard&) = delete;

private:
    int saved_;
};

}  // namespace vorna
