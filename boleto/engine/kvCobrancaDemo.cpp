// Demo titles for the 28 banks: the same beneficiary and payer data on each bank's account, so
// the file shows how each bank's rules turn them into a bar code.
#include "boleto/engine/kvCobrancaDemo.h"

#include <filesystem>
#include <memory>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/StringList.h"
#include "platform/base/Text.h"
#include "platform/report/AtomicFile.h"
#include "platform/report/Graphics.h"
#include "platform/ui/Controls.h"   // clBlack, clWhite

namespace vorna {

namespace {

// Builds one title per bank code, collects its bar code and digitable line as text, and draws the
// bar code of bank 341 as a picture. kvCobrancaDemo walks this list and TituloDemo returns a fresh
// title for each code, so nothing carries over between banks. The 341 bar code is kept past the
// loop for the drawing step, so 341 must stay in the list: without it the pointer would still be
// null when Imagem is called.
constexpr const char* kBancos[] = {"001", "004", "021", "033", "094", "104", "212", "224", "237", "246",
                                   "275", "329", "341", "347", "356", "399", "409", "422", "453", "457",
                                   "479", "604", "643", "653", "707", "745", "748", "756"};

// Code 341 gets the agency, account, carteira and nosso número that TituloExemploItau also uses;
// the other codes share one set. The numbers are text, so leading zeros as in 0057 and 07 survive.
std::unique_ptr<TkvTitulo> TituloDemo(const std::string& banco) {
    auto t = std::make_unique<TkvTitulo>();
    TkvContaBancaria& c = t->Cedente.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = banco == "341" ? "0057" : "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = banco == "341" ? "12345" : "67890";
    c.DigitoConta = "1";
    c.PostoAgencia = "07";
    c.TipoConta = "3";
    c.TipoContrato = "12";
    c.NumeroContrato = "345";
    c.DigitoContrato = "6";
    t->Cedente.Nome = "Vorna Demonstração Ltda";
    t->Cedente.CodigoCedente = "4567";
    t->Cedente.DigitoCodigoCedente = "8";
    t->Cedente.CodigoConvenio = "123456";
    t->Cedente.CodigoEmpresaBanco = "1234";
    t->Sacado.Nome = "Maria da Conceição";
    t->Carteira = banco == "341" ? "109" : "18";
    t->NossoNumero = banco == "341" ? "12345678" : "123456";
    t->Parcela = "1";
    t->DataJuliana = "1005";
    t->EspecieDocumento = edDuplicataMercantil;
    // FatorVencimento gives 1047 for this date: 1000 plus the 47 days since 22/02/2025.
    t->DataVencimento = EncodeDate(2025, 4, 10);
    t->ValorDocumento = Currency(1500);
    return t;
}

}  // namespace

void kvCobrancaDemo(const std::string& pasta) {
    std::filesystem::create_directories(pasta);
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
    const std::filesystem::path dir(pasta);
    // Written only after the loop, so an exception for any bank ends the run before either file is
    // touched.
    WriteFileAtomically((dir / "codigos-de-barras.txt").string(), linhas.Text());
    // The bars with ten white columns on each side, as a reader needs a quiet zone.
    auto barras = itau->Imagem();
    TBitmap imagem(barras->Width() + 20, barras->Height(), TPixelFormat::pf1bit);
    // The copy below fills only columns 10 to Width + 9; for bars 200 wide, columns 0-9 and
    // 210-219 keep their white from here.
    imagem.Clear(clWhite);
    for (int y = 0; y < barras->Height(); ++y)
        for (int x = 0; x < barras->Width(); ++x) imagem.SetPixel(x + 10, y, barras->Pixel(x, y));
    imagem.SaveToFile((dir / "codigo-barras-341.png").string());
}

}  // namespace vorna
