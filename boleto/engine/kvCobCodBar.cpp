// The 44-digit bar code of a title (bank, currency, general digit, due-date factor, value in
// cents, the bank's 25-character free field) and the digitable line read back from it.
#include <cstdint>
#include <string>

#include "boleto/engine/kvCobranca.h"
#include "platform/base/Numbers.h"
#include "platform/base/SysUtils.h"
#include "platform/base/Text.h"

namespace vorna {

namespace {

constexpr int kTamanhoCampoLivre = 25;
constexpr int64_t kMaiorValorEmCentavos = 9999999999;   // ten digits in positions 10-19

// No class is registered for 229: its accounts stop at the lookup, and the message names 237,
// the number the bar code would carry for them.
std::string NumeroExibido(const std::string& numero) { return numero == "229" ? "237" : numero; }

std::string NumeroBanco(const TkvTitulo& t) {
    return FormatarCampo(t.Cedente.ContaBancaria.Banco.Codigo(), 3, false, '0');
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
    std::string fator = FatorVencimento(vencimento);
    long long f = std::stoll(fator);
    if (f < 0 || f > 9999)
        throw Exception("Data de vencimento fora da faixa do código de barras: " +
                        FormatDateTime("dd/mm/yyyy", vencimento));
    return FormatarCampo(fator, 4, false, '0');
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

    std::string codigo = NumeroExibido(n) + "9" + fator + valor + campoLivre;
    std::string dv = CalcularModulo11(codigo, 9, false);
    if (dv == "0") dv = "1";
    auto resultado = std::make_unique<TkvCobCodBar>();
    resultado->Codigo = codigo.substr(0, 4) + dv + codigo.substr(4);
    ChaveASBACE = Cedente.ContaBancaria.Banco.Codigo() == "021" ? campoLivre : std::string();
    return resultado;
}

std::string TkvCobCodBar::LinhaDigitavel() const {
    const std::string& c = Codigo;
    return CampoLinha(Copy(c, 1, 4) + Copy(c, 20, 5)) + " " + CampoLinha(Copy(c, 25, 10)) + " " +
           CampoLinha(Copy(c, 35, 10)) + " " + Copy(c, 5, 1) + " " + Copy(c, 6, 14);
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

}  // namespace vorna
