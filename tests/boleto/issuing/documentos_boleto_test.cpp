// The stored boleto documents on the boleto test database: a boleto stored with its texts (or on a
// credit-bureau item), found again, brought back to the temporary folder under a name that stays
// inside it, and opened, printed or merged through the desktop's programs, which the tests replace
// by recorders of the paths they are handed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/U_Funcoes.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/db/Query.h"
#include "platform/report/AtomicFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/UiDriver.h"
#include "support/boleto_fixture.h"
#include "support/gravador_shell.h"
#include "support/pdf_teste.h"
#include "support/processo.h"

namespace vorna::test {
namespace {

namespace fs = std::filesystem;

// Two PDFs' bytes, compared without printing them.
::testing::AssertionResult MesmosBytes(const std::string& lido, const std::string& esperado) {
    // EXPECT_EQ would dump both PDFs into the log when they differ. The message gives the two
    // lengths alone, so files of equal size but different content still fail, with the same number
    // shown twice.
    if (lido == esperado) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "other bytes: " << lido.size() << " read, " << esperado.size() << " expected";
}

// The using declarations make the storing and lookup members callable on the form from a test,
// since a struct's members are public by default. The inherited constructors let the fixture build
// it just like its base.
struct TFormDocumentos : TFormBoletoTeste {
    using TFormBoletoTeste::TFormBoletoTeste;
    using TF_eDocImpressaoBoleto::ExisteBoletoGerado;
    using TF_eDocImpressaoBoleto::GravarBoletoGerado;
};

class DocumentosBoleto : public BoletoFixture {
protected:
    void SetUp() override {
        BoletoFixture::SetUp();
        // The workstation's clock is set before the form exists. This instant comes back in the
        // file name built for a stored row without a usable name: day 02042025, time 101112.
        SetWorkstationClock(EncodeDateTime(2025, 4, 2, 10, 11, 12));
        form = std::make_unique<TFormDocumentos>();
    }
    void TearDown() override {
        // The form goes before the base fixture is torn down. Left to the member's destructor, it
        // would outlive whatever BoletoFixture::TearDown releases.
        form.reset();
        BoletoFixture::TearDown();
    }

    // Asks the recorder for the paths handed over under one action: "abriu" for opening,
    // "imprimiu" for printing. The record accumulates over a test, so a second opening is expected
    // as `quantos` = 2 with both paths listed.
    std::vector<std::string> Entregues(const std::string& nome, size_t quantos = 1) const {
        return shell_.Entregues(nome, quantos);
    }
    bool NadaEntregue() const { return shell_.NadaEntregue(); }

    // A one-page PDF showing `texto`, outside the temporary folder; its path.
    std::string Pdf(const std::string& nome, const std::string& texto) const {
        // Sources live in `arquivos_`, so a file that turns up in the temporary folder was put
        // there by the form and not by the test's own preparation.
        const std::string caminho = arquivos_.Path(nome);
        EscrevePdf(caminho, {texto});
        return caminho;
    }
    // Stores the file as the title's boleto with the server's clock at `hora`:`minuto`.
    void Grava(const std::string& caminho, double titulo, int hora = 9, int minuto = 0) {
        // The server's clock must be set before the call, because the stored row takes its
        // DATA_CRIACAO from it, and that date decides which boleto is the newest. The ASSERT_TRUE
        // below leaves this helper only; the calling test goes on after a failure.
        SetServerClock(EncodeDateTime(2025, 4, 2, hora, minuto, 0));
        const TStringList mensagem{"Instrução 1", "Instrução 2"};
        ASSERT_TRUE(form->GravarBoletoGerado(caminho, "M", mensagem, "Pagável em qualquer banco", "L1", "L2", "L3", "L4",
                                             "L5", "L6", "L7", "L8", "34191.09008 00123.481509 00456.770007 1 10470000123456",
                                             "Reimpressão pedida pelo cliente", 1234.56, titulo));
    }
    // A stored row written directly, as the other writers of the table leave them.
    void Armazena(double titulo, const std::string& nome, const std::string& bytes) {
        // Going past GravarBoletoGerado lets a test store names that do not come from a real file,
        // such as blanks or "../x.pdf". The title's digitable line is not touched.
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL.SetText(
            "insert into vorna_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,"
            " boleto_impresso, data_criacao) values (vorna_fin.sq_titulo_receber_boleto.nextval, :t, :n, :b, sysdate)");
        q.ParamByName("t").SetAsFloat(titulo);
        q.ParamByName("n").SetAsString(nome);
        // The content is bound as a blob parameter and not written into the SQL text, so quotes or
        // binary bytes in it cannot disturb the statement.
        q.ParamByName("b").SetAsBlob(bytes);
        q.ExecSQL();
    }
    // Returns the query already open on its first row, so a caller reads fields at once and uses
    // Next to move on. The caller owns it, and the cursor lives as long as the pointer.
    std::unique_ptr<TQuery> Linhas(const std::string& sql) {
        auto q = std::make_unique<TQuery>();
        q->SetDatabaseName("Data_Base");
        q->SQL.SetText(sql);
        q->Open();
        return q;
    }

    // Members are constructed before SetUp runs, so the temporary folder and the recorder of the
    // desktop's programs are in place when the form is created there.
    PastaTemporaria temporaria_;
    TGravadorShell shell_;
    TempDir arquivos_{"vorna-pdfs"};
    std::unique_ptr<TFormDocumentos> form;
};

// One call has to reach two tables: a new row in titulo_receber_boleto with the file and its
// texts, and the digitable line on the title itself. Both are read back, along with the proof that
// no other title was changed.
TEST_F(DocumentosBoleto, StoringKeepsTheFileAndItsTextsAndSetsTheTitlesDigitableLine) {
    const std::string pdf = Pdf("Tit123450012025.pdf", "Boleto 5001");
    SetServerClock(EncodeDateTime(2025, 4, 2, 9, 30, 0));
    const TStringList mensagem{"Após o vencimento cobrar multa de 2,00%.", "Sujeito a protesto."};
    EXPECT_TRUE(form->GravarBoletoGerado(pdf, "A", mensagem, "Pagável em qualquer banco", "Linha 1", "Linha 2", "Linha 3",
                                         "Linha 4", "Linha 5", "", "", "", "34191.09008 00123.481509", "Faturamento",
                                         1234.56, 5001));
    // The select has no filter, so the row read here and the Eof check further down together prove
    // that exactly one row was inserted.
    auto q = Linhas("select * from vorna_fin.titulo_receber_boleto");
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->FieldByName("ID_TITULO_RECEBER_BOLETO")->AsString(), "1");
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString(), "5001");
    EXPECT_EQ(q->FieldByName("NOME_ARQUIVO")->AsString(), "Tit123450012025.pdf");
    EXPECT_TRUE(MesmosBytes(q->FieldByName("BOLETO_IMPRESSO")->AsString(), ReadWholeFile(pdf)));
    EXPECT_EQ(q->FieldByName("USUARIO_CRIACAO")->AsString(), RetornaUsuarioBanco());
    // 09:30:00 is the server's time. The workstation's clock stands at 10:11:12, so a creation
    // date taken from the wrong clock would show here.
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss", q->FieldByName("DATA_CRIACAO")->AsDateTime()), "02/04/2025 09:30:00");
    EXPECT_EQ(q->FieldByName("ORIGEM")->AsString(), "A");
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_BOLETO")->AsFloat(), 1234.56);
    const char* linhas[] = {"Linha 1", "Linha 2", "Linha 3", "Linha 4", "Linha 5", "", "", ""};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(q->FieldByName("LINHA_INSTRUCAO_" + std::to_string(i + 1))->AsString(), linhas[i]) << i + 1;
    // The message list is stored as one text with a line break after every item, the last one
    // included: two items give two CR LF pairs.
    EXPECT_EQ(q->FieldByName("MENSAGEM_COMPLETA")->AsString(),
              "Após o vencimento cobrar multa de 2,00%.\r\nSujeito a protesto.\r\n");
    EXPECT_EQ(q->FieldByName("JUSTIFICATIVA")->AsString(), "Faturamento");
    q->Next();
    EXPECT_TRUE(q->Eof());
    // The title holds the digitable line exactly as passed, although this one is shorter than a
    // full line: storing neither checks nor completes it.
    EXPECT_EQ(Scalar("select linha_digitavel_boleto from vorna_fin.titulo_receber where sequencial_titulo_receber = 5001"),
              "34191.09008 00123.481509");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where linha_digitavel_boleto is not null"), "1");

    // Generating again adds a newer row under the next key; the first one stays.
    Grava(pdf, 5001, 11);
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_boleto"), "2");
    EXPECT_EQ(Scalar("select max(id_titulo_receber_boleto) from vorna_fin.titulo_receber_boleto"), "2");
}

// With ID_SERASA_PEFIN_ITEM set, the same call fills an existing credit-bureau row instead of
// inserting a boleto. Title 5001 is still passed, yet neither its digitable line nor
// titulo_receber_boleto may change.
TEST_F(DocumentosBoleto, ACreditBureauItemTakesTheBoletoAndNothingOfTheTitleChanges) {
    Exec("insert into vorna_fin.serasa_pefin_item (id_serasa_pefin_item) values (77)");
    // Item 78 is a bystander: the count of 1 further down shows that the update is confined to key
    // 77.
    Exec("insert into vorna_fin.serasa_pefin_item (id_serasa_pefin_item) values (78)");
    const std::string pdf = Pdf("Pefin77.pdf", "Boleto do item");
    // This field selects the destination and stays set on the form, so later calls on the same
    // form would go to the item as well.
    form->ID_SERASA_PEFIN_ITEM = 77;
    EXPECT_TRUE(form->GravarBoletoGerado(pdf, "M", TStringList{"Texto"}, "Pagável em qualquer banco", "L1", "L2", "L3",
                                         "L4", "L5", "L6", "L7", "L8", "34191.09008", "Justificativa", 10, 5001));
    auto q = Linhas("select * from vorna_fin.serasa_pefin_item where id_serasa_pefin_item = 77");
    EXPECT_TRUE(MesmosBytes(q->FieldByName("BOLETO_IMPRESSO")->AsString(), ReadWholeFile(pdf)));
    EXPECT_EQ(q->FieldByName("NOME_ARQUIVO")->AsString(), "Pefin77.pdf");
    EXPECT_EQ(q->FieldByName("LINHA_DIGITAVEL")->AsString(), "34191.09008");
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(q->FieldByName("LINHA_INSTRUCAO_" + std::to_string(i))->AsString(), "L" + std::to_string(i));
    EXPECT_EQ(q->FieldByName("LOCAL_PAGAMENTO")->AsString(), "Pagável em qualquer banco");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.serasa_pefin_item where nome_arquivo is not null"), "1");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_boleto"), "0");
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where linha_digitavel_boleto is not null"), "0");
}

TEST_F(DocumentosBoleto, StoringLetsItsErrorsThrough) {
    // The path names a file that was never created, so the error comes from reading it and must
    // reach the caller as EInOutError, not as a False result.
    EXPECT_THROW(form->GravarBoletoGerado(arquivos_.Path("nao-existe.pdf"), "M", TStringList{}, "", "", "", "", "", "",
                                          "", "", "", "", "", 0, 5001),
                 EInOutError);
    // Without its table the insert cannot succeed, while the PDF itself is readable this time.
    // That separates the database error from the file error above.
    Exec("drop table vorna_fin.titulo_receber_boleto");
    EXPECT_ANY_THROW(form->GravarBoletoGerado(Pdf("a.pdf", "A"), "M", TStringList{}, "", "", "", "", "", "", "", "", "",
                                              "", "", 0, 5001));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber where linha_digitavel_boleto is not null"), "0");
}

// "Newest" goes by creation date and not by key: title 5001 gets 9:00, 12:00 and then 10:00, and
// the 12:00 file must win although the 10:00 row has the higher key. Title 5002's boleto of 13:00
// is later still and must not be picked for 5001.
TEST_F(DocumentosBoleto, TheNewestOfATitlesBoletosComesBackByteForByte) {
    // A title with nothing stored is an ordinary answer, False and an empty path, not an error.
    EXPECT_FALSE(form->ExisteBoletoGerado(5001));
    EXPECT_EQ(form->carregarBoleto(5001), "");
    Grava(Pdf("manha.pdf", "Manhã"), 5001, 9);
    Grava(Pdf("meio-dia.pdf", "Meio-dia"), 5001, 12);
    Grava(Pdf("tarde.pdf", "Tarde"), 5001, 10);   // stored last, but not the newest
    Grava(Pdf("outro.pdf", "Outro título"), 5002, 13);
    EXPECT_TRUE(form->ExisteBoletoGerado(5001));
    EXPECT_TRUE(form->ExisteBoletoGerado(5002));
    EXPECT_FALSE(form->ExisteBoletoGerado(5003));

    const std::string caminho = form->carregarBoleto(5001);
    // The file takes the name kept in the row. TempFolder() already ends in its separator, which
    // is why names are appended to it directly here and below.
    EXPECT_EQ(caminho, TempFolder() + "meio-dia.pdf");
    EXPECT_TRUE(MesmosBytes(ReadWholeFile(caminho), ReadWholeFile(arquivos_.Path("meio-dia.pdf"))));
    EXPECT_EQ(Scalar("select count(*) from vorna_fin.titulo_receber_boleto"), "4");   // nothing removed
}

// A stored name is trimmed, and each slash or backslash becomes a hyphen, so "../../x.pdf" gives
// "..-..-x.pdf". An empty or blank name, "." and ".." cannot name a file and are replaced by
// "Tit", the title and the workstation's time: 42, 02042025 and 101112 make
// Tit4202042025101112.pdf.
TEST_F(DocumentosBoleto, StoredNamesBecomePlainFileNamesInsideTheTemporaryFolder) {
    struct Caso {
        const char* armazenado;
        const char* nome;
    } casos[] = {
        {"", "Tit4202042025101112.pdf"},
        {"   ", "Tit4202042025101112.pdf"},
        {".", "Tit4202042025101112.pdf"},
        {"..", "Tit4202042025101112.pdf"},
        {"  Boleto 42.pdf  ", "Boleto 42.pdf"},
        {"../../x.pdf", "..-..-x.pdf"},
        {"../x.pdf", "..-x.pdf"},
        {"/etc/x.pdf", "-etc-x.pdf"},
        {"..\\x.pdf", "..-x.pdf"},
    };
    for (const Caso& c : casos) {
        // Each round stores under title 42 again, so the previous row must go first; otherwise the
        // lookup could return an earlier case's boleto.
        Exec("delete from vorna_fin.titulo_receber_boleto");
        // The stored name is part of the content. The first four cases end in the same file name,
        // so a file left over from the round before would show up as wrong bytes.
        Armazena(42, c.armazenado, std::string("%PDF-") + c.armazenado);
        const std::string caminho = form->carregarBoleto(42);
        EXPECT_EQ(caminho, TempFolder() + c.nome) << "'" << c.armazenado << "'";
        EXPECT_EQ(ReadWholeFile(caminho), std::string("%PDF-") + c.armazenado);
    }
    // One level up from the temporary folder is still this test's own folder: nothing came out there.
    EXPECT_FALSE(fs::exists(temporaria_.Caminho() + "/x.pdf"));
}

// The path depends on the stored name and not on the title, so loading a second title with the
// same name replaces the first one's content. A caller must finish with a returned path before it
// loads another boleto.
TEST_F(DocumentosBoleto, TitlesSharingANameOverwriteEachOthersFile) {
    Armazena(5001, "boleto.pdf", "primeiro");
    Armazena(5002, "boleto.pdf", "segundo");
    const std::string primeiro = form->carregarBoleto(5001);
    EXPECT_EQ(ReadWholeFile(primeiro), "primeiro");
    EXPECT_EQ(form->carregarBoleto(5002), primeiro);
    EXPECT_EQ(ReadWholeFile(primeiro), "segundo");
}

TEST_F(DocumentosBoleto, AnUnwritableFileGivesAnEmptyPathButAFailingQueryRaises) {
    // A directory with something in it occupies the target name, so no file can be written or
    // moved there. The inner folder is checked afterwards to show that it was not cleared away to
    // make room.
    fs::create_directories(TempFolder() + "ocupado.pdf/dentro");
    Armazena(5001, "ocupado.pdf", "bytes");
    EXPECT_EQ(form->carregarBoleto(5001), "");
    EXPECT_TRUE(fs::is_directory(TempFolder() + "ocupado.pdf/dentro"));
    // A missing file is reported as an empty path, but a failing query must not look like "no
    // boleto stored", so it raises.
    Exec("drop table vorna_fin.titulo_receber_boleto");
    EXPECT_ANY_THROW(form->carregarBoleto(5001));
}

// The second argument chooses the action: true opens the file, false prints it. With nothing
// stored both answer False and no program receives a path.
TEST_F(DocumentosBoleto, OneStoredBoletoIsOpenedOrPrinted) {
    EXPECT_FALSE(form->ImprimeBoletoGerado(5001, true));
    EXPECT_FALSE(form->ImprimeBoletoGerado(5001, false));
    EXPECT_TRUE(NadaEntregue());

    Grava(Pdf("Tit5001.pdf", "Boleto 5001"), 5001);
    EXPECT_TRUE(form->ImprimeBoletoGerado(5001, true));
    EXPECT_EQ(Entregues("abriu"), std::vector<std::string>{TempFolder() + "Tit5001.pdf"});
    EXPECT_TRUE(form->ImprimeBoletoGerado(5001, false));
    EXPECT_EQ(Entregues("imprimiu"), std::vector<std::string>{TempFolder() + "Tit5001.pdf"});
    // Printing must not open the file as well, so the record of openings still has its single
    // entry.
    EXPECT_EQ(Entregues("abriu").size(), 1u);

    // Never raises: a failing query answers False.
    Exec("drop table vorna_fin.titulo_receber_boleto");
    EXPECT_FALSE(form->ImprimeBoletoGerado(5001, true));
}

// The answer to an empty list depends on ImpressaoBoletoPelaTelaTituloReceber: with it off the
// user gets an information message and the result is True; with it on the call is silent and
// returns False.
TEST_F(DocumentosBoleto, AnEmptyListIsReportedOutsideBatchModeOnly) {
    {
        // The block ends this driver before the next one is created, so the second half starts
        // with no scripted answers and no recorded messages.
        UiDriver driver;
        driver.AnswerMessage(mbOK, "Nenhum Boleto a Ser Impresso!");
        EXPECT_TRUE(form->ImprimeBoletosGerados(TStringList{}));
        ASSERT_FALSE(driver.Failed()) << driver.Failure();
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].icon, mtInformation);
        EXPECT_EQ(driver.Messages()[0].buttons, (TMsgDlgButtons{mbOK}));
    }
    UiDriver driver;
    form->ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_FALSE(form->ImprimeBoletosGerados(TStringList{}));
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(NadaEntregue());
}

// The list puts b.pdf before a.pdf on purpose: the merged pages must follow the order of the list,
// and sorting by file name would put "Primeiro" first.
TEST_F(DocumentosBoleto, TwoBoletosAreMergedIntoOneFileAndPrinted) {
    UiDriver driver;
    EXPECT_TRUE(form->ImprimeBoletosGerados(TStringList{Pdf("b.pdf", "Segundo"), Pdf("a.pdf", "Primeiro")}));
    const std::string merge = TempFolder() + "Merge.pdf";
    EXPECT_EQ(Entregues("imprimiu"), std::vector<std::string>{merge});
    EXPECT_FALSE(fs::exists(shell_.Caminho("abriu")));
    // The page count and the text are read with external tools, pdfinfo and pdftotext, so the
    // merged file is judged by independent readers and not by the code that wrote it.
    const std::string info = RunCapture("pdfinfo '" + merge + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    const std::string texto = RunCapture("pdftotext '" + merge + "' -");
    ASSERT_NE(texto.find("Segundo"), std::string::npos) << texto;
    EXPECT_LT(texto.find("Segundo"), texto.find("Primeiro"));
    EXPECT_TRUE(driver.Messages().empty());
}

// Either setting is enough to open the merged file instead of printing it: Imprimir at 0, or the
// user's own mode 'V' while Imprimir is 1. A list of one boleto still goes through the merge and
// comes out as Merge.pdf.
TEST_F(DocumentosBoleto, TheUsersShowModeOrImprimirZeroOpensTheMergedFileInstead) {
    const std::string merge = TempFolder() + "Merge.pdf";
    const TStringList boletos{Pdf("a.pdf", "Primeiro")};
    form->Imprimir = 0;
    EXPECT_TRUE(form->ImprimeBoletosGerados(boletos));
    EXPECT_EQ(Entregues("abriu"), std::vector<std::string>{merge});

    form->Imprimir = 1;
    // The user name is stored with blanks around it and must still match the database user, so the
    // lookup has to ignore them.
    Exec("insert into vorna_rh.funcionario (id_funcionario, username, modo_emissao_documento_edoc) values (1, '  " +
         RetornaUsuarioBanco() + " ', 'V')");
    EXPECT_TRUE(form->ImprimeBoletosGerados(boletos));
    EXPECT_EQ(Entregues("abriu", 2), (std::vector<std::string>{merge, merge}));

    // Only the user's mode changes, from 'V' to 'I', and the same call prints again. That shows
    // the mode is read at each call and not kept from the one before.
    Exec("update vorna_rh.funcionario set modo_emissao_documento_edoc = 'I'");
    EXPECT_TRUE(form->ImprimeBoletosGerados(boletos));
    EXPECT_EQ(Entregues("imprimiu"), std::vector<std::string>{merge});
}

// The second file does not exist, so the merge fails although the first one is good. Nothing
// partial may be handed over, and the caller learns of it from the False result alone.
TEST_F(DocumentosBoleto, AFailingMergeAnswersFalseWithoutAMessage) {
    UiDriver driver;
    EXPECT_FALSE(form->ImprimeBoletosGerados(TStringList{Pdf("a.pdf", "Primeiro"), arquivos_.Path("sumiu.pdf")}));
    EXPECT_FALSE(driver.Failed()) << driver.Failure();
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_TRUE(NadaEntregue());
}

}  // namespace
}  // namespace vorna::test
