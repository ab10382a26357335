// The exception handler as the user meets it: an exception escaping a screen's handler reaches
// F_Erro once DBSync installed it.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>

#include "frame/U_Erro.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "frame_fixture.h"
#include "host/HostRoutines.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Routines.h"
#include "platform/report/Printers.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/cxGrid.h"
#include "tests/platform/report/report_test_util.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// Works on a fresh schema with company 3 current, a stopped server clock and a printer that spools
// into a temporary folder. Errors are handed straight to the application's handler, and the tests
// then look at the dialogs, the clipboard, the tables and the printed file.
class ErrorHandler : public FrameDatabase {
protected:
    void SetUp() override {
        FrameDatabase::SetUp();
        Attach();
        // The report test expects this day at both ends of the period, 10/03/2025 a 10/03/2025,
        // though its rows are dated 7 March.
        SetServerClock(EncodeDateTime(2025, 3, 10, 9, 30, 0));
        // The report prints this name in capitals, the accented letter included.
        Exec("INSERT INTO VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Vorna Comércio Ltda')");
        DataModule_Library->SetEmpresa(3);
        Printer().Reset();
        // dir_ belongs to the fixture, so a test finds nothing but its own print jobs there.
        Printer().SetSpoolFolder(dir_.Path("spool"));
    }
    void TearDown() override {
        // The clock and the printer are global, so they are put back for the tests that follow.
        ResetServerClock();
        Printer().Reset();
        FrameDatabase::TearDown();
    }
    // What a screen's handler does with an exception that escapes it.
    void Raise(const std::string& message) {
        // Wrapping the exception in a pointer gives the handler what it would get from a catch
        // block, without a throw through the test.
        Application.HandleException(nullptr, std::make_exception_ptr(EDatabaseError(message)));
    }
    // Stages one row for company 3 in the pending table. The key also goes into the document and
    // the description, so a printed line can be traced to its row.
    void AddPending(const std::string& chave) {
        host::Inconsistencia i;
        i.codigoEmpresa = 3;
        i.data = EncodeDate(2025, 3, 7);
        i.chave = chave;
        i.especie = "NF";
        i.documento = "DOC-" + chave;
        i.descricaoErro = "Conta contábil não cadastrada para " + chave;
        host::AddInconsistencia(Conn(), i);
    }
    std::string Memo() { return F_Erro->Memo1->Text(); }
    // Counts the permanent table, while Pending counts the staging one. Handling an accounting
    // error records rows from the second in the first, shows them and then empties both.
    int Recorded() { return std::stoi(Scalar("SELECT COUNT(*) FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO")); }
    int Pending() { return std::stoi(Scalar("SELECT COUNT(*) FROM VORNA$INCONSISTENCIA_PENDENTE")); }
    void ReplaceRoutine(const std::string& name, bool function, const std::string& error) {
        // The error text is captured by copy because the registry keeps the body after this call
        // has returned; a reference would dangle.
        auto body = [error](TRoutineCall&) -> DbValue { throw EDatabaseError(error); };
        if (function) Conn().Routines().AddFunction(name, {"P_MENSAGEM"}, body);
        else Conn().Routines().AddProcedure(name, {}, body);
    }
    TempDir dir_;
};

TEST_F(ErrorHandler, ShowsTheTranslatedTextAndCopiesBothForSupport) {
    UiDriver driver;
    driver.ExpectForm("F_Erro")
        .ClickMenu("Copiarinformaestcnicas1")
        .PressKey(VK_RETURN);   // Fechar1's short cut
    // The user sees only the first line without its code. The ORA-06512 line and both codes
    // survive in the technical text.
    Raise("ORA-20001: Saldo insuficiente na conta\nORA-06512: at line 4");
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(driver.StepsLeft(), 0);
    EXPECT_EQ(F_Erro->Caption(), "Mensagem");
    EXPECT_EQ(Memo(), "Saldo insuficiente na conta");
    EXPECT_EQ(F_Erro->ModalResult, mrOk);
    // The handler's own lines end in CR LF, while the original message keeps its bare LF.
    EXPECT_EQ(Clipboard().AsText(),
              "****** Mensagem Exibida ******\r\nSaldo insuficiente na conta\r\n\r\n"
              "****** Mensagem Técnica ******\r\nORA-20001: Saldo insuficiente na conta\nORA-06512: at line 4\r\n");
}

// The marker CTB_ONLINE in the message leads to the list of inconsistencies instead of F_Erro. The
// script reads the grid, prints it and leaves with Escape.
TEST_F(ErrorHandler, AnAccountingErrorListsPrintsAndClearsTheInconsistencies) {
    AddPending("A1");
    AddPending("B2");
    UiDriver driver;
    driver.ExpectForm("F_ProcessarContabilizacaoInconsistencia")
        .Do("read the list", [](TCustomForm& f) {
            // The cast relies on the ExpectForm step before it, which has already matched the
            // form's name.
            auto& form = static_cast<TF_ProcessarContabilizacaoInconsistencia&>(f);
            TcxGridDBTableView& view = *form.cxGrid1DBTableView1;
            EXPECT_EQ(form.Caption(), "Inconsistências Contábeis");
            EXPECT_EQ(view.RowCount(), 2);
            // The footer counts rows: a sum of the company codes would be 3 + 3 = 6.
            EXPECT_EQ(view.FooterSummaryText(*view.GetColumnByFieldName("CODIGO_EMPRESA")), "Total:2");
            EXPECT_EQ(view.DisplayText(0, *view.GetColumnByFieldName("CHAVE")), "A1");
        })
        .Click("B_Imprime")
        .AnswerPrintDialog(true)
        .PressKey(VK_ESCAPE);
    Raise("ORA-20000: erro CTB_ONLINE");
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(driver.StepsLeft(), 0);
    EXPECT_TRUE(driver.Messages().empty());
    // One form in all, so F_Erro did not appear as well.
    EXPECT_EQ(driver.FormsShown().size(), 1u);
    // The global pointer must be null again after closing, or later code would reach a freed form.
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // Both tables are empty because the recorded rows are cleared once the list has been shown.
    EXPECT_EQ(Recorded(), 0);
    EXPECT_EQ(Pending(), 0);

    // Fatal, because iterating over a missing folder would throw.
    ASSERT_TRUE(fs::exists(dir_.Path("spool")));
    std::string pdf;
    for (const auto& e : fs::directory_iterator(dir_.Path("spool"))) pdf = e.path().string();
    ASSERT_FALSE(pdf.empty());
    // The dash sends the text to standard output, and 2>&1 adds the tool's own complaints, so a
    // missing pdftotext shows up in the failure message.
    const std::string text = RunCapture("pdftotext -layout '" + pdf + "' - 2>&1");
    for (const char* expected : {"Relação Inconsistências Contabilização", "Empresa:", "VORNA COMÉRCIO LTDA",
                                 "Período:", "10/03/2025 a 10/03/2025", "Vorna - Sistemas Corporativos - RB",
                                 "Conta contábil não cadastrada para B2", "Pag.:"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ErrorHandler, TheMarkerIsCaseSensitive) {
    AddPending("A1");
    UiDriver driver;
    driver.ExpectForm("F_Erro").Click("SpeedButton1");
    // Differs from the accounting case only in the marker's lower case, so it takes the ordinary
    // path to F_Erro.
    Raise("ORA-20000: erro ctb_online");
    ASSERT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_EQ(Memo(), "erro ctb_online");
    EXPECT_EQ(Pending(), 1);   // nothing recorded, nothing cleared
}

// However the handler's own steps fail, the user learns that the operation failed and no
// exception leaves it.
TEST_F(ErrorHandler, ItsOwnFailuresNeverHideTheError) {
    struct Case {
        const char* name;
        const char* message;
        bool pending;
        // Null leaves the real routines in place; that is the case where the marker is present but
        // there are no rows to list.
        const char* failingRoutine;   // replaced by one that raises
        bool function;
        const char* memo;
        // Text the technical message must hold besides the original one. When recording fails,
        // this is the second error, so support sees both.
        const char* technicalHas;
    };
    const Case cases[] = {
        {"translation fails", "ORA-20001: Saldo insuficiente", false, "VORNA.PKG_ERRO.MENSAGEM_ERRO", true,
         "ORA-20001: Saldo insuficiente", "ORA-20001: Saldo insuficiente"},
        {"nothing recorded", "ORA-20000: erro CTB_ONLINE", false, nullptr, false, "erro CTB_ONLINE",
         "ORA-20000: erro CTB_ONLINE"},
        {"recording fails", "ORA-20000: erro CTB_ONLINE", true,
         "VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", false, "erro CTB_ONLINE",
         "ORA-20099: falha na gravação"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the schema anew for this case, so rows staged by the one before are gone. gtest
        // also calls SetUp and TearDown around the whole test, so both must bear being run
        // repeatedly.
        SetUp();
        if (c.pending) AddPending("A1");
        if (c.failingRoutine) ReplaceRoutine(c.failingRoutine, c.function, "ORA-20099: falha na gravação");
        UiDriver driver;
        driver.ExpectForm("F_Erro").Click("SpeedButton1");
        EXPECT_NO_THROW(Raise(c.message));
        // EXPECT instead of ASSERT from here on, so that one failing case still reaches its
        // TearDown and the rest are tried.
        EXPECT_FALSE(driver.Failed()) << driver.Failure();
        EXPECT_EQ(driver.FormsShown(), std::vector<std::string>{"F_Erro \"Mensagem\""});
        // If translation fails, the raw message is shown with its code; in the other two cases the
        // code has been stripped.
        EXPECT_EQ(Memo(), c.memo);
        EXPECT_NE(F_Erro->sMensagemTecnica.find(c.message), std::string::npos) << F_Erro->sMensagemTecnica;
        EXPECT_NE(F_Erro->sMensagemTecnica.find(c.technicalHas), std::string::npos) << F_Erro->sMensagemTecnica;
        // In the third case A1 was staged and recording it raised, so the zero shows that clearing
        // does not depend on recording.
        EXPECT_EQ(Pending(), 0);   // the clearing block ran
        TearDown();
    }
}

}  // namespace
