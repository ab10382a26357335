// The issued-cheque list and the cheque receipts of the cheque screen, read back from the
// previewed and printed PDFs: the list of a run and of the button alone, an empty run, the
// receipts of cheques that pay titles and of one that pays none, the bank rule, two parties on
// one cheque, and the print dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "finance/payables/U_Impressao_Cheque_Quelnor.h"
#include "finance/payables/U_Recibo_Cheque.h"
#include "platform/db/Table.h"
#include "platform/report/Printers.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/UiDriver.h"
#include "tests/support/cheque_fixture.h"
#include "tests/support/processo.h"

namespace vorna::test {
namespace {

// Checks the issued-cheque list and the cheque receipts by reading back the text of the PDFs that
// the cheque screen previews or prints. A test queues its steps on a UiDriver, Abre(d) plays them,
// and only then do the files saved under pasta_ exist for Texto and Recibos to read. Receipts need
// cheques that are already numbered and selected, so ImpressosSelecionados comes before
// PedeRecibos in the script. EmOrdem compares texts by their order alone, which leaves the exact
// spacing of the page out of the tests. Work reads the screen's work table and so belongs inside a
// Do step.
class ChequeRelatorios : public Cheques {
protected:
    // The -layout mode keeps the page's arrangement, so the cells of one printed row come out from
    // left to right, the order EmOrdem relies on. The final dash sends the text to standard
    // output, and the quotes let the path hold blanks.
    static std::string Texto(const std::string& pdf) { return RunCapture("pdftotext -layout '" + pdf + "' -"); }
    // Each text found after the one before it.
    static void EmOrdem(const std::string& texto, const std::vector<std::string>& esperados) {
        size_t at = 0;
        for (const std::string& e : esperados) {
            const size_t p = texto.find(e, at);
            // ASSERT leaves this helper only, so the calling test goes on after a failure. The
            // message carries the whole text, because the position alone would say little.
            ASSERT_NE(p, std::string::npos) << "\"" << e << "\" after position " << at << " in\n" << texto;
            // The search resumes behind the match, so a text listed twice must be printed twice:
            // "300,00", "300,00" needs both the row's value and the subtotal.
            at = p + e.size();
        }
    }
    // The receipts of a PDF, one text each, in print order; each starts with its title, which
    // the reader keeps letter-spaced only in its raw mode.
    static std::vector<std::string> Recibos(const std::string& pdf) {
        const std::string bruto = RunCapture("pdftotext -raw '" + pdf + "' -");
        size_t titulos = 0;
        // The titles are counted in the raw text and serve only as a check on the split, which is
        // done on the layout text below.
        for (size_t p = bruto.find("R E C I B O"); p != std::string::npos; p = bruto.find("R E C I B O", p + 1)) ++titulos;
        const std::string texto = Texto(pdf);
        std::vector<std::string> out;
        const std::string marca = "NUMERO DO CHEQUE:";
        // A receipt is cut from its own mark up to the next one, and the last runs to the end of
        // the text. Setting p to q ends the loop once no further mark is found; text ahead of the
        // first mark is left out.
        for (size_t p = texto.find(marca); p != std::string::npos;) {
            const size_t q = texto.find(marca, p + marca.size());
            out.push_back(texto.substr(p, q == std::string::npos ? std::string::npos : q - p));
            p = q;
        }
        // A title without a cheque number, or a number without a title, makes the two counts
        // differ. It is an EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(titulos, out.size()) << bruto;
        return out;
    }
    // The one receipt that holds the text.
    static std::string ReciboCom(const std::vector<std::string>& recibos, const std::string& parte) {
        std::string achado;
        for (const std::string& r : recibos)
            if (r.find(parte) != std::string::npos) {
                // With two matches the later one is returned, and with none an empty text, so a
                // caller that goes on to EmOrdem still reports the texts it could not find.
                EXPECT_TRUE(achado.empty()) << "two receipts hold " << parte;
                achado = r;
            }
        EXPECT_FALSE(achado.empty()) << "no receipt holds " << parte;
        return achado;
    }
    // A run of 1001 and 1002 with their fronts, then both listed again through the add dialog
    // (the printed cheques of 05/03/2025) and selected: the list shows 503, 1001 and 1002.
    static UiDriver& ImpressosSelecionados(UiDriver& d) {
        // The run takes 1001 and 1002 off the list and leaves 503. Item 1 of the radio group asks
        // for cheques already printed, which is what brings the two back.
        Run(Conta(d), "1002", true, false, false)
            .Click("b_adiciona")
            .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
            .SelectItem("RadioGroup1", 1)
            .SetText("DateEdit_Inicial", "05/03/2025")
            .SetText("DateEdit_Final", "05/03/2025")
            .Click("b_executa");
        // Row 1 is chosen both times because the cheque just accepted leaves the dialog's list and
        // the next one moves up.
        for (int i = 0; i < 2; ++i) d.SelectRow("DBGrid1", 1).Click("B_Sair");   // "&OK": 1001, then 1002
        // Row 1 of the screen is 503, so rows 2 and 3 are the two printed cheques. The Ctrl key
        // adds the third row to the selection instead of replacing the second.
        return d.Click("B_Cancela").SelectRow("DBGrid1", 2).SelectRow("DBGrid1", 3, ssCtrl);
    }
    // "Reci&bo", the print dialog answered, the preview saved.
    UiDriver& PedeRecibos(UiDriver& d, const std::string& pdf) {
        // The last click closes the receipt dialog only. The cheque screen stays open, and a
        // caller that is done with it has to add a B_Sair of its own.
        return d.Click("B_Recibo")
            .ExpectForm("F_Relatorio_Recibo")
            .Do("the dialog", [](TCustomForm& f) { EXPECT_EQ(f.Caption(), "Impressão de Recibos"); })
            .Click("B_Visualiza")
            .AnswerPrintDialog(true)
            .SavePreview(pdf)
            .Click("B_Sair");
    }
    std::string Work(int movimento) {
        // Number and list flag come back as one text: "1001 0" is a numbered cheque that left the
        // list, "- 1" one still waiting on it.
        return Scalar("select documento || ' ' || imprime from work_cheque where sequencial_movimento_bancario = " +
                      std::to_string(movimento));
    }
};

TEST_F(ChequeRelatorios, TheListOfARunShowsTheRunAndItsRowsLeaveTheList) {
    UiDriver d;
    // The fifth argument asks for the issued-cheque list after the run, and the SavePreview step
    // that follows takes its preview.
    Run(Conta(d), "1002", true, false, false, true)
        .SavePreview(pasta_.Path("relacao.pdf"))
        .Do("after the run", [this](TCustomForm& f) {
            EXPECT_EQ(Work(501), "1001 0");
            EXPECT_EQ(Work(502), "1002 0");
            EXPECT_EQ(Work(503), "- 1");
            ASSERT_EQ(Tela(f).TB_Work_Cheque->RecordCount(), 1);
            // The clause keeps the movements of the run just listed, 501 and 502. B_Relacao has to
            // build it anew, which the next step shows when it becomes 503, the only cheque left.
            EXPECT_EQ(Tela(f).clausula_in_movimento, "501,502");
        })
        .Click("B_Relacao")
        .SavePreview(pasta_.Path("botao.pdf"))
        .Do("the button selects the run again", [](TCustomForm& f) {
            EXPECT_EQ(Tela(f).clausula_in_movimento, "503");
        })
        .Click("B_Sair");
    Abre(d);
    ASSERT_EQ(d.Previews().size(), 2u) << d.Trail();
    EXPECT_EQ(d.Previews()[0].caption, "Relação Cheques Emitidos");
    EXPECT_EQ(d.Previews()[0].pages.size(), 1u);

    const std::string relacao = Texto(pasta_.Path("relacao.pdf"));
    // Each amount appears once in its row and once as the party's subtotal, and the last figure is
    // the total of both cheques: 300,00 + 1.234,56 = 1.534,56.
    EmOrdem(relacao, {"Relação Cheques Emitidos", "Banco: BANCO ITAU S.A.", "Cta. Contabil", "No. Título",
                      "No. Tit. Banco", "Data", "Cheque", "Favorecido", "Valor",
                      // the cheque that pays no title, under party 0, then the supplier's title
                      "Fornecedor", "JOAO DA SILVA", "0", "05/03/2025", "1002", "JOAO DA SILVA", "300,00", "300,00",
                      "Fornecedor", "FORNECEDOR ALFA LTDA", "4711", ".", "05/03/2025", "1001", "FORNECEDOR ALFA LTDA",
                      "1.234,56", "1.234,56", "1.534,56", "Página:"});
    EXPECT_EQ(relacao.find("ZETA"), std::string::npos) << "503 is not of the run";

    const std::string botao = Texto(pasta_.Path("botao.pdf"));
    // With a single cheque the row, the subtotal and the total are all 50,00, hence three times.
    // The dash is the number of a cheque not yet printed.
    EmOrdem(botao, {"Fornecedor", "ZETA SERVICOS", "0", "05/03/2025", "-", "ZETA SERVICOS", "50,00", "50,00", "50,00"});
    EXPECT_EQ(botao.find("JOAO"), std::string::npos);
}

TEST_F(ChequeRelatorios, AnEmptyRunOpensNoList) {
    // Account 79 gets no movements. It is reached by typing its number 1111, while seq_conta holds
    // the key 79.
    Exec("insert into vorna_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, nome,"
         " numero_conta) values (79, 15, 1, 'CONTA RESERVA', '1111')");
    UiDriver d;
    Conta(d)
        .SetText("SE_Conta", "1111")
        .Focus("SE_Inicial")
        .Do("an account without cheques", [](TCustomForm& f) {
            // Typing the account changes seq_conta at once, but the button keeps the state from
            // the account listed before. B_Relacao can therefore be pressed with nothing to list,
            // and must then open no preview and show no message.
            EXPECT_EQ(Tela(f).seq_conta, 79);
            EXPECT_TRUE(Tela(f).B_Relacao->Enabled()) << "still set by the last Executa";
        })
        .Click("B_Relacao")
        .Click("B_Sair");
    Abre(d);
    EXPECT_TRUE(d.Previews().empty());
    EXPECT_TRUE(d.Messages().empty()) << d.Trail();
}

TEST_F(ChequeRelatorios, ReceiptsOfAChequePayingATitleAndOfOnePayingNone) {
    UiDriver d;
    PedeRecibos(ImpressosSelecionados(d), pasta_.Path("recibos.pdf")).Click("B_Sair");
    Abre(d);
    ASSERT_EQ(d.Previews().size(), 1u) << d.Trail();
    EXPECT_EQ(d.Previews()[0].pages.size(), 1u) << "two receipts on a page";

    const std::vector<std::string> recibos = Recibos(pasta_.Path("recibos.pdf"));
    ASSERT_EQ(recibos.size(), 2u);
    // For 1001 only the labels of the additions and discounts are checked, whereas 1002 must show
    // 0,00 for each. The expected names keep their accented letters in lower case among capitals,
    // while the month is wholly in capitals.
    EmOrdem(recibos[0], {"NUMERO DO CHEQUE:", "1001", "Banco: 341 - BANCO ITAU S.A.",
                         "VALOR............... R$", "1.234,56", "ACRÉSCIMOS.......... R$", ".....................R$",
                         "DESCONTOS........... R$", ".....................R$", "LÍQUIDO............. R$", "1.234,56",
                         "Recebemos de CONSTRUçõES VORNA LTDA", "A Importância de :",
                         "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS", "Referente a:", "4711",
                         "SãO PAULO, 05 de MARÇO de 2025", "FORNECEDOR ALFA LTDA", "RUA DAS FLORES 120", "CAMPINAS",
                         "SP", "CNPJ/CPF", "12.345.678/0001-95"});
    EmOrdem(recibos[1], {"NUMERO DO CHEQUE:", "1002", "Banco: 341 - BANCO ITAU S.A.",
                         "VALOR............... R$", "300,00", "ACRÉSCIMOS.......... R$", "0,00",
                         ".....................R$", "0,00", "DESCONTOS........... R$", "0,00",
                         ".....................R$", "0,00", "LÍQUIDO............. R$", "300,00",
                         "Recebemos de CONSTRUçõES VORNA LTDA", "TREZENTOS REAIS", "Referente a:",
                         "SãO PAULO, 05 de MARÇO de 2025", "JOAO DA SILVA", "CNPJ/CPF"});
    // Cheque 1002 pays no title and so leads to no party: its receipt has the payee's name but
    // neither a street nor a town.
    EXPECT_EQ(recibos[1].find("RUA"), std::string::npos) << "no address";
    EXPECT_EQ(recibos[1].find("CAMPINAS"), std::string::npos);
}

// With the library's name for the cheque screen gone (another screen opened beside this one and
// closed), the add dialog and the receipts still work on the screen that opened them.
TEST_F(ChequeRelatorios, TheAddDialogAndTheReceiptsWorkOnTheirOwnScreenWhenTheLibrarysNameIsGone) {
    UiDriver d;
    // The pointer is cleared after the run and before the add dialog opens. ImpressosSelecionados
    // does the run and the adding in one go and leaves no place for this step, so its clicks are
    // written out again here.
    Run(Conta(d), "1002", true, false, false).Do("another screen closed", [](TCustomForm&) { F_Impressao_Cheque_Quelnor = nullptr; });
    d.Click("b_adiciona")
        .ExpectForm("F_Impressao_Cheque_Adiciona_Quelnor")
        .SelectItem("RadioGroup1", 1)
        .SetText("DateEdit_Inicial", "05/03/2025")
        .SetText("DateEdit_Final", "05/03/2025")
        .Click("b_executa");
    for (int i = 0; i < 2; ++i) d.SelectRow("DBGrid1", 1).Click("B_Sair");
    d.Click("B_Cancela").SelectRow("DBGrid1", 2).SelectRow("DBGrid1", 3, ssCtrl);
    PedeRecibos(d, pasta_.Path("recibos.pdf")).Click("B_Sair");
    Abre(d);
    ASSERT_EQ(d.Previews().size(), 1u) << d.Trail();
    const std::vector<std::string> recibos = Recibos(pasta_.Path("recibos.pdf"));
    ASSERT_EQ(recibos.size(), 2u);
    EmOrdem(recibos[0], {"NUMERO DO CHEQUE:", "1001"});
    EmOrdem(recibos[1], {"NUMERO DO CHEQUE:", "1002"});
}

TEST_F(ChequeRelatorios, ReceiptsFollowTheBankRuleAndGiveEachPartyItsOwn) {
    struct Recibo {
        std::string marca;                    // a text only this receipt holds
        std::vector<std::string> esperados;   // in order
    };
    struct Caso {
        const char* nome;
        std::vector<std::string> dados;
        std::vector<Recibo> recibos;
    };
    // These are the words for 1.334,56, the whole cheque of the last case: 1.234,56 for the
    // supplier and 100,00 for the client.
    const std::string palavras = "UM MIL, TREZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS";
    // Under the bank rule a title without a bank loses its receipt, while cheque 1002, which pays
    // no title, keeps one. In the last case each party's receipt shows its own amounts, for the
    // client 90 + 15 - 5 = 100, but the words and the title numbers of the whole cheque.
    const Caso casos[] = {
        {"paying titles must name their bank",
         {"update vorna.config_vorna set obrigatorio_banco_pagar = 1"},
         {{"JOAO DA SILVA", {"1002"}}}},
        {"the title names its bank",
         {"update vorna.config_vorna set obrigatorio_banco_pagar = 1",
          "update vorna_fin.titulo_pagar set codigo_banco = 341 where sequencial_titulo_pagar = 9001"},
         {{"FORNECEDOR ALFA LTDA", {"1001"}}, {"JOAO DA SILVA", {"1002"}}}},
        {"two parties on one cheque",
         {"update vorna_fin.movimento_bancario set valor = 1334.56 where sequencial_movimento_bancario = 501",
          "insert into vorna_fin.cliente (codigo_cliente, razao_social) values (40, 'CLIENTE BETA')",
          "insert into vorna_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_cliente, numero_titulo,"
          " numero_titulo_banco, sequencial_especie_titulo, valor, origem) values (9002, 1, 40, '4712', '.', 3, 100, 'D')",
          "insert into vorna_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_movimento_bancario, valor_bruto,"
          " acrescimo1, desconto1, valor_liquido) values (9002, 501, 90, 15, 5, 100)"},
         {{"CLIENTE BETA",
           {"1001", "VALOR............... R$", "90,00", "ACRÉSCIMOS.......... R$", "15,00", "DESCONTOS........... R$",
            "5,00", "LÍQUIDO............. R$", "100,00", palavras, "4711, 4712"}},
          {"FORNECEDOR ALFA LTDA",
           {"1001", "VALOR............... R$", "1.234,56", "LÍQUIDO............. R$", "1.234,56", palavras,
            "4711, 4712"}},
          {"JOAO DA SILVA", {"1002"}}}},
    };
    // The cases share one database, so each ends by undoing its rows. The movements also get their
    // dash back, as the next run could not number 1001 and 1002 again while those numbers are
    // taken.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const std::string& sql : c.dados) Exec(sql);
        UiDriver d;
        PedeRecibos(ImpressosSelecionados(d), pasta_.Path("recibos.pdf")).Click("B_Sair");
        Abre(d);
        const std::vector<std::string> recibos = Recibos(pasta_.Path("recibos.pdf"));
        EXPECT_EQ(recibos.size(), c.recibos.size());
        // Receipts are looked up by a text that only one of them holds, so their print order does
        // not matter here; the count above catches one too many.
        for (const Recibo& r : c.recibos) EmOrdem(ReciboCom(recibos, r.marca), r.esperados);
        // The next case starts from the fixture's rows.
        for (const char* sql : {"delete from vorna_fin.pagamento_titulo where sequencial_titulo_pagar = 9002",
                                "delete from vorna_fin.titulo_pagar where sequencial_titulo_pagar = 9002",
                                "delete from vorna_fin.cliente where codigo_cliente = 40",
                                "update vorna_fin.titulo_pagar set codigo_banco = null",
                                "update vorna.config_vorna set obrigatorio_banco_pagar = null",
                                "update vorna_fin.movimento_bancario set valor = 1234.56, documento = '-'"
                                " where sequencial_movimento_bancario = 501",
                                "update vorna_fin.movimento_bancario set documento = '-'"
                                " where sequencial_movimento_bancario = 502"})
            Exec(sql);
    }
}

TEST_F(ChequeRelatorios, ACancelledPrintDialogShowsNothingAndImprimePrints) {
    UiDriver d;
    // The dialog survives a cancel of either button, so the same script can go on from the refused
    // preview to the refused print and then to the accepted one. The single job in the spool at
    // that point comes from the run that numbered the cheques.
    ImpressosSelecionados(d)
        .Click("B_Recibo")
        .ExpectForm("F_Relatorio_Recibo")
        .Click("B_Visualiza")
        .AnswerPrintDialog(false)
        .Click("B_Imprime")
        .AnswerPrintDialog(false)
        .Do("nothing printed", [this](TCustomForm&) { EXPECT_EQ(Spool().size(), 1u) << "the fronts alone"; })
        .Click("B_Imprime")
        .AnswerPrintDialog(true)
        .Click("B_Sair")
        .Click("B_Sair");
    Abre(d);
    EXPECT_TRUE(d.Previews().empty()) << d.Trail();
    const std::vector<std::string> trabalhos = Spool();
    ASSERT_EQ(trabalhos.size(), 2u) << "the fronts and the receipts";
    size_t recibos = 0;
    // Only jobs saved as PDF are handed to pdftotext. The length is tested first, since size() - 4
    // would wrap around for a shorter name.
    for (const std::string& t : trabalhos)
        if (t.size() > 4 && t.substr(t.size() - 4) == ".pdf") recibos += Recibos(t).size();
    EXPECT_EQ(recibos, 2u);
}

TEST_F(ChequeRelatorios, ReceiptButtonWithoutASelectedChequeStops) {
    UiDriver d;
    // Conta lists the cheques but selects none, and the button then answers with a message and
    // opens no receipt dialog.
    Conta(d)
        .Click("B_Recibo")
        .AnswerMessage(mbOK, "ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !")
        .Click("B_Sair");
    Abre(d);
    EXPECT_EQ(d.Messages()[0].icon, mtInformation);
}

TEST(ChequeReciboMes, UpperCaseNamesAndAnEmptyTextForOtherNumbers) {
    // Both neighbours of the valid range, 0 and 13, must give an empty text and not a name from
    // the wrong end of the year.
    const std::pair<int, const char*> casos[] = {{1, "JANEIRO"}, {3, "MARÇO"}, {12, "DEZEMBRO"}, {0, ""}, {13, ""}};
    for (const auto& [mes, nome] : casos) EXPECT_EQ(recibo_cheque::MesExtenso(mes), nome) << mes;
}

}  // namespace
}  // namespace vorna::test
