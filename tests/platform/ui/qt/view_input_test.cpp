// A person's input through QtTest's key and mouse events on the view's widgets (never by calling
// the handlers): the model's handlers run as they run under a script, in the same order.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Lists.h"
#include "tests/support/qt_person.h"

namespace vorna::test {
namespace {

// The cast is unchecked, so the sender must be a TComponent. Here the handlers that call it hang
// on edits.
std::string NameOf(TObject* s) { return static_cast<TComponent*>(s)->Name(); }

// Two edits and a check box whose every event is logged, an OK (default) and a Cancel button.
class Ficha : public TForm {
public:
    // The controls get their state first and their handlers last, so the radio group's starting
    // index and the captions leave nothing in the log.
    explicit Ficha(TComponent* owner) : TForm(owner) {
        SetName("F_Ficha");
        SetCaption("Ficha");
        Nome = CreateComponent<TEdit>(this, "Nome", this);
        Cidade = CreateComponent<TEdit>(this, "Cidade", this);
        Ativo = CreateComponent<TCheckBox>(this, "Ativo", this);
        Ativo->SetCaption("Ativo");
        Ordem = CreateComponent<TRadioGroup>(this, "Ordem", this);
        Ordem->SetCaption("Ordem");
        for (const char* i : {"Número", "Nome", "Valor"}) Ordem->Items.Add(i);
        Ordem->SetItemIndex(0);
        // Item 2 is the one a click must not choose. Item 0 starts chosen, so a click on item 1 is
        // a real change.
        Ordem->Buttons(2)->SetEnabled(false);
        OK = CreateComponent<TButton>(this, "OK", this);
        OK->SetCaption("OK");
        OK->Default = true;
        OK->ModalResult = mrOk;
        Cancelar = CreateComponent<TButton>(this, "Cancelar", this);
        Cancelar->SetCaption("Cancelar");
        Cancelar->Cancel = true;
        Cancelar->ModalResult = mrCancel;
        // Each handler writes the sender's name, so one set of lambdas serves both edits. The text
        // stands in quotes so that an empty edit still shows, as in exit Nome "".
        for (TEdit* e : {Nome, Cidade}) {
            e->OnEnter = [this](TObject* s) { log.push_back("enter " + NameOf(s)); };
            e->OnExit = [this](TObject* s) { log.push_back("exit " + NameOf(s) + " \"" + static_cast<TEdit*>(s)->Text() + "\""); };
            e->OnChange = [this](TObject* s) { log.push_back("change " + NameOf(s) + " \"" + static_cast<TEdit*>(s)->Text() + "\""); };
            // The key code is logged as a number and the character by OnKeyPress: typing a gives
            // "keydown Nome 65", then "keypress Nome a". Both come by reference and are left as
            // they are, so the key goes on to the edit.
            e->OnKeyDown = [this](TObject* s, unsigned short& k, TShiftState) { log.push_back("keydown " + NameOf(s) + " " + std::to_string(k)); };
            e->OnKeyPress = [this](TObject* s, char& k) { log.push_back("keypress " + NameOf(s) + " " + std::string(1, k)); };
        }
        Ativo->OnClick = [this](TObject*) { log.push_back(std::string("click Ativo ") + (Ativo->Checked() ? "on" : "off")); };
        Ordem->OnClick = [this](TObject*) { log.push_back("click Ordem " + std::to_string(Ordem->ItemIndex())); };
    }
    TEdit *Nome, *Cidade;
    TCheckBox* Ativo;
    TRadioGroup* Ordem;
    TButton *OK, *Cancelar;
    // One list for all the controls, so the order of events between them can be compared.
    std::vector<std::string> log;
};

class ViewInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseOffscreen(); }
    // The widget that takes the keys for a control, looked up afresh at each use.
    QWidget* Line(TControl& c) { return qtview::FocusWidgetOf(person, c); }
    QtPerson person;
};

TEST_F(ViewInput, TypingIntoAnEditAndLeavingItRunsTheHandlersInTheScriptsOrder) {
    Ficha f(nullptr);
    const TModalResult r = ShowModalWith(f, [&] {
        // Drops what opening the form logged, so the expected list starts at the first key.
        f.log.clear();
        QTest::mouseClick(Line(*f.Nome), Qt::LeftButton);
        QTest::keyClicks(Line(*f.Nome), "ab");
        QTest::keyClick(Line(*f.Nome), Qt::Key_Tab);
        EXPECT_EQ(f.Nome->Text(), "ab");
        EXPECT_EQ(static_cast<QLineEdit*>(Line(*f.Nome))->text().toStdString(), "ab");
        EXPECT_TRUE(f.Cidade->Focused());
        // The application may report no focus widget at all, and that passes too. It fails when
        // another widget holds the focus.
        EXPECT_TRUE(Line(*f.Cidade)->hasFocus() || !QApplication::focusWidget());
        TypeInto(Line(*f.Cidade), QString::fromUtf8("São"));
        // Esc is what closes the form here: it presses Cancelar, whose mrCancel ends the modal
        // loop.
        QTest::keyClick(Line(*f.Cidade), Qt::Key_Escape);
    });
    EXPECT_EQ(r, mrCancel);
    // The form opened with the focus on Nome, so the click found it there.
    const std::vector<std::string> expected = {
        "keydown Nome 65", "keypress Nome a", "change Nome \"a\"",
        "keydown Nome 66", "keypress Nome b", "change Nome \"ab\"",
        "exit Nome \"ab\"", "enter Cidade",   // Tab is the form's key: no OnKeyDown
    };
    // Without this stop, a shorter log would send the iterator below past its end.
    ASSERT_GE(f.log.size(), expected.size());
    // The first eight entries are compared. What typing São and pressing Esc log after them is
    // left out, and the text of Cidade is checked instead.
    EXPECT_EQ(std::vector<std::string>(f.log.begin(), f.log.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(f.Cidade->Text(), "São");
}

TEST_F(ViewInput, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    // The first pair is spelled out to give the list its type; the second converts to it.
    for (auto [key, result] : {std::pair{Qt::Key_Return, mrOk}, {Qt::Key_Escape, mrCancel}}) {
        Ficha f(nullptr);
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const Qt::Key k = key;
        // The key goes to the edit, not to a button, so the result shows that Default and Cancel
        // found their button from there.
        EXPECT_EQ(ShowModalWith(f, [&] { QTest::keyClick(Line(*f.Nome), k); }), result) << k;
    }
}

TEST_F(ViewInput, ACheckBoxClickTogglesItAndARadioGroupTakesItsItemsButNotADisabledOne) {
    Ficha f(nullptr);
    ShowModalWith(f, [&] {
        f.log.clear();
        QWidget* ativo = qtview::WidgetOf(person, *f.Ativo);
        // A check box or radio button takes clicks on its mark and text, not on the blank space
        // after them, so the click lands 8 pixels from the left edge and not in the middle.
        QTest::mouseClick(ativo, Qt::LeftButton, {}, QPoint(8, ativo->height() / 2));
        EXPECT_TRUE(f.Ativo->Checked());
        EXPECT_TRUE(static_cast<QCheckBox*>(ativo)->isChecked());
        // Children come in the order they were added, so the indexes here are taken to match those
        // of Ordem's items.
        QList<QRadioButton*> itens = qtview::WidgetOf(person, *f.Ordem)->findChildren<QRadioButton*>();
        ASSERT_EQ(itens.size(), 3);
        QTest::mouseClick(itens[1], Qt::LeftButton, {}, QPoint(8, itens[1]->height() / 2));
        EXPECT_EQ(f.Ordem->ItemIndex(), 1);
        EXPECT_TRUE(itens[1]->isChecked());
        EXPECT_FALSE(itens[0]->isChecked());
        EXPECT_FALSE(itens[2]->isEnabled());
        // The index must stay at 1, and the log compared below must gain no second "click Ordem".
        QTest::mouseClick(itens[2], Qt::LeftButton, {}, QPoint(8, itens[2]->height() / 2));
        EXPECT_EQ(f.Ordem->ItemIndex(), 1);
        QTest::mouseClick(qtview::WidgetOf(person, *f.OK), Qt::LeftButton);
    });
    // The click focuses the check box first, as a click does: Nome's OnExit runs.
    EXPECT_EQ(f.log, (std::vector<std::string>{"exit Nome \"\"", "click Ativo on", "click Ordem 1"}));
    EXPECT_EQ(f.ModalResult, mrOk);
}

TEST_F(ViewInput, ATabClickChangesThePageUnlessTheControlRefuses) {
    TForm f(nullptr);
    f.SetName("F_Abas");
    auto* pc = CreateComponent<TPageControl>(&f, "Abas", &f);
    for (const char* c : {"Geral", "Cobrança", "Histórico"}) {
        // The count is read before the sheet joins the control, so the names run Aba0, Aba1, Aba2.
        auto* s = CreateComponent<TTabSheet>(&f, std::string("Aba") + std::to_string(pc->PageCount()));
        s->SetPageControl(pc);
        s->SetCaption(c);
        CreateComponent<TEdit>(&f, s->Name() + "Edit", s);
    }
    std::vector<std::string> log;
    // ActivePageIndex is still the page being left when this runs: leaving page 0 is allowed,
    // leaving page 1 is refused.
    pc->OnChanging = [&](TObject*, bool& allow) { allow = pc->ActivePageIndex() != 1; };
    pc->OnChange = [&](TObject*) { log.push_back("change " + pc->ActivePage()->Caption()); };
    ShowModalWith(f, [&] {
        auto* tabs = static_cast<QTabWidget*>(qtview::WidgetOf(person, *pc));
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(pc->ActivePageIndex(), 1);
        EXPECT_EQ(tabs->currentIndex(), 1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        EXPECT_EQ(pc->ActivePageIndex(), 1);   // refused by OnChanging
        // The tab bar moves by itself on a click, so the widget is checked as well as the model: a
        // refusal must leave both on page 1.
        EXPECT_EQ(tabs->currentIndex(), 1);
        f.ModalResult = mrOk;
    });
    // One entry for two clicks: the refused change must not run OnChange.
    EXPECT_EQ(log, (std::vector<std::string>{"change Cobrança"}));
}

TEST_F(ViewInput, AMessageBoxAnsweredNoByATimerReturnsNo) {
    std::string shown;
    // Set up beforehand, because MessageDlg does not return until the box is answered.
    AnswerMessageBox(QString::fromUtf8("Não"), &shown);
    EXPECT_EQ(MessageDlg("Gravar as alterações?", mtConfirmation, {mbYes, mbNo}), mrNo);
    // The text handed back is the box's title, a colon and the message, so this checks the title
    // mtConfirmation gives as well.
    EXPECT_EQ(shown, "Confirmação: Gravar as alterações?");
}

}  // namespace
}  // namespace vorna::test
