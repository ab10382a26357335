/*
 * Exercises the form's own rules: where keys and focus go, when a modal loop ends, who frees a
 * form, and where the errors of handlers end up. Scripted tests queue steps on a UiDriver and run
 * them through ShowModal, while others call the form's methods directly. TSampleForm notes its
 * events in a log, which several tests compare to prove the order of calls or that a handler was
 * skipped. Application is shared by the tests, so exception hooks and watched descriptors that
 * refer to a test's locals are removed before those locals end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "TestForms.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
using vorna::test::TSampleForm;

namespace {

bool Has(const std::vector<std::string>& log, const std::string& s) {
    return std::find(log.begin(), log.end(), s) != log.end();
}

TEST(Forms, EnterMovesToTheNextControlInTabOrderWithoutBeeping) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    ResetBeepCount();
    // The Do steps look at the focus between key presses, since after ShowModal only its final
    // place could be seen.
    driver.Focus("Edit1").PressKey(VK_RETURN)
        .Do("check focus", [](TCustomForm& form) { EXPECT_EQ(form.ActiveControl()->Name(), "Edit2"); })
        .PressKey(VK_RETURN)
        .Do("check focus", [](TCustomForm& form) { EXPECT_EQ(form.ActiveControl()->Name(), "B_OK"); })
        .Click("B_OK");
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(BeepCount(), 0);
    EXPECT_TRUE(Has(f->log, "exit Edit1"));
    EXPECT_TRUE(Has(f->log, "enter Edit2"));
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST(Forms, EnterReachingAPlainEditBeeps) {
    UiDriver driver;
    // Passing false turns off the sample form's handling of Enter. The key then reaches the edit,
    // which has no use for it and beeps, and the focus stays.
    auto f = std::make_unique<TSampleForm>(nullptr, false);
    ResetBeepCount();
    driver.Focus("Edit1").PressKey(VK_RETURN).Close(mrOk);
    f->ShowModal();
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
}

TEST(Forms, KeyPreviewSeesEscFirstAndTheExitButtonClosesWithCancel) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr, false);
    f->OnKeyPress = [&](TObject* sender, char& key) {
        f->log.push_back(std::string("form key ") + std::to_string(int(key)));
        EXPECT_EQ(sender, f.get());
        // The key is passed by reference, and setting it to zero swallows it. That is why "edit
        // key" is missing from the log below.
        if (key == 27) { key = 0; f->B_Sair->Click(); }
    };
    f->Edit1->OnKeyPress = [&](TObject*, char&) { f->log.push_back("edit key"); };
    f->PopupMenu = nullptr;   // no short cut: the key travels to KeyPreview
    driver.Focus("Edit1").PressKey(VK_ESCAPE);
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(f->log, (std::vector<std::string>{"enter Edit1", "form key 27", "B_SairClick"}));
}

TEST(Forms, EscShortCutOfThePopupMenuClicksTheExitButton) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    // The short cut runs the menu item, whose handler clicks the exit button, and that closes the
    // form with mrCancel.
    f->Sair1->ShortCut = TextToShortCut("Esc");
    driver.Focus("Edit2").PressKey(VK_ESCAPE);
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_TRUE(Has(f->log, "Sair1Click"));
    EXPECT_TRUE(Has(f->log, "B_SairClick"));
    EXPECT_FALSE(Has(f->log, "FormKeyPress 27"));   // a short cut never reaches KeyPress
}

TEST(Forms, DefaultAndCancelButtonsAnswerEnterAndEsc) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr, false);
    // With no popup menu, no menu short cut can take Esc ahead of the Cancel button.
    f->PopupMenu = nullptr;
    auto* cancel = CreateComponent<TButton>(f.get(), "B_Cancel", f.get());
    cancel->Cancel = true;
    cancel->ModalResult = mrCancel;
    f->B_OK->Default = true;
    driver.Focus("Edit1").PressKey(VK_RETURN);
    EXPECT_EQ(f->ShowModal(), mrOk);
    // The same form is shown a second time; its first close only hid it, so new steps can be
    // queued for it.
    driver.Focus("Edit1").PressKey(VK_ESCAPE);
    EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST(Forms, CloseQueryAndCloseActionsDecideWhetherTheModalLoopEnds) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    bool allow = false;
    int closes = 0;
    f->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
    // Three clicks are traced. The first is refused by OnCloseQuery and does not get here, the
    // second counts 1 and is turned into caNone, and the third counts 2 and closes. A total of 3
    // would mean that a refused query still ran OnClose.
    f->OnClose = [&](TObject*, TCloseAction& a) { ++closes; if (closes == 1) a = TCloseAction::caNone; };
    driver.Click("B_OK")                       // refused by OnCloseQuery
        .Do("allow", [&](TCustomForm&) { allow = true; })
        .Click("B_OK")                         // OnClose says caNone
        .Click("B_OK");                        // closes
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST(Forms, CaFreeReleasesTheFormAtTheNextMessageProcessing) {
    UiDriver driver;
    bool freed = false;
    // A plain pointer, because caFree hands the deletion to the application and an owning pointer
    // would free the form twice.
    auto* f = new TSampleForm(nullptr);
    f->OnClose = [](TObject*, TCloseAction& a) { a = TCloseAction::caFree; };
    f->OnDestroy = [&](TObject*) { freed = true; };
    driver.Click("B_OK");
    EXPECT_EQ(f->ShowModal(), mrOk);
    // The form outlives ShowModal, so the caller can still read its controls until messages are
    // next processed.
    EXPECT_FALSE(freed);
    Application.ProcessMessages();
    EXPECT_TRUE(freed);
}

TEST(Forms, ApplicationOwnsItsFormsAndFreesThemWithItself) {
    bool freed = false;
    {
        // A local application, so that its end, and the freeing of what it owns, can be observed.
        TApplication app;
        auto* f = app.CreateForm<TSampleForm>();
        f->OnDestroy = [&](TObject*) { freed = true; };
        EXPECT_EQ(f->Owner(), &app);
        // The lookup ignores case: the form's name is F_Sample.
        EXPECT_EQ(app.FindComponent("f_sample"), f);
    }
    EXPECT_TRUE(freed);
}

TEST(Forms, OwnedComponentsAreFreedWithTheirOwnerAndLeaveTheFocus) {
    auto f = std::make_unique<TSampleForm>(nullptr);
    f->Edit2->SetFocus();
    // A direct delete has to take the edit out of its owner, its parent and the form's focus.
    // Otherwise the form would delete it again or keep a dangling active control.
    delete f->Edit2;
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(f->FindComponent("Edit2"), nullptr);
    EXPECT_EQ(f->ControlCount(), 3);
}

TEST(Forms, BringToFrontPutsAControlAboveItsSiblingsAndKeepsTheTabOrder) {
    auto f = std::make_unique<TSampleForm>(nullptr);
    ASSERT_EQ(f->Controls(0), f->Edit1);
    f->Edit1->BringToFront();
    // Controls are indexed from back to front, so the last one is on top. Tab order is held apart
    // from this, and Edit1 stays first in it.
    EXPECT_EQ(f->Controls(f->ControlCount() - 1), f->Edit1);
    EXPECT_EQ(f->Controls(0), f->Edit2);
    EXPECT_EQ(f->ControlCount(), 4);
    EXPECT_EQ(f->TabOrderList().front(), f->Edit1);
    TEdit orfao(nullptr);
    orfao.BringToFront();   // no parent: nothing to reorder
    EXPECT_EQ(orfao.Parent(), nullptr);
}

TEST(Forms, TabOrderFollowsTabOrderNotCreationAndSkipsDisabledControls) {
    auto f = std::make_unique<TSampleForm>(nullptr);
    // With -1, Edit2 sorts ahead of Edit1 though it was created later.
    f->Edit2->SetTabOrder(-1);
    f->B_OK->SetEnabled(false);
    std::vector<TControl*> order = f->TabOrderList();
    EXPECT_EQ(order, (std::vector<TControl*>{f->Edit2, f->Edit1}));
    f->SelectNext(f->Edit1);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);   // wraps
    // False walks backwards. From Edit2, first in the list, it wraps round to the last, Edit1.
    f->SelectNext(f->Edit2, false);
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
}

TEST(Forms, ExitHandlerThatRaisesKeepsTheFocus) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    std::string shown;
    Application.OnException = [&](TObject*, const Exception& e) { shown = e.Message(); };
    f->Edit1->OnExit = [](TObject*) { throw Exception("Valor inválido"); };
    // The second step runs Edit1's exit, which raises. The hook takes the error, the focus stays,
    // and the script goes on to Close.
    driver.Focus("Edit1").Focus("Edit2").Close(mrCancel);
    f->ShowModal();
    Application.OnException = nullptr;
    EXPECT_EQ(shown, "Valor inválido");
    EXPECT_EQ(f->ActiveControl(), f->Edit1);
}

TEST(Forms, AnExitHandlerMayMoveTheFocusElsewhere) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    int exits = 0;
    f->Edit1->OnExit = [&](TObject*) {
        ++exits;
        f->Edit2->SetFocus();   // wherever the user was going, Edit2 is next
    };
    f->Edit1->SetFocus();
    // Leaving Edit1 runs its handler, which moves to Edit2. That inner move must not run the exit
    // again, and the outer move to B_OK is then given up.
    f->B_OK->SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
    // Focusing itself and refusing keeps the focus without running the exit again.
    f->Edit2->OnExit = [&](TObject*) {
        ++exits;
        f->Edit2->SetFocus();
        Abort();
    };
    // The move to itself has no effect, and Abort then cancels the move to Edit1. The error
    // reaches the caller because SetFocus was called directly, outside any event.
    EXPECT_THROW(f->Edit1->SetFocus(), EAbort);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
}

TEST(Forms, AnExitHandlerThatRefusesAfterSendingTheFocusElsewhereLeavesItThere) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    int entradas2 = 0;
    f->Edit2->OnEnter = [&](TObject*) { ++entradas2; };
    f->Edit1->OnExit = [&](TObject*) {
        f->Edit2->SetFocus();   // the field to fill first
        Abort();
    };
    f->Edit1->SetFocus();
    // Abort cancels the move to B_OK but does not undo the one the handler already made, and Edit2
    // is entered just once.
    EXPECT_THROW(f->B_OK->SetFocus(), EAbort);
    EXPECT_EQ(f->ActiveControl(), f->Edit2);
    EXPECT_EQ(entradas2, 1);
}

TEST(Forms, AFocusMoveMadeByAnExitHandlerWinsAndItsExitRunsOnce) {
    struct Caso {
        const char* destino;   // where Edit1's OnExit sends the focus
        const char* ativo;     // where the focus ends after the move to B_OK
    };
    // In the second row the handler focuses Edit1, the control being left. That too counts as a
    // choice of destination and keeps the focus from reaching B_OK.
    for (const Caso& c : {Caso{"Edit2", "Edit2"}, Caso{"Edit1", "Edit1"}}) {
        SCOPED_TRACE(c.destino);
        UiDriver driver;
        auto f = std::make_unique<TSampleForm>(nullptr);
        int saidas = 0, entradas2 = 0;
        TEdit* destino = std::string(c.destino) == "Edit2" ? f->Edit2 : f->Edit1;
        f->Edit1->OnExit = [&](TObject*) {
            ++saidas;
            destino->SetFocus();
        };
        f->Edit2->OnEnter = [&](TObject*) { ++entradas2; };
        driver.Focus("Edit1").Focus("B_OK").Close(mrCancel);
        f->ShowModal();
        EXPECT_EQ(saidas, 1);
        EXPECT_EQ(f->ActiveControl()->Name(), c.ativo);
        EXPECT_EQ(entradas2, destino == f->Edit2 ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the exception hook

TEST(Exceptions, HookReceivesEscapingErrorsAndEAbortIsDroppedSilently) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    std::vector<std::string> seen;
    Application.OnException = [&](TObject* sender, const Exception& e) {
        // The sender is the component whose event failed, here the button, so the cast holds.
        seen.push_back(static_cast<TComponent*>(sender)->Name() + ": " + e.Message());
    };
    int clicks = 0;
    // The form must stay open through all three clicks for each error to be seen.
    f->B_OK->ModalResult = mrNone;
    f->B_OK->OnClick = [&](TObject*) {
        ++clicks;
        // The first click reports a database error, the second is silent, and the third throws a
        // standard exception, which arrives at the hook as an Exception with the same text.
        if (clicks == 1) throw EDatabaseError("ORA-00942");
        if (clicks == 2) Abort();
        throw std::runtime_error("plain");
    };
    driver.Click("B_OK").Click("B_OK").Click("B_OK").Close(mrOk);
    f->ShowModal();
    Application.OnException = nullptr;
    EXPECT_EQ(seen, (std::vector<std::string>{"B_OK: ORA-00942", "B_OK: plain"}));
    // A hook replaces the message box, so the driver saw none.
    EXPECT_TRUE(driver.Messages().empty());
}

TEST(Exceptions, WithoutAHookTheMessageIsShownThroughTheDriver) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    f->B_OK->ModalResult = mrNone;
    f->B_OK->OnClick = [](TObject*) { throw Exception("Falhou"); };
    // The error box opens inside the click step, so its answer comes right after it.
    driver.Click("B_OK").AnswerMessage(mbOK, "Falhou").Close(mrOk);
    f->ShowModal();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, mtError);
    EXPECT_EQ(driver.Messages()[0].caption, Application.Title);
}

TEST(Exceptions, AHandlerClickingAnotherButtonSeesItsError) {
    auto f = std::make_unique<TSampleForm>(nullptr);
    bool caught = false;
    f->B_Sair->OnClick = [](TObject*) { Abort(); };
    f->B_OK->OnClick = [&](TObject*) {
        // Calling Click from code passes the error straight to the caller. Only an error that
        // escapes the outermost event goes to the hook.
        try { f->B_Sair->Click(); } catch (const EAbort&) { caught = true; }
    };
    f->B_OK->Click();
    EXPECT_TRUE(caught);
}

}  // namespace

namespace {

// A pipe with a byte waiting: a descriptor that is readable until drained.
struct ReadyPipe {
    int fds[2] = {-1, -1};
    ReadyPipe() {
        EXPECT_EQ(::pipe(fds), 0);
        // One unread byte keeps the read end ready, poll after poll, until Drain takes it.
        EXPECT_EQ(::write(fds[1], "x", 1), 1);
    }
    ~ReadyPipe() {
        // Unregistered before closing, since the application outlives the pipe and would go on
        // watching a closed number, or one reused for another file.
        Application.RemoveReadable(fds[0]);
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void Drain() const {
        char c;
        EXPECT_EQ(::read(fds[0], &c, 1), 1);
    }
};

TEST(Forms, WatchedDescriptorsRunTheirHandlersOnceReadyAndNeverAfterRemoval) {
    ReadyPipe a, b, idle;
    idle.Drain();   // nothing left to read
    std::vector<std::string> log;
    Application.AddReadable(idle.fds[0], [&] { log.push_back("idle"); });
    Application.AddReadable(a.fds[0], [&] { log.push_back("first handler"); });
    // Adding again replaces the handler; a handler may remove another descriptor of the round.
    Application.AddReadable(a.fds[0], [&] {
        log.push_back("a");
        a.Drain();
        // Pipe b is ready in this same round, so the poll has to check that its handler is still
        // registered before running it.
        Application.RemoveReadable(b.fds[0]);
    });
    Application.AddReadable(b.fds[0], [&] { log.push_back("b"); });
    std::string shown;
    Application.OnException = [&](TObject*, const Exception& e) { shown = e.Message(); };
    EXPECT_TRUE(Application.PollReadables());
    // Nothing is left to run: a was drained, b is no longer watched and idle has no data.
    EXPECT_FALSE(Application.PollReadables());
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    EXPECT_FALSE(Application.IsReadable(b.fds[0]));

    // A handler's error goes to the exception hook, like any event's.
    Application.AddReadable(b.fds[0], [&] {
        // Drained before the throw, or the descriptor would stay ready and the handler would run
        // again at the next poll.
        b.Drain();
        throw Exception("falha do dispositivo");
    });
    // Processing messages polls the watched descriptors too, so no separate call is needed.
    Application.ProcessMessages();
    Application.OnException = nullptr;
    EXPECT_EQ(shown, "falha do dispositivo");
}

// A form that checks what it needs before it is shown, reached as any form.
class TFormaExigente : public TForm {
public:
    bool pronto = false;
    TModalResult ShowModal() override {
        // Raised before the base method is called, so the form is not shown and no script step is
        // used.
        if (!pronto) throw Exception("falta o que mostrar");
        return TForm::ShowModal();
    }
};

TEST(Forms, AFormsOwnShowModalRunsWhenItIsShownThroughTheBase) {
    UiDriver ui;
    TFormaExigente form;
    // Calling through the base type proves that ShowModal is virtual and that the form's own check
    // cannot be skipped that way.
    TCustomForm& base = form;
    EXPECT_THROW(base.ShowModal(), Exception);
    EXPECT_TRUE(ui.FormsShown().empty());
    form.pronto = true;
    // Queued only now, as the refused attempt needed no step.
    ui.Close(mrOk);
    EXPECT_EQ(base.ShowModal(), mrOk);
    EXPECT_EQ(ui.FormsShown().size(), 1u);
}

}  // namespace
