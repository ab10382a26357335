/*
 * Scripts a user through modal forms, message boxes, file dialogs and previews, and checks what
 * the calling code gets back as well as what the driver records. A test constructs a UiDriver,
 * queues steps by chained calls, and then opens a dialog or calls ShowModal, which consumes the
 * steps in order before it returns. The driver in force is shared state reached through
 * CurrentUiDriver, so constructing a second one takes over from the first. A step that does not
 * fit what the program asks for raises EUiScriptFailure, and Failure() keeps its text for later
 * checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestForms.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;
using vorna::test::TSampleForm;

namespace {

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(Driver, WarningYesNoAnsweredNoReturnsMrNoAndIsRecorded) {
    UiDriver driver;
    // The answer is queued before the call because MessageDlg takes it while running and cannot
    // wait for one.
    driver.AnswerMessage(mbNo);
    EXPECT_EQ(MessageDlg("Deseja Enviar as Notificações?", mtWarning, {mbYes, mbNo}), mrNo);
    ASSERT_EQ(driver.Messages().size(), 1u);
    const MessageRecord& m = driver.Messages()[0];
    EXPECT_EQ(m.kind, "MessageDlg");
    // No caption is passed in, so "Aviso" comes from the mtWarning type.
    EXPECT_EQ(m.caption, "Aviso");
    EXPECT_EQ(m.text, "Deseja Enviar as Notificações?");
    EXPECT_EQ(m.icon, mtWarning);
    EXPECT_EQ(m.buttons, (TMsgDlgButtons{mbYes, mbNo}));
    // The record keeps the button pressed, mbNo, while the caller received the modal result mrNo.
    EXPECT_EQ(m.answer, mbNo);
}

TEST(Driver, MessageBoxFlagsBecomeIconAndButtonsAndAnswersAreWindowsIds) {
    struct Case {
        unsigned flags;
        TMsgDlgBtn answer;
        TMsgDlgType icon;
        TMsgDlgButtons buttons;
        int result;
    } cases[] = {
        {MB_OK | MB_ICONWARNING, mbOK, mtWarning, {mbOK}, IDOK},
        {MB_YESNO | MB_ICONQUESTION, mbYes, mtConfirmation, {mbYes, mbNo}, IDYES},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, mbCancel, mtInformation, {mbYes, mbNo, mbCancel}, IDCANCEL},
        {MB_OKCANCEL | MB_ICONERROR, mbCancel, mtError, {mbOK, mbCancel}, IDCANCEL},
    };
    for (const Case& c : cases) {
        // A driver per row keeps the record at one message and lets no answer carry over to the
        // next row.
        UiDriver driver;
        driver.AnswerMessage(c.answer);
        EXPECT_EQ(Application.MessageBox("Texto", ".:: Advertência ::.", c.flags), c.result);
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].caption, ".:: Advertência ::.");
        EXPECT_EQ(driver.Messages()[0].icon, c.icon);
        EXPECT_EQ(driver.Messages()[0].buttons, c.buttons);
    }
}

TEST(Driver, AnUnscriptedMessageBoxFailsWithTheTrail) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    f->B_OK->OnClick = [](TObject*) {
        ShowMessage("Primeira");
        Application.MessageBox("Segunda inesperada", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION);
    };
    // ShowModal runs the first two steps. The mbOK answer is taken inside the click handler by
    // "Primeira", so the second box finds the script empty.
    driver.SetText("Edit1", "abc").Click("B_OK").AnswerMessage(mbOK);
    // The exception is caught by hand because its text holds the trail to check: the form shown,
    // the steps done and the earlier message.
    try {
        f->ShowModal();
        FAIL() << "no failure";
    } catch (const EUiScriptFailure& e) {
        std::string w = e.what();
        EXPECT_TRUE(Contains(w, "Inesperado: mensagem")) << w;
        EXPECT_TRUE(Contains(w, "Segunda inesperada")) << w;
        EXPECT_TRUE(Contains(w, "formulário modal mostrado: F_Sample \"Amostra\"")) << w;
        EXPECT_TRUE(Contains(w, "preencher Edit1 com \"abc\"")) << w;
        EXPECT_TRUE(Contains(w, "\"Primeira\"")) << w;
    }
    EXPECT_TRUE(driver.Failed());
    // The box that found no answer is recorded too, hence two messages and not one.
    EXPECT_EQ(driver.Messages().size(), 2u);
}

TEST(Driver, ScriptFailuresAreNotTakenByTheExceptionHook) {
    UiDriver driver;
    bool hooked = false;
    // A click handler's ordinary errors go to this hook. A script failure must pass it by and
    // leave ShowModal, or a broken script would look like an error the program handled.
    Application.OnException = [&](TObject*, const Exception&) { hooked = true; };
    auto f = std::make_unique<TSampleForm>(nullptr);
    f->B_OK->OnClick = [](TObject*) { ShowMessage("sem resposta"); };
    driver.Click("B_OK");
    EXPECT_THROW(f->ShowModal(), EUiScriptFailure);
    // Application outlives the test and the hook captures a local by reference, so it is cleared
    // before that local goes away.
    Application.OnException = nullptr;
    EXPECT_FALSE(hooked);
}

TEST(Driver, AModalFormWithNoScriptLeftFailsInsteadOfWaiting) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    driver.SetText("Edit1", "x");
    EXPECT_THROW(f->ShowModal(), EUiScriptFailure);
    EXPECT_TRUE(Contains(driver.Failure(), "espera e o roteiro não tem mais passos"));
    // The exception also has to undo the modal state on its way out of ShowModal.
    EXPECT_FALSE(f->Modal());
}

TEST(Driver, AnswersInTheWrongOrderFail) {
    UiDriver driver;
    // The next step is a file answer, so a message box asking at this point fails; the driver does
    // not search further along the script for a match.
    driver.AnswerFileDialog("/tmp/x.txt");
    EXPECT_THROW(MessageDlg("?", mtConfirmation, {mbYes, mbNo}), EUiScriptFailure);
    UiDriver other;
    other.AnswerMessage(mbYes);
    EXPECT_THROW(ShowMessage("only OK"), EUiScriptFailure);   // no Yes button offered
    EXPECT_TRUE(Contains(other.Failure(), "não oferece o botão Sim"));
}

TEST(Driver, WithoutADriverDialogsAndModalFormsFailClearly) {
    // The remaining checks mean something only if no earlier test left a driver in place.
    ASSERT_EQ(CurrentUiDriver(), nullptr);
    EXPECT_THROW(ShowMessage("x"), EUiScriptFailure);
    EXPECT_THROW(UiPreview(PreviewRecord{"Relatório", {}}), EUiScriptFailure);
    TSampleForm f(nullptr);
    try {
        f.ShowModal();
        FAIL();
    } catch (const EUiScriptFailure& e) {
        EXPECT_TRUE(Contains(e.what(), "Nenhum usuário está à tela para responder o formulário modal F_Sample"));
    }
}

TEST(Driver, DriversNestAndGiveThePreviousOneBack) {
    UiDriver outer;
    {
        // The inner driver takes over on construction, and its destructor puts the outer one back,
        // so drivers must end in the reverse order of their creation.
        UiDriver inner;
        EXPECT_EQ(CurrentUiDriver(), &inner);
    }
    EXPECT_EQ(CurrentUiDriver(), &outer);
}

TEST(Driver, FileDialogsPrintDialogsInputsAndPreviewsAreAnsweredAndRecorded) {
    UiDriver driver;
    // The six steps are in the order of the calls below. Five become dialog records, numbered 0
    // open, 1 save, 2 print, 3 and 4 inputs; the preview goes to its own list.
    driver.AnswerFileDialog("/tmp/remessa.txt").CancelFileDialog().AnswerPrintDialog(false)
        .AnswerInput("123").CancelInput().ClosePreview();
    TOpenDialog open(nullptr);
    open.Filter = "Texto|*.txt";
    EXPECT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/remessa.txt");
    TSaveDialog save(nullptr);
    save.FileName = "keep.pdf";
    EXPECT_FALSE(save.Execute());
    // Cancelling leaves the name set beforehand untouched.
    EXPECT_EQ(save.FileName, "keep.pdf");
    TPrintDialog print(nullptr);
    EXPECT_FALSE(print.Execute());
    EXPECT_EQ(InputBox("Senha", "Informe:", "0"), "123");
    // A cancelled InputBox returns the default it was given, here "0".
    EXPECT_EQ(InputBox("Senha", "Informe:", "0"), "0");
    PreviewRecord rec{"Listagem", {PreviewPage{10, 20, {1, 2, 3}}}};
    UiPreview(rec);
    ASSERT_EQ(driver.Dialogs().size(), 5u);
    EXPECT_EQ(driver.Dialogs()[0].kind, "Open");
    EXPECT_EQ(driver.Dialogs()[0].prompt, "Texto|*.txt");
    EXPECT_EQ(driver.Dialogs()[1].kind, "Save");
    EXPECT_FALSE(driver.Dialogs()[1].accepted);
    EXPECT_EQ(driver.Dialogs()[3].answer, "123");
    ASSERT_EQ(driver.Previews().size(), 1u);
    EXPECT_EQ(driver.Previews()[0].caption, "Listagem");
    EXPECT_EQ(driver.Previews()[0].pages[0].png.size(), 3u);
    EXPECT_EQ(driver.StepsLeft(), 0);
}

TEST(Driver, APreviewWithoutItsStepFails) {
    UiDriver driver;
    EXPECT_THROW(UiPreview(PreviewRecord{"Boletos", {}}), EUiScriptFailure);
    // The preview is recorded before the missing step is reported, so a failed test can still look
    // at it.
    EXPECT_EQ(driver.Previews().size(), 1u);
}

TEST(Driver, NestedModalFormsRunTheFollowingSteps) {
    UiDriver driver;
    auto outer = std::make_unique<TSampleForm>(nullptr);
    auto inner = std::make_unique<TSampleForm>(nullptr);
    inner->SetName("F_Inner");
    int innerResult = -1;
    // With mrNone the click does not end the outer loop, which must go on to take the last two
    // steps.
    outer->B_OK->ModalResult = mrNone;
    outer->B_OK->OnClick = [&](TObject*) { innerResult = inner->ShowModal(); };
    // The click calls inner->ShowModal from within the outer loop, and the inner loop takes the
    // steps up to Close(mrYes). Control then returns to the outer form for ExpectForm("F_Sample")
    // and Close(mrNo). Each ExpectForm pins which form is in front when its step is reached.
    driver.Click("B_OK").ExpectForm("F_Inner").SetText("Edit1", "dentro").Close(mrYes)
        .ExpectForm("F_Sample").Close(mrNo);
    EXPECT_EQ(outer->ShowModal(), mrNo);
    EXPECT_EQ(innerResult, mrYes);
    EXPECT_EQ(inner->Edit1->Text(), "dentro");
    EXPECT_EQ(driver.FormsShown(), (std::vector<std::string>{"F_Sample \"Amostra\"", "F_Inner \"Amostra\""}));
}

TEST(Driver, AFormFreedWhileItsScriptStillHoldsStepsFailsClearly) {
    UiDriver driver;
    // A plain pointer, since the script deletes the form and an owning one would delete it again.
    auto* f = new TSampleForm(nullptr);
    // Once the form is gone only the Click is left, which is the "1 passo(s)" in the failure text.
    // The driver has to notice the deletion before it touches the form for that step.
    driver.Do("free the form", [](TCustomForm& form) { delete &form; }).Click("B_OK");
    EXPECT_THROW(f->ShowModal(), EUiScriptFailure);
    EXPECT_TRUE(Contains(driver.Failure(), "foi liberado com 1 passo(s) do roteiro por fazer")) << driver.Failure();
}

TEST(Driver, UnknownOrDisabledControlsFailTheStep) {
    UiDriver driver;
    auto f = std::make_unique<TSampleForm>(nullptr);
    f->Edit2->SetEnabled(false);
    driver.SetText("Edit9", "x");
    EXPECT_THROW(f->ShowModal(), EUiScriptFailure);
    EXPECT_TRUE(Contains(driver.Failure(), "Não há controle chamado Edit9"));
    UiDriver second;
    auto g = std::make_unique<TSampleForm>(nullptr);
    g->Edit2->SetEnabled(false);
    // Edit2 exists here but is disabled, so the step fails with a different message from the one
    // for an unknown name.
    second.SetText("Edit2", "x");
    EXPECT_THROW(g->ShowModal(), EUiScriptFailure);
    EXPECT_TRUE(Contains(second.Failure(), "desabilitado ou oculto"));
}

TEST(Driver, DumpShowsTheComponentTree) {
    TSampleForm f(nullptr);
    f.Edit1->SetText("olá");
    f.B_OK->SetEnabled(false);
    // Children are indented by two spaces. An edit's text follows an equals sign, while a caption
    // is only quoted, and state such as hidden or disabled goes in brackets at the end.
    std::string d = Dump(f);
    EXPECT_TRUE(Contains(d, "F_Sample: TSampleForm \"Amostra\" [hidden]\n")) << d;
    EXPECT_TRUE(Contains(d, "  Edit1: TEdit = \"olá\"\n")) << d;
    EXPECT_TRUE(Contains(d, "  B_OK: TButton [disabled]\n")) << d;
    EXPECT_TRUE(Contains(d, "  Sair1: TMenuItem \"&Sair\"\n")) << d;
}

TEST(Driver, StandingAnswersTakeOverOnceTheScriptIsDone) {
    UiDriver driver;
    std::vector<std::string> seen;
    // The queued mbNo serves the first question. After it the standing answers apply: OK where
    // offered, and previews handed to the callback.
    driver.AnswerMessage(mbNo).AnswerRemaining(mbOK, [&](const PreviewRecord& p, const PreviewSaver&) {
        seen.push_back(p.caption);
    });
    EXPECT_EQ(MessageDlg("Primeira?", mtConfirmation, {mbYes, mbNo}), mrNo);
    EXPECT_EQ(MessageDlg("Arquivo gerado !", mtInformation, {mbOK}), mrOk);
    // A box without the standing button gets its first one.
    EXPECT_EQ(MessageDlg("Continuar?", mtConfirmation, {mbYes, mbNo}), mrYes);
    TOpenDialog open(nullptr);
    // The standing answers cancel a file dialog, as they have no file name to give it.
    EXPECT_FALSE(open.Execute());
    UiPreview(PreviewRecord{"Relatório", {PreviewPage{}}});
    EXPECT_EQ(seen, std::vector<std::string>{"Relatório"});
    ASSERT_EQ(driver.Messages().size(), 3u);
    EXPECT_EQ(driver.Messages()[2].answer, mbYes);
    EXPECT_FALSE(driver.Dialogs()[0].accepted);
}

TEST(Driver, APreviewIsSavedThroughItsSaver) {
    UiDriver driver;
    // Each step holds the path that the driver passes to the preview's saver. The saver below only
    // notes the name, so no file is written.
    driver.SavePreview("/tmp/x.pdf").SavePreview("/tmp/y.pdf");
    std::string saved;
    UiPreview(PreviewRecord{"Relatório", {PreviewPage{}}}, [&](const std::string& f) { saved = f; });
    EXPECT_EQ(saved, "/tmp/x.pdf");
    // A preview handed over without a saver cannot be saved.
    EXPECT_THROW(UiPreview(PreviewRecord{"Sem páginas", {PreviewPage{}}}), EUiScriptFailure);
}

}  // namespace
