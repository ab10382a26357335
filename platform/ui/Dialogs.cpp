/*
 * Packs each dialog's caption, text and starting value into a record and passes it to the screen
 * user, whose answer becomes the return value. Message boxes turn the chosen button into a modal
 * result through ModalResultOf. The input, file and print dialogs return a bool and hand the
 * entered value back through a reference.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/Forms.h"
#include "platform/ui/ScreenUser.h"

namespace vorna {

namespace {
DialogRecord MakeDialog(std::string kind, std::string caption, std::string prompt, std::string initial) {
    DialogRecord r;
    r.kind = std::move(kind);
    r.caption = std::move(caption);
    r.prompt = std::move(prompt);
    r.initial = std::move(initial);
    return r;
}
}  // namespace

const char* MsgDlgCaption(TMsgDlgType type) {
    switch (type) {
        case mtWarning: return "Aviso";
        case mtError: return "Erro";
        case mtInformation: return "Informação";
        case mtConfirmation: return "Confirmação";
        case mtCustom: break;
    }
    return "";
}

int MessageDlgCaption(const std::string& caption, const std::string& msg, TMsgDlgType type,
                      TMsgDlgButtons buttons) {
    MessageRecord rec;
    rec.kind = "MessageDlg";
    rec.caption = caption;
    rec.text = msg;
    rec.icon = type;
    // An empty set becomes a lone OK, so the box has a button to answer with.
    rec.buttons = buttons.Empty() ? TMsgDlgButtons{mbOK} : buttons;
    ScreenUser& u = RequireScreenUser("a mensagem \"" + msg + "\"");
    return ModalResultOf(u.ShowMessageBox(std::move(rec)));
}

// A custom type has no caption of its own (MsgDlgCaption gives ""), so the application title
// stands in.
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    std::string caption = type == mtCustom ? Application.Title : MsgDlgCaption(type);
    return MessageDlgCaption(caption, msg, type, buttons);
}

// Only OK counts as consent; a result other than mrOk leaves the record alone.
bool ConfirmRecordDelete() { return MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}) == mrOk; }

void ShowMessage(const std::string& msg) {
    MessageRecord rec;
    rec.kind = "ShowMessage";
    rec.caption = Application.Title;
    rec.text = msg;
    rec.buttons = {mbOK};
    RequireScreenUser("a mensagem \"" + msg + "\"").ShowMessageBox(std::move(rec));
}

// The value travels twice: copied into the record as the initial text, and by reference to receive
// the answer.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    DialogRecord rec = MakeDialog("Input", caption, prompt, value);
    return RequireScreenUser("a caixa de entrada \"" + prompt + "\"").InputDialog(std::move(rec), value);
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
    std::string value = defaultValue;
    // The query works on a copy, so text typed before cancelling is dropped and the default comes
    // back.
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool TOpenDialog::Execute() {
    DialogRecord rec = MakeDialog(Kind(), Title, Filter, FileName);
    // The choice lands in a local first, so a cancelled dialog leaves FileName as it was.
    // TSaveDialog runs this same code and differs by its Kind().
    std::string path;
    bool ok = RequireScreenUser(std::string("o diálogo de arquivo ") + Kind()).FileDialog(std::move(rec), path);
    if (ok) FileName = path;
    return ok;
}

bool TPrintDialog::Execute() {
    DialogRecord rec = MakeDialog("Print", "", "", std::to_string(Copies));
    return RequireScreenUser("o diálogo de impressão").PrintDialog(std::move(rec), Copies);
}

}  // namespace vorna
