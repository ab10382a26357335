// vorna-boletos, the demo's program of the boleto engine (which no entry point reaches), run as a
// process: one bar code per bank, an Itaú picture a reader decodes, the collection files, the
// Caixa return's report and the boletos, what each boleto prints agreeing with its bar code.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include <unistd.h>

#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
#include "tests/support/boleto_pdf.h"
#include "tests/support/paths.h"
#include "tests/support/processo.h"

using namespace vorna;

// The program's outputs, written once for the tests of this file, in a private temporary folder
// that is also its $TMPDIR.
class ProgramaBoletos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temporaria_ = new teste::PastaTemporaria;
        pasta = std::filesystem::path(temporaria_->Caminho()) / "demo";
        std::filesystem::create_directories(pasta);
        const std::string retorno = std::string(vorna::test::kBinDir) + "/host/demo/retorno-104.ret";
        const vorna::test::TExecucao e = vorna::test::Executa(std::string(vorna::test::kBinDir) + "/vorna-boletos --out '" +
                                                              pasta.string() + "' --retorno '" + retorno + "'");
        status = e.status;
        saida = e.saida;
    }
    void SetUp() override { ASSERT_EQ(status, 0) << saida; }
    static void TearDownTestSuite() {
        delete temporaria_;
        temporaria_ = nullptr;
    }
    static inline teste::PastaTemporaria* temporaria_ = nullptr;
    static inline std::filesystem::path pasta;
    static inline int status = -1;
    static inline std::string saida;
};

// Started by hand, the program says how to call it and writes nothing.
TEST(VornaBoletos, AWrongCommandLineIsRefusedWithItsUsage) {
    const std::string programa = std::string(vorna::test::kBinDir) + "/vorna-boletos";
    for (const char* argumentos : {"", " --out", " --out /tmp", " --out /tmp --retorno", " --outro x --retorno y"}) {
        const vorna::test::TExecucao e = vorna::test::Executa(programa + argumentos);
        EXPECT_EQ(e.status, 2) << argumentos;
        EXPECT_NE(e.saida.find("uso: vorna-boletos --out PASTA --retorno ARQUIVO"), std::string::npos) << argumentos;
    }
}

TEST_F(ProgramaBoletos, WritesTheBarCodesTheItauPictureTheRemittancesTheReturnReportAndTheBoletos) {
    TStringList linhas;
    linhas.LoadFromFile((pasta / "codigos-de-barras.txt").string());
    ASSERT_EQ(linhas.Count(), 28 * 4);
    EXPECT_EQ(linhas[0], "001 - Banco do Brasil SA");
    EXPECT_EQ(linhas[2], "  Código de barras: 00195104700001500000000012345612340000456718");
    std::string lido;
    std::unique_ptr<FILE, int (*)(FILE*)> p(
        popen(("zbarimg -q --raw '" + (pasta / "codigo-barras-341.png").string() + "' 2>/dev/null").c_str(), "r"),
        pclose);
    char buf[128];
    while (p && fgets(buf, sizeof buf, p.get())) lido += buf;
    EXPECT_EQ(lido.substr(0, 3), "341");
    EXPECT_EQ(lido.size(), 45u);

    struct Arquivo { const char* nome; int linhas; int tamanho; };
    for (const Arquivo& a : {Arquivo{"cobranca-104-cnab240.rem", 10, 240}, Arquivo{"cobranca-104-cnab400.rem", 4, 400},
                             Arquivo{"cobranca-341-cnab400.rem", 4, 400}}) {
        TStringList rem;
        rem.LoadFromFile((pasta / a.nome).string());
        EXPECT_EQ(rem.Count(), a.linhas) << a.nome;
        for (const auto& l : rem.Items()) EXPECT_EQ(l.size(), static_cast<size_t>(a.tamanho)) << a.nome;
    }
    TStringList relatorio;
    relatorio.LoadFromFile((pasta / "retorno-104.txt").string());
    EXPECT_EQ(relatorio[5], "Layout do arquivo: CNAB240");
    // One title settled, one registered; the beneficiary code comes without its digit, and the
    // payers have CPFs.
    int liquidados = 0, confirmados = 0, codigos = 0, cpfs = 0;
    for (const auto& l : relatorio.Items()) {
        liquidados += l == "Tipo ocorrência  : O título foi liquidado";
        confirmados += l == "Tipo ocorrência  : Registro do título foi confirmado";
        codigos += l == " Código cedente  : 0000000000123456";
        cpfs += l == " Nome / CPF      : MARIA DA CONCEICAO / 123.456.789-01";
    }
    EXPECT_EQ(liquidados, 1);
    EXPECT_EQ(confirmados, 1);
    EXPECT_EQ(codigos, 2);
    EXPECT_EQ(cpfs, 1);
    EXPECT_EQ(teste::Ocorrencias(relatorio.Text(), "000.123.456.789-01"), 0);
    struct Boleto { const char* nome; int paginas; const char* marca; };
    for (const Boleto& b : {Boleto{"boleto-341.pdf", 2, "341-7"}, Boleto{"boleto-104.pdf", 1, "SAC CAIXA"},
                            Boleto{"boleto-021.pdf", 1, "CHAVE ASBACE"},
                            Boleto{"boleto-399-sem-registro.pdf", 1, "CNR - COBRANÇA NÃO REGISTRADA"}}) {
        const std::string pdf = (pasta / b.nome).string();
        EXPECT_EQ(teste::PaginasPdf(pdf), b.paginas) << b.nome;
        EXPECT_NE(teste::TextoPdf(pdf).find(b.marca), std::string::npos) << b.nome;
    }
    // The boletos GerarPDF wrote into the user's temporary folder are gone once copied.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(temporaria_->PastaDoUsuario(), ec))
        ADD_FAILURE() << "left behind: " << e.path();
    // Started without the host, the program prints its index lines itself.
    EXPECT_NE(saida.find("boleto-341.pdf: boleto Itaú com comprovante de entrega e ficha de registro (2 páginas)\n"),
              std::string::npos)
        << saida;
}

namespace {

// The 44 digits a reader decodes from the boleto's compensation slip (its last page).
std::string CodigoDeBarras(const std::string& pdf) {
    const std::string lido = teste::CodigosLidos(pdf, teste::PaginasPdf(pdf));
    std::smatch m;
    static const std::regex kI25("I2/5:([0-9]{44})");
    return std::regex_search(lido, m, kI25) ? m[1].str() : std::string();
}

}  // namespace

// What a payer reads on each demo boleto, the beneficiary's code or account and the nosso número,
// is what the bar code carries in its free field (digits 20 to 44), bank by bank.
TEST_F(ProgramaBoletos, TheBoletosPrintWhatTheirBarCodesCarry) {
    auto texto = [&](const char* nome) { return teste::TextoPdf((pasta / nome).string()); };
    auto contem = [](const std::string& t, const std::string& trecho) {
        return t.find(trecho) != std::string::npos ? ::testing::AssertionSuccess()
                                                   : ::testing::AssertionFailure() << "\"" << trecho << "\" not printed";
    };
    {   // Itaú: carteira, nosso número and DAC; agency, account and the account's DAC.
        const std::string cb = CodigoDeBarras((pasta / "boleto-341.pdf").string());
        ASSERT_EQ(cb.size(), 44u);
        const std::string ff = cb.substr(19), t = texto("boleto-341.pdf");
        EXPECT_TRUE(contem(t, ff.substr(12, 4) + "/" + ff.substr(16, 5) + "-" + ff.substr(21, 1)));
        EXPECT_TRUE(contem(t, ff.substr(0, 3) + "/" + ff.substr(3, 8) + "-" + ff.substr(11, 1)));
    }
    {   // Caixa: the beneficiary code and its digit, then the 17-digit nosso número spread in
        // three parts with the modality (1, registered) and the issuer (4, the beneficiary).
        const std::string cb = CodigoDeBarras((pasta / "boleto-104.pdf").string());
        ASSERT_EQ(cb.size(), 44u);
        const std::string x = cb.substr(19, 24), t = texto("boleto-104.pdf");
        const std::string nosso = x.substr(10, 1) + x.substr(14, 1) + x.substr(7, 3) + x.substr(11, 3) + x.substr(15, 9);
        EXPECT_EQ(nosso.substr(0, 2), "14");
        EXPECT_TRUE(contem(t, "/" + x.substr(0, 6) + "-" + x.substr(6, 1)));
        EXPECT_TRUE(contem(t, nosso + "-"));
    }
    {   // BANESTES: the ASBACE key's account is the printed beneficiary code with its digit.
        const std::string cb = CodigoDeBarras((pasta / "boleto-021.pdf").string());
        ASSERT_EQ(cb.size(), 44u);
        const std::string ff = cb.substr(19), t = texto("boleto-021.pdf");
        EXPECT_TRUE(contem(t, "CHAVE ASBACE: " + ff));
        EXPECT_TRUE(contem(t, ff.substr(0, 8) + "-"));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(t, m, std::regex("[0-9]{4}/([0-9]{11})-([0-9])"))) << t;
        EXPECT_EQ(std::stoll(m[1].str() + m[2].str()), std::stoll(ff.substr(8, 11)));
    }
    {   // HSBC without registration: the beneficiary code, the nosso número's document number
        // (its last three characters are its check digits) and the due date in Julian form.
        const std::string cb = CodigoDeBarras((pasta / "boleto-399-sem-registro.pdf").string());
        ASSERT_EQ(cb.size(), 44u);
        const std::string ff = cb.substr(19), t = texto("boleto-399-sem-registro.pdf");
        EXPECT_TRUE(contem(t, " " + std::to_string(std::stoll(ff.substr(0, 7))) + "\n"));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(t, m, std::regex(ff.substr(7, 13) + "[0-9]{3}"))) << t;
        // factor 1000 is 22/02/2025
        const TDateTime vencimento = EncodeDate(2025, 2, 22) + std::stoi(cb.substr(5, 4)) - 1000;
        EXPECT_TRUE(contem(t, FormatDateTime("dd/mm/yyyy", vencimento)));
        const int dia = static_cast<int>(vencimento - EncodeDate(YearOf(vencimento), 1, 1)) + 1;
        EXPECT_EQ(std::stoi(ff.substr(20, 4)), dia * 10 + YearOf(vencimento) % 10);
    }
}
