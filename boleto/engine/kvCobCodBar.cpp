// The 44-digit bar code of a title (bank, currency, general digit, due-date factor, value in
// cents, the bank's 25-character free field), the digitable line read back from it, and its
// picture in interleaved 2 of 5.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"
#include "platform/report/Graphics.h"
#include "platform/ui/Controls.h"   // clBlack, clWhite

namespace vorna {

namespace {

constexpr int kTamanhoCampoLivre = 25;
constexpr int64_t kMaiorValorEmCentavos = 9999999999;   // ten digits in positions 10-19

// No class is registered for 229: its accounts stop at the lookup, and the message names 237,
// the number the bar code would carry for them.
std::string_view NumeroExibido(const std::string& numero) { return numero == "229" ? std::string_view("237") : numero; }

// The account's bank number at three digits (its code is kept normalised; empty reads as 000).
std::string NumeroBanco(const TkvTitulo& t) {
    const std::string& codigo = t.Cedente.ContaBancaria.Banco.Codigo();
    return codigo.empty() ? std::string("000") : codigo;
}

std::unique_ptr<TkvClasseBanco> ClasseDoTitulo(const std::string& numero) {
    auto classe = CriarClasseBanco(numero);
    if (!classe)
        throw Exception(Format("Os boletos para o banco %s não estão disponíveis", {NumeroExibido(numero)}));
    return classe;
}

// "0000" when the title has no due date; a date the four digits cannot hold is refused.
std::string FatorDoCodigo(TDateTime vencimento) {
    if (vencimento == 0) return "0000";
    const std::string fator = FatorVencimento(vencimento);
    if (fator.size() > 4 || fator[0] == '-')
        throw Exception("Data de vencimento fora da faixa do código de barras: " +
                        FormatDateTime("dd/mm/yyyy", vencimento));
    return std::string(4 - fator.size(), '0') + fator;
}

std::string ValorDoCodigo(const Currency& valor) {
    int64_t centavos = valor.CentsHalfEven();
    if (valor < Currency(0) || centavos > kMaiorValorEmCentavos)
        throw Exception("Valor do documento fora da faixa do código de barras: " + FormatCurr("#,##0.00", valor));
    std::string v = std::to_string(centavos);
    return std::string(10 - v.size(), '0') + v;
}

// A digitable-line field: the digits with their modulo-10 digit, a point after the fifth.
std::string CampoLinha(const std::string& x) {
    std::string c = x + CalcularModulo10(x);
    return Copy(c, 1, 5) + "." + Copy(c, 6, Length(c) - 5);
}

}  // namespace

std::string TkvTitulo::CalcularDigitoNossoNumero() const {
    std::string n = NumeroBanco(*this);
    auto classe = ClasseDoTitulo(n);
    if (!classe->Publica(TkvOperacaoBanco::CalcularDigitoNossoNumero))
        throw Exception(Format("O cálculo do dígito do nosso número para o banco %s não está disponível",
                               {NumeroExibido(n)}));
    return classe->CalcularDigitoNossoNumero(*this);
}

std::unique_ptr<TkvCobCodBar> TkvTitulo::CodigoBarra() {
    std::string n = NumeroBanco(*this);
    std::string fator = FatorDoCodigo(DataVencimento);
    std::string valor = ValorDoCodigo(ValorDocumento);
    auto classe = ClasseDoTitulo(n);
    if (!classe->Publica(TkvOperacaoBanco::GetCampoLivreCodigoBarra))
        throw Exception(Format("A geração de código de barras para títulos do banco %s não está disponível",
                               {NumeroExibido(n)}));
    std::string campoLivre = classe->GetCampoLivreCodigoBarra(*this);
    int tamanho = Length(campoLivre);
    if (tamanho != kTamanhoCampoLivre)
        throw Exception(Format("O campo livre do código de barras do banco %s tem %d caracteres; são esperados 25",
                               {NumeroExibido(n), tamanho}));

    std::string codigo;
    codigo.reserve(44);
    codigo.append(NumeroExibido(n)).append("9").append(fator).append(valor).append(campoLivre);
    std::string dv = CalcularModulo11(codigo, 9, false);
    if (dv == "0") dv = "1";
    codigo.insert(4, dv);
    auto resultado = std::make_unique<TkvCobCodBar>();
    resultado->Codigo = std::move(codigo);
    ChaveASBACE = Cedente.ContaBancaria.Banco.Codigo() == "021" ? campoLivre : std::string();
    return resultado;
}

std::string TkvCobCodBar::LinhaDigitavel() const {
    const std::string& c = Codigo;
    const bool ascii = std::all_of(c.begin(), c.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (c.size() != 44 || !ascii) {
        // A code written by hand: positions past its end read as empty.
        return CampoLinha(Copy(c, 1, 4) + Copy(c, 20, 5)) + " " + CampoLinha(Copy(c, 25, 10)) + " " +
               CampoLinha(Copy(c, 35, 10)) + " " + Copy(c, 5, 1) + " " + Copy(c, 6, 14);
    }
    // Three fields of 9, 10 and 10 digits with their check digits, the general digit and the
    // factor and value: 54 characters, written in place.
    const std::string_view v(c);
    char linha[54];
    char* p = linha;
    auto campo = [&](std::string_view a, std::string_view b) {
        char x[10];
        a.copy(x, a.size());
        b.copy(x + a.size(), b.size());
        const std::string_view digitos(x, a.size() + b.size());
        const std::string dv = CalcularModulo10(digitos);
        p = std::copy_n(x, 5, p);
        *p++ = '.';
        p = std::copy(x + 5, x + digitos.size(), p);
        p = std::copy(dv.begin(), dv.end(), p);
        *p++ = ' ';
    };
    campo(v.substr(0, 4), v.substr(19, 5));
    campo(v.substr(24, 10), {});
    campo(v.substr(34, 10), {});
    *p++ = v[4];
    *p++ = ' ';
    p = std::copy_n(v.data() + 5, 14, p);
    return std::string(linha, p);
}

std::string TkvCobCodBar::MontarPadraoBarras() const {
    // Interleaved 2 of 5: five elements per digit, two of them wide.
    static constexpr const char* padroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                                "10100", "01100", "00011", "10010", "01010"};
    for (char c : Codigo)
        if (c < '0' || c > '9') return "Erro";
    std::string digitos = Codigo.size() % 2 ? "0" + Codigo : Codigo;
    std::string r = "0000";
    r.reserve(4 + digitos.size() * 5 + 3);
    for (size_t i = 0; i + 1 < digitos.size(); i += 2) {
        const char* barras = padroes[digitos[i] - '0'];
        const char* espacos = padroes[digitos[i + 1] - '0'];
        for (int k = 0; k < 5; ++k) {
            r += barras[k];
            r += espacos[k];
        }
    }
    return r + "100";
}

namespace {

// "Erro" in a 5 x 7 pixel font, letters one blank column apart, drawn where the bars would be.
constexpr const char* kErro[] = {
    "11111000000000000000000",
    "10000000000000000000000",
    "10000010110010110001110",
    "11110011001011001010001",
    "10000010000010000010001",
    "10000010000010000010001",
    "11111010000010000001110",
};
constexpr int kAlturaImagem = 50;

std::unique_ptr<TBitmap> ImagemErro() {
    const int largura = static_cast<int>(std::string_view(kErro[0]).size());
    auto img = std::make_unique<TBitmap>(largura, kAlturaImagem, TPixelFormat::pf1bit);
    img->Clear(clWhite);
    for (int y = 0; y < static_cast<int>(std::size(kErro)); ++y)
        for (int x = 0; x < largura; ++x)
            if (kErro[y][x] == '1') img->SetPixel(x, y, clBlack);
    return img;
}

}  // namespace

std::unique_ptr<TBitmap> TkvCobCodBar::Imagem() const {
    const std::string padrao = MontarPadraoBarras();
    if (padrao == "Erro") return ImagemErro();
    int largura = 0;
    for (char e : padrao) largura += e == '1' ? 3 : 1;
    auto img = std::make_unique<TBitmap>(largura, kAlturaImagem, TPixelFormat::pf1bit);
    img->Clear(clWhite);
    int x = 0;
    for (size_t i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == '1' ? 3 : 1;
        if (i % 2 == 0) img->FillRect(x, 0, w, kAlturaImagem, clBlack);   // bars; the spaces stay white
        x += w;
    }
    return img;
}

}  // namespace vorna
