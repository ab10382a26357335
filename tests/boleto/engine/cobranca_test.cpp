// Collection files through TkvCobranca: the Caixa CNAB 240 and CNAB 400 remittances, the Itaú and
// Indusval CNAB 400 files, the return readers and the report. Files are real files in a
// temporary folder, read back byte by byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <unistd.h>

#include "Titulos.h"
#include "boleto/engine/kvCobranca.h"
#include "platform/base/Cp1252.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

using namespace vorna;
using teste::Mensagem;

namespace {

// Each test gets its own folder and a TkvCobranca that points at one file in it. That file is
// written by GerarRemessa, or by Escrever when a test plays the bank and LerRetorno reads it back.
class Arquivos : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test programs that run at the same time out of
        // each other's folders.
        pasta_ = std::filesystem::temp_directory_path() /
                 ("engine-cobranca-" + std::to_string(getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run with the same process id may have left; the tests that count
        // directory entries rely on an empty start.
        std::filesystem::remove_all(pasta_);
        std::filesystem::create_directories(pasta_);
        cob.NomeArquivo = (pasta_ / "cobranca.rem").string();
        // Date, time and number reappear in the CNAB 240 header as 14032025, 102030 and 000007.
        cob.DataArquivo = EncodeDateTime(2025, 3, 14, 10, 20, 30);
        cob.NumeroArquivo = 7;
    }
    void TearDown() override { std::filesystem::remove_all(pasta_); }

    static std::string Bytes(const std::string& arquivo) {
        // Binary mode, so CR LF reaches the checks unchanged on any platform.
        std::ifstream f(arquivo, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    // The file's lines, each checked to end with CR LF.
    std::vector<std::string> Linhas() const {
        // The file has one byte per character. It is decoded first so that lengths and positions
        // are counted in characters of the decoded text, accents included.
        const std::string texto = DecodeCp1252(Bytes(cob.NomeArquivo));
        std::vector<std::string> linhas;
        size_t ini = 0;
        // Each round cuts the text up to the next CR LF and moves ini behind the pair. When no
        // pair is left, ini must equal the text's length, or something stands after the last line
        // end.
        for (size_t p; (p = texto.find("\r\n", ini)) != std::string::npos; ini = p + 2) linhas.push_back(texto.substr(ini, p - ini));
        EXPECT_EQ(ini, texto.size()) << "the last line ends with CR LF";
        return linhas;
    }
    // Writes the bytes as they are and replaces an older file of that name, so a test can call it
    // repeatedly in a loop.
    void Escrever(const std::string& bytes) const {
        std::ofstream f(cob.NomeArquivo, std::ios::binary);
        f << bytes;
    }
    // A title of Caixa's beneficiary of these files.
    static std::unique_ptr<TkvTitulo> TituloCaixa(const std::string& nosso) {
        // Some values are deliberately short: CEP "1310" and state "S" do not fill their fields
        // and show how each is padded in segment Q.
        auto t = std::make_unique<TkvTitulo>();
        t->Cedente.TipoInscricao = tiPessoaJuridica;
        t->Cedente.NumeroCPFCGC = "12345678000195";
        t->Cedente.Nome = "Vorna Comércio Ltda";
        t->Cedente.CodigoCedente = "123456";
        t->Cedente.DigitoCodigoCedente = "7";
        TkvContaBancaria& c = t->Cedente.ContaBancaria;
        c.Banco.SetCodigo("104");
        c.CodigoAgencia = "1234";
        c.DigitoAgencia = "5";
        c.NumeroConta = "5678";
        c.DigitoConta = "4";
        t->NossoNumero = nosso;
        t->SeuNumero = "77";
        t->Carteira = "14";
        t->EspecieDocumento = edDuplicataMercantil;
        t->DataDocumento = EncodeDate(2025, 3, 1);
        t->DataVencimento = EncodeDate(2025, 3, 31);
        // Given in cents: 123456 is 1.234,56, written to the file as 000000000123456.
        t->ValorDocumento = Currency::FromCents(123456);
        t->Sacado.Nome = "Maria da Conceição";
        t->Sacado.NumeroCPFCGC = "12345678901";
        t->Sacado.Endereco.Rua = "Rua São João";
        t->Sacado.Endereco.Numero = "10";
        t->Sacado.Endereco.SetCEP("1310");
        t->Sacado.Endereco.SetEstado("S");
        return t;
    }
    static std::unique_ptr<TkvTitulo> TituloItau(const std::string& banco = "341") {
        // The teste:: prefix is needed. Without it the name would find this very function, whose
        // parameter has a default, and it would call itself without end.
        auto t = teste::TituloItau();
        // Indusval files are tested with the same title under bank 653, so just the bank code
        // differs.
        t->Cedente.ContaBancaria.Banco.SetCodigo(banco);
        t->Cedente.Nome = "Vorna";
        t->NumeroDocumento = "DOC1";
        t->EspecieDocumento = edDuplicataMercantil;
        return t;
    }

    TkvCobranca cob;
    std::filesystem::path pasta_;
};

// Positions start at 1 and both ends belong to the field, as in the banks' layouts: Pos(l, 53, 72)
// returns 20 characters.
std::string Pos(const std::string& linha, int ini, int fim) { return Copy(linha, ini, fim - ini + 1); }

// A record of `tamanho` blanks with texts placed at 1-based positions.
std::string Registro(int tamanho, std::initializer_list<std::pair<int, std::string>> campos) {
    // Starts from blanks and overwrites, so the record keeps its length as long as each text fits.
    // Positions count bytes here, so the texts passed in are plain ASCII; accents are put in
    // afterwards by the test that needs them.
    std::string r(static_cast<size_t>(tamanho), ' ');
    for (const auto& [pos, texto] : campos) r.replace(static_cast<size_t>(pos - 1), texto.size(), texto);
    return r;
}

// ---------------------------------------------------------------- Caixa CNAB 240

TEST_F(Arquivos, CaixaCnab240RemittanceOfTwoTitles) {
    // Two titles give eight records: file header, batch header, segments P and Q for each title,
    // batch trailer and file trailer.
    cob.LayoutArquivo = laCNAB240;
    // The temporary title is gone at the end of this statement; the list works on a copy of it.
    cob.Titulos.Add(*TituloCaixa("123"));
    cob.Titulos.Add(*TituloCaixa("124"));
    ASSERT_TRUE(cob.GerarRemessa());
    const auto l = Linhas();
    // Stops the test on a wrong count, because the checks below index the lines directly.
    ASSERT_EQ(l.size(), 8u);
    for (const auto& linha : l) EXPECT_EQ(Length(linha), 240);
    // Agency 01234 with digit 5, account 000000005678 with digit 4, and a 9 that closes the 20
    // positions.
    EXPECT_EQ(Pos(l[0], 53, 72), "01234500000000567849");
    EXPECT_EQ(Pos(l[0], 143, 143), "1");
    // The date 14032025, the time 102030, the file number 000007 and the closing 030.
    EXPECT_EQ(Pos(l[0], 144, 166), "14032025102030000007030");
    EXPECT_EQ(Pos(l[0], 192, 211), std::string(20, ' '));
    EXPECT_EQ(Pos(l[0], 18, 32), "212345678000195");
    EXPECT_EQ(Pos(l[1], 9, 17), "R0100020 ");
    EXPECT_EQ(Pos(l[1], 184, 199), "0000000714032025");
    // The number runs on over the segments and does not restart with each title: the first title
    // takes 1 and 2, the second 3 and 4.
    EXPECT_EQ(Pos(l[2], 9, 14), "00001P");
    EXPECT_EQ(Pos(l[3], 9, 14), "00002Q");
    EXPECT_EQ(Pos(l[4], 9, 14), "00003P");
    EXPECT_EQ(Pos(l[5], 9, 14), "00004Q");
    EXPECT_EQ(Pos(l[6], 8, 8), "5");
    // The batch trailer counts its batch: four segments plus the batch's own header and trailer
    // make 6. The file trailer below counts one batch and all 8 records.
    EXPECT_EQ(Pos(l[6], 18, 23), "000006");
    EXPECT_EQ(Pos(l[7], 4, 8), "99999");
    EXPECT_EQ(Pos(l[7], 18, 23), "000001");
    EXPECT_EQ(Pos(l[7], 24, 29), "000008");
    // GerarRemessa sets the movement itself; the test never assigned it. A test remittance, as in
    // the next test, keeps its own kind.
    EXPECT_EQ(cob.TipoMovimento, tmRemessa);
}

TEST_F(Arquivos, CaixaCnab240TestFileSaysSo) {
    cob.LayoutArquivo = laCNAB240;
    cob.TipoMovimento = tmRemessaTeste;
    cob.Titulos.Add(*TituloCaixa("123"));
    ASSERT_TRUE(cob.GerarRemessa());
    // The same 20 positions are blank in a normal remittance, so this text is what tells the two
    // files apart.
    EXPECT_EQ(Pos(Linhas()[0], 192, 211), "REMESSA-TESTE" + std::string(7, ' '));
    EXPECT_EQ(cob.TipoMovimento, tmRemessaTeste);
}

TEST_F(Arquivos, CaixaSegmentsPAndQ) {
    cob.LayoutArquivo = laCNAB240;
    auto t = TituloCaixa("123");
    t->DataProtesto = EncodeDate(2025, 4, 5);
    t->DataBaixa = EncodeDate(2025, 4, 10);
    cob.Titulos.Add(*t);
    ASSERT_TRUE(cob.GerarRemessa());
    const std::string p = Linhas()[2];
    EXPECT_EQ(Pos(p, 16, 17), "01");
    EXPECT_EQ(Pos(p, 47, 57), "00000000123");
    // After the leading 22, the title's number 77 is filled with zeros on the left to 11 digits.
    EXPECT_EQ(Pos(p, 61, 73), "2200000000077");
    EXPECT_EQ(Pos(p, 78, 100), "31032025000000000123456");
    EXPECT_EQ(Pos(p, 107, 117), "02N01032025");
    // With no interest set the code is 4 and date and amount are zeros. The discount field below
    // is zeros throughout, its code included.
    EXPECT_EQ(Pos(p, 118, 141), "4" + std::string(23, '0'));
    EXPECT_EQ(Pos(p, 142, 165), std::string(24, '0'));
    EXPECT_EQ(Pos(p, 196, 220), "77" + std::string(23, ' '));
    // Read as 1, 05, 1, 010. The dates are turned into days after the due date 31/03: the protest
    // on 05/04 is 5 days later and the write-off on 10/04 is 10.
    EXPECT_EQ(Pos(p, 221, 227), "1051010");
    EXPECT_EQ(Pos(p, 228, 229), "09");
    const std::string q = Linhas()[3];
    EXPECT_EQ(Pos(q, 18, 33), "1000012345678901");
    // Names lose their accents and go to capitals, then are cut or filled to 40 places, so
    // "Conceição" becomes "CONCEICAO".
    EXPECT_EQ(Pos(q, 34, 73), FormatarCampo("MARIA DA CONCEICAO", 40, true, ' '));
    EXPECT_EQ(Pos(q, 74, 86), "RUA SAO JOAO ");
    EXPECT_EQ(Pos(q, 129, 136), "13100000");   // the CEP left-aligned, zeros on the right
    // The state "S" stands at the right of its two places with a blank before it; the 0 belongs to
    // the next field.
    EXPECT_EQ(Pos(q, 152, 154), " S0");
}

TEST_F(Arquivos, CaixaInterestDiscountAndProtestOnTheDueDate) {
    cob.LayoutArquivo = laCNAB240;
    auto t = TituloCaixa("123");
    t->ValorMoraJuros = Currency::FromCents(150);
    t->DataMoraJuros = EncodeDate(2025, 4, 1);
    t->ValorDesconto = Currency::FromCents(1000);
    t->DataProtesto = t->DataVencimento;
    cob.Titulos.Add(*t);
    ASSERT_TRUE(cob.GerarRemessa());
    const std::string p = Linhas()[2];
    // The three literals join into one 24 character field: the code 1 for an amount per day, the
    // date 01/04/2025 and 1,50 in cents.
    EXPECT_EQ(Pos(p, 118, 141), "1" "01042025" "000000000000150");
    // The amount alone switches the discount on. Its code becomes 1 although no date is set, and
    // the date is sent as zeros.
    EXPECT_EQ(Pos(p, 142, 165), "1" "00000000" "000000000001000");
    // Read as 3, 00, 2, 000. A protest on the due date is 0 days after it and counts as no
    // protest, and without a write-off date the second pair falls back to 2 and zeros.
    EXPECT_EQ(Pos(p, 221, 227), "3002000");
}

// Two tables checked by writing a real file for each row. Different occurrences may share a code,
// such as 31 for waiving interest and for a changed payer address.
TEST_F(Arquivos, CaixaCnab240MovementAndSpeciesCodes) {
    struct Caso { TTipoOcorrencia ocorrencia; const char* codigo; };
    const Caso movimentos[] = {
        {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "31"}, {toRemessaAlterarNomeEnderecoSacado, "31"},
    };
    cob.LayoutArquivo = laCNAB240;
    for (const auto& c : movimentos) {
        cob.Titulos.Clear();
        auto t = TituloCaixa("123");
        t->TipoOcorrencia = c.ocorrencia;
        cob.Titulos.Add(*t);
        ASSERT_TRUE(cob.GerarRemessa());
        EXPECT_EQ(Pos(Linhas()[2], 16, 17), c.codigo) << c.ocorrencia;
        // Both segments of a title must carry the same movement code.
        EXPECT_EQ(Pos(Linhas()[3], 16, 17), c.codigo) << c.ocorrencia;
    }
    // Kinds without a code of their own are sent as 99, here the warrant and edOutros.
    struct Especie { TEspecieDocumento especie; const char* codigo; };
    const Especie especies[] = {
        {edApoliceSeguro, "20"}, {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
        {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
        {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
        {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
        {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
        {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"},
        {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"}, {edWarrant, "99"}, {edOutros, "99"},
    };
    for (const auto& e : especies) {
        cob.Titulos.Clear();
        auto t = TituloCaixa("123");
        t->EspecieDocumento = e.especie;
        cob.Titulos.Add(*t);
        ASSERT_TRUE(cob.GerarRemessa());
        EXPECT_EQ(Pos(Linhas()[2], 107, 108), e.codigo) << e.especie;
    }
}

// Three refusals in a row against a file that already exists. Its bytes must be the same at the
// end, which shows that the file is not opened for writing until the records are complete.
TEST_F(Arquivos, RefusedRemittanceLeavesTheOlderFileAsItWas) {
    Escrever("arquivo anterior\r\n");
    auto caixa = TituloCaixa("123");
    // CNAB 240 for Caixa has no code for this occurrence; the message names the title by both of
    // its numbers so the user can find it.
    caixa->TipoOcorrencia = toRemessaAlterarNumeroControle;
    cob.LayoutArquivo = laCNAB240;
    cob.Titulos.Add(*caixa);
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }), "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: 77");

    cob.Titulos.Clear();
    cob.Titulos.Add(*TituloCaixa("123"));
    // The first title decides the bank of the file, 104 here, and the Itaú title behind it is
    // refused. The same list is then tried as CNAB 400, whose message is worded differently.
    cob.Titulos.Add(*TituloItau());
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
              "O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)");
    cob.LayoutArquivo = laCNAB400;
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }), "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
    EXPECT_EQ(Bytes(cob.NomeArquivo), "arquivo anterior\r\n");
    // One directory entry, the old file: a refused run leaves no working file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta_), std::filesystem::directory_iterator()), 1);
}

TEST_F(Arquivos, AFileThatCannotBeWrittenLeavesNothingBehind) {
    // The folder "sem-pasta" does not exist. It must not be created on the way, so the count of
    // entries below has to be 0.
    cob.NomeArquivo = (pasta_ / "sem-pasta" / "cobranca.rem").string();
    cob.Titulos.Add(*TituloCaixa("123"));
    EXPECT_THROW(cob.GerarRemessa(), Exception);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta_), std::filesystem::directory_iterator()), 0);
}

// Two ways of writing nothing: an empty list is an error and raises, while layout laOutro returns
// false quietly. Callers must check the result as well as catch exceptions.
TEST_F(Arquivos, EmptyListAndLayoutOutroWriteNothing) {
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    cob.Titulos.Add(*TituloCaixa("123"));
    cob.LayoutArquivo = laOutro;
    EXPECT_FALSE(cob.GerarRemessa());
    EXPECT_FALSE(std::filesystem::exists(cob.NomeArquivo));
}

// ---------------------------------------------------------------- CNAB 400 remittances

TEST_F(Arquivos, CaixaCnab400Remittance) {
    // The layout is not set here, so this test also relies on CNAB 400 being the default of
    // TkvCobranca.
    cob.Titulos.Add(*TituloCaixa("123"));
    cob.Titulos.Add(*TituloCaixa("124"));
    cob.Titulos.Add(*TituloCaixa("125"));
    ASSERT_TRUE(cob.GerarRemessa());
    const auto l = Linhas();
    // One record per title plus header and trailer: three titles give five lines.
    ASSERT_EQ(l.size(), 5u);
    for (const auto& linha : l) EXPECT_EQ(Length(linha), 400);
    EXPECT_EQ(Pos(l[0], 1, 26), "01REMESSA01COBRANCA       ");
    // The bank's code and a name cut or filled to 15 characters share these 18 positions.
    EXPECT_EQ(Pos(l[0], 77, 94), "104C ECON FEDERAL ");
    EXPECT_EQ(Pos(l[0], 95, 100), "140325");
    // Two fields side by side: the file number 00007 and the record number 000001, which each
    // later record raises by one.
    EXPECT_EQ(Pos(l[0], 390, 400), "00007000001");
    // The number is filled to ten digits and followed by its check digit, taken from an equal
    // title so that the test does not repeat the calculation.
    EXPECT_EQ(Pos(l[1], 63, 73), "0000000123" + TituloCaixa("123")->DigitoNossoNumero());
    // Portfolio 14 followed by 01, the code for registering a title.
    EXPECT_EQ(Pos(l[1], 107, 110), "1401");
    EXPECT_EQ(Pos(l[1], 395, 400), "000002");
    EXPECT_EQ(Pos(l[3], 395, 400), "000004");
    EXPECT_EQ(Pos(l[4], 1, 1), "9");
    EXPECT_EQ(Pos(l[4], 395, 400), "000005");
}

// The same write-off instruction goes out as 02 in Caixa's CNAB 240, so what is accepted depends
// on the layout as well as the bank.
TEST_F(Arquivos, CaixaCnab400RefusesAnInstructionItCannotSend) {
    Escrever("arquivo anterior\r\n");
    auto t = TituloCaixa("123");
    t->TipoOcorrencia = toRemessaBaixar;
    cob.Titulos.Add(*t);
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }), "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: 77");
    EXPECT_EQ(Bytes(cob.NomeArquivo), "arquivo anterior\r\n");
}

TEST_F(Arquivos, ItauAndIndusvalWriteCnab400WhateverTheLayout) {
    // Asks for 240 on purpose: both banks must still write lines of 400 characters.
    cob.LayoutArquivo = laCNAB240;
    auto t = TituloItau();
    t->TipoOcorrencia = toRemessaBaixar;
    cob.Titulos.Add(*t);
    ASSERT_TRUE(cob.GerarRemessa());
    auto l = Linhas();
    ASSERT_EQ(l.size(), 3u);
    for (const auto& linha : l) EXPECT_EQ(Length(linha), 400);
    EXPECT_EQ(Pos(l[0], 77, 94), "341BANCO ITAU S.A.");
    // Agency 0057, two zeros, account 12345 and a blank where this title has no account digit.
    EXPECT_EQ(Pos(l[0], 27, 38), "0057" "00" "12345" " ");
    EXPECT_EQ(Pos(l[1], 63, 70), "12345678");
    EXPECT_EQ(Pos(l[1], 84, 86), "109");
    EXPECT_EQ(Pos(l[1], 108, 110), "I02");
    EXPECT_EQ(Pos(l[1], 111, 120), "DOC1      ");
    EXPECT_EQ(Pos(l[1], 148, 149), "01");
    // A missing discount date is sent as six zeros. The next file sets 10/02/2025 and gets 100225
    // in the same place.
    EXPECT_EQ(Pos(l[1], 174, 179), "000000");
    EXPECT_EQ(Pos(l[2], 395, 400), "000003");

    cob.Titulos.Clear();
    auto d = TituloItau();
    d->DataDesconto = EncodeDate(2025, 2, 10);
    cob.Titulos.Add(*d);
    cob.Titulos.Add(*TituloItau());
    ASSERT_TRUE(cob.GerarRemessa());
    EXPECT_EQ(Pos(Linhas()[1], 174, 179), "100225");
    EXPECT_EQ(Pos(Linhas()[3], 395, 400), "000004");

    cob.Titulos.Clear();
    cob.Titulos.Add(*TituloItau("653"));
    ASSERT_TRUE(cob.GerarRemessa());
    EXPECT_EQ(Pos(Linhas()[0], 77, 94), "653BANCO INDUSVAL ");
    // The 653 title is still first in the list, so the file belongs to Indusval and the added Itaú
    // title is the one refused.
    cob.Titulos.Add(*TituloItau("341"));
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }), "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter");
}

// Itaú's codes differ from Caixa's for the same occurrence: cancelling a protest is 18 here and 10
// there.
TEST_F(Arquivos, ItauMovementAndSpeciesCodes) {
    struct Caso { TTipoOcorrencia ocorrencia; const char* codigo; };
    const Caso movimentos[] = {
        {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaAlterarNumeroControle, "08"},
        {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "18"}, {toRemessaDispensarJuros, "47"},
    };
    for (const auto& c : movimentos) {
        cob.Titulos.Clear();
        auto t = TituloItau();
        t->TipoOcorrencia = c.ocorrencia;
        cob.Titulos.Add(*t);
        ASSERT_TRUE(cob.GerarRemessa());
        EXPECT_EQ(Pos(Linhas()[1], 109, 110), c.codigo) << c.ocorrencia;
    }
    cob.Titulos.Clear();
    auto t = TituloItau();
    // Granting a discount has the code 07 at Caixa but is refused for Itaú. The message ends blank
    // because this title has no Seu número.
    t->TipoOcorrencia = toRemessaConcederDesconto;
    cob.Titulos.Add(*t);
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
              "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: ");
    struct Especie { TEspecieDocumento especie; const char* codigo; };
    // Several kinds fall on one code: a trade note and its indication are both 01, both promissory
    // notes are 02. A kind without an entry, such as the invoice, becomes 99.
    const Especie especies[] = {
        {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edNotaPromissoria, "02"},
        {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edMensalidadeEscolar, "04"}, {edRecibo, "05"},
        {edContrato, "06"}, {edCosseguros, "07"}, {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
        {edLetraCambio, "09"}, {edNotaDebito, "13"}, {edFatura, "99"},
    };
    for (const auto& e : especies) {
        cob.Titulos.Clear();
        auto u = TituloItau();
        u->EspecieDocumento = e.especie;
        cob.Titulos.Add(*u);
        ASSERT_TRUE(cob.GerarRemessa());
        EXPECT_EQ(Pos(Linhas()[1], 148, 149), e.codigo) << e.especie;
    }
}

// Three answers to tell apart: 237 returns false without a file, 001 has a class but raises that
// remittances are not available, and 999 has no class at all.
TEST_F(Arquivos, OtherBanksAnswerWithTheirKind) {
    auto t = teste::TituloCompleto("237");
    cob.Titulos.Add(*t);
    EXPECT_FALSE(cob.GerarRemessa());
    EXPECT_FALSE(std::filesystem::exists(cob.NomeArquivo));
    cob.Titulos.Clear();
    cob.Titulos.Add(*teste::TituloCompleto("001"));
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
              "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
    cob.Titulos.Clear();
    auto x = teste::TituloCompleto("999");
    cob.Titulos.Add(*x);
    EXPECT_EQ(Mensagem([&] { cob.GerarRemessa(); }),
              "Processamento de arquivos remessa / retorno para o banco 999 não está disponível");
}

// ---------------------------------------------------------------- returns

std::string HeaderItau(const std::string& banco = "341") {
    // The bank at 77 chooses the class that reads the file. Itaú has the file number at 109,
    // whereas Caixa's CNAB 400 header has it at 390.
    return Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "VORNA COMERCIO"}, {77, banco}, {95, "140325"}, {109, "00007"}});
}

std::string DetalheItau(const std::string& movimento, const std::string& credito, const std::string& especie = "01") {
    // The parameters are the fields the tests vary: movement at 109, kind at 174 and credit date
    // at 296. Amounts are 13 digits in cents, so 0000000010000 at 153 means 100,00.
    return Registro(400, {{1, "102"}, {4, "12345678000195"}, {18, "0057"}, {24, "123450"}, {38, "SEU1"},
                          {63, "12345678"}, {83, "109"}, {109, movimento}, {153, "0000000010000"}, {174, especie},
                          {176, "0000000000320"}, {215, std::string(13, '0')}, {228, std::string(13, '0')},
                          {241, std::string(13, '0')}, {267, std::string(13, '0')}, {280, std::string(13, '0')},
                          {296, credito}, {325, "MARIA"}});
}

std::string Arquivo(std::initializer_list<std::string> linhas, const char* fim = "\r\n") {
    // Adds the line end to each record, the last one too, and encodes the whole as Windows-1252,
    // the form the bank's files have.
    std::string r;
    for (const auto& l : linhas) r += l + fim;
    return EncodeCp1252(r);
}

TEST_F(Arquivos, ItauReturnReadsMovementsSpeciesAndZeroDates) {
    Escrever(Arquivo({HeaderItau(), DetalheItau("06", "000000", "  "), DetalheItau("08", "150325"),
                      DetalheItau("33", "150325", "13"), DetalheItau("99", "150325", "77"), Registro(400, {{1, "9"}})}));
    ASSERT_TRUE(cob.LerRetorno());
    // The layout is taken from the file, the movement is set to return, and number and date come
    // from the header: none of them needs to be set before reading.
    EXPECT_EQ(cob.LayoutArquivo, laCNAB400);
    EXPECT_EQ(cob.TipoMovimento, tmRetorno);
    EXPECT_EQ(cob.NumeroArquivo, 7);
    EXPECT_EQ(cob.DataArquivo, EncodeDate(2025, 3, 14));
    // Six lines, four titles: header and trailer give none.
    ASSERT_EQ(cob.Titulos.Count(), 4);
    const TkvTitulo& t = cob.Titulos[0];
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // Six zeros stand for no date and are not an error, so the title gets 0.
    EXPECT_EQ(t.DataCredito, 0);
    EXPECT_EQ(t.EspecieDocumento, edOutros);
    EXPECT_EQ(t.NossoNumero, "12345678");
    // The account field "123450" is split: the last character becomes the digit and the rest the
    // code.
    EXPECT_EQ(t.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "0");
    EXPECT_EQ(t.Cedente.Nome, "VORNA COMERCIO");
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    // The detail record built here says nothing about the payer's kind, so it is read as tiOutro.
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(t.ValorDocumento, Currency(100));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromCents(320));
    EXPECT_EQ(cob.Titulos[1].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(cob.Titulos[1].DataCredito, EncodeDate(2025, 3, 15));
    EXPECT_EQ(cob.Titulos[1].EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(cob.Titulos[2].TipoOcorrencia, toRetornoDebitoTarifas);
    EXPECT_EQ(cob.Titulos[2].EspecieDocumento, edNotaDebito);
    // Movement 99 and kind 77 are in neither table. Unknown codes fall to the general values
    // instead of stopping the reading.
    EXPECT_EQ(cob.Titulos[3].TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(cob.Titulos[3].EspecieDocumento, edOutros);
}

// Reads a complete small file for each code. Different codes can mean the same, such as 6 and 8
// for paid, and codes without a meaning of their own give toRetornoOutrasOcorrencias.
TEST_F(Arquivos, ItauReturnMovementTable) {
    struct Caso { int codigo; TTipoOcorrencia ocorrencia; };
    std::vector<Caso> casos = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado}, {8, toRetornoLiquidado},
        {9, toRetornoBaixado}, {11, toRetornoTituloEmSer}, {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado}, {16, toRetornoComandoRecusado},
        {17, toRetornoComandoRecusado}, {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio}, {32, toRetornoProtestado},
        {34, toRetornoDespesasProtesto}, {45, toRetornoDespesasProtesto}, {35, toRetornoDespesasSustacaoProtesto},
        {46, toRetornoDespesasSustacaoProtesto}, {1, toRetornoOutrasOcorrencias}, {31, toRetornoOutrasOcorrencias},
        {47, toRetornoOutrasOcorrencias}, {49, toRetornoOutrasOcorrencias}, {50, toRetornoOutrasOcorrencias},
        {57, toRetornoOutrasOcorrencias},
    };
    // The codes that all mean a charged fee are added by a loop, so the table above holds just the
    // others.
    for (int c : {26, 27, 28, 29, 30, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 51, 52, 53, 54, 55, 56})
        casos.push_back({c, toRetornoDebitoTarifas});
    for (const auto& c : casos) {
        // Two digits and the closing null. The codes end at 57, so the text always fits.
        char cod[3];
        std::snprintf(cod, sizeof cod, "%02d", c.codigo);
        Escrever(Arquivo({HeaderItau(), DetalheItau(cod, "150325"), Registro(400, {{1, "9"}})}));
        ASSERT_TRUE(cob.LerRetorno());
        // Still one title in each round, because LerRetorno empties the list before it reads.
        ASSERT_EQ(cob.Titulos.Count(), 1);
        EXPECT_EQ(cob.Titulos[0].TipoOcorrencia, c.ocorrencia) << c.codigo;
    }
}

TEST_F(Arquivos, ItauReturnSpeciesTable) {
    struct Caso { const char* codigo; TEspecieDocumento especie; };
    const Caso casos[] = {
        {"01", edDuplicataMercantil}, {"02", edNotaPromissoria}, {"03", edNotaSeguro}, {"04", edMensalidadeEscolar},
        {"05", edRecibo}, {"06", edContrato}, {"07", edCosseguros}, {"08", edDuplicataServico},
        {"09", edLetraCambio}, {"13", edNotaDebito}, {"10", edOutros}, {"  ", edOutros},
    };
    for (const auto& c : casos) {
        // Header 653 on the same detail records: Indusval returns are read like Itaú's, and the
        // title carries the bank code found in the header.
        Escrever(Arquivo({HeaderItau("653"), DetalheItau("06", "150325", c.codigo), Registro(400, {{1, "9"}})}));
        ASSERT_TRUE(cob.LerRetorno());
        ASSERT_EQ(cob.Titulos.Count(), 1);
        EXPECT_EQ(cob.Titulos[0].EspecieDocumento, c.especie) << c.codigo;
        EXPECT_EQ(cob.Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), "653");
    }
}

TEST_F(Arquivos, ReturnConversionErrorsNameLineAndPositions) {
    Escrever(Arquivo({HeaderItau(), DetalheItau("06", "150325"), DetalheItau("06", "310225"), Registro(400, {{1, "9"}})}));
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
              "Arquivo de retorno, linha 3, posições 296-301: \"310225\" não é uma data válida.");
    EXPECT_EQ(cob.Titulos.Count(), 1);   // the titles read so far stay
    // The type is checked as well as the text: callers can tell bad content from other failures by
    // EConvertError.
    EXPECT_THROW(cob.LerRetorno(), EConvertError);
    Escrever(Arquivo({HeaderItau(), DetalheItau("0X", "150325"), Registro(400, {{1, "9"}})}));
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
              "Arquivo de retorno, linha 2, posições 109-110: \"0X\" não é um número válido.");
    std::string d = DetalheItau("06", "150325");
    // Offset 152 is position 153. An amount must come as plain digits in cents, so "12,00" with
    // its comma is refused and quoted with its blanks.
    d.replace(152, 13, "     12,00   ");
    Escrever(Arquivo({HeaderItau(), d, Registro(400, {{1, "9"}})}));
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }),
              "Arquivo de retorno, linha 2, posições 153-165: \"     12,00   \" não é um valor válido.");
}

// The length of the lines picks the layout first and the header's content is checked after that.
// The message therefore names 240 or 400 when the length fits, and both when it does not.
TEST_F(Arquivos, ReturnLayoutChecks) {
    struct Caso { std::string linha; const char* sufixo; TLayoutArquivo layout; };
    const Caso casos[] = {
        {Registro(240, {{143, "1"}}), " não é um arquivo de retorno de cobrança com layout CNAB240", laCNAB240},
        {Registro(400, {{1, "01REMESSA"}}), " não é um arquivo de retorno de cobrança com layout CNAB400", laCNAB400},
        {Registro(300, {}), " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", laOutro},
    };
    for (const auto& c : casos) {
        cob.LayoutArquivo = laCNAB400;
        // Starts from a layout other than the expected one, so the final check proves that
        // LerRetorno set it.
        if (c.layout == laCNAB400) cob.LayoutArquivo = laCNAB240;
        // Three lines, because a file with fewer is answered with false before the header is
        // looked at.
        Escrever(Arquivo({c.linha, c.linha, c.linha}));
        EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), cob.NomeArquivo + c.sufixo);
        EXPECT_EQ(cob.LayoutArquivo, c.layout);
    }
}

TEST_F(Arquivos, ReturnOfOtherBanks) {
    const std::string trailer = Registro(400, {{1, "9"}});
    struct Caso { const char* banco; const char* mensagem; };
    // Banks 001 and 604 have classes that raise messages of their own, while 999 stops in the
    // registry before a class exists.
    const Caso casos[] = {
        {"001", "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
        {"604", "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
        {"999", "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
    };
    for (const auto& c : casos) {
        Escrever(Arquivo({HeaderItau(c.banco), DetalheItau("06", "150325"), trailer}));
        EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), c.mensagem);
    }
    Escrever(Arquivo({HeaderItau("237"), DetalheItau("06", "150325"), trailer}));
    // Bank 237 raises nothing. The caller learns from the false result and the empty list that the
    // file was not read.
    EXPECT_FALSE(cob.LerRetorno());
    EXPECT_EQ(cob.Titulos.Count(), 0);
}

TEST_F(Arquivos, MissingShortAndEncodedReturnFiles) {
    EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), "O arquivo " + cob.NomeArquivo + " não foi localizado");
    // Set apart from the file's real layout: after the two-line file is turned down the value must
    // still be CNAB 240, so nothing was taken from it.
    cob.LayoutArquivo = laCNAB240;
    Escrever(Arquivo({HeaderItau(), Registro(400, {{1, "9"}})}));
    EXPECT_FALSE(cob.LerRetorno());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    // UTF-8 with its mark and lines ended by a lone CR or LF.
    std::string d = DetalheItau("06", "150325");
    // Offset 324 is position 325, the payer's name. Five bytes are replaced by five characters
    // that take six bytes in UTF-8, so the line still has 400 characters.
    d.replace(324, 5, "JOSÉ ");
    // Joined by hand because Arquivo would encode to Windows-1252. The last line has no line end
    // and must be read all the same.
    Escrever("\xEF\xBB\xBF" + HeaderItau() + "\r" + d + "\n" + Registro(400, {{1, "9"}}));
    ASSERT_TRUE(cob.LerRetorno());
    ASSERT_EQ(cob.Titulos.Count(), 1);
    // Copy counts characters, so five of them cover "JOSÉ " even though É takes two bytes.
    EXPECT_EQ(Copy(cob.Titulos[0].Sacado.Nome, 1, 5), "JOSÉ ");
    // Windows-1252 without a mark.
    Escrever(Arquivo({HeaderItau(), d, Registro(400, {{1, "9"}})}));
    ASSERT_TRUE(cob.LerRetorno());
    EXPECT_EQ(Copy(cob.Titulos[0].Sacado.Nome, 1, 5), "JOSÉ ");
}

std::string HeaderCaixa240() {
    // The account field holds 000000005678 and its digit 4 in one text. Date and file number are
    // left out here; the batch header carries them.
    return Registro(240, {{1, "1040000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"}, {33, "0000000000123456"},
                          {53, "012345"}, {59, "0000000056784"}, {73, "VORNA COMERCIO"}, {143, "2"}});
}
// The T at position 9 marks a return batch, where a remittance has R. The number 7 stands at 184
// and the date at 192.
std::string LoteCaixa240() { return Registro(240, {{1, "10400011"}, {9, "T01"}, {184, "00000007"}, {192, "14032025"}}); }
std::string SegmentoT(const std::string& movimento, const std::string& nosso) {
    // The first half of a title: movement, number, due date, amount, payer and the reasons at 214.
    // The fee at 199 is 320 cents, 3,20.
    return Registro(240, {{1, "10400013"}, {14, "T"}, {16, movimento}, {47, nosso}, {59, "SEU"}, {74, "31032025"},
                          {82, "000000000123456"}, {133, "1"}, {134, "000012345678901"}, {149, "MARIA"},
                          {199, "000000000000320"}, {214, "A1"}});
}
std::string SegmentoU(const std::string& credito) {
    // The second half: amounts from 18 on and the credit date at 146. The amount at 123 has blanks
    // instead of leading zeros, which the reader must accept as 1,50.
    return Registro(240, {{1, "10400013"}, {14, "U"}, {18, std::string(60, '0')}, {108, "000000000000100"},
                          {123, "            150"}, {146, credito}});
}

// A title is a T with the U after it. The Y segment between the two pairs must neither start a
// title nor spoil the one before it.
TEST_F(Arquivos, CaixaCnab240ReturnSkipsOtherSegments) {
    Escrever(Arquivo({HeaderCaixa240(), LoteCaixa240(), SegmentoT("06", "0000000123"), SegmentoU("15032025"),
                      Registro(240, {{1, "10400013"}, {14, "Y"}}), SegmentoT("02", "0000000124"), SegmentoU("00000000"),
                      Registro(240, {{1, "10400015"}}), Registro(240, {{1, "10499999"}})}));
    ASSERT_TRUE(cob.LerRetorno());
    EXPECT_EQ(cob.LayoutArquivo, laCNAB240);
    // Number and date can just come from the batch header, since the file header used here has
    // none.
    EXPECT_EQ(cob.NumeroArquivo, 7);
    EXPECT_EQ(cob.DataArquivo, EncodeDate(2025, 3, 14));
    ASSERT_EQ(cob.Titulos.Count(), 2);
    const TkvTitulo& a = cob.Titulos[0];
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero, "0000000123");
    EXPECT_EQ(a.DataVencimento, EncodeDate(2025, 3, 31));
    EXPECT_EQ(a.ValorDocumento, Currency::FromCents(123456));
    EXPECT_EQ(a.ValorOutrasDespesas, Currency(1));
    EXPECT_EQ(a.ValorOutrosCreditos, Currency::FromCents(150));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 3, 15));
    EXPECT_EQ(a.Cedente.Nome, "VORNA COMERCIO");
    // Stored as the field stands, leading zeros included, with the digit split off. The reasons
    // below keep their closing blanks in the same way.
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, "000000005678");
    EXPECT_EQ(a.Sacado.Nome, "MARIA");
    EXPECT_EQ(a.MotivoRejeicaoComando, "A1        ");
    EXPECT_EQ(cob.Titulos[1].TipoOcorrencia, toRetornoRegistroConfirmado);
    // Eight zeros in the second U mean that no credit date was given.
    EXPECT_EQ(cob.Titulos[1].DataCredito, 0);
}

// Caixa has a table for each layout, and equal numbers differ in meaning: 2 is a confirmed
// registration in CNAB 240 and a write-off in CNAB 400.
TEST_F(Arquivos, CaixaReturnMovementTables) {
    struct Caso { int codigo; TTipoOcorrencia ocorrencia; };
    const Caso cnab240[] = {
        {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
        {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
        {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
        {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
        {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
        {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
        {45, toRetornoDadosAlterados}, {1, toRetornoOutrasOcorrencias}, {99, toRetornoOutrasOcorrencias},
    };
    const std::string trailer = Registro(240, {{1, "10499999"}});
    for (const auto& c : cnab240) {
        char cod[3];
        std::snprintf(cod, sizeof cod, "%02d", c.codigo);
        // The 240 character trailer fills the places of both batch and file trailer.
        Escrever(Arquivo({HeaderCaixa240(), LoteCaixa240(), SegmentoT(cod, "0000000123"), SegmentoU("15032025"), trailer,
                          trailer}));
        ASSERT_TRUE(cob.LerRetorno());
        ASSERT_EQ(cob.Titulos.Count(), 1);
        EXPECT_EQ(cob.Titulos[0].TipoOcorrencia, c.ocorrencia) << c.codigo;
    }
    // Here 99 means a refused registration, whereas in the table above it falls under the other
    // occurrences.
    const Caso cnab400[] = {
        {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {3, toRetornoAbatimentoConcedido},
        {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado}, {6, toRetornoDadosAlterados},
        {9, toRetornoDadosAlterados}, {12, toRetornoDadosAlterados}, {13, toRetornoOutrasOcorrencias},
        {20, toRetornoTituloEmSer}, {21, toRetornoLiquidado}, {22, toRetornoLiquidado}, {23, toRetornoBaixado},
        {24, toRetornoBaixado}, {25, toRetornoProtestado}, {26, toRetornoEncaminhadoACartorio},
        {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
        {29, toRetornoProtestoOuSustacaoEstornado}, {30, toRetornoDadosAlterados}, {31, toRetornoDebitoTarifas},
        {32, toRetornoDebitoTarifas}, {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado},
        {98, toRetornoOutrasOcorrencias},
    };
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"}, {77, "104"}, {95, "140325"}, {390, "00007"}});
    for (const auto& c : cnab400) {
        // Three digits and the closing null: Caixa's CNAB 400 has its movement at 80 to 82, not
        // two digits at 109.
        char cod[4];
        std::snprintf(cod, sizeof cod, "%03d", c.codigo);
        const std::string detalhe = Registro(400, {{1, "1"}, {80, cod}, {153, std::string(13, '0')},
                                                   {176, std::string(13, '0')}, {215, std::string(39, '0')},
                                                   {267, std::string(26, '0')}, {294, "150325"}});
        Escrever(Arquivo({header, detalhe, Registro(400, {{1, "9"}})}));
        ASSERT_TRUE(cob.LerRetorno());
        ASSERT_EQ(cob.Titulos.Count(), 1);
        EXPECT_EQ(cob.Titulos[0].TipoOcorrencia, c.ocorrencia) << c.codigo;
        // The code is also kept as text, zeros in front included, so 1 is stored as "001".
        EXPECT_EQ(cob.Titulos[0].MotivoRejeicaoComando, cod);
    }
}

TEST_F(Arquivos, CaixaReturnRejections) {
    std::string header1 = HeaderCaixa240();
    // Offset 7 is position 8, the record type. A file header has 0 there, so with 1 the first line
    // looks like a batch header.
    header1.replace(7, 1, "1");
    const std::string trailer = Registro(240, {{1, "10499999"}});
    struct Caso { std::string header, lote; const char* mensagem; };
    const Caso casos[] = {
        {header1, LoteCaixa240(), "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {HeaderCaixa240(), Registro(240, {{9, "R01"}}), "Este não é um lote de retorno de cobrança"},
    };
    for (const auto& c : casos) {
        Escrever(Arquivo({c.header, c.lote, trailer, trailer}));
        EXPECT_EQ(Mensagem([&] { cob.LerRetorno(); }), c.mensagem);
    }
    // Caixa's own reader, given another bank's file or lines of another length.
    auto classe = CriarClasseBanco("104");
    std::string outroBanco = HeaderCaixa240();
    outroBanco.replace(0, 3, "341");
    TStringList linhas{outroBanco, LoteCaixa240(), trailer};
    EXPECT_EQ(Mensagem([&] { classe->LerRetorno(cob, linhas); }),
              "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
    linhas = TStringList{Registro(300, {})};
    EXPECT_EQ(Mensagem([&] { classe->LerRetorno(cob, linhas); }), "Tamanho de registro inválido: 300");
    // A length that belongs to neither layout also resets the layout to laOutro.
    EXPECT_EQ(cob.LayoutArquivo, laOutro);
    linhas.Clear();
    EXPECT_EQ(Mensagem([&] { classe->LerRetorno(cob, linhas); }), "O retorno está vazio. Não há dados para processar");
}

TEST_F(Arquivos, CaixaCnab400Return) {
    // The year has two digits: 95 is read as 1995, while the 25 in the other files becomes 2025.
    const std::string header = Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "VORNA"}, {77, "104"}, {95, "140395"}, {390, "00007"}});
    const std::string detalhe = Registro(400, {{1, "102"}, {4, "12345678000195"}, {18, "1234"}, {22, "00000005678"}, {33, "4"},
                                               {63, "0000000123"}, {80, "021"}, {107, "14"}, {153, "0000000123456"},
                                               {176, std::string(13, '0')}, {215, std::string(39, '0')},
                                               {267, std::string(26, '0')}, {294, "000000"}, {325, "MARIA"}});
    Escrever(Arquivo({header, detalhe, Registro(400, {{1, "9"}})}));
    ASSERT_TRUE(cob.LerRetorno());
    EXPECT_EQ(cob.DataArquivo, EncodeDate(1995, 3, 14));
    ASSERT_EQ(cob.Titulos.Count(), 1);
    // Movement 021 gives paid, and the zeros at 294 leave the credit date at 0.
    EXPECT_EQ(cob.Titulos[0].TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(cob.Titulos[0].MotivoRejeicaoComando, "021");
    EXPECT_EQ(cob.Titulos[0].Carteira, "14");
    EXPECT_EQ(cob.Titulos[0].DataCredito, 0);
}

// ---------------------------------------------------------------- report

TEST_F(Arquivos, ReportOfAnEmptyCollectionIsTheHeader) {
    cob.NomeArquivo = "retorno.ret";
    cob.DataArquivo = EncodeDate(2025, 3, 14);
    // Number 7 comes from SetUp. Layout and movement were never set, so the report shows the
    // defaults CNAB400 and Retorno.
    auto r = cob.Relatorio();
    const std::vector<std::string> esperado = {std::string(80, '='), "", "Nome do arquivo  : retorno.ret",
                                               "Número do arquivo: 7", "Data do arquivo  : 14/03/2025",
                                               "Layout do arquivo: CNAB400", "Tipo de movimento: Retorno", "",
                                               std::string(80, '=')};
    EXPECT_EQ(r->Items(), esperado);
}

TEST_F(Arquivos, ReportOfATitle) {
    auto t = TituloItau();
    t->Cedente.TipoInscricao = tiPessoaJuridica;
    t->Cedente.NumeroCPFCGC = "12345678000195";
    t->ValorDocumento = Currency(500);
    t->ValorDespesaCobranca = Currency::FromCents(320);
    t->ValorDesconto = Currency(10);
    t->ValorMoraJuros = Currency::FromCents(150);
    t->DataCredito = EncodeDate(2025, 3, 15);
    t->Instrucoes.Add("Não receber após o vencimento");
    cob.Titulos.Add(*t);
    // A copy leaves the print switch behind; the list's own title shows the digit.
    cob.Titulos[0].Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
    // A second title with an occurrence the report has no text for; it must appear as "Outra
    // ocorrência não identificada".
    auto p = TituloItau();
    p->TipoOcorrencia = toRetornoLiquidadoParcialmente;
    cob.Titulos.Add(*p);
    auto r = cob.Relatorio();
    // Looks for a whole line, blanks included, wherever it stands. The order of the lines is not
    // checked here.
    auto tem = [&](const std::string& linha) {
        return std::find(r->Items().begin(), r->Items().end(), linha) != r->Items().end();
    };
    // The credit is worked out as 500,00 - 3,20 - 10,00 + 1,50 = 488,30. Empty fields still print
    // their frame: the account ends in a bare dash and the payer's CPF shows just its mask.
    for (const char* linha : {"Tipo ocorrência  : Registrar o título no banco", "Nosso número     : 12345678-0",
                              "Carteira         : 109", "Data vencimento  : 22/02/2025", "Data crédito     : 15/03/2025",
                              "Valor documento  : 500,00", "Despesa cobrança : 3,20", "Valor desconto   : 10,00",
                              "Valor mora/juros : 1,50", "Valor do crédito : 488,30", "CEDENTE",
                              " Nome / CNPJ     : Vorna / 12.345.678/0001-95",
                              " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 0057 / 12345-", "SACADO",
                              " Nome / CPF      :  /    .   .   .   -  ", "<INSTRUÇÕES>     :",
                              "Não receber após o vencimento", "Tipo ocorrência  : Outra ocorrência não identificada"})
        EXPECT_TRUE(tem(linha)) << linha;
    // Each title is closed by dashes, the header by equals signs, so a report with titles ends in
    // dashes.
    EXPECT_EQ(r->Items().back(), std::string(80, '-'));
}

}  // namespace
