// The check of a written remittance file, bank by bank, and the two pads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "banking/remittance/U_ConferenciaRemessa.h"
#include "banking/remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "platform/ui/UiDriver.h"

using namespace vorna;

// Writes small remittance files to the temp folder through TextFile, runs the check on them and
// compares the message boxes and the fault flag with what the bank's rules call for. The line
// builders make records of a given type, number and width, and Cases pairs such lines with totals
// and the boxes expected. A file must be closed before the check, which opens the same TextFile
// again. The last test goes through the shared ArquivoRemessa and ErroArquivoRemessa and the
// dialogs, so it sets those globals and queues the answers first.
TEST(Pads, NeverShortenAndCountCharacters) {
    EXPECT_EQ(CompletaZerosEsquerda("12345", 3), "12345");
    EXPECT_EQ(CompletaZerosEsquerda("", 2), "00");
    EXPECT_EQ(CompletaZerosEsquerda("7", 3), "007");
    // In UTF-8 this text is four characters but six bytes, so a pad that counted bytes would add
    // nothing; counting characters adds two blanks.
    EXPECT_EQ(CompletaBrancosDireita("ação", 6), "ação  ");
    EXPECT_EQ(CompletaBrancosDireita("abc", 2), "abc");

    // Written to the file, the padded text is six bytes with ç and ã as single bytes.
    const std::string path = (std::filesystem::temp_directory_path() / "vorna_pads_test.rem").string();
    TextFile f;
    f.Assign(path);
    f.Rewrite();
    f.WriteLine(CompletaBrancosDireita("ação", 6));
    f.Close();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // WriteLine turns ç and ã into one byte apiece and ends the line with CR LF, which is not part
    // of the padded width. The second hex escape stops before the o because o is no hex digit.
    EXPECT_EQ(bytes, std::string("a\xE7\xE3o  \r\n"));
    std::filesystem::remove(path);
}

namespace {

const std::string kCR = "\r";
const std::string kLength3 = "Arquivo com erro na linha 3 (Tamanho inválido)." + kCR + "Tente gerá-lo novamente!";
const std::string kLength1 = "Arquivo com erro na linha 1 (Tamanho inválido)." + kCR + "Tente gerá-lo novamente!";
const std::string kHeader = "Problemas com o Header do arquivo, tente gerá-lo novamente!";
const std::string kHeaderLot = "Problemas com o Header do Lote, tente gerá-lo novamente!";
const std::string kHeader409 = "Problemas com o Header do arquivo(linha 1). Tente gerá-lo novamente!";
// The cases expect this text, without a line number, for bank 001 and for the 500-position layout;
// B, which names the last line, is expected for 341, 745, 409 and the 240-position file of bank
// 237.
const std::string kA = "Problemas com o final do arquivo, faltando o registro Trailler! Tente gerá-lo novamente!";
std::string B(int n) { return "Problemas com o registro Trailler(linha " + std::to_string(n) + ")! Tente gerá-lo novamente!"; }
const std::string kL = "Faltando linhas no arquivo, tente gerá-lo novamente!";
const std::string kT = "A quantidade de títulos que deveriam ser enviados ao banco," + kCR + "não confere com a quantidade gerada!";
const std::string kTL = "A quantidade de títulos/lançamentos que deveriam ser enviados ao banco," + kCR +
                        "não confere com a quantidade gerada!";
const std::string kValor = "O Valor Total a Pagar não confere com a soma " + kCR + "dos valores de pagamento de cada título!";

// A CNAB 240 record: bank, lot, record type at 8.
std::string Cnab(const char* bank, char type, int width = 240) {
    // Three bank digits and four lot digits fill positions 1 to 7, which puts the type at 8. A
    // bank code of another length would shift it.
    std::string s = std::string(bank) + "0001" + type;
    // The width must be at least the eight characters already there: the subtraction is unsigned
    // and would wrap to a huge length.
    return s + std::string(static_cast<size_t>(width) - s.size(), ' ');
}
// A record with its type at 1 and a 6-digit number at the tail (PagFor 500, Unibanco 320).
std::string Tail(char type, int number, int width) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "%06d", number);
    // Type, blanks and number add up to the width: for 500 that is 1 + 493 + 6. A number over
    // 999999 would make the line too long.
    return type + std::string(static_cast<size_t>(width) - 7, ' ') + tail;
}
std::string Citi(const char* kind, const char* count, int width) {
    std::string s = std::string(kind) + count;
    return s + std::string(static_cast<size_t>(width) - s.size(), ' ');
}

struct CheckCase {
    const char* what;
    int bank;
    const char* layout;
    std::vector<std::string> lines;
    DadosConferenciaRemessa counts;   // bank and layout taken from the case
    std::vector<std::string> boxes;
};

// For bank 341 the counts balance when geradas equals esperadas plus detalhes, as in 5 = 4 + 1;
// for bank 409 when geradas plus esperadas equals detalhes, as in 1 + 1 = 2. The PagFor cases hold
// detalhes against the lines between header and trailer.
DadosConferenciaRemessa Counts(double gerado, double pagar, double geradas = 0, double esperadas = 0,
                               double detalhes = 0) {
    DadosConferenciaRemessa d;
    d.valorTotalGerado = gerado;
    d.valorTotalPagar = pagar;
    d.qtdeRegistrosGerada = geradas;
    d.qtdeRegistrosEsperada = esperadas;
    d.qtdeDetalhes = detalhes;
    return d;
}

// A case about one fault keeps its other totals balanced, so a stray box would show up. Two header
// cases do the reverse: their amounts of 1 and 2 differ, yet the header box alone is expected,
// which proves that the check stops there. For bank 745 a trailer count of 1 stands for two lines.
// For bank 422 an amount of 10.006 rounds to 10.01 and fails against 10.00, while 10.004 passes.
std::vector<CheckCase> Cases() {
    const std::string pagforDetail = Tail('1', 2, 500);
    return {
        {"a sound PagFor file of two items", 237, "CNAB 500",
         {Tail('0', 1, 500), pagforDetail, Tail('1', 3, 500), Tail('9', 4, 500)}, Counts(10, 10, 0, 0, 2), {}},
        {"a short line 3 in PagFor: length box, later passes still run", 237, "CNAB 500",
         {Tail('0', 1, 500), pagforDetail, pagforDetail.substr(0, 499), Tail('9', 4, 500)},
         Counts(10, 11, 0, 0, 2), {kLength3, kValor}},
        {"PagFor trailer count short of the lines", 237, "CNAB 500",
         {Tail('0', 1, 500), pagforDetail, Tail('9', 2, 500)}, Counts(1, 1, 0, 0, 1), {kL}},
        {"PagFor without trailer: message A and the line count", 237, "CNAB 500",
         {Tail('0', 1, 500), pagforDetail}, Counts(1, 1, 0, 0, 1), {kA, kT}},
        {"PagFor header with a bad tail", 237, "CNAB 500",
         {Tail('0', 2, 500), Tail('9', 2, 500)}, Counts(1, 2), {kHeader}},
        {"a sound 341 file", 341, "CNAB 240",
         {Cnab("341", '0'), Cnab("341", '1'), Cnab("341", '3'), Cnab("341", '5'), Cnab("341", '9')},
         Counts(5, 5, 5, 4, 1), {}},
        {"341 ending with a lot trailer names the last line", 341, "CNAB 240",
         {Cnab("341", '0'), Cnab("341", '1'), Cnab("341", '3'), Cnab("341", '5')}, Counts(5, 5, 4, 3, 1), {B(4)}},
        {"001 ending with a lot trailer: message A", 1, "CNAB 240",
         {Cnab("001", '0'), Cnab("001", '1'), Cnab("001", '3'), Cnab("001", '5')}, Counts(5, 5, 4, 3, 1), {kA}},
        {"001 counts speak of lançamentos", 1, "CNAB 240",
         {Cnab("001", '0'), Cnab("001", '1'), Cnab("001", '3'), Cnab("001", '9')}, Counts(5, 5, 4, 3, 2), {kTL}},
        {"399 counts speak of títulos", 399, "CNAB 240",
         {Cnab("399", '0'), Cnab("399", '1'), Cnab("399", '9')}, Counts(5, 5, 3, 3, 1), {kT}},
        {"a header fault gives its box and nothing more", 341, "CNAB 240",
         {Cnab("237", '0'), Cnab("341", '1'), Cnab("341", '5')}, Counts(1, 2, 9, 0, 0), {kHeader}},
        {"a lot header fault", 356, "CNAB 240",
         {Cnab("356", '0'), Cnab("356", '3'), Cnab("356", '9')}, Counts(1, 1), {kHeaderLot}},
        {"only the headers: the last record type is 0", 237, "CNAB 240",
         {Cnab("237", '0'), Cnab("237", '1')}, Counts(0, 0), {B(2)}},
        {"Citibank trailer count plus 1 is the line count", 745, "CNAB 600",
         {Citi("PAY", "", 600), Citi("TRL", "000000000000001", 100)}, Counts(3, 3), {}},
        {"Citibank trailer count one too many", 745, "CNAB 600",
         {Citi("PAY", "", 600), Citi("TRL", "000000000000002", 100)}, Counts(3, 3), {kL}},
        {"Citibank: other lines are not measured, a PAY line is", 745, "CNAB 600",
         {Citi("HDR", "", 37), Citi("PAY", "", 599), Citi("TRL", "000000000000002", 100)}, Counts(3, 3),
         {"Arquivo com erro na linha 2 (Tamanho inválido)." + kCR + "Tente gerá-lo novamente!"}},
        {"Citibank without a TRL line", 745, "CNAB 600",
         {Citi("PAY", "", 600), Citi("PAY", "", 600)}, Counts(3, 3), {B(2)}},
        {"Unibanco header", 409, "CNAB 320", {Tail('0', 0, 320), Tail('9', 2, 320)}, Counts(1, 1), {kHeader409}},
        {"Unibanco adds the two counts", 409, "CNAB 320",
         {Tail('0', 1, 320), Tail('1', 2, 320), Tail('9', 3, 320)}, Counts(1, 1, 1, 1, 2), {}},
        {"Unibanco trailer missing names the line", 409, "CNAB 320",
         {Tail('0', 1, 320), Tail('1', 2, 320)}, Counts(1, 1, 1, 0, 1), {B(2)}},
        {"Santander: length and amount only", 33, "CNAB 240", {Cnab("999", '7')}, Counts(1, 1, 7, 1, 0), {}},
        {"Safra: 400 positions and the amount only", 422, "CNAB 400",
         {std::string(400, '1'), std::string(399, '1')}, Counts(10.006, 10.00), {
             "Arquivo com erro na linha 2 (Tamanho inválido)." + kCR + "Tente gerá-lo novamente!", kValor}},
        {"amounts equal at two decimals pass", 422, "CNAB 400", {std::string(400, '1')}, Counts(10.004, 10.00), {}},
        {"an unknown bank and layout name measure every line against 0", 999, "TXT",
         {"X"}, Counts(0, 0), {kLength1}},
        {"any bank with the CNAB 240 layout name: length only", 104, "CNAB 240",
         {Cnab("104", '5')}, Counts(0, 0, 9, 0, 0), {}},
    };
}

}  // namespace

TEST(RemittanceFileCheck, EachBankProfileGivesExactlyItsBoxes) {
    const std::string path = (std::filesystem::temp_directory_path() / "vorna_conferencia_test.rem").string();
    for (const CheckCase& c : Cases()) {
        TextFile file;
        file.Assign(path);
        file.Rewrite();
        for (const std::string& l : c.lines) file.WriteLine(l);
        file.Close();

        DadosConferenciaRemessa dados = c.counts;
        dados.banco = c.bank;
        dados.leiaute = c.layout;
        int erro = 0;
        std::vector<std::string> shown;
        // The callback takes the place of the dialog, so boxes are recorded in order and nothing
        // waits for an answer.
        ConfereArquivoRemessa(file, dados, erro, [&](const std::string& m) { shown.push_back(m); });
        EXPECT_EQ(shown, c.boxes) << c.what;
        EXPECT_EQ(erro, c.boxes.empty() ? 0 : 1) << c.what;
        // The check must close the file after a fault too, or the next Rewrite and the final
        // removal would meet an open file.
        EXPECT_FALSE(file.IsOpen()) << c.what;
    }
    std::filesystem::remove(path);
}

TEST(RemittanceFileCheck, NeverClearsAFaultAlreadyRaised) {
    const std::string path = (std::filesystem::temp_directory_path() / "vorna_conferencia_1.rem").string();
    TextFile file;
    file.Assign(path);
    file.Rewrite();
    file.WriteLine(std::string(400, ' '));
    file.Close();
    DadosConferenciaRemessa dados;
    dados.banco = 422;
    dados.leiaute = "CNAB 400";
    int erro = 1;
    ConfereArquivoRemessa(file, dados, erro, [](const std::string&) {});
    EXPECT_EQ(erro, 1);
    std::filesystem::remove(path);

    // A file removed before the check raises the file system's error.
    erro = 0;
    // The TextFile still holds the path, so opening it again fails. The failure travels as an
    // exception and leaves the flag at 0, so a caller that catches it can't learn of it from the
    // flag.
    EXPECT_THROW(ConfereArquivoRemessa(file, dados, erro, [](const std::string&) {}), EInOutError);
    EXPECT_EQ(erro, 0);
}

TEST(RemittanceFileCheck, RecordLengthByBankAndLayoutName) {
    struct L { int bank; const char* layout; int length; };
    // Banks 1, 409 and 756 ignore the layout name given here, while 237 and 422 take the length
    // from it. A result of 0 means that no length was found: an unknown bank and name then fail on
    // a line of one character, but bank 745 with CNAB 600 still has its PAY lines measured at 600,
    // as the cases above show.
    const L cases[] = {{1, "CNAB 500", 240}, {237, "CNAB 500", 500}, {237, "CNAB 240", 240}, {237, "CNAB 400", 400},
                       {409, "CNAB 240", 320}, {756, "", 240}, {745, "CNAB 240", 240}, {745, "CNAB 600", 0},
                       {422, "CNAB 320", 320}, {422, "CNAB 700", 0}};
    for (const L& c : cases) EXPECT_EQ(TamanhoRegistroRemessa(c.bank, c.layout), c.length) << c.bank << " " << c.layout;
}

TEST(RemittanceFileCheck, FaultsAreInformationBoxesWithOkOnTheSharedFile) {
    const std::string path = (std::filesystem::temp_directory_path() / "vorna_valida_test.rem").string();
    ArquivoRemessa.Assign(path);
    ArquivoRemessa.Rewrite();
    // One character short and without a header type, so this single line has two faults to report.
    ArquivoRemessa.WriteLine(std::string(499, ' '));
    ArquivoRemessa.Close();
    // The flag is global and the check does not clear it, so a 1 left by an earlier test would
    // hide the result.
    ErroArquivoRemessa = 0;
    // Five details can't fit a one-line file, yet no count box follows: the header fault ends the
    // check first.
    QtdeDetalhesRemessa = 5;
    DadosConferenciaRemessa dados;
    dados.banco = 237;
    dados.leiaute = "CNAB 500";
    UiDriver ui;
    ui.AnswerMessage(mbOK).AnswerMessage(mbOK);
    ValidaArquivoRemessa(dados);
    EXPECT_EQ(ErroArquivoRemessa, 1);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, kLength1);
    EXPECT_EQ(ui.Messages()[0].icon, mtInformation);
    EXPECT_TRUE(ui.Messages()[0].buttons == TMsgDlgButtons({mbOK}));
    EXPECT_EQ(ui.Messages()[1].text, kHeader);
    std::filesystem::remove(path);
}
