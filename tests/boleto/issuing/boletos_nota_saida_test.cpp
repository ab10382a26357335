// The pre-printed invoice boletos on the host's dot-matrix printer: pages against the forms'
// positions, the boleto numbers and issued state written after the print dialog was confirmed
// and committed once the printer took the job, a cancel that writes and prints nothing, an
// error that neither prints nor writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "boleto/issuing/U_Impressao_Boleto_Xerandi.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "boleto/issuing/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "platform/base/SysUtils.h"
#include "platform/report/Printers.h"
#include "platform/report/Render.h"
#include "tests/support/nota_faturada_fixture.h"

namespace vorna::test {

namespace {

using TImprime = void (*)(TQuery**, TRDprint**);

// What a page shows at a line and column.
struct TTextoEsperado {
    int linha, coluna;
    const char* texto;
};

// Shared setup for the five forms, which have the same signature and so can be run from a table.
// Imprime queues the dialog's answer, runs one form and splits the job's text into pages; the
// other helpers read those pages, the recorded printer calls or the notes in the database. The
// page text shows where something landed, and the calls show the method and font behind it.
class BoletosNotaSaida : public NotaFaturadaFixture {
protected:
    // Runs the form on invoice 7003 with the dialog answered; the job's pages.
    std::vector<std::string> Imprime(TImprime imprime, bool confirma = true) {
        // The answer must be queued before the form runs, because the form opens the dialog itself
        // and goes on only once it has a reply.
        usuario.AnswerPrintDialog(confirma);
        imprime(Dados(), Impressora());
        return Paginas(impressora->JobText());
    }
    void ConfereTextos(const std::string& pagina, std::initializer_list<TTextoEsperado> textos) {
        // Only as many characters as the expected text has are compared, so extra text after it
        // goes unnoticed; the tests check line lengths separately where a right edge matters.
        for (const TTextoEsperado& t : textos)
            EXPECT_EQ(Em(pagina, t.linha, t.coluna, std::string(t.texto).size()), t.texto) << t.linha << "," << t.coluna;
    }
    void Notas(int titulo, std::initializer_list<const char*> notas) {
        // Earlier notes go first, so a test can set them again for another form without the old
        // ones being printed too.
        Exec("delete vorna_fin.titulo_receber_observacao where sequencial_titulo_receber = " + std::to_string(titulo));
        for (const char* nota : notas)
            Exec("insert into vorna_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, "
                 "observacao2) values (vorna_fin.sq_titulo_receber_observacao.nextval, " + std::to_string(titulo) + ", '" +
                 nota + "')");
    }
    // The text of the calls that printed at a line.
    std::string NaLinha(int pagina, int linha) const {
        // The bar between the parts shows when a line was printed by more than one call; a line
        // nothing printed on gives an empty text.
        std::string texto;
        for (const TRDCall& c : impressora->Calls())
            if (c.page == pagina && c.line == linha) texto += (texto.empty() ? "" : "|") + c.text;
        return texto;
    }
};

}  // namespace

TEST_F(BoletosNotaSaida, BancoDoBrasilNumbersTheTitlesInRowOrderOnceTheDialogIsConfirmed) {
    Conn().StartTransaction();   // the host's open transaction ends with the titles' commit
    const std::vector<std::string> paginas = Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil);
    EXPECT_FALSE(Conn().InTransaction());
    // The text holds the bank number, the issued state and the duplicate's state, with a dash for
    // an empty field. The numbers follow the dataset's rows, one step per title.
    EXPECT_EQ(Titulo(5101), "1500 I G");
    EXPECT_EQ(Titulo(5102), "1501 I G");
    EXPECT_EQ(Titulo(5103), "1502 I G");
    ASSERT_EQ(paginas.size(), 3u);
    for (const std::string& p : paginas) {
        const std::vector<std::string> linhas = Linhas(p);
        EXPECT_EQ(linhas.size(), 24u);
        for (const std::string& l : linhas) EXPECT_LE(l.size(), 82u) << l;
    }
    EXPECT_EQ(paginas[0], Esperado("boleto-banco-do-brasil-1.txt"));
    EXPECT_EQ(Em(paginas[1], 8, 2, 5), "1.501");
    EXPECT_EQ(Em(paginas[2], 6, 75, 6), "850,40");
    const TRDCall& vencimento = impressora->Calls()[1];
    EXPECT_EQ(vencimento.method, "ImpF");
    EXPECT_EQ(vencimento.line * 100 + vencimento.column, 267);
    // The two font flags are combined in one value, so a missing or additional style fails the
    // comparison.
    EXPECT_EQ(vencimento.fonts, negrito | comp12);
    EXPECT_EQ(NaLinha(1, 12), "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
    EXPECT_EQ(impressora->TamanhoQteLPP, TLinhasPorPolegada::Seis);
    const std::vector<std::string> spool = Spool();
    ASSERT_EQ(spool.size(), 1u);
    // What reached the spool must equal the recorded job byte for byte, so checking the pages
    // above also checks the paper.
    EXPECT_EQ(Bytes(spool[0]), impressora->JobText());
}

TEST_F(BoletosNotaSaida, ACancelledDialogWritesNothingAndPrintsNothing) {
    Imprime(ImprimeBoletosNotaSaidaBancoDoBrasil, false);
    for (int titulo : {5101, 5102, 5103}) EXPECT_EQ(Titulo(titulo), "- - G") << titulo;
    EXPECT_TRUE(Spool().empty());
    EXPECT_FALSE(impressora->Aberto());
    // One dialog and no more: a cancel brings up no further message.
    ASSERT_EQ(usuario.Dialogs().size(), 1u);
    EXPECT_EQ(usuario.Dialogs()[0].kind, "Print");
}

TEST_F(BoletosNotaSaida, ARefusedJobLeavesEveryTitleOfAnyFormUnnumberedAndNotIssued) {
    const TImprime rotinas[] = {ImprimeBoletosNotaSaidaBancoDoBrasil, ImprimeBoletosNotaSaidaBradesco,
                                ImprimeBoletosNotaSaidaCredinosp, ImprimeBoletosNotaSaidaReal, ImpressaoBoletoXerandi};
    for (size_t i = 0; i < std::size(rotinas); ++i) {
        SCOPED_TRACE(i);
        // The dialog is still confirmed here, so the run gets past the user and fails only when
        // the job is sent, after the titles were written inside the transaction.
        Printer().ClearPrinters();   // the job has no printer to go to
        usuario.AnswerPrintDialog(true);
        EXPECT_THROW(rotinas[i](Dados(), Impressora()), EReportError);
        for (int titulo : {5101, 5102, 5103}) EXPECT_EQ(Titulo(titulo), "- - G") << titulo;
        EXPECT_FALSE(impressora->Aberto());
        EXPECT_TRUE(Spool().empty());
        // The same job on a printer that takes it numbers and issues the titles.
        Printer().Reset();
        // The folder is named again after the reset so that the job lands where the test looks for
        // it.
        Printer().SetSpoolFolder(pasta.Path("spool"));
        usuario.AnswerPrintDialog(true);
        rotinas[i](Dados(), Impressora());
        // The third title still gets 1502, so the refused run used up no numbers.
        EXPECT_EQ(Titulo(5103), "1502 I G");
        EXPECT_EQ(Spool().size(), 1u);
        // Clears the numbers and the state so that the next form starts from the same three titles
        // and can expect 1502 again.
        Exec("update vorna_fin.titulo_receber set numero_titulo_banco = null, situacao = null"
             " where sequencial_titulo_receber in (5101, 5102, 5103)");
        // Emptying the spool keeps the expected count at exactly one job for each form.
        std::filesystem::remove_all(pasta.Path("spool"));
    }
}

// The titles are written before the job goes out and committed once the printer took it: a
// title that cannot be written leaves no paper and no title written, with or without a
// transaction of the host's open (which stays open with what the host wrote in it).
TEST_F(BoletosNotaSaida, ADatabaseErrorAtTheSecondTitlePrintsNothingAndWritesNothingOnAnyForm) {
    // The trigger blocks only the second title. By then 5101 has already been updated, so finding
    // it unnumbered afterwards proves that its write was undone and not just that the run stopped
    // early.
    Exec("create trigger vorna_fin.tr_falha before update on vorna_fin.titulo_receber "
         "when new.sequencial_titulo_receber = 5102 begin select raise(abort, 'ORA-20001: título bloqueado'); end");
    const TImprime rotinas[] = {ImprimeBoletosNotaSaidaBancoDoBrasil, ImprimeBoletosNotaSaidaBradesco,
                                ImprimeBoletosNotaSaidaCredinosp, ImprimeBoletosNotaSaidaReal, ImpressaoBoletoXerandi};
    for (const bool transacaoDoHost : {false, true}) {
        for (size_t i = 0; i < std::size(rotinas); ++i) {
            SCOPED_TRACE(std::to_string(i) + (transacaoDoHost ? " in the host's transaction" : ""));
            if (transacaoDoHost) {
                Conn().StartTransaction();
                // A change of the host's own, made before the form runs. It must outlive the
                // form's failure, so undoing the titles may not roll back the whole transaction.
                Exec("update vorna_fin.titulo_receber set situacao_duplicata = 'H' where sequencial_titulo_receber = 5103");
            }
            usuario.AnswerPrintDialog(true);
            EXPECT_THROW(rotinas[i](Dados(), Impressora()), EDatabaseError);
            EXPECT_EQ(Titulo(5101), "- - G");
            EXPECT_EQ(Titulo(5102), "- - G");
            // H shows that the host's uncommitted change is still there; without a host
            // transaction the title keeps its G.
            EXPECT_EQ(Titulo(5103), transacaoDoHost ? "- - H" : "- - G");
            EXPECT_FALSE(impressora->Aberto());
            // The last call on the printer must discard the job: closing it instead would send out
            // pages for titles that were not stored.
            EXPECT_EQ(impressora->Calls().back().method, "Descartar");
            EXPECT_TRUE(Spool().empty());
            // The form ends a transaction it opened itself but leaves the host's open, even after
            // an error.
            EXPECT_EQ(Conn().InTransaction(), transacaoDoHost);
            if (transacaoDoHost) {
                // Takes back the H, so the next form again finds the title as the fixture made it.
                Conn().Rollback();
                EXPECT_EQ(Titulo(5103), "- - G");
            }
        }
    }
    // Once the title can be written the same run numbers the three titles and prints them once.
    Exec("drop trigger vorna_fin.tr_falha");
    usuario.AnswerPrintDialog(true);
    ImprimeBoletosNotaSaidaBancoDoBrasil(Dados(), Impressora());
    EXPECT_EQ(Titulo(5101), "1500 I G");
    EXPECT_EQ(Titulo(5103), "1502 I G");
    EXPECT_EQ(Spool().size(), 1u);
}

TEST_F(BoletosNotaSaida, BradescoPrintsTheFeeLineOnlyBelowTheMinimumBoletoValue) {
    // Species 2: minimum 50,00, fee 2,50. Title 5101 below it, 5102 at it, 5103 above.
    AlteraTitulo(5101, {{"valor", "40"}});
    // Exactly the minimum, which tells below from below or equal: this title must print no fee.
    AlteraTitulo(5102, {{"valor", "50"}});
    const std::vector<std::string> paginas = Imprime(ImprimeBoletosNotaSaidaBradesco);
    ASSERT_EQ(paginas.size(), 3u);
    EXPECT_EQ(Linhas(paginas[0]).size(), 24u);
    ConfereTextos(paginas[0], {{2, 1, "Sao Paulo"}, {5, 1, "10/03/2025"}, {5, 13, "1003/1"}, {5, 43, "10/03/2025"},
                               {6, 73, "40,00"}, {8, 1, "R$ 0,00"}, {8, 35, "R$ 1,23"}, {10, 1, "1.500"},
                               {11, 1, "CNPJ cedente: 11.222.333/0001-81"}, {12, 1, "PROTESTAR 05 DIAS APOS O VENCIMENTO"},
                               {13, 1, "Taxa Adicional: 2,50"}, {14, 1, "Cobranca simples, sem registro"},
                               {15, 5, "Cliente Demonstracao Ltda - 60.701.190/0001-04"},
                               {16, 5, "Avenida Paulista, 1500 - Bela Vista"}, {17, 5, "01310-100 - Sao Paulo - SP"},
                               {17, 71, "1001/12"}});
    EXPECT_EQ(Linhas(paginas[0])[5].size(), 77u);   // the value ends at column 77
    EXPECT_EQ(Linhas(paginas[0])[16].size(), 77u);
    EXPECT_EQ(Em(paginas[0], 1, 68, 10), "10/04/2025");
    EXPECT_EQ(Linhas(paginas[1])[12], "");   // equal values: no fee
    EXPECT_EQ(Linhas(paginas[2])[12], "");
    // Amounts are aligned on the right: 850,40 starts at column 72 and 40,00 at column 73, and
    // both end at 77.
    EXPECT_EQ(Em(paginas[2], 6, 72, 6), "850,40");
}

TEST_F(BoletosNotaSaida, CredinospAndRealPrintTheInvoiceNoteOnlyForACooperative) {
    struct Caso {
        TImprime imprime;
        int linhaNota;
        size_t linhas;
    };
    // Both forms follow the same rule and differ only in where the note starts and how many lines
    // a page has.
    const Caso casos[] = {{ImprimeBoletosNotaSaidaCredinosp, 15, 32}, {ImprimeBoletosNotaSaidaReal, 12, 24}};
    const std::string longa(187, 'x');   // with "Nota Fiscal: " a note of 200 characters
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhaNota);
        // Three short notes on one title are joined by slashes behind a single heading.
        Notas(5101, {"123", "124", "125"});
        Notas(5102, {longa.c_str()});
        // A code of zero stands for no cooperative, and the notes must then stay off the page
        // although the title has them.
        Exec("update vorna.config_vorna set codigo_cooperativa = 0");
        std::vector<std::string> paginas = Imprime(c.imprime);
        EXPECT_EQ(Linhas(paginas[0]).size(), c.linhas);
        EXPECT_EQ(NaLinha(1, c.linhaNota) + NaLinha(1, c.linhaNota + 1), "");

        Exec("update vorna.config_vorna set codigo_cooperativa = 7");
        paginas = Imprime(c.imprime);
        EXPECT_EQ(NaLinha(1, c.linhaNota), "Nota Fiscal: 123/124/125");
        EXPECT_EQ(NaLinha(1, c.linhaNota + 1), "");   // 55 characters or fewer: no second line
        const std::string nota = "Nota Fiscal: " + longa;
        EXPECT_EQ(NaLinha(2, c.linhaNota), nota.substr(0, 55));
        // The second line takes at most 111 characters. Of the 200, 55 + 111 = 166 are printed and
        // the last 34 are dropped without a message.
        EXPECT_EQ(NaLinha(2, c.linhaNota + 1), nota.substr(55, 111));
        // Asking for 200 columns proves that nothing follows the 55 characters on that line.
        EXPECT_EQ(Em(paginas[1], c.linhaNota, 1, 200), nota.substr(0, 55));   // the note stands at column 1
        // The third title has no notes, so the heading is not printed either.
        EXPECT_EQ(NaLinha(3, c.linhaNota), "");
        for (const TRDCall& call : impressora->Calls())
            if (call.line == c.linhaNota || call.line == c.linhaNota + 1) {
                // The narrow font belongs to both note lines, so each call that prints on them is
                // checked, whatever the page.
                EXPECT_EQ(call.fonts, comp20);
            }
        for (int titulo : {5101, 5102, 5103}) AlteraTitulo(titulo, {{"situacao", "null"}});
    }
    // Credinosp's page: 32 lines at 8 lines per inch, the value ending at column 69.
    Imprime(ImprimeBoletosNotaSaidaCredinosp);
    // The line spacing is set by the form: this one needs eight lines per inch, while the Banco do
    // Brasil form uses six.
    EXPECT_EQ(impressora->TamanhoQteLPP, TLinhasPorPolegada::Oito);
    EXPECT_EQ(impressora->FonteTamanhoPadrao, TFonteTamanho::S12cpp);
    const std::string pagina = Paginas(impressora->JobText())[0];
    ConfereTextos(pagina, {{3, 62, "10/04/2025"}, {7, 1, "10/03/2025"}, {7, 13, "1003/1"}, {7, 44, "10/03/2025"},
                           {9, 62, "1.234,56"}, {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"},
                           {13, 1, "DE 5% AO MES"}, {21, 3, "Cliente Demonstracao Ltda - 60.701.190/0001-04"},
                           {22, 3, "Avenida Paulista, 1500 - Bela Vista"}, {23, 3, "01310-100 - Sao Paulo - SP"}});
    // The amount has eight characters from column 62, so it is the last thing on the line and ends
    // at 69.
    EXPECT_EQ(Linhas(pagina)[8].size(), 69u);
}

TEST_F(BoletosNotaSaida, RealPrintsItsFieldsOneColumnToTheLeft) {
    const std::string pagina = Imprime(ImprimeBoletosNotaSaidaReal)[0];
    ConfereTextos(pagina, {{2, 1, "Sao Paulo"}, {2, 68, "10/04/2025"}, {6, 1, "10/03/2025"}, {6, 13, "1003/1"},
                           {6, 47, "10/03/2025"}, {7, 70, "1.234,56"},
                           {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"}, {10, 1, "AO MES"},
                           {15, 5, "Cliente Demonstracao Ltda - 60.701.190/0001-04"},
                           {16, 5, "Avenida Paulista, 1500 - Bela Vista"}, {17, 5, "01310-100 - Sao Paulo - SP"}});
    EXPECT_EQ(Linhas(pagina)[6].size(), 77u);
    EXPECT_EQ(Titulo(5103), "1502 I G");   // every member stores the numbers
}

TEST_F(BoletosNotaSaida, XerandiPrintsTheInterestAmountOnThePrintersOwnPage) {
    // The page size is set before the run because this form takes it from the printer; 80 by 30
    // must still stand afterwards and decide the number of lines on the page.
    impressora->TamanhoQteColunas = 80;
    impressora->TamanhoQteLinhas = 30;
    const std::string pagina = Imprime(ImpressaoBoletoXerandi)[0];
    EXPECT_EQ(impressora->TamanhoQteColunas, 80);
    EXPECT_EQ(impressora->TamanhoQteLinhas, 30);
    EXPECT_EQ(impressora->FonteTamanhoPadrao, TFonteTamanho::S10cpp);
    EXPECT_EQ(Linhas(pagina).size(), 30u);
    // Species 2 charges 3,3%: MORA = 0,033, and 1.234,56 x 0,033 = 40,74.
    ConfereTextos(pagina, {{2, 2, "Sao Paulo"}, {2, 62, "10/04/2025"}, {6, 2, "10/03/2025"}, {6, 14, "1003/1"},
                           {6, 30, "DUPL."}, {6, 39, "N"}, {7, 64, "1.234,56"}, {9, 36, "R$ 40,74"},
                           {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"}, {12, 2, "NAO EFETUAR DEPOSITOS"},
                           {16, 9, "Cliente Demonstracao Ltda - 60.701.190/0001-04"},
                           {17, 9, "Avenida Paulista, 1500 - Bela Vista"}, {18, 9, "01310-100 - Sao Paulo"}});
    EXPECT_EQ(Titulo(5101), "1500 I G");
}

TEST_F(BoletosNotaSaida, AnEmptyDatasetOpensAndClosesAJobWithTheDialogAndWritesNothing) {
    usuario.AnswerPrintDialog(true);
    // No title matches this number, so the loop over the rows never runs.
    ImpressaoBoletoXerandi(Dados(9999), Impressora());
    std::string metodos;
    for (const TRDCall& c : impressora->Calls()) metodos += c.method + " ";
    // The whole sequence is compared: the job opens, the dialog is shown and the job closes, with
    // no print call between them.
    EXPECT_EQ(metodos, "Abrir Setup Fechar ");
    EXPECT_EQ(Titulo(5101), "- - G");
    EXPECT_EQ(usuario.Dialogs().size(), 1u);
    // A missing dataset is an error, unlike an empty one, which passes quietly.
    EXPECT_THROW(ImpressaoBoletoXerandi(nullptr, Impressora()), Exception);
}

}  // namespace vorna::test
