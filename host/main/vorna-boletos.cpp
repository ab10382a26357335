// vorna-boletos: the demo's program for the boleto engine, which no entry point of the library
// reaches (the host never calls it directly: the boleto screens do). Linked with the engine's
// library only, it uses the engine as a host integrator would: one demo title per registered
// bank with its bar code and line, the Itaú bar picture, the Caixa and Itaú collection files, the
// report of a Caixa return file and four printed boletos, written into the demo's folder:
//   vorna-boletos --out DIR --retorno FILE
// The index lines go to the host's pipe when vorna-host demo runs it, else to the output. Status 1 when a file cannot be written, 2 for a command line it cannot read.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boleto/engine/kvCobranca.h"
#include "boleto/engine/kvTitulosExemplo.h"
#include "host/HostProcesso.h"
#include "platform/base/DateTime.h"
#include "platform/base/StringList.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"
#include "platform/ui/Controls.h"   // clBlack, clWhite

namespace vorna {

namespace {

constexpr const char* kBancos[] = {"001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
                                   "275", "329", "341", "347", "356", "399", "409", "422", "453", "457",
                                   "479", "604", "643", "653", "707", "745", "748", "756"};

// The example title of `banco`, on the Itaú account of the bar-code examples for 341, with the
// demo's names. Where a bank prints the account as the beneficiary code (Itaú: the account and
// its DAC; BANESTES: the account the ASBACE key carries), the code is that account, so that the
// printed box and the bar code agree.
std::unique_ptr<TkvTitulo> TituloDemo(const std::string& banco) {
    auto t = TituloExemplo(banco);
    TkvContaBancaria& c = t->Cedente.ContaBancaria;
    if (banco == "341") {
        c.CodigoAgencia = "0057";
        c.NumeroConta = "12345";
        t->Carteira = "109";
        t->NossoNumero = "12345678";
        t->Cedente.CodigoCedente = c.NumeroConta;
        t->Cedente.DigitoCodigoCedente = CalcularModulo10(c.CodigoAgencia + c.NumeroConta);
    } else if (banco == "021") {
        t->Cedente.CodigoCedente = c.NumeroConta;
        t->Cedente.DigitoCodigoCedente = c.DigitoConta;
    }
    // The demo's one issuing company, as the host's data name it.
    t->Cedente.Nome = "Vorna Demonstração Indústria e Comércio Ltda";
    t->Cedente.TipoInscricao = tiPessoaJuridica;
    t->Cedente.NumeroCPFCGC = "11222333000181";
    t->Sacado.Nome = "Maria da Conceição";
    t->DataJuliana = "1005";
    return t;
}

void CodigosDeBarras(const std::filesystem::path& dir) {
    TStringList linhas;
    std::unique_ptr<TkvCobCodBar> itau;
    for (const char* banco : kBancos) {
        auto t = TituloDemo(banco);
        auto cb = t->CodigoBarra();
        linhas.Add(std::string(banco) + " - " + t->Cedente.ContaBancaria.Banco.Nome());
        linhas.Add("  Nosso número    : " + t->NossoNumero + "-" + t->DigitoNossoNumero());
        linhas.Add("  Código de barras: " + cb->Codigo);
        linhas.Add("  Linha digitável : " + cb->LinhaDigitavel());
        if (std::string(banco) == "341") itau = std::move(cb);
    }
    WriteFileAtomically((dir / "codigos-de-barras.txt").string(), linhas.Text());
    // The bars with ten white columns on each side, as a reader needs a quiet zone.
    auto barras = itau->Imagem();
    TBitmap imagem(barras->Width() + 20, barras->Height(), TPixelFormat::pf1bit);
    imagem.Clear(clWhite);
    for (int y = 0; y < barras->Height(); ++y)
        for (int x = 0; x < barras->Width(); ++x) imagem.SetPixel(x + 10, y, barras->Pixel(x, y));
    imagem.SaveToFile((dir / "codigo-barras-341.png").string());
}

// A title of the demo beneficiary's Caixa or Itaú account, to be registered.
std::unique_ptr<TkvTitulo> TituloRemessa(const std::string& banco, int n) {
    auto t = TituloDemo(banco);
    if (banco == "104") {
        t->Cedente.CodigoCedente = "123456";
        t->Cedente.DigitoCodigoCedente = "7";
        t->Carteira = "14";
        t->Cedente.ContaBancaria.NumeroConta = "5678";
        t->Cedente.ContaBancaria.DigitoConta = "4";
    }
    t->NossoNumero = std::to_string(122 + n);
    t->SeuNumero = std::to_string(76 + n);
    t->NumeroDocumento = "NF" + std::to_string(1000 + n);
    t->DataDocumento = EncodeDate(2025, 3, 1);
    t->DataVencimento = EncodeDate(2025, 3, 31) + 30 * (n - 1);
    t->ValorDocumento = Currency::FromCents(123456 * n);
    t->Sacado.TipoInscricao = tiPessoaFisica;
    t->Sacado.NumeroCPFCGC = "12345678901";
    t->Sacado.Endereco.Rua = "Rua São João";
    t->Sacado.Endereco.Numero = std::to_string(10 * n);
    t->Sacado.Endereco.Bairro = "Centro";
    t->Sacado.Endereco.Cidade = "São Paulo";
    t->Sacado.Endereco.SetEstado("SP");
    t->Sacado.Endereco.SetCEP("01310100");
    return t;
}

void Remessa(const std::filesystem::path& arquivo, const std::string& banco, TLayoutArquivo layout, int titulos) {
    TkvCobranca cob;
    cob.NomeArquivo = arquivo.string();
    cob.LayoutArquivo = layout;
    cob.NumeroArquivo = 7;
    cob.DataArquivo = EncodeDateTime(2025, 3, 14, 10, 20, 30);
    for (int n = 1; n <= titulos; ++n) cob.Titulos.Add(*TituloRemessa(banco, n));
    cob.GerarRemessa();
}

// A boleto written by GerarPDF in the temporary folder, copied into the demo's folder; the
// temporary file goes on every path.
void BoletoPdf(TkvTitulo& t, const std::filesystem::path& destino) {
    TStringList mensagem;
    struct Temporario {
        std::string pdf;
        ~Temporario() {
            std::error_code ec;
            std::filesystem::remove(pdf, ec);
        }
    } temporario{t.GerarPDF("X", "", mensagem)};
    std::filesystem::copy_file(temporario.pdf, destino, std::filesystem::copy_options::overwrite_existing);
}

// The due date in HSBC's Julian form: the day of the year (three digits) and the year's last digit.
std::string DataJulianaDe(TDateTime data) {
    const int ano = YearOf(data);
    const int dia = static_cast<int>(DateOf(data) - EncodeDate(ano, 1, 1)) + 1;
    return FormatarCampo(std::to_string(dia * 10 + ano % 10), 4, false, U'0');
}

// HSBC's unregistered nosso número as the bank forms it: the document number at 13 digits, its
// modulo-11 digit, the identifier "4" (the due date enters the second digit) and the second digit,
// over the sum of those fifteen digits, the beneficiary code and the due date (ddmmyy). The free
// field carries the document number, the nosso número without its last three characters.
std::string NossoNumeroCNR(const TkvTitulo& t, const std::string& documento) {
    const std::string numero = FormatarCampo(documento, 13, false, U'0');
    const std::string base = numero + CalcularModulo11(numero, 9, false) + "4";
    const std::string soma = t.ModuloHsbc(base, t.Cedente.CodigoCedente, FormatDateTime("ddmmyy", t.DataVencimento));
    return base + CalcularModulo11(soma, 9, false);
}

void Boletos(const std::filesystem::path& dir) {
    auto itau = TituloRemessa("341", 1);
    itau->ImprimeComprovanteEntrega = aSim;
    itau->ImprimeFichaRegistro = tSim;
    itau->GeraObsevacaoPadraoVariaveis = 1;
    itau->ValorMoraJuros = Currency::FromCents(41);
    itau->DataMoraJuros = itau->DataVencimento + 1;
    itau->Instrucoes.Add("Não receber após 30 dias do vencimento");
    BoletoPdf(*itau, dir / "boleto-341.pdf");
    // Caixa's 17-digit nosso número opens with the collection modality: 1 registered, 4 issued
    // by the beneficiary (the free field's two constants).
    auto caixa = TituloRemessa("104", 1);
    caixa->NossoNumero = "14" + FormatarCampo(caixa->NossoNumero, 15, false, U'0');
    BoletoPdf(*caixa, dir / "boleto-104.pdf");
    auto banestes = TituloRemessa("021", 1);
    BoletoPdf(*banestes, dir / "boleto-021.pdf");
    auto hsbc = TituloRemessa("399", 1);
    hsbc->CobrancaRegistrada = 0;
    hsbc->DataJuliana = DataJulianaDe(hsbc->DataVencimento);
    hsbc->NossoNumero = NossoNumeroCNR(*hsbc, hsbc->NossoNumero);
    hsbc->Instrucoes.Add("Não receber após 30 dias do vencimento");
    BoletoPdf(*hsbc, dir / "boleto-399-sem-registro.pdf");
}

void RelatorioRetorno(const std::filesystem::path& retorno, const std::filesystem::path& relatorio) {
    TkvCobranca cob;
    cob.NomeArquivo = retorno.string();
    cob.LerRetorno();
    WriteFileAtomically(relatorio.string(), cob.Relatorio()->Text());
}

}  // namespace

void EscreveBoletos(const std::string& pasta, const std::string& retornoCaixa) {
    const std::filesystem::path dir(pasta);
    std::filesystem::create_directories(dir);
    CodigosDeBarras(dir);
    Remessa(dir / "cobranca-104-cnab240.rem", "104", laCNAB240, 3);
    Remessa(dir / "cobranca-104-cnab400.rem", "104", laCNAB400, 2);
    Remessa(dir / "cobranca-341-cnab400.rem", "341", laCNAB400, 2);
    RelatorioRetorno(retornoCaixa, dir / "retorno-104.txt");
    Boletos(dir);
}

}  // namespace vorna

namespace {

const std::vector<std::string> kIndice = {
    "codigos-de-barras.txt: código de barras e linha digitável de um título por banco",
    "codigo-barras-341.png: imagem do código de barras do Itaú",
    "cobranca-104-cnab240.rem: remessa de cobrança Caixa CNAB 240 (3 títulos)",
    "cobranca-104-cnab400.rem: remessa de cobrança Caixa CNAB 400",
    "cobranca-341-cnab400.rem: remessa de cobrança Itaú CNAB 400",
    "retorno-104.txt: relatório do retorno de cobrança Caixa CNAB 240",
    "boleto-341.pdf: boleto Itaú com comprovante de entrega e ficha de registro (2 páginas)",
    "boleto-104.pdf: boleto Caixa",
    "boleto-021.pdf: boleto BANESTES com a chave ASBACE",
    "boleto-399-sem-registro.pdf: boleto HSBC de cobrança não registrada"};

}  // namespace

int main(int argc, char** argv) {
    std::string pasta, retorno;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) pasta = argv[i + 1];
        else if (std::strcmp(argv[i], "--retorno") == 0) retorno = argv[i + 1];
        else pasta.clear(), i = argc;
    }
    if (pasta.empty() || retorno.empty() || argc != 5) {
        std::fprintf(stderr, "uso: vorna-boletos --out PASTA --retorno ARQUIVO\n");
        return 2;
    }
    try {
        vorna::kvCobrancaInitialization();
        vorna::EscreveBoletos(pasta, retorno);
        vorna::EntregaIndice(kIndice);
        std::printf("boletos: códigos de barras, remessas, retorno de cobrança e boletos em PDF gravados\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna-boletos: %s\n", e.what());
        return 1;
    }
}
