// Who sits at the screen. The platform asks this one interface for everything only a user does:
// a modal form's loop, message boxes, file, print, input and setup dialogs, report previews. Two
// kinds sit there: the scripted user (UiDriver: tests and the demo) and a person (the Qt view of
// platform/ui/qt/). Creating one makes it the current user; destroying it gives the previous one
// back. With none, whatever needs a user fails at once (EUiScriptFailure) naming what it was.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/DialogTypes.h"

namespace vorna {

class TCustomForm;

// A screen that found nobody to answer it, or a scripted run that went wrong. Deliberately not a
// vorna::Exception, so that no screen's exception handler takes it for an error of its own.
class EUiScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PreviewPage {
    int width = 0, height = 0;
    std::vector<unsigned char> png;
};
struct PreviewRecord {
    std::string caption;
    std::vector<PreviewPage> pages;
};
// Writes the previewed pages as one PDF file; handed over by the report layer with the preview.
using PreviewSaver = std::function<void(const std::string& pdfFile)>;

struct MessageRecord {
    std::string kind;      // "MessageDlg", "MessageBox", "ShowMessage"
    std::string caption;
    std::string text;
    TMsgDlgType icon = mtCustom;
    TMsgDlgButtons buttons;
    TMsgDlgBtn answer = mbOK;
    std::string form;      // the modal form it was shown over, if any
};

struct DialogRecord {
    std::string kind;      // "Open", "Save", "Print", "Input", "Setup"
    std::string caption;
    std::string prompt;    // filter for file dialogs, prompt for input boxes
    std::string initial;   // initial file name, input value or settings ("Name=value;...")
    bool accepted = false;
    std::string answer;    // file name, text entered or settings changed
};

class ScreenUser {
public:
    ScreenUser();            // becomes the current user
    virtual ~ScreenUser();   // gives the previous one back
    ScreenUser(const ScreenUser&) = delete;
    ScreenUser& operator=(const ScreenUser&) = delete;

    // A form became visible (modal: by ShowModal, whose loop follows).
    virtual void FormShown(TCustomForm& form, bool modal) = 0;
    // A modal form's loop ended with its result.
    virtual void FormClosed(TCustomForm& form, int modalResult) = 0;
    // One round of a modal form's loop: the user does something (or the form's input arrives);
    // the loop calls it again until the form has a modal result.
    virtual void RunModal(TCustomForm& form) = 0;
    // A form is being freed; its components still exist.
    virtual void FormDestroyed(TCustomForm* form) = 0;
    virtual TMsgDlgBtn ShowMessageBox(MessageRecord rec) = 0;
    virtual bool FileDialog(DialogRecord rec, std::string& path) = 0;
    // copies: the copies asked for, and those the user chose when accepted.
    virtual bool PrintDialog(DialogRecord rec, int& copies) = 0;
    virtual bool InputDialog(DialogRecord rec, std::string& value) = 0;
    // True when accepted; settings then holds the settings changed (may be empty).
    virtual bool SetupDialog(DialogRecord rec, std::string& settings) = 0;
    virtual void Preview(PreviewRecord rec, const PreviewSaver& saver) = 0;
    // A screen that went wrong in a way only the user's side can report (a modal form freed in
    // its own loop): raises, and never returns.
    [[noreturn]] virtual void Fail(const std::string& what) = 0;

protected:
    // The user that was current when this one came, and is again when it goes.
    ScreenUser* Previous() const { return previous_; }

private:
    ScreenUser* previous_;
};

// The current user, or nullptr.
ScreenUser* CurrentScreenUser();
// The current user; fails clearly (EUiScriptFailure) naming what needed a user when none is.
ScreenUser& RequireScreenUser(const std::string& what);

// Shows a report preview to the current user.
void UiPreview(PreviewRecord rec, const PreviewSaver& saver = {});

}  // namespace vorna
