// The cheque printing screen on a small cheque set-up: the work list, the account checks and the
// proposed number, a print run through the host's entry point (fronts, backs and the text copy
// read back), the faults that must print or number nothing, the amount in words and the dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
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

namespace vorna::test {
namespace {

TEST_F(Cheques, OpeningListsEveryUnnumberedChequeAndTheBankFillsTheAccount) {
    UiDriver d;
    d.Do("opened", [this](TCustomForm& f) {
         auto& t = Tela(f);
         EXPECT_EQ(t.Caption(), "Impressão dos Cheques");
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
    Conta(d.SetText("SE_Banco", "341"))
        .Do("account and list", [](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(t.Edit_Agencia->Text(), "1500");
            EXPECT_EQ(t.SE_Conta->Value(), 4567);
            EXPECT_EQ(t.seq_conta, 77);
            EXPECT_EQ(t.SE_Inicial->Value(), 1001) << "after 998, 999 and 1000";
            EXPECT_EQ(t.SE_Final->Value(), 999999);
            EXPECT_EQ(t.TB_Work_Cheque->RecordCount(), 3);
            EXPECT_EQ(t.Label_Total->Caption(), "1.584,56");
            EXPECT_TRUE(t.B_Cheque->Enabled());
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where lower(name) = 'work_cheque'"), "0") << "dropped on closing";
}

TEST_F(Cheques, ARunNumbersPrintsAndTakesTheChequesOffTheList) {
    UiDriver d;
    Run(Conta(d), "1002", true, true, true)
        .Do("after the run", [this](TCustomForm& f) {
            auto& t = Tela(f);
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 501"),
                      "1001 0");
            EXPECT_EQ(Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = 502"),
                      "1002 0");
            ASSERT_EQ(t.TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(t.TB_Work_Cheque->FieldByName("NOMINAL")->AsString(), "ZETA SERVICOS");
            EXPECT_EQ(t.Label_Total->Caption(), "50,00");
            // The backs: only the cheque that pays a title has one.
            EXPECT_EQ(Colocados(*t.RDprint1), (std::vector<std::string>{
                                                  "(4,5) Este cheque destina-se ao pagamento de: ", "(4,46) DUP-4711"}));
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 1001 FORNECEDOR ALFA LTDA", "502 1002 JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_EQ(Spool().size(), 3u) << "fronts, backs and the copy";

    const std::vector<std::string> copia = LinhasCrLf(Ler(pasta_.Path("Cheque.txt")));
    ASSERT_EQ(copia.size(), 68u) << "two copies of 34 lines";
    EXPECT_EQ(copia[0], Rep(' ', 46) + "Copia: 1/1");
    EXPECT_EQ(copia[1], Rep(' ', 12) + "BANCO ITAU S.A.");
    EXPECT_EQ(copia[2], Rep(' ', 12) + "1500" + Rep(' ', 44) + "05/03/2025");
    EXPECT_EQ(copia[5], Rep(' ', 14) + "1001" + Rep(' ', 30) + "1.234,56");
    const std::string palavras = "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";
    EXPECT_EQ(copia[7], Rep(' ', 7) + palavras.substr(0, 65));
    EXPECT_EQ(copia[8], Rep(' ', 7) + palavras.substr(65));
    EXPECT_EQ(copia[10], Rep(' ', 29) + "FORNECEDOR ALFA LTDA");
    EXPECT_EQ(copia[11], "     " + Rep('=', 69));
    EXPECT_EQ(copia[12], "     DUP 4711" + Rep(' ', 7) + "FORNECEDOR ALFA LTDA" + Rep(' ', 20) + " " + "    1.234,56");
    for (size_t i = 13; i < 34; ++i) EXPECT_EQ(copia[i], "") << i;
    EXPECT_EQ(copia[34], Rep(' ', 46) + "Copia: 2/1");
    EXPECT_EQ(copia[46], "       -  -" + Rep(' ', 9) + "ADIANTAMENTO DE VIAGEM" + Rep(' ', 16) + " " + "      300,00");
}

TEST_F(Cheques, FrontsPlaceEveryFieldAtTheBanksPositions) {
    struct Caso {
        int comValor;
        std::vector<std::string> esperado;   // cheque 1001, then 1002
    };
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
        Exec("update vorna_fin.movimento_bancario set documento = '-' where sequencial_movimento_bancario in (501, 502)");
        Printer().Reset();
        Printer().SetSpoolFolder(pasta_.Path("spool"));
        UiDriver d;
        Run(Conta(d), "1002", true, false, false)
            .Do("fronts", [&](TCustomForm& f) {
                const TRDprint& rd = *Tela(f).RDprint1;
                EXPECT_EQ(Colocados(rd), c.esperado);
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
        Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes).AnswerPrintDialog(true);
        d.ExpectForm("F_Erro").Click("SpeedButton1");
        d.Do("the job discarded", [](TCustomForm& f) {
             EXPECT_EQ(Tela(f).RDprint1->Calls().back().method, "Descartar");
             EXPECT_FALSE(Tela(f).RDprint1->Aberto());
         })
            .Click("B_Sair");
        Abre(d);
    }
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 - FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_TRUE(Spool().empty());

    UiDriver d;
    Conta(d).SetText("SE_Final", "1002").Click("B_Cheque").AnswerMessage(mbYes).AnswerPrintDialog(false);
    d.AnswerMessage(mbNo).AnswerMessage(mbNo).AnswerMessage(mbNo).Click("B_Sair");
    Abre(d);
    EXPECT_TRUE(d.Messages().size() == 4u) << "no error after the cancel";
    EXPECT_EQ(Movimentos(), (std::vector<std::string>{"501 - FORNECEDOR ALFA LTDA", "502 - JOAO DA SILVA",
                                                      "503 - ZETA SERVICOS"}));
    EXPECT_TRUE(Spool().empty());
}

TEST_F(Cheques, WordsThatDoNotFitStopTheRunBeforeTheJob) {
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
    EXPECT_EQ(l2.substr(l2.size() - 11), "CENTAVOS**)") << "plain mode prints it";
}

TEST_F(Cheques, NoToTheChequesStillNumbersTheWorkRowsOnly) {
    UiDriver d;
    Run(Conta(d), "1002", false, false, false)
        .Do("off the list", [this](TCustomForm& f) {
            EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 1);
            EXPECT_EQ(Scalar("select documento from work_cheque where sequencial_movimento_bancario = 502"), "1002");
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos()[0], "501 - FORNECEDOR ALFA LTDA");
    EXPECT_TRUE(Spool().empty());
}

TEST_F(Cheques, NumberErrorsFocusTheInitialNumber) {
    struct Caso {
        const char* inicial;
        const char* final;
        const char* mensagem;
    };
    const Caso casos[] = {{"0", "5", "Número inicial e/ou final não pode ser ZERO !"},
                          {"1001", "0", "Número inicial e/ou final não pode ser ZERO !"},
                          {"1005", "1001", "Número inicial não pode ser maior que o final !"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        UiDriver d;
        Conta(d).SetText("SE_Inicial", c.inicial).SetText("SE_Final", c.final).Click("B_Cheque")
            .AnswerMessage(mbOK, c.mensagem)
            .Do("focus", [](TCustomForm& f) { EXPECT_EQ(f.ActiveControl(), Tela(f).SE_Inicial); })
            .Click("B_Sair");
        Abre(d);
    }
}

TEST_F(Cheques, ModificaChangesThePayeeThatTheNextRunPrintsAndWrites) {
    UiDriver d;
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
    Conta(d).Click("b_exclui").AnswerMessage(mbYes, "Deseja excluir o registro ?")
        .Do("two left", [](TCustomForm& f) {
            EXPECT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 2);
            EXPECT_EQ(Tela(f).Label_Total->Caption(), "350,00");
        })
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(Movimentos().size(), 3u);
}

TEST_F(Cheques, ARefusedClockCheckFreesTheFormAndDropsItsTable) {
    SetServerClock(EncodeDateTime(2025, 3, 6, 9, 0, 0));
    UiDriver d;
    d.AnswerMessage(mbOK, "Data/hora do servidor é muito diferente do computador local.");
    Abre(d);
    EXPECT_EQ(F_Impressao_Cheque_Quelnor, nullptr);
    EXPECT_EQ(Scalar("select count(*) from sqlite_master where lower(name) = 'work_cheque'"), "0");
}

TEST_F(Cheques, AddDialogChecksThePeriodAndListsPrintedChequesAgain) {
    UiDriver d;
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
            EXPECT_EQ(numeros, "1000 998 999 ");
        })
        .SelectRow("DBGrid1", 1)
        .Click("B_Sair")
        .Do("listed again", [this](TCustomForm&) {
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

TEST(ChequeExtenso, LinesOfTheWordsInBothModes) {
    struct Caso {
        double valor;
        bool comValor;
        std::string linha1, linha2;
    };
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
    EXPECT_FALSE(ExtensoCabeNoCheque(7777777.77, true));
    EXPECT_TRUE(ExtensoCabeNoCheque(7777777.77, false));
}

TEST(ChequeMes, MixedCaseNamesAndOtherNumbersLeaveTheText) {
    std::string nome = "x";
    MesExtenso(3, nome);
    EXPECT_EQ(nome, "Março");
    MesExtenso(12, nome);
    EXPECT_EQ(nome, "Dezembro");
    MesExtenso(13, nome);
    EXPECT_EQ(nome, "Dezembro");
}

}  // namespace
}  // namespace vorna::test
