// The scripted user. A test or the demo installs a UiDriver (it becomes the current user at the
// screen for its lifetime, see ScreenUser.h) with a script: a list of steps run in order. A form
// shown modally runs the form steps against itself until its ModalResult is set; a message box,
// dialog or preview takes the next step as its answer. Everything shown is recorded. A message
// box or dialog that the script does not expect, or a modal form with no step left, fails at once
// with the trail of what was shown: a script never hangs.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/DialogTypes.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

class TCustomForm;
class TControl;

// What a control showed when the script looked at it (Look): a grid's visible columns (their
// captions and fields) and the text of each cell, row by row as the grid lists them; any other
// control's text; whether it was visible.
struct SeenRecord {
    std::string form;      // the modal form it was on
    std::string formCaption;
    std::string control;
    bool visible = true;
    std::vector<std::string> captions;
    std::vector<std::string> fields;
    std::vector<std::vector<std::string>> rows;
    std::string text;
    // The column of that caption or field, or -1.
    int Column(const std::string& captionOrField) const;
    // The text of a cell by its column's caption or field; "" when there is no such cell.
    std::string Cell(size_t row, const std::string& captionOrField) const;
};

// A form step as a watcher sees it: what it does, the control it acts on (the menu item, the
// form expected) and the text, item, row or key it gives; `text` as the trail writes it.
struct UiStep {
    enum Kind {
        kSetText, kTypeText, kFocus, kPressKey, kClick, kDblClick, kCheck, kUncheck, kSelectItem, kSelectRow,
        kClickCell, kClickTitle, kMoveColumn, kLook, kClickMenu, kClose, kExpectForm, kDo
    };
    Kind kind = kDo;
    std::string control;
    std::string value;
    std::string text;
};

// Someone looking over a scripted user's shoulder (the demo's pictures of its screens): told of
// every modal form shown (at its loop's first round, once its OnShow ran; with the modal form it
// came over, if any), every form step before it runs and once it ran,
// every message box once answered (with the modal form it came over) and every modal form closed.
// A watcher sees the forms while they exist; it keeps none of them.
class UiWatcher {
public:
    virtual ~UiWatcher() = default;
    virtual void ModalShown(TCustomForm& form, TCustomForm* below) = 0;
    virtual void StepAbout(TCustomForm& form, const UiStep& step) = 0;
    virtual void StepRun(TCustomForm& form, const UiStep& step) = 0;
    virtual void MessageAnswered(const MessageRecord& message, TCustomForm* over) = 0;
    virtual void ModalClosed(TCustomForm& form) = 0;
};

class UiDriver : public ScreenUser {
public:
    using FormAction = std::function<void(TCustomForm& form)>;

    // Becomes the current user; when the user it comes over is a scripted one, it is watched by
    // that one's watcher (a job's script inside a watched run is watched too).
    UiDriver();
    ~UiDriver() override;   // gives the previous one back

    // The watcher of this user and of every scripted user made while it is current; nullptr: none.
    void Watch(UiWatcher* watcher) { watcher_ = watcher; }

    // ---- script: form steps (run against the innermost modal form)
    UiDriver& SetText(const std::string& control, const std::string& text);
    UiDriver& TypeText(const std::string& control, const std::string& text);
    UiDriver& Focus(const std::string& control);
    UiDriver& PressKey(unsigned short key, TShiftState shift = ssNone);
    UiDriver& Click(const std::string& control);
    UiDriver& DblClick(const std::string& control);
    UiDriver& Check(const std::string& control, bool checked = true);
    UiDriver& SelectItem(const std::string& control, int index);
    UiDriver& SelectItem(const std::string& control, const std::string& itemText);
    // Ctrl adds the row to a multi-select grid's selection; a plain select replaces it.
    UiDriver& SelectRow(const std::string& grid, int row, TShiftState shift = ssNone);
    // A click in a grid's cell (visible column index): a check-box cell toggles.
    UiDriver& ClickCell(const std::string& grid, int row, int column);
    UiDriver& ClickTitle(const std::string& grid, int column);
    // Drags a column's title (visible index) to another place among the visible columns; a grid
    // that does not let its columns move leaves them (and beeps).
    UiDriver& MoveColumn(const std::string& grid, int from, int to);
    // A grid's row found by what it shows: the first row whose cell in `column` (a visible
    // column's caption or field) reads `text`, selected as SelectRow does; or its cell in
    // `cellColumn` clicked as ClickCell does.
    UiDriver& SelectRowWith(const std::string& grid, const std::string& column, const std::string& text,
                            TShiftState shift = ssNone);
    UiDriver& ClickCellWith(const std::string& grid, const std::string& column, const std::string& text,
                            const std::string& cellColumn);
    // Reads what the control shows into the record (Seen): a grid's cells, another control's text.
    UiDriver& Look(const std::string& control);
    UiDriver& ClickMenu(const std::string& menuItem);
    UiDriver& Close(int modalResult);
    UiDriver& ExpectForm(const std::string& nameOrClass);
    UiDriver& Do(const std::string& description, FormAction action);
    // ---- script: answers
    UiDriver& AnswerMessage(TMsgDlgBtn button, const std::string& expectedText = "");
    UiDriver& AnswerFileDialog(const std::string& path);
    UiDriver& CancelFileDialog();
    UiDriver& AnswerPrintDialog(bool ok = true);
    UiDriver& AnswerInput(const std::string& text);
    UiDriver& CancelInput();
    // A device's setup dialog (a serial port's): accepted with the settings it shows, or with
    // some changed ("BaudRate=9600;Parity=Even"), or cancelled.
    UiDriver& AnswerSetupDialog(const std::string& settings = "");
    UiDriver& CancelSetupDialog();
    UiDriver& ClosePreview();
    // Saves the preview's pages as a PDF file, then closes it.
    UiDriver& SavePreview(const std::string& pdfFile);
    // Unattended runs (the demo): once the script has no step left, every message box is
    // answered with `button` (with its first button when it offers no such one), file, input and
    // print dialogs are cancelled and previews closed; `preview`, when given, sees each preview
    // first, with its saver when it has one. Everything is still recorded.
    using PreviewAction = std::function<void(const PreviewRecord&, const PreviewSaver&)>;
    UiDriver& AnswerRemaining(TMsgDlgBtn button, PreviewAction preview = {});

    // ---- what was shown
    const std::vector<MessageRecord>& Messages() const { return messages_; }
    const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
    const std::vector<PreviewRecord>& Previews() const { return previews_; }
    const std::vector<std::string>& FormsShown() const { return forms_; }
    const std::vector<SeenRecord>& Seen() const { return seen_; }
    // The last record of that control; fails when the script never looked at it.
    const SeenRecord& Seen(const std::string& control) const;
    // Every event in order, one line each.
    std::string Trail() const;
    int StepsLeft() const;
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }

    // ---- called by the layer
    void FormShown(TCustomForm& form, bool modal) override;
    void FormClosed(TCustomForm& form, int modalResult) override;
    // Runs the next step against the modal form; fails when there is none or it is an answer.
    void RunModal(TCustomForm& form) override;
    TMsgDlgBtn ShowMessageBox(MessageRecord rec) override;
    bool FileDialog(DialogRecord rec, std::string& path) override;
    bool PrintDialog(DialogRecord rec, int& copies) override;
    bool InputDialog(DialogRecord rec, std::string& value) override;
    // True when accepted; settings then holds the settings the script changed (may be empty).
    bool SetupDialog(DialogRecord rec, std::string& settings) override;
    void Preview(PreviewRecord rec, const PreviewSaver& saver = {}) override;
    void FormDestroyed(TCustomForm* form) override;
    // Raises EUiScriptFailure with the message and the trail, and remembers it.
    [[noreturn]] void Fail(const std::string& what) override;

    struct Step;

private:
    UiDriver& Add(Step step);
    // The watcher told of a modal form shown, at its loop's first round; forgotten when it goes.
    void Announce(TCustomForm& form);
    void Unannounce(TCustomForm* form);
    UiDriver& AddForm(UiStep::Kind kind, std::string control, std::string value, std::string text, FormAction act);
    UiDriver& AddAnswer(int kind, std::string text, bool accept, std::string value = "");
    // Records a dialog and takes the script's answer to it; the answer text goes to *answer.
    bool Answered(int kind, DialogRecord rec, const std::string& note, const std::string& event, std::string* answer);
    Step* NextStep();
    Step TakeStep(int kind, const std::string& event);
    void Note(const std::string& line) { trail_.push_back(line); }

    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<TCustomForm*> modalStack_;
    std::vector<MessageRecord> messages_;
    std::vector<DialogRecord> dialogs_;
    std::vector<PreviewRecord> previews_;
    std::vector<std::string> forms_;
    std::vector<SeenRecord> seen_;
    std::vector<std::string> trail_;
    std::string failure_;
    bool answerRemaining_ = false;
    TMsgDlgBtn remainingButton_ = mbOK;
    PreviewAction remainingPreview_;
    UiWatcher* watcher_ = nullptr;
    std::vector<std::pair<TCustomForm*, TCustomForm*>> unannounced_;   // modal form shown, the one below
};

// The current user when it is a scripted one, or nullptr.
UiDriver* CurrentUiDriver();
// The current scripted user; fails clearly (EUiScriptFailure) naming what needed a user when
// there is none (or the one at the screen is a person).
UiDriver& RequireUiDriver(const std::string& what);

// A form's component tree: names, classes, captions and values, one component a line.
std::string Dump(const TCustomForm& form);

}  // namespace vorna
