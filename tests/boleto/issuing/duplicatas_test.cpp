// The customer firms' duplicatas on the host's invoiced-notes screen: Mavrecorte's printer file
// byte for byte and its raw hand-off, Tormelina's page on the dot-matrix printer, the titles
// moved from generated to issued only for what the printer took.
#include <gtest/gtest.h>

#include <unistd.h>

#include "boleto/issuing/U_Impressao_Duplicata_Mavrecorte.h"
#include "boleto/issuing/U_Impressao_Duplicata_Tormelina.h"
#include "platform/report/Render.h"
#include "tests/support/nota_faturada_fixture.h"

namespace vorna::test {

namespace {

// Runs both firms' prints against the same host screen, `tela`, adding two invoices to the base
// fixture's data. The key lists on the screen tell a print what to take: list 0 holds invoices for
// Mavrecorte, list 2 holds titles for Tormelina.
class Duplicatas : public NotaFaturadaFixture {
protected:
    void SetUp() override {
        NotaFaturadaFixture::SetUp();
        // Dup.txt is expected in the test's own folder, so that becomes the current directory. The
        // setting belongs to the whole process, hence the old path is kept.
        anterior_ = std::filesystem::current_path();
        std::filesystem::current_path(pasta.path);
        // Invoice 7123 (number 123) with its title 5123; invoice 7124 of load list 77, whose title
        // 5124 belongs to the load list only.
        Exec("insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, "
             "data_emissao) values (7123, 123, 1, 1001, " + Data("10/03/2025") + ")");
        Exec("insert into vorna_mat.nota_saida (sequencial_nota_saida, nota_saida, codigo_empresa, codigo_cliente, "
             "data_emissao, sequencial_romaneio) values (7124, 124, 1, 1001, " + Data("12/03/2025") + ", 77)");
        Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
             "id_especie_cobranca, numero_titulo, data_emissao, data_vencimento, valor, situacao_duplicata) values "
             "(5123, 1, 1001, 3, '000123-1', " + Data("10/03/2025") + ", " + Data("10/04/2025") + ", 1234.56, 'G')");
        Exec("insert into vorna_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, "
             "id_especie_cobranca, numero_titulo, data_emissao, data_vencimento, valor, situacao_duplicata, "
             "sequencial_romaneio) values (5124, 1, 1001, 3, '000124-1', " + Data("12/03/2025") + ", " +
             Data("12/05/2025") + ", 500, 'G', 77)");
        // Title 5123 is linked to its invoice through this row. Title 5124 gets no such link, so a
        // search by invoice misses it and only load list 77 leads to it.
        Exec("insert into vorna_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, "
             "sequencial_titulo_receber, sequencial_nota_saida) values (900, 5123, 7123)");
    }
    void TearDown() override {
        // The old directory comes back before the base fixture cleans up, so the process does not
        // stay in a folder that may be about to go.
        std::filesystem::current_path(anterior_);
        NotaFaturadaFixture::TearDown();
    }
    // Mavrecorte's print of the invoices of key list 0, the screen on `nota`.
    void Mavrecorte(std::initializer_list<int> notas, double nota) {
        // The key list and the screen's current invoice are separate inputs. That lets a test
        // print a key that finds no rows while the screen stands on an existing invoice.
        Chaves(0, notas);
        (*Tela())->SelecionaNota(nota);
        ImpressaoDuplicataMavrecorte(Tela());
    }
    std::string Dup() const { return Bytes(pasta.Path("Dup.txt")); }
    // Tormelina's print of the titles of key list 2.
    void Tormelina(std::initializer_list<int> titulos, bool confirma = true) {
        Chaves(2, titulos);
        // Each title is a print job of its own with its own print dialog, so one answer is queued
        // per title. The question about the special conditions is not covered here; the test
        // queues that answer itself.
        for (size_t i = 0; i < titulos.size(); ++i) usuario.AnswerPrintDialog(confirma);
        ImpressaoDuplicataTormelina(Tela());
    }
    std::string Pagina() const { return Paginas(impressora()->JobText())[0]; }
    TRDprint* impressora() const { return tela->RDprint1; }
    // The database refuses to change title 5102.
    void BloqueiaSegundoTitulo() {
        // The trigger refuses one title only, so a print of several gets through the first and
        // fails at the second. That is the case where partly done work would show.
        Exec("create trigger vorna_fin.tr_falha before update on vorna_fin.titulo_receber "
             "when new.sequencial_titulo_receber = 5102 begin select raise(abort, 'ORA-20001: título bloqueado'); end");
    }
    // The host's own work in its open transaction: title 5103's duplicata put on hold.
    void AbreTransacaoDoHost() {
        // The transaction is left open on purpose, with a change of the host's inside it. Whoever
        // calls this must end it with a rollback before the next round.
        Conn().StartTransaction();
        Exec("update vorna_fin.titulo_receber set situacao_duplicata = 'H' where sequencial_titulo_receber = 5103");
    }

    std::filesystem::path anterior_;
};

}  // namespace

// The file is the same in both rounds because the title's state is not printed. Only the mark
// depends on it: 'G' becomes 'I', while 'C' stays 'C'.
TEST_F(Duplicatas, MavrecorteWritesThePrinterFileAndHandsItsBytesRawToThePrinter) {
    struct Caso {
        const char* estado;
        const char* depois;
    };
    // A generated duplicata becomes issued; one in another state keeps it and is printed all the same.
    for (const Caso& c : {Caso{"G", "I"}, Caso{"C", "C"}}) {
        SCOPED_TRACE(c.estado);
        // The value goes in as an SQL expression, so a text needs its own quotes, while dates
        // elsewhere pass through Data().
        AlteraTitulo(5123, {{"situacao_duplicata", std::string("'") + c.estado + "'"}});
        // The spool keeps the jobs of earlier rounds, so the check is for one more than before and
        // not for a fixed count.
        const size_t antes = Spool().size();
        Mavrecorte({7123}, 7123);
        EXPECT_EQ(Dup(), Esperado("duplicata-mavrecorte.txt"));
        const std::vector<std::string> spool = Spool();
        ASSERT_EQ(spool.size(), antes + 1);
        EXPECT_EQ(Bytes(spool.back()), Dup());
        EXPECT_EQ(Titulo(5123), std::string("- - ") + c.depois);
    }
    EXPECT_EQ(tela->ValorExtenso, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos");
    // The amount in words is upper-cased for the form and split over two lines. This one fits on
    // the first, so the second must be empty and not a leftover.
    EXPECT_EQ(tela->LinhaExtenso1, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    EXPECT_EQ(tela->LinhaExtenso2, "");
    // The file belongs to the screen, not to the print. It must be closed when the print returns,
    // and it keeps its name.
    EXPECT_FALSE(tela->ArquivoDuplicata.IsOpen());
    EXPECT_EQ(tela->ArquivoDuplicata.Name(), pasta.Path("Dup.txt"));
}

TEST_F(Duplicatas, MavrecorteWithoutRowsTurnsToTheLoadListStatementWhenTheLoadListHasInvoices) {
    // No duplicata and an invoice outside any load list: only the end of condensed mode, still sent.
    Mavrecorte({9999}, 7003);
    EXPECT_EQ(Dup(), "\x1B\x12\r\n");
    ASSERT_EQ(Spool().size(), 1u);
    // Invoice 7003 is outside any load list, so finding no rows does not change the screen's
    // statement.
    EXPECT_EQ(tela->SqlDuplicata, kSqlDuplicata);

    // Invoice 7124's title belongs to its load list: the load-list statement finds it and stays.
    Mavrecorte({7124}, 7124);
    EXPECT_EQ(tela->SqlDuplicata, tela->Q_Duplicata_Romaneio->SQL.Text());
    const std::vector<std::string> linhas = Linhas(Dup());
    // One duplicata takes 36 lines and the closing printer command adds one more, hence 37. The
    // title's number is on the tenth line, from the 39th character on.
    ASSERT_EQ(linhas.size(), 37u);
    EXPECT_EQ(linhas[9].substr(38, 6), "000124");
    EXPECT_EQ(Titulo(5124), "- - I");

    // A later print of invoice 7123 runs on the load-list statement, which does not find its title.
    Mavrecorte({7123}, 7123);
    EXPECT_EQ(Dup(), "\x1B\x12\r\n");
    EXPECT_EQ(Titulo(5123), "- - G");
    // The statement is kept on the screen and is not set back by a later print. A test that needs
    // the normal statement after a load-list print therefore needs a fresh screen.
    EXPECT_EQ(tela->SqlDuplicata, tela->Q_Duplicata_Romaneio->SQL.Text());
}

TEST_F(Duplicatas, MavrecorteIssuesNothingWhenTheFileOrThePrinterFails) {
    // A directory with the file's name makes it impossible to create Dup.txt, so the print fails
    // before there is anything to send. It is removed again below so that the second attempt gets
    // as far as the printer.
    std::filesystem::create_directory(pasta.Path("Dup.txt"));
    EXPECT_THROW(Mavrecorte({7123}, 7123), EInOutError);
    EXPECT_FALSE(tela->ArquivoDuplicata.IsOpen());
    std::filesystem::remove(pasta.Path("Dup.txt"));

    Printer().ClearPrinters();   // the hand-off fails: the file is written, no title issued
    EXPECT_THROW(Mavrecorte({7123}, 7123), EReportError);
    EXPECT_EQ(Dup(), Esperado("duplicata-mavrecorte.txt"));
    EXPECT_FALSE(tela->ArquivoDuplicata.IsOpen());
    // The title must still be 'G' although the file was completely written: a finished file does
    // not count as issued until the printer has taken it.
    EXPECT_EQ(Titulo(5123), "- - G");
    EXPECT_TRUE(Spool().empty());
}

// Mavrecorte puts all titles into one file and one hand-off, so they are issued together or not at
// all. A database error at 5102 must therefore also take back the mark on 5101 and keep the file
// from the printer. This holds both alone and inside a transaction the host already has open.
TEST_F(Duplicatas, MavrecorteWithADatabaseErrorAtTheSecondTitlePrintsNothingAndIssuesNothing) {
    BloqueiaSegundoTitulo();
    for (const bool transacaoDoHost : {false, true}) {
        SCOPED_TRACE(transacaoDoHost ? "in the host's transaction" : "alone");
        if (transacaoDoHost) AbreTransacaoDoHost();
        EXPECT_THROW(Mavrecorte({7003}, 7003), EDatabaseError);
        EXPECT_EQ(Titulo(5101), "- - G");
        EXPECT_EQ(Titulo(5102), "- - G");
        // The host's own 'H' has to survive the failure. Only what the print did may be undone, so
        // rolling back the whole transaction would fail here.
        EXPECT_EQ(Titulo(5103), transacaoDoHost ? "- - H" : "- - G");
        EXPECT_TRUE(Spool().empty());
        EXPECT_FALSE(tela->ArquivoDuplicata.IsOpen());
        // A transaction the print found open stays open, and one it started itself must be over
        // when the error comes out.
        EXPECT_EQ(Conn().InTransaction(), transacaoDoHost);
        if (transacaoDoHost) {
            Conn().Rollback();
            EXPECT_EQ(Titulo(5103), "- - G");
        }
    }
    // Once the title can be written the same print issues the three and hands the file over once.
    Exec("drop trigger vorna_fin.tr_falha");
    Mavrecorte({7003}, 7003);
    for (const int titulo : {5101, 5102, 5103}) EXPECT_EQ(Titulo(titulo), "- - I") << titulo;
    ASSERT_EQ(Spool().size(), 1u);
    // Three duplicatas of 36 lines plus the single closing line make 109, so the closing command
    // is written once per file and not once per title.
    EXPECT_EQ(Linhas(Dup()).size(), 3u * 36u + 1u);
    EXPECT_FALSE(Conn().InTransaction());
}

// The conditions are asked for at the first print and kept on the screen. The first title brings
// two dialogs, the question and the print dialog. The next two titles add only their print
// dialogs, which makes four.
TEST_F(Duplicatas, TormelinaAsksTheSpecialConditionsOncePerScreenAndPrintsTheDuplicata) {
    usuario.AnswerInput("3,5%");
    Tormelina({5101});
    EXPECT_EQ(Pagina(), Esperado("duplicata-tormelina.txt"));
    ASSERT_EQ(usuario.Dialogs().size(), 2u);
    EXPECT_EQ(usuario.Dialogs()[0].kind, "Input");
    EXPECT_EQ(usuario.Dialogs()[0].caption, "Condições Especiais");
    EXPECT_EQ(usuario.Dialogs()[0].initial, "5,00%");
    bool condicoes = false;
    for (const TRDCall& c : impressora()->Calls())
        if (c.line == 14 && c.column == 38) condicoes = c.fonts == comp17;
    EXPECT_TRUE(condicoes);
    EXPECT_EQ(Titulo(5101), "- - I");
    EXPECT_EQ(Spool().size(), 1u);

    // The same screen: no question, the sentence kept; one job per title.
    Tormelina({5102, 5103});
    EXPECT_EQ(usuario.Dialogs().size(), 4u);
    // The answer "3,5%" given before the first print turns up in a later title's sentence. The
    // sentence is exactly 49 characters long, the width read here.
    EXPECT_EQ(Em(Pagina(), 14, 38, 49), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3,5% AO MES");
    EXPECT_EQ(Em(Pagina(), 11, 29, 6), "1003/3");
    EXPECT_EQ(Spool().size(), 3u);
    EXPECT_EQ(Titulo(5102), "- - I");
}

// A blank answer leaves the conditions empty instead of falling back to the suggested "5,00%". The
// page is still composed and can be read after the cancel, but no job goes out and the title stays
// 'G'.
TEST_F(Duplicatas, TormelinaWithABlankAnswerPrintsNoConditionsAndACancelIssuesNothing) {
    usuario.AnswerInput("  ");
    Tormelina({5101}, false);
    EXPECT_EQ(tela->CondicoesEspeciais, "");
    EXPECT_EQ(Em(Pagina(), 14, 27, 70), "");
    EXPECT_EQ(Titulo(5101), "- - G");
    EXPECT_TRUE(Spool().empty());
    EXPECT_FALSE(impressora()->Aberto());
}

TEST_F(Duplicatas, TormelinaIssuesNothingWhenThePrinterRefusesTheJob) {
    usuario.AnswerInput("3,5%");
    Printer().ClearPrinters();   // the job has no printer to go to
    // The user confirms the dialog and the failure comes after that, so a confirmation alone is
    // not enough to mark the title as issued.
    EXPECT_THROW(Tormelina({5101}), EReportError);
    EXPECT_EQ(Titulo(5101), "- - G");
    EXPECT_FALSE(impressora()->Aberto());
    EXPECT_TRUE(Spool().empty());
}

// Unlike Mavrecorte's single file, each title here is printed and marked on its own. An error at
// the second title leaves the first one printed and issued, and stops the run before the third.
TEST_F(Duplicatas, TormelinaWithADatabaseErrorAtTheSecondTitlePrintsNeitherItNorTheOnesAfterIt) {
    BloqueiaSegundoTitulo();
    usuario.AnswerInput("5,00%");
    for (const bool transacaoDoHost : {false, true}) {
        SCOPED_TRACE(transacaoDoHost ? "in the host's transaction" : "alone");
        const size_t antes = Spool().size();
        if (transacaoDoHost) AbreTransacaoDoHost();
        // The keys are set directly instead of through Tormelina(), which would queue three print
        // answers although only two dialogs appear.
        Chaves(2, {5101, 5102, 5103});
        usuario.AnswerPrintDialog(true).AnswerPrintDialog(true);   // the third title is not reached
        EXPECT_THROW(ImpressaoDuplicataTormelina(Tela()), EDatabaseError);
        // The first title's duplicata was printed and is issued; the second's job never went out.
        EXPECT_EQ(Spool().size(), antes + 1);
        EXPECT_EQ(Titulo(5101), "- - I");
        EXPECT_EQ(Titulo(5102), "- - G");
        EXPECT_EQ(Titulo(5103), transacaoDoHost ? "- - H" : "- - G");
        EXPECT_FALSE(impressora()->Aberto());
        // The second page had already been composed when its title could not be written, so the
        // job is discarded. The mark is thus tried before the job is released, and a refused title
        // leaves no paper behind.
        EXPECT_EQ(impressora()->Calls().back().method, "Descartar");
        EXPECT_EQ(Conn().InTransaction(), transacaoDoHost);
        if (transacaoDoHost) {
            Conn().Rollback();   // the first title's mark belonged to the host's transaction
            EXPECT_EQ(Titulo(5101), "- - G");
            EXPECT_EQ(Titulo(5103), "- - G");
        } else {
            // Alone, the first title's mark was final and no rollback can remove it. It is put
            // back by hand so that the next round starts from 'G' again.
            Exec("update vorna_fin.titulo_receber set situacao_duplicata = 'G' where sequencial_titulo_receber = 5101");
        }
    }
    Exec("drop trigger vorna_fin.tr_falha");
    const size_t antes = Spool().size();
    Tormelina({5101, 5102, 5103});
    for (const int titulo : {5101, 5102, 5103}) EXPECT_EQ(Titulo(titulo), "- - I") << titulo;
    // With the trigger gone the whole list goes through: three titles, three separate jobs, and no
    // transaction left open.
    EXPECT_EQ(Spool().size(), antes + 3);
    EXPECT_FALSE(Conn().InTransaction());
}

TEST_F(Duplicatas, TormelinaPrintsTheDueDateOrUponPresentation) {
    struct Caso {
        const char* impressao;   // CONFIG_VORNA.IMPRESSAO_VENCIMENTO_FAT
        const char* vencimentoOriginal;
        const char* vencimento;
        const char* impresso;
    };
    // 'V' takes the due date and 'O' the original one. If the chosen date equals the issue date,
    // 10/03/2025, the page shows "C/Apresen." instead. In the third case 'O' picks 10/03/2025 and
    // prints the phrase, although the due date itself is 10/04/2025.
    const Caso casos[] = {
        {"V", "10/04/2025", "10/03/2025", "C/Apresen."},   // the due date is the issue date
        {"V", "10/03/2025", "10/04/2025", "10/04/2025"},
        {"O", "10/03/2025", "10/04/2025", "C/Apresen."},   // the original due date is printed
        {"O", "15/04/2025", "10/03/2025", "15/04/2025"},
    };
    // One answer serves all four prints, because the screen remembers the conditions after the
    // first.
    usuario.AnswerInput("5,00%");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        Exec(std::string("update vorna.config_vorna set impressao_vencimento_fat = '") + c.impressao + "'");
        // The two dates differ in every case, so reading the wrong column would give another
        // result and fail.
        AlteraTitulo(5101, {{"data_vencimento_original", Data(c.vencimentoOriginal)}, {"data_vencimento", Data(c.vencimento)}});
        Tormelina({5101});
        EXPECT_EQ(Em(Pagina(), 11, 62, 10), c.impresso);
    }
}

TEST_F(Duplicatas, TormelinaTakesTheRuralPropertysAddressAndPrintsTheAgreementWithTheAbatement) {
    Exec("insert into vorna_coop.propriedade_rural (id_propriedade_rural, codigo_cliente, nome, inscricao_produtor, "
         "endereco, cidade, cep, uf) values (1, 1001, 'Sítio Boa Vista', 'PR-123.456', 'Estrada do Sítio, km 4', "
         "'Ibiúna', '18150-000', 'SP')");
    Exec("insert into vorna_fin.venda_pdv (id_venda_pdv, codigo_empresa, codigo_cliente, id_propriedade_rural) "
         "values (1, 1, 1001, 1)");
    // This link leads from the title to the sale and from there to the rural property, whose
    // address replaces the client's.
    Exec("update vorna_fin.relacionamento_titulo_receber set id_venda_pdv = 1 where sequencial_titulo_receber = 5101");
    Exec("insert into vorna_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao) "
         "values (40, 'Acordo comercial', 'A')");
    // Attaching the instruction to the title supplies the text of the abatement line: its
    // description, upper-cased, follows the amount, so 12.5 prints as "R$ 12,5 REF. ACORDO
    // COMERCIAL".
    Exec("insert into vorna_fin.instrucao_titulo (sequencial_titulo_receber, codigo_instrucao_cobranca) values (5101, 40)");
    Exec("insert into vorna_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, desconto_contratual) "
         "values (1, 8003, 3)");
    AlteraTitulo(5101, {{"abatimento", "12.5"}});
    AlteraTitulo(5102, {{"desconto", "20"}, {"data_desconto", Data("01/05/2025")}});
    usuario.AnswerInput("5,00%");
    Tormelina({5101});
    const std::string pagina = Pagina();
    EXPECT_EQ(Em(pagina, 13, 36, 80), "R$ 12,5 REF. ACORDO COMERCIAL");
    EXPECT_EQ(Em(pagina, 16, 39, 80), "Estrada do Sitio, km 4");
    EXPECT_EQ(Em(pagina, 17, 39, 6), "Ibiuna");
    EXPECT_EQ(Em(pagina, 17, 66, 9), "18150-000");
    EXPECT_EQ(Em(pagina, 20, 66, 20), "PR-123.456");
    EXPECT_EQ(Em(pagina, 15, 39, 40), "Cliente Demonstracao Ltda");

    // Without a property the client's address; a discount without abatement prints value and date.
    Tormelina({5102});
    EXPECT_EQ(Em(Pagina(), 16, 39, 40), "Avenida Paulista, 1500");
    EXPECT_EQ(Em(Pagina(), 13, 38, 2), "20");
    EXPECT_EQ(Em(Pagina(), 13, 60, 10), "01/05/2025");
}

// The digits are taken out of the text, read as a number and padded with zeros to 14 for a CNPJ or
// 11 for a CPF. So "4567" becomes 00.000.000/0045-67, and the three leading zeros of
// "00012345678901" vanish to leave a normal CPF. Text without a digit is returned unchanged.
TEST(FormataDocumento, CnpjAndCpfAreTheDigitsAsANumberInTheirMask) {
    struct Caso {
        bool cnpj;
        const char* texto;
        const char* formatado;
    };
    const Caso casos[] = {
        {true, "11222333000181", "11.222.333/0001-81"},   {true, "12345678901234", "12.345.678/9012-34"},
        {true, "11.222.333/0001-81", "11.222.333/0001-81"}, {true, "4567", "00.000.000/0045-67"},
        {false, "529.982.247-25", "529.982.247-25"},       {false, "12345678901", "123.456.789-01"},
        {false, "1234", "000.000.012-34"},                 {false, "00012345678901", "123.456.789-01"},
        {false, "sem número", "sem número"},               {true, "", ""},
    };
    for (const Caso& c : casos) {
        // The functions change their argument as well as returning it, so each case works on a
        // fresh copy, and both the result and the variable are checked.
        std::string variavel = c.texto;
        EXPECT_EQ(c.cnpj ? FormataCNPJ(variavel) : FormataCPF(variavel), c.formatado) << c.texto;
        EXPECT_EQ(variavel, c.formatado) << c.texto;
    }
}

}  // namespace vorna::test
