// A small screen shaped like the library's single forms: two edits, an OK button, an exit button
// with a pop-up menu item on Esc, KeyPreview and the Enter rule (Enter moves to the next control).
#pragma once
#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"

namespace vorna::test {

// The handlers write to log, so a test can compare the exact order of events. With enterRule false
// the form has no key handler, which shows how the controls treat Enter by themselves.
class TSampleForm : public TForm {
    VORNA_CLASS(TSampleForm, TForm)
public:
    explicit TSampleForm(TComponent* owner, bool enterRule = true) : TForm(owner) {
        SetName("F_Sample");
        SetCaption("Amostra");
        // Lets the form's OnKeyPress see a key before the focused control does; the Enter rule
        // depends on it.
        KeyPreview = true;
        Edit1 = CreateComponent<TEdit>(this, "Edit1", this);
        Edit2 = CreateComponent<TEdit>(this, "Edit2", this);
        B_OK = CreateComponent<TButton>(this, "B_OK", this);
        B_OK->ModalResult = mrOk;
        B_Sair = CreateComponent<TSpeedButton>(this, "B_Sair", this);
        B_Sair->SetCaption("&Sair");
        PopupMenu1 = CreateComponent<TPopupMenu>(this, "PopupMenu1");
        Sair1 = CreateComponent<TMenuItem>(this, "Sair1");
        Sair1->Caption = "&Sair";
        PopupMenu1->Items().Add(Sair1);
        PopupMenu = PopupMenu1;
        B_Sair->OnClick = [this](TObject*) { log.push_back("B_SairClick"); Close(); };
        // Goes through the button's Click, so the log shows "Sair1Click" and then "B_SairClick"
        // before the form closes.
        Sair1->OnClick = [this](TObject*) { log.push_back("Sair1Click"); B_Sair->Click(); };
        if (enterRule)
            OnKeyPress = [this](TObject*, char& key) {
                // Logged before the key is cleared, so Enter appears as 13 and not as 0.
                log.push_back("FormKeyPress " + std::to_string(int(key)));
                if (key == 13) {
                    // The key is passed by reference; zeroing it keeps Enter from also reaching
                    // the edit.
                    key = 0;
                    SelectNext(ActiveControl(), true, true);
                }
            };
        for (TEdit* e : {Edit1, Edit2}) {
            e->OnEnter = [this](TObject* s) { log.push_back("enter " + static_cast<TComponent*>(s)->Name()); };
            e->OnExit = [this](TObject* s) { log.push_back("exit " + static_cast<TComponent*>(s)->Name()); };
        }
    }
    TEdit* Edit1;
    TEdit* Edit2;
    TButton* B_OK;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Sair1;
    // Entries in the order the events happened.
    std::vector<std::string> log;
};

}  // namespace vorna::test
