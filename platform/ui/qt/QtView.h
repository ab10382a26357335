// The screens' view: a person at the screen through Qt Widgets. The forms and controls of
// platform/ui/ stay the model; this library draws them as windows and feeds a person's input back
// through the same gestures the scripted user makes (platform/ui/Gestures.h). It is the only code
// that includes Qt: this header names no Qt type, so a host or a test links libvorna-qtview.so and
// includes it without the Qt headers.
//
// Without a display (DISPLAY and WAYLAND_DISPLAY unset, QT_QPA_PLATFORM unset) the view uses Qt's
// offscreen platform: nothing is seen, but pictures are drawn and a test's input events work.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScreenUser.h"

namespace vorna {

class TControl;
class TCustomForm;

// The person at the screen. Creating one makes it the current user (as a UiDriver does); from then
// on every form shown is a window, a modal form's loop waits for the person, and message boxes,
// file, print, input and setup dialogs and report previews are real dialogs. Destroying it closes
// its windows and gives the previous user back.
class QtPerson : public ScreenUser {
public:
    QtPerson();
    ~QtPerson() override;

    // Runs the windows until no form shown without a modal loop is visible any more (at once when
    // none is): how a host shows a non-modal screen to a person.
    void RunUntilClosed();

    void FormShown(TCustomForm& form, bool modal) override;
    void FormClosed(TCustomForm& form, int modalResult) override;
    void RunModal(TCustomForm& form) override;
    void FormDestroyed(TCustomForm* form) override;
    TMsgDlgBtn ShowMessageBox(MessageRecord rec) override;
    bool FileDialog(DialogRecord rec, std::string& path) override;
    bool PrintDialog(DialogRecord rec, int& copies) override;
    bool InputDialog(DialogRecord rec, std::string& value) override;
    bool SetupDialog(DialogRecord rec, std::string& settings) override;
    void Preview(PreviewRecord rec, const PreviewSaver& saver) override;
    [[noreturn]] void Fail(const std::string& what) override;

    struct Impl;
    Impl& Internals() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// A control as the view draws it on its form, for checks of what a person would see.
struct DrawnControl {
    const TControl* control = nullptr;
    const TControl* parent = nullptr;   // the control it sits in (the form for the form's own)
    std::string name, className;
    int left = 0, top = 0, width = 0, height = 0;   // in the form's client area, pixels
    bool visible = false;       // drawn: itself and every container up to the form shown
    bool input = false;         // takes the user's input (edits, lists, choices, buttons, grids)
    std::string caption;        // the caption or text it shows ("&" accelerators removed)
    std::string label;          // the caption of the label the layout placed beside it, if any
    std::vector<std::string> columnTitles;   // grids: the visible columns' titles
};

struct DrawnForm {
    int width = 0, height = 0;  // the window's client area
    std::string caption;
    std::vector<DrawnControl> controls;   // in the order of the control tree
};

// Draws the form as it stands now, laid out at the size it would be shown with (its Width and
// Height when set, else what its controls need), without showing or changing it.
DrawnForm DrawForm(TCustomForm& form);

// Writes that drawing to a PNG file, under a title bar with the form's caption. Raises
// vorna::Exception when the file cannot be written.
void SaveFormPicture(TCustomForm& form, const std::string& pngFile);

// Writes a picture of the message box that `message` describes (caption in its title bar, icon,
// text, buttons); raises as SaveFormPicture does.
void SaveMessagePicture(const MessageRecord& message, const std::string& pngFile);

}  // namespace vorna
