// The cheque printing screen on a small cheque set-up: the work list, the account checks, their
// pick lists and the proposed number, a print run through the host's entry point (fronts, backs
// and the text copy read back, a sheet of several cheques, a copy that continues on a second
// sheet), the faults that must print or number nothing, selecting every cheque, the amount in
// words and the dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "frame/forms/C_PesquisaGlobal.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/Printers.h"
#include "platform/report/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/cheque_fixture.h"
#include "tests/support/reserva_envio.h"

namespace vorna::test {
namespace {

// Plays a clerk's work on the cheque printing screen and checks what it leaves in the work table,
// in the bank movements and at the printer. The steps are queued on a UiDriver and run when
// Abre(d) opens the screen; Conta picks the account and lists its cheques, and Run goes on from
// there to number and print them. The table work_cheque lives only as long as the screen, so it is
// read inside Do steps, while movements, spool and the copy file are read after Abre. A run first
// numbers the work rows and carries the numbers to the movements only when the fronts are printed.
// The tests at the end call the functions for the amount in words and the month directly.
TEST_F(Cheques, OpeningListsEveryUnnumberedChequeAndTheBankFillsTheAccount) {
    UiDriver d;
    d.Do("opened", [this](TCustomForm& f) {
         auto& t = Tela(f);
         EXPECT_EQ(t.Caption(), "Impressão dos Cheques");
         // All four unnumbered cheques are in the work table, whatever their account, and all are
         // marked for the list. The table component is still closed, so the grid shows none of
         // them until an account is chosen.
         EXPECT_EQ(Scalar("select count(*) || '/' || sum(imprime) from work_cheque"), "4/4");
         EXPECT_FALSE(t.TB_Work_Cheque->Active()) << "the grid is empty";
         for (TSpeedButton* b : {t.B_Cheque, t.B_Copia, t.b_modifica, t.b_exclui, t.B_Recibo, t.B_Verso, t.B_Relacao,
                                 t.B_SelecionarTodos})
             EXPECT_FALSE(b->Enabled()) << b->Name();
         EXPECT_TRUE(t.b_adiciona->Enabled());
     })
        .SetText("SE_Banco", "999")
        .Focus("Edit_Agencia")
        .AnswerMessage(mbOK, "Banco Inexistente !")
        .Do("focus back on the bank", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Tela(f).SE_Banco); });
    // Only the bank is typed here: agency 1500, account 4567 and its key 77 are filled in from it.
    Conta(d.SetText("SE_Banco", "341"))
        .Do("account and list", [](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(t.Edit_Agencia->Text(), "1500");
            EXPECT_EQ(t.SE_Conta->Value(), 4567);
            EXPECT_EQ(t.seq_conta, 77);
            EXPECT_EQ(t.SE_Inicial->Value(), 1001) << "after 998, 999 and 1000";
            EXPECT_EQ(t.SE_Final->Value(), 999999);
            EXPECT_EQ(t.TB_Work_Cheque->RecordCount(), 3);
            // The total covers the account's three cheques: 1.234,56 + 300,00 + 50,00 = 1.584,56.
            // The fourth cheque belongs to another account.
            EXPECT_EQ(t.Label_Total->Caption(), "1.584,56");
            EXPECT_TRUE(t.B_Cheque->Enabled());
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where lower(name) = 'work_cheque'"), "0") << "dropped on closing";
}

TEST_F(Cheques, ARunNumbersPrintsAndTakesTheChequesOffTheList) {
    UiDriver d;
    // The three flags ask for the fronts, the backs and the text copy. The final number 1002
    // limits the run to two cheques although three are listed.
    Run(Conta(d), "1002", true, true, true)
        .Do("after the run", [this](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 501"),
                      "1001 0");
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 502"),
                      "1002 0");
            // The cheques of the run stay in the work table with their flag at 0, and only 503 is
            // still shown. The list is thus a filtered view and not the whole table.
            ASSERT_EQ(t.TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(t.TB_Work_Cheque->FieldByName("NOMINAL")->AsString(), "ZETA SERVICOS");
            EXPECT_EQ(t.Label_Total->Caption(), "50,00");
            // The backs: only the cheque that pays a title has one.
            EXPECT_EQ(Colocados(*t.RDprint1), (std::vector<std::string>{
                                                  "(4,5) Este cheque destina-se ao pagamento de: ", "(4,46) DUP-4711"}));
        })
        .Click("B_Sair");
    Abre(d);
    // By now the numbers have reached the movements. 503 lay beyond the final number and keeps its
    // dash.
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 1001 FORNECEDOR ALFA LTDA", "502 1002 JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_EQ(Spool().size(), 3u) << "fronts, backs and the copy";

    const std::vector<std::string> copia = LinhasCrLf(Ler(pasta_.Path("Cheque.txt")));
    // Each sheet has a fixed 34 lines however few titles it holds, so the second cheque starts at
    // index 34. The fixed length is what makes the indexes below valid.
    ASSERT_EQ(copia.size(), 68u) << "two copies of 34 lines";
    EXPECT_EQ(copia[0], Rep(' ', 46) + "Copia: 1/1");
    EXPECT_EQ(copia[1], Rep(' ', 12) + "BANCO ITAU S.A.");
    EXPECT_EQ(copia[2], Rep(' ', 12) + "1500" + Rep(' ', 44) + "05/03/2025");
    EXPECT_EQ(copia[5], Rep(' ', 14) + "1001" + Rep(' ', 30) + "1.234,56");
    const std::string palavras = "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";
    // The words are cut after 65 characters without regard to word ends. This text has 68, so the
    // first line ends in "CENTA" and the second holds only "VOS".
    EXPECT_EQ(copia[7], Rep(' ', 7) + palavras.substr(0, 65));
    EXPECT_EQ(copia[8], Rep(' ', 7) + palavras.substr(65));
    EXPECT_EQ(copia[10], Rep(' ', 29) + "FORNECEDOR ALFA LTDA");
    EXPECT_EQ(copia[11], "     " + Rep('=', 69));
    EXPECT_EQ(copia[12], "     DUP 4711" + Rep(' ', 7) + "FORNECEDOR ALFA LTDA" + Rep(' ', 20) + " " + "    1.234,56");
    for (size_t i = 13; i < 34; ++i) EXPECT_EQ(copia[i], "") << i;
    EXPECT_EQ(copia[34], Rep(' ', 46) + "Copia: 2/1");
    // Cheque 1002 pays no title, so in the place of a title its line has an empty number and a
    // description of the payment.
    EXPECT_EQ(copia[46], "       -  -" + Rep(' ', 9) + "ADIANTAMENTO DE VIAGEM" + Rep(' ', 16) + " " + "      300,00");
}

TEST_F(Cheques, FrontsPlaceEveryFieldAtTheBanksPositions) {
    struct Caso {
        int comValor;
        std::vector<std::string> esperado;   // cheque 1001, then 1002
    };
    // Entries read "(line,column) text". Day and month are one text and the year another, placed
    // at its own column.
    const std::string data = "(10,34) São Paulo, 05    Março";
    const Caso casos[] = {
        {0,
         {"(2,60) (1.234,56)", "(4,12) (UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E ",
          "(6,2) SEIS CENTAVOS" + Rep('*', 40) + ")", "(8,6) FORNECEDOR ALFA LTDA" + Rep('*', 35), data, "(10,70) 2025",
          "(2,60) (300,00)", "(4,12) (TREZENTOS REAIS" + Rep('*', 38) + ")", "(6,2) (" + Rep('*', 54) + ")",
          "(8,6) JOAO DA SILVA" + Rep('*', 42), data, "(10,70) 2025"}},
        {1,
         {"(2,60) (1.234,56)", "(4,12) (1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C",
          "(6,2) INQUENTA E SEIS CENTAVOS" + Rep('*', 29) + ")", "(8,6) FORNECEDOR ALFA LTDA" + Rep('*', 35), data,
          "(10,70) 2025", "(2,60) (300,00)", "(4,12) (300,00)(TREZENTOS REAIS" + Rep('*', 29) + ")",
          "(6,2) (" + Rep('*', 54) + ")", "(8,6) JOAO DA SILVA" + Rep('*', 42), data, "(10,70) 2025"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comValor);
        Exec("update vorna_fin.parametros set imprimir_valor_extenso = " + std::to_string(c.comValor));
        // The first case numbered both cheques. Without the dash they would not be listed again,
        // and the second case would have nothing to print.
        Exec("update vorna_fin.movimento_bancario set documento = '-' where sequencial_movimento_bancario in (501, 502)");
        Printer().Reset();
        Printer().SetSpoolFolder(pasta_.Path("spool"));
        UiDriver d;
        Run(Conta(d), "1002", true, false, false)
            .Do("fronts", [&](TCustomForm& f) {
                const TRDprint& rd = *Tela(f).RDprint1;
                EXPECT_EQ(Colocados(rd), c.esperado);
                // The placed texts keep their accents, but the data sent to the printer has them
                // replaced by plain letters, so both forms are checked.
                EXPECT_NE(rd.JobText().find("Sao Paulo, 05    Marco"), std::string::npos) << "transliterated";
            })
            .Click("B_Sair");
        Abre(d);
    }
}

TEST_F(Cheques, AFailingOrCancelledFrontsJobNumbersAndPrintsNothing) {
    // With line 6 at column 26, the second cheque's 56 characters pass column 80.
    Exec("update vorna_fin.banco set coluna_extenso2 = 26");
    {
        UiDriver d;
        // The steps are written out because Run expects a job that succeeds. The first cheque
        // still fits, since its second line has 54 characters and ends at column 79; the second
        // cheque's line would end at 26 + 56 - 1 = 81, so the failure comes when part of the job
        // is already placed.
        Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes).AnswerPrintDialog(true);
        d.ExpectForm("F_Erro").Click("SpeedButton1");
        d.Do("the job discarded", [](TCustomForm& f) {
             // The open job must be thrown away as the last call. Left open, it would keep the
             // front already placed for the first cheque.
             EXPECT_EQ(Tela(f).RDprint1->Calls().back().method, "Descartar");
             EXPECT_FALSE(Tela(f).RDprint1->Aberto());
         })
            .Click("B_Sair");
        Abre(d);
    }
    // Cheque 1001 was placed before the failure and is still not numbered: the movements change
    // for the whole run or not at all.
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 - FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_TRUE(Spool().empty());

    UiDriver d;
    // The column is still 26, yet no error form is expected: the print dialog is refused before
    // any text is placed.
    Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes).AnswerPrintDialog(false);
    d.AnswerMessage(mbNo).AnswerMessage(mbNo).AnswerMessage(mbNo).Click("B_Sair");
    Abre(d);
    // Four boxes in all: the question answered with Yes and the three that follow the cancel, each
    // answered with No.
    EXPECT_TRUE(d.Messages().size() == 4u) << "no error after the cancel";
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 - FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_TRUE(Spool().empty());
}

TEST_F(Cheques, WordsThatDoNotFitStopTheRunBeforeTheJob) {
    // With the amount printed in front, the words for 7.777.777,77 need more room than the two
    // lines have. The check comes before the job, so the list and the movements are left as they
    // were.
    Exec("update vorna_fin.movimento_bancario set valor = 7777777.77 where sequencial_movimento_bancario = 501");
    Exec("update vorna_fin.parametros set imprimir_valor_extenso = 1");
    UiDriver d;
    Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes)
        .AnswerMessage(mbOK, "O valor por extenso do cheque de R$ 7.777.777,77 (FORNECEDOR ALFA LTDA) não cabe nas duas "
                             "linhas do cheque!")
        .Do("nothing changed", [this](TCustomForm& f) {
            EXPECT_TRUE(Tela(f).RDprint1->Calls().empty()) << "no job";
            EXPECT_EQ(Scalar("select count(*) from work_cheque where documento <> '-' and sequencial_conta_corrente = 77"),
                      "0");
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos()[0], "501 - FORNECEDOR ALFA LTDA");
    const auto [l1, l2] = LinhasExtensoCheque(7777777.77, false);
    // In plain mode only two asterisks of room are left at the end, whereas the amount in front
    // would take the 14 characters of "(7.777.777,77)".
    EXPECT_EQ(l2.substr(l2.size() - 11), "CENTAVOS**)") << "plain mode prints it";
}

// Another clerk on the same account between the list and the run: a run of theirs still going,
// a listed cheque they printed since, or a number of the run they gave a cheque since. The run
// is refused before the job opens, and nothing is numbered.
TEST_F(Cheques, WhatAnotherSessionPrintsOrHoldsIsNeverPrintedOrNumberedAgain) {
    // The buffer is zeroed and one byte is held back, so the name ends in a null even if
    // gethostname has to cut it.
    char maquina[256] = {};
    gethostname(maquina, sizeof maquina - 1);
    // The other clerk is played by the parent process, which has a real process number on this
    // machine that differs from the test's own. The message must name the account, the user, the
    // machine, the process and the start time.
    const std::string ocupada = "os cheques da conta 4567 já estão sendo impressos por outra sessão (MARIA em " +
                                std::string(maquina) + ", processo " + std::to_string(getppid()) +
                                ", desde 05/03/2025 08:15)";
    struct Caso {
        const char* nome;
        std::string outraSessao;   // what the other clerk wrote once the list was read
        std::string mensagem;      // the message box's text; empty: the error form's
        std::string movimento501;  // cheque 501 after the refusal
    };
    // The three cases meet three checks: the claim on the account, the listed movement compared
    // with its stored row, and each number of the run compared with those already given. In the
    // last case 1001 is free and only 1002 is taken, so testing the first number alone would not
    // do.
    const Caso casos[] = {
        {"a run of theirs is going",
         vorna::test::InsereReserva("IMPRESSAO_CHEQUE", "77", maquina, getppid(), "MARIA", "to_date('05/03/2025 08:15', 'dd/mm/yyyy hh24:mi')"),
         "", "501 - FORNECEDOR ALFA LTDA"},
        {"they printed a listed cheque",
         "update vorna_fin.movimento_bancario set documento = '2001' where sequencial_movimento_bancario = 501",
         "O cheque do movimento 501 já foi impresso por outra sessão (número 2001).", "501 2001 FORNECEDOR ALFA LTDA"},
        {"they gave the run's second number",
         "insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa,"
         " sequencial_conta_corrente, data, codigo_especie_movimento, documento, valor, nominal) values"
         " (604, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '1002', 5, 'OUTRO CLERK')",
         "O cheque número 1002 já foi emitido nesta conta (movimento 604): informe outro número inicial.",
         "501 - FORNECEDOR ALFA LTDA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        UiDriver d;
        // The change is made after Conta has filled the list, so the screen works from data that
        // is already out of date. Made any earlier, it would simply show up in the list.
        Conta(d).Do("the other clerk", [&](TCustomForm&) { Exec(c.outraSessao); });
        d.SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes, "Deseja imprimir o(s) cheque(s) ?");
        // A held account is reported through the error form, whose text is searched for the
        // holder; the other two refusals are plain message boxes.
        if (c.mensagem.empty())
            d.ExpectForm("F_Erro")
                .Do("who holds it", [&](TCustomForm& f) { EXPECT_NE(Dump(f).find(ocupada), std::string::npos) << Dump(f); })
                .Click("SpeedButton1");
        else
            d.AnswerMessage(mbOK, c.mensagem);
        d.Do("no job, no number", [this](TCustomForm& f) {
             EXPECT_TRUE(Tela(f).RDprint1->Calls().empty());
             EXPECT_EQ(Scalar("select count(*) from work_cheque where documento <> '-' and sequencial_conta_corrente = 77"),
                       "0");
         })
            .Click("B_Sair");
        Abre(d);
        const std::vector<std::string> movimentos = Movimentos();
        // Movement 501 shows what the other session left there, for instance 2001, and 502 keeps
        // its dash in all three cases.
        EXPECT_EQ(movimentos, (std::vector<std::string>{c.movimento501, "502 - JOAO DA SILVA", "503 - ZETA SERVICOS"}));
        EXPECT_TRUE(Spool().empty());
        // Claims under the parent's number belong to the other clerk and may stay. One under
        // another process would be the run's own, and left behind it would block the account for
        // the next run.
        EXPECT_EQ(Scalar("select count(*) from vorna_fin.reserva_envio where processo <> " + std::to_string(getppid())), "0")
            << "the run's own claim is released";
        // Claim, number and added movement are undone, so the next case meets only its own
        // obstacle.
        Exec("delete from vorna_fin.reserva_envio");
        Exec("update vorna_fin.movimento_bancario set documento = '-' where sequencial_movimento_bancario = 501");
        Exec("delete from vorna_fin.movimento_bancario where sequencial_movimento_bancario = 604");
    }
}

TEST_F(Cheques, NoToTheChequesStillNumbersTheWorkRowsOnly) {
    UiDriver d;
    // The first flag answers No to printing the cheques. The work rows are numbered and leave the
    // list all the same.
    Run(Conta(d), "1002", false, false, false)
        .Do("off the list", [this](TCustomForm& f) {
            EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(Scalar("select documento from work_cheque where sequencial_movimento_bancario = 502"), "1002");
        })
        .Click("B_Sair");
    Abre(d);
    // The movement keeps its dash, so the cheque counts as unprinted and will be listed again the
    // next time the screen opens.
    EXPECT_EQ(Movimentos()[0], "501 - FORNECEDOR ALFA LTDA");
    EXPECT_TRUE(Spool().empty());
}

TEST_F(Cheques, NumberErrorsFocusTheInitialNumber) {
    struct Caso {
        const char* inicial;
        const char* final;
        const char* mensagem;
    };
    // In the second row the initial number is also greater than the final one, but the zero
    // message appears, so zero is tested first.
    const Caso casos[] = {{"0", "5", "Número inicial e/ou final não pode ser ZERO !"},
                          {"1001", "0", "Número inicial e/ou final não pode ser ZERO !"},
                          {"1005", "1001", "Número inicial não pode ser maior que o final !"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        UiDriver d;
        // No question about printing is answered here, as the numbers are checked before it is
        // asked. The focus goes to the initial number even when the final one is the cause.
        Conta(d).SetText("SE_Inicial", c.inicial).SetText("SE_Final", c.final).Click("B_Cheque")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("focus", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Tela(f).SE_Inicial); })
            .Click("B_Sair");
        Abre(d);
    }
}

TEST_F(Cheques, ModificaChangesThePayeeThatTheNextRunPrintsAndWrites) {
    UiDriver d;
    // Row 2 is cheque 502, and a double click on the grid opens the change dialog. Number and
    // amount are locked there, so the payee is all that can differ afterwards.
    Conta(d)
        .SelectRow("DBGrid1", 2)
        .DblClick("DBGrid1")
        .ExpectForm("F_Impressao_Cheque_Modifica_Quelnor")
        .Do("only the payee is editable", [](TCustomForm& f) {
            EXPECT_EQ(f.Caption(), "Modificar Cheque");
            EXPECT_FALSE(dynamic_cast<TWinControl*>(f.FindComponent("DBEdit_Documento"))->Enabled());
            EXPECT_FALSE(dynamic_cast<TWinControl*>(f.FindComponent("DBEdit_Valor"))->Enabled());
            EXPECT_EQ(f.ActiveControl(), f.FindComponent("DBEdit_Nominal"));
        })
        .SetText("DBEdit_Nominal", "JOAO DA SILVA JUNIOR")
        .Click("B_OK")
        .Do("posted", [this](TCustomForm&) {
            // The dialog writes to the work row only. The movement gets the new payee later,
            // together with its number, when the run has printed the cheque.
            EXPECT_EQ(Scalar("select nominal from work_cheque where sequencial_movimento_bancario = 502"),
                      "JOAO DA SILVA JUNIOR");
        });
    // A cancelled copy number makes no copy.
    Run(d, "1002", true, false, false).Click("B_Copia").ExpectForm("F_Impressao_Cheque_Quelnor_Numero").Click("B_Cancela");
    d.Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos()[1], "502 1002 JOAO DA SILVA JUNIOR");
    EXPECT_FALSE(std::filesystem::exists(pasta_.Path("Cheque.txt")));
}

TEST_F(Cheques, ExcluiRemovesOnlyTheWorkRow) {
    UiDriver d;
    // Nothing is selected first, so the current row goes, which is cheque 501: 1.584,56 - 1.234,56
    // = 350,00.
    Conta(d).Click("b_exclui").AnswerMessage(mbYes, "Deseja excluir o registro ?")
        .Do("two left", [](TCustomForm& f) {
            EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 2);
            EXPECT_EQ(Tela(f).Label_Total->Caption(), "350,00");
        })
        .Click("B_Sair");
    Abre(d);
    // The movement itself is still there: removing a cheque from the list does not delete it from
    // the bank's books.
    EXPECT_EQ(Movimentos().size(), 3u);
}

TEST_F(Cheques, ARefusedClockCheckFreesTheFormAndDropsItsTable) {
    // A server clock at 09:00 on the 6th is too far from the local time, and the screen is refused
    // while opening. The script has no step after the message because no form is left to close.
    SetServerClock(EncodeDateTime(2025, 3, 6, 9, 0, 0));
    UiDriver d;
    d.AnswerMessage(mbOK, "Data/hora do servidor é muito diferente do computador local.");
    Abre(d);
    // Both traces of the half-opened screen must be gone: the global pointer, which would
    // otherwise point at a freed form, and the work table.
    EXPECT_EQ(F_Impressao_Cheque_Quelnor, nullptr);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where lower(name) = 'work_cheque'"), "0");
}

TEST_F(Cheques, AddDialogChecksThePeriodAndListsPrintedChequesAgain) {
    UiDriver d;
    // The script meets the period checks one at a time: empty dates, then an initial date later
    // than the final one, then a valid period from the 1st to the 5th.
    Conta(d)
        .Click("b_adiciona")
        .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
        .SelectItem("RadioGroup1", 1)
        .Click("b_executa")
        .AnswerMessage(mbOK, "Período inicial e/ou final não pode ficar em branco !")
        .SetText("DateEdit_Inicial", "05/03/2025")
        .SetText("DateEdit_Final", "01/03/2025")
        .Click("b_executa")
        .AnswerMessage(mbOK, "Período inicial não pode ser maior que o final !")
        .SetText("DateEdit_Inicial", "01/03/2025")
        .Click("b_executa")
        .Do("printed of the period", [](TCustomForm& f) {
            auto* grade = dynamic_cast<TDBGrid*>(f.FindComponent("DBGrid1"));
            TDataSet* ds = grade->DataSource()->DataSet();
            std::string numeros;
            for (ds->First(); !ds->Eof(); ds->Next()) numeros += ds->FieldByName("DOCUMENTO")->AsString() + " ";
            // The numbers are ordered as text, where 1000 comes before 998 and 999. Row 1 is
            // therefore cheque 1000, which is movement 403.
            EXPECT_EQ(numeros, "1000 998 999 ");
        })
        .SelectRow("DBGrid1", 1)
        .Click("B_Sair")
        .Do("listed again", [this](TCustomForm&) {
            // The cheque is back on the list with its old number; listing it again does not give
            // it a new one.
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 403"),
                      "1000 1");
        })
        .Click("B_Cancela")
        .Do("back on the screen", [](TCustomForm& f) { EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 4); })
        .Click("b_adiciona")
        .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
        .SelectItem("RadioGroup1", 1)
        .SetText("DateEdit_Inicial", "01/03/2025")
        .SetText("DateEdit_Final", "05/03/2025")
        .Click("b_executa")
        .Do("998 listed meanwhile", [this](TCustomForm&) {
            // Cheque 998 is put into the work table behind the dialog's back, after its list was
            // read. Choosing it must then be refused as a duplicate and not add a second row for
            // movement 401.
            Exec("insert into work_cheque (documento, valor, imprime, sequencial_movimento_bancario,"
                 " sequencial_conta_corrente) values ('998', 10, 1, 401, 77)");
        })
        .SelectRow("DBGrid1", 1)
        .Click("B_Sair")
        .AnswerMessage(mbOK, "Este registro já existe !")
        .Click("B_Cancela")
        .Click("B_Sair");
    Abre(d);
}

// The pick lists of the bank, the agency and the account: each lists what its field may take
// (the banks by name; the agencies of the bank on the screen; the accounts of the agency and of
// the session company), and a chosen row fills the field and runs its check.
TEST_F(Cheques, ThePickListsOfferWhatEachFieldMayTakeAndRunItsCheck) {
    Exec("insert into vorna_fin.banco (codigo_banco, nome) values (237, 'BANCO BRADESCO S.A.')");
    // Agency 17 belongs to the other bank, and account 79 lies in the right agency but under
    // company 2. Each would show up if its list were not restricted, and account 80 is the one
    // added row that the account list has to offer.
    Exec("insert into vorna_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) values"
         " (17, 237, '1700', 'NORTE BRADESCO')");
    Exec("insert into vorna_fis.empresa (codigo_empresa, razao_social) values (2, 'Outra Empresa Ltda')");
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
         " numero_conta) values (79, 16, 2, 'CONTA NORTE OUTRA', '8888'), (80, 16, 1, 'CONTA NORTE DOIS', '7777')");
    std::vector<std::string> bancos, agencias, contas;
    // A pick button's list searched for the word, its rows kept, the row of `valor` chosen.
    auto pesquisa = [](UiDriver& d, const char* botao, const char* palavra, std::vector<std::string>& linhas,
                       const char* coluna, const char* valor) -> UiDriver& {
        // These steps run later, inside Abre, when this function has long returned. The two text
        // pointers are therefore copied into the step, while the row list refers to the caller's
        // vector, which outlives the script.
        return d.Click(botao)
            .ExpectForm("F_PesquisaGlobal")
            .SetText("Word_Search", palavra)
            .Click("B_Pesquisa")
            .Do("the list", [&linhas, coluna, valor](TCustomForm&) {
                TQuery& q = *F_PesquisaGlobal->Query;
                for (q.First(); !q.Eof(); q.Next())
                    linhas.push_back(q.Fields()[0]->AsString() + " " + q.Fields()[1]->AsString());
                // The rows have been walked to the end, so the wanted one is located again before
                // OK takes it. A failed ASSERT ends this step only, and the click on OK would
                // still follow.
                ASSERT_TRUE(q.Locate(coluna, Variant(valor)));
            })
            .Click("B_OK");
    };
    UiDriver d;
    pesquisa(d, "b_banco", "banco", bancos, "Código", "341").Do("the bank's account", [](TCustomForm& f) {
        EXPECT_EQ(Tela(f).Label_NomeBanco->Caption(), "BANCO ITAU S.A.");
        EXPECT_EQ(Tela(f).seq_conta, 77);
    });
    // The pick list needs the bank already on the screen, and the account list below needs the
    // agency, so the three picks have to stay in this order.
    pesquisa(d, "b_agencia", "", agencias, "Código", "1600").Do("the agency", [](TCustomForm& f) {
        EXPECT_EQ(Tela(f).Edit_Agencia->Text(), "1600");
        EXPECT_EQ(Tela(f).Label_NomeAgencia->Caption(), "NORTE");
    });
    pesquisa(d, "b_conta", "", contas, "Nro. da Conta", "9999")
        .Do("the account", [](TCustomForm& f) {
            EXPECT_EQ(Tela(f).SE_Conta->Value(), 9999);
            EXPECT_EQ(Tela(f).Label_NomeConta->Caption(), "CONTA NORTE");
            EXPECT_EQ(Tela(f).seq_conta, 78);
        })
        .Click("b_executa")
        .Do("its cheque", [](TCustomForm& f) {
            ASSERT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(Tela(f).TB_Work_Cheque->FieldByName("NOMINAL")->AsString(), "OUTRA CONTA");
        })
        .Click("B_Sair");
    Abre(d);
    std::sort(bancos.begin(), bancos.end());   // the banks' list has no order of its own
    EXPECT_EQ(bancos, (std::vector<std::string>{"237 BANCO BRADESCO S.A.", "341 BANCO ITAU S.A."}));
    // Agencies and accounts are compared in the order in which they were listed. 1700 is absent as
    // an agency of bank 237, 8888 as an account of the other company and 4567 as one of agency
    // 1500.
    EXPECT_EQ(agencias, (std::vector<std::string>{"1500 CENTRO", "1600 NORTE"}));
    EXPECT_EQ(contas, (std::vector<std::string>{"7777 CONTA NORTE DOIS", "9999 CONTA NORTE"}));
}

// "Selecio&nar Todos" selects every listed cheque, and the receipts take them all.
TEST_F(Cheques, SelectingAllSelectsEveryListedCheque) {
    UiDriver d;
    // One row is selected beforehand, so the button has to extend an existing selection from the
    // middle of the list without counting that row twice.
    Conta(d)
        .SelectRow("DBGrid1", 2)
        .Click("B_SelecionarTodos")
        .Do("all selected", [](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(t.DBGrid1->SelectedRows().Count(), 3);
            std::vector<int> escolhidos;
            // The count alone could hide a row held twice and another left out. CurrentRowSelected
            // speaks of the row under the cursor, so the table is walked and the keys of the
            // selected rows are collected.
            for (t.TB_Work_Cheque->First(); !t.TB_Work_Cheque->Eof(); t.TB_Work_Cheque->Next())
                if (t.DBGrid1->SelectedRows().CurrentRowSelected())
                    escolhidos.push_back(t.TB_Work_Cheque->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsInteger());
            EXPECT_EQ(escolhidos, (std::vector<int>{501, 502, 503}));
        })
        .Click("B_Recibo")
        .ExpectForm("F_Relatorio_Recibo")
        .Click("B_Sair")
        .Click("B_Sair");
    Abre(d);
}

// Three cheques a sheet and four cheques (all paying a title): the fronts and the backs of the
// first three share the first sheet, one cheque's width apart, and the fourth starts the second.
TEST_F(Cheques, ASheetOfSeveralChequesPlacesEachAtItsOffsetAndTheNextStartsANewSheet) {
    Exec("update vorna_fin.banco set quantidade_cheques = 3");
    Exec("insert into vorna_fin.movimento_bancario (sequencial_movimento_bancario, codigo_empresa, sequencial_conta_corrente,"
         " data, codigo_especie_movimento, documento, valor, nominal) values"
         " (504, 1, 77, to_date('05/03/2025', 'dd/mm/yyyy'), 'CHE', '-', 80, 'OMEGA LTDA')");
    // Cheques 502, 503 and 504 each get a title, because a cheque that pays none has no back and
    // would leave the backs of the sheet incomplete.
    Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
         " numero_titulo_banco, sequencial_especie_titulo, valor, origem) values (9002, 1, 300, '4712', '.', 3, 300, 'D'),"
         " (9003, 1, 300, '4713', '.', 3, 50, 'D'), (9004, 1, 300, '4714', '.', 3, 80, 'D')");
    Exec("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
         " valor_liquido, data) values (9002, 502, 300, 300, to_date('05/03/2025', 'dd/mm/yyyy')),"
         " (9003, 503, 50, 50, to_date('05/03/2025', 'dd/mm/yyyy')), (9004, 504, 80, 80, to_date('05/03/2025', 'dd/mm/yyyy'))");
    // Each job's amounts (fronts) or title texts (backs) as "page:column text", and its new pages.
    auto colocados = [](const TRDprint& rd, int linha) {
        std::vector<std::string> out;
        for (const TRDCall& c : rd.Calls()) {
            if (c.method == "Novapagina") out.push_back("nova pagina");
            if (c.method == "Imp" && c.line == linha && c.text.rfind("Este", 0) != 0)
                out.push_back(std::to_string(c.page) + ":" + std::to_string(c.column) + " " + c.text);
        }
        return out;
    };
    std::vector<std::string> frentes, versos;
    {
        UiDriver d;
        Run(Conta(d), "1004", true, false, false)
            .Do("the fronts", [&](TCustomForm& f) {
                // Three cheques of 80 columns side by side make a sheet 240 columns wide.
                EXPECT_EQ(Tela(f).RDprint1->TamanhoQteColunas, 240);
                frentes = colocados(*Tela(f).RDprint1, 2);
            })
            .Click("B_Sair");
        Abre(d);
    }
    // The inner query sorts the movements before they are joined. 504 was given 1003 and 503 was
    // given 1004, as the numbers follow the payees' names and not the movement keys.
    EXPECT_EQ(Scalar("select group_concat(documento, ' ') from (select documento from vorna_fin.movimento_bancario"
                     " where sequencial_movimento_bancario between 501 and 504 order by sequencial_movimento_bancario)"),
              "1001 1002 1004 1003");   // in the payees' order: OMEGA before ZETA
    // The backs of the four, listed again.
    Exec("update vorna_fin.movimento_bancario set documento = '-' where sequencial_movimento_bancario between 501 and 504");
    UiDriver d;
    // No cheque is selected, and the backs of all four listed ones are printed, through the button
    // and without a run.
    Conta(d)
        .Click("B_Verso")
        .AnswerPrintDialog(true)
        .Do("the backs", [&](TCustomForm& f) { versos = colocados(*Tela(f).RDprint1, 4); })
        .Click("B_Sair");
    Abre(d);
    // Each cheque is shifted by 80 columns from the one before: 60, 140 and 220 for the amounts.
    // The fourth starts again at 60 on page 2.
    EXPECT_EQ(frentes, (std::vector<std::string>{"1:60 (1.234,56)", "1:140 (300,00)", "1:220 (80,00)", "nova pagina",
                                                 "2:60 (50,00)"}));
    // The same shift applies to the backs, 46, 126 and 206, so each title text lies behind its own
    // cheque's front.
    EXPECT_EQ(versos, (std::vector<std::string>{"1:46 DUP-4711", "1:126 DUP-4712", "1:206 DUP-4714", "nova pagina",
                                                "2:46 DUP-4713"}));
}

// A cheque paying 15 titles: its copy takes two sheets, 14 titles on the first, the continuation
// block, the 15th title and 20 empty lines. The last two are instalments alike in number, payee
// and value: each is a title of its own and has its line.
TEST_F(Cheques, ACopyOfMoreThanFourteenTitlesContinuesOnASecondSheet) {
    // The loop adds 14 titles, 9002 to 9015, to the one that cheque 501 already pays, which makes
    // 15, one more than a sheet holds.
    for (int i = 2; i <= 15; ++i) {
        const std::string chave = std::to_string(9000 + i);
        const int parcela = std::min(i, 14);   // 9015 repeats 9014
        const std::string numero = std::string("48") + (parcela < 10 ? "0" : "") + std::to_string(parcela);
        const std::string valor = std::to_string(parcela);
        Exec("insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,"
             " numero_titulo_banco, sequencial_especie_titulo, valor, origem) values (" + chave + ", 1, 300, '" + numero +
             "', '.', 3, " + valor + ", 'D')");
        Exec("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
             " valor_liquido, data) values (" + chave + ", 501, " + valor + ", " + valor +
             ", to_date('05/03/2025', 'dd/mm/yyyy'))");
    }
    UiDriver d;
    Conta(d)
        .Click("B_Copia")
        .ExpectForm("F_Impressao_Cheque_Quelnor_Numero")
        .SetText("SpinEdit1", "7")
        .Click("B_OK")
        .Click("B_Sair");
    Abre(d);
    const std::vector<std::string> copia = LinhasCrLf(Ler(pasta_.Path("Cheque.txt")));
    // An ASSERT, since the fixed indexes and the iterator range below would read past the end of a
    // shorter file. Cheque 503 adds no sheet of its own.
    ASSERT_EQ(copia.size(), 68u + 34u) << "two sheets for 501, one for the commitment cheque 502";
    const std::string banco = Rep(' ', 12) + "BANCO ITAU S.A.";
    const std::string agencia = Rep(' ', 12) + "1500" + Rep(' ', 44) + "05/03/2025";
    const std::string nominal = Rep(' ', 29) + "FORNECEDOR ALFA LTDA";
    const std::string traco = "     " + Rep('=', 69);
    EXPECT_EQ(copia[0], Rep(' ', 46) + "Copia: 7/1");
    EXPECT_EQ(copia[11], traco);
    std::vector<std::string> titulos;
    // The first 13 characters are the blanks, "DUP" and the title number. The titles are collected
    // from both sheets and sorted, so the order in which they are printed is left open.
    for (size_t i = 12; i < 26; ++i) titulos.push_back(copia[i].substr(0, 13));
    // These 15 lines are the seam between the sheets. The number before the slash stays 7 and the
    // one after it goes from 1 to 2, so it counts the sheets of one cheque's copy.
    const std::vector<std::string> esperado(copia.begin() + 26, copia.begin() + 41);
    EXPECT_EQ(esperado, (std::vector<std::string>{"", "", "", "", "       CONTINUA NA PROXIMA COPIA", "", "", "",
                                                  "       CONTINUACAO DA COPIA ANTERIOR         Copia: 7/2", banco,
                                                  agencia, "", "", "", ""}));
    for (size_t i = 41; i < 45; ++i) EXPECT_EQ(copia[i], "") << i;
    EXPECT_EQ(copia[45], nominal);
    EXPECT_EQ(copia[46], traco);
    titulos.push_back(copia[47].substr(0, 13));
    for (size_t i = 48; i < 68; ++i) EXPECT_EQ(copia[i], "") << i;
    std::sort(titulos.begin(), titulos.end());
    // The expected list holds 4814 twice, for titles 9014 and 9015. A copy that merged titles
    // alike in all their texts would come out one line short.
    std::vector<std::string> todos{"     DUP 4711"};
    for (int i = 2; i <= 15; ++i)
        todos.push_back(std::string("     DUP 48") + (std::min(i, 14) < 10 ? "0" : "") + std::to_string(std::min(i, 14)));
    std::sort(todos.begin(), todos.end());
    EXPECT_EQ(titulos, todos);
    // The next cheque takes the next copy number and starts its sheet count again at 1, right
    // after the two full sheets.
    EXPECT_EQ(copia[68], Rep(' ', 46) + "Copia: 8/1");
}

TEST(ChequeExtenso, LinesOfTheWordsInBothModes) {
    struct Caso {
        double valor;
        bool comValor;
        std::string linha1, linha2;
    };
    // Words that end on the first line are closed there, and the second line is then only
    // asterisks in brackets. Words that run over have their closing bracket on the second line,
    // and the cut may fall inside a word. A zero amount has no words, which leaves both lines full
    // of asterisks.
    const Caso casos[] = {
        {0, false, "(" + Rep('*', 53) + ")", "(" + Rep('*', 54) + ")"},
        {300, false, "(TREZENTOS REAIS" + Rep('*', 38) + ")", "(" + Rep('*', 54) + ")"},
        {300, true, "(300,00)(TREZENTOS REAIS" + Rep('*', 29) + ")", "(" + Rep('*', 54) + ")"},
        {1234.56, false, "(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E ", "SEIS CENTAVOS" + Rep('*', 40) + ")"},
        {1234.56, true, "(1.234,56)(UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E C",
         "INQUENTA E SEIS CENTAVOS" + Rep('*', 29) + ")"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        const auto [l1, l2] = LinhasExtensoCheque(c.valor, c.comValor);
        EXPECT_EQ(l1, c.linha1);
        EXPECT_EQ(l2, c.linha2);
        EXPECT_TRUE(ExtensoCabeNoCheque(c.valor, c.comValor));
    }
    // The same amount passes or fails by the mode alone, so a caller has to ask with the same flag
    // that it uses for the lines.
    EXPECT_FALSE(ExtensoCabeNoCheque(7777777.77, true));
    EXPECT_TRUE(ExtensoCabeNoCheque(7777777.77, false));
}

TEST(ChequeMes, MixedCaseNamesAndOtherNumbersLeaveTheText) {
    std::string nome = "x";
    MesExtenso(3, nome);
    EXPECT_EQ(nome, "Março");
    MesExtenso(12, nome);
    EXPECT_EQ(nome, "Dezembro");
    // A number outside the year leaves the variable as it was, so the name from the call before is
    // still there. The receipt's function of the same name returns an empty text in that case.
    MesExtenso(13, nome);
    EXPECT_EQ(nome, "Dezembro");
}

}  // namespace
}  // namespace vorna::test
