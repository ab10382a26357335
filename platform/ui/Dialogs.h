// The platform's dialogs: message dialogs, input boxes and the file and print dialogs. Each goes
// to the current user at the screen (ScreenUser.h): a script records it and gives its answer, a
// person sees a real dialog.
#pragma once
#include <string>

#include "platform/base/Classes.h"
#include "platform/ui/DialogTypes.h"

namespace vorna {

// The dialog with the icon kind's own caption ("Aviso", "Erro", "Informação", "Confirmação");
// returns the modal result of the button chosen (mrYes, mrNo, mrOk...).
int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// The same with a caption of the caller's.
int MessageDlgCaption(const std::string& caption, const std::string& msg, TMsgDlgType type,
                      TMsgDlgButtons buttons);
// An OK box captioned with the application title.
void ShowMessage(const std::string& msg);
// The entered text, or the default when cancelled.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
// True when confirmed; value holds the text entered then.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);

const char* MsgDlgCaption(TMsgDlgType type);

// The data controls' question before they delete the current record (the navigator's delete
// button, the grid's Ctrl+Delete); true when the user confirms.
bool ConfirmRecordDelete();

class TOpenDialog : public TComponent {
    VORNA_CLASS(TOpenDialog, TComponent)
public:
    using TComponent::TComponent;
    std::string FileName, Filter, InitialDir, DefaultExt, Title;
    int FilterIndex = 1;
    unsigned Options = 0;
    // True when the user chose a file (FileName then holds it).
    virtual bool Execute();

protected:
    virtual const char* Kind() const { return "Open"; }
};

class TSaveDialog : public TOpenDialog {
    VORNA_CLASS(TSaveDialog, TOpenDialog)
public:
    using TOpenDialog::TOpenDialog;

protected:
    const char* Kind() const override { return "Save"; }
};

class TPrintDialog : public TComponent {
    VORNA_CLASS(TPrintDialog, TComponent)
public:
    using TComponent::TComponent;
    int Copies = 1;
    int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;
    bool Execute();
};

}  // namespace vorna
