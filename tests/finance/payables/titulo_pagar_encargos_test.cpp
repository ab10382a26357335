// The payable title detail's charges, currency and payment history on title 20
// (tests/support/titulo_pagar_detalhe.h): the amount due by a table of cases, a change of charges
// typed and saved through the browser, the exits of the discount and due dates, the currency
// exits, the history with its reversal, the amount paid without a modality row and the print.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/forms/U_Preview.h"
#include "platform/base/DateTime.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Edits.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/UiDriver.h"
#include "support/processo.h"
#include "support/titulo_pagar_detalhe.h"

namespace vorna::test {
namespace {

// Fixture for the charges, currency and history of title 20. Tests either hand Mostra a script,
// after which `mensagens` holds what was shown for Mostrou and OutrasMensagens to examine, or
// drive their own UiDriver, which leaves that list untouched.
class Encargos : public TituloPagarEncargosDatabase {
protected:
    // Looks the field up again at each call, so a check inside a script step sees the value held
    // at that moment.
    TField& F(const char* campo) { return *Q().FieldByName(campo); }
    double N(const char* campo) { return F(campo).AsFloat(); }
    // The detail on title 20 under `script`'s steps, then left without saving.
    void Mostra(const std::function<void(UiDriver&)>& script) {
        // The steps are only queued here. They run inside Altera(), which shows the detail, so
        // everything a script captures by reference has to live until that call returns.
        UiDriver ui;
        ui.ExpectForm("F_Titulo_Pagar_Detalhe");
        script(ui);
        // No is the answer to whatever is still asked at the close, so a script that changed the
        // title stores nothing and one that changed nothing passes as well.
        ui.Close(mrCancel).AnswerRemaining(mbNo);
        Altera();
        EXPECT_FALSE(ui.Failed()) << ui.Failure() << "\n" << ui.Trail();
        // Copied before the driver goes out of scope, so the tests can examine the messages after
        // Mostra returns.
        mensagens = ui.Messages();
    }
    // Compares the whole text, so trailing spaces count: "Atenção! Informe a data de vencimento! "
    // has to be given with its last space.
    bool Mostrou(const std::string& texto) const {
        for (const MessageRecord& m : mensagens)
            if (m.text == texto) return true;
        return false;
    }
    // What was shown besides the close's question about the changes.
    size_t OutrasMensagens() const {
        size_t n = 0;
        // The comparison adds 1 for a different text and 0 for the close's question, so the count
        // is the same whether or not the script left changes to ask about.
        for (const MessageRecord& m : mensagens) n += m.text != "Dados alterados. Deseja gravar o registro?";
        return n;
    }
    std::vector<MessageRecord> mensagens;
};

TEST_F(Encargos, TheAmountDueFollowsLatenessWeekendsDiscountsAndAbatement) {
    // 10/03/2025 is a Monday and 12/03/2025 a Wednesday. The Monday serves the weekend cases, the
    // Wednesday the discounts of a title due eight days later.
    const TDateTime segunda = EncodeDate(2025, 3, 10), quarta = EncodeDate(2025, 3, 12);
    // The title is worth 2.500,00 throughout. Due Friday and paid Monday, it is three days late:
    // 2500 + 50 + 3 x 2.75 + 4.90 = 2563.15. Due Saturday or Sunday and paid that Monday, it bears
    // no fine or interest, just the 4.90: 2504.90.
    const struct Caso {
        const char* caso;
        TDateTime hoje, vencimento;   // vencimento 0: no original due date
        // With an abatement and a fixed discount together the daily discount is left out: 2500 -
        // 100 - 10 = 2390. With no fixed discount it counts beside the abatement: 2500 - 100 - 8 x
        // 1.50 = 2388.
        double abatimento, desconto;
        // "$" takes `desconto` as an amount, 2500 - 10 - 12 = 2478, and "%" as a percentage of the
        // title, 2500 - 250 - 12 = 2238.
        const char* tipo;
        double descontoDiario, taxa;
        bool liquidado;
        double devido;
    } casos[] = {
        {"due Saturday, paid Monday", segunda, EncodeDate(2025, 3, 8), 0, 0, "$", 0, 4.90, false, 2504.90},
        {"due Sunday, paid Monday", segunda, EncodeDate(2025, 3, 9), 0, 0, "$", 0, 4.90, false, 2504.90},
        {"due Friday, paid Monday", segunda, EncodeDate(2025, 3, 7), 0, 0, "$", 0, 4.90, false, 2563.15},
        {"settled", segunda, EncodeDate(2025, 3, 7), 0, 0, "$", 0, 4.90, true, 0},
        {"no original due date", segunda, 0, 0, 0, "$", 0, 4.90, false, 2504.90},
        {"abatement with a discount", quarta, EncodeDate(2025, 3, 20), 100, 10, "$", 1.50, 0, false, 2390.00},
        {"abatement, daily discount only", quarta, EncodeDate(2025, 3, 20), 100, 0, "$", 1.50, 0, false, 2388.00},
        {"both discounts", quarta, EncodeDate(2025, 3, 20), 0, 10, "$", 1.50, 0, false, 2478.00},
        {"percentage discount", quarta, EncodeDate(2025, 3, 20), 0, 10, "%", 1.50, 0, false, 2238.00},
    };
    lista->AbreTitulo(20);
    // One edit serves the whole table. Each pass sets or clears the same fields, so no case
    // inherits a value from the one before.
    Q().Edit();
    for (const Caso& c : casos) {
        // 0.4 of a day is 09:36, and the due date below gets 0.75, 18:00. The expected amounts
        // count calendar days: Friday 18:00 to Monday 09:36 is less than three full days, yet
        // three days of interest are due.
        SetWorkstationClock(c.hoje + 0.4);
        F("MULTA").SetAsFloat(50);
        F("MORA_DIARIA").SetAsFloat(2.75);
        F("TAXA_BOLETO").SetAsFloat(c.taxa);
        F("ABATIMENTO").SetAsFloat(c.abatimento);
        F("DESCONTO").SetAsFloat(c.desconto);
        F("DESC_TIPO_DESCONTO").SetAsString(c.tipo);
        // Later than both days the clock is set to, so the fixed discount is still within its
        // limit in all the cases.
        F("DATA_DESCONTO").SetAsDateTime(EncodeDate(2025, 3, 15));
        F("DESCONTO_DIARIO").SetAsFloat(c.descontoDiario);
        if (c.vencimento) F("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(c.vencimento + 0.75);
        else F("DATA_VENCIMENTO_ORIGINAL").Clear();
        // The settlement date alone brings the amount to 0; with the same dates and charges the
        // unsettled title owes 2563.15.
        if (c.liquidado) F("DATA_BAIXA").SetAsDateTime(segunda);
        else F("DATA_BAIXA").Clear();
        EXPECT_NEAR(detalhe->CalculaEncargos(), c.devido, 1e-9) << c.caso;
    }
    Q().Cancel();
    // Cancel gives back the record but not the clock. 12/03/2025 is the day the currency test
    // below expects in the quotation.
    SetWorkstationClock(EncodeDateTime(2025, 3, 12, 10, 0, 0));
}

TEST_F(Encargos, ChargesTypedInTheDetailKeepTheirAmountsAndNetValueAndAreSavedInOneTransaction) {
    // Both are filled by the OnCommit handler set in the last step and checked after the detail
    // has closed.
    bool dentro = false;
    std::string gravado;
    // One condition, evaluated twice: during the commit and again after it. The percentages stand
    // beside the amounts they gave on 2.500,00: 2% is 50 and 0,11% is 2.75 a day.
    const char* colunas = "juros_multa = 2 and multa = 50 and juros_mora = 0.11 and mora_diaria = 2.75"
                          " and valor_juros = 0 and taxa_boleto = 4.9";
    // Moving the focus to DBEdit11 makes the typed control lose it, and the exit is what works the
    // amounts out. Seven days late, the title owes 2500 + 50 + 7 x 2.75 + 4.90 = 2574.15.
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("dbMultaPerc", "2")
        .Focus("DBEdit11")
        .Do("fine", [&](TCustomForm&) { EXPECT_DOUBLE_EQ(N("MULTA"), 50); })
        .SetText("dbMoraPerc", "0,11")
        .Focus("DBEdit11")
        .Do("daily interest", [&](TCustomForm&) { EXPECT_DOUBLE_EQ(N("MORA_DIARIA"), 2.75); })
        .SetText("dbEdtTaxaBoleto", "4,90")
        .Focus("DBEdit11")
        .Do("7 days late", [&](TCustomForm&) { EXPECT_NEAR(N("VALOR_LIQUIDO"), 2574.15, 1e-9); })
        .SetText("DBEdit12", "30")
        .Focus("DBEdit11")
        .Do("a fixed interest", [&](TCustomForm&) {
            // A fixed interest replaces the daily one, amount and percentage alike: 2500 + 50 + 30
            // + 4.90 = 2584.90.
            EXPECT_EQ(N("MORA_DIARIA"), 0);
            EXPECT_EQ(N("JUROS_MORA"), 0);
            EXPECT_NEAR(N("VALOR_LIQUIDO"), 2584.90, 1e-9);
        })
        .SetText("dbMoraPerc", "0,11")
        .Focus("DBEdit11")
        .Do("the daily interest again", [&](TCustomForm&) {
            // The replacement works the other way too: typing the percentage again zeroes the
            // fixed interest and brings back the earlier net value.
            EXPECT_EQ(N("VALOR_JUROS"), 0);
            EXPECT_DOUBLE_EQ(N("MORA_DIARIA"), 2.75);
            EXPECT_NEAR(N("VALOR_LIQUIDO"), 2574.15, 1e-9);
            // Installed just before the save, so what it records belongs to that commit.
            detalhe->OnCommit = [&](bool) {
                // The handler runs with the transaction still open, so the read that follows sees
                // the charges written but not yet committed.
                dentro = Conn().InTransaction();
                gravado = Coluna(std::string("case when ") + colunas + " then 'S' else 'N' end");
            };
        })
        .Click("B_Grava");
    Altera();
    // Expectations inside a step that is not reached cannot fail, so the script also has to have
    // run to its end.
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    EXPECT_TRUE(dentro);
    EXPECT_EQ(gravado, "S");
    EXPECT_FALSE(Conn().InTransaction());
    EXPECT_EQ(Coluna(std::string("case when ") + colunas + " then 'S' else 'N' end"), "S");
}

// Percentages give amounts with more decimals than the columns keep: the title stores them at
// their columns' two decimals, as Oracle stores them.
TEST_F(Encargos, ChargesWorkedOutFromPercentagesAreStoredAtTwoDecimals) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("dbMultaPerc", "0,9877")
        .Focus("DBEdit11")
        .SetText("dbMoraPerc", "0,0493")
        .Focus("DBEdit11")
        .Do("the amounts worked out", [&](TCustomForm&) {
            // On 2.500,00, 0,9877% is 24.6925 and 0,0493% is 1.2325. The record being edited keeps
            // the four decimals; the rounding shows in what is stored.
            EXPECT_NEAR(N("MULTA"), 24.6925, 1e-9);
            EXPECT_NEAR(N("MORA_DIARIA"), 1.2325, 1e-9);
        })
        .Click("B_Grava");
    Altera();
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
    EXPECT_FALSE(ui.Failed()) << ui.Failure();
    // The amounts come back as 24,69 and 1,23 while the percentages keep four decimals. The text
    // has a decimal comma and no zero before it, hence ",9877".
    EXPECT_EQ(Coluna("multa || ' ' || mora_diaria || ' ' || juros_multa || ' ' || juros_mora"), "24,69 1,23 ,9877 ,0493");
}

TEST_F(Encargos, TheDateAndDiscountExitsRefuseAndClearWhatContradicts) {
    const char* kDescontoTarde = "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!";
    // `antes` prepares the record, `texto` is typed in `controle` and the control is left, then
    // `depois` checks the result. A null `mensagem` means the exit has to act without a word.
    const struct Caso {
        const char* caso;
        std::function<void()> antes;
        const char* controle;
        const char* texto;
        const char* mensagem;
        std::function<void()> depois;
    } casos[] = {
        {"a discount date after the due date", [] {}, "DBDateEdit4", "20/03/2025", kDescontoTarde,
         [&] { EXPECT_TRUE(F("DATA_DESCONTO").IsNull()); }},
        {"an empty due date", [] {}, "DBDateEdit3", "", "Atenção! Informe a data de vencimento! ",
         [&] { EXPECT_EQ(detalhe->ActiveControl(), detalhe->DBDateEdit3); }},
        {"a daily discount over a discount",
         [&] {
             // A discount whose limit, 04/03, precedes the due date, so it contradicts nothing
             // until the daily discount is typed.
             F("DESCONTO").SetAsFloat(10);
             F("DATA_DESCONTO").SetAsDateTime(EncodeDate(2025, 3, 4));
         },
         "DBEdit16", "1,50", nullptr,
         [&] {
             EXPECT_EQ(N("DESCONTO"), 0);
             EXPECT_TRUE(F("DATA_DESCONTO").IsNull());
             EXPECT_DOUBLE_EQ(N("DESCONTO_DIARIO"), 1.5);
         }},
        {"a discount over a daily discount", [&] { F("DESCONTO_DIARIO").SetAsFloat(1.5); }, "edtDesconto", "10", nullptr,
         [&] {
             EXPECT_EQ(N("DESCONTO_DIARIO"), 0);
             EXPECT_TRUE(detalhe->DBComboBox1->Enabled());
             EXPECT_TRUE(detalhe->DBDateEdit4->Enabled());
         }},
    };
    for (const Caso& c : casos) {
        Mostra([&](UiDriver& ui) {
            ui.Do("before", [&](TCustomForm&) {
                  // Fields can be set only in an editing state, and a record already being edited
                  // is left as it is.
                  if (Q().State() == dsBrowse) Q().Edit();
                  c.antes();
              })
                .SetText(c.controle, c.texto)
                .Focus("DBEdit11");
            // Queued after the focus change, since leaving the control is what brings the message
            // up.
            if (c.mensagem) ui.AnswerMessage(mbOK, c.mensagem);
            ui.Do("after", [&](TCustomForm&) { c.depois(); });
        });
        EXPECT_TRUE(!c.mensagem || Mostrou(c.mensagem)) << c.caso;
        // Besides the close's question exactly one message is allowed for a refusal, and none
        // where the exit just clears the other discount.
        EXPECT_EQ(OutrasMensagens(), c.mensagem ? 1u : 0u) << c.caso;
    }
}

TEST_F(Encargos, ANewTitleInAForeignCurrencyGetsItsNationalAndForeignValues) {
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .SetText("DBEdit4", "2")
        .Focus("DBEdit7")
        .SetText("DBEdit7", "1000")
        .Focus("DBEdit11")
        .Do("the values", [&](TCustomForm&) {
            // The new title holds both currencies: the total and the open value stay at the 1000
            // typed, while the title's value and its updated value are 1000 x 5.1234 = 5123.40.
            EXPECT_EQ(Q().State(), dsInsert);
            EXPECT_DOUBLE_EQ(N("VALOR_TOTAL"), 1000);
            EXPECT_NEAR(N("VALOR_TITULO"), 5123.40, 1e-9);
            EXPECT_NEAR(N("VALOR_ATUALIZADO"), 5123.40, 1e-9);
            EXPECT_DOUBLE_EQ(N("VALOR_ABERTO"), 1000);
            EXPECT_NEAR(N("COTACAO_HOJE"), 5.1234, 1e-9);
            EXPECT_TRUE(detalhe->pnlFechamentoCambio->Visible());
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    lista->AbreTitulo(20);
    // The new title's detail is shown by this click, so the whole script had to be queued before
    // it.
    lista->B_Novo->Click();
    EXPECT_FALSE(ui.Failed()) << ui.Failure() << "\n" << ui.Trail();
}

TEST_F(Encargos, TheCurrencyExitShowsTheDayQuotationAndTheExchangeClosingOfAForeignTitle) {
    Mostra([&](UiDriver& ui) {
        ui.Do("national", [&](TCustomForm&) {
              EXPECT_FALSE(detalhe->pnlFechamentoCambio->Visible());
              EXPECT_FALSE(detalhe->Label45->Visible());
          })
            .SetText("DBEdit4", "3")
            .Focus("DBEdit11")
            .Do("index 3", [&](TCustomForm&) {
                EXPECT_EQ(F("COTACAO_DIA").AsString(), "12/03/2025 - 6,123");
                EXPECT_EQ(F("DESCRICAO_INDICE").AsString(), "Euro");
                EXPECT_TRUE(detalhe->Label45->Visible());
                EXPECT_TRUE(detalhe->DBText28->Visible());
                EXPECT_TRUE(detalhe->pnlFechamentoCambio->Visible());
                EXPECT_TRUE(detalhe->pMoedaEstrangeira->Visible());
                EXPECT_EQ(detalhe->pMoedaEstrangeira->Caption(), "€");
                // Filled in here so that the next two steps can tell a change between foreign
                // currencies, which keeps the exchange closing, from a return to the national one,
                // which clears it.
                F("DATA_FECHAMENTO_CAMBIO").SetAsDateTime(EncodeDate(2025, 3, 11));
                F("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(6.2);
            })
            .SetText("DBEdit4", "2")
            .Focus("DBEdit11")
            .Do("index 2", [&](TCustomForm&) {
                EXPECT_FALSE(detalhe->Label45->Visible());
                EXPECT_TRUE(detalhe->pnlFechamentoCambio->Visible());
                EXPECT_DOUBLE_EQ(N("VALOR_FECHAMENTO_CAMBIO"), 6.2);
            })
            .SetText("DBEdit4", "1")
            .Focus("DBEdit11")
            .Do("index 1", [&](TCustomForm&) {
                EXPECT_FALSE(detalhe->pnlFechamentoCambio->Visible());
                EXPECT_TRUE(F("DATA_FECHAMENTO_CAMBIO").IsNull());
                EXPECT_EQ(N("VALOR_FECHAMENTO_CAMBIO"), 0);
                EXPECT_FALSE(detalhe->pMoedaEstrangeira->Visible());
            })
            .SetText("DBEdit4", "")
            .Focus("DBEdit11")
            .AnswerMessage(mbOK, "Moeda Inválida")
            .Do("empty", [&](TCustomForm&) { EXPECT_EQ(detalhe->ActiveControl(), detalhe->DBEdit4); });
    });
    // front() on an empty vector is undefined, so the test stops here if nothing was shown. The
    // currency warning comes first, ahead of any question from the close.
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.front().icon, mtWarning);
}

TEST_F(Encargos, TheForeignPaymentCurrenciesFollowTheOrderOfTheirMovements) {
    // Inserted against the order of the movements: 9 in currency 3, 8 in currency 1, 5 in currency
    // 2. By movement they read 2, 1, 3, and leaving out the national 1 gives 2 and then 3.
    Exec("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
         " valor_liquido, data, moeda_pagamento) values (20, 9, 10, 10, date '2025-03-06', 3),"
         " (20, 8, 10, 10, date '2025-03-06', 1), (20, 5, 10, 10, date '2025-03-06', 2)");
    TQuery& q = *detalhe->Q_ConfigVorna;
    q.Close();
    q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetAsFloat(20);
    q.Open();
    EXPECT_EQ(q.FieldByName("moeda_internacional1")->AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("moeda_internacional2")->AsInteger(), 3);
}

TEST_F(Encargos, TheHistoryListsPaymentsAndTheReversalInRedAndPrintsThem) {
    PagamentosTitulo20();
    TempDir dir;
    const std::string pdf = dir.Path("historico.pdf");
    UiDriver ui;
    ui.ExpectForm("F_Titulo_Pagar_Detalhe")
        .Do("the history", [&](TCustomForm&) {
            TQuery& b = *detalhe->Q_Baixa;
            ASSERT_EQ(b.RecordCount(), 4);
            EXPECT_TRUE(detalhe->b_imprimir->Enabled());
            for (int linha = 1; linha <= 4; ++linha) {
                // The row is made current before its cell's style is asked for, so the ESTORNO
                // just read and the colour belong to the same payment.
                b.SetRecNo(linha);
                const bool estorno = b.FieldByName("ESTORNO")->AsInteger() == 1;
                EXPECT_EQ(detalhe->DBGrid1->CellStyle(linha, 0).FontColor, estorno ? clRed : clBlack) << linha;
            }
            b.Last();
            EXPECT_EQ(b.FieldByName("ESTORNO")->AsInteger(), 1);
            EXPECT_EQ(b.FieldByName("DOCUMENTO")->AsString(), "(EST) 103");
            b.First();
            EXPECT_EQ(b.FieldByName("CONCILIADO")->AsString(), "*");
            EXPECT_EQ(b.FieldByName("CODIGO_BANCO")->AsInteger(), 237);
            EXPECT_NEAR(b.FieldByName("VALOR_LIQUIDADO")->AsFloat(), 1900, 1e-9);
            EXPECT_NEAR(b.FieldByName("VALOR_ABERTO")->AsFloat(), 1000, 1e-9);
            detalhe->PageControl1->SetActivePage(detalhe->TabSheet3);
        })
        .Click("b_imprimir")
        .ExpectForm("F_Preview")
        .Do("saves the pages", [&](TCustomForm& f) {
            // The cast relies on the ExpectForm step before it, which lets this step run on
            // F_Preview.
            EXPECT_TRUE(static_cast<TF_Preview&>(f).ppViewer1->Report()->ExportToPDF(pdf));
        })
        .Click("B_Sair")
        .Do("paid without a modality row", [&](TCustomForm&) {
            // The call also reloads Q_Baixa without the payments tied to a modality row: four rows
            // become three, and the one of 500 gross is gone. The grid's query is therefore no
            // longer the full history.
            EXPECT_NEAR(detalhe->ValorPagoSemModalidade(), 1000, 1e-9);
            TQuery& b = *detalhe->Q_Baixa;
            EXPECT_EQ(b.RecordCount(), 3);
            for (b.First(); !b.Eof(); b.Next()) EXPECT_NE(b.FieldByName("VALOR_BRUTO")->AsFloat(), 500);
            EXPECT_NE(b.SQL.Text().find("pagamento_titulo.id_titulo_pagar_modalidade is null"), std::string::npos);
        })
        .Close(mrCancel)
        .AnswerRemaining(mbNo);
    Altera();
    EXPECT_FALSE(ui.Failed()) << ui.Failure() << "\n" << ui.Trail();
    // The preview has to be gone by now, its global pointer cleared with it.
    EXPECT_EQ(F_Preview, nullptr);
    const std::string texto = RunCapture("pdftotext -layout " + pdf + " -");
    for (const char* esperado : {"Histórico Pagamento", "N° Título:", "500-1", "FORNECEDOR ALFA LTDA", "06/03/2025",
                                 "07/03/2025", "08/03/2025", "10/03/2025", "1.000,00", "Em Aberto"})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
}

TEST_F(Encargos, ATitleWithoutHistoryHasNothingToPrint) {
    Mostra([&](UiDriver& ui) {
        ui.Do("no history", [&](TCustomForm&) {
            EXPECT_TRUE(detalhe->Q_Baixa->IsEmpty());
            EXPECT_FALSE(detalhe->b_imprimir->Enabled());
        });
    });
    UiDriver ui;
    ui.AnswerMessage(mbOK, "Não há Dados para Imprimir! ");
    // The handler is called directly because the button is disabled. It refuses on its own account
    // too, with a message and then EAbort.
    EXPECT_THROW(detalhe->b_imprimirClick(detalhe->b_imprimir), EAbort);
    EXPECT_EQ(ui.StepsLeft(), 0) << ui.Trail();
}

TEST_F(Encargos, TheHistoryCaptionsNameTheCurrenciesAndTheCloseGivesThemBack) {
    Exec("update vorna_fin.titulo_pagar set codigo_indice = 2 where sequencial_titulo_pagar = 20");
    Mostra([&](UiDriver& ui) {
        ui.Do("no foreign payment", [&](TCustomForm&) {
            EXPECT_EQ(detalhe->lbMoedaNacional->Caption(), "Moeda Nacional (R$) ");
            // The title is in currency 2, but these columns follow its payments: with no foreign
            // payment they stay hidden, though the title's own currency panels show.
            EXPECT_FALSE(detalhe->LbEstrangeira1->Visible());
            EXPECT_FALSE(detalhe->LbEstrangeira2->Visible());
            EXPECT_FALSE(detalhe->dbtLiquidado1E->Visible());
            EXPECT_TRUE(detalhe->pMoedaEstrangeira->Visible());
            EXPECT_TRUE(detalhe->pCotacao->Visible());
        });
    });
    // The captions changed for the display are back to their plain text after the close, so the
    // next showing starts from them.
    EXPECT_EQ(detalhe->lbMoedaNacional->Caption(), "Moeda Nacional");
    EXPECT_EQ(detalhe->LbEstrangeira1->Caption(), "Liquidado");
    EXPECT_EQ(detalhe->LbEstrangeira2->Caption(), "Liquidado");

    Exec("insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
         " valor_liquido, data, moeda_pagamento) values (20, 5, 100, 100, date '2025-03-06', 3)");
    Mostra([&](UiDriver& ui) {
        ui.Do("a payment in euros", [&](TCustomForm&) {
            EXPECT_TRUE(detalhe->LbEstrangeira1->Visible());
            // The caption takes the currency of the payment, 3, and not that of the title, 2.
            EXPECT_EQ(detalhe->LbEstrangeira1->Caption(), "Liquidado (€) ");
            EXPECT_FALSE(detalhe->LbEstrangeira2->Visible());
            EXPECT_EQ(detalhe->dbtLiquidado1E->Field()->AsFloat(), 100);
        });
    });
}

}  // namespace
}  // namespace vorna::test
